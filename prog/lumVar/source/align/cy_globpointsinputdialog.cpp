/*
 * Edits the global points and lines of the segments open for input in two grids and writes them
 * back on OK. createControls builds the grids and the segment index, and fillTables writes the
 * rows, storing in m_written a copy of the record under the text of its row. acceptDialog checks
 * both grids, empties the lists of the open segments and rebuilds them through takePoints and
 * takeLines. A row whose text is unchanged gets its stored record back; others are read from the
 * cells. The segments' lists stay untouched until the checks have passed.
 */
#include "align/cy_globpointsinputdialog.h"

#include "ai_bintree.h"
#include "ai_inputdialogs.h"
#include "ai_layouthelpers.h"
#include "ai_msgdialog.h"
#include "ai_typedtext.h"
#include "ai_valuectrls.h"
#include "ai_wxstring.h"
#include "align/cy_layoutrows.h"
#include "model/cy_cellnumber.h"
#include "model/cy_cumuldata.h"
#include "setup/cy_gridvec3.h"

#include <wx/button.h>
#include <wx/intl.h>
#include <wx/textctrl.h>

namespace {

constexpr const char* kPointsName = "Global Points";
constexpr const char* kLinesName = "Global Lines";
// Ends the text of a cell in rowKey, so that the cells "1", "23" and "12", "3", which would both
// join to "123", give different keys.
constexpr char kKeySeparator = '\x1f';

// The grid must already have as many columns as the list has entries, because the loop labels them
// from 0 upwards: 6 for points, 9 for lines.
void setUpInputTable(AiGrid* table, std::initializer_list<std::pair<const char*, int>> columns) {
    setupAiGrid(table, true, false, false);
    table->SetMinSize(aiScaledSize(230, 100));
    table->SetRowLabelSize(aiScale(45));
    int col = 0;
    for (const auto& column : columns) {
        table->SetColLabelValue(col, column.first);
        table->SetColSize(col, aiScale(column.second));
        ++col;
    }
}

// All texts of a row: a row the user left as it was written has the key it was written with.
AIString rowKey(AiGrid* table, int row) {
    AIString key;
    for (int col = 0; col < table->GetNumberCols(); ++col) {
        key.append(cyCellText(table, row, col));
        key.append(kKeySeparator);
    }
    return key;
}

// Used for the uniqueness test of item names and for finding the segment by its index text.
AIString trimmedCell(AiGrid* table, int row, int col) {
    AIString text = cyCellText(table, row, col);
    aiTrimTyped(text);
    return text;
}

// Puts the collected errors into one message, a line for each below the lead text, so that the
// user can correct them together.
void showErrorLines(wxWindow* parent, const wxString& title, const char* lead, const AIStringList& errors) {
    AIString text(lead);
    for (const AIStringListItem* line = errors.first(); line; line = line->next) {
        text.append(line->text);
        text.append("\n");
    }
    showAiMessage(parent, title, toWxString(text));
}

} // namespace

// ---- tables ---------------------------------------------------------------------------------------------------------

CYGlobPointInputTable::CYGlobPointInputTable(wxWindow* parent) : AiGrid(parent, wxID_ANY, nullptr, 0, 6, "unnamed") {
    setUpInputTable(
        this, {{"Seg index", 70}, {"Seg Name", 120}, {"Global Point Name", 120}, {"X", 60}, {"Y", 60}, {"Z", 60}});
}

CYGlobLinesInputTable::CYGlobLinesInputTable(wxWindow* parent) : AiGrid(parent, wxID_ANY, nullptr, 0, 9, "unnamed") {
    setUpInputTable(this, {{"Seg index", 70},
                           {"Seg Name", 120},
                           {"Global Line Name", 120},
                           {"P1X", 60},
                           {"P1Y", 60},
                           {"P1Z", 60},
                           {"P2X", 60},
                           {"P2Y", 60},
                           {"P2Z", 60}});
}

// Fills the three leading columns, which both tables have in common. With a null table or segment
// nothing is written.
void writeGlobItemRowHead(AiGrid* table, int row, const FinSegment* segment, const AIString& itemName) {
    if (!table || !segment)
        return;
    AIString index;
    index.appendFormat("%d", segment->m_segIndex);
    cySetCellText(table, row, CYGlobInputCol_SegIndex, index.text());
    cySetCellText(table, row, CYGlobInputCol_SegName, segment->m_name.text());
    cySetCellText(table, row, CYGlobInputCol_Name, itemName.text());
}

// ---- dialog -------------------------------------------------------------------------------------------------------

// The rows as the dialog wrote them, by their texts, with the records they came from.
struct CYGlobalPointsIntputDialog::WrittenRows {
    // The record is held by value, so it outlives the clear() that acceptDialog runs on the
    // segment's lists. The segment pointer tells which segment the row was written for.
    struct Point {
        const FinSegment* segment;
        CpPosGlobPoint record;
    };
    struct Line {
        const FinSegment* segment;
        CpPosGlobLines record;
    };
    // Keyed by rowKey, filled in fillTables and searched again by the take methods.
    TTAIBinTree<AIString, Point> points;
    TTAIBinTree<AIString, Line> lines;
};

CYGlobalPointsIntputDialog::CYGlobalPointsIntputDialog(wxWindow* parent, CYCumulData* model)
    : AiModalDialogBase(parent, _("Global Points Input"), AI_DIALOG_OK | AI_DIALOG_CANCEL), m_cumulData(model),
      m_written(new WrittenRows) {}

// Defaulted here and not in the class, because WrittenRows is defined in this source file and a
// smart pointer needs the full type to delete it.
CYGlobalPointsIntputDialog::~CYGlobalPointsIntputDialog() = default;

void CYGlobalPointsIntputDialog::createControls(wxSizer* mainSizer) {
    const int border = aiScale(2);
    // Without a model the method stops before the grids are made; the tests of m_pointTable in
    // onOtherButton and acceptDialog cover this case.
    if (!m_cumulData) {
        mainSizer->Add(createAiInfoWindow(this, "Internal error", -1), 0, wxEXPAND | wxALL, border);
        return;
    }
    const CYGlobPointsSystem& system = m_cumulData->m_globPointsSystem;
    mainSizer->Add(createAiInfoWindow(this, _("Input of global points linked to segments"), -1), 0, wxEXPAND | wxALL,
                   border);
    mainSizer->Add(createAiInfoWindow(this,
                                      system.m_inputWithPrecamber
                                          ? _("Global positions including precamber (See Menu 'Global Points System')")
                                          : _("Global positions without precamber (See Menu 'Global Points System')"),
                                      -1),
                   0, wxEXPAND | wxALL, border);
    wxBoxSizer* unitsRow = new wxBoxSizer(wxHORIZONTAL);
    cyAddStaticLabel(this, unitsRow, "Units", border);
    cyAddReadOnlyText(this, unitsRow, toWxString(cyUnitsLabel(m_cumulData->m_settings.TypeOfUnits)),
                      aiScaledSize(100, -1), border);
    cyAddStaticLabel(this, unitsRow, "Reference system", border);
    cyAddReadOnlyText(this, unitsRow, system.m_mode == CYGlobPointsMode_Active ? "Local" : "Global", wxDefaultSize,
                      border);
    mainSizer->Add(unitsRow, 0, wxEXPAND | wxALL, border);
    mainSizer->Add(createAiInfoWindow(this, _("Set global points system in Menu 'Edit'-'Global Points System'"), -1), 0,
                   wxEXPAND | wxALL, border);

    const wxString hint = _("Segments are identified by index or name, leave table cell empty if convenient \nand "
                            "check by button 'Check Input' below");
    // Caption and tip are plain strings that the loop translates; points decides which grid class
    // is made and which member keeps it.
    const struct {
        const char* caption;
        int id;
        const char* tip;
        bool points;
    } tables[] = {
        {"Global Points", CYGlobInputButton_ResizePoints, "Resize number of input global points", true},
        {"Global Lines", CYGlobInputButton_ResizeLines, "Resize number of input global lines", false},
    };
    for (const auto& t : tables) {
        addLabelledLine(this, mainSizer, wxGetTranslation(t.caption), 10, 1);
        wxBoxSizer* row = new wxBoxSizer(wxHORIZONTAL);
        wxButton* resize = new wxButton(this, t.id, _("Resize"), wxDefaultPosition, aiScaledRowSize(60, -2));
        resize->SetToolTip(wxGetTranslation(t.tip));
        row->Add(resize, 0, wxALL, border);
        row->Add(createAiInfoWindow(this, hint, -1), 1, wxEXPAND | wxALL, border);
        mainSizer->Add(row, 0, wxEXPAND | wxALL, border);
        AiGrid* table = t.points ? static_cast<AiGrid*>(new CYGlobPointInputTable(this))
                                 : static_cast<AiGrid*>(new CYGlobLinesInputTable(this));
        (t.points ? m_pointTable : m_lineTable) = table;
        mainSizer->Add(table, 100, wxEXPAND | wxALL, border);
    }

    // Built from the model when the controls are made; the checks and the take methods later look
    // segments up in this index.
    m_segments.reset(new CYOpenSegmentIndex(*m_cumulData));
    m_openSegments = m_segments->openSegments();
    m_countAmbiguous = m_segments->countAmbiguous();
    // Gives the user the indices and names that can be entered. The segments not open for input
    // follow with their point and line counts, since their items do not appear in the grids.
    AIString text("Available segments: index, segment name\n");
    for (const AIStringListItem* open = m_openSegments.first(); open; open = open->next)
        text.appendFormat("%d, %s\n", open->tag, open->text.text());
    text.append("\n\nCasted segments with global points and lines: index, segment name, gl. points, gl. lines\n");
    for (const FinSegment* segment : m_cumulData->m_castYard.m_segments)
        if (segment && !cyIsOpenForGlobInput(*segment))
            text.appendFormat("%d, %s, %d, %d\n", segment->m_segIndex, segment->m_name.text(),
                              segment->m_cpPosGlobPointAll.count(), segment->m_cpPosGlobLinesAll.count());
    m_segmentText = new wxTextCtrl(this, wxID_ANY, toWxString(text), wxDefaultPosition, aiScaledSize(300, 120),
                                   wxTE_MULTILINE | wxTE_READONLY);
    m_segmentText->SetMinSize(aiScaledSize(300, 120));
    mainSizer->Add(m_segmentText, 0, wxEXPAND | wxALL, border);
    if (m_countAmbiguous > 0)
        mainSizer->Add(createAiInfoWindow(this,
                                          wxString::Format(_("There are %d ambigous segment names, \nso assigning by "
                                                             "segment name might be ambigous! Use index instead!"),
                                                           m_countAmbiguous),
                                          -1),
                       0, wxEXPAND | wxALL, border);
    fillTables();
}

// Goes over the segments twice, first to count the rows, then to write them: open segments with 2
// and 3 points give 5 rows, 0 to 4. Both passes need the same condition, or the rows would not
// match the items. acceptDialog clears the lists by this condition too; clearing a segment that is
// not shown here would lose its items.
void CYGlobalPointsIntputDialog::fillTables() {
    int points = 0, lines = 0;
    for (const FinSegment* segment : m_cumulData->m_castYard.m_segments)
        if (segment && cyIsOpenForGlobInput(*segment)) {
            points += segment->m_cpPosGlobPointAll.count();
            lines += segment->m_cpPosGlobLinesAll.count();
        }
    m_pointTable->BeginBatch();
    m_lineTable->BeginBatch();
    m_pointTable->setSize(points, -1, false);
    m_lineTable->setSize(lines, -1, false);
    int pointRow = 0, lineRow = 0;
    for (const FinSegment* segment : m_cumulData->m_castYard.m_segments) {
        if (!segment || !cyIsOpenForGlobInput(*segment))
            continue;
        for (const CpPosGlobPoint& point : segment->m_cpPosGlobPointAll) {
            writeGlobItemRowHead(m_pointTable, pointRow, segment, point.m_name);
            writePosition(m_pointTable, pointRow, point.m_posIdeal, point.m_precamber, CYGlobInputCol_Pos1);
            // The key is read back from the grid after the cells of the row are set, so it equals
            // the one rowKey builds on OK if the row was left alone.
            m_written->points.insertItem(rowKey(m_pointTable, pointRow), {segment, point});
            ++pointRow;
        }
        for (const CpPosGlobLines& line : segment->m_cpPosGlobLinesAll) {
            writeGlobItemRowHead(m_lineTable, lineRow, segment, line.m_name);
            writePosition(m_lineTable, lineRow, line.m_posIdeal1, line.m_precamber1, CYGlobInputCol_Pos1);
            writePosition(m_lineTable, lineRow, line.m_posIdeal2, line.m_precamber2, CYGlobInputCol_Pos2);
            m_written->lines.insertItem(rowKey(m_lineTable, lineRow), {segment, line});
            ++lineRow;
        }
    }
    m_pointTable->EndBatch();
    m_lineTable->EndBatch();
}

// Shows the position in the chosen units and points system, with the number of digits from the
// settings. The text can be less exact than the record, which is why an untouched row is not read
// back from its cells.
void CYGlobalPointsIntputDialog::writePosition(AiGrid* table, int row, const AiPoint3D& ideal,
                                               const AiPoint3D& precamber, int firstCol) {
    const AiPoint3D shown =
        cyGlobItemShownPos(ideal, precamber, m_cumulData->m_globPointsSystem, m_cumulData->m_settings.TypeOfUnits);
    const double values[3] = {shown.x, shown.y, shown.z};
    AIString text;
    for (int i = 0; i < 3; ++i) {
        text.clear();
        cySetCellText(table, row, firstCol + i,
                      cyFormatNumber(values[i], m_cumulData->m_settings.NumberOfDigits, text).text());
    }
}

// Counterpart of writePosition: it uses the same points system and units to turn the cells back
// into a model position. The result of cyReadCellNumber is not tested here, as checkItems has
// already refused unreadable coordinates.
AiPoint3D CYGlobalPointsIntputDialog::readPosition(AiGrid* table, int row, int firstCol) {
    double values[3] = {0.0, 0.0, 0.0};
    for (int i = 0; i < 3; ++i)
        cyReadCellNumber(cyCellText(table, row, firstCol + i).text(), &values[i]);
    return cyGlobItemEnteredPos(AiPoint3D(values[0], values[1], values[2]), m_cumulData->m_globPointsSystem,
                                m_cumulData->m_settings.TypeOfUnits);
}

// Checks the segment of each row and completes the cells that identify it. A blank index or name
// cell takes over the text left by the check, while a typed one stays as it is. The take methods
// find the segment by the index column, so a row given by name alone depends on this step. Returns
// the sum of the failures, 0 meaning that the table passed.
int CYGlobalPointsIntputDialog::checkSegmentColumns(AIStringList& errors, AiGrid* table, const char* tableName) {
    if (!table || !m_segments)
        return 0;
    int count = 0;
    for (int row = 0; row < table->GetNumberRows(); ++row) {
        AIString index = cyCellText(table, row, CYGlobInputCol_SegIndex);
        AIString name = cyCellText(table, row, CYGlobInputCol_SegName);
        // Noted before the call, because the check may fill the two strings.
        const bool indexBlank = index.isBlank();
        const bool nameBlank = name.isBlank();
        // Messages count rows from 1, so grid row 0 is reported as row 1.
        const int failed = cyCheckGlobRowSegment(errors, index, name, row + 1, tableName, *m_segments);
        count += failed;
        if (failed)
            continue;
        if (indexBlank)
            cySetCellText(table, row, CYGlobInputCol_SegIndex, index.text());
        if (nameBlank)
            cySetCellText(table, row, CYGlobInputCol_SegName, name.text());
    }
    return count;
}

bool CYGlobalPointsIntputDialog::createExtraButtons(wxSizer* buttonRow) {
    buttonRow->AddStretchSpacer();
    wxButton* check =
        new wxButton(this, CYGlobInputButton_Check, _("Check Input"), wxDefaultPosition, aiScaledRowSize(100, -2));
    check->SetToolTip(_("Check segment name or index input"));
    buttonRow->Add(check, 0, wxALL, aiScale(5));
    return false;
}

void CYGlobalPointsIntputDialog::onOtherButton(wxCommandEvent& event) {
    if (!m_pointTable)
        return;
    switch (event.GetId()) {
        case CYGlobInputButton_ResizePoints:
        case CYGlobInputButton_ResizeLines: {
            const bool points = event.GetId() == CYGlobInputButton_ResizePoints;
            AiGrid* table = points ? m_pointTable : m_lineTable;
            const wxString text = points ? _("Get number of global points") : _("Get number of global lines");
            // The current number is the start value of the prompt, and the lower limit is 0. A
            // smaller number drops rows, and on OK their records go too, because the segments'
            // lists are rebuilt from the rows that remain.
            int rows = table->GetNumberRows();
            if (enterAiInteger(this, text, text, &rows, AiLimit_Lower, 0, 0) && rows != table->GetNumberRows())
                table->setSize(rows, -1, false);
            break;
        }
        case CYGlobInputButton_Check:
            checkBothTables(true);
            break;
        default:
            break;
    }
}

// Shared by the check button and OK, where reportSuccess is false so that no success message comes
// up. Both grids are checked before the report, so one message covers the errors of both.
bool CYGlobalPointsIntputDialog::checkBothTables(bool reportSuccess) {
    // A cell still being edited has its new text in the editor and not yet in the grid; without
    // this step the last entry would be missing from the checks and from the values taken.
    for (AiGrid* table : {m_pointTable, m_lineTable})
        if (table->IsCellEditControlEnabled())
            table->SaveEditControlValue();
    AIStringList errors;
    int count = checkSegmentColumns(errors, m_pointTable, kPointsName);
    count += checkSegmentColumns(errors, m_lineTable, kLinesName);
    if (count > 0) {
        showErrorLines(this, _("Checking Input: Error"), "", errors);
        return false;
    }
    if (reportSuccess) {
        AIString text("Checking segment names and index: All ok!");
        // Ambiguous names add a warning to the success text but do not turn the result to false.
        if (m_countAmbiguous > 0)
            text.appendFormat("\n But take care: %d segment names are ambigous!", m_countAmbiguous);
        showAiMessage2(this, _("Checking Input"), toWxString(text));
    }
    return true;
}

// posCols counts x, y and z per position: 3 for points, 6 for lines, whose second end follows the
// first. A bad cell gets its own error line, so a row with two bad coordinates is listed twice.
void CYGlobalPointsIntputDialog::checkItems(AIStringList& errors, AiGrid* table, int posCols, const char* what) {
    TTAIBinTree<AIString, int> names;
    for (int row = 0; row < table->GetNumberRows(); ++row) {
        for (int col = CYGlobInputCol_Pos1; col < CYGlobInputCol_Pos1 + posCols; ++col) {
            double value = 0.0;
            if (!cyReadCellNumber(cyCellText(table, row, col).text(), &value)) {
                AIString line;
                line.appendFormat("%s: invalid coordinate in row %d", what, row + 1);
                errors.append(line, 0);
            }
        }
        // Names must be unique over the whole grid, also between different segments. A blank name
        // leads to the same message and is tested first, so that it does not enter the tree.
        const AIString name = trimmedCell(table, row, CYGlobInputCol_Name);
        if (name.isBlank() || !names.insertItem(name, row)) {
            AIString line;
            line.appendFormat("%s name of row %d already used", what, row + 1);
            errors.append(line, 0);
        }
    }
}

// Returns false before a list is changed if a check fails. The segment check runs first and also
// fills the blank index cells that takePoints and takeLines read.
bool CYGlobalPointsIntputDialog::acceptDialog() {
    if (!m_cumulData || !m_pointTable)
        return true;
    if (!checkBothTables(false))
        return false;
    AIStringList errors;
    checkItems(errors, m_pointTable, 3, "Global point");
    checkItems(errors, m_lineTable, 6, "Global lines");
    if (errors.first()) {
        showErrorLines(this, _("Input Error"), "Input Error:\n", errors);
        return false;
    }
    // The lists must be emptied before the take methods run, because those append: without this,
    // an item kept in the grid would be in its segment twice. Segments not open for input keep
    // their lists.
    for (FinSegment* segment : m_cumulData->m_castYard.m_segments)
        if (segment && cyIsOpenForGlobInput(*segment)) {
            segment->m_cpPosGlobPointAll.clear();
            segment->m_cpPosGlobLinesAll.clear();
        }
    takePoints();
    takeLines();
    return true;
}

// Appends in row order, so the order of the grid becomes the order within a segment's list. A row
// whose index text leads to no segment is passed over.
void CYGlobalPointsIntputDialog::takePoints() {
    const bool withPrecamber = m_cumulData->m_globPointsSystem.m_inputWithPrecamber != 0;
    for (int row = 0; row < m_pointTable->GetNumberRows(); ++row) {
        FinSegment* segment = m_segments->byIndexText(trimmedCell(m_pointTable, row, CYGlobInputCol_SegIndex));
        if (!segment)
            continue;
        // An unchanged row gets its record back in full precision: a coordinate 12.34567 shown as
        // 12.346 stays 12.34567. Once a text differs, say the segment index goes from 5 to 7, the
        // key no longer matches and the row is read from its cells.
        const WrittenRows::Point* written = m_written->points.getObjectByLabel(rowKey(m_pointTable, row));
        if (written && written->segment == segment) {
            segment->m_cpPosGlobPointAll.append(written->record);
            continue;
        }
        // The new record is in the list first and is then filled in place; ideal position and
        // precamber are both set from the one entered position.
        CpPosGlobPoint* point = segment->m_cpPosGlobPointAll.appendNew();
        point->m_name = cyCellText(m_pointTable, row, CYGlobInputCol_Name);
        cyGlobItemFromInput(readPosition(m_pointTable, row, CYGlobInputCol_Pos1), m_segments->segInfoOf(segment),
                            withPrecamber, point->m_posIdeal, point->m_precamber);
    }
}

// Works row by row like takePoints, but with two positions per record.
void CYGlobalPointsIntputDialog::takeLines() {
    const bool withPrecamber = m_cumulData->m_globPointsSystem.m_inputWithPrecamber != 0;
    for (int row = 0; row < m_lineTable->GetNumberRows(); ++row) {
        FinSegment* segment = m_segments->byIndexText(trimmedCell(m_lineTable, row, CYGlobInputCol_SegIndex));
        if (!segment)
            continue;
        // The key spans the whole row, so changing one coordinate of one end makes both ends be
        // read from the cells.
        const WrittenRows::Line* written = m_written->lines.getObjectByLabel(rowKey(m_lineTable, row));
        if (written && written->segment == segment) {
            segment->m_cpPosGlobLinesAll.append(written->record);
            continue;
        }
        // Filled as a local and appended by value once both ends are set.
        CpPosGlobLines line;
        line.m_name = cyCellText(m_lineTable, row, CYGlobInputCol_Name);
        // Fetched once, as both ends belong to the same segment.
        const BridgeSegInfo* info = m_segments->segInfoOf(segment);
        cyGlobItemFromInput(readPosition(m_lineTable, row, CYGlobInputCol_Pos1), info, withPrecamber, line.m_posIdeal1,
                            line.m_precamber1);
        cyGlobItemFromInput(readPosition(m_lineTable, row, CYGlobInputCol_Pos2), info, withPrecamber, line.m_posIdeal2,
                            line.m_precamber2);
        segment->m_cpPosGlobLinesAll.append(line);
    }
}
