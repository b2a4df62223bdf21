// The commands of the as-cast step pane: ideal values, the device-file import, skip templates, the "CC" fill of
// release tests, and how the skip cells grey and lock their measured cells.
#include "ai_inputdialogs.h"
#include "ai_modaldialog.h"
#include "ai_msgdialog.h"
#include "ai_pathtext.h"
#include "ai_wxstring.h"
#include "fit/cy_fitmodes.h"
#include "model/cy_alignment.h"
#include "model/cy_castyard.h"
#include "model/cy_cellnumber.h"
#include "model/cy_measdevice.h"
#include "setup/cy_stepseqcells.h"
#include "setup/cy_stepseqitems.h"
#include "setup/cy_stepseqtables.h"
#include "setup/cy_steptables.h"
#include "shared/ai_reportinfo.h"

#include <wx/button.h>
#include <wx/filedlg.h>
#include <wx/sizer.h>

#include <cstring>

namespace {

const int kSkipRowBorder = 5;

// A null name or a null table matches nothing, so the handlers below can test their tables in turn
// without checking the pointers first.
bool named(const char* gridName, const AiGrid* grid) {
    return gridName && grid && grid->getName() == gridName;
}

// Refuses negative rows as well as rows past the end, so a notification that names no real row
// changes nothing.
bool rowInside(const wxGrid* grid, int row) {
    return row >= 0 && row < grid->GetNumberRows();
}

// Only a link the point's joint offers: a template row of another segment may name one this point has not.
int offeredLink(const ControlPoint3D* cp, int link) {
    if (!cp || link == CYCpLink_None)
        return CYCpLink_None;
    // The stored link survives only when it equals the point's own joint marker. A template row
    // holding some other link comes out as CYCpLink_None, which clears the cell.
    return cp->m_jointMarker == link ? link : CYCpLink_None;
}

// Spreads one fit mode over the three check cells of a row; perAxisFitMode is the way back. The
// columns come from the table itself, because the conjugate and the bulkhead table go through the
// same code. The greying of the measured cells is not touched here, so callers run
// showPerAxisSkips afterwards.
void setPerAxisSkips(CYPerAxisStepTable* table, int row, int fitMode) {
    cySetCellText(table, row, table->m_skipColX, cyFitModeSkipsX(fitMode) ? "1" : "0");
    cySetCellText(table, row, table->m_skipColY, cyFitModeSkipsY(fitMode) ? "1" : "0");
    cySetCellText(table, row, table->m_skipColZ, cyFitModeSkipsZ(fitMode) ? "1" : "0");
}

int perAxisFitMode(const CYPerAxisStepTable* table, int row) {
    return cySkipFlagsToFitMode(cyStepIsChecked(table, row, table->m_skipColX),
                                cyStepIsChecked(table, row, table->m_skipColY),
                                cyStepIsChecked(table, row, table->m_skipColZ));
}

} // namespace

// ---- commands ---------------------------------------------------------------------------------------------------

bool CYStepSeqItems::onCommand(int id) {
    // True means the id was consumed. Ids that are not step commands go on to the report-info
    // editor, and its answer becomes the result.
    switch (id) {
        case kCyStepSeqSetIdealId:
            setIdeal();
            return true;
        case kCyStepSeqSaveTemplateId:
            saveSkipTemplate();
            return true;
        case kCyStepSeqApplyTemplateId:
            applySkipTemplate();
            return true;
        case kCyStepSeqClearSkipId:
            clearSkipState();
            return true;
        case kCyStepSeqCastSegMouldsId:
            useCastSegmentMoulds();
            return true;
        case kCyStepSeqImportId:
            importMeasDevice();
            return true;
        default:
            return editReportInfo(&m_reportInfo, id, m_castYard, this, this);
    }
}

// The ids given to the buttons are the ones onCommand switches on, so a new button needs a case
// there too. The labels are plain literals in the table and are translated when the button is
// made.
void CYStepSeqItems::buildSkipControls(wxSizer* row) {
    const struct {
        int id;
        const char* label;
    } buttons[] = {{kCyStepSeqSetIdealId, "Set ideal"},
                   {kCyStepSeqSaveTemplateId, "Save 'skip'-template"},
                   {kCyStepSeqApplyTemplateId, "Apply 'skip'-template"},
                   {kCyStepSeqClearSkipId, "Clear 'skip'-state"}};
    for (const auto& b : buttons)
        row->Add(createAiRowButton(this, b.id, wxGetTranslation(b.label)), 0, wxALL, aiScale(kSkipRowBorder));
    // Without settings the row is still built, just without the "CC" button.
    if (m_settings && m_settings->m_isReleaseTest) {
        wxButton* cc = createAiRowButton(this, kCyStepSeqCastSegMouldsId, "CC");
        cc->SetToolTip(_("Using already casted segements modeled by 'moulds'"));
        row->Add(cc, 0, wxALL, aiScale(kSkipRowBorder));
    }
    row->AddStretchSpacer(200);
}

// ---- exact values -----------------------------------------------------------------------------------------------

void CYStepSeqItems::setExactCell(wxGrid* grid, int row, int col, const AIString& text, double value) {
    // Keeps the unrounded value behind a cell together with the text the cell shows for it. The
    // text is what later proves the value still belongs to the cell, so it must be exactly the
    // text written there.
    m_exact[CellKey{grid, row, col}] = ExactCell{text, value};
}

// Needed before other code rewrites the columns: a new text that happens to equal the old one
// would otherwise bring the old exact value back.
void CYStepSeqItems::forgetExactCells(wxGrid* grid, int firstCol, int count) {
    for (int row = 0; row < grid->GetNumberRows(); ++row)
        for (int c = firstCol; c < firstCol + count; ++c)
            m_exact.erase(CellKey{grid, row, c});
}

// Prefers the exact value to the rounded text. If 1.23456 was stored for a cell showing "1.235",
// reading gives 1.23456; once the user types "1.24" the texts differ and the typed number is
// parsed instead. An unreadable cell returns false and leaves value as it was.
bool CYStepSeqItems::readCellValue(wxGrid* grid, int row, int col, bool units, double& value) const {
    const AIString text = cyCellText(grid, row, col);
    const auto it = m_exact.find(CellKey{grid, row, col});
    // An exact value is returned without unit conversion, even when units is set, so what
    // setExactCell stores must already be in the converted unit.
    if (it != m_exact.end() && it->second.text == text) {
        value = it->second.value;
        return true;
    }
    double v = 0.0;
    if (!cyReadCellNumber(text.text(), &v))
        return false;
    value = units ? m_settings->fromUnits(v) : v;
    return true;
}

// Axes not asked for come back as 0 and do not count as errors. An unreadable axis also gives 0
// and turns the result false, but the remaining axes are still read, so metres is filled either
// way.
bool CYStepSeqItems::readCellPoint(wxGrid* grid, int row, const int cols[3], const bool read[3],
                                   AiPoint3D& metres) const {
    double v[3] = {0.0, 0.0, 0.0};
    bool ok = true;
    for (int k = 0; k < 3; ++k)
        if (read[k] && !readCellValue(grid, row, cols[k], true, v[k])) {
            v[k] = 0.0;
            ok = false;
        }
    metres = AiPoint3D(v[0], v[1], v[2]);
    return ok;
}

// Makes the measured cells say "exactly as planned": a copy of the planned cells in Absolute
// input, zero deviations in Offset input. The columns are passed as lists because a per-axis table
// names its measured columns one by one.
void CYStepSeqItems::copyIdealCells(wxGrid* grid, const int from[], const int to[], int count) {
    const bool absolute = m_settings->TypeOfInMeas == 1;
    for (int row = 0; row < grid->GetNumberRows(); ++row)
        for (int i = 0; i < count; ++i) {
            // The old exact value has to go first. In Offset input a former deviation of 0.00004
            // may also have been shown as "0.0"; the text written below would match it and the
            // cell would read 0.00004 instead of zero.
            m_exact.erase(CellKey{grid, row, to[i]});
            if (!absolute) {
                cySetCellText(grid, row, to[i], "0.0");
                continue;
            }
            const AIString text = cyCellText(grid, row, from[i]);
            cySetCellText(grid, row, to[i], text.text());
            // The exact value travels with the text, so a measured cell set to ideal reads the
            // same as the planned one and not its rounded form. An entry whose text no longer
            // matches the planned cell is stale and is not copied.
            const auto it = m_exact.find(CellKey{grid, row, from[i]});
            if (it != m_exact.end() && it->second.text == text)
                setExactCell(grid, row, to[i], text, it->second.value);
        }
}

void CYStepSeqItems::copyIdealCells(wxGrid* grid, int from, int to) {
    const int f[3] = {from, from + 1, from + 2};
    const int t[3] = {to, to + 1, to + 2};
    copyIdealCells(grid, f, t, 3);
}

// ---- set ideal --------------------------------------------------------------------------------------------------

void CYStepSeqItems::setIdeal() {
    const int mode = m_settings->TypeOfInMeas;
    copyIdealCells(m_cpTable, CYSeqStep_Pre, CYSeqStep_Meas);

    // For the global and target tables the helper runs before the copy, so the texts and exact
    // values of the copy are what stays in the measured columns.
    setIdealGlobPosStepItems(m_globPosTable, mode);
    copyIdealCells(m_globPosTable, CYGlobPosStep_Pre, CYGlobPosStep_Meas);
    setIdealGlobLineStepItems(m_globLineTable, mode);
    copyIdealCells(m_globLineTable, CYGlobLineStep_Pre1, CYGlobLineStep_Meas1);
    copyIdealCells(m_globLineTable, CYGlobLineStep_Pre2, CYGlobLineStep_Meas2);
    setIdealTargLineStepItems(m_targLineTable, mode);
    copyIdealCells(m_targLineTable, CYTargLineStep_PreSO, CYTargLineStep_MeasSO);
    copyIdealCells(m_targLineTable, CYTargLineStep_PreTrg, CYTargLineStep_MeasTrg);

    // Long line wins over mould input here; importMeasPoints makes the same choice for its "BH_"
    // points.
    if (m_longLine)
        copyIdealCells(m_llBHTable, CYBHStep_Pre, CYBHStep_Meas);
    else if (m_inMould)
        copyIdealCells(m_mouldCpTable, CYBHStep_Pre, CYBHStep_Meas);

    const int pre[3] = {CYSeqStep_Pre, CYSeqStep_Pre + 1, CYSeqStep_Pre + 2};
    // A segment with a preceding one is measured against conjugate points, any other against the
    // opposite and secondary bulkheads, hence the return. Both the local and the mould table are
    // filled, whatever the input form.
    if (m_work.m_finSegPre) {
        const int loc[3] = {m_conjLocTable->m_measColX, m_conjLocTable->m_measColY, m_conjLocTable->m_measColZ};
        copyIdealCells(m_conjLocTable, pre, loc, 3);
        copyIdealCells(m_conjMouldTable, CYSeqStep_Pre, CYSeqStep_Meas);
        return;
    }
    copyIdealCells(m_oppBulkPos, CYOppBulk_Pre, CYOppBulk_Meas);
    // The angles are a turn away from the planned axes, so ideal is zero in Offset and Absolute
    // input alike and nothing is copied from a planned column.
    for (int k = 0; k < 3; ++k) {
        cySetCellText(m_oppBulkRot, 0, k, "0.0");
        m_exact.erase(CellKey{m_oppBulkRot, 0, k});
    }
    const int bhPre[3] = {CYBHStep_Pre, CYBHStep_Pre + 1, CYBHStep_Pre + 2};
    const int bhLoc[3] = {m_secBHLocTable->m_measColX, m_secBHLocTable->m_measColY, m_secBHLocTable->m_measColZ};
    copyIdealCells(m_secBHLocTable, bhPre, bhLoc, 3);
    copyIdealCells(m_secBHMouldTable, CYBHStep_Pre, CYBHStep_Meas);
}

// ---- import -----------------------------------------------------------------------------------------------------

void CYStepSeqItems::importMeasDevice() {
    // The tables are touched only after the file has been read successfully; a cancelled dialog or
    // a refused file leaves them as they are.
    int filter = 0;
    const wxString path = selectAiFile(this, _("Choose a file to import"), wxEmptyString, wxEmptyString,
                                       _("Txt files (*.txt)|*.txt"), &filter, wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (path.empty())
        return;
    CYMeasPointList points;
    if (cyReadMeasDeviceFile(points, aiPathBytes(path).text(), m_settings->m_measDevTxtMode) != CYMeasDeviceRead_Ok) {
        // A refused file is said, never dropped in silence: the surveyor would think the points were taken.
        showAiMessage(this, _("Import"),
                      wxString::Format(_("The file '%s' cannot be read: it does not open, or it has no line after "
                                         "its header line (line 1).\nNothing was imported."),
                                       path));
        return;
    }
    importMeasPoints(points);
}

// Points are looked up by a prefix for the kind of table plus the name in the row: "MC_" for
// control points, "CS_" for conjugate points, "SB_" for the secondary bulkhead, "BH_" for the
// long-line or mould bulkhead points. A row without a matching point keeps its measured values, so
// a partial file can be imported over earlier input.
void CYStepSeqItems::importMeasPoints(const CYMeasPointList& points) {
    const CYMeasPointIndex index(points);
    auto importRows = [this, &index](wxGrid* grid, const char* prefix, int nameCol, const int cols[3]) {
        for (int row = 0; row < grid->GetNumberRows(); ++row) {
            const CYMeasPoint* point = index.find(prefix, cyCellText(grid, row, nameCol).text());
            if (!point)
                continue;
            setGridMeasPointXYZ(grid, point, row, cols[0], cols[1], cols[2]);
            // The imported text may equal the one an older exact value was stored with, and
            // readCellValue would then return the older value. Erasing makes the imported text
            // count.
            for (int k = 0; k < 3; ++k)
                m_exact.erase(CellKey{grid, row, cols[k]});
        }
    };
    const int seqMeas[3] = {CYSeqStep_Meas, CYSeqStep_Meas + 1, CYSeqStep_Meas + 2};
    const int bhMeas[3] = {CYBHStep_Meas, CYBHStep_Meas + 1, CYBHStep_Meas + 2};
    importRows(m_cpTable, "MC_", CYSeqStep_Name, seqMeas);

    // These imports match their rows themselves, so the rows that will change are not known here
    // and the exact values are dropped on every row beforehand. The line tables hold two measured
    // points per row, hence six columns.
    forgetExactCells(m_globPosTable, CYGlobPosStep_Meas, 3);
    importGlobPosStepItems(m_globPosTable, index);
    forgetExactCells(m_globLineTable, CYGlobLineStep_Meas1, 6);
    importGlobLineStepItems(m_globLineTable, index);
    forgetExactCells(m_targLineTable, CYTargLineStep_MeasSO, 6);
    importTargLineStepItems(m_targLineTable, index);

    // Unlike setIdeal, the import fills just the table of the current input form: the mould table
    // in mould input, the local one otherwise.
    if (m_work.m_finSegPre) {
        if (m_inMould) {
            importRows(m_conjMouldTable, "CS_", CYSeqStep_Name, seqMeas);
        } else {
            const int loc[3] = {m_conjLocTable->m_measColX, m_conjLocTable->m_measColY, m_conjLocTable->m_measColZ};
            importRows(m_conjLocTable, "CS_", CYSeqStep_Name, loc);
        }
    } else if (m_work.hasSecBulkhead()) {
        if (m_inMould) {
            importRows(m_secBHMouldTable, "SB_", CYBHStep_Name, bhMeas);
        } else {
            const int loc[3] = {m_secBHLocTable->m_measColX, m_secBHLocTable->m_measColY, m_secBHLocTable->m_measColZ};
            importRows(m_secBHLocTable, "SB_", CYBHStep_Name, loc);
        }
    }
    if (m_longLine)
        importRows(m_llBHTable, "BH_", CYBHStep_Name, bhMeas);
    else if (m_inMould)
        importRows(m_mouldCpTable, "BH_", CYBHStep_Name, bhMeas);
}

// ---- skip templates ---------------------------------------------------------------------------------------------

void CYStepSeqItems::saveSkipTemplate() {
    // The template replaces the former one and identifies points by row number, not by name, so it
    // fits another segment only as far as the row orders correspond.
    m_skipTemplate.m_castTmpl.clear();
    for (int row = 0; row < m_cpTable->GetNumberRows(); ++row) {
        CYCastTemplate* t = m_skipTemplate.m_castTmpl.appendNew();
        t->m_row = row;
        t->m_data0 = cyStepIsChecked(m_cpTable, row, CYSeqStep_Skip) ? 1 : 0;
        t->m_data1 = cyCpLinkFromText(cyCellText(m_cpTable, row, CYSeqStep_FitTo).text());
    }
    m_skipTemplate.m_baseTmpl.clear();
    // The two tables are of different classes; the cast gives the conditional a common type.
    wxGrid* conj = m_inMould ? static_cast<wxGrid*>(m_conjMouldTable) : m_conjLocTable;
    for (int row = 0; row < conj->GetNumberRows(); ++row) {
        CYBaseTemplate* t = m_skipTemplate.m_baseTmpl.appendNew();
        t->m_row = row;
        // The number has two meanings: a 0 or 1 skip flag in mould input, a fit mode covering
        // three axes otherwise. applySkipTemplate decides by m_inMould in the same way, so both
        // places must change together.
        t->m_data = m_inMould ? (cyStepIsChecked(m_conjMouldTable, row, CYSeqStep_Skip) ? 1 : 0)
                              : perAxisFitMode(m_conjLocTable, row);
    }
}

// First resets every row, then lays the template over it, so rows the template does not mention
// end unskipped. With 6 saved rows and 8 in the table, rows 6 and 7 are cleared; with 8 saved and
// 6 in the table, the last two entries are ignored. clearSkipState depends on this reset.
void CYStepSeqItems::applySkipTemplate() {
    const bool conjugate = m_work.m_finSegPre != nullptr;
    // Position i in this list has to be row i of the control-point table, since the template's row
    // number indexes both.
    std::vector<const ControlPoint3D*> points;
    for (const CYJointListEntry& entry : m_cpRows)
        points.push_back(entry.m_cp);
    const int rows = m_cpTable->GetNumberRows();
    for (int row = 0; row < rows; ++row) {
        cySetCellText(m_cpTable, row, CYSeqStep_Skip, "0");
        // Links are reset and restored only where there is a preceding segment; without one the
        // fit-to column is left alone.
        if (conjugate)
            cySetCellText(m_cpTable, row, CYSeqStep_FitTo, cyCpLinkText(CYCpLink_None));
    }
    for (const CYCastTemplate& t : m_skipTemplate.m_castTmpl) {
        if (t.m_row < 0 || t.m_row >= rows)
            continue;
        cySetCellText(m_cpTable, t.m_row, CYSeqStep_Skip, t.m_data0 != 0 ? "1" : "0");
        if (conjugate) {
            const ControlPoint3D* cp = t.m_row < static_cast<int>(points.size()) ? points[t.m_row] : nullptr;
            cySetCellText(m_cpTable, t.m_row, CYSeqStep_FitTo, cyCpLinkText(offeredLink(cp, t.m_data1)));
        }
    }
    // Comes after all cells are written, so the display follows the final skips and links and not
    // a half-applied template.
    showCpRowStates();

    if (m_inMould) {
        const int count = m_conjMouldTable->GetNumberRows();
        for (int row = 0; row < count; ++row)
            cySetCellText(m_conjMouldTable, row, CYSeqStep_Skip, "0");
        // Here only the value 1 means skipped; any other number leaves the row measured.
        for (const CYBaseTemplate& t : m_skipTemplate.m_baseTmpl)
            if (t.m_row >= 0 && t.m_row < count)
                cySetCellText(m_conjMouldTable, t.m_row, CYSeqStep_Skip, t.m_data == 1 ? "1" : "0");
        showPerPointSkips(m_conjMouldTable, CYSeqStep_Skip, CYSeqStep_Meas);
    } else {
        const int count = m_conjLocTable->GetNumberRows();
        // CYFitMode_FitAll stands for no skipped axis, which makes it the per-axis counterpart of
        // writing "0" in the mould table.
        for (int row = 0; row < count; ++row)
            setPerAxisSkips(m_conjLocTable, row, CYFitMode_FitAll);
        for (const CYBaseTemplate& t : m_skipTemplate.m_baseTmpl)
            if (t.m_row >= 0 && t.m_row < count)
                setPerAxisSkips(m_conjLocTable, t.m_row, t.m_data);
        showPerAxisSkips(m_conjLocTable);
    }
}

void CYStepSeqItems::clearSkipState() {
    // Applying an empty template leaves just the reset part of applySkipTemplate, which clears
    // skips and links but no measured values. The saved template is put back afterwards, so it can
    // still be applied later.
    const StepCastTemplate kept = m_skipTemplate;
    m_skipTemplate = StepCastTemplate();
    applySkipTemplate();
    m_skipTemplate = kept;
}

// ---- grid notifications -----------------------------------------------------------------------------------------

void CYStepSeqItems::gridChanged(const char* gridName) {
    // Refreshes the whole table, because the notification names the grid but no cell. Single ticks
    // take the cheaper route through gridCheckCellToggled.
    if (named(gridName, m_cpTable))
        showCpRowStates();
    else if (named(gridName, m_globPosTable))
        showSkippedGlobPosStepRows(m_globPosTable);
    else if (named(gridName, m_globLineTable))
        showSkippedGlobLineStepRows(m_globLineTable);
    else if (named(gridName, m_targLineTable))
        showSkippedTargLineStepRows(m_targLineTable);
    else if (named(gridName, m_conjLocTable))
        showPerAxisSkips(m_conjLocTable);
    else if (named(gridName, m_secBHLocTable))
        showPerAxisSkips(m_secBHLocTable);
    else if (named(gridName, m_conjMouldTable))
        showPerPointSkips(m_conjMouldTable, CYSeqStep_Skip, CYSeqStep_Meas);
    else
        for (CYSecBHItemsTableMould* grid : {m_secBHMouldTable, m_llBHTable, m_mouldCpTable})
            if (named(gridName, grid))
                showPerPointSkips(grid, CYBHStep_Skip, CYBHStep_Meas);
}

// Works from the state handed in and does not read the check cell again. Toggles in columns other
// than the skip columns change nothing in the tables handled directly here.
void CYStepSeqItems::gridCheckCellToggled(const char* gridName, int row, int col, bool state) {
    if (named(gridName, m_cpTable)) {
        if (col == CYSeqStep_Skip && rowInside(m_cpTable, row)) {
            showCpRowState(row, state);
            cyStepRepaint(m_cpTable);
        }
        return;
    }
    if (named(gridName, m_globPosTable)) {
        setGlobPosStepRowSkipState(m_globPosTable, row, col, state);
        return;
    }
    if (named(gridName, m_globLineTable)) {
        setGlobLineStepRowSkipState(m_globLineTable, row, col, state);
        return;
    }
    if (named(gridName, m_targLineTable)) {
        setTargLineStepRowSkipState(m_targLineTable, row, col, state);
        return;
    }
    for (CYPerAxisStepTable* table :
         {static_cast<CYPerAxisStepTable*>(m_conjLocTable), static_cast<CYPerAxisStepTable*>(m_secBHLocTable)}) {
        if (!named(gridName, table))
            continue;
        const int skips[3] = {table->m_skipColX, table->m_skipColY, table->m_skipColZ};
        const int meas[3] = {table->m_measColX, table->m_measColY, table->m_measColZ};
        for (int k = 0; k < 3; ++k)
            if (col == skips[k] && rowInside(table, row)) {
                // One tick concerns one axis: toggling the Y skip greys or frees the measured Y
                // cell and leaves X and Z as they are.
                cyStepGreyCells(table, row, meas[k], meas[k], state);
                cyStepRepaint(table);
            }
        return;
    }
    if (named(gridName, m_conjMouldTable)) {
        if (col == CYSeqStep_Skip && rowInside(m_conjMouldTable, row)) {
            // In the mould tables one check covers the whole point, so all three measured cells
            // change together.
            cyStepGreyCells(m_conjMouldTable, row, CYSeqStep_Meas, CYSeqStep_Meas + 2, state);
            cyStepRepaint(m_conjMouldTable);
        }
        return;
    }
    for (CYSecBHItemsTableMould* grid : {m_secBHMouldTable, m_llBHTable, m_mouldCpTable})
        if (named(gridName, grid) && col == CYBHStep_Skip && rowInside(grid, row)) {
            cyStepGreyCells(grid, row, CYBHStep_Meas, CYBHStep_Meas + 2, state);
            cyStepRepaint(grid);
        }
}

void CYStepSeqItems::gridComboCellTextChanged(const char* gridName, int row, int col, const wxString& text) {
    if (!named(gridName, m_cpTable) || col != CYSeqStep_FitTo || !rowInside(m_cpTable, row))
        return;
    // The link is taken from the text passed in, not from the cell, and decides how the three
    // measured cells of the row are shown.
    cyStepShowLink(m_cpTable, row, CYSeqStep_Meas, CYSeqStep_Meas + 2, cyCpLinkFromText(toAIString(text).text()));
    cyStepRepaint(m_cpTable);
}

// ---- "CC": measured values from moulds modelling cast segments --------------------------------------------------

void CYStepSeqItems::useCastSegmentMoulds() {
    const wxString caption = _("Invalid Requirenments!");
    // Mould input and an active alignment are refused because the fill below takes the mould's
    // coordinates with no more than the cast-up turn; it applies neither a survey station frame
    // nor an alignment.
    if (m_inMould) {
        showAiMessage(this, caption, _("No mould system accepted with this action!"));
        return;
    }
    if (m_work.m_segAlignment.isActive()) {
        showAiMessage(this, caption, _("Rotational or translative alignment not accepted with this action!"));
        return;
    }
    const AIString key = cySegmentTag(m_segment);
    const CYCastYardData* castYard = yard();
    AIStringList names;
    if (castYard)
        for (const CYMould& mould : castYard->m_moulds)
            if (mould.m_bulkheadBySeg.m_ccType == 2 && mould.m_bulkheadBySeg.m_segName == key)
                names.append(mould.m_name, 0);
    if (!names.first()) {
        showAiMessage(this, _("No Data Available!"), _("No required data available!"));
        return;
    }
    AIString chosen = names.first()->text;
    // A single candidate is taken without asking; cancelling the choice among several leaves the
    // tables unchanged.
    if (names.first()->next && !chooseAiItem(this, &chosen, &names, &chosen, _("Choose Name"), _("Choose Name")))
        return;
    // castYard cannot be null here: the list has an entry only if the yard was there to supply it.
    const CYMould* mould = cyFindMould(chosen, *castYard, kCyAnyMouldKind);
    if (!mould)
        return;
    fillFromCastSegmentMould(*mould);
}

// Fills the control points by name, then either the conjugate points or the position and angles of
// the opposite bulkhead. Existing measured values and skips of the matched rows are overwritten.
void CYStepSeqItems::fillFromCastSegmentMould(const CYMould& mould) {
    const bool offset = m_settings->TypeOfInMeas == 0;
    const CPLocSystem3D& bhSys = mould.m_bhSys;
    const CPLocSystem3D turnedBh = cpTurnedSystem(bhSys);
    for (int row = 0; row < m_cpTable->GetNumberRows(); ++row) {
        const CYNamedPoint* point = mould.m_mouldPoints.find(cyCellText(m_cpTable, row, CYSeqStep_Name));
        if (!point) {
            // A point the mould does not know is skipped, so its old measured cells, which stay in
            // place, are not taken for values of this mould.
            cySetCellText(m_cpTable, row, CYSeqStep_Skip, "1");
            continue;
        }
        // Cast upwards, the mould point is expressed in the turned bulkhead system; otherwise its
        // stored position is used directly.
        AiPoint3D p = m_castUp ? cpGlobalToLocal(point->m_pos, turnedBh) : point->m_pos;
        // Offset input wants the deviation: planned 2.000 and mould 2.003 give 0.003, where
        // Absolute input gets 2.003.
        if (offset) {
            AiPoint3D planned;
            readGridVec3(planned, m_cpTable, row, CYSeqStep_Pre, *m_settings);
            p = cpVecSub(p, planned);
        }
        writePoint(m_cpTable, row, CYSeqStep_Meas, p);
        cySetCellText(m_cpTable, row, CYSeqStep_Skip, "0");
    }
    showCpRowStates();

    if (m_work.m_finSegPre) {
        // u comes from the segment's planned start and end systems, v from the bulkhead as
        // modelled in the mould. Cast upwards, all systems are turned and start and end change
        // places in u, so the two must be changed as a pair.
        CPLocSystem3D u, v;
        if (m_castUp) {
            u = cpRelativeSystem(cpTurnedSystem(m_work.m_sysSOStart), cpTurnedSystem(m_work.m_sysSOEnd));
            v = cpRelativeSystem(cpTurnedSystem(CPLocSystem3D()), turnedBh);
        } else {
            u = cpRelativeSystem(m_work.m_sysSOEnd, m_work.m_sysSOStart);
            v = bhSys;
        }
        CYPaSeqStepItemsTableLoc* loc = m_conjLocTable;
        const int meas[3] = {loc->m_measColX, loc->m_measColY, loc->m_measColZ};
        for (int row = 0; row < loc->GetNumberRows(); ++row) {
            setPerAxisSkips(loc, row, CYFitMode_FitAll);
            AiPoint3D planned;
            readGridVec3(planned, loc, row, CYSeqStep_Pre, *m_settings);
            // Keeps a point's coordinates relative to u and places them in v. With parallel axes,
            // u at (3, 0, 0) and v at (3.002, 0, 0), planned (3, 1, 0) is (0, 1, 0) in u and
            // becomes (3.002, 1, 0); Offset input then stores (0.002, 0, 0). If u and v agree, the
            // planned point comes back.
            AiPoint3D q = cpLocalToGlobal(cpGlobalToLocal(planned, u), v);
            if (offset)
                q = cpVecSub(q, planned);
            writeAxes(loc, row, meas, q, CYFitMode_FitAll);
        }
        showPerAxisSkips(loc);
        return;
    }

    // Position of the opposite bulkhead: the mould's bulkhead origin or, cast upwards, the global
    // origin as seen from the turned bulkhead.
    AiPoint3D pos = m_castUp ? cpGlobalToLocal(AiPoint3D(0.0, 0.0, 0.0), turnedBh) : bhSys.origin;
    if (offset) {
        AiPoint3D planned;
        readGridVec3(planned, m_oppBulkPos, 0, CYOppBulk_Pre, *m_settings);
        pos = cpVecSub(pos, planned);
    }
    writePoint(m_oppBulkPos, 0, CYOppBulk_Meas, pos);

    // w holds the planned axes the mould's bulkhead is compared with; without a segment it is a
    // default system.
    CPLocSystem3D w = m_segment ? cpRelativeSystem(m_segment->m_sysCCEnd, m_segment->m_sysCCStart) : CPLocSystem3D();
    const CPLocSystem3D mouldSys = m_castUp ? turnedBh : bhSys;
    // angleDiffs derives its x axis from dirY and dirZ, so negating dirY reverses that axis as
    // well.
    if (m_castUp)
        w.dirY = cpVecNegate(w.dirY);
    AiPoint3D a = angleDiffs(mouldSys, w);
    // The angles are measured one by one and are not exact when several turns combine. So w is
    // turned by the first result and the remaining difference is added, which is one refining
    // step. The second call must see the turned w.
    cyRotateSystemByAngles(&w, a.x, a.y, a.z, 0);
    a = cpVecAdd(a, angleDiffs(mouldSys, w));
    // The sign changes after both passes; negating earlier would turn w the wrong way before the
    // second comparison.
    if (m_castUp)
        a = cpVecNegate(a);
    // No Offset case is needed, since the angles are already differences from the planned axes.
    writeOppBulkAngles(a);
}
