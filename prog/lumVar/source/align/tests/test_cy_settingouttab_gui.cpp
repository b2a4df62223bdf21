/*
 * Checks what the setting-out pane shows and stores for base, built and long-line segments, and
 * what it does when it has none. A Pane holds the fixture's model and the tab in a window; prepare
 * hands the tab a segment, after which the tests read controls by name and compare them with the
 * tab's own fields. Changes to a segment or to the units have to be made before prepare, which is
 * where the pane picks them up. Accepting a step is re-enacted here by small helpers, and modal
 * dialogs and prompts are answered by scripts.
 */
#include "align/cy_settingouttab.h"

#include "ai_prompt.h"
#include "ai_valuectrls.h"
#include "align/cy_setoutinfodialog.h"
#include "align/tests/cy_setout_ctrltexts.h"
#include "align/tests/cy_setout_fixture.h"
#include "gui_harness.h"
#include "model/cy_castyard.h"
#include "model/cy_segstate.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/sizer.h>

#include <string>
#include <vector>

namespace {

constexpr double kDegToRad = 0.017453292519943295;

// Callback for the prompt scripts; ADD_FAILURE records the failure and lets the test go on.
void failTest(const char* text) {
    ADD_FAILURE() << "prompt script: " << text;
}

// The pane in a frame of its own, as the main frame holds it.
struct Pane {
    Pane() {
        window = new wxFrame(guiTest::hostFrame(), wxID_ANY, "pane", wxPoint(0, 0), wxSize(1000, 700));
        tab = new CYSettingOutTab(window, &f.model);
        wxBoxSizer* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(tab, 1, wxEXPAND);
        window->SetSizer(sizer);
        window->Show();
        window->Layout();
        guiTest::flushEvents();
    }
    // Destroy defers the deletion of a shown frame, so events are flushed here, while the model
    // the tab points to still exists.
    ~Pane() {
        window->Destroy();
        guiTest::flushEvents();
    }
    // As the frame's step operations do: prepare, then show and lay out.
    void prepare(int position, const char* sequence) {
        // A null sequence is passed on as a null label; that is how the tab tells a re-opened step
        // from one reached through a casting sequence.
        const AIString label = cySetOutSeqLabel(sequence ? sequence : "");
        tab->prepareStep(&f.model, f.segment(position), sequence ? &label : nullptr);
        tab->Layout();
        guiTest::flushEvents();
    }
    // As the frame's accept of a setting-out confirmation stores the pane's fields.
    void acceptConfirmation(FinSegment* segment) {
        // The pane keeps degrees and the displayed length unit, the segment radians and metres:
        // 0.5 degrees is stored as about 0.008727 and 2 mm as 0.002.
        segment->setSetOutCorrection(tab->m_corrData.m_manualAngles * kDegToRad,
                                     f.model.m_settings.fromUnits(tab->m_corrData.m_manualLength));
        segment->m_state = FinSegState_SettingOutConf;
    }
    std::vector<std::string> texts(const char* name) const { return cyCtrlTexts(*tab, name); }
    wxTextCtrl* text(const char* name) const { return cyTextCtrl(*tab, name); }
    std::string description() const { return tab->infoText()->GetValue().ToStdString(); }

    // Declared before the window and the tab: the model must exist when the tab takes its address,
    // and as a member it is destroyed after the destructor's body has run.
    CYSetOutFixture f;
    wxFrame* window;
    CYSettingOutTab* tab;
};

} // namespace

// Choice 0 means casting down and 1 casting up. For a short-line base segment the choice follows
// the sequence, or the segment's own type when the step is re-opened; a long-line segment shows
// its mould and has the choice locked.
TEST(SettingOutTabGui, BaseSegmentsChooseTheBulkheadOrShowTheirLongLineMould) {
    struct Case {
        const char* what;
        int position;
        const char* sequence; // null: the step re-opened
        const char* mould;    // the long-line segment's mould name
        int choice;
        const char* mouldText;
    } cases[] = {
        {"cast up by its sequence, typed BaseDown", 3, "Both", nullptr, 1, nullptr},
        {"re-opened: its type", 3, nullptr, nullptr, 0, nullptr},
        {"cast down", 6, "Down", nullptr, 0, nullptr},
        {"a label no bridge knows", 0, "Nowhere", nullptr, 1, nullptr},
        {"long line", 11, "LL", "LL1 MouldOrigin", 1, "LL1 MouldOrigin"},
        {"long line in a short-line mould", 11, "LL", "SL1", 1, "User defined short line mould: SL1"},
        {"long line, mould unknown", 11, "LL", "Gone", 1, "Local"},
    };
    Pane p;
    // The cases share one pane on purpose, so each preparation must replace everything that the
    // previous segment left in the controls.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FinSegment* seg = p.f.segment(c.position);
        if (c.mould)
            seg->m_mouldName = c.mould;
        // A remark from the previous step must not reach the next segment; prepare has to clear
        // both the field and its control.
        p.tab->m_remark = "left over";
        p.prepare(c.position, c.sequence);
        EXPECT_EQ(p.tab->segment(), seg);
        EXPECT_EQ(p.tab->m_bulkheadChoice, c.choice);
        EXPECT_EQ(p.tab->bulkheadCombo()->getSelection(), c.choice);
        // A mould name in the table marks the long-line cases, the ones where the combo box is
        // locked and the mould block appears.
        EXPECT_EQ(p.tab->bulkheadCombo()->IsEnabled(), c.mould == nullptr);
        EXPECT_EQ(p.tab->isLongLineBlockShown(), c.mould != nullptr);
        EXPECT_TRUE(p.tab->isBulkheadBlockShown());
        EXPECT_FALSE(p.tab->isCorrPanelShown());
        EXPECT_TRUE(p.tab->m_remark.isEmpty());
        EXPECT_EQ(p.texts("CYBulk_Remark"), std::vector<std::string>{""});
        if (c.mouldText) {
            EXPECT_STREQ(p.tab->m_longLineMouldText.text(), c.mouldText);
            EXPECT_EQ(p.texts("LongLineMould_Name"), std::vector<std::string>{c.mouldText});
        }
        // The fixture's segments are 3 m long, so position 3 runs from 9.0000 to 12.0000.
        const std::string start = std::to_string(3 * c.position) + ".0000";
        const std::string end = std::to_string(3 * c.position + 3) + ".0000";
        std::string expected = "Bridge 'B'\nSet bulkhead of segment '" + std::string(seg->m_name.text()) + "' index " +
                               std::to_string(seg->m_segIndex) + ", station " + start + " to " + end + "\n";
        // Position 3 is the both-match segment of the table, and its description names the two
        // neighbours by index.
        if (c.position == 3)
            expected += "\nSegment is 'MatchBoth' between segments " + std::to_string(seg->m_preNeighIndex) + " and " +
                        std::to_string(seg->m_postNeighIndex);
        EXPECT_EQ(p.description(), expected);
        ASSERT_EQ(p.tab->bulkheadCombo()->getItemCount(), 2);
        // Casting down puts the casting system at the segment's start station, casting up at its
        // end: 9.0000 and 12.0000 for position 3.
        EXPECT_EQ(p.tab->bulkheadCombo()->GetString(0), "Casting down, casting system at station " + start);
        EXPECT_EQ(p.tab->bulkheadCombo()->GetString(1), "Casting up, casting system at station " + end);
        // What the frame applies on accept.
        EXPECT_EQ(p.tab->mouldSetting().m_bulkheadChoice, c.choice);
    }

    // Accepted as the frame does: the long-line segment takes the resolved mould and the casting direction.
    FinSegment* ll = p.f.segment(11);
    // The last case left "Gone" as the mould name, so a mould that resolves is put back before the
    // pane reads it.
    ll->m_mouldName = "LL1 MouldOrigin";
    p.prepare(11, "LL");
    cySetSegmentMould(p.tab->mouldSetting(), ll);
    EXPECT_EQ(ll->m_type, FinSegType_BaseUp);
    EXPECT_STREQ(ll->m_mouldName.text(), "LL1 MouldOrigin");

    // The user's choice; a both-match segment with a neighbour unresolved gets no line about them.
    p.prepare(3, "Both");
    // The sequence "Both" preselects 1, so picking item 0 shows that the user's choice reaches the
    // field.
    guiTest::selectComboItem(p.tab->bulkheadCombo(), 0);
    EXPECT_EQ(p.tab->m_bulkheadChoice, 0);
    // An index of -1 stands for an unresolved neighbour. The description is written by prepare,
    // hence the second call.
    p.f.segment(3)->m_postNeighIndex = -1;
    p.prepare(3, "Both");
    EXPECT_EQ(p.description().find("MatchBoth"), std::string::npos);
    guiTest::typeText(p.text("CYBulk_Remark"), "checked twice");
    EXPECT_STREQ(p.tab->m_remark.text(), "checked twice");
}

TEST(SettingOutTabGui, BuiltSegmentsShowTheCorrectionAndAConfirmedOneComesBackAsAccepted) {
    Pane p;
    // Set before prepare, since the unit labels and values are written there.
    p.f.model.m_settings.TypeOfUnits = CYUnits_Millimetres;
    FinSegment* seg = p.f.segment(1);
    p.prepare(1, "Up");
    EXPECT_EQ(p.description(), "Bridge 'B'\nSet correction to automatic setting out of segment 'S1' index " +
                                   std::to_string(seg->m_segIndex) + ", station 3.0000 to 6.0000\n");
    EXPECT_TRUE(p.tab->isCorrPanelShown());
    EXPECT_FALSE(p.tab->isBulkheadBlockShown());
    EXPECT_FALSE(p.tab->isLongLineBlockShown());
    for (const char* name : {kCySetOutAdjustBetName, kCySetOutAdjustGamName, kCySetOutAdjustLenName})
        EXPECT_EQ(p.texts(name), std::vector<std::string>{"0.0"}) << name;
    EXPECT_EQ(p.texts("Units_Name"), std::vector<std::string>{"SOL [mm]"});
    guiTest::saveScreenshot(p.window, "lumvar_setout_pane.png");

    // Beta 0.5 degrees and 2 mm, accepted as the frame does, then the step re-opened for correction.
    guiTest::setText(p.text(kCySetOutAdjustBetName), "0.5");
    guiTest::setText(p.text(kCySetOutAdjustLenName), "2");
    const std::vector<std::string> shownRows = p.texts(kCySetOutUpdateName);
    const std::vector<std::string> shownFinal = p.texts(kCySetOutAppliedName);
    // Cells 12 to 17 are the total row; once an adjustment has been typed the final row must
    // differ from it.
    EXPECT_NE(shownFinal, std::vector<std::string>(shownRows.begin() + 12, shownRows.end()));
    // From here the adjustment makes a round trip: 0.5 degrees and 2 mm go into the segment as
    // radians and metres, and prepare must turn them back into the very same texts.
    p.acceptConfirmation(seg);
    p.prepare(1, nullptr);
    EXPECT_EQ(p.texts(kCySetOutAdjustBetName), std::vector<std::string>{"0.5"});
    EXPECT_EQ(p.texts(kCySetOutAdjustLenName), std::vector<std::string>{"2"});
    EXPECT_EQ(p.texts(kCySetOutUpdateName), shownRows);
    EXPECT_EQ(p.texts(kCySetOutAppliedName), shownFinal);

    // A change of units shows at the next preparation.
    p.f.model.m_settings.TypeOfUnits = CYUnits_Metres;
    // The label still shows the old unit, because changing the setting alone does not refresh the
    // pane.
    EXPECT_EQ(p.texts("Units_LOut1"), std::vector<std::string>{"Out1 [mm]"});
    p.prepare(1, nullptr);
    EXPECT_EQ(p.texts("Units_LOut1"), std::vector<std::string>{"Out1 [m]"});
    // The stored length has not changed, just its display: 2 mm now reads 0.002.
    EXPECT_EQ(p.texts(kCySetOutAdjustLenName), std::vector<std::string>{"0.002"});
}

TEST(SettingOutTabGui, InfoRefusesBaseAndPastGapSegmentsAndOkBringsTheLimitedAdjustmentBack) {
    Pane p;
    struct Refusal {
        int position;
        const char* text;
    } refusals[] = {{6, "No setting out correction with base segments!"},
                    {10, "No setting out correction is considered with segments past gap!"}};
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.position);
        p.prepare(r.position, nullptr);
        // Past a gap the panel is filled like any built segment's; only Info refuses.
        EXPECT_EQ(p.tab->isCorrPanelShown(), r.position == 10);
        const CYSetOutCorrData before = p.tab->m_corrData;
        AiPromptScript script(failTest);
        // One message is expected and answered; a prompt beyond that ends in failTest.
        script.answer(AiPrompt_Message, 5100);
        // True means the command was handled, which holds for a refusal as well; an id the pane
        // does not know gives false, as checked below.
        EXPECT_TRUE(p.tab->onCommand(1));
        // Nothing left in the script proves that the message really came up.
        EXPECT_EQ(script.remaining(), 0);
        EXPECT_STREQ(script.captions().first()->text.text(), "No Correction Enabled");
        EXPECT_STREQ(script.shown().first()->text.text(), r.text);
        EXPECT_EQ(p.tab->m_corrData.m_manualAngles.y, before.m_manualAngles.y);
    }
    EXPECT_FALSE(p.tab->onCommand(2));

    // Cancel keeps the pane's adjustment; OK brings a Beta of 75 back as 60.
    p.prepare(5, "Down");
    guiTest::setText(p.text(kCySetOutAdjustGamName), "0.25");
    // Cancel has to be tried first: it expects Beta still at 0, and OK leaves 60 behind.
    for (int button : {wxID_CANCEL, wxID_OK}) {
        SCOPED_TRACE(button);
        guiTest::driveModal({[button](wxDialog& d) {
                                auto& info = static_cast<CYSetOutInfoDialog&>(d);
                                EXPECT_EQ(info.manualAngles().z, 0.25);
                                guiTest::setText(dynamic_cast<wxTextCtrl*>(info.findCtrl(kCySetOutAdjustBetName)),
                                                 "75");
                                // While the dialog is open the typed 75 counts in full; the limit
                                // of 60 applies to what OK hands back.
                                EXPECT_EQ(info.corrData().m_finalAngles.y, info.corrData().m_totalAngles.y + 75.0);
                                guiTest::pressButton(&d, button);
                            }},
                            [&p] { guiTest::pressButton(p.tab, 1); });
        // Gamma, typed in the pane at 0.25, survives either button, since the dialog started from
        // it and did not change it.
        EXPECT_EQ(p.tab->m_corrData.m_manualAngles.y, button == wxID_OK ? 60.0 : 0.0);
        EXPECT_EQ(p.tab->m_corrData.m_manualAngles.z, 0.25);
    }
    EXPECT_EQ(p.texts(kCySetOutAdjustBetName), std::vector<std::string>{"60"});
    EXPECT_EQ(p.texts(kCySetOutAppliedName)[0],
              wxString::Format("%.4lf", p.tab->m_corrData.m_totalAngles.y + 60.0).ToStdString());
    EXPECT_GT(p.tab->m_infoDlgSizePos.width, 0); // where the dialog closed
}

// The pane's segment goes with the model's segments: nothing of it is read afterwards.
TEST(SettingOutTabGui, WithoutItsSegmentThePaneReadsNothingOfIt) {
    Pane p;
    p.prepare(1, "Up");
    const std::vector<std::string> out0 = p.texts(kCySetOutAppliedName);
    // The reset must come before the model replaces its segments, or the pane would keep a pointer
    // to one that is gone.
    p.tab->reset();
    EXPECT_EQ(p.tab->segment(), nullptr);
    // The model replaces its segments (the frame resets the pane when it does).
    AIStringList tags;
    tags.append(cySetOutSeqLabel("Up"), -1);
    AIString error;
    ASSERT_TRUE(p.f.model.applyCastingSequences(tags, AIStringList(), error));
    // The final angles need just the totals kept in m_corrData, so Beta still adds up without a
    // segment; the joint columns would need the segment and stay as they were.
    guiTest::setText(p.text(kCySetOutAdjustBetName), "1.5");
    const std::vector<std::string> final = p.texts(kCySetOutAppliedName);
    EXPECT_EQ(final[0], wxString::Format("%.4lf", p.tab->m_corrData.m_totalAngles.y + 1.5).ToStdString());
    EXPECT_EQ(final[3], out0[3]); // joint columns untouched
    {
        AiPromptScript script(failTest); // any prompt fails the test
        // Info counts as handled here too, but opens neither a message nor the dialog.
        EXPECT_TRUE(p.tab->onCommand(1));
    }

    // "Invalid Bridge!!": no current bridge, or a bridge without segments; the segment is dropped there too.
    p.prepare(1, "Up");
    p.f.model.m_currentBridge = nullptr;
    p.prepare(1, "Up");
    EXPECT_EQ(p.description(), "Invalid Bridge!!\n");
    EXPECT_EQ(p.tab->segment(), nullptr);
    EXPECT_TRUE(p.tab->isCorrPanelShown()); // the rest stays as it was
}
