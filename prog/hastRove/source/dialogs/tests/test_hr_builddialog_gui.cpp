/*
 * Drives the as-built dialog through its real controls: each test brings the sample to the build
 * stage, opens the dialog modally on one step and hands it a list of actions that run while it is
 * open. Prompts the dialog raises are answered from a script prepared beforehand, and a count of
 * zero answers left shows that each expected prompt came. Results are read from the model after
 * closing, or copied out of the dialog by the actions, since it no longer exists once run returns.
 */
#include "ai_panekeys.h"
#include "ai_prompt.h"
#include "ai_valuectrls.h"
#include "dialogs/hr_builddialog.h"
#include "dialogs/hr_dialoghelpers.h"
#include "dialogs/tests/hr_dialog_fixture.h"
#include "frame/ai_frame.h"
#include "frame/tests/hr_frame_test_util.h"
#include "gui_harness.h"
#include "model/hr_data.h"

#include <gtest/gtest.h>
#include <wx/notebook.h>

#include <functional>

#include <X11/keysym.h>

namespace {

HrvBuildDialog& buildDialogOf(wxDialog& d) {
    // The cast is unchecked; it holds because run opens an HrvBuildDialog and passes that to the
    // actions.
    return static_cast<HrvBuildDialog&>(d);
}

const AiPoint3D kSurveyShift(0.002, -0.001, 0.003); // metres

class HRBuildDialogTest : public HRDialogFixture {
protected:
    // The dialog lives just for this call, so the actions must not leave pointers to its pages for
    // later use. The return value is the modal result, such as wxID_OK.
    int run(int step, bool readOnly, const std::vector<guiTest::Step>& steps) {
        HrvBuildDialog dialog(m_frame, &data(), compo(), step, &m_place, readOnly);
        dialog.buildLayout();
        return guiTest::runModal(dialog, steps);
    }

    void fillMeasured(HrvBuildTab* tab, int step) { fillMeasuredSurvey(data(), compo(), tab, step, kSurveyShift); }

    AiSizePos m_place;
};

} // namespace

TEST_F(HRBuildDialogTest, FirstStepStartsWithOneCentredSetLaterStepsWithThree) {
    bringToBuildSeq();
    const struct {
        int step;
        int pages;
    } cases[] = {{0, 1}, {1, 3}};
    for (const auto& c : cases) {
        // With no stored sets the dialog has to make its own starting sets, which is what the test
        // counts; bringToBuildSeq had put one into step 0.
        compo()->BuildSteps[static_cast<size_t>(c.step)].BuildSets.clear();
        int pages = 0;
        double mid = 0.0;
        run(c.step, false,
            {[&](wxDialog& d) {
                 pages = static_cast<int>(buildDialogOf(d).notebook()->GetPageCount());
                 mid = buildDialogOf(d).page(0)->set().StationMi;
                 EXPECT_EQ(buildDialogOf(d).notebook()->GetPageText(0), "Set 1");
             },
             hrPress(wxID_CANCEL)});
        EXPECT_EQ(pages, c.pages) << "step " << c.step;
        const HRBuildStep& s = compo()->BuildSteps[static_cast<size_t>(c.step)];
        // The single set is centred on the built range: a range from 0 to 20 expects 10.
        if (c.pages == 1)
            EXPECT_DOUBLE_EQ(mid, (compo()->segment(s.SegA)->StationSt + compo()->segment(s.SegB)->StationEn) / 2);
    }
}

TEST_F(HRBuildDialogTest, ThreeFittedSetsAreStoredInTheStepOnOk) {
    bringToBuildSeq();
    AiPromptScript script(hrFailOnPrompt);
    // One text view for each of the three Fit presses.
    script.answer(AiPrompt_TextView, 5100).answer(AiPrompt_TextView, 5100).answer(AiPrompt_TextView, 5100);
    std::vector<guiTest::Step> steps;
    for (int i = 0; i < 3; ++i)
        steps.push_back([this, i](wxDialog& d) {
            // The page is brought to the front first, so that its table and button are used as a
            // user would reach them.
            buildDialogOf(d).notebook()->SetSelection(static_cast<size_t>(i));
            fillMeasured(buildDialogOf(d).page(i), 1);
            guiTest::pressButton(buildDialogOf(d).page(i), HRBuild_Fit);
            EXPECT_TRUE(buildDialogOf(d).page(i)->grid()->fitValid) << "set " << i + 1;
        });
    steps.push_back([](wxDialog& d) { guiTest::saveScreenshot(&d, "hr_asbuilt.png"); });
    steps.push_back(hrPress(wxID_OK));
    ASSERT_EQ(run(1, false, steps), wxID_OK);
    EXPECT_EQ(script.remaining(), 0);
    const HRBuildStep& step = compo()->BuildSteps[1];
    ASSERT_EQ(step.BuildSets.size(), 3u);
    for (const HRBuildSet& set : step.BuildSets) {
        EXPECT_EQ(set.Ignore, 0);
        // The survey is the preview moved by a pure shift, so the fitted origin must equal that
        // shift. The tolerance of 0.1 mm is well below the 2 mm and 3 mm being checked.
        EXPECT_NEAR(set.LocSystem3D.origin.x, kSurveyShift.x, 1e-4);
        EXPECT_NEAR(set.LocSystem3D.origin.z, kSurveyShift.z, 1e-4);
        EXPECT_FALSE(set.SetOut.empty());
    }
}

TEST_F(HRBuildDialogTest, OkRefusesUnfittedSetsBadStationsAndGapsAndCancelChangesNothing) {
    bringToBuildSeq();
    // Saved before the dialog opens, as the reference for the byte comparison after Cancel.
    const std::string before = save("before.hrb");
    AiPromptScript script(hrFailOnPrompt);
    // One message for each of the three refused OK presses; the dialog stays open after each, so
    // the next action can prepare another fault.
    script.answer(AiPrompt_Message, 5100).answer(AiPrompt_Message, 5100).answer(AiPrompt_Message, 5100);
    run(1, false,
        {// Not fitted.
         hrPress(wxID_OK),
         // Ideal sets need no fit, but a set with St left = St right is refused.
         [](wxDialog& d) {
             for (int i = 0; i < 3; ++i) {
                 HrvBuildTab* tab = buildDialogOf(d).page(i);
                 // Check box and set are both switched, so that the page and its data agree. This
                 // takes the missing fit out of the way and lets the station check speak.
                 tab->findCheckCtrl("ignore")->setValue(1);
                 const_cast<HRBuildSet&>(tab->set()).Ignore = 1;
             }
             HRBuildSet& s = const_cast<HRBuildSet&>(buildDialogOf(d).page(2)->set());
             // Left, middle and right coincide in the third set alone, which is why the message
             // has to name set 3.
             s.StationSt = s.StationEn = s.StationMi;
         },
         hrPress(wxID_OK),
         // Two sets that only touch leave a gap of weight 0.
         [](wxDialog& d) {
             const double a = buildDialogOf(d).buildStart(), b = buildDialogOf(d).buildEnd();
             for (int i = 0; i < 3; ++i) {
                 HRBuildSet& s = const_cast<HRBuildSet&>(buildDialogOf(d).page(i)->set());
                 const double m = (a + b) / 2;
                 // The first set ends at the middle, the other two start there. For a range from 0
                 // to 20 that is -1 to 10 and twice 10 to 21, with middles 4.5 and 15.5. Each set
                 // is in order by itself, so just the check across the sets can refuse.
                 s.StationSt = i == 0 ? a - 1 : m;
                 s.StationEn = i == 0 ? m : b + 1;
                 s.StationMi = (s.StationSt + s.StationEn) / 2;
             }
         },
         hrPress(wxID_OK), hrPress(wxID_CANCEL)});
    EXPECT_EQ(script.remaining(), 0);
    AIString shown;
    script.shown().joinTo(shown);
    const std::string text = shown.text();
    EXPECT_NE(text.find("No valid fit done in Set 1"), std::string::npos) << text;
    EXPECT_NE(text.find("Invalid sequence of station left-mid-right in set 3"), std::string::npos) << text;
    EXPECT_NE(text.find("There are station areas with cumulated weight 0.0"), std::string::npos) << text;
    // Equal files show that neither the refused presses nor the edits made on the pages reached
    // the model.
    EXPECT_TRUE(fileBytes(save("after.hrb")) == fileBytes(before));
}

TEST_F(HRBuildDialogTest, AddInsertsBeforeTheSelectedPageAndTheLastPageCannotBeDeleted) {
    bringToBuildSeq();
    AiPromptScript script(hrFailOnPrompt);
    // Four deletions follow: three are confirmed and take four pages down to one, the fourth
    // brings the message instead.
    script.answer(AiPrompt_YesNo, 5100).answer(AiPrompt_YesNo, 5100).answer(AiPrompt_YesNo, 5100);
    script.answer(AiPrompt_Message, 5100);
    // A start value other than the expected 0.0, so the check below fails if the page was never
    // read.
    double insertedMid = -1.0;
    run(1, false,
        {[&](wxDialog& d) {
             buildDialogOf(d).notebook()->SetSelection(1);
             guiTest::pressButton(&d, HRBuild_AddSet);
             EXPECT_EQ(buildDialogOf(d).notebook()->GetPageCount(), 4u);
             insertedMid = buildDialogOf(d).page(1)->set().StationMi;
             // The pages behind the inserted one must have been renumbered.
             for (size_t i = 0; i < 4; ++i)
                 EXPECT_EQ(buildDialogOf(d).notebook()->GetPageText(i), wxString::Format("Set %d", int(i) + 1));
             for (int i = 0; i < 4; ++i) {
                 buildDialogOf(d).notebook()->SetSelection(0);
                 guiTest::pressButton(&d, HRBuild_DeleteSet);
             }
             EXPECT_EQ(buildDialogOf(d).notebook()->GetPageCount(), 1u);
         },
         hrPress(wxID_CANCEL)});
    EXPECT_EQ(insertedMid, 0.0);
    EXPECT_EQ(script.remaining(), 0);
}

namespace {

// The sample that ./run.sh opens: lumVar's small bridge cast as set out, whose cross sections give every segment
// control points off one line.
class HRSmallBridgeBuildTest : public HRBuildDialogTest {
protected:
    const char* sampleName() const override { return "hastrove/small-bridge.hrb"; }
};

} // namespace

// The survey of one segment's control points alone, as Pre-fill gives them, fits: measured shifted, fitted shifted.
TEST_F(HRSmallBridgeBuildTest, TheControlPointsOfOneSegmentFitTheAsBuiltSurvey) {
    bringToBuildSeq();
    // bringToBuildSeq marks this set as ideal, and an ideal set needs no fit.
    compo()->BuildSteps[0].BuildSets[0].Ignore = 0; // surveyed, not taken as ideal
    AiPromptScript script(hrFailOnPrompt);
    script.answer(AiPrompt_TextView, 5100);
    std::vector<AiPoint3D> surveyed;
    ASSERT_EQ(run(0, false,
                  {hrPress(HRBuild_PrefillA),
                   [this, &surveyed](wxDialog& d) {
                       HrvBuildTab* tab = buildDialogOf(d).page(0);
                       FitBySegmentCPGrid* grid = tab->grid();
                       int measured = 0;
                       for (int r = 0; r < grid->GetNumberRows(); ++r) {
                           const wxString seg = grid->GetCellValue(r, HRFitCol_Segment);
                           AiPoint3D ref;
                           // Rows without a segment, or whose point has no position in the grid's
                           // reference state, cannot be given a measured value and are passed
                           // over.
                           if (seg.empty() ||
                               !grid->findReferencePosition(seg.ToStdString().c_str(),
                                                            grid->GetCellValue(r, HRFitCol_Point).ToStdString().c_str(),
                                                            grid->referenceState.text(), ref))
                               continue;
                           setGridPointCells(grid, r, HRFitCol_Target, ref + kSurveyShift, data().Settings, false);
                           // The unshifted position is kept, so the fitted motion can be applied
                           // to it after the dialog has closed.
                           surveyed.push_back(ref);
                           ++measured;
                       }
                       grid->dataChanged();
                       // Fewer than three points cannot fix a rigid motion in space.
                       EXPECT_GE(measured, 3);
                       guiTest::pressButton(tab, HRBuild_Fit);
                       EXPECT_TRUE(grid->fitValid);
                   },
                   hrPress(wxID_OK)}),
              wxID_OK);
    // Has to hold before the report is read: it shows that the text view came up, so there is a
    // first entry.
    ASSERT_EQ(script.remaining(), 0);
    const std::string report = script.shown().first()->text.text();
    // Points on one line would leave the turn about that line open; the report must not complain
    // of it here.
    EXPECT_EQ(report.find("straight line"), std::string::npos) << report;
    // The fitted motion takes every surveyed point where it was measured (the bridge lies far from the origin:
    // the points, not the system's origin, show the fit).
    const HRBuildSet& set = compo()->BuildSteps[0].BuildSets[0];
    for (const AiPoint3D& ref : surveyed) {
        const AiPoint3D fitted = moved(set.LocSystem3D, ref);
        // The tolerance is a fifth of the smallest shift component, 0.001, so an unmoved point
        // would fail in each direction.
        EXPECT_NEAR(fitted.x, ref.x + kSurveyShift.x, 2e-4);
        EXPECT_NEAR(fitted.y, ref.y + kSurveyShift.y, 2e-4);
        EXPECT_NEAR(fitted.z, ref.z + kSurveyShift.z, 2e-4);
    }
}

// The survey table hands the keys on as every grid does: Tab at a row's last cell to the next control, Shift+Tab at
// its first to the one before, Ctrl+Tab (Shift: backwards) from any cell.
TEST_F(HRBuildDialogTest, TabAtTheRowsEndAndCtrlTabLeaveTheSurveyTable) {
    bringToBuildSeq();
    const struct {
        const char* keys;
        int col;
        // A std::function, because each lambda in the table has a type of its own.
        std::function<void(wxWindow*)> press;
    } cases[] = {
        {"Tab at the row's last cell", HRFitCol_Count - 1, [](wxWindow* w) { guiTest::keyboardChord(w, {XK_Tab}); }},
        {"Shift+Tab at its first", 0,
         [](wxWindow* w) {
             guiTest::keyboardChord(w, {XK_Shift_L, XK_Tab});
         }},
        {"Ctrl+Tab", 3,
         [](wxWindow* w) {
             guiTest::keyboardChord(w, {XK_Control_L, XK_Tab});
         }},
        {"Ctrl+Shift+Tab", 3,
         [](wxWindow* w) {
             guiTest::keyboardChord(w, {XK_Control_L, XK_Shift_L, XK_Tab});
         }},
    };
    run(1, false,
        {[&](wxDialog& d) {
             FitBySegmentCPGrid* grid = buildDialogOf(d).page(0)->grid();
             // A disabled table could not take the focus, and the cases would then prove nothing.
             ASSERT_TRUE(grid->IsEnabled());
             // The keys the table saw: the presses went to it.
             int keys = 0;
             grid->GetGridWindow()->Bind(wxEVT_KEY_DOWN, [&keys](wxKeyEvent& event) {
                 ++keys;
                 // Skip passes the key on, so the grid still handles it and the counter merely
                 // listens.
                 event.Skip();
             });
             // The dialog takes the display's keyboard.
             guiTest::keyboardChord(grid->GetGridWindow(), {XK_Shift_L});
             for (const auto& c : cases) {
                 SCOPED_TRACE(c.keys);
                 // Each case starts again inside the table, as the one before has moved the focus
                 // out.
                 grid->SetFocus();
                 grid->SetGridCursor(0, c.col);
                 // Pending focus and cursor events are dealt with first, so that the count is
                 // taken from a settled state.
                 guiTest::flushEvents();
                 const int before = keys;
                 c.press(grid->GetGridWindow());
                 // Without this check a press that never reached the table could pass, since the
                 // focus would then be outside it for another reason.
                 EXPECT_GT(keys, before);
                 wxWindow* focus = wxWindow::FindFocus();
                 EXPECT_FALSE(aiIsInside(focus, grid));
                 // Leaving the table is not enough: the focus must sit on a visible control of
                 // this same dialog and not be lost.
                 EXPECT_TRUE(focus && focus->IsShownOnScreen() && wxGetTopLevelParent(focus) == &d);
             }
         },
         hrPress(wxID_CANCEL)});
}
