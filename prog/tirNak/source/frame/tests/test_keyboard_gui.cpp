// tirNak with the keyboard only, from the display's keyboard through GTK: the pane keys, the tree, Tab through an
// edit frame, the buttons' mnemonics and the frame's accelerators.
#include "ai_logview.h"
#include "ai_panekeys.h"
#include "ai_prompt.h"
#include "edit/ai_editframe.h"
#include "edit/ai_editwindow.h"
#include "frame/ai_frame.h"
#include "frame/ai_projtree.h"
#include "frame/tests/tn_frame_fixture.h"
#include "gui_fit.h"
#include "gui_harness.h"
#include "model/baseitem_material.h"
#include "model/proj_baseitem.h"
#include "model/tirnak_project.h"
#include "model/tn_paramtable.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/grid.h>
#include <wx/laywin.h>

#include <filesystem>
#include <string>

#include <X11/keysym.h>

namespace {

using tnTest::failTest;

class KeyboardTest : public tnTest::FrameFixture {
protected:
    void SetUp() override {
        FrameFixture::SetUp();
        m_sample = copyToFolder(tnTest::samplePath());
        startFrame(m_sample, wxSize(1000, 800));
        m_tree = m_frame->getTree();
    }
    void key(unsigned long keysym) { guiTest::keyboardChord(m_frame, {keysym}); }
    void chord(unsigned long modifier, unsigned long keysym) { guiTest::keyboardChord(m_frame, {modifier, keysym}); }
    static wxWindow* focus() { return wxWindow::FindFocus(); }
    // F6 until the tree has the focus, then Down (Right opens a folder) until the item's node is selected.
    void selectInTree(const char* name) {
        for (int i = 0; i < 3 && focus() != m_tree; ++i)
            key(XK_F6);
        ASSERT_EQ(focus(), m_tree);
        const wxTreeItemId wanted = node(name)->GetId();
        for (int i = 0; i < 60 && m_tree->GetSelection() != wanted; ++i) {
            key(XK_Right);
            key(XK_Down);
        }
        ASSERT_EQ(m_tree->GetSelection(), wanted) << name;
    }
    // Tab until the focus is in a window the test accepts; false when it never gets there.
    bool tabTo(const std::function<bool(wxWindow*)>& there) {
        for (int i = 0; i < 12; ++i) {
            if (there(focus()))
                return true;
            key(XK_Tab);
        }
        return there(focus());
    }

    std::string m_sample;
    AiProjTree* m_tree = nullptr;
};

// F6 and Ctrl+Tab go round the tree, the active child frame and the log, Shift backwards; Tab in the tree goes on
// to the child frame, where the focus is taken up at the control that had it.
TEST_F(KeyboardTest, PaneKeysGoRoundTreeChildAndLog) {
    wxWindow* child = m_frame->GetActiveChild();
    ASSERT_NE(child, nullptr) << "the sample opens with its plan";
    wxWindow* log = m_frame->getLogPane();
    ASSERT_TRUE(aiIsInside(focus(), child));
    wxWindow* inChild = focus();
    key(XK_F6);
    EXPECT_TRUE(aiIsInside(focus(), log));
    key(XK_F6);
    EXPECT_EQ(focus(), m_tree);
    EXPECT_TRUE(m_tree->GetSelection().IsOk()) << "the tree shows where it starts";
    chord(XK_Control_L, XK_Tab);
    EXPECT_EQ(focus(), inChild);
    chord(XK_Shift_L, XK_F6);
    EXPECT_EQ(focus(), m_tree);
    chord(XK_Shift_L, XK_F6);
    EXPECT_TRUE(aiIsInside(focus(), log));
    key(XK_Tab);
    EXPECT_EQ(focus(), m_tree) << "Tab leaves the log for the next pane";
    key(XK_Tab);
    EXPECT_EQ(focus(), inChild);
}

// Shift+F10 and the menu key show the selected node's menu, once for each press.
TEST_F(KeyboardTest, MenuKeysShowTheSelectedNodesMenu) {
    selectInTree("Steel");
    guiTest::MenuScript menus;
    key(XK_Menu);
    EXPECT_EQ(menus.shown(), 1);
    chord(XK_Shift_L, XK_F10);
    EXPECT_EQ(menus.shown(), 2);
    key(XK_Menu);
    EXPECT_EQ(menus.shown(), 3) << "one menu for each press";
    ASSERT_FALSE(menus.lastLabels().empty());
    EXPECT_EQ(menus.lastLabels().front(), "Edit");
    EXPECT_EQ(m_tree->getAddressed(), node("Steel")->GetId());
}

// A designer's round with the keyboard only: open the steel from the tree, change its density in the parameter
// grid, Accept, Update, save, and export the transfer file from its frame.
TEST_F(KeyboardTest, OpenChangeAcceptUpdateSaveAndExport) {
    selectInTree("Steel");
    key(XK_Return);
    AiEditFrame* steel = node("Steel")->m_frame;
    ASSERT_NE(steel, nullptr) << "Return opens the selected item";
    EXPECT_TRUE(aiIsInside(focus(), steel->getEditor())) << "the keys start in the editor";

    ASSERT_TRUE(tabTo([](wxWindow* w) {
        return w && (dynamic_cast<wxGrid*>(w) || dynamic_cast<wxGrid*>(w->GetParent()));
    })) << "Tab reaches the parameter grid";
    wxGrid* grid =
        dynamic_cast<wxGrid*>(focus()) ? dynamic_cast<wxGrid*>(focus()) : dynamic_cast<wxGrid*>(focus()->GetParent());
    ASSERT_EQ(grid->GetCellValue(0, 0), "Density");
    grid->SetGridCursor(0, 0);
    key(XK_Right);
    guiTest::keyboardType(grid->GetGridWindow(), "7900");
    key(XK_Return);
    EXPECT_TRUE(steel->isChanged());
    chord(XK_Alt_L, 'a');
    EXPECT_FALSE(steel->isChanged()) << "Alt+A is Accept";
    const TNParamTable& params = node("Steel")->m_item->m_biMaterial->m_paramTable;
    EXPECT_STREQ(params.m_params[0].m_formula.m_text.text(), "7900");

    m_frame->getLogCtrl(AiLogPage_General)->Clear();
    chord(XK_Control_L, 'r');
    EXPECT_NE(logText().find("RecalcAll finished"), std::string::npos) << "Ctrl+R is Update";
    EXPECT_EQ(logText(AiLogPage_Error), "");
    chord(XK_Control_L, 's');
    EXPECT_FALSE(m_frame->isModified()) << "Ctrl+S saved";
    ASSERT_TRUE(m_frame->openProject(m_sample));
    EXPECT_STREQ(item("Steel")->m_biMaterial->m_paramTable.m_params[0].m_formula.m_text.text(), "7900");

    selectInTree("Transfer");
    key(XK_Return);
    AiEditFrame* transfer = node("Transfer")->m_frame;
    ASSERT_NE(transfer, nullptr);
    ASSERT_TRUE(tabTo([](wxWindow* w) { return w && w->GetLabel() == "&Export"; }));
    const std::string path = m_folder + "/keys.xtb";
    AiPromptScript script(failTest);
    script.answerText(AiPrompt_File, path.c_str());
    key(XK_Return);
    EXPECT_EQ(script.remaining(), 0);
    EXPECT_TRUE(std::filesystem::exists(path)) << "Return on Export writes the transfer file";
}

// Update takes the focus to accept an edit in progress, then gives it back: to the tree, or to the control of the
// active child that had it.
TEST_F(KeyboardTest, UpdateGivesTheFocusBack) {
    selectInTree("Steel");
    chord(XK_Control_L, 'r');
    EXPECT_EQ(focus(), m_tree);
    key(XK_Return);
    AiEditFrame* steel = node("Steel")->m_frame;
    ASSERT_NE(steel, nullptr);
    wxWindow* inChild = focus();
    ASSERT_TRUE(aiIsInside(inChild, steel));
    m_frame->getLogCtrl(AiLogPage_General)->Clear();
    chord(XK_Control_L, 'r');
    EXPECT_NE(logText().find("RecalcAll finished"), std::string::npos);
    EXPECT_EQ(focus(), inChild);
}

// The settings dialog from the keyboard only: Tab goes through its controls on to OK and Cancel.
TEST_F(KeyboardTest, TabReachesTheSettingsButtons) {
    guiTest::driveModal({[](wxDialog& d) {
                             EXPECT_TRUE(guiTest::tabReachesButtons(&d, {wxID_OK, wxID_CANCEL}));
                         },
                         [](wxDialog& d) { guiTest::pressButton(&d, wxID_CANCEL); }},
                        [&] { chooseMenu(AiFrameId_Settings); });
}

// The buttons of the main window and of an edit frame each have a mnemonic of their own.
TEST_F(KeyboardTest, ButtonsHaveMnemonics) {
    EXPECT_TRUE(guiTest::hasButtonMnemonics(m_frame));
    selectInTree("Transfer");
    key(XK_Return);
    ASSERT_NE(node("Transfer")->m_frame, nullptr);
    EXPECT_TRUE(guiTest::hasButtonMnemonics(m_frame));
}

} // namespace

namespace {

std::vector<wxWindow*> previews() {
    std::vector<wxWindow*> found;
    for (wxWindow* window : wxTopLevelWindows)
        if (window->GetLabel() == "Print Preview" && !window->IsBeingDeleted())
            found.push_back(window);
    return found;
}

// The report's print preview takes the keys as it opens, and Escape closes it.
TEST_F(KeyboardTest, EscapeClosesThePrintPreview) {
    sendCommand(AiFrameId_ReportPreview);
    guiTest::flushEvents();
    ASSERT_EQ(previews().size(), 1u);
    wxWindow* preview = previews().front();
    wxWindow* focus = wxWindow::FindFocus();
    ASSERT_TRUE(aiIsInside(focus, preview)) << "the keys go to the preview";
    guiTest::keyboardDown(focus, XK_Escape);
    guiTest::keyboardUp(m_frame, XK_Escape);
    EXPECT_TRUE(previews().empty());
}

} // namespace

namespace {

using guiTest::onAShownControl;

// The pane of the frame that holds the focus: 0 the tree, 1 the active child frame, 2 the log; -1 none.
int paneOfFocus(AiFrame* frame) {
    const wxWindow* focus = wxWindow::FindFocus();
    const wxWindow* panes[] = {frame->getTreePane(), frame->GetActiveChild(), frame->getLogPane()};
    for (int i = 0; i < 3; ++i)
        if (panes[i] && aiIsInside(focus, panes[i]))
            return i;
    return -1;
}

} // namespace

// After a start, an open, a cancelled open, a message box, a dialog ended by OK, Cancel or Escape, a preview and
// About, and when Return on a tree node opens an editor, the keys are on a shown control: F6 and Ctrl+R act at once,
// with no Tab first. Under a window manager, as on a desktop.
TEST_F(KeyboardTest, TheKeysAreNeverOnNothing) {
    guiTest::WindowManager manager;
    const auto modal = [this](int command, const guiTest::Step& step) {
        guiTest::driveModal({step}, [this, command] { chooseMenu(command); });
    };
    const auto escape = [](wxDialog& d) {
        guiTest::keyboardDown(&d, XK_Escape);
        guiTest::keyboardUp(guiTest::hostFrame(), XK_Escape);
    };
    const struct {
        const char* name;
        std::function<void()> action;
        int pane; // where the keys are after it, or -1 for any shown control
    } cases[] = {
        {"start", [] {}, -1},
        {"File > Open Project",
         [this] {
             // Ctrl+R of the case before marked the project changed.
             AiPromptScript script(failTest);
             script.answer(AiPrompt_SaveClose, 5104).answerText(AiPrompt_File, m_sample.c_str());
             chooseMenu(AiFrameId_OpenProject);
             EXPECT_EQ(script.remaining(), 0);
         },
         -1},
        {"File > Open Project cancelled",
         [this] {
             AiPromptScript script(failTest);
             script.answer(AiPrompt_SaveClose, 5104).answer(AiPrompt_File, 5101);
             chooseMenu(AiFrameId_OpenProject);
         },
         -1},
        {"About closed by OK", [&] { modal(AiFrameId_About, [](wxDialog& d) { guiTest::pressButton(&d, 5100); }); },
         -1},
        {"About closed by Escape", [&] { modal(AiFrameId_About, escape); }, -1},
        {"Settings OK", [&] { modal(AiFrameId_Settings, [](wxDialog& d) { guiTest::pressButton(&d, 5100); }); }, -1},
        {"Settings Cancel", [&] { modal(AiFrameId_Settings, [](wxDialog& d) { guiTest::pressButton(&d, 5101); }); },
         -1},
        {"Layout Settings Escape", [&] { modal(AiFrameId_LayoutSettings, escape); }, -1},
        {"Report Preview closed",
         [this] {
             sendCommand(AiFrameId_ReportPreview);
             guiTest::flushEvents();
             ASSERT_EQ(previews().size(), 1u);
             guiTest::keyboardDown(wxWindow::FindFocus(), XK_Escape);
             guiTest::keyboardUp(m_frame, XK_Escape);
             guiTest::flushEvents();
             EXPECT_TRUE(previews().empty());
         },
         -1},
        {"Return on the bridge's node",
         [this] {
             selectInTree("Bridge");
             key(XK_Return);
             ASSERT_NE(node("Bridge")->m_frame, nullptr);
         },
         1},
        {"Return on the Transfer node",
         [this] {
             // Its notebook takes the keys onto a page as it is built: they go on to the frame's first input.
             selectInTree("Transfer");
             key(XK_Return);
             AiEditFrame* transfer = node("Transfer")->m_frame;
             ASSERT_NE(transfer, nullptr);
             guiTest::flushEvents();
             EXPECT_EQ(focus(), aiFirstFocusable(transfer->getEditor())) << "on the frame's first input";
         },
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.action();
        guiTest::flushEvents();
        // The window manager gives the frame the keys back after a dialog at its own pace; once it has, they are on
        // a shown control.
        if (m_frame->IsActive())
            EXPECT_TRUE(onAShownControl(m_frame));
        const int pane = paneOfFocus(m_frame);
        if (c.pane >= 0)
            EXPECT_EQ(pane, c.pane);
        // F6 at once: the keys go to another pane.
        key(XK_F6);
        EXPECT_TRUE(onAShownControl(m_frame)) << "after F6";
        EXPECT_NE(paneOfFocus(m_frame), pane) << "F6";
        // And the frame's accelerator.
        m_frame->getLogCtrl(AiLogPage_General)->Clear();
        chord(XK_Control_L, 'r');
        EXPECT_NE(logText().find("RecalcAll finished"), std::string::npos) << "Ctrl+R";
    }
}
