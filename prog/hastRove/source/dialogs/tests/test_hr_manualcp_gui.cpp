/*
 * Drives the dialog that adds control points to a segment, and the one that renames such a point,
 * with scripted presses and cell edits, then checks what reached the model. A test queues the
 * answers to the prompts it expects, hands a list of steps to a modal run and compares the result
 * code, the prompts or the stored points. The answers stand in the order of the steps that raise
 * them, so moving a step means moving its answer too. Adding points goes through measurements, a
 * fit, the new rows and OK; a fit must be valid before OK looks at the rows.
 */
#include "ai_grid.h"
#include "ai_prompt.h"
#include "ai_valuectrls.h"
#include "dialogs/hr_dialoghelpers.h"
#include "dialogs/hr_manualcpdialogs.h"
#include "dialogs/tests/hr_dialog_fixture.h"
#include "frame/ai_frame.h"
#include "frame/tests/hr_frame_test_util.h"
#include "gui_harness.h"
#include "model/hr_data.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// The cast is unchecked: a step using this may only run on an AddManualCpDialog, not on the rename
// dialog or on a modal opened from it.
AddManualCpDialog& manualCpDialogOf(wxDialog& d) {
    return static_cast<AddManualCpDialog&>(d);
}

// The new points' rows: name and the three cells.
guiTest::Step newRows(std::vector<std::vector<const char*>> rows) {
    // The step copies the vectors but not the characters behind the pointers. Text passed to
    // newRows has to live until the step has run, so callers pass literals or strings that outlast
    // the modal run.
    return [rows](wxDialog& d) {
        AiGrid* grid = manualCpDialogOf(d).additionalGrid();
        // The grid is sized to the new rows first, so that the cells written below exist and rows
        // of an earlier step do not linger.
        grid->setSize(static_cast<int>(rows.size()), -1, true);
        for (size_t r = 0; r < rows.size(); ++r)
            for (size_t c = 0; c < rows[r].size(); ++c)
                grid->SetCellValue(static_cast<int>(r), static_cast<int>(c), rows[r][c]);
    };
}

class HRManualCpTest : public HRDialogFixture {
protected:
    // The sample's segments carry two control points each, too few to fit: two more off their line.
    void SetUp() override {
        // A fatal failure in the base SetUp only returns from that function. The macro makes this
        // one return as well, before the segment is used.
        ASSERT_NO_FATAL_FAILURE(HRDialogFixture::SetUp());
        HRSegState* asCast = segment()->findSegState("AsCast");
        ASSERT_NE(asCast, nullptr);
        // The points are placed in the start system and stored in global coordinates. With a
        // length of 3 they sit at 0.9 and 2.1 along the segment, and their sideways offsets have
        // opposite signs, so the four points do not share one line.
        const double length = cpDistance(asCast->SysStart.origin, asCast->SysEnd.origin);
        asCast->Points.push_back({"X1", cpLocalToGlobal(AiPoint3D(0.3 * length, 1.2, 0.4), asCast->SysStart), 0.0, 0});
        asCast->Points.push_back(
            {"X2", cpLocalToGlobal(AiPoint3D(0.7 * length, -1.1, -0.3), asCast->SysStart), 0.0, 0});
    }

    // Integer division picks the middle one: of 5 segments index 2, of a single one index 0. The
    // lookup is repeated on each call, so it follows the project that is open at that time.
    HRSegment* segment() { return compo()->segment(compo()->segmentCount() / 2); }

    // Builds a new dialog for the run, so no fit or row is carried over from an earlier one. The
    // fixed size makes the layout independent of the opening size, which has a test of its own.
    int run(const std::vector<guiTest::Step>& steps) {
        AddManualCpDialog dialog(m_frame, &m_place, &data().Settings, segment());
        dialog.buildLayout();
        dialog.SetSize(aiScale(900), aiScale(600));
        return guiTest::runModal(dialog, steps);
    }
    AiSizePos m_place;
};

} // namespace

TEST_F(HRManualCpTest, DummyFitAndTwoNewPointsAddThemToEveryStateAndSurviveSaveAndReopen) {
    bringToSettingOut();
    HRSegment* seg = segment();
    const HRSegState* asCast = seg->findSegState("AsCast");
    const size_t before = asCast->Points.size();
    // Copied by value, since adding points to the vector may move its elements and would leave a
    // reference dangling.
    const AiPoint3D first = asCast->Points[0].Pos;
    AiPromptScript script(hrFailOnPrompt);
    // The fit shows its report first, then Resize asks for the number of new rows; the two answers
    // follow that order.
    script.answer(AiPrompt_TextView, 5100).answerNumber(2);
    std::string n1[3];
    ASSERT_EQ(
        run({hrPress(HRAddCp_Dummy), hrPress(HRAddCp_Fit),
             [&](wxDialog& d) {
                 AddManualCpDialog& dialog = manualCpDialogOf(d);
                 // ASSERT leaves only this lambda when it fails; the steps after it still run.
                 ASSERT_TRUE(dialog.isFitValid());
                 // The measurement in the segment's own frame: the fit is the identity, the errors zero (the
                 // cells hold the shown decimals).
                 const CPLocSystem3D& fitted = dialog.fittedSystem();
                 EXPECT_NEAR(cpVecLength(fitted.origin), 0.0, 1e-4);
                 EXPECT_NEAR(cpDistance(fitted.dirY, AiPoint3D(0, 1, 0)), 0.0, 1e-4);
                 EXPECT_NEAR(cpDistance(fitted.dirZ, AiPoint3D(0, 0, 1)), 0.0, 1e-4);
                 AiGrid* pre = dialog.existingGrid();
                 // std::stod throws on text without a number, so a blank error cell cannot pass
                 // for a zero.
                 for (int r = 0; r < pre->GetNumberRows(); ++r)
                     for (int c = HRAddCpCol_Err; c < kHRAddCpPreColumns; ++c)
                         EXPECT_NEAR(std::fabs(std::stod(pre->GetCellValue(r, c).ToStdString())), 0.0, 1e-4);
                 // The texts go to a variable outside the step because the cells are filled only
                 // while the dialog runs. The later step builds its rows from them when it is
                 // executed; building them with the step list would capture empty strings.
                 for (int i = 0; i < 3; ++i)
                     n1[i] = pre->GetCellValue(0, HRAddCpCol_Meas + i).ToStdString();
             },
             hrPress(HRAddCp_Resize),
             [&](wxDialog& d) {
                 // N1 measured where the first existing point was.
                 newRows({{" N1 ", n1[0].c_str(), n1[1].c_str(), n1[2].c_str()}, {"N2", "1.5", "0.25", "-0.5"}})(d);
                 guiTest::saveScreenshot(&d, "hr_addcp.png");
             },
             hrPress(wxID_OK)}),
        wxID_OK);
    EXPECT_EQ(script.remaining(), 0);

    // With fewer than two states the loop could not show that the points are carried beyond
    // AsCast.
    ASSERT_GE(seg->stateCount(), 2);
    for (int i = 0; i < seg->stateCount(); ++i) {
        const HRSegState* st = seg->stateAt(i);
        // Typed with blanks on both sides as \" N1 \" and found without them: the name is trimmed
        // before it is stored.
        const HRSegPoint* p1 = st->findPoint("N1");
        const HRSegPoint* p2 = st->findPoint("N2");
        ASSERT_TRUE(p1 && p2) << st->StateName.text();
        EXPECT_EQ(p1->AddState, 1);
        EXPECT_EQ(p2->AddState, 1);
        // In AsCast and SetOut alike, N1 lies on the first point (within the shown decimals).
        EXPECT_NEAR(cpDistance(p1->Pos, st->Points[0].Pos), 0.0, 1e-3) << st->StateName.text();
    }
    // Exactly two more: the existing points are neither replaced nor added a second time.
    EXPECT_EQ(asCast->Points.size(), before + 2);
    EXPECT_NEAR(cpDistance(asCast->findPoint("N1")->Pos, first), 0.0, 1e-3);

    const std::string saved = save("addcp1.hrb");
    ASSERT_TRUE(m_frame->openProject(saved));
    // Saving the reopened project has to give the same bytes, which also covers fields that the
    // checks below do not read.
    EXPECT_EQ(fileBytes(save("addcp2.hrb")), fileBytes(saved));
    // Looked up again after the open, so that the check reads the reopened project and not a
    // pointer found before it.
    const HRSegment* reread = segment();
    for (int i = 0; i < reread->stateCount(); ++i) {
        const HRSegPoint* p = reread->stateAt(i)->findPoint("N2");
        ASSERT_NE(p, nullptr) << reread->stateAt(i)->StateName.text();
        EXPECT_EQ(p->AddState, 1);
    }
}

TEST_F(HRManualCpTest, RefusedFitsAndRowsAddNothing) {
    const std::string before = save("before.hrb");
    HRSegment* seg = segment();
    const HRSegState* asCast = seg->findSegState("AsCast");
    // Two points from the sample and two from SetUp. The steps address rows 0 and 3 and rely on
    // two points being left once both are skipped.
    ASSERT_EQ(asCast->Points.size(), 4u);
    // The leading blank shows that the name is trimmed before it is compared with the existing
    // ones. The expected message skips the blank with c_str() + 1.
    const std::string existing = std::string(" ") + asCast->Points[1].Name.text();
    AiPromptScript script(hrFailOnPrompt);
    std::vector<guiTest::Step> steps = {
        hrPress(wxID_OK),
        [](wxDialog& d) {
            // Only the middle measurement stays empty. The message counts from 1, so row index 0
            // is reported as row 1.
            manualCpDialogOf(d).existingGrid()->SetCellValue(0, HRAddCpCol_Meas, "1");
            manualCpDialogOf(d).existingGrid()->SetCellValue(0, HRAddCpCol_Meas + 2, "2");
        },
        hrPress(HRAddCp_Fit),
        [](wxDialog& d) { manualCpDialogOf(d).existingGrid()->SetCellValue(0, HRAddCpCol_Meas + 1, "x1"); },
        hrPress(HRAddCp_Fit),
        [](wxDialog& d) { manualCpDialogOf(d).existingGrid()->SetCellValue(0, HRAddCpCol_Meas + 1, "nan"); },
        hrPress(HRAddCp_Fit),
        hrPress(HRAddCp_Dummy),
        hrPress(HRAddCp_Fit),
        hrPress(wxID_OK),
        newRows({{existing.c_str(), "1", "2", "3"}}),
        hrPress(wxID_OK),
        newRows({{"N", "1", "2", "3"}, {"N", "1", "2", "3"}}),
        hrPress(wxID_OK),
        newRows({{"N", "1", "", "3"}}),
        hrPress(wxID_OK),
        newRows({{"N", "1", "abc", "3"}}),
        hrPress(wxID_OK),
        newRows({{"N", "1", "2", "-inf"}}),
        hrPress(wxID_OK),
        // Skipping a row clears the fit; with two points left the fit fails.
        [](wxDialog& d) {
            AiGrid* pre = manualCpDialogOf(d).existingGrid();
            // One click on the skip cell is enough to drop the earlier fit and grey the
            // measurement, without pressing Fit again.
            guiTest::clickGridCell(pre, 0, HRAddCpCol_Skip);
            EXPECT_FALSE(manualCpDialogOf(d).isFitValid());
            EXPECT_EQ(pre->GetCellBackgroundColour(0, HRAddCpCol_Meas), wxColour(200, 200, 200));
            pre->SetCellValue(3, HRAddCpCol_Skip, "1");
            // The failing fit opens a modal of its own, which is closed here by a nested drive;
            // the prompt script therefore holds no answer for it.
            guiTest::driveModal({hrPress(wxID_CANCEL)}, [&]() { guiTest::pressButton(&d, HRAddCp_Fit); });
            EXPECT_FALSE(manualCpDialogOf(d).isFitValid());
        },
        hrPress(wxID_OK),
        hrPress(wxID_CANCEL),
    };
    script.answer(AiPrompt_Message, 5100);                                // no fit
    script.answer(AiPrompt_Message, 5100).answer(AiPrompt_Message, 5100); // empty, then not a number
    script.answer(AiPrompt_Message, 5100);                                // not a finite number
    script.answer(AiPrompt_TextView, 5100);                               // the fit's report
    script.answer(AiPrompt_Message, 5100);                                // no rows to add
    // One answer for each refused table: existing name, repeated name, empty cell, text, infinity.
    for (int i = 0; i < 5; ++i)
        script.answer(AiPrompt_Message, 5100);
    script.answer(AiPrompt_Message, 5100); // the fit failed: no fit
    EXPECT_EQ(run(steps), wxID_CANCEL);
    EXPECT_EQ(script.remaining(), 0);
    // The report of the fit is left out, as its text is not compared; the 11 messages remain in
    // the order shown.
    std::vector<std::string> shown;
    for (const AIStringListItem* i = script.shown().first(); i; i = i->next)
        if (i->tag != AiPrompt_TextView)
            shown.push_back(i->text.text());
    std::vector<std::string> expected = {
        "Please fill measurment data and press fit!",
        "Empty cell at row 1 col 4",
        "Not floating point value in cell at row 1 col 4",
        "Not floating point value in cell at row 1 col 4",
        "Please Resize the 'Add' table and provide data!",
        std::string("Ambigous cpName '") + (existing.c_str() + 1) + "' in row 1",
        "Ambigous cpName 'N' in row 2",
        "Invalid data '' in row 1, col 3",
        "Invalid data 'abc' in row 1, col 3",
        "Invalid data '-inf' in row 1, col 4",
        "Please fill measurment data and press fit!",
    };
    // The sizes must agree before the loop, which uses one index for both vectors.
    ASSERT_EQ(shown.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NE(shown[i].find(expected[i]), std::string::npos) << shown[i];
    // Equal bytes before and after show that neither the refusals nor the final Cancel changed the
    // project.
    EXPECT_EQ(fileBytes(save("after.hrb")), fileBytes(before));
}

TEST_F(HRManualCpTest, RenameRefusesBlankAndTakenNames) {
    HRSegment* seg = segment();
    seg->findSegState("AsCast")->Points.push_back({"A1", AiPoint3D(), 0.0, 1});
    // Taken after the push_back, which may move the points and with them the text this pointer
    // refers to.
    const char* castName = seg->findSegState("AsCast")->Points[0].Name.text();
    AIStringList selectable, taken;
    selectable.append("A1", -1);
    taken.append("A1", -1);
    taken.append("reserved", -1);
    // The first case keeps the old name: A1 is accepted although it is in the taken list. The name
    // of the cast point is not in that list and is refused all the same, because the segment
    // already has it.
    struct Case {
        const char* typed;
        int result;
        const char* caption; // of the refusal, or null
        const char* stored;
    } cases[] = {
        {" A1 ", wxID_OK, nullptr, "A1"},
        {"  ", wxID_CANCEL, "Empty New Name", ""},
        {"reserved", wxID_CANCEL, "Set another Name", "reserved"},
        {castName, wxID_CANCEL, "Set another Name", castName},
        {" A2", wxID_OK, nullptr, "A2"},
    };
    for (const Case& c : cases) {
        // A new script for each case, so that its first caption belongs to this case alone.
        AiPromptScript script(hrFailOnPrompt);
        if (c.caption)
            script.answer(AiPrompt_Message, 5100);
        RenameAddCpDialog dialog(m_frame, &m_place, selectable, taken, seg);
        dialog.buildLayout();
        std::vector<guiTest::Step> steps = {
            [&](wxDialog& d) {
                EXPECT_EQ(static_cast<RenameAddCpDialog&>(d).findComboBoxCtrl("voidName")->GetValue(), "A1");
                // Both controls are named "voidName": the text field is the label control among them.
                for (AiRemoteCtrl* ctrl = static_cast<RenameAddCpDialog&>(d).firstCtrl(); ctrl; ctrl = ctrl->getNext())
                    if (ctrl->asLabelCtrl())
                        guiTest::setText(ctrl->asLabelCtrl(), c.typed);
            },
            hrPress(wxID_OK)};
        // A refused OK leaves the dialog open, so a Cancel is needed to end the modal run.
        if (c.caption)
            steps.push_back(hrPress(wxID_CANCEL));
        EXPECT_EQ(guiTest::runModal(dialog, steps), c.result) << c.typed;
        EXPECT_EQ(script.remaining(), 0);
        if (c.caption)
            EXPECT_STREQ(script.captions().first()->text.text(), c.caption) << c.typed;
        EXPECT_STREQ(dialog.oldName().text(), "A1");
        // The trimmed text is kept even when OK refuses it: two blanks give an empty name, and
        // reserved stays readable after Cancel.
        EXPECT_STREQ(dialog.newName().text(), c.stored) << c.typed;
    }
}

// At the size it opens with, the additional points' grid shows rows, and a row added by Resize is in sight.
TEST_F(HRManualCpTest, TheAdditionalPointsShowAtTheOpeningSize) {
    AiPromptScript script(hrFailOnPrompt);
    script.answerNumber(1);
    // Built here and not through run(), which would set a size and hide the one the dialog opens
    // with.
    AddManualCpDialog dialog(m_frame, &m_place, &data().Settings, segment());
    int room = 0;
    int rowHeight = 0;
    bool addedShows = false;
    const std::vector<guiTest::Step> steps = {[&](wxDialog& d) {
                                                  // Pending layout and size events are handled first;
                                                  // the heights read before that might not be the
                                                  // final ones.
                                                  guiTest::flushEvents();
                                                  AiGrid* added = manualCpDialogOf(d).additionalGrid();
                                                  room = added->GetGridWindow()->GetClientSize().y;
                                                  rowHeight = added->GetDefaultRowSize();
                                              },
                                              hrPress(HRAddCp_Resize),
                                              [&](wxDialog& d) {
                                                  guiTest::flushEvents();
                                                  addedShows = manualCpDialogOf(d).additionalGrid()->IsVisible(0, 0);
                                                  // Ends the run with a code that neither OK nor
                                                  // Cancel gives, so the result shows that this last
                                                  // step was reached.
                                                  d.EndModal(wxID_ABORT);
                                              }};
    dialog.buildLayout();
    EXPECT_EQ(guiTest::runModal(dialog, steps), wxID_ABORT);
    // The grid window excludes the column labels, so the height counts rows only: at 20 pixels a
    // row it must be 40 or more.
    EXPECT_GE(room, 2 * rowHeight) << "the grid shows its labels only";
    EXPECT_TRUE(addedShows) << "the row Resize added is out of sight";
    EXPECT_EQ(script.remaining(), 0);
}
