/*
 * Reads survey dumps from .xml and .lvb input files into DumpItem records and works out their
 * error tables on demand. openInputFile parses the file and passes the element holding the dumps
 * to readDumpDocument, which has each DumpItem fill itself with readFromXml: header attributes,
 * settings, weather, parts by slot and report tables, then the derived column texts. evaluate
 * later fills m_entries from the parts and keeps them. Name tables translate between file
 * spellings, shown names and numbers, the position in a table being the number. An openInputFile
 * call that is cancelled adds no items.
 */
#include "mt_dumpitem.h"

#include "ai_container.h"
#include "ai_pathname.h"
#include "ai_progress.h"
#include "ai_stringbuffer.h"
#include "ai_stringlist.h"
#include "ai_xmldeletelater.h"
#include "ai_xmldom.h"
#include "model/cy_lvbfile.h"
#include "model/cy_projectxml.h"
#include "model/cy_recordxml.h"
#include "mt_log.h"
#include "mt_xmlread.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace {

constexpr const char* kDumpElement = "TAZULumVarDataDump";
constexpr const char* kProjectDumpList = "CastingReportDump";

// Indexed by EvalQuantity, as is kQuantityNames below, so both have to follow the order of the
// enumerators. These spellings are matched exactly by evalQuantityFromKey, while the other table
// is for display.
const char* const kQuantityKeys[EvalQuantity_Unknown] = {"MatchJointSysError",
                                                         "MatchSegSettingError",
                                                         "SecBHSurveyDiscrep",
                                                         "ConjSSurveyDiscrep",
                                                         "SecBHRigidBodyMove",
                                                         "ConjSRigidBodyMove",
                                                         "MouldRigidBodyMove",
                                                         "MouldSurveyDiscrep",
                                                         "GlobalPtSettingErr",
                                                         "CPPre",
                                                         "CPMeas",
                                                         "CPFit"};
const char* const kQuantityNames[EvalQuantity_Unknown] = {"Match-cast Segment System Error",
                                                          "Match-cast Segment Setting Error",
                                                          "Sec. Bulkhead Survey Discrepancy",
                                                          "Conj. Segment Survey Discrepancy",
                                                          "Sec. Bulkhead Rigid Body",
                                                          "Conj. Segment Rigid Body",
                                                          "Mould Rigid Body",
                                                          "Mould Survey Discrepancy",
                                                          "Global Items Setting Error",
                                                          "CP Pre",
                                                          "CP Meas",
                                                          "CP Fit"};
// Indexed by ItemColumn. The names are shown and also kept in the document's list of item headers,
// where itemColumnFromName looks them up again; a changed spelling would make stored headers
// unknown.
const char* const kItemColumnNames[kItemTextCount] = {"Survey Set",
                                                      "Match-cast Segment Name",
                                                      "Conjugate Segment Name",
                                                      "Mould Name",
                                                      "Secondary Bulkhead Name",
                                                      "Temperatur",
                                                      "Humidity",
                                                      "Pressure",
                                                      "Date",
                                                      "Time"};
// The position is the slot in m_parts. Headers are compared character by character, so the
// spellings have to stay as they are for files that use them.
const char* const kSlotHeaders[kCyReportSlotCount] = {
    "Mould", "Secondary-Bulkhead", "Base-Segement", "Matchcast-Segment", "Conjugate-Segment", "Global Points"};
const char* const kSlotDetailsTitles[kCyReportSlotCount] = {"Details on mould controlpoint survey",
                                                            "Details on secondary-bulkhead controlpoint survey",
                                                            "Details on base-segment controlpoint survey",
                                                            "Details on matchcast-segment controlpoint survey",
                                                            "Details on conjugate-segment controlpoint survey",
                                                            "Details on matchcast-segment global points survey"};
// The position is the part's type number. CYGenSegType_Empty is both the length of this table and
// the answer for a type that is not in it.
const char* const kGenSegTypes[CYGenSegType_Empty] = {"SecBH", "Mould", "CastUp", "CastDown", "Conj", "GlobPts"};
// The position is stored as m_fitType; a missing or unknown type is read as 0, "All".
const char* const kFitTypes[] = {"All", "X", "Y", "Z"};
const char* const kMonths[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
const char* const kWeekdays[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

// The index of the first exact, case-sensitive match, or `otherwise` when there is none. The
// callers choose a value outside the table, or a default entry, as that answer; text must not be
// null.
int indexOf(const char* const* texts, int count, const char* text, int otherwise) {
    for (int i = 0; i < count; ++i)
        if (std::strcmp(texts[i], text) == 0)
            return i;
    return otherwise;
}

// Counts elements only: text between the tags is also a child node, but holds no cell. A missing
// parent counts as 0.
int countChildElements(const AIXmlDomTag* parent) {
    int n = 0;
    if (parent)
        for (const AIXmlDomTag* child = parent->firstChild; child; child = child->nextSibling)
            n += child->m_type == AIXML_DOM_TAG_NODE ? 1 : 0;
    return n;
}

void readControlPoint(CYGenSegData& part, const AIXmlDomTag* element) {
    // The point is appended before its values are read, so an element with parts missing still
    // gives an entry.
    CYGenSegCp* cp = part.m_cps.appendNew();
    mtGetText(element, "Name", cp->m_name);
    const char* fit = element->findAttribute("FitType");
    cp->m_fitType = fit ? indexOf(kFitTypes, 4, fit, 0) : 0;
    // Only the exact text "1" sets the flag; an absent attribute or any other text gives 0.
    const char* atJoint = element->findAttribute("AtJoint");
    cp->m_atJoint = atJoint && std::strcmp(atJoint, "1") == 0 ? 1 : 0;
    mtGetChildXYZ(element, "Pre", cp->m_pre);
    mtGetChildXYZ(element, "Post", cp->m_post);
}

void readTopoHint(CYGenSegData& part, const AIXmlDomTag* element) {
    CYGenSegTopoHint* hint = part.m_topoHints.appendNew();
    mtGetText(element, "Name", hint->m_name);
    const AIXmlDomTag* st = mtChild(element, "SegSt");
    mtGetDouble(st, "y", hint->m_stY);
    mtGetDouble(st, "z", hint->m_stZ);
    const AIXmlDomTag* en = mtChild(element, "SegEn");
    mtGetDouble(en, "y", hint->m_enY);
    mtGetDouble(en, "z", hint->m_enZ);
}

void readOutline(CYGenSegData& part, const AIXmlDomTag* element) {
    CYSegOutline* outline = part.m_outlines.appendNew();
    mtGetDouble(element, "StationSt", outline->m_stationSt);
    mtGetDouble(element, "StationEn", outline->m_stationEn);
    mtGetChildXYZ(element, "SlabPos1St", outline->m_slabPos1St);
    mtGetChildXYZ(element, "SlabPos1En", outline->m_slabPos1En);
    mtGetChildXYZ(element, "SlabPos2St", outline->m_slabPos2St);
    mtGetChildXYZ(element, "SlabPos2En", outline->m_slabPos2En);
    // Outlines nest three deep: each Line element adds a line to the outline and each Leg in it
    // adds a start and an end position to that line.
    mtForEachChild(element, "Line", [&](const AIXmlDomTag* lineElement) {
        CYOutlineLine* line = outline->m_lines.appendNew();
        mtForEachChild(lineElement, "Leg", [&](const AIXmlDomTag* legElement) {
            CYOutlineLeg* leg = line->appendNew();
            mtGetChildXYZ(legElement, "PosSt", leg->m_posSt);
            mtGetChildXYZ(legElement, "PosEn", leg->m_posEn);
        });
    });
}

// The number a child's name gives from p on, as "%d" writes it (no sign, no leading zero), when below limit; p is
// moved past its digits.
bool readNameIndex(const char*& p, int limit, int& index) {
    // Refusing a leading zero gives each index one spelling: "0" and "7" are read, "07" is not.
    if (*p < '0' || *p > '9' || (*p == '0' && p[1] >= '0' && p[1] <= '9'))
        return false;
    long long value = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        value = value * 10 + (*p - '0');
        // Tested after each digit, so a long row of digits ends the loop before value can
        // overflow. With a limit of 5, "12" fails at its second digit, and a limit of 0 refuses
        // every number.
        if (value >= limit)
            return false;
    }
    index = static_cast<int>(value);
    return true;
}

// A table's children by their names, "C<column>" (rowNamed false, rows 1) or "R<row>C<column>", in one walk: the
// first child of each name, row by row, null where there is none. Small tables by the thousand: no index of names,
// no names formatted.
std::vector<const AIXmlDomTag*> cellsByName(const AIXmlDomTag* parent, bool rowNamed, int rows, int columns) {
    // Row by row in one vector: with 4 rows and 5 columns, "R2C3" has the index 2 * 5 + 3 = 13.
    // Indexes count from 0. Neither size may be negative, as the conversion to size_t would make
    // it huge.
    std::vector<const AIXmlDomTag*> cells(static_cast<size_t>(rows) * static_cast<size_t>(columns), nullptr);
    if (cells.empty() || !parent)
        return cells;
    for (const AIXmlDomTag* child = parent->firstChild; child; child = child->nextSibling) {
        if (child->m_type != AIXML_DOM_TAG_NODE)
            continue;
        const char* p = child->name.text();
        int row = 0;
        int column = 0;
        // Both tests step p past the letter even when it does not match, which is harmless only
        // because a mismatch goes on to the next child before p is read again.
        if (rowNamed && (*p++ != 'R' || !readNameIndex(p, rows, row)))
            continue;
        // The name has to end after the number, so "C3x" is no cell.
        if (*p++ != 'C' || !readNameIndex(p, columns, column) || *p != 0)
            continue;
        const AIXmlDomTag*& cell = cells[static_cast<size_t>(row) * static_cast<size_t>(columns) + column];
        // A later child of the same name does not replace the first.
        if (!cell)
            cell = child;
    }
    return cells;
}

// "2024-10-24": lumVar's own stamps carry the date in this form.
bool readIsoDate(const char* word, int& year, int& month, int& day) {
    // tail catches a character after the day; together with the length of 10 and the dashes at
    // positions 4 and 7 this accepts only a whole date word such as "2024-10-24". The outputs may
    // have been written even when the result is false.
    char tail = 0;
    return std::strlen(word) == 10 && std::sscanf(word, "%4d-%2d-%2d%c", &year, &month, &day, &tail) == 3 &&
           word[4] == '-' && word[7] == '-' && month >= 1 && month <= 12;
}

} // namespace

// ---- names ------------------------------------------------------------------------------------------------------

EvalQuantity evalQuantityFromKey(const char* key) {
    // The table's length serves as the answer for no match, so a null or unknown key gives
    // EvalQuantity_Unknown.
    return static_cast<EvalQuantity>(key ? indexOf(kQuantityKeys, EvalQuantity_Unknown, key, EvalQuantity_Unknown)
                                         : EvalQuantity_Unknown);
}

EvalQuantity evalQuantityFromInt(int value) {
    return value >= 0 && value < EvalQuantity_Unknown ? static_cast<EvalQuantity>(value) : EvalQuantity_Unknown;
}

const char* evalQuantityKey(int quantity) {
    return quantity >= 0 && quantity < EvalQuantity_Unknown ? kQuantityKeys[quantity] : "unknown";
}

const char* evalQuantityName(int quantity) {
    return quantity >= 0 && quantity < EvalQuantity_Unknown ? kQuantityNames[quantity] : "unknown";
}

ItemColumn itemColumnFromName(const char* name) {
    return static_cast<ItemColumn>(name ? indexOf(kItemColumnNames, kItemTextCount, name, ItemColumn_Unknown)
                                        : ItemColumn_Unknown);
}

const char* itemColumnName(int column) {
    return column >= 0 && column < kItemTextCount ? kItemColumnNames[column] : "unknown";
}

// Tries this program's own headers first, then the names from cyReportSlotName. A missing or
// unknown header ends in slot 0, so the result can be used as an index without a test.
int cyGenSegSlotOfHeader(const char* header) {
    if (!header)
        return 0;
    const int slot = indexOf(kSlotHeaders, kCyReportSlotCount, header, -1);
    if (slot >= 0)
        return slot;
    // lumVar heads its dump parts with the report's slot names: both spellings name the same slots.
    for (int s = 0; s < kCyReportSlotCount; ++s)
        if (std::strcmp(cyReportSlotName(s), header) == 0)
            return s;
    return 0;
}

const char* cyGenSegSlotName(int slot) {
    return slot >= 0 && slot < kCyReportSlotCount ? kSlotHeaders[slot] : "unknown";
}

const char* cyGenSegDetailsTitle(int slot) {
    return slot >= 0 && slot < kCyReportSlotCount ? kSlotDetailsTitles[slot] : "unknown";
}

// ---- element readers --------------------------------------------------------------------------------------------

bool readCPLocSystem3D(CPLocSystem3D& out, const AIXmlDomTag* element) {
    // The result tells only whether the element is there, not whether it held all three vectors;
    // readGenSegDataXml uses it to set m_systemsValid.
    if (!element)
        return false;
    mtGetChildXYZ(element, "SysPos", out.origin);
    mtGetChildXYZ(element, "SysY", out.dirY);
    mtGetChildXYZ(element, "SysZ", out.dirZ);
    return true;
}

void readGenSegDataXml(CYGenSegData& part, const AIXmlDomTag* element) {
    if (!element)
        return;
    mtGetText(element, "Name", part.m_name);
    const char* type = element->findAttribute("Type");
    // A type that is missing or not in the table leaves the part CYGenSegType_Empty, which
    // deriveTexts and evaluate pass over.
    part.m_type = type ? indexOf(kGenSegTypes, CYGenSegType_Empty, type, CYGenSegType_Empty) : CYGenSegType_Empty;
    // Starts at 0, becomes 1 when SysStPre is present and 2 when SysEnPre is present. The two Post
    // systems are read without affecting it.
    part.m_systemsValid = 0;
    if (readCPLocSystem3D(part.m_sysStPre, mtChild(element, "SysStPre")))
        part.m_systemsValid = 1;
    readCPLocSystem3D(part.m_sysStPost, mtChild(element, "SysStPost"));
    if (readCPLocSystem3D(part.m_sysEnPre, mtChild(element, "SysEnPre")))
        part.m_systemsValid = 2;
    readCPLocSystem3D(part.m_sysEnPost, mtChild(element, "SysEnPost"));
    // Points, hints and outlines are appended to the part's lists, in the order of the file;
    // nothing is cleared first.
    mtForEachChild(mtChild(element, "CPData"), "CP", [&](const AIXmlDomTag* cp) { readControlPoint(part, cp); });
    mtForEachChild(mtChild(element, "TopoHintList"), "TopoHint",
                   [&](const AIXmlDomTag* hint) { readTopoHint(part, hint); });
    mtForEachChild(mtChild(element, "OutlineList"), "Outline",
                   [&](const AIXmlDomTag* outline) { readOutline(part, outline); });
}

int readReportTableXml(CYReportTable& table, const AIXmlDomTag* element) {
    // Only a missing element gives -1. A table whose sizes are refused below is left empty, but
    // still counts as read and returns 0.
    if (!element)
        return -1;
    mtGetText(element, "Name", table.m_name);
    mtGetText(element, "Title", table.m_title);
    int rows = 0;
    int columns = 0;
    mtGetInt(element, "MaxRow", rows);
    mtGetInt(element, "MaxCol", columns);
    // A split column that the file does not name goes to the table as -1, which is no column
    // index.
    int splitIds = -1;
    int splitA = -1;
    mtGetInt(element, "SplitColIds", splitIds);
    mtGetInt(element, "SplitColA", splitA);
    table.setSplitColumns(splitIds, splitA);

    const AIXmlDomTag* header = mtChild(element, "Header");
    const AIXmlDomTag* widths = mtChild(element, "ColWidth");
    const AIXmlDomTag* data = mtChild(element, "Data");
    // The sizes come from the file: never allocate more cells than the file holds.
    const long long cells = static_cast<long long>(rows > 0 ? rows : 0) * (columns > 0 ? columns : 0);
    // MaxRow 3 and MaxCol 4 need at least 12 elements in Data. With no rows that product is 0
    // whatever MaxCol says, so the columns are also held to the Header or ColWidth elements; it is
    // enough when one of the two has as many.
    if (rows < 0 || columns < 0 || cells > countChildElements(data) ||
        (columns > countChildElements(header) && columns > countChildElements(widths))) {
        aiLog(MtLog_Warning, "TableData '%s': MaxRow %d x MaxCol %d does not match its cells, table left empty",
              table.m_name.text(), rows, columns);
        // Cleared after the message, which still needs the sizes from the file. The zeros also
        // empty the loops below.
        rows = 0;
        columns = 0;
    }
    table.resize(rows, columns);
    // Headers and widths are a single row with names such as "C0", so the row count is 1 and the
    // index is the column itself.
    const std::vector<const AIXmlDomTag*> headers = cellsByName(header, false, 1, columns);
    const std::vector<const AIXmlDomTag*> widthCells = cellsByName(widths, false, 1, columns);
    for (int c = 0; c < columns; ++c) {
        // A header element without Val sets an empty text, whereas a column without an element is
        // not touched at all. The data cells below are treated in the same way.
        if (const AIXmlDomTag* h = headers[static_cast<size_t>(c)])
            table.setHeaderText(c, h->findAttribute("Val") ? h->findAttribute("Val") : "");
        if (const AIXmlDomTag* w = widthCells[static_cast<size_t>(c)]) {
            // Starts from the column's present width, the value in hand when the file's number is
            // read over it.
            int width = table.columnWidth(c);
            mtGetInt(w, "Val", width);
            table.setColumnWidth(c, width);
        }
    }
    const std::vector<const AIXmlDomTag*> dataCells = cellsByName(data, true, rows, columns);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            if (const AIXmlDomTag* cell = dataCells[static_cast<size_t>(r) * static_cast<size_t>(columns) + c])
                table.setCellText(r, c, cell->findAttribute("Val") ? cell->findAttribute("Val") : "");
    return 0;
}

void readDumpSettingsXml(CYSettings& settings, const AIXmlDomTag* element) {
    if (!element)
        return;
    mtGetInt(element, "NumberOfDigits", settings.NumberOfDigits);
    mtGetInt(element, "TypeOfUnits", settings.TypeOfUnits);
    // tol points into settings, so the values read below change the caller's tolerances directly.
    double* tol = settings.m_alertTolerances;
    const AIXmlDomTag* alert = mtChild(element, "AlertLevel");
    mtGetDouble(alert, "FactorWarn", tol[CYAlert_FactorWarn]);
    const AIXmlDomTag* valOI = mtChild(alert, "ValOI");
    for (int i = 0; i < kCyValOICount; ++i)
        mtGetDouble(valOI, cyAlertValueName(i), tol[CYAlert_ValOI + i]);
    // Each group takes kCyToleranceGroupSize consecutive places in the tolerances from its index
    // on, in the order x, y, z, d: the "z" of BaseMatch goes to CYAlert_BaseMatch + 2.
    const struct {
        const char* name;
        int index;
    } groups[] = {{"DiscrMould", CYAlert_DiscrMould},     {"RigidMould", CYAlert_RigidMould},
                  {"DiscrSecConj", CYAlert_DiscrSecConj}, {"RigidSecConj", CYAlert_RigidSecConj},
                  {"BaseMatch", CYAlert_BaseMatch},       {"GlobalPos", CYAlert_GlobalPos}};
    const char* const components[kCyToleranceGroupSize] = {"x", "y", "z", "d"};
    for (const auto& g : groups) {
        const AIXmlDomTag* group = mtChild(alert, g.name);
        for (int k = 0; k < kCyToleranceGroupSize; ++k)
            mtGetDouble(group, components[k], tol[g.index + k]);
    }
    // The factor is held as a fraction and logged in percent: 0.8 appears as 80.00.
    aiLog(MtLog_Info, "WarnLevel '%.2lf'[perCent]", tol[CYAlert_FactorWarn] * 100.0);
}

// ---- time stamps ------------------------------------------------------------------------------------------------

std::vector<std::string> splitWords(const char* text) {
    std::vector<std::string> words;
    std::string word;
    for (const char* p = text;; ++p) {
        // isspace is defined only for values of unsigned char and EOF, so a char that may be
        // negative has to be cast first.
        if (*p && !std::isspace(static_cast<unsigned char>(*p))) {
            word += *p;
            continue;
        }
        // Reached at white space and at the terminating null, so the last word is stored as well.
        // Several spaces in a row give no empty words.
        if (!word.empty())
            words.push_back(word);
        word.clear();
        if (!*p)
            break;
    }
    return words;
}

bool monthNumber(const char* word, int* number) {
    // The match is exact: "Oct" gives 10, but "oct" and "October" give false. A null word is no
    // month, and number may be null when only the test is wanted.
    for (int m = 0; m < 12; ++m)
        if (word && std::strcmp(word, kMonths[m]) == 0) {
            if (number)
                *number = m + 1;
            return true;
        }
    return false;
}

bool normaliseTimeStamp(AIString& key, const char* timeStamp, int mode) {
    std::string year;
    int month = 0;
    std::string day;
    std::string time;
    bool isoDate = false; // a whole date word: later numbers (a zone such as "+0200") do not replace its year
    // Each word is recognised by its form, not by its place, so "Thu Oct 24 15:24:21 2024" and
    // "2024-10-24 15:24:21" both give the date 2024.10.24 and the time 15:24:21. A null stamp has
    // no words.
    for (const std::string& word : splitWords(timeStamp ? timeStamp : "")) {
        const char* w = word.c_str();
        int number = 0;
        int isoYear = 0;
        int isoMonth = 0;
        int isoDay = 0;
        if (monthNumber(w, &number)) {
            month = number;
        } else if (std::find_if(std::begin(kWeekdays), std::end(kWeekdays),
                                [&](const char* d) { return std::strcmp(d, w) == 0; }) != std::end(kWeekdays)) {
            continue;
        } else if (std::count(word.begin(), word.end(), ':') >= 2) {
            // A word with two colons has to be caught before the number test, where "15:24:21"
            // would read as 15 and be taken for the day.
            time = w;
        } else if (readIsoDate(w, isoYear, isoMonth, isoDay)) {
            // Also ahead of the number test, which would read 2024 from such a word and store the
            // whole word as the year.
            year.assign(w, 4);
            month = isoMonth;
            day = std::to_string(isoDay);
            isoDate = true;
        } else if (std::sscanf(w, "%d", &number) == 1) {
            // No day is above 31, so a larger number can only be the year. Of the smaller ones the
            // first is the day and later ones are ignored.
            if (number > 31) {
                if (!isoDate)
                    year = w;
            } else if (day.empty()) {
                day = std::to_string(number);
            }
        }
    }
    // Mode 1 asks for the time, any other value for the date. When the wanted piece is missing the
    // result is false and key keeps what it had.
    if (mode == 1) {
        if (time.empty())
            return false;
        key = time.c_str();
        return true;
    }
    if (year.empty() || month == 0 || day.empty())
        return false;
    key.clear();
    // Month and day are padded to two digits, "5" to "05", so for years of four digits the texts
    // sort in the order of the dates.
    key.appendFormat("%s.%02d.%02d", year.c_str(), month, std::atoi(day.c_str()));
    return true;
}

// ---- the dump item ----------------------------------------------------------------------------------------------

bool DumpItem::readFromXml(const AIXmlDomTag* dump) {
    // A missing element is no failure: the item stays as it is and the result is true.
    if (!dump)
        return true;
    const struct {
        const char* attr;
        AIString* value;
    } header[] = {{"Date", &m_date},
                  {"Type", &m_type},
                  {"Bridge", &m_bridge},
                  {"CastSeq", &m_castSeq},
                  {"SegName", &m_segName},
                  {"Mould", &m_mould},
                  {"SurveyStation", &m_surveyStation}};
    // Attribute names are paired with the addresses of the members they fill, so a further
    // attribute needs just one more row in the table.
    for (const auto& h : header) {
        mtGetText(dump, h.attr, *h.value);
        aiLog(MtLog_Info, "%s '%s'", h.attr, h.value->text());
    }
    readDumpSettingsXml(m_settings, mtChild(dump, "CYSettings"));

    // The weather and the crew as lumVar's reader takes them, each number guarded on its own.
    const AIXmlDomTag* info = mtChild(dump, "ReportInfo");
    if (info) {
        mtGetText(info, "TimeStamp", m_reportInfo.m_timeStamp);
        mtGetDouble(info, "Temperature", m_reportInfo.m_temperature);
        mtGetDouble(info, "Humidity", m_reportInfo.m_humidity);
        mtGetDouble(info, "AtmoPres", m_reportInfo.m_atmoPres);
        mtGetText(info, "Comment", m_reportInfo.m_comment);
        cyReadNameLeaderCommentXml(mtChild(info, "CastCrew"), m_reportInfo.m_castCrew);
        cyReadNameLeaderCommentXml(mtChild(info, "SurvTeam"), m_reportInfo.m_survTeam);
    }

    if (const AIXmlDomTag* asCast = mtChild(dump, "AsCastData")) {
        readCPLocSystem3D(m_castSysPre, mtChild(asCast, "CastSysPre"));
        readCPLocSystem3D(m_castSysPost, mtChild(asCast, "CastSysPost"));
        mtForEachChild(asCast, "GenSegData", [&](const AIXmlDomTag* element) {
            // The Header attribute picks the slot. Since an unknown header means slot 0, such an
            // element can fill that slot if it is still empty.
            CYGenSegData& part = m_parts[cyGenSegSlotOfHeader(element->findAttribute("Header"))];
            if (part.m_type == CYGenSegType_Empty) // the first element of a slot wins
                readGenSegDataXml(part, element);
        });
    }
    // Tables keep the order of the file. An entry is appended before it is read, so a refused
    // table still holds its place as an empty one.
    mtForEachChild(mtChild(dump, "ReportTableData"), "TableData",
                   [&](const AIXmlDomTag* element) { readReportTableXml(*m_tables.appendNew(), element); });
    // Has to come last, as it takes the names from the parts and the date and weather from the
    // report information read above.
    deriveTexts();
    return true;
}

void DumpItem::deriveTexts() {
    m_texts[ItemColumn_SurveySet] = m_segName;
    // Names follow the type of the part rather than its slot. If two parts have types for the same
    // column, the one in the later slot is kept.
    for (const CYGenSegData& part : m_parts) {
        switch (part.m_type) {
            case CYGenSegType_SecBH:
                m_texts[ItemColumn_SecBulkhead] = part.m_name;
                break;
            case CYGenSegType_Mould:
                m_texts[ItemColumn_Mould] = part.m_name;
                break;
            case CYGenSegType_CastUp:
            case CYGenSegType_CastDown:
                m_texts[ItemColumn_MatchCast] = part.m_name;
                break;
            case CYGenSegType_Conj:
                m_texts[ItemColumn_Conjugate] = part.m_name;
                break;
            default:
                break;
        }
    }
    // appendFormat adds to the text, so each one is cleared first; otherwise deriving twice would
    // turn "21.5" into "21.521.5".
    m_texts[ItemColumn_Temperature].clear();
    m_texts[ItemColumn_Temperature].appendFormat("%lg", m_reportInfo.m_temperature);
    m_texts[ItemColumn_Humidity].clear();
    m_texts[ItemColumn_Humidity].appendFormat("%lg", m_reportInfo.m_humidity);
    m_texts[ItemColumn_Pressure].clear();
    m_texts[ItemColumn_Pressure].appendFormat("%lg", m_reportInfo.m_atmoPres);
    // The result is not used: for a stamp without a full date or time the column text stays as it
    // was.
    normaliseTimeStamp(m_texts[ItemColumn_Date], m_reportInfo.m_timeStamp.text(), 0);
    normaliseTimeStamp(m_texts[ItemColumn_Time], m_reportInfo.m_timeStamp.text(), 1);

    // The report information gets its names here so that the casting report can be filled from it
    // alone. The mould comes from the dump's own attribute, while the Mould column above shows the
    // name of the mould part.
    m_reportInfo.m_bridge = m_bridge;
    m_reportInfo.m_castSeq = m_castSeq;
    m_reportInfo.m_surveyStation = m_surveyStation;
    m_reportInfo.m_mould = m_mould;
    m_reportInfo.m_matchCastName = m_texts[ItemColumn_MatchCast];
    m_reportInfo.m_conjugateName = m_texts[ItemColumn_Conjugate];
    m_reportInfo.m_secBulkheadName = m_texts[ItemColumn_SecBulkhead];
    // This flag decides in CastReportData::toCastReport which report kind is returned; only this
    // exact type text gives a pre-cast report.
    m_reportInfo.m_precast = m_type == "Precast-Survey-Report" ? 1 : 0;
}

void DumpItem::addEvalEntry(const CYGenSegData& part, int quantity) {
    // Each entry records the type and name of its part beside the table, so that results can be
    // listed and filtered without going back to m_parts.
    EvalEntry* entry = m_entries.appendNew();
    entry->partType = part.m_type;
    entry->partName = part.m_name;
    entry->quantity = quantity;
    // The table gets the address of this item's settings, so its alert levels are those of the
    // dump and not common to all items.
    entry->table = AlertGridData(&m_settings, &cyCheckerAlertTitles());
    AlertGridData& table = entry->table;
    // The fill methods want a text to write to; only the table is kept and this one is dropped.
    AIString text;
    switch (quantity) {
        case EvalQuantity_MatchJointSysError:
            table.fillJointError(text, part, nullptr);
            break;
        case EvalQuantity_MatchSegSettingError:
            table.fillMatchSettingError(text, part, nullptr);
            break;
        case EvalQuantity_SecBHSurveyDiscrep:
        case EvalQuantity_ConjSSurveyDiscrep:
            table.fillSecConjDiscrepancy(text, part, nullptr);
            break;
        case EvalQuantity_MouldSurveyDiscrep:
            table.fillMouldDiscrepancy(text, part, nullptr);
            break;
        case EvalQuantity_GlobalPtSettingErr:
            table.fillGlobalSettingError(text, part, nullptr);
            break;
        case EvalQuantity_SecBHRigidBodyMove:
        case EvalQuantity_ConjSRigidBodyMove:
        case EvalQuantity_MouldRigidBodyMove:
            table.fillRigidBodyMovement(text, part, nullptr);
            break;
        default:
            break;
    }
}

void DumpItem::evaluate() {
    // Entries already present mean that the work is done, so callers may ask as often as they
    // like. An item without any typed part has none and goes through the loop again, which adds
    // nothing.
    if (!m_entries.isEmpty())
        return;
    // Works on all parts together and has to precede the loop, as the tables are filled from the
    // parts as this call leaves them.
    setJointReferenceSystems(m_parts);
    // Entries come in slot order, two for each bulkhead, mould, match-cast or conjugate part and
    // one for the global points. Empty slots give none.
    for (const CYGenSegData& part : m_parts) {
        switch (part.m_type) {
            case CYGenSegType_SecBH:
                addEvalEntry(part, EvalQuantity_SecBHSurveyDiscrep);
                addEvalEntry(part, EvalQuantity_SecBHRigidBodyMove);
                break;
            case CYGenSegType_Mould:
                addEvalEntry(part, EvalQuantity_MouldSurveyDiscrep);
                addEvalEntry(part, EvalQuantity_MouldRigidBodyMove);
                break;
            case CYGenSegType_CastUp:
            case CYGenSegType_CastDown:
                addEvalEntry(part, EvalQuantity_MatchJointSysError);
                addEvalEntry(part, EvalQuantity_MatchSegSettingError);
                break;
            case CYGenSegType_Conj:
                addEvalEntry(part, EvalQuantity_ConjSSurveyDiscrep);
                addEvalEntry(part, EvalQuantity_ConjSRigidBodyMove);
                break;
            case CYGenSegType_GlobPts:
                addEvalEntry(part, EvalQuantity_GlobalPtSettingErr);
                break;
            default:
                break;
        }
    }
}

AIString formatAlertLevelText(const CYSettings& settings, const double tol[kCyToleranceGroupSize]) {
    // The formatting gets a copy, so the caller's const settings are not handed on.
    CYSettings formatter(settings);
    return cyAlertLevelText(formatter, tol);
}

// ---- input files ------------------------------------------------------------------------------------------------

void readDumpDocument(DumpItemList& items, const AIXmlDomTag* document, AIProgress* progress) {
    // A large file holds tens of thousands of dumps: the watcher hears of every few dozen, so Cancel answers soon.
    constexpr long long kDumpsPerAdvance = 64;
    // A separate walk counts the dumps, as the watcher is told the total from the first report on.
    // Without a watcher it is left out.
    long long total = 0;
    if (progress)
        mtForEachChild(document, kDumpElement, [&](const AIXmlDomTag*) { ++total; });
    long long done = 0;
    bool stopped = false;
    mtForEachChild(document, kDumpElement, [&](const AIXmlDomTag* dump) {
        // The walk itself goes on to the end after a cancel; this test makes the remaining dumps
        // cost nothing.
        if (stopped)
            return;
        items.appendNew()->readFromXml(dump);
        // Every 64th dump is reported: 200 dumps give reports at 64, 128 and 192. The dumps read
        // up to a stop remain in items, so a caller that wants all or nothing has to collect them
        // apart, as readDumpsOf does.
        stopped = ++done % kDumpsPerAdvance == 0 && !aiProgressAdvance(progress, done, total);
    });
}

namespace {

// The dumps of a read document, appended only when all were read.
bool readDumpsOf(DumpItemList& items, const AIXmlDomTag* document, AIProgress* progress) {
    // Collected in a list of its own, so that a cancel leaves the caller's items as they were.
    DumpItemList read;
    readDumpDocument(read, document, progress);
    // Asked once more after the read, since a cancel after the last report would not have stopped
    // the walk.
    if (aiProgressCancelled(progress))
        return false;
    items.takeAll(read);
    return true;
}

} // namespace

bool openInputFile(DumpItemList& items, const char* path, AIProgress* progress) {
    // The lower-case copy serves only to compare the extension, so ".XML" is accepted; the file is
    // opened under the path as given. A null path becomes an empty text, matches neither extension
    // and ends in false.
    AIString lower(path ? path : "");
    lower.toLower();
    const int n = lower.getLength();
    auto endsWith = [&](const char* ext) {
        // The length test comes first, as a path shorter than the extension would make the offset
        // negative.
        const int k = static_cast<int>(std::strlen(ext));
        return n >= k && std::strcmp(lower.text() + n - k, ext) == 0;
    };
    if (endsWith(".xml")) {
        AIString reason;
        // The trees of large dump files go on a thread of their own once read: the window takes input meanwhile.
        std::unique_ptr<AIXmlDomTag, AIXmlDeleteLater> document(
            parseAIXmlDomFile(path, nullptr, cyLogXmlError, nullptr, &reason, progress));
        if (!document) {
            if (!reason.isBlank())
                aiLog(MtLog_Warning, "AiFrame::openFromFile %s: %s", aiPathDisplayText(path).text(), reason.text());
            return false;
        }
        // In an .xml file the dump elements are looked for under the document itself; in a project
        // they stand in the list named by kProjectDumpList.
        return readDumpsOf(items, document.get(), progress);
    }
    if (endsWith(".lvb")) {
        AIStringBufferCont text;
        AIString reason;
        const AIString error =
            aiOpenContFromFile(&text, path, kCyProjectContainerTag, kCyProjectKey, kCyContOpenName, &reason, progress);
        // Tested before the error, so that a read the user stopped is not logged as a failure.
        if (aiProgressCancelled(progress))
            return false;
        if (!error.isBlank()) {
            aiLog(MtLog_Warning, "AiFrame::openFromFile error: %s", error.text());
            if (!reason.isBlank())
                aiLog(MtLog_Warning, "AiFrame::openFromFile %s: %s", aiPathDisplayText(path).text(), reason.text());
            return false;
        }
        // The parse takes the text: the dumps are read without it in memory.
        AIXmlDomTag* root = nullptr;
        // document keeps the tree alive while root is used as the way into it, so both are tested
        // and readDumpsOf runs before document goes out of scope.
        std::unique_ptr<AIXmlDomTag, AIXmlDeleteLater> document(readAIXmlDomObjectFromContainer(
            &root, &text, kCyProjectRoot, nullptr, cyLogXmlError, nullptr, nullptr, progress));
        if (!document || !root)
            return false;
        return readDumpsOf(items, mtChild(root, kProjectDumpList), progress);
    }
    // Neither extension matched: nothing was opened and nothing is logged.
    return false;
}
