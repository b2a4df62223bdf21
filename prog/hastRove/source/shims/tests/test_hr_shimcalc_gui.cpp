/*
 * Tests the panel that compares a marker with a target point of a neighbouring segment, for one
 * side of one construction step. The fixture makes a ten-segment line with three steps and opens
 * the panel inside a frame that records the parameter names the panel reports. Tests change the
 * step's stored inputs directly or through buttons and scripted prompts, then read the grid cells,
 * labels and positions. Inputs changed directly after opening need a refresh before the cells
 * follow. Side 1 works on StepCalc1 and side 0 on StepCalc0.
 */
#include "ai_prompt.h"
#include "ai_valuectrls.h"
#include "gui_harness.h"
#include "model/hr_sequence.h"
#include "model/hr_settings.h"
#include "model/tests/hr_test_fixtures.h"
#include "shims/hr_shimcalc.h"

#include <gtest/gtest.h>
#include <wx/frame.h>

#include <memory>
#include <string>
#include <vector>

using namespace hrtest;

namespace {

using guiTest::failOnPrompt;

// The window the panel reports to, as the corrective action dialog is.
class CalcHost : public wxFrame, public AiTERemoteWindowBase {
public:
    CalcHost()
        : wxFrame(guiTest::hostFrame(), wxID_ANY, "calc", wxPoint(0, 0), wxSize(420, 600)),
          AiTERemoteWindowBase(nullptr) {}
    // A null name is stored as an empty string, because building a std::string from a null pointer
    // is undefined.
    void paramChanged(const char* name) override { params.push_back(name ? name : ""); }
    std::vector<std::string> params;
};

// Ten segments S1..S10; step 1 erects S5, S6, step 2 S4..S7, step 3 all. Shown in millimetres with an offset.
class HRShimCalcTest : public ::testing::Test {
protected:
    void SetUp() override {
        compo = makeLine("C", 10);
        // Each row ends with the first and last segment standing after that step, so the range
        // grows outwards from 5..6 to 1..10. The neighbour on the right of step 1 is therefore S7,
        // which appears with step 2.
        const Row rows[] = {{"1", "a", "5", "6"}, {"2", "b", "4", "7"}, {"3", "c", "1", "10"}};
        AIString error;
        ASSERT_TRUE(validateConstructionSequence(nullptr, compo.get(), makeRaw(*compo, rows), error, 0, false, -1))
            << error.text();
        // Unit, offset and a single decimal are all set away from plain metres, so a cell that
        // misses a conversion shows a different text.
        settings.TypeOfUnits = HRUnits_Millimetres;
        settings.NumberOfDigits = 1;
        settings.GlobalOffset.set(1000, 2000, 0);
        settings.GlobalOffsetFlag = 1;
        HRMarker m;
        m.Name = "M";
        m.Pos.set(30.5, 0.25, 1.0);
        markers.append(m);
        // A valid starting input for side 1 of step 1: S7 is not yet erected there, so its point
        // is taken from the preview state of step 2.
        HRStepCalc& right = compo->BuildSteps[0].StepCalc1;
        right.Marker = "M";
        right.StateName = "Preview 2: D 2 b";
        right.SegName = "S7";
        right.CpName = "S7P1";
        host = new CalcHost();
    }
    // Destroying a wxFrame is deferred, so the pending events are run here to delete it and its
    // panel before the fixture's component, markers and settings go.
    void TearDown() override {
        host->Destroy();
        guiTest::flushEvents();
    }

    // The host owns the new panel as its child window, and widget is only a pointer to the latest
    // one. A test that opens a second panel destroys the first beforehand. The step index counts
    // from 0, so the default is step 1.
    HrvShimCalcWidget* open(int side, bool readOnly = false, int step = 0) {
        widget = new HrvShimCalcWidget(host, host, compo.get(), step, side, &markers, &settings, readOnly);
        // The corrective action dialog gives the panel at least its own size.
        wxSize room = host->GetClientSize();
        // IncTo only enlarges, so the frame keeps its own size where the panel needs less.
        room.IncTo(widget->GetBestSize());
        host->SetClientSize(room);
        host->Show();
        host->SendSizeEvent();
        guiTest::flushEvents();
        return widget;
    }
    wxString cell(int row, int col) const { return widget->inputGrid()->GetCellValue(row, col); }
    // Indices count from 0: segment 6 is S7, and its first point is S7P1.
    AiPoint3D targetS7P1() const { return compo->segment(6)->findSegState("Preview 2: D 2 b")->Points[0].Pos; }
    // The row as the panel shows a global point: plus offset, in millimetres, one decimal.
    void expectShownGlobal(int row, const AiPoint3D& stored) {
        const AiPoint3D shown = settings.toDisplay(stored);
        EXPECT_EQ(cell(row, 0), wxString::Format("%.1f", shown.x));
        EXPECT_EQ(cell(row, 1), wxString::Format("%.1f", shown.y));
        EXPECT_EQ(cell(row, 2), wxString::Format("%.1f", shown.z));
    }

    std::unique_ptr<AComponent> compo;
    HRMarkerArray markers;
    HRSettings settings;
    CalcHost* host = nullptr;
    HrvShimCalcWidget* widget = nullptr;
};

} // namespace

TEST_F(HRShimCalcTest, MarkerTargetAndDifferenceShownGloballyOrInJointAxes) {
    open(1);
    ASSERT_TRUE(widget->markerValid());
    ASSERT_TRUE(widget->targetValid());
    // The panel keeps stored coordinates; only the cells carry offset and unit.
    expectNear(widget->markerPosition(), AiPoint3D(30.5, 0.25, 1.0), 0.0);
    expectNear(widget->targetPosition(), targetS7P1(), 0.0);
    expectShownGlobal(HRShimCalcRow_Marker, AiPoint3D(30.5, 0.25, 1.0));
    expectShownGlobal(HRShimCalcRow_Target, targetS7P1());
    // Marker minus target cancels the global offset, so the difference is converted to millimetres
    // without adding it.
    const AiPoint3D d = settings.toDisplayUnits(AiPoint3D(30.5, 0.25, 1.0) - targetS7P1());
    EXPECT_EQ(cell(HRShimCalcRow_Difference, 0), wxString::Format("%.1f", d.x));
    EXPECT_EQ(widget->findLabelCtrl("HRShName_JoSysN")->GetValue(), "Global");
    EXPECT_EQ(widget->findLabelCtrl("HRShName_Cp")->GetValue(), "S7P1");

    // In the axes of the joint S6 | S7 (at x = 24): local coordinates without the offset.
    compo->BuildSteps[0].StepCalc1.JointSysId = 6;
    // The id was changed behind the panel, so the joint system has to be worked out anew before
    // refresh fills the cells in its axes.
    widget->updateJointSystem();
    widget->refresh();
    EXPECT_EQ(widget->findLabelCtrl("HRShName_JoSysN")->GetValue(),
              "Betw. seg.6: 'S6' and seg.7: 'S7', station 24.00, axis system based on state 'SetOut'");
    // The joint lies at x = 24, so 30.5 - 24 = 6.5 m shows as 6500.0 mm; y stays 0.25 m, shown as
    // 250.0.
    EXPECT_EQ(cell(HRShimCalcRow_Marker, 0), "6500.0");
    EXPECT_EQ(cell(HRShimCalcRow_Marker, 1), "250.0");
    // Moving the origin to the joint shifts marker and target alike, so their difference reads the
    // same as before.
    EXPECT_EQ(cell(HRShimCalcRow_Difference, 0), wxString::Format("%.1f", d.x));
    expectNear(widget->markerPosition(), AiPoint3D(30.5, 0.25, 1.0), 0.0);
    guiTest::saveScreenshot(host, "hr_shimcalc.png");
}

TEST_F(HRShimCalcTest, InvalidInputShowsInTheCellsNeverCrashes) {
    // A null cell text means that the input is good there and the ordinary value is expected. For
    // step 1 on the right, S6 (index 5) already stands and is out of range, while S9 is in range
    // but missing from the state of step 2.
    const struct {
        const char* marker;
        const char* state;
        const char* seg;
        int jointSysId;
        const char* markerCell;
        const char* targetCell;
        const char* differenceCell;
        const char* jointLabel;
    } cases[] = {
        {"Nope=>x", "Preview 2: D 2 b", "S7", -1, "invalid 'Nope=>x'", nullptr, "Invalid marker", "Global"},
        {"M", "Preview 1: D 1 a", "S7", -1, nullptr, "Invalid state 'Preview 1: D 1 a'", "Invalid target", "Global"},
        {"M", "Preview 2: D 2 b", "S6", -1, nullptr, "SegIndex 5 out of bounds", "Invalid target", "Global"},
        {"M", "Preview 2: D 2 b", "S9", -1, nullptr, "Unknown segment 'S9' at state 'Preview 2: D 2 b'",
         "Invalid target", "Global"},
        // Joint ids from a file beyond the component: shown globally.
        {"M", "Preview 2: D 2 b", "S7", 11, nullptr, nullptr, nullptr, "Invalid input!"},
        {"M", "Preview 2: D 2 b", "S7", -5, nullptr, nullptr, nullptr, "Invalid input!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.marker << " " << c.state << " " << c.seg << " " << c.jointSysId);
        HRStepCalc& calc = compo->BuildSteps[0].StepCalc1;
        calc.Marker = c.marker;
        calc.StateName = c.state;
        calc.SegName = c.seg;
        calc.JointSysId = c.jointSysId;
        open(1);
        if (c.markerCell)
            EXPECT_EQ(cell(HRShimCalcRow_Marker, 0), c.markerCell);
        else
            expectShownGlobal(HRShimCalcRow_Marker, AiPoint3D(30.5, 0.25, 1.0));
        if (c.targetCell)
            EXPECT_EQ(cell(HRShimCalcRow_Target, 0), c.targetCell);
        else
            expectShownGlobal(HRShimCalcRow_Target, targetS7P1());
        // The message fills the first column and leaves the next one empty, so no old number stays
        // beside it.
        if (c.differenceCell) {
            EXPECT_EQ(cell(HRShimCalcRow_Difference, 0), c.differenceCell);
            EXPECT_EQ(cell(HRShimCalcRow_Difference, 1), "");
        }
        EXPECT_EQ(widget->findLabelCtrl("HRShName_JoSysN")->GetValue(), c.jointLabel);
        // A child window is deleted at once, which leaves the host free for the panel of the next
        // row.
        widget->Destroy();
    }
}

TEST_F(HRShimCalcTest, ButtonsChooseTheTargetAndHandCalcAndApplyToTheDialog) {
    HRStepCalc& calc = compo->BuildSteps[0].StepCalc1;
    calc.StateName = "wrong";
    open(1);
    {
        AiPromptScript script(failOnPrompt);
        // A state that is no later Preview stops Segment and CpName.
        script.answer(AiPrompt_Message, 5100).answer(AiPrompt_Message, 5100);
        guiTest::pressButton(widget, HRShimCalc_Segment);
        guiTest::pressButton(widget, HRShimCalc_CpName);
        EXPECT_EQ(script.remaining(), 0);
        AIString shown;
        script.captions().joinTo(shown);
        EXPECT_STREQ(shown.text(), "Invalid state set!\nInvalid state set!\n");
        script.shown().joinTo(shown);
        EXPECT_NE(std::string(shown.text()).find("Invalid state 'wrong'\nPlease correct the state."),
                  std::string::npos);
    }
    {
        AiPromptScript script(failOnPrompt);
        // The answers are used up in the order of the buttons below. State comes first because S9
        // exists only from step 3 on, and the segment must be set before one of its points can be
        // chosen.
        script.answerText(AiPrompt_Choice, "Preview 3: D 3 c")
            .answerText(AiPrompt_Choice, "S9")
            .answerText(AiPrompt_Choice, "S9P2")
            .answerText(AiPrompt_Choice, "End of seg.10: 'S10', station 40.00");
        for (int id : {HRShimCalc_State, HRShimCalc_Segment, HRShimCalc_CpName, HRShimCalc_System})
            guiTest::pressButton(widget, id);
        EXPECT_EQ(script.remaining(), 0);
    }
    EXPECT_STREQ(calc.StateName.text(), "Preview 3: D 3 c");
    EXPECT_STREQ(calc.SegName.text(), "S9");
    EXPECT_STREQ(calc.CpName.text(), "S9P2");
    // The id is the number of the segment before the joint, so the end of S10 is 10. Ten segments
    // of 4 m give the station 40.00 in the choice.
    EXPECT_EQ(calc.JointSysId, 10);
    EXPECT_EQ(widget->findLabelCtrl("HRShName_Seg")->GetValue(), "S9");
    EXPECT_TRUE(widget->targetValid());
    expectNear(widget->targetPosition(), compo->segment(8)->findSegState("Preview 3: D 3 c")->Points[1].Pos, 0.0);
    EXPECT_TRUE(widget->jointSystem().Active);

    // Forgets what the choices above may have reported, so that just the two button presses are
    // compared.
    host->params.clear();
    guiTest::pressButton(widget, HRShimCalc_Calc);
    guiTest::pressButton(widget, HRShimCalc_Apply);
    EXPECT_EQ(host->params, (std::vector<std::string>{"CalcEn_Name", "ApplyEn_Name"}));

    // A typed segment that is no longer valid: Calc refuses and the wedges read "invalid".
    const double t[3] = {0.0123, -0.002, 0.0};
    // Shims go in as metres and are read back as texts in the display unit: 0.0123 m gives 12.3
    // and -0.002 m gives -2.0.
    widget->showShims(t);
    AIString texts[3];
    widget->readShims(texts);
    EXPECT_STREQ(texts[0].text(), "12.3");
    EXPECT_STREQ(texts[1].text(), "-2.0");
    // Typing alone must update the target, as no refresh is called. S1 has index 0 and lies left
    // of the step, so it is out of bounds for side 1.
    guiTest::setText(widget->findLabelCtrl("HRShName_Seg"), "S1");
    EXPECT_FALSE(widget->targetValid());
    EXPECT_EQ(cell(HRShimCalcRow_Target, 0), "SegIndex 0 out of bounds");
    host->params.clear();
    AiPromptScript script(failOnPrompt);
    script.answer(AiPrompt_Message, 5100);
    guiTest::pressButton(widget, HRShimCalc_Calc);
    EXPECT_EQ(script.remaining(), 0);
    // The refused calculation must not reach the host, which would otherwise compute with a target
    // that is not valid.
    EXPECT_TRUE(host->params.empty());
    EXPECT_STREQ(script.shown().first()->text.text(), "No valid target is set");
    widget->readShims(texts);
    for (const AIString& s : texts)
        EXPECT_STREQ(s.text(), "invalid");
}

TEST_F(HRShimCalcTest, LeftSideOffersItsSegmentsAndTakesAMarkerFromTheStageDialog) {
    // Index 1 is step 2, and StepCalc0 belongs to the left side opened below.
    HRStepCalc& calc = compo->BuildSteps[1].StepCalc0;
    calc.StateName = "Preview 3: D 3 c";
    open(0, false, 1);
    {
        // Step 2 erects S4..S7: only S3, S2, S1 lie on the left.
        AiPromptScript script(failOnPrompt);
        script.answerText(AiPrompt_Choice, "S2");
        guiTest::pressButton(widget, HRShimCalc_Segment);
        EXPECT_STREQ(calc.SegName.text(), "S2");
    }
    // The button opens a modal dialog and does not return until it closes, so the steps for that
    // dialog are handed over first. The reference cast goes across to the second base class and
    // throws if the dialog lacks it.
    guiTest::driveModal({[](wxDialog& d) {
                            guiTest::setText(dynamic_cast<AiRemoteWindowBase&>(d).findLabelCtrl("MarkName_Name"), "M");
                            guiTest::pressButton(&d, wxID_OK);
                        }},
                        [&] { guiTest::pressButton(widget, HRShimCalc_Marker); });
    EXPECT_STREQ(calc.Marker.text(), "M");
    EXPECT_TRUE(widget->markerValid());
    EXPECT_EQ(widget->findLabelCtrl("HRShName_Marker")->GetValue(), "M");
    // Set directly in the stored data, so refresh is needed before the target counts as valid and
    // Calc can report.
    calc.CpName = "S2P1";
    widget->refresh();
    host->params.clear();
    guiTest::pressButton(widget, HRShimCalc_Calc);
    guiTest::pressButton(widget, HRShimCalc_Apply);
    // The left side reports names with St where the right side reports En, which is how the host
    // tells the two panels apart.
    EXPECT_EQ(host->params, (std::vector<std::string>{"CalcSt_Name", "ApplySt_Name"}));
}

TEST_F(HRShimCalcTest, ReadOnlyAndMissingStep) {
    open(1, true);
    for (const char* name : {"HRShName_Marker", "HRShName_State", "HRShName_Seg"})
        EXPECT_FALSE(widget->findLabelCtrl(name)->IsEnabled()) << name;
    widget->Destroy();
    // There are only steps 0 to 2, so index 7 has no data: the panel shows a message in place of
    // the grid, and its accessors return null.
    open(1, false, 7);
    EXPECT_EQ(widget->inputGrid(), nullptr);
    EXPECT_EQ(widget->stepCalc(), nullptr);
    EXPECT_NE(widget->FindWindowByLabel("Severe internal error!!"), nullptr);
}
