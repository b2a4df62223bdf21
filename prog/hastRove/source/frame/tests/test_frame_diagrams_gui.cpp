// hastRove's diagrams frame reached from the main frame: Show > Diagram, a displacement diagram drawn in its window, an
// item edited in its dialog, the diagrams saved, a new project, and the diagrams added back.
#include "ai_glcanvas.h"
#include "ai_glseldatadialog.h"
#include "ai_glselwindow.h"
#include "ai_glviewbasedialog.h"
#include "ai_prompt.h"
#include "ai_remotewindow.h"
#include "ai_valuectrls.h"
#include "diagram/hr_diaparent.h"
#include "diagram/hr_projview.h"
#include "frame/ai_frame.h"
#include "frame/tests/hr_frame_fixture.h"
#include "frame/tests/hr_frame_test_util.h"
#include "gui_harness.h"
#include "model/hr_seldata.h"
#include "shared/ai_diaparent.h"
#include "shared/ai_glmaindialog.h"

#include <gtest/gtest.h>
#include <wx/combobox.h>
#include <wx/image.h>
#include <wx/menu.h>

#include <cstdlib>
#include <filesystem>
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

class HRFrameDiagramsGui : public HRFrameFixture {};

} // namespace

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
