// tirNak's main frame, its report tables, the axis and bridge editors and the settings dialog, opened through
// the real frame on the sample project, lie within a 1280 x 1024 screen with their buttons reachable; a
// screenshot of each for a reviewer.
#include "ai_griddialog.h"
#include "edit/ai_editframe.h"
#include "edit/ai_projitemdata.h"
#include "frame/ai_frame.h"
#include "frame/ai_projtree.h"
#include "frame/tests/tn_frame_fixture.h"
#include "frame/tn_settings.h"
#include "gui_fit.h"
#include "gui_harness.h"
#include "model/bi_treenode.h"
#include "model/proj_baseitem.h"
#include "model/tirnak_project.h"

#include <gtest/gtest.h>
#include <wx/button.h>

#include <string>
#include <vector>

namespace {

// A table dialog on the screen, its columns all shown.
guiTest::Step tableFits(const char* shot) {
    // The step runs only once a dialog is up, after tableFits has returned, so it captures the
    // bare pointer by value. The name must therefore outlive the call, as the string literals
    // passed below do.
    return [shot](wxDialog& d) {
        EXPECT_TRUE(guiTest::fitsScreenWithButtons(&d)) << shot;
        EXPECT_TRUE(guiTest::showsWholeContent(&d)) << shot;
        // The cast is unchecked, so this step belongs only where the dialog opened is an
        // AiGridDisplayDialog.
        AiGrid* grid = static_cast<AiGridDisplayDialog&>(d).getGrid();
        ASSERT_NE(grid, nullptr);
        // Columns count from 0, so the last one is the count less 1. If that cell of the first row
        // is in view, the table is not cut off on the right.
        EXPECT_TRUE(grid->IsVisible(0, grid->GetNumberCols() - 1)) << shot;
        guiTest::saveScreenPart(&d, shot);
    };
}

// Comes last in each list of steps below, so that the dialog is still open while it is measured
// and saved.
guiTest::Step press(int id) {
    return [id](wxDialog& d) { guiTest::pressButton(&d, id); };
}

class TnScreenFitTest : public tnTest::FrameFixture {
protected:
    // Opens the node's editor as a double click does; the frame's Accept button shows on the screen.
    AiEditFrame* editAndCheck(AiProjItemData* node, const char* shot) {
        m_frame->getTree()->editItem(node->GetId());
        // editItem hands nothing back here; the opened editor is found through the node's record,
        // where null means that none opened.
        AiEditFrame* edit = node->m_frame;
        if (!edit) {
            // ASSERT macros return without a value and cannot be used in a method that returns a
            // pointer. The failure is recorded here, and the callers stop on the null result.
            ADD_FAILURE() << "no editor: " << shot;
            return nullptr;
        }
        guiTest::flushEvents();
        EXPECT_TRUE(guiTest::fitsScreenWithTheseButtons(m_frame, {edit->FindWindow(AiEditFrame_Accept)})) << shot;
        guiTest::saveScreenPart(m_frame, shot);
        return edit;
    }
};

} // namespace

TEST_F(TnScreenFitTest, ReportTablesEditorsAndSettingsOpenOnTheScreen) {
    startFrame(copyToFolder(tnTest::frameFixturePath()), wxSize(1280, 1024));
    chooseMenu(AiFrameId_Update);

    guiTest::driveModal({tableFits("tirnak_fit_report_table.png"), press(wxID_OK)},
                        [&] { chooseMenu(AiFrameId_ReportToTable); });
    // The settings get a step of their own because tableFits would cast the dialog to a grid
    // dialog. Cancel closes them.
    guiTest::driveModal({[](wxDialog& d) {
                             EXPECT_TRUE(guiTest::fitsScreenWithButtons(&d));
                             EXPECT_TRUE(guiTest::showsWholeContent(&d));
                             guiTest::saveScreenPart(&d, "tirnak_fit_settings.png");
                         },
                         press(wxID_CANCEL)},
                        [&] { chooseMenu(AiFrameId_Settings); });

    AiProjTree* tree = m_frame->getTree();
    ProjBaseItem* axis = m_frame->getProject()->getBaseItemByName("Axis main");
    ASSERT_NE(axis, nullptr);
    AiEditFrame* axisEditor = editAndCheck(tree->findNodeOfItem(axis), "tirnak_fit_axis_editor.png");
    ASSERT_NE(axisEditor, nullptr);
    guiTest::driveModal({tableFits("tirnak_fit_item_report.png"), press(wxID_OK)},
                        [&] { guiTest::pressButton(axisEditor, AiEditFrame_Preview); });

    // The addressed folder is where the insertion goes, so it is set before the node is created.
    tree->setAddressed(tree->getThemeFolder(ProjBaseItem_Bridges));
    AiProjItemData* bridge =
        tree->createItemNode(aiProjItemNodeType(ProjBaseItem_Bridges), nullptr, AIString("Bridge on screen"));
    ASSERT_NE(bridge, nullptr);
    AiEditFrame* bridgeEditor = editAndCheck(bridge, "tirnak_fit_bridge_editor.png");
    ASSERT_NE(bridgeEditor, nullptr);
    EXPECT_TRUE(bridgeEditor->GetTitle().StartsWith("Bridge")) << bridgeEditor->GetTitle();
}

TEST_F(TnScreenFitTest, AStoredPlaceBeyondTheScreenOpensInside) {
    // The stored left edge, 3000, lies beyond the 1280 pixels of the screen. The stored 700 x 600
    // is expected to go along with the place: the frame opens in its first-start size.
    guiTest::storeFramePlacement(kTirNakRegKey, 3000, 100, 700, 600);
    startFrame();
    EXPECT_TRUE(wxRect(0, 0, 1280, 1024).Contains(m_frame->GetRect()));
    EXPECT_EQ(m_frame->GetSize(), wxSize(kTnFirstStartWidth, kTnFirstStartHeight)) << "the first-start size";
}
