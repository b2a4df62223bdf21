// Accepting the as-cast step: the tables checked and copied into the casting report, the mould's bulkhead re-fitted
// from its measured points, every measured value converted into the working copy of the segment.
#include "ai_gtegrid.h"
#include "ai_msgdialog.h"
#include "ai_reltestengifa.h"
#include "ai_valuectrls.h"
#include "ai_wxstring.h"
#include "fit/cy_fitmodes.h"
#include "model/cy_alignment.h"
#include "model/cy_castyard.h"
#include "model/cy_castyardxml.h"
#include "model/cy_report.h"
#include "model/cy_segfits.h"
#include "setup/cy_stepseqcells.h"
#include "setup/cy_stepseqitems.h"
#include "setup/cy_stepseqtables.h"
#include "setup/cy_steptables.h"

#include <initializer_list>

namespace {

// Name under which onOkInputData looks up the combo box holding the base fixing type.
const char* const kFixedBehName = "CY_CoFixedBeh";

// The columns a recording keeps, each written "%d ".
AIString columnList(std::initializer_list<int> cols) {
    // The columns 4, 5, 6, 7 give "4 5 6 7 ", with the last space kept.
    AIString text;
    for (int c : cols)
        text.appendFormat("%d ", c);
    return text;
}

// Axis mask for readCellPoint where a point is measured as a whole. The per-axis tables pass their
// own mask instead.
const bool kReadAll[3] = {true, true, true};

} // namespace

// ---- recording --------------------------------------------------------------------------------------------------

void CYStepSeqItems::recordGrid(wxGrid* grid, const char* columns) const {
    // Does nothing unless the engine is recording, so callers need no test of their own. The table
    // contents are stored under the grid's name together with the column list.
    if (!m_engine || !m_engine->isRecording())
        return;
    AiGrid* aiGrid = dynamic_cast<AiGrid*>(grid);
    if (!aiGrid)
        return;
    AiGTETable table;
    readFromGrid(table, aiGrid, columns);
    m_engine->miscAction(AiGTE_SetTable, toAIString(aiGrid->getName()).text(), columns, &table);
}

// ---- checks -----------------------------------------------------------------------------------------------------

bool CYStepSeqItems::checkInput(CYCastReport& report) {
    // Does two jobs in one pass: it copies the tables of the current step into the report and
    // checks that the needed cells hold numbers. It does not stop at the first bad cell, so the
    // tables are filled even when the result is false.
    CYReportTable* tables = report.m_tables;
    bool valid = true;
    // Every cell of the row that the step needs holds a finite number.
    auto needNumbers = [this, &valid](wxGrid* grid, int row, std::initializer_list<int> cols) {
        // Only ever clears the flag, so a good row after a bad one cannot turn the result back to
        // true.
        for (int c : cols) {
            double v = 0.0;
            if (!readCellValue(grid, row, c, false, v))
                valid = false;
        }
    };

    tables[1].fillFromGrid(m_cpTable, "MatchSegmentCp", "Match-cast segment, control point locations", -1);
    tables[1].setSplitColumns(2, 9);
    // Two kinds of row need no numbers: skipped ones, and points linked through the FitTo column,
    // whose position is not typed in. transferCpTable makes the same distinction.
    for (int row = 0; row < m_cpTable->GetNumberRows(); ++row)
        if (!cyStepIsChecked(m_cpTable, row, CYSeqStep_Skip) &&
            cyCpLinkFromText(cyCellText(m_cpTable, row, CYSeqStep_FitTo).text()) == CYCpLink_None)
            needNumbers(m_cpTable, row, {9, 10, 11});

    const CYGridTable globPos(m_globPosTable), globLines(m_globLineTable), targLines(m_targLineTable);
    tables[4].fillFromGrid(&globPos, "GlobalPoints", "Match-cast segment, global point locations", -1);
    // The check stands left of && so that it runs even when an earlier table has already failed.
    // The two line tables below follow the same pattern.
    valid = checkGlobPosStepItems(m_globPosTable) && valid;
    tables[5].fillFromGrid(&globLines, "GlobalLines", "Match-cast segment, global lines locations", -1);
    tables[5].setSplitColumns(2, 9);
    valid = checkGlobLineStepItems(m_globLineTable) && valid;
    tables[6].fillFromGrid(&targLines, "TargLines", "Match-cast segment, target lines locations", -1);
    tables[6].setSplitColumns(2, 9);
    valid = checkTargLineStepItems(m_targLineTable) && valid;

    // The same three-way choice as in onOkInputData: preceding segment, secondary bulkhead, or
    // neither. Both places must agree, or a table would be transferred without having been
    // checked.
    if (m_work.m_finSegPre) {
        CYStepItemsGrid* grid = m_inMould ? static_cast<CYStepItemsGrid*>(m_conjMouldTable) : m_conjLocTable;
        tables[2].fillFromGrid(grid, "ConjJointBH", "Conjugate segment, control point locations", -1);
        tables[2].setSplitColumns(2, 9);
        for (int row = 0; row < grid->GetNumberRows(); ++row) {
            // The mould table has one skip flag for the whole point, the other table one flag per
            // axis.
            if (m_inMould) {
                if (!cyStepIsChecked(grid, row, CYSeqStep_Skip))
                    needNumbers(grid, row, {9, 10, 11});
                continue;
            }
            // Skip and value columns alternate: k = 1 tests the flag in column 10 and, if it is
            // clear, needs a number in column 11.
            for (int k = 0; k < 3; ++k)
                if (!cyStepIsChecked(grid, row, 8 + 2 * k))
                    needNumbers(grid, row, {9 + 2 * k});
        }
    } else if (m_work.hasSecBulkhead()) {
        CYStepItemsGrid* grid = m_inMould ? static_cast<CYStepItemsGrid*>(m_secBHMouldTable) : m_secBHLocTable;
        tables[2].fillFromGrid(grid, "ConjJointBH", "Secondary bulkhead, control point locations", -1);
        for (int row = 0; row < grid->GetNumberRows(); ++row) {
            if (m_inMould) {
                if (!cyStepIsChecked(grid, row, CYBHStep_Skip))
                    needNumbers(grid, row, {5, 6, 7});
                continue;
            }
            // The same alternation starting at column 4: k = 2 tests column 8 and needs column 9.
            for (int k = 0; k < 3; ++k)
                if (!cyStepIsChecked(grid, row, 4 + 2 * k))
                    needNumbers(grid, row, {5 + 2 * k});
        }
    } else {
        // Position and rotation have a single row each and no skip flag is consulted, so all six
        // numbers are required.
        tables[2].fillFromGrid(m_oppBulkPos, "OppBulkPos", "Secondary bulkhead position", -1);
        needNumbers(m_oppBulkPos, 0, {3, 4, 5});
        tables[3].fillFromGrid(m_oppBulkRot, "OppBulkRot", "Secondary bulkhead orientation", -1);
        tables[3].setColumnWidths(80, 0, 1, 2);
        needNumbers(m_oppBulkRot, 0, {0, 1, 2});
    }

    // Stays null when no bulkhead is re-fitted. Long line is tested before mould input, the order
    // onOkInputData uses to pick the re-fit.
    CYSecBHItemsTableMould* bulkhead = nullptr;
    if (m_longLine) {
        bulkhead = m_llBHTable;
        tables[2].fillFromGrid(m_llBHTable, "LLBulkPos", "Long line bulkhead control points", -1);
    } else if (m_inMould) {
        bulkhead = m_mouldCpTable;
        tables[0].fillFromGrid(m_mouldCpTable, "MouldCp", "Mould control points", -1);
    }
    if (bulkhead)
        for (int row = 0; row < bulkhead->GetNumberRows(); ++row)
            if (!cyStepIsChecked(bulkhead, row, CYBHStep_Skip))
                needNumbers(bulkhead, row, {5, 6, 7});
    return valid;
}

// ---- bulkhead re-fits -------------------------------------------------------------------------------------------

namespace {

// The measured points of a bulkhead table into its list, row by row: the skip flag, and for a measured point its
// cells (metres) placed by the caller's frame.
template <class Place, class Read>
void readBulkheadRows(CpPosJointBHList& list, wxGrid* grid, const Place& place, const Read& read) {
    // List and table are matched by position alone, so the table rows must be in list order. The
    // loop ends at the shorter of the two.
    int row = 0;
    for (CpPosJointBH& cp : list) {
        if (row >= grid->GetNumberRows())
            break;
        // A skipped point gets its flag set, but its m_posReal keeps the earlier value, so code
        // that uses the list has to look at the flag first.
        cp.m_posRealSkipped = cyStepIsChecked(grid, row, CYBHStep_Skip) ? 1 : 0;
        if (!cp.m_posRealSkipped) {
            AiPoint3D v;
            // The result of read is not used: checkInput has already demanded numbers in the rows
            // that are not skipped.
            read(row, v);
            cp.m_posReal = place(cp, v);
        }
        ++row;
    }
}

// Applies the alignment in place, source and target being the same point, so a second call on the
// same list would align it twice.
void alignFitItems(CpPrePostList& items, const CYSegAlignment& align) {
    for (CpPrePost& item : items) {
        align.apply(item.m_pre, item.m_pre);
        align.apply(item.m_post, item.m_post);
    }
}

} // namespace

// Shared by both re-fits. It looks up the working copy's mould in the yard, fits the measured
// points and hands the system back in fitted. With no mould found it returns false before any fit
// and without a message.
bool CYStepSeqItems::fitMouldBulkhead(CYCastReport& report, const CpPosJointBHList& list, const char* caption,
                                      CPLocSystem3D& fitted) {
    const CYCastYardData* castYard = yard();
    const CYMouldRef ref = castYard ? cyFindMouldRef(m_work.m_mouldName, *castYard) : CYMouldRef();
    if (!ref.hasMould())
        return false;
    AIString error;
    // The last argument carries the mould's vertical restriction into the fit.
    if (cyFitBulkhead(fitted, report, error, list, ref.fixedSys() == CYFixedSys_GlobZ))
        return true;
    // A run in progress is broken off before the message box opens, so that it does not carry on
    // past the failed fit.
    if (m_engine && m_engine->isRunning())
        m_engine->breakRun("CYStepSeqItems::onOkInputData !fitLocalSystem()");
    showAiMessage(this, wxGetTranslation(caption), toWxString(error));
    return false;
}

// Call this last in a re-fit: it copies the fit points as they stand and expresses pre and post
// relative to the report's casting systems. The points must already be in mould coordinates and
// aligned, and the casting systems set.
void CYStepSeqItems::fillMouldReportPart(CYCastReport& report, const CPLocSystem3D& pre, const CPLocSystem3D& post) {
    CYGenSegData& part = report.m_parts[0];
    part.setNameAndType(m_work.m_mouldName.text(), CYGenSegType_Mould);
    addFitItemsToReportPart(&part, report.m_cpPrePost);
    part.m_sysStPre = cpRelativeSystem(pre, report.m_castSysPre);
    part.m_sysStPost = cpRelativeSystem(post, report.m_castSysPost);
    part.m_systemsValid = 1;
}

// Re-fits the long-line bulkhead in the coordinates of the measuring system before casting. The
// readings go into m_bhMouldCpList first, so a failed fit leaves them there, while the post-cast
// systems keep their former values.
bool CYStepSeqItems::refitLongLineBulkhead(CYCastReport& report) {
    const bool offset = m_settings->TypeOfInMeas == 0;
    const CPLocSystem3D pre = m_measSysPre;
    readBulkheadRows(
        m_work.m_bhMouldCpList, m_llBHTable,
        [offset, &pre](const CpPosJointBH& cp, AiPoint3D v) {
            // Offset input is added to the planned point in measuring coordinates, then taken
            // back. With parallel axes, a system origin of (10, 0, 0), a planned (1, 2, 0) and an
            // offset of (0.01, 0, 0) give (11.01, 2, 0), stored as (1.01, 2, 0). Absolute input
            // skips the addition.
            if (offset)
                v = cpVecAdd(v, cpLocalToGlobal(cp.m_posIdeal, pre));
            return cpGlobalToLocal(v, pre);
        },
        [this](int row, AiPoint3D& v) {
            const int cols[3] = {CYBHStep_Meas, CYBHStep_Meas + 1, CYBHStep_Meas + 2};
            return readCellPoint(m_llBHTable, row, cols, kReadAll, v);
        });
    // Recorded before the fit, so the typed values are in the recording even when the fit fails.
    recordGrid(m_llBHTable, columnList({4, 5, 6, 7}).text());

    CPLocSystem3D fitted;
    if (!fitMouldBulkhead(report, m_work.m_bhMouldCpList, "Error Fitting LongLine Mould", fitted))
        return false;
    // The fitted system is relative to the mould here, so it comes first and m_mouldSys is the
    // frame. refitShortLineMould passes them the other way round because its points are in yard
    // coordinates; the two orders are not interchangeable.
    m_mouldSysPost = cpComposeSystems(fitted, m_mouldSys);
    const CYSurveyStation* station = cyFindSurveyStation(m_work.m_surveName, *yard());
    // Without a survey station the measuring system is the yard itself, so both post-cast systems
    // are then equal.
    m_measSysPost = station ? cpRelativeSystem(m_mouldSysPost, station->m_sys) : m_mouldSysPost;

    // Moves the post points from the old mould system into the new one, which therefore has to be
    // set first. If the mould moved by 0.02 along its X axis without turning, a point at x = 5
    // becomes 4.98. The pre points already refer to the old system and stay.
    for (CpPrePost& item : report.m_cpPrePost)
        item.m_post = cpGlobalToLocal(cpLocalToGlobal(item.m_post, m_mouldSys), m_mouldSysPost);
    // The alignment comes after the change of system and before the report part copies the points.
    alignFitItems(report.m_cpPrePost, m_work.m_segAlignment);
    // This call and fillMouldReportPart get the same pair of systems, so the casting systems and
    // the mould part describe the same two states. Change them together. The short line uses a
    // different pair, m_measSysPre and m_measSysPost.
    cyApplySegAlignmentToSystems(report.m_castSysPre, report.m_castSysPost, m_measSysPost, cyZeroSystem(), m_work);
    fillMouldReportPart(report, m_measSysPost, cyZeroSystem());
    return true;
}

// Re-fits the short-line mould in yard coordinates: planned points are held in the yard, while
// typed values are relative to the survey station when there is one.
bool CYStepSeqItems::refitShortLineMould(CYCastReport& report) {
    const bool offset = m_settings->TypeOfInMeas == 0;
    const CYCastYardData* castYard = yard();
    const CYSurveyStation* station = castYard ? cyFindSurveyStation(m_work.m_surveName, *castYard) : nullptr;
    readBulkheadRows(
        m_work.m_slMouldCpList, m_mouldCpTable,
        [offset, station](const CpPosJointBH& cp, AiPoint3D v) {
            // The planned point is taken into station coordinates so that the offset acts along
            // the station's axes. With the station at (100, 0, 0), axes parallel, a planned (105,
            // 2, 0) and an offset of (0.01, 0, 0) give (5.01, 2, 0), then (105.01, 2, 0) in the
            // yard.
            if (offset)
                v = cpVecAdd(v, station ? cpGlobalToLocal(cp.m_posIdeal, station->m_sys) : cp.m_posIdeal);
            return station ? cpLocalToGlobal(v, station->m_sys) : v;
        },
        [this](int row, AiPoint3D& v) {
            const int cols[3] = {CYBHStep_Meas, CYBHStep_Meas + 1, CYBHStep_Meas + 2};
            return readCellPoint(m_mouldCpTable, row, cols, kReadAll, v);
        });
    recordGrid(m_mouldCpTable, columnList({4, 5, 6, 7}).text());

    CPLocSystem3D fitted;
    // On failure the method leaves before the post-cast systems change, though the list already
    // holds the new readings.
    if (!fitMouldBulkhead(report, m_work.m_slMouldCpList, "Error Fitting ShortLine Mould", fitted))
        return false;
    // The fit describes a movement within the yard, so the old mould system is carried along by
    // it: m_mouldSys first, the fitted system as the frame.
    m_mouldSysPost = cpComposeSystems(m_mouldSys, fitted);
    m_measSysPost = station ? cpRelativeSystem(m_mouldSysPost, station->m_sys) : m_mouldSysPost;
    cyApplySegAlignmentToSystems(report.m_castSysPre, report.m_castSysPost, m_measSysPre, m_measSysPost, m_work);

    // Both sets of points are in yard coordinates here, so each is taken into its own mould
    // system: post into the new one, pre into the old one. The new system must therefore be set
    // before this loop.
    for (CpPrePost& item : report.m_cpPrePost) {
        item.m_post = cpGlobalToLocal(item.m_post, m_mouldSysPost);
        item.m_pre = cpGlobalToLocal(item.m_pre, m_mouldSys);
    }
    alignFitItems(report.m_cpPrePost, m_work.m_segAlignment);
    fillMouldReportPart(report, m_measSysPre, m_measSysPost);
    return true;
}

// Adds to what the part already holds. The repeated accept is handled by onOkInputData, which
// empties part and list beforehand.
void CYStepSeqItems::addFitItemsToReportPart(CYGenSegData* part, const CpPrePostList& items) {
    if (!part)
        return;
    for (const CpPrePost& item : items)
        part->addCp(item.m_name, item.m_pre, item.m_post, 0, 0);
}

// ---- transfer into the working copy -----------------------------------------------------------------------------

void CYStepSeqItems::transferCpTable() {
    int row = 0;
    // The entries of m_cpRows point to the control points themselves, so assigning through cp
    // changes the stored points. Row n of the table belongs to entry n.
    for (CYJointListEntry& entry : m_cpRows) {
        if (row >= m_cpTable->GetNumberRows())
            break;
        ControlPoint3D& cp = *entry.m_cp;
        // The link is stored for skipped rows too, whereas m_posReal of a skipped point keeps its
        // earlier value.
        cp.m_fitTo = cyCpLinkFromText(cyCellText(m_cpTable, row, CYSeqStep_FitTo).text());
        cp.m_posRealSkipped = cyStepIsChecked(m_cpTable, row, CYSeqStep_Skip) ? 1 : 0;
        if (!cp.m_posRealSkipped) {
            AiPoint3D shown(0.0, 0.0, 0.0);
            // A point carried by the joint or the bulkhead is not measured.
            if (cp.m_fitTo == CYCpLink_None) {
                const int cols[3] = {CYSeqStep_Meas, CYSeqStep_Meas + 1, CYSeqStep_Meas + 2};
                readCellPoint(m_cpTable, row, cols, kReadAll, shown);
            }
            // Linked points go through the same conversion with zeros in place of typed values.
            cp.m_posReal = m_display.measuredPosition(shown, cp.m_posLocal2);
        }
        ++row;
    }
    recordGrid(m_cpTable, columnList({8, 9, 10, 11, 12}).text());
}

// Assumes one table row per list entry, in the same order, since the row counter simply follows
// the list.
void CYStepSeqItems::transferGlobalPoints() {
    int row = 0;
    const int cols[3] = {CYGlobPosStep_Meas, CYGlobPosStep_Meas + 1, CYGlobPosStep_Meas + 2};
    for (CpPosGlobPoint& point : m_work.m_cpPosGlobPointAll) {
        point.m_posRealSkipped = isGlobPosStepRowSkipped(m_globPosTable, row) ? 1 : 0;
        if (!point.m_posRealSkipped) {
            // The planned point includes precamber and is taken into the setting-out casting
            // system, so that shown and planned values refer to the same axes.
            const AiPoint3D planned = cpGlobalToLocal(point.idealPosWithPrecamber(), m_work.m_sysCastSO);
            AiPoint3D shown;
            readCellPoint(m_globPosTable, row, cols, kReadAll, shown);
            point.m_posReal = m_display.measuredPosition(shown, planned);
        }
        ++row;
    }
    if (m_globPosTable->GetNumberRows() > 0)
        recordGrid(m_globPosTable, columnList({5, 6, 7, 8}).text());
}

// Each pipe end is read against the planned end the table shows (PipeIdeal in the setting-out casting system),
// so that a measured end equal to it stores that end in Offset and Absolute input alike.
void CYStepSeqItems::transferGlobalLines() {
    int row = 0;
    const int cols1[3] = {CYGlobLineStep_Meas1, CYGlobLineStep_Meas1 + 1, CYGlobLineStep_Meas1 + 2};
    const int cols2[3] = {CYGlobLineStep_Meas2, CYGlobLineStep_Meas2 + 1, CYGlobLineStep_Meas2 + 2};
    for (CpPosGlobLines& line : m_work.m_cpPosGlobLinesAll) {
        line.m_posRealSkipped = isGlobLineStepRowSkipped(m_globLineTable, row) ? 1 : 0;
        if (!line.m_posRealSkipped) {
            AiPoint3D shown1, shown2;
            readCellPoint(m_globLineTable, row, cols1, kReadAll, shown1);
            readCellPoint(m_globLineTable, row, cols2, kReadAll, shown2);
            line.m_pipeReal1 =
                m_display.measuredPosition(shown1, cpGlobalToLocal(line.m_pipeIdeal1, m_work.m_sysCastSO));
            line.m_pipeReal2 =
                m_display.measuredPosition(shown2, cpGlobalToLocal(line.m_pipeIdeal2, m_work.m_sysCastSO));
            // Default for a line whose guide pipe is not found in the yard: the line's points are
            // then the measured pipe ends themselves.
            line.m_posReal1 = line.m_pipeReal1;
            line.m_posReal2 = line.m_pipeReal2;
            const CYGuidePipe* pipe = yard() ? findGuidePipe(*yard(), line.m_pipeName) : nullptr;
            if (pipe) {
                // The pipe ends are measured, but the line's points lie inside them by the pipe's
                // two lengths. The direction must be a unit vector for the lengths to count as
                // distances. Ends at x = 0 and x = 10 with lengths 0.5 and 0.3 give 0.5 and 9.7.
                AiPoint3D d = cpVecSub(line.m_pipeReal2, line.m_pipeReal1);
                cpVecNormalize(d);
                line.m_posReal1 = cpVecAddScaled(line.m_pipeReal1, d, pipe->m_len1);
                line.m_posReal2 = cpVecAddScaled(line.m_pipeReal2, d, -pipe->m_len2);
            }
        }
        ++row;
    }
    if (!m_work.m_cpPosGlobLinesAll.isEmpty())
        recordGrid(m_globLineTable, columnList({9, 10, 11, 12, 13, 14, 15}).text());
}

void CYStepSeqItems::transferTargetLines() {
    // A row has three outcomes: skipped as a whole, only its setting-out point skipped, or both
    // points measured. The boolean passed to isTargLineStepRowSkipped tells the first two apart.
    int row = 0;
    const int so[3] = {CYTargLineStep_MeasSO, CYTargLineStep_MeasSO + 1, CYTargLineStep_MeasSO + 2};
    const int trg[3] = {CYTargLineStep_MeasTrg, CYTargLineStep_MeasTrg + 1, CYTargLineStep_MeasTrg + 2};
    for (CpPosTargLines& line : m_work.m_cpPosTargLinesAll) {
        // Both flags are set and the stored positions keep their earlier values.
        if (isTargLineStepRowSkipped(m_targLineTable, true, row)) {
            line.m_posRealSkipped = 1;
            line.m_soSkipped = 1;
            ++row;
            continue;
        }
        AiPoint3D shownSO, shownTrg;
        readCellPoint(m_targLineTable, row, so, kReadAll, shownSO);
        readCellPoint(m_targLineTable, row, trg, kReadAll, shownTrg);
        line.m_soSkipped = 0;
        if (isTargLineStepRowSkipped(m_targLineTable, false, row)) {
            // The planned point takes the place of the unmeasured one, so the line still has two
            // points and counts as measured. The cells read into shownSO are ignored in this case.
            line.m_posReal1 = line.m_posIdeal1PC;
            line.m_soSkipped = 1;
        } else {
            line.m_posReal1 = m_display.measuredPosition(shownSO, line.m_posIdeal1PC);
        }
        line.m_pipeReal1 = m_display.measuredPosition(shownTrg, line.m_pipeIdeal1);
        line.m_posRealSkipped = 0;
        ++row;
    }
    if (!m_work.m_cpPosTargLinesAll.isEmpty())
        recordGrid(m_targLineTable, columnList({10, 11, 12, 13, 9, 14, 15, 16}).text());
}

namespace {

// How one point of a conjugate or secondary-bulkhead table is read: its fit mode, and the axes it reads.
struct PointRead {
    // Stored as the point's m_posRealSkipped, so that field holds a fit mode here and not just 0
    // or 1.
    int mode;
    bool read[3];
};

// One flag decides for the whole point, so the three axes are either all read or all left out.
PointRead perPointRead(const wxGrid* grid, int row, int skipCol) {
    const bool skipped = cyStepIsChecked(grid, row, skipCol);
    return PointRead{skipped ? CYFitMode_SkipAll : CYFitMode_FitAll, {!skipped, !skipped, !skipped}};
}

PointRead perAxisRead(const CYPerAxisStepTable* table, int row) {
    // The columns come from the table object and not from constants, because conjugate and
    // secondary-bulkhead tables place them differently.
    const bool skip[3] = {cyStepIsChecked(table, row, table->m_skipColX),
                          cyStepIsChecked(table, row, table->m_skipColY),
                          cyStepIsChecked(table, row, table->m_skipColZ)};
    return PointRead{cySkipFlagsToFitMode(skip[0], skip[1], skip[2]), {!skip[0], !skip[1], !skip[2]}};
}

} // namespace

// Reads the mould table or the per-axis table, depending on m_inMould, and stores for each point
// how it enters the fit and where it was measured. m_conjRows points to the records, which are
// changed directly.
void CYStepSeqItems::transferConjugate() {
    const bool absolute = m_settings->TypeOfInMeas == 1;
    const int mouldCols[3] = {CYSeqStep_Meas, CYSeqStep_Meas + 1, CYSeqStep_Meas + 2};
    const int locCols[3] = {m_conjLocTable->m_measColX, m_conjLocTable->m_measColY, m_conjLocTable->m_measColZ};
    for (int row = 0; row < static_cast<int>(m_conjRows.size()); ++row) {
        CpPosPreSeg& record = *m_conjRows[row];
        const PointRead how =
            m_inMould ? perPointRead(m_conjMouldTable, row, CYSeqStep_Skip) : perAxisRead(m_conjLocTable, row);
        // In mould input a skipped point is a whole point: flag 1.
        record.m_posRealSkipped = how.mode;
        // In absolute input, zeros for a skipped point would be taken as coordinates, so the
        // planned position is stored instead. In offset input zero means no deviation, and the
        // normal path below can handle it.
        if (m_inMould && absolute && how.mode != CYFitMode_FitAll) {
            record.m_posReal = record.m_pos;
            continue;
        }
        // Starts at zero because axes masked out by how.read get no value from the cells.
        AiPoint3D shown(0.0, 0.0, 0.0);
        readCellPoint(m_inMould ? static_cast<wxGrid*>(m_conjMouldTable) : m_conjLocTable, row,
                      m_inMould ? mouldCols : locCols, how.read, shown);
        record.m_posReal = m_display.measuredPosition(shown, record.m_pos);
    }
    if (!m_conjRows.empty()) {
        if (m_inMould)
            recordGrid(m_conjMouldTable, columnList({8, 9, 10, 11}).text());
        else
            recordGrid(m_conjLocTable, columnList({8, 9, 10, 11, 12, 13}).text());
    }
}

// Same scheme as transferConjugate, with the joint's bulkhead points and m_posIdeal as the planned
// position. The row counter follows the list, so the table needs a row for every entry in list
// order.
void CYStepSeqItems::transferSecBulkhead() {
    const bool absolute = m_settings->TypeOfInMeas == 1;
    const int mouldCols[3] = {CYBHStep_Meas, CYBHStep_Meas + 1, CYBHStep_Meas + 2};
    const int locCols[3] = {m_secBHLocTable->m_measColX, m_secBHLocTable->m_measColY, m_secBHLocTable->m_measColZ};
    int row = 0;
    for (CpPosJointBH& cp : m_work.m_cpPosJointBHAll) {
        const PointRead how =
            m_inMould ? perPointRead(m_secBHMouldTable, row, CYBHStep_Skip) : perAxisRead(m_secBHLocTable, row);
        cp.m_posRealSkipped = how.mode;
        // As for the conjugate points: a point skipped in absolute mould input takes its planned
        // position.
        if (m_inMould && absolute && how.mode != CYFitMode_FitAll) {
            cp.m_posReal = cp.m_posIdeal;
        } else {
            AiPoint3D shown(0.0, 0.0, 0.0);
            readCellPoint(m_inMould ? static_cast<wxGrid*>(m_secBHMouldTable) : m_secBHLocTable, row,
                          m_inMould ? mouldCols : locCols, how.read, shown);
            cp.m_posReal = m_display.measuredPosition(shown, cp.m_posIdeal);
        }
        ++row;
    }
    if (m_inMould)
        recordGrid(m_secBHMouldTable, columnList({4, 5, 6, 7}).text());
    else
        recordGrid(m_secBHLocTable, columnList({4, 5, 6, 7, 8, 9}).text());
}

AiPoint3D CYStepSeqItems::oppositeBulkheadPlanned() const {
    // A base segment of type BaseDown has the opposite bulkhead at its end joint, the other types
    // at the start joint. The origin of that joint is the planned position, in the coordinates of
    // m_sysCastCC.
    const CPLocSystem3D& joint = m_work.m_type == FinSegType_BaseDown ? m_work.m_sysSOEnd : m_work.m_sysSOStart;
    return cpGlobalToLocal(joint.origin, m_work.m_sysCastCC);
}

// The position is converted against its planned value, whereas the three rotations are stored
// without reference to a planned angle.
void CYStepSeqItems::transferOppositeBulkhead() {
    const int cols[3] = {CYOppBulk_Meas, CYOppBulk_Meas + 1, CYOppBulk_Meas + 2};
    AiPoint3D shown;
    readCellPoint(m_oppBulkPos, 0, cols, kReadAll, shown);
    m_work.m_cpPosBaseEndPostCastSeg = m_display.measuredPosition(shown, oppositeBulkheadPlanned());
    double angles[3] = {0.0, 0.0, 0.0};
    for (int k = 0; k < 3; ++k)
        readCellValue(m_oppBulkRot, 0, k, false, angles[k]);
    m_work.m_cpRotBaseEndPostCastSeg = AiPoint3D(angles[0], angles[1], angles[2]);
    recordGrid(m_oppBulkPos, columnList({3, 4, 5}).text());
    recordGrid(m_oppBulkRot, columnList({0, 1, 2}).text());
}

// Expects the post-cast systems left by the re-fit. It stores them relative to the survey station
// and in the yard, and then derives the yard system with the segment's alignment taken out.
void CYStepSeqItems::storeMouldSystems() {
    m_work.m_mouldPostCast = m_measSysPost;
    m_work.m_mouldPostCastEye = m_mouldSysPost;
    // The system in the yard without the segment's alignment: turned back, then shifted back along the turned axes.
    CPLocSystem3D sys = m_mouldSysPost;
    const CYSegAlignment& align = m_work.m_segAlignment;
    if (align.m_hzAlActive) {
        // The axis is computed once, before either direction is turned. Computing it again after
        // turning dirY alone would tilt it and spoil the right angle between the two.
        const AiPoint3D axis = cpVecCross(sys.dirY, sys.dirZ);
        sys.dirY = cpVecRotateAboutAxis(sys.dirY, axis, -align.m_rotRad);
        sys.dirZ = cpVecRotateAboutAxis(sys.dirZ, axis, -align.m_rotRad);
    }
    // The shift follows the turning because it runs along the turned-back axes; swapping the steps
    // would move the origin in other directions. With m_y = 0.5 the origin moves by -0.5 along
    // dirY. The two parts of the alignment are switched separately.
    if (align.m_trAlActive) {
        sys.origin = cpVecAddScaled(sys.origin, sys.dirY, -align.m_y);
        sys.origin = cpVecAddScaled(sys.origin, sys.dirZ, -align.m_z);
    }
    m_work.m_sysCastInCastYard = sys;
}

// ---- acceptance -------------------------------------------------------------------------------------------------

bool CYStepSeqItems::onOkInputData(CYCastReport& report) {
    // Without a control point table or a segment there is nothing to take over, and the step
    // counts as accepted.
    if (!m_cpTable || !m_segment)
        return true;
    for (CYReportTable& table : report.m_tables)
        table.reset();
    // The fit items and the mould part are this step's: a repeated accept starts clean.
    report.m_cpPrePost.clear();
    report.m_texts[0].clear();
    report.m_parts[0] = CYGenSegData();
    // Stands before the re-fits and transfers, which write into the working copy and rely on the
    // needed cells holding numbers.
    if (!checkInput(report)) {
        showAiMessage(this, _("Error extracting data"),
                      _("Some control point position data are invalid! \nSet propper location data in columns "
                        "'Displ. X,Y,Z' !"));
        return false;
    }
    // Long line takes precedence over mould input. With neither, no bulkhead is fitted and
    // m_measSysPost keeps the value it had.
    if (m_longLine) {
        if (!refitLongLineBulkhead(report))
            return false;
    } else if (m_inMould) {
        if (!refitShortLineMould(report))
            return false;
    }
    // Must follow the re-fit and precede the transfers: they convert through m_display, which
    // would otherwise still work with the measuring system of before the fit.
    m_display.m_measSysPost = m_measSysPost;

    transferCpTable();
    transferGlobalPoints();
    transferGlobalLines();
    transferTargetLines();
    if (m_work.m_finSegPre) {
        transferConjugate();
    } else {
        if (m_work.hasSecBulkhead())
            transferSecBulkhead();
        else
            transferOppositeBulkhead();
        // Only read when there is no preceding segment. If the control does not exist, the stored
        // fixing type stays as it is.
        if (AiComboBoxCtrl* fixed = findComboBoxCtrl(kFixedBehName))
            m_work.m_baseFixedType = cyBaseFixedTypeNormalize(fixed->GetSelection());
    }
    // Placed after the re-fit because it stores the post-cast systems computed there.
    if (m_inMould)
        storeMouldSystems();
    report.m_reportInfo = m_reportInfo.m_info;
    return true;
}
