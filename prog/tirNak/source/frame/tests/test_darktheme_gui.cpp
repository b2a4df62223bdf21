// Under a dark desktop theme (the test program runs with GTK_THEME=Adwaita:dark) every text on a fixed background
// of the main frame, the axis editor and a diagram window (its item table and status texts) stays readable.
#include "edit/ai_editframe.h"
#include "frame/ai_frame.h"
#include "frame/tests/tn_frame_fixture.h"
#include "gui_contrast.h"
#include "gui_harness.h"

#include <gtest/gtest.h>
#include <wx/settings.h>

namespace {

class TnDarkThemeTest : public tnTest::FrameFixture {
protected:
    void SetUp() override {
        FrameFixture::SetUp();
        startFrame(copyToFolder(tnTest::samplePath()), wxSize(1280, 1000));
    }
};

} // namespace

TEST_F(TnDarkThemeTest, TextsOnFixedBackgroundsContrast) {
    ASSERT_TRUE(wxSystemSettings::GetAppearance().IsDark()) << "the test runs under a dark theme";
    EXPECT_TRUE(guiTest::textsContrastWithFixedBackgrounds(m_frame));
    for (const char* name : {"Axis", "Dia3D Bridge"}) {
        SCOPED_TRACE(name);
        AiEditFrame* frame = openFrame(name);
        ASSERT_NE(frame, nullptr);
        guiTest::flushEvents();
        EXPECT_TRUE(guiTest::textsContrastWithFixedBackgrounds(frame));
        guiTest::saveScreenshot(frame, wxString("tirnak_dark_") + name + ".png");
    }
    EXPECT_TRUE(guiTest::textsContrastWithFixedBackgrounds(m_frame));
    guiTest::saveScreenshot(m_frame, "tirnak_dark_frame.png");
}
