// The project tree's commands in real windows under Xvfb: context menus per node type, double click, the Delete
// key, folders, rename, remove, Freeze Content, drag and drop, inserting, cloning, template projects, prepared
// diagrams; and the main frame's report, recalculation and information commands.
#include "ai_container.h"
#include "ai_griddialog.h"
#include "ai_logview.h"
#include "ai_printout.h"
#include "ai_prompt.h"
#include "ai_xmldom.h"
#include "axis/biaxis.h"
#include "bridge/bisegments.h"
#include "edit/ai_choosers.h"
#include "edit/ai_editframe.h"
#include "frame/ai_frame.h"
#include "frame/ai_projtree.h"
#include "frame/tests/tn_frame_fixture.h"
#include "gui_harness.h"
#include "model/ai_seldata.h"
#include "model/baseitem_drawitem.h"
#include "model/tirnak_project.h"
#include "model/tn_log.h"
#include "print_page_bounds.h"

#include <gtest/gtest.h>
#include <wx/print.h>
#include <wx/textctrl.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using tnTest::failTest;
using tnTest::fileBytes;
using tnTest::frameFixturePath;
using tnTest::itemXml;
using tnTest::texts;

// The diagram builder the project does not have yet: an empty diagram named like the source, marked as built
// from it.
ProjBaseItem* standInBuilder(TirNakProject* project, ProjBaseItem* source, int dimension, int variant) {
    // Dimension 1 gives a 2D diagram, any other value a 3D one.
    ProjBaseItem* diagram = project->appendProjItem(dimension == 1 ? ProjBaseItem_ViewGl2D : ProjBaseItem_ViewGl3D);
    if (!diagram)
        return nullptr;
    diagram->m_name = source->m_name;
    // A base name together with a variant index marks a diagram as built automatically; the clone
    // test sets the same two fields by hand. The name stays the bare source name here, so the
    // "Dia3D " prefix and the number seen in the tree are added by the caller.
    diagram->m_selData->m_baseName = source->m_name;
    diagram->m_selData->m_varIndex = variant;
    return diagram;
}

// Runs the tree's commands as a user would, through clicks, keys and menus, with prompts answered
// by scripts that are filled beforehand.
class TreeTest : public tnTest::FrameFixture {
protected:
    void SetUp() override {
        FrameFixture::SetUp();
        m_sample = copyToFolder(frameFixturePath());
        // The frame starts without a project. Tests that need the sample call openSample; the
        // others work on an empty project.
        startFrame("", wxSize(1000, 800));
        m_tree = m_frame->getTree();
    }

    void openSample() {
        m_frame->openProjectByName(m_sample);
        m_frame->showTreePane(true);
        // Items below a collapsed node have no rectangle on the screen, and the mouse helpers need
        // one.
        m_tree->ExpandAll();
        guiTest::flushEvents();
    }
    // Gives an invalid id when no node bears the name, so callers can test it with IsOk.
    wxTreeItemId node(const char* name) const {
        AiProjItemData* data = m_tree->findNodeByName(name);
        return data ? data->GetId() : wxTreeItemId();
    }
    // A right click on the node as the user gives it: the tree's own item-menu event opens the menu.
    void rightClick(const wxTreeItemId& id) {
        // Scrolling moves the rows, so the rectangle is read only after the item is in view and
        // the pending events are done.
        m_tree->EnsureVisible(id);
        guiTest::flushEvents();
        wxRect rect;
        ASSERT_TRUE(m_tree->GetBoundingRect(id, rect, true));
        // The last argument of GetBoundingRect limits the rectangle to the label, so a point 3
        // pixels in from its left edge at half height hits the text, not the icon or the expand
        // button.
        guiTest::mouseClick(m_tree, rect.GetPosition() + wxPoint(3, rect.height / 2), wxMOUSE_BTN_RIGHT);
    }
    std::vector<std::string> menuOf(const wxTreeItemId& id) {
        // The script has to exist before the click, because it takes the place of the user at the
        // popup menu. The count of 1 proves that the click opened a menu, and just one.
        guiTest::MenuScript menu;
        rightClick(id);
        EXPECT_EQ(menu.shown(), 1);
        return menu.lastLabels();
    }
    void choose(const wxTreeItemId& id, int entry) {
        guiTest::MenuScript menu;
        // The entry is set before the click, since the menu is answered while rightClick is still
        // running.
        menu.choose(entry);
        rightClick(id);
        EXPECT_EQ(menu.shown(), 1);
    }
    // The labels below a node, nested in brackets.
    std::string structure(const wxTreeItemId& parent) const {
        // A folder Main line holding Nested, which holds Axis main, reads "Main line[Nested[Axis
        // main;];];". One string thus compares order and nesting together.
        std::string text;
        // Each level of the recursion has its own cookie, so walking the children of a child does
        // not disturb the loop above it.
        wxTreeItemIdValue cookie;
        for (wxTreeItemId child = m_tree->GetFirstChild(parent, cookie); child.IsOk();
             child = m_tree->GetNextChild(parent, cookie)) {
            text += m_tree->GetItemText(child).ToStdString();
            if (m_tree->ItemHasChildren(child))
                text += "[" + structure(child) + "]";
            text += ";";
        }
        return text;
    }
    void drag(const wxTreeItemId& from, const wxTreeItemId& to) {
        // The two events are sent straight to the tree, without mouse movement. The first names
        // the source and the second the target, and the tree has to remember the source in
        // between.
        wxTreeEvent begin(wxEVT_TREE_BEGIN_DRAG, m_tree, from);
        m_tree->ProcessWindowEvent(begin);
        wxTreeEvent end(wxEVT_TREE_END_DRAG, m_tree, to);
        m_tree->ProcessWindowEvent(end);
    }
    // Adds up the lists of all kinds, so an item that lands in the wrong list is noticed as well.
    int itemCount() const {
        int count = 0;
        for (const TNProjItemList& list : m_frame->getProject()->m_itemLists)
            count += list.m_count;
        return count;
    }

    AiProjTree* m_tree = nullptr;
    std::string m_sample;
};

} // namespace

// ---- context menus, mouse and keys ----------------------------------------------------------------------------

TEST_F(TreeTest, ContextMenuEntriesByNodeType) {
    openSample();
    {
        // A user folder of the 2D diagrams: no Freeze Content.
        AiPromptScript script(failTest);
        // The answer is queued before insertFolder is called, because the prompt asks for it
        // during that call.
        script.answerText(AiPrompt_Text, "Views");
        m_tree->setAddressed(m_tree->getThemeFolder(ProjBaseItem_ViewGl2D));
        m_tree->insertFolder();
    }
    // Shared by the item kinds whose menu has no Diagram entry and so no separator before it.
    const std::vector<std::string> itemRow = {"Edit", "Rename", "-", "Clone", "Remove", "Insert Folder"};
    struct Case {
        wxTreeItemId id;
        std::vector<std::string> labels;
    };
    // The ids are looked up while the table is built, so the folder Views has to exist by now.
    const Case cases[] = {
        {m_tree->GetRootItem(), {"Insert from template project", "Set project settings", "-", "Expand", "Collapse"}},
        {m_tree->getThemeFolder(ProjBaseItem_Axis),
         {"Insert from template project", "Insert Folder", "Insert Axis", "-", "Expand", "Collapse"}},
        {m_tree->getThemeFolder(ProjBaseItem_TendonProp),
         {"Insert from template project", "Insert Folder", "Insert TendonProp"}},
        {node("Main line"),
         {"Rename", "Remove", "-", "Freeze Content", "Insert from template project", "Insert Folder", "Insert Axis",
          "-", "Expand", "Collapse"}},
        {node("Views"),
         {"Rename", "Remove", "-", "Insert from template project", "Insert Folder", "Insert Diagram 2D"}},
        {node("Axis main"), {"Edit", "Rename", "-", "Clone", "Remove", "Insert Folder", "-", "Diagram"}},
        {node("Survey table"), itemRow},
        {node("Plan view"), itemRow},
    };
    for (const Case& c : cases)
        EXPECT_EQ(menuOf(c.id), c.labels) << m_tree->GetItemText(c.id);

    // The ids of the insert entries follow the kind.
    guiTest::MenuScript menu;
    rightClick(m_tree->getThemeFolder(ProjBaseItem_Drawings));
    // Index 2 is the third entry of a theme folder's menu, after the template and folder entries.
    // Its id is the first insert id plus the kind's number.
    EXPECT_EQ(menu.lastIds()[2], AiProjMenu_InsertFirst + ProjBaseItem_Drawings);
    // The context-menu event of the same click opens no second menu; the menu key opens one for the selected
    // item, wherever the mouse is.
    wxRect rect;
    ASSERT_TRUE(m_tree->GetBoundingRect(node("Survey table"), rect, true));
    guiTest::requestContextMenu(m_tree, rect.GetPosition());
    EXPECT_EQ(menu.shown(), 1);
    // The selection goes to one item and the mouse to another, so that the menu shows which of the
    // two the key follows.
    m_tree->SelectItem(node("Survey table"));
    wxMouseEvent motion(wxEVT_MOTION);
    ASSERT_TRUE(m_tree->GetBoundingRect(m_tree->getThemeFolder(ProjBaseItem_Drawings), rect, true));
    motion.SetPosition(rect.GetPosition() + wxPoint(3, rect.height / 2));
    m_tree->ProcessWindowEvent(motion);
    // wxDefaultPosition is how wxWidgets reports a context menu asked for by the keyboard.
    guiTest::requestContextMenu(m_tree, wxDefaultPosition);
    EXPECT_EQ(menu.shown(), 2);
    EXPECT_EQ(menu.lastLabels(), itemRow);
    EXPECT_EQ(m_tree->getAddressed(), node("Survey table"));
}

TEST_F(TreeTest, ExpandCollapseEditAndSettingsEntries) {
    openSample();
    // Both entries work on the whole subtree: Nested follows its parent when closing and opening.
    choose(node("Main line"), AiProjMenu_Collapse);
    EXPECT_FALSE(m_tree->IsExpanded(node("Main line")));
    EXPECT_FALSE(m_tree->IsExpanded(node("Nested")));
    choose(node("Main line"), AiProjMenu_Expand);
    EXPECT_TRUE(m_tree->IsExpanded(node("Nested")));
    choose(node("Survey table"), AiProjMenu_Edit);
    choose(m_tree->GetRootItem(), AiProjMenu_Settings);
    std::vector<std::string> titles;
    for (AiEditFrame* frame : m_frame->editFrames())
        titles.push_back(frame->GetTitle().ToStdString());
    // The frames are listed in the order they were opened, and each title starts with the kind of
    // what it edits.
    EXPECT_EQ(titles, (std::vector<std::string>{"DataTable: Survey table", "TirNak Project: Sample bridge"}));
}

TEST_F(TreeTest, DoubleClickEditsAndDeleteKeyRemoves) {
    openSample();
    // Double click on a folder does nothing; on an item it opens the frame.
    wxRect rect;
    ASSERT_TRUE(m_tree->GetBoundingRect(node("Main line"), rect, true));
    guiTest::mouseDoubleClick(m_tree, rect.GetPosition() + wxPoint(3, rect.height / 2));
    EXPECT_TRUE(m_frame->editFrames().empty());
    // The rectangle is fetched anew for the second item; the variable still holds the folder's.
    ASSERT_TRUE(m_tree->GetBoundingRect(node("Survey table"), rect, true));
    guiTest::mouseDoubleClick(m_tree, rect.GetPosition() + wxPoint(3, rect.height / 2));
    ASSERT_EQ(m_frame->editFrames().size(), 1u);
    EXPECT_EQ(m_frame->editFrames()[0]->GetTitle(), "DataTable: Survey table");

    // Delete on a theme folder: nothing, no question.
    {
        // No answer is queued, so a question asked here would have nothing to take and the test
        // would fail.
        AiPromptScript script(failTest);
        m_tree->SelectItem(m_tree->getThemeFolder(ProjBaseItem_Material));
        guiTest::pressKey(m_tree, WXK_DELETE);
    }
    EXPECT_NE(item("Concrete C50"), nullptr);
    // A folder that still holds an item is refused.
    {
        AiPromptScript script(failTest);
        // In these scripts 5100 stands for the confirming answer, OK or Yes, and 5101 for No or
        // Cancel.
        script.answer(AiPrompt_Message, 5100);
        m_tree->SelectItem(node("Frozen materials"));
        guiTest::pressKey(m_tree, WXK_DELETE);
        EXPECT_EQ(texts(script.captions()), std::vector<std::string>{"Not able to remove non-empty folder"});
    }
    EXPECT_TRUE(node("Frozen materials").IsOk());

    // An item: No keeps it, Yes removes item, node and frame; undo brings the item back byte for byte at the
    // top of its theme folder.
    const std::string before = itemXml(item("Concrete C50"));
    // The selection survives the answer No, so the second Delete below acts on the same item
    // without selecting it again.
    m_tree->SelectItem(node("Concrete C50"));
    {
        AiPromptScript script(failTest);
        script.answer(AiPrompt_YesNo, 5101);
        guiTest::pressKey(m_tree, WXK_DELETE);
        EXPECT_EQ(texts(script.captions()), std::vector<std::string>{"Ok to remove item"});
    }
    EXPECT_NE(item("Concrete C50"), nullptr);
    EXPECT_FALSE(m_frame->isModified());
    {
        AiPromptScript script(failTest);
        script.answer(AiPrompt_YesNo, 5100);
        guiTest::pressKey(m_tree, WXK_DELETE);
    }
    EXPECT_EQ(item("Concrete C50"), nullptr);
    EXPECT_FALSE(node("Concrete C50").IsOk());
    EXPECT_TRUE(m_frame->isModified());
    EXPECT_STREQ(m_frame->lastUndoInfo().text(), "triggered by remove item in tree");
    m_frame->comitUndo();
    // The item is looked up by name again, since a pointer taken before the removal could not be
    // relied on. The comparison goes by its XML text, which was kept as a string.
    ASSERT_NE(item("Concrete C50"), nullptr);
    EXPECT_EQ(itemXml(item("Concrete C50")), before);
    EXPECT_EQ(children(m_tree->getThemeFolder(ProjBaseItem_Material))[0], "Concrete C50");

    // Removing an item whose frame is open closes the frame; undo reopens it.
    {
        AiPromptScript script(failTest);
        script.answer(AiPrompt_YesNo, 5100);
        m_tree->SelectItem(node("Survey table"));
        guiTest::pressKey(m_tree, WXK_DELETE);
    }
    // The open frames are counted only after the pending events have run, once after the removal
    // and once after the undo.
    guiTest::flushEvents();
    EXPECT_TRUE(m_frame->editFrames().empty());
    m_frame->comitUndo();
    guiTest::flushEvents();
    ASSERT_EQ(m_frame->editFrames().size(), 1u);
}

TEST_F(TreeTest, UserFolderNamesInsertAndRemove) {
    openSample();
    AiPromptScript script(failTest);
    script.answerText(AiPrompt_Text, "  ")
        .answerText(AiPrompt_Text, "a|b")
        .answerText(AiPrompt_Text, "Main line"); // folder names need not be unique
    // One menu choice uses up three answers: each refused name makes the prompt come back with the
    // reason as its text, until "Main line" is accepted.
    choose(node("Main line"), AiProjMenu_InsertFolder);
    EXPECT_EQ(texts(script.shown()),
              (std::vector<std::string>{"Enter Name", "Name contains only whitespace, choose another one...",
                                        "Name contains illegal special-character, choose another one..."}));
    // The id is kept because the new folder bears its parent's name. A search for "Main line"
    // finds the parent, so the inner folder can be removed later only through this id.
    const wxTreeItemId created = m_tree->GetSelection();
    EXPECT_EQ(m_tree->getAddressed(), created);
    EXPECT_EQ(m_tree->GetItemParent(created), node("Main line"));
    // A folder inserted on a folder becomes its first child, ahead of Nested.
    EXPECT_EQ(children(node("Main line")), (std::vector<std::string>{"Main line", "Nested"}));
    EXPECT_TRUE(m_frame->isModified());

    // On an item node the folder lands right after it.
    script.answerText(AiPrompt_Text, "After table");
    choose(node("Survey table"), AiProjMenu_InsertFolder);
    EXPECT_EQ(children(m_tree->getThemeFolder(ProjBaseItem_DataTable)),
              (std::vector<std::string>{"Survey table", "After table"}));

    // A folder holding only an empty folder is refused like one with items; an empty one goes.
    script.answer(AiPrompt_Message, 5100);
    choose(node("Main line"), AiProjMenu_Remove);
    EXPECT_TRUE(node("Nested").IsOk());
    script.answer(AiPrompt_YesNo, 5100);
    choose(created, AiProjMenu_Remove);
    EXPECT_EQ(children(node("Main line")), std::vector<std::string>{"Nested"});

    // Renaming a folder: the label and the stored name.
    script.answerText(AiPrompt_Text, "Nested renamed");
    choose(node("Nested"), AiProjMenu_Rename);
    EXPECT_EQ(children(node("Main line")), std::vector<std::string>{"Nested renamed"});
    // A leftover answer would mean that a prompt expected above never came.
    EXPECT_EQ(script.remaining(), 0);
}

TEST_F(TreeTest, RenameItemChecksNamesWarnsAboutReferencesAndUndoes) {
    openSample();
    ProjBaseItem* material = item("Concrete C50");
    ProjBaseItem* table = item("Survey table");
    // The dependency is planted by hand and the table marked valid, so that the rename finds an
    // item that refers to the old name.
    table->m_dependItems.insertItem(AIString("Concrete C50"), 1);
    table->m_validState = BIValidState_Valid;
    AiPromptScript script(failTest);
    script
        .answerText(AiPrompt_Text, "Concrete C50") // unchanged: in use
        .answerText(AiPrompt_Text, "x|y")
        .answerText(AiPrompt_Text, "  ")
        .answerText(AiPrompt_Text, " Concrete new ");
    choose(node("Concrete C50"), AiProjMenu_Rename);
    EXPECT_EQ(texts(script.shown()),
              (std::vector<std::string>{"Enter Name", "Name is already in use, choose another one...",
                                        "Name contains illegal special-character, choose another one...",
                                        "Name contains only whitespace, choose another one..."}));
    // The fourth answer has a blank at each end; the stored name has lost both.
    EXPECT_STREQ(material->m_name.text(), "Concrete new");
    EXPECT_EQ(m_tree->GetItemText(m_tree->findNodeOfItem(material)->GetId()), "Concrete new");
    EXPECT_TRUE(m_frame->isModified());
    // The item that used the old name keeps it and is named in one warning; it is calculated again at once, as the
    // next Update would (the table does not really read the material: it comes out valid, the name no longer used).
    EXPECT_NE(logText(AiLogPage_Warning).find("'Survey table' still refer to the old name 'Concrete C50'"),
              std::string::npos)
        << logText(AiLogPage_Warning);
    EXPECT_EQ(table->m_validState, BIValidState_Valid);
    // The recalculation rebuilds the list of names used, and the planted entry is gone with it.
    EXPECT_FALSE(tnTreeContains(table->m_dependItems, AIString("Concrete C50")));

    // Undo and redo of a rename are read through the pointer taken at the start: the item is
    // changed in place, not replaced.
    m_frame->comitUndo();
    EXPECT_STREQ(material->m_name.text(), "Concrete C50");
    m_frame->comitRedo();
    EXPECT_STREQ(material->m_name.text(), "Concrete new");
}

TEST_F(TreeTest, FreezeContentMarksTheProjectModified) {
    openSample();
    ASSERT_FALSE(m_frame->isModified());
    choose(node("Main line"), AiProjMenu_Freeze);
    EXPECT_EQ(m_tree->findNodeByName("Main line")->m_frozen, 1);
    // Freezing reaches down the subtree: Axis main lies in Nested, which lies in Main line.
    EXPECT_TRUE(item("Axis main")->m_frozen);
    EXPECT_TRUE(m_frame->isModified());
    EXPECT_EQ(m_frame->GetTitle(), wxString("TAZU tirNak:  * ") + m_sample);
    // The same entry switches the state back, and the folder gets its plain icon again.
    choose(node("Main line"), AiProjMenu_Freeze);
    EXPECT_FALSE(item("Axis main")->m_frozen);
    EXPECT_EQ(m_tree->GetItemImage(node("Main line")), AiProjIcon_Folder);
}

TEST_F(TreeTest, DragAndDropMovesNodesWithTheirRecordsAndFrames) {
    openSample();
    {
        AiPromptScript script(failTest);
        script.answer(AiPrompt_Message, 5100);
        drag(node("Main line"), node("Nested"));
        EXPECT_EQ(texts(script.shown()), std::vector<std::string>{"Recursive drag is not allowed!"});
        EXPECT_EQ(texts(script.captions()), std::vector<std::string>{"Action not allowd!"});
    }
    // Another kind's folder, the root and the theme folders as drag sources: nothing.
    drag(node("Axis main"), m_tree->getThemeFolder(ProjBaseItem_Material));
    drag(m_tree->getThemeFolder(ProjBaseItem_Axis), node("Main line"));
    // The tree is unchanged after both attempts, and the project does not count as modified
    // either.
    EXPECT_EQ(structure(m_tree->getThemeFolder(ProjBaseItem_Axis)), "Main line[Nested[Axis main;];];");
    EXPECT_FALSE(m_frame->isModified());

    // An item onto an item of its kind: in front of it. Its record and open frame stay.
    AiProjItemData* old = m_tree->findNodeByName("Concrete old");
    // The editor is opened before the move, to check that the record keeps it.
    m_tree->editItem(old->GetId());
    AiEditFrame* frame = old->m_frame;
    ASSERT_NE(frame, nullptr);
    drag(old->GetId(), node("Concrete C50"));
    guiTest::flushEvents();
    EXPECT_EQ(structure(m_tree->getThemeFolder(ProjBaseItem_Material)), "Concrete old;Concrete C50;Frozen materials;");
    // wxTreeCtrl has no call that moves a node, so a move makes new nodes. The record must be
    // handed on rather than rebuilt, because it ties the node to its item and open frame. The test
    // therefore compares pointers, and the record's GetId has to give the new node afterwards.
    EXPECT_EQ(m_tree->findNodeByName("Concrete old"), old);
    EXPECT_EQ(old->m_frame, frame);
    EXPECT_EQ(m_frame->editFrames().size(), 1u);
    EXPECT_EQ(m_tree->GetSelection(), old->GetId());
    EXPECT_TRUE(m_frame->isModified());

    // A folder with its subtree into the theme folder: at the top, children in order.
    AiProjItemData* axis = m_tree->findNodeByName("Axis main");
    drag(node("Nested"), m_tree->getThemeFolder(ProjBaseItem_Axis));
    // Main line has lost its only child and stays as an empty folder.
    EXPECT_EQ(structure(m_tree->getThemeFolder(ProjBaseItem_Axis)), "Nested[Axis main;];Main line;");
    EXPECT_EQ(m_tree->findNodeByName("Axis main"), axis);
    // An item into a user folder of its kind: its first child.
    drag(node("Concrete C50"), node("Frozen materials"));
    // Concrete old keeps the place in front that the first move gave it. Its going out had emptied
    // Frozen materials, so Concrete C50 is now the only child there.
    EXPECT_EQ(structure(m_tree->getThemeFolder(ProjBaseItem_Material)),
              "Concrete old;Frozen materials[Concrete C50;];");
}

TEST_F(TreeTest, StructureChangesSurviveSaveAndReopen) {
    openSample();
    // A move, a rename, a new folder, a removal and a new item inside the new folder come together
    // before the save, so the file has to carry them all.
    drag(node("Concrete C50"), node("Frozen materials"));
    {
        AiPromptScript script(failTest);
        script.answerText(AiPrompt_Text, "Axis renamed");
        choose(node("Axis main"), AiProjMenu_Rename);
        script.answerText(AiPrompt_Text, "Tables");
        choose(m_tree->getThemeFolder(ProjBaseItem_DataTable), AiProjMenu_InsertFolder);
        script.answer(AiPrompt_YesNo, 5100);
        choose(node("Section drawing"), AiProjMenu_Remove);
        script.answerText(AiPrompt_Text, "Extra table");
        choose(node("Tables"), AiProjMenu_InsertFirst + ProjBaseItem_DataTable);
        EXPECT_EQ(script.remaining(), 0);
    }
    m_frame->fitTreePane();
    guiTest::flushEvents();
    EXPECT_TRUE(guiTest::saveScreenshot(m_frame, "tirnak_tree_commands.png").IsOk());
    // The shape is taken before saving, because opening the file rebuilds the tree.
    const std::string shape = structure(m_tree->GetRootItem());
    const std::string first = m_folder + "/first.tnb";
    const std::string second = m_folder + "/second.tnb";
    ASSERT_TRUE(m_frame->saveProject(first));
    ASSERT_TRUE(m_frame->openProject(first));
    m_tree->ExpandAll();
    EXPECT_EQ(structure(m_tree->GetRootItem()), shape);
    // The reopened project is saved under a second name. Equal bytes mean that reading and writing
    // lose or reorder nothing.
    ASSERT_TRUE(m_frame->saveProject(second));
    EXPECT_EQ(fileBytes(second), fileBytes(first));
}

// ---- item creation ------------------------------------------------------------------------------------------

TEST_F(TreeTest, InsertedItemsAreNumberedTypedAndUndoable) {
    // The sample stays closed: its project has axes of its own, and the numbering is to be seen
    // from an empty list on.
    m_frame->showTreePane(true);
    const wxTreeItemId axes = m_tree->getThemeFolder(ProjBaseItem_Axis);
    const int axisType = aiProjItemNodeType(ProjBaseItem_Axis);
    const char* const expected[] = {"Axis", "Axis (1)", "Axis (2)"};
    for (const char* name : expected) {
        // The proposal skips names in use: "Axis" while none exists, then "Axis (1)", then "Axis
        // (2)". It is asked before each insertion, as the answer depends on the items inserted so
        // far.
        EXPECT_STREQ(m_tree->proposeItemName(axisType, nullptr).text(), name);
        AiPromptScript script(failTest);
        // The type is picked by its text in the list, so the trailing blank belongs to the answer.
        script.answerText(AiPrompt_Text, name).answerText(AiPrompt_Choice, "Axis by individual elements ");
        choose(axes, AiProjMenu_InsertFirst + ProjBaseItem_Axis);
        EXPECT_EQ(texts(script.captions()), (std::vector<std::string>{"Text input", "Choose Axis Type"}));
        ASSERT_NE(item(name), nullptr);
        EXPECT_EQ(item(name)->m_biAxis->m_axisType, BIAxisType_PlanElem);
    }
    // Each insertion goes to the top of the theme folder, which reverses the order of creation.
    EXPECT_EQ(children(axes), (std::vector<std::string>{"Axis (2)", "Axis (1)", "Axis"}));
    // With a source node the proposal is its name plus " Clone"; a type outside the range gives a
    // fixed text.
    EXPECT_STREQ(m_tree->proposeItemName(axisType, m_tree->findNodeByName("Axis")).text(), "Axis Clone");
    EXPECT_STREQ(m_tree->proposeItemName(AiProjDataType_Max, nullptr).text(), "unknownItemType");
    // The new item's frame is open and marked changed; the insertion is one undo step.
    AiProjItemData* last = m_tree->findNodeByName("Axis (2)");
    ASSERT_NE(last->m_frame, nullptr);
    EXPECT_TRUE(last->m_frame->isChanged());
    EXPECT_STREQ(m_frame->lastUndoInfo().text(), "triggered by insert item in tree");

    // Cancel of the type choice: no item.
    {
        AiPromptScript script(failTest);
        // The name is accepted first and the cancel comes at the type choice, so the item may not
        // be kept by then.
        script.answerText(AiPrompt_Text, "Cancelled").answer(AiPrompt_Choice, 5101);
        choose(axes, AiProjMenu_InsertFirst + ProjBaseItem_Axis);
    }
    EXPECT_EQ(item("Cancelled"), nullptr);
    // Draw items and segments take the chosen type.
    {
        AiPromptScript script(failTest);
        script.answerText(AiPrompt_Text, "Table drawing").answerText(AiPrompt_Choice, "Cross-section CP Table");
        choose(m_tree->getThemeFolder(ProjBaseItem_DrawItem), AiProjMenu_InsertFirst + ProjBaseItem_DrawItem);
        script.answerText(AiPrompt_Text, "Gap").answerText(AiPrompt_Choice, "AirGap");
        choose(m_tree->getThemeFolder(ProjBaseItem_Segments), AiProjMenu_InsertFirst + ProjBaseItem_Segments);
    }
    ASSERT_NE(item("Table drawing"), nullptr);
    EXPECT_EQ(item("Table drawing")->m_biDrawItem->m_kind, 1);
    ASSERT_NE(item("Gap"), nullptr);
    EXPECT_EQ(item("Gap")->m_biSegments->m_segmentType, 2);

    // The new items' frames wait for Accept; undo would record their pending data as a step of its own.
    for (AiEditFrame* frame : m_frame->editFrames())
        frame->setChanged(false);
    // Two insertions take two undo steps, the latest first: Gap, then Table drawing.
    m_frame->comitUndo();
    m_frame->comitUndo();
    EXPECT_EQ(item("Gap"), nullptr);
    EXPECT_EQ(item("Table drawing"), nullptr);
    EXPECT_FALSE(m_tree->findNodeByName("Gap"));
}

TEST_F(TreeTest, ClonesFromTheMenuAndFromTheEditors) {
    openSample();
    {
        AiPromptScript script(failTest);
        script.answerText(AiPrompt_Text, "Concrete C50 Clone");
        choose(node("Concrete C50"), AiProjMenu_Clone);
    }
    ProjBaseItem* clone = item("Concrete C50 Clone");
    ASSERT_NE(clone, nullptr);
    // A clone made from the menu stands right behind its source, unlike a newly inserted item,
    // which goes to the top.
    EXPECT_EQ(children(m_tree->getThemeFolder(ProjBaseItem_Material)),
              (std::vector<std::string>{"Concrete C50", "Concrete C50 Clone", "Frozen materials"}));
    // The name and m_apperance are made equal for the moment, so that the XML texts can show a
    // difference in anything else. The clone gets its own name back after the comparison, to keep
    // names unique.
    clone->m_name = "Concrete C50";
    clone->m_apperance = item("Concrete C50")->m_apperance;
    EXPECT_EQ(itemXml(clone), itemXml(item("Concrete C50")));
    clone->m_name = "Concrete C50 Clone";

    // Through the frame: at the top of the source's folder, numbered while a node bears the name.
    ProjBaseItem* first = m_frame->createClone(item("Concrete old"), "Concrete C50", false);
    ProjBaseItem* second = m_frame->createClone(item("Concrete old"), "Concrete C50", false);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // "Concrete C50" is taken, so the frame's way appends " 1" and then " 2", without the brackets
    // used for inserted items.
    EXPECT_STREQ(first->m_name.text(), "Concrete C50 1");
    EXPECT_STREQ(second->m_name.text(), "Concrete C50 2");
    EXPECT_EQ(children(node("Frozen materials")),
              (std::vector<std::string>{"Concrete C50 2", "Concrete C50 1", "Concrete old"}));
    EXPECT_TRUE(m_tree->findNodeOfItem(second)->m_frame->isChanged());
    // A null source and an item without a node both end in a null result and an error in the log,
    // each with its own text.
    EXPECT_EQ(m_frame->createClone(nullptr, "x", false), nullptr);
    EXPECT_NE(logText(AiLogPage_Error).find("Error: AiProjTree::createClone: !paItem"), std::string::npos);
    EXPECT_EQ(m_tree->createClone(AIString("No such item"), AIString("x"), false), nullptr);
    EXPECT_NE(logText(AiLogPage_Error).find("Error: AiProjTree::createClone: !paProjItemData"), std::string::npos);

    // A cloned diagram built automatically may give up that mark.
    ProjBaseItem* view = item("Plan view");
    // The sample's diagram is given the two fields that make up the mark, so that cloning asks the
    // second question.
    view->m_selData->m_baseName = "Axis main";
    view->m_selData->m_varIndex = 2;
    {
        AiPromptScript script(failTest);
        script.answerText(AiPrompt_Text, "Plan copy").answer(AiPrompt_YesNo, 5100);
        choose(node("Plan view"), AiProjMenu_Clone);
        EXPECT_EQ(texts(script.captions()),
                  (std::vector<std::string>{"Text input", "Discard 'Automatic Built' Attribute?"}));
    }
    ASSERT_NE(item("Plan copy"), nullptr);
    EXPECT_TRUE(item("Plan copy")->m_selData->m_baseName.isEmpty());
    // Yes clears both parts of the mark: the base name is empty and the index -1.
    EXPECT_EQ(item("Plan copy")->m_selData->m_varIndex, -1);
}

namespace {

// Packs the XML as a single line into the container format, under the tag that the project reader
// asks for. An empty result text means that the file was written.
void writeContainer(const std::string& path, const std::string& xml) {
    AIStringList lines;
    lines.append(xml.c_str(), -1);
    ASSERT_TRUE(aiSaveContToFile(&lines, path.c_str(), kTirNakProjectTag, kTirNakProjectTag).isEmpty());
}

// Checks the rows of the import dialog and gives them new names; OK.
guiTest::Step importRows(std::vector<std::pair<int, std::string>> rows) {
    // The rows are captured by value, because the step runs after importRows has returned and its
    // argument is gone.
    return [rows](wxDialog& dialog) {
        // A checked cast: if some other dialog comes up, the step fails here instead of using it
        // as an import dialog.
        AiMultImportDialog* import = dynamic_cast<AiMultImportDialog*>(&dialog);
        ASSERT_NE(import, nullptr);
        for (const auto& row : rows) {
            import->getGrid()->SetCellValue(row.first, 0, "1");
            import->getGrid()->SetCellValue(row.first, 2, row.second);
        }
        guiTest::pressButton(&dialog, 5100);
    };
}

} // namespace

TEST_F(TreeTest, InsertFromTemplateProject) {
    openSample();
    const std::string templ = m_folder + "/template.tnb";
    // The template is a copy of the open sample, so its items bear names already in use. That is
    // why the rows are renamed during the import.
    fs::copy_file(m_sample, templ);
    const int before = itemCount();
    {
        AiPromptScript script(failTest);
        script.answerText(AiPrompt_File, templ.c_str());
        m_tree->setAddressed(node("Frozen materials"));
        // Two kinds of input meet here: the file prompt takes its answer from the script, while
        // the import dialog really opens and is worked by the step. The addressed folder settles
        // both the kind offered and the place of the new items.
        guiTest::driveModal({importRows({{0, "T1"}, {1, "T2"}})}, [this] { m_tree->insertFromTemplate(); });
        EXPECT_EQ(script.remaining(), 0);
    }
    EXPECT_EQ(m_tree->lastTemplatePath(), wxString(templ));
    EXPECT_EQ(children(node("Frozen materials")), (std::vector<std::string>{"T1", "T2", "Concrete old"}));
    EXPECT_EQ(itemCount(), before + 2);
    EXPECT_STREQ(m_frame->lastUndoInfo().text(), "triggered by insert from template");
    // Both items came in as one step, so a single undo takes them both out.
    m_frame->comitUndo();
    EXPECT_EQ(itemCount(), before);
    EXPECT_EQ(item("T1"), nullptr);

    // One item: its frame opens marked changed.
    {
        AiPromptScript script(failTest);
        script.answerText(AiPrompt_File, templ.c_str());
        m_tree->setAddressed(m_tree->getThemeFolder(ProjBaseItem_DataTable));
        guiTest::driveModal({importRows({{0, "Other table"}})}, [this] { m_tree->insertFromTemplate(); });
    }
    AiProjItemData* one = m_tree->findNodeByName("Other table");
    ASSERT_NE(one, nullptr);
    ASSERT_NE(one->m_frame, nullptr);
    EXPECT_TRUE(one->m_frame->isChanged());

    // The root takes the settings only; a kind without items in the template says so.
    m_frame->getProject()->m_projSetting.m_basisOnInput = m_frame->getProject()->m_projSetting.m_basisOnInput ? 0 : 1;
    // The setting was flipped just before, so the import has something to bring back.
    const int count = itemCount();
    {
        AiPromptScript script(failTest);
        script.answerText(AiPrompt_File, templ.c_str());
        m_tree->setAddressed(m_tree->GetRootItem());
        // No driveModal is needed: for the root the settings are taken without an import dialog.
        m_tree->insertFromTemplate();
        script.answerText(AiPrompt_File, templ.c_str()).answer(AiPrompt_Message, 5100);
        m_tree->setAddressed(m_tree->getThemeFolder(ProjBaseItem_Bridges));
        m_tree->insertFromTemplate();
        EXPECT_EQ(texts(script.shown()).back(), "No valid item available");
    }
    EXPECT_EQ(itemCount(), count);
    // The template is read a second time into a project of its own, which supplies the expected
    // value without fixing it in the test.
    TirNakProject reference;
    AIStringList sampleLines;
    ASSERT_TRUE(aiOpenContFromFile(&sampleLines, templ.c_str(), kTirNakProjectTag, kTirNakProjectTag).isEmpty());
    AIString message;
    ASSERT_TRUE(tnOpenProjectFromLines(reference, &sampleLines, message));
    EXPECT_EQ(m_frame->getProject()->m_projSetting.m_basisOnInput, reference.m_projSetting.m_basisOnInput);
}

TEST_F(TreeTest, BrokenTemplatesInsertNothing) {
    openSample();
    const std::string good = fileBytes(frameFixturePath());
    struct Case {
        const char* name;
        std::string xml; // empty: no file at all
    };
    // Each case fails at another stage: no file, XML that is never closed, sound XML with a
    // foreign root, and a text where a number belongs. All four must end in the same message.
    const Case cases[] = {
        {"missing", ""},
        {"broken", "<TirNakProject Version='V 2.51'><AllMaterial>"},
        {"wrong root", "<LumVarProject Version='V 2.51'/>"},
        {"not a number", "<TirNakProject Version='V 2.51' Name='x'><AllMaterial><Material Name='m' ReportActive='abc'/>"
                         "</AllMaterial></TirNakProject>"},
    };
    const int before = itemCount();
    for (const Case& c : cases) {
        const std::string path = m_folder + "/" + c.name + ".tnb";
        if (!c.xml.empty())
            writeContainer(path, c.xml);
        // The log is emptied for each case, so that a message from the case before cannot satisfy
        // the search.
        m_frame->getLogCtrl(AiLogPage_Error)->Clear();
        AiPromptScript script(failTest);
        script.answerText(AiPrompt_File, path.c_str());
        m_tree->setAddressed(m_tree->getThemeFolder(ProjBaseItem_Material));
        m_tree->insertFromTemplate();
        // The path was asked for and used, so the failure comes from reading the file and not from
        // a command that never started.
        EXPECT_EQ(script.remaining(), 0) << c.name;
        EXPECT_NE(logText(AiLogPage_Error).find("Error: No valid TirNakProject within file " + path), std::string::npos)
            << c.name;
        EXPECT_EQ(itemCount(), before) << c.name;
    }
}

TEST_F(TreeTest, PreparedDiagramsAreNamedAndAppended) {
    openSample();
    // Without the project's builder the command ends in its failure path.
    AiProjTree::setAutoDiagramBuilder(nullptr);
    m_tree->setAddressed(node("Axis main"));
    // The sample has one 3D diagram of its own.
    const int sample3D = m_frame->getProject()->m_itemLists[ProjBaseItem_ViewGl3D].m_count;
    // With no builder set, the call must return without leaving a half-made diagram in the list.
    m_tree->prepareDiagram(2, 0);
    EXPECT_EQ(m_frame->getProject()->m_itemLists[ProjBaseItem_ViewGl3D].m_count, sample3D);

    // The builder is set on the class, not on this tree, and the calls from here on use it.
    AiProjTree::setAutoDiagramBuilder(standInBuilder);
    choose(node("Axis main"), AiProjMenu_Prepare3DFirst);
    // A new diagram takes the selection, as checked further down, so the axis is addressed again
    // before the next call.
    m_tree->setAddressed(node("Axis main"));
    m_tree->prepareDiagram(2, 0);
    // Prepared diagrams go to the end of their folder. The second one for the same axis gets "
    // (1)".
    EXPECT_EQ(children(m_tree->getThemeFolder(ProjBaseItem_ViewGl3D)),
              (std::vector<std::string>{"Axis 3D", "Dia3D Axis main", "Dia3D Axis main (1)"}));
    m_tree->setAddressed(node("Section drawing"));
    m_tree->prepareDiagram(1, 0);
    EXPECT_EQ(children(m_tree->getThemeFolder(ProjBaseItem_ViewGl2D)),
              (std::vector<std::string>{"Plan view", "Dia2D Section drawing"}));
    EXPECT_EQ(m_tree->GetSelection(), node("Dia2D Section drawing"));

    // Pending changes in the source's frame come first.
    m_tree->editItem(node("Axis main"));
    // Stands for edits not yet accepted. The command then shows its message and builds nothing, so
    // the count stays at the two diagrams made above.
    m_tree->findNodeByName("Axis main")->m_frame->setChanged(true);
    AiPromptScript script(failTest);
    script.answer(AiPrompt_Message, 5100);
    m_tree->setAddressed(node("Axis main"));
    m_tree->prepareDiagram(2, 0);
    EXPECT_EQ(texts(script.captions()), std::vector<std::string>{"Attention, accept first!"});
    EXPECT_EQ(m_frame->getProject()->m_itemLists[ProjBaseItem_ViewGl3D].m_count, sample3D + 2);
}

// ---- report, recalculation and information commands ----------------------------------------------------------

TEST_F(TreeTest, ReportHeaderTextsAndTable) {
    openSample();
    AiPromptScript script(failTest);
    // The report table is answered by the script here instead of opening as a real dialog.
    script.answer(AiPrompt_TableView, 5100);
    chooseMenu(AiFrameId_ReportToTable);
    EXPECT_EQ(texts(script.captions()), std::vector<std::string>{"Report"});
    AiReport& report = m_frame->printSetup().report();
    EXPECT_EQ(report.m_pageWidth, 794.0);
    EXPECT_EQ(report.m_pageHeight, 1120.0);
    EXPECT_EQ(report.m_layoutMode, 0);
    AIStringList text;
    report.toTextLines(&text);
    const std::vector<std::string> table = texts(text);
    // Stops the test before the five lines are read by index.
    ASSERT_GE(table.size(), 5u);
    const wxDateTime today = wxDateTime::Today();
    char date[32];
    // wxDateTime counts months from 0, so March is 2 and becomes "03" after adding 1. Month and
    // day are padded to two digits.
    std::snprintf(date, sizeof date, "%d.%02d.%02d", today.GetYear(), static_cast<int>(today.GetMonth()) + 1,
                  today.GetDay());
    EXPECT_EQ(std::vector<std::string>(table.begin(), table.begin() + 4),
              (std::vector<std::string>{"TAZU - tirNak", "Control - Output", "Sample bridge", date}));
    EXPECT_EQ(table[4], "Project settings");
}

TEST_F(TreeTest, PrintReportIntoPdf) {
    // Without pdftotext the contents of the file cannot be read, so the test is skipped rather
    // than failed.
    if (std::system("command -v pdftotext > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "poppler-utils missing";
    openSample();
    const std::string path = m_folder + "/report.pdf";
    {
        AiPromptScript script(failTest);
        script.answerText(AiPrompt_PrintFile, path.c_str());
        chooseMenu(AiFrameId_PrintReport);
        EXPECT_EQ(script.remaining(), 0);
    }
    ASSERT_TRUE(fs::exists(path));
    const std::string textPath = m_folder + "/report.txt";
    // The option -layout keeps the columns of a table side by side in the text. The quotes hold
    // the paths together in the shell.
    ASSERT_EQ(std::system(("pdftotext -layout '" + path + "' '" + textPath + "'").c_str()), 0);
    const std::string text = fileBytes(textPath);
    for (const char* expected : {"TAZU - tirNak", "Control - Output", "Sample bridge", "Axis main"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected;
    // the widest tables keep their last columns: nothing reaches past the page's edge
    int placed = 0;
    EXPECT_EQ(printedOutsidePage(m_frame->printSetup(), &placed), std::vector<std::string>{});
    // An empty list of texts outside the page would also result if nothing had been printed at
    // all. The count of placed texts rules that out.
    EXPECT_GT(placed, 0);
    for (const char* lastColumn : {"dz/ds", "Elevation"})
        EXPECT_NE(text.find(lastColumn), std::string::npos) << lastColumn;
}

TEST_F(TreeTest, ReportPreviewOpensItsFrame) {
    openSample();
    chooseMenu(AiFrameId_ReportPreview);
    // The command hands back no window, so the preview is searched for among all open top-level
    // windows.
    wxFrame* preview = nullptr;
    for (wxWindow* window : wxTopLevelWindows)
        if (dynamic_cast<wxPreviewFrame*>(window))
            preview = static_cast<wxFrame*>(window);
    ASSERT_NE(preview, nullptr);
    EXPECT_STREQ(m_frame->printSetup().report().m_headerTexts[0].text(), "TAZU - tirNak");
    // The forced close cannot be refused, and the events are run because wxWidgets destroys frames
    // only later.
    preview->Close(true);
    guiTest::flushEvents();
}

TEST_F(TreeTest, UpdateAcceptsEditsReloadsEditorsAndMarksTheTitle) {
    openSample();
    m_tree->editItem(node("Concrete C50"));
    AiEditFrame* frame = m_tree->findNodeByName("Concrete C50")->m_frame;
    ASSERT_NE(frame, nullptr);
    // Marks the editor as having pending input, which Update has to accept before it calculates.
    frame->setChanged(true);
    chooseMenu(AiFrameId_Update);
    EXPECT_FALSE(frame->isChanged());
    EXPECT_TRUE(m_frame->isModified());
    EXPECT_EQ(m_frame->GetTitle(), wxString("TAZU tirNak:  * ") + m_sample);
    EXPECT_NE(logText(AiLogPage_General).find("RecalcAll finished"), std::string::npos);
    EXPECT_TRUE(m_frame->isTimerGateOpen());
    // Goes through every linked list of the project: after a full calculation no item may still be
    // waiting for one.
    for (const TNProjItemList& list : m_frame->getProject()->m_itemLists)
        for (TNProjItemNode* entry = list.m_head; entry; entry = entry->m_next)
            EXPECT_FALSE(entry->m_item->getRecalc()) << entry->m_item->m_name.text();

    // Unfreeze all without a frozen folder leaves the title alone.
    ASSERT_TRUE(m_frame->saveProject(m_sample));
    // Takes the modified mark away again, so that a mark set by the two commands below would show.
    m_frame->updateTitle(false, true);
    m_tree->unfreezeAll();
    // The command is tried both directly and through the menu, as the menu's handler could touch
    // the title by itself.
    chooseMenu(AiFrameId_UnfreezeAll);
    EXPECT_FALSE(m_frame->isModified());
}

// Simpson's rule on the Fresnel integrands of the clothoid with A = 1: x = int cos(t^2/2), y = int sin(t^2/2).
double fresnel(double s, bool sine) {
    // Simpson's rule needs an even number of steps. For s = 0 the step width is 0 and so is the
    // result, which fits the first row of the table.
    const int steps = 20000;
    const double h = s / steps;
    double sum = 0.0;
    for (int i = 0; i <= steps; ++i) {
        const double t = i * h;
        const double f = sine ? std::sin(t * t / 2.0) : std::cos(t * t / 2.0);
        // The weights run 1, 4, 2, 4, ..., 2, 4, 1: the two ends count once, odd points four times
        // and the other even points twice.
        sum += (i == 0 || i == steps ? 1.0 : (i % 2 ? 4.0 : 2.0)) * f;
    }
    return sum * h / 3.0;
}

TEST_F(TreeTest, ClothoidTableAndVersionTexts) {
    chooseMenu(AiFrameId_LogClothoide);
    std::istringstream log(logText(AiLogPage_General));
    std::vector<std::vector<double>> rows;
    std::string line;
    bool header = false;
    while (std::getline(log, line)) {
        // Lines before the column heads are passed over, so numbers logged earlier cannot be taken
        // for rows.
        if (line.find("\t s \t x \t y") != std::string::npos) {
            header = true;
            continue;
        }
        double s, x, y;
        // Reading starts at the first tab, so text that the log puts in front of the columns does
        // not matter. A line counts as a row only if all three numbers are read.
        const size_t tab = line.find('\t');
        if (header && tab != std::string::npos &&
            std::sscanf(line.c_str() + tab, "\t %lf \t %lf \t %lf", &s, &x, &y) == 3)
            rows.push_back({s, x, y});
    }
    // Thirty intervals have 31 ends. The loop below indexes the rows, so a wrong count stops the
    // test here.
    ASSERT_EQ(rows.size(), 31u);
    for (int i = 0; i < 31; ++i) {
        // The length grows in equal steps from 0 to 1.7724538509055159; row 15 lies halfway, near
        // 0.886. Dividing by 30.0 keeps the fraction that whole-number division would lose.
        const double s = i / 30.0 * 1.7724538509055159;
        EXPECT_NEAR(rows[i][0], s, 1e-12);
        EXPECT_NEAR(rows[i][1], fresnel(s, false), 1e-9) << i;
        EXPECT_NEAR(rows[i][2], fresnel(s, true), 1e-9) << i;
    }
    EXPECT_EQ(rows[0], (std::vector<double>{0.0, 0.0, 0.0}));

    chooseMenu(AiFrameId_LogVersionInfo);
    chooseMenu(AiFrameId_LogReleaseInfo);
    // Read once after both commands, so it holds the output of the two together.
    const std::string text = logText(AiLogPage_General);
    for (const char* expected :
         {"LogVersionInfo START", "LogVersionInfo END", "Release Info", "Current Version: TirNak VS V 2.51 (GUI 4.23)"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected;
    EXPECT_NE(text.find(std::string(114, '#')), std::string::npos);

    AiPromptScript script(failTest);
    script.answer(AiPrompt_Message, 5100);
    chooseMenu(AiFrameId_About);
    EXPECT_EQ(texts(script.captions()), std::vector<std::string>{"About TirNak"});
    // The box is checked by parts of its text, so the digits behind "wxWidgets 3." may differ with
    // the library in use.
    const std::string about = texts(script.shown())[0];
    EXPECT_NE(about.find("wxWidgets 3."), std::string::npos) << about;
    EXPECT_NE(about.find("V 2.51"), std::string::npos) << about;
}
