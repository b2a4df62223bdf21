/*
 * Evaluates and stores the survey of a match-cast setup: the measured points of the mould and of
 * its counterpart, a conjugate segment or secondary bulkhead, are fitted, and the resulting
 * systems are turned into a report. evaluatePreCastSurvey checks the tables, fits, builds the
 * report, reads the global items into working lists and shows the report dialog;
 * validatePreCastSurvey then copies those lists and the fit points into a set and may update the
 * mould. Grids and tables are optional, so a null pointer means that part is not in use. Edits
 * that affect the fit clear the valid flags, and the fit has to run again before the mould can be
 * updated.
 */
#include "survey/cy_precastsurvey.h"

#include "ai_gtegrid.h"
#include "ai_gteitem.h"
#include "ai_msgdialog.h"
#include "ai_reltestengifa.h"
#include "ai_textdialog.h"
#include "ai_wxstring.h"
#include "model/cy_aligneval.h"
#include "model/cy_alignment.h"
#include "model/cy_bridge.h"
#include "model/cy_castyard.h"
#include "model/cy_castyardxml.h"
#include "model/cy_cumuldata.h"
#include "model/cy_dump.h"
#include "model/cy_finsegment.h"
#include "model/cy_gridvec3core.h"
#include "model/cy_segstate.h"
#include "setup/cy_fitmouldgrid.h"
#include "setup/cy_gridtable.h"
#include "setup/cy_gridvec3.h"
#include "setup/cy_stepseqcells.h"
#include "setup/cy_steptables.h"
#include "shared/cy_castreportdialog.h"
#include "survey/cy_surveyhost.h"

#include <cstring>
#include <vector>
#include <wx/intl.h>

const char* const kCyPreCastGlobPosCaption = "Match-cast segment, global point locations";
const char* const kCyPreCastGlobLineCaption = "Match-cast segment, global lines locations";
const char* const kCyPreCastTargLineCaption = "Match-cast segment, target lines locations";

namespace {

// A null text never matches. With the prefix "MouldFitGrid" both "MouldFitGridHasWeight" and
// "MouldFitGridNotWeight" are accepted, so the handlers need not know which variant is shown.
bool startsWith(const char* text, const char* prefix) {
    return text && strncmp(text, prefix, strlen(prefix)) == 0;
}

// For these two types the conjugate points are sorted, and the report swaps the start and end of
// the segment and turns its systems.
bool isUpCast(int type) {
    return type == FinSegType_BaseUp || type == FinSegType_BuiltUp;
}

void resetPart(CYGenSegData& part) {
    part = CYGenSegData();
}

// Descending SegIndex, then SubSeg, then SegPos.
bool castsLater(const CpPosPreSeg& a, const CpPosPreSeg& b) {
    // A later key counts only when the earlier ones are equal: 3/1/0 comes before 2/5/9 because 3
    // is greater than 2. Fully equal records give false both ways, which keeps the sort from
    // swapping them.
    if (a.m_segIndex != b.m_segIndex)
        return a.m_segIndex > b.m_segIndex;
    if (a.m_subSeg != b.m_subSeg)
        return a.m_subSeg > b.m_subSeg;
    return a.m_segPos > b.m_segPos;
}

AIString prefixed(const char* prefix, const AIString& name) {
    AIString text(prefix);
    text.append(name);
    return text;
}

void recordGrid(GuiRelTestEngIFA* engine, wxGrid* grid, std::initializer_list<int> cols) {
    AiGrid* aiGrid = dynamic_cast<AiGrid*>(grid);
    // A null table ends here too, since the cast then gives null; an empty grid has nothing to
    // record.
    if (!aiGrid || aiGrid->GetNumberRows() == 0)
        return;
    // The list {5, 6, 7, 8} becomes "5,6,7,8", used both to read the cells and to name the columns
    // in the recorded action.
    AIString columns;
    for (int c : cols) {
        if (!columns.isEmpty())
            columns.append(",");
        columns.appendFormat("%d", c);
    }
    AiGTETable table;
    readFromGrid(table, aiGrid, columns.text());
    engine->miscAction(AiGTE_SetTable, toAIString(aiGrid->getName()).text(), columns.text(), &table);
}

void recordFitGrid(GuiRelTestEngIFA* engine, CYFitMouldTable* table) {
    // The fit table interface is not itself a grid, so the cast looks for the grid behind it;
    // without one nothing is recorded.
    AiGrid* grid = dynamic_cast<AiGrid*>(table);
    if (!grid)
        return;
    AIString columns;
    cyAppendStepNumbers(columns, table->hasWeights());
    AiGTETable recorded;
    readFromGrid(recorded, grid, columns.text());
    engine->miscAction(AiGTE_SetTable, toAIString(grid->getName()).text(), "", &recorded);
}

// Compares addresses only and does not read through the pointer, so it may be asked about a set
// that has been destroyed meanwhile.
bool isSetOf(const FinSegment& segment, const PreCastSurvey* set) {
    for (const PreCastSurvey& s : segment.m_preCastSurveys)
        if (&s == set)
            return true;
    return false;
}

const char* flagText(bool on) {
    return on ? "1" : "0";
}

} // namespace

// Fills the points of whatever the segment is cast against. A conjugate segment comes first, a
// secondary bulkhead is used only without one, and with neither the result is false, with empty
// points and a reset part. The title is written only on success. Points come out in the frame in
// which mouldSys is given.
bool cyCollectPreCastConjPoints(NamedPointList& out, const FinSegment& segment, const CPLocSystem3D& mouldSys,
                                AIString& title, CYGenSegData& part, int& fixedSys) {
    fixedSys = 0;
    out.clear();
    resetPart(part);
    if (const FinSegment* pre = segment.m_finSegPre) {
        part.setNameAndType(pre->m_name.text(), CYGenSegType_Conj);
        title.clear();
        title.appendFormat("Conjugate Segment '%s'", pre->m_name.text());
        // Sorting pointers leaves the order of the segment's own list untouched.
        std::vector<const CpPosPreSeg*> records;
        for (const CpPosPreSeg& r : segment.m_cpPosPreSegAll)
            records.push_back(&r);
        // Example: segment indexes 3, 5, 4 become 5, 3, 4 after the first swap and 5, 4, 3 after
        // the second. Segments of other types keep the list order.
        if (isUpCast(segment.m_type)) {
            // Neighbours swap while the later one casts later: equal keys keep their order.
            for (size_t n = records.size(); n > 1; --n)
                for (size_t i = 0; i + 1 < n; ++i)
                    if (castsLater(*records[i + 1], *records[i]))
                        std::swap(records[i], records[i + 1]);
        }
        // The stored positions are relative to the mould, so the mould system places them. The
        // prefix marks their origin: "P1" becomes "CS_P1" here and would be "SB_P1" for a
        // bulkhead.
        for (const CpPosPreSeg* r : records)
            out.append(prefixed("CS_", r->m_name), cpLocalToGlobal(r->m_pos, mouldSys));
        return true;
    }
    if (!segment.hasSecBulkhead())
        return false;
    title.clear();
    title.appendFormat("Secondary bulkhead '%s'", segment.m_jointBHName.text());
    part.setNameAndType(segment.m_jointBHName.text(), CYGenSegType_SecBH);
    // Only the bulkhead brings its own setting for fixed directions; for a conjugate segment the 0
    // from the top remains.
    fixedSys = segment.m_secBHFixedSys;
    for (const CpPosJointBH& p : segment.m_cpPosJointBHAll)
        out.append(prefixed("SB_", p.m_name), cpLocalToGlobal(p.m_posIdeal, mouldSys));
    return true;
}

// A null model is accepted and leaves the engine, stations and settings null. Both fits share one
// settings object, so an option change reaches both.
PreCastSegSurveyBase::PreCastSegSurveyBase(wxWindow* host, CYCumulData* model, bool pane)
    : m_host(host), m_relTestEngine(model ? model->m_settings.m_relTestEngine : nullptr),
      m_stations(model ? &model->m_castYard.m_surveyStations : nullptr), m_model(model), m_pane(pane ? 1 : 0) {
    m_mouldFit.m_settings = model ? &model->m_settings : nullptr;
    m_conjFit.m_settings = m_mouldFit.m_settings;
}

const CPLocSystem3D* PreCastSegSurveyBase::stationSystem() const {
    return cySurveyStationSystem(m_stations, m_surveyStationName);
}

// Needs a segment. The mould system is expressed in the chosen station's frame, the frame of the
// measured values: with parallel axes, a station at (100,0,0) and a mould at (130,5,0) give
// (30,5,0). Without a station the yard frame is kept.
CPLocSystem3D PreCastSegSurveyBase::surveyMouldSystem(const CPLocSystem3D* given) const {
    const CPLocSystem3D sys = m_segment->mouldSystemForSurvey(given);
    const CPLocSystem3D* station = stationSystem();
    return station ? cpRelativeSystem(sys, *station) : sys;
}

bool PreCastSegSurveyBase::collectConjFitPoints() {
    // The points below are already placed in the yard, so the fit starts from the identity and its
    // result is purely the movement of the conjugate part.
    m_conjFit.m_preFitSystem = CPLocSystem3D();
    m_conjFit.m_fittedSystem = CPLocSystem3D();
    return cyCollectPreCastConjPoints(m_conjFit.m_points, *m_segment, m_segment->mouldSystemForSurvey(), m_conjTitle,
                                      m_report.m_parts[1], m_conjFixedSys);
}

void PreCastSegSurveyBase::showStoredAndPlanned() {
    const CPLocSystem3D* station = stationSystem();
    if (m_editSet) {
        CYSurveyMeasCpList stored;
        cySurveyPointsToMeasCps(m_editSet->m_points, stored);
        // A set stores mould points and conjugate points in one list, mould first. showMeasured
        // returns where it stopped, and the conjugate grid goes on from there: with 4 mould and 3
        // conjugate points it starts at the fifth. Without a mould grid it starts at the first.
        const TTAiListNode<CYSurveyMeasCp>* rest = stored.first();
        if (m_mouldFit.m_fitGrid) {
            rest = m_mouldFit.showMeasured(rest, station);
            m_mouldFit.colourRows();
        }
        if (m_conjFit.m_fitGrid) {
            m_conjFit.showMeasured(rest, station);
            m_conjFit.colourRows();
        }
    }
    // Only a survey without a stored set is shown as new; for an edited set the flag is false, as
    // it is after a change of station.
    m_mouldFit.showPrePositions(!m_editSet, station);
    m_conjFit.showPrePositions(!m_editSet, station);
}

// ---- evaluation -------------------------------------------------------------------------------------------------

void PreCastSegSurveyBase::recordForReleaseTest() {
    if (!m_relTestEngine)
        return;
    // The tables are written only while recording, but the buffered action is flushed in either
    // case, so the press itself is not held back.
    if (m_relTestEngine->isRecording()) {
        if (m_mouldFit.m_fitGrid)
            recordFitGrid(m_relTestEngine, m_mouldFit.m_fitGrid);
        if (m_conjFit.m_fitGrid)
            recordFitGrid(m_relTestEngine, m_conjFit.m_fitGrid);
        // These are column numbers of the step tables and have to be adapted when columns are
        // moved there. Their order is kept in the recorded text, so the target lines have column 9
        // after 13.
        recordGrid(m_relTestEngine, m_globPosTable, {5, 6, 7, 8});
        recordGrid(m_relTestEngine, m_globLineTable, {9, 10, 11, 12, 13, 14, 15});
        recordGrid(m_relTestEngine, m_targLineTable, {10, 11, 12, 13, 9, 14, 15, 16});
    }
    m_relTestEngine->flushBufferAction();
}

// Returns true only when the tables are valid, both fits succeed and the report dialog is
// accepted. Nothing is stored in a survey set here; validatePreCastSurvey does that afterwards
// from the members filled on the way.
bool PreCastSegSurveyBase::evaluatePreCastSurvey() {
    // Cleared before anything can fail, so an aborted evaluation cannot leave the dump of an
    // earlier report waiting.
    m_dumpPending = false;
    if (!m_segment || !m_model)
        return false;
    for (CYReportTable& table : m_report.m_tables)
        table.reset();
    recordForReleaseTest();
    // A table that is not in use counts as valid. The checks stop at the first table with an
    // error, so further ones are looked at only after that is corrected.
    const bool valid = (!m_globPosTable || checkGlobPosStepItems(m_globPosTable)) &&
                       (!m_globLineTable || checkGlobLineStepItems(m_globLineTable)) &&
                       (!m_targLineTable || checkTargLineStepItems(m_targLineTable));
    if (!valid) {
        showAiText(m_host, _("Invalid Data"), _("There is invalid data in tables! Please correct before continue!"),
                   wxDefaultSize);
        return false;
    }
    // buildPreCastReportParts fills only one of these two, depending on the segment type; the
    // other must not keep data of an earlier evaluation.
    resetPart(m_report.m_parts[2]);
    resetPart(m_report.m_parts[3]);
    AIString fitText;
    if (!fitPreCastMouldSystem(fitText)) {
        showAiText(m_host, _("Error on Fitting: Information on Fitting"), toWxString(fitText), wxDefaultSize);
        return false;
    }
    const CPLocSystem3D* station = stationSystem();
    CPLocSystem3D G0, G1;
    // G0 and G1 are the casting systems before and after the fit, in the yard frame. Only the
    // copies kept in the report are converted to the station; the parts below are computed from
    // the yard versions.
    cyApplySegAlignmentToSystems(G0, G1, m_mouldFit.m_preFitSystem, m_mouldFit.m_fittedSystem, *m_segment);
    m_report.m_castSysPre = station ? cpRelativeSystem(G0, *station) : G0;
    m_report.m_castSysPost = station ? cpRelativeSystem(G1, *station) : G1;
    buildPreCastReportParts(G0, G1, station);

    m_report.m_reportInfo = m_reportInfo.m_info;
    m_report.m_projectName = m_model->m_projName;
    m_report.m_bridgeName = m_model->m_currentBridge ? m_model->m_currentBridge->m_name : AIString();
    m_report.m_castSeqName = m_model->m_castSeqName;
    m_report.m_surveyStation = m_surveyStationName;
    if (m_mouldFit.m_fitGrid)
        m_mouldFit.m_fitGrid->fillReportTable(m_report.m_tables[0], "MouldCp", m_mouldTitle.text());
    if (m_conjFit.m_fitGrid)
        m_conjFit.m_fitGrid->fillReportTable(m_report.m_tables[2], "ConjJointBH", m_conjTitle.text());
    // Runs after the fit because measured global items are brought into the frame of the fitted
    // mould.
    collectGlobalItems();

    AIString history;
    const int result =
        runCastingReportDialog(m_host, m_relTestEngine, _("Pre-cast Survey Information"), m_model->m_settings, m_report,
                               nullptr, &history, CYCastReportKind_PreCast);
    // Every other result of the dialog counts as not accepted, and then no dump is armed.
    if (result != 5100)
        return false;
    // The dump itself waits for validatePreCastSurvey, since the set can still be refused there.
    m_dumpPending = true;
    return true;
}

// Fits the mould and then its counterpart and gathers the messages of both in text. The result is
// true only when both are valid, where a part without a grid counts as valid.
bool PreCastSegSurveyBase::fitPreCastMouldSystem(AIString& text) {
    m_validMouldFit = 0;
    m_validConjFit = 0;
    // Only the points are cleared: names and types of the two parts were set when the points were
    // collected and are still needed for the report.
    m_report.m_parts[0].m_cps.clear();
    m_report.m_parts[1].m_cps.clear();
    const CPLocSystem3D* station = stationSystem();
    // Holds references to the members, so setting valid or adding a point in the loop writes
    // straight to the survey and the report.
    struct Item {
        CYMouldFitData& fit;
        unsigned char& valid;
        int fixedSys;
        CYGenSegData& part;
        const char* unused;
    };
    Item items[2] = {
        {m_mouldFit, m_validMouldFit, m_mouldRef.fixedSys(), m_report.m_parts[0],
         "No fitting is done with unused mould!\n\n"},
        {m_conjFit, m_validConjFit, m_conjFixedSys, m_report.m_parts[1],
         "No fitting is done with no conjugate segment!\n\n"},
    };
    for (int i = 0; i < 2; ++i) {
        Item& item = items[i];
        // A part that is not in use must not block the survey, so it is marked valid and only a
        // note goes into the text.
        if (!item.fit.m_fitGrid) {
            item.valid = 1;
            text.append(item.unused);
            continue;
        }
        if (i == 0)
            item.fit.m_fitGrid->clearFitResults();
        AIString fitText;
        CYFitPointRecordList records;
        // A failed fit does not end the loop: the other part is still fitted, and the user sees
        // the messages of both at once.
        if (item.fit.conductFitMouldSystem(fitText, station, item.fixedSys, records))
            item.valid = 1;
        else
            text.append("Error occured on fitting bulkhead system of mould!\n\n");
        text.append(fitText);
        // Also done after a failed fit; the evaluation then stops before the report, and the next
        // fit clears the points first.
        for (const CYFitPointRecord& r : records)
            item.part.addCp(r.m_name, r.m_posPre, r.m_posReal, 0, 0);
    }
    return m_validMouldFit && m_validConjFit;
}

// Brings points and systems into the frame of the casting system, values before the fit relative
// to G0 and values after it relative to G1, so that the two states can be compared. Reads the
// points left by fitPreCastMouldSystem and therefore has to follow it exactly once: the points are
// converted in place, and a second pass would convert them again.
void PreCastSegSurveyBase::buildPreCastReportParts(const CPLocSystem3D& G0, const CPLocSystem3D& G1,
                                                   const CPLocSystem3D* station) {
    const CPLocSystem3D& M0 = m_mouldFit.m_preFitSystem;
    const CPLocSystem3D& M1 = m_mouldFit.m_fittedSystem;
    const CPLocSystem3D& C0 = m_conjFit.m_preFitSystem;
    const CPLocSystem3D& C1 = m_conjFit.m_fittedSystem;
    for (int p = 0; p < 2; ++p) {
        CYGenSegData& part = m_report.m_parts[p];
        for (CYGenSegCp& cp : part.m_cps) {
            // Fit records are in the station's frame and go through the yard first. With parallel
            // axes, a station at (100,0,0) and G0 at (103,0,0), the point (5,2,0) becomes
            // (105,2,0) in the yard and then (2,2,0).
            if (station) {
                cp.m_pre = cpLocalToGlobal(cp.m_pre, *station);
                cp.m_post = cpLocalToGlobal(cp.m_post, *station);
            }
            cp.m_pre = cpGlobalToLocal(cp.m_pre, G0);
            cp.m_post = cpGlobalToLocal(cp.m_post, G1);
        }
        part.m_systemsValid = 1;
    }
    CYGenSegData& mould = m_report.m_parts[0];
    mould.m_sysStPre = cpRelativeSystem(M0, G0);
    // The mould's system after the fit is built from its movement, M1 seen from M0, joined to its
    // start system; unlike the conjugate part below it is not taken relative to G1.
    mould.m_sysStPost = cpComposeSystems(cpRelativeSystem(M1, M0), mould.m_sysStPre);
    CYGenSegData& conj = m_report.m_parts[1];
    const CPLocSystem3D A = cpRelativeSystem(C0, G0);
    const CPLocSystem3D B = cpRelativeSystem(C1, G1);
    conj.m_sysStPre = A;
    conj.m_sysStPost = B;

    // One flat list of all points of both parts, mould first. The part name in front keeps equal
    // point names apart: point "P3" of part "M1" is listed as "M1_P3".
    m_report.m_cpPrePost.clear();
    for (int p = 0; p < 2; ++p)
        for (const CYGenSegCp& cp : m_report.m_parts[p].m_cps) {
            CpPrePost* entry = m_report.m_cpPrePost.appendNew();
            entry->m_name = m_report.m_parts[p].m_name;
            entry->m_name.append("_");
            entry->m_name.append(cp.m_name);
            entry->m_pre = cp.m_pre;
            entry->m_post = cp.m_post;
        }

    const bool built = m_segment->m_type == FinSegType_BuiltDown || m_segment->m_type == FinSegType_BuiltUp;
    // The two built types go to part 3, all others to part 2; the caller has reset both.
    CYGenSegData& seg = m_report.m_parts[built ? 3 : 2];
    const CPLocSystem3D identity;
    // For upward casting the identity is the segment's end and the conjugate system its start,
    // both turned; for downward casting the identity is the start and the conjugate system the
    // end, unturned. Swapping them would reverse the segment in the report.
    if (isUpCast(m_segment->m_type)) {
        seg.setNameAndType(m_segment->m_name.text(), CYGenSegType_CastUp);
        seg.m_sysEnPre = cpTurnedSystem(identity);
        seg.m_sysStPre = cpTurnedSystem(A);
        seg.m_sysEnPost = cpTurnedSystem(identity);
        seg.m_sysStPost = cpTurnedSystem(B);
    } else {
        seg.setNameAndType(m_segment->m_name.text(), CYGenSegType_CastDown);
        seg.m_sysStPre = identity;
        seg.m_sysEnPre = A;
        seg.m_sysStPost = identity;
        seg.m_sysEnPost = B;
    }
    seg.setOutlines(m_segment);
    seg.m_systemsValid = 2;
}

// Reads the measured global points, global lines and target lines from the tables into the working
// lists and adds planned and measured positions to report part 5. Each item gets an entry even
// when skipped, so entry and table row keep the same index, which restoreRows depends on.
void PreCastSegSurveyBase::collectGlobalItems() {
    resetPart(m_report.m_parts[5]);
    m_globPoints.clear();
    m_globLines.clear();
    m_targLines.clear();
    CYGenSegData& part = m_report.m_parts[5];
    const CYSettings& settings = m_model->m_settings;
    // Measured values are in the station's frame, so the fitted mould is taken in that frame too.
    // Planned values are made relative to the segment's casting curve system instead, and after
    // both steps the two are local to the segment and comparable.
    const CPLocSystem3D F = surveyMouldSystem(&m_mouldFit.m_fittedSystem);
    const CPLocSystem3D& ref = m_segment->m_sysCastCC;
    const CYCastYardData& yard = m_model->m_castYard;

    if (m_globPosTable) {
        const CYGridTable view(m_globPosTable);
        m_report.m_tables[4].fillFromGrid(&view, "GlobalPoints", kCyPreCastGlobPosCaption, -1);
        int row = 0;
        for (const CpPosGlobPoint& point : m_segment->m_cpPosGlobPointAll) {
            SurveyGlobPoint* entry = m_globPoints.appendNew();
            // A point without a table row counts as skipped: with 4 points and 3 rows the fourth
            // gets only an entry with the skip mark. Skipped points do not reach the report part.
            if (row >= m_globPosTable->GetNumberRows() || isGlobPosStepRowSkipped(m_globPosTable, row)) {
                entry->m_skip = 1;
            } else {
                readGridVec3(entry->m_posReal, m_globPosTable, row, CYGlobPosStep_Meas, settings);
                part.addCp(point.m_name, cpGlobalToLocal(point.idealPosWithPrecamber(), ref),
                           cpGlobalToLocal(entry->m_posReal, F), 0, 0);
            }
            ++row;
        }
    }
    if (m_globLineTable) {
        const CYGridTable view(m_globLineTable);
        m_report.m_tables[5].fillFromGrid(&view, "GlobalLines", kCyPreCastGlobLineCaption, -1);
        m_report.m_tables[5].setSplitColumns(2, 8);
        int row = 0;
        for (const CpPosGlobLines& line : m_segment->m_cpPosGlobLinesAll) {
            SurveyLine* entry = m_globLines.appendNew();
            if (row >= m_globLineTable->GetNumberRows() || isGlobLineStepRowSkipped(m_globLineTable, row)) {
                entry->m_skip = 1;
            } else {
                AiPoint3D ideal1, ideal2;
                // The planned ends are extended by the guide pipe exactly as fillGlobLineTable
                // shows them; otherwise they would not match the ends that were measured.
                extendLineByGuidePipe(ideal1, ideal2, cpGlobalToLocal(line.idealPosWithPrecamber(0), ref),
                                      cpGlobalToLocal(line.idealPosWithPrecamber(1), ref),
                                      findGuidePipe(yard, line.m_pipeName));
                readGridVec3(entry->m_posReal1, m_globLineTable, row, CYGlobLineStep_Meas1, settings);
                readGridVec3(entry->m_posReal2, m_globLineTable, row, CYGlobLineStep_Meas2, settings);
                const AiPoint3D ideal[2] = {ideal1, ideal2};
                const AiPoint3D* real[2] = {&entry->m_posReal1, &entry->m_posReal2};
                // The two ends become separate points, so line "L1" appears as "L1_1" and "L1_2".
                for (int end = 0; end < 2; ++end) {
                    AIString name = line.m_name;
                    name.appendFormat("_%d", end + 1);
                    part.addCp(name, ideal[end], cpGlobalToLocal(*real[end], F), 0, 0);
                }
            }
            ++row;
        }
    }
    if (m_targLineTable) {
        const CYGridTable view(m_targLineTable);
        m_report.m_tables[6].fillFromGrid(&view, "TargLines", kCyPreCastTargLineCaption, -1);
        m_report.m_tables[6].setSplitColumns(2, 8);
        int row = 0;
        for (const CpPosTargLines& line : m_segment->m_cpPosTargLinesAll) {
            SurveyLine* entry = m_targLines.appendNew();
            // Skip codes of a target line: 3 leaves out the whole line, 1 only its set-out point,
            // as set further down. fillTargLineTable turns the codes back into the two skip
            // columns.
            if (row >= m_targLineTable->GetNumberRows() || isTargLineStepRowSkipped(m_targLineTable, true, row)) {
                entry->m_skip = 3;
            } else {
                readGridVec3(entry->m_posReal1, m_targLineTable, row, CYTargLineStep_MeasSO, settings);
                readGridVec3(entry->m_posReal2, m_targLineTable, row, CYTargLineStep_MeasTrg, settings);
                AiPoint3D soAfter = cpGlobalToLocal(entry->m_posReal1, F);
                if (isTargLineStepRowSkipped(m_targLineTable, false, row)) {
                    entry->m_skip = 1;
                    // With the set-out point skipped its planned position stands for the measured
                    // one, so the report shows no deviation there, while the target point is still
                    // compared.
                    soAfter = line.m_posIdeal1PC;
                }
                AIString so = line.m_name, target = line.m_name;
                so.append("_SO");
                target.append("_Targ");
                part.addCp(so, line.m_posIdeal1PC, soAfter, 0, 0);
                // The planned target is the value fillTargLineTable computed and kept in the line,
                // so that table has to be filled before the evaluation.
                part.addCp(target, line.m_pipeIdeal1, cpGlobalToLocal(entry->m_posReal2, F), 0, 0);
            }
            ++row;
        }
    }
    // Without any measured item the part stays reset and unnamed.
    if (part.m_cps.count() > 0)
        part.setNameAndType("GlobalItems", CYGenSegType_GlobPts);
}

// ---- planned values of the tables -------------------------------------------------------------------------------

namespace {

// The working entries written back once the table has one row per entry.
template <class Entry, class Write> void restoreRows(wxGrid* grid, const TTAiList<Entry>& entries, Write write) {
    // Entries are matched to rows by position alone. With a different count, such as an empty list
    // before the first evaluation, they cannot be assigned and the table keeps its freshly filled
    // values.
    if (grid->GetNumberRows() != entries.count())
        return;
    int row = 0;
    for (const Entry& e : entries)
        write(row++, e);
}

} // namespace

// Rebuilds the table from the segment: planned positions in the station's frame, measured cells
// blank and skip off, then the working entries on top. Does nothing without table or segment.
void PreCastSegSurveyBase::fillGlobPosTable() {
    if (!m_globPosTable || !m_segment)
        return;
    CYSettings& settings = m_model->m_settings;
    const CpPosGlobPointAll& points = m_segment->m_cpPosGlobPointAll;
    // The size is set before the check for an empty list, so rows of a previous segment disappear
    // too.
    AiGrid::setSize(m_globPosTable, points.count(), -1, false);
    if (points.count() == 0)
        return;
    const CPLocSystem3D P = surveyMouldSystem();
    // Up to the casting curve state the planned cells stay empty.
    const bool planned = m_segment->m_state > FinSegState_CastingCurve;
    AIString segIndex;
    segIndex.appendFormat("%d", m_segment->m_segIndex);
    int row = 0;
    for (const CpPosGlobPoint& point : points) {
        cySetCellText(m_globPosTable, row, CYGlobPosStep_Seg, segIndex.text());
        cySetCellText(m_globPosTable, row, CYGlobPosStep_Name, point.m_name.text());
        for (int k = 0; k < 3; ++k) {
            cySetCellText(m_globPosTable, row, CYGlobPosStep_Pre + k, "");
            cySetCellText(m_globPosTable, row, CYGlobPosStep_Meas + k, "");
        }
        // The planned point is made local to the casting curve system and placed with the mould.
        // With parallel axes, (12,3,1) and a curve system at (10,0,0) give (2,3,1); a mould at
        // (30,5,0) then gives (32,8,1).
        if (planned)
            writeGridVec3(cpLocalToGlobal(cpGlobalToLocal(point.idealPosWithPrecamber(), m_segment->m_sysCastCC), P),
                          m_globPosTable, row, CYGlobPosStep_Pre, settings);
        cySetCellText(m_globPosTable, row, CYGlobPosStep_Skip, "0");
        ++row;
    }
    // Measured values come from the list filled by collectGlobalItems, not from the cells, which
    // were blanked above.
    restoreRows(m_globPosTable, m_globPoints, [&](int r, const SurveyGlobPoint& e) {
        writeGridVec3(e.m_posReal, m_globPosTable, r, CYGlobPosStep_Meas, settings);
        cySetCellText(m_globPosTable, r, CYGlobPosStep_Skip, flagText(e.m_skip == 1));
    });
    // Comes last because the restored entries can still change the skip column.
    showSkippedGlobPosStepRows(m_globPosTable);
}

// Works like fillGlobPosTable, with two ends for each line and their extension by the guide pipe.
void PreCastSegSurveyBase::fillGlobLineTable() {
    if (!m_globLineTable || !m_segment)
        return;
    CYSettings& settings = m_model->m_settings;
    CpPosGlobLinesAll& lines = m_segment->m_cpPosGlobLinesAll;
    AiGrid::setSize(m_globLineTable, lines.count(), -1, false);
    if (lines.count() == 0)
        return;
    const CPLocSystem3D P = surveyMouldSystem();
    const CPLocSystem3D& cc = m_segment->m_sysCastCC;
    const bool planned = m_segment->m_state > FinSegState_CastingCurve;
    AIString segIndex;
    segIndex.appendFormat("%d", m_segment->m_segIndex);
    int row = 0;
    for (const CpPosGlobLines& line : lines) {
        cySetCellText(m_globLineTable, row, CYGlobLineStep_Seg, segIndex.text());
        cySetCellText(m_globLineTable, row, CYGlobLineStep_Name, line.m_name.text());
        cySetCellText(m_globLineTable, row, CYGlobLineStep_GuidePipe, line.m_pipeName.text());
        // Six columns cover the three coordinates of both ends, so no value of an earlier filling
        // remains when there is nothing planned.
        for (int k = 0; k < 6; ++k) {
            cySetCellText(m_globLineTable, row, CYGlobLineStep_Pre1 + k, "");
            cySetCellText(m_globLineTable, row, CYGlobLineStep_Meas1 + k, "");
        }
        if (planned) {
            AiPoint3D end1, end2;
            // Both ends are moved into the station's frame before the line is extended; the pipe
            // is looked up by the name kept in the line.
            extendLineByGuidePipe(end1, end2, cpLocalToGlobal(cpGlobalToLocal(line.idealPosWithPrecamber(0), cc), P),
                                  cpLocalToGlobal(cpGlobalToLocal(line.idealPosWithPrecamber(1), cc), P),
                                  findGuidePipe(m_model->m_castYard, line.m_pipeName));
            writeGridVec3(end1, m_globLineTable, row, CYGlobLineStep_Pre1, settings);
            writeGridVec3(end2, m_globLineTable, row, CYGlobLineStep_Pre2, settings);
        }
        cySetCellText(m_globLineTable, row, CYGlobLineStep_Skip, "0");
        ++row;
    }
    restoreRows(m_globLineTable, m_globLines, [&](int r, const SurveyLine& e) {
        writeGridVec3(e.m_posReal1, m_globLineTable, r, CYGlobLineStep_Meas1, settings);
        writeGridVec3(e.m_posReal2, m_globLineTable, r, CYGlobLineStep_Meas2, settings);
        cySetCellText(m_globLineTable, r, CYGlobLineStep_Skip, flagText(e.m_skip == 1));
    });
    showSkippedGlobLineStepRows(m_globLineTable);
}

// Fills the set-out and target columns and, unlike the other two tables, also changes the
// segment's lines: the planned target and the skip flags are written back and used later by the
// evaluation.
void PreCastSegSurveyBase::fillTargLineTable() {
    if (!m_targLineTable || !m_segment)
        return;
    CYSettings& settings = m_model->m_settings;
    CpPosTargLinesAll& lines = m_segment->m_cpPosTargLinesAll;
    AiGrid::setSize(m_targLineTable, lines.count(), -1, false);
    if (lines.count() == 0)
        return;
    const CPLocSystem3D P = surveyMouldSystem();
    const CPLocSystem3D& cc = m_segment->m_sysCastCC;
    const bool planned = m_segment->m_state > FinSegState_CastingCurve;
    AIString segIndex;
    segIndex.appendFormat("%d", m_segment->m_segIndex);
    int row = 0;
    for (CpPosTargLines& line : lines) {
        const CYGuidePipe* pipe = findGuidePipe(m_model->m_castYard, line.m_pipeName);
        cySetCellText(m_targLineTable, row, CYTargLineStep_Seg, segIndex.text());
        cySetCellText(m_targLineTable, row, CYTargLineStep_Name, line.m_name.text());
        cySetCellText(m_targLineTable, row, CYTargLineStep_GuidePipe, line.m_pipeName.text());
        for (int k = 0; k < 6; ++k) {
            // Without a guide pipe the planned cells read "void" instead of staying blank, which
            // sets them apart from a line that is merely not planned yet.
            cySetCellText(m_targLineTable, row, CYTargLineStep_PreSO + k, pipe ? "" : "void");
            cySetCellText(m_targLineTable, row, CYTargLineStep_MeasSO + k, "");
        }
        if (pipe && planned) {
            // The direction runs from the set-out point without precamber to the ideal target, but
            // is applied from the point with precamber. Example, if the joint mapping leaves it
            // unchanged: s (10,0,2), precamber (0,0,0.5) and target (10,0,-8.5) give (0,0,-10),
            // normalized (0,0,-1); a length of 3 puts the planned target at (10,0,-1). It is
            // stored relative to the casting curve system.
            const AiPoint3D s = cpLocalToGlobal(line.m_posIdeal1PC, cc);
            AiPoint3D d = cpVecSub(line.m_posIdeal2, cpVecSub(s, line.m_precamber1));
            cpVecNormalize(d);
            m_segment->mapPointBetweenJointFrames(d);
            line.m_pipeIdeal1 = cpGlobalToLocal(cpVecAddScaled(s, d, pipe->m_len1), cc);
            writeGridVec3(cpLocalToGlobal(line.m_posIdeal1PC, P), m_targLineTable, row, CYTargLineStep_PreSO, settings);
            writeGridVec3(cpLocalToGlobal(line.m_pipeIdeal1, P), m_targLineTable, row, CYTargLineStep_PreTrg, settings);
        }
        // A line without guide pipe has no target: it cannot be measured.
        if (!pipe)
            line.m_posRealSkipped = 1;
        // Set for every row in both directions: locks the boxes of a line without pipe and opens
        // them again when the row now holds a line with one.
        m_targLineTable->SetReadOnly(row, CYTargLineStep_Skip, !pipe);
        m_targLineTable->SetReadOnly(row, CYTargLineStep_SkipSO, !pipe);
        cySetCellText(m_targLineTable, row, CYTargLineStep_Skip, flagText(!pipe));
        // A skipped line includes its set-out point, so the second flag follows the first; the
        // reverse does not hold.
        if (line.m_posRealSkipped)
            line.m_soSkipped = 1;
        cySetCellText(m_targLineTable, row, CYTargLineStep_SkipSO, flagText(line.m_soSkipped != 0));
        ++row;
    }
    // Code 3 ticks both skip columns, code 1 only the one for the set-out point, and any other
    // value neither.
    restoreRows(m_targLineTable, m_targLines, [&](int r, const SurveyLine& e) {
        writeGridVec3(e.m_posReal1, m_targLineTable, r, CYTargLineStep_MeasSO, settings);
        writeGridVec3(e.m_posReal2, m_targLineTable, r, CYTargLineStep_MeasTrg, settings);
        cySetCellText(m_targLineTable, r, CYTargLineStep_Skip, flagText(e.m_skip == 3));
        cySetCellText(m_targLineTable, r, CYTargLineStep_SkipSO, flagText(e.m_skip == 3 || e.m_skip == 1));
    });
    showSkippedTargLineStepRows(m_targLineTable);
}

// ---- checks and storing -----------------------------------------------------------------------------------------

bool PreCastSegSurveyBase::validatePreCastSurvey() {
    if (!m_segment)
        return false;
    // The set may have been deleted meanwhile (the dialog of further sets): the survey then makes a new one.
    if (m_editSet && !isSetOf(*m_segment, m_editSet))
        m_editSet = nullptr;
    // Follows the lookup above because the name check is given the edited set, which must no
    // longer be a deleted one.
    if (!cyReportSurveyNameCheck(m_host, cyCheckSurveySetName(m_surveyName, m_segment->m_preCastSurveys, m_editSet)))
        return false;
    // A valid fit is required only when the mould is to take over the fitted system; otherwise the
    // measured values can be stored without one.
    if (m_mouldFit.m_fitGrid && m_updateMould && !m_validMouldFit) {
        showAiMessage(m_host, _("No Valid Mould Fit to Apply!"),
                      m_pane ? _("Please fit the mould points or skip this input!")
                             : _("Please fit the mould points or untick 'Update Mould'!"));
        return false;
    }
    // The dump of the accepted report goes out only for a set that is stored: a refused name queues nothing.
    if (m_dumpPending) {
        m_model->dumpAsCastToServer(m_segment, m_report, CYDumpKind_PreCastSurvey);
        m_dumpPending = false;
    }
    PreCastSurvey* set = m_editSet ? m_editSet : m_segment->m_preCastSurveys.appendNew();
    // Remembered so that accepting again overwrites this set instead of adding another.
    m_editSet = set;
    // A blank station means the yard's own frame and is stored under its fixed name.
    if (m_surveyStationName.isBlank())
        m_surveyStationName = kCySurveyCastingYard;
    // The points are appended below, so the old ones have to go first or an edited set would hold
    // both.
    set->m_points.clear();
    set->m_name = m_surveyName;
    set->m_surStaName = m_surveyStationName;
    set->m_comment = m_comment;
    set->m_reportInfo = m_reportInfo.m_info;
    set->m_globPoints = m_globPoints;
    set->m_globLines = m_globLines;
    set->m_targLines = m_targLines;
    // Mould before conjugate part: showStoredAndPlanned splits the list in this order when the set
    // is opened again.
    cyAppendGridSurveyPoints(set->m_points, m_mouldFit);
    cyAppendGridSurveyPoints(set->m_points, m_conjFit);
    // The mould itself moves only at the very end, with Update Mould ticked and a mould grid in
    // use; its bed outline is renewed from the new system.
    if (m_updateMould && m_mouldFit.m_fitGrid) {
        m_mouldRef.setSystem(m_mouldFit.m_fittedSystem);
        m_mouldRef.updateBedOutline();
    }
    return true;
}

// ---- commands and events ----------------------------------------------------------------------------------------

void PreCastSegSurveyBase::invalidateFits() {
    if (m_mouldFit.m_fitGrid)
        m_validMouldFit = 0;
    if (m_conjFit.m_fitGrid)
        m_validConjFit = 0;
}

void PreCastSegSurveyBase::setIdeal() {
    const int mode = m_model->m_settings.TypeOfInMeas;
    for (CYMouldFitData* fit : {&m_mouldFit, &m_conjFit}) {
        if (!fit->m_fitGrid)
            continue;
        // Every row is set back to full fitting, so earlier skips do not survive the ideal values.
        for (int row = 0; row < fit->rowCount(); ++row)
            fit->m_fitGrid->setFitModeText(row, "fit all");
        fit->m_fitGrid->initMeasValues(mode != 1);
        fit->colourRows();
    }
    invalidateFits();
    // Without any fit grid the tables are always filled in mode 1, whatever the setting says.
    const int tableMode = (m_mouldFit.m_fitGrid || m_conjFit.m_fitGrid) ? mode : 1;
    if (m_globPosTable)
        setIdealGlobPosStepItems(m_globPosTable, tableMode);
    if (m_globLineTable)
        setIdealGlobLineStepItems(m_globLineTable, tableMode);
    if (m_targLineTable)
        setIdealTargLineStepItems(m_targLineTable, tableMode);
}

void PreCastSegSurveyBase::importMeasPoints(TTAiList<CYMeasPoint>& points) {
    if (m_mouldFit.m_fitGrid)
        m_mouldFit.importMeasPoints(points);
    if (m_conjFit.m_fitGrid)
        m_conjFit.importMeasPoints(points);
    // The index is built after both fits have gone through the points, so it reflects the list as
    // they leave it, and then serves all three tables.
    const CYMeasPointIndex index(points);
    if (m_globPosTable)
        importGlobPosStepItems(m_globPosTable, index);
    if (m_globLineTable)
        importGlobLineStepItems(m_globLineTable, index);
    if (m_targLineTable)
        importTargLineStepItems(m_targLineTable, index);
    // Imported values may differ from those last fitted, so both results are given up.
    invalidateFits();
}

// Planned positions depend on the station's frame, so all grids and tables are refilled; a fit
// made with the old station no longer counts.
void PreCastSegSurveyBase::onStationChanged() {
    invalidateFits();
    const CPLocSystem3D* station = stationSystem();
    m_mouldFit.showPrePositions(false, station);
    m_conjFit.showPrePositions(false, station);
    fillGlobPosTable();
    fillGlobLineTable();
    fillTargLineTable();
}

void PreCastSegSurveyBase::onFitModeText(const char* gridName, int row, const char* text) {
    invalidateFits();
    // The prefix tells which fit the grid belongs to; any other name gives null and leaves only
    // the invalidation.
    CYMouldFitData* fit = startsWith(gridName, "MouldFitGrid")   ? &m_mouldFit
                          : startsWith(gridName, "ConBHFitGrid") ? &m_conjFit
                                                                 : nullptr;
    if (!fit || !fit->m_fitGrid)
        return;
    // The text is turned into a mode and then into skip flags, and only this row is coloured
    // again.
    CYSkipFlags flags;
    cyFitModeToSkipFlags(cyFitModeFromText(text), flags);
    fit->colourCells(row, flags);
}

void PreCastSegSurveyBase::onGridChanged(const char* gridName) {
    // Done before the name is looked at, so even an unnamed change makes the fits count as
    // outdated.
    invalidateFits();
    if (!gridName)
        return;
    // Fit grids are recognised by prefix because their names vary with the weights; the step
    // tables have one fixed name each.
    if (startsWith(gridName, "MouldFitGrid") && m_mouldFit.m_fitGrid)
        m_mouldFit.colourRows();
    else if (startsWith(gridName, "ConBHFitGrid") && m_conjFit.m_fitGrid)
        m_conjFit.colourRows();
    else if (strcmp(gridName, "CYGlobPosStepItemsTable") == 0 && m_globPosTable)
        showSkippedGlobPosStepRows(m_globPosTable);
    else if (strcmp(gridName, "CYGlobLineStepItemsTable") == 0 && m_globLineTable)
        showSkippedGlobLineStepRows(m_globLineTable);
    else if (strcmp(gridName, "CYTargLineStepItemsTable") == 0 && m_targLineTable)
        showSkippedTargLineStepRows(m_targLineTable);
}

// Passes the ticked box to the table it belongs to, which updates the row. The fits stay valid
// here, since none of these items is handed to them.
void PreCastSegSurveyBase::onSkipToggled(const char* gridName, int row, int col, bool state) {
    if (!gridName)
        return;
    if (strcmp(gridName, "CYGlobPosStepItemsTable") == 0 && m_globPosTable)
        setGlobPosStepRowSkipState(m_globPosTable, row, col, state);
    else if (strcmp(gridName, "CYGlobLineStepItemsTable") == 0 && m_globLineTable)
        setGlobLineStepRowSkipState(m_globLineTable, row, col, state);
    else if (strcmp(gridName, "CYTargLineStepItemsTable") == 0 && m_targLineTable)
        setTargLineStepRowSkipState(m_targLineTable, row, col, state);
}
