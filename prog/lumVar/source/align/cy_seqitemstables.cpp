/*
 * Turns the stored points of a segment into rows of coordinates, one grid for control points and
 * one for global points, lines and target lines. Callers pass the first free row and get back the
 * next one, so several segments can be stacked in one grid. cyFillSeqItemRows also resets the
 * ValidSegSys and validates it if a preparation is found; fillSegmentRows takes that value, so a
 * segment's control points are filled first when both tables are to share it. fillSegmentRows
 * stores the segment, the settings and that system, on which the other row writers of its class
 * depend. The segment's state decides which column blocks are written.
 */
#include "align/cy_seqitemstables.h"

#include "model/cy_cumuldata.h"
#include "model/cy_diadata.h"
#include "model/cy_segstate.h"
#include "model/cy_settings.h"
#include "setup/cy_gridvec3.h"

#include <wx/intl.h>

namespace {

// The order is tied to the kCol constants: three text columns, then blocks of three starting at 3,
// 6, 9 and 12, which makes 3 + 4 * 3 = 15.
const char* const kGlobalColumns[] = {"Seg",  "SegName", "Pt Name", "CC-X",  "CC-Y", "CC-Z", "AC-X", "AC-Y",
                                      "AC-Z", "Err-X",   "Err-Y",   "Err-Z", "AP-X", "AP-Y", "AP-Z"};
constexpr int kGlobalColumnCount = 15;
constexpr int kColCC = 3;
constexpr int kColAC = 6;
constexpr int kColErr = 9;
constexpr int kColAP = 12;

// Both listings: labels through the translation lookup, 60 wide, no editing, no row menu.
void setupListing(AiGrid* grid, const char* const* labels, int cols) {
    setupAiGridReadOnly(grid);
    grid->SetColLabelSize(aiScale(20));
    grid->SetRowLabelSize(aiScale(45));
    for (int c = 0; c < cols; ++c) {
        grid->SetColLabelValue(c, wxGetTranslation(labels[c]));
        grid->SetColSize(c, aiScale(60));
    }
}

// Grows the grid and does not shrink it: with 10 rows and 14 wanted it appends 4, with 20 it
// changes nothing and the surplus rows keep their old text.
void ensureRows(wxGrid* grid, int rows) {
    if (grid->GetNumberRows() < rows)
        grid->AppendRows(rows - grid->GetNumberRows());
}

void writeSkippedCells(wxGrid* grid, int row, int col) {
    for (int c = col; c < col + 3; ++c)
        grid->SetCellValue(row, c, _("skipped"));
}

} // namespace

// Coordinate blocks start at columns 6, 9, 12, 15, 18 and 21, and cyFillSeqItemRows writes to
// these numbers directly. The plain table uses the first 15 labels, so the AC block must stay the
// last one before column 15.
const char* const kCySeqItemsColumns[] = {"Seg",       "SegName",   "SubSeg",    "CP Name",  "J.Station", "Align",
                                          "CC-X",      "CC-Y",      "CC-Z",      "SO-X",     "SO-Y",      "SO-Z",
                                          "AC-X",      "AC-Y",      "AC-Z",      "UCC-X",    "UCC-Y",     "UCC-Z",
                                          "CastErr-X", "CastErr-Y", "CastErr-Z", "SetErr-X", "SetErr-Y",  "SetErr-Z"};

// ---- global points, lines and target lines -----------------------------------------------------------------------

CYGlobalPointOutputTable::CYGlobalPointOutputTable(wxWindow* parent, AiRemoteWindowBase* owner, const wxString& name)
    : AiGrid(parent, wxID_ANY, owner, 0, kGlobalColumnCount, name) {
    setupListing(this, kGlobalColumns, kGlobalColumnCount);
    SetMinSize(wxSize(aiScale(230), aiScale(100)));
}

// With a valid preparation the point is taken back into the segment's CC system and placed again
// with the preparation's system. Otherwise the null system tells that the point is global already.
// Both ways read m_segment, so fillSegmentRows must have run.
AiPoint3D CYGlobalPointOutputTable::idealOut(const AiPoint3D& global) const {
    if (m_prep.m_valid)
        return cpLocalToGlobal(cpGlobalToLocal(global, m_segment->m_sysCastCC), m_prep.m_sys);
    return cyOutputPosition(global, nullptr, CYOutPos_Ideal, *m_segment, *m_settings);
}

// Returns the converted point so that differences are formed from the coordinates themselves and
// not from the cell text.
AiPoint3D CYGlobalPointOutputTable::writeOutputPoint(int row, int col, const AiPoint3D& global, int kind) {
    const AiPoint3D out = cyOutputPosition(global, nullptr, kind, *m_segment, *m_settings);
    writeGridVec3(out, this, row, col, *m_settings);
    return out;
}

void CYGlobalPointOutputTable::writeSkipped(int row, int col) {
    writeSkippedCells(this, row, col);
}

void CYGlobalPointOutputTable::writeHead(int row, const char* name) {
    AIString index;
    index.appendFormat("%d", m_segment->m_segIndex);
    cySetCellText(this, row, 0, index.text());
    cySetCellText(this, row, 1, m_segment->m_name.text());
    cySetCellText(this, row, 2, name);
}

// Before AsCast the row ends after CC. A skipped point gets its mark in the AC block, while its
// Err and AP cells are not touched.
void CYGlobalPointOutputTable::writePointRow(int row, const char* name, const AiPoint3D& idealWithPrecamber,
                                             int skipped, const AiPoint3D& posReal, const AiPoint3D& precamber) {
    writeHead(row, name);
    const AiPoint3D cc = idealOut(idealWithPrecamber);
    writeGridVec3(cc, this, row, kColCC, *m_settings);
    if (m_segment->m_state < FinSegState_AsCast)
        return;
    if (skipped) {
        writeSkipped(row, kColAC);
        return;
    }
    const AiPoint3D ac = cpLocalToGlobal(posReal, m_segment->m_sysCastAC);
    const AiPoint3D acOut = writeOutputPoint(row, kColAC, ac, CYOutPos_AsCast);
    // The precamber is subtracted while the point is still global; the conversion to the output
    // system comes afterwards.
    writeOutputPoint(row, kColAP, cpVecSub(ac, precamber), CYOutPos_AsCast);
    writeGridVec3(cpVecSub(acOut, cc), this, row, kColErr, *m_settings);
}

// Takes two rows, the start of the line and the end of its guide pipe. Index 0 of the arrays
// belongs to the first row, index 1 to the second.
void CYGlobalPointOutputTable::writeTargetLineRows(int row, const CpPosTargLines& line) {
    const FinSegment& seg = *m_segment;
    const int state = seg.m_state;
    // The ideal points are stored locally, so they need the system of the current state: the
    // preparation's if valid, else SO from AlignMould on, else CC.
    const CPLocSystem3D& idealSys =
        m_prep.m_valid ? m_prep.m_sys : (state >= FinSegState_AlignMould ? seg.m_sysCastSO : seg.m_sysCastCC);
    const CPLocSystem3D& castSys = m_prep.m_valid ? m_prep.m_sys : seg.m_sysCastAC;
    const AiPoint3D ideal[2] = {cpLocalToGlobal(line.m_posIdeal1PC, idealSys),
                                cpLocalToGlobal(line.m_pipeIdeal1, idealSys)};
    const AiPoint3D cast[2] = {cpLocalToGlobal(line.m_posReal1, castSys), cpLocalToGlobal(line.m_pipeReal1, castSys)};
    // Placed with a preparation's system the points are in the casting yard already: only the unit is converted.
    auto out = [&](const AiPoint3D& p) {
        return m_prep.m_valid ? p : cyOutputPosition(p, nullptr, CYOutPos_Ideal, seg, *m_settings);
    };
    AIString name;
    name.appendFormat("%s_SO", line.m_name.text());
    writeHead(row, name.text());
    const AiPoint3D idealOutSO = out(ideal[0]);
    writeGridVec3(idealOutSO, this, row, kColCC, *m_settings);

    name.clear();
    name.appendFormat("%s_Targ", line.m_name.text());
    writeHead(row + 1, name.text());
    if (state < FinSegState_AlignMould) {
        SetCellValue(row + 1, kColCC, _("Not available before setting out step"));
        return;
    }
    // hasPipe belongs to the global lines, so a temporary one carries the two fields over and the
    // target line can be tested in the same way.
    const CpPosGlobLines asLine = [&] {
        CpPosGlobLines l;
        l.m_posRealSkipped = line.m_posRealSkipped;
        l.m_pipeName = line.m_pipeName;
        return l;
    }();
    // Leaving here also skips the loop below, so without a pipe the _SO row gets no AC and Err
    // values either.
    if (!asLine.hasPipe()) {
        SetCellValue(row + 1, kColCC, _("No valid pipe selected"));
        return;
    }
    const AiPoint3D idealOutTarg = out(ideal[1]);
    writeGridVec3(idealOutTarg, this, row + 1, kColCC, *m_settings);
    if (state < FinSegState_AsCast)
        return;
    const AiPoint3D idealOuts[2] = {idealOutSO, idealOutTarg};
    for (int i = 0; i < 2; ++i) {
        const AiPoint3D acOut = writeOutputPoint(row + i, kColAC, cast[i], CYOutPos_AsCast);
        writeGridVec3(cpVecSub(acOut, idealOuts[i]), this, row + i, kColErr, *m_settings);
    }
}

// Keeps pointers to the segment and the settings, so both must outlive later calls of the row
// writers; prep is copied.
int CYGlobalPointOutputTable::fillSegmentRows(const FinSegment& segment, const CYSettings& settings, int firstRow,
                                              const ValidSegSys& prep) {
    m_segment = &segment;
    m_settings = &settings;
    m_prep = prep;
    // Three points, two lines and one target line need 3 + 4 + 2 = 9 rows. From firstRow 5 the
    // grid must have 14 rows, and 14 is returned.
    ensureRows(this, firstRow + segment.m_cpPosGlobPointAll.count() + 2 * segment.m_cpPosGlobLinesAll.count() +
                         2 * segment.m_cpPosTargLinesAll.count());
    int row = firstRow;
    for (const CpPosGlobPoint& p : segment.m_cpPosGlobPointAll)
        writePointRow(row++, p.m_name.text(), p.idealPosWithPrecamber(), p.m_posRealSkipped, p.m_posReal,
                      p.m_precamber);
    for (const CpPosGlobLines& l : segment.m_cpPosGlobLinesAll) {
        for (int end = 0; end < 2; ++end) {
            AIString name;
            name.appendFormat("%s_%d", l.m_name.text(), end + 1);
            // Both ends share the line's one skip flag, but have their own measured position and
            // precamber.
            writePointRow(row++, name.text(), l.idealPosWithPrecamber(end), l.m_posRealSkipped,
                          end == 0 ? l.m_posReal1 : l.m_posReal2, end == 0 ? l.m_precamber1 : l.m_precamber2);
        }
    }
    for (const CpPosTargLines& t : segment.m_cpPosTargLinesAll) {
        writeTargetLineRows(row, t);
        // Advances by two even if the second row holds a message, in step with the row count
        // above.
        row += 2;
    }
    return row;
}

// ---- control points ------------------------------------------------------------------------------------------------

CYSeqItemsTable::CYSeqItemsTable(wxWindow* parent, AiRemoteWindowBase* owner, bool showUcc, CYCumulData* model,
                                 const wxString& name)
    : AiGrid(parent, wxID_ANY, owner, 0, showUcc ? kCySeqItemsColumnsUcc : kCySeqItemsColumnsPlain, name),
      m_showUcc(showUcc ? 1 : 0), m_model(model) {
    // The base class has been built with 24 or 15 columns by now, so the label array is read just
    // that far.
    setupListing(this, kCySeqItemsColumns, GetNumberCols());
    SetMinSize(wxSize(230, 100));
}

int cyFillSeqItemRows(CYSeqItemsTable* table, ValidSegSys& prep, const FinSegment& segment, const CYSettings& settings,
                      int firstRow) {
    // Cleared first, so that the preparation of a segment filled earlier does not place this one.
    prep = ValidSegSys();
    CPLocSystem3D prepSys;
    // The model may be null; the test before the lookup then leaves prep invalid.
    if (settings.TypeOfOutCoords == CYOutCoords_CastingYard && table->model() &&
        table->model()->longLinePrepSystemOf(prepSys, &segment))
        prep = ValidSegSys(prepSys);
    // Counted beforehand so that the grid grows once: sub-segments with 8 and 6 points from row 10
    // need 24 rows.
    int count = 0;
    for (int s = 0; s < segment.countSub(); ++s)
        count += segment.sub(s).m_cps.count();
    ensureRows(table, firstRow + count);

    const int state = segment.m_state;
    const bool global = cyOutCoordsOf(segment, settings) == CYOutCoords_Global;
    const bool showCC = global || !cyIsBaseType(segment.m_type) || state >= FinSegState_AlignMould;
    // Global output shows SO from SettingOut on, other output systems from AlignMould on.
    const bool showSO = global ? state >= FinSegState_SettingOut : state >= FinSegState_AlignMould;
    const bool showAC = state >= FinSegState_AsCast;
    int row = firstRow;
    AIString text;
    for (int s = 0; s < segment.countSub(); ++s) {
        for (const ControlPoint3D& cp : segment.sub(s).m_cps) {
            text.clear();
            text.appendFormat("%d", segment.m_segIndex);
            cySetCellText(table, row, 0, text.text());
            cySetCellText(table, row, 1, segment.m_name.text());
            text.clear();
            text.appendFormat("%d", s + 1);
            cySetCellText(table, row, 2, text.text());
            cySetCellText(table, row, 3, cp.m_name.text());
            cySetCellText(table, row, 4, cyFormatNumber(cp.m_station, settings.NumberOfDigits, text).text());
            cySetCellText(table, row, 5, cyStartEndText(cp.m_segPos));
            // In a preparation just the CC block is written. The row must be advanced here,
            // because continue passes over the increment at the end of the loop.
            if (prep.m_valid) {
                writeGridVec3(cpLocalToGlobal(cp.m_posLocal, prep.m_sys), table, row, 6, settings);
                ++row;
                continue;
            }
            // Worked out even when it is not shown, since the setting error further down subtracts
            // it.
            const AiPoint3D cc =
                cyOutputPosition(cp.m_posLocal, &segment.m_sysCastCC, CYOutPos_Ideal, segment, settings);
            if (showCC)
                writeGridVec3(cc, table, row, 6, settings);
            if (showSO)
                writeGridVec3(cyOutputPosition(cp.m_posLocal2, &segment.m_sysCastSO, CYOutPos_Ideal, segment, settings),
                              table, row, 9, settings);
            if (showAC && cp.m_posRealSkipped) {
                writeSkippedCells(table, row, 12);
            } else if (showAC) {
                const AiPoint3D ac =
                    cyOutputPosition(cp.m_posReal, &segment.m_sysCastAC, CYOutPos_AsCast, segment, settings);
                writeGridVec3(ac, table, row, 12, settings);
                // The blocks from column 15 on exist in the 24-column table alone. The two errors
                // split the whole deviation: AC 5.010, UCC 5.004 and CC 5.000 give a casting error
                // of 0.006 and a setting error of 0.004, together AC - CC = 0.010.
                if (table->showUcc()) {
                    const AiPoint3D ucc = cyPointOfDataState(cp, segment, 1, false);
                    writeGridVec3(ucc, table, row, 15, settings);
                    writeGridVec3(cpVecSub(ac, ucc), table, row, 18, settings);
                    writeGridVec3(cpVecSub(ucc, cc), table, row, 21, settings);
                }
            }
            ++row;
        }
    }
    return row;
}
