#include "ai_grid.h"
#include "ai_prompt.h"
#include "ai_valuectrls.h"
#include "align/cy_globpointssystemdialog.h"
#include "align/tests/cy_llprep_fixture.h"
#include "gui_harness.h"

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

CYGlobalPointsSystemDialog& systemOf(wxDialog& d) {
    return static_cast<CYGlobalPointsSystemDialog&>(d);
}

// As the frame's command opens it: the layout built, shown modally.
int runSystem(CYGlobalPointsSystemDialog& dialog, const std::vector<guiTest::Step>& steps) {
    int result = guiTest::kLeftOpen;
    guiTest::driveModal(steps, [&] {
        dialog.buildLayout();
        result = dialog.ShowModal();
    });
    return result;
}

std::vector<std::string> cells(AiGrid* grid) {
    std::vector<std::string> out;
    for (int col = 0; col < 3; ++col)
        out.push_back(grid->GetCellValue(0, col).ToStdString());
    return out;
}

void typeAngle(wxDialog& d, const char* name, const char* text) {
    AiDoubleTxtCtrl* ctrl = systemOf(d).findCtrl(name)->asDoubleTxtCtrl();
    guiTest::setText(ctrl, text);
    guiTest::loseFocus(ctrl);
}

void expectVecNear(const AiPoint3D& a, const AiPoint3D& b) {
    EXPECT_NEAR(a.x, b.x, 1e-12);
    EXPECT_NEAR(a.y, b.y, 1e-12);
    EXPECT_NEAR(a.z, b.z, 1e-12);
}

} // namespace

TEST(GlobalPointsSystemDialogGui, UntouchedCellsKeepTheOriginEditedOnesAreReadInTheProjectsUnits) {
    CYLLPrepFixture f;
    f.model.m_settings.TypeOfUnits = CYUnits_Millimetres;
    const AiPoint3D origin(1.23456789, 2.0, -0.5);
    f.model.m_globPointsSystem.m_sys.origin = origin;
    f.model.m_globPointsSystem.m_inputWithPrecamber = 1;

    // OK without an edit: nothing changes, not even by the rounding of the cells
    CYGlobalPointsSystemDialog unchanged(guiTest::hostFrame(), &f.model);
    std::vector<std::string> shown;
    EXPECT_EQ(runSystem(unchanged, {[&](wxDialog& d) {
                            shown = cells(systemOf(d).posGrid());
                            guiTest::pressButton(&d, wxID_OK);
                        }}),
              wxID_OK);
    EXPECT_EQ(shown, (std::vector<std::string>{"1234.5679", "2000.0000", "-500.0000"}));
    EXPECT_EQ(f.model.m_globPointsSystem.m_sys.origin.x, origin.x);
    EXPECT_EQ(f.model.m_globPointsSystem.m_inputWithPrecamber, 1);

    CYGlobalPointsSystemDialog dialog(guiTest::hostFrame(), &f.model);
    AiPromptScript script(guiTest::failOnPrompt);
    script.answer(AiPrompt_Message, wxID_OK);
    const int result = runSystem(dialog, {[](wxDialog& d) {
                                              guiTest::clickCheckBox(systemOf(d).findCheckCtrl("Active"));
                                              guiTest::clickCheckBox(systemOf(d).findCheckCtrl("inputWithPrecamber"));
                                              typeAngle(d, "AlfDeg", "30");
                                              typeAngle(d, "BetDeg", "10");
                                              typeAngle(d, "GamDeg", "400"); // held at the limit
                                              AiGrid* grid = systemOf(d).posGrid();
                                              grid->SetCellValue(0, 0, "12abc");
                                              guiTest::pressButton(&d, wxID_OK); // refused
                                              grid->SetCellValue(0, 0, "2500");
                                              grid->SetCellValue(0, 2, "");
                                          },
                                          [](wxDialog& d) { guiTest::pressButton(&d, wxID_OK); }});
    EXPECT_EQ(result, wxID_OK);
    ASSERT_NE(script.shown().first(), nullptr);
    EXPECT_STREQ(script.shown().first()->text.text(), "Cell 'X' of the position holds no number: '12abc'");
    const CYGlobPointsSystem& sys = f.model.m_globPointsSystem;
    EXPECT_EQ(sys.m_mode, CYGlobPointsMode_Active);
    EXPECT_EQ(sys.m_inputWithPrecamber, 0) << "the two boxes are independent";
    EXPECT_DOUBLE_EQ(sys.m_alfDeg, 30.0);
    EXPECT_DOUBLE_EQ(sys.m_gamDeg, 360.0);
    EXPECT_DOUBLE_EQ(sys.m_sys.origin.x, 2.5);
    EXPECT_EQ(sys.m_sys.origin.y, origin.y);
    EXPECT_EQ(sys.m_sys.origin.z, 0.0) << "an emptied cell";
    // orthonormal axes, those of the angles
    CYGlobPointsSystem expected = sys;
    expected.updateAxes();
    expectVecNear(sys.m_sys.dirY, expected.m_sys.dirY);
    expectVecNear(sys.m_sys.dirZ, expected.m_sys.dirZ);
    EXPECT_NEAR(cpVecDot(sys.m_sys.dirY, sys.m_sys.dirZ), 0.0, 1e-12);
    EXPECT_NEAR(cpVecLength(sys.m_sys.dirY), 1.0, 1e-12);
    EXPECT_NEAR(cpVecLength(sys.m_sys.dirZ), 1.0, 1e-12);
    EXPECT_NEAR(sys.m_sys.dirY.x, -std::sin(kCpPi / 6.0) * std::cos(kCpPi / 18.0), 1e-12);

    // Cancel leaves the project's system
    CYGlobalPointsSystemDialog cancelled(guiTest::hostFrame(), &f.model);
    EXPECT_EQ(runSystem(cancelled, {[](wxDialog& d) {
                            typeAngle(d, "AlfDeg", "5");
                            guiTest::pressButton(&d, wxID_CANCEL);
                        }}),
              wxID_CANCEL);
    EXPECT_DOUBLE_EQ(f.model.m_globPointsSystem.m_alfDeg, 30.0);

    CYCumulData reopened;
    CYTestHistory history;
    reopened.m_history = &history;
    std::string message;
    ASSERT_TRUE(cyTestReopen(f.model, reopened, message)) << message;
    EXPECT_EQ(cyTestProjectText(reopened), cyTestProjectText(f.model));
    EXPECT_DOUBLE_EQ(reopened.m_globPointsSystem.m_sys.origin.x, 2.5);
}

// Each cell of the position clicked and typed on the display's keyboard, Return after each, twice: every edit keeps
// its first key, and the project file holds what was typed.
TEST(GlobalPointsSystemDialogGui, TypedCellsReachTheProjectFileWhole) {
    CYLLPrepFixture f;
    f.model.m_settings.TypeOfUnits = CYUnits_Metres;
    const char* const typed[2][3] = {{"345", "2.5", "678"}, {"12", "2,5", "-7"}};
    const AiPoint3D expected[2] = {AiPoint3D(345.0, 2.5, 678.0), AiPoint3D(12.0, 2.5, -7.0)};
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        CYGlobalPointsSystemDialog dialog(guiTest::hostFrame(), &f.model);
        const int result = runSystem(
            dialog, {[&](wxDialog& d) {
                         if (round == 0)
                             guiTest::clickCheckBox(systemOf(d).findCheckCtrl("Active"));
                         AiGrid* grid = systemOf(d).posGrid();
                         for (int col = 0; col < 3; ++col) {
                             guiTest::clickGridCell(grid, 0, col);
                             guiTest::keyboardType(grid->GetGridWindow(), typed[round][col]);
                             guiTest::keyboardChord(wxWindow::FindFocus(), {XK_Return});
                         }
                         EXPECT_EQ(cells(grid), (std::vector<std::string>{typed[round][0], "2.5", typed[round][2]}));
                     },
                     [](wxDialog& d) { guiTest::pressButton(&d, wxID_OK); }});
        EXPECT_EQ(result, wxID_OK);
        expectVecNear(f.model.m_globPointsSystem.m_sys.origin, expected[round]);
    }
    const std::string text = cyTestProjectText(f.model);
    const size_t at = text.find("<SysPos", text.find("<GlobPointsSystem"));
    ASSERT_NE(at, std::string::npos);
    EXPECT_EQ(text.substr(at, 50), "<SysPos x='12.000000' y='2.500000' z='-7.000000'/>");
}
