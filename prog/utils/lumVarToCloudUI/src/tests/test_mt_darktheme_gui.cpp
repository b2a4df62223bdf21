// Under a dark desktop theme (the test program runs with GTK_THEME=Adwaita:dark) every text on a fixed background
// of the main window on the sample, and of each of its four dialogs, stays readable.
#include "gui_contrast.h"
#include "gui_harness.h"
#include "mt_frame.h"
#include "tests/mt_frame_fixture.h"

#include <gtest/gtest.h>
#include <wx/settings.h>

#include <string>

namespace {

class MtDarkThemeTest : public mtTest::FrameFixture {};

} // namespace

TEST_F(MtDarkThemeTest, TextsOnFixedBackgroundsContrast) {
    ASSERT_TRUE(wxSystemSettings::GetAppearance().IsDark()) << "the test runs under a dark theme";
    m_frame->SetSize(0, 0, 1100, 700);
    openSample();
    runDialog(MtButton_Evaluate, {mtTest::pressOk});
    guiTest::flushEvents();
    EXPECT_TRUE(guiTest::textsContrastWithFixedBackgrounds(m_frame));
    guiTest::saveScreenshot(m_frame, "mintorp_dark_frame.png");
    for (int button = MtButton_Input; button <= MtButton_Evaluate; ++button) {
        SCOPED_TRACE(button);
        runDialog(button, {[button](wxDialog& d) {
                               EXPECT_TRUE(guiTest::textsContrastWithFixedBackgrounds(&d));
                               guiTest::saveScreenshot(&d, "mintorp_dark_dialog" + std::to_string(button) + ".png");
                           },
                           mtTest::pressCancel});
    }
}
