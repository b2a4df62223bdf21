/*
 * Drives the setting-out info dialog inside its modal loop and checks its fields, final row and
 * OpenGL drawing against one another. The first test fills a second data object as the pane would,
 * then runs a list of steps in order; later steps build on what earlier ones left, such as the
 * slider position and the captured pixels. The second test disturbs the camera and steps the fit
 * animation by hand until the view is back.
 */
#include "align/cy_setoutinfodialog.h"

#include "ai_valuectrls.h"
#include "align/tests/cy_setout_ctrltexts.h"
#include "align/tests/cy_setout_fixture.h"
#include "gui_harness.h"
#include "views/cyglsetoutcorrwidget.h"

#include <GL/gl.h>
#include <GL/glut.h>
#include <gtest/gtest.h>
#include <wx/button.h>

#include <string>
#include <vector>

namespace {

// The views' fonts need GLUT once per program.
class GlutEnvironment : public ::testing::Environment {
public:
    // Run by googletest before the first test, because s_glut registers an instance during static
    // initialisation; the framework then owns and deletes it.
    void SetUp() override {
        int argc = 1;
        // glutInit takes a writable argument vector, so the name is a local array rather than a
        // literal.
        char name[] = "lumVarSetOutGuiTests";
        char* argv[] = {name, nullptr};
        glutInit(&argc, argv);
    }
};
::testing::Environment* const s_glut = ::testing::AddGlobalTestEnvironment(new GlutEnvironment);

// The view drawn afresh, its back buffer read.
std::vector<unsigned char> viewPixels(CYGlSetOutCorrWidget* view) {
    const wxSize size = view->GetClientSize();
    std::vector<unsigned char> rgb(3 * size.x * size.y);
    // The frame has to be drawn right before the read, since the back buffer's content is
    // undefined once buffers are swapped.
    EXPECT_TRUE(view->renderFrame());
    // The default pack alignment of 4 pads rows: at a width of 333 a row is 999 bytes and would be
    // written as 1000, shifting the picture and running past the end of rgb.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, size.x, size.y, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    return rgb;
}

// Counts pixels, not channels: one that differs in red and blue adds 1. Buffers of different
// length are compared up to the end of the shorter, so an empty one gives 0.
int differingPixels(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b) {
    int n = 0;
    for (size_t i = 0; i + 2 < a.size() && i + 2 < b.size(); i += 3)
        n += a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2];
    return n;
}

} // namespace

TEST(SetOutInfoDialogGui, ShowsThePanesValuesAndDrawsTheAdjustmentExaggerated) {
    CYSetOutFixture f;
    f.model.m_settings.TypeOfUnits = CYUnits_Millimetres;
    FinSegment* seg = f.segment(1);
    AiSizePos place;
    place.width = 1200;
    place.height = 700;
    CYSetOutInfoDialog dialog(guiTest::hostFrame(), &f.model, seg, &place, AiPoint3D(0.0, 0.25, 0.0), 2.0);
    // What the pane shows for the same segment.
    CYSetOutCorrData pane;
    pane.m_settings = &f.model.m_settings;
    pane.m_manualAngles = AiPoint3D(0.0, 0.25, 0.0);
    // The length goes in here in metres, while the dialog's constructor takes the displayed unit:
    // its 2.0 is 2 mm, which is 0.002.
    pane.updateFromSegment(nullptr, 0.002, seg);

    std::vector<unsigned char> plain, turned;
    int result = 0;
    guiTest::driveModal(
        {[&](wxDialog&) {
             EXPECT_EQ(dialog.manualLength(), 2.0);
             EXPECT_EQ(cyTextCtrl(dialog, kCySetOutAdjustLenName)->GetValue(), "2");
             EXPECT_EQ(cyCtrlTexts(dialog, "Units_Name"), std::vector<std::string>{"SOL [mm]"});
             const std::vector<std::string> rows = cyCtrlTexts(dialog, kCySetOutUpdateName);
             ASSERT_EQ(rows.size(), 18u);
             // The 18 cells are three rows of six, two angles and then the lengths, so + 2 skips
             // the angles: row 2, column 1 is cell 15.
             for (int i = 0; i < 3; ++i)
                 for (int c = 0; c < kCySetOutLenColCount; ++c)
                     EXPECT_EQ(rows[i * 6 + 2 + c], pane.m_lenColumns[c].m_texts[i].text()) << i << " " << c;
             // The view works in radians: 0.25 degrees is about 0.004363.
             EXPECT_NEAR(dialog.viewCorrection().m_setOutCorrPhi.y, 0.25 * 0.017453292519943295, 1e-15);
             EXPECT_EQ(dialog.viewCorrection().m_stretch, 0.002);
             // The view starts with its own switches on, the factor at 1.
             EXPECT_EQ(dialog.view()->blendFactor(), 1.0);
             EXPECT_EQ(dialog.exaggerationPosition(), 0);
             EXPECT_EQ(dialog.view()->switches()[22], 1);
         },
         [&](wxDialog&) {
             // The slider's end gives 10000, its start 1.
             AiLogBarCtrl* exag = dynamic_cast<AiLogBarCtrl*>(dialog.findCtrl("InfoSO_Exag"));
             // A failed ASSERT leaves just this lambda; the following steps would still run, with
             // plain left empty.
             ASSERT_NE(exag, nullptr);
             guiTest::moveSlider(exag->getSlider(), kCySetOutExagSteps);
             EXPECT_DOUBLE_EQ(dialog.view()->blendFactor(), 10000.0);
             guiTest::moveSlider(exag->getSlider(), 0);
             EXPECT_DOUBLE_EQ(dialog.view()->blendFactor(), 1.0);
             // Back to the full factor before the first picture, so that both pictures are taken
             // at 10000 and differ by Gamma alone.
             guiTest::moveSlider(exag->getSlider(), kCySetOutExagSteps);
             guiTest::setText(cyTextCtrl(dialog, kCySetOutAdjustGamName), "0");
             // Far enough out to hold the exaggerated drawing either way.
             AiViewParam3D& camera = *dialog.view()->camera();
             camera.cenPos.set(10.0, 0.0, 0.0);
             camera.glTransLength = 60.0;
             plain = viewPixels(dialog.view());
         },
         [&](wxDialog&) {
             // Cell 3 of the final row is Out0, after Beta, Gamma and SOL; it must move when Gamma
             // turns the segment.
             const std::string finalBefore = cyCtrlTexts(dialog, kCySetOutAppliedName)[3];
             guiTest::setText(cyTextCtrl(dialog, kCySetOutAdjustGamName), "5");
             // The final row and the drawing follow at once.
             EXPECT_EQ(cyCtrlTexts(dialog, kCySetOutAppliedName)[1],
                       wxString::Format("%.4lf", dialog.corrData().m_totalAngles.z + 5.0).ToStdString());
             EXPECT_NE(cyCtrlTexts(dialog, kCySetOutAppliedName)[3], finalBefore);
             EXPECT_NEAR(dialog.viewCorrection().m_setOutCorrPhi.z, 5.0 * 0.017453292519943295, 1e-15);
             turned = viewPixels(dialog.view());
             EXPECT_GT(differingPixels(plain, turned), 50);
         },
         [&](wxDialog&) {
             // A switch box turns the view's own switch off.
             AiCheckCtrl* slabs = dialog.findCheckCtrl("NGL_View_MoSlab");
             ASSERT_NE(slabs, nullptr);
             guiTest::clickCheckBox(slabs);
             EXPECT_EQ(dialog.view()->switches()[22], 0);
             // The second click restores the switch for the screenshot.
             guiTest::clickCheckBox(slabs);
             AiLogBarCtrl* exag = dynamic_cast<AiLogBarCtrl*>(dialog.findCtrl("InfoSO_Exag"));
             guiTest::moveSlider(exag->getSlider(), 0);
             dialog.view()->standardView(-2);
             dialog.view()->Refresh();
             dialog.view()->Update();
             guiTest::saveScreenshot(&dialog, "lumvar_setout_info.png");
         },
         [](wxDialog& d) { guiTest::pressButton(&d, wxID_OK); }},
        [&] { result = runAiModalDialog(dialog); });
    EXPECT_EQ(result, wxID_OK);
    // The dialog object outlives its modal loop, so the typed Gamma can still be read after OK.
    EXPECT_EQ(dialog.manualAngles().z, 5.0);
    EXPECT_EQ(place.width, 1200); // kept for the next showing
    EXPECT_EQ(place.height, 700);
}

TEST(SetOutInfoDialogGui, FitBringsTheDrawingBackWithoutTurning) {
    CYSetOutFixture f;
    AiSizePos place;
    CYSetOutInfoDialog dialog(guiTest::hostFrame(), &f.model, f.segment(5), &place, AiPoint3D(), 0.0);
    dialog.buildLayout();
    const int result = guiTest::runModal(
        dialog, {[&](wxDialog& d) {
                     AiViewParam3D& camera = *dialog.view()->camera();
                     dialog.view()->standardView(-2);
                     // A copy of the fitted state, whereas camera is a reference to the live one
                     // that the next lines disturb.
                     const AiViewParam3D fitted = camera;
                     camera.glTransLength *= 0.1;
                     camera.pan(3.0, 1.0);
                     guiTest::pressButton(&d, 1);
                     EXPECT_LT(dialog.view()->animationStep(), kAiCameraAnimSteps); // animated
                     // Steps are made by hand instead of waiting for a timer; the limit of 200
                     // turns a stuck animation into a failed check rather than an endless loop.
                     for (int i = 0; i < 200 && dialog.view()->animationStep() < kAiCameraAnimSteps; ++i)
                         dialog.view()->onAnimationStep();
                     EXPECT_NEAR(camera.glTransLength, fitted.glTransLength, 1e-9);
                     EXPECT_LT(cpDistance(camera.cenPos, fitted.cenPos), 1e-9);
                     // Zoom and pan leave the view directions alone, so the fit must leave them
                     // alone too.
                     for (int k = 0; k < 3; ++k)
                         EXPECT_LT(cpDistance(camera.camViewDir[k], fitted.camViewDir[k]), 1e-12);
                 },
                 [](wxDialog& d) { guiTest::pressButton(&d, wxID_CANCEL); }});
    EXPECT_EQ(result, wxID_CANCEL);
}
