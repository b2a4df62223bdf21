/*
 * Checks the dialog that ticks cast segments as removed from their long-line mould. FixtureProject
 * builds a project with extra segments that do and do not qualify, and offered() works out the
 * expected rows apart from the dialog. The main test runs once with Cancel and once with OK,
 * compares flags and then the text of the whole project, while the second one covers a list with
 * nothing to offer.
 */
#include "gui_harness.h"
#include "model/cy_segstate.h"
#include "model/tests/cy_project_fixture.h"
#include "setup/cy_llsegremove.h"
#include "setup/tests/cy_mouldsetup_testkit.h"

#include <string>
#include <vector>

namespace {

struct FixtureProject {
    FixtureProject() {
        // history is declared before model, so it is destroyed after it and this pointer stays
        // valid for the model's whole life.
        model.m_history = &history;
        cyMakeFixtureProject(model);
        FinSegmentList& list = model.m_castYard.m_segments;
        // Not offered: no mould named, or not yet cast; each keeps its flag.
        addCastSegment(list, 90, "NoMould", 300.0, 303.0)->m_mouldName = "  ";
        FinSegment* early = addCastSegment(list, 91, "Early", 303.0, 306.0);
        early->m_state = FinSegState_PreCastSurvey;
        early->m_mouldName = "SL1";
        early->m_longLineHideFlag = 1;
        // Added last, so it is the last offered row; its flag of 1 gives the test a ticked row to
        // untick.
        FinSegment* survey = addCastSegment(list, 92, "Surveyed", 306.0, 309.0);
        survey->m_state = FinSegState_PostCastSurvey;
        survey->m_mouldName = "SL1";
        survey->m_longLineHideFlag = 1;
    }

    // The offered segments by the rule the casting-yard users know: cast, and still naming a mould.
    std::vector<FinSegment*> offered() {
        std::vector<FinSegment*> out;
        for (FinSegment* s : model.m_castYard.m_segments) {
            std::string mould = s->m_mouldName.text();
            // The state values are ordered, so everything from AsCast on counts as cast. A name of
            // blanks or tabs is no mould, which leaves out NoMould with its two spaces.
            if (s->m_state >= FinSegState_AsCast && mould.find_first_not_of(" \t") != std::string::npos)
                out.push_back(s);
        }
        return out;
    }

    CYTestHistory history;
    CYCumulData model;
};

} // namespace

// Rows follow the offered segments in list order; OK stores the ticks (ticked, unticked, untouched) and changes
// nothing else of the project; Cancel after ticking writes nothing.
TEST(AiLongLineSegRemoveDialogGui, TicksBecomeHideFlags) {
    for (int button : {wxID_CANCEL, wxID_OK}) {
        SCOPED_TRACE(button);
        // A fresh project for each button, so the Cancel pass cannot influence the OK pass.
        FixtureProject p;
        const std::vector<FinSegment*> offered = p.offered();
        // Three rows at least: one to tick, one to untick and one left untouched.
        ASSERT_GE(offered.size(), 3u);
        const std::string before = cyProjectText(p.model);
        AiSizePos place;
        AiLongLineSegRemoveDialog dialog(guiTest::hostFrame(), "Remove Casted Segments from Moulds",
                                         &p.model.m_castYard.m_segments, &place);
        std::vector<int> original, want;
        // The old flags are needed to undo the OK result before the last text comparison.
        for (const FinSegment* s : offered)
            original.push_back(s->m_longLineHideFlag);
        guiTest::driveModal({[&](wxDialog& d) {
                                AiGrid* grid = dialog.grid();
                                ASSERT_EQ(grid->GetNumberRows(), static_cast<int>(offered.size()));
                                EXPECT_EQ(grid->GetColLabelValue(0), "Segment");
                                EXPECT_EQ(grid->GetColLabelValue(1), "Remove");
                                EXPECT_EQ(grid->GetColLabelValue(2), "Mould");
                                for (size_t i = 0; i < offered.size(); ++i) {
                                    SCOPED_TRACE(i);
                                    EXPECT_EQ(grid->GetCellValue(i, 0), offered[i]->m_name.text());
                                    EXPECT_EQ(grid->GetCellValue(i, 1), offered[i]->m_longLineHideFlag ? "1" : "0");
                                    EXPECT_EQ(grid->GetCellValue(i, 2), offered[i]->m_mouldName.text());
                                    EXPECT_TRUE(grid->IsReadOnly(i, 0));
                                    EXPECT_TRUE(grid->IsReadOnly(i, 2));
                                    // Starts as the stored flag; the clicks below flip the entries
                                    // they touch, so untouched rows expect their old value.
                                    want.push_back(offered[i]->m_longLineHideFlag);
                                }
                                // Tick the first, untick the last (ticked in the fixture above), leave the rest.
                                for (size_t i : {size_t(0), offered.size() - 1}) {
                                    guiTest::clickGridCell(grid, static_cast<int>(i), 1);
                                    want[i] = !want[i];
                                    EXPECT_EQ(grid->GetCellValue(i, 1), want[i] ? "1" : "0");
                                }
                                guiTest::saveScreenshot(&d, "lv_ll_seg_remove.png");
                                guiTest::pressButton(&d, button);
                            }},
                            [&] { runAiModalDialog(dialog); });
        EXPECT_GT(place.width, 0) << "size and place kept for the next opening";
        if (button == wxID_CANCEL) {
            // The ticks were made in the grid before Cancel, so equal text shows that they stayed
            // there.
            EXPECT_EQ(cyProjectText(p.model), before);
            continue;
        }
        for (size_t i = 0; i < offered.size(); ++i)
            EXPECT_EQ(offered[i]->m_longLineHideFlag, want[i]) << i;
        // Only the flags changed: put them back and the project reads as before.
        for (size_t i = 0; i < offered.size(); ++i)
            offered[i]->m_longLineHideFlag = original[i];
        EXPECT_EQ(cyProjectText(p.model), before);
    }
}

// A project without cast segments shows an empty table, and OK changes nothing.
TEST(AiLongLineSegRemoveDialogGui, NothingCast) {
    FinSegmentList list;
    FinSegment* curve = addCastSegment(list, 1, "Curve", 0.0, 3.0);
    // Names a mould and has its flag set, so the state alone keeps this segment out of the table.
    curve->m_state = FinSegState_CastingCurve;
    curve->m_mouldName = "SL1";
    curve->m_longLineHideFlag = 1;
    // No place is passed here: the pointer may be null.
    AiLongLineSegRemoveDialog dialog(guiTest::hostFrame(), "Remove Casted Segments from Moulds", &list, nullptr);
    dialog.buildLayout();
    EXPECT_EQ(guiTest::runModal(dialog, {[&](wxDialog& d) {
                                    EXPECT_EQ(dialog.grid()->GetNumberRows(), 0);
                                    guiTest::pressButton(&d, wxID_OK);
                                }}),
              wxID_OK);
    // A segment that is not offered keeps its flag; OK must not clear it for want of a row.
    EXPECT_EQ(curve->m_longLineHideFlag, 1);
}
