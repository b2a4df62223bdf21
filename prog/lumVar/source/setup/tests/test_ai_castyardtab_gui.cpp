// The pane "Casting Yard View" in a real main frame under Xvfb, on the fixture project (a short-line and a
// long-line mould, a secondary bulkhead, a station, a pipe, a crew and a team; segments in every state): the
// lists, the switches over the view, the commands with their dialogs driven in their modal loops and prompts
// answered by script, the history and the modified mark, and the mould fit.
#include "ai_prompt.h"
#include "ai_valuectrls.h"
#include "ai_wxstring.h"
#include "frame/ai_controlarea.h"
#include "frame/ai_frame.h"
#include "frame/tests/lv_frametest.h"
#include "gui_harness.h"
#include "model/cy_cumuldata.h"
#include "model/cy_lvbfile.h"
#include "model/cy_segstate.h"
#include "model/tests/cy_project_fixture.h"
#include "setup/ai_castyardtab.h"
#include "setup/cy_fitmould.h"
#include "setup/cy_setmouldlongline.h"
#include "setup/cy_setsecbh.h"
#include "setup/cy_setsurvey.h"
#include "setup/cy_sysgrid.h"
#include "setup/tests/cy_mouldsetup_testkit.h"
#include "views/cyglwidget.h"

#include <GL/gl.h>
#include <gtest/gtest.h>
#include <wx/listctrl.h>
#include <wx/splitter.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The cast goes by the run-time type across to the other base, and its result is dereferenced at
// once, so the steps may hand in only dialogs that are also an AiRemoteWindowBase.
AiRemoteWindowBase& remote(wxDialog& d) {
    return *dynamic_cast<AiRemoteWindowBase*>(&d);
}

// The dialog's text control of that name: the first, or the last (the remark is the last "Def_Unnamed").
AiLabelCtrl* textNamed(wxDialog& d, const char* name, bool last = false) {
    // ctrlsNamed returns the controls in the order they were made. In a dialog where the name
    // field is called "Def_Unnamed" too, the front one is the name and the back one the remark,
    // which is why callers choose by position.
    std::vector<AiLabelCtrl*> all = ctrlsNamed<AiLabelCtrl>(remote(d), name);
    // A name that no control has gives null, so that the calling step can assert on it; front()
    // and back() must not be called on an empty vector.
    if (all.empty())
        return nullptr;
    return last ? all.back() : all.front();
}

// Builds a step for driveModal that types text into a control once the dialog is open. The capture
// by value copies the two pointers, not the characters, so both strings must live until the modal
// run is over; literals do, and so does a local string passed with c_str().
guiTest::Step setTextStep(const char* ctrlName, const char* text, bool last = false) {
    return [=](wxDialog& d) {
        AiLabelCtrl* ctrl = textNamed(d, ctrlName, last);
        // ASSERT returns from this step alone and not from the test, so a missing control is
        // reported under its name without a null pointer being used.
        ASSERT_NE(ctrl, nullptr) << ctrlName;
        guiTest::setText(ctrl, text);
    };
}

// A dialog that refuses OK stays open in its modal loop. Tests that expect a refusal therefore put
// kPressCancel after this step to get the dialog closed.
const guiTest::Step kPressOk = [](wxDialog& d) { guiTest::pressButton(&d, wxID_OK); };
const guiTest::Step kPressCancel = [](wxDialog& d) { guiTest::pressButton(&d, wxID_CANCEL); };

// Reads one column from top to bottom, so a comparison with a vector checks the texts, their order
// and the number of rows together. Column 0 holds the names; for moulds and stations column 1
// holds the position text.
std::vector<std::string> rowTexts(wxListCtrl* list, int column = 0) {
    std::vector<std::string> texts;
    for (int i = 0; i < list->GetItemCount(); ++i)
        texts.push_back(toAIString(list->GetItemText(i, column)).text());
    return texts;
}

// The search starts before row 0 and gives the first selected row, or -1 when none is selected.
long selectedRow(wxListCtrl* list) {
    return list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
}

// Sets up what the edit, fit and delete commands need, exactly one selected row. All rows are
// deselected first, since a row left over from an earlier step would otherwise count as a second
// one.
void selectOnly(wxListCtrl* list, const char* name) {
    for (int i = 0; i < list->GetItemCount(); ++i)
        list->SetItemState(i, 0, wxLIST_STATE_SELECTED);
    // This finds the first row with the label. Of two items with one name the later cannot be
    // selected this way.
    const long row = list->FindItem(-1, name);
    ASSERT_GE(row, 0) << name;
    list->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
}

// Base of the pane's tests. SetUp opens the fixture project in a real frame, shows the casting
// yard pane and stores it in m_tab; the tests then change the model through yard() or send
// commands to m_tab, and compare the lists, the history and the modified mark. After a direct
// change of the model the lists have to be refilled by the test.
class CastYardPaneTest : public LvFrameTest {
protected:
    // gtest constructs the fixture before it calls SetUp, so the size is already set when the base
    // class runs its own SetUp.
    CastYardPaneTest() { m_startSize = wxSize(1200, 800); }
    void SetUp() override {
        LvFrameTest::SetUp();
        // A fatal failure in SetUp keeps gtest from running the test body, so no test goes on
        // without a project or with a null m_tab.
        ASSERT_TRUE(openProject(writeProject("fixture.lvb", cyMakeFixtureProject)));
        frame()->splitter()->SetSashPosition(860);
        showPane(kLvPaneCastYard);
        m_tab = frame()->castYardTab();
        ASSERT_NE(m_tab, nullptr);
        // The starting point for the later checks of the modified mark: a test that finds the
        // project modified knows that its own actions did it.
        ASSERT_FALSE(frame()->fileState().modified());
    }
    CYCastYardData& yard() { return model().m_castYard; }
    // Looks for the action text in the whole history, then for the remark anywhere after the first
    // place where the action stands. An empty remark is not checked at all. The closing quote in
    // the action matters: "Edit mould 'M9'" does not match an entry for a mould 'M90'.
    bool recorded(const std::string& action, const std::string& remark = "") {
        const std::string text = history();
        const size_t at = text.find("Action: " + action);
        if (at == std::string::npos)
            return false;
        return remark.empty() || text.find("Remark: " + remark, at) != std::string::npos;
    }
    wxListCtrl* list(int id) { return m_tab->list(id); }
    // Segments that hold their mould (states 3 and 4) step back, so the yard's equipment is named only by cast
    // segments.
    void leaveOnlyCastSegments() {
        for (FinSegment* s : yard().m_segments)
            if (cyIsStateInMould(s->m_state))
                s->m_state = FinSegState_SettingOutConf;
        // The comparison relies on the order of the state values: as cast and everything after it
        // counts as cast.
        for (FinSegment* s : yard().m_segments)
            if (s->m_state >= FinSegState_AsCast) {
                // One cast segment with a line on "Pipe A" is enough to put the pipe in use, hence
                // the break. The line is appended on each call, so a second call would add
                // another.
                s->m_cpPosGlobLinesAll.appendNew()->m_pipeName = "Pipe A";
                break;
            }
    }

    AiCastYardTab* m_tab = nullptr;
    // A prompt no test answers fails the test instead of waiting for a user.
    AiPromptScript m_noPrompts{failTest};
};

} // namespace

// The six lists show the yard in order with the systems' origins; a refill of the same length keeps the
// selection; the switches and the slider change their values and repaint the view without marking the project.
TEST_F(CastYardPaneTest, ListsSwitchesAndView) {
    EXPECT_EQ(rowTexts(list(AiCastYardList_Moulds)), (std::vector<std::string>{"M1", "LL1"}));
    EXPECT_EQ(rowTexts(list(AiCastYardList_SecBHs)), std::vector<std::string>{"J1"});
    EXPECT_EQ(rowTexts(list(AiCastYardList_Stations)), std::vector<std::string>{"ST1"});
    EXPECT_EQ(rowTexts(list(AiCastYardList_Pipes)), std::vector<std::string>{"Pipe A"});
    EXPECT_EQ(rowTexts(list(AiCastYardList_Crews)), std::vector<std::string>{"Crew 1"});
    EXPECT_EQ(rowTexts(list(AiCastYardList_Teams)), std::vector<std::string>{"Team 1"});
    // The rows hold finished text, so a change of the number of digits shows only after the lists
    // are filled again.
    model().m_settings.NumberOfDigits = 3;
    frame()->refreshCastYardTab();
    // The long-line mould shows its own (secondary-bulkhead) system.
    EXPECT_EQ(rowTexts(list(AiCastYardList_Moulds), 1),
              (std::vector<std::string>{"Pos ( 10.000 , 2.000 , 0.500 )", "Pos ( 40.000 , 5.000 , 0.000 )"}));
    EXPECT_EQ(rowTexts(list(AiCastYardList_Stations), 1), std::vector<std::string>{"Pos ( -5.000 , -5.000 , 1.600 )"});
    // No decimals: truncated whole numbers, also beyond the int range.
    model().m_settings.NumberOfDigits = 0;
    // The three coordinates test the conversion to whole numbers: 3e9 lies above 2147483647, the
    // largest 32-bit int, -2.7 must give -2 where rounding would give -3, and 0.4 gives 0.
    CPLocSystem3D& m1 = yard().m_moulds.first()->item.m_bhSys;
    const AiPoint3D m1Origin = m1.origin;
    m1.origin.set(3e9, -2.7, 0.4);
    m_tab->fillMouldList();
    EXPECT_EQ(rowTexts(list(AiCastYardList_Moulds), 1)[0], "Pos ( 3000000000 , -2 , 0 )");
    // The origin is put back because the view drawn further down uses the same mould; the list
    // text follows with the next fill.
    m1.origin = m1Origin;

    // LL1 is row 1 of two. The refill finds two moulds for two rows, so the rows are reused and
    // the selection must still be 1 afterwards.
    selectOnly(list(AiCastYardList_Moulds), "LL1");
    m_tab->fillMouldList();
    EXPECT_EQ(selectedRow(list(AiCastYardList_Moulds)), 1) << "same length: rows and selection kept";
    // The added station makes two items for one row, so this fill takes the other path: the rows
    // are built again and the selection is lost.
    yard().m_surveyStations.appendNew()->m_name = "ST2";
    selectOnly(list(AiCastYardList_Stations), "ST1");
    m_tab->fillSurveyStationList();
    EXPECT_EQ(rowTexts(list(AiCastYardList_Stations)), (std::vector<std::string>{"ST1", "ST2"}));
    EXPECT_EQ(selectedRow(list(AiCastYardList_Stations)), -1) << "rows made anew";
    // The fill must also cope with an empty list and take the old row away.
    yard().m_castCrews.clear();
    m_tab->fillTeamList(AiCastYardTeam_Crews);
    EXPECT_EQ(list(AiCastYardList_Crews)->GetItemCount(), 0);

    // "Main system" off: the value at once, other pixels after a redraw, the project unchanged.
    ASSERT_EQ(model().m_glMould, static_cast<GlMould*>(m_tab->glView()));
    // Switches 17 and up are turned off and 17 alone is turned on again, so that a difference
    // between the two pictures can come only from this switch. The refresh then carries the values
    // to the check boxes.
    for (int n = 17; n < kCyViewSwitchCount; ++n)
        model().m_viewSwitches[n] = 0;
    model().m_viewSwitches[17] = 1;
    frame()->refreshCastYardTab();
    CYGlWidget* view = m_tab->glView();
    const wxSize size = view->GetClientSize();
    // Draws the view afresh and returns its pixels, three bytes for each. The lambda refers to
    // view and size of the test, so the view must not be resized between two calls if their
    // results are to be compared.
    auto frameBytes = [&]() {
        std::vector<unsigned char> bytes(size.x * size.y * 3);
        EXPECT_TRUE(view->renderFrame());
        // By default OpenGL pads each row it writes to a multiple of 4 bytes. A width of 101
        // pixels would then take 304 bytes a row instead of 303 and run past the end of the
        // buffer.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        // The picture is taken from the back buffer, the one being drawn into, so it does not
        // depend on what the screen shows or on other windows lying over it.
        glReadBuffer(GL_BACK);
        glReadPixels(0, 0, size.x, size.y, GL_RGB, GL_UNSIGNED_BYTE, bytes.data());
        return bytes;
    };
    // This picture must be taken before the click, as it is what the later one is compared with.
    const std::vector<unsigned char> on = frameBytes();
    AiRemoteCtrl* mainSystem = m_tab->findCtrl("NGL_View_MoASys");
    ASSERT_NE(mainSystem, nullptr);
    ASSERT_NE(mainSystem->asCheckCtrl(), nullptr);
    EXPECT_TRUE(mainSystem->asCheckCtrl()->GetValue());
    guiTest::clickCheckBox(mainSystem->asCheckCtrl());
    EXPECT_EQ(model().m_viewSwitches[17], 0);
    EXPECT_NE(frameBytes(), on);
    AiRemoteCtrl* slider = m_tab->findCtrl("Gen_ExagMoErr");
    ASSERT_NE(slider, nullptr);
    // The slider's position is stored as it is, 20, while the factor made from it goes into a
    // second array. Of the factor the test asks only that it is above 1, so it is not tied to the
    // scale's formula.
    guiTest::moveSlider(slider->asLogBarCtrl()->getSlider(), 20);
    EXPECT_EQ(model().m_sliderExag[2], 20);
    EXPECT_GT(model().m_exagFactors[2], 1.0);
    EXPECT_FALSE(frame()->fileState().modified());
    // A second click turns the main system on again. The switches set in the loop after it need
    // the refresh before the check boxes agree with them.
    guiTest::clickCheckBox(mainSystem->asCheckCtrl());
    for (int n = 17; n < kCyViewSwitchCount; ++n)
        model().m_viewSwitches[n] = 1;
    frame()->refreshCastYardTab();
    EXPECT_TRUE(m_tab->onCommand(AiCastYard_FitView));
    // Fitting the view starts a camera animation, which is stepped by hand here instead of waiting
    // for a timer. The limit of 200 ends the loop even if the animation never reaches its last
    // step.
    for (int i = 0; i < 200 && view->animationStep() < kAiCameraAnimSteps; ++i)
        view->onAnimationStep();
    // Refresh only marks the view for painting and Update paints it at once. Together with the
    // flushed events this makes the screenshot show the camera's final position.
    view->Refresh(false);
    view->Update();
    guiTest::flushEvents();
    guiTest::saveScreenshot(frame(), "lumvar_castyard_pane.png");
    // An id the pane does not handle gives false, in contrast to the true from the fit command
    // above.
    EXPECT_FALSE(m_tab->onCommand(22));
}

// Edit, fit and delete need exactly one selected row; without one the user is told and nothing else happens.
TEST_F(CastYardPaneTest, CommandsOnTheSelectedRowNeedOneSelected) {
    // The loop below never selects a row, so each command meets an empty selection. The history is
    // compared once at the end, which covers all the commands together.
    const std::string before = history();
    for (int id : {AiCastYard_EditMould, AiCastYard_FitMould, AiCastYard_DeleteMould, AiCastYard_EditSecBH,
                   AiCastYard_DeleteSecBH, AiCastYard_EditStation, AiCastYard_DeleteStation, AiCastYard_EditPipe,
                   AiCastYard_DeletePipe, AiCastYard_EditCrew, AiCastYard_DeleteCrew, AiCastYard_EditTeam,
                   AiCastYard_DeleteTeam}) {
        SCOPED_TRACE(id);
        // A new script for each id keeps captions().first() and shown().first() on the message of
        // this very command.
        AiPromptScript script(failTest);
        script.answer(AiPrompt_Message, 5100);
        // A refused command still returns true: the id was handled, although nothing was done.
        EXPECT_TRUE(m_tab->onCommand(id));
        // The queued answer is used up only if the message really appeared; an additional prompt
        // would find no answer and call failTest.
        EXPECT_EQ(script.remaining(), 0);
        EXPECT_STREQ(script.captions().first()->text.text(), "Invalid Selection");
        EXPECT_NE(std::string(script.shown().first()->text.text()).find("You must select one item from the list!"),
                  std::string::npos);
    }
    EXPECT_EQ(history(), before);
    EXPECT_FALSE(frame()->fileState().modified());
}

// Append of each kind: the dialog's name and remark, the row appended and selected, the history and the mark.
// Cancel changes nothing; a reserved name is refused by the dialog.
TEST_F(CastYardPaneTest, AppendEachKind) {
    // Gives the new bulkhead its points. Resize asks for the number of rows, then each row is
    // filled with name, X, Y and Z. K1 (0, -1.25, 0), K2 (0, 1.25, 0) and K3 (0, 0, -0.75) do not
    // lie on one line, so they fix a plane.
    const guiTest::Step threePoints = [](wxDialog& d) {
        CYSetSecBH& dialog = dynamic_cast<CYSetSecBH&>(d);
        AiPromptScript script(failTest);
        // The answer has to be queued before the button is pressed, because the press does not
        // return until the prompt has been answered.
        script.answerNumber(3);
        guiTest::pressButton(&d, CYSetSecBHButton_Resize);
        const char* names[3] = {"K1", "K2", "K3"};
        const char* y[3] = {"-1.25", "1.25", "0"};
        const char* z[3] = {"0", "0", "-0.75"};
        for (int r = 0; r < 3; ++r) {
            dialog.pointGrid()->SetCellValue(r, 0, names[r]);
            dialog.pointGrid()->SetCellValue(r, 1, "0");
            dialog.pointGrid()->SetCellValue(r, 2, y[r]);
            dialog.pointGrid()->SetCellValue(r, 3, z[r]);
        }
    };
    // An empty step lets the kinds that need nothing but a name and a remark use the same list of
    // steps.
    const guiTest::Step none = [](wxDialog&) {};
    const struct {
        int id;
        int listId;
        const char* nameCtrl;
        const char* name;
        std::string action;
        guiTest::Step extra;
    } cases[] = {
        {AiCastYard_AddShortLine, AiCastYardList_Moulds, "Mould_Name", "M New", "Append mould 'M New'", none},
        {AiCastYard_AppendSecBH, AiCastYardList_SecBHs, "Def_Unnamed", "SB New", "Append Secondary-Bulkhead 'SB New'",
         threePoints},
        {AiCastYard_AppendStation, AiCastYardList_Stations, "Def_Unnamed", "ST New", "Append Survey station 'ST New'",
         none},
        {AiCastYard_AppendPipe, AiCastYardList_Pipes, "Def_Unnamed", "Pipe New", "Append Guide Pipe 'Pipe New'", none},
        {AiCastYard_AppendCrew, AiCastYardList_Crews, "Def_Unnamed", "Crew New", "Append Casting Crew 'Crew New'",
         none},
        {AiCastYard_AppendTeam, AiCastYardList_Teams, "Def_Unnamed", "Team New", "Append Survey Team 'Team New'", none},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        wxListCtrl* control = list(c.listId);
        const int rows = control->GetItemCount();
        const std::string before = history();
        // Cancel comes first, while the project is still unmodified; after the append the mark
        // would be set anyway and the check would prove nothing.
        guiTest::driveModal({kPressCancel}, [&] { m_tab->onCommand(c.id); });
        EXPECT_EQ(control->GetItemCount(), rows);
        EXPECT_EQ(history(), before);
        EXPECT_FALSE(frame()->fileState().modified());

        const std::string remark = std::string("remark of ") + c.name;
        // The name goes to the first control of its name and the remark to the last "Def_Unnamed".
        // For a mould the two have different names; for the other kinds only the position tells
        // them apart.
        guiTest::driveModal(
            {setTextStep(c.nameCtrl, c.name), c.extra, setTextStep("Def_Unnamed", remark.c_str(), true), kPressOk},
            [&] { m_tab->onCommand(c.id); });
        ASSERT_EQ(control->GetItemCount(), rows + 1);
        EXPECT_EQ(rowTexts(control).back(), c.name);
        // Rows count from 0, so the old number of rows is the index of the new one: with two
        // moulds before, the appended mould is row 2.
        EXPECT_EQ(selectedRow(control), rows);
        EXPECT_TRUE(recorded(c.action, remark));
        EXPECT_TRUE(frame()->fileState().modified());
        // The next round expects an unmodified project after its Cancel, so the mark this append
        // has set must be cleared here.
        frame()->updateTitle(false, true);
    }
    // "Add LL" opens the long-line dialog on a long-line mould; without bulkhead points it refuses OK.
    {
        AiPromptScript script(failTest);
        script.answer(AiPrompt_Message, 5100);
        int kind = -1;
        const int moulds = yard().m_moulds.count();
        // The first step only notes the kind of mould the dialog was opened with. OK is then
        // refused with the message queued above, and Cancel is needed to leave the modal loop.
        guiTest::driveModal({[&](wxDialog& d) { kind = dynamic_cast<CYSetMouldLongLine&>(d).mould().m_longLineCast; },
                             kPressOk, kPressCancel},
                            [&] { m_tab->onCommand(AiCastYard_AddLongLine); });
        EXPECT_EQ(kind, CYLongLineKind_LongLine);
        EXPECT_STREQ(script.captions().first()->text.text(), "Weak Defined Points");
        EXPECT_EQ(yard().m_moulds.count(), moulds);
    }
    // Neither value was typed in the rounds above. They are what a new station and a new pipe
    // start with, and they must come through the dialog and its OK into the stored item.
    EXPECT_EQ(yard().m_surveyStations.last()->item.m_fixedSys, CYFixedSys_GlobZ);
    EXPECT_EQ(yard().m_guidePipes.last()->item.m_len1, 1.0);

    // The names that segments and lines use for none are taken.
    const struct {
        int id;
        const char* name;
    } reserved[] = {{AiCastYard_AppendPipe, "No guide pipe"},
                    {AiCastYard_AppendSecBH, "Primitive"},
                    {AiCastYard_AppendStation, "Casting Yard"}};
    for (const auto& r : reserved) {
        SCOPED_TRACE(r.name);
        // Taken anew for each name, since the appends above have already written to the history.
        const std::string before = history();
        AiPromptScript script(failTest);
        script.answer(AiPrompt_Message, 5100);
        // The name alone causes the refusal: no item of the yard bears it, yet the message says it
        // already exists. Cancel then closes the dialog that stayed open.
        guiTest::driveModal({setTextStep("Def_Unnamed", r.name), kPressOk, kPressCancel},
                            [&] { m_tab->onCommand(r.id); });
        EXPECT_EQ(script.remaining(), 0);
        EXPECT_NE(std::string(script.shown().first()->text.text()).find("already existing"), std::string::npos);
        EXPECT_EQ(history(), before);
    }
}

// Renaming, and the rename lock and delete refusal of what cast segments still name.
TEST_F(CastYardPaneTest, EquipmentNamedByCastSegmentsIsNeitherRenamedNorDeleted) {
    // Needed first, because the fixture also has segments that still hold their mould. With those
    // set back, the locks checked below come from cast segments alone.
    leaveOnlyCastSegments();
    const struct {
        int list;
        const char* name;
        int edit;
        int del;
        const char* nameCtrl;
        const char* refusal;
    } cases[] = {
        {AiCastYardList_Moulds, "M1", AiCastYard_EditMould, AiCastYard_DeleteMould, "Mould_Name",
         "The selected mould is currently in use!"},
        {AiCastYardList_SecBHs, "J1", AiCastYard_EditSecBH, AiCastYard_DeleteSecBH, "Def_Unnamed",
         "The selected secondary-bulkhead is currently in use!"},
        {AiCastYardList_Stations, "ST1", AiCastYard_EditStation, AiCastYard_DeleteStation, "Def_Unnamed",
         "The selected survey station is currently in use!"},
        {AiCastYardList_Pipes, "Pipe A", AiCastYard_EditPipe, AiCastYard_DeletePipe, "Def_Unnamed",
         "The selected guide pipe is currently in use!"},
    };
    const std::string before = history();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        selectOnly(list(c.list), c.name);
        // Starts as true, so the check after the dialog also fails if the dialog never opened and
        // the step never ran.
        bool editable = true;
        guiTest::driveModal({[&](wxDialog& d) { editable = textNamed(d, c.nameCtrl)->IsEditable(); }, kPressCancel},
                            [&] { m_tab->onCommand(c.edit); });
        EXPECT_FALSE(editable);
        AiPromptScript script(failTest);
        // Only one answer is queued. If the delete went on to ask for a remark, that prompt would
        // have no answer and the test would fail.
        script.answer(AiPrompt_Message, 5100);
        m_tab->onCommand(c.del);
        EXPECT_EQ(script.remaining(), 0) << "no confirmation asked";
        EXPECT_STREQ(script.captions().first()->text.text(), "Invalid action!");
        EXPECT_NE(std::string(script.shown().first()->text.text()).find(c.refusal), std::string::npos);
        EXPECT_NE(list(c.list)->FindItem(-1, c.name), -1);
    }
    EXPECT_EQ(history(), before);
    EXPECT_FALSE(frame()->fileState().modified());

    // Once no segment names it, the pipe may be renamed: the new name is taken over.
    for (FinSegment* s : yard().m_segments)
        s->m_cpPosGlobLinesAll.clear();
    // Both kinds of lines are emptied on all segments, cast or not, so that no line is left that
    // could still name the pipe.
    for (FinSegment* s : yard().m_segments)
        s->m_cpPosTargLinesAll.clear();
    selectOnly(list(AiCastYardList_Pipes), "Pipe A");
    // This time the first "Def_Unnamed" accepts the text. The list row and the history entry must
    // both carry the new name, not the one the row was selected by.
    guiTest::driveModal({setTextStep("Def_Unnamed", "Pipe Z"), kPressOk},
                        [&] { m_tab->onCommand(AiCastYard_EditPipe); });
    EXPECT_EQ(rowTexts(list(AiCastYardList_Pipes)), std::vector<std::string>{"Pipe Z"});
    EXPECT_TRUE(recorded("Edit Guide Pipe 'Pipe Z'"));
    EXPECT_TRUE(frame()->fileState().modified());
}

// Delete asks for a remark: Cancel keeps the item, OK (also with an empty remark) removes it and records it.
TEST_F(CastYardPaneTest, DeleteConfirmsWithARemark) {
    // Of two crews of one name, the last is the one deleted.
    NameLeaderComment twin;
    // The twin is appended behind the crew of the same name from the fixture; only the leader
    // tells the two apart.
    twin.m_name = "Crew 1";
    twin.m_leader = "second";
    yard().m_castCrews.append(twin);
    frame()->refreshCastYardTab();
    {
        AiPromptScript script(failTest);
        script.answerText(AiPrompt_Text, "twin");
        // The delete is called by name here, without going through a selected row, so it is the
        // function's own search that decides which of the two crews goes.
        m_tab->deleteTeamItem(AiCastYardTeam_Crews, AIString("Crew 1"));
    }
    ASSERT_EQ(yard().m_castCrews.count(), 1);
    // The count alone would be right whichever crew was removed. The leader shows that the earlier
    // one is still there.
    EXPECT_EQ(yard().m_castCrews.first()->item.m_leader, "Ana");
    const struct {
        int list;
        const char* name;
        int del;
        const char* caption;
        std::string action;
        const char* remark;
    } cases[] = {
        {AiCastYardList_Crews, "Crew 1", AiCastYard_DeleteCrew, "Confirm Delete Item", "Delete Casting Crew 'Crew 1'",
         "left"},
        {AiCastYardList_Teams, "Team 1", AiCastYard_DeleteTeam, "Confirm Delete Item", "Delete Survey Team 'Team 1'",
         ""},
        {AiCastYardList_Moulds, "LL1", AiCastYard_DeleteMould, "Confirm Delete Mould", "Delete mould 'LL1'",
         "bed taken down"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string before = history();
        // Selected once for both passes: after the cancelled delete the row is still there and
        // still selected, so the second command acts on the same item.
        selectOnly(list(c.list), c.name);
        {
            AiPromptScript script(failTest);
            // The first pass leaves the remark prompt without confirming it. The caption is
            // checked here, and the row and the history afterwards must be as before.
            script.answer(AiPrompt_Text, 5101);
            m_tab->onCommand(c.del);
            EXPECT_EQ(script.remaining(), 0);
            EXPECT_STREQ(script.captions().first()->text.text(), c.caption);
        }
        EXPECT_NE(list(c.list)->FindItem(-1, c.name), -1);
        EXPECT_EQ(history(), before);
        AiPromptScript script(failTest);
        script.answerText(AiPrompt_Text, c.remark);
        m_tab->onCommand(c.del);
        EXPECT_EQ(script.remaining(), 0);
        EXPECT_EQ(list(c.list)->FindItem(-1, c.name), -1);
        EXPECT_TRUE(recorded(c.action, c.remark));
    }
    // Two moulds less LL1 leave one. The only crew left after the twin was removed is now gone as
    // well, so the crew list ends up empty.
    EXPECT_EQ(yard().m_moulds.count(), 1);
    EXPECT_EQ(yard().m_castCrews.count(), 0);
    EXPECT_TRUE(frame()->fileState().modified());
}

// A station edited at NumberOfDigits 0 and accepted unchanged keeps its system; the list row and the history
// follow an edit; the activation of a row opens the same edit.
TEST_F(CastYardPaneTest, EditStationAtZeroDecimalsKeepsItsSystem) {
    // The reference is read again after the dialog has closed, so the test counts on the edit
    // writing into this same list item.
    CYSurveyStation& station = yard().m_surveyStations.first()->item;
    // With 0 decimals these numbers show as whole ones, so reading the cells back would turn
    // 12.345678 into 12 and lose the 0.6 and 0.8 of the direction. That direction has length 1, as
    // 0.36 + 0.64 = 1, and is at right angles to dirZ.
    station.m_sys.origin.set(12.345678, -3.25, 1.5);
    station.m_sys.dirY.set(0.6, 0.8, 0.0);
    station.m_sys.dirZ.set(0.0, 0.0, 1.0);
    const CPLocSystem3D kept = station.m_sys;
    model().m_settings.NumberOfDigits = 0;
    leaveOnlyCastSegments();
    // Points the segments away from ST1, so that the station is edited as one that is not in use.
    for (FinSegment* s : yard().m_segments)
        s->m_surveName = "Casting Yard";
    selectOnly(list(AiCastYardList_Stations), "ST1");
    guiTest::driveModal({kPressOk}, [&] { m_tab->onCommand(AiCastYard_EditStation); });
    // Compared exactly and not within a tolerance: even a change in the last digit would mean that
    // the value had gone through its displayed text.
    EXPECT_EQ(station.m_sys.origin.x, kept.origin.x);
    EXPECT_EQ(station.m_sys.dirY.x, kept.dirY.x);
    EXPECT_EQ(station.m_sys.dirY.y, kept.dirY.y);
    EXPECT_EQ(station.m_sys.dirZ.z, kept.dirZ.z);
    EXPECT_TRUE(recorded("Edit survey station 'ST1'"));

    // A double click is imitated by sending the list its activation event with row 0. The handler
    // opens the dialog before ProcessEvent returns, so the call has to be made inside driveModal.
    wxListEvent activate(wxEVT_LIST_ITEM_ACTIVATED, AiCastYardList_Crews);
    activate.m_itemIndex = 0;
    activate.SetEventObject(list(AiCastYardList_Crews));
    guiTest::driveModal({setTextStep("Def_Unnamed", "Crew Renamed"), kPressOk},
                        [&] { list(AiCastYardList_Crews)->GetEventHandler()->ProcessEvent(activate); });
    EXPECT_EQ(rowTexts(list(AiCastYardList_Crews)), std::vector<std::string>{"Crew Renamed"});
    EXPECT_TRUE(recorded("Edit Casting Crew 'Crew Renamed'"));
}

// A station's Pos X that holds no number, or none, is named at OK, the dialog stays open and Cancel leaves the
// station, the project and its history as they were: never 0.
TEST_F(CastYardPaneTest, EditStationNamesACellThatHoldsNoNumber) {
    CYSurveyStation& station = yard().m_surveyStations.first()->item;
    station.m_sys.origin.x = 10.0;
    const CPLocSystem3D kept = station.m_sys;
    leaveOnlyCastSegments();
    // Three ways to hold no number: digits followed by a letter, an empty cell, and a text with
    // two commas.
    for (const char* text : {"12a", "", "1,5,2"}) {
        SCOPED_TRACE(text);
        AiPromptScript script(failTest);
        script.answer(AiPrompt_Message, wxID_OK);
        selectOnly(list(AiCastYardList_Stations), "ST1");
        // One step does it all: it puts the text in the cell, presses OK and then looks at the
        // dialog, which must still be shown with the text as typed. Only after that does the
        // second step cancel.
        guiTest::driveModal({[&](wxDialog& d) {
                                 wxGrid* grid = static_cast<CYSetSurvey&>(d).grid();
                                 grid->SetCellValue(CYSysGrid_Pos, 0, text);
                                 guiTest::pressButton(&d, wxID_OK);
                                 EXPECT_TRUE(d.IsShown());
                                 EXPECT_EQ(grid->GetCellValue(CYSysGrid_Pos, 0), text);
                             },
                             kPressCancel},
                            [&] { m_tab->onCommand(AiCastYard_EditStation); });
        EXPECT_EQ(script.remaining(), 0);
        ASSERT_EQ(script.shown().count(-1), 1);
        // The message has to name the row and the column, so that the user can find the cell.
        EXPECT_NE(std::string(script.shown().first()->text.text()).find("Row Pos, X is "), std::string::npos);
        // The whole system is compared byte by byte, so a change in any coordinate or direction is
        // noticed, not only one in X.
        EXPECT_TRUE(sameBytes(&station.m_sys, &kept, sizeof(kept)));
        EXPECT_FALSE(frame()->fileState().modified());
        EXPECT_FALSE(recorded("Edit survey station 'ST1'"));
    }
}

// After append and edit, Save CastingYard writes a file that xmllint accepts and that reads back into the same lists.
TEST_F(CastYardPaneTest, SavedCastingYardReadsBack) {
    guiTest::driveModal({setTextStep("Def_Unnamed", "Pipe B"), kPressOk},
                        [&] { m_tab->onCommand(AiCastYard_AppendPipe); });
    selectOnly(list(AiCastYardList_Teams), "Team 1");
    // The characters <, & and > have a meaning in XML and must be escaped in the file. The name
    // tests both directions: xmllint rejects a raw & or <, and reading back must give the same
    // characters again.
    guiTest::driveModal({setTextStep("Def_Unnamed", "Team <&> 2"), kPressOk},
                        [&] { m_tab->onCommand(AiCastYard_EditTeam); });
    const std::string path = m_folder + "/yard.cyx";
    {
        AiPromptScript script(failTest);
        script.answerText(AiPrompt_File, path.c_str());
        command(AiFrameId_SaveCastYard);
        EXPECT_EQ(script.remaining(), 0);
    }
    ASSERT_TRUE(fs::exists(path));
    // Needs xmllint on the machine's path; without it the command returns something other than 0
    // and the test fails. The path stands in single quotes for the shell, so it may contain blanks
    // but no single quote.
    EXPECT_EQ(std::system(("xmllint --noout '" + path + "'").c_str()), 0);
    // Read into an empty object, so whatever the lists contain afterwards came from the file.
    CYCumulData read;
    AIString error;
    ASSERT_TRUE(cyOpenCastYardFile(read, path.c_str(), error)) << error.text();
    // Collects the names in list order, so a comparison also notices missing, added or reordered
    // items.
    auto names = [](const auto& items) {
        std::vector<std::string> out;
        for (const auto& item : items)
            out.push_back(item.m_name.text());
        return out;
    };
    EXPECT_EQ(names(read.m_castYard.m_moulds), names(yard().m_moulds));
    EXPECT_EQ(names(read.m_castYard.m_guidePipes), (std::vector<std::string>{"Pipe A", "Pipe B"}));
    // The length was never typed: it is the 1.0 a new pipe starts with, and it shows that numbers
    // are saved along with the names.
    EXPECT_EQ(read.m_castYard.m_guidePipes.last()->item.m_len2, 1.0);
    EXPECT_EQ(names(read.m_castYard.m_survTeams), std::vector<std::string>{"Team <&> 2"});
    EXPECT_EQ(names(read.m_castYard.m_jointBulkheads), names(yard().m_jointBulkheads));
    EXPECT_EQ(names(read.m_castYard.m_surveyStations), names(yard().m_surveyStations));
    EXPECT_EQ(names(read.m_castYard.m_castCrews), names(yard().m_castCrews));
}

namespace {

// The sample project in the frame, a segment in its mould with a global line on a guide pipe and another whose
// joint bulkhead carries the pipe's name.
class GuidePipeRealignTest : public LvFrameTest {
protected:
    void SetUp() override {
        LvFrameTest::SetUp();
        ASSERT_TRUE(openSample());
        ASSERT_TRUE(chooseFirstSequence());
    }
    AiPromptScript m_noPrompts{failTest};
};

} // namespace

// Two segments refer to "Pipe-1", one through a global line on the pipe and one through the name
// of its joint bulkhead. Editing the pipe must realign the first and leave the second alone. The
// test realigns once directly to get a known start, then edits the pipe in the dialog and compares
// the pipe's ends and the new part of the history.
TEST_F(GuidePipeRealignTest, EditedPipeRealignsItsSegmentsNotThoseOfABulkheadOfItsName) {
    CYCumulData& model = frame()->model();
    CYGuidePipe pipe;
    pipe.m_name = "Pipe-1";
    pipe.m_len1 = 0.5;
    pipe.m_len2 = 0.5;
    model.m_castYard.m_guidePipes.append(pipe);
    CYJointBulkhead bulkhead;
    bulkhead.m_name = "Pipe-1";
    model.m_castYard.m_jointBulkheads.append(bulkhead);
    frame()->refreshCastYardTab();
    FinSegment* withLine = nullptr;
    FinSegment* withBulkhead = nullptr;
    // Takes the first segment that has m_finSegPre set, and for the bulkhead the one that follows
    // it in the list. The assertions below stop the test if the sample has no such pair.
    for (FinSegment* s : model.m_castYard.m_segments) {
        if (!withLine && s->m_finSegPre)
            withLine = s;
        else if (withLine && !withBulkhead && s != withLine)
            withBulkhead = s;
    }
    ASSERT_NE(withLine, nullptr);
    ASSERT_NE(withBulkhead, nullptr);
    // Both segments get the same state, so only the way they refer to the name can make the
    // realignment treat them differently.
    withLine->m_state = FinSegState_PreCastSurvey;
    CpPosGlobLines* line = withLine->m_cpPosGlobLinesAll.appendNew();
    line->m_name = "GL";
    line->m_pipeName = "Pipe-1";
    // The two ideal points lie 2.0 apart along X. The pipe goes beyond them by its two lengths,
    // which makes 0.5 + 2.0 + 0.5 = 3.0, the distance checked below.
    line->m_posIdeal1 = withLine->m_segSystem.origin;
    line->m_posIdeal2 = withLine->m_segSystem.origin + AiPoint3D(2.0, 0.0, 0.0);
    withBulkhead->m_state = FinSegState_PreCastSurvey;
    withBulkhead->m_jointBHName = "Pipe-1";
    // Exactly one segment: a result of 2 would mean that the bulkhead's name had been taken for
    // the pipe's.
    ASSERT_EQ(frame()->realignSegmentsOfGuidePipe(AIString("Pipe-1")), 1);
    // The realignment writes the segment's lines anew.
    auto globalLine = [&]() -> const CpPosGlobLines& { return withLine->m_cpPosGlobLinesAll.last()->item; };
    // Copied by value, because the edit below writes the lines anew and these points are needed
    // afterwards. For the same reason the pointer in line must not be used any more.
    const AiPoint3D start = globalLine().m_pipeIdeal1, end = globalLine().m_pipeIdeal2;
    EXPECT_NEAR(cpDistance(start, end), 3.0, 1e-9);
    AIString bulkheadText;
    model.describeSegment(bulkheadText, withBulkhead);
    // Built just as the history words a realignment, so that its absence can be checked for this
    // one segment.
    const std::string bulkheadRecord = std::string("Set align mould: ") + bulkheadText.text();

    const std::string before = frame()->model().m_history->text().text();
    AiCastYardTab* tab = frame()->castYardTab();
    selectOnly(tab->list(AiCastYardList_Pipes), "Pipe-1");
    guiTest::driveModal({[](wxDialog& d) {
                             std::vector<AiDoubleTxtCtrl*> l1 = ctrlsNamed<AiDoubleTxtCtrl>(remote(d), "L1");
                             std::vector<AiDoubleTxtCtrl*> l2 = ctrlsNamed<AiDoubleTxtCtrl>(remote(d), "L2");
                             ASSERT_FALSE(l1.empty());
                             ASSERT_FALSE(l2.empty());
                             guiTest::setText(l1.front(), "1.5");
                             guiTest::setText(l2.front(), "2.5");
                         },
                         kPressOk},
                        [&] { tab->onCommand(AiCastYard_EditPipe); });
    const CYGuidePipe& edited = model.m_castYard.m_guidePipes.last()->item;
    // The length expected below is worked out from the stored lengths and not from the typed 1.5
    // and 2.5, so it does not depend on the units the dialog reads. These two checks make sure
    // that the lengths were taken over and are not the equal pair from before.
    ASSERT_GT(edited.m_len1, 0.0);
    ASSERT_NE(edited.m_len1, edited.m_len2);
    EXPECT_NEAR(cpDistance(globalLine().m_pipeIdeal1, globalLine().m_pipeIdeal2), 2.0 + edited.m_len1 + edited.m_len2,
                1e-9);
    // The total length could change by moving the far end alone. This shows that the first end
    // followed its own new length.
    EXPECT_GT(cpDistance(globalLine().m_pipeIdeal1, start), 1e-6) << "the pipe's ends moved";
    // The history grows at its end, so cutting off the earlier text leaves what the edit added;
    // the first realignment, called directly, stays out of the search.
    const std::string after = std::string(frame()->model().m_history->text().text()).substr(before.size());
    EXPECT_NE(after.find("Edit Guide Pipe 'Pipe-1'"), std::string::npos);
    EXPECT_NE(after.find("Set align mould: "), std::string::npos);
    EXPECT_EQ(after.find(bulkheadRecord), std::string::npos) << "the bulkhead of the pipe's name is untouched";
}

// The fit's refusals: each an OK message with its title, nothing opened, nothing changed.
TEST_F(CastYardPaneTest, FitMouldRefusals) {
    CYMould& shortLine = yard().m_moulds.first()->item;
    CYMould& longLine = yard().m_moulds.last()->item;
    const std::string before = history();
    // The cases run in order on one project and build on each other. The first needs segments that
    // still hold M1, the second needs LL1 with its single point, and the later ones change exactly
    // that, so they cannot be reordered freely.
    const struct {
        const char* what;
        std::function<void()> prepare;
        const char* mould;
        const char* title;
        const char* message;
    } cases[] = {
        {"segments prepared in the mould", [] {}, "M1", "Unable to Fit Mould Bulkhead",
         "This mould is currently in use!\nNo fitting is enabled at this state!"},
        {"long line with one point", [] {}, "LL1", "Unable to fit mould",
         "Minumum of 3 control points is required to fit longLine mould!"},
        {"long line partly cast",
         [&] {
             // Two points added to the one from the fixture make three, so the check for the
             // number of points passes and the one for cast segments is reached.
             longLine.m_secBHPoints.append(AIString("SB2"), AiPoint3D(0.0, -0.5, 1.0));
             longLine.m_secBHPoints.append(AIString("SB3"), AiPoint3D(0.0, 0.0, 0.2));
             model().m_bridges.first()->item.finSegmentAt(7)->m_state = FinSegState_AsCast;
         },
         "LL1", "Unable to fit mould",
         "Some segments linked to this long-line mould are already casted,\nfitting is not allowed, anymore!"},
        {"short line without points",
         [&] {
             // Without this the refusal of the first case, mould in use, would come before the one
             // for missing points.
             leaveOnlyCastSegments();
             shortLine.m_mouldPoints.clear();
         },
         "M1", "Unable to fit bulkhead system", "Unable to fit bulkhead system!\nAt least 1 point required!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.prepare();
        selectOnly(list(AiCastYardList_Moulds), c.mould);
        AiPromptScript script(failTest);
        script.answer(AiPrompt_Message, 5100);
        m_tab->onCommand(AiCastYard_FitMould);
        EXPECT_EQ(script.remaining(), 0);
        // Title and text are compared letter for letter, including the line breaks, so a change of
        // wording in the fit has to be made here too.
        EXPECT_STREQ(script.captions().first()->text.text(), c.title);
        EXPECT_STREQ(script.shown().first()->text.text(), c.message);
    }
    EXPECT_EQ(history(), before);
    // The preparations write straight to the model and do not set the mark, so a mark found here
    // would come from a refused command.
    EXPECT_FALSE(frame()->fileState().modified());
}

// A short-line mould fitted to its points: Cancel changes nothing; OK stores the fitted system and records the
// remark typed. A long-line mould with three points and no open preparation is offered those
// three alone. In release-test runs the conjugate-segment fit opens only when the named segment exists.
TEST_F(CastYardPaneTest, FitMouldToItsPoints) {
    leaveOnlyCastSegments();
    CYMould& shortLine = yard().m_moulds.first()->item;
    const CPLocSystem3D before = shortLine.m_bhSys;
    selectOnly(list(AiCastYardList_Moulds), "M1");
    wxString title;
    int points = 0;
    // Notes what was opened and changes nothing. The number of points is taken only from a
    // CYFitMould; for another dialog the earlier number stays, so it says something only where
    // that class is expected.
    const guiTest::Step look = [&](wxDialog& d) {
        title = d.GetTitle();
        if (CYFitMould* fit = dynamic_cast<CYFitMould*>(&d))
            points = fit->m_points.count();
    };
    guiTest::driveModal({look, kPressCancel}, [&] { m_tab->onCommand(AiCastYard_FitMould); });
    EXPECT_EQ(title, "Fit bulkhead system of mould");
    EXPECT_EQ(points, 3);
    EXPECT_FALSE(frame()->fileState().modified());

    // A pure shift without any turn, so the fitted origin is simply the old one plus this one:
    // from about (10, 2, 0.5) to (10.01, 1.98, 0.503).
    CPLocSystem3D motion;
    motion.origin.set(0.01, -0.02, 0.003);
    {
        AiPromptScript script(failTest);
        script.answer(AiPrompt_TextView, wxID_OK);
        guiTest::driveModal(
            {[&](wxDialog& d) {
                 CYFitMould& fit = dynamic_cast<CYFitMould&>(d);
                 FitMouldVirtualGrid* grid = fit.fitGrid();
                 // Each point is given as measured at its design position moved by the same shift.
                 // The points then agree exactly with one motion of the whole system, and the fit
                 // must find it without any remaining error.
                 for (int row = 0; row < grid->GetNumberRows(); ++row)
                     grid->setMeasValues(cpLocalToGlobal(grid->getPrePosition(row, model().m_settings), motion), row,
                                         CYSkipFlags(), model().m_settings);
                 // The measured values take effect only through this button. OK comes in a later
                 // step and stores the result, so the fit has to be valid by then.
                 guiTest::pressButton(&d, CYFitMouldButton_Fit);
                 EXPECT_TRUE(fit.validFit());
                 // The dialog shows the fit's description as its information.
                 EXPECT_EQ(toAIString(fit.findLabelCtrl("Info_Name")->GetValue()), "Fit to mould control points");
             },
             setTextStep("Def_Unnamed", "surveyed at dawn", true), kPressOk},
            [&] { m_tab->onCommand(AiCastYard_FitMould); });
    }
    EXPECT_NEAR(cpDistance(shortLine.m_bhSys.origin, before.origin + motion.origin), 0.0, 1e-6);
    EXPECT_TRUE(recorded("Fit bulkhead system of mould 'M1'", "surveyed at dawn"));
    EXPECT_TRUE(frame()->fileState().modified());

    CYMould& longLine = yard().m_moulds.last()->item;
    longLine.m_secBHPoints.append(AIString("SB2"), AiPoint3D(0.0, -0.5, 1.0));
    longLine.m_secBHPoints.append(AIString("SB3"), AiPoint3D(0.0, 0.0, 0.2));
    // With the preparations gone and three points present, the refusals for LL1 no longer apply
    // and the dialog opens.
    model().m_bridges.first()->item.m_longLinePreps.clear();
    selectOnly(list(AiCastYardList_Moulds), "LL1");
    guiTest::driveModal({look, kPressCancel}, [&] { m_tab->onCommand(AiCastYard_FitMould); });
    EXPECT_EQ(title, "Fit mould system of longline mould");
    EXPECT_EQ(points, 3);

    // The flag, the type 1 and a segment name are all set here, yet the segment does not exist, so
    // the command must fall back to the ordinary fit instead of opening an empty dialog.
    model().m_settings.m_isReleaseTest = 1;
    shortLine.m_bulkheadBySeg.m_ccType = 1;
    shortLine.m_bulkheadBySeg.m_segName = "Seg99_nothing";
    selectOnly(list(AiCastYardList_Moulds), "M1");
    guiTest::driveModal({look, kPressCancel}, [&] { m_tab->onCommand(AiCastYard_FitMould); });
    EXPECT_EQ(title, "Fit bulkhead system of mould") << "no such segment: the fit to the points";
    const FinSegment* cast = nullptr;
    // There is no break, so this ends with the last cast segment of the list.
    for (const FinSegment* s : yard().m_segments)
        if (s->m_state >= FinSegState_AsCast)
            cast = s;
    ASSERT_NE(cast, nullptr);
    shortLine.m_bulkheadBySeg.m_segName.clear();
    // The segment is looked up by a text made of its number with at least two digits and its name:
    // number 3 and name S3 give "Seg03_S3". The name is cleared first because appendFormat adds to
    // what is there.
    shortLine.m_bulkheadBySeg.m_segName.appendFormat("Seg%02d_%s", cast->m_segIndex, cast->m_name.text());
    guiTest::driveModal({look, kPressCancel}, [&] { m_tab->onCommand(AiCastYard_FitMould); });
    EXPECT_EQ(title, "Fit mould CC Seg");
    // The title shows that the other dialog was opened; after its Cancel the link to the segment
    // must still be set.
    EXPECT_EQ(shortLine.m_bulkheadBySeg.m_ccType, 1) << "cancelled";
}

// The removal dialog opens with the size it was left with.
TEST_F(CastYardPaneTest, RemoveCastSegmentsRemembersItsSize) {
    const std::string before = history();
    guiTest::driveModal({kPressCancel}, [&] { m_tab->onCommand(AiCastYard_RemoveSegments); });
    EXPECT_EQ(history(), before);
    // The new size is set before OK, so it is in force when the dialog closes. It is given in
    // scaled units, and the checks scale 420 in the same way, so they hold at any display scaling.
    guiTest::driveModal({[](wxDialog& d) { d.SetSize(aiScaledSize(420, 330)); }, kPressOk},
                        [&] { m_tab->onCommand(AiCastYard_RemoveSegments); });
    EXPECT_EQ(m_tab->removeDialogSizePos().width, aiScale(420));
    EXPECT_TRUE(recorded("Remove Casted Segments from Moulds"));
    EXPECT_TRUE(frame()->fileState().modified());
    wxSize shown;
    // A new dialog is opened and measured in its first step, before anything could resize it. Only
    // the width is compared.
    guiTest::driveModal({[&](wxDialog& d) { shown = d.GetSize(); }, kPressCancel},
                        [&] { m_tab->onCommand(AiCastYard_RemoveSegments); });
    EXPECT_EQ(shown.x, aiScale(420));
}

// Each kind edited with OK unchanged and then deleted, on items no segment names: the history actions, the list
// rows; a cancelled edit records nothing.
TEST_F(CastYardPaneTest, EditAndDeleteEachKind) {
    // The items are written straight into the yard and no segment names them, so neither the
    // rename lock nor the delete refusal applies. Each goes to the end of its list, which the
    // check of the last row below relies on.
    CYMould* mould = yard().m_moulds.appendNew();
    mould->m_name = "M9";
    CYJointBulkhead* bulkhead = yard().m_jointBulkheads.appendNew();
    bulkhead->m_name = "SB9";
    // The bulkhead gets its three points here because the edit presses OK without filling the
    // grid.
    bulkhead->m_points.append(AIString("K1"), AiPoint3D(0.0, -1.25, 0.0));
    bulkhead->m_points.append(AIString("K2"), AiPoint3D(0.0, 1.25, 0.0));
    bulkhead->m_points.append(AIString("K3"), AiPoint3D(0.0, 0.0, -0.75));
    yard().m_surveyStations.appendNew()->m_name = "ST9";
    yard().m_guidePipes.appendNew()->m_name = "P9";
    yard().m_castCrews.appendNew()->m_name = "Crew 9";
    yard().m_survTeams.appendNew()->m_name = "Team 9";
    frame()->refreshCastYardTab();
    const struct {
        int list;
        const char* name;
        int edit;
        int del;
        // The action texts are searched for literally, blanks and capitals included, so they must
        // stay the same as those the pane records.
        const char* editAction;
        const char* deleteAction;
    } cases[] = {
        {AiCastYardList_Moulds, "M9", AiCastYard_EditMould, AiCastYard_DeleteMould, "Edit mould 'M9'",
         "Delete mould 'M9'"},
        {AiCastYardList_SecBHs, "SB9", AiCastYard_EditSecBH, AiCastYard_DeleteSecBH, "Edit Secondary-Bulkhead'SB9'",
         "Delete Secondary-Bulkhead 'SB9'"},
        {AiCastYardList_Stations, "ST9", AiCastYard_EditStation, AiCastYard_DeleteStation, "Edit survey station 'ST9'",
         "Delete Survey station 'ST9'"},
        {AiCastYardList_Pipes, "P9", AiCastYard_EditPipe, AiCastYard_DeletePipe, "Edit Guide Pipe 'P9'",
         "Delete Guide Pipe 'P9'"},
        {AiCastYardList_Crews, "Crew 9", AiCastYard_EditCrew, AiCastYard_DeleteCrew, "Edit Casting Crew 'Crew 9'",
         "Delete Casting Crew 'Crew 9'"},
        {AiCastYardList_Teams, "Team 9", AiCastYard_EditTeam, AiCastYard_DeleteTeam, "Edit Survey Team 'Team 9'",
         "Delete Survey Team 'Team 9'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int rows = list(c.list)->GetItemCount();
        const std::string before = history();
        selectOnly(list(c.list), c.name);
        // The row stays selected after the cancelled edit and after the accepted one, so the edit
        // and the delete that follow need no new selection.
        guiTest::driveModal({kPressCancel}, [&] { m_tab->onCommand(c.edit); });
        EXPECT_EQ(history(), before);
        // Only the remark is typed, into the last "Def_Unnamed"; the name stays as it was. The
        // edit is recorded all the same, since OK counts even when the item has not changed.
        guiTest::driveModal({setTextStep("Def_Unnamed", "checked", true), kPressOk}, [&] { m_tab->onCommand(c.edit); });
        EXPECT_TRUE(recorded(c.editAction, "checked"));
        EXPECT_EQ(rowTexts(list(c.list)).back(), c.name);
        AiPromptScript script(failTest);
        // An empty remark is still a confirmation: the item is removed and the action recorded,
        // and the check below therefore asks for the action alone.
        script.answerText(AiPrompt_Text, "");
        m_tab->onCommand(c.del);
        EXPECT_EQ(script.remaining(), 0);
        EXPECT_EQ(list(c.list)->GetItemCount(), rows - 1);
        EXPECT_TRUE(recorded(c.deleteAction));
    }
}
