#include "align/cy_jointbhaligndialog.h"
#include "align/tests/cy_setalign_fixture.h"

namespace {

CYJointMouldCpList jointCps(std::initializer_list<std::tuple<const char*, double, double>> points) {
    CYJointMouldCpList list;
    for (const auto& p : points) {
        CYJointMouldCp* cp = list.appendNew();
        cp->m_name = std::get<0>(p);
        cp->m_y = std::get<1>(p);
        cp->m_z = std::get<2>(p);
    }
    return list;
}

CYTopoHintList hints(std::initializer_list<const char*> names) {
    CYTopoHintList list;
    for (const char* name : names) {
        CYTopoHint* h = list.appendNew();
        h->m_name = name;
        h->m_posLocal = AiPoint3D(0.0, name[0] == 'C' ? 0.1 : (name[1] == '0' ? -1.0 : 1.0), 0.3);
    }
    return list;
}

AiComboBoxCtrl* choice(wxDialog& d, const char* name) {
    return static_cast<CYJointBHAlignDialog&>(d).findComboBoxCtrl(name);
}

} // namespace

TEST(JointBHAlignDialog, ChoicesAndTheirComputation) {
    const CYJointMouldCpList cps = jointCps({{"K1", -1.0, 0.2}, {"K2", 1.0, 0.4}, {"K3", -1.0, 0.2}});
    struct Case {
        const char* what;
        int type;  // item index chosen
        int trans; // item index chosen
        int cp1, cp2, tra;
        bool accepted;
        const char* caption; // of the refusal
        double rotRad, y, z;
    } cases[] = {
        {"nothing active writes zeros", 0, 0, 0, 0, 0, true, "", 0.0, 0.0, 0.0},
        {"rotate by two points", 1, 1, 0, 1, 1, true, "", std::asin(0.2 / std::sqrt(4.04)), 1.0, 0.4},
        {"the same place twice", 1, 0, 0, 2, 0, false, "Error on 'Rotate'", 0, 0, 0},
        {"align to front leaves the angle to the pane", 2, 2, 0, 0, 0, true, "", 0.0, 0.1, 0.3},
        {"joint surface", 3, 0, 0, 0, 0, true, "", std::asin(0.0), 0.0, 0.0},
    };
    AlignProject project;
    const CYTopoHintList points = hints({"Cent", "F0", "F1"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CYJointBHAlign target;
        target.m_y = 9.0;
        target.m_z = 9.0;
        target.m_rotRad = 9.0;
        CYJointBHAlignDialog dialog(guiTest::hostFrame(), &target, &cps, &points, &project.model.m_settings);
        dialog.buildLayout();
        AiPromptScript script(failTest);
        if (!c.accepted)
            script.answer(AiPrompt_Message, 5100);
        const int result = guiTest::runModal(dialog, {[&](wxDialog& d) {
                                                 guiTest::selectComboItem(choice(d, "HACrossActive"), c.type);
                                                 guiTest::selectComboItem(choice(d, "HATransActive"), c.trans);
                                                 EXPECT_EQ(choice(d, "HAComboItCp1")->IsEnabled(), c.type == 1);
                                                 EXPECT_EQ(choice(d, "HAComboItTra")->IsEnabled(), c.trans == 1);
                                                 guiTest::selectComboItem(choice(d, "HAComboItCp1"), c.cp1);
                                                 guiTest::selectComboItem(choice(d, "HAComboItCp2"), c.cp2);
                                                 guiTest::selectComboItem(choice(d, "HAComboItTra"), c.tra);
                                                 if (c.type == 1 && c.trans == 1) {
                                                     guiTest::flushEvents();
                                                     guiTest::saveScreenshot(&d, "lumvar_align_jointbh.png");
                                                 }
                                                 guiTest::pressButton(&d, wxID_OK);
                                                 if (!c.accepted)
                                                     guiTest::pressCloseBox(&d);
                                             }});
        EXPECT_EQ(result, c.accepted ? wxID_OK : wxID_CANCEL);
        EXPECT_EQ(script.remaining(), 0);
        if (!c.accepted) {
            EXPECT_STREQ(script.captions().first()->text.text(), c.caption);
            EXPECT_EQ(target.m_rotRad, 9.0);
            EXPECT_EQ(target.m_rotType, CYJointBHRotType_None);
            continue;
        }
        EXPECT_EQ(target.m_rotType, c.type);
        EXPECT_EQ(target.m_transActive, c.trans);
        EXPECT_NEAR(target.m_rotRad, c.rotRad, 1e-12);
        EXPECT_NEAR(target.m_y, c.y, 1e-12);
        EXPECT_NEAR(target.m_z, c.z, 1e-12);
        if (c.type == 1) {
            EXPECT_EQ(target.m_cpRotName1, "K1");
            EXPECT_EQ(target.m_cpRotName2, "K2");
            EXPECT_EQ(target.m_cpTransName, "K2");
        }
    }
}

TEST(JointBHAlignDialog, WhatTheJointOffers) {
    AlignProject project;
    const CYJointMouldCpList none;
    const CYTopoHintList bare = hints({"F0"});
    CYJointBHAlign target;
    target.m_rotType = CYJointBHRotType_Rotate;
    target.m_transActive = CYBHPlaneMode_ByCp;
    CYJointBHAlignDialog dialog(guiTest::hostFrame(), &target, &none, &bare, &project.model.m_settings);
    dialog.buildLayout();
    AiPromptScript script(failTest);
    script.answer(AiPrompt_Message, 5100);
    guiTest::runModal(dialog, {[](wxDialog& d) {
                          EXPECT_EQ(choice(d, "HACrossActive")->getItemCount(), 3);
                          EXPECT_EQ(choice(d, "HATransActive")->getItemCount(), 2);
                          // No point at the joint: the choice holds only the library's placeholder.
                          EXPECT_EQ(choice(d, "HAComboItCp1")->getItemCount(), 1);
                          EXPECT_STREQ(choice(d, "HAComboItCp1")->getSelectedText().text(), "undefined");
                          EXPECT_TRUE(choice(d, "HAComboItCp1")->IsEnabled());
                          guiTest::pressButton(&d, wxID_OK);
                          guiTest::pressCloseBox(&d);
                      }});
    EXPECT_STREQ(script.captions().first()->text.text(), "Unable to find control point");
    EXPECT_EQ(target.m_rotType, CYJointBHRotType_Rotate);
}
