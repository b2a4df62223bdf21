/*
 * Tests the survey of a segment after casting, through the pane shown as a step of a larger
 * sequence and through the modal dialog. The tests share one path: SurveyProject builds a model
 * with known control points, typeMoved writes into the fit grid the values those points would have
 * after a known motion M, the fit is run, and accepting stores a named set in the segment. The
 * stored system must then equal the casting system composed with M, and setting out must use it
 * while that set is the chosen one. Message and text windows are answered by an AiPromptScript,
 * which has to exist before the call that opens them. A step must be prepared before it is fitted,
 * and fitted before it is accepted, unless the segment is not surveyed at all.
 */
#include "ai_gteitem.h"
#include "ai_prompt.h"
#include "ai_reltestengifa.h"
#include "ai_valuectrls.h"
#include "gui_harness.h"
#include "model/cy_aligneval.h"
#include "model/cy_bridge.h"
#include "model/cy_castyard.h"
#include "model/cy_segstate.h"
#include "model/tests/cy_project_fixture.h"
#include "setup/cy_fitmouldgrid.h"
#include "survey/cy_postcastsurveydialog.h"
#include "survey/cy_postcastsurvtab.h"
#include "survey/cy_surveyhost.h"

#include <gtest/gtest.h>
#include <wx/button.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Handed to each AiPromptScript here as its failure callback. ADD_FAILURE is not fatal, so the
// test runs on after the report and later checks still show their results.
void failTest(const char* text) {
    ADD_FAILURE() << text;
}

// Records what the survey hands to the release-test engine.
class RecordingEngine : public DummyTestEngIFA {
public:
    // Joins type and key into one string, so an entry reads like "3 MouldFitGridNotWeight". The
    // data argument is not kept, and without a table tableColumns holds its earlier value.
    void miscAction(int type, const char* key, const char* data, const AiGTETable* table) override {
        actions.push_back(std::to_string(type) + " " + key);
        if (table)
            tableColumns = table->getMaxCol();
    }
    void bufferButtonPressed(int id, const char* name) override { buffered.push_back(std::to_string(id) + " " + name); }
    bool isRecording() override { return recording; }
    bool isRunning() override { return running; }

    // Both flags are plain inputs of a test: they are set before the pane is built and answered
    // through isRecording and isRunning.
    bool recording = false;
    bool running = false;
    std::vector<std::string> actions;
    std::vector<std::string> buffered;
    int tableColumns = 0;
};

// Turned about z, then about the turned x axis, then shifted.
CPLocSystem3D motion(double degZ, double degX, const AiPoint3D& shift) {
    const double a = degZ * kCpPi / 180.0;
    CPLocSystem3D sys;
    // The turn about z is written straight into the y axis: 90 degrees gives (-1, 0, 0). The axis
    // must be set before rotateAroundLocalX, which turns about the x axis resulting from it.
    sys.dirY = AiPoint3D(-std::sin(a), std::cos(a), 0.0);
    sys.dirZ = AiPoint3D(0.0, 0.0, 1.0);
    sys.rotateAroundLocalX(degX);
    // Set after both turns, so the shift is the origin exactly as passed in.
    sys.origin = shift;
    return sys;
}

// Compares the origin and two axes by distance. For the unit axes this is close to the angle
// between them in radians, so 1e-9 limits both metres and radians. A tolerance of 0.0 demands
// identical values.
void expectSystemNear(const CPLocSystem3D& a, const CPLocSystem3D& b, double tol) {
    EXPECT_NEAR(cpDistance(a.origin, b.origin), 0.0, tol);
    EXPECT_NEAR(cpDistance(a.dirY, b.dirY), 0.0, tol);
    EXPECT_NEAR(cpDistance(a.dirZ, b.dirZ), 0.0, tol);
}

// The fixture project, S1 cast in mould M1 (measured from ST1) with six control points of which two were skipped at
// casting; S1 has the set "Post 1", chosen for setting out.
struct SurveyProject {
    SurveyProject() {
        // Has to come first: the lines below change the bridge, segment and station that this call
        // creates.
        cyMakeFixtureProject(model);
        model.m_settings.NumberOfDigits = 9; // what the grids show is what the fit reads
        model.m_settings.m_relTestEngine = &engine;
        segment = bridge().finSegmentAt(1);
        // Drops the control points already there, so the grid rows depend only on the six points
        // below.
        segment->sub(0).m_cps.clear();
        // Without CP1 and CP4 there remain CP0, CP2 and CP3, which form a triangle at height 1,
        // and CP5 at height 2. Four points that do not lie in one plane determine all six parts of
        // a motion.
        const AiPoint3D local[6] = {AiPoint3D(0, -1, 1), AiPoint3D(0, 1, 1),     AiPoint3D(3, -1, 1),
                                    AiPoint3D(3, 1, 1),  AiPoint3D(1.5, 0, 0.2), AiPoint3D(1.5, 0, 2)};
        for (int i = 0; i < 6; ++i) {
            ControlPoint3D* cp = segment->sub(0).m_cps.appendNew();
            cp->m_name.appendFormat("CP%d", i);
            cp->m_posReal = local[i];
            cp->m_posRealSkipped = i == 1 || i == 4;
        }
        // The station is both turned and shifted against the yard, so a value left in the wrong
        // frame differs clearly from the right one and the fit no longer gives the expected
        // system.
        station()->m_sys = motion(30.0, 0.0, AiPoint3D(-5.0, -5.0, 1.6));
    }

    BridgeInfo& bridge() { return model.m_bridges.first()->item; }
    CYSurveyStation* station() { return &model.m_castYard.m_surveyStations.first()->item; }

    // The measured values of a fit grid for a segment moved by M, typed in the shown station's frame and units;
    // every row fitted.
    void typeMoved(PostCastSegSurveyBase& host, const CPLocSystem3D& M) {
        // May be null; the points are then typed in the coordinates they already have.
        const CPLocSystem3D* frame = host.stationSystem();
        int row = 0;
        // Relies on the grid rows having the same order as m_points; row counts along with the
        // loop.
        for (const CYNamedPoint& p : host.m_fit.m_points) {
            AiPoint3D shown = cpLocalToGlobal(p.m_pos, M);
            AiPoint3D planned = p.m_pos;
            if (frame) {
                // Both positions go into the station's frame before they are subtracted, so a
                // difference is given along the station's axes. With ST1 turned by 30 degrees, a
                // yard shift of (0.01, 0, 0) becomes about (0.00866, -0.005, 0).
                shown = cpGlobalToLocal(shown, *frame);
                planned = cpGlobalToLocal(planned, *frame);
            }
            // With the setting at 0 the grid expects the deviation from the planned position,
            // otherwise the position itself.
            if (model.m_settings.TypeOfInMeas == 0)
                shown = cpVecSub(shown, planned);
            // Units are converted last, because the frames and the subtraction work in the model's
            // own units.
            shown = model.m_settings.toUnitsVec(shown);
            AIString x, y, z;
            // Twelve decimals keep the rounding of the text far below the 1e-9 that the tests
            // allow for the fitted system.
            x.appendFormat("%.12f", shown.x);
            y.appendFormat("%.12f", shown.y);
            z.appendFormat("%.12f", shown.z);
            host.m_fit.m_fitGrid->setFitModeText(row, "fit all");
            // The row advances only here, after the fit mode and the values have both gone to the
            // same row.
            host.m_fit.m_fitGrid->setMeasTexts(x.text(), y.text(), z.text(), row++);
        }
    }

    // Declared before model, which keeps a pointer to it: members are destroyed in reverse order,
    // so the engine outlives the model.
    RecordingEngine engine;
    CYTestHistory history;
    CYCumulData model;
    // Points into model and is not owned. It becomes invalid if the segment is removed from the
    // bridge.
    FinSegment* segment = nullptr;
};

struct PaneHost {
    // The pane works on the project's model, so the project has to be declared before the host and
    // outlive it.
    explicit PaneHost(SurveyProject& project) {
        frame = new wxFrame(nullptr, wxID_ANY, "survey", wxDefaultPosition, wxSize(900, 900));
        pane = new PostCastSurvTab(frame, &project.model);
        frame->Show();
    }
    // Destroying the frame takes the pane with it as its child window, so the pane is not deleted
    // separately.
    ~PaneHost() { frame->Destroy(); }

    // "Fit system" with the text window answered.
    bool fit() {
        // The script exists only during this call. A caller that expects a message afterwards, for
        // instance from acceptStep, needs a script of its own.
        AiPromptScript script(failTest);
        script.answer(AiPrompt_TextView, 5100);
        pane->onCommand(CYPostCastId_FitSystem);
        // When the fit fails, the text window holds the reason, and it is added to the test
        // output.
        if (!pane->m_validFit && script.shown().first())
            ADD_FAILURE() << script.shown().first()->text.text();
        return pane->m_validFit != 0;
    }

    wxFrame* frame;
    PostCastSurvTab* pane;
};

// A vector of strings can be compared whole and is printed by gtest when it differs, which the
// linked list does not offer.
std::vector<std::string> lines(const AIStringList& list) {
    std::vector<std::string> out;
    for (const AIStringListItem* i = list.first(); i; i = i->next)
        out.push_back(i->text.text());
    return out;
}

std::vector<std::string> rowNames(CYFitMouldTable* table) {
    std::vector<std::string> names;
    for (int row = 0; row < table->rowCount(); ++row) {
        AIString name;
        table->getRowName(row, name);
        names.push_back(name.text());
    }
    return names;
}

} // namespace

// ---- the known motion: stored system, setting out from it ----------------------------------------------------------

TEST(PostCastSurvey, FitOfAKnownMotionIsStoredAndSetsOutTheNextSegments) {
    struct Case {
        const char* station;
        int weighted;
        int units;
        // Copied to TypeOfInMeas: 1 types positions, 0 types deviations from the planned
        // positions.
        int absolute;
    };
    // The first case is the plain one. The others bring in the yard as station, weights, and
    // deviations in place of positions, while the units change between metres and millimetres.
    const Case cases[] = {
        {"ST1", 0, CYUnits_Metres, 1},
        {"Casting Yard", 0, CYUnits_Millimetres, 1},
        {"ST1", 1, CYUnits_Millimetres, 1},
        {"ST1", 0, CYUnits_Metres, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.station) + " weighted " + std::to_string(c.weighted) + " units " +
                     std::to_string(c.units) + " absolute " + std::to_string(c.absolute));
        SurveyProject project;
        project.model.m_settings.FitMouldWithWeight = c.weighted;
        project.model.m_settings.TypeOfUnits = c.units;
        project.model.m_settings.TypeOfInMeas = c.absolute;
        project.segment->m_surveName = c.station;
        PaneHost host(project);
        host.pane->prepareStep(project.segment);
        // A result of 0 means that the segment takes part in the survey. The check is fatal
        // because there would be no fit to test otherwise.
        ASSERT_EQ(host.pane->skipInput(), 0);
        ASSERT_EQ(host.pane->fitGrid()->hasWeights(), c.weighted != 0);

        const CPLocSystem3D M = motion(2.5, 0.4, AiPoint3D(0.02, -0.013, 0.004));
        project.typeMoved(*host.pane, M);
        ASSERT_TRUE(host.fit());
        project.segment->m_surNameToSOCh.clear(); // the pane's set becomes the chosen one whatever was chosen
        ASSERT_TRUE(host.pane->acceptStep());

        // M is given in yard coordinates and acts on the segment where it was cast, so the casting
        // system is the first argument and M is applied after it.
        const CPLocSystem3D expected = cpComposeSystems(project.segment->m_sysCastInCastYard, M);
        const PostCastSurvey& set = project.segment->m_segSurveys.first()->item;
        expectSystemNear(set.m_sys, expected, 1e-9);
        // The fixture's set "Post 1" is overwritten, so the count stays at one.
        EXPECT_EQ(project.segment->m_segSurveys.count(), 1);
        EXPECT_STREQ(project.segment->m_surNameToSOCh.text(), "Post 1");
        expectSystemNear(project.segment->yardCastSystem(), expected, 1e-9);
        // Six control points less the two skipped at casting.
        EXPECT_EQ(set.m_points.count(), 4);

        // The next segment on a long line starts from the surveyed system, as if the segment had been cast there.
        FinSegTrunc next(2, 1);
        next.m_finSegPre = project.segment;
        next.m_type = FinSegType_BuiltUp;
        next.m_sysSOEnd.origin = AiPoint3D(3.0, 0.0, 0.0);
        CYMouldRef ref;
        for (CYMould& mould : project.model.m_castYard.m_moulds)
            if (mould.m_name == "LL1")
                ref.setMould(&mould, nullptr);
        CPLocSystem3D fromSurvey, fromCast;
        ASSERT_TRUE(cyLongLineBulkheadSystem(fromSurvey, ref, next, CYJointBHAlign()));
        // Reference result: with no set chosen, the segment's own casting system counts. Putting
        // the expected system there simulates a segment really cast in the surveyed place, and
        // both ways must give the same bulkhead.
        project.segment->m_surNameToSOCh.clear();
        const CPLocSystem3D cast = project.segment->m_sysCastInCastYard;
        project.segment->m_sysCastInCastYard = expected;
        ASSERT_TRUE(cyLongLineBulkheadSystem(fromCast, ref, next, CYJointBHAlign()));
        // Puts the true casting system back, so the project is left as it was before the
        // comparison.
        project.segment->m_sysCastInCastYard = cast;
        expectSystemNear(fromSurvey, fromCast, 1e-9);
    }
}

// ---- the pane ------------------------------------------------------------------------------------------------------

TEST(PostCastSurvTab, OffersTheMeasuredControlPointsAndReadsStoredPointsBack) {
    SurveyProject project;
    PaneHost host(project);
    host.pane->prepareStep(project.segment);
    FitMouldVirtualGrid* grid = host.pane->fitGrid();
    // Points skipped at casting are never offered.
    EXPECT_EQ(rowNames(grid), (std::vector<std::string>{"CP0", "CP2", "CP3", "CP5"}));
    // The pane has two grids and shows the one that matches FitMouldWithWeight, here the one
    // without weights.
    EXPECT_TRUE(grid->IsShown());
    EXPECT_FALSE(host.pane->weightGrid()->IsShown());
    AIString station;
    EXPECT_TRUE(host.pane->getComboText("Mould_SurvName", &station));
    EXPECT_STREQ(station.text(), "ST1");
    EXPECT_STREQ(host.pane->findLabelCtrl("Units_Name")->GetValue().utf8_str().data(), "[mm]");
    EXPECT_STREQ(host.pane->findLabelCtrl("Survey_Name")->GetValue().utf8_str().data(), "Post 1");

    project.typeMoved(*host.pane, motion(1.0, 0.0, AiPoint3D(0.01, 0.0, 0.0)));
    // Must follow typeMoved, which sets each row to "fit all". Row 1 is CP2, as CP1 is not
    // offered.
    grid->setFitModeText(1, "skip z");
    ASSERT_TRUE(host.fit());
    // Collects four texts per row, the fit mode and then x, y and z, so index i belongs to row i /
    // 4 and i % 4 == 0 is a mode.
    auto cells = [grid] {
        std::vector<std::string> texts;
        for (int row = 0; row < grid->rowCount(); ++row)
            for (int col = CYFitMouldCol_Skip; col <= CYFitMouldCol_Meas + 2; ++col)
                texts.push_back(grid->cellText(row, col).text());
        return texts;
    };
    std::vector<std::string> typed = cells();
    // Index 7 is 1 * 4 + 3, the z cell of row 1.
    typed[7].clear(); // z of the "skip z" row is not measured
    ASSERT_TRUE(host.pane->acceptStep());
    // The second stored point is CP2, the row that was set to "skip z".
    EXPECT_EQ(project.segment->m_segSurveys.first()->item.m_points.first()->next->item.m_skip, CYFitMode_SkipZ);

    // Preparing again (a correction of the step) shows the stored set in the grid's row order.
    host.pane->prepareStep(project.segment);
    const std::vector<std::string> shown = cells();
    ASSERT_EQ(shown.size(), typed.size());
    for (size_t i = 0; i < shown.size(); ++i) {
        // Modes and empty cells must match as text. Numbers are compared by value, because the
        // typed text has twelve decimals and the pane may write the same value with fewer.
        if (i % 4 == 0 || typed[i].empty())
            EXPECT_EQ(shown[i], typed[i]) << i;
        else
            EXPECT_NEAR(std::atof(shown[i].c_str()), std::atof(typed[i].c_str()), 1e-9) << i;
    }
    // Lets pending paint and layout events run first, so the picture shows the filled grid.
    guiTest::flushEvents();
    guiTest::saveScreenshot(host.frame, "postcast_pane.png");
}

TEST(PostCastSurvTab, AcceptNeedsAValidFitOfThisSegment) {
    SurveyProject project;
    PaneHost host(project);
    FinSegment* other = project.bridge().finSegmentAt(0);
    ASSERT_NE(other, nullptr);
    host.pane->prepareStep(project.segment);
    // The values and the fit belong to project.segment. Preparing the other segment below has to
    // discard the fit although the pane is the same object.
    project.typeMoved(*host.pane, motion(0.0, 0.0, AiPoint3D(0.0, 0.0, 0.01)));
    ASSERT_TRUE(host.fit());
    // A fit of the previous segment never counts for the next.
    host.pane->prepareStep(other);
    {
        AiPromptScript script(failTest);
        script.answer(AiPrompt_Message, 5100);
        EXPECT_FALSE(host.pane->acceptStep());
        ASSERT_EQ(lines(script.shown()).size(), 1u);
        EXPECT_NE(std::string(script.shown().first()->text.text()).find("Either commit valid fit or skip this dialog!"),
                  std::string::npos);
    }
    // The refused accept added no set; the one counted was there before.
    EXPECT_EQ(other->m_segSurveys.count(), 1);

    // A failed fit leaves the flag clear: nothing measured yet.
    host.pane->prepareStep(project.segment);
    // Preparing the segment again cleared the flag set by the earlier fit, so a 0 below shows that
    // the failed fit did not set it.
    AiPromptScript script(failTest);
    script.answer(AiPrompt_TextView, 5100);
    host.pane->onCommand(CYPostCastId_FitSystem);
    EXPECT_EQ(host.pane->m_validFit, 0);
    EXPECT_NE(std::string(script.shown().first()->text.text()).find("Error occured on fitting bulkhead system"),
              std::string::npos);
}

TEST(PostCastSurvTab, SegmentCastWithoutMouldIsNotSurveyed) {
    SurveyProject project;
    // The name "Local" counts as cast without a mould. The dialog test further down uses an empty
    // name to the same effect.
    project.segment->m_mouldName = "Local";
    PaneHost host(project);
    host.pane->prepareStep(project.segment);
    EXPECT_EQ(host.pane->skipInput(), 1);
    EXPECT_FALSE(host.pane->fitButton()->IsEnabled());
    EXPECT_FALSE(host.pane->fitGrid()->IsEnabled());
    // No answer is queued, since accepting must succeed without a prompt. The step can go on, yet
    // nothing is added to the segment.
    AiPromptScript script(failTest);
    EXPECT_TRUE(host.pane->acceptStep());
    EXPECT_EQ(project.segment->m_segSurveys.count(), 1);
    EXPECT_EQ(lines(script.shown()).size(), 0u);
    // Preparing without a segment only resets the flags.
    host.pane->prepareStep(nullptr);
    EXPECT_EQ(host.pane->skipInput(), 0);
}

TEST(PostCastSurvTab, EditsAfterAFitKeepTheLastSuccessfulFit) {
    SurveyProject project;
    PaneHost host(project);
    host.pane->prepareStep(project.segment);
    const CPLocSystem3D M = motion(1.5, 0.0, AiPoint3D(0.01, 0.02, 0.0));
    project.typeMoved(*host.pane, M);
    ASSERT_TRUE(host.fit());
    // A station change moves the planned values, a grid edit changes a row; the fit flag stays.
    project.segment->m_surveName = "Casting Yard";
    host.pane->setComboText("Mould_SurvName", "Casting Yard");
    host.pane->paramChanged("Mould_SurvName");
    host.pane->gridChanged("MouldFitGridNotWeight");
    EXPECT_EQ(host.pane->m_validFit, 1);
    ASSERT_TRUE(host.pane->acceptStep());
    // The system still comes from the fit made with ST1, while the station name stored with it is
    // the one selected at the time of accepting. M is given in the yard, so the station does not
    // alter the expected value.
    expectSystemNear(project.segment->m_segSurveys.first()->item.m_sys,
                     cpComposeSystems(project.segment->m_sysCastInCastYard, M), 1e-9);
    EXPECT_STREQ(project.segment->m_segSurveys.first()->item.m_surStaName.text(), "Casting Yard");
}

TEST(PostCastSurvTab, RecordsTheGridAndBuffersTheFitButtonForTheReleaseTest) {
    struct Case {
        int weighted;
        int columns;
    };
    // Without weights the recorded table has the fit mode and three measured values, 4 columns;
    // with weights it has three more, 7.
    for (const Case& c : {Case{0, 4}, Case{1, 7}}) {
        SurveyProject project;
        project.model.m_settings.FitMouldWithWeight = c.weighted;
        project.engine.recording = true;
        project.engine.running = true; // no text window while a test runs
        PaneHost host(project);
        host.pane->prepareStep(project.segment);
        project.typeMoved(*host.pane, motion(0.5, 0.0, AiPoint3D()));
        AiPromptScript script(failTest);
        EXPECT_TRUE(host.pane->onCommand(CYPostCastId_FitSystem));
        EXPECT_EQ(lines(script.shown()).size(), 0u);
        // Exactly one entry: pressing the button records the grid once, and neither preparing the
        // step nor typing the values records anything.
        ASSERT_EQ(project.engine.actions.size(), 1u);
        EXPECT_EQ(project.engine.actions[0],
                  std::string("3 ") + (c.weighted ? "MouldFitGridHasWeight" : "MouldFitGridNotWeight"));
        EXPECT_EQ(project.engine.tableColumns, c.columns);
        // The button press is reported separately from the table, through bufferButtonPressed.
        EXPECT_EQ(project.engine.buffered, (std::vector<std::string>{"1 FitSys"}));
    }
}

// ---- names ---------------------------------------------------------------------------------------------------------

TEST(PostCastSurvey, NamesAreTrimmedAndUniquePerSegment) {
    struct Case {
        const char* typed;
        bool stored;
        // Null when the name is accepted; otherwise the exact text of the message that refuses it.
        const char* message;
    };
    // The name is trimmed before it is compared, so " Post 1 " collides with "Post 1" and blanks
    // alone count as no name. The comparison respects case, so "post 1" is a different name.
    const Case cases[] = {
        {"  ", false, "Please set a name to the segment survey!"},
        {" Post 1 ", false, "Name is alread in use, please choose another name!"},
        {"post 1", true, nullptr},
        {"  Post 2\t", true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        SurveyProject project;
        CYPostCastSegSurveyDialog dialog(guiTest::hostFrame(), project.segment, &project.model, nullptr,
                                         &project.engine);
        dialog.buildLayout();
        // The proposed number is the count of existing sets plus one, here 1 + 1.
        EXPECT_STREQ(dialog.m_surveyName.text(), "Post-cast survey 2");
        project.typeMoved(dialog, motion(0.3, 0.0, AiPoint3D()));
        AiPromptScript script(failTest);
        script.answer(AiPrompt_TextView, 5100);
        // The fit comes before the name check, because a dialog without a valid fit is refused
        // with a different message.
        dialog.fitPostCastMouldSystem(CYPostCastId_FitSystem);
        dialog.m_surveyName = c.typed;
        // The answer is queued only for the cases that should be refused, so a message in the
        // other cases finds none waiting.
        if (c.message)
            script.answer(AiPrompt_Message, 5100);
        EXPECT_EQ(dialog.acceptDialog(), c.stored);
        EXPECT_EQ(project.segment->m_segSurveys.count(), c.stored ? 2 : 1);
        // The fit's text window was shown first, so the refusal is the last entry.
        if (c.message)
            EXPECT_STREQ(lines(script.shown()).back().c_str(), c.message);
        AIString trimmed(c.typed);
        trimmed.trim();
        if (c.stored)
            EXPECT_STREQ(project.segment->m_segSurveys.last()->item.m_name.text(), trimmed.text());
    }
    // The edited set's own name is no duplicate.
    SurveyProject project;
    CYPostCastSegSurveyDialog dialog(guiTest::hostFrame(), project.segment, &project.model,
                                     &project.segment->m_segSurveys.first()->item, &project.engine);
    dialog.buildLayout();
    project.typeMoved(dialog, motion(0.3, 0.0, AiPoint3D()));
    AiPromptScript script(failTest);
    script.answer(AiPrompt_TextView, 5100);
    dialog.fitPostCastMouldSystem(CYPostCastId_FitSystem);
    EXPECT_TRUE(dialog.acceptDialog());
    EXPECT_EQ(project.segment->m_segSurveys.count(), 1);
}

// ---- the dialog ----------------------------------------------------------------------------------------------------

TEST(CYPostCastSegSurveyDialog, SetOutTickChoosesTheSetForSettingOut) {
    SurveyProject project;
    // Points at the stored set itself, which the dialog edits in place when it is accepted.
    PostCastSurvey* chosen = &project.segment->m_segSurveys.first()->item;
    const CPLocSystem3D M = motion(-1.0, 0.2, AiPoint3D(0.0, 0.01, 0.0));
    // Editing the chosen set: ticked at start; unticked and OK clears the choice.
    {
        CYPostCastSegSurveyDialog dialog(guiTest::hostFrame(), project.segment, &project.model, chosen,
                                         &project.engine);
        dialog.buildLayout();
        // The functions in the list run in order while the dialog is modal. The last one has to
        // close it, or runModal would not return.
        int result =
            guiTest::runModal(dialog, {
                                          [&](wxDialog&) {
                                              EXPECT_EQ(dialog.m_useForSetOut, 1);
                                              EXPECT_TRUE(dialog.findCheckCtrl("survToSetoutChld")->IsChecked());
                                              project.typeMoved(dialog, M);
                                              AiPromptScript script(failTest);
                                              script.answer(AiPrompt_TextView, 5100);
                                              guiTest::pressButton(&dialog, CYPostCastId_FitSystem);
                                              // The box starts ticked, so one click removes the
                                              // tick.
                                              guiTest::clickCheckBox(dialog.findCheckCtrl("survToSetoutChld"));
                                          },
                                          [](wxDialog& d) { guiTest::saveScreenshot(&d, "postcast_dialog.png"); },
                                          [](wxDialog& d) { guiTest::pressButton(&d, wxID_OK); },
                                      });
        EXPECT_EQ(result, wxID_OK);
    }
    EXPECT_TRUE(project.segment->m_surNameToSOCh.isEmpty());
    AIString name;
    EXPECT_FALSE(project.segment->surveyForSetOut(name));
    // With no set chosen the casting system is returned unchanged, hence the tolerance of 0.0,
    // although the set itself still exists with its new fit.
    expectSystemNear(project.segment->yardCastSystem(), project.segment->m_sysCastInCastYard, 0.0);

    // A new set with the tick becomes the chosen one; the edited set's system was the start of its fit.
    CYPostCastSegSurveyDialog dialog(guiTest::hostFrame(), project.segment, &project.model, nullptr, &project.engine);
    dialog.buildLayout();
    int result = guiTest::runModal(dialog, {
                                               [&](wxDialog&) {
                                                   EXPECT_EQ(dialog.m_useForSetOut, 0);
                                                   // A set that has not been stored yet cannot be
                                                   // deleted, so the button is not created.
                                                   EXPECT_EQ(dialog.FindWindow(CYPostCastId_Delete), nullptr);
                                                   project.typeMoved(dialog, M);
                                                   AiPromptScript script(failTest);
                                                   script.answer(AiPrompt_TextView, 5100);
                                                   guiTest::pressButton(&dialog, CYPostCastId_FitSystem);
                                                   guiTest::clickCheckBox(dialog.findCheckCtrl("survToSetoutChld"));
                                               },
                                               [](wxDialog& d) { guiTest::pressButton(&d, wxID_OK); },
                                           });
    EXPECT_EQ(result, wxID_OK);
    EXPECT_STREQ(project.segment->m_surNameToSOCh.text(), "Post-cast survey 2");
    expectSystemNear(project.segment->yardCastSystem(), cpComposeSystems(project.segment->m_sysCastInCastYard, M),
                     1e-9);
}

TEST(CYPostCastSegSurveyDialog, DeleteClearsTheChoiceOfTheDeletedSetOnly) {
    // The name field is changed before Delete: the choice follows the deleted set's stored name, not the field.
    struct Case {
        int deleted;       // index of the set deleted
        const char* field; // what the name field holds when Delete is pressed
        const char* choiceAfter;
    };
    const Case cases[] = {
        {0, "Renamed", ""},      // the chosen set, renamed in the field
        {1, "Post 1", "Post 1"}, // another set, the field typed to the chosen set's name
        {0, "Post 1", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        SurveyProject project;
        // Appending a set does not choose it: "Post 1" remains the choice for setting out.
        PostCastSurvey* second = project.segment->m_segSurveys.appendNew();
        second->m_name = "Post 2";
        PostCastSurvey* target = c.deleted == 0 ? &project.segment->m_segSurveys.first()->item : second;
        CYPostCastSegSurveyDialog dialog(guiTest::hostFrame(), project.segment, &project.model, target,
                                         &project.engine);
        AiPromptScript script(failTest);
        script.answer(AiPrompt_YesNo, 5100);
        dialog.buildLayout();
        // One step is enough, because a confirmed Delete closes the dialog by itself with wxID_OK.
        int result = guiTest::runModal(dialog, {
                                                   [&](wxDialog&) {
                                                       guiTest::setText(dialog.findLabelCtrl("Survey_Name"), c.field);
                                                       guiTest::pressButton(&dialog, CYPostCastId_Delete);
                                                   },
                                               });
        EXPECT_EQ(result, wxID_OK);
        EXPECT_EQ(project.segment->m_segSurveys.count(), 1);
        EXPECT_STREQ(project.segment->m_surNameToSOCh.text(), c.choiceAfter);
        if (!*c.choiceAfter)
            expectSystemNear(project.segment->yardCastSystem(), project.segment->m_sysCastInCastYard, 0.0);
        // Proves that the question was really asked: an unused answer would remain.
        EXPECT_EQ(script.remaining(), 0);
    }
}

TEST(CYPostCastSegSurveyDialog, NoAnswerYesKeepsTheSet) {
    SurveyProject project;
    CYPostCastSegSurveyDialog dialog(guiTest::hostFrame(), project.segment, &project.model,
                                     &project.segment->m_segSurveys.first()->item, &project.engine);
    AiPromptScript script(failTest);
    // The test above deletes with 5100; this is the other answer, and it must leave the set and
    // the choice untouched.
    script.answer(AiPrompt_YesNo, 5101);
    dialog.buildLayout();
    int result = guiTest::runModal(
        dialog, {
                    [&](wxDialog&) { guiTest::pressButton(&dialog, CYPostCastId_Delete); },
                    [&](wxDialog&) {
                        EXPECT_TRUE(dialog.IsShown());
                        // The outer script has used its only answer on the Delete question, so the
                        // refusal of OK gets a script of its own.
                        AiPromptScript ok(failTest);
                        ok.answer(AiPrompt_Message, 5100);
                        guiTest::pressButton(&dialog, wxID_OK); // no fit yet: refused
                        EXPECT_NE(std::string(ok.shown().first()->text.text()).find("cancel this dialog!"),
                                  std::string::npos);
                        guiTest::pressButton(&dialog, wxID_CANCEL);
                    },
                });
    EXPECT_EQ(result, wxID_CANCEL);
    EXPECT_EQ(project.segment->m_segSurveys.count(), 1);
    EXPECT_STREQ(project.segment->m_surNameToSOCh.text(), "Post 1");
}

TEST(CYPostCastSegSurveyDialog, SegmentWithoutMouldOffersOnlyCancel) {
    SurveyProject project;
    // Changed before the dialog is built, as the layout depends on it: without a mould there is no
    // OK button and no tick box.
    project.segment->m_mouldName = "";
    CYPostCastSegSurveyDialog dialog(guiTest::hostFrame(), project.segment, &project.model, nullptr, &project.engine);
    dialog.buildLayout();
    int result = guiTest::runModal(dialog, {
                                               [&](wxDialog& d) {
                                                   EXPECT_FALSE(dialog.surveyEnabled());
                                                   EXPECT_EQ(d.FindWindow(wxID_OK), nullptr);
                                                   EXPECT_NE(d.FindWindow(wxID_CANCEL), nullptr);
                                                   EXPECT_EQ(dialog.findCheckCtrl("survToSetoutChld"), nullptr);
                                                   guiTest::pressButton(&d, wxID_CANCEL);
                                               },
                                           });
    EXPECT_EQ(result, wxID_CANCEL);
    EXPECT_EQ(project.segment->m_segSurveys.count(), 1);
}

// ---- shared helpers of the survey hosts ----------------------------------------------------------------------------

TEST(SurveyHost, StationChoiceAndProposedNames) {
    TTAiList<CYSurveyStation> stations;
    stations.appendNew()->m_name = "A";
    stations.appendNew()->m_name = "Casting Yard";
    AIStringList items;
    // The yard itself heads the list and the stations follow. A station that is also called
    // "Casting Yard" is listed again, and the tag 1 for the current choice goes to that station
    // and not to the first entry.
    cySurveyStationChoices(items, &stations, AIString("Casting Yard"));
    std::vector<std::string> texts;
    std::vector<int> tags;
    for (const AIStringListItem* i = items.first(); i; i = i->next) {
        texts.push_back(i->text.text());
        tags.push_back(i->tag);
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"Casting Yard", "A", "Casting Yard"}));
    EXPECT_EQ(tags, (std::vector<int>{0, 0, 1}));
    // An unknown name gives null, and a known one the address of the system inside the station
    // list, not a copy. The pointer is valid only as long as that station exists.
    EXPECT_EQ(cySurveyStationSystem(&stations, AIString("B")), nullptr);
    EXPECT_EQ(cySurveyStationSystem(&stations, AIString("A")), &stations.first()->item.m_sys);
    // The second argument is the number of existing sets, so 1 proposes number 2 and 0 proposes
    // number 1.
    EXPECT_STREQ(cyProposedSurveySetName(CYSurveySetKind_PostCast, 1).text(), "Post-cast survey 2");
    EXPECT_STREQ(cyProposedSurveySetName(CYSurveySetKind_PreCast, 0).text(), "Pre-cast survey 1");
}

// A measured cell edited into no number after the fit would be stored half converted (in the grid's units): the
// set is refused instead, naming the row.
TEST(PostCastSurvTab, MeasuredCellsThatAreNoNumberAreNotStored) {
    SurveyProject project;
    PaneHost host(project);
    host.pane->prepareStep(project.segment);
    project.typeMoved(*host.pane, motion(0.2, 0.0, AiPoint3D(0.003, 0.0, 0.0)));
    ASSERT_TRUE(host.fit());
    // A copy, taken before the accept, to compare with the stored set afterwards; a reference
    // would follow changes to the set.
    const PostCastSurvey before = project.segment->m_segSurveys.first()->item;
    // The y cell of CP3. "12x" starts with digits, so the whole text has to be checked, not only
    // its beginning. The message counts rows from 1, so index 2 is reported as row 3.
    host.pane->fitGrid()->setCellText(2, CYFitMouldCol_Meas + 1, "12x");
    {
        AiPromptScript script(failTest);
        script.answer(AiPrompt_Message, 5100);
        EXPECT_FALSE(host.pane->acceptStep());
        EXPECT_EQ(lines(script.shown()), (std::vector<std::string>{"Invalid measurement data in row 3"}));
    }
    const PostCastSurvey& after = project.segment->m_segSurveys.first()->item;
    EXPECT_EQ(after.m_points.count(), before.m_points.count());
    expectSystemNear(after.m_sys, before.m_sys, 0.0);
    // A skipped axis is not read.
    host.pane->fitGrid()->setFitModeText(2, "skip y");
    EXPECT_TRUE(host.pane->acceptStep());
}

// The pane's set deleted through the dialog while the step is open: Accept stores a new set, never into the
// deleted one.
TEST(PostCastSurvTab, SetDeletedWhileTheStepIsOpenIsStoredAnew) {
    SurveyProject project;
    PaneHost host(project);
    host.pane->prepareStep(project.segment);
    project.typeMoved(*host.pane, motion(0.2, 0.1, AiPoint3D()));
    ASSERT_TRUE(host.fit());
    // Removes the set behind the pane's back, after the fit, so the pane cannot learn of it from a
    // new prepareStep.
    ASSERT_TRUE(project.segment->m_segSurveys.remove(AIString("Post 1")));
    EXPECT_TRUE(host.pane->acceptStep());
    ASSERT_EQ(project.segment->m_segSurveys.count(), 1);
    // The new set takes the name and the four points still held by the pane.
    EXPECT_STREQ(project.segment->m_segSurveys.first()->item.m_name.text(), "Post 1");
    EXPECT_EQ(project.segment->m_segSurveys.first()->item.m_points.count(), 4);
}
