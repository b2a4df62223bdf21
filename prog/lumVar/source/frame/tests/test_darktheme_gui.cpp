// Under a dark desktop theme (the test program runs with GTK_THEME=Adwaita:dark) every text on a fixed background
// of the main frame stays readable: the control area, the global view's "visible" boxes and segment grid, and each
// step pane that the first segment's steps open; the red note beside a section title.
#include "ai_prompt.h"
#include "frame/ai_controlarea.h"
#include "frame/ai_frame.h"
#include "frame/tests/lv_frametest.h"
#include "gui_contrast.h"
#include "gui_harness.h"
#include "model/cy_finsegment.h"
#include "model/cy_segstate.h"
#include "shared/cy_sectiontitle.h"

#include <gtest/gtest.h>
#include <wx/panel.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <string>

namespace {

class LvDarkThemeTest : public LvFrameTest {};

} // namespace

TEST_F(LvDarkThemeTest, TextsOnFixedBackgroundsContrast) {
    ASSERT_TRUE(wxSystemSettings::GetAppearance().IsDark()) << "the test runs under a dark theme";
    AiPromptScript script(lvFailPrompt);
    frame()->SetSize(wxRect(0, 0, 1280, 1000));
    ASSERT_TRUE(openSample());
    ASSERT_TRUE(chooseFirstSequence());
    EXPECT_TRUE(guiTest::textsContrastWithFixedBackgrounds(frame()));
    guiTest::saveScreenshot(frame(), "lumvar_dark_frame.png");

    AiControlArea* area = frame()->controlPane();
    FinSegment* first = model().m_slots[0];
    for (int step = 0; step < 8 && first->m_state < FinSegState_AsCast; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        guiTest::pressButton(area, AiControl_Next);
        ASSERT_TRUE(area->isStepOpen());
        guiTest::flushEvents();
        EXPECT_TRUE(guiTest::textsContrastWithFixedBackgrounds(frame()));
        guiTest::saveScreenshot(frame(), "lumvar_dark_step" + std::to_string(step) + ".png");
        if (area->openStepKind() == FinSegState_AsCast)
            break;
        guiTest::pressButton(area, AiControl_Accept);
    }
    EXPECT_EQ(script.remaining(), 0);
}

// The red note beside a section title stays red and readable on the dark theme's background.
TEST_F(LvDarkThemeTest, SectionNoteContrasts) {
    wxPanel* panel = new wxPanel(frame());
    wxBoxSizer* sizer = new wxBoxSizer(wxVERTICAL);
    wxStaticText* note = cyAddSectionTitleWithNote(panel, sizer, "Conjugate segment");
    note->SetLabel(" not fitted");
    panel->SetSizer(sizer);
    EXPECT_TRUE(guiTest::textsContrastWithFixedBackgrounds(panel));
    EXPECT_GT(note->GetForegroundColour().Red(), note->GetForegroundColour().Green());
    panel->Destroy();
}
