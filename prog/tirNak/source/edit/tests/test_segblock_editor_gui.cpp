// The segment block editor opened from the tree: the list box with its menu and keys, the entry editor that
// follows the current entry, the choosers of segments and points, Accept and undo.
#include "ai_prompt.h"
#include "ai_valuectrls.h"
#include "edit/ai_editframe.h"
#include "edit/ai_editsegblock.h"
#include "edit/tests/drawing_editors_fixture.h"
#include "gui_harness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

typedef std::vector<std::string> Texts;

class SegBlockEditorTest : public drawTest::DrawingEditorsFixture {
protected:
    AiEditSegBlock* open(const char* name = "Block") {
        m_editor = openEditor<AiEditSegBlock>(name, &m_editFrame);
        EXPECT_NE(m_editor, nullptr);
        return m_editor;
    }
    AiSegBlockSegmentWidget* widget() const { return m_editor->getSegmentWidget(); }
    AiSegBlockSegmentItemWidget* entryEditor() const { return widget()->getItemWidget(); }
    Texts names() const {
        Texts out;
        const SegBlockSegmentList& list = m_editor->getWorkingList();
        for (int i = 0; i < list.m_count; ++i)
            out.push_back(list.m_items[i]->m_name.text());
        return out;
    }
    Texts boxNames() const {
        Texts out;
        AiItemsListBox* box = widget()->getListBox();
        for (unsigned i = 0; i < box->GetCount(); ++i)
            out.push_back(box->GetString(i).ToStdString());
        return out;
    }
    int current() const { return m_editor->getWorkingList().m_currentIndex; }
    std::string shownName() const {
        const SegBlockSegItem* shown = entryEditor()->getShownEntry();
        return shown ? shown->m_name.text() : "(none)";
    }
    // The list box's menu on the current row: its labels; the entry chosen when one is given.
    Texts menu(int id = -1) {
        guiTest::MenuScript script;
        if (id >= 0)
            script.choose(id);
        guiTest::requestContextMenu(widget()->getListBox(), wxDefaultPosition);
        return script.lastLabels();
    }
    // A row clicked in the list box: the selection event a click sends.
    void selectRow(int row) {
        AiItemsListBox* box = widget()->getListBox();
        box->SetSelection(row);
        wxCommandEvent event(wxEVT_LISTBOX, box->GetId());
        event.SetEventObject(box);
        event.SetInt(row);
        event.SetExtraLong(1); // a selection, not a deselection
        box->GetEventHandler()->ProcessEvent(event);
        guiTest::flushEvents();
    }
    wxTextCtrl* field(const char* name) const { return dynamic_cast<wxTextCtrl*>(entryEditor()->findLabelCtrl(name)); }

    AiEditSegBlock* m_editor = nullptr;
    AiEditFrame* m_editFrame = nullptr;
};

} // namespace

TEST_F(SegBlockEditorTest, ShowsTheCurrentEntryAndAcceptsUnchanged) {
    const std::string original = xml("Block");
    ASSERT_NE(open(), nullptr);
    EXPECT_FALSE(m_editFrame->isChanged());
    EXPECT_EQ(boxNames(), (Texts{"SME", "SB", "SMS"}));
    EXPECT_EQ(current(), 0);
    EXPECT_EQ(entryEditor()->getTitle(), "Current: SME");
    EXPECT_EQ(field("segmentXP")->GetValue(), "DEF_START");
    EXPECT_EQ(field("segGroupXP")->GetValue(), "BS");
    EXPECT_EQ(menu(), (Texts{"Replace", "Delete", "Clone", "Append", "-", "Push Down"}));

    m_editFrame->SetSize(520, 300);
    guiTest::flushEvents();
    guiTest::saveScreenshot(m_editFrame, "tirnak_segblock_editor.png");
    ASSERT_TRUE(m_editFrame->acceptChangesConduct());
    EXPECT_EQ(xml("Block"), original);
}

TEST_F(SegBlockEditorTest, EmptyBlockShowsEmptyAndOffersOnlyAppend) {
    ASSERT_NE(open("EmptyBlock"), nullptr);
    EXPECT_EQ(entryEditor()->getTitle(), "Empty");
    EXPECT_FALSE(entryEditor()->IsEnabled());
    EXPECT_EQ(menu(), (Texts{"Append"}));
    // Typing into the disabled entry editor does not mark the frame changed.
    guiTest::setText(field("segmentXP"), "X");
    EXPECT_FALSE(m_editFrame->isChanged());
    // Append through the Insert key: the chosen segments item becomes the current, shown entry.
    AiPromptScript script(tnTest::failTest);
    script.answerText(AiPrompt_Choice, "SB");
    guiTest::pressKey(widget()->getListBox(), WXK_INSERT);
    EXPECT_EQ(script.remaining(), 0);
    EXPECT_EQ(names(), (Texts{"SB"}));
    EXPECT_EQ(shownName(), "SB");
    EXPECT_EQ(entryEditor()->getTitle(), "Current: SB");
    EXPECT_TRUE(entryEditor()->IsEnabled());
    EXPECT_TRUE(m_editFrame->isChanged());
}

TEST_F(SegBlockEditorTest, CurrentEntryFollowsPushCloneAndDelete) {
    ASSERT_NE(open(), nullptr);
    // A field edit lives in the working copy until the row changes.
    selectRow(2);
    EXPECT_EQ(shownName(), "SMS");
    guiTest::setText(field("segGroupXP"), "EndXP");
    EXPECT_TRUE(m_editFrame->isChanged());
    selectRow(0);
    EXPECT_STREQ(m_editor->getWorkingList().m_items[2]->m_xpReName.text(), "EndXP");

    // Push moves the entry and the current index with it; the shown entry stays.
    menu(AiItemsListMenu_PushDown);
    EXPECT_EQ(names(), (Texts{"SB", "SME", "SMS"}));
    EXPECT_EQ(current(), 1);
    EXPECT_EQ(shownName(), "SME");
    EXPECT_EQ(boxNames(), (Texts{"SB", "SME", "SMS"}));
    EXPECT_EQ(widget()->getListBox()->GetSelection(), 1);
    menu(AiItemsListMenu_PushUp);
    EXPECT_EQ(names(), (Texts{"SME", "SB", "SMS"}));
    EXPECT_EQ(current(), 0);

    // Clone of the last entry appends the copy and shows it.
    selectRow(2);
    menu(AiItemsListMenu_Clone);
    EXPECT_EQ(names(), (Texts{"SME", "SB", "SMS", "SMS"}));
    EXPECT_EQ(current(), 3);
    EXPECT_EQ(shownName(), "SMS");
    EXPECT_EQ(field("segGroupXP")->GetValue(), "EndXP");

    // Deleting the last entry makes the new last current and shown; "No" keeps it.
    {
        AiPromptScript script(tnTest::failTest);
        script.answer(AiPrompt_YesNo, 5101).answer(AiPrompt_YesNo, 5100);
        menu(AiItemsListMenu_Delete);
        EXPECT_EQ(names().size(), 4u);
        guiTest::pressKey(widget()->getListBox(), WXK_DELETE);
        EXPECT_EQ(script.remaining(), 0);
        ASSERT_NE(script.shown().first(), nullptr);
        EXPECT_STREQ(script.shown().first()->text.text(), "Sure to delete item 'SMS'?");
    }
    EXPECT_EQ(names(), (Texts{"SME", "SB", "SMS"}));
    EXPECT_EQ(current(), 2);
    EXPECT_EQ(shownName(), "SMS");

    // Deleting the only entry empties the list and shows "Empty".
    {
        AiPromptScript script(tnTest::failTest);
        for (int i = 0; i < 3; ++i)
            script.answer(AiPrompt_YesNo, 5100);
        for (int i = 0; i < 3; ++i)
            menu(AiItemsListMenu_Delete);
        EXPECT_EQ(script.remaining(), 0);
    }
    EXPECT_TRUE(names().empty());
    EXPECT_EQ(entryEditor()->getTitle(), "Empty");
    EXPECT_EQ(boxNames().size(), 0u);
}

TEST_F(SegBlockEditorTest, ReplaceAndSetSegmentXPUseTheProjectsNames) {
    ASSERT_NE(open(), nullptr);
    AiPromptScript script(tnTest::failTest);
    // Replace with the same name changes nothing.
    script.answerText(AiPrompt_Choice, "SME");
    menu(AiItemsListMenu_Replace);
    EXPECT_FALSE(m_editFrame->isChanged());
    // Another name: the entry keeps its points.
    script.answerText(AiPrompt_Choice, "SMS");
    menu(AiItemsListMenu_Replace);
    EXPECT_EQ(names(), (Texts{"SMS", "SB", "SMS"}));
    EXPECT_EQ(entryEditor()->getTitle(), "Current: SMS");
    EXPECT_EQ(field("segmentXP")->GetValue(), "DEF_START");
    EXPECT_TRUE(m_editFrame->isChanged());
    // The segment's points: "DEF_END" among them.
    script.answerText(AiPrompt_Choice, "DEF_END");
    guiTest::pressButton(entryEditor(), AiSegBlock_SetSegmentXP);
    EXPECT_EQ(field("segmentXP")->GetValue(), "DEF_END");
    EXPECT_STREQ(entryEditor()->getWorkingEntry().m_xpName.text(), "DEF_END");
    EXPECT_EQ(script.remaining(), 0);
}

TEST_F(SegBlockEditorTest, AcceptStoresAndUndoRestoresByteForByte) {
    const std::string original = xml("Block");
    ASSERT_NE(open(), nullptr);
    selectRow(1);
    guiTest::setText(field("segmentXP"), "DEF_MID1");
    menu(AiItemsListMenu_PushUp);
    EXPECT_EQ(xml("Block"), original);
    ASSERT_TRUE(m_editFrame->acceptChangesConduct());
    const std::string accepted = xml("Block");
    EXPECT_NE(accepted, original);
    EXPECT_LT(accepted.find("Name='SB'"), accepted.find("Name='SME'")) << accepted;
    EXPECT_NE(accepted.find("XPName='DEF_MID1'"), std::string::npos) << accepted;
    undo();
    EXPECT_EQ(xml("Block"), original);
}
