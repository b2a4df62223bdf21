// The print parameter and 2D view parameter dialogs: live edits, the enabling by orientation, preview modes,
// Today and Default, the colour swatches, the display ranges and what Cancel restores.
#include "ai_glviewrecords.h"
#include "ai_printdialog.h"
#include "ai_prompt.h"
#include "ai_viewparam2ddialog.h"
#include "glcanvas_test_support.h"
#include "gui_harness.h"

#include <gtest/gtest.h>
#include <wx/datetime.h>

namespace {

// Gives null if the dialog is not an AiRemoteWindowBase, if it has no control of that name, or if
// the control is of another type than T. The steps use the result directly, so name and type must
// match the layout.
template <class T> T* ctrl(wxDialog& d, const char* name) {
    AiRemoteWindowBase* w = dynamic_cast<AiRemoteWindowBase*>(&d);
    return w ? dynamic_cast<T*>(w->findCtrl(name)) : nullptr;
}

// A control that is not found counts as not enabled. sizeY and Paper are therefore checked in both
// states, which also proves their names.
bool enabled(wxDialog& d, const char* name) {
    wxWindow* w = ctrl<wxWindow>(d, name);
    return w && w->IsEnabled();
}

// A view whose canvas showed x -5 .. 15 and y 0 .. 10 on 400 x 200 pixels.
Perspect2D shownView() {
    // Both directions show 0.05 units a pixel, 20 / 400 and 10 / 200, so an x ratio of 1 belongs
    // to this view. The two steps differ, which lets a test notice x and y being mixed up.
    Perspect2D v;
    v.shownMinX = -5;
    v.shownMaxX = 15;
    v.shownMinY = 0;
    v.shownMaxY = 10;
    v.stepUsedX = 2.5;
    v.stepUsedY = 1.0;
    v.pixelWidth = 400;
    v.pixelHeight = 200;
    return v;
}

// The view and the master outlive the dialog, which exists just for the length of run. Tests set
// fields before run and read the outcome after it.
struct PrintScene {
    PrintScene() : view(shownView()) {}
    // Returns the id the dialog was closed with. The last step has to close it, here with OK,
    // Cancel or the close box.
    int run(const std::vector<guiTest::Step>& steps) {
        AiPrintDialog dialog(guiTest::hostFrame(), "Print detail", view.print, &view.print, view, &view, &master);
        // The steps look controls up by name, so the layout has to stand before the modal loop
        // starts.
        dialog.buildLayout();
        return guiTest::runModal(dialog, steps);
    }
    Perspect2D view;
    glTest::CountingMaster master;
};

} // namespace

// Day and month are padded to two digits and the year is printed as it is, so 999 stays three
// digits long.
TEST(AiPrintDialog, DateText) {
    EXPECT_STREQ(aiFormatPrintDate(5, 3, 2026).text(), "05.03.2026");
    EXPECT_STREQ(aiFormatPrintDate(31, 12, 999).text(), "31.12.999");
}

// Item 2 is the page of free height: its height follows from sizeY, so that field opens and the
// paper choice closes. Item 1 is on fixed paper and does the reverse.
TEST(AiPrintDialog, OrientEnablesSizeYOrPaperAndPicksThePreviewMode) {
    PrintScene s;
    s.run({[](wxDialog& d) {
               EXPECT_FALSE(enabled(d, "sizeY"));
               EXPECT_TRUE(enabled(d, "Paper"));
               EXPECT_FALSE(enabled(d, "y0Name"));
               guiTest::saveScreenshot(&d, "print_dialog.png");
               guiTest::selectComboItem(ctrl<wxComboBox>(d, "Orient"), 2);
               EXPECT_TRUE(enabled(d, "sizeY"));
               EXPECT_FALSE(enabled(d, "Paper"));
               guiTest::pressButton(&d, AiPrintDialog::kPreviewId);
               guiTest::selectComboItem(ctrl<wxComboBox>(d, "Orient"), 1);
               EXPECT_FALSE(enabled(d, "sizeY"));
               EXPECT_TRUE(enabled(d, "Paper"));
               guiTest::pressButton(&d, AiPrintDialog::kPreviewId);
           },
           [](wxDialog& d) { guiTest::pressButton(&d, wxID_OK); }});
    // The exports are recorded in the order of the two presses: a bitmap for the free page, the
    // preview device for the landscape page.
    EXPECT_EQ(s.master.exports, (std::vector<std::string>{"CustomBmp", "PreviewDC"}));
    EXPECT_EQ(s.view.print.orient, 1);
    EXPECT_GE(s.master.canvasRefreshes, 2) << "every edit repaints";
}

// Default takes over what the canvas showed: origin (-5, 0), size 15 - (-5) = 20 by 10, and the
// raster steps in use. It leaves the header alone.
TEST(AiPrintDialog, TodayDefaultAndSwatches) {
    PrintScene s;
    s.view.print.header = "Head";
    s.run({[](wxDialog& d) {
               guiTest::pressButton(&d, AiPrintDialog::kTodayId);
               guiTest::pressButton(&d, AiPrintDialog::kDefaultId);
               EXPECT_EQ(ctrl<wxTextCtrl>(d, "sizeX")->GetValue(), "20");
               // The swatches are reached through the dialog's own type. A cast to a reference
               // throws std::bad_cast if the dialog is of another type, so no null check is
               // needed.
               AiPrintDialog& p = dynamic_cast<AiPrintDialog&>(d);
               guiTest::setText(ctrl<wxTextCtrl>(d, "RedM"), "0.9");
               guiTest::setText(ctrl<wxTextCtrl>(d, "GreenM"), "0.9");
               guiTest::setText(ctrl<wxTextCtrl>(d, "BlueM"), "0.2");
               // Channels are cut to whole numbers: 0.9 * 255 = 229.5 gives 229, and 0.2 * 255
               // gives 51. The text on a swatch is black when red, green and blue add up to more
               // than 1.5; here they make 2.0, while three times 0.5 below just reaches the limit
               // and gives white.
               EXPECT_EQ(p.mainSwatch()->GetBackgroundColour(), wxColour(229, 229, 51));
               EXPECT_EQ(p.mainSwatch()->GetForegroundColour(), *wxBLACK);
               for (const char* n : {"RedS", "GreenS", "BlueS"})
                   guiTest::setText(ctrl<wxTextCtrl>(d, n), "0.5");
               EXPECT_EQ(p.subSwatch()->GetForegroundColour(), *wxWHITE) << "sum exactly 1.5";
           },
           [](wxDialog& d) { guiTest::pressButton(&d, wxID_OK); }});
    const wxDateTime now = wxDateTime::Now();
    // wxDateTime counts months from 0, so 1 is added for the calendar month.
    EXPECT_STREQ(s.view.print.date.text(), aiFormatPrintDate(now.GetDay(), now.GetMonth() + 1, now.GetYear()).text());
    EXPECT_DOUBLE_EQ(s.view.print.origX, -5);
    EXPECT_DOUBLE_EQ(s.view.print.origY, 0);
    EXPECT_DOUBLE_EQ(s.view.print.sizeX, 20);
    EXPECT_DOUBLE_EQ(s.view.print.sizeY, 10);
    EXPECT_DOUBLE_EQ(s.view.print.stepSizeRasterX, 2.5);
    EXPECT_DOUBLE_EQ(s.view.print.stepSizeRasterY, 1.0);
    EXPECT_STREQ(s.view.print.header.text(), "Head");
    EXPECT_DOUBLE_EQ(s.view.print.mainColour[2], 0.2);

    // A y axis pointing down gives a negative height, which the size control's limit raises.
    PrintScene down;
    // The height becomes 0 - 10 = -10, which is below the control's lowest value of 0.0001.
    down.view.shownMinY = 10;
    down.view.shownMaxY = 0;
    down.run({[](wxDialog& d) { guiTest::pressButton(&d, AiPrintDialog::kDefaultId); },
              [](wxDialog& d) { guiTest::pressButton(&d, wxID_OK); }});
    EXPECT_DOUBLE_EQ(down.view.print.sizeY, 0.0001);
}

// Edits take effect while the dialog is open, so leaving without OK has to put the old values
// back. The step changes a check box, a choice, numbers and a text and presses both buttons, so
// several ways of writing a field are undone together.
TEST(AiPrintDialog, CancelRestoresEveryField) {
    PrintScene s;
    s.view.print.header = "Head";
    s.view.nameY = "Station";
    // A copy by value, since the dialog writes to s.view itself.
    const Perspect2D before = s.view;
    const int result = s.run({[](wxDialog& d) {
                                  guiTest::clickCheckBox(ctrl<wxCheckBox>(d, "showFrame"));
                                  guiTest::selectComboItem(ctrl<wxComboBox>(d, "Paper"), 1);
                                  guiTest::setText(ctrl<wxTextCtrl>(d, "origX"), "3.5");
                                  guiTest::setText(ctrl<wxTextCtrl>(d, "lineWidthS"), "2");
                                  guiTest::setText(ctrl<wxTextCtrl>(d, "header"), "Other");
                                  guiTest::pressButton(&d, AiPrintDialog::kTodayId);
                                  guiTest::pressButton(&d, AiPrintDialog::kDefaultId);
                                  EXPECT_EQ(ctrl<wxTextCtrl>(d, "y0Name")->GetValue(), "Station");
                              },
                              [](wxDialog& d) { guiTest::pressCloseBox(&d); }});
    // The close box has to count as Cancel, or the edits would stay.
    EXPECT_EQ(result, wxID_CANCEL);
    const AiPrintParam2D& p = s.view.print;
    EXPECT_EQ(p.showFrame, before.print.showFrame);
    EXPECT_EQ(p.paperSize, before.print.paperSize);
    EXPECT_DOUBLE_EQ(p.origX, before.print.origX);
    EXPECT_DOUBLE_EQ(p.sizeX, before.print.sizeX);
    EXPECT_DOUBLE_EQ(p.subLineWidth, before.print.subLineWidth);
    EXPECT_STREQ(p.header.text(), "Head");
    EXPECT_STREQ(p.date.text(), before.print.date.text());
}

namespace {

// Arranged like PrintScene: the view stays behind after run, so a test can compare it with a copy
// taken before.
struct ViewScene {
    ViewScene() : view(shownView()) {}
    int run(const std::vector<guiTest::Step>& steps) {
        AiViewParam2DDialog dialog(guiTest::hostFrame(), "Set view parameter 2D", view, &view, &master, 1);
        dialog.buildLayout();
        return guiTest::runModal(dialog, steps);
    }
    Perspect2D view;
    glTest::CountingMaster master;
};

// The range a canvas of the view's pixel size shows (as its paint records it).
void recordShown(Perspect2D& v) {
    // transLength is the width across the canvas before the x ratio is taken out, and the height
    // follows from the pixels. For centre (3, -2), length 16, ratio 2 and 400 x 200 pixels, halfW
    // is 8 and halfH is 4: x runs from (3 - 8) / 2 = -2.5 to 5.5, y from -6 to 2. pixelWidth and
    // aspectRatX must not be 0.
    const double halfW = v.transLength / 2, halfH = v.transLength * v.pixelHeight / v.pixelWidth / 2;
    v.shownMinX = (v.cenX - halfW) / v.aspectRatX;
    v.shownMaxX = (v.cenX + halfW) / v.aspectRatX;
    // With an inverted axis the centre is stored with the opposite sign and the minimum lies above
    // the maximum: cenY -2 gives y0 = 2 and a range from 6 down to -2.
    const double y0 = v.inverseY == 1 ? -v.cenY : v.cenY;
    v.shownMinY = v.inverseY == 1 ? y0 + halfH : y0 - halfH;
    v.shownMaxY = v.inverseY == 1 ? y0 - halfH : y0 + halfH;
}

} // namespace

TEST(AiViewParam2DDialog, DisplayRanges) {
    Perspect2D v;
    v.transLength = 10;
    // The length stays 10 and the ratio is fitted to the range, 10 / 20 = 0.5. The centre is
    // stored after scaling: 10 * 0.5 = 5.
    EXPECT_TRUE(aiApplyDisplayRangeX(v, 0, 20));
    EXPECT_DOUBLE_EQ(v.aspectRatX, 0.5);
    EXPECT_DOUBLE_EQ(v.cenX, 5);
    // An empty range would lead to a division by zero, so it is refused and the view keeps its
    // ratio.
    EXPECT_FALSE(aiApplyDisplayRangeX(v, 3, 3));
    EXPECT_DOUBLE_EQ(v.aspectRatX, 0.5);

    Perspect2D y = shownView();
    y.displayMinY = 10;
    y.displayMaxY = 0;
    // A minimum above the maximum inverts the axis, so the centre 5 is stored as -5. A range 10
    // high on 200 pixels needs a length of 10 * 400 / 200 = 20. As x has to keep its range, its
    // ratio is worked out again from the new length: 20 / 20 = 1.
    EXPECT_TRUE(aiApplyDisplayRangeY(y));
    EXPECT_DOUBLE_EQ(y.transLength, 20);
    EXPECT_EQ(y.inverseY, 1);
    EXPECT_DOUBLE_EQ(y.cenY, -5);
    EXPECT_DOUBLE_EQ(y.aspectRatX, 1.0) << "x -5 .. 15 kept";
    EXPECT_DOUBLE_EQ(y.cenX, 5);
    y.displayMaxY = 10;
    EXPECT_FALSE(aiApplyDisplayRangeY(y));
}

// Set copies the shown range into the range fields and Apply turns it back into centre, length and
// ratio, so the pair must end where it began. For x, -2.5 .. 5.5 is 8 wide, the ratio is 16 / 8 =
// 2 and the centre 1.5 * 2 = 3. Both axis directions are tried, because the sign of cenY depends
// on them.
TEST(AiViewParam2DDialog, SetThenApplyKeepsTheView) {
    for (int inverse : {0, 1}) {
        ViewScene s;
        s.view.cenX = 3;
        s.view.cenY = -2;
        s.view.transLength = 16;
        s.view.aspectRatX = 2;
        s.view.inverseY = inverse;
        recordShown(s.view);
        const Perspect2D before = s.view;
        s.run({[](wxDialog& d) {
                   for (int id : {AiViewParam2DDialog::kSetXId, AiViewParam2DDialog::kApplyXId,
                                  AiViewParam2DDialog::kSetYId, AiViewParam2DDialog::kApplyYId})
                       guiTest::pressButton(&d, id);
               },
               [](wxDialog& d) { guiTest::pressButton(&d, wxID_OK); }});
        EXPECT_NEAR(s.view.cenX, before.cenX, 1e-9) << inverse;
        EXPECT_NEAR(s.view.cenY, before.cenY, 1e-9) << inverse;
        EXPECT_NEAR(s.view.aspectRatX, before.aspectRatX, 1e-12) << inverse;
        EXPECT_NEAR(s.view.transLength, before.transLength, 1e-9) << inverse;
        EXPECT_EQ(s.view.inverseY, inverse);
    }
}

TEST(AiViewParam2DDialog, LiveUpdateAndCancel) {
    ViewScene s;
    s.view.nameX = "Station";
    const Perspect2D before = s.view;
    // Starts at -1, so the check for 0 fails if the step was not reached.
    int refreshesWhileOff = -1;
    const int result = s.run({[&](wxDialog& d) {
                                  guiTest::clickCheckBox(ctrl<wxCheckBox>(d, "liveUpdate"));
                                  // Read after the click, so that a repaint caused by the check
                                  // box itself is not counted.
                                  const int n = s.master.canvasRefreshes;
                                  guiTest::setText(ctrl<wxTextCtrl>(d, "ratioX"), "3");
                                  refreshesWhileOff = s.master.canvasRefreshes - n;
                                  guiTest::setText(ctrl<wxTextCtrl>(d, "nameX"), "x");
                                  guiTest::setText(ctrl<wxTextCtrl>(d, "DisplayMinY"), "10");
                                  guiTest::setText(ctrl<wxTextCtrl>(d, "DisplayMaxY"), "0");
                                  guiTest::pressButton(&d, AiViewParam2DDialog::kApplyYId);
                                  // 10 down to 0 is an inverted range, and Apply has to show that
                                  // in the check box too.
                                  EXPECT_EQ(ctrl<wxCheckBox>(d, "inverseY")->GetValue(), true);
                                  guiTest::saveScreenshot(&d, "view_param_2d_dialog.png");
                              },
                              [](wxDialog& d) { guiTest::pressButton(&d, wxID_CANCEL); }});
    EXPECT_EQ(result, wxID_CANCEL);
    EXPECT_EQ(refreshesWhileOff, 0);
    EXPECT_DOUBLE_EQ(s.view.transLength, before.transLength);
    EXPECT_DOUBLE_EQ(s.view.cenX, before.cenX);
    EXPECT_DOUBLE_EQ(s.view.cenY, before.cenY);
    EXPECT_DOUBLE_EQ(s.view.aspectRatX, before.aspectRatX);
    EXPECT_EQ(s.view.inverseY, before.inverseY);
    EXPECT_STREQ(s.view.nameX.text(), "Station");
}

// Apply checks the typed numbers as OK does: a text that is not one number is named, and the view keeps its range
// (it never takes the number typed before the text went wrong).
TEST(AiViewParam2DDialog, ApplyNamesAFieldThatIsNotANumber) {
    ViewScene s;
    recordShown(s.view);
    const Perspect2D before = s.view;
    // A prompt that is not expected fails the test; the one message box expected here is answered
    // with OK.
    AiPromptScript script(guiTest::failOnPrompt);
    script.answer(AiPrompt_Message, wxID_OK);
    s.run({[&](wxDialog& d) {
               wxTextCtrl* minX = ctrl<wxTextCtrl>(d, "DisplayMinX");
               minX->SetFocus();
               minX->SelectAll();
               // A reader that stops at the first comma would take 1. The message text and the
               // unchanged ratio and centre rule that out.
               guiTest::keyboardType(minX, "1,2,5");
               guiTest::pressButton(&d, AiViewParam2DDialog::kApplyXId);
               // Leaves this step if no prompt came up, because the next lines dereference the
               // first entry.
               ASSERT_TRUE(script.shown().first());
               EXPECT_TRUE(wxString(script.shown().first()->text.text()).StartsWith("MinX is not a number: '1,2,5'"))
                   << script.shown().first()->text.text();
               EXPECT_DOUBLE_EQ(s.view.aspectRatX, before.aspectRatX);
               EXPECT_DOUBLE_EQ(s.view.cenX, before.cenX);
           },
           [](wxDialog& d) { guiTest::pressButton(&d, wxID_CANCEL); }});
}

// No paint has recorded a range yet, so Default has to take the values a new Perspect2D holds.
// These must describe a range of positive width, or the printout would have no size.
TEST(AiPrintDialog, DefaultBeforeAnyPaintTakesTheDefinedValues) {
    PrintScene s;
    s.view = Perspect2D();
    const Perspect2D fresh;
    s.run({[](wxDialog& d) { guiTest::pressButton(&d, AiPrintDialog::kDefaultId); },
           [](wxDialog& d) { guiTest::pressButton(&d, wxID_OK); }});
    EXPECT_DOUBLE_EQ(s.view.print.origX, fresh.shownMinX);
    EXPECT_DOUBLE_EQ(s.view.print.origY, fresh.shownMinY);
    EXPECT_DOUBLE_EQ(s.view.print.sizeX, fresh.shownMaxX - fresh.shownMinX);
    EXPECT_DOUBLE_EQ(s.view.print.stepSizeRasterX, fresh.stepUsedX);
    EXPECT_GT(s.view.print.sizeX, 0);
}
