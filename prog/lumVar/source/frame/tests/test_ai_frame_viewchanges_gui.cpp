// The global view builds its scene again only when told: every command of the frame and its panes that changes what
// the view shows tells it, and the next frame shows the change.
#include "ai_glhelpers.h"
#include "ai_prompt.h"
#include "ai_valuectrls.h"
#include "ai_viewsettingsdialog.h"
#include "frame/ai_controlarea.h"
#include "frame/ai_frame.h"
#include "frame/ai_generaltab.h"
#include "frame/tests/lv_frametest.h"
#include "gui_harness.h"
#include "model/cy_diagramfile.h"
#include "model/cy_finsegment.h"
#include "model/cy_segstate.h"
#include "model/cy_settings.h"
#include "views/mainglwidget.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

class ViewChangesTest : public LvFrameTest {
protected:
    void SetUp() override {
        LvFrameTest::SetUp();
        frame()->SetSize(1100, 800);
        frame()->Layout();
        ASSERT_TRUE(openSample());
        ASSERT_TRUE(chooseFirstSequence());
        guiTest::flushEvents();
    }

    AiGeneralTab* tab() { return frame()->generalTab(); }
    MainGlWidget* view() { return tab()->glView(); }

    // The view's pixels, drawn afresh.
    std::vector<unsigned char> picture() {
        EXPECT_TRUE(view()->renderFrame());
        const wxSize size = view()->GetClientSize();
        std::vector<unsigned char> rgb(static_cast<size_t>(size.x) * size.y * 3);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadBuffer(GL_BACK);
        glReadPixels(0, 0, size.x, size.y, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
        return rgb;
    }
    // Next and Accept in the control area: the first segment of the sequence set out.
    void acceptNextStep() {
        AiPromptScript script(lvFailPrompt);
        ASSERT_TRUE(guiTest::pressButton(controlPane(), AiControl_Next));
        ASSERT_TRUE(controlPane()->isStepOpen());
        ASSERT_TRUE(guiTest::pressButton(controlPane(), AiControl_Accept));
        ASSERT_FALSE(controlPane()->isStepOpen());
    }
    // Show > Layout Settings, GLUT font automatic off and the font of that index, OK.
    void layoutSettings(int glutFont) {
        guiTest::driveModal({[glutFont](wxDialog& d) {
                                auto& dialog = static_cast<AiViewSettingsDialog&>(d);
                                dialog.m_settings.GlutFontAuto = 0;
                                dialog.m_settings.GlutFont = glutFont;
                                dialog.updateCtrls(nullptr);
                                guiTest::pressButton(&d, wxID_OK);
                            }},
                            [this] { command(AiFrameId_LayoutSettings); });
    }
};

} // namespace

// In this order, on the sample: each change shows against what the one before left.
TEST_F(ViewChangesTest, EveryCommandThatChangesTheSceneShowsInTheNextFrame) {
    const struct {
        const char* what;
        std::function<void()> prepare; // before the frame compared with
        std::function<void()> change;
    } cases[] = {
        {"a view switch", nullptr,
         [this] { guiTest::clickCheckBox(tab()->findCheckCtrl(cyViewSwitchName(MainGlSwitch_Edges))); }},
        {"a step accepted", nullptr, [this] { acceptNextStep(); }},
        {"exaggeration",
         [this] {
             // The set-out segment a little off its casting curve; the test, which changes the model, tells the view.
             for (FinSegment* s : model().m_castYard.m_segments)
                 if (s->m_state == FinSegState_SettingOut)
                     for (CPLocSystem3D* sys : {&s->m_sysCastSO, &s->m_sysSOStart, &s->m_sysSOEnd})
                         sys->origin.z += 0.05;
             view()->refreshView();
         },
         [this] {
             AiLogBarCtrl* slider = tab()->findCtrl("Gen_ExagSetOut")->asLogBarCtrl();
             guiTest::moveSlider(slider->getSlider(), slider->getSlider()->GetMax());
         }},
        // The names in the largest font: the views show it at once, not at their next paint.
        {"Layout Settings",
         [this] {
             for (int name : {MainGlSwitch_SegNames, MainGlSwitch_CpNames})
                 if (!tab()->findCheckCtrl(cyViewSwitchName(name))->GetValue())
                     guiTest::clickCheckBox(tab()->findCheckCtrl(cyViewSwitchName(name)));
             guiTest::pressButton(tab(), AiGeneralTab_All);
         },
         [this] { layoutSettings(kAiGlutFontCount - 1); }},
        {"every segment hidden", nullptr, [this] { guiTest::pressButton(tab(), AiGeneralTab_None); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        frame()->showPane(0);
        guiTest::flushEvents();
        if (c.prepare)
            c.prepare();
        const std::vector<unsigned char> before = picture();
        const int builds = view()->sceneBuilds();
        c.change();
        frame()->showPane(0);
        guiTest::flushEvents();
        const std::vector<unsigned char> after = picture();
        EXPECT_GT(view()->sceneBuilds(), builds);
        EXPECT_TRUE(after != before);
    }
    // The font as a start without stored settings chooses it.
    aiSetGlutFontBySize(getAiGuiScale());
}

// A diagram or filter edited marks the project changed and leaves the 3D views' scenes as built.
TEST_F(ViewChangesTest, ADiagramEditKeepsTheGlobalViewsScene) {
    CYDiagramStore store(model());
    const struct {
        const char* what;
        std::function<void()> edit;
    } cases[] = {
        {"a diagram's own dialog", [this] { model().setModified(true, 0); }},
        {"the diagram manager", [&store] { store.markModified(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        frame()->updateTitle(false, true);
        picture();
        const int builds = view()->sceneBuilds();
        c.edit();
        guiTest::flushEvents();
        picture();
        EXPECT_EQ(view()->sceneBuilds(), builds);
        EXPECT_TRUE(frame()->fileState().modified());
    }
    // Anything else still builds the scene again.
    const int builds = view()->sceneBuilds();
    frame()->setModified();
    guiTest::flushEvents();
    picture();
    EXPECT_GT(view()->sceneBuilds(), builds);
}

// After Layout Settings the global view shows what a fresh start on the same settings and project shows: the names
// in the chosen font, not the font the view drew them in before.
TEST_F(ViewChangesTest, LayoutSettingsShowWhatAFreshStartShows) {
    picture();
    layoutSettings(kAiGlutFontCount - 1);
    frame()->showPane(0);
    guiTest::flushEvents();
    const std::vector<unsigned char> shown = picture();
    startFrame({sampleCopy()});
    frame()->SetSize(1100, 800);
    frame()->Layout();
    ASSERT_TRUE(chooseFirstSequence());
    frame()->showPane(0);
    guiTest::flushEvents();
    EXPECT_TRUE(picture() == shown);
    // The font as a start without stored settings chooses it.
    aiSetGlutFontBySize(getAiGuiScale());
}
