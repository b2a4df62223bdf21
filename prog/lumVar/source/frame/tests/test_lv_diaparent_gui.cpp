// The diagrams frame of lumVar over the sample project: the default diagram, diagram files saved and read through
// the frame's commands, the manager's list operations and the windows that come back with the project.
#include "ai_glcanvas.h"
#include "ai_glviewbasedialog.h"
#include "ai_panekeys.h"
#include "ai_prompt.h"
#include "ai_wxstring.h"
#include "frame/ai_frame.h"
#include "model/cy_diagramfile.h"
#include "shared/ai_diaparent.h"
#include "shared/ai_glmaindialog.h"

#include "frame/lv_diaparent.h"
#include "frame/tests/lv_frametest.h"
#include "gui_harness.h"

#include <gtest/gtest.h>
#include <wx/notebook.h>

#include <X11/keysym.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

std::string outFile(const char* name) {
    return guiTest::outputPath(name).ToStdString();
}

// The one text field of the "Default" dialog: "Dia-Name".
wxTextCtrl* findText(wxWindow& dialog) {
    for (wxWindow* child : dialog.GetChildren())
        if (auto* text = dynamic_cast<wxTextCtrl*>(child))
            if (!dynamic_cast<wxComboBox*>(child))
                return text;
    return nullptr;
}

class LvDiagramsGui : public LvFrameTest {
protected:
    struct Diagrams;
};

// The sample opened in the main frame, its diagrams frame shown by "Diagram".
struct LvDiagramsGui::Diagrams {
    explicit Diagrams(LvDiagramsGui& test) {
        frame = test.frame();
        opened = test.openSample();
        test.command(AiFrameId_ShowDiagrams);
        parent = frame->diaParent();
        manager = parent->manager();
        // The sample keeps the manager hidden.
        guiTest::chooseMenu(parent, AiDiaParentId_ShowManager);
        guiTest::flushEvents();
    }
    CYCumulData& model() { return frame->model(); }
    std::vector<std::string> windowNames() const {
        std::vector<std::string> names;
        for (AiGlViewBaseDialog* window : parent->diagramWindows())
            names.push_back(window->getDiagramName().text());
        return names;
    }
    std::vector<std::string> listed(AiItemsListBox* box) const {
        std::vector<std::string> names;
        for (unsigned i = 0; i < box->GetCount(); ++i)
            names.push_back(box->GetString(i).ToStdString());
        return names;
    }
    // The list's context menu on a row, answered with the entry.
    void listCommand(AiItemsListBox* box, int row, int entry) {
        box->SetSelection(row);
        box->current = row;
        guiTest::MenuScript menu;
        menu.choose(entry);
        guiTest::requestContextMenu(box, wxDefaultPosition);
        EXPECT_EQ(menu.shown(), 1);
        guiTest::flushEvents();
    }
    // "Default" with the dialog's fields as given.
    void addDefault(const char* name) {
        guiTest::driveModal({[&](wxDialog& d) {
                                if (name)
                                    guiTest::setText(findText(d), name);
                                guiTest::pressButton(&d, wxID_OK);
                            }},
                            [&] { guiTest::pressButton(manager, kAiGlMainDefaultButton); });
        guiTest::flushEvents();
    }

    AiFrame* frame;
    bool opened;
    AiDiaParent* parent;
    AiGlMainDialog* manager;
};

std::vector<std::string> lines(const AIStringList& list) {
    std::vector<std::string> out;
    for (const AIStringListItem* line = list.first(); line; line = line->next)
        out.push_back(line->text.text());
    return out;
}

AiGlDiagramDef* named(CYCumulData& model, const char* name) {
    AiGlDiagramDef* def = model.addDiagram();
    def->name = name;
    return def;
}

} // namespace

// The way through the frame: "Default" opens "DefaultDia", the file is saved and read back as "DefaultDia(1)"
// without a window, and the saved project brings back the manager and the open window.
TEST_F(LvDiagramsGui, DefaultDiagramFileAndProjectRoundTrip) {
    Diagrams d(*this);
    ASSERT_TRUE(d.opened);
    EXPECT_TRUE(d.parent->IsShown());
    EXPECT_TRUE(d.manager->IsShown());
    EXPECT_EQ(d.model().m_diaParent, static_cast<DiaParentIfa*>(d.parent));
    const size_t before = d.model().m_diagrams.size();

    d.addDefault(nullptr);
    ASSERT_EQ(d.windowNames(), (std::vector<std::string>{"DefaultDia"}));
    AiGlViewBaseDialog* window = d.parent->findDiagramWindow("DefaultDia");
    AiSelDataAll& items = window->definition().selData;
    ASSERT_EQ(items.count(), 3);
    EXPECT_STREQ(items.item(0)->name().text(), "CastingCurve precamber");
    EXPECT_STREQ(items.item(2)->privText[2].text(), "TH_Cent_St");
    EXPECT_STREQ(window->definition().view2D.nameX.text(), "Segments along Station");
    EXPECT_TRUE(items.item(0)->used);
    EXPECT_NE(d.frame->GetTitle().Find(" * "), wxNOT_FOUND);
    guiTest::saveScreenshot(d.parent, "lumvar_diagrams.png");

    // "Save to file" and "Open from file" through the menu, the files chosen through the prompt seam.
    const std::string path = outFile("lumvar_diagrams.lvdx");
    std::remove(path.c_str());
    {
        AiPromptScript script(lvFailPrompt);
        // Saved under a name typed without the extension: it is added.
        const std::string typed = path.substr(0, path.size() - 5);
        script.answerText(AiPrompt_File, typed.c_str()).answerText(AiPrompt_File, path.c_str());
        guiTest::chooseMenu(d.parent, AiDiaParentId_SaveFile);
        EXPECT_EQ(std::system(("xmllint --noout '" + path + "'").c_str()), 0);
        guiTest::chooseMenu(d.parent, AiDiaParentId_OpenFile);
        EXPECT_EQ(script.remaining(), 0);
    }
    EXPECT_STREQ(d.parent->lastFile().text(), path.c_str());
    const std::vector<std::string> listed = d.listed(d.manager->diagramList());
    ASSERT_GE(listed.size(), 2u);
    EXPECT_EQ(listed[listed.size() - 2], "DefaultDia");
    EXPECT_EQ(listed.back(), "DefaultDia(1)");
    EXPECT_EQ(d.windowNames(), (std::vector<std::string>{"DefaultDia"}));
    EXPECT_EQ(d.model().m_diagrams.size(), 2 * (before + 1));

    // The project keeps the manager's place and the open window.
    const std::string project = outFile("lumvar_diagrams.lvb");
    ASSERT_TRUE(d.frame->saveToFile(project));
    ASSERT_TRUE(openProject(project));
    guiTest::flushEvents();
    EXPECT_EQ(d.windowNames(), (std::vector<std::string>{"DefaultDia"}));
    EXPECT_TRUE(d.manager->isShownByUser());
    EXPECT_EQ(d.model().m_glBaseDialog.isShown, 1);
    EXPECT_EQ(d.listed(d.manager->diagramList()).back(), "DefaultDia(1)");
    EXPECT_EQ(d.parent->findDiagramWindow("DefaultDia")->definition().selData.count(), 3);
}

// Ctrl+S with a diagram window open saves the project: the diagrams frame's title loses its star with the main
// frame's.
TEST_F(LvDiagramsGui, SavingTakesTheStarFromTheDiagramsTitle) {
    Diagrams d(*this);
    ASSERT_TRUE(d.opened);
    d.addDefault(nullptr);
    ASSERT_NE(d.parent->findDiagramWindow("DefaultDia"), nullptr);
    ASSERT_NE(d.parent->GetTitle().Find(" * "), wxNOT_FOUND) << "a new diagram changes the project";
    guiTest::keyboardChord(d.frame, {XK_Control_L, 's'});
    guiTest::flushEvents();
    EXPECT_FALSE(d.frame->fileState().modified());
    EXPECT_EQ(d.frame->GetTitle().Find(" * "), wxNOT_FOUND) << d.frame->GetTitle();
    EXPECT_EQ(d.parent->GetTitle().Find(" * "), wxNOT_FOUND) << d.parent->GetTitle();
}

// " (%d)" after the default name, counted from it; the filter's name after "DefaultDia" when no name is typed.
TEST_F(LvDiagramsGui, DefaultDiagramNames) {
    struct Case {
        const char* typed;
        const char* filter;
        std::vector<const char*> taken;
        const char* expected;
    };
    const Case cases[] = {
        {"", "", {}, "DefaultDia"},
        {"", "", {"DefaultDia"}, "DefaultDia (1)"},
        {" ", "", {"DefaultDia", "DefaultDia (1)"}, "DefaultDia (2)"},
        {"", "Moulds", {"DefaultDia"}, "DefaultDia Moulds"},
        {"Mine", "Moulds", {"Mine"}, "Mine (1)"},
    };
    for (const Case& c : cases) {
        AIStringList taken;
        for (const char* name : c.taken)
            taken.append(name, -1);
        EXPECT_STREQ(aiDefaultDiagramName(c.typed, c.filter, taken).text(), c.expected) << c.expected;
    }
    Diagrams d(*this);
    d.addDefault(nullptr);
    d.addDefault(nullptr);
    d.addDefault("");
    EXPECT_EQ(d.windowNames(), (std::vector<std::string>{"DefaultDia", "DefaultDia (1)", "DefaultDia (2)"}));
}

// The list shows only named definitions; every operation acts on the definition of the chosen row, also behind a
// definition without a name.
TEST_F(LvDiagramsGui, ManagerActsOnTheDiagramItShows) {
    Diagrams d(*this);
    CYCumulData& model = d.model();
    model.m_diagrams.clear();
    model.addDiagram(); // from a file item without "Name"
    named(model, "first");
    AiGlDiagramDef* second = named(model, "second");
    d.manager->refreshLists();
    AiItemsListBox* box = d.manager->diagramList();
    ASSERT_EQ(d.listed(box), (std::vector<std::string>{"first", "second"}));

    // Edit opens a window; a second edit raises it instead of opening another.
    d.listCommand(box, 1, AiItemsListMenu_Edit);
    d.listCommand(box, 1, AiItemsListMenu_Edit);
    EXPECT_EQ(d.windowNames(), (std::vector<std::string>{"second"}));

    // Rename retitles the open window; the old name is refused until it changes.
    {
        AiPromptScript script(lvFailPrompt);
        script.answerText(AiPrompt_Text, "second")
            .answer(AiPrompt_Message, 5100) // "Choose another name!"
            .answerText(AiPrompt_Text, "renamed");
        d.listCommand(box, 1, AiItemsListMenu_Rename);
        EXPECT_EQ(script.remaining(), 0);
    }
    EXPECT_STREQ(second->name.text(), "renamed");
    EXPECT_TRUE(model.diagramAt(1)->name == "first");
    AiGlViewBaseDialog* window = d.parent->findDiagramWindow("renamed");
    ASSERT_TRUE(window);
    EXPECT_NE(window->GetTitle().Find("renamed"), wxNOT_FOUND);

    // Clone copies what the cloned diagram's window shows now.
    window->definition().selData.appendNewItem("line", 1, 0);
    ASSERT_EQ(second->selData.count(), 0);
    {
        AiPromptScript script(lvFailPrompt);
        script.answerText(AiPrompt_Text, "renamed Cl");
        d.listCommand(box, 1, AiItemsListMenu_Clone);
        EXPECT_EQ(script.remaining(), 0);
    }
    ASSERT_EQ(model.m_diagrams.size(), 4u);
    EXPECT_TRUE(model.diagramAt(3)->name == "renamed Cl");
    EXPECT_EQ(model.diagramAt(3)->selData.count(), 1);
    EXPECT_EQ(d.windowNames(), (std::vector<std::string>{"renamed", "renamed Cl"}));

    // Delete takes the row's definition and closes its window.
    {
        AiPromptScript script(lvFailPrompt);
        script.answer(AiPrompt_YesNo, 5100);
        d.listCommand(box, 1, AiItemsListMenu_Delete);
        EXPECT_EQ(script.remaining(), 0);
        ASSERT_EQ(script.shown().count(-1), 1);
        EXPECT_NE(std::string(script.shown().first()->text.text()).find("'renamed'"), std::string::npos);
    }
    guiTest::flushEvents();
    EXPECT_EQ(d.listed(box), (std::vector<std::string>{"first", "renamed Cl"}));
    EXPECT_EQ(d.windowNames(), (std::vector<std::string>{"renamed Cl"}));
    EXPECT_TRUE(model.diagramAt(0)->name.isBlank());
}

// Filters: append and edit through the filter dialog, clone starting empty, rename, delete.
TEST_F(LvDiagramsGui, FilterOperations) {
    Diagrams d(*this);
    CYCumulData& model = d.model();
    model.m_filters.clear();
    d.manager->refreshLists();
    AiItemsListBox* box = d.manager->filterList();
    auto okFilterDialog = [](wxDialog& dialog) { guiTest::pressButton(&dialog, wxID_OK); };
    {
        AiPromptScript script(lvFailPrompt);
        script.answerText(AiPrompt_Text, "F");
        guiTest::driveModal({okFilterDialog}, [&] { d.manager->filterInterface().appendItem(); });
        EXPECT_EQ(script.remaining(), 0);
    }
    d.manager->refreshLists();
    ASSERT_EQ(d.listed(box), (std::vector<std::string>{"F"}));
    EXPECT_TRUE(d.manager->filterInterface().dialogPlaced);

    model.m_filters[0]->m_mould.m_active = 1;
    model.m_filters[0]->m_mould.m_values.append("M1", -1);
    {
        AiPromptScript script(lvFailPrompt);
        script.answerText(AiPrompt_Text, "F Cl");
        guiTest::driveModal({okFilterDialog}, [&] { d.listCommand(box, 0, AiItemsListMenu_Clone); });
    }
    ASSERT_EQ(model.m_filters.size(), 2u);
    EXPECT_TRUE(model.m_filters[1]->m_name == "F Cl");
    EXPECT_EQ(model.m_filters[1]->m_mould.m_active, 0);
    {
        AiPromptScript script(lvFailPrompt);
        script.answerText(AiPrompt_Text, "G");
        d.listCommand(box, 1, AiItemsListMenu_Rename);
    }
    EXPECT_EQ(d.listed(box), (std::vector<std::string>{"F", "G"}));
    {
        AiPromptScript script(lvFailPrompt);
        script.answer(AiPrompt_YesNo, 5100);
        d.listCommand(box, 0, AiItemsListMenu_Delete);
    }
    EXPECT_EQ(d.listed(box), (std::vector<std::string>{"G"}));
}

// A filter renamed on the display's keyboard keeps the letters at both ends of its new name, in the list and in the
// project.
TEST_F(LvDiagramsGui, ARenamedFilterKeepsTheLettersAtBothEnds) {
    Diagrams d(*this);
    CYCumulData& model = d.model();
    model.m_filters.clear();
    cyAddFilter(model.m_filters, "F");
    d.manager->refreshLists();
    AiItemsListBox* box = d.manager->filterList();
    for (const char* typed : {"Prüfung ä", "ö Anfang", "ñandu ä"}) {
        SCOPED_TRACE(typed);
        guiTest::driveModal({[&](wxDialog& question) {
                                wxTextCtrl* text = findText(question);
                                guiTest::keyboardChord(text, {XK_Control_L, 'a'});
                                guiTest::keyboardType(text, typed);
                                guiTest::pressButton(&question, wxID_OK);
                            }},
                            [&] { d.listCommand(box, 0, AiItemsListMenu_Rename); });
        ASSERT_EQ(model.m_filters.size(), 1u);
        EXPECT_EQ(toWxString(model.m_filters[0]->m_name), wxString::FromUTF8(typed));
        EXPECT_EQ(box->GetString(0), wxString::FromUTF8(typed));
    }
}

// A broken file gives the message and leaves the project as it was; a save that fails names the file and keeps
// the last file.
TEST_F(LvDiagramsGui, FileFailuresAreShown) {
    Diagrams d(*this);
    const std::string bad = outFile("lumvar_broken.lvdx");
    std::ofstream(bad) << "<TazuLumVarDiagram><AiGl2DXmlList><AiGl2DXmlListItem Name='a'/>"
                          "<AiGl2DXmlListItem Name='b'><Apperance SizeX='wide'/></AiGl2DXmlListItem>"
                          "</AiGl2DXmlList></TazuLumVarDiagram>";
    const size_t before = d.model().m_diagrams.size();
    const std::string good = outFile("lumvar_good.lvdx");
    std::remove(good.c_str()); // left by an earlier run, it would be asked about
    {
        AiPromptScript script(lvFailPrompt);
        script.answerText(AiPrompt_File, good.c_str())
            .answerText(AiPrompt_File, bad.c_str())
            .answer(AiPrompt_Message, 5100)
            .answerText(AiPrompt_File, "/no/such/folder/x.lvdx")
            .answer(AiPrompt_Message, 5100);
        guiTest::chooseMenu(d.parent, AiDiaParentId_SaveFile);
        guiTest::chooseMenu(d.parent, AiDiaParentId_OpenFile);
        guiTest::chooseMenu(d.parent, AiDiaParentId_SaveFile);
        EXPECT_EQ(script.remaining(), 0);
        const std::vector<std::string> captions = lines(script.captions());
        ASSERT_EQ(captions.size(), 5u);
        EXPECT_EQ(captions[2], "Error open file");
        EXPECT_EQ(captions[4], "Error save file");
        const std::vector<std::string> shown = lines(script.shown());
        EXPECT_NE(shown[2].find("Unhandled error on open diagram file!"), std::string::npos) << shown[2];
        EXPECT_NE(shown[4].find("/no/such/folder/x.lvdx"), std::string::npos) << shown[4];
    }
    EXPECT_EQ(d.model().m_diagrams.size(), before);
    EXPECT_STREQ(d.parent->lastFile().text(), good.c_str());
}

// The close box hides the frame and the manager; "Diagram" shows the frame again with its windows.
TEST_F(LvDiagramsGui, CloseBoxHides) {
    Diagrams d(*this);
    d.addDefault(nullptr);
    d.manager->Close(false);
    EXPECT_FALSE(d.manager->IsShown());
    guiTest::chooseMenu(d.parent, AiDiaParentId_ShowManager);
    EXPECT_TRUE(d.manager->IsShown());
    d.parent->Close(false);
    guiTest::flushEvents();
    EXPECT_FALSE(d.parent->IsShown());
    EXPECT_FALSE(d.parent->IsBeingDeleted());
    command(AiFrameId_ShowDiagrams);
    EXPECT_TRUE(d.parent->IsShown());
    EXPECT_EQ(d.windowNames(), (std::vector<std::string>{"DefaultDia"}));
    EXPECT_FALSE(d.parent->showDiagram("none"));
}

// The keys of the diagrams frame from the display's keyboard, as in the main window: F6 and Ctrl+Tab go between a
// diagram's canvas and its selection pages (Shift: back) and between the manager's lists; Tab walks on from the canvas.
TEST_F(LvDiagramsGui, PaneKeysAndTabWorkInTheDiagramsFrame) {
    Diagrams d(*this);
    d.addDefault(nullptr);
    AiGlViewBaseDialog* window = d.parent->findDiagramWindow("DefaultDia");
    ASSERT_NE(window, nullptr);
    wxWindow* canvas = window->canvas()->getWindow();
    wxWindow* pages = window->notebook();
    const auto focus = [] { return wxWindow::FindFocus(); };
    const auto keys = [&](std::initializer_list<unsigned long> chord) { guiTest::keyboardChord(d.parent, chord); };
    window->Activate();
    canvas->SetFocus();
    guiTest::flushEvents();
    ASSERT_EQ(focus(), canvas);
    const struct {
        std::initializer_list<unsigned long> chord;
        wxWindow* pane;
    } steps[] = {
        {{XK_F6}, pages},
        {{XK_F6}, canvas},
        {{XK_Control_L, XK_Tab}, pages},
        {{XK_Shift_L, XK_F6}, canvas},
    };
    for (const auto& step : steps) {
        keys(step.chord);
        EXPECT_TRUE(aiIsInside(focus(), step.pane)) << (step.pane == canvas ? "canvas" : "pages");
    }
    ASSERT_EQ(focus(), canvas);
    keys({XK_Tab});
    EXPECT_TRUE(aiIsInside(focus(), pages)) << "to the selection page's first control";
    EXPECT_TRUE(guiTest::onAShownControl(d.parent));

    d.manager->Activate();
    d.manager->diagramList()->SetFocus();
    guiTest::flushEvents();
    keys({XK_F6});
    EXPECT_TRUE(aiIsInside(focus(), d.manager->filterList()));
    keys({XK_F6});
    EXPECT_TRUE(aiIsInside(focus(), d.manager->diagramList()));
}
