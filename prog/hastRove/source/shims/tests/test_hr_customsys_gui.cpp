/*
 * Drives the custom shim system dialog through scripted modal runs and checks what OK writes into
 * the shim definition. The fixture builds a line of segments, puts named points on the end face of
 * S2 and opens the dialog on the joint with S3. Steps work on controls by name, and the last step
 * of a run presses OK. Results are read from the shared definition after the dialog has gone, so
 * lists and flags seen inside a step are copied out through captured variables.
 */
#include "ai_prompt.h"
#include "ai_valuectrls.h"
#include "gui_harness.h"
#include "model/tests/hr_shim_line.h"
#include "shims/hr_customsysdialog.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using hrshimtest::addFacePoint;

using guiTest::failOnPrompt;

// The cast is unchecked. Steps receive a plain wxDialog, so use it only in steps given to run(),
// where the modal dialog is an HrvCustomSysDialog.
HrvCustomSysDialog& customSysDialogOf(wxDialog& d) {
    return static_cast<HrvCustomSysDialog&>(d);
}

// A missing control is logged by name and null is returned, because ASSERT can only leave a
// function that returns void. Callers use the result at once, so the name must exist in the
// dialog.
AiComboBoxCtrl* combo(wxDialog& d, const char* name) {
    AiComboBoxCtrl* c = customSysDialogOf(d).findComboBoxCtrl(name);
    EXPECT_NE(c, nullptr) << name;
    return c;
}

// Copies the strings, so a list taken before a refill, or before the dialog ends, can still be
// compared afterwards.
std::vector<std::string> itemsOf(wxComboBox* c) {
    std::vector<std::string> items;
    for (unsigned i = 0; i < c->GetCount(); ++i)
        items.push_back(c->GetString(i).ToStdString());
    return items;
}

// The click toggles: with a definition that opens inactive, the first use ticks the box and a
// second use in the same run unticks it. The refusal test relies on both.
guiTest::Step tickActive() {
    return [](wxDialog& d) { guiTest::clickCheckBox(customSysDialogOf(d).findCheckCtrl("Active")); };
}

// Joint S2 | S3 seen from S2 (side 1); S2's end face also holds H1 (3, 0.1), H2 (-3, -0.1) and T (0.5, -0.2).
class HRCustomSysDialogTest : public ::testing::Test {
public: // the refusal table's set-ups reach in
    void SetUp() override {
        compo = hrshimtest::makeShimLine();
        HRSegment* s2 = compo->segment(1);
        // Drops the points that came with the line, so that the lists offer just the ones added
        // here.
        s2->findSegState("SetOut")->Points.clear();
        addFacePoint(s2, 1, "H1", 3, 0.1);
        addFacePoint(s2, 1, "H2", -3, -0.1);
        addFacePoint(s2, 1, "T", 0.5, -0.2, 0.0, 0.3);
        // Lies 0.05 off the face, unlike the other three, so the expected lists leave it out.
        addFacePoint(s2, 1, "Far", 0, 0, -0.05);
    }

    // The layout must be built before the steps look for controls. The dialog gets pointers to def
    // and place, so the outcome is read from def once this returns. The steps must end by closing
    // the dialog.
    int run(const std::vector<guiTest::Step>& steps) {
        HrvCustomSysDialog dialog(guiTest::hostFrame(), nullptr, "Reference", &place, &def, compo->segment(1),
                                  compo->segment(2), 1);
        dialog.buildLayout();
        return guiTest::runModal(dialog, steps);
    }

    std::unique_ptr<AComponent> compo;
    HRShimDef def;
    AiSizePos place;
};

} // namespace

TEST_F(HRCustomSysDialogTest, InactiveOkTakesTheSwitchesAndKeepsTheSystem) {
    // An origin unlike the default shows whether OK on an inactive system overwrites the stored
    // one.
    def.CustomSys.LocSystem3D.origin.set(5, 5, 5);
    bool enabled = true;
    EXPECT_EQ(run({[&](wxDialog& d) {
                       enabled = combo(d, "CustomCombo_Cp1")->IsEnabled() || combo(d, "CustomCombo_Cp")->IsEnabled();
                       guiTest::selectComboItem(combo(d, "KeyWord_ReportSeg"), 0);
                       guiTest::selectComboItem(combo(d, "KeyWord_ReportView"), 1);
                       // The switch starts set in a new definition, so one click brings it to 0.
                       guiTest::clickCheckBox(customSysDialogOf(d).findCheckCtrl("onlyJointCP"));
                   },
                   guiTest::pressStep(wxID_OK)}),
              wxID_OK);
    EXPECT_FALSE(enabled) << "the point combos wait for Active";
    EXPECT_EQ(def.ShimOnSegNewOrBridge, 0);
    EXPECT_EQ(def.ViewDirection, 1);
    EXPECT_EQ(def.OnlyJointCP, 0);
    EXPECT_EQ(def.CustomSys.Active, 0);
    EXPECT_DOUBLE_EQ(def.CustomSys.LocSystem3D.origin.x, 5.0);
    EXPECT_DOUBLE_EQ(def.CustomSys.LocSystem3D.dirY.y, 1.0);
}

TEST_F(HRCustomSysDialogTest, ActiveSystemLiesOnTheFaceAlongTheCrossfall) {
    std::vector<std::string> items;
    AIString firstShown;
    EXPECT_EQ(run({[&](wxDialog& d) {
                       items = itemsOf(combo(d, "CustomCombo_Cp1"));
                       firstShown = combo(d, "CustomCombo_Cp")->getSelectedText();
                   },
                   tickActive(),
                   [](wxDialog& d) {
                       EXPECT_TRUE(combo(d, "CustomCombo_Cp2")->IsEnabled());
                       // Indices into H1, H2, T: the horizontal pair becomes H2 then H1, and the
                       // origin T. The order of the pair gives the direction, so swapping them
                       // would turn the y axis round.
                       guiTest::selectComboItem(combo(d, "CustomCombo_Cp1"), 1);
                       guiTest::selectComboItem(combo(d, "CustomCombo_Cp2"), 0);
                       guiTest::selectComboItem(combo(d, "CustomCombo_Cp"), 2);
                   },
                   guiTest::pressStep(wxID_OK)}),
              wxID_OK);
    EXPECT_EQ(items, (std::vector<std::string>{"H1", "H2", "T"})) << "the points on the joint face";
    EXPECT_STREQ(firstShown.text(), "H1") << "a blank name takes the first point";
    const HRCustomShimSys& c = def.CustomSys;
    EXPECT_EQ(c.Active, 1);
    EXPECT_STREQ(c.HorizCp1.text(), "H2");
    EXPECT_STREQ(c.HorizCp2.text(), "H1");
    EXPECT_STREQ(c.TransCp.text(), "T");
    // H1 minus H2 is (3 + 3, 0.1 + 0.1) = (6, 0.2) in y and z. The cross product with x gives (0,
    // -0.2, 6) before scaling, so z stays square to the inclined y axis.
    AiPoint3D y(0, 6, 0.2);
    cpVecNormalize(y);
    hrtest::expectNear(c.LocSystem3D.dirY, y, 1e-9);
    hrtest::expectNear(c.LocSystem3D.dirZ, cpVecCross(AiPoint3D(1, 0, 0), y), 1e-9);
    hrtest::expectNear(c.LocSystem3D.origin, AiPoint3D(0, 0.5, -0.2), 1e-9);
}

TEST_F(HRCustomSysDialogTest, RefusalsKeepTheDialogOpenAndTheDefinitionAsItWas) {
    // Each row spoils one thing in an otherwise plain set-up and names the caption and text of the
    // refusal. The texts are compared letter for letter, so they are spelled as the dialog spells
    // them.
    const struct {
        const char* what;
        std::function<void(HRCustomSysDialogTest&)> setUp;
        const char *title, *text;
    } cases[] = {
        {"unknown point", [](HRCustomSysDialogTest& f) { f.def.CustomSys.HorizCp1 = "Gone"; }, "Invalid Control Point",
         "There are invalic cp names! Please select again or uncheck 'Active'!"},
        {"one point twice", [](HRCustomSysDialogTest& f) { f.def.CustomSys.HorizCp2 = "H1"; },
         "Invalid Horizontal Input", "Both horizontal cp point to the same node! This is irregular!"},
        {"two points at one place",
         [](HRCustomSysDialogTest& f) {
             // H1b has another name but the same place as H1 (3, 0.1), so comparing names would
             // not find the clash; the positions have to be compared.
             addFacePoint(f.compo->segment(1), 1, "H1b", 3, 0.1, 0.0, 0.4);
             f.def.CustomSys.HorizCp2 = "H1b";
         },
         "Invalid Horizontal Input", "Both horizontal cp point to the same node! This is irregular!"},
        {"no SetOut",
         [](HRCustomSysDialogTest& f) {
             f.compo->segment(1)->removeSegState(f.compo->segment(1)->findSegState("SetOut"));
         },
         "Internal error!!", "!segState, internal error!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Rebuilds the line for each row, since a row may add a point or remove SetOut and the
        // next one must not inherit that. The definition is reset for the same reason.
        SetUp();
        def = HRShimDef();
        def.CustomSys.HorizCp1 = "H1";
        c.setUp(*this);
        const HRShimDef before = def;
        AiPromptScript script(failOnPrompt);
        script.answer(AiPrompt_Message, 5100);
        // The first OK is refused, so the third step still runs in the open dialog and can look at
        // def. The second tick switches Active off again, and OK then goes through without a valid
        // system, which ends the run.
        EXPECT_EQ(run({tickActive(), guiTest::pressStep(wxID_OK),
                       [&](wxDialog&) {
                           EXPECT_EQ(def.CustomSys.Active, 0) << "nothing taken";
                           EXPECT_STREQ(def.CustomSys.HorizCp2.text(), before.CustomSys.HorizCp2.text());
                       },
                       tickActive(), guiTest::pressStep(wxID_OK)}),
                  wxID_OK);
        EXPECT_EQ(script.remaining(), 0);
        ASSERT_EQ(script.captions().count(-1), 1);
        EXPECT_STREQ(script.captions().first()->text.text(), c.title);
        EXPECT_STREQ(script.shown().first()->text.text(), c.text);
        // With a tolerance of 0.0 the origin must still be exactly the default, even after the OK
        // that was accepted.
        hrtest::expectNear(def.CustomSys.LocSystem3D.origin, AiPoint3D(), 0.0);
    }
}

TEST_F(HRCustomSysDialogTest, ChoosingTheShimSegmentOffersThatSegmentsJointPoints) {
    std::vector<std::string> before, after;
    // Active from the start, so the point combos can be used without a tick.
    def.CustomSys.Active = 1;
    EXPECT_EQ(run({[&](wxDialog& d) {
                       before = itemsOf(combo(d, "CustomCombo_Cp"));
                       // Switches the shims from S2 to S3, which refills the point lists at once.
                       // The picks below therefore have to come after it, as their indices count
                       // in the new list.
                       guiTest::selectComboItem(combo(d, "KeyWord_ReportSeg"), 0);
                       after = itemsOf(combo(d, "CustomCombo_Cp"));
                       guiTest::selectComboItem(combo(d, "CustomCombo_Cp1"), 0);
                       guiTest::selectComboItem(combo(d, "CustomCombo_Cp2"), 1);
                       guiTest::selectComboItem(combo(d, "CustomCombo_Cp"), 2);
                   },
                   guiTest::pressStep(wxID_OK)}),
              wxID_OK);
    EXPECT_EQ(before, (std::vector<std::string>{"H1", "H2", "T"}));
    EXPECT_EQ(after, (std::vector<std::string>{"N1", "N2", "N3"})) << "the new segment's start face";
    EXPECT_EQ(def.ShimOnSegNewOrBridge, 0);
    // N1 (-1, 0) to N2 (1, 0) on S3's start face; origin at N3 (0, 1).
    hrtest::expectNear(def.CustomSys.LocSystem3D.dirY, AiPoint3D(0, 1, 0), 1e-9);
    hrtest::expectNear(def.CustomSys.LocSystem3D.origin, AiPoint3D(0, 0, 1), 1e-9);
}
