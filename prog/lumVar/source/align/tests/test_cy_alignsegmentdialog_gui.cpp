#include "ai_valuectrls.h"
#include "align/cy_alignsegmentdialog.h"
#include "gui_harness.h"
#include "model/cy_finsegment.h"
#include "model/cy_llprep.h"
#include "model/cy_settings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A segment from x = 0 to 3, identity joint systems; control points A (y 0) and B (y 1, 1 higher: 45 degrees) at
// the start joint and one point E at the end joint; the start joint has only the hint "Cent".
struct Segment {
    Segment() : seg(3.0, 1, 2) {
        seg.m_name = "S2";
        seg.m_sysCCStart = CPLocSystem3D();
        seg.m_sysCCEnd = CPLocSystem3D();
        seg.m_sysCCEnd.origin = AiPoint3D(3.0, 0.0, 0.0);
        addCp("A", 0, 0.0, 1.0);
        addCp("B", 0, 1.0, 2.0);
        addCp("E", 1, 0.0, 1.0);
        CYTopoHint* cent = seg.m_topoHintsStart.appendNew();
        cent->m_name = "Cent";
        cent->m_posGlobal = AiPoint3D(0.0, 0.1, 0.2);
    }
    void addCp(const char* name, int side, double y, double z) {
        ControlPoint3D* cp = seg.sub(0).m_cps.appendNew();
        cp->m_name = name;
        cp->m_segPos = side;
        cp->m_posGlobal = AiPoint3D(3.0 * side, y, z);
    }
    FinSegment seg;
    CYSettings settings;
    AiSizePos sizePos;
};

AlignSegmentDialog& dialogOf(wxDialog& d) {
    return static_cast<AlignSegmentDialog&>(d);
}

std::vector<std::string> items(wxDialog& d, const char* name) {
    std::vector<std::string> out;
    wxComboBox* combo = dialogOf(d).findComboBoxCtrl(name);
    for (unsigned int i = 0; combo && i < combo->GetCount(); ++i)
        out.push_back(combo->GetString(i).ToStdString());
    return out;
}

// As the long-line preparation dialog opens it.
int run(AlignSegmentDialog& dialog, const std::vector<guiTest::Step>& steps) {
    int result = guiTest::kLeftOpen;
    guiTest::driveModal(steps, [&] { result = runAiModalDialog(dialog); });
    return result;
}

std::string value(wxTextCtrl* text) {
    return text->GetValue().ToStdString();
}

} // namespace

TEST(AlignSegmentDialogGui, OffersWhatTheJointHasAndEvaluatesEachChoice) {
    Segment s;
    AlignSegmentDialog dialog(guiTest::hostFrame(), &s.seg, 0, &s.settings, AIString("Sequence: LL1"), &s.sizePos);
    // stored kinds the joint cannot give open as none; an unknown point gives way to the joint's first
    dialog.m_align.m_rotType = CYJointBHRotType_ByCSSurface;
    dialog.m_align.m_transActive = CYBHPlaneMode_ByCp;
    dialog.m_align.m_cpTransName = "Gone";
    dialog.m_align.m_cpRotName1 = "B";
    std::vector<std::string> rotTypes, transTypes, cps;
    std::string openRot, openTrans, rot45, trans;
    wxColour openRotColour, rot45Colour;
    const int result =
        run(dialog, {[&](wxDialog& d) {
                         rotTypes = items(d, "HACrossActive");
                         transTypes = items(d, "HATransActive");
                         cps = items(d, "HAComboItCp1");
                         openRot = value(dialogOf(d).rotText());
                         openTrans = value(dialogOf(d).transText());
                         openRotColour = dialogOf(d).rotText()->GetBackgroundColour();
                     },
                     [&](wxDialog& d) {
                         guiTest::selectComboItem(dialogOf(d).findComboBoxCtrl("HACrossActive"), 1); // Rotate
                         guiTest::selectComboItem(dialogOf(d).findComboBoxCtrl("HAComboItCp2"), 0);  // A: B to A
                         rot45 = value(dialogOf(d).rotText());
                         rot45Colour = dialogOf(d).rotText()->GetBackgroundColour();
                         guiTest::selectComboItem(dialogOf(d).findComboBoxCtrl("HATransActive"), 2); // ByCSSurface
                         trans = value(dialogOf(d).transText());
                     },
                     [](wxDialog& d) { guiTest::saveScreenshot(&d, "lumvar_alignsettings.png"); },
                     [](wxDialog& d) { guiTest::pressButton(&d, wxID_OK); }});
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(rotTypes, (std::vector<std::string>{"None", "Rotate"})) << "no F0 and F1 at this joint";
    EXPECT_EQ(transTypes, (std::vector<std::string>{"Inactive", "ByCp", "ByCSSurface"}));
    EXPECT_EQ(cps, (std::vector<std::string>{"A", "B"})) << "only the joint's own points";
    EXPECT_EQ(openRot, "Rotation: unused");
    EXPECT_EQ(openRotColour, wxColour(180, 180, 180));
    EXPECT_EQ(openTrans, "Translation:  vector y 0.0000 z 1.0000") << "A stood in for the unknown point";
    EXPECT_EQ(rot45, "Rotation:  45.000 Deg");
    EXPECT_EQ(rot45Colour, wxColour(150, 255, 150));
    EXPECT_EQ(trans, "Translation:  vector y 0.1000 z 0.2000");
    EXPECT_EQ(dialog.m_align.m_rotType, CYJointBHRotType_Rotate);
    EXPECT_STREQ(dialog.m_align.m_cpRotName1.text(), "B");
    EXPECT_STREQ(dialog.m_align.m_cpRotName2.text(), "A");
    EXPECT_NEAR(dialog.m_align.m_rotRad, kCpPi / 4.0, 1e-12);
    EXPECT_EQ(dialog.m_align.m_transActive, CYBHPlaneMode_ByCSSurface);
    EXPECT_DOUBLE_EQ(dialog.m_align.m_y, 0.1);
    EXPECT_GT(s.sizePos.width, 0) << "the caller's record keeps the size";
}

TEST(AlignSegmentDialogGui, AJointWithoutControlPointsLeavesRotateAndByCpRed) {
    Segment s;
    s.seg.sub(0).m_cps.clear();
    s.seg.m_topoHintsStart.clear();
    AlignSegmentDialog dialog(guiTest::hostFrame(), &s.seg, 1, &s.settings, AIString(), &s.sizePos);
    dialog.m_align.m_rotType = CYJointBHRotType_Rotate;
    dialog.m_align.m_cpRotName1 = "A";
    dialog.m_align.m_transActive = CYBHPlaneMode_ByCp;
    dialog.m_align.m_cpTransName = "A";
    dialog.m_align.m_rotRad = 0.5;
    wxColour rotColour, transColour;
    std::string rot;
    EXPECT_EQ(run(dialog, {[&](wxDialog& d) {
                               rot = value(dialogOf(d).rotText());
                               rotColour = dialogOf(d).rotText()->GetBackgroundColour();
                               transColour = dialogOf(d).transText()->GetBackgroundColour();
                           },
                           [](wxDialog& d) { guiTest::pressButton(&d, wxID_OK); }}),
              wxID_OK);
    EXPECT_EQ(rot, "Rotation: unknown cp '' unknown cp ''");
    EXPECT_EQ(rotColour, wxColour(255, 150, 150));
    EXPECT_EQ(transColour, wxColour(255, 150, 150));
    EXPECT_TRUE(dialog.m_align.m_cpRotName1.isEmpty());
    EXPECT_DOUBLE_EQ(dialog.m_align.m_rotRad, 0.5) << "a failed evaluation keeps the angle";
}
