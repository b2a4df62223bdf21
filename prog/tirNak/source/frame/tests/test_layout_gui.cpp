// tirNak's main frame with a diagram, its settings and report dialogs and the bridge editor show every control whole
// or scroll to it, on the screen the test program runs on (ctest runs it on a laptop's 1366 x 768, on 1280 x 1024
// and with fonts at 1.25): at the first-start size and maximised under a window manager.
#include "diagram/ai_diagramframe.h"
#include "edit/ai_editbridges.h"
#include "edit/ai_editframe.h"
#include "edit/tests/bridges_test_util.h"
#include "frame/ai_frame.h"
#include "frame/tests/tn_frame_fixture.h"
#include "gui_fit.h"
#include "gui_harness.h"
#include "vt_layout_check.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/notebook.h>

#include <memory>

namespace {

std::unique_ptr<guiTest::WindowManager> s_manager;

void expectWhole(wxWindow* window, const std::string& what) {
    vtLayout::waitUntilShown(window);
    EXPECT_TRUE(vtLayout::opensInWorkArea(window)) << what;
    EXPECT_TRUE(vtLayout::showsEveryControl(window)) << what;
}

guiTest::Step shownWhole(const char* what) {
    return [what](wxDialog& d) { expectWhole(&d, what); };
}

guiTest::Step press(int id) {
    return [id](wxDialog& d) { guiTest::pressButton(&d, id); };
}

class TnLayoutTest : public tnTest::FrameFixture {
protected:
    static void SetUpTestSuite() { s_manager = vtLayout::startWindowManager(); }
    static void TearDownTestSuite() { s_manager.reset(); }
};

class TnBridgeLayoutTest : public bridgesTest::BridgesFixture {
protected:
    static void SetUpTestSuite() { s_manager = vtLayout::startWindowManager(); }
    static void TearDownTestSuite() { s_manager.reset(); }
};

} // namespace

TEST_F(TnLayoutTest, TheFrameWithADiagramAndItsDialogsShowEveryControl) {
    startFrame(copyToFolder(tnTest::frameFixturePath()));
    AiEditFrame* diagram = openFrame("Plan view");
    ASSERT_NE(dynamic_cast<AiGlViewBaseDialog*>(diagram), nullptr);
    expectWhole(m_frame, "first start");
    guiTest::saveScreenPart(m_frame, "tirnak_layout_first.png");
    vtLayout::maximiseAndSettle(m_frame);
    expectWhole(m_frame, "maximised");
    guiTest::saveScreenPart(m_frame, "tirnak_layout_maximised.png");

    chooseMenu(AiFrameId_Update);
    guiTest::driveModal({shownWhole("report table"), press(wxID_OK)}, [&] { chooseMenu(AiFrameId_ReportToTable); });
    guiTest::driveModal({shownWhole("settings"), press(wxID_CANCEL)}, [&] { chooseMenu(AiFrameId_Settings); });
}

// Under a window manager the first start lies in the work area with its title bar and borders, and the size it
// stores at its end comes back at the next start: no start grows the frame by its decorations.
TEST_F(TnLayoutTest, AStartUnderAWindowManagerKeepsItsSizeAcrossStarts) {
    startFrame();
    vtLayout::waitUntilShown(m_frame);
    EXPECT_TRUE(vtLayout::opensInWorkArea(m_frame)) << "first start";
    const wxSize first = m_frame->undecoratedSize();
    closeFrame();
    startFrame();
    vtLayout::waitUntilShown(m_frame);
    EXPECT_EQ(m_frame->undecoratedSize(), first);
    EXPECT_TRUE(vtLayout::opensInWorkArea(m_frame)) << "second start";
}

TEST_F(TnBridgeLayoutTest, TheBridgeEditorShowsEveryPageWholeMaximised) {
    vtLayout::maximiseAndSettle(m_frame);
    AiEditFrame* frame = nullptr;
    AiEditBridges* editor = openEditor(&frame);
    ASSERT_NE(editor, nullptr);
    frame->Maximize();
    wxNotebook* pages = editor->getNotebook();
    for (size_t page = 0; page < pages->GetPageCount(); ++page) {
        pages->SetSelection(page);
        guiTest::flushEvents();
        expectWhole(m_frame, std::string("bridge page ") + pages->GetPageText(page).ToStdString());
    }
    guiTest::saveScreenPart(m_frame, "tirnak_layout_bridge.png");
}
