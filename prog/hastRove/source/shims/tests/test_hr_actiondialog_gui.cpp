/*
 * Drives the corrective action dialog modally with scripted clicks and typed text, then checks its
 * joint pages, wedge calculation, refusals, markers and report sketch. Lambdas handed to the modal
 * loop inspect the live dialog and its working copy, while checks after the loop look at the
 * component or the saved project. The flow tests share a fixture that supplies a marker 1 cm above
 * a control point of the new segment. Their usual order is marker and target, ticked page with
 * shims, Update, Calc or Apply, then Update again, because Calc refuses a shim system that is out
 * of step with the table. Message boxes are answered by a prompt script, so a test also checks
 * which box came up.
 */
#include "ai_prompt.h"
#include "ai_reltestengifa.h"
#include "ai_valuectrls.h"
#include "ai_wxstring.h"
#include "dialogs/hr_dialoghelpers.h"
#include "dialogs/hr_help.h"
#include "dialogs/tests/hr_dialog_fixture.h"
#include "frame/ai_frame.h"
#include "frame/hr_shimreport.h"
#include "gui_harness.h"
#include "model/hr_data.h"
#include "model/hr_sequence.h"
#include "model/tests/hr_test_fixtures.h"
#include "shims/hr_actiondialog.h"
#include "shims/hr_shimcalc.h"
#include "shims/hr_shimwidget.h"
#include "shims/tests/hr_shim_page_host.h"
#include "vt_test_files.h"

#include <gtest/gtest.h>
#include <wx/notebook.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// The cast is unchecked, so pass it just the dialogs that were built here as HrvActionDialog and
// handed to the modal loop.
HrvActionDialog& actionDialogOf(wxDialog& d) {
    return static_cast<HrvActionDialog&>(d);
}

// A null notebook gives an empty list, so a side without pages compares equal to the empty title
// list of a case.
std::vector<std::string> pageTitles(wxNotebook* notebook) {
    std::vector<std::string> titles;
    for (size_t i = 0; notebook && i < notebook->GetPageCount(); ++i)
        titles.push_back(notebook->GetPageText(i).ToStdString());
    return titles;
}

// Records what the dialog tells the release-test engine.
class RecordingEngine : public DummyTestEngIFA {
public:
    // Stored as "push " plus the name, in the same list as the misc calls, so the order between
    // both kinds is kept. The name is appended to a string and must not be null.
    void pushWindow(wxWindow*, AiTERemoteWindowBase*, const char* name) override {
        calls.push_back(std::string("push ") + name);
    }
    // Stored as "misc <type> <key>", for example "misc 3 GridSeg04SideSt"; the third argument and
    // the table are dropped, so tests cannot compare them.
    void miscAction(int type, const char* key, const char*, const AiGTETable*) override {
        calls.push_back("misc " + std::to_string(type) + " " + key);
    }
    // Answers true throughout, so a caller that asks before it reports will report.
    bool isRecording() override { return true; }
    std::vector<std::string> calls;
};

} // namespace

// ---- the pages of a step, on a component of ten segments -------------------------------------------------------

TEST(HRActionDialogGui, PagesLieBesideTheStepAndTheLastStepHasNone) {
    // Titles name the segment on the step's side of the joint, and joint k lies between Seg k+1
    // and Seg k+2. For step 5..6 the first left page is "Seg 5" with joint 3 and the first right
    // page is "Seg 6" with joint 5; joint 4 lies inside the step and gets no page. Pages run
    // outwards from the step, so left joints count down and right joints count up. With step 1..3
    // nothing lies to the left, and joints 0 and 1 are inside the step.
    const struct {
        hrtest::Row rows[2];
        int step;
        std::vector<std::string> left, right;
        std::vector<int> leftJoints, rightJoints;
    } cases[] = {
        {{{"1", "a", "5", "6"}, {"2", "b", "1", "10"}},
         0,
         {"Seg 5", "Seg 4", "Seg 3", "Seg 2"},
         {"Seg 6", "Seg 7", "Seg 8", "Seg 9"},
         {3, 2, 1, 0},
         {5, 6, 7, 8}},
        {{{"1", "a", "1", "3"}, {"2", "b", "1", "10"}},
         0,
         {},
         {"Seg 3", "Seg 4", "Seg 5", "Seg 6", "Seg 7", "Seg 8", "Seg 9"},
         {},
         {2, 3, 4, 5, 6, 7, 8}},
        // The last step, a step beyond the steps and a step over all segments: no side at all.
        {{{"1", "a", "5", "6"}, {"2", "b", "1", "10"}}, 1, {}, {}, {}, {}},
        {{{"1", "a", "5", "6"}, {"2", "b", "1", "10"}}, 5, {}, {}, {}, {}},
        {{{"1", "a", "1", "10"}, {"2", "b", "1", "10"}}, 0, {}, {}, {}, {}},
    };
    // Each case gets its own model and dialog, so no sequence or working copy carries over to the
    // next one.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "step " << c.step << " rows " << c.rows[0].i0 << ".." << c.rows[0].i1);
        HrvData model;
        AComponent* compo = model.addComponent(hrtest::makeLine("C", 10));
        AIString error;
        ASSERT_TRUE(validateConstructionSequence(nullptr, compo, hrtest::makeRaw(*compo, c.rows), error, 0, false, -1));
        HrvActionDialog dialog(guiTest::hostFrame(), &model, compo, c.step, nullptr, false);
        dialog.buildLayout();
        guiTest::runModal(
            dialog,
            {[&](wxDialog& d) {
                 HrvActionDialog& a = actionDialogOf(d);
                 EXPECT_EQ(pageTitles(a.notebook(0)), c.left);
                 EXPECT_EQ(pageTitles(a.notebook(1)), c.right);
                 for (int side = 0; side < 2; ++side) {
                     const std::vector<int>& joints = side == 0 ? c.leftJoints : c.rightJoints;
                     // The count is asserted before the loop so that page() is not asked for an
                     // index beyond the pages. A failed assertion leaves just this lambda.
                     ASSERT_EQ(a.jointCount(side), static_cast<int>(joints.size()));
                     for (size_t i = 0; i < joints.size(); ++i)
                         EXPECT_EQ(a.page(side, static_cast<int>(i))->definition(), a.workingCopy().joint(joints[i]))
                             << "the page edits the working copy's joint";
                 }
                 // The sketch needs pages on at least one side, whereas the left calculation panel
                 // depends on the left side alone. In the 1..3 case the sketch exists and the left
                 // panel does not.
                 const bool any = !c.left.empty() || !c.right.empty();
                 EXPECT_EQ(a.sketch() != nullptr, any);
                 EXPECT_EQ(a.calcWidget(0) != nullptr, !c.left.empty());
                 EXPECT_NE(d.FindWindow(HR_ACTION_UPDATE_ID), nullptr);
                 if (c.left.empty()) {
                     // No page to calculate for: a box, but nothing breaks.
                     AiPromptScript script(hrFailOnPrompt);
                     script.answer(AiPrompt_Message, 5100);
                     // Side 0 has no pages here and 2 is neither left nor right; both requests
                     // must come back false instead of reaching for a page.
                     EXPECT_FALSE(a.preCalculateShims(0));
                     EXPECT_FALSE(a.preCalculateShims(2));
                     a.applyShims(0);
                     ASSERT_NE(script.captions().first(), nullptr);
                     EXPECT_STREQ(script.captions().first()->text.text(), "Internal error");
                 }
             },
             hrPress(wxID_CANCEL)});
    }
}

// The component has no construction sequence and the dialog is read-only, so the help button has
// to work without any joint page.
TEST(HRActionDialogGui, HelpOpensTheCorrectiveActionTopic) {
    HrvData model;
    AComponent* compo = model.addComponent(hrtest::makeLine("C", 3));
    // A manual that cannot be opened: the message names the address with the topic.
    hrHelpData().manualPath = "/nonexistent/hastRove.chm";
    AiPromptScript script(hrFailOnPrompt);
    script.answer(AiPrompt_Message, 5100);
    HrvActionDialog dialog(guiTest::hostFrame(), &model, compo, 0, nullptr, true);
    dialog.buildLayout();
    guiTest::runModal(dialog, {hrPress(HR_HELP_BUTTON_ID), hrPress(wxID_CANCEL)});
    // The expected address is built from the altered help data, so it must be taken before the
    // reset below.
    const std::string address = hrHelpAddress(hrHelpData(), HRHelp_CorAction).text();
    // The help data is shared by the whole program. Resetting it ahead of the assertions keeps the
    // bad path from reaching later tests, even when one of them fails.
    hrHelpData() = HRHelpData();
    ASSERT_NE(script.shown().first(), nullptr);
    EXPECT_EQ(std::string(script.shown().first()->text.text()), "Unable to open chm with call\n" + address);
}

// ---- the flow on the sample project -----------------------------------------------------------------------------

namespace {

// The sample after the as-built survey of step 0. The first left joint's bridge segment gets two more control points
// on its start face, and a marker "TM" lies 1 cm above the target: a control point of the new segment in the next
// preview.
class HRActionFlowTest : public HRDialogFixture {
protected:
    // The order matters: the project must be at the build sequence before the step's segment index
    // is read, and that index is needed to find the joint's face and the new segment. The
    // fatal-failure check stops here if the base fixture could not load its project.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(HRDialogFixture::SetUp());
        bringToBuildSeq();
        segA = compo()->BuildSteps[0].SegA;
        addFacePoints(segA);
        preview = compo()->stepStateName("Preview", 1);
        newSeg = compo()->segment(segA - 1);
        const HRSegState* target = newSeg->findSegState(preview.text());
        ASSERT_TRUE(target && !target->Points.empty());
        // The point farthest from the joint: the action turns about an axis through the joint face.
        const HRSegPoint* far = &target->Points.front();
        // The smallest station wins, and the strict comparison keeps the earlier point on a tie:
        // stations 2.0, 0.5, 0.5 give the second point. A point near the axis would hardly move
        // when the wedges change, which would make the calculation insensitive.
        for (const HRSegPoint& p : target->Points)
            if (p.Station < far->Station)
                far = &p;
        targetName = far->Name;
        HRMarker marker;
        marker.Name = "TM";
        marker.Pos = far->Pos + AiPoint3D(0, 0, 0.01);
        data().Markers.append(marker);
    }

    // The dialog lives just for this call, so references to its pages or working copy must not
    // leave the steps; tests copy out numbers instead. The layout has to be built before the modal
    // loop starts. The result is the id that closed the dialog.
    int run(int step, bool readOnly, const std::vector<guiTest::Step>& steps) {
        HrvActionDialog dialog(m_frame, &data(), compo(), step, &m_place, readOnly);
        dialog.buildLayout();
        return guiTest::runModal(dialog, steps);
    }

    // Marker and target of the left panel, typed.
    static void setLeftTarget(HrvActionDialog& a, const char* marker, const AIString& state, const AIString& seg,
                              const AIString& cp) {
        // Works on side 0 alone; a test that needs a marker on the right sets that panel itself.
        HrvShimCalcWidget* calc = a.calcWidget(0);
        guiTest::setText(calc->findLabelCtrl("HRShName_Marker"), marker);
        guiTest::setText(calc->findLabelCtrl("HRShName_State"), state.text());
        guiTest::setText(calc->findLabelCtrl("HRShName_Seg"), seg.text());
        guiTest::setText(calc->findLabelCtrl("HRShName_Cp"), cp.text());
    }

    // Goes through the cell menu, not SetCellValue, so that the owner hears "KeyWord_DataChanged"
    // and treats the shim system as outdated.
    static void pick(HrvShimWidget* page, int row, const char* name) { pickShimReference(page, row, name); }

    // Ticks the first left page and gives it three shims on J1, J2 and the custom-free point; thicknesses 10 mm.
    static void activateLeftPage(HrvActionDialog& a) {
        // The click toggles the tick, so the page must be inactive on entry; on an active page
        // this would switch it off. After this the table is filled but the shim system is still
        // unchecked until Update.
        HrvShimWidget* page = a.page(0, 0);
        guiTest::clickCheckBox(page->findCheckCtrl("KeyWord_Active"));
        pick(page, 0, "J1");
        pick(page, 1, "J2");
        const auto& choices = page->table()->choices;
        // Three main shims need three different points to span a plane. J1 and J2 are taken, and
        // CSSurface and CustomSys are passed over, so the first remaining choice is used whatever
        // its name.
        const auto third = std::find_if(choices.begin(), choices.end(), [](const std::pair<AIString, AIString>& c) {
            return !(c.first == "J1") && !(c.first == "J2") && !(c.first == "CSSurface") && !(c.first == "CustomSys");
        });
        // Without a third point the iterator would be the end of the list and must not be
        // dereferenced.
        ASSERT_NE(third, choices.end());
        pick(page, 2, third->first.text());
        for (int r = 0; r < 3; ++r)
            page->table()->SetCellValue(r, HRShimCol_T, "0.010");
    }

    // Marker and target set, the first left page ticked with its shims, and Update.
    void prepareLeft(wxDialog& d) {
        // Update comes last because it checks the main shims and turns them into the joint's shim
        // system, which Calc needs. Any table edit after this makes another Update necessary.
        HrvActionDialog& a = actionDialogOf(d);
        setLeftTarget(a, "TM", preview, newSeg->Name, targetName);
        activateLeftPage(a);
        guiTest::pressButton(&d, HR_ACTION_UPDATE_ID);
    }

    // Text that is not a number reads as 0: cells "0.0123", "invalid", "-0.002" give 0.0123, 0,
    // -0.002. A refused calculation therefore looks like three zeros, which is why tests also ask
    // for a sum of magnitudes above a small limit.
    static std::vector<double> shimCells(HrvShimCalcWidget* calc) {
        std::vector<double> v;
        for (int i = 0; i < 3; ++i)
            v.push_back(std::atof(calc->shimGrid()->GetCellValue(i, 0).ToStdString().c_str()));
        return v;
    }

    // Index of the bridge segment at the left end of step 0. The first left joint and the new
    // segment both have index segA - 1.
    int segA = 0;
    // Points into the component of the open project and is not owned here.
    HRSegment* newSeg = nullptr;
    AIString preview;
    AIString targetName;
    // Size and position record lent to each dialog of the test; as a member it outlives them.
    AiSizePos m_place;
};

} // namespace

// Walks the whole cycle: Calc, Apply, a refused Calc, Update, Calc again, OK. The first step stops
// after the calculated wedges are read, and the second applies them.
TEST_F(HRActionFlowTest, WedgesArePreCalculatedAppliedAndStoredOnOk) {
    AiPromptScript script(hrFailOnPrompt);
    // Calc right after Apply asks for Update first.
    script.answer(AiPrompt_Message, 5100);
    std::vector<double> first, again;
    const int result = run(0, false,
                           {[&](wxDialog& d) {
                                HrvActionDialog& a = actionDialogOf(d);
                                EXPECT_TRUE(a.info().isBlank());
                                setLeftTarget(a, "TM", preview, newSeg->Name, targetName);
                                // The right panel gets a marker too, so that the checks after OK
                                // can tell that both sides' calculation settings are stored, each
                                // in its own record.
                                guiTest::setText(a.calcWidget(1)->findLabelCtrl("HRShName_Marker"), "TM");
                                ASSERT_TRUE(a.calcWidget(0)->markerValid());
                                ASSERT_TRUE(a.calcWidget(0)->targetValid());
                                activateLeftPage(a);
                                // Ticking a page or choosing references gives this longer text,
                                // while applying wedges later gives just "'Update' is needed!".
                                EXPECT_STREQ(a.info().text(), "Data is changed! 'Update' is needed!");
                                guiTest::pressButton(&d, HR_ACTION_UPDATE_ID);
                                EXPECT_TRUE(a.info().isBlank());
                                EXPECT_EQ(a.page(0, 0)->definition()->ShimOnSeg.Present, 1);
                                guiTest::pressButton(a.calcWidget(0), HRShimCalc_Calc);
                                first = shimCells(a.calcWidget(0));
                                // 1e-4 is 0.1 mm in metres. The magnitudes are summed since a
                                // single wedge may be near zero or negative, and a refused
                                // calculation would sum to 0.
                                EXPECT_GT(std::fabs(first[0]) + std::fabs(first[1]) + std::fabs(first[2]), 1e-4)
                                    << "the marker is off";
                            },
                            [&](wxDialog& d) {
                                HrvActionDialog& a = actionDialogOf(d);
                                guiTest::pressButton(a.calcWidget(0), HRShimCalc_Apply);
                                // Compared as cell text, so Apply must hand over exactly what the
                                // panel shows, row by row, into the thickness column.
                                for (int r = 0; r < 3; ++r)
                                    EXPECT_EQ(a.page(0, 0)->table()->GetCellValue(r, HRShimCol_T),
                                              a.calcWidget(0)->shimGrid()->GetCellValue(r, 0));
                                EXPECT_STREQ(a.info().text(), "'Update' is needed!");
                                // The table now differs from the checked shim system, so Calc must
                                // refuse, overwrite its earlier result with "invalid" and use up
                                // the one scripted answer.
                                guiTest::pressButton(a.calcWidget(0), HRShimCalc_Calc);
                                EXPECT_EQ(a.calcWidget(0)->shimGrid()->GetCellValue(0, 0), "invalid");
                                guiTest::pressButton(&d, HR_ACTION_UPDATE_ID);
                                // The applied wedges turn the new segment so that its target meets the marker.
                                const AiPoint3D miss =
                                    a.calcWidget(0)->markerPosition() - a.calcWidget(0)->targetPosition();
                                // The marker started 0.01 above the target, so a limit of 0.0002
                                // is met just when the wedges really moved the segment.
                                EXPECT_LT(cpVecLength(miss), 2e-4);
                                // With the target already on the marker, a calculation that
                                // returned corrections would give about zero here; absolute wedges
                                // repeat the first result.
                                guiTest::pressButton(a.calcWidget(0), HRShimCalc_Calc);
                                again = shimCells(a.calcWidget(0));
                                guiTest::saveScreenshot(&d, "hr_action.png");
                            },
                            hrPress(wxID_OK)});
    ASSERT_EQ(result, wxID_OK);
    // Nothing left over means the expected box did appear.
    EXPECT_EQ(script.remaining(), 0);
    ASSERT_NE(script.captions().first(), nullptr);
    EXPECT_STREQ(script.captions().first()->text.text(), "Data Update is Needed");
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(again[i], first[i], 2e-4) << "the wedges are absolute, not a correction";

    // Read from the component itself after the dialog is gone, so these values can have arrived
    // through OK alone.
    const HRShimDef* joint = compo()->joint(segA - 1);
    EXPECT_EQ(joint->Active, 1);
    EXPECT_EQ(joint->ShimOnSeg.Present, 1);
    EXPECT_STREQ(joint->Shims[0].CpName.text(), "J1");
    // The applied thickness ends up in the x coordinate of the shim's position.
    EXPECT_NEAR(joint->Shims[0].Pos.x, first[0], 1e-4);
    const HRStepCalc& calc = compo()->BuildSteps[0].StepCalc0;
    EXPECT_STREQ(calc.Marker.text(), "TM");
    EXPECT_TRUE(calc.StateName == preview);
    EXPECT_TRUE(calc.CpName == targetName);
    EXPECT_STREQ(compo()->BuildSteps[0].StepCalc1.Marker.text(), "TM");

    const std::string saved = save("action.hrb");
    ASSERT_TRUE(m_frame->openProject(saved));
    // Saving, opening and saving again must give the same bytes, so the new joint and calculation
    // data survive a round trip. The marker is then read through compo() again, from the reopened
    // project.
    EXPECT_EQ(vtTest::fileBytes(save("again.hrb")), vtTest::fileBytes(saved));
    EXPECT_STREQ(compo()->BuildSteps[0].StepCalc0.Marker.text(), "TM");
}

TEST_F(HRActionFlowTest, CalcInMillimetresWithOffsetGivesTheMetreWedges) {
    AiPromptScript script(hrFailOnPrompt);
    // The wedges are read back from rounded cell text. Eight decimals in metres leave an error of
    // at most 5e-9 m, or 5e-6 mm, far below the 1e-4 mm tolerance; with three decimals it could
    // reach 0.5 mm.
    data().Settings.NumberOfDigits = 8; // 0.01 micrometre in metres
    std::vector<double> metres, millimetres;
    run(0, false,
        {[&](wxDialog& d) {
             HrvActionDialog& a = actionDialogOf(d);
             prepareLeft(d);
             guiTest::pressButton(a.calcWidget(0), HRShimCalc_Calc);
             metres = shimCells(a.calcWidget(0));
             // The settings change while the dialog is open and no Update follows, so Calc has to
             // use the units and offset in force when it is pressed.
             data().Settings.TypeOfUnits = HRUnits_Millimetres;
             // An offset shifts positions, but a wedge is a thickness, so it must drop out of the
             // result.
             data().Settings.GlobalOffset.set(5000, -3000, 120);
             guiTest::pressButton(a.calcWidget(0), HRShimCalc_Calc);
             millimetres = shimCells(a.calcWidget(0));
         },
         hrPress(wxID_CANCEL)});
    // If the step ended early the vectors would be empty, and indexing them below would be
    // invalid.
    ASSERT_EQ(metres.size(), 3u);
    EXPECT_GT(std::fabs(metres[0]) + std::fabs(metres[1]) + std::fabs(metres[2]), 1e-4) << "computed";
    // A wedge of 0.0123 m must show as 12.3 in millimetres.
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(millimetres[i], 1000 * metres[i], 1e-4);
}

TEST_F(HRActionFlowTest, PreCalculationRefusesWithTheRightBox) {
    const struct {
        const char* what;
        int active; // of the first left joint in the component
        bool pickAfterUpdate;
        const char* title;
    } cases[] = {
        // Ticked in an earlier session but never checked here: no shim system to turn yet.
        {"an active joint without a checked system", 1, false, "Data Update is Needed"},
        {"a reference picked from the table's menu after Update", 0, true, "Data Update is Needed"},
        {"an inactive joint", 0, false, "Inactive Action"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Set in the component before the dialog opens, so the working copy starts with it. The
        // case that ticks the page needs 0 here, because its click toggles the tick. Each case
        // sets the value anew.
        compo()->joint(segA - 1)->Active = c.active;
        AiPromptScript script(hrFailOnPrompt);
        script.answer(AiPrompt_Message, 5100);
        run(0, false,
            {[&](wxDialog& d) {
                 HrvActionDialog& a = actionDialogOf(d);
                 setLeftTarget(a, "TM", preview, newSeg->Name, targetName);
                 if (c.pickAfterUpdate) {
                     activateLeftPage(a);
                     guiTest::pressButton(&d, HR_ACTION_UPDATE_ID);
                     // Update had just made the system valid; this pick alone must make it
                     // outdated again.
                     pick(a.page(0, 0), 0, "J2");
                 }
                 guiTest::pressButton(a.calcWidget(0), HRShimCalc_Calc);
                 // A refusal marks all three cells, so no number from an earlier calculation can
                 // be mistaken for a valid one.
                 for (int i = 0; i < 3; ++i)
                     EXPECT_EQ(a.calcWidget(0)->shimGrid()->GetCellValue(i, 0), "invalid");
             },
             hrPress(wxID_CANCEL)});
        EXPECT_EQ(script.remaining(), 0);
        ASSERT_NE(script.captions().first(), nullptr);
        EXPECT_STREQ(script.captions().first()->text.text(), c.title);
    }
}

TEST_F(HRActionFlowTest, UpdateAfterAMenuPickComputesFromTheNewSystem) {
    std::vector<double> before, after;
    AiPromptScript script(hrFailOnPrompt);
    script.answer(AiPrompt_Message, 5100);
    run(0, false,
        {[&](wxDialog& d) {
             HrvActionDialog& a = actionDialogOf(d);
             prepareLeft(d);
             guiTest::pressButton(a.calcWidget(0), HRShimCalc_Calc);
             before = shimCells(a.calcWidget(0));
             // Swapping the two face points moves the first two shims: refused until Update.
             pick(a.page(0, 0), 0, "J2");
             // Between the two picks both rows refer to J2. That passes unnoticed because the
             // shims are checked at Update, not at each pick.
             pick(a.page(0, 0), 1, "J1");
             // This refused Calc uses up the scripted answer; the one after Update must run
             // without a box.
             guiTest::pressButton(a.calcWidget(0), HRShimCalc_Calc);
             guiTest::pressButton(&d, HR_ACTION_UPDATE_ID);
             guiTest::pressButton(a.calcWidget(0), HRShimCalc_Calc);
             after = shimCells(a.calcWidget(0));
         },
         hrPress(wxID_CANCEL)});
    EXPECT_EQ(script.remaining(), 0);
    ASSERT_EQ(after.size(), 3u);
    // The wedges belong to the points, not to the rows: before 0.004, -0.002, 0.001 must become
    // -0.002, 0.004, 0.001.
    EXPECT_NEAR(after[0], before[1], 1e-4) << "the shim at J2 keeps its wedge";
    EXPECT_NEAR(after[1], before[0], 1e-4);
    EXPECT_NEAR(after[2], before[2], 1e-4);
}

TEST_F(HRActionFlowTest, LinkedMarkersFollowTheWorkingCopyOnly) {
    // "LN" linked to the target point; "Lost" to a segment the component does not have.
    HRMarker linked;
    linked.Type = HRMarkerType_Linked;
    linked.Name = "LN";
    linked.Compo = compo()->Name;
    linked.Seg = newSeg->Name;
    linked.Cp = targetName;
    data().Markers.append(linked);
    // Name and segment are all that change, so "Lost" still has a valid component and fails on its
    // segment.
    linked.Name = "Lost";
    linked.Seg = "no such segment";
    data().Markers.append(linked);
    const int invalid = data().updateMarkerLinks();
    // At least one, since the sample may hold other broken links; the dialog must later arrive at
    // the same count for its own markers.
    ASSERT_GE(invalid, 1);
    AiPoint3D before, goal;
    ASSERT_TRUE(data().Markers.stagePosition("LN", preview.text(), before));
    ASSERT_TRUE(data().Markers.stagePosition("TM", "", goal));
    AiPromptScript script(hrFailOnPrompt);
    run(0, false,
        {[&](wxDialog& d) {
             HrvActionDialog& a = actionDialogOf(d);
             EXPECT_EQ(a.refreshMarkers(), invalid);
             prepareLeft(d);
             // Apply is pressed without a Calc before it, so it has to supply the wedges by
             // itself.
             guiTest::pressButton(a.calcWidget(0), HRShimCalc_Apply);
             guiTest::pressButton(&d, HR_ACTION_UPDATE_ID);
             // The wedges turned the new segment: the marker on its point went with it onto "TM".
             AiPoint3D moved;
             ASSERT_TRUE(a.workingMarkers().stagePosition("LN", preview.text(), moved));
             EXPECT_LT(cpDistance(moved, goal), 2e-4);
             // The marker began 1 cm from "TM", so it must have travelled well over half of that.
             // This rules out a pass in which nothing moved.
             EXPECT_GT(cpDistance(moved, before), 5e-3);
         },
         hrPress(wxID_CANCEL)});
    AiPoint3D after;
    ASSERT_TRUE(data().Markers.stagePosition("LN", preview.text(), after));
    // Exact equality is intended: the project's position must be untouched, not recalculated to
    // nearly the same value.
    EXPECT_EQ(cpDistance(after, before), 0.0) << "the project's markers stay as they were";
}

TEST_F(HRActionFlowTest, CancelAndReadOnlyLeaveTheComponentUnchanged) {
    AiPromptScript script(hrFailOnPrompt);
    // Whole saved projects are compared byte by byte, so a change anywhere in the data shows up,
    // not just one in the joints.
    const std::string before = vtTest::fileBytes(save("before.hrb"));
    run(0, false, {[&](wxDialog& d) { prepareLeft(d); }, hrPress(wxID_CANCEL)});
    EXPECT_EQ(vtTest::fileBytes(save("cancelled.hrb")), before);

    run(0, true,
        {[&](wxDialog& d) {
             HrvActionDialog& a = actionDialogOf(d);
             EXPECT_EQ(d.FindWindow(wxID_OK), nullptr);
             EXPECT_FALSE(d.FindWindow(HR_ACTION_UPDATE_ID)->IsEnabled());
             EXPECT_FALSE(a.page(0, 0)->table()->IsEditable());
             EXPECT_FALSE(a.calcWidget(0)->findLabelCtrl("HRShName_Marker")->IsEnabled());
             // Writes straight into the working copy, past the disabled controls. The component
             // must still stay the same, since the dialog edits a copy that Cancel discards.
             a.page(0, 0)->definition()->Active = 1;
         },
         hrPress(wxID_CANCEL)});
    EXPECT_EQ(vtTest::fileBytes(save("readonly.hrb")), before);
}

// Opened read-only from the past input, the calculation panels show the step's marker and target as they were
// stored: none of their choosers or fields takes input and Apply writes no wedges; the joint axes may still change.
TEST_F(HRActionFlowTest, ReadOnlyCalculationPanelsKeepMarkerTargetAndWedges) {
    // Written directly into the component's step, as an earlier session would have left it,
    // because a read-only dialog cannot enter it.
    HRStepCalc& stored = compo()->BuildSteps[0].StepCalc0;
    stored.Marker = "TM";
    stored.StateName = preview;
    stored.SegName = newSeg->Name;
    stored.CpName = targetName;
    AiPromptScript script(hrFailOnPrompt);
    // The one prompt expected is the choice opened by the System button; the disabled choosers
    // must not use it up.
    script.answerText(AiPrompt_Choice, "Global");
    run(0, true,
        {[&](wxDialog& d) {
             HrvActionDialog& a = actionDialogOf(d);
             HrvShimCalcWidget* calc = a.calcWidget(0);
             ASSERT_NE(calc, nullptr);
             EXPECT_TRUE(calc->markerValid());
             EXPECT_TRUE(calc->targetValid());
             // Taken before any button is tried, so that the comparison at the end shows whether
             // Apply wrote into the table.
             std::vector<wxString> wedges;
             for (int r = 0; r < 3; ++r)
                 wedges.push_back(a.page(0, 0)->table()->GetCellValue(r, HRShimCol_T));
             for (const char* name : {"HRShName_Marker", "HRShName_State", "HRShName_Seg", "HRShName_Cp"})
                 EXPECT_FALSE(calc->findLabelCtrl(name)->IsEnabled()) << name;
             for (int id :
                  {HRShimCalc_Marker, HRShimCalc_State, HRShimCalc_Segment, HRShimCalc_CpName, HRShimCalc_Apply}) {
                 // A chooser that took the click would open its window here.
                 ASSERT_FALSE(calc->FindWindow(id)->IsEnabled()) << "button " << id;
                 EXPECT_FALSE(guiTest::pressButton(calc, id)) << "button " << id;
             }
             // The joint axes stay selectable in read-only mode, so this press must go through
             // where the five above were refused.
             EXPECT_TRUE(guiTest::pressButton(calc, HRShimCalc_System));
             const HRStepCalc& shown = *calc->stepCalc();
             EXPECT_STREQ(shown.Marker.text(), "TM");
             EXPECT_TRUE(shown.StateName == preview);
             EXPECT_TRUE(shown.SegName == newSeg->Name);
             EXPECT_TRUE(shown.CpName == targetName);
             EXPECT_TRUE(calc->targetValid());
             for (int r = 0; r < 3; ++r)
                 EXPECT_EQ(a.page(0, 0)->table()->GetCellValue(r, HRShimCol_T), wedges[static_cast<size_t>(r)]);
             guiTest::saveScreenshot(&d, "hr_action_readonly.png");
         },
         hrPress(wxID_CANCEL)});
    EXPECT_EQ(script.remaining(), 0) << "System offered its choice";
}

TEST_F(HRActionFlowTest, ReleaseTestEngineSeesActivePagesAndActivatesReplayedTables) {
    RecordingEngine engine;
    // The settings hold a plain pointer to this local object, so it must be cleared before the
    // test returns.
    data().Settings.RelTestEngine = &engine;
    AiPromptScript script(hrFailOnPrompt);
    const int result = run(0, false,
                           {[&](wxDialog& d) {
                                HrvActionDialog& a = actionDialogOf(d);
                                ASSERT_GE(a.jointCount(1), 1);
                                const AIString name = toAIString(a.page(1, 0)->table()->getName());
                                a.pushTab(name);
                                // Replaying a commit for a table has to tick its page, since a
                                // recorded entry on an inactive page would otherwise have no
                                // effect on the joint.
                                a.actionCommitted(3, name);
                                EXPECT_EQ(a.page(1, 0)->definition()->Active, 1);
                                EXPECT_STREQ(a.info().text(), "Data is changed! 'Update' is needed!");
                                activateLeftPage(a);
                                // Right page's table: three points of its bridge's end face are not needed when the
                                // check passes on an inactive page; make it inactive again for OK.
                                a.page(1, 0)->definition()->Active = 0;
                            },
                            hrPress(wxID_OK)});
    // Cleared before the assertion below, which may leave the function and with it destroy the
    // engine.
    data().Settings.RelTestEngine = nullptr;
    ASSERT_EQ(result, wxID_OK);
    // The name holds the segment index with two digits and the face: index 4 at its start face
    // gives "GridSeg04SideSt".
    const std::string leftGrid = wxString::Format("GridSeg%02dSideSt", segA).ToStdString();
    std::vector<std::string> misc;
    std::copy_if(engine.calls.begin(), engine.calls.end(), std::back_inserter(misc),
                 [](const std::string& c) { return c.rfind("misc", 0) == 0; });
    // Exactly one entry: the left page was active at OK, while the right one had been made
    // inactive again and must not be reported.
    EXPECT_EQ(misc, (std::vector<std::string>{"misc 3 " + leftGrid}));
    const std::string rightGrid = wxString::Format("GridSeg%02dSideEn", compo()->BuildSteps[0].SegB).ToStdString();
    // The right table must have been pushed under its own name, built from SegB and the end face;
    // other pushes are allowed around it.
    EXPECT_NE(std::find(engine.calls.begin(), engine.calls.end(), "push " + rightGrid), engine.calls.end());
}

// Three shims set in the action dialog, the second 1 m beside its control point: the shimming report's sketch of the
// joint draws each of them, a crossed box and its label. The sketch is scaled to the face's outline, so the second,
// which lies off the face, is drawn beyond the sketch's right edge (x 700) and the others within it.
TEST_F(HRActionFlowTest, ShimmingReportSketchesEveryShimOfTheJoint) {
    AiPromptScript script(hrFailOnPrompt);
    ASSERT_EQ(run(0, false,
                  {[&](wxDialog& d) {
                       HrvActionDialog& a = actionDialogOf(d);
                       setLeftTarget(a, "TM", preview, newSeg->Name, targetName);
                       activateLeftPage(a);
                       // Set after the references are picked and before Update, which reads the
                       // table to build the shim system used by the report.
                       a.page(0, 0)->table()->SetCellValue(1, HRShimCol_Y, "1.0");
                       guiTest::pressButton(&d, HR_ACTION_UPDATE_ID);
                       EXPECT_EQ(a.page(0, 0)->definition()->ShimOnSeg.Present, 1);
                   },
                   hrPress(wxID_OK)}),
              wxID_OK);
    EXPECT_EQ(script.remaining(), 0);
    const HRShimDef& joint = *compo()->joint(segA - 1);
    ASSERT_EQ(joint.ShimOnSeg.Present, 1);
    AiPrintPage page;
    // The page is written directly, without a printer, so the drawn texts and lines can be read
    // back from it.
    hrWriteShimPage(data(), *compo(), &page, joint, segA, 0);
    ASSERT_GE(page.m_textJunks.count(), 2);
    std::vector<std::string> shims;
    std::vector<AiPrintIntPoint> at;
    // The sketch's texts are in the last text group; other labels there are skipped by the "Shim"
    // prefix.
    for (const AiPrintText& text : page.m_textJunks.last()->item.m_texts)
        if (std::string(text.m_text.text()).rfind("Shim", 0) == 0) {
            shims.push_back(text.m_text.text());
            // Label position plus a fixed offset gives the point it refers to: a label at 400, 500
            // belongs to a box centred on 470, 580.
            at.emplace_back(text.m_x + 70, text.m_y + 80);
        }
    ASSERT_EQ(shims, (std::vector<std::string>{"Shim1", "Shim2", "Shim3"}));
    // Each shim's box (six corners) is centred where its label points.
    std::vector<AiPrintIntPoint> boxes;
    // Lines with six points are taken as shim boxes. Their first point lies 7 right of and 7 below
    // the centre, so 477, 587 gives 470, 580.
    for (const AiPrintPointList& line : page.m_penGroups.first()->item.m_polylines)
        if (line.count() == 6)
            boxes.emplace_back(line.first()->item.m_x - 7, line.first()->item.m_y - 7);
    // Guards the indexing below. Boxes and labels are paired by index, so both must be drawn in
    // shim order.
    ASSERT_EQ(boxes.size(), 3u);
    for (size_t k = 0; k < 3; ++k) {
        EXPECT_EQ(boxes[k].m_x, at[k].m_x) << k;
        EXPECT_EQ(boxes[k].m_y, at[k].m_y) << k;
        const bool inSketch = at[k].m_x >= 70 && at[k].m_x <= 700 && at[k].m_y >= 300 && at[k].m_y <= 1000;
        // Index 1 is "Shim2", the one moved 1 m aside; it must still be drawn, but outside the
        // sketch's area, and the other two inside it.
        EXPECT_EQ(inSketch, k != 1) << "Shim" << k + 1 << " at " << at[k].m_x << ", " << at[k].m_y;
    }
}
