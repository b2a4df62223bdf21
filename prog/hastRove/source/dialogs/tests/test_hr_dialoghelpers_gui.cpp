/*
 * Checks how numbers and points travel between grid cells and stored coordinates, and the small
 * helpers that add a units row and a help button. Writing a point adds the global offset if
 * wanted, scales to the shown unit and rounds to the set digits; reading undoes offset and scale,
 * so both directions need the same settings. A text that is not one finite number is read as 0.
 */
#include "ai_valuectrls.h"
#include "dialogs/hr_dialoghelpers.h"
#include "gui_harness.h"
#include "model/hr_settings.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/grid.h>
#include <wx/sizer.h>

#include <cmath>
#include <memory>

namespace {

// Serves as both window and named-control owner, the two roles addUnitsRow() asks for separately.
// The grid is a child window and is deleted with the dialog.
class HRTableHost : public wxDialog, public AiRemoteWindowBase {
public:
    HRTableHost() : wxDialog(guiTest::hostFrame(), wxID_ANY, "table") {
        grid = new wxGrid(this, wxID_ANY);
        // Six columns give room for two points side by side, and the tests use start columns 0, 1
        // and 3.
        grid->CreateGrid(2, 6);
    }
    wxGrid* grid;
};

// Without offset the GlobalOffset keeps its default; with it, x is large and y negative, so a
// missing or doubled offset shows at once.
HRSettings settingsOf(int units, bool offset, int digits = 4) {
    HRSettings s;
    s.TypeOfUnits = units;
    s.NumberOfDigits = digits;
    if (offset)
        s.GlobalOffset = AiPoint3D(1234000.0, -2000.0, 0.0);
    return s;
}

} // namespace

TEST(HRDialogHelpersGui, PointCellsShowTheOffsetInTheUnitAndReadBackTheStoredPoint) {
    HRTableHost host;
    const AiPoint3D stored(567.8, 12.0, 3.0);
    const HRSettings mm = settingsOf(HRUnits_Millimetres, true);
    setGridPointCells(host.grid, 0, 1, stored, mm, false);
    // Offset first, then unit: (567.8 + 1234000) * 1000 = 1234567800. For y, (12 - 2000) * 1000 =
    // -1988000, and z has no offset.
    EXPECT_EQ(host.grid->GetCellValue(0, 1), "1234567800.0000");
    EXPECT_EQ(host.grid->GetCellValue(0, 2), "-1988000.0000");
    EXPECT_EQ(host.grid->GetCellValue(0, 3), "3000.0000");
    const AiPoint3D back = getGridPointCells(host.grid, 0, 1, mm, false);
    EXPECT_NEAR(back.x, stored.x, 1e-9);
    EXPECT_NEAR(back.y, stored.y, 1e-9);
    EXPECT_NEAR(back.z, stored.z, 1e-9);
}

TEST(HRDialogHelpersGui, ReadOfWrittenCellsIsTheStoredPointWithinTheShownRounding) {
    HRTableHost host;
    const AiPoint3D stored(12.3456789, -0.000123456, 98765.4321987);
    const AiPoint3D callersCopy = stored;
    const struct {
        int units;
        bool offset;
        bool withoutOffset;
    } cases[] = {
        {HRUnits_Metres, false, false},
        {HRUnits_Metres, true, false},
        {HRUnits_Metres, true, true},
        {HRUnits_Millimetres, false, false},
        {HRUnits_Millimetres, true, false},
        {HRUnits_Millimetres, true, true},
        {2, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "units " << c.units << " offset " << c.offset << " without "
                                        << c.withoutOffset);
        // Three digits are fewer than the stored values have, so the cells really round and the
        // result can only agree within a tolerance.
        const HRSettings s = settingsOf(c.units, c.offset, 3);
        setGridPointCells(host.grid, 1, 0, stored, s, c.withoutOffset);
        // The caller's point stays what it was: positions in items are stored coordinates.
        EXPECT_EQ(stored.x, callersCopy.x);
        EXPECT_EQ(stored.y, callersCopy.y);
        const AiPoint3D back = getGridPointCells(host.grid, 1, 0, s, c.withoutOffset);
        // Half of the last shown digit, 0.0005, in metres: in millimetres that is 0.0000005. The
        // 1e-9 covers the floating point error of adding and removing a large offset. Unit code 2
        // is neither constant and is expected to scale like metres.
        const double tol = 0.5e-3 / (c.units == HRUnits_Millimetres ? 1000.0 : 1.0) + 1e-9;
        EXPECT_NEAR(back.x, stored.x, tol);
        EXPECT_NEAR(back.y, stored.y, tol);
        EXPECT_NEAR(back.z, stored.z, tol);
    }
}

// A cell that is not one number reads 0, never its leading number; a decimal comma is the decimal point.
TEST(HRDialogHelpersGui, CellsThatAreNotOneNumberReadZeroAndThreeNumbersStayDistinct) {
    HRTableHost host;
    const HRSettings m = settingsOf(HRUnits_Metres, false, 2);
    setGridNumberCells(host.grid, 0, 0, 1.0, 2.5, -3.25, m);
    EXPECT_EQ(host.grid->GetCellValue(0, 0), "1.00");
    EXPECT_EQ(host.grid->GetCellValue(0, 1), "2.50");
    EXPECT_EQ(host.grid->GetCellValue(0, 2), "-3.25");

    host.grid->SetCellValue(0, 3, "abc");
    host.grid->SetCellValue(0, 4, "");
    // Begins with a number but is not one as a whole, so 0 is expected and not 7.5.
    host.grid->SetCellValue(0, 5, "7.5 m");
    const AiPoint3D p = getGridPointCells(host.grid, 0, 3, m, false);
    EXPECT_EQ(p.x, 0.0);
    EXPECT_EQ(p.y, 0.0);
    EXPECT_EQ(p.z, 0.0);

    host.grid->SetCellValue(1, 0, "2,5");
    host.grid->SetCellValue(1, 1, "-0,125");
    // One comma is a decimal sign, two are not a number, so z reads 0 while its neighbours keep
    // their values.
    host.grid->SetCellValue(1, 2, "12,5,3");
    const AiPoint3D typed = getGridPointCells(host.grid, 1, 0, m, false);
    EXPECT_EQ(typed.x, 2.5);
    EXPECT_EQ(typed.y, -0.125);
    EXPECT_EQ(typed.z, 0.0);
}

TEST(HRDialogHelpersGui, NumbersThatAreNotFiniteReadAsNoNumber) {
    HRTableHost host;
    const struct {
        const char* text;
        bool read;
        double value;
    } cases[] = {{"nan", false, 0.0},      {"NAN", false, 0.0},    {"inf", false, 0.0},
                 {"-inf", false, 0.0},     {"1e999", false, 0.0},  {"-1e999", false, 0.0},
                 {"infinity", false, 0.0}, {"1e308", true, 1e308}, {" -2.5", true, -2.5}};
    // 1e999 is beyond the range of a double and counts as not finite, while 1e308 still fits. A
    // leading blank, as in " -2.5", does no harm.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        host.grid->SetCellValue(1, 1, c.text);
        // A start value found in no case: a failed read must set the result to 0, not leave it
        // untouched.
        double v = 42.0;
        EXPECT_EQ(readGridNumberCell(host.grid, 1, 1, &v), c.read);
        EXPECT_EQ(v, c.value);
    }
    host.grid->SetCellValue(1, 0, "inf");
    host.grid->SetCellValue(1, 1, "nan");
    host.grid->SetCellValue(1, 2, "4");
    const AiPoint3D p = getGridPointCells(host.grid, 1, 0, settingsOf(HRUnits_Metres, false), false);
    // Each coordinate is judged by itself; the two bad ones become 0 and the good z stays 4.
    EXPECT_EQ(p.x, 0.0);
    EXPECT_EQ(p.y, 0.0);
    EXPECT_EQ(p.z, 4.0);
}

TEST(HRDialogHelpersGui, UnitsRowShowsTheUnitLabelAndHelpButtonIsTheQuestionMark) {
    const struct {
        int units;
        const char* label;
    } cases[] = {{HRUnits_Metres, "[m]"}, {HRUnits_Millimetres, "[mm]"}, {2, "undefined"}, {-1, "undefined"}};
    for (const auto& c : cases) {
        // A new host for each case, so that the search by name below finds the label of this case
        // and not an earlier one.
        HRTableHost host;
        wxBoxSizer* sizer = new wxBoxSizer(wxVERTICAL);
        addUnitsRow(&host, &host, sizer, settingsOf(c.units, false), 5);
        wxBoxSizer* buttons = new wxBoxSizer(wxHORIZONTAL);
        addHelpButton(buttons, &host);
        sizer->Add(buttons, 0, wxEXPAND);
        host.SetSizer(sizer);
        AiLabelCtrl* label = host.findLabelCtrl("Units");
        ASSERT_NE(label, nullptr);
        EXPECT_STREQ(label->getText().text(), c.label);
        EXPECT_FALSE(label->IsEditable());
        wxButton* help = wxDynamicCast(host.FindWindow(HR_HELP_BUTTON_ID), wxButton);
        ASSERT_NE(help, nullptr);
        EXPECT_EQ(help->GetLabel(), "?");
        // With a minimum at least as large as the best size, the sizer cannot squeeze the button
        // below its text.
        EXPECT_GE(help->GetMinSize().x, help->GetBestSize().x) << "the \"?\" does not fit";
        EXPECT_EQ(help->GetToolTipText(), "Show hastRove help chm topic");
    }
}
