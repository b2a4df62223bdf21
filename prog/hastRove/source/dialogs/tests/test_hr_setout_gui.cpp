/*
 * Tests the set-out dialog, which fits a component's AsCast points to target positions and writes
 * the fitted system, the item list and the SetOut states into the component. Most tests press the
 * real buttons in the order all control points, target by AsCast, fit, OK, and move the targets by
 * a known motion in between, so the fit has a known answer. OK is accepted only with a valid fit
 * or a link to another component. The results are compared with the model's own fit, with saved
 * and reopened projects, and between units. The last tests cover the shared fixture's workflow and
 * the help button.
 */
#include "ai_prompt.h"
#include "ai_valuectrls.h"
#include "dialogs/hr_dialoghelpers.h"
#include "dialogs/hr_fitgrid.h"
#include "dialogs/hr_help.h"
#include "dialogs/hr_setoutdialog.h"
#include "dialogs/tests/hr_dialog_fixture.h"
#include "frame/ai_frame.h"
#include "frame/tests/hr_frame_test_util.h"
#include "gui_harness.h"
#include "model/hr_data.h"
#include "model/hr_fit.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Lets the help test go on when a prompt it has no answer for appears; that test reads the
// captions instead.
void noteFault(const char*) {}

SetOutGrid* setOutGridOf(wxDialog& d) {
    return static_cast<HrvSetOutDialog&>(d).grid();
}

class HRSetOutDialogTest : public HRDialogFixture {
protected:
    // Works on compo(); a test for another component has to create the dialog itself.
    int run(bool readOnly, const std::vector<guiTest::Step>& steps) {
        HrvSetOutDialog dialog(m_frame, &data(), compo(), readOnly);
        dialog.buildLayout();
        dialog.SetSize(aiScale(1000), -1);
        return guiTest::runModal(dialog, steps);
    }

    // Every row's target moved by the known motion: the cells hold AsCast after "Target by AsCast".
    guiTest::Step shiftTargets() {
        // Has to run after the targets are filled, because it reads each target cell and writes
        // the moved point back over it.
        return [this](wxDialog& d) {
            SetOutGrid* grid = setOutGridOf(d);
            for (int r = 0; r < grid->GetNumberRows(); ++r) {
                // Reading and writing use the same settings, so the motion acts on the same
                // coordinates whichever units the table shows. The millimetre test depends on
                // this.
                const AiPoint3D p = getGridPointCells(grid, r, HRFitCol_Target, data().Settings, false);
                setGridPointCells(grid, r, HRFitCol_Target, moved(knownMotion(), p), data().Settings, false);
            }
        };
    }

    // All cp, Target by AsCast, shift, Fit (its report answered), OK.
    std::vector<guiTest::Step> fullSetOut(const char* screenshot = nullptr) {
        // The order matters: the rows must exist before they get targets, and the targets must be
        // moved before the fit, since a later edit would invalidate it.
        std::vector<guiTest::Step> steps = {hrPress(HRSetOut_AllCp), hrPress(HRSetOut_TargetByAsCast), shiftTargets(),
                                            hrPress(HRSetOut_Fit)};
        // The picture is taken between Fit and OK, while the fitted values are on screen. The
        // pointer is kept in the step, so the text has to outlive the run.
        if (screenshot)
            steps.push_back([screenshot](wxDialog& d) { guiTest::saveScreenshot(&d, screenshot); });
        steps.push_back(hrPress(wxID_OK));
        return steps;
    }
};

// The tolerance applies to each coordinate separately, not to the distance.
void expectNear(const AiPoint3D& a, const AiPoint3D& b, double tol) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

} // namespace

TEST_F(HRSetOutDialogTest, FitOfShiftedAsCastTargetsBuildsSetOutAndSurvivesSaveAndReopen) {
    AiPromptScript script(hrFailOnPrompt);
    // The one queued answer is for the report that the fit shows.
    script.answer(AiPrompt_TextView, 5100);
    ASSERT_EQ(run(false, fullSetOut("hr_setout.png")), wxID_OK);
    EXPECT_EQ(script.remaining(), 0);

    const HRSetOutInfo& info = compo()->SetOutInfo;
    const CPLocSystem3D motion = knownMotion();
    expectNear(info.LocSystem3D.origin, motion.origin, 1e-4); // targets rounded to the shown decimals
    expectNear(info.LocSystem3D.dirY, motion.dirY, 1e-4);
    // A fit from points must not leave a link to another component behind.
    EXPECT_TRUE(info.LinkedTo.isEmpty());
    // Every control point and both joints of every segment.
    int expectedRows = 0;
    // Each segment with an AsCast state adds its points plus two joints, so three points give five
    // rows; a segment without that state adds none.
    for (int i = 0; i < compo()->segmentCount(); ++i)
        if (const HRSegState* s = compo()->segment(i)->findSegState("AsCast"))
            expectedRows += static_cast<int>(s->Points.size()) + 2;
    EXPECT_EQ(static_cast<int>(info.SetOut.size()), expectedRows);

    // The dialog's fit is the headless fit of the same list.
    CPLocSystem3D headless;
    AIString report;
    double maxDisp[4] = {0.0, 0.0, 0.0, 0.0};
    ASSERT_TRUE(conductFit(info.SetOut, headless, report, maxDisp));
    // Far tighter than the 1e-4 above, because both fits start from the same list instead of from
    // rounded targets.
    expectNear(info.LocSystem3D.origin, headless.origin, 1e-12);
    expectNear(info.LocSystem3D.dirY, headless.dirY, 1e-12);
    expectNear(info.LocSystem3D.dirZ, headless.dirZ, 1e-12);

    // SetOut = AsCast moved by the fitted system.
    for (int i = 0; i < compo()->segmentCount(); ++i) {
        const HRSegment* seg = compo()->segment(i);
        const HRSegState* asCast = seg->findSegState("AsCast");
        const HRSegState* setOut = seg->findSegState("SetOut");
        ASSERT_NE(setOut, nullptr);
        // Equal sizes are asserted first, because the loop pairs the points by index.
        ASSERT_EQ(setOut->Points.size(), asCast->Points.size());
        for (size_t k = 0; k < asCast->Points.size(); ++k)
            expectNear(setOut->Points[k].Pos, moved(info.LocSystem3D, asCast->Points[k].Pos), 1e-9);
    }
    // Fitted positions in the items are stored coordinates.
    for (const HRSetOutItem& item : info.SetOut)
        expectNear(item.FitPos, moved(info.LocSystem3D, item.RefPos), 1e-9);

    compo()->State = HRState_SettingOut;
    const std::string first = save("setout1.hrb");
    // A copy, not a reference: info refers into the component that is replaced when the project is
    // reopened, so it is not used after that.
    const HRSetOutList written = info.SetOut;
    ASSERT_TRUE(m_frame->openProject(first));
    const std::string second = save("setout2.hrb");
    // Saving what was just loaded has to reproduce the file byte for byte.
    EXPECT_TRUE(fileBytes(first) == fileBytes(second));
    ASSERT_EQ(compo()->SetOutInfo.SetOut.size(), written.size());
    for (size_t i = 0; i < written.size(); ++i) {
        EXPECT_EQ(compo()->SetOutInfo.SetOut[i].CpName, written[i].CpName.text());
        expectNear(compo()->SetOutInfo.SetOut[i].TargetPos, written[i].TargetPos, 1e-6);
    }

    // The read-only dialog shows the stored fit.
    bool fitShown = false;
    run(true, {[&](wxDialog& d) {
                   // Checks both the flag and a filled cell, since the flag alone would not prove
                   // that the values are displayed.
                   fitShown = setOutGridOf(d)->fitValid && !setOutGridOf(d)->GetCellValue(0, HRFitCol_Fitted).empty();
                   EXPECT_EQ(d.FindWindow(wxID_OK), nullptr);
               },
               hrPress(wxID_CANCEL)});
    EXPECT_TRUE(fitShown);
}

TEST_F(HRSetOutDialogTest, CancelAndOkWithoutFitLeaveTheComponentAsItWas) {
    // Comparing whole saved projects catches a change to any stored value, not only to the set-out
    // data.
    const std::string before = save("before.hrb");
    AiPromptScript script(hrFailOnPrompt);
    // The first answer is for the fit's report, the second for the message that refuses OK.
    script.answer(AiPrompt_TextView, 5100).answer(AiPrompt_Message, 5100);
    EXPECT_EQ(
        run(false, {hrPress(HRSetOut_AllCp), hrPress(HRSetOut_TargetByAsCast), shiftTargets(), hrPress(HRSetOut_Fit),
                    // Any edit invalidates the fit: OK is refused.
                    [](wxDialog& d) {
                        setOutGridOf(d)->SetCellValue(0, HRFitCol_Weight, "2");
                        // The cell was set from code, so the grid is told about the change by
                        // hand; this is what drops the fit.
                        setOutGridOf(d)->dataChanged();
                    },
                    hrPress(wxID_OK), hrPress(wxID_CANCEL)}),
        wxID_CANCEL);
    EXPECT_EQ(script.remaining(), 0);
    EXPECT_TRUE(fileBytes(save("after.hrb")) == fileBytes(before));
}

TEST_F(HRSetOutDialogTest, AnInvalidTableNamesEachFailingPart) {
    AiPromptScript script(hrFailOnPrompt);
    // Only one message is answered, so all the failing parts have to be named together in it.
    script.answer(AiPrompt_Message, 5100);
    EXPECT_EQ(run(false, {[](wxDialog& d) {
                              // No segment has this name, so no reference point can be found and
                              // the cell shows "missing" after the fit is pressed. The targets are
                              // never filled in here, which gives the third reason.
                              setOutGridOf(d)->SetCellValue(0, HRFitCol_Segment, "nowhere");
                              setOutGridOf(d)->SetCellValue(0, HRFitCol_Weight, "x");
                          },
                          hrPress(HRSetOut_Fit),
                          [](wxDialog& d) {
                              EXPECT_EQ(setOutGridOf(d)->GetCellValue(0, HRFitCol_Reference), "missing");
                              EXPECT_FALSE(setOutGridOf(d)->fitValid);
                          },
                          hrPress(wxID_CANCEL)}),
              wxID_CANCEL);
    AIString shown;
    script.shown().joinTo(shown);
    const std::string text = shown.text();
    EXPECT_NE(text.find("Invalid 'Reference' (AsCast) data"), std::string::npos) << text;
    EXPECT_NE(text.find("Invalid 'Weigth' data"), std::string::npos) << text;
    EXPECT_NE(text.find("Invalid 'Target' data"), std::string::npos) << text;
}

// strtod reads these as numbers; a fit on them would "converge" to a system of non-numbers.
TEST_F(HRSetOutDialogTest, CellsThatAreNotFiniteNumbersAreInvalidInput) {
    // "1e999" is beyond the range of a double, so strtod gives infinity for it.
    const char* const values[] = {"nan", "inf", "-inf", "1e999"};
    // The offsets pick a later column of each group, so a check that covers only the first column
    // would not be enough.
    const struct {
        int col;
        const char* reason;
    } cells[] = {{HRFitCol_Weight + 1, "Invalid 'Weigth' data"}, {HRFitCol_Target + 2, "Invalid 'Target' data"}};
    for (const char* value : values) {
        for (const auto& cell : cells) {
            SCOPED_TRACE(testing::Message() << value << " in column " << cell.col);
            AiPromptScript script(hrFailOnPrompt);
            // Only a message is queued: a fit that went through would show its report, for which
            // there is no answer.
            script.answer(AiPrompt_Message, 5100);
            // The bad value goes in after shiftTargets, which rewrites the target cells of every
            // row and would replace it.
            EXPECT_EQ(run(false, {hrPress(HRSetOut_AllCp), hrPress(HRSetOut_TargetByAsCast), shiftTargets(),
                                  [&](wxDialog& d) { setOutGridOf(d)->SetCellValue(1, cell.col, value); },
                                  hrPress(HRSetOut_Fit), [](wxDialog& d) { EXPECT_FALSE(setOutGridOf(d)->fitValid); },
                                  hrPress(wxID_CANCEL)}),
                      wxID_CANCEL);
            EXPECT_EQ(script.remaining(), 0);
            AIString shown;
            script.shown().joinTo(shown);
            const std::string text = shown.text();
            EXPECT_NE(text.find("Invalid data in table!"), std::string::npos) << text;
            EXPECT_NE(text.find(cell.reason), std::string::npos) << text;
            // The reference cells are still good, so the message must not blame them.
            EXPECT_EQ(text.find("Invalid 'Reference'"), std::string::npos) << text;
        }
    }
}

// Millimetres with an offset: the table shows other numbers, the items keep stored coordinates, and OK writes the
// list that metres give.
TEST_F(HRSetOutDialogTest, MillimetresWithAnOffsetWriteTheListThatMetresGive) {
    AiPromptScript script(hrFailOnPrompt);
    script.answer(AiPrompt_TextView, 5100);
    ASSERT_EQ(run(false, fullSetOut()), wxID_OK);
    // Copies are needed, because reopening the project below replaces the component they come
    // from.
    const HRSetOutList metres = compo()->SetOutInfo.SetOut;
    const CPLocSystem3D metresSys = compo()->SetOutInfo.LocSystem3D;

    // Reopening the sample discards the first result, so both runs start from the same data.
    ASSERT_TRUE(m_frame->openProject(m_sample));
    data().Settings.TypeOfUnits = HRUnits_Millimetres;
    data().Settings.GlobalOffset = AiPoint3D(1234000.0, -2000.0, 0.0);
    // The second run shows its own report and needs its own answer.
    script.answer(AiPrompt_TextView, 5100);
    ASSERT_EQ(run(false, fullSetOut()), wxID_OK);
    const HRSetOutList& mm = compo()->SetOutInfo.SetOut;
    ASSERT_EQ(mm.size(), metres.size());
    for (size_t i = 0; i < mm.size(); ++i) {
        // Metres show 4 decimals: the targets typed agree within that rounding.
        expectNear(mm[i].TargetPos, metres[i].TargetPos, 1e-4);
        // Reference positions do not pass through typed cell text, so they have to agree much more
        // closely than targets and fitted positions.
        expectNear(mm[i].RefPos, metres[i].RefPos, 1e-9);
        expectNear(mm[i].FitPos, metres[i].FitPos, 1e-4);
    }
    expectNear(compo()->SetOutInfo.LocSystem3D.origin, metresSys.origin, 1e-4);
    EXPECT_EQ(script.remaining(), 0);
}

TEST_F(HRSetOutDialogTest, ALinkNeedsNoInputAndCopiesTheReferenceSystem) {
    if (data().componentCount() < 2)
        GTEST_SKIP() << "the sample has one component";
    // The first component needs a set-out system of its own before another one can link to it.
    bringToSettingOut();
    AComponent* other = data().componentAt(1);
    AiPromptScript script(hrFailOnPrompt);
    // Created directly, because run() always opens the dialog for compo().
    HrvSetOutDialog dialog(m_frame, &data(), other, false);
    dialog.buildLayout();
    EXPECT_EQ(guiTest::runModal(dialog, {[&](wxDialog& d) {
                                             wxComboBox* combo = static_cast<HrvSetOutDialog&>(d).findComboBoxCtrl(
                                                 "HRSetOutLinkedCB_Name");
                                             // Entry 1 has to be the first component, since
                                             // LinkedTo is checked against its name below.
                                             guiTest::selectComboItem(combo, 1);
                                             EXPECT_FALSE(setOutGridOf(d)->IsEnabled());
                                             // The input buttons are greyed out: a click takes nothing.
                                             EXPECT_FALSE(guiTest::pressButton(&d, HRSetOut_AllCp));
                                         },
                                         hrPress(wxID_OK)}),
              wxID_OK);
    EXPECT_EQ(script.remaining(), 0);
    EXPECT_EQ(other->SetOutInfo.LinkedTo, compo()->Name.text());
    EXPECT_TRUE(other->SetOutInfo.SetOut.empty());
    // A tolerance of 0 demands an exact copy of the system rather than a similar fit.
    expectNear(other->SetOutInfo.LocSystem3D.origin, compo()->SetOutInfo.LocSystem3D.origin, 0.0);
}

// The shared fixture brings the first component through the workflow with model operations only.
TEST_F(HRSetOutDialogTest, FixtureReachesBuildSeqWithALinkedMarker) {
    bringToBuildSeq();
    addLinkedMarker();
    AComponent* c = compo();
    ASSERT_EQ(c->BuildSteps.size(), 3u);
    // Six segments give 6 / 2 - 1 = 2, so the first step joins segments 2 and 3. Integer division
    // gives 2 for seven segments too.
    const int mid = c->segmentCount() / 2 - 1; // 0-based first middle segment
    EXPECT_EQ(c->BuildSteps[0].SegA, mid);
    EXPECT_EQ(c->BuildSteps[0].SegB, mid + 1);
    EXPECT_EQ(c->State, HRState_BuildSeq);
    EXPECT_EQ(c->CurrSeqNo, 0);
    ASSERT_EQ(c->BuildSteps[0].BuildSets.size(), 1u);
    EXPECT_EQ(c->BuildSteps[0].BuildSets[0].Ignore, 1);
    // The state's name depends on the step, so it is built by stepStateName instead of being
    // written out.
    EXPECT_NE(c->segment(mid)->findSegState(c->stepStateName("AsBuilt", 0).text()), nullptr);
    const HRMarker* marker = data().Markers.find("LM");
    ASSERT_NE(marker, nullptr);
    EXPECT_FALSE(marker->Stages.empty());
    AiPoint3D pos;
    // Only the return value matters here; pos is just the required output argument.
    EXPECT_TRUE(data().Markers.stagePosition("LM", "SetOut", pos));
}

TEST_F(HRSetOutDialogTest, HelpButtonOpensTheSetOutTopic) {
    std::vector<wxString> launched;
    // Records the target and reports success, so no external program is started by the test.
    const HRLaunchFunction previous = setHRLaunchFunction([&](HRLaunchKind, const wxString& target) {
        launched.push_back(target);
        return true;
    });
    AiPromptScript script(noteFault);
    run(false, {hrPress(HR_HELP_BUTTON_ID), hrPress(wxID_CANCEL)});
    // Has to be restored before the test ends, because the replacement holds a reference to the
    // local list.
    setHRLaunchFunction(previous);
    // Without the manual file the help reports it; with it the manual is launched.
    AIString captions;
    script.captions().joinTo(captions);
    // Either outcome passes, so the test does not depend on the manual being installed.
    EXPECT_TRUE(!launched.empty() || std::string(captions.text()).find("Error with CHM Help") != std::string::npos)
        << captions.text();
}
