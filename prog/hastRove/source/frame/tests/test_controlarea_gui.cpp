// The control area on the sample project: state texts and step buttons, the release-test record of its commands,
// the order of its refreshes, the steps and their mends, the visualisation control and the presets, and the whole
// workflow of one build step through the real dialogs.
#include "ai_prompt.h"
#include "ai_regkey.h"
#include "ai_reltestengifa.h"
#include "ai_valuectrls.h"
#include "ai_wxstring.h"
#include "dialogs/hr_builddialog.h"
#include "dialogs/hr_constructdialog.h"
#include "dialogs/hr_dialoghelpers.h"
#include "dialogs/hr_fitgrid.h"
#include "dialogs/hr_setoutdialog.h"
#include "frame/ai_controlarea.h"
#include "frame/ai_frame.h"
#include "frame/hr_framesettings.h"
#include "frame/hr_infogrid.h"
#include "frame/lv_settings.h"
#include "frame/tests/hr_controlarea_fixture.h"
#include "frame/tests/hr_frame_test_util.h"
#include "gui_harness.h"
#include "model/hr_data.h"

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/clipbrd.h>
#include <wx/dcmemory.h>
#include <wx/spinctrl.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Calls in the order they happened. Tests compare whole vectors or their leading part, so a
// missing, additional or swapped call shows up as a difference.
typedef std::vector<std::string> Calls;

// What the engine was told, one text per call.
class RecordingEngine : public DummyTestEngIFA {
public:
    void buttonPressed(int id, const char* name) override {
        calls.push_back("button " + std::to_string(id) + " " + name);
    }
    // The value is dropped from the record: the tests check that a control was reported and under
    // which name, not what it was set to.
    void paramAltered(const char* name, const char* value) override { calls.push_back(std::string("param ") + name); }
    void pushWindow(wxWindow*, AiTERemoteWindowBase*, const char* name) override {
        calls.push_back(std::string("push ") + name);
    }
    // Only type and key are kept, which gives texts such as "misc 5 WinAiControlArea". The
    // expected lists are built from the same pieces, so a change of this format has to be made
    // there too.
    void miscAction(int type, const char* key, const char*, const AiGTETable*) override {
        calls.push_back("misc " + std::to_string(type) + " " + key);
    }
    void breakRun(const char* reason) override { calls.push_back(std::string("break ") + reason); }

    Calls calls;
};

// The 3D view, the diagram parent and the frame as the control area reaches them, noting each call.
struct RecordingView : public GlMain {
    // The list is borrowed, not owned, and has to outlive the recorder. View, diagrams and frame
    // are given the same list, which is what makes the order between the three objects visible.
    explicit RecordingView(Calls* c) : calls(c) {}
    bool computeModelBox() override { return true; }
    void redraw() override { calls->push_back("GlMain::redraw"); }
    void fitModel() override {}
    void fitScene() override {}
    Calls* calls;
};
struct RecordingDiagrams : public HRDiaParentIfa {
    explicit RecordingDiagrams(Calls* c) : calls(c) {}
    void closeAll() override {}
    void openStored() override {}
    void updateByName(const char*) override {}
    void reloadByName(const char* name) override {
        // A null name and a given name leave different texts, so an expected
        // "HRDiaParentIfa::reloadByName" without the suffix also proves that the diagrams were
        // asked to reload with no particular name.
        calls->push_back(name ? "HRDiaParentIfa::reloadByName name" : "HRDiaParentIfa::reloadByName");
    }
    Calls* calls;
};
struct RecordingFrame : public HastRoveFrame {
    explicit RecordingFrame(Calls* c) : calls(c) {}
    void projectChanged(bool, int) override { calls->push_back("HastRoveFrame::projectChanged"); }
    void autoSaveAfterAccept() override { calls->push_back("HastRoveFrame::autoSaveAfterAccept"); }
    Calls* calls;
};

// Copies the texts into std::string, so the result can be compared with a plain vector and no
// longer depends on the list it came from.
std::vector<std::string> names(const AIStringList& list) {
    std::vector<std::string> out;
    for (const AIStringListItem* l = list.first(); l; l = l->next)
        out.push_back(l->text.text());
    return out;
}

// Short ways to the pane's controls for the tests below. The accessors dereference what they look
// up, so an id or name the pane does not have fails hard instead of giving a test failure.
class HRControlAreaTest : public HRControlAreaFixture {
protected:
    AiControlArea& area() { return *m_area; }
    bool enabled(int id) { return area().button(id)->IsEnabled(); }
    wxString cell(int row, int col) { return area().infoGrid()->GetCellValue(row, col); }
    AiComboBoxCtrl* combo(const char* name) { return area().findComboBoxCtrl(name); }

    // The pane's handler of a control whose bound variable was set.
    void pick(const char* name) { area().paramChanged(name); }
    // The user picks an item of a choice.
    void choose(const char* name, const char* text) {
        // FindString gives a negative index when the text is not offered. The ASSERT then leaves
        // only this function, before the selection; the calling test goes on and fails at its own
        // checks.
        const int index = combo(name)->FindString(text);
        ASSERT_GE(index, 0) << text;
        guiTest::selectComboItem(combo(name), index);
    }
};

} // namespace

// ---- state texts and step buttons ---------------------------------------------------------------------------------

TEST_F(HRControlAreaTest, StateTextsAndStepButtonsFollowStateAndOrigin) {
    // With three steps, index 2 is the last one. That is why state 5 leads to "Action at sequence
    // No 1" at index 0 but to "All finished" at index 2, and why state 6 at index 1 can still name
    // sequence No 3.
    compo()->BuildSteps.resize(3);
    const struct {
        int origin, state, seq;
        const char* current;
        const char* next;
        bool correct, clear, ap, ccs, nextStep;
    } cases[] = {
        {2, 0, -1, "Initial state", "AsCast", false, false, false, false, true},
        {2, 1, -1, "AsCast", "Confirm joints", false, false, false, false, true},
        {2, 2, -1, "Confirm joints", "SettingOut", true, false, false, false, true},
        {1, 2, -1, "Confirm joints", "SettingOut", false, false, true, false, true},
        {1, 3, -1, "SettingOut", "Construction sequence", true, false, true, false, true},
        {2, 3, -1, "SettingOut", "Construction sequence", true, true, true, false, true},
        {2, 4, -1, "Construction sequence", "Build sequence No 1", true, true, true, true, true},
        {1, 5, 0, "Build sequence No 1", "Action at sequence No 1", true, true, true, true, true},
        {1, 5, 2, "Build sequence No 3", "All finished", true, true, true, true, true},
        {2, 6, 1, "Action at sequence No 2", "Build sequence No 3", true, true, true, true, true},
        {1, 7, 2, "All finished", "All done", true, true, true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("origin ") + std::to_string(c.origin) + " state " + std::to_string(c.state));
        // State, origin and sequence index are written straight into the component, without going
        // through the steps. The pane learns of them only through the pick below, which makes it
        // derive texts and buttons anew.
        compo()->MiscInfo.AsCastDataOrigin = c.origin;
        compo()->State = c.state;
        compo()->CurrSeqNo = c.seq;
        pick("CompAssemb_Name");
        // CurrSeqNo counts from 0 and the texts count from 1: index 0 reads "Build sequence No 1".
        // An index of -1 stands for no step yet and goes with the states up to 4.
        EXPECT_STREQ(area().currentStateText().text(), c.current);
        EXPECT_STREQ(area().nextStateText().text(), c.next);
        EXPECT_EQ(area().findLabelCtrl("CA_NextState")->GetValue(), c.next);
        // The origin shifts when the buttons open. In state 2, origin 2 allows Correct but not
        // AsPlanned and origin 1 the reverse; in state 3 only origin 2 allows Clear. The rows from
        // state 4 on have all four enabled, and only state 7 disables Next.
        EXPECT_EQ(enabled(AiControl_Correct), c.correct);
        EXPECT_EQ(enabled(AiControl_Clear), c.clear);
        EXPECT_EQ(enabled(AiControl_AsPlanned), c.ap);
        EXPECT_EQ(enabled(AiControl_CorrConstrSeq), c.ccs);
        EXPECT_EQ(enabled(AiControl_Next), c.nextStep);
        EXPECT_TRUE(enabled(AiControl_Report));
    }

    // A name that matches no component: nothing to step, no stale texts; updateAll takes the first component.
    data().CompoAssemble = "gone";
    pick("CompAssemb_Name");
    // The ids are walked as integers, so each value from Correct to AsPlanned has to belong to a
    // button of the pane; an id put between them without a button would make enabled() dereference
    // a missing one.
    for (int id = AiControl_Correct; id <= AiControl_AsPlanned; ++id)
        EXPECT_FALSE(enabled(id)) << id;
    EXPECT_TRUE(area().currentStateText().isEmpty());
    // False means the command was not handled: without a component there is nothing that Next
    // could act on, although the call itself is allowed.
    EXPECT_FALSE(area().onCommand(AiControl_Next));
    area().updateAll();
    EXPECT_STREQ(data().CompoAssemble.text(), compo()->Name.text());
    EXPECT_EQ(combo("CompAssemb_Name")->GetValue(), compo()->Name.text());

    // An empty project: only "all" to visualise, nothing to assemble.
    data().clear();
    area().updateAll();
    EXPECT_EQ(combo("CompAssemb_Name")->getItemCount(), 0);
    EXPECT_EQ(combo("CompVisual_Name")->getItemCount(), 1);
    EXPECT_STREQ(combo("CompVisual_Name")->getSelectedText().text(), "all");
    for (int id = AiControl_Correct; id <= AiControl_AsPlanned; ++id)
        EXPECT_FALSE(enabled(id)) << id;
    EXPECT_EQ(area().infoGrid()->GetNumberRows(), 0);
}

// ---- what the release-test engine learns -------------------------------------------------------------------------

TEST_F(HRControlAreaTest, EveryCommandButInfoIsReportedBeforeItsDialog) {
    RecordingEngine engine;
    data().storeViewBase("Kept");
    GuiRelTestEngIFA* own = data().Settings.RelTestEngine;
    // The engine is installed before the second pane is created, so whatever that pane reports
    // from its construction on reaches the recorder.
    data().Settings.RelTestEngine = &engine;
    AiControlArea* pane = new AiControlArea(m_frame, &data());
    // Sized as the frame's own control area: its least width, the frame's height.
    pane->SetSize(wxSize(pane->GetMinSize().x, m_frame->GetClientSize().y));
    compo()->MiscInfo.AsCastDataOrigin = 2;
    if (HRStateListItem* item = compo()->findStateItem("BaseUCC"))
        compo()->removeStateListItem(item);
    // A reported command starts with these two calls, followed by its button. As the record is
    // emptied before each case, finding them again shows that the window is pushed anew for every
    // command and not just once.
    const Calls head = {"push WinAiControlArea", "misc 5 WinAiControlArea"};
    const struct {
        int id;
        const char* reported; // null: not reported
        int state;
        AiPromptKind prompt; // answered with Cancel; AiPrompt_Colour: none
        bool modal;          // a dialog of its own, cancelled
    } cases[] = {
        {AiControl_Correct, "Correct", 2, AiPrompt_Colour, true},
        {AiControl_Report, "Report", 2, AiPrompt_Choice, false},
        {AiControl_Clear, "Clear", 2, AiPrompt_TextEdit, false},
        {AiControl_Next, "NextStep", 0, AiPrompt_Message, false},
        {AiControl_CorrConstrSeq, "CorrCS", 4, AiPrompt_Colour, true},
        {AiControl_AsPlanned, "AsPlanned", 4, AiPrompt_Message, false},
        {AiControl_Table, "ExpTable", 4, AiPrompt_Colour, false},
        {AiControl_VisSave, "VisSave", 4, AiPrompt_Choice, false},
        {AiControl_VisOpen, "VisOpen", 4, AiPrompt_Choice, false},
        {AiControl_Options, "Options", 4, AiPrompt_Colour, true},
        {AiControl_SetMarker, "SetMarker", 4, AiPrompt_Colour, true},
        {AiControl_TimeList, "Timelist", 4, AiPrompt_Colour, true},
        {AiControl_GeomSetInfo, nullptr, 4, AiPrompt_TextView, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        compo()->State = c.state;
        engine.calls.clear();
        AiPromptScript script(hrFailOnPrompt);
        // 5101 is the value of wxID_CANCEL. Cancelling keeps the cases apart: the commands run one
        // after the other on the same component.
        if (c.prompt != AiPrompt_Colour)
            script.answer(c.prompt, 5101);
        Calls atOpen;
        bool handled = false;
        // driveModal runs the last argument, which opens the dialog, and lets the steps act on
        // that dialog. The command therefore returns only after the step has pressed Cancel.
        if (c.modal)
            guiTest::driveModal({[&](wxDialog& d) {
                                    // Copied while the dialog is still open. Looking at the engine
                                    // only after the command has returned could not tell a report
                                    // made before the dialog from one made after it.
                                    atOpen = engine.calls;
                                    guiTest::pressButton(&d, wxID_CANCEL);
                                }},
                                [&] { handled = pane->onCommand(c.id); });
        else
            handled = pane->onCommand(c.id);
        // Nothing left over proves that the scripted prompt was really asked; a command that
        // silently skipped its prompt would otherwise pass.
        EXPECT_EQ(script.remaining(), 0);
        // Table without a component to visualise is reported and then passed on.
        EXPECT_EQ(handled, c.id != AiControl_Table);
        if (!c.reported) {
            EXPECT_TRUE(engine.calls.empty());
            continue;
        }
        Calls expected = head;
        expected.push_back("button " + std::to_string(c.id) + " " + c.reported);
        // The size is checked first because the next line builds an iterator three past the start.
        // Only these three calls are compared; what a command reports after them is left open.
        ASSERT_GE(engine.calls.size(), 3u);
        EXPECT_EQ(Calls(engine.calls.begin(), engine.calls.begin() + 3), expected);
        if (c.modal)
            EXPECT_EQ(Calls(atOpen.begin(), atOpen.begin() + 3), expected);
    }

    // A changed control is reported as a window action and its value; the exaggeration slider is not.
    engine.calls.clear();
    pane->paramChanged("Exag_Name");
    EXPECT_TRUE(engine.calls.empty());
    pane->paramChanged("CompAssemb_Name");
    EXPECT_EQ(engine.calls, (Calls{"misc 5 WinAiControlArea", "param CompAssemb_Name"}));

    // The pane goes while the recorder is still installed. Afterwards the shared data gets the
    // fixture's pane and its own engine back; without that, Settings.RelTestEngine would point to
    // a local object that dies with this test.
    pane->Destroy();
    data().ControlArea = m_area;
    data().Settings.RelTestEngine = own;
}

// ---- the order of the refreshes ----------------------------------------------------------------------------------

TEST_F(HRControlAreaTest, RefreshesReachViewDiagramsAndFrameInOrder) {
    Calls calls;
    RecordingView view(&calls);
    RecordingDiagrams diagrams(&calls);
    RecordingFrame frame(&calls);
    // The real receivers are remembered and put back at the end, because the recorders are locals
    // and the fixture goes on using the same data when it is taken down.
    GlMain* ownView = data().MainView;
    HRDiaParentIfa* ownDiagrams = data().DiaParent;
    HastRoveFrame* ownFrame = data().Frame;
    data().MainView = &view;
    data().DiaParent = &diagrams;
    data().Frame = &frame;

    // After a step the project is marked as changed first, then view and diagrams are refreshed,
    // and the automatic save comes last. A plain updateAll redraws the view and neither marks the
    // project nor saves it.
    area().updateAfterStep();
    EXPECT_EQ(calls, (Calls{"HastRoveFrame::projectChanged", "GlMain::redraw", "HRDiaParentIfa::reloadByName",
                            "HastRoveFrame::autoSaveAfterAccept"}));
    calls.clear();
    area().updateAll();
    EXPECT_EQ(calls, Calls{"GlMain::redraw"});

    // Options: OK marks the project changed, and the diagrams are redrawn whatever the answer.
    calls.clear();
    guiTest::driveModal({hrPress(wxID_CANCEL)}, [&] { area().onCommand(AiControl_Options); });
    EXPECT_EQ(calls, Calls{"HRDiaParentIfa::reloadByName"});
    calls.clear();
    guiTest::driveModal({hrPress(wxID_OK)}, [&] { area().onCommand(AiControl_Options); });
    EXPECT_EQ(calls, (Calls{"HastRoveFrame::projectChanged", "HRDiaParentIfa::reloadByName"}));

    // The exaggeration redraws the view only while compare is active.
    for (int active : {0, 1}) {
        data().ViewToggles[HRView_DifAct] = active;
        calls.clear();
        // Three calls are made, yet only two redraws are expected while compare is active and none
        // otherwise. Only the sum is checked, so the test does not say which of the calls stays
        // silent.
        area().onModelChanged(0);
        area().paramChanged("Exag_Name");
        area().onModelChanged(1);
        EXPECT_EQ(calls.size(), active ? 2u : 0u);
    }

    data().MainView = ownView;
    data().DiaParent = ownDiagrams;
    data().Frame = ownFrame;
}

// Time List: OK rebuilds the marker links and names the invalid ones; Table shows the visualised component's base
// state under its name.
TEST_F(HRControlAreaTest, TimeListNamesInvalidMarkersAndTableShowsTheBaseState) {
    // A linked marker whose component does not exist. Its segment and control point names look
    // ordinary, so the missing component alone is enough to make the link invalid.
    HRMarker marker;
    marker.Name = "Lost";
    marker.Type = HRMarkerType_Linked;
    marker.Compo = "no such component";
    marker.Seg = "S1";
    marker.Cp = "P1";
    data().Markers.append(marker);
    {
        AiPromptScript script(hrFailOnPrompt);
        // 5100 is the value of wxID_OK. The message is expected after the time list itself was
        // accepted, so the script answers it while driveModal handles the dialog.
        script.answer(AiPrompt_Message, 5100);
        guiTest::driveModal({hrPress(wxID_OK)}, [&] { area().onCommand(AiControl_TimeList); });
        EXPECT_EQ(script.remaining(), 0);
        EXPECT_STREQ(script.captions().first()->text.text(), "Invalid marker detected.");
    }
    EXPECT_TRUE(m_frame->isModified());

    // Naming a component here is what enables Table. In the command test above no component was
    // chosen for display, and the same command came back unhandled.
    data().CompoVisual = compo()->Name;
    area().updateAll();
    EXPECT_TRUE(enabled(AiControl_Table));
    AiPromptScript script(hrFailOnPrompt);
    script.answer(AiPrompt_TableView, 5100);
    EXPECT_TRUE(area().onCommand(AiControl_Table));
    EXPECT_EQ(script.remaining(), 0);
    // The title is put together from the component's current base state rather than written out,
    // so the check holds whatever state the sample project shows.
    const std::string title =
        std::string("ControlPoints for visible segments of state '") + compo()->ViewInfo.ViewStateBase.text() + "'";
    EXPECT_STREQ(script.captions().first()->text.text(), title.c_str());
}

// ---- the steps -----------------------------------------------------------------------------------------------------

// Next in BuildSeq starts the action from the previous step's choices; a cancelled action gives the step its own
// back, an accepted one keeps the copy.
TEST_F(HRControlAreaTest, CancelledActionKeepsTheStepsOwnChoices) {
    bringToBuildSeq();
    AComponent* c = compo();
    ASSERT_GE(c->BuildSteps.size(), 2u);
    // Both steps get values that differ, so afterwards it can be told whether the second step
    // holds its own choices or the copy of the first one's.
    c->BuildSteps[0].StepCalc0.Marker = "previous";
    c->BuildSteps[0].StepCalc1.CpName = "previous cp";
    c->BuildSteps[1].StepCalc0.Marker = "own";
    c->BuildSteps[1].StepCalc1.CpName = "own cp";
    c->BuildSteps[1].StepCalc1.JointSysId = 4;
    // Index 1 is the second step, the first one that has a previous step to copy from.
    c->CurrSeqNo = 1;
    area().updateAll();

    // Starts as the opposite of what is expected, so the check below passes only if startNextStep
    // really returned false.
    bool accepted = true;
    guiTest::driveModal({hrPress(wxID_CANCEL)}, [&] { accepted = area().startNextStep(c); });
    EXPECT_FALSE(accepted);
    // The copy is made before the dialog opens, so a cancel has to undo it. All three fields are
    // checked, and the state stays at BuildSeq, so Next can be pressed again for the same step.
    EXPECT_STREQ(c->BuildSteps[1].StepCalc0.Marker.text(), "own");
    EXPECT_STREQ(c->BuildSteps[1].StepCalc1.CpName.text(), "own cp");
    EXPECT_EQ(c->BuildSteps[1].StepCalc1.JointSysId, 4);
    EXPECT_EQ(c->State, HRState_BuildSeq);

    guiTest::driveModal({hrPress(wxID_OK)}, [&] { accepted = area().startNextStep(c); });
    EXPECT_TRUE(accepted);
    EXPECT_STREQ(c->BuildSteps[1].StepCalc0.Marker.text(), "previous");
    EXPECT_STREQ(c->BuildSteps[1].StepCalc1.CpName.text(), "previous cp");
    EXPECT_EQ(c->State, HRState_Action);
}

TEST_F(HRControlAreaTest, ClearGoesBackOneStateAndRecordsWhy) {
    bringToBuildSeq();
    AComponent* c = compo();
    // Name and segment index are fetched before anything is cleared, because they are needed to
    // prove what has gone while the component itself is being changed.
    const AIString asBuilt = c->stepStateName("AsBuilt", 0);
    const int segA = c->BuildSteps[0].SegA;
    area().updateAll();

    // Cancel leaves everything; OK records the comment and clears the as-built states of the step.
    {
        AiPromptScript script(hrFailOnPrompt);
        script.answer(AiPrompt_TextEdit, 5101);
        area().onCommand(AiControl_Clear);
        EXPECT_EQ(c->State, HRState_BuildSeq);
    }
    {
        AiPromptScript script(hrFailOnPrompt);
        script.answerText(AiPrompt_TextEdit, "survey repeated");
        area().onCommand(AiControl_Clear);
        EXPECT_EQ(script.remaining(), 0);
        EXPECT_STREQ(script.shown().first()->text.text(), "Ok to clear state 'Build sequence No 1'");
    }
    // Clearing the first build step (index 0) leads back to ConstrSeq and to index -1. The
    // as-built state has to vanish both from the component's list and from the segment; the
    // preview stays, since the construction sequence it comes from is still there.
    EXPECT_EQ(c->State, HRState_ConstrSeq);
    EXPECT_EQ(c->CurrSeqNo, -1);
    EXPECT_EQ(c->findStateItem(asBuilt.text()), nullptr);
    EXPECT_EQ(c->segment(segA)->findSegState(asBuilt.text()), nullptr);
    EXPECT_NE(c->segment(segA)->findSegState(c->stepStateName("Preview", 0).text()), nullptr);

    // Clear in Action at the first step makes every joint shim inactive.
    c->State = HRState_Action;
    c->CurrSeqNo = 0;
    // The joint one below the step's first segment. The index is valid only if that segment is not
    // segment 0, which the sample's first step has to satisfy.
    c->joint(segA - 1)->Active = 1;
    EXPECT_TRUE(area().clearState(c));
    EXPECT_EQ(c->State, HRState_BuildSeq);
    EXPECT_EQ(c->joint(segA - 1)->Active, 0);

    // One state back per call, on the same component. The row 1 to 0 has to come last because it
    // removes the segments; the call after the loop then finds state 0 and returns false, as there
    // is nothing left to clear.
    const struct { int from, to; } back[] = {{4, 3}, {3, 2}, {2, 1}, {1, 0}};
    for (const auto& b : back) {
        c->State = b.from;
        EXPECT_TRUE(area().clearState(c));
        EXPECT_EQ(c->State, b.to);
    }
    EXPECT_EQ(c->segmentCount(), 0); // back to the initial state: nothing of the component stays
    EXPECT_FALSE(area().clearState(c));
}

TEST_F(HRControlAreaTest, RefusedStepsShowTheirMessageAndChangeNothing) {
    AComponent* c = compo();
    // The build list is cut to the given size for each row. In the last row index 1 is current but
    // only one step exists, so the index lies past the end and the action has to be refused
    // instead of reading beyond the list.
    const struct {
        int state, seq, steps;
        const char* caption;
        const char* message;
    } cases[] = {
        {0, -1, 0, "No item yet to work on!", "Use Menu-File-New Project to start with a new project"},
        {4, -1, 0, "Error with building sequence", "No sequence left to build!"},
        {5, 1, 1, "Error with building sequence", "No sequence left to make action to!"},
    };
    for (const auto& r : cases) {
        c->State = r.state;
        c->CurrSeqNo = r.seq;
        c->BuildSteps.resize(static_cast<size_t>(r.steps));
        AiPromptScript script(hrFailOnPrompt);
        script.answer(AiPrompt_Message, 5100);
        EXPECT_FALSE(area().startNextStep(c));
        EXPECT_STREQ(script.captions().first()->text.text(), r.caption);
        EXPECT_STREQ(script.shown().first()->text.text(), r.message);
        // A refused step must leave the state as it was, otherwise the pane would offer the step
        // after one that never took place.
        EXPECT_EQ(c->State, r.state);
    }
    // Origin 1 needs no joint confirmation; a message says so and the step is accepted.
    c->MiscInfo.AsCastDataOrigin = 1;
    c->State = HRState_AsCast;
    AiPromptScript script(hrFailOnPrompt);
    script.answer(AiPrompt_Message, 5100);
    EXPECT_TRUE(area().startNextStep(c));
    EXPECT_EQ(c->State, HRState_ConfJoint);
    EXPECT_STREQ(script.captions().first()->text.text(), "Confirm joints");

    // A tabular component confirms its joints in the joint dialog.
    c->MiscInfo.AsCastDataOrigin = 2;
    c->State = HRState_AsCast;
    bool accepted = false;
    guiTest::driveModal({hrPress(wxID_OK)}, [&] { accepted = area().startNextStep(c); });
    EXPECT_TRUE(accepted);
    EXPECT_EQ(c->State, HRState_ConfJoint);

    // Nothing to set out or construct without segments.
    c->setSegmentCount(0);
    const struct {
        int state;
        const char* caption;
    } empty[] = {{HRState_ConfJoint, "Unable to set out"}, {HRState_SettingOut, "Unable to construct"}};
    for (const auto& e : empty) {
        c->State = e.state;
        AiPromptScript refused(hrFailOnPrompt);
        refused.answer(AiPrompt_Message, 5100);
        EXPECT_FALSE(area().startNextStep(c));
        EXPECT_STREQ(refused.captions().first()->text.text(), e.caption);
        EXPECT_EQ(c->State, e.state);
    }
}

TEST_F(HRControlAreaTest, ReportListsTheInputsOfTheStepsDone) {
    bringToConstrSeq();
    AComponent* c = compo();
    c->MiscInfo.AsCastDataOrigin = 2;
    // State Action at index 1 means that both the build and the action of steps 1 and 2 are done.
    // That gives four entries for the stages before building and two for each step, eight in all,
    // in the order of the work.
    c->State = HRState_Action;
    c->CurrSeqNo = 1;
    AIStringList entries;
    area().listReportEntries(c, entries);
    const std::string s1 = std::string("1: ") + c->BuildSteps[0].Name.text();
    const std::string s2 = std::string("2: ") + c->BuildSteps[1].Name.text();
    EXPECT_EQ(names(entries), (std::vector<std::string>{"Tabular input", "Confirm joints", "Setting out",
                                                        "Construction sequence", "Build sequence:  " + s1,
                                                        "Action:  " + s1, "Build sequence:  " + s2, "Action:  " + s2}));
    // The chosen entry opens its dialog in report mode and is offered first next time.
    area().updateAll();
    {
        AiPromptScript script(hrFailOnPrompt);
        script.answerText(AiPrompt_Choice, "Construction sequence");
        bool readOnly = false;
        guiTest::driveModal({[&](wxDialog& d) {
                                // In report mode the dialog has no OK button, so its absence is
                                // taken as the sign that nothing can be accepted. Cancel is then
                                // the way out.
                                readOnly = d.FindWindow(wxID_OK) == nullptr;
                                guiTest::pressButton(&d, wxID_CANCEL);
                            }},
                            [&] { area().onCommand(AiControl_Report); });
        EXPECT_TRUE(readOnly);
    }
    // Looking at an earlier stage must not move the component back to it.
    EXPECT_EQ(c->State, HRState_Action);
}

// CCS refreshes the previews also when its dialog is cancelled.
TEST_F(HRControlAreaTest, CorrectConstrSeqRebuildsThePreviewsEvenWhenCancelled) {
    bringToConstrSeq();
    AComponent* c = compo();
    // The preview of the third step is removed from the first segment. The ASSERT on the removal
    // makes sure it was there before; otherwise finding it later would prove nothing about the
    // rebuild.
    const AIString preview = c->stepStateName("Preview", 2);
    HRSegment* seg = c->segment(0);
    ASSERT_TRUE(seg->removeSegState(seg->findSegState(preview.text())));
    area().updateAll();
    // Cancel is pressed on purpose: the preview found afterwards can then only come from the
    // refresh that follows the dialog, not from accepted input.
    guiTest::driveModal({hrPress(wxID_CANCEL)}, [&] { area().onCommand(AiControl_CorrConstrSeq); });
    EXPECT_NE(seg->findSegState(preview.text()), nullptr);
    EXPECT_TRUE(m_frame->isModified());
}

// ---- as built: the survey dialog driven, a missing preview found before anything changes ------------------------

namespace {

// A few millimetres with a different amount and sign per axis, so swapped axes or a lost sign
// would change the fitted result. The z value of 0.003 is checked after the refused step below.
const AiPoint3D kSurveyShift(0.002, -0.001, 0.003); // metres

// Measured, fitted (the fit report answered by the script).
guiTest::Step surveyFirstPage(HrvData& model, AComponent* c, int step) {
    // The step runs later, inside driveModal. It holds the model by reference and the component by
    // pointer, so both have to live until the dialog is closed, and the cast requires that the
    // dialog opened is the build dialog.
    return [&model, c, step](wxDialog& d) {
        HrvBuildDialog& b = static_cast<HrvBuildDialog&>(d);
        fillMeasuredSurvey(model, c, b.page(0), step, kSurveyShift);
        // Fit shows its report in a text view before it returns, so a test using this step has to
        // script one text view answer, ahead of the answers for prompts that follow OK.
        guiTest::pressButton(b.page(0), HRBuild_Fit);
        EXPECT_TRUE(b.page(0)->grid()->fitValid);
    };
}

} // namespace

TEST_F(HRControlAreaTest, MissingPreviewRefusesTheAsBuiltBeforeAnythingChanges) {
    bringToConstrSeq();
    AComponent* c = compo();
    // A reference and not a copy: the build set stored by the dialog is read through it at the
    // end. Resizing BuildSteps in between would leave it dangling.
    const HRBuildStep& step = c->BuildSteps[0];
    // The last segment of the step is chosen on purpose. If previews were checked one at a time
    // while as-built states were being written, the segments before it would already have been
    // changed when the gap is found.
    HRSegment* last = c->segment(step.SegB);
    const AIString preview = c->stepStateName("Preview", 0);
    const AIString asBuilt = c->stepStateName("AsBuilt", 0);
    const size_t items = c->StateList.size();
    area().updateAll();

    AiPromptScript script(hrFailOnPrompt);
    // Answered in the order in which they appear: the fit report first, then the message that
    // refuses the step.
    script.answer(AiPrompt_TextView, 5100).answer(AiPrompt_Message, 5100);
    bool accepted = true;
    guiTest::driveModal({surveyFirstPage(data(), c, 0),
                         [&](wxDialog& d) {
                             // The preview goes while the survey is open.
                             last->removeSegState(last->findSegState(preview.text()));
                             guiTest::pressButton(&d, wxID_OK);
                         }},
                        [&] { accepted = area().startNextStep(c); });
    EXPECT_FALSE(accepted);
    EXPECT_EQ(script.remaining(), 0);
    // The tail is the latest prompt, here the refusal; the first one is the fit report. The text
    // has to contain the name of the segment whose preview is missing.
    EXPECT_STREQ(script.captions().tail->text.text(), "Error with building sequence");
    EXPECT_NE(std::string(script.shown().tail->text.text()).find(last->Name.text()), std::string::npos);
    EXPECT_EQ(c->State, HRState_ConstrSeq);
    EXPECT_EQ(c->CurrSeqNo, -1);
    EXPECT_EQ(c->StateList.size(), items);
    EXPECT_EQ(c->findStateItem(asBuilt.text()), nullptr);
    for (int k = step.SegA; k <= step.SegB; ++k)
        EXPECT_EQ(c->segment(k)->findSegState(asBuilt.text()), nullptr) << k;
    // What the survey dialog stored stays.
    ASSERT_EQ(step.BuildSets.size(), 1u);
    // The fit moved the local system by the survey's shift: its z of 0.003 is expected within
    // 0.0001. The survey is kept although the step was refused, so it need not be typed again.
    EXPECT_NEAR(step.BuildSets[0].LocSystem3D.origin.z, kSurveyShift.z, 1e-4);
}

// ---- the visualisation control -----------------------------------------------------------------------------------

TEST_F(HRControlAreaTest, GlobalAndPrivateDisplayResolveToTheRightState) {
    AComponent* c = compo();
    // The list is rebuilt with known names, since the display finds states by name: set, step
    // number, day and stage. "AsCast old" shares its beginning with "AsCast" to tell a match by
    // prefix from an exact one.
    c->StateList.clear();
    for (const char* name : {"AsCast", "ConstrSeq 1: D 10 stage one", "ConstrSeq 2: D 20 stage two",
                             "ConstrSeq 3: D 40 stage three", "AsCast old"})
        c->addStateItem(name, nullptr);
    c->ViewInfo.PrivateVisual = 0;
    data().CompoVisual = "all";
    data().ViewToggles[HRView_DifAct] = 0;
    area().updateAll();

    // The stages lie on days 10, 20 and 40. Day 30 takes the latest one not after it, day 20; day
    // 40 matches exactly; day 5 lies before the first stage and gives "void". The set AsCast has
    // two candidates and takes "AsCast old", the later entry.
    const struct {
        const char* set;
        int day;
        const char* state;
        const char* geometry;
        const char* stage;
        const char* dayText;
    } global[] = {
        {"ConstrSeq", 30, "ConstrSeq 2: D 20 stage two", "ConstrSeq", "stage two", "20"},
        {"ConstrSeq", 40, "ConstrSeq 3: D 40 stage three", "ConstrSeq", "stage three", "40"},
        {"ConstrSeq", 5, "void", "void", "", ""},
        {"AsCast", 0, "AsCast old", "AsCast", "", ""},
    };
    for (const auto& g : global) {
        SCOPED_TRACE(std::string(g.set) + " " + std::to_string(g.day));
        choose("GeomSetBase_Name", g.set);
        area().onDaySpin(0, g.day);
        EXPECT_STREQ(c->ViewInfo.ViewStateBase.text(), g.state);
        // The first component's rows: its name (bold), then the base line.
        EXPECT_EQ(cell(0, 0), c->Name.text());
        EXPECT_EQ(area().infoGrid()->GetCellFont(0, 0).GetWeight(), wxFONTWEIGHT_BOLD);
        EXPECT_EQ(cell(1, 0), "");
        EXPECT_EQ(cell(1, 1), g.geometry);
        EXPECT_EQ(cell(1, 2), g.stage);
        EXPECT_EQ(cell(1, 3), g.dayText);
        EXPECT_EQ(area().infoGrid()->GetCellBackgroundColour(0, 1), wxColour(255, 255, 180));
        EXPECT_EQ(area().infoGrid()->GetCellBackgroundColour(1, 1), *wxWHITE);
    }
    // Two rows per component while compare is off: the name and the base line. Compare adds a
    // third row, which is checked further down.
    EXPECT_EQ(area().infoGrid()->GetNumberRows(), 2 * data().componentCount());

    // Private: the component's own set, stage and day; AsCast must be named exactly.
    data().CompoVisual = c->Name;
    // Choosing a component for display enables only the private box. The choice of the set stays
    // locked until that box is ticked, as the component follows the global display until then.
    pick("CompVisual_Name");
    EXPECT_TRUE(area().findCheckCtrl("PrivateVisual_Name")->IsEnabled());
    EXPECT_FALSE(combo("GeomSetBase_Name")->IsEnabled()); // linked to the global display
    area().findCheckCtrl("PrivateVisual_Name")->setValue(1);
    pick("PrivateVisual_Name");
    EXPECT_EQ(c->ViewInfo.PrivateVisual, 1);
    EXPECT_TRUE(combo("GeomSetBase_Name")->IsEnabled());
    // Five states lead to two entries: the choices are the sets, so the three construction stages
    // fall together, and so do "AsCast" and "AsCast old".
    EXPECT_EQ(names([&] {
                  AIStringList l;
                  for (int i = 0; i < combo("GeomSetBase_Name")->getItemCount(); ++i)
                      l.append(toAIString(combo("GeomSetBase_Name")->GetString(i)), 0);
                  return l;
              }()),
              (std::vector<std::string>{"AsCast", "ConstrSeq"}));
    // Here the component's record is changed first and the choices are filled from it; pick then
    // runs the handler as if the user had made the choice. Left out, the control would still show
    // the former set.
    c->ViewInfo.ViewCompoBase.GeomSet = "AsCast";
    area().fillGeomSetChoices();
    pick("GeomSetBase_Name");
    // The exact name wins although "AsCast old" comes later in the list, the opposite of the
    // global display above.
    EXPECT_STREQ(c->ViewInfo.ViewStateBase.text(), "AsCast");
    c->ViewInfo.ViewCompoBase.GeomSet = "ConstrSeq";
    area().fillGeomSetChoices();
    pick("GeomSetBase_Name");
    // Index 0 is the base side and 1 the compare side. Day 25 falls between the stages of day 20
    // and day 40 and again takes the earlier one.
    area().onDaySpin(0, 25);
    EXPECT_STREQ(c->ViewInfo.ViewStateBase.text(), "ConstrSeq 2: D 20 stage two");
    EXPECT_STREQ(area().panelRecord(0).NameStage.text(), "stage two");
    // A stage chosen by name takes its day.
    choose("NameStageBase_Name", "stage three");
    EXPECT_STREQ(c->ViewInfo.ViewStateBase.text(), "ConstrSeq 3: D 40 stage three");
    EXPECT_EQ(area().daySpin(0)->GetValue(), 40);
    // A day typed with a separator or a blank in it, on the display's keyboard, is named and never joined into
    // another day.
    for (const char* typed : {"12,5", "1 2"}) {
        SCOPED_TRACE(typed);
        AiPromptScript script(guiTest::failOnPrompt);
        script.answer(AiPrompt_Message, wxID_OK);
        wxSpinCtrl* spin = area().daySpin(0);
        spin->SetFocus();
        // A selection from -1 to -1 covers the whole text, so the typed characters replace the old
        // day instead of being added to it.
        spin->SetSelection(-1, -1);
        guiTest::flushEvents();
        guiTest::keyboardType(spin, typed);
        guiTest::keyboardChord(spin, {XK_Return});
        guiTest::flushEvents();
        // The spin control falls back to 40, the day taken over from the chosen stage, and the
        // displayed state does not move either. Joined together, "12,5" would have become 125 and
        // "1 2" would have become 12.
        EXPECT_EQ(spin->GetValue(), 40);
        EXPECT_STREQ(c->ViewInfo.ViewStateBase.text(), "ConstrSeq 3: D 40 stage three");
        ASSERT_TRUE(script.shown().first());
        EXPECT_TRUE(wxString(script.shown().first()->text.text())
                        .StartsWith(wxString::Format("Day is not a whole number: '%s'", typed)))
            << script.shown().first()->text.text();
    }
    // Only "AsCast old" is left now. The private display does not fall back to it and shows
    // "void", because it asks for the exact name.
    c->removeStateListItem(c->findStateItem("AsCast"));
    c->ViewInfo.ViewCompoBase.GeomSet = "AsCast";
    area().fillGeomSetChoices();
    pick("GeomSetBase_Name");
    EXPECT_STREQ(c->ViewInfo.ViewStateBase.text(), "void");

    // Compare on and off again: the compare lines come and go, the compare records stay.
    c->ViewInfo.ViewCompoDiff.GeomSet = "ConstrSeq";
    // Compare is still off here. The compare side is resolved all the same, so switching it on
    // later finds its state ready.
    area().onDaySpin(1, 10);
    const AIString diff = c->ViewInfo.ViewStateDiff;
    EXPECT_STREQ(diff.text(), "ConstrSeq 1: D 10 stage one");
    area().findCheckCtrl("NGL_View_DifAct")->setValue(1);
    pick("NGL_View_DifAct");
    EXPECT_EQ(area().infoGrid()->GetNumberRows(), 3 * data().componentCount());
    EXPECT_EQ(cell(1, 0), "base");
    EXPECT_EQ(cell(2, 0), "compare");
    EXPECT_EQ(cell(2, 2), "stage one");
    EXPECT_TRUE(combo("GeomSetDiff_Name")->IsEnabled());
    area().findCheckCtrl("NGL_View_DifAct")->setValue(0);
    pick("NGL_View_DifAct");
    EXPECT_EQ(area().infoGrid()->GetNumberRows(), 2 * data().componentCount());
    EXPECT_FALSE(combo("GeomSetDiff_Name")->IsEnabled());
    EXPECT_FALSE(area().daySpin(1)->IsEnabled());
    // Switching compare off hides the lines and locks the controls but keeps the resolved state,
    // so the same comparison comes back when it is switched on again.
    EXPECT_STREQ(c->ViewInfo.ViewStateDiff.text(), diff.text());
}

// The expected fields are label, set, stage and day, separated by tabs. The step number is
// dropped, so "ConstrSeq 3: D 12 Pier three" ends in "Pier three" and "12". A name without a day
// gets only label and set, with no trailing tabs.
TEST(HRInfoTexts, StateLinesSplitTheNameIntoItsParts) {
    const struct {
        const char* label;
        const char* state;
        const char* line;
    } cases[] = {
        {"compare", "ConstrSeq 3: D 12 Pier three", "compare\tConstrSeq\tPier three\t12"},
        {"", "void", "\tvoid"},
        {"base", "AsCast", "base\tAsCast"},
        {"base", "AsBuilt 2: D 7 deck", "base\tAsBuilt\tdeck\t7"},
    };
    for (const auto& c : cases) {
        AIString text;
        appendStateInfoLine(text, c.label, c.state);
        EXPECT_STREQ(text.text(), c.line);
    }
    AIString info;
    appendGeomSetInfoText(info);
    // rfind with position 0 looks at the very start only, so a result of 0 means that the text
    // begins with this sentence.
    EXPECT_EQ(std::string(info.text()).rfind("As-Cast: The geometry generated in the casting\nyard", 0), 0u);
    EXPECT_NE(std::string(info.text()).find("\n\nPreview: The forecasted"), std::string::npos);
}

TEST_F(HRControlAreaTest, PresetsAreSavedUnderAGivenNameAndOpenedAgain) {
    data().storeViewBase("Other");
    data().DisplInfoBase.Name = "SetOut";
    data().DisplInfoBase.Day = 3;
    data().ViewToggles[HRView_DifAct] = 1;
    area().updateAll();
    // The rows build on each other. Once "New View" is taken, the free slot is offered as "New
    // View (1)"; two blank names are asked again until "Mine" is given. Saving into "Other" under
    // a new name removes the old entry and puts "Renamed" at the end.
    const struct {
        const char* slot;
        std::vector<const char*> typed; // blank names are asked again
        std::vector<std::string> after;
    } cases[] = {
        {"New View", {"New View"}, {"Other", "New View"}},
        {"New View (1)", {"  ", "", "Mine"}, {"Other", "New View", "Mine"}},
        {"Other", {"Renamed"}, {"New View", "Mine", "Renamed"}},
    };
    for (const auto& c : cases) {
        AiPromptScript script(hrFailOnPrompt);
        script.answerText(AiPrompt_Choice, c.slot);
        for (const char* t : c.typed)
            script.answerText(AiPrompt_Text, t);
        area().onCommand(AiControl_VisSave);
        // For the second row this also proves that both blank names were turned down: had one been
        // accepted, the answers after it would still be waiting.
        EXPECT_EQ(script.remaining(), 0);
        AIStringList list;
        data().listViewBases(list);
        EXPECT_EQ(names(list), c.after) << c.slot;
    }
    EXPECT_STREQ(area().lastPreset().text(), "Renamed");

    // Set and compare switch are changed away from what "Mine" was saved with, so finding "SetOut"
    // and 1 afterwards shows that opening the preset really restored them.
    data().DisplInfoBase.Name = "AsCast";
    data().ViewToggles[HRView_DifAct] = 0;
    {
        AiPromptScript script(hrFailOnPrompt);
        script.answerText(AiPrompt_Choice, "Mine");
        area().onCommand(AiControl_VisOpen);
    }
    EXPECT_STREQ(data().DisplInfoBase.Name.text(), "SetOut");
    EXPECT_EQ(data().DisplInfoBase.Day, 3);
    EXPECT_EQ(data().ViewToggles[HRView_DifAct], 1);
    EXPECT_EQ(area().daySpin(0)->GetValue(), 3);
    EXPECT_STREQ(area().lastPreset().text(), "Mine");
}

// ---- the whole workflow of one build step --------------------------------------------------------------------------

namespace {

// Which of the picture's colours show. Lines are drawn smoothed, so a colour counts when it dominates a pixel;
// grey is looked for below the label only (the label's smoothed edges are grey too).
struct SeenColours {
    bool red = false, green = false, blue = false, grey = false;
};

// Scans the whole picture once and collects the colours; one matching pixel is enough for a colour
// to count as seen.
SeenColours seenColours(const wxImage& image) {
    SeenColours seen;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x) {
            const int r = image.GetRed(x, y), g = image.GetGreen(x, y), b = image.GetBlue(x, y);
            // A channel has to exceed 120 and lead the stronger of the other two by more than 80.
            // A pixel of 200, 90, 90 leads by 110 and counts as red; 150, 100, 100 leads by only
            // 50 and does not.
            seen.red |= r > 120 && r - std::max(g, b) > 80;
            seen.green |= g > 120 && g - std::max(r, b) > 80;
            seen.blue |= b > 120 && b - std::max(r, g) > 80;
            // Only the lower third is searched: with a height of 30, rows 20 to 29. Grey means
            // three equal channels below 235, which keeps a white or nearly white background from
            // counting.
            seen.grey |= y >= 2 * image.GetHeight() / 3 && r == g && g == b && r < 235;
        }
    return seen;
}

// Backups after every accepted step.
class HRControlFlowTest : public HRControlAreaTest {
protected:
    void storeSettings() override {
        AiRegKey key(kHastRoveRegKey);
        lvWriteAutoSaveSettings(key, 0, 1);
    }

    // Presses Next with the steps driving the dialog it opens; the backup is written anew.
    void next(const std::vector<guiTest::Step>& steps, int state) {
        const std::string backup = m_folder + "/sample.hrbak";
        // The old backup is deleted first, so the file found afterwards must come from this very
        // step. Removing a file that does not exist is no error, which covers the first call.
        fs::remove(backup);
        guiTest::driveModal(steps, [&] { EXPECT_TRUE(area().onCommand(AiControl_Next)); });
        EXPECT_EQ(compo()->State, state);
        EXPECT_TRUE(fs::exists(backup)) << "state " << state;
        // Automatic saving is blocked while a dialog works on the data and has to be allowed again
        // once the step is done.
        EXPECT_TRUE(data().AutoSaveAllowed);
    }
};

} // namespace

TEST_F(HRControlFlowTest, SetOutConstructBuildAndActAreAcceptedAndSaved) {
    m_frame->SetSize(0, 0, 1200, 900);
    AComponent* c = compo();
    // The flow starts from the confirmed joints of the sample. Were the component in another
    // state, Next would open a different dialog and the casts in the steps below would be wrong.
    ASSERT_EQ(c->State, HRState_ConfJoint);
    area().updateAll();
    AiPromptScript script(hrFailOnPrompt);
    // The fit reports of the set-out and of the as-built survey.
    script.answer(AiPrompt_TextView, 5100).answer(AiPrompt_TextView, 5100);

    // Setting out on the AsCast targets moved by the known motion.
    bool openedWhileBlocked = false;
    // The steps run one after another on the same dialog: note that saving is blocked, take all
    // control points, copy their as-cast positions as targets, move those, fit, accept. Copying
    // has to come before moving, and the fit needs the moved targets.
    next({[&](wxDialog&) { openedWhileBlocked = !data().AutoSaveAllowed; }, hrPress(HRSetOut_AllCp),
          hrPress(HRSetOut_TargetByAsCast),
          [&](wxDialog& d) {
              SetOutGrid* grid = static_cast<HrvSetOutDialog&>(d).grid();
              for (int r = 0; r < grid->GetNumberRows(); ++r) {
                  // Each target is read from the grid, moved and written back in place. As all
                  // rows undergo the same motion, the points keep their shape and the fit has an
                  // exact solution.
                  const AiPoint3D p = getGridPointCells(grid, r, HRFitCol_Target, data().Settings, false);
                  setGridPointCells(grid, r, HRFitCol_Target, moved(knownMotion(), p), data().Settings, false);
              }
          },
          hrPress(HRSetOut_Fit), hrPress(wxID_OK)},
         HRState_SettingOut);
    EXPECT_TRUE(openedWhileBlocked);

    // The construction sequence pasted.
    ASSERT_TRUE(wxTheClipboard->Open());
    // The clipboard takes over the data object, so it must not be deleted here.
    wxTheClipboard->SetData(new wxTextDataObject(hrThreeStagesText(c->segmentCount(), "0\t0\t2")));
    wxTheClipboard->Close();
    // Set before Next opens the dialog, so how the pasted text is read does not depend on values
    // left in the sample project.
    c->MiscInfo.ConsiderInputACCD = 7;
    c->MiscInfo.RowColACCD = 0;
    c->MiscInfo.LayPackedACCD = 0;
    c->MiscInfo.TypeSystemACCD = HRTypeSystem_Global;
    c->MiscInfo.ConstrDeflWithPrecam = 0;
    next({hrPress(HRConstruct_Paste), hrPress(wxID_OK)}, HRState_ConstrSeq);
    // Three stages in the pasted text give three build steps. The ASSERT guards the later accesses
    // to the first step.
    ASSERT_EQ(c->BuildSteps.size(), 3u);
    EXPECT_STREQ(area().nextStateText().text(), "Build sequence No 1");

    // The as-built survey of the first step, then its action.
    next({surveyFirstPage(data(), c, 0), hrPress(wxID_OK)}, HRState_BuildSeq);
    EXPECT_EQ(c->CurrSeqNo, 0);
    // The as-built state has to exist in both places: once in the component's list, and in each
    // segment from SegA to SegB, both ends included.
    const AIString asBuilt = c->stepStateName("AsBuilt", 0);
    ASSERT_NE(c->findStateItem(asBuilt.text()), nullptr);
    for (int k = c->BuildSteps[0].SegA; k <= c->BuildSteps[0].SegB; ++k)
        EXPECT_NE(c->segment(k)->findSegState(asBuilt.text()), nullptr) << k;
    next({hrPress(wxID_OK)}, HRState_Action);
    // Both text view answers are used up, one by the fit while setting out and one by the fit of
    // the survey, so neither fit was skipped.
    EXPECT_EQ(script.remaining(), 0);
    EXPECT_STREQ(area().currentStateText().text(), "Action at sequence No 1");
    EXPECT_STREQ(area().nextStateText().text(), "Build sequence No 2");

    // What shows: the picture of the pane, and the live side coloured.
    guiTest::flushEvents();
    guiTest::saveScreenshot(&area(), "hastrove_control_area.png");
    for (int active : {0, 1}) {
        data().ViewToggles[HRView_DifAct] = active;
        area().redrawCompareTexts();
        for (int which : {0, 1}) {
            // Drawn into a bitmap of the window's size: a copy of the screen would see any window lying above.
            BaseCompareTxt* text = area().compareText(which);
            wxBitmap bitmap(text->GetClientSize());
            {
                // The drawing context lives in a block of its own: the bitmap has to be released
                // from it before it is converted to an image.
                wxMemoryDC dc(bitmap);
                text->draw(dc);
            }
            const wxImage image = bitmap.ConvertToImage();
            // More than 24 rows make sure the lower third, where grey is looked for, is not empty:
            // a height of 25 leaves rows 16 to 24.
            ASSERT_GT(image.GetHeight(), 24);
            // Text 0 is live while compare is off and text 1 while it is on. The live one has to
            // show all three colours and no grey, the other one grey alone.
            const bool live = (which == 1) == (active == 1);
            SCOPED_TRACE(std::to_string(which) + " compare " + std::to_string(active));
            const SeenColours seen = seenColours(image);
            EXPECT_EQ(seen.red, live);
            EXPECT_EQ(seen.green, live);
            EXPECT_EQ(seen.blue, live);
            EXPECT_EQ(seen.grey, !live);
        }
    }
    // The loop ends with compare switched on; it is switched off again before the project is
    // saved.
    data().ViewToggles[HRView_DifAct] = 0;

    // Saved and opened again: as it was left.
    std::vector<std::string> items;
    // The names are copied out now, in list order, to be compared with the list that the second
    // frame reads from the file.
    for (const auto& item : c->StateList)
        items.push_back(item->Name.text());
    const std::string path = save("flow.hrb");
    // The file is opened in a second frame with data of its own, so the values compared below come
    // from the file and cannot be left over from the first frame.
    AiFrame* other = startAnother();
    ASSERT_NO_FATAL_FAILURE(openThroughMenu(path, other));
    const AComponent* back = other->data().findComponent(c->Name.text());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->State, HRState_Action);
    EXPECT_EQ(back->CurrSeqNo, 0);
    std::vector<std::string> backItems;
    for (const auto& item : back->StateList)
        backItems.push_back(item->Name.text());
    EXPECT_EQ(backItems, items);
    // The other components are compared as well: the flow worked on one of them, and saving must
    // not have mixed up the states of the rest.
    for (int i = 0; i < data().componentCount(); ++i)
        EXPECT_EQ(other->data().componentAt(i)->State, data().componentAt(i)->State) << i;
}
