/*
 * Runs the marker stage dialog and the error information dialog modally, with scripted steps in
 * place of a user, and checks what they return, show and write back. A test builds a small marker
 * list and an HRMarkerRef, queues prompt answers in an AiPromptScript and passes its steps to
 * runDialog, which adds the closing button presses. The script has to be set up before the dialog
 * runs, because prompts take their answers from it in order. Results are then read from the same
 * HRMarkerRef that the dialog was given.
 */
#include "ai_colour.h"
#include "ai_prompt.h"
#include "ai_valuectrls.h"
#include "dialogs/hr_markerstage.h"
#include "gui_harness.h"
#include "model/hr_records.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <string>

namespace {

void failTest(const char* text) {
    // ADD_FAILURE records the failure without leaving the test, so the dialog can still be closed
    // by its remaining steps.
    ADD_FAILURE() << text;
}

// Used where a prompt fault is expected: the test reads the number from the script instead of
// failing at once.
void noteFault(const char*) {}

HRMarker markerOf(const char* name, std::initializer_list<const char*> stages) {
    HRMarker m;
    m.Name = name;
    for (const char* s : stages) {
        HRMarkerStage stage;
        stage.Name = s;
        m.Stages.push_back(stage);
    }
    return m;
}

// "M1" has a preview stage between two ordinary ones, and "Bare" has no stages at all; the tests
// below depend on both shapes.
HRMarkerArray sampleMarkers() {
    HRMarkerArray markers;
    markers.append(markerOf("M1", {"AsCast", "Preview 1: Pier", "SetOut"}));
    markers.append(markerOf("Bare", {}));
    return markers;
}

// The cast is unchecked, so d has to be an HrvMarkerStageDialog.
wxTextCtrl* labelOf(wxDialog& d, const char* name) {
    return static_cast<HrvMarkerStageDialog&>(d).findLabelCtrl(name);
}

bool stageEnabled(wxDialog& d) {
    return d.FindWindow(1)->IsEnabled();
}

// Runs the dialog with a prompt script; the steps end with OK, then Cancel when OK was refused.
int runDialog(HRMarkerArray& markers, HRMarkerRef& ref, AiSizePos& pos, bool okAccepted,
              std::vector<guiTest::Step> steps) {
    HrvMarkerStageDialog dialog(guiTest::hostFrame(), &markers, &ref, &pos);
    dialog.buildLayout();
    // steps is taken by value, so the closing presses are added to a private copy.
    steps.push_back([](wxDialog& d) { guiTest::pressButton(&d, wxID_OK); });
    // A refused OK leaves the dialog modal; without this step nothing would end the loop.
    if (!okAccepted)
        steps.push_back([](wxDialog& d) { guiTest::pressButton(&d, wxID_CANCEL); });
    return guiTest::runModal(dialog, steps);
}

} // namespace

TEST(HRMarkerStageDialogGui, AcceptChecksMarkerAndStage) {
    // A marker with stages needs one of them, an unknown marker is refused, and a marker without
    // stages accepts only an empty stage. For "Bare" with "typed", answer 5100 accepts and clears
    // the stage, while 5101 refuses and keeps the text.
    const struct {
        const char* marker;
        const char* stage;
        int yesNo; // 0: no question; else the answer
        int result;
        const char* message;
        const char* stageAfter;
    } cases[] = {
        {"M1", "SetOut", 0, wxID_OK, nullptr, "SetOut"},
        {"M1", "", 0, wxID_CANCEL, "Set valid stage!", ""},
        {"Nope", "", 0, wxID_CANCEL, "This marker is not available!", ""},
        {"Bare", "", 0, wxID_OK, nullptr, ""},
        {"Bare", "typed", 5100, wxID_OK, "This marker does not have stages!", ""},
        {"Bare", "typed", 5101, wxID_CANCEL, "This marker does not have stages!", "typed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.marker << " / " << c.stage);
        HRMarkerArray markers = sampleMarkers();
        HRMarkerRef ref;
        ref.MarkerName = c.marker;
        ref.StageName = c.stage;
        AiSizePos pos;
        AiPromptScript script(failTest);
        // A row queues one answer at most. Rows without a message queue none, so a prompt there is
        // reported through failTest.
        if (c.yesNo)
            script.answer(AiPrompt_YesNo, c.yesNo);
        else if (c.message)
            script.answer(AiPrompt_Message, 5100);
        EXPECT_EQ(runDialog(markers, ref, pos, c.result == wxID_OK, {}), c.result);
        // Nothing left over proves that the expected prompt really appeared.
        EXPECT_EQ(script.remaining(), 0);
        if (c.message) {
            AIString shown;
            script.shown().joinTo(shown);
            EXPECT_NE(std::string(shown.text()).find(c.message), std::string::npos) << shown.text();
        }
        // In the refused rows this equals the initial stage, so a cancelled dialog must leave the
        // reference as it was.
        EXPECT_STREQ(ref.StageName.text(), c.stageAfter);
        // An unknown name such as "Nope" must not be added to the list.
        EXPECT_EQ(markers.count(), 2);
    }
}

TEST(HRMarkerStageDialogGui, ChoicesLeaveOutPreviewStagesAndStageButtonFollowsTheTypedMarker) {
    HRMarkerArray markers = sampleMarkers();
    HRMarkerRef ref;
    AiSizePos pos;
    // A preview stage is not among the choices: answering it is the script's one fault.
    AiPromptScript script(noteFault);
    // The answers are used in this order: "M1" by the marker button, then the preview name and
    // "SetOut" by the two presses of the stage button.
    script.answerText(AiPrompt_Choice, "M1")
        .answerText(AiPrompt_Choice, "Preview 1: Pier")
        .answerText(AiPrompt_Choice, "SetOut");
    // Each flag starts as the opposite of what is expected, so a step that never runs fails the
    // test.
    bool enabledAtStart = true, enabledForBare = true, enabledForM1 = false;
    const int result = runDialog(markers, ref, pos, true,
                                 {
                                     [&](wxDialog& d) { enabledAtStart = stageEnabled(d); },
                                     [&](wxDialog& d) {
                                         guiTest::setText(labelOf(d, "MarkName_Name"), "Bare");
                                         enabledForBare = stageEnabled(d);
                                     },
                                     [&](wxDialog& d) {
                                         guiTest::pressButton(&d, 0);
                                         enabledForM1 = stageEnabled(d);
                                         EXPECT_EQ(labelOf(d, "MarkName_Name")->GetValue(), "M1");
                                     },
                                     [&](wxDialog& d) { guiTest::pressButton(&d, 1); },
                                     [&](wxDialog& d) { guiTest::pressButton(&d, 1); },
                                 });
    EXPECT_EQ(result, wxID_OK);
    EXPECT_FALSE(enabledAtStart);
    EXPECT_FALSE(enabledForBare);
    EXPECT_TRUE(enabledForM1);
    EXPECT_STREQ(ref.MarkerName.text(), "M1");
    EXPECT_STREQ(ref.StageName.text(), "SetOut");
    // The reference has to point at the entry inside markers, not at a copy of it.
    EXPECT_EQ(ref.Marker, markers.find("M1"));
    EXPECT_EQ(script.remaining(), 0);
    EXPECT_EQ(script.faults(), 1);
}

TEST(HRErrorInfoDialogGui, HeadingShowsTwiceInRedAroundTheReportOrNotAtAll) {
    for (const char* heading : {"Error occured on fitting system!", ""}) {
        SCOPED_TRACE(heading);
        AErrorInfoDialog dialog(guiTest::hostFrame(), "Information on fitting system");
        dialog.m_report = "Number of fitting-points(2) < 3, cannot fit propperly";
        dialog.m_heading = heading;
        dialog.buildLayout();
        int headings = 0;
        wxString report;
        guiTest::runModal(dialog, {[&](wxDialog& d) {
                              for (wxWindow* w : d.GetChildren()) {
                                  if (auto* t = dynamic_cast<wxStaticText*>(w)) {
                                      // With the empty heading this also counts a static text that
                                      // has an empty label, so a blank placeholder would be
                                      // noticed.
                                      if (t->GetLabel() == heading) {
                                          ++headings;
                                          // red, as dark as the theme's background needs to read it
                                          const wxColour red = t->GetForegroundColour();
                                          EXPECT_EQ(red, aiReadableTextColour(*wxRED, d.GetBackgroundColour()));
                                          // Checks the hue independently of aiReadableTextColour,
                                          // which could otherwise return a grey and still match
                                          // itself.
                                          EXPECT_GT(red.Red(), std::max(red.Green(), red.Blue()));
                                      }
                                  } else if (auto* r = dynamic_cast<wxTextCtrl*>(w)) {
                                      report = r->GetValue();
                                      EXPECT_FALSE(r->IsEditable());
                                  }
                              }
                              // There is no OK button, so Cancel is the way out.
                              EXPECT_EQ(d.FindWindow(wxID_OK), nullptr);
                              guiTest::pressButton(&d, wxID_CANCEL);
                          }});
        // For the empty string *heading is the terminating zero, which selects 0.
        EXPECT_EQ(headings, *heading ? 2 : 0);
        EXPECT_EQ(report, dialog.m_report);
    }
}
