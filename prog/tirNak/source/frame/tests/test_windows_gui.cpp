// Every window of tirNak, opened from its commands on the sample project and checked for its keys (see
// vt_windowwalk.h): the menu bar, and the context menu of the project tree's root and of one node of each type (the
// item frames open from there).
#include "edit/ai_projitemdata.h"
#include "frame/ai_frame.h"
#include "frame/ai_projtree.h"
#include "frame/tests/tn_frame_fixture.h"
#include "gui_harness.h"
#include "vt_layout_check.h"
#include "vt_windowwalk.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

class TirNakWindowsTest : public tnTest::FrameFixture {
protected:
    // Under a window manager from the start, as on a desktop.
    void SetUp() override {
        FrameFixture::SetUp();
        m_manager = vtLayout::startWindowManager();
        m_sample = copyToFolder(tnTest::samplePath());
        startFrame(m_sample, wxSize(1000, 800));
    }
    void TearDown() override {
        FrameFixture::TearDown();
        m_manager.reset();
    }

    // The context menu's commands of the first node of each type, the tree walked top down: "Edit" of each (the item
    // frames differ by type), each other entry once (a name asked for, a removal confirmed, a diagram prepared are the
    // same windows whichever node they come from).
    std::vector<vtWalk::Command> treeCommands() {
        AiProjTree* tree = m_frame->getTree();
        tree->ExpandAll();
        std::vector<vtWalk::Command> commands;
        std::set<int> types;
        std::set<std::string> entries;
        std::vector<wxTreeItemId> open(1, tree->GetRootItem());
        while (!open.empty()) {
            const wxTreeItemId id = open.front();
            open.erase(open.begin());
            const AiProjItemData* node = tree->getNodeData(id);
            if (node && types.insert(node->isType()).second) {
                const std::string label = "tree " + std::string(tree->GetItemText(id).utf8_str());
                std::vector<vtWalk::Command> menu = vtWalk::popupMenuCommands(label, [this, label] {
                    // Found by its label again: a command before may have rebuilt the tree.
                    AiProjTree* shown = m_frame->getTree();
                    const wxTreeItemId at = findByLabel(shown, shown->GetRootItem(), label.substr(5));
                    if (!at.IsOk())
                        return;
                    shown->SetFocus();
                    shown->SelectItem(at);
                    guiTest::flushEvents();
                    guiTest::requestContextMenu(shown, wxDefaultPosition);
                });
                for (const vtWalk::Command& c : menu) {
                    const std::string entry = c.label.substr(c.label.rfind(" > ") + 3);
                    if (entry == "Edit" || entries.insert(entry).second)
                        commands.push_back(c);
                }
            }
            wxTreeItemIdValue cookie;
            for (wxTreeItemId child = tree->GetFirstChild(id, cookie); child.IsOk();
                 child = tree->GetNextChild(id, cookie))
                open.push_back(child);
        }
        return commands;
    }

    static wxTreeItemId findByLabel(AiProjTree* tree, const wxTreeItemId& from, const std::string& label) {
        if (std::string(tree->GetItemText(from).utf8_str()) == label)
            return from;
        wxTreeItemIdValue cookie;
        for (wxTreeItemId child = tree->GetFirstChild(from, cookie); child.IsOk();
             child = tree->GetNextChild(from, cookie)) {
            const wxTreeItemId found = findByLabel(tree, child, label);
            if (found.IsOk())
                return found;
        }
        return wxTreeItemId();
    }

    std::unique_ptr<guiTest::WindowManager> m_manager;
    std::string m_sample;
};

TEST_F(TirNakWindowsTest, EveryWindowOpensWithItsKeysInPlaceAndGivesThemBack) {
    vtWalk::Walk walk(m_frame, {{"Exit", "ends the program"},
                                {"Print Report", "sends the report to a printer, through the toolkit's print dialog"}});
    // A command that replaced the project (New, Open of another) leaves the sample open again for the next.
    walk.afterEach = [this] {
        if (m_frame->getFileName() != wxString(m_sample)) {
            m_frame->openProjectByName(m_sample);
            EXPECT_EQ(m_frame->getFileName(), wxString(m_sample));
        }
    };
    std::vector<vtWalk::Command> commands = vtWalk::menuBarCommands(m_frame);
    const std::vector<vtWalk::Command> tree = treeCommands();
    commands.insert(commands.end(), tree.begin(), tree.end());
    walk.runAll(commands);
    EXPECT_GE(walk.visited(), 20);
}

} // namespace
