// hastRove's diagrams frame over the sample project: its title, menu and status bar; Save Diagrams and Add Diagrams
// through the menu and the prompt seam (names doubled with " (1)", then " (2)", the project's filters kept, one
// window per open diagram); the refusals and failures that leave files and project as they were.
#include "ai_glviewbasedialog.h"
#include "ai_prompt.h"
#include "ai_remotewindow.h"
#include "ai_valuectrls.h"
#include "diagram/hr_diaparent.h"
#include "gui_harness.h"
#include "model/hr_data.h"
#include "model/hr_files.h"
#include "model/hr_seldata.h"
#include "shared/ai_diaparent.h"
#include "shared/ai_glmaindialog.h"
#include "vt_test_files.h"

#include <GL/freeglut.h>
#include <gtest/gtest.h>
#include <wx/combobox.h>
#include <wx/menu.h>
#include <wx/statusbr.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Initialises GLUT once before the first test, since the diagram windows draw text and curves
// through OpenGL. Googletest takes ownership of the registered environment and deletes it, so
// nothing here does.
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

// Marks the test as failed but returns to the code that asked, so the prompt's text appears in the
// report beside later failures.
void failOnPrompt(const char* text) {
    ADD_FAILURE() << "prompt: " << text;
}

// Without VT_TESTDATA the path is relative, so the tests must then be started from the folder that
// holds testdata.
std::string samplePath() {
    const char* root = std::getenv("VT_TESTDATA");
    return std::string(root ? root : "testdata") + "/hastrove/sample.hrb";
}

std::string outFile(const char* name) {
    return guiTest::outputPath(name).ToStdString();
}

// The sample with one open diagram of one line and one filter, in its diagrams frame.
struct SampleFrame {
    // The diagram and the filter are put into the model before the frame exists, so
    // openStoredDiagrams finds them. A failed open is only noted in opened, as googletest's ASSERT
    // macros cannot be used in a constructor; tests that need the sample's data assert it
    // themselves.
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
        // The lambda reads projectPath each time it is called, so a test can set the path after
        // the frame is built. It holds this, so the fixture must not be copied or moved.
        parent = hrCreateDiaParent(model, [this] { return projectPath; });
        parent->Show();
        parent->openStoredDiagrams();
        guiTest::flushEvents();
    }
    // Destroy on a wxWidgets frame defers the deletion, and flushing the events lets it happen
    // here. The members are destroyed only after this body, so the model and the path are still
    // alive while the frame goes.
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
    // The count of four includes the separator at position 2.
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
    std::remove(written.c_str()); // left by an earlier run, it would be asked about
    {
        AiPromptScript script(failOnPrompt);
        // The answer ends in .hrx while the frame is expected to save under .hrb, which is why the
        // .hrb file is the one removed beforehand and compared afterwards.
        script.answerText(AiPrompt_File, path.c_str());
        guiTest::chooseMenu(s.parent, HrDiaParentId_SaveFile);
        EXPECT_EQ(script.remaining(), 0);
    }
    EXPECT_STREQ(s.parent->lastFile().text(), written.c_str()) << "saved under .hrb";

    // Reads the saved file into a fresh model and saves that again. Equal bytes show that reading
    // and writing lose nothing the file holds and keep its order.
    HrvData reread;
    AIString message;
    ASSERT_TRUE(hrAddDiagramFile(reread, written.c_str(), message)) << message.text();
    const std::string again = outFile("hastrove_diagrams_again.hrb");
    AIString error;
    ASSERT_TRUE(hrSaveDiagramFile(reread, again.c_str(), error)) << error.text();
    EXPECT_EQ(vtTest::fileBytes(again), vtTest::fileBytes(written));

    // Set after the file was written, so this mark exists only in the open project. Finding it
    // again after both rounds shows that the file's "Odd" did not replace the project's.
    s.model.Filters.at(0)->StationActive = 1;
    // The file holds the single diagram "AsCast z". In round 1 that name is taken, so the copy
    // becomes "AsCast z (1)"; in round 2 both are taken and the next is "AsCast z (2)".
    for (int round = 1; round <= 2; ++round) {
        AiPromptScript script(failOnPrompt);
        // The clash of the filter "Odd" is named after the Add.
        script.answerText(AiPrompt_File, written.c_str()).answer(AiPrompt_Message, 5100);
        guiTest::chooseMenu(s.parent, HrDiaParentId_AddFile);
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
    // The cast is unchecked and relies on hrCreateDiaParent giving the frame an HrDiaFiles.
    // Calling it directly passes the path in, so no file prompt has to be scripted.
    HrDiaFiles& files = static_cast<HrDiaFiles&>(s.parent->program());

    // Onto the open project's own file: refused, the file as it was.
    const std::string project = outFile("hastrove_own.hrb");
    { std::ofstream(project) << "project"; }
    // The frame's lambda now returns this path, which is how the save can recognise the project's
    // own file.
    s.projectPath = project.c_str();
    AiPromptScript script(failOnPrompt);
    // One script serves the whole test. Each refusal gets its answer queued just before the call,
    // so the last entry of shown() is the message of the call just made.
    script.answer(AiPrompt_Message, 5100);
    EXPECT_FALSE(files.saveToFile(*s.parent, project.c_str()));
    EXPECT_EQ(vtTest::fileBytes(project), "project");

    // An unwritable place: a message naming it.
    script.answer(AiPrompt_Message, 5100);
    EXPECT_FALSE(files.saveToFile(*s.parent, "/nonexistent-folder/d.hrb"));
    EXPECT_NE(std::string(script.shown().tail->text.text()).find("/nonexistent-folder/d.hrb"), std::string::npos);

    // Foreign, truncated and non-numeric files: the one message, the project as it was.
    const std::string good = outFile("hastrove_good.hrb");
    AIString error;
    ASSERT_TRUE(hrSaveDiagramFile(s.model, good.c_str(), error));
    const std::string bytes = vtTest::fileBytes(good);
    const std::string foreign = outFile("hastrove_foreign.hrb");
    const std::string truncated = outFile("hastrove_truncated.hrb");
    // Both streams are temporaries that close at the end of their statement, so the contents are
    // on disk before the loop opens the files.
    std::ofstream(foreign) << "not a container";
    std::ofstream(truncated, std::ios::binary) << bytes.substr(0, bytes.size() / 2);
    // Names and filter count are checked after each file, so a partial load shows up next to the
    // file that caused it.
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

// The expected colours follow from hue times 5.9, whose whole part picks one of six sectors and
// whose fraction blends inside it. Hue 0.03 gives 0.177: sector 0, with green at 0.8 * 0.177. Hue
// 1.0 is not wrapped to 0 but gives 5.9: sector 5, with blue at 0.8 * (1 - 0.9) = 0.08. With no
// saturation the result is grey, and the value is held between 0 and 1.
TEST(HrDiaParentGui, HsvToRgb) {
    struct Case {
        double h, s, v;
        float rgb[3];
    } cases[] = {
        {0.3, 0.0, 0.5, {0.5f, 0.5f, 0.5f}},
        {0.3, 0.0, 1.5, {1.0f, 1.0f, 1.0f}},
        {0.3, 0.0, -1.0, {0.0f, 0.0f, 0.0f}},
        {0.03, 1.0, 0.8, {0.8f, 0.8f * 0.177f, 0.0f}},
        {0.5 / 5.9, 1.0, 0.8, {0.8f, 0.4f, 0.0f}},
        {1.5 / 5.9, 1.0, 0.8, {0.4f, 0.8f, 0.0f}},
        {2.5 / 5.9, 1.0, 0.8, {0.0f, 0.8f, 0.4f}},
        {3.5 / 5.9, 1.0, 0.8, {0.0f, 0.4f, 0.8f}},
        {4.5 / 5.9, 1.0, 0.8, {0.4f, 0.0f, 0.8f}},
        {5.5 / 5.9, 1.0, 0.8, {0.8f, 0.0f, 0.4f}},
        {1.0, 1.0, 0.8, {0.8f, 0.0f, 0.08f}},
        {1.0 + 0.5 / 5.9, 1.0, 0.8, {0.8f, 0.4f, 0.0f}},
        // Whole turns off in one step, however many.
        {-1.0 + 0.5 / 5.9, 1.0, 0.8, {0.8f, 0.4f, 0.0f}},
        {1e300, 1.0, 0.8, {0.8f, 0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        // Starts outside the range of valid colours, so a part that hsvToRgb left unwritten would
        // fail the comparison.
        float rgb[3] = {-1, -1, -1};
        hsvToRgb(c.h, c.s, c.v, rgb);
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(rgb[i], c.rgb[i], 1e-5) << "h " << c.h << " s " << c.s << " v " << c.v << " part " << i;
    }
}

// Displace with "AsCast" and "z": one item per point name of the state, coloured along the hue steps, opened; the
// same name again is not taken; Cancel changes nothing.
TEST(HrDiaParentGui, DisplaceBuildsTheDiagramOfAState) {
    SampleFrame s;
    ASSERT_TRUE(s.opened);
    AiGlMainDialog* manager = s.parent->manager();
    // The expected number of items is asked from the model rather than written down, so the test
    // follows the sample's own points.
    AIStringList points;
    s.model.getControlPointNames(&points, "AsCast", HRItemNames_States);
    // The reference cast throws if another kind of dialog opens. ASSERT_TRUE leaves only this
    // lambda, not the test, and OK is then not pressed. "Item1" is only read, because "z" must
    // already be chosen.
    const auto chooseAsCast = [](wxDialog& d) {
        AiRemoteWindowBase& remote = dynamic_cast<AiRemoteWindowBase&>(d);
        wxComboBox* state = remote.findComboBoxCtrl("Item0");
        ASSERT_TRUE(state);
        guiTest::selectComboItem(state, state->FindString("AsCast"));
        EXPECT_EQ(remote.findComboBoxCtrl("Item1")->GetValue(), "z");
        guiTest::pressButton(&d, wxID_OK);
    };
    {
        AiPromptScript script(failOnPrompt);
        script.answerText(AiPrompt_Text, "AsCast z station");
        guiTest::driveModal({chooseAsCast}, [&] { guiTest::pressButton(manager, kAiGlMainDefaultButton); });
        EXPECT_EQ(script.remaining(), 0);
    }
    ASSERT_EQ(s.model.diagramCount(), 2);
    // Index 0 is the fixture's own diagram; the new one is appended behind it.
    const AiGlDiagramDef* def = s.model.getDiagramItem(1);
    EXPECT_STREQ(def->name.text(), "AsCast z station");
    ASSERT_EQ(def->selData.count(), points.count(-1));
    ASSERT_GE(def->selData.count(), 2);
    const AiSelDataItem* first = def->selData.item(0);
    EXPECT_STREQ(first->name().text(), "AsCast Mean_S");
    EXPECT_STREQ(first->privText[2].text(), "Mean_S");
    // Elements 1 and 2 are the item's ValX and ValY, the codes that hrLine2DSelection hands to the
    // model.
    EXPECT_EQ(first->privInt[1], 0);
    EXPECT_EQ(first->privInt[2], 3);
    float expected[3];
    hsvToRgb(0.03, 1.0, 0.8, expected);
    EXPECT_FLOAT_EQ(first->colour[0], expected[0]);
    // The second hue, 0.314582, times 5.9 is about 1.856, so it lies in sector 1, where green is
    // at its full 0.8. The first item's green is only about 0.14, so comparing green tells the two
    // colours apart.
    hsvToRgb(0.03 + 0.284582, 1.0, 0.8, expected);
    EXPECT_FLOAT_EQ(def->selData.item(1)->colour[1], expected[1]);
    EXPECT_EQ(s.windowNames(), (std::vector<std::string>{"AsCast z", "AsCast z station"}));

    {
        AiPromptScript script(failOnPrompt);
        // Answers are used in the order queued: the taken name, the message about it, then a free
        // name. All three must be used up within one press of the button.
        script.answerText(AiPrompt_Text, "AsCast z station")
            .answer(AiPrompt_Message, 5100) // "Choose another name!"
            .answerText(AiPrompt_Text, "AsCast z station 2");
        guiTest::driveModal({chooseAsCast}, [&] { guiTest::pressButton(manager, kAiGlMainDefaultButton); });
        EXPECT_EQ(script.remaining(), 0);
    }
    ASSERT_EQ(s.model.diagramCount(), 3);
    EXPECT_STREQ(s.model.getDiagramItem(2)->name.text(), "AsCast z station 2");

    // No script is active here, because cancelling the dialog must end the action before a name is
    // asked for.
    guiTest::driveModal({[](wxDialog& d) { guiTest::pressButton(&d, wxID_CANCEL); }},
                        [&] { guiTest::pressButton(manager, kAiGlMainDefaultButton); });
    EXPECT_EQ(s.model.diagramCount(), 3);
}

// OK without touching the drop-downs builds the diagram of the state and value they show, never of an empty state.
TEST(HrDiaParentGui, DisplaceUntouchedTakesTheStateShown) {
    SampleFrame s;
    ASSERT_TRUE(s.opened);
    AiGlMainDialog* manager = s.parent->manager();
    std::string shownState;
    // Reads what the dialog shows and touches nothing but OK. The state is kept outside the lambda
    // because the dialog is gone when the checks run.
    const auto okAsShown = [&](wxDialog& d) {
        AiRemoteWindowBase& remote = dynamic_cast<AiRemoteWindowBase&>(d);
        shownState = remote.findComboBoxCtrl("Item0")->GetValue().utf8_str().data();
        EXPECT_EQ(remote.findComboBoxCtrl("Item1")->GetValue(), "z");
        guiTest::pressButton(&d, wxID_OK);
    };
    {
        AiPromptScript script(failOnPrompt);
        script.answerText(AiPrompt_Text, "shown state");
        guiTest::driveModal({okAsShown}, [&] { guiTest::pressButton(manager, kAiGlMainDefaultButton); });
        EXPECT_EQ(script.remaining(), 0);
    }
    // Without this check an empty state could match an equally empty first text and hide the very
    // case the test is about.
    ASSERT_FALSE(shownState.empty());
    AIStringList points;
    // The points can be looked up only now, since the state is not known until the dialog has
    // shown it.
    s.model.getControlPointNames(&points, shownState.c_str(), HRItemNames_States);
    ASSERT_GE(points.count(-1), 1);
    ASSERT_EQ(s.model.diagramCount(), 2);
    const AiGlDiagramDef* def = s.model.getDiagramItem(1);
    ASSERT_EQ(def->selData.count(), points.count(-1));
    // An item is named after its state and its point, joined by one space.
    EXPECT_EQ(std::string(def->selData.item(0)->name().text()), shownState + " " + points.first()->text.text());
    EXPECT_EQ(std::string(def->selData.item(0)->privText[0].text()), shownState);
}
