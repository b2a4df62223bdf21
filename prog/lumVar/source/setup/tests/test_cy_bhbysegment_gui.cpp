/*
 * Drives CYBHBySegmentDialog through its combo boxes and buttons and checks what it shows and what
 * it stores. The dialog works on either a joint bulkhead or a mould, with null for the other, and
 * takes the segment list and settings besides. Two tests build the layout and run it modally, with
 * steps that act on the open dialog one after another; the last calls the alignment and the
 * acceptance directly. Message boxes are answered by an AiPromptScript, whose recorded captions
 * and texts are compared afterwards.
 */
#include "ai_prompt.h"
#include "ai_valuectrls.h"
#include "gui_harness.h"
#include "model/cy_settings.h"
#include "setup/cy_bhbysegment.h"
#include "setup/tests/cy_bhbyseg_testdata.h"
#include "setup/tests/cy_mouldsetup_testkit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The modal steps receive a plain wxDialog. The cast is not checked at run time, so these helpers
// may be used just with steps run on a CYBHBySegmentDialog.
CYBHBySegmentDialog& bhDialog(wxDialog& d) {
    return static_cast<CYBHBySegmentDialog&>(d);
}

// A combo box that does not exist gives an empty list, the same as one without entries.
std::vector<std::string> comboItems(wxDialog& d, const char* name) {
    std::vector<std::string> items;
    AiComboBoxCtrl* combo = bhDialog(d).findComboBoxCtrl(name);
    if (combo)
        for (unsigned i = 0; i < combo->GetCount(); ++i)
            items.push_back(combo->GetString(i).ToStdString());
    return items;
}

// A missing combo box counts as disabled.
bool isEnabled(wxDialog& d, const char* name) {
    AiComboBoxCtrl* combo = bhDialog(d).findComboBoxCtrl(name);
    return combo && combo->IsEnabled();
}

// The search is case-sensitive. A failed ASSERT leaves this helper alone and not the calling step,
// which goes on with the old selection.
void select(wxDialog& d, const char* name, const char* text) {
    AiComboBoxCtrl* combo = bhDialog(d).findComboBoxCtrl(name);
    ASSERT_TRUE(combo) << name;
    const int index = combo->FindString(text, true);
    ASSERT_GE(index, 0) << text;
    guiTest::selectComboItem(combo, index);
}

// Compares the three colour channels and leaves alpha out.
bool sameColour(const wxColour& a, const wxColour& b) {
    return a.Red() == b.Red() && a.Green() == b.Green() && a.Blue() == b.Blue();
}

// One cast segment S3 (stations 100 to 103.5) with the points of the cross-fall example at its end joint, one
// segment not yet cast.
struct Segments {
    Segments() {
        FinSegment* seg = addCastSegment(list, 3, "S3", 100.0, 103.5);
        addCp(seg, 0, "A", 1, AiPoint3D(0, 0.0, 0.0));
        addCp(seg, 0, "B", 1, AiPoint3D(0, -2.0, -0.1));
        addCp(seg, 0, "Twin", 1, AiPoint3D(0.4, 0.0, 0.0));
        addCp(seg, 0, "T", 1, AiPoint3D(0, 1.0, -0.5));
        // This state is too early for the dialog to offer the segment, so S4 must be absent from
        // the name list.
        addCastSegment(list, 4, "S4", 103.5, 107.0)->m_state = FinSegState_PreCastSurvey;
        // Gives translation texts with three decimals, such as "1.000".
        settings.NumberOfDigits = 3;
    }
    FinSegmentList list;
    CYSettings settings;
};

} // namespace

// Without cast segments only "No Segment" is offered, everything else is off, both lines are unused and OK closes.
TEST(CYBHBySegmentGui, NothingCastYet) {
    FinSegmentList none;
    CYSettings settings;
    CYJointBulkhead bh;
    // A marker point: closing with OK and no segment chosen must not clear or replace what the
    // bulkhead already holds.
    bh.m_points.append("Keep", AiPoint3D(1, 2, 3));
    CYBHBySegmentDialog dialog(guiTest::hostFrame(), &bh, nullptr, &none, &settings);
    dialog.buildLayout();
    const int result = guiTest::runModal(
        dialog, {[&](wxDialog& d) {
            EXPECT_EQ(comboItems(d, "BHSegName_Name"), std::vector<std::string>{"No Segment"});
            EXPECT_EQ(comboItems(d, "BHSegDirName"), (std::vector<std::string>{"Lower station", "Higher station"}));
            for (const char* name :
                 {"BHSegDirName", "HACrossActive", "HATransActive", "HAComboItCp1", "HAComboItCp2", "HAComboItTra"})
                EXPECT_FALSE(isEnabled(d, name)) << name;
            EXPECT_EQ(bhDialog(d).rotationText()->GetValue(), "Rotation: unused");
            EXPECT_EQ(bhDialog(d).translationText()->GetValue(), "Translation: unused");
            EXPECT_TRUE(sameColour(bhDialog(d).rotationText()->GetBackgroundColour(), wxColour(180, 180, 180)));
            guiTest::pressButton(&d, wxID_OK);
        }});
    EXPECT_EQ(result, wxID_OK);
    ASSERT_EQ(bh.m_points.count(), 1) << "no segment keeps the points";
}

// A mould defined by the segment S3 offers its stations and points; the cross-fall example resolves to 2.862
// degrees, the definition and points reach the mould on OK.
TEST(CYBHBySegmentGui, ChooseSegmentAndAlign) {
    Segments s;
    CYMould mould;
    mould.m_bulkheadBySeg.m_segDir = 1;
    mould.m_bulkheadBySeg.m_segName = "Seg03_S3";
    CYBHBySegmentDialog dialog(guiTest::hostFrame(), nullptr, &mould, &s.list, &s.settings);
    dialog.buildLayout();
    AiPromptScript script(failTest);
    const int result = guiTest::runModal(
        dialog,
        {[&](wxDialog& d) {
             EXPECT_EQ(comboItems(d, "BHSegName_Name"), (std::vector<std::string>{"No Segment", "Seg03_S3"}));
             select(d, "BHSegName_Name", "Seg03_S3");
             EXPECT_EQ(comboItems(d, "BHSegDirName"), (std::vector<std::string>{"Sta 100.0", "Sta 103.5"}));
             EXPECT_TRUE(isEnabled(d, "HACrossActive"));
             // The point boxes are filled as soon as the segment is known but stay disabled until
             // a rotation by points is chosen.
             EXPECT_FALSE(isEnabled(d, "HAComboItCp1"));
             EXPECT_EQ(comboItems(d, "HAComboItCp1"), (std::vector<std::string>{"A", "B", "Twin", "T"}));
             select(d, "HACrossActive", "Rotate");
             EXPECT_TRUE(isEnabled(d, "HAComboItCp1"));
             // The first point was never chosen and stands at A, the first entry. A to B then has
             // the slope -0.1 / -2.0 = 0.05, which is 2.862 degrees.
             select(d, "HAComboItCp2", "B");
             EXPECT_EQ(bhDialog(d).rotationText()->GetValue(), "Rotation:  2.862 Deg");
             EXPECT_TRUE(sameColour(bhDialog(d).rotationText()->GetBackgroundColour(), wxColour(150, 255, 150)));
             select(d, "HATransActive", "ByCp");
             select(d, "HAComboItTra", "T");
             EXPECT_EQ(bhDialog(d).translationText()->GetValue(), "Translation:  vector y 1.000 z -0.500");
         },
         [&](wxDialog& d) {
             d.SetSize(aiScaledSize(620, 330));
             d.Layout();
             d.Update();
             guiTest::flushEvents();
             guiTest::saveScreenshot(&d, "lv_bh_by_segment.png");
         },
         [&](wxDialog& d) {
             // Two points at one place in the joint plane give no cross-fall; OK is refused.
             select(d, "HAComboItCp2", "Twin");
             EXPECT_EQ(bhDialog(d).rotationText()->GetValue(), "Rotation: singularity, same points");
             EXPECT_TRUE(sameColour(bhDialog(d).rotationText()->GetBackgroundColour(), wxColour(255, 150, 150)));
             // The answer must be queued before the button is pressed, because the refused OK
             // brings up the message box. The dialog stays open afterwards, so the same step can
             // correct the point and press OK again.
             script.answer(AiPrompt_Message, wxID_OK);
             guiTest::pressButton(&d, wxID_OK);
             select(d, "HAComboItCp2", "B");
             // Moves the translation from T to B, so the stored points can be told from those of
             // the first step: B has to end at the origin of the joint plane.
             select(d, "HAComboItTra", "B");
             guiTest::pressButton(&d, wxID_OK);
         }});
    EXPECT_EQ(result, wxID_OK);
    // One message in total: the second OK went through without a prompt.
    ASSERT_EQ(script.captions().count(-1), 1);
    EXPECT_STREQ(script.captions().first()->text.text(), "Invalid Rotation");
    EXPECT_STREQ(script.shown().first()->text.text(), "Please resolve the error in rotational alignment!");
    EXPECT_STREQ(mould.m_bulkheadBySeg.m_segName.text(), "Seg03_S3");
    EXPECT_STREQ(mould.m_bulkheadBySeg.m_segNameText.text(), "Seg03_S3 St: 103.5");
    EXPECT_STREQ(mould.m_bulkheadBySeg.m_jointBHAlign.m_cpTransName.text(), "B");
    EXPECT_NEAR(mould.m_bulkheadBySeg.m_jointBHAlign.m_rotRad, 0.04996, 1e-5);
    // The mould receives the whole set of control points, including Twin and T, which the final
    // alignment does not use.
    ASSERT_EQ(mould.m_mouldPoints.count(), 4);
    const CYNamedPoint* b = mould.m_mouldPoints.find("B");
    EXPECT_NEAR(b->m_pos.y, 0.0, 1e-12);
    EXPECT_NEAR(b->m_pos.z, 0.0, 1e-12);
}

// A translation point that names no control point is refused once the rotation is resolved (here unused); the
// definition reaches the record all the same, as the openers drop it unless OK.
TEST(CYBHBySegmentGui, UnknownTranslationPointRefusesOK) {
    Segments s;
    CYJointBulkhead bh;
    bh.m_bulkheadBySeg.m_segName = "Seg03_S3";
    bh.m_bulkheadBySeg.m_segDir = 1;
    bh.m_bulkheadBySeg.m_jointBHAlign.m_transActive = CYBHPlaneMode_ByCp;
    // The name survives because no layout is built and no choice is made here;
    // cyBHAlignmentChoices would put the first point of the joint in its place.
    bh.m_bulkheadBySeg.m_jointBHAlign.m_cpTransName = "Gone";
    CYBHBySegmentDialog dialog(guiTest::hostFrame(), &bh, nullptr, &s.list, &s.settings);
    // Has to run before lastResult is read. An unused rotation does not block acceptance, so the
    // unresolved translation is what gets reported.
    dialog.computeAlignment();
    EXPECT_EQ(dialog.lastResult().m_rotStatus, CYBHAlign_Unused);
    EXPECT_EQ(dialog.lastResult().m_transStatus, CYBHAlign_Unresolved);
    EXPECT_STREQ(dialog.lastResult().m_transText.text(), "Translation: unknown cp 'Gone'");
    AiPromptScript script(failTest);
    script.answer(AiPrompt_Message, wxID_OK);
    EXPECT_FALSE(dialog.acceptDialog());
    // Nothing left in the script means the queued answer was used, so the refusal did show its
    // message.
    EXPECT_EQ(script.remaining(), 0);
    EXPECT_STREQ(script.captions().first()->text.text(), "Invalid Translation");
    EXPECT_STREQ(script.shown().first()->text.text(), "Please resolve the error in translational alignment!");
    EXPECT_STREQ(bh.m_bulkheadBySeg.m_segNameText.text(), "Seg03_S3 St: 103.5");
}
