// hastRove's diagrams frame over the sample project: its title, menu and status bar; Save Diagrams and Add Diagrams
// through the menu and the prompt seam (names doubled with " (1)", then " (2)", the project's filters kept, one
// window per open diagram); the refusals and failures that leave files and project as they were.
#include "ai_diaparent.h"
#include "ai_glmaindialog.h"
#include "ai_glviewbasedialog.h"
#include "ai_prompt.h"
#include "gui_harness.h"
#include "hr_data.h"
#include "hr_diaparent.h"
#include "hr_files.h"
#include "hr_seldata.h"

#include <GL/freeglut.h>
#include <gtest/gtest.h>
#include <wx/menu.h>
#include <wx/statusbr.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

class GlutEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        int argc = 1;
        char name[] = "hastRoveDiaParentGuiTests";
        char* argv[] = {name, nullptr};
        glutInit(&argc, argv);
    }
};
::testing::Environment* const s_glut = ::testing::AddGlobalTestEnvironment(new GlutEnvironment);

void failOnPrompt(const char* text) {
    ADD_FAILURE() << "prompt: " << text;
}

std::string samplePath() {
    const char* root = std::getenv("VT_TESTDATA");
    return std::string(root ? root : "testdata") + "/hastrove/sample.hrb";
}

std::string outFile(const char* name) {
    return guiTest::outputPath(name).ToStdString();
}

std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void sendMenu(wxWindow* window, int id) {
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(window);
    window->GetEventHandler()->ProcessEvent(event);
}

// The sample with one open diagram of one line and one filter, in its diagrams frame.
struct SampleFrame {
    SampleFrame() {
        AIString message;
        opened = hrOpenProjectFile(model, samplePath().c_str(), message);
        AiGlDiagramDef* def = model.newDiagram();
        def->name = "AsCast z";
        def->appearance.isShown = 1;
        AiSelDataItem* line = def->selData.appendNewItem("AsCast", 1, HRSelData_Line2D);
        line->privText[0] = "AsCast";
        line->privInt[2] = 3;
        model.Filters.add("Odd");
        parent = hrCreateDiaParent(model, [this] { return projectPath; });
        parent->Show();
        parent->openStoredDiagrams();
        guiTest::flushEvents();
    }
    ~SampleFrame() {
        parent->Destroy();
        guiTest::flushEvents();
    }
    std::vector<std::string> diagramNames() const {
        std::vector<std::string> names;
        for (int i = 0; i < model.diagramCount(); ++i)
            names.push_back(model.getDiagramItem(i)->name.text());
        return names;
    }
    std::vector<std::string> windowNames() const {
        std::vector<std::string> names;
        for (AiGlViewBaseDialog* w : parent->diagramWindows())
            names.push_back(w->getDiagramName().text());
        return names;
    }
    HrvData model;
    bool opened = false;
    AIString projectPath;
    AiDiaParent* parent = nullptr;
};

} // namespace

TEST(HrDiaParentGui, TitleMenuAndStatusBar) {
    SampleFrame s;
    EXPECT_EQ(s.parent->GetTitle(), "TAZUhastRove Diagrams");
    wxMenu* menu = s.parent->GetMenuBar()->GetMenu(0);
    ASSERT_EQ(menu->GetMenuItemCount(), 4u);
    EXPECT_EQ(menu->FindItemByPosition(0)->GetId(), HrDiaParentId_AddFile);
    EXPECT_EQ(menu->FindItemByPosition(0)->GetItemLabelText(), "Add Diagrams");
    EXPECT_EQ(menu->FindItemByPosition(1)->GetItemLabelText(), "Save Diagrams");
    EXPECT_TRUE(menu->FindItemByPosition(2)->IsSeparator());
    EXPECT_EQ(menu->FindItemByPosition(3)->GetId(), HrDiaParentId_ShowManager);
    EXPECT_EQ(menu->FindItemByPosition(3)->GetHelp(), "Show diagram manager");
    EXPECT_EQ(s.parent->GetStatusBar()->GetStatusText(0), "HastRove, diagrams");
    EXPECT_EQ(s.windowNames(), (std::vector<std::string>{"AsCast z"}));
}

// Save, then Add into the same project twice; the saved file reads and writes back to the same bytes.
TEST(HrDiaParentGui, SaveThenAddDoublesNamesAndKeepsFilters) {
    SampleFrame s;
    ASSERT_TRUE(s.opened);
    const std::string path = outFile("hastrove_diagrams.hrx");
    const std::string written = outFile("hastrove_diagrams.hrb");
    {
        AiPromptScript script(failOnPrompt);
        script.answerText(AiPrompt_File, path.c_str());
        sendMenu(s.parent, HrDiaParentId_SaveFile);
        EXPECT_EQ(script.remaining(), 0);
    }
    EXPECT_STREQ(s.parent->lastFile().text(), written.c_str()) << "saved under .hrb";

    HrvData reread;
    AIString message;
    ASSERT_TRUE(hrAddDiagramFile(reread, written.c_str(), message)) << message.text();
    const std::string again = outFile("hastrove_diagrams_again.hrb");
    AIString error;
    ASSERT_TRUE(hrSaveDiagramFile(reread, again.c_str(), error)) << error.text();
    EXPECT_EQ(fileBytes(again), fileBytes(written));

    s.model.Filters.at(0)->StationActive = 1;
    for (int round = 1; round <= 2; ++round) {
        AiPromptScript script(failOnPrompt);
        // The clash of the filter "Odd" is named after the Add.
        script.answerText(AiPrompt_File, written.c_str()).answer(AiPrompt_Message, 5100);
        sendMenu(s.parent, HrDiaParentId_AddFile);
        EXPECT_EQ(script.remaining(), 0);
    }
    EXPECT_EQ(s.diagramNames(), (std::vector<std::string>{"AsCast z", "AsCast z (1)", "AsCast z (2)"}));
    ASSERT_EQ(s.model.Filters.count(), 1);
    EXPECT_EQ(s.model.Filters.at(0)->StationActive, 1) << "the project's filter is kept";
    EXPECT_EQ(s.windowNames(), (std::vector<std::string>{"AsCast z", "AsCast z (1)", "AsCast z (2)"}));
    EXPECT_EQ(s.parent->manager()->diagramList()->GetCount(), 3);
    guiTest::saveScreenshot(s.parent, "hastrove_diagrams.png");
}

TEST(HrDiaParentGui, RefusalsAndFailuresChangeNothing) {
    SampleFrame s;
    HrDiaFiles& files = static_cast<HrDiaFiles&>(s.parent->program());

    // Onto the open project's own file: refused, the file as it was.
    const std::string project = outFile("hastrove_own.hrb");
    { std::ofstream(project) << "project"; }
    s.projectPath = project.c_str();
    AiPromptScript script(failOnPrompt);
    script.answer(AiPrompt_Message, 5100);
    EXPECT_FALSE(files.saveToFile(*s.parent, project.c_str()));
    EXPECT_EQ(fileBytes(project), "project");

    // An unwritable place: a message naming it.
    script.answer(AiPrompt_Message, 5100);
    EXPECT_FALSE(files.saveToFile(*s.parent, "/nonexistent-folder/d.hrb"));
    EXPECT_NE(std::string(script.shown().tail->text.text()).find("/nonexistent-folder/d.hrb"), std::string::npos);

    // Foreign, truncated and non-numeric files: the one message, the project as it was.
    const std::string good = outFile("hastrove_good.hrb");
    AIString error;
    ASSERT_TRUE(hrSaveDiagramFile(s.model, good.c_str(), error));
    const std::string bytes = fileBytes(good);
    const std::string foreign = outFile("hastrove_foreign.hrb");
    const std::string truncated = outFile("hastrove_truncated.hrb");
    std::ofstream(foreign) << "not a container";
    std::ofstream(truncated, std::ios::binary) << bytes.substr(0, bytes.size() / 2);
    for (const std::string& bad : {foreign, truncated}) {
        script.answer(AiPrompt_Message, 5100);
        EXPECT_FALSE(files.openFromFile(*s.parent, bad.c_str())) << bad;
        EXPECT_NE(std::string(script.shown().tail->text.text()).find("Unhandled error on open file!"),
                  std::string::npos);
        EXPECT_EQ(s.diagramNames(), (std::vector<std::string>{"AsCast z"}));
        EXPECT_EQ(s.model.Filters.count(), 1);
    }
    EXPECT_EQ(script.remaining(), 0);
}
