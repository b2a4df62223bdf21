// The keys that move the focus: Tab through a window's controls, F6 between panes, Alt and a button's mnemonic.
#include "ai_diatab.h"
#include "ai_grid.h"
#include "ai_griddialog.h"
#include "ai_modaldialog.h"
#include "ai_panekeys.h"
#include "ai_progresswindow.h"
#include "ai_stringlist.h"
#include "ai_textdialog.h"
#include "gui_fit.h"
#include "gui_harness.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/checklst.h>
#include <wx/dialog.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <X11/keysym.h>
#include <dlfcn.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

TEST(PaneKeys, MnemonicOfALabel) {
    const struct {
        const char* label;
        int letter;
    } cases[] = {{"&Next", 'N'},      {"Co&rrect", 'R'}, {"C&lear", 'L'}, {"Save && &Quit", 'Q'},
                 {"Save && Quit", 0}, {"Plain", 0},      {"End&", 0},     {"&7 days", '7'}};
    for (const auto& c : cases)
        EXPECT_EQ(aiMnemonicOf(c.label), c.letter) << c.label;
}

// A frame as the programs build theirs: two panes of plain windows holding labels, texts, a grid, buttons, a
// check box and a disabled button.
class PaneKeysTest : public ::testing::Test {
protected:
    void SetUp() override {
        frame = new wxFrame(guiTest::hostFrame(), wxID_ANY, "Panes", wxPoint(0, 0), wxSize(600, 400));
        wxBoxSizer* panes = new wxBoxSizer(wxHORIZONTAL);
        left = new wxWindow(frame, wxID_ANY);
        right = new wxWindow(frame, wxID_ANY);
        wxBoxSizer* l = new wxBoxSizer(wxVERTICAL);
        l->Add(createAiBottomLabel(left, "Name"));
        first = new wxTextCtrl(left, wxID_ANY);
        l->Add(first);
        grid = new AiGrid(left, nullptr, wxID_ANY, 2, 2, "G");
        l->Add(grid);
        second = new wxTextCtrl(left, wxID_ANY);
        l->Add(second);
        left->SetSizer(l);
        wxBoxSizer* r = new wxBoxSizer(wxVERTICAL);
        go = new wxButton(right, 101, "&Go");
        r->Add(go);
        wxButton* off = new wxButton(right, 102, "&Off");
        off->Disable();
        r->Add(off);
        check = new wxCheckBox(right, 103, "&Keep");
        r->Add(check);
        right->SetSizer(r);
        panes->Add(left, 1, wxEXPAND);
        panes->Add(right, 1, wxEXPAND);
        frame->SetSizer(panes);
        paneKeys.attach(frame, [this] { return std::vector<wxWindow*>{left, right}; });
        frame->Bind(wxEVT_BUTTON, [this](wxCommandEvent& event) { pressed.push_back(event.GetId()); });
        frame->Show();
        frame->Layout();
        guiTest::flushEvents();
    }
    void TearDown() override {
        frame->Destroy();
        guiTest::flushEvents();
    }
    void key(unsigned long keysym) { guiTest::keyboardChord(frame, {keysym}); }
    void chord(unsigned long modifier, unsigned long keysym) { guiTest::keyboardChord(frame, {modifier, keysym}); }
    static wxWindow* focus() { return wxWindow::FindFocus(); }

    wxFrame* frame = nullptr;
    wxWindow* left = nullptr;
    wxWindow* right = nullptr;
    wxTextCtrl* first = nullptr;
    wxTextCtrl* second = nullptr;
    AiGrid* grid = nullptr;
    wxButton* go = nullptr;
    wxCheckBox* check = nullptr;
    AiPaneKeys paneKeys;
    std::vector<int> pressed;
};

// Tab stops at every control in creation order, in the grid at each cell of its row, never at a label, a container
// or a disabled button, and goes round; Shift+Tab goes back.
TEST_F(PaneKeysTest, TabWalksTheControlsInOrderAndRound) {
    first->SetFocus();
    guiTest::flushEvents();
    std::vector<wxWindow*> seen;
    for (int i = 0; i < 7; ++i) {
        key(XK_Tab);
        wxWindow* f = focus();
        seen.push_back(aiIsInside(f, grid) ? grid : f);
    }
    // The grid: its first cell, its second, then on.
    const std::vector<wxWindow*> expected = {grid, grid, grid, second, go, check, first};
    EXPECT_EQ(seen, expected);
    chord(XK_Shift_L, XK_Tab);
    EXPECT_EQ(focus(), check);
    chord(XK_Shift_L, XK_Tab);
    EXPECT_EQ(focus(), go);
}

// F6 and Ctrl+Tab go to the other pane, where the focus was last (else at its first control).
TEST_F(PaneKeysTest, PaneKeysTakeUpEachPaneWhereTheFocusWas) {
    second->SetFocus();
    guiTest::flushEvents();
    key(XK_F6);
    EXPECT_EQ(focus(), go) << "the right pane's first control";
    key(XK_Tab);
    EXPECT_EQ(focus(), check);
    chord(XK_Control_L, XK_Tab);
    EXPECT_EQ(focus(), second);
    chord(XK_Shift_L, XK_F6);
    EXPECT_EQ(focus(), check);
}

// A long command's progress window takes the input while it works; once it has gone the keys go where they went
// before it, not nowhere.
TEST_F(PaneKeysTest, TheKeysGoBackWhereTheyWereAfterAProgressWindow) {
    second->SetFocus();
    guiTest::flushEvents();
    {
        AiProgressWindow progress(frame, "Work", 0);
        progress.step("A step");
        ASSERT_TRUE(progress.isShown());
        EXPECT_FALSE(first->IsEnabled() || go->IsEnabled()) << "the frame's other controls take no input";
        EXPECT_EQ(focus(), second) << "the keys stay where they were (the progress window refuses them)";
    }
    guiTest::flushEvents();
    EXPECT_EQ(focus(), second);
    key(XK_Tab);
    EXPECT_EQ(focus(), go);
}

// The keys never rest on nothing: whatever took them from the control that had them (the frame given them, the control
// hidden, a dialog closed), the active pane takes them back where they were, and F6 acts at once.
TEST_F(PaneKeysTest, TheKeysComeBackToTheActivePaneWhenTheyRestOnNothing) {
    const struct {
        const char* what;
        std::function<void()> drop;
    } cases[] = {
        {"the frame given the keys", [this] { frame->SetFocus(); }},
        {"the control hidden",
         [this] {
             check->SetFocus();
             guiTest::flushEvents();
             check->Hide();
         }},
        {"a dialog closed",
         [this] {
             wxDialog dialog(frame, wxID_ANY, "A question");
             new wxButton(&dialog, wxID_OK, "OK");
             guiTest::runModal(dialog, {[](wxDialog& d) { d.EndModal(wxID_OK); }});
         }},
    };
    for (const auto& c : cases) {
        go->SetFocus();
        key(XK_Shift_L); // the frame is the active window, as under the user's hands
        ASSERT_EQ(focus(), go) << c.what;
        c.drop();
        guiTest::flushEvents();
        EXPECT_EQ(focus(), go) << c.what;
        key(XK_F6);
        EXPECT_EQ(focus(), first) << c.what << ": F6 goes on to the other pane at once";
        check->Show();
        frame->Layout();
    }
}

// Whether GTK draws the focus in the window now.
bool focusVisible(wxWindow* top) {
    typedef int (*GetFocusVisible)(void* window);
    static const auto get = reinterpret_cast<GetFocusVisible>(dlsym(RTLD_DEFAULT, "gtk_window_get_focus_visible"));
    return get && top->GetHandle() && get(top->GetHandle()) != 0;
}

// A dialog opens with the keys on its first field, or on its default button where it has no field before its
// buttons; a field the dialog focused itself keeps them. Return then presses the default button.
TEST(PaneKeys, ADialogOpensOnItsFirstFieldOrDefaultButton) {
    enum Layout { FieldInAPanel, ButtonsOnly, FieldFocusedByTheDialog, InformationLineFirst };
    const struct {
        const char* what;
        Layout layout;
    } cases[] = {{"a field inside a panel", FieldInAPanel},
                 {"buttons only", ButtonsOnly},
                 {"a field the dialog focused", FieldFocusedByTheDialog},
                 {"an information line above the field, focused by GTK", InformationLineFirst}};
    for (const auto& c : cases) {
        wxDialog dialog(guiTest::hostFrame(), wxID_ANY, c.what);
        wxBoxSizer* main = new wxBoxSizer(wxVERTICAL);
        wxTextCtrl* field = nullptr;
        wxTextCtrl* later = nullptr;
        wxTextCtrl* information = nullptr;
        if (c.layout != ButtonsOnly) {
            wxPanel* panel = new wxPanel(&dialog, wxID_ANY);
            panel->SetSizer(new wxBoxSizer(wxVERTICAL));
            if (c.layout == InformationLineFirst) {
                information =
                    new wxTextCtrl(panel, wxID_ANY, "Project: sample", wxDefaultPosition, wxDefaultSize, wxTE_READONLY);
                panel->GetSizer()->Add(information);
            }
            field = new wxTextCtrl(panel, wxID_ANY);
            later = new wxTextCtrl(panel, wxID_ANY);
            panel->GetSizer()->Add(field);
            panel->GetSizer()->Add(later);
            main->Add(panel);
        }
        wxBoxSizer* row = new wxBoxSizer(wxHORIZONTAL);
        wxButton* cancel = new wxButton(&dialog, wxID_CANCEL, "Cancel");
        wxButton* ok = new wxButton(&dialog, wxID_OK, "OK");
        ok->SetDefault();
        row->Add(cancel);
        row->Add(ok);
        main->Add(row);
        dialog.SetSizerAndFit(main);
        wxWindow* expected = c.layout == FieldInAPanel || c.layout == InformationLineFirst
                                 ? static_cast<wxWindow*>(field)
                             : c.layout == ButtonsOnly ? static_cast<wxWindow*>(ok)
                                                       : static_cast<wxWindow*>(later);
        if (c.layout == FieldFocusedByTheDialog)
            dialog.Bind(wxEVT_INIT_DIALOG, [later](wxInitDialogEvent& event) {
                later->SetFocus();
                event.Skip();
            });
        if (information)
            dialog.Bind(wxEVT_INIT_DIALOG, [information](wxInitDialogEvent& event) {
                information->SetFocus();
                event.Skip();
            });
        wxWindow* opened = nullptr;
        bool shown = false;
        const int result = guiTest::runModal(dialog, {[&](wxDialog& d) {
                                                 guiTest::flushEvents();
                                                 opened = wxWindow::FindFocus();
                                                 shown = focusVisible(&d);
                                                 guiTest::keyboardChord(&d, {XK_Return});
                                             }});
        EXPECT_EQ(opened, expected) << c.what;
        EXPECT_TRUE(shown) << c.what << ": the focus shows before any key was pressed";
        EXPECT_EQ(result, wxID_OK) << c.what << ": Return presses the default button";
    }
}

// A dialog as the programs build theirs: an information line, a field, a second information line, a second field, a
// check-list and the library's OK and Cancel (no default button named by the dialog itself).
class InformedDialog : public AiModalDialogBase {
public:
    explicit InformedDialog(wxWindow* parent) : AiModalDialogBase(parent, "Informed", AI_DIALOG_OK | AI_DIALOG_CANCEL) {
        buildLayout();
    }
    void createControls(wxSizer* main) override {
        const auto line = [this](const char* text) {
            return new wxTextCtrl(this, wxID_ANY, text, wxDefaultPosition, wxDefaultSize, wxTE_READONLY);
        };
        main->Add(line("Bridge: B1"));
        main->Add(first = new wxTextCtrl(this, wxID_ANY));
        main->Add(line("Segments: 300"));
        main->Add(second = new wxTextCtrl(this, wxID_ANY));
        const wxString rows[] = {"C1", "C2", "C3"};
        main->Add(checks = new wxCheckListBox(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, 3, rows));
        checks->SetSelection(0);
    }

    wxTextCtrl* first = nullptr;
    wxTextCtrl* second = nullptr;
    wxCheckListBox* checks = nullptr;
};

// The library's dialog: the keys open on the first field past the information line, Tab passes the second line by,
// Space toggles the check-list's row shown as current before any arrow key, and Return presses OK.
TEST(PaneKeys, InformationLinesTakeNoKeysAndReturnPressesOk) {
    InformedDialog dialog(guiTest::hostFrame());
    wxWindow* opened = nullptr;
    wxWindow* afterTab = nullptr;
    bool toggled = false;
    const int result = guiTest::runModal(dialog, {[&](wxDialog& d) {
                                             guiTest::flushEvents();
                                             opened = wxWindow::FindFocus();
                                             guiTest::keyboardChord(&d, {XK_Tab});
                                             afterTab = wxWindow::FindFocus();
                                             dialog.checks->SetFocus();
                                             guiTest::flushEvents();
                                             guiTest::keyboardChord(&d, {XK_space});
                                             toggled = dialog.checks->IsChecked(0);
                                             dialog.second->SetFocus();
                                             guiTest::flushEvents();
                                             guiTest::keyboardChord(&d, {XK_Return});
                                         }});
    EXPECT_EQ(opened, dialog.first);
    EXPECT_EQ(afterTab, dialog.second) << "Tab stops at an information line";
    EXPECT_TRUE(toggled) << "Space leaves the current row of the check-list as it was";
    EXPECT_EQ(result, wxID_OK) << "Return does not press OK";
}

// A modeless window that takes the keys as it opens has them on its first field, not on its information line; when
// a window opened over a control closes, modal or not, the keys are back on that control.
TEST(PaneKeys, TheKeysComeBackAfterAWindowOpenedOverThemCloses) {
    wxFrame* frame = new wxFrame(guiTest::hostFrame(), wxID_ANY, "Frame", wxPoint(0, 0), wxSize(300, 200));
    wxTextCtrl* text = new wxTextCtrl(frame, wxID_ANY);
    frame->Show();
    text->SetFocus();
    guiTest::flushEvents();

    // Modal: the keys in the dialog's field when it ends.
    InformedDialog modal(guiTest::hostFrame());
    guiTest::runModal(modal, {[&](wxDialog& d) {
                          guiTest::flushEvents();
                          d.EndModal(wxID_CANCEL);
                      }});
    guiTest::flushEvents();
    EXPECT_EQ(wxWindow::FindFocus(), text) << "after a modal dialog";

    // Modeless: GTK gives the new window's keys to its first widget, the information line.
    InformedDialog* modeless = new InformedDialog(frame);
    modeless->Show();
    wxWindow* line = modeless->GetChildren().GetFirst()->GetData();
    ASSERT_TRUE(aiIsInformationLine(line));
    line->SetFocus();
    guiTest::flushEvents();
    EXPECT_EQ(wxWindow::FindFocus(), modeless->first) << "a modeless window opens on its information line";
    modeless->Destroy();
    guiTest::flushEvents();
    EXPECT_EQ(wxWindow::FindFocus(), text) << "after a modeless window";
    frame->Destroy();
    guiTest::flushEvents();
}

// Alt and the letter press the button or toggle the check box, and give it the focus; a disabled button, an
// unknown letter or one of the menu bar's takes nothing.
TEST_F(PaneKeysTest, MnemonicsPressButtonsAndToggleCheckBoxes) {
    first->SetFocus();
    guiTest::flushEvents();
    chord(XK_Alt_L, 'g');
    EXPECT_EQ(pressed, std::vector<int>{101});
    EXPECT_EQ(focus(), go);
    chord(XK_Alt_L, 'k');
    EXPECT_TRUE(check->GetValue());
    chord(XK_Alt_L, 'o');
    chord(XK_Alt_L, 'z');
    EXPECT_EQ(pressed, std::vector<int>{101});

    // A letter of the menu bar's menus stays the menu bar's.
    new wxButton(right, 104, "&Help");
    wxMenuBar* bar = new wxMenuBar;
    bar->Append(new wxMenu, "&Help");
    frame->SetMenuBar(bar);
    guiTest::flushEvents();
    go->SetFocus();
    guiTest::flushEvents();
    const wxKeyEvent help = [] {
        wxKeyEvent event(wxEVT_CHAR_HOOK);
        event.m_keyCode = 'H';
        event.m_altDown = true;
        return event;
    }();
    EXPECT_FALSE(aiHandleMnemonicKey(help));
    EXPECT_EQ(pressed, std::vector<int>{101});
}

// Buttons without a mnemonic get the first free letter of their label, word starts first; marks already there, the
// menu bar's letters and labels without a letter stay as they are; a button of a child window counts within it.
TEST(PaneKeys, EveryButtonGetsAMnemonicOfItsOwn) {
    const struct {
        std::vector<const char*> labels;
        std::vector<const char*> expected;
    } cases[] = {
        {{"OK", "Cancel", "Apply", "Close", "Help"}, {"&OK", "&Cancel", "&Apply", "C&lose", "&Help"}},
        {{"Yes", "No", "Cancel"}, {"&Yes", "&No", "&Cancel"}},
        // The explicit mark is kept and taken first, wherever its button stands; F is the menu bar's.
        {{"Cancel", "&Correct", "File", "Fit"}, {"C&ancel", "&Correct", "F&ile", "Fi&t"}},
        {{"Show stages geometry", "Store", "Set"}, {"&Show stages geometry", "S&tore", "S&et"}},
        {{"?", "<<", "", "Save && Quit", "A"}, {"?", "<<", "", "&Save && Quit", "&A"}},
        {{"Aa", "A", "a"}, {"&Aa", "A", "a"}},
    };
    for (const auto& c : cases) {
        wxFrame* frame = new wxFrame(guiTest::hostFrame(), wxID_ANY, "Buttons");
        wxMenuBar* bar = new wxMenuBar;
        bar->Append(new wxMenu, "&File");
        frame->SetMenuBar(bar);
        wxWindow* pane = new wxWindow(frame, wxID_ANY);
        std::vector<wxButton*> buttons;
        for (const char* label : c.labels)
            buttons.push_back(new wxButton(pane, wxID_ANY, label));
        aiAssignMnemonics(frame);
        for (size_t i = 0; i < buttons.size(); ++i)
            EXPECT_EQ(buttons[i]->GetLabel(), c.expected[i]) << c.labels[i];
        frame->Destroy();
    }
    guiTest::flushEvents();
}

// A shown dialog's stock Cancel whose C is taken gets a label of its own, which GTK draws wider than the stock one:
// the button and the dialog grow to it.
TEST(PaneKeys, AStockButtonGivenALabelOfItsOwnKeepsItsRoom) {
    wxDialog dialog(guiTest::hostFrame(), wxID_ANY, "Stock");
    dialog.SetFont(wxFontInfo(16));
    wxBoxSizer* sizer = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(new wxButton(&dialog, wxID_ANY, "&Close"));
    wxButton* cancel = new wxButton(&dialog, wxID_CANCEL, "Cancel");
    sizer->Add(cancel);
    dialog.SetSizerAndFit(sizer);
    dialog.Show();
    guiTest::flushEvents();
    aiAssignMnemonics(&dialog);
    guiTest::flushEvents();
    EXPECT_EQ(cancel->GetLabel(), "C&ancel");
    // A shown button tells its new size only later: a new one with the label measures it now.
    wxButton* same = new wxButton(&dialog, wxID_ANY, "C&ancel");
    EXPECT_GE(cancel->GetSize().x, same->GetBestSize().x);
    EXPECT_GE(dialog.GetClientSize().x, cancel->GetRect().GetRight());
    dialog.Hide();
}

// With the input policy, a button added or relabelled after its window showed gets a mnemonic when the focus moves;
// Alt and the letter presses it.
TEST_F(PaneKeysTest, ButtonsAddedOrRelabelledGetMnemonics) {
    wxButton* plain = new wxButton(right, 104, "Add");
    frame->Layout();
    second->SetFocus();
    guiTest::flushEvents();
    EXPECT_EQ(plain->GetLabel(), "&Add");
    EXPECT_TRUE(guiTest::hasButtonMnemonics(frame));
    plain->SetLabel("Remove");
    first->SetFocus();
    guiTest::flushEvents();
    EXPECT_EQ(plain->GetLabel(), "&Remove");
    chord(XK_Alt_L, XK_r);
    EXPECT_EQ(pressed, std::vector<int>{104});
}

// Tab in a dialog built on plain windows and panels, from the keyboard only: every control in reading order, the
// containers passed by, on to OK and Cancel and round; Shift+Tab goes back.
TEST(PaneKeys, TabWalksADialogOfPlainWindowsToItsButtons) {
    wxDialog dialog(guiTest::hostFrame(), wxID_ANY, "Plain windows");
    wxBoxSizer* main = new wxBoxSizer(wxVERTICAL);
    wxWindow* plain = new wxWindow(&dialog, wxID_ANY);
    wxBoxSizer* p = new wxBoxSizer(wxHORIZONTAL);
    wxTextCtrl* name = new wxTextCtrl(plain, wxID_ANY);
    wxCheckBox* keep = new wxCheckBox(plain, wxID_ANY, "Keep");
    p->Add(name);
    p->Add(keep);
    plain->SetSizer(p);
    wxPanel* panel = new wxPanel(&dialog, wxID_ANY);
    wxBoxSizer* q = new wxBoxSizer(wxHORIZONTAL);
    wxWindow* inner = new wxWindow(panel, wxID_ANY);
    wxTextCtrl* value = new wxTextCtrl(inner, wxID_ANY);
    inner->SetSizer(new wxBoxSizer(wxVERTICAL));
    inner->GetSizer()->Add(value);
    q->Add(new wxStaticText(panel, wxID_ANY, "Value"));
    q->Add(inner);
    panel->SetSizer(q);
    wxBoxSizer* row = new wxBoxSizer(wxHORIZONTAL);
    wxButton* ok = createAiRowButton(&dialog, wxID_OK, "OK");
    wxButton* cancel = createAiRowButton(&dialog, wxID_CANCEL, "Cancel");
    row->Add(ok);
    row->Add(cancel);
    main->Add(plain);
    main->Add(panel);
    main->Add(row);
    dialog.SetSizerAndFit(main);

    std::vector<wxWindow*> seen, back;
    guiTest::runModal(dialog, {[&](wxDialog& d) {
                          name->SetFocus();
                          guiTest::flushEvents();
                          for (int i = 0; i < 5; ++i) {
                              guiTest::keyboardChord(&d, {XK_Tab});
                              seen.push_back(wxWindow::FindFocus());
                          }
                          for (int i = 0; i < 2; ++i) {
                              guiTest::keyboardChord(&d, {XK_Shift_L, XK_Tab});
                              back.push_back(wxWindow::FindFocus());
                          }
                          d.EndModal(wxID_CANCEL);
                      }});
    EXPECT_EQ(seen, (std::vector<wxWindow*>{keep, value, ok, cancel, name}));
    EXPECT_EQ(back, (std::vector<wxWindow*>{cancel, ok}));
}

// A dialog of grids as the programs build theirs (a listing for information, names to rename beside their read-only
// originals, a field, a "?" button), above the library's OK and Cancel as asked.
class GridsDialog : public AiModalDialogBase {
public:
    enum Part { Listing, NamesToRename, Field, HelpButton };
    GridsDialog(std::vector<Part> parts, int buttons)
        : AiModalDialogBase(guiTest::hostFrame(), "Grids", buttons), m_parts(std::move(parts)) {
        buildLayout();
    }
    void createControls(wxSizer* main) override {
        for (Part part : m_parts) {
            if (part == Field) {
                main->Add(field = new wxTextCtrl(this, wxID_ANY));
            } else if (part == HelpButton) {
                main->Add(help = new wxButton(this, wxID_ANY, "?"));
            } else {
                AiGrid* grid = new AiGrid(this, wxID_ANY, this, 3, 2, "Names");
                for (int row = 0; row < 3; ++row) {
                    grid->SetCellValue(row, 0, wxString::Format("C%d", row + 1));
                    grid->SetReadOnly(row, 0, true);
                }
                if (part == Listing)
                    setupAiGridReadOnly(grid);
                grids.push_back(grid);
                main->Add(grid);
            }
        }
    }

    std::vector<AiGrid*> grids;
    wxTextCtrl* field = nullptr;
    wxButton* help = nullptr;

private:
    std::vector<Part> m_parts;
};

// A window opens with the keys where they can act: a grid with its cursor on its first cell to edit, so that a name
// typed at once goes there; a grid with none is passed by for the next field, else for the window's answer (its OK,
// or its Cancel where it has no OK), never for a "?" beside it.
TEST(PaneKeys, AWindowOpensOnTheFirstCellToEditAndPassesListingsBy) {
    enum Expect { FirstGrid, SecondGrid, TheField, Ok, Cancel };
    const struct {
        const char* what;
        std::vector<GridsDialog::Part> parts;
        int buttons;
        Expect expect;
    } cases[] = {
        {"names beside their read-only originals",
         {GridsDialog::NamesToRename},
         AI_DIALOG_OK | AI_DIALOG_CANCEL,
         FirstGrid},
        {"a listing above a field",
         {GridsDialog::Listing, GridsDialog::Field},
         AI_DIALOG_OK | AI_DIALOG_CANCEL,
         TheField},
        {"a listing above names to rename",
         {GridsDialog::Listing, GridsDialog::NamesToRename},
         AI_DIALOG_OK | AI_DIALOG_CANCEL,
         SecondGrid},
        {"a listing and a \"?\"", {GridsDialog::Listing, GridsDialog::HelpButton}, AI_DIALOG_OK | AI_DIALOG_CANCEL, Ok},
        {"a \"?\" and a listing, Cancel only",
         {GridsDialog::HelpButton, GridsDialog::Listing},
         AI_DIALOG_CANCEL,
         Cancel},
    };
    for (const auto& c : cases) {
        GridsDialog dialog(c.parts, c.buttons);
        wxWindow* opened = nullptr;
        int cursorRow = -1, cursorCol = -1;
        wxString typed;
        const int result = guiTest::runModal(dialog, {[&](wxDialog& d) {
                                                 guiTest::flushEvents();
                                                 opened = wxWindow::FindFocus();
                                                 if (c.expect == Ok || c.expect == Cancel) {
                                                     guiTest::keyboardChord(&d, {XK_Return});
                                                     return;
                                                 }
                                                 if (c.expect == TheField) {
                                                     d.EndModal(wxID_ABORT);
                                                     return;
                                                 }
                                                 AiGrid* grid = dialog.grids.back();
                                                 cursorRow = grid->GetGridCursorRow();
                                                 cursorCol = grid->GetGridCursorCol();
                                                 guiTest::keyboardType(&d, "n");
                                                 guiTest::keyboardChord(&d, {XK_Return});
                                                 typed = grid->GetCellValue(0, 1);
                                                 d.EndModal(wxID_ABORT);
                                             }});
        switch (c.expect) {
            case FirstGrid:
            case SecondGrid:
                EXPECT_TRUE(aiIsInside(opened, c.expect == FirstGrid ? dialog.grids.front() : dialog.grids.back()))
                    << c.what;
                EXPECT_EQ(cursorRow, 0) << c.what;
                EXPECT_EQ(cursorCol, 1) << c.what << ": the cursor on a read-only cell";
                EXPECT_EQ(typed, "n") << c.what << ": the name typed at once is lost";
                break;
            case TheField:
                EXPECT_EQ(opened, dialog.field) << c.what;
                break;
            case Ok:
            case Cancel:
                EXPECT_EQ(opened, dialog.FindWindow(c.expect == Ok ? wxID_OK : wxID_CANCEL)) << c.what;
                EXPECT_EQ(result, c.expect == Ok ? wxID_OK : wxID_CANCEL) << c.what << ": Return";
                break;
        }
    }
}

// Return answers a window that only shows, wherever its keys are: in the read-only text of a window whose only
// button is OK (the arrows still scroll it), in a listing, which passes it to the default button. A grid to edit
// keeps it for its cursor.
TEST(PaneKeys, ReturnClosesAWindowThatOnlyShowsWhereverItsKeysAre) {
    enum Window { TextView, TableView, ListingWithButtons, GridToEdit };
    const struct {
        const char* what;
        Window window;
        int result;
    } cases[] = {{"the read-only text of a text view", TextView, wxID_OK},
                 {"the table of a table view", TableView, wxID_OK},
                 {"a listing beside another button", ListingWithButtons, wxID_OK},
                 {"a grid to edit", GridToEdit, wxID_ABORT}};
    AIStringList lines;
    lines.append("Segment\tX\tY", -1);
    lines.append("S1\t1.0\t2.0", -1);
    for (const auto& c : cases) {
        std::unique_ptr<wxDialog> dialog;
        wxWindow* keys = nullptr;
        if (c.window == TextView) {
            auto* text = new AiTextEditDialog(guiTest::hostFrame(), "History", "line 1\nline 2\nline 3", 2);
            keys = text->getTextCtrl();
            dialog.reset(text);
        } else if (c.window == TableView) {
            auto* table = new AiGridDisplayDialog(guiTest::hostFrame(), "Tabular Printout", &lines, nullptr);
            table->buildLayout();
            keys = table->getGrid();
            dialog.reset(table);
        } else {
            auto* grids = new GridsDialog(
                c.window == GridToEdit ? std::vector<GridsDialog::Part>{GridsDialog::NamesToRename}
                                       : std::vector<GridsDialog::Part>{GridsDialog::Listing, GridsDialog::HelpButton},
                AI_DIALOG_OK | AI_DIALOG_CANCEL);
            keys = grids->grids.front();
            dialog.reset(grids);
        }
        int cursorRow = -1;
        const int result = guiTest::runModal(*dialog, {[&](wxDialog& d) {
            guiTest::flushEvents();
            keys->SetFocus();
            guiTest::flushEvents();
            guiTest::keyboardChord(&d, {XK_Down});
            guiTest::keyboardChord(&d, {XK_Return});
            if (c.window == GridToEdit)
                cursorRow = static_cast<wxGrid*>(keys)->GetGridCursorRow();
            if (d.IsModal())
                d.EndModal(wxID_ABORT);
        }});
        EXPECT_EQ(result, c.result) << c.what;
        if (c.window == GridToEdit)
            EXPECT_EQ(cursorRow, 2) << c.what << ": Return moves the cursor down";
    }
}

} // namespace
