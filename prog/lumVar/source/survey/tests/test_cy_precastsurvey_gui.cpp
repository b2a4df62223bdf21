/*
 * Drives the pre-cast survey pane and its dialog through whole user steps and checks what they
 * leave in the project model, the report and the dump queue. SurveyProject gives a segment known
 * points, PaneHost or a dialog shows it, typeMoved types those points displaced by a known motion,
 * and accepting runs the fit and opens the report. That report is modal, so its answer is arranged
 * before accept starts. Tests that count dumps redirect XDG_DATA_HOME through QueueFolder, which
 * changes the environment of the whole process. A pane must be prepared, and a dialog laid out,
 * before its grids are read.
 */
#include "ai_gteitem.h"
#include "ai_prompt.h"
#include "ai_reltestengifa.h"
#include "gui_harness.h"
#include "model/cy_alignment.h"
#include "model/cy_bridge.h"
#include "model/cy_castyard.h"
#include "model/cy_dumpqueue.h"
#include "model/cy_measdevice.h"
#include "model/cy_segstate.h"
#include "model/tests/cy_project_fixture.h"
#include "setup/cy_fitmouldgrid.h"
#include "setup/cy_gridvec3.h"
#include "setup/cy_steptables.h"
#include "survey/cy_precastsurveydialog.h"
#include "survey/cy_precastsurvtab.h"
#include "survey/cy_surveyhost.h"

#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/log.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Handed to AiPromptScript as its callback. ADD_FAILURE is not fatal, so the test is marked failed
// but still runs on to its clean-up lines.
void failTest(const char* text) {
    ADD_FAILURE() << text;
}

// Turned about z by degZ (tenths of a degree in the cases), then shifted.
CPLocSystem3D motion(double degZ, const AiPoint3D& shift) {
    const double a = degZ * kCpPi / 180.0;
    CPLocSystem3D sys;
    // Two axes are enough, because the x axis follows as dirY x dirZ = (cos a, sin a, 0). For 0.3
    // degrees a is about 0.005236, which tilts dirY to about (-0.005236, 0.999986, 0).
    sys.dirY = AiPoint3D(-std::sin(a), std::cos(a), 0.0);
    sys.dirZ = AiPoint3D(0.0, 0.0, 1.0);
    sys.origin = shift;
    return sys;
}

// One tolerance serves lengths and directions alike. For unit vectors a small distance is nearly
// the angle between them in radians. A tolerance of 0.0 demands exact equality.
void expectSystemNear(const CPLocSystem3D& a, const CPLocSystem3D& b, double tol) {
    EXPECT_NEAR(cpDistance(a.origin, b.origin), 0.0, tol);
    EXPECT_NEAR(cpDistance(a.dirY, b.dirY), 0.0, tol);
    EXPECT_NEAR(cpDistance(a.dirZ, b.dirZ), 0.0, tol);
}

std::string text(const AIString& s) {
    return s.text();
}

// The queue folder in a fresh temporary XDG_DATA_HOME, so that dumps are counted, never sent anywhere.
struct QueueFolder {
    QueueFolder() {
        // CreateTempFileName does more than find a free name, it creates the file as well. That
        // file has to go before a folder of the same name can be made.
        base = wxFileName::CreateTempFileName("precast");
        wxRemoveFile(base);
        wxFileName::Mkdir(base, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        const char* before = std::getenv("XDG_DATA_HOME");
        // Remembered apart from the value, since a variable that was unset must be unset again
        // later, not left behind as an empty string.
        hadBefore = before != nullptr;
        // Copied into a string of its own, because the pointer from getenv need not stay valid
        // once setenv changes the variable.
        previous = before ? before : "";
        setenv("XDG_DATA_HOME", base.c_str(), 1);
    }
    // The tests declare the QueueFolder before project and pane, so it is destroyed after them and
    // the redirect holds for their whole lifetime.
    ~QueueFolder() {
        wxFileName::Rmdir(base, wxPATH_RMDIR_RECURSIVE);
        if (hadBefore)
            setenv("XDG_DATA_HOME", previous.c_str(), 1);
        else
            unsetenv("XDG_DATA_HOME");
    }
    // Without wxDIR_DIRS the search stays in the folder itself and does not descend into
    // subfolders.
    size_t files() const {
        wxArrayString found;
        const wxString folder = cyDumpQueueFolder().text();
        // As long as nothing has been queued the folder may not exist. That counts as 0 files and
        // avoids an error from wxDir about a missing folder.
        if (wxDirExists(folder))
            wxDir::GetAllFiles(folder, &found, "*.xml", wxDIR_FILES);
        return found.size();
    }
    wxString base;
    bool hadBefore = false;
    std::string previous;
};

// The fixture project's segment S2 (built, mould M1, station ST1) in AlignMould with four mould points, four points
// of its conjugate segment, two global points, one global line and two target lines, one of them without pipe.
struct SurveyProject {
    SurveyProject() {
        cyMakeFixtureProject(model);
        model.m_settings.NumberOfDigits = 9; // what the grids show is what the fit reads
        BridgeInfo& bridge = model.m_bridges.first()->item;
        // Both this pointer and segment lead into the model's own data, so they are good only as
        // long as the model lives and the bridge list is not rebuilt.
        model.m_currentBridge = &bridge;
        segment = bridge.finSegmentAt(2);
        segment->m_state = FinSegState_AlignMould;
        // This list and the ones below are emptied first, so that the counts and names the tests
        // expect come from the entries made here and not from the fixture.
        segment->m_preCastSurveys.clear();
        segment->m_slMouldCpList.clear();
        // The four points lie neither on one line nor in one plane, so a rigid fit through them
        // has a single solution for turn and shift.
        const AiPoint3D mouldPts[4] = {AiPoint3D(10.0, 1.0, 1.0), AiPoint3D(10.0, 3.0, 1.0), AiPoint3D(10.2, 2.0, 2.5),
                                       AiPoint3D(10.1, 2.5, 0.2)};
        for (int i = 0; i < 4; ++i) {
            CpPosJointBH* p = segment->m_slMouldCpList.appendNew();
            p->m_name.appendFormat("MP%d", i);
            p->m_posIdeal = mouldPts[i];
        }
        segment->m_cpPosPreSegAll.clear();
        const AiPoint3D conj[4] = {AiPoint3D(0, -1, 1), AiPoint3D(0, 1, 1), AiPoint3D(0, 0, 2.2),
                                   AiPoint3D(0.1, 0.3, 0.1)};
        for (int i = 0; i < 4; ++i) {
            CpPosPreSeg* r = segment->m_cpPosPreSegAll.appendNew();
            r->m_name.appendFormat("C%d", i);
            r->m_segIndex = 1;
            // SubSeg runs 0, 1, 0, 1 while SegPos runs 0 to 3. The stored order therefore differs
            // from an order sorted by SubSeg first, which the cast-order test depends on.
            r->m_subSeg = i % 2;
            r->m_segPos = i;
            r->m_pos = conj[i];
        }
        segment->m_cpPosGlobPointAll.clear();
        for (int i = 0; i < 2; ++i) {
            CpPosGlobPoint* p = segment->m_cpPosGlobPointAll.appendNew();
            p->m_name.appendFormat("G%d", i);
            p->m_posIdeal = AiPoint3D(6.0 + i, 0.5, 1.0);
        }
        segment->m_cpPosGlobLinesAll.clear();
        CpPosGlobLines* line = segment->m_cpPosGlobLinesAll.appendNew();
        line->m_name = "L1";
        line->m_pipeName = "Pipe A";
        line->m_posIdeal1 = AiPoint3D(6.0, 0.0, 0.5);
        line->m_posIdeal2 = AiPoint3D(7.0, 0.0, 0.5);
        segment->m_cpPosTargLinesAll.clear();
        // Names follow the pipe: "Pipe A" gives T1, which can be measured, and "None" gives T2,
        // which the pane has to treat as void.
        for (const char* pipe : {"Pipe A", "None"}) {
            CpPosTargLines* t = segment->m_cpPosTargLinesAll.appendNew();
            t->m_name = pipe[0] == 'P' ? "T1" : "T2";
            t->m_pipeName = pipe;
            t->m_posIdeal1PC = AiPoint3D(0.5, 0.0, 0.3);
            t->m_posIdeal2 = AiPoint3D(8.0, 0.0, 0.3);
        }
    }

    // Dereferences the search result unchecked, so the fixture's casting yard must hold a mould
    // named M1.
    CYMould& mould() { return *cyFindMould(AIString("M1"), model.m_castYard, kCyAnyMouldKind); }

    CYCumulData model;
    FinSegment* segment = nullptr;
};

// The pane keeps working on the project's model, so the SurveyProject has to be declared before
// its host.
struct PaneHost {
    explicit PaneHost(SurveyProject& project) {
        frame = new wxFrame(nullptr, wxID_ANY, "survey", wxDefaultPosition, wxSize(1000, 1000));
        pane = new PreCastSurvTab(frame, &project.model);
        frame->Show();
    }
    // The pane is a child of the frame and wxWidgets deletes it along with its parent, so it must
    // not be deleted separately.
    ~PaneHost() { frame->Destroy(); }

    // Accept with the report answered by the button (wxID_OK or wxID_CANCEL, "Back").
    bool accept(int reportButton = wxID_OK) {
        bool ok = false;
        // acceptStep does not return while the report is open. The button press is therefore
        // passed in first, and the outcome comes back through the captured ok.
        guiTest::driveModal({[reportButton](wxDialog& d) { guiTest::pressButton(&d, reportButton); }},
                            [&] { ok = pane->acceptStep(); });
        return ok;
    }

    wxFrame* frame;
    PreCastSurvTab* pane;
};

// The measured values of a fit grid for the planned points moved by M (global), typed in the station's frame and
// the project's units, as absolute values or offsets.
void typeMoved(PreCastSegSurveyBase& host, CYMouldFitData& fit, const CPLocSystem3D& M, const CYSettings& settings) {
    // A null system means the values are typed in global coordinates, and the conversion below is
    // left out.
    const CPLocSystem3D* frame = host.stationSystem();
    int row = 0;
    for (const CYNamedPoint& p : fit.m_points) {
        // The motion is applied in global coordinates, before any change of frame. Otherwise the
        // same M would mean a different displacement for each station.
        AiPoint3D shown = cpLocalToGlobal(p.m_pos, M);
        AiPoint3D planned = p.m_pos;
        if (frame) {
            // Moved and planned point both go into the station's frame, so that their difference
            // below is an offset along the station's axes.
            shown = cpGlobalToLocal(shown, *frame);
            planned = cpGlobalToLocal(planned, *frame);
        }
        // Type 0 takes offsets from the planned position. With an identity motion the typed values
        // are then 0, 0, 0, while absolute input repeats the planned coordinates.
        if (settings.TypeOfInMeas == 0)
            shown = cpVecSub(shown, planned);
        // Units come last, since the frame conversion and the subtraction work on lengths in the
        // model's own unit.
        shown = settings.toUnitsVec(shown);
        AIString x, y, z;
        // Twelve decimals keep the rounding of the typed text well below the 1e-9 to which the
        // fitted systems are compared.
        x.appendFormat("%.12f", shown.x);
        y.appendFormat("%.12f", shown.y);
        z.appendFormat("%.12f", shown.z);
        fit.m_fitGrid->setFitModeText(row, "fit all");
        // Points and grid rows are matched by position. The row advances here, after both calls
        // have used it, so mode and values land in the same row.
        fit.m_fitGrid->setMeasTexts(x.text(), y.text(), z.text(), row++);
    }
}

// The lines logged while it is the active target.
class LogLines : public wxLog {
public:
    std::vector<std::string> lines;

protected:
    // The base method is not called, so a message is kept in lines and goes to no other output
    // while this target is active.
    void DoLogRecord(wxLogLevel, const wxString& msg, const wxLogRecordInfo&) override {
        lines.push_back(std::string(msg.mb_str(wxConvISO8859_1)));
    }
};

// Counts direct children and does not look into their own content. The tests compare counts from
// before and after an accept, as the fixture may already hold dumps.
int childCount(const AIXmlDomTag& tag) {
    int n = 0;
    for (const AIXmlDomTag* c = tag.firstChild; c; c = c->nextSibling)
        ++n;
    return n;
}

// Flattens the three measured columns row by row, so column k of a row is at index 3 * row + k.
// Index 3 is thus the first value of the second row.
std::vector<std::string> meas(CYFitMouldTable* table) {
    std::vector<std::string> out;
    for (int row = 0; row < table->rowCount(); ++row)
        for (int k = 0; k < 3; ++k)
            out.push_back(text(table->cellText(row, CYFitMouldCol_Meas + k)));
    return out;
}

} // namespace

// ---- the known motion ----------------------------------------------------------------------------------------------

TEST(PreCastSurvTab, KnownMotionMovesTheMouldStoresTheSetAndQueuesOneDump) {
    // The field absolute goes into TypeOfInMeas: 1 for absolute coordinates, 0 for offsets from
    // the planned points.
    struct Case {
        const char* station;
        int absolute;
        int units;
    };
    // The cases vary station, kind of input and units while the motion stays the same, so each
    // must lead to the same mould position.
    const Case cases[] = {
        {"ST1", 1, CYUnits_Metres},
        {"Casting Yard", 1, CYUnits_Millimetres},
        {"ST1", 0, CYUnits_Millimetres},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.station) + " absolute " + std::to_string(c.absolute));
        // Made anew for each case, because the check further down expects exactly one file in the
        // queue.
        QueueFolder queue;
        SurveyProject project;
        project.model.m_settings.TypeOfInMeas = c.absolute;
        project.model.m_settings.TypeOfUnits = c.units;
        const int dumpsBefore = childCount(project.model.m_castReportDumps);
        PaneHost host(project);
        host.pane->prepareStep(project.segment);
        ASSERT_EQ(host.pane->skipInput(), 0);
        EXPECT_EQ(text(host.pane->m_surveyName), "Pre-cast survey 1");
        ASSERT_NE(host.pane->mouldGrid(), nullptr);
        ASSERT_NE(host.pane->conjGrid(), nullptr);
        host.pane->m_surveyStationName = c.station;
        // Setting the member alone tells the pane nothing. This call reports the new station, and
        // it must come before typeMoved, which asks the pane for the station's system.
        host.pane->paramChanged("Mould_SurvName");
        // Done before typeMoved, so that the moved values are the last ones written to the fit
        // grids.
        host.pane->onCommand(CYPreCastId_SetIdeal); // the tables take their planned values

        // The turn is about the global origin, so its effect grows with distance: a point at (10,
        // 1, 1) goes to about (10.0066, 1.0453, 1.003).
        const CPLocSystem3D M = motion(0.3, AiPoint3D(0.012, -0.007, 0.003));
        typeMoved(*host.pane, host.pane->m_mouldFit, M, project.model.m_settings);
        // The conjugate segment is typed as measured exactly where it was planned. The whole
        // motion must therefore show up in the mould.
        typeMoved(*host.pane, host.pane->m_conjFit, CPLocSystem3D(), project.model.m_settings);
        const std::vector<std::string> typed = meas(host.pane->m_mouldFit.m_fitGrid);
        // Copied before the accept, because the expected result is built from the mould system as
        // it stood before the fit.
        const CPLocSystem3D M0 = project.segment->m_mouldPreCastEye;
        ASSERT_TRUE(host.accept());

        const CPLocSystem3D expected = cpComposeSystems(M0, M);
        expectSystemNear(project.mould().m_bhSys, expected, 1e-9);
        ASSERT_EQ(project.segment->m_preCastSurveys.count(), 1);
        const PreCastSurvey& set = project.segment->m_preCastSurveys.first()->item;
        EXPECT_EQ(text(set.m_name), "Pre-cast survey 1");
        EXPECT_EQ(text(set.m_surStaName), c.station);
        // Four mould points and four conjugate points share this one list.
        EXPECT_EQ(set.m_points.count(), 8);
        EXPECT_EQ(set.m_globPoints.count(), 2);
        EXPECT_EQ(set.m_targLines.count(), 2);

        // Null stands for a station without a system of its own. The report then holds the cast
        // systems in global coordinates, otherwise relative to the station.
        const CPLocSystem3D* station = cySurveyStationSystem(&project.model.m_castYard.m_surveyStations, c.station);
        CPLocSystem3D G0, G1;
        // Fills G0 and G1, the cast systems that belong to the mould before and after the fit, as
        // an independent reference for the report.
        cyApplySegAlignmentToSystems(G0, G1, M0, expected, *project.segment);
        expectSystemNear(host.pane->m_report.m_castSysPre, station ? cpRelativeSystem(G0, *station) : G0, 1e-9);
        expectSystemNear(host.pane->m_report.m_castSysPost, station ? cpRelativeSystem(G1, *station) : G1, 1e-9);

        EXPECT_EQ(queue.files(), 1u);
        EXPECT_EQ(childCount(project.model.m_castReportDumps), dumpsBefore + 1);

        // Prepared again, the pane edits the stored set and shows its points as they were typed.
        host.pane->prepareStep(project.segment);
        // Compares addresses: the pane must work on the very set in the segment's list, not on a
        // copy or a new one.
        EXPECT_EQ(host.pane->m_editSet, &set);
        const std::vector<std::string> shown = meas(host.pane->m_mouldFit.m_fitGrid);
        ASSERT_EQ(shown.size(), typed.size());
        for (size_t i = 0; i < shown.size(); ++i) // the grid shows 9 decimals of what was typed
            EXPECT_NEAR(std::atof(shown[i].c_str()), std::atof(typed[i].c_str()), 1e-8) << i;
    }
}

// ---- the report ----------------------------------------------------------------------------------------------------

TEST(PreCastSurvTab, ReportHoldsTheFittedPartsTheSegmentAndTheGlobalItems) {
    QueueFolder queue;
    SurveyProject project;
    PaneHost host(project);
    host.pane->prepareStep(project.segment);
    // The line without guide pipe cannot be measured.
    CYTargLineStepItemsTable* targ = host.pane->targLineTable();
    // Both lines are listed, even the one that cannot be measured. The ASSERT also protects the
    // cell accesses to row 1 below.
    ASSERT_EQ(targ->GetNumberRows(), 2);
    EXPECT_EQ(text(cyCellText(targ, 1, CYTargLineStep_PreSO)), "void");
    EXPECT_EQ(text(cyCellText(targ, 1, CYTargLineStep_Skip)), "1");
    EXPECT_EQ(text(cyCellText(targ, 1, CYTargLineStep_SkipSO)), "1");
    // The tick on the void line is locked, whereas on T1 the user may still choose.
    EXPECT_TRUE(targ->IsReadOnly(1, CYTargLineStep_Skip));
    EXPECT_FALSE(targ->IsReadOnly(0, CYTargLineStep_Skip));

    host.pane->onCommand(CYPreCastId_SetIdeal);
    // Marks G1 as skipped. It must then be missing from the report's names, yet still be stored in
    // the set with m_skip 1.
    cySetCellText(host.pane->globPosTable(), 1, CYGlobPosStep_Skip, "1");
    host.pane->gridChanged("CYGlobPosStepItemsTable");
    ASSERT_TRUE(host.accept());

    const CYCastReport& report = host.pane->m_report;
    EXPECT_EQ(report.m_parts[0].m_type, CYGenSegType_Mould);
    EXPECT_EQ(text(report.m_parts[0].m_name), "M1");
    EXPECT_EQ(report.m_parts[1].m_type, CYGenSegType_Conj);
    EXPECT_EQ(report.m_parts[0].m_cps.count(), 4);
    EXPECT_EQ(report.m_parts[1].m_cps.count(), 4);
    EXPECT_EQ(report.m_cpPrePost.count(), 8);
    EXPECT_EQ(text(report.m_cpPrePost.first()->item.m_name), "M1_BH_MP0");
    // The type comes from the fixture, so the expected part type is derived from it. A built
    // segment fills slot 3 and leaves slot 2 empty.
    const bool up = project.segment->m_type == FinSegType_BuiltUp;
    const CYGenSegData& seg = report.m_parts[3];
    EXPECT_EQ(seg.m_type, up ? CYGenSegType_CastUp : CYGenSegType_CastDown);
    EXPECT_EQ(text(seg.m_name), text(project.segment->m_name));
    EXPECT_EQ(seg.m_systemsValid, 2);
    EXPECT_EQ(report.m_parts[2].m_type, CYGenSegType_Empty);

    const CYGenSegData& glob = report.m_parts[5];
    EXPECT_EQ(glob.m_type, CYGenSegType_GlobPts);
    std::vector<std::string> names;
    for (const CYGenSegCp& cp : glob.m_cps)
        names.push_back(text(cp.m_name));
    // A point gives one entry and a line two, one for each end. G1 is missing because it was
    // skipped, and T2 because it has no pipe.
    EXPECT_EQ(names, (std::vector<std::string>{"G0", "L1_1", "L1_2", "T1_SO", "T1_Targ"}));

    // Tables are found by their slot, so unused ones keep their place with an empty name: here
    // slots 1 and 3.
    const char* tableNames[7] = {"MouldCp", "", "ConjJointBH", "", "GlobalPoints", "GlobalLines", "TargLines"};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(text(report.m_tables[i].m_name), tableNames[i]) << i;
    int ids = 0, a = 0;
    ASSERT_TRUE(report.m_tables[5].getSplitColumns(ids, a));
    EXPECT_EQ(ids, 2);
    EXPECT_EQ(a, 8);

    const PreCastSurvey& set = project.segment->m_preCastSurveys.first()->item;
    EXPECT_EQ(set.m_globPoints.first()->item.m_skip, 0);
    EXPECT_EQ(set.m_globPoints.last()->item.m_skip, 1);
    // T2 has both skip columns ticked, and the two ticks are stored together as the value 3.
    EXPECT_EQ(set.m_targLines.last()->item.m_skip, 3);
    guiTest::saveScreenshot(host.frame, "precast_survey_pane.png");
}

// ---- checks, the dump and skipping ---------------------------------------------------------------------------------

TEST(PreCastSurvTab, RefusedNameOrBackQueuesNoDumpAndTheCorrectedAcceptOne) {
    QueueFolder queue;
    SurveyProject project;
    // With sets already stored the pane opens the first of them for editing instead of proposing a
    // new name, hence "A" below.
    project.segment->m_preCastSurveys.appendNew()->m_name = "A";
    project.segment->m_preCastSurveys.appendNew()->m_name = "B";
    const int dumpsBefore = childCount(project.model.m_castReportDumps);
    PaneHost host(project);
    host.pane->prepareStep(project.segment);
    EXPECT_EQ(text(host.pane->m_surveyName), "A");
    host.pane->onCommand(CYPreCastId_SetIdeal);

    // Going back from the report makes acceptStep return false, and nothing may have been queued
    // by then.
    EXPECT_FALSE(host.accept(wxID_CANCEL)); // "Back"
    EXPECT_EQ(queue.files(), 0u);

    // The blanks around B must not make it count as a new name: the name is still refused as
    // already used by the second set.
    host.pane->m_surveyName = " B ";
    {
        AiPromptScript script(failTest);
        script.answer(AiPrompt_Message, 5100);
        EXPECT_FALSE(host.accept());
        ASSERT_NE(script.shown().first(), nullptr);
        EXPECT_EQ(text(script.shown().first()->text), "Name is alread in use, please choose another name!");
    }
    EXPECT_EQ(queue.files(), 0u);
    EXPECT_EQ(childCount(project.model.m_castReportDumps), dumpsBefore);
    // A refused accept must leave the stored name alone, although the pane's own name field has
    // already changed.
    EXPECT_EQ(text(project.segment->m_preCastSurveys.first()->item.m_name), "A");

    // A free name renames the edited set in place. A becomes C, the count stays at 2, and the
    // earlier refused attempts add no dumps of their own.
    host.pane->m_surveyName = "C";
    EXPECT_TRUE(host.accept());
    EXPECT_EQ(queue.files(), 1u);
    EXPECT_EQ(childCount(project.model.m_castReportDumps), dumpsBefore + 1);
    EXPECT_EQ(text(project.segment->m_preCastSurveys.first()->item.m_name), "C");
    EXPECT_EQ(project.segment->m_preCastSurveys.count(), 2);
}

// acceptStep is called directly and not through host.accept, as the refusal comes before any
// report could open. The prompt script answers the message instead.
TEST(PreCastSurvTab, InvalidTableDataIsRefusedBeforeAnyFit) {
    SurveyProject project;
    PaneHost host(project);
    host.pane->prepareStep(project.segment);
    host.pane->onCommand(CYPreCastId_SetIdeal);
    cySetCellText(host.pane->globPosTable(), 0, CYGlobPosStep_Meas, "x");
    AiPromptScript script(failTest);
    script.answer(AiPrompt_TextView, 5100);
    EXPECT_FALSE(host.pane->acceptStep());
    ASSERT_NE(script.shown().first(), nullptr);
    EXPECT_EQ(text(script.shown().first()->text), "There is invalid data in tables! Please correct before continue!");
    EXPECT_EQ(project.segment->m_preCastSurveys.count(), 0);
}

// A "Local" mould gives no mould points, and without a previous segment and with a "Primitive"
// bulkhead there are no conjugate points either. Neither fit grid is then created, and accept
// succeeds without storing a set.
TEST(PreCastSurvTab, SegmentWithNothingToFitSkipsTheInput) {
    SurveyProject project;
    project.segment->m_mouldName = "Local";
    project.segment->m_finSegPre = nullptr;
    project.segment->m_jointBHName = "Primitive";
    PaneHost host(project);
    host.pane->prepareStep(project.segment);
    EXPECT_EQ(host.pane->skipInput(), 1);
    EXPECT_EQ(text(host.pane->infoText()), "No data to fit required! Please proceed with 'Accept'!");
    EXPECT_EQ(host.pane->mouldGrid(), nullptr);
    EXPECT_EQ(host.pane->conjGrid(), nullptr);
    EXPECT_TRUE(host.pane->acceptStep());
    EXPECT_EQ(project.segment->m_preCastSurveys.count(), 0);
}

// ---- import --------------------------------------------------------------------------------------------------------

TEST(PreCastSurvTab, ImportFillsNamedRowsAndAnUnreadableFileChangesNothing) {
    SurveyProject project;
    PaneHost host(project);
    host.pane->prepareStep(project.segment);
    // Chosen under a name of letters beyond ASCII (ø, ł): the file of those UTF-8 bytes is read.
    const std::string path =
        guiTest::outputPath(wxString::FromUTF8("Messger\xc3\xa4t \xc3\xb8 \xc5\x82.txt")).utf8_str().data();
    {
        // The inner block closes the stream, so the text is completely written before the import
        // opens the file.
        std::ofstream out(path);
        // The first line is taken as a header although it looks like data, so MP1 stays empty.
        // Rows are found by name, with BH_ for mould points and GP_ for global points, whatever
        // their order in the file.
        out << "BH_MP1 9 9 9\nBH_MP0 1.5 2.5 3.5\nGP_G1 4 5 6\n";
    }
    {
        AiPromptScript script(failTest);
        script.answerText(AiPrompt_File, path.c_str());
        host.pane->onCommand(CYPreCastId_Import);
    }
    const std::vector<std::string> cells = meas(host.pane->m_mouldFit.m_fitGrid);
    EXPECT_EQ(cells[0], "1.5");
    EXPECT_EQ(cells[2], "3.5");
    EXPECT_EQ(cells[3], ""); // the header line is not read
    // Row 1 is G1, and + 2 leads to the third of its three measured columns, which gets the 6 from
    // "GP_G1 4 5 6".
    EXPECT_EQ(text(cyCellText(host.pane->globPosTable(), 1, CYGlobPosStep_Meas + 2)), "6");

    const std::string empty = guiTest::outputPath("precast_device_empty.txt").ToStdString();
    // The temporary stream is closed at the end of this statement. Content without a line break is
    // what the import has to reject.
    std::ofstream(empty) << "no line break";
    LogLines log;
    wxLog* previous = wxLog::SetActiveTarget(&log);
    {
        AiPromptScript script(failTest);
        script.answerText(AiPrompt_File, empty.c_str());
        host.pane->onCommand(CYPreCastId_Import);
    }
    // Has to happen before log goes out of scope, as wxLog would otherwise keep pointing to an
    // object on the stack that is gone.
    wxLog::SetActiveTarget(previous);
    EXPECT_EQ(meas(host.pane->m_mouldFit.m_fitGrid), cells);
    int naming = 0;
    for (const std::string& line : log.lines)
        naming += line.find(empty) != std::string::npos ? 1 : 0;
    // Exactly one logged line may name the file: the user is told which file failed, but not
    // twice.
    EXPECT_EQ(naming, 1);
}

// ---- fit points ----------------------------------------------------------------------------------------------------

TEST(PreCastSurvey, ConjugatePointsOfAnUpCastSegmentComeInDescendingCastOrder) {
    SurveyProject project;
    FinSegment& seg = *project.segment;
    for (int type : {FinSegType_BuiltUp, FinSegType_BuiltDown}) {
        seg.m_type = type;
        NamedPointList points;
        AIString title;
        CYGenSegData part;
        // Starts at -1 so that the 0 expected below can only come from the call.
        int fixedSys = -1;
        ASSERT_TRUE(cyCollectPreCastConjPoints(points, seg, CPLocSystem3D(), title, part, fixedSys));
        std::vector<std::string> names;
        for (const CYNamedPoint& p : points)
            names.push_back(text(p.m_name));
        // SubSeg 1, 1, 0, 0 and SegPos 3, 1, 2, 0 descending; down-cast: as stored.
        const std::vector<std::string> up = {"CS_C3", "CS_C1", "CS_C2", "CS_C0"};
        const std::vector<std::string> down = {"CS_C0", "CS_C1", "CS_C2", "CS_C3"};
        EXPECT_EQ(names, type == FinSegType_BuiltUp ? up : down);
        EXPECT_EQ(part.m_type, CYGenSegType_Conj);
        EXPECT_EQ(fixedSys, 0);
        EXPECT_EQ(text(title), "Conjugate Segment '" + text(seg.m_finSegPre->m_name) + "'");
    }
}

// ---- the dialog ----------------------------------------------------------------------------------------------------

namespace {

// Counts what the project tells its frame.
class CountingFrame : public LumVarFrame {
public:
    // The count shows that adding and deleting a set each mark the project as modified once.
    void setModified() override { ++modified; }
    // This and the following overrides do nothing and return false or 0, so a request from the
    // project to its frame has no effect in these tests.
    void showPane(int) override {}
    bool startNextStep(FinSegment*, int&) override { return false; }
    bool acceptStep(FinSegment*, int) override { return false; }
    bool cancelStep() override { return false; }
    bool correctLastStep(FinSegment*, int&, int&) override { return false; }
    bool clearStep(FinSegment*) override { return false; }
    int realignSegmentsOfMould(const AIString&, int) override { return 0; }
    int realignSegmentsOfSurveyStation(const AIString&) override { return 0; }
    int realignSegmentsOfJointBulkhead(const AIString&) override { return 0; }
    void autoSaveAfterAccept() override {}
    void refreshCastYardTab() override {}

    int modified = 0;
};

CYMouldRef mouldRefOf(SurveyProject& project) {
    return cyFindMouldRef(project.segment->m_mouldName, project.model.m_castYard);
}

} // namespace

TEST(CYPreCastSegSurveyDialog, AddEditAndDeleteStoreTheSetAndMarkTheProjectModified) {
    QueueFolder queue;
    SurveyProject project;
    CountingFrame frame;
    project.model.m_frame = &frame;
    // A copy and not a reference, so that a change of the mould by the dialog would be noticed.
    const CPLocSystem3D mouldBefore = project.mould().m_bhSys;
    int result = 0;

    // Add: "Update Mould" stays unticked, the mould stays where it is, the set is stored and the project modified.
    {
        CYPreCastSegSurveyDialog dialog(guiTest::hostFrame(), project.segment, &project.model, mouldRefOf(project),
                                        &project.model.m_castYard.m_surveyStations, nullptr, nullptr);
        dialog.buildLayout();
        ASSERT_TRUE(dialog.surveyEnabled());
        ASSERT_NE(dialog.mouldGrid(), nullptr);
        // The dialog names its points "Mould MP0", whereas the pane's report calls the same point
        // "M1_BH_MP0".
        EXPECT_EQ(text(dialog.m_mouldFit.m_points.first()->item.m_name), "Mould MP0");
        EXPECT_EQ(text(dialog.m_surveyName), "Pre-cast survey 1");
        EXPECT_EQ(dialog.m_updateMould, 0);
        // The typed points do describe a moved mould. That the mould still stays put shows that
        // the tick decides, not a lack of difference.
        typeMoved(dialog, dialog.m_mouldFit, motion(0.2, AiPoint3D(0.01, 0.0, 0.0)), project.model.m_settings);
        typeMoved(dialog, dialog.m_conjFit, CPLocSystem3D(), project.model.m_settings);
        // OK on the survey opens the report, which is answered with OK.
        result = guiTest::runModal(
            dialog, {[](wxDialog& d) { guiTest::saveScreenshot(&d, "precast_survey_dialog.png"); },
                     [](wxDialog& d) {
                         // Pressing OK opens the report from within the press itself. The report's
                         // answer therefore needs a driveModal of its own, nested in the one for
                         // the survey dialog.
                         guiTest::driveModal({[](wxDialog& report) { guiTest::pressButton(&report, wxID_OK); }},
                                             [&] { guiTest::pressButton(&d, wxID_OK); });
                     }});
    }
    EXPECT_EQ(result, wxID_OK);
    ASSERT_EQ(project.segment->m_preCastSurveys.count(), 1);
    EXPECT_EQ(project.segment->m_preCastSurveys.first()->item.m_points.count(), 8);
    // The dialog stores the fit points but no global points, unlike the pane, which stored two for
    // the same segment.
    EXPECT_EQ(project.segment->m_preCastSurveys.first()->item.m_globPoints.count(), 0);
    expectSystemNear(project.mould().m_bhSys, mouldBefore, 0.0);
    EXPECT_EQ(frame.modified, 1);
    EXPECT_EQ(queue.files(), 1u);

    // Edit: the stored points come back; Delete with "Yes" removes the set and closes with OK.
    PreCastSurvey* set = &project.segment->m_preCastSurveys.first()->item;
    {
        CYPreCastSegSurveyDialog dialog(guiTest::hostFrame(), project.segment, &project.model, mouldRefOf(project),
                                        &project.model.m_castYard.m_surveyStations, set, nullptr);
        dialog.buildLayout();
        EXPECT_FALSE(meas(dialog.m_mouldFit.m_fitGrid)[0].empty());
        AiPromptScript script(failTest);
        script.answer(AiPrompt_YesNo, 5100);
        // Deleting removes the entry that set points to, so set must not be used after this call.
        result = guiTest::runModal(dialog, {[](wxDialog& d) { guiTest::pressButton(&d, CYPreCastId_Delete); }});
    }
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(project.segment->m_preCastSurveys.count(), 0);
    EXPECT_EQ(frame.modified, 2);
    // The frame was declared after the project and is destroyed before it, so the model must let
    // go of the pointer first.
    project.model.m_frame = nullptr;
}

TEST(CYPreCastSegSurveyDialog, BaseSegmentWithoutMouldOffersOnlyCancel) {
    SurveyProject project;
    project.segment->m_mouldName = "Local";
    project.segment->m_finSegPre = nullptr;
    CYPreCastSegSurveyDialog dialog(guiTest::hostFrame(), project.segment, &project.model, CYMouldRef(), nullptr,
                                    nullptr, nullptr);
    dialog.buildLayout();
    EXPECT_FALSE(dialog.surveyEnabled());
    // The OK button is not merely disabled but not created at all, so FindWindow returns null for
    // it.
    EXPECT_EQ(dialog.FindWindow(wxID_OK), nullptr);
    EXPECT_NE(dialog.FindWindow(wxID_CANCEL), nullptr);
}

// ---- the release test ----------------------------------------------------------------------------------------------

namespace {

// Records what the survey hands to the release-test engine.
class RecordingEngine : public DummyTestEngIFA {
public:
    // Joins type, key and data with blanks into one string, so the order and content of the calls
    // can be compared as a plain list. The table argument is ignored.
    void miscAction(int type, const char* key, const char* data, const AiGTETable*) override {
        actions.push_back(std::to_string(type) + " " + key + " " + data);
    }
    void flushBufferAction() override { ++flushes; }
    // Reports an active recording, so that code which asks before it records sends its data here.
    bool isRecording() override { return true; }

    std::vector<std::string> actions;
    int flushes = 0;
};

} // namespace

TEST(PreCastSurvTab, AcceptRecordsTheFitGridsAndTheTablesForTheReleaseTest) {
    QueueFolder queue;
    SurveyProject project;
    RecordingEngine engine;
    project.model.m_settings.m_relTestEngine = &engine;
    PaneHost host(project);
    host.pane->prepareStep(project.segment);
    host.pane->onCommand(CYPreCastId_SetIdeal);
    // Drops whatever prepareStep and the setting of planned values have recorded, so the list
    // starts with the first action of the accept.
    engine.actions.clear();
    ASSERT_TRUE(host.accept());
    const std::string table = std::to_string(AiGTE_SetTable) + " ";
    const std::vector<std::string> expected = {
        table + "MouldFitGridNotWeight ",
        table + "ConBHFitGridNotWeight ",
        table + "CYGlobPosStepItemsTable 5,6,7,8",
        table + "CYGlobLineStepItemsTable 9,10,11,12,13,14,15",
        table + "CYTargLineStepItemsTable 10,11,12,13,9,14,15,16",
    };
    // Further actions may follow, so only the beginning is compared. The ASSERT keeps begin() +
    // expected.size() within the recorded list.
    ASSERT_GE(engine.actions.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(engine.actions.begin(), engine.actions.begin() + expected.size()), expected);
    EXPECT_GE(engine.flushes, 1);
    // The engine is destroyed before the project, so the settings must not keep its address.
    project.model.m_settings.m_relTestEngine = nullptr;
}

TEST(PreCastSurvey, SegmentPartTakesItsJointSystemsFromTheConjugateFit) {
    SurveyProject project;
    PaneHost host(project);
    host.pane->prepareStep(project.segment);
    PreCastSegSurveyBase& base = *host.pane;
    const CPLocSystem3D G0 = motion(1.0, AiPoint3D(1.0, 2.0, 0.0));
    const CPLocSystem3D G1 = motion(1.2, AiPoint3D(1.0, 2.1, 0.0));
    // Both systems are set by hand and no fit is run. The parts can then be checked against exact
    // values down to 1e-12.
    base.m_conjFit.m_preFitSystem = motion(-3.0, AiPoint3D(4.0, 0.0, 0.5));
    base.m_conjFit.m_fittedSystem = motion(-2.5, AiPoint3D(4.0, 0.1, 0.5));
    // A is the conjugate joint seen from the cast system before the fit, B the same after it. The
    // turns differ by 4 degrees about z for A (-3.0 against 1.0) and by 3.7 for B (-2.5 against
    // 1.2), so a mix-up would show.
    const CPLocSystem3D A = cpRelativeSystem(base.m_conjFit.m_preFitSystem, G0);
    const CPLocSystem3D B = cpRelativeSystem(base.m_conjFit.m_fittedSystem, G1);
    const CPLocSystem3D identity, turned = cpTurnedSystem(identity);
    struct Case {
        int type;
        int slot;
        int partType;
        CPLocSystem3D stPre, enPre, stPost, enPost;
    };
    // Cast down, the segment starts at its own system and ends at the conjugate joint. Cast up,
    // the ends change places and both systems are turned. Built types use slot 3, base types slot
    // 2.
    const Case cases[] = {
        {FinSegType_BuiltDown, 3, CYGenSegType_CastDown, identity, A, identity, B},
        {FinSegType_BuiltUp, 3, CYGenSegType_CastUp, cpTurnedSystem(A), turned, cpTurnedSystem(B), turned},
        {FinSegType_BaseDown, 2, CYGenSegType_CastDown, identity, A, identity, B},
        {FinSegType_BaseUp, 2, CYGenSegType_CastUp, cpTurnedSystem(A), turned, cpTurnedSystem(B), turned},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        project.segment->m_type = c.type;
        // Both slots are cleared, so that a part left over from the previous case cannot pass for
        // the result of this one.
        base.m_report.m_parts[2] = CYGenSegData();
        base.m_report.m_parts[3] = CYGenSegData();
        base.buildPreCastReportParts(G0, G1, nullptr);
        const CYGenSegData& part = base.m_report.m_parts[c.slot];
        EXPECT_EQ(part.m_type, c.partType);
        EXPECT_EQ(part.m_systemsValid, 2);
        expectSystemNear(part.m_sysStPre, c.stPre, 1e-12);
        expectSystemNear(part.m_sysEnPre, c.enPre, 1e-12);
        expectSystemNear(part.m_sysStPost, c.stPost, 1e-12);
        expectSystemNear(part.m_sysEnPost, c.enPost, 1e-12);
        // The conjugate part itself does not depend on the segment type: its start systems are A
        // and B in every case.
        expectSystemNear(base.m_report.m_parts[1].m_sysStPre, A, 1e-12);
        expectSystemNear(base.m_report.m_parts[1].m_sysStPost, B, 1e-12);
    }
}

TEST(CYPreCastSegSurveyDialog, StationChangeInvalidatesTheFitsTheUpdateTickDoesNot) {
    SurveyProject project;
    CYPreCastSegSurveyDialog dialog(guiTest::hostFrame(), project.segment, &project.model, mouldRefOf(project),
                                    &project.model.m_castYard.m_surveyStations, nullptr, nullptr);
    dialog.buildLayout();
    // The flags are set by hand as if both fits had been done, so that a reset can be told from a
    // fit that never ran.
    dialog.m_validMouldFit = 1;
    dialog.m_validConjFit = 1;
    dialog.paramChanged("TickUpdateMould_Name");
    EXPECT_EQ(dialog.m_validMouldFit, 1);
    EXPECT_EQ(dialog.m_validConjFit, 1);
    const std::vector<std::string> before = meas(dialog.m_mouldFit.m_fitGrid);
    std::vector<std::string> plannedBefore;
    for (int row = 0; row < dialog.m_mouldFit.rowCount(); ++row)
        plannedBefore.push_back(text(dialog.m_mouldFit.m_fitGrid->cellText(row, CYFitMouldCol_Pre)));
    // Picks whichever of the two stations is not selected, so the call below reports a real change
    // whatever the dialog starts with.
    dialog.m_surveyStationName = dialog.m_surveyStationName == "ST1" ? "Casting Yard" : "ST1";
    dialog.paramChanged("Mould_SurvName");
    EXPECT_EQ(dialog.m_validMouldFit, 0);
    EXPECT_EQ(dialog.m_validConjFit, 0);
    // The planned position is shown in the station's frame and so changes with the station. The
    // measured texts must stay as they were, since they are the user's input.
    EXPECT_NE(text(dialog.m_mouldFit.m_fitGrid->cellText(0, CYFitMouldCol_Pre)), plannedBefore[0]);
    EXPECT_EQ(meas(dialog.m_mouldFit.m_fitGrid), before);
}
