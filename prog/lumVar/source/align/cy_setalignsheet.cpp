// The accept of the alignment step: the survey sheet of the segment (the form the surveyor fills in, stored with the
// segment in its preparation pages) and the pane's working state written into the segment.
#include "ai_gtegrid.h"
#include "ai_inputdialogs.h"
#include "ai_msgdialog.h"
#include "ai_pathname.h"
#include "ai_pathtext.h"
#include "ai_reltestengifa.h"
#include "ai_wxstring.h"
#include "align/cy_alignlinetables.h"
#include "align/cy_measdevexport.h"
#include "align/cy_setaligntab.h"
#include "model/cy_bridge.h"
#include "model/cy_castyard.h"
#include "model/cy_cumuldata.h"
#include "model/cy_measdevice.h"

#include <wx/filedlg.h>

#include <wx/textctrl.h>

namespace {

const int kSheetColumns = 10;
// Rows of the sheet besides the mould block and the groups: heading, header, notes.
const int kSheetFixedRows = 14;

// A group takes one title row more than its points, and an empty group takes none. drawSheetGroups
// advances by the same amount, and both must stay in step.
int groupRows(const AiTextTable& table) {
    return table.rowCount() > 0 ? table.rowCount() + 1 : 0;
}

} // namespace

// Collects one line per failed alignment, using the result text the pane shows. Returns true if at
// least one failed, and text is then ready for the message.
bool SetAlignTab::failedAlignments(AIString& text) const {
    text.clear();
    const struct {
        int state;
        const char* what;
        const wxTextCtrl* result;
    } checks[] = {{m_rotStatus, "Cross-fall rotation", m_rotResult},
                  {m_transStatus, "Translation", m_transResult},
                  {m_jointAlignStatus, "Joint-Bulkhead alignment", m_jointResult}};
    for (const auto& check : checks)
        if (check.state == CYAlignState_Error)
            text.appendFormat("%s: %s\n", check.what, toAIString(check.result->GetValue()).text());
    return !text.isBlank();
}

// Checks, brings the lines up to date, draws the sheet, commits the working state and then sets
// the survey request. Returns false, with the segment untouched, if there is none or if the user
// has to correct an alignment first.
bool SetAlignTab::buildSurveySheet(bool asCastFlag) {
    if (!m_finSegment)
        return false;
    // The user accepts only what the pane shows as valid; an automatic realignment switches failures off instead.
    AIString failed;
    if (!m_automatic && failedAlignments(failed)) {
        failed.append("\nPlease correct the alignment or set it 'Inactive' before accepting the step!");
        showAiMessage(this, _("Invalid alignment"), toWxString(failed));
        return false;
    }
    if (m_engine && m_engine->isRunning()) {
        refreshTargLineRows();
        refreshGlobLineRows();
    }
    // On a long line the sheet has the as-cast form whatever the caller asks for.
    const bool asCast = m_longLineBH || asCastFlag;
    const char* kind = asCast ? "As-Cast" : "Pre-Cast";
    // Takes the pipes shown in the grid over into the lines and their sheet rows, which the
    // drawing and the commit below use.
    refreshGlobLineRows();
    // An error can get this far just in an automatic run, since the check above ends the other
    // case. The failed part is switched off before commitToSegment copies the alignment.
    if (m_rotStatus == CYAlignState_Error)
        m_segAlign.m_hzAlActive = CYBHPlaneMode_Inactive;
    if (m_transStatus == CYAlignState_Error)
        m_segAlign.m_trAlActive = CYBHPlaneMode_Inactive;
    // Rotation and translation of the joint bulkhead share one status, so a failure switches both
    // off.
    if (m_jointAlignStatus == CYAlignState_Error) {
        m_jointAlign.m_rotType = CYJointBHRotType_None;
        m_jointAlign.m_transActive = CYBHPlaneMode_Inactive;
    }
    // The old pages are dropped first, because the new sheet is drawn into this same object.
    m_finSegment->m_prepToCast.reset();
    AiTextTable mould;
    buildMouldTable(mould, kind);
    drawSurveySheet(mould, asCast, kind);
    commitToSegment();
    // Both requests are cleared so that one remains set: the post-cast survey on a long line,
    // otherwise the pre-cast one. asCastFlag has no influence on this.
    m_finSegment->m_reqSurvPreCast = 0;
    m_finSegment->m_reqSurvPostCast = 0;
    if (m_longLineBH)
        m_finSegment->m_reqSurvPostCast = 1;
    else
        m_finSegment->m_reqSurvPreCast = 1;
    if (m_engine && m_engine->isRecording()) {
        // Whether a table is present is read from the segment's own lists, so this must come after
        // commitToSegment. The column texts name the pipe column, the choice the user makes in
        // these grids.
        const struct {
            const CYAlignLineTable* grid;
            bool present;
            const char* columns;
            const char* name;
        } tables[] = {{m_globLineTable, !m_finSegment->m_cpPosGlobLinesAll.isEmpty(), "8 ", "CPGlLineAlignTable"},
                      {m_targLineTable, !m_finSegment->m_cpPosTargLinesAll.isEmpty(), "2 ", "CPTargLineAlignTable"}};
        for (const auto& t : tables) {
            if (!t.present)
                continue;
            AiGTETable table;
            // Zero counts as a successful read; otherwise the table is not recorded.
            if (readFromGrid(table, const_cast<CYAlignLineTable*>(t.grid), t.columns) == 0)
                m_engine->miscAction(AiGTE_SetTable, t.name, "", &table);
        }
    }
    return true;
}

// Without a mould the table stays as it was passed, and the sheet then has no mould block.
// Otherwise two title rows precede the points, so six points give eight rows.
void SetAlignTab::buildMouldTable(AiTextTable& table, const char* kind) const {
    if (!m_hasMould)
        return;
    table.reset(kSheetColumns);
    const CYMouldRef ref = cyFindMouldRef(m_yardRefs.m_mouldName, m_cumulData->m_castYard);
    AIString* row = table.appendRow();
    row[0].appendFormat("MOULD %s", m_yardRefs.m_mouldName.text());
    if (ref.isLongLine())
        row[0].append(" (long line)");
    row[4] = "Setting Out";
    row[7] = kind;
    row = table.appendRow();
    row[0].appendFormat("SURVEY %s", m_yardRefs.m_surveName.text());
    // The first three axes head the setting-out values, the last three the columns 7 to 9, which
    // stay empty in the point rows.
    const char* axes[] = {"X", "Y", "Z", "X", "Y", "Z"};
    for (int k = 0; k < 6; ++k)
        row[4 + k] = axes[k];
    // Column 1 of the source is the name and columns 3 to 5 are the coordinates; they move to
    // column 3 and to columns 4 to 6.
    const AiTextTable& points = ref.isLongLine() ? m_sheetLongLineBH : m_sheetMouldCps;
    for (int r = 0; r < points.rowCount(); ++r) {
        row = table.appendRow();
        row[3] = points.cellText(r, 1);
        for (int k = 0; k < 3; ++k)
            row[4 + k] = points.cellText(r, 3 + k);
    }
}

// Lists the sequences that contain the segment, separated by commas, with those of kind Def before
// those of kind LLPrep. A segment that is not in the bridge gives an empty text.
AIString SetAlignTab::castingSequenceText() const {
    AIString text;
    // One walk of the bridge's segments: an indexed lookup per position would walk them again each time.
    int position = -1, i = 0;
    for (const BridgeSegInfo& info : m_bridge->m_segInfos) {
        if (info.m_finSegment == m_finSegment) {
            position = i;
            break;
        }
        ++i;
    }
    if (position < 0)
        return text;
    for (int kind : {CastSeqKind_Def, CastSeqKind_LLPrep})
        for (const CastSeqInfo& seq : m_bridge->m_castSeqs[kind])
            for (int index : seq.m_indexList)
                if (index == position) {
                    if (!text.isBlank())
                        text.append(", ");
                    text.append(seq.m_name);
                    // Leaves the index list at the first hit, so a sequence is named once even if
                    // it holds the position twice.
                    break;
                }
    return text;
}

// Sheet rows: the fixed rows, the mould block and a title row besides the rows of every group drawn.
int SetAlignTab::surveySheetRows(const AiTextTable& mould, bool asCast) const {
    const AiTextTable* conjugate[] = {&m_sheetConjJoint, &m_sheetConjMid, &m_sheetConjEnd, &m_sheetConjAdd};
    const AiTextTable* matchCast[] = {&m_sheetMcBulkhead, &m_sheetMcMid, &m_sheetMcJoint};
    int rows = kSheetFixedRows + mould.rowCount() + groupRows(m_sheetJointBH);
    for (const AiTextTable* table : conjugate)
        rows += groupRows(*table);
    // Must follow the same condition as drawSheetGroups, or the frame would not end below the last
    // group.
    if (asCast) {
        for (const AiTextTable* table : matchCast)
            rows += groupRows(*table);
        // A global or target line has two sheet rows, so two global lines count 2 * 2 + 1 = 5 rows
        // with the title.
        rows += groupRows(m_sheetGlobPoints) + groupRows(m_sheetGlobLines) + groupRows(m_sheetTargLines);
    }
    return rows;
}

// The frame, the title, the project and unit, the casting sequences and the match and conjugate segments.
void SetAlignTab::drawSheetHeading(AiCellSheet& sheet, int rows, bool asCast) const {
    const FinSegment& seg = *m_finSegment;
    // Lines take their own position first and then their extent: horizontal ones a row and two
    // columns, vertical ones a column and two rows. These four form the frame, down to the row
    // count computed beforehand.
    sheet.horizontalLine(0, 0, 10, true);
    sheet.horizontalLine(rows, 0, 10, true);
    sheet.verticalLine(0, 0, rows, true);
    sheet.verticalLine(10, 0, rows, true);
    sheet.text(0, 5, "%s", asCast ? "As-cast Survey" : "Pre-cast Survey");
    sheet.horizontalLine(1, 0, 10, true);
    // Names go through "%s", because text takes a format string and a percent sign in a name would
    // otherwise be read as a directive.
    sheet.text(1, 0, "%s", m_cumulData->m_projName.text());
    sheet.verticalLine(8, 1, 2, false);
    sheet.verticalLine(9, 1, 2, false);
    sheet.text(1, 8, "UNIT");
    sheet.text(1, 9, "%s", cyUnitsLabel(m_settings->TypeOfUnits).text());
    sheet.horizontalLine(2, 0, 10, true);
    sheet.text(2, 0, "CASTING SEQUENCE");
    sheet.verticalLine(3, 2, 3, false);
    const AIString sequences = castingSequenceText();
    if (!sequences.isBlank())
        sheet.text(2, 3, "%s", sequences.text());
    sheet.horizontalLine(3, 0, 10, false);
    sheet.text(3, 0, "MATCH SEGMENT");
    sheet.text(3, 3, "NO");
    sheet.text(3, 4, "%d", seg.m_segIndex);
    sheet.text(3, 5, "%s", seg.m_name.text());
    sheet.horizontalLine(4, 0, 10, false);
    sheet.text(4, 0, "CONJ. SEGMENT");
    sheet.text(4, 3, "NO");
    // A segment without a preceding one keeps the label, and its number and name stay blank.
    if (const FinSegment* conj = m_segCopy.m_finSegPre) {
        sheet.text(4, 4, "%d", conj->m_segIndex);
        sheet.text(4, 5, "%s", conj->m_name.text());
    }
    for (int r = 3; r <= 4; ++r)
        for (int c : {3, 4, 5})
            sheet.verticalLine(c, r, r + 1, false);
}

// The fields the surveyor fills in (date, time, surveyor, remarks), the coordinate system and the mould title.
void SetAlignTab::drawSheetSurveyFields(AiCellSheet& sheet) const {
    sheet.horizontalLine(5, 0, 10, false);
    sheet.text(5, 0, "DATE");
    sheet.text(5, 3, "SURVEYOR");
    sheet.text(5, 7, "REMARKS");
    for (int c : {1, 3, 5, 7})
        sheet.verticalLine(c, 5, 7, false);
    // Ends at column 7, so that the remarks field to the right spans both rows.
    sheet.horizontalLine(6, 0, 7, false);
    sheet.text(6, 0, "TIME");
    sheet.text(6, 3, "RECORDED BY");
    sheet.horizontalLine(7, 0, 10, false);
    sheet.text(7, 0, "COORDINATE SYSTEM");
    sheet.verticalLine(3, 7, 8, false);
    // Without a real mould the survey station has no meaning for the sheet, so the system is given
    // as LOCAL even if a station is chosen.
    AIString system =
        !m_hasMould || cyIsNoMouldName(m_yardRefs.m_mouldName) ? AIString("LOCAL") : m_yardRefs.m_surveName;
    system.append(m_settings->TypeOfInMeas != 0 ? " - ABSOLUTE" : " - OFFSET");
    sheet.text(7, 3, "%s", system.text());
    sheet.horizontalLine(8, 0, 10, true);
    sheet.text(8, 3, "CASTING MOULD");
    sheet.horizontalLine(9, 0, 10, false);
}

// The mould block from row 9 and the groups' column header below it; answers the first row of the groups.
int SetAlignTab::drawSheetMouldAndHeader(AiCellSheet& sheet, const AiTextTable& mould, const char* kind) const {
    // Without a mould block the header moves up to row 9; with eight mould rows it starts at 9 + 8
    // = 17.
    int v = 9;
    const int m = mould.rowCount();
    if (m > 0) {
        sheet.drawTable(9, 0, mould, false, AiTextTableLayout_Plain);
        for (int c : {4, 7, 10})
            sheet.verticalLine(c, 9, 9 + m, true);
        // The line before column 3 starts below the two title rows, so the mould and survey names
        // can run across the columns to its left.
        sheet.verticalLine(3, 11, 9 + m, false);
        for (int c : {5, 6, 8, 9})
            sheet.verticalLine(c, 10, 9 + m, false);
        sheet.horizontalLine(10, 4, 10, false);
        // One line above each point row: with m = 8 the rows 11 to 16, for six points.
        for (int r = 11; r <= m + 8; ++r)
            sheet.horizontalLine(r, 3, 10, false);
        v = 9 + m;
        sheet.horizontalLine(v, 0, 10, true);
    }

    sheet.text(v, 4, "Setting Out");
    sheet.text(v, 7, "%s", kind);
    for (int c : {4, 7, 10})
        sheet.verticalLine(c, v, v + 2, true);
    AiTextTable header;
    header.reset(kSheetColumns);
    AIString* cells = header.appendRow();
    const char* titles[] = {"SEG.", "ID", "NAME", "CHAIN.", "X", "Y", "Z", "X", "Y", "Z"};
    for (int c = 0; c < kSheetColumns; ++c)
        cells[c] = titles[c];
    sheet.drawTable(v + 1, 0, header, true, AiTextTableLayout_Plain);
    // This is the upper of the two header rows; drawSheetGroups adds two to get below them.
    return v;
}

// The point groups from row v + 2: match cast (as cast), joint bulkhead, conjugate segment, then the global items
// (as cast); answers the row below the last group.
int SetAlignTab::drawSheetGroups(AiCellSheet& sheet, int v, bool asCast) const {
    int w = v + 2;
    // Writes the label in row w and the table from the row below, starting at column 1 so that
    // column 0 stays free for the side texts. An empty table takes no row, and w moves on for the
    // next group.
    auto group = [&](const char* label, const AiTextTable& table) {
        if (table.rowCount() == 0)
            return;
        sheet.text(w, 6, "%s", label);
        sheet.drawTable(w + 1, 1, table, true, AiTextTableLayout_Groups);
        w += table.rowCount() + 1;
    };
    if (asCast) {
        sheet.spacedText(v + 3, 0, "MATCHSEG");
        group("BULKHEAD", m_sheetMcBulkhead);
        group("MID", m_sheetMcMid);
        group("JOINT", m_sheetMcJoint);
    }
    AIString jointBH("JOINT-BULKHEAD");
    if (m_yardRefs.m_secBHFixedSys == CYFixedSys_GlobZ)
        jointBH.append(" (fixed Z)");
    if (m_sheetJointBH.rowCount() > 1)
        sheet.spacedText(w + 1, 0, "JBH");
    group(jointBH.text(), m_sheetJointBH);
    const AiTextTable* conjugate[] = {&m_sheetConjJoint, &m_sheetConjMid, &m_sheetConjEnd, &m_sheetConjAdd};
    // Determined before drawing, because the separating line and the side text belong above the
    // first conjugate group, whichever that is, and are left out if all four are empty.
    bool anyConjugate = false;
    for (const AiTextTable* table : conjugate)
        anyConjugate = anyConjugate || table->rowCount() > 0;
    if (anyConjugate) {
        sheet.horizontalLine(w, 0, 10, true);
        sheet.spacedText(w + 1, 0, "CONJUGSEG");
        group("JOINT", m_sheetConjJoint);
        group("MID", m_sheetConjMid);
        group("END", m_sheetConjEnd);
        group("ADD", m_sheetConjAdd);
    }
    // A pre-cast sheet ends here; surveySheetRows leaves the global items out in the same case.
    if (!asCast)
        return w;
    const struct {
        bool present;
        const char* title;
        const char* tag;
        const AiTextTable* table;
    } globals[] = {{!m_segCopy.m_cpPosGlobPointAll.isEmpty(), "Global Points", "GP", &m_sheetGlobPoints},
                   {!m_globLines.isEmpty(), "Global Lines", "GL", &m_sheetGlobLines},
                   {!m_targLines.isEmpty(), "Target Lines", "TL", &m_sheetTargLines}};
    // The lists decide whether a block is drawn, the sheet tables how many rows it takes, so the
    // tables must have been filled from the same lists.
    for (const auto& g : globals) {
        if (!g.present)
            continue;
        sheet.horizontalLine(w, 0, 10, true);
        sheet.text(w, 3, "%s", g.title);
        sheet.spacedText(w, 0, "%s", g.tag);
        sheet.drawTable(w + 1, 1, *g.table, true, AiTextTableLayout_Groups);
        w += g.table->rowCount() + 1;
    }
    return w;
}

void SetAlignTab::drawSurveySheet(const AiTextTable& mould, bool asCast, const char* kind) {
    // Needed before anything is drawn, since the sheet is sized with it and the heading draws the
    // frame down to this row.
    const int rows = surveySheetRows(mould, asCast);
    // The sheet draws into the segment's preparation pages, which buildSurveySheet has just
    // emptied.
    AiCellSheet sheet(&m_finSegment->m_prepToCast);
    sheet.setSize(rows, kSheetColumns);
    sheet.setAllColumnWidths(1.4);
    sheet.setAllRowHeights(0.4);
    sheet.setColumnWidth(0, 0.8);
    sheet.setColumnWidth(1, 0.8);
    sheet.setColumnWidth(2, 1.2);

    drawSheetHeading(sheet, rows, asCast);
    drawSheetSurveyFields(sheet);
    // Each part hands its end to the next: without a mould v is 9, the groups start at 11, and w
    // is 11 plus the rows they take.
    const int v = drawSheetMouldAndHeader(sheet, mould, kind);
    const int w = drawSheetGroups(sheet, v, asCast);
    // The notes begin right below the last group and fill the three rows left of the fixed ones.
    sheet.horizontalLine(w, 0, 10, true);
    sheet.text(w, 0, "NOTES");
}

// Copies the pane's working state into the segment. The order matters, as the long-line and
// additional-point parts replace some of the values set at the top.
void SetAlignTab::commitToSegment() {
    FinSegment& seg = *m_finSegment;
    seg.m_segAlignment = m_segAlign;
    seg.m_jointBHAlign = m_jointAlign;
    seg.m_mouldName = m_yardRefs.m_mouldName;
    seg.m_surveName = m_yardRefs.m_surveName;
    seg.m_jointBHName = m_yardRefs.m_jointBHName;
    seg.m_secBHFixedSys = m_yardRefs.m_secBHFixedSys;
    seg.m_secBHFixedDir = m_yardRefs.m_secBHFixedDir;
    seg.m_cpPosJointBHAll = m_jointBHCps;
    seg.m_bhMouldCpList = m_bhMouldCps;
    seg.m_slMouldCpList = m_slMouldCps;
    seg.m_cpPosGlobLinesAll = m_globLines;
    seg.m_cpPosTargLinesAll = m_targLines;
    // Emptied first, so that a segment no longer on a long line does not keep the points of its
    // former preparation.
    seg.m_longLineCpPosPreSegAll.m_list.clear();
    seg.m_longLineCpPosPreSegAll.m_countSeg = 0;
    if (m_hasMould) {
        seg.m_mouldPreCast = m_mouldSysInSurvey;
        seg.m_mouldPreCastEye = m_mouldSys;
        if (m_longLineBH) {
            seg.m_longLineCpPosPreSegAll = m_segCopy.m_longLineCpPosPreSegAll;
            if (m_longLineSecBH) {
                // On a long line with a secondary bulkhead these replace the name and the fixed
                // system taken from the pane's references above.
                seg.m_jointBHName = m_secBHJoint.m_name;
                seg.m_secBHFixedSys = m_llSecBHFixedSys;
            }
            CYMouldRef ref = cyFindMouldRef(m_yardRefs.m_mouldName, m_cumulData->m_castYard);
            if (ref.hasMould()) {
                // The accepted position goes to the casting yard's mould as well, not just to the
                // segment, and the bed outline is updated once the new system is set.
                ref.setSystem(m_mouldSys);
                ref.updateBedOutline();
            }
        }
    }
    // Either side having points is enough: if the copy has none left, the assignment must still
    // clear those in the segment.
    if (!seg.m_cpAddPointAll.isEmpty() || !m_segCopy.m_cpAddPointAll.isEmpty()) {
        seg.m_cpAddPointAll = m_segCopy.m_cpAddPointAll;
        // Replaces the mould points taken from the pane's list above with those of the copy,
        // before the additional points are rebuilt.
        seg.m_bhMouldCpList = m_segCopy.m_bhMouldCpList;
        // An unresolved link leaves that point out; the pane showed the error when the link was made.
        AIStringList errors;
        seg.rebuildAdditionalCps(errors);
        // Built anew after the rebuild, since the list points at generated control points.
        buildJointList();
    }
}

void SetAlignTab::exportMeasDevice() {
    // A name typed without ".txt" gets it, so that the import's file dialog lists the file.
    const wxString path = chooseAiSaveFile(nullptr, _("Choose a file to export"), wxEmptyString,
                                           _("Txt files (*.txt)|*.txt"), nullptr, ".txt");
    // Cancelling the dialog gives an empty path, and nothing is written.
    if (path.empty() || !m_finSegment)
        return;
    const int mode = m_settings->m_measDevTxtMode;
    MeasPointList list;
    // The points come from the pane's grids, so the export follows what is shown there. A segment
    // without a preceding one has no conjugate points and exports the opposite bulkhead under "SB"
    // instead.
    if (m_finSegment->m_finSegPre)
        list.addConjugateCps(m_conjugateCpGrid, m_finSegment, mode);
    else
        list.addInfoGridPoints(m_oppositeBHGrid, "SB", mode);
    list.addMatchCastCps(m_matchCastCpGrid, m_finSegment, mode);
    // The long-line bulkhead takes precedence over the mould's points; both go out under "BH", so
    // just one of the two grids is exported.
    if (m_longLineBH)
        list.addInfoGridPoints(m_longLineBHGrid, "BH", mode);
    else if (m_hasMould)
        list.addInfoGridPoints(m_mouldCpGrid, "BH", mode);
    list.addGlobPoints(m_globPointGrid, mode);
    list.addGlobLines(m_globLineTable, mode);
    list.addTargLines(m_targLineTable, mode);
    AIString reason;
    if (writeMeasDeviceTxt(list, aiPathBytes(path).text(), mode, &reason) != CYMeasDeviceWrite_Ok)
        showAiMessage(this, _("Export"),
                      aiWithReason(wxString::Format(_("Unable to write the file\n'%s'!"), path), reason));
}
