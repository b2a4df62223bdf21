// Each kind of change a designer makes through the real main frame reaches the windows that show the sample bridge:
// after it, the plan of the axis, the 3D diagram of the bridge and the states of the tree look as a fresh start on
// the saved file shows them.
#include "ai_prompt.h"
#include "ai_remotewindow.h"
#include "ai_viewsettingsdialog.h"
#include "diagram/ai_diagramframe.h"
#include "diagram/ai_glview.h"
#include "edit/ai_editbridges.h"
#include "edit/ai_editframe.h"
#include "edit/ai_projitemdata.h"
#include "frame/ai_frame.h"
#include "frame/ai_projtree.h"
#include "frame/tests/tn_frame_fixture.h"
#include "gui_harness.h"
#include "model/proj_baseitem.h"
#include "model/tirnak_project.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/image.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

using tnTest::failTest;

const char* const kPlan = "Dia2D Axis";
const char* const kBridge3D = "Dia3D Bridge";

// What the designer sees of the project: both diagrams' pictures and every tree entry with its colour.
struct Shown {
    wxImage plan, bridge;
    std::vector<std::string> tree;
};

class ViewsFollowTest : public tnTest::FrameFixture {
protected:
    void SetUp() override {
        FrameFixture::SetUp();
        m_sample = copyToFolder(tnTest::samplePath());
        startFrame(m_sample, wxSize(1000, 800));
        // Both diagrams open, as the saved file then keeps them.
        ASSERT_NE(openFrame(kBridge3D), nullptr);
        m_frame->showTreePane(true);
        guiTest::flushEvents();
    }

    AiGlViewBaseDialog* diagram(const char* name) const {
        AiProjItemData* data = node(name);
        return data ? dynamic_cast<AiGlViewBaseDialog*>(data->m_frame) : nullptr;
    }
    // The canvas's picture after a redraw; the frame is brought forward first, as GTK shows one child at a time.
    wxImage picture(const char* name) {
        AiGlViewBaseDialog* frame = diagram(name);
        if (!frame)
            return wxImage();
        frame->Activate();
        EXPECT_TRUE(guiTest::becomesDrawable(frame->canvas()->getWindow())) << name;
        const std::string path = m_folder + "/picture.png";
        AIString reason;
        if (!frame->canvas()->saveImage(path.c_str(), &reason)) {
            ADD_FAILURE() << "no picture of " << name << ": " << reason.text();
            return wxImage();
        }
        return wxImage(path, wxBITMAP_TYPE_PNG);
    }
    // Each entry with its state's colour. Outdated (blue) is what an edit leaves until Update, and a start
    // calculates: it counts as valid (black) here. An entry in error or without a result must show so at once.
    void treeEntries(const wxTreeItemId& parent, std::vector<std::string>& out) const {
        AiProjTree* tree = m_frame->getTree();
        wxTreeItemIdValue cookie;
        for (wxTreeItemId child = tree->GetFirstChild(parent, cookie); child.IsOk();
             child = tree->GetNextChild(parent, cookie)) {
            const wxColour colour = tree->GetItemTextColour(child);
            out.push_back(tree->GetItemText(child).ToStdString() + " " +
                          (colour == *wxBLUE ? *wxBLACK : colour).GetAsString(wxC2S_HTML_SYNTAX).ToStdString());
            treeEntries(child, out);
        }
    }
    Shown shown() {
        guiTest::flushEvents();
        Shown s;
        s.plan = picture(kPlan);
        s.bridge = picture(kBridge3D);
        treeEntries(m_frame->getTree()->GetRootItem(), s.tree);
        return s;
    }
    // Saves the project, starts afresh on the file and tells what that start shows.
    Shown freshStart() {
        const std::string saved = m_folder + "/saved.tnb";
        EXPECT_TRUE(m_frame->saveProject(saved));
        closeFrame();
        startFrame(saved, wxSize(1000, 800));
        m_frame->showTreePane(true);
        return shown();
    }

    void removeWithYes(const char* name) {
        AiPromptScript script(failTest);
        script.answer(AiPrompt_YesNo, 5100);
        m_frame->getTree()->SelectItem(node(name)->GetId());
        guiTest::pressKey(m_frame->getTree(), WXK_DELETE);
        EXPECT_EQ(script.remaining(), 0);
    }
    // A button command that the edit frame hands to its editor.
    static void forwardButton(AiEditFrame* frame, int id) {
        wxCommandEvent event(wxEVT_BUTTON, id);
        frame->forwardCommand(event);
    }
    // The bridge's pre-camber set to 'ignore' in its editor, Accept.
    void bridgeWithoutPreCamber() {
        AiEditFrame* frame = openFrame("Bridge");
        ASSERT_NE(frame, nullptr);
        AiPromptScript script(failTest);
        script.answer(AiPrompt_YesNo, 5100);
        forwardButton(frame, AiEditBridges_PreCamberState);
        ASSERT_TRUE(frame->isChanged());
        guiTest::pressButton(frame, AiEditFrame_Accept);
        EXPECT_FALSE(frame->isChanged());
    }
    // The tree's Rename on the item, the new name typed.
    void rename(const char* name, const char* to) {
        AiProjTree* tree = m_frame->getTree();
        tree->setAddressed(node(name)->GetId());
        AiPromptScript script(failTest);
        script.answerText(AiPrompt_Text, to);
        wxCommandEvent command(wxEVT_MENU, AiProjMenu_Rename);
        tree->ProcessWindowEvent(command);
        EXPECT_EQ(script.remaining(), 0);
    }
    // The tree's Clone on the item, the proposed name taken.
    void cloneOf(const char* name) {
        AiProjTree* tree = m_frame->getTree();
        tree->setAddressed(node(name)->GetId());
        AiPromptScript script(failTest);
        script.answerText(AiPrompt_Text, (std::string(name) + " Clone").c_str());
        wxCommandEvent command(wxEVT_MENU, AiProjMenu_Clone);
        tree->ProcessWindowEvent(command);
    }
    void openSample() {
        AiPromptScript script(failTest);
        script.answer(AiPrompt_SaveClose, 5104).answerText(AiPrompt_File, m_sample.c_str());
        chooseMenu(AiFrameId_OpenProject);
        EXPECT_EQ(script.remaining(), 0);
        ASSERT_NE(openFrame(kBridge3D), nullptr);
    }
    // Layout Settings: the GLUT font by index, not by the GUI scale, OK.
    void glutFontByIndex(int index) {
        guiTest::driveModal({[index](wxDialog& dialog) {
                                AiViewSettingsDialog* view = dynamic_cast<AiViewSettingsDialog*>(&dialog);
                                ASSERT_NE(view, nullptr);
                                AiRemoteCtrl* second = view->findCtrl("AiCheckEnabled_Name")->getNext();
                                while (second && second->getName() != "AiCheckEnabled_Name")
                                    second = second->getNext();
                                ASSERT_NE(second, nullptr);
                                guiTest::clickCheckBox(dynamic_cast<wxCheckBox*>(second));
                                view->m_settings.GlutFont = index;
                                guiTest::pressButton(&dialog, 5100);
                            }},
                            [this] { chooseMenu(AiFrameId_LayoutSettings); });
    }

    std::string m_sample;
};

// How many pixels of two pictures differ. A project opened into a shown frame lays its child frames out a few
// pixels apart from a start; pictures of other sizes are compared by how many pixels differ from the background
// (the corner's colour), within a tenth.
int differingPixels(const wxImage& a, const wxImage& b) {
    if (!a.IsOk() || !b.IsOk())
        return -1;
    auto drawn = [](const wxImage& image) {
        const unsigned char* p = image.GetData();
        int count = 0;
        for (int i = 0; i < image.GetWidth() * image.GetHeight(); ++i)
            if (p[3 * i] != p[0] || p[3 * i + 1] != p[1] || p[3 * i + 2] != p[2])
                ++count;
        return count;
    };
    if (a.GetSize() != b.GetSize()) {
        const int da = drawn(a), db = drawn(b);
        return std::abs(da - db) * 10 <= std::max(da, db) ? 0 : std::abs(da - db);
    }
    int count = 0;
    const unsigned char* p = a.GetData();
    const unsigned char* q = b.GetData();
    for (int i = 0; i < a.GetWidth() * a.GetHeight(); ++i, p += 3, q += 3)
        if (p[0] != q[0] || p[1] != q[1] || p[2] != q[2])
            ++count;
    return count;
}

std::string sizeOf(const wxImage& image) {
    return image.IsOk() ? std::to_string(image.GetWidth()) + "x" + std::to_string(image.GetHeight()) : "none";
}

} // namespace

TEST_F(ViewsFollowTest, EveryChangeShowsAsAFreshStartOnTheSavedFile) {
    struct Case {
        const char* name;
        std::function<void()> change;
    };
    const std::vector<Case> cases = {
        {"delete the axis, open the sample again",
         [this] {
             removeWithYes("Axis");
             openSample();
         }},
        {"delete the axis", [this] { removeWithYes("Axis"); }},
        {"delete the axis after a save",
         [this] {
             chooseMenu(AiFrameId_SaveProject);
             removeWithYes("Axis");
         }},
        {"delete the axis, undo",
         [this] {
             removeWithYes("Axis");
             undo();
         }},
        {"delete the axis, undo, redo",
         [this] {
             removeWithYes("Axis");
             undo();
             sendCommand(AiFrameTool_Redo);
         }},
        {"rename the axis", [this] { rename("Axis", "Axis X"); }},
        {"rename the axis, undo",
         [this] {
             rename("Axis", "Axis X");
             undo();
         }},
        {"insert a clone of the axis", [this] { cloneOf("Axis"); }},
        {"edit the bridge and Accept", [this] { bridgeWithoutPreCamber(); }},
        {"edit the bridge, Accept, undo",
         [this] {
             bridgeWithoutPreCamber();
             undo();
         }},
        {"Layout Settings: names at 24", [this] { glutFontByIndex(5); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!m_frame)
            SetUp();
        c.change();
        const Shown live = shown();
        const Shown fresh = freshStart();
        EXPECT_EQ(live.tree, fresh.tree);
        EXPECT_EQ(differingPixels(live.plan, fresh.plan), 0)
            << "the plan of the axis " << sizeOf(live.plan) << " " << sizeOf(fresh.plan);
        EXPECT_EQ(differingPixels(live.bridge, fresh.bridge), 0)
            << "the 3D diagram of the bridge " << sizeOf(live.bridge) << " " << sizeOf(fresh.bridge);
        TearDown();
        m_frame = nullptr;
    }
}
