// hastRove's main frame, its panes and its dialogs show every control whole or scroll to it, on the screen the test
// program runs on (ctest runs it on a laptop's 1366 x 768, on 1280 x 1024 and with fonts at 1.25): at the first-start
// size and maximised under a window manager.
#include "ai_panekeys.h"
#include "dialogs/tests/hr_dialog_fixture.h"
#include "frame/ai_controlarea.h"
#include "frame/ai_frame.h"
#include "frame/hr_infogrid.h"
#include "gui_fit.h"
#include "gui_harness.h"
#include "model/hr_data.h"
#include "vt_layout_check.h"

#include <gtest/gtest.h>

#include <wx/button.h>

#include <memory>
#include <string>
#include <vector>

namespace {

guiTest::Step shownWhole(const char* what) {
    return [what](wxDialog& d) {
        vtLayout::waitUntilShown(&d);
        EXPECT_TRUE(vtLayout::opensInWorkArea(&d)) << what;
        EXPECT_TRUE(vtLayout::showsEveryControl(&d)) << what;
    };
}

class HRLayoutTest : public HRDialogFixture {
protected:
    static void SetUpTestSuite() { s_manager = vtLayout::startWindowManager(); }
    static void TearDownTestSuite() { s_manager.reset(); }

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(HRDialogFixture::SetUp());
        m_area = dynamic_cast<AiControlArea*>(data().ControlArea);
        ASSERT_NE(m_area, nullptr);
        data().CompoAssemble = compo()->Name;
        data().CompoVisual = compo()->Name;
        m_area->updateAll();
        guiTest::flushEvents();
    }

    void expectFrameWhole(const char* what) {
        vtLayout::waitUntilShown(m_frame);
        EXPECT_TRUE(vtLayout::opensInWorkArea(m_frame)) << what;
        EXPECT_TRUE(vtLayout::showsEveryControl(m_frame)) << what;
        // The display information's four columns whole, "Day" too.
        const AiInfoGrid* info = m_area->infoGrid();
        int columns = 0;
        for (int c = 0; c < info->GetNumberCols(); ++c)
            columns += info->GetColSize(c);
        // At "Component"'s least width (a large font in a narrow pane) the table scrolls instead.
        if (info->GetColSize(0) > aiScale(AiInfoGrid::kLeastComponentWidth))
            EXPECT_LE(columns, info->GetGridWindow()->GetClientSize().x) << what;
    }

    // Next, with the steps driving the dialog it opens.
    void next(const std::vector<guiTest::Step>& steps) {
        SCOPED_TRACE(m_area->nextStateText().text());
        guiTest::driveModal(steps, [&] { m_area->onCommand(AiControl_Next); });
    }

    static std::unique_ptr<guiTest::WindowManager> s_manager;
    AiControlArea* m_area = nullptr;
};

std::unique_ptr<guiTest::WindowManager> HRLayoutTest::s_manager;

} // namespace

TEST_F(HRLayoutTest, TheFramesPanesShowEveryControlAtTheFirstSizeAndMaximised) {
    expectFrameWhole("first start");
    guiTest::saveScreenPart(m_frame, "hastrove_layout_first.png");
    // Each key once in the frame; Alt+N is Next's, not the general pane's None.
    EXPECT_TRUE(guiTest::hasButtonMnemonics(m_frame));
    EXPECT_EQ(aiMnemonicOf(m_area->button(AiControl_Next)->GetLabel()), 'N');
    vtLayout::maximiseAndSettle(m_frame);
    expectFrameWhole("maximised");
    guiTest::saveScreenPart(m_frame, "hastrove_layout_maximised.png");
}

TEST_F(HRLayoutTest, TheDialogsShowEveryControl) {
    const struct {
        int id;
        const char* what;
    } edits[] = {{AiControl_Options, "options"}, {AiControl_SetMarker, "markers"}, {AiControl_TimeList, "time list"}};
    for (const auto& e : edits)
        guiTest::driveModal({shownWhole(e.what), hrPress(wxID_CANCEL)}, [&] { m_area->onCommand(e.id); });
    for (int id : {AiFrameId_AutoSaveSettings, AiFrameId_LayoutSizes})
        guiTest::driveModal({shownWhole("settings"), hrPress(wxID_CANCEL)}, [&] { command(id); });

    next({shownWhole("setting out"), hrPress(wxID_CANCEL)});
    bringToSettingOut();
    m_area->updateAll();
    next({shownWhole("construction sequence"), hrPress(wxID_CANCEL)});
    bringToConstrSeq();
    m_area->updateAll();
    next({shownWhole("as built"), hrPress(wxID_CANCEL)});
    bringToBuildSeq();
    m_area->updateAll();
    next({shownWhole("corrective action"), hrPress(wxID_CANCEL)});
}
