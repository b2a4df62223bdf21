/*
 * Turns the record of a fitted step into a printable document and fills a result with the analysis
 * of its parts. cyBuildCastingReport appends the chapters in page order: general data, user input,
 * control points, analysis, alerts. The helpers write to the same output object, so the order of
 * the calls is the order on the page. The status line stands in the first chapter but depends on
 * the analysis, so it is appended empty and filled at the end through a kept pointer. Differences
 * between the two forms come from two constant tables of traits, which the helpers read instead of
 * testing the form.
 */
#include "model/cy_castingreport.h"

#include "ai_report.h"
#include "model/cp_system3d.h"
#include "model/cy_settings.h"

#include <ctime>

namespace {

constexpr double kReportPageWidth = 794.0; // report units
constexpr double kReportPageHeight = 1120.0;
// Indexed like the captions CP, X, Y, Z in addControlPointTables, so both arrays must change
// together.
const int kPointColumnWidths[4] = {20, 15, 15, 15};

// The values are positional and follow the field order of CYReportFormTraits: a field added or
// moved there must be added or moved here and in kCheckerForm. The label and title lists are
// indexed by report slot.
const CYReportFormTraits kLumVarForm = {
    false,
    "Conjugate segment: ",
    true,
    false,
    true,
    true,
    "Report",
    false,
    true,
    {"Mould", "Secondary bulkhead", "Base segement", "Match-cast segment", "Conjugate segment", "Global items"},
    "Secondary bulkhead",
    "Conjugate segment",
    {"Details on mould controlpoint survey", "Details on secondary bulkhead controlpoint survey",
     "Details on base segment controlpoint survey", "Details on match-cast segment controlpoint survey",
     "Details on conjugate segment controlpoint survey", "Details on match-cast segment global items survey"},
    &cyLumVarAlertTitles(),
};

// With statusLine false addGeneral returns null, so this form gets no closing status text in the
// General chapter.
const CYReportFormTraits kCheckerForm = {
    true,
    "Conjugate sement: ",
    false,
    true,
    false,
    false,
    "Print",
    true,
    false,
    {"Mould", "Secondary-Bulkhead", "Base-Segement", "Matchcast-Segment", "Conjugate-Segment", "Global Points"},
    "Secondary-Bulkhead",
    "Conjugate-Segment",
    {"Details on mould controlpoint survey", "Details on secondary-bulkhead controlpoint survey",
     "Details on base-segment controlpoint survey", "Details on matchcast-segment controlpoint survey",
     "Details on conjugate-segment controlpoint survey", "Details on matchcast-segment global points survey"},
    &cyCheckerAlertTitles(),
};

// A name that is not found stays blank, and appendLabelled then leaves its line out of the General
// chapter.
struct ItemNames {
    AIString matchCast;
    AIString conjugate;
    AIString mould;
    AIString secBulkhead;
};

// Takes the names straight from the record's fields or gathers them from the types of the parts,
// as the form says. Both casting directions count as the match-cast segment.
ItemNames collectNames(const CYCastReport& report, const CYReportFormTraits& form) {
    ItemNames names;
    if (form.namesFromRecord) {
        names.matchCast = report.m_matchCastName;
        names.conjugate = report.m_conjugateName;
        names.mould = report.m_mouldName;
        names.secBulkhead = report.m_secBulkheadName;
        return names;
    }
    // A later part of the same type replaces the name.
    for (const CYGenSegData& part : report.m_parts) {
        switch (part.m_type) {
            case CYGenSegType_SecBH:
                names.secBulkhead = part.m_name;
                break;
            case CYGenSegType_Mould:
                names.mould = part.m_name;
                break;
            case CYGenSegType_CastUp:
            case CYGenSegType_CastDown:
                names.matchCast = part.m_name;
                break;
            case CYGenSegType_Conj:
                names.conjugate = part.m_name;
                break;
            // Global items and unknown types carry no name for the General chapter.
            default:
                break;
        }
    }
    return names;
}

// A blank value adds no line, so missing optional data does not leave a bare label on the page.
void appendLabelled(AiReport& out, const char* label, const AIString& value) {
    if (value.isBlank())
        return;
    AIString line(label);
    line.append(value);
    out.appendText(line);
}

// Unlike appendLabelled this prints a zero too. %lg keeps six significant digits and drops
// trailing zeros: 21.50 prints as 21.5, 1013.256 as 1013.26.
void appendNumber(AiReport& out, const char* label, double value) {
    AIString line(label);
    line.appendFormat("%lg", value);
    out.appendText(line);
}

// The General chapter; returns the status line, filled once the analysis is known (null in forms without one).
AiReportItem* addGeneral(AiReport& out, const CYCastReport& report, const ItemNames& names,
                         const CYReportFormTraits& form) {
    const CYReportInfo& info = report.m_reportInfo;
    out.appendIndentedText(0, "General");
    appendLabelled(out, "Project: ", report.m_projectName);
    appendLabelled(out, "Bridge: ", report.m_bridgeName);
    appendLabelled(out, "Casting sequence: ", report.m_castSeqName);
    appendLabelled(out, "Timestamp: ", info.m_timeStamp);
    appendLabelled(out, "Match-cast segment: ", names.matchCast);
    appendLabelled(out, form.conjugateLabel, names.conjugate);
    appendLabelled(out, "Mould: ", names.mould);
    appendLabelled(out, "Secondary bulkhead: ", names.secBulkhead);
    appendLabelled(out, "Survey stataion: ", report.m_surveyStation);
    appendLabelled(out, "Casting crew name: ", info.m_castCrew.m_name);
    appendLabelled(out, "Casting crew leader: ", info.m_castCrew.m_leader);
    appendLabelled(out, "Casting crew comment: ", info.m_castCrew.m_comment);
    appendLabelled(out, "Survey team name: ", info.m_survTeam.m_name);
    appendLabelled(out, "Survey team leader: ", info.m_survTeam.m_leader);
    appendLabelled(out, "Survey team comment: ", info.m_survTeam.m_comment);
    appendNumber(out, "Humidity [pC]: ", info.m_humidity);
    appendNumber(out, "Temperature [degC]: ", info.m_temperature);
    appendNumber(out, "AtmPres [hPa]: ", info.m_atmoPres);
    appendLabelled(out, "Environment Comment: ", info.m_comment);
    // The empty text reserves the place of the status line. cyBuildCastingReport fills the
    // returned item after the analysis.
    return form.statusLine ? out.appendText("") : nullptr;
}

// Copies header, width and non-blank cells of source column `from` into column `to` of the target.
void copyColumn(AiReportTable& target, int to, const CYReportTable& source, int from) {
    target.m_columns[to].m_caption = source.headerText(from);
    // Scales the width of the source grid down to the report's: 80 becomes 20.
    target.m_columns[to].m_width = source.columnWidth(from) / 4;
    for (int r = 0; r < source.rows(); ++r) {
        const AIString& text = source.cellText(r, from);
        if (!text.isBlank())
            target.cell(r, to)->setText(text);
    }
}

// The table lives in the item just appended to the document, so callers fill it in place through
// the returned reference.
AiReportTable& appendTable(AiReport& out, int rows, int columns) {
    AiReportTable& table = out.appendItemOfKind(AiReportItem_Table)->m_table;
    table.setSize(rows, columns);
    return table;
}

const char* partSectionName(int type) {
    switch (type) {
        case CYGenSegType_SecBH:
            return "Secondary bulkhead";
        case CYGenSegType_Mould:
            return "Mould";
        case CYGenSegType_CastUp:
        case CYGenSegType_CastDown:
            return "Match-cast segment";
        case CYGenSegType_Conj:
            return "Conjugate segment";
        case CYGenSegType_GlobPts:
            return "Global items";
        default:
            return "Unknown Type: ";
    }
}

// The values serve as loop bounds and as index into the words of addControlPointTables, so they
// must stay consecutive from 0 with the fitted set last.
enum PointSet { PointSet_SettingOut, PointSet_Measured, PointSet_Fitted };

// Gives one control point in global coordinates. Setting out puts the ideal position into the
// former casting system, measured puts the surveyed position into the later one, and fitted puts
// the ideal position where the fit has moved it. For slots 1 and 3 the point is taken relative to
// the part's start system before the fit and rebuilt on the one after it: with equal axes and
// origins (10,0,0) and (10,0,0.002), the point (12,1,0) becomes (2,1,0) and then (12,1,0.002).
AiPoint3D pointOf(const CYCastReport& report, int slot, const CYGenSegCp& cp, int set) {
    const CYGenSegData& part = report.m_parts[slot];
    switch (set) {
        case PointSet_SettingOut:
            return cpLocalToGlobal(cp.m_pre, report.m_castSysPre);
        case PointSet_Measured:
            return cpLocalToGlobal(cp.m_post, report.m_castSysPost);
        default:
            // The bulkhead and the match-cast segment are fitted through their own start systems.
            if (slot == 1 || slot == 3)
                return cpLocalToGlobal(cpLocalToGlobal(cpGlobalToLocal(cp.m_pre, part.m_sysStPre), part.m_sysStPost),
                                       report.m_castSysPost);
            return cpLocalToGlobal(cp.m_pre, report.m_castSysPost);
    }
}

void addControlPointTables(AiReport& out, const CYCastReport& report, int slot, CYSettings& settings) {
    const CYGenSegData& part = report.m_parts[slot];
    // Leaves before the heading is written, so a part without points does not show up in the
    // chapter.
    if (part.m_cps.isEmpty())
        return;
    out.appendIndentedText(1, partSectionName(part.m_type));
    // Match-cast segments and global items get two tables, setting out and measured; the other
    // types get the fitted one as well.
    const bool fitted = part.m_type != CYGenSegType_CastUp && part.m_type != CYGenSegType_CastDown &&
                        part.m_type != CYGenSegType_GlobPts;
    const char* const words[3] = {"Setting Out", "Measured", "Fitted"};
    const char* const headers[4] = {"CP", "X", "Y", "Z"};
    for (int set = PointSet_SettingOut; set <= (fitted ? PointSet_Fitted : PointSet_Measured); ++set) {
        out.appendText(words[set]);
        AiReportTable& table = appendTable(out, part.m_cps.count(), 4);
        for (int c = 0; c < 4; ++c) {
            table.m_columns[c].m_caption = headers[c];
            table.m_columns[c].m_width = kPointColumnWidths[c];
        }
        int row = 0;
        for (const CYGenSegCp& cp : part.m_cps) {
            const AiPoint3D p = pointOf(report, slot, cp, set);
            table.cell(row, 0)->setText(cp.m_name);
            table.cell(row, 1)->setText(settings.formatLength(p.x));
            table.cell(row, 2)->setText(settings.formatLength(p.y));
            table.cell(row, 3)->setText(settings.formatLength(p.z));
            ++row;
        }
    }
}

// Splits the summary at the line breaks that cyBuildCastingReport writes after the text of a part,
// and puts an empty line before each entry. A blank summary drops the whole chapter, heading
// included.
void addAlertChapter(AiReport& out, const AIString& alertSummary) {
    if (alertSummary.isBlank())
        return;
    out.appendIndentedText(0, "Alert - Tolerances exceeded");
    out.appendText("Summary of alert remarks with tolerances exceeded:");
    out.appendText("(See original text and alert level below corresponding table above)");
    AIString line;
    int pos = 0;
    while (alertSummary.nextToken(line, pos, '\n')) {
        line.trim();
        if (line.isBlank())
            continue;
        out.appendText("");
        out.appendText(line);
    }
}

} // namespace

const CYReportFormTraits& cyReportForm(int form) {
    return form == CYReportForm_Checker ? kCheckerForm : kLumVarForm;
}

AIString cyReportDateToday() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // tm_year counts from 1900 and tm_mon from 0, hence the two additions below. localtime_r fills
    // the caller's own buffer, so no shared one is involved.
    localtime_r(&now, &local);
    AIString date;
    date.appendFormat("%d.%02d.%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
    return date;
}

void cyAddUserInputTable(AiReport& out, const CYReportTable& table) {
    out.appendIndentedText(1, table.m_title);
    const int rows = table.rows();
    const int columns = table.columns();
    // The title is already written here, so an empty table would leave a heading alone;
    // cyBuildCastingReport passes in tables with rows.
    if (rows <= 0 || columns <= 0)
        return;
    int ids = 0;
    int a = 0;
    // On success a is the number of columns in the first part and ids the number of leading
    // columns repeated in the second.
    if (!table.getSplitColumns(ids, a)) {
        AiReportTable& whole = appendTable(out, rows, columns);
        for (int c = 0; c < columns; ++c)
            copyColumn(whole, c, table, c);
        return;
    }
    AiReportTable& first = appendTable(out, rows, a);
    for (int c = 0; c < a; ++c)
        copyColumn(first, c, table, c);
    // The identifying columns again, then the rest.
    AiReportTable& second = appendTable(out, rows, columns + ids - a);
    for (int c = 0; c < ids; ++c)
        copyColumn(second, c, table, c);
    // Shifts the remaining columns to follow the repeated ones. With 12 columns, ids 2 and a 7,
    // the second table has 12 + 2 - 7 = 7 columns: source 0 and 1 at 0 and 1, source 7 to 11 at 2
    // to 6.
    for (int c = a; c < columns; ++c)
        copyColumn(second, ids + c - a, table, c);
}

void cyBuildCastingReport(AiReport& out, CYCastingReportResult& result, const CYCastReport& report,
                          CYSettings& settings, int kind, int form, const char* date) {
    const CYReportFormTraits& traits = cyReportForm(form);
    // Both outputs are reset, so a caller may pass the same objects again without old alerts or
    // chapters staying behind.
    result = CYCastingReportResult();
    out.clear();
    out.m_pageWidth = kReportPageWidth;
    out.m_pageHeight = kReportPageHeight;
    const ItemNames names = collectNames(report, traits);
    out.m_headerTexts[0] = "TAZU - lumVar";
    out.m_headerTexts[1] = kind == CYCastReportKind_Casting   ? "Casting Report"
                           : kind == CYCastReportKind_PreCast ? "Precast Survey"
                                                              : "";
    out.m_headerTexts[2] = names.matchCast;
    out.m_headerTexts[3] = report.m_projectName;
    out.m_headerTexts[4] = date ? date : "";

    AiReportItem* status = addGeneral(out, report, names, traits);

    bool anyTable = false;
    for (const CYReportTable& table : report.m_tables)
        anyTable = anyTable || table.rows() > 0;
    // The lumVar form keeps the heading even when no table has rows; the checker form then drops
    // the chapter.
    if (anyTable || !traits.userInputOnlyWithTables) {
        out.appendIndentedText(0, "User Input");
        for (const CYReportTable& table : report.m_tables)
            if (table.rows() > 0)
                cyAddUserInputTable(out, table);
    }

    out.appendIndentedText(0, "Control Points");
    for (int slot = 0; slot < kCyReportSlotCount; ++slot)
        addControlPointTables(out, report, slot, settings);

    out.appendIndentedText(0, "Analysis");
    for (int slot = 0; slot < kCyReportSlotCount; ++slot) {
        const CYGenSegData& part = report.m_parts[slot];
        CYPartAnalysis& a = result.slots[slot];
        // The analysis gets the document as well, so this loop has to stay between the Analysis
        // heading and the alert chapter. Its result is kept in the slot even below alert level.
        a = cyAnalysePart(&settings, traits.titles, part, &out);
        if (a.level < CYAlertLevel_Alert)
            continue;
        // Builds one line for a part at alert level; the closing line break is what
        // addAlertChapter splits at.
        result.alertSummary.appendFormat("Alert with %s: ", part.m_name.text());
        if (a.firstLevel > CYAlertLevel_None)
            result.alertSummary.append(a.firstText);
        if (a.secondLevel > CYAlertLevel_None)
            result.alertSummary.append(a.secondText);
        result.alertSummary.append("\n");
        result.anyAlert = true;
    }
    addAlertChapter(out, result.alertSummary);

    // The summary stays blank exactly when no part reached alert level, so it decides the wording.
    if (status)
        status->m_text = result.alertSummary.isBlank()
                             ? "No alert tolerances exceeded"
                             : "Alert tolerances exceeded, see chapter 'Alert - Tolerances exceeded'";
}
