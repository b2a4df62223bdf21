/*
 * Runs the grid that edits a local coordinate system, and two dialogs around such entries: one
 * takes an origin and two directions, the other takes points from which the directions follow.
 * Typed texts reach the system through readSystem or a dialog's 5100 button, and showSystem writes
 * the system back as texts. A refused entry must leave the system bit for bit as it was. The
 * dialogs get their system, settings and fixed flag before buildLayout, and their grid is used
 * only after it.
 */
#include "ai_prompt.h"
#include "gui_harness.h"
#include "setup/cy_sysgrid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace {

// A turned, slightly odd system: nothing in it is a round number.
CPLocSystem3D turnedSystem() {
    // The two directions are not quite square to each other (their dot product is 0.0002), so the
    // builder has to correct them, and the result has more digits than the cells show.
    CPLocSystem3D sys;
    cySystemFromDirections(AiPoint3D(12.3456789, -4.56789, 0.987654321), AiPoint3D(0.8, 0.6, 0.01),
                           AiPoint3D(-0.6, 0.8, 0.02), false, sys);
    return sys;
}

bool sameBits(const CPLocSystem3D& a, const CPLocSystem3D& b) {
    // Comparing bytes counts a change in the last bit, or -0.0 in place of 0.0, as a difference.
    return std::memcmp(&a, &b, sizeof(a)) == 0;
}

void setRow(wxGrid* g, int row, const char* x, const char* y, const char* z) {
    g->SetCellValue(row, 0, x);
    g->SetCellValue(row, 1, y);
    g->SetCellValue(row, 2, z);
}

} // namespace

TEST(CYSysGridGui, UnchangedTextsKeepTheSystemBitForBitAtAnyDecimals) {
    // Few decimals make a reparse visible: with 0 digits a Dir X of about (0.8, 0.6, 0.01) rounds
    // to 1, 1, 0, and reading that back would turn the system by some 8 degrees. Unchanged texts
    // must therefore give the exact values behind them.
    for (int digits : {0, 2, 4, 8}) {
        SCOPED_TRACE(digits);
        CYSettings s;
        s.NumberOfDigits = digits;
        s.TypeOfUnits = CYUnits_Millimetres;
        CPLocSystem3D sys = turnedSystem();
        const CPLocSystem3D before = sys;
        int fixed = 0;
        CYSysGrid* g = new CYSysGrid(guiTest::hostFrame(), nullptr, "MouldSysGrid", &s, &sys, &fixed);
        for (int ok = 0; ok < 3; ++ok) {
            EXPECT_TRUE(g->readSystem());
            g->showSystem();
        }
        EXPECT_TRUE(sameBits(sys, before));
        // Only the origin typed: the directions stay those behind their texts.
        setRow(g, 0, "1500", "0", "0");
        EXPECT_TRUE(g->readSystem());
        EXPECT_DOUBLE_EQ(sys.origin.x, 1.5);
        EXPECT_NEAR(sys.dirY.x, before.dirY.x, 1e-15);
        EXPECT_NEAR(sys.dirZ.z, before.dirZ.z, 1e-15);
        // The grid was given the addresses of locals of this loop body, so it has to go before
        // they do.
        g->Destroy();
    }
}

TEST(CYSysGridGui, ShowsAndReadsTypedDirections) {
    CYSettings s;
    s.NumberOfDigits = 3;
    s.TypeOfUnits = CYUnits_Millimetres;
    CPLocSystem3D sys;
    sys.origin = AiPoint3D(1.5, 0, 0);
    int fixed = 1;
    CYSysGrid* g = new CYSysGrid(guiTest::hostFrame(), nullptr, "MouldSysGrid", &s, &sys, &fixed);
    EXPECT_EQ(g->GetCellValue(0, 0), "1500.000");
    EXPECT_EQ(g->GetCellValue(1, 0), "1.000");
    EXPECT_EQ(g->GetRowLabelValue(1), "Dir X");
    // With the fixed flag Dir X loses its z part: (1, 0, 0.5) becomes (1, 0, 0), which is why the
    // cell shows "0.000" after showSystem.
    setRow(g, 1, "1", "0", "0.5");
    setRow(g, 2, "0", "1", "0");
    ASSERT_TRUE(g->readSystem());
    EXPECT_NEAR(sys.dirY.y, 1.0, 1e-15);
    EXPECT_NEAR(sys.dirZ.z, 1.0, 1e-15);
    g->showSystem();
    EXPECT_EQ(g->GetCellValue(1, 2), "0.000");

    fixed = 0; // the fixed flag changed: read again from the texts
    setRow(g, 1, "2", "0", "0");
    // Only the part of Dir Y square to Dir X counts: (1, 1, 0) beside (2, 0, 0) gives (0, 1, 0).
    setRow(g, 2, "1", "1", "0");
    ASSERT_TRUE(g->readSystem());
    EXPECT_NEAR(sys.dirY.y, 1.0, 1e-15);

    // Parallel directions: refused, the system kept.
    const CPLocSystem3D kept = sys;
    // Opposite directions count as parallel too: -4 along x against 2.
    setRow(g, 2, "-4", "0", "0");
    EXPECT_FALSE(g->readSystem());
    EXPECT_EQ(g->lastCheck(), CYSysDir_Parallel);
    EXPECT_TRUE(sameBits(sys, kept));
    setRow(g, 1, "nan", "inf", "1e400"); // no numbers: refused as such, never read as a zero direction
    EXPECT_FALSE(g->readSystem());
    EXPECT_EQ(g->lastCheck(), CYSysDir_NotNumber);
    EXPECT_TRUE(sameBits(sys, kept));
    g->Destroy();
}

TEST(CYSysGridGui, EditorRefusesADegenerateSystemNamingTheRow) {
    CYSettings s;
    CPLocSystem3D sys = turnedSystem();
    const CPLocSystem3D before = sys;
    int fixed = 0;
    CYSysGridEdit dialog(guiTest::hostFrame(), "Edit System (Survey 'eye')");
    dialog.m_system = &sys;
    dialog.m_settings = &s;
    dialog.m_fixedSys = &fixed;
    dialog.buildLayout();
    AiPromptScript script;
    // The answer is set up before the dialog runs, because the message opens during the first
    // step's button press.
    script.answer(AiPrompt_Message, 5100);
    // The first press of 5100 is refused and leaves the dialog open, so a second step has to end
    // it with 5101. That result proves that the first press did not close it.
    const int result = guiTest::runModal(dialog, {
                                                     [](wxDialog& d) {
                                                         wxGrid* g = static_cast<CYSysGridEdit&>(d).m_grid;
                                                         setRow(g, 2, "0", "0", "0");
                                                         guiTest::saveScreenshot(&d, "lv_sysgrid_edit.png");
                                                         guiTest::pressButton(&d, 5100);
                                                     },
                                                     [](wxDialog& d) { guiTest::pressButton(&d, 5101); },
                                                 });
    EXPECT_EQ(result, 5101);
    ASSERT_EQ(script.captions().count(AiPrompt_Message), 1);
    EXPECT_STREQ(script.captions().first()->text.text(), "Invalid input");
    EXPECT_NE(std::strstr(script.shown().first()->text.text(), "Dir Y"), nullptr);
    EXPECT_TRUE(sameBits(sys, before));
}

TEST(CYSysGridGui, HelpEditorChecksPointsInOrder) {
    // Pos is set to zero, so the other points are directions as well, and the first failing check
    // gives the message. (1, 1, 0) against (1, 0, 0) is 45 degrees off square and refused, while
    // (0.2, 1, 0) is about 11 degrees off and accepted. With fixedSys 1 a rise of 0.2 on a length
    // of 1 is refused and 0.05 is accepted.
    const struct {
        int fixedSys;
        const char* posX[3];
        const char* posY[3];
        const char* error; // null: accepted
    } cases[] = {
        {0, {"0", "0", "0.00005"}, {"0", "1", "0"}, "Pos and PosX are too close!"},
        {0, {"1", "0", "0"}, {"0", "0", "0"}, "Pos and PosY are too close!"},
        {0, {"1", "0", "0"}, {"1", "1", "0"}, "DixY and DirY are not orthogonal!"},
        {0, {"1", "0", "0"}, {"0.2", "1", "0"}, nullptr},
        {1, {"1", "0", "0.2"}, {"", "", ""}, "'Fixed Z' but local x is not horizontal!"},
        {1, {"1", "0", "0.05"}, {"", "", ""}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error ? c.error : "accepted");
        CYSettings s;
        CPLocSystem3D sys = turnedSystem();
        const CPLocSystem3D before = sys;
        CYSysHelpGridEdit dialog(guiTest::hostFrame(), "Edit System (Survey 'eye')");
        dialog.m_system = &sys;
        dialog.m_settings = &s;
        dialog.m_fixedSys = c.fixedSys;
        dialog.buildLayout();
        EXPECT_EQ(dialog.m_grid->GetNumberRows(), c.fixedSys == 1 ? 2 : 3);
        AiPromptScript script;
        if (c.error)
            script.answer(AiPrompt_Message, 5100);
        std::vector<guiTest::Step> steps = {[&](wxDialog& d) {
            wxGrid* g = dialog.m_grid;
            setRow(g, 0, "0", "0", "0");
            setRow(g, 1, c.posX[0], c.posX[1], c.posX[2]);
            // With fixedSys 1 the grid has just two rows, so there is no third one to fill.
            if (c.fixedSys != 1)
                setRow(g, 2, c.posY[0], c.posY[1], c.posY[2]);
            if (!c.error && c.fixedSys == 0)
                guiTest::saveScreenshot(&d, "lv_syshelpgrid_edit.png");
            guiTest::pressButton(&d, 5100);
        }};
        if (c.error)
            steps.push_back([](wxDialog& d) { guiTest::pressButton(&d, 5101); });
        const int result = guiTest::runModal(dialog, steps);
        if (c.error) {
            EXPECT_EQ(result, 5101);
            ASSERT_EQ(script.shown().count(AiPrompt_Message), 1);
            EXPECT_NE(std::strstr(script.shown().first()->text.text(), c.error), nullptr);
            EXPECT_STREQ(script.captions().first()->text.text(), "Invalid input");
            EXPECT_TRUE(sameBits(sys, before));
        } else {
            EXPECT_EQ(result, 5100);
            // Both accepted cases end on the plain axes: (0.2, 1, 0) is squared to (0, 1, 0), and
            // (1, 0, 0.05) is laid flat.
            EXPECT_NEAR(sys.dirZ.z, 1.0, 1e-12);
            EXPECT_NEAR(sys.dirY.y, 1.0, 1e-12);
            EXPECT_EQ(sys.origin.x, 0.0);
        }
    }
}

// Both editors name a cell that holds no number, or none, at OK and keep the dialog open with the system as it was:
// never its leading number or 0.
TEST(CYSysGridGui, EditorsNameACellThatHoldsNoNumber) {
    // A reader that stops at the first bad character would take 12 from "12a". A comma may stand
    // for the decimal point, but "1,5,2" has two of them. The row names differ between the
    // dialogs: row 1 is Dir X in one and Pos X in the other.
    const struct {
        bool help;
        int row, col;
        const char* text;
        const char* message;
    } cases[] = {
        {false, 0, 0, "12a", "Row Pos, X is not a number: '12a'.\nType one number, e.g. 12.5 or 12,5."},
        {false, 1, 2, "", "Row Dir X, Z is empty.\nType one number, e.g. 12.5 or 12,5."},
        {false, 2, 1, "1,5,2", "Row Dir Y, Y is not a number: '1,5,2'.\nType one number, e.g. 12.5 or 12,5."},
        {true, 0, 1, "12a", "Row Pos, Y is not a number: '12a'.\nType one number, e.g. 12.5 or 12,5."},
        {true, 1, 0, "", "Row Pos X, X is empty.\nType one number, e.g. 12.5 or 12,5."},
        {true, 2, 2, "1,5,2", "Row Pos Y, Z is not a number: '1,5,2'.\nType one number, e.g. 12.5 or 12,5."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.help ? "points" : "directions") << " '" << c.text << "'");
        CYSettings s;
        CPLocSystem3D sys = turnedSystem();
        const CPLocSystem3D before = sys;
        int fixed = 0;
        CYSysGridEdit directions(guiTest::hostFrame(), "Edit System (Survey 'eye')");
        CYSysHelpGridEdit points(guiTest::hostFrame(), "Edit System (Survey 'eye')");
        directions.m_system = points.m_system = &sys;
        directions.m_settings = points.m_settings = &s;
        directions.m_fixedSys = &fixed;
        // Both dialogs are made, but just the chosen one is laid out and run, so the grid pointer
        // is taken from that one and after buildLayout.
        AiModalDialogBase& dialog = c.help ? static_cast<AiModalDialogBase&>(points) : directions;
        dialog.buildLayout();
        wxGrid* grid = c.help ? static_cast<wxGrid*>(points.m_grid) : directions.m_grid;
        AiPromptScript script;
        script.answer(AiPrompt_Message, 5100);
        const int result = guiTest::runModal(dialog, {[&](wxDialog& d) {
                                                          grid->SetCellValue(c.row, c.col, c.text);
                                                          guiTest::pressButton(&d, 5100);
                                                      },
                                                      [&](wxDialog& d) {
                                                          // After the message the grid cursor has to stand on
                                                          // the refused cell, ready for the correction.
                                                          EXPECT_EQ(grid->GetGridCursorRow(), c.row);
                                                          EXPECT_EQ(grid->GetGridCursorCol(), c.col);
                                                          guiTest::pressButton(&d, 5101);
                                                      }});
        EXPECT_EQ(result, 5101);
        ASSERT_EQ(script.shown().count(-1), 1);
        EXPECT_STREQ(script.captions().first()->text.text(), "Not a number");
        EXPECT_STREQ(script.shown().first()->text.text(), c.message);
        EXPECT_TRUE(sameBits(sys, before));
    }
}
