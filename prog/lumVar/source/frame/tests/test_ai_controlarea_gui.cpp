/*
 * Tests the control area, the pane from which a casting sequence is worked through step by step,
 * apart from the real program frame. Each test builds a window over a generated project whose
 * sequence has four segments; most then set segment states and press the area's buttons. The area
 * hands steps to a scripted frame, which answers from public fields and records what it was asked,
 * so a test can tell a refusal by the area from one by the frame. Expected message boxes are
 * answered by a prompt script. The last test compares the whole tree of child windows with a fixed
 * list.
 */
#include "ai_prompt.h"
#include "ai_valuectrls.h"
#include "frame/ai_controlarea.h"
#include "frame/ai_cystepwidget.h"
#include "gui_harness.h"
#include "model/cy_bridge.h"
#include "model/cy_cumuldata.h"
#include "model/cy_finsegment.h"
#include "model/tests/cy_project_fixture.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Handed to the prompt scripts as the callback for a prompt that has no answer waiting.
// ADD_FAILURE is not fatal, so the test goes on and still reports what follows.
void failTest(const char* text) {
    ADD_FAILURE() << text;
}

// The frame's step operations as the control area sees them: answers set by the test, calls counted.
class ScriptedFrame : public LumVarFrame {
public:
    void setModified() override {}
    void showPane(int index) override { panes.push_back(index); }
    // The kind is an output and is written even when the answer is no. The call count lets a test
    // prove that the area refused Next before it asked the frame.
    bool startNextStep(FinSegment*, int& kind) override {
        ++nextCalls;
        kind = nextKind;
        return nextResult;
    }
    // Keeps the segment and kind of the latest call even when it answers no, so a refused
    // acceptance can be checked too.
    bool acceptStep(FinSegment* segment, int kind) override {
        accepted = segment;
        acceptedKind = kind;
        return acceptResult;
    }
    bool cancelStep() override { return true; }
    // A tookPre of 1 tells the area that the correction went to the pre-segment and not to the
    // segment passed in. The kind comes from nextKind, the same field that startNextStep answers
    // with.
    bool correctLastStep(FinSegment*, int& kind, int& tookPre) override {
        kind = nextKind;
        tookPre = correctTookPre;
        return true;
    }
    bool clearStep(FinSegment*) override { return false; }
    int realignSegmentsOfMould(const AIString&, int) override { return 0; }
    int realignSegmentsOfSurveyStation(const AIString&) override { return 0; }
    int realignSegmentsOfJointBulkhead(const AIString&) override { return 0; }
    void autoSaveAfterAccept() override { ++autoSaves; }
    void refreshCastYardTab() override {}

    bool nextResult = true;
    int nextKind = 1;
    bool acceptResult = true;
    int correctTookPre = 0;
    int nextCalls = 0;
    FinSegment* accepted = nullptr;
    // Starts at -1 because 0 is itself a step kind.
    int acceptedKind = -1;
    int autoSaves = 0;
    // Pane indexes in the order they were asked for, so the last entry is the pane shown now.
    std::vector<int> panes;
};

// A control area in a shown window over a model with four slots. The frame is declared before the
// model that points to it and so outlives it, as members are destroyed in reverse order.
struct Area {
    Area() {
        cyMakeGeneratedProject(model, 4, 1, 2);
        model.m_frame = &frame;
        window = new wxFrame(guiTest::hostFrame(), wxID_ANY, "Control", wxPoint(0, 0), wxSize(420, 800));
        area = new AiControlArea(window, &model);
        wxBoxSizer* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(area, 1, wxEXPAND);
        window->SetSizer(sizer);
        window->Show();
        window->Layout();
        // Null names no particular sequence. The tests rely on one being chosen afterwards, with
        // its label in m_castSeqName and its segments in slots 0 to 3.
        area->selectCastSeq(nullptr);
        guiTest::flushEvents();
    }
    ~Area() {
        // Destroy() on a frame normally only queues the deletion. The flush lets it happen while
        // the model and the scripted frame still exist, since the area holds a pointer to the
        // model; only then is m_frame cleared.
        window->Destroy();
        guiTest::flushEvents();
        model.m_frame = nullptr;
    }
    FinSegment* slot(int i) const { return model.m_slots[i]; }
    // Writes the states into the slots from 0 on and clears survey requirement and error, so that
    // state 5 counts as finished. Slots beyond the list keep what they had, and the list must not
    // be longer than the slots. For example, {5, 1, 0, 0} makes slot 1 the current segment.
    void setStates(std::initializer_list<int> states) {
        int i = 0;
        for (int state : states) {
            slot(i)->m_state = state;
            slot(i)->m_reqSurvPostCast = 0;
            slot(i++)->m_errorState = 0;
        }
        // The states were written straight into the segments, so the area has to be told to work
        // out its current segment again.
        area->updateCurrentSegment();
    }
    bool enabled(int id) const { return area->button(id)->IsEnabled(); }

    ScriptedFrame frame;
    CYCumulData model;
    // The host frame owns the window and the window owns the area, so neither is deleted directly
    // here.
    wxFrame* window;
    AiControlArea* area;
};

TEST(AiControlArea, ListShowsTheChosenSequence) {
    Area a;
    ASSERT_NE(a.model.m_activeSeqTags.first(), nullptr);
    const AIString label = a.model.m_castSeqName;
    EXPECT_EQ(a.model.m_slotCount, 4);
    ASSERT_EQ(a.area->segmentList()->GetItemCount(), 4);
    // The rows follow the slots. Column 0 holds the segment index, column 1 the name, column 2 a
    // range with " to " and column 4 the base name.
    EXPECT_EQ(a.area->segmentList()->GetItemText(1, 1), wxString::FromUTF8(a.slot(1)->m_name.text()));
    EXPECT_TRUE(a.area->segmentList()->GetItemText(0, 2).Contains(" to "));
    EXPECT_EQ(a.area->segmentList()->GetItemText(2, 0), wxString::Format("%d", a.slot(2)->m_segIndex));

    // Names are the file's 8-bit text: one with a byte above 127 shows as it is, not as nothing.
    a.slot(1)->m_name = "Seg\xFC"
                        "1";
    a.slot(1)->m_baseName = "Base\xE9";
    a.area->fillListSelSeq(label);
    // Bytes FC and E9 must arrive as the characters U+00FC and U+00E9; read as UTF-8 they would be
    // invalid. The name's literal is split after \xFC because a hex escape takes in every hex
    // digit that follows, and the 1 would become part of it.
    EXPECT_EQ(a.area->segmentList()->GetItemText(1, 1), wxString(L"Seg\u00FC1"));
    EXPECT_EQ(a.area->segmentList()->GetItemText(1, 4), wxString(L"Base\u00E9"));

    // A label no bridge has: no list, no bridge, no current segment; the model's label stays.
    a.area->fillListSelSeq(AIString("No bridge: none"));
    EXPECT_EQ(a.area->segmentList()->GetItemCount(), 0);
    EXPECT_EQ(a.model.m_currentBridge, nullptr);
    EXPECT_EQ(a.area->currentSegment(), nullptr);
    EXPECT_EQ(a.model.m_castSeqName, label);

    // A sequence entry outside the bridge stops the list at that row.
    a.area->fillListSelSeq(label);
    // This lookup needs the refill just before it: the unknown label had left m_currentBridge
    // null.
    CastSeqInfo* seq = a.model.m_currentBridge->findCastSeqByLabel(label);
    ASSERT_NE(seq, nullptr);
    *seq->m_indexList.appendNew() = 99;
    a.area->fillListSelSeq(label);
    // The bad entry is counted as well, 4 + 1 = 5, but its slot is null while the slots before it
    // stay filled. Code that walks the slots up to m_slotCount therefore has to expect null.
    EXPECT_EQ(a.model.m_slotCount, 5);
    EXPECT_EQ(a.slot(4), nullptr);
    EXPECT_NE(a.slot(3), nullptr);
}

TEST(AiControlArea, CurrentSegmentAndNextRefusals) {
    Area a;
    const struct {
        const char* what;
        std::vector<int> states;
        // Slot to put in error state; -1 matches no slot.
        int errorAt;
        // Slot expected to become the current segment.
        int current;
        const char* nextCaption; // null: Next opens the step
    } cases[] = {
        {"first unfinished", {5, 5, 1, 0}, -1, 2, nullptr},
        {"all finished: the last, nothing left", {5, 5, 5, 5}, -1, 3, "All done!"},
        {"a finished segment in error comes first", {5, 5, 5, 5}, 1, 1, "Item in error state!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Every slot is written anew for each case, so no error state is carried over from the
        // case before.
        for (int i = 0; i < 4; ++i) {
            a.slot(i)->m_state = c.states[i];
            a.slot(i)->m_reqSurvPostCast = 0;
            a.slot(i)->m_errorState = i == c.errorAt ? 1 : 0;
        }
        a.area->updateCurrentSegment();
        // With {5, 5, 1, 0} the first slot below 5 is slot 2. With four times 5 none is left and
        // the last slot, 3, is taken, unless slot 1 is in error, which goes before both rules.
        EXPECT_EQ(a.area->currentSegment(), a.slot(c.current));
        EXPECT_EQ(a.area->currentName(), a.slot(c.current)->m_name);
        EXPECT_EQ(a.area->stepWidget()->getSegment(), a.slot(c.current));
        // The area and the frame serve all cases, so the count is compared with its value before
        // this press and not with zero.
        const int callsBefore = a.frame.nextCalls;
        AiPromptScript script(failTest);
        if (c.nextCaption)
            script.answer(AiPrompt_Message, 5100);
        guiTest::pressButton(a.area, AiControl_Next);
        EXPECT_EQ(script.remaining(), 0);
        if (c.nextCaption) {
            EXPECT_STREQ(script.captions().first()->text.text(), c.nextCaption);
            // The frame was not asked: the area finds both refusals by itself.
            EXPECT_EQ(a.frame.nextCalls, callsBefore);
            EXPECT_FALSE(a.area->isStepOpen());
        } else {
            EXPECT_TRUE(a.area->isStepOpen());
            // Closes the step again, since Next is disabled while one is open and the next case
            // has to press it.
            guiTest::pressButton(a.area, AiControl_Cancel);
            EXPECT_FALSE(a.area->isStepOpen());
        }
    }
}

// A match neighbour not cast yet holds the step back, named as the project spells it (bytes above 127 included).
TEST(AiControlArea, AnUncastMatchNeighbourIsNamedInTheMessage) {
    Area a;
    a.setStates({1, 0, 0, 0});
    ASSERT_EQ(a.area->currentSegment(), a.slot(0));
    a.slot(3)->m_name = "N\xe9ighbour";
    // The neighbour is given by its segment index, not by its slot number. Slot 3 is still in
    // state 0, which makes it uncast.
    a.slot(0)->m_preNeighIndex = a.slot(3)->m_segIndex;
    AiPromptScript script(failTest);
    script.answer(AiPrompt_Message, 5100);
    const int callsBefore = a.frame.nextCalls;
    guiTest::pressButton(a.area, AiControl_Next);
    EXPECT_EQ(script.remaining(), 0);
    EXPECT_EQ(a.frame.nextCalls, callsBefore);
    EXPECT_FALSE(a.area->isStepOpen());
    ASSERT_NE(script.shown().first(), nullptr);
    // Searching with the quotes proves that the whole name stands there. The byte E9 has to be
    // unchanged; converted to UTF-8 it would be two bytes and the search would fail.
    EXPECT_NE(std::strstr(script.shown().first()->text.text(), "'N\xe9ighbour'"), nullptr)
        << script.shown().first()->text.text();
}

TEST(AiControlArea, StepOpensAcceptsAndEnables) {
    Area a;
    // Slot 0 is finished, so the step opens on slot 1.
    a.setStates({5, 1, 0, 0});
    EXPECT_TRUE(a.enabled(AiControl_Next));
    EXPECT_FALSE(a.enabled(AiControl_Accept));
    EXPECT_FALSE(a.enabled(AiControl_ViewGlobal));
    EXPECT_TRUE(a.enabled(AiControl_ViewCastYard));

    a.frame.nextKind = 3;
    guiTest::pressButton(a.area, AiControl_Next);
    ASSERT_TRUE(a.area->isStepOpen());
    EXPECT_EQ(a.area->openStepKind(), 3);
    // An open step is marked red in the Next row, as it is not done before it is accepted.
    EXPECT_EQ(a.area->stepWidget()->rowCtrl(AiCyStepWidget::Next)->getBackgroundColour(), wxColour(255, 110, 110));
    EXPECT_FALSE(a.enabled(AiControl_Next));
    EXPECT_FALSE(a.enabled(AiControl_Correct));
    EXPECT_FALSE(a.enabled(AiControl_Focus));
    EXPECT_TRUE(a.enabled(AiControl_Accept));
    EXPECT_TRUE(a.enabled(AiControl_Cancel));
    EXPECT_FALSE(a.area->sequenceChoice()->IsEnabled());

    // A refused acceptance keeps the step open.
    a.frame.acceptResult = false;
    guiTest::pressButton(a.area, AiControl_Accept);
    // The frame is given the segment that was current and the kind that it returned itself when
    // Next was pressed.
    EXPECT_EQ(a.frame.accepted, a.slot(1));
    EXPECT_EQ(a.frame.acceptedKind, 3);
    EXPECT_TRUE(a.area->isStepOpen());
    EXPECT_TRUE(a.enabled(AiControl_Accept));
    EXPECT_FALSE(a.enabled(AiControl_Next));
    // The automatic save belongs to a successful acceptance, so a refused one must not trigger it.
    EXPECT_EQ(a.frame.autoSaves, 0);

    a.frame.acceptResult = true;
    guiTest::pressButton(a.area, AiControl_Accept);
    EXPECT_FALSE(a.area->isStepOpen());
    EXPECT_TRUE(a.enabled(AiControl_Next));
    EXPECT_TRUE(a.area->sequenceChoice()->IsEnabled());
    EXPECT_EQ(a.frame.autoSaves, 1);
    ASSERT_FALSE(a.frame.panes.empty());
    // Pane 0 is the global view, where an accepted step leads back to.
    EXPECT_EQ(a.frame.panes.back(), 0);

    // The casting-yard view switches the view buttons and Focus.
    guiTest::pressButton(a.area, AiControl_ViewCastYard);
    EXPECT_EQ(a.area->currentView(), 1);
    EXPECT_EQ(a.frame.panes.back(), 1);
    EXPECT_TRUE(a.enabled(AiControl_ViewGlobal));
    EXPECT_FALSE(a.enabled(AiControl_ViewCastYard));
    EXPECT_FALSE(a.enabled(AiControl_Focus));
}

TEST(AiControlArea, CorrectWorksOnThePreSegment) {
    Area a;
    a.setStates({5, 1, 0, 0});
    ASSERT_EQ(a.slot(1)->m_finSegPre, a.slot(0));
    a.frame.nextKind = 5;
    // The frame reports that it corrected the pre-segment, so the area has to move from slot 1 to
    // slot 0; otherwise widget and name would show a segment that is not being corrected.
    a.frame.correctTookPre = 1;
    guiTest::pressButton(a.area, AiControl_Correct);
    EXPECT_TRUE(a.area->isStepOpen());
    EXPECT_EQ(a.area->stepWidget()->getSegment(), a.slot(0));
    EXPECT_EQ(a.area->currentName(), a.slot(0)->m_name);
    // While correcting, the red line is Done and not Next, because the step being reworked is the
    // one already taken.
    EXPECT_EQ(a.area->stepWidget()->rowCtrl(AiCyStepWidget::Done)->getBackgroundColour(), wxColour(255, 110, 110));

    // A base segment at the start has nothing to correct.
    Area b;
    // A second area is used because the first still has its step open. This frame would agree to a
    // correction, so the step staying closed shows that the area itself refused.
    b.setStates({0, 0, 0, 0});
    AiPromptScript script(failTest);
    script.answer(AiPrompt_Message, 5100);
    guiTest::pressButton(b.area, AiControl_Correct);
    EXPECT_STREQ(script.captions().first()->text.text(), "Nothing to do!");
    EXPECT_FALSE(b.area->isStepOpen());
}

TEST(AiControlArea, FocusReplaySelectsExactlyThoseRows) {
    Area a;
    wxListCtrl* list = a.area->segmentList();
    // Row 1 is selected beforehand to show that the replay replaces the selection and does not add
    // to it.
    list->SetItemState(1, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    // The text is a list of row numbers separated by spaces. Of these, 0 and 2 are rows of the
    // list; x is no number, and -1 and 17 lie outside rows 0 to 3, so they are passed over without
    // failing the call.
    EXPECT_TRUE(a.area->setGeneralParamToValue("CastSeqCtrlFoc", AIString("0 x 2 -1 17 ")));
    for (int row = 0; row < 4; ++row)
        EXPECT_EQ(list->GetItemState(row, wxLIST_STATE_SELECTED) != 0, row == 0 || row == 2) << row;
    // False tells the caller that the parameter name is not one of the area's.
    EXPECT_FALSE(a.area->setGeneralParamToValue("Other", AIString("0")));
}

} // namespace

namespace {

// Every window of the pane in creation order: its kind, its label and its tip, nested by parent.
void listWindows(const wxWindow* window, int depth, std::vector<std::string>& out) {
    for (const wxWindow* child : window->GetChildren()) {
        std::string line(static_cast<size_t>(depth) * 2, ' ');
        line += wxString(child->GetClassInfo()->GetClassName()).utf8_str();
        const wxString label = child->GetLabel();
        if (!label.IsEmpty())
            line += " '" + std::string(label.utf8_str()) + "'";
        const wxString tip = child->GetToolTipText();
        if (!tip.IsEmpty())
            line += " tip '" + std::string(tip.utf8_str()) + "'";
        // Added before the children are visited, so a parent's line stands directly above its
        // indented children.
        out.push_back(line);
        listWindows(child, depth + 1, out);
    }
}

} // namespace

// The pane's windows in the order and with the texts the user reads: caption, current segment, step buttons round the
// step widget, the two survey rows, the view row, the sequence list with its data buttons, the project.
TEST(AiControlArea, ControlsInReadingOrder) {
    Area a;
    std::vector<std::string> windows;
    // The area itself is not listed; its direct children have depth 0 and no indent.
    listWindows(a.area, 0, windows);
    std::string all;
    for (const std::string& line : windows)
        all += line + "\n";
    // The class names are those wx reports at run time, so windows that a control creates for
    // itself are listed too. The & in a label marks its shortcut letter and is part of the text
    // compared.
    const std::vector<std::string> expected = {
        "wxStaticLine",
        "wxStaticText 'Control ShortLine '",
        "wxStaticLine",
        "wxScrolledWindow",
        "  wxWindow",
        "    wxStaticText 'Current Seg'",
        "  wxTextCtrl",
        "  wxButton '&Next' tip 'Continue with next step in this casting sequence (Ctrl+Shift+N)'",
        "  wxButton '&Accept' tip 'Accept current step in this casting sequence (Ctrl+Shift+A)'",
        "  wxStaticText 'Prev'",
        "  wxTextCtrl",
        "  wxStaticText 'Done'",
        "  wxTextCtrl",
        "  wxStaticText 'Next'",
        "  wxTextCtrl",
        "  wxStaticText '...'",
        "  wxTextCtrl",
        "  wxButton '&Cancel' tip 'Cancel current step in this casting sequence (Ctrl+Shift+C)'",
        "  wxButton 'Co&rrect' tip 'Correct the last step in this casting sequence (Ctrl+Shift+R)'",
        "  wxButton 'C&lear' tip 'Clear the last step in this casting sequence (Ctrl+Shift+L)'",
        "  wxStaticLine",
        "  wxStaticText 'Pre-cast survey'",
        "  wxButton 'A&dd' tip 'Additional pre-cast survey with current segment'",
        "  wxButton '&Edit' tip 'Edit pre-cast survey with current segment'",
        "  wxStaticText 'Post-cast survey'",
        "  wxButton 'Add' tip 'Additional survey with latest casted segment'",
        "  wxButton 'Ed&it' tip 'Edit post-cast survey data'",
        "  wxButton '&Options' tip 'Set options for control point dialogs'",
        "  wxButton '&ViewGlobal' tip 'Switch to global view'",
        "  wxButton 'Vie&wCastYard' tip 'Switch to casting yard view'",
        "  wxStaticLine",
        "  wxStaticText 'Casting sequence'",
        "  wxStaticLine",
        "  wxComboBox",
        "  wxListCtrl",
        "    wxWindow",
        "    wxWindow",
        "  wxButton 'Da&ta' tip 'View data of selected segments'",
        "  wxButton 'All Data' tip 'View data of all segments'",
        "  wxButton '&Focus' tip 'Focus to selected segments in 'global view''",
        "  wxStaticLine",
        "  wxStaticLine",
        "  wxStaticText 'Project'",
        "  wxStaticLine",
        "  wxWindow",
        "    wxStaticText",
        "  wxTextCtrl",
        "  wxStaticText 'Transfer File, Transfer Text'",
        "  wxWindow",
        "    wxStaticText",
        "  wxTextCtrl",
        "  wxWindow",
        "    wxStaticText",
        "  wxTextCtrl",
        "  wxWindow",
    };
    // Comparing the whole vectors makes a window that is added, removed, moved or reworded fail
    // the test; the actual list is printed to compare with.
    EXPECT_EQ(windows, expected) << all;
}
