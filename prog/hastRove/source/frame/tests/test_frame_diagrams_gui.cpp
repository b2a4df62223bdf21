// hastRove's diagrams frame reached from the main frame: Show > Diagram, a displacement diagram drawn in its window, an
// item edited in its dialog, the diagrams saved, a new project, and the diagrams added back.
#include "ai_glcanvas.h"
#include "ai_glseldatadialog.h"
#include "ai_glselwindow.h"
#include "ai_glviewbasedialog.h"
#include "ai_panekeys.h"
#include "ai_printdialog.h"
#include "ai_prompt.h"
#include "ai_remotewindow.h"
#include "ai_valuectrls.h"
#include "diagram/hr_diaparent.h"
#include "diagram/hr_projview.h"
#include "frame/ai_frame.h"
#include "frame/tests/hr_frame_fixture.h"
#include "frame/tests/hr_frame_test_util.h"
#include "gui_harness.h"
#include "model/hr_data.h"
#include "model/hr_diadata.h"
#include "model/hr_seldata.h"
#include "shared/ai_diaparent.h"
#include "shared/ai_glmaindialog.h"
#include "shared/ai_projectglview2d.h"

#include <gtest/gtest.h>
#include <wx/combobox.h>
#include <wx/image.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/prntbase.h>

#include <X11/keysym.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::vector<std::string> windowNames(const AiDiaParent& parent) {
    std::vector<std::string> names;
    for (AiGlViewBaseDialog* window : parent.diagramWindows())
        names.push_back(window->getDiagramName().text());
    return names;
}

// Pixels of the image within 40 of the colour in each part.
int pixelsNear(const wxImage& image, const float rgb[3]) {
    int count = 0;
    for (int x = 0; x < image.GetWidth(); ++x)
        for (int y = 0; y < image.GetHeight(); ++y)
            if (std::abs(image.GetRed(x, y) - rgb[0] * 255) < 40 &&
                std::abs(image.GetGreen(x, y) - rgb[1] * 255) < 40 && std::abs(image.GetBlue(x, y) - rgb[2] * 255) < 40)
                ++count;
    return count;
}

class HRFrameDiagramsGui : public HRFrameFixture {
public:
    AiFrame* frame() { return m_frame; }
    bool run(int id) { return command(id); }
    // Show > Diagram, and a diagram of the AsCast y displacement opened in the diagrams frame; null (the test failed)
    // when there is none.
    AiGlViewBaseDialog* showDisplacementDiagram() {
        command(AiFrameId_ShowDiagrams);
        AiDiaParent* parent = m_frame->diaParent();
        EXPECT_TRUE(parent);
        if (!parent)
            return nullptr;
        auto& files = dynamic_cast<HrDiaFiles&>(parent->program());
        AiGlViewBaseDialog* window =
            files.addDisplacement(*parent, "AsCast", HRProjValue_Y, AIString("AsCast y station"));
        EXPECT_TRUE(window && window->canvas());
        return window && window->canvas() ? window : nullptr;
    }
};

// The points the window draws for each of its items, and those the model gives the item now (none where it gives
// no series).
struct CurvePoints {
    std::vector<std::vector<AiPoint2D>> shown, model;
};

CurvePoints curvePoints(AiGlViewBaseDialog& window, HrvData& data) {
    CurvePoints points;
    auto* view = dynamic_cast<AiProjGlView2D*>(window.canvas()->getWindow());
    EXPECT_TRUE(view);
    if (!view)
        return points;
    AiSelDataAll& items = window.definition().selData;
    for (int i = 0; i < items.count(); ++i) {
        const AiSelDataItem* item = items.item(i);
        points.shown.emplace_back();
        for (const auto& curve : view->lineCurves())
            if (curve->item == item)
                points.shown.back() = curve->points;
        AiProjLine2DCurve fresh;
        points.model.emplace_back();
        if (hrProjView2DProgram().fetchLine2D(data, *item, fresh) == AiProjLine2DFetch_Ok)
            points.model.back() = fresh.points;
    }
    return points;
}

size_t pointCount(const std::vector<std::vector<AiPoint2D>>& curves) {
    size_t n = 0;
    for (const auto& c : curves)
        n += c.size();
    return n;
}

bool samePoints(const std::vector<std::vector<AiPoint2D>>& a, const std::vector<std::vector<AiPoint2D>>& b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].size() != b[i].size())
            return false;
        for (size_t k = 0; k < a[i].size(); ++k)
            if (a[i][k].x != b[i][k].x || a[i][k].y != b[i][k].y)
                return false;
    }
    return true;
}

} // namespace

// A diagram draws the segments of every component: a command that changes the set of components changes what an
// open diagram window draws, as the model gives it, without a reload by hand.
TEST_F(HRFrameDiagramsGui, AnOpenDiagramFollowsTheComponentCommands) {
    using Command = std::function<void(HRFrameDiagramsGui&)>;
    const struct {
        const char* what;
        Command run;
    } cases[] = {
        {"a component deleted",
         [](HRFrameDiagramsGui& t) {
             AIStringList first;
             first.append(t.frame()->data().componentAt(0)->Name, -1);
             AiPromptScript script(hrFailOnPrompt);
             script.answer(AiPrompt_SaveClose, 5104).answerLines(first).answer(AiPrompt_YesNo, wxID_OK);
             t.run(AiFrameId_DeleteComponents);
             EXPECT_EQ(script.remaining(), 0);
         }},
        {"a component added from a transfer file",
         [](HRFrameDiagramsGui& t) {
             AIStringList south;
             south.append("South - G: Down", -1);
             AiPromptScript script(hrFailOnPrompt);
             script.answer(AiPrompt_SaveClose, 5104)
                 .answerText(AiPrompt_File, testdataPath("assembly/golden.hrbt").c_str())
                 .answerLines(south)
                 .answer(AiPrompt_YesNo, wxID_CANCEL); // the clashing name numbered
             guiTest::driveModal({hrPress(wxID_CANCEL)}, [&] { t.run(AiFrameId_AddFromTransfer); });
             EXPECT_EQ(script.remaining(), 0);
         }},
    };
    m_frame->SetSize(10, 20, 900, 700);
    AiDiaParent* parent = m_frame->diaParent();
    ASSERT_TRUE(parent);
    command(AiFrameId_ShowDiagrams);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        m_frame->updateTitle(false, true); // the change before is dropped without a question
        openSample();
        guiTest::flushEvents();
        const int components = m_frame->data().componentCount();
        auto& files = dynamic_cast<HrDiaFiles&>(parent->program());
        AiGlViewBaseDialog* window =
            files.addDisplacement(*parent, "AsCast", HRProjValue_Y, AIString("AsCast y station"));
        ASSERT_TRUE(window && window->canvas());
        guiTest::flushEvents();
        const CurvePoints before = curvePoints(*window, m_frame->data());
        ASSERT_GT(pointCount(before.shown), 0u);
        ASSERT_TRUE(samePoints(before.shown, before.model));

        c.run(*this);
        guiTest::flushEvents();
        ASSERT_NE(m_frame->data().componentCount(), components);
        ASSERT_EQ(parent->findDiagramWindow("AsCast y station"), window);
        const CurvePoints after = curvePoints(*window, m_frame->data());
        ASSERT_NE(pointCount(after.model), pointCount(before.model)) << "the command changes the diagram's series";
        EXPECT_EQ(pointCount(after.shown), pointCount(after.model));
        EXPECT_TRUE(samePoints(after.shown, after.model)) << "the window draws the components as they are now";
    }
}

TEST_F(HRFrameDiagramsGui, DisplaceEditSaveAndAddIntoANewProject) {
    const std::string& folder = m_folder;
    const std::string& sample = m_sample;
    AiFrame* frame = m_frame;
    frame->SetSize(10, 20, 900, 700);
    openSample();
    AiDiaParent* parent = frame->diaParent();
    ASSERT_TRUE(parent);
    EXPECT_EQ(frame->GetMenuBar()->FindMenuItem("Show", "Diagram"), AiFrameId_ShowDiagrams);
    EXPECT_EQ(frame->GetMenuBar()->FindItem(AiFrameId_ShowDiagrams)->GetHelp(), "Show diagrams frame");
    EXPECT_EQ(parent->GetTitle(), "TAZU hastRove Diagrams: " + sample);

    // The first Show places the frame like the main frame.
    EXPECT_FALSE(parent->IsShown());
    command(AiFrameId_ShowDiagrams);
    guiTest::flushEvents();
    EXPECT_TRUE(parent->IsShown());
    EXPECT_EQ(parent->GetSize(), frame->GetSize());
    const int before = frame->data().diagramCount();

    // Displace with "AsCast" and "z": the name asked, the window opened and fitted, one item per point name.
    AIStringList points;
    frame->data().getControlPointNames(&points, "AsCast", HRItemNames_States);
    {
        AiPromptScript script(hrFailOnPrompt);
        script.answerText(AiPrompt_Text, "AsCast z station");
        guiTest::driveModal({[](wxDialog& d) {
                                AiRemoteWindowBase& remote = dynamic_cast<AiRemoteWindowBase&>(d);
                                wxComboBox* state = remote.findComboBoxCtrl("Item0");
                                ASSERT_TRUE(state);
                                guiTest::selectComboItem(state, state->FindString("AsCast"));
                                EXPECT_EQ(remote.findComboBoxCtrl("Item1")->GetValue(), "z");
                                guiTest::pressButton(&d, wxID_OK);
                            }},
                            [&] { guiTest::pressButton(parent->manager(), kAiGlMainDefaultButton); });
        EXPECT_EQ(script.remaining(), 0);
    }
    guiTest::flushEvents();
    AiGlViewBaseDialog* window = parent->findDiagramWindow("AsCast z station");
    ASSERT_TRUE(window);
    EXPECT_EQ(window->GetTitle(), "AiGlView2D: : AsCast z station");
    AiSelDataAll& items = window->definition().selData;
    ASSERT_EQ(items.count(), points.count(-1));
    ASSERT_TRUE(window->canvas()) << "a diagram window without its canvas";
    const wxString picture = guiTest::outputPath("hastrove_displace_canvas.png");
    ASSERT_TRUE(window->canvas()->saveImage(picture.mb_str()));
    // Fitted: the line of the last point, drawn over the others, runs across the picture.
    EXPECT_GT(pixelsNear(wxImage(picture), items.item(items.count() - 1)->colour), 200);

    // The close box only hides the frame; the window stays, and Show again keeps the frame's place.
    guiTest::pressCloseBox(parent);
    guiTest::flushEvents();
    EXPECT_FALSE(parent->IsShown());
    frame->SetSize(10, 20, 800, 600);
    command(AiFrameId_ShowDiagrams);
    EXPECT_TRUE(parent->IsShown());
    EXPECT_EQ(parent->GetSize(), wxSize(900, 700));
    EXPECT_EQ(windowNames(*parent), std::vector<std::string>{"AsCast z station"});

    // The first item's control point chosen in its dialog, then its default name.
    {
        AiPromptScript script(hrFailOnPrompt);
        script.answerText(AiPrompt_Choice, "Mean_E");
        guiTest::driveModal({[](wxDialog& d) {
                                 EXPECT_EQ(d.GetTitle(), "AiSelDataItem: Line2D");
                                 guiTest::pressButton(&d, 3);
                                 guiTest::pressButton(&d, AiSelDataItemDialog::kDefaultNameButtonId);
                             },
                             [](wxDialog& d) { guiTest::saveScreenshot(&d, "hastrove_item_dialog.png"); },
                             [](wxDialog& d) { guiTest::pressButton(&d, wxID_OK); }},
                            [&] { guiTest::doubleClickGridCell(window->selectionWindow(0)->grid(), 0, 0); });
        EXPECT_EQ(script.remaining(), 0);
    }
    EXPECT_STREQ(items.item(0)->name().text(), "AsCast CP Mean_E (sta,z)");
    EXPECT_STREQ(items.item(0)->privText[hrLine2DSlot::kNameCp].text(), "Mean_E");
    guiTest::saveScreenshot(parent, "hastrove_diagrams.png");

    // Save Diagrams: refused onto the open project's own file, which stays as it was; then a new project from the
    // sample's transfer file.
    const std::string sampleBytes = fileBytes(sample);
    const std::string diagrams = folder + "/diagrams.hrb";
    {
        AiPromptScript script(hrFailOnPrompt);
        script.answerText(AiPrompt_File, sample.c_str())
            .answer(AiPrompt_YesNo, 5100) // "replace it": refused all the same
            .answer(AiPrompt_Message, 5100);
        guiTest::chooseMenu(parent, HrDiaParentId_SaveFile);
        EXPECT_EQ(script.captions().tail->text, AIString("Error save file"));
        EXPECT_TRUE(fileBytes(sample) == sampleBytes);
        script.answerText(AiPrompt_File, diagrams.c_str());
        guiTest::chooseMenu(parent, HrDiaParentId_SaveFile);
        EXPECT_EQ(script.remaining(), 0);
    }
    ASSERT_TRUE(fs::exists(diagrams));
    AIStringList components;
    for (int i = 0; i < frame->data().componentCount(); ++i)
        components.append(frame->data().componentAt(i)->Name, -1);
    {
        AiPromptScript script(hrFailOnPrompt);
        script
            .answer(AiPrompt_SaveClose, 5104) // the changed project not saved
            .answerText(AiPrompt_File, testdataPath("assembly/golden.hrbt").c_str())
            .answerLines(components)
            .answerText(AiPrompt_File, (folder + "/new.hrb").c_str());
        guiTest::driveModal({[](wxDialog& d) { guiTest::pressButton(&d, wxID_OK); }},
                            [&] { command(AiFrameId_NewFromTransfer); });
        EXPECT_EQ(script.remaining(), 0);
    }
    EXPECT_EQ(frame->data().diagramCount(), 0);
    EXPECT_TRUE(windowNames(*parent).empty());

    // Add Diagrams from the saved file: the diagrams and their items are back, one window per open diagram.
    {
        AiPromptScript script(hrFailOnPrompt);
        script.answerText(AiPrompt_File, diagrams.c_str());
        guiTest::chooseMenu(parent, HrDiaParentId_AddFile);
        EXPECT_EQ(script.remaining(), 0);
    }
    guiTest::flushEvents();
    ASSERT_EQ(frame->data().diagramCount(), before + 1);
    std::vector<std::string> open;
    for (int i = 0; i < frame->data().diagramCount(); ++i)
        if (frame->data().getDiagramItem(i)->appearance.isShown == 1)
            open.push_back(frame->data().getDiagramItem(i)->name.text());
    EXPECT_EQ(windowNames(*parent), open);
    window = parent->findDiagramWindow("AsCast z station");
    ASSERT_TRUE(window);
    ASSERT_EQ(window->definition().selData.count(), points.count(-1));
    EXPECT_STREQ(window->definition().selData.item(0)->name().text(), "AsCast CP Mean_E (sta,z)");
    EXPECT_TRUE(window->canvas());
    EXPECT_EQ(parent->manager()->diagramList()->GetCount(), static_cast<unsigned>(before + 1));
    guiTest::saveScreenshot(parent, "hastrove_diagrams_added.png");
}

// The diagrams frame takes the main window's keys: F6 goes between a diagram's canvas and its selection pages, Tab
// walks on from the canvas to the pages' controls.
TEST_F(HRFrameDiagramsGui, PaneKeysAndTabWorkInTheDiagramsFrame) {
    openSample();
    AiGlViewBaseDialog* window = showDisplacementDiagram();
    ASSERT_TRUE(window);
    AiDiaParent* parent = m_frame->diaParent();
    wxWindow* canvas = window->canvas()->getWindow();
    window->Activate();
    // The display's keys go to the diagrams frame (a Shift alone does nothing), then the canvas takes them.
    guiTest::keyboardChord(parent, {XK_Shift_L});
    canvas->SetFocus();
    guiTest::flushEvents();
    ASSERT_EQ(wxWindow::FindFocus(), canvas);
    guiTest::keyboardChord(parent, {XK_F6});
    EXPECT_TRUE(aiIsInside(wxWindow::FindFocus(), window->notebook())) << "F6";
    guiTest::keyboardChord(parent, {XK_F6});
    EXPECT_EQ(wxWindow::FindFocus(), canvas) << "F6 again";
    guiTest::keyboardChord(parent, {XK_Tab});
    EXPECT_TRUE(aiIsInside(wxWindow::FindFocus(), window->notebook())) << "Tab";
}

// A diagram's print preview, opened from its print dialog, hands the keys back as Escape closes it: they are on
// Preview again, and the print dialog takes them.
TEST_F(HRFrameDiagramsGui, ClosedPreviewGivesTheKeysBackToThePrintDialog) {
    guiTest::WindowManager manager;
    // Started under the window manager, which then places and activates the windows.
    restart(m_sample);
    ASSERT_TRUE(guiTest::becomesActive(m_frame));
    AiGlViewBaseDialog* window = showDisplacementDiagram();
    ASSERT_TRUE(window);
    guiTest::flushEvents();
    wxWindow* previewButton = nullptr;
    wxWindow* afterPreview = nullptr;
    guiTest::driveModal({[&](wxDialog& print) {
                             previewButton = print.FindWindow(AiPrintDialog::kPreviewId);
                             ASSERT_NE(previewButton, nullptr);
                             // The page of the diagram as shown.
                             guiTest::pressButton(&print, AiPrintDialog::kDefaultId);
                             guiTest::flushEvents();
                             // A click gives the button the keys, as GTK does.
                             previewButton->SetFocus();
                             guiTest::pressButton(&print, AiPrintDialog::kPreviewId);
                             guiTest::flushEvents();
                             wxWindow* focus = wxWindow::FindFocus();
                             ASSERT_TRUE(focus && dynamic_cast<wxPreviewFrame*>(wxGetTopLevelParent(focus)))
                                 << "the keys go to the preview";
                             guiTest::keyboardDown(focus, XK_Escape);
                             guiTest::keyboardUp(&print, XK_Escape);
                             guiTest::flushEvents();
                             afterPreview = wxWindow::FindFocus();
                         },
                         guiTest::pressStep(wxID_CANCEL)},
                        [&] { guiTest::sendCommand(window, AiGlViewTool_Print); });
    EXPECT_EQ(afterPreview, previewButton);
}
