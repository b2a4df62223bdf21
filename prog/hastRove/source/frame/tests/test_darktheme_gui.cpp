// Under a dark desktop theme (the test program runs with GTK_THEME=Adwaita:dark) every text on a fixed background
// of the main frame on the sample stays readable: the segment grid's Name and Info cells, the state fields and the
// "Display information" table; the red heading of a fit's error report.
#include "dialogs/hr_markerstage.h"
#include "frame/ai_frame.h"
#include "frame/tests/hr_frame_fixture.h"
#include "gui_contrast.h"
#include "gui_harness.h"

#include <gtest/gtest.h>
#include <wx/settings.h>

namespace {

class HRDarkThemeTest : public HRFrameFixture {
protected:
    bool opensSample() const override { return true; }
};

} // namespace

TEST_F(HRDarkThemeTest, TextsOnFixedBackgroundsContrast) {
    ASSERT_TRUE(wxSystemSettings::GetAppearance().IsDark()) << "the test runs under a dark theme";
    m_frame->SetSize(0, 0, 1280, 1000);
    guiTest::flushEvents();
    EXPECT_TRUE(guiTest::textsContrastWithFixedBackgrounds(m_frame));
    guiTest::saveScreenshot(m_frame, "hastrove_dark_frame.png");
}

// The red heading of a failed fit's report stays red and readable on the dark theme's background.
TEST_F(HRDarkThemeTest, RedHeadingContrasts) {
    AErrorInfoDialog dialog(m_frame, "Information on fitting system");
    dialog.m_report = "report";
    dialog.m_heading = "Fit failed";
    dialog.buildLayout();
    EXPECT_TRUE(guiTest::textsContrastWithFixedBackgrounds(&dialog));
}
