// The coordinate table, view option and print layout dialogs on records of their own, driven in their modal
// loops: what OK writes, what Cancel puts back, limits, live redraws, the clipboard and the clock of "Today".
#include "ai_grid.h"
#include "ai_prompt.h"
#include "ai_valuectrls.h"
#include "diagram/ai_epsdialog.h"
#include "diagram/ai_glcoordtable.h"
#include "diagram/ai_gltabledialog.h"
#include "diagram/ai_viewparamdialogs.h"
#include "frame/tests/tn_frame_fixture.h"
#include "gui_harness.h"
#include "model/tests/tn_logcapture.h"

#include <wx/clipbrd.h>
#include <wx/stattext.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Stands in for the frame that owns the canvas. Redraws are only counted, and each export appends
// its name and a blank, so the string shows both the number and the order of exports.
class CountingMaster : public AiViewMaster {
public:
    void refreshCanvas() override { ++redraws; }
    void exportEpsPdf(const AIString& name, int paperSize) override { exports += std::string(name.text()) + " "; }
    int redraws = 0;
    std::string exports;
};

// Copies the linked list in its order into plain pairs, so that a whole table can be compared in
// one expectation.
std::vector<std::pair<double, double>> spots(const AiGlCoordTable& table) {
    std::vector<std::pair<double, double>> out;
    for (const AiGlCoordNode* node = table.m_head; node; node = node->next)
        out.push_back({node->x, node->y});
    return out;
}

// The result is null when the found control is not a text control, so callers must pass the name
// of one.
wxTextCtrl* textCtrl(AiRemoteWindowBase& window, const char* name) {
    return dynamic_cast<wxTextCtrl*>(window.findCtrl(name));
}

// The id is captured by value because the step runs later, inside the modal loop, when the
// parameter no longer exists.
guiTest::Step press(int id) {
    return [id](wxDialog& d) { guiTest::pressButton(&d, id); };
}

} // namespace

TEST(CoordTableDialog, EmptyTableOkChangesOnlyTheFlags) {
    AiGlCoordTable table;
    AiGlTableDialog dialog(guiTest::hostFrame(), "Coordinate Table", &table);
    dialog.buildLayout();
    EXPECT_EQ(guiTest::runModal(dialog, {[](wxDialog& d) {
                                             AiGlTableDialog& t = dynamic_cast<AiGlTableDialog&>(d);
                                             EXPECT_EQ(t.grid()->GetNumberRows(), 0);
                                             guiTest::clickCheckBox(t.findCheckCtrl("recording"));
                                             // Not before OK.
                                             EXPECT_EQ(dynamic_cast<AiGlTableDialog&>(d).grid()->GetNumberRows(), 0);
                                         },
                                         press(wxID_OK)}),
              wxID_OK);
    EXPECT_EQ(table.m_recording, 1);
    EXPECT_EQ(table.m_visible, 1);
    // An empty grid must give an empty table; accepting it adds no spot at (0, 0).
    EXPECT_EQ(table.count(), 0);
}

// A cell that is not one number is never stored, as its leading part or as 0: OK names it, shows it and keeps the
// spots; an empty cell is 0, and a decimal comma is the decimal point.
TEST(CoordTableDialog, PasteTakesTwoColumnsAndOkNamesACellThatIsNotANumber) {
    AiGlCoordTable table;
    AiGlCoordNode* node = table.append();
    node->x = 1.234567;
    node->y = -2.0;
    // The text covers the cases in one paste: a third column to drop, "nan", a number too large
    // for a double, a number with a unit and a decimal comma.
    tnTest::setClipboard("1\t2\t3\nnan\t1e999\n7.5 m\t-0,5\n");
    AiGlTableDialog dialog(guiTest::hostFrame(), "Coordinate Table", &table);
    dialog.buildLayout();
    AiPromptScript script(guiTest::failOnPrompt);
    // Each OK names the first cell that is not one number; the one after is then cleared or corrected.
    const struct {
        const char* message;
        int row, col;
        const char* corrected;
    } refused[] = {
        {"Row 2, X is not a number: 'nan'.", 1, 0, ""},
        {"Row 2, Y is not a number: '1e999'.", 1, 1, ""},
        {"Row 3, X is not a number: '7.5 m'.", 2, 0, "0"},
    };
    std::vector<guiTest::Step> steps = {[](wxDialog& d) {
        AiGrid* grid = dynamic_cast<AiGlTableDialog&>(d).grid();
        // The grid shows four decimals, so 1.234567 appears as 1.2346 while the table still has
        // the full value.
        EXPECT_EQ(grid->GetCellValue(0, 0), "1.2346");
        guiTest::saveScreenshot(&d, "coordinate_table_dialog.png");
        guiTest::pressButton(&d, AiGlTableDialog_Paste);
        // The three pasted rows replace the one that was there; appending would give four. Refused
        // texts still enter the grid as they are, since checking waits for OK.
        EXPECT_EQ(grid->GetNumberRows(), 3);
        EXPECT_EQ(grid->GetNumberCols(), 2);
        EXPECT_EQ(grid->GetCellValue(1, 1), "1e999");
    }};
    // Builds three rounds of two steps: an OK that is refused, then a check that corrects the
    // cell. The answers are all queued here, before the dialog runs, because the message appears
    // while OK is still being handled.
    for (int i = 0; i < 3; ++i) {
        script.answer(AiPrompt_Message, wxID_OK);
        steps.push_back(press(wxID_OK));
        // i is captured by value, since the steps run after this loop has ended. The script, table
        // and refused list outlive the modal loop and can be captured by reference.
        steps.push_back([&, i](wxDialog& d) {
            EXPECT_TRUE(d.IsModal()) << "OK closed the dialog";
            // One message for each OK so far: the latest names the cell.
            ASSERT_TRUE(script.shown().tail);
            const std::string text = script.shown().tail->text.text();
            // Only the first line of the message is compared; whatever follows it is free to
            // change.
            EXPECT_EQ(text.substr(0, text.find('\n')), refused[i].message);
            AiGrid* grid = dynamic_cast<AiGlTableDialog&>(d).grid();
            EXPECT_EQ(grid->GetGridCursorRow(), refused[i].row);
            EXPECT_EQ(grid->GetGridCursorCol(), refused[i].col);
            // A refused OK must not store the rows before the bad cell either: row 1 is valid with
            // X = 1, yet the old value is still there.
            EXPECT_DOUBLE_EQ(table.m_head->x, 1.234567) << "the spots stay";
            // Correcting just this cell lets the next OK get as far as the next refused one. The
            // two empty texts later count as 0, which gives the spot (0, 0).
            grid->SetCellValue(refused[i].row, refused[i].col, refused[i].corrected);
        });
    }
    steps.push_back(press(wxID_OK));
    EXPECT_EQ(guiTest::runModal(dialog, steps), wxID_OK);
    // No answer left over means that all three messages really came up.
    EXPECT_EQ(script.remaining(), 0);
    // Row 1 lost its third column, row 2 was cleared to zeros, and in row 3 the comma text "-0,5"
    // became -0.5.
    EXPECT_EQ(spots(table), (std::vector<std::pair<double, double>>{{1, 2}, {0, 0}, {0, -0.5}}));

    // Opened and accepted: every spot rounded to four decimals.
    table.m_head->x = 1.234567;
    AiGlTableDialog again(guiTest::hostFrame(), "Coordinate Table", &table);
    again.buildLayout();
    guiTest::runModal(again, {press(wxID_OK)});
    EXPECT_DOUBLE_EQ(table.m_head->x, 1.2346);

    // Cleared, then cancelled: the spots stay. Without clipboard text: a warning, nothing else.
    AiGlTableDialog third(guiTest::hostFrame(), "Coordinate Table", &table);
    third.buildLayout();
    tnTest::setClipboard(nullptr);
    // The capture has to exist before the dialog runs, so that it sees the warning from the paste
    // without text.
    TNLogCapture log;
    guiTest::runModal(third, {[](wxDialog& d) {
                                  guiTest::pressButton(&d, AiGlTableDialog_Paste);
                                  EXPECT_EQ(dynamic_cast<AiGlTableDialog&>(d).grid()->GetNumberRows(), 3);
                                  guiTest::pressButton(&d, AiGlTableDialog_Clear);
                                  EXPECT_EQ(dynamic_cast<AiGlTableDialog&>(d).grid()->GetNumberRows(), 0);
                              },
                              press(wxID_CANCEL)});
    EXPECT_EQ(table.count(), 3);
    EXPECT_EQ(log.count(TNLogLevel_Warning), 1);
}

TEST(ViewParamDialogs, TwoDLimitsLiveRedrawAndCancel) {
    Perspect2D view;
    // Differs from the default of 1.0, so the check after Cancel can tell the value at opening
    // from a default.
    view.m_aspectRatX = 2.0;
    CountingMaster master;
    AiViewParam2DDialog dialog(guiTest::hostFrame(), "Set view parameter 2D", &view, &master);
    dialog.buildLayout();
    guiTest::runModal(dialog, {[&](wxDialog& d) {
                                   AiViewParam2DDialog& v = dynamic_cast<AiViewParam2DDialog&>(d);
                                   // Control names are matched exactly: this one ends in a blank,
                                   // and the lookup without it finds nothing.
                                   EXPECT_EQ(v.findCtrl("textXS"), nullptr);
                                   EXPECT_NE(v.findCtrl("textXS "), nullptr);
                                   // Limits are checked after the field loses focus. Sub steps of
                                   // 1 become 2 and a main step of -3 becomes 0, but the ratio
                                   // -1.5 is kept, so negative ratios are valid.
                                   guiTest::setText(textCtrl(v, "subX"), "1");
                                   guiTest::loseFocus(textCtrl(v, "subX"));
                                   guiTest::setText(textCtrl(v, "mainX"), "-3");
                                   guiTest::loseFocus(textCtrl(v, "mainX"));
                                   guiTest::setText(textCtrl(v, "ratioX"), "-1.5");
                                   guiTest::loseFocus(textCtrl(v, "ratioX"));
                                   guiTest::setText(textCtrl(v, "nameX"), "East");
                                   EXPECT_EQ(view.m_subStepsX, 2);
                                   EXPECT_EQ(view.m_stepSizeX, 0.0);
                                   EXPECT_EQ(view.m_aspectRatX, -1.5);
                                   EXPECT_GT(master.redraws, 0);
                                   guiTest::saveScreenshot(&d, "view_parameter_2d_dialog.png");
                               },
                               press(wxID_CANCEL)});
    // Live edits had already changed the view, so Cancel has to write the old values back; merely
    // closing would leave 2, 0.0 and -1.5 in it.
    EXPECT_EQ(view.m_subStepsX, 5);
    EXPECT_EQ(view.m_stepSizeX, 0.1);
    EXPECT_EQ(view.m_aspectRatX, 2.0);
    EXPECT_EQ(std::string(view.m_nameX.text()), "X");

    // Live update off: no redraw; OK keeps the edit.
    master.redraws = 0;
    AiViewParam2DDialog second(guiTest::hostFrame(), "Set view parameter 2D", &view, &master);
    second.buildLayout();
    guiTest::runModal(second, {[&](wxDialog& d) {
                                   AiViewParam2DDialog& v = dynamic_cast<AiViewParam2DDialog&>(d);
                                   // Live update is on when the dialog opens, so this click turns
                                   // it off. It must come before the edit, which would otherwise
                                   // cause a redraw.
                                   guiTest::clickCheckBox(v.findCheckCtrl("liveUpdate"));
                                   guiTest::clickCheckBox(v.findCheckCtrl("inverseY"));
                               },
                               press(wxID_OK)});
    EXPECT_EQ(master.redraws, 0);
    EXPECT_EQ(view.m_inverseY, 1);
}

TEST(ViewParamDialogs, ThreeDClampsAndKeepsItsDepthWhileLive) {
    AiViewParam3D view;
    // Set before the dialog is created, because this is the depth it returns to during live
    // updates.
    view.m_zNearFar = 10.0;
    CountingMaster master;
    AiViewParam3DDialog dialog(guiTest::hostFrame(), "Set view parameter 3D", &view, &master);
    dialog.buildLayout();
    guiTest::runModal(dialog, {[&](wxDialog& d) {
                                   AiViewParam3DDialog& v = dynamic_cast<AiViewParam3DDialog&>(d);
                                   // Changes the depth behind the dialog's back. The live edits
                                   // below put 10 back in place of 55.
                                   view.m_zNearFar = 55.0;
                                   guiTest::setText(textCtrl(v, "lightAlfDeg"), "400");
                                   guiTest::loseFocus(textCtrl(v, "lightAlfDeg"));
                                   guiTest::setText(textCtrl(v, "lightBetDeg"), "-400");
                                   guiTest::loseFocus(textCtrl(v, "lightBetDeg"));
                                   guiTest::setText(textCtrl(v, "ratioY"), "0");
                                   guiTest::loseFocus(textCtrl(v, "ratioY"));
                                   EXPECT_EQ(view.m_zNearFar, 10.0);
                                   // Angles are limited to -360..360 and not wrapped round: 400
                                   // gives 360, where wrapping would give 40. A ratio of 0 is
                                   // raised to 0.0001.
                                   EXPECT_EQ(view.m_lightAlfDeg, 360.0);
                                   EXPECT_EQ(view.m_lightBetDeg, -360.0);
                                   EXPECT_EQ(view.m_aspectRatY, 0.0001);
                                   guiTest::clickCheckBox(v.findCheckCtrl("liveUpdate"));
                                   // With live update off, an edit no longer writes to the view,
                                   // so this depth stays.
                                   view.m_zNearFar = 77.0;
                                   guiTest::setText(textCtrl(v, "nameZ"), "Up");
                                   EXPECT_EQ(view.m_zNearFar, 77.0);
                                   guiTest::saveScreenshot(&d, "view_parameter_3d_dialog.png");
                               },
                               press(wxID_OK)});
    // The name was typed with live update off, so it is OK that brings it into the view.
    EXPECT_EQ(std::string(view.m_nameZ.text()), "Up");
    EXPECT_EQ(view.m_lightAlfDeg, 360.0);
}

namespace {
// Gives noon on 5 March 2031 in local time. tm_mon counts from 0, so 2 is March, and tm_year
// counts from 1900. Noon keeps the date the same even if the hour shifts by daylight saving time.
time_t fixedClock() {
    struct tm day = {};
    day.tm_mday = 5;
    day.tm_mon = 2;
    day.tm_year = 2031 - 1900;
    day.tm_hour = 12;
    return mktime(&day);
}
} // namespace

TEST(EpsDialog, CancelRestoresEverythingAndOkKeeps) {
    Perspect2D view;
    // The raster values differ from the print defaults, so the Default button has something
    // visible to take over.
    view.m_rasterMinX = 10.0;
    view.m_rasterMinY = 20.0;
    view.m_rasterMaxX = 60.0;
    view.m_rasterStepX = 5.0;
    view.m_rasterStepY = 2.5;
    CountingMaster master;
    AiEpsDialog dialog(guiTest::hostFrame(), "Print detail", &view, &master);
    dialog.buildLayout();
    guiTest::runModal(dialog, {[&](wxDialog& d) {
                                   AiEpsDialog& e = dynamic_cast<AiEpsDialog&>(d);
                                   guiTest::setText(textCtrl(e, "header"), "Bridge A");
                                   guiTest::pressButton(&d, AiEpsDialog_Default);
                                   // Default takes its detail from the view's raster: the origin
                                   // is the minimum 10, the width 60 - 10 = 50, and the step sizes
                                   // are copied.
                                   EXPECT_EQ(view.m_epsParam.m_origX, 10.0);
                                   EXPECT_EQ(view.m_epsParam.m_sizeX, 50.0);
                                   EXPECT_EQ(view.m_epsParam.m_stepSizeY, 2.5);
                                   EXPECT_EQ(textCtrl(e, "sizeX")->GetValue(), "50");
                                   guiTest::setText(textCtrl(e, "RedM"), "0.9");
                                   // The text colour follows the sum of the colour parts. Red 0.9
                                   // with the two others at 0.5 makes 1.9, above the limit of 1.5,
                                   // so the swatch is light and gets black text.
                                   EXPECT_EQ(e.mainSwatch()->GetForegroundColour(), *wxBLACK);
                                   EXPECT_FALSE(textCtrl(e, "y0Name")->IsEnabled());
                                   EXPECT_GT(master.redraws, 0);
                                   guiTest::saveScreenshot(&d, "print_detail_dialog.png");
                               },
                               press(wxID_CANCEL)});
    // The header, the detail and the colour had all been edited, so these defaults show that
    // Cancel restores the whole print record.
    EXPECT_EQ(std::string(view.m_epsParam.m_header.text()), "");
    EXPECT_EQ(view.m_epsParam.m_origX, 0.0);
    EXPECT_EQ(view.m_epsParam.m_sizeX, 100.0);
    EXPECT_EQ(view.m_epsParam.m_mainColour[0], 0.5);
    EXPECT_EQ(std::string(view.m_epsParam.m_fileName.text()), "unnamed.eps");

    // Must be set before "Today" is pressed, or the expected date would depend on the day of the
    // run.
    aiSetEpsDialogClock(fixedClock);
    AiEpsDialog second(guiTest::hostFrame(), "Print detail", &view, &master);
    second.buildLayout();
    guiTest::runModal(second, {[&](wxDialog& d) {
                                   AiEpsDialog& e = dynamic_cast<AiEpsDialog&>(d);
                                   // Exactly 1.5 is dark; the sub raster's default line type is the fifth.
                                   EXPECT_EQ(e.mainSwatch()->GetForegroundColour(), *wxWHITE);
                                   EXPECT_EQ(e.findComboBoxCtrl("lineTypeS")->GetCount(), 5u);
                                   EXPECT_EQ(e.findComboBoxCtrl("lineTypeS")->GetSelection(), 4);
                                   guiTest::pressButton(&d, AiEpsDialog_Today);
                                   EXPECT_EQ(textCtrl(e, "date")->GetValue(), "05.03.2031");
                                   guiTest::pressButton(&d, AiEpsDialog_Preview);
                               },
                               press(wxID_OK)});
    // The clock is set outside the dialog and would outlast this test, so it is taken out again.
    aiSetEpsDialogClock(nullptr);
    EXPECT_EQ(std::string(view.m_epsParam.m_date.text()), "05.03.2031");
    // The preview goes through the same export call as a file, under this fixed name. A single
    // entry also shows that the cancelled dialog exported nothing.
    EXPECT_EQ(master.exports, "PreviewDC ");
    EXPECT_EQ(std::string(aiEpsDateText(fixedClock()).text()), "05.03.2031");
}
