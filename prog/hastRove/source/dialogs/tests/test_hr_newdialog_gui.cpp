/*
 * Tests the dialog that turns a six-column table of control points into a component, both through
 * the frame's menu commands and by running the dialog directly. Tables reach the grid either
 * through the clipboard and the Paste button or cell by cell through fill. A menu command can open
 * a second dialog after the first one closes; okThen prepares a NextModal for it just before
 * pressing OK, and command destroys that object afterwards, which checks that its steps were used
 * up. The tests then compare the model, the prompts and the saved files with what the table should
 * give.
 */
#include "ai_prompt.h"
#include "dialogs/hr_jointdialogs.h"
#include "dialogs/hr_newdialog.h"
#include "dialogs/tests/hr_dialog_fixture.h"
#include "frame/ai_frame.h"
#include "frame/tests/hr_frame_test_util.h"
#include "gui_harness.h"
#include "model/hr_data.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/clipbrd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

AiGrid* newDialogGridOf(wxDialog& d) {
    return static_cast<HrvNewDialog&>(d).grid();
}

void setClipboard(const std::string& text) {
    // ASSERT_TRUE leaves only this helper; the calling test goes on after the failure.
    ASSERT_TRUE(wxTheClipboard->Open());
    // The clipboard takes ownership of the data object, so it is not deleted here.
    wxTheClipboard->SetData(new wxTextDataObject(wxString::FromUTF8(text.c_str())));
    // An open clipboard cannot be opened again, so leaving out Close would make the dialog's paste
    // fail.
    wxTheClipboard->Close();
}

typedef std::vector<std::vector<std::string>> Rows;

guiTest::Step fill(const Rows& rows) {
    // rows is captured by value because the step runs later, when the argument may already be
    // gone.
    return [rows](wxDialog& d) {
        AiGrid* grid = newDialogGridOf(d);
        // The grid gets its rows first, since SetCellValue needs existing cells. An empty table
        // leaves zero rows.
        grid->setSize(static_cast<int>(rows.size()), -1, false);
        for (size_t r = 0; r < rows.size(); ++r)
            for (size_t c = 0; c < rows[r].size(); ++c)
                grid->SetCellValue(static_cast<int>(r), static_cast<int>(c), wxString::FromUTF8(rows[r][c].c_str()));
    };
}

// Two segments of 4 m along x, three points each, in metres.
Rows twoSegments() {
    Rows rows;
    for (int s = 0; s < 2; ++s)
        for (int k = 0; k < 3; ++k) {
            // Gives 0.5, 2.0 and 3.5 for segment A and 4.5, 6.0 and 7.5 for B. The value is used
            // for both the station and x.
            const double x = 4.0 * s + 0.5 + 1.5 * k;
            // y is 1 at the middle point and -1 at the others, and z is 0.5 at the last one, so
            // the three points do not lie on a line.
            rows.push_back({s ? "B" : "A", "P" + std::to_string(k), std::to_string(x), std::to_string(x),
                            k == 1 ? "1" : "-1", k == 2 ? "0.5" : "0"});
        }
    return rows;
}

// Builds clipboard text with tabs between the cells and CR LF after every row, the last one
// included.
std::string tableText(const Rows& rows) {
    std::string text;
    for (const auto& row : rows) {
        for (size_t c = 0; c < row.size(); ++c)
            text += (c ? "\t" : "") + row[c];
        text += "\r\n";
    }
    return text;
}

// Steps for the dialog that the frame opens after the driven one closed (the harness drives the dialogs of one
// call only while one of them is modal): they run one per idle turn once another dialog is modal.
class NextModal {
public:
    // closing is only compared with the current modal dialog and never dereferenced, so it may be
    // destroyed while this object lives.
    NextModal(wxDialog* closing, std::vector<guiTest::Step> steps) : m_closing(closing), m_steps(std::move(steps)) {
        wxTheApp->Bind(wxEVT_IDLE, &NextModal::onIdle, this);
    }
    ~NextModal() {
        // The handler holds a pointer to this object, so it has to be unbound before the object
        // goes.
        wxTheApp->Unbind(wxEVT_IDLE, &NextModal::onIdle, this);
        EXPECT_EQ(m_done, m_steps.size()) << "steps of the next dialog left";
    }

private:
    void onIdle(wxIdleEvent& event) {
        // Skip lets the other idle handlers run as well.
        event.Skip();
        wxDialog* d = guiTest::currentModal();
        // Waits while no dialog is modal or the old one still is, and stops when the steps are
        // used up.
        if (!d || d == m_closing || m_done >= m_steps.size())
            return;
        // m_done is raised before the step's body runs, so an idle event raised inside the step
        // goes on with the next step instead of repeating this one.
        m_steps[m_done++](*d);
        // Asks for another idle event; otherwise the next step might wait until some other event
        // arrives.
        event.RequestMore();
    }

    wxDialog* m_closing;
    std::vector<guiTest::Step> m_steps;
    size_t m_done = 0;
};

class HRNewDialogTest : public HRDialogFixture {
protected:
    // Runs the dialog without the frame's command, so the steps are for this one dialog and the
    // result is its return code.
    int run(bool readOnly, const std::vector<guiTest::Step>& steps) {
        HrvNewDialog dialog(m_frame, &data(), readOnly);
        dialog.buildLayout();
        dialog.SetSize(aiScale(600), aiScale(400));
        return guiTest::runModal(dialog, steps);
    }
    // Presses OK; the dialog the frame opens next gets the steps.
    guiTest::Step okThen(std::vector<guiTest::Step> next) {
        return [this, next](wxDialog& d) {
            // Has to exist before OK is pressed, because the next dialog may become modal before
            // the command returns. next is captured by value for the same late use.
            m_next = std::make_unique<NextModal>(&d, next);
            guiTest::pressButton(&d, wxID_OK);
        };
    }
    // The menu command; the steps for the next dialog end with it.
    void command(int id) {
        HRFrameFixture::command(id);
        // Destroying the object here unbinds its idle handler and reports steps that were not run,
        // while the test that caused them is still active. Without a NextModal this does nothing.
        m_next.reset();
    }

    std::unique_ptr<NextModal> m_next;
};

} // namespace

// File > New Project > From table: the pasted table becomes the one component (state AsCast, built by table),
// named in the rename dialog and saved; saved, reopened and saved again it is the same file.
TEST_F(HRNewDialogTest, NewProjectFromAPastedTable) {
    data().Settings.TypeOfUnits = HRUnits_Metres;
    data().Settings.NumberOfDigits = 4;
    setClipboard(tableText(twoSegments()));
    const std::string saved = m_folder + "/table.hrb";
    AiPromptScript script(hrFailOnPrompt);
    // This path answers the file prompt, so the project is saved there.
    script.answerText(AiPrompt_File, saved.c_str());
    guiTest::driveModal(
        {[](wxDialog& d) { EXPECT_EQ(d.GetTitle(), "Tabular segment and control point input"); }, hrPress(HRNew_Paste),
         [](wxDialog& d) {
             // Two segments of three points give six rows; row 3, counted from 0, is the first
             // point of "B".
             ASSERT_EQ(newDialogGridOf(d)->GetNumberRows(), 6);
             EXPECT_EQ(newDialogGridOf(d)->GetCellValue(3, 0), "B");
             EXPECT_EQ(newDialogGridOf(d)->GetColLabelValue(5), "CpZ");
             guiTest::saveScreenshot(&d, "hr_newcomp.png");
         },
         okThen({[](wxDialog& d) { EXPECT_EQ(d.GetTitle(), "Rename Components to More Convenient Names"); },
                 hrPress(wxID_OK)})},
        [&] { command(AiFrameId_NewFromTable); });
    EXPECT_EQ(script.remaining(), 0);
    ASSERT_EQ(data().componentCount(), 1);
    AComponent* c = data().componentAt(0);
    EXPECT_EQ(c->Name, "Component1");
    EXPECT_EQ(c->State, HRState_AsCast);
    // Both commands that build a component from a table are expected to leave 2 here.
    EXPECT_EQ(c->MiscInfo.AsCastDataOrigin, 2);
    ASSERT_EQ(c->segmentCount(), 2);
    // No entry may be left in this list once the command has finished.
    EXPECT_TRUE(data().AddedComponents.empty());
    ASSERT_TRUE(fs::exists(saved));
    EXPECT_EQ(m_frame->currentFile(), saved);

    // Confirm joints as the control area does: the estimated joints shown, one station edited, OK: ConfJoint.
    {
        HrvResetJointDialog confirm(m_frame, &data(), c, false);
        confirm.buildLayout();
        ASSERT_EQ(guiTest::runModal(confirm, {[](wxDialog& d) {
                                                  AiGrid* grid = static_cast<HrvResetJointDialog&>(d).grid();
                                                  // Two segments have three joint stations: the start,
                                                  // the shared joint and the end.
                                                  ASSERT_EQ(grid->GetNumberRows(), 3);
                                                  // The shared joint is expected halfway between the
                                                  // last point of A at 3.5 and the first point of B at
                                                  // 4.5, shown with the four digits set above.
                                                  EXPECT_EQ(grid->GetCellValue(1, 2), "4.0000");
                                                  grid->SetCellValue(1, 2, "4.1");
                                                  // Setting a cell from code does not raise the event
                                                  // that a user's edit does, so the change is
                                                  // announced by hand.
                                                  AiGrid::notifyGridChanged(grid);
                                              },
                                              hrPress(wxID_OK)}),
                  wxID_OK);
        // The dialog was run directly here, so the test sets the new state itself.
        c->State = HRState_ConfJoint;
    }
    // One edited cell sets two values: the end of the first segment and the start of the second.
    EXPECT_DOUBLE_EQ(c->segment(0)->StationEn, 4.1);
    EXPECT_DOUBLE_EQ(c->segment(1)->StationSt, 4.1);
    m_frame->saveToFile(saved);

    // From here on the component is fetched through data() again and c is no longer used, because
    // reopening loads the model anew.
    ASSERT_TRUE(m_frame->openProject(saved));
    const std::string again = save("table2.hrb");
    // EXPECT_TRUE on the comparison keeps the whole file contents out of a failure message.
    EXPECT_TRUE(fileBytes(saved) == fileBytes(again));
    EXPECT_EQ(data().componentAt(0)->MiscInfo.AsCastDataOrigin, 2);
    EXPECT_EQ(data().componentAt(0)->State, HRState_ConfJoint);
}

// Manage Components > Add from table: one more component with the first free name; the others stay.
TEST_F(HRNewDialogTest, AddFromTableTakesTheFirstFreeName) {
    // With one component before, "Component2" is taken, so the new one has to become "Component3".
    const int before = data().componentCount();
    // A component already carries the name count + 1 (renamed earlier).
    const std::string taken = "Component" + std::to_string(before + 1);
    data().componentAt(0)->Name = taken.c_str();
    const int stateBefore = data().componentAt(0)->State;
    // Cancelling the rename dialog must keep the added component under its default name.
    guiTest::driveModal({fill(twoSegments()), okThen({hrPress(wxID_CANCEL)})},
                        [&] { command(AiFrameId_AddFromTable); });
    ASSERT_EQ(data().componentCount(), before + 1);
    // The new component is appended, so its index is the old count.
    AComponent* added = data().componentAt(before);
    EXPECT_EQ(added->Name, ("Component" + std::to_string(before + 2)).c_str());
    EXPECT_EQ(added->State, HRState_AsCast);
    EXPECT_EQ(added->MiscInfo.AsCastDataOrigin, 2);
    EXPECT_EQ(data().componentAt(0)->Name, taken.c_str());
    EXPECT_EQ(data().componentAt(0)->State, stateBefore);
}

// Every refused table names its first bad cell; nothing is added and the dialog stays open.
TEST_F(HRNewDialogTest, RefusedTablesAddNothing) {
    const struct {
        // Used only to label failures.
        const char* what;
        // Cells holding just a space or a tab count as empty. Names are compared without
        // surrounding blanks, so " A " with "P " repeats row 1, while "P" in segment "B" is
        // allowed.
        Rows rows;
        const char* title;
        // Rows and columns are counted from 1: the "x" at index 4 of its row is reported as column
        // 5.
        const char* message;
    } cases[] = {
        {"no rows", {}, "Invalid count rows", "Invalid count rows"},
        {"blank segment",
         {{"A", "P", "0", "0", "0", "0"}, {" ", "Q", "1", "1", "0", "0"}},
         "Invalid table content",
         "Empty cell at row 2 col 1"},
        {"blank point", {{"A", "\t", "0", "0", "0", "0"}}, "Invalid table content", "Empty cell at row 1 col 2"},
        {"text",
         {{"A", "P", "0", "0", "x", "0"}},
         "Invalid table content",
         "Not floating point value in cell at row 1 col 5"},
        {"not finite",
         {{"A", "P", "nan", "0", "0", "0"}},
         "Invalid table content",
         "Not floating point value in cell at row 1 col 3"},
        {"overflow",
         {{"A", "P", "0", "0", "0", "1e999"}},
         "Invalid table content",
         "Not floating point value in cell at row 1 col 6"},
        {"duplicate point",
         {{"A", "P", "0", "0", "0", "0"}, {"B", "P", "4", "4", "0", "0"}, {" A ", "P ", "1", "1", "0", "0"}},
         "Invalid table content",
         "Duplicate control point 'P' of segment 'A' in row 3"},
    };
    const int before = data().componentCount();
    for (const auto& c : cases) {
        // A fresh script per case, so that captions() and shown() hold the prompts of this case
        // alone.
        AiPromptScript script(hrFailOnPrompt);
        script.answer(AiPrompt_Message, 5100);
        // The Cancel step can set the result only because the refused OK left the dialog open.
        EXPECT_EQ(run(false, {fill(c.rows), hrPress(wxID_OK), hrPress(wxID_CANCEL)}), wxID_CANCEL) << c.what;
        // ASSERT stops the test before first() is dereferenced on an empty list.
        ASSERT_EQ(script.captions().count(-1), 1) << c.what;
        EXPECT_EQ(script.captions().first()->text, c.title) << c.what;
        EXPECT_EQ(script.shown().first()->text, c.message) << c.what;
        EXPECT_EQ(data().componentCount(), before) << c.what;
    }
}

// Only a six-column table pastes (replacing the grid); values in millimetres are stored in metres, without the
// global offset.
TEST_F(HRNewDialogTest, PasteAndUnits) {
    data().Settings.TypeOfUnits = HRUnits_Millimetres;
    data().Settings.GlobalOffset.set(1000.0, 2000.0, 0.0);
    const int before = data().componentCount();
    // The first table has only five columns, so the grid has to stay empty after the paste.
    run(false, {[](wxDialog&) { setClipboard("S1\tA\t0\t0\t0\r\nS1\tB\t1\t1\t1\r\n"); }, hrPress(HRNew_Paste),
                [](wxDialog& d) { EXPECT_EQ(newDialogGridOf(d)->GetNumberRows(), 0); },
                [](wxDialog&) {
                    setClipboard("S1\tA\t500\t500\t100\t0\r\nS1\tB\t1500\t1500\t-100\t0\r\n"
                                 "S2\tC\t4500\t4500\t100\t0\r\nS2\tD\t7500\t7500\t-100\t10\r\n");
                },
                hrPress(HRNew_Paste), [](wxDialog& d) { EXPECT_EQ(newDialogGridOf(d)->GetNumberRows(), 4); },
                hrPress(wxID_OK)});
    ASSERT_EQ(data().componentCount(), before + 1);
    // The second row of S1 holds 1500, 1500, -100 and 0 in millimetres, which gives station 1.5, x
    // 1.5 and y -0.1. The offset of 1000 in x must not show up in the stored value.
    const HRSegState* s = data().componentAt(before)->segment(0)->findSegState("AsCast");
    ASSERT_EQ(s->Points.size(), 2u);
    EXPECT_DOUBLE_EQ(s->Points[1].Station, 1.5);
    EXPECT_DOUBLE_EQ(s->Points[1].Pos.x, 1.5);
    EXPECT_DOUBLE_EQ(s->Points[1].Pos.y, -0.1);
}

// Read-only: the AsCast control points of the assemble component, and only Cancel.
TEST_F(HRNewDialogTest, ReadOnlyShowsTheAssembleComponent) {
    // Without an assemble component the dialog still opens, with an empty grid.
    data().CompoAssemble.clear();
    run(true, {[](wxDialog& d) {
                   EXPECT_EQ(newDialogGridOf(d)->GetNumberRows(), 0);
                   EXPECT_EQ(d.FindWindow(wxID_OK), nullptr);
                   EXPECT_EQ(d.FindWindow(HRNew_Paste), nullptr);
               },
               hrPress(wxID_CANCEL)});
    data().CompoAssemble = compo()->Name;
    const HRSegment* first = compo()->segment(0);
    const HRSegPoint& p = first->findSegState("AsCast")->Points[0];
    int points = 0;
    // One grid row is expected for each AsCast point, summed over all segments.
    for (int i = 0; i < compo()->segmentCount(); ++i)
        points += static_cast<int>(compo()->segment(i)->findSegState("AsCast")->Points.size());
    const HRSettings& settings = data().Settings;
    run(true, {[&](wxDialog& d) {
                   AiGrid* grid = newDialogGridOf(d);
                   // ASSERT leaves the step here, so the cells below are not read from a grid with
                   // too few rows.
                   ASSERT_EQ(grid->GetNumberRows(), points);
                   EXPECT_FALSE(grid->IsEditable());
                   EXPECT_EQ(grid->GetCellValue(0, 0), first->Name.text());
                   EXPECT_EQ(grid->GetCellValue(0, 1), p.Name.text());
                   // The expected text comes from the same settings the dialog uses, so this holds
                   // for whatever units and digits the sample has.
                   EXPECT_EQ(grid->GetCellValue(0, 2), settings.formatLength(p.Station).text());
                   EXPECT_EQ(grid->GetCellValue(0, 3), settings.formatLength(p.Pos.x).text());
               },
               hrPress(wxID_CANCEL)});
}
