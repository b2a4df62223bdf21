// The segments editor and its sub-segment widgets in real windows over the fixture project: the four segment types
// from the tree, edits reaching the item on Accept and undone byte for byte, the list operations, the page and
// manipulate buttons, the result colours and the SP distances surviving a save.
#include "ai_prompt.h"
#include "ai_valuectrls.h"
#include "ai_wxstring.h"
#include "bridge/baseitem_segments.h"
#include "bridge/bicrosssec.h"
#include "edit/ai_editframe.h"
#include "edit/ai_editsegments.h"
#include "edit/ai_formulafields.h"
#include "edit/ai_segmentswidget.h"
#include "edit/tests/edit_test_util.h"
#include "edit/tests/small_bridge_fixture.h"
#include "frame/ai_frame.h"
#include "frame/ai_projtree.h"
#include "gui_harness.h"
#include "model/proj_baseitem.h"
#include "model/tirnak_project.h"

#include <gtest/gtest.h>
#include <wx/menu.h>
#include <wx/scrolwin.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

typedef std::vector<std::string> Texts;
using editTest::column;
using editTest::texts;

// Cell backgrounds, compared as exact colours: green for a value in use that is valid, red for one
// that fails, grey for one that is not in use.
const wxColour kGreen(200, 255, 200);
const wxColour kRed(255, 200, 200);
const wxColour kGrey(150, 150, 150);

// Replaces the first occurrence and fails if there is none, which also proves the starting value
// that a test assumes. It works through a pointer because ASSERT_NE needs a function returning
// void. The assertion leaves only this helper; the caller goes on with the text unchanged.
void replaceOnce(std::string* text, const std::string& from, const std::string& to) {
    const size_t at = text->find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text->replace(at, from.size(), to);
}

// The input text of a formula field, found by its window name; null for a null field, so callers
// that use the result at once need an existing field.
AiLabelCtrl* formulaText(AiFormulaDoubleWidget* field) {
    return field ? field->findLabelCtrl("AiFormulaDoubleWidgetValTxt") : nullptr;
}

// The computed result beside the formula. A missing field gives a text that matches no expected
// result, instead of a crash.
std::string resultText(AiFormulaDoubleWidget* field) {
    return field ? field->getResultText().text() : std::string("no field");
}

// Opens an item's frame from the fixture project and hands out its segments editor. Edits live in
// the editor's working copy until Accept, so tests read that copy for pending changes and the
// item's XML for accepted ones. Tests that need prepared data change the item before they open its
// editor.
class SegmentsEditorTest : public editTest::SmallBridgeFixture {
protected:
    void SetUp() override {
        SmallBridgeFixture::SetUp();
        openFixture();
    }
    // Returns null if no frame opened or if its editor is of another kind. The frame is handed out
    // in either case, and may be null itself.
    AiEditSegments* open(const char* name, AiEditFrame** frameOut = nullptr) {
        AiEditFrame* frame = openFrame(name);
        if (frameOut)
            *frameOut = frame;
        return frame ? dynamic_cast<AiEditSegments*>(frame->getEditor()) : nullptr;
    }
    // The list box's selection of the first sub-segment (a list read from a file has none current).
    AiEditSegments* openFirst(const char* name, AiEditFrame** frameOut) {
        // Types without sub-segments have no segments widget; for them this is the same as open.
        AiEditSegments* editor = open(name, frameOut);
        if (editor && editor->getSegmentsWidget())
            editor->getSegmentsWidget()->itemSelected(0);
        return editor;
    }
    std::string xml(const char* name) { return editTest::itemXml(item(name)); }
    // Three sub-segments of the first's cross section, named apart by their lengths.
    void threeSubSegments(const char* name, const char* lengths[3]) {
        // Needs an item that has one sub-segment. The first is copied whole, points included, so
        // the three differ only in their lengths, and a test can read the order of the list from
        // those.
        BISegments& segments = *item(name)->m_biSegments;
        for (int i = 1; i < 3; ++i)
            *segments.m_subSegs.insertNew(-1) = *segments.m_subSegs.at(0);
        for (int i = 0; i < 3; ++i)
            segments.m_subSegs.at(i)->m_lengthString.m_text = lengths[i];
        // Makes the first current whatever the inserts left selected, so the editor opens on it.
        segments.m_subSegs.m_currentIndex = 0;
    }
};

} // namespace

TEST_F(SegmentsEditorTest, EveryTypeOpensFromTheTreeAndAcceptsUnchanged) {
    // Starts from a project without invalid items, so an invalid state found later comes from the
    // opening or the accept.
    ASSERT_EQ(invalidItems(), "");
    struct Case {
        const char* name;
        int type;
        bool subSegs;
    };
    // The two types with sub-segments have a segments widget; for the other two it has to be null.
    const Case cases[] = {{"SB", 0, true}, {"SIS", 1, true}, {"SAG", 2, false}, {"SWJ", 3, false}};
    for (const Case& c : cases) {
        AiEditFrame* frame = nullptr;
        AiEditSegments* editor = open(c.name, &frame);
        ASSERT_NE(editor, nullptr) << c.name;
        // Opening records the frame's size in the item: compare from here.
        const std::string original = xml(c.name);
        EXPECT_EQ(editor->getSegmentType(), c.type);
        EXPECT_EQ(editor->getSegmentsWidget() != nullptr, c.subSegs) << c.name;
        // Filling the widgets on opening must not count as an edit.
        EXPECT_FALSE(frame->isChanged());
        AiLabelCtrl* type = editor->findLabelCtrl("AiUnnamed");
        ASSERT_NE(type, nullptr);
        EXPECT_STREQ(type->getText().text(), tnSegmentTypeDisplayName(c.type));
        EXPECT_FALSE(type->IsEditable());
        // Loads the widgets a second time and accepts without any edit. The XML has to stay the
        // same to the byte, so a field that rewrites a number or drops a text on its way through
        // the widgets shows up here.
        editor->loadData();
        frame->acceptChangesConduct();
        EXPECT_EQ(xml(c.name), original) << c.name;
        EXPECT_EQ(item(c.name)->m_validState, BIValidState_Valid) << c.name;
    }
}

// Each type's frame opens showing the editor's left edge, its labels whole, wherever its keys went.
TEST_F(SegmentsEditorTest, EveryTypeOpensShowingItsLeftEdge) {
    for (const char* name : {"SB", "SIS", "SAG", "SWJ"}) {
        AiEditFrame* frame = nullptr;
        AiEditSegments* editor = open(name, &frame);
        ASSERT_NE(editor, nullptr) << name;
        // Lets the layout and pending focus changes run first: a scrolled window may scroll to
        // bring a newly focused child into view, and that is the movement looked for here.
        guiTest::flushEvents();
        wxScrolledWindow* scroller = dynamic_cast<wxScrolledWindow*>(editor->GetParent());
        ASSERT_NE(scroller, nullptr) << name;
        // Only for the failure message, which names the window that had the focus; there may be
        // none.
        wxWindow* keys = wxWindow::FindFocus();
        EXPECT_EQ(scroller->GetViewStart().x, 0)
            << name << ": scrolled with the keys on "
            << (keys ? wxString(keys->GetClassInfo()->GetClassName()) + " " + keys->GetLabel() : wxString("nothing"));
        // Checks the same in screen pixels: the editor must not begin to the left of the window
        // that scrolls it.
        EXPECT_GE(editor->GetScreenPosition().x, scroller->GetScreenPosition().x) << name;
    }
}

TEST_F(SegmentsEditorTest, EditsReachTheItemOnAcceptAndUndoRestoresThem) {
    AiEditFrame* frame = nullptr;
    AiEditSegments* editor = openFirst("SB", &frame);
    ASSERT_NE(editor, nullptr);
    const std::string original = xml("SB");
    // Grid 0 holds the CPs, one row a point. For the start side, column 2 is the default flag,
    // column 3 the own distance and column 4 the re-name; column 5 tells whether the end is used,
    // and column 9 shows the result.
    wxGrid* cp = editor->getSegmentsWidget()->getItemWidget()->getGrid(0);
    ASSERT_EQ(cp->GetNumberRows(), 4);
    // A's start at its own distance, its end unused.
    cp->SetCellValue(0, 2, "0");
    cp->SetCellValue(0, 5, "0");
    // SetCellValue sends no change event in wxGrid, so the last of the three edits is typed. That
    // marks the frame changed, and Accept then has to take all three cells.
    editTest::typeIntoCell(cp, 0, 3, "0.25");
    EXPECT_TRUE(frame->isChanged());
    // Before Accept the edit must not have touched the item.
    EXPECT_EQ(xml("SB"), original);
    guiTest::pressButton(frame, AiEditFrame_Accept);
    EXPECT_FALSE(frame->isChanged());
    std::string expected = original;
    // Both XML snippets differ in three attributes, one for each edited cell. Since the whole text
    // is compared below, a change anywhere else fails too.
    replaceOnce(&expected, "Name='A' StartUsed='1' StartIsDef='1' StartDist='0.0' StartReName='A1S' EndUsed='1'",
                "Name='A' StartUsed='1' StartIsDef='0' StartDist='0.25' StartReName='A1S' EndUsed='0'");
    EXPECT_EQ(xml("SB"), expected);
    // The result cell gives start and end with five decimals; a side not in use reads "unused"
    // instead of a number.
    EXPECT_EQ(cp->GetCellValue(0, 9), "0.25000 | unused");
    undo();
    EXPECT_EQ(xml("SB"), original);

    // The air gap's report point.
    editor = open("SAG", &frame);
    ASSERT_NE(editor, nullptr);
    const std::string airGap = xml("SAG");
    // The offsets belong to the report point and can be edited only while its box is checked.
    EXPECT_FALSE(editor->getField(AiSegField_RpYOffset)->IsEnabled());
    guiTest::clickCheckBox(editor->findCheckCtrl("AddAirGapRPName"));
    EXPECT_TRUE(editor->getField(AiSegField_RpYOffset)->IsEnabled());
    EXPECT_TRUE(editor->getField(AiSegField_RpZOffset)->IsEnabled());
    EXPECT_TRUE(frame->isChanged());
    guiTest::pressButton(frame, AiEditFrame_Accept);
    // Its recalculation adds the report point's sub-segment.
    EXPECT_NE(xml("SAG").find("AddAirGapRP='1' RpYOffset='0' RpZOffset='0'"), std::string::npos);
    // Undo also has to take back the sub-segment that the recalculation added, which the
    // comparison of the full XML shows.
    undo();
    EXPECT_EQ(xml("SAG"), airGap);

    // The in-situ joint angle and the wet joint's length.
    struct Case {
        const char* name;
        int field;
        const char* text;
        const char* from;
        const char* to;
    };
    // For SWJ, typing 0.4 has to turn EntireLength from 0.3 into 0.4 and change nothing else in
    // the item.
    const Case cases[] = {
        {"SIS", AiSegField_JointElevStart, "1.5", "JointElevDegStart='0.0'", "JointElevDegStart='1.5'"},
        {"SWJ", AiSegField_Length, "0.4", "EntireLength='0.3'", "EntireLength='0.4'"},
    };
    for (const Case& c : cases) {
        editor = open(c.name, &frame);
        ASSERT_NE(editor, nullptr);
        // Taken after the opening, which writes the frame's size into the item.
        const std::string before = xml(c.name);
        guiTest::setText(formulaText(editor->getField(c.field)), c.text);
        EXPECT_TRUE(frame->isChanged()) << c.name;
        guiTest::pressButton(frame, AiEditFrame_Accept);
        // Built anew from this item's XML; the variable still holds the text of the item before.
        expected = before;
        replaceOnce(&expected, c.from, c.to);
        EXPECT_EQ(xml(c.name), expected);
        undo();
        EXPECT_EQ(xml(c.name), before) << c.name;
    }
}

TEST_F(SegmentsEditorTest, WetJointCrossSectionChooser) {
    AiEditFrame* frame = nullptr;
    AiEditSegments* editor = open("SWJ", &frame);
    ASSERT_NE(editor, nullptr);
    AiPromptScript script(editTest::failTest);
    // The first press gets the answer 5101 and must leave the frame unchanged. The second picks
    // "CS", which marks the change and shows the name.
    script.answer(AiPrompt_Choice, 5101).answerText(AiPrompt_Choice, "CS");
    guiTest::pressButton(editor, AiEditSegments_SetWetJointCS);
    EXPECT_FALSE(frame->isChanged());
    guiTest::pressButton(editor, AiEditSegments_SetWetJointCS);
    EXPECT_TRUE(frame->isChanged());
    EXPECT_STREQ(editor->findLabelCtrl("WetJointCSName")->getText().text(), "CS");
    EXPECT_EQ(script.remaining(), 0);
}

TEST_F(SegmentsEditorTest, BulkheadRowsFollowThePrecastType) {
    AiEditSegments* editor = open("SB");
    ASSERT_NE(editor, nullptr);
    struct Case {
        int precastType;
        bool start;
        bool end;
    };
    // Type 0 shows both rows, 1 only the end, 2 only the start, 3 and 4 neither. The types are
    // selected one after another in the same editor, so a hidden row has to come back and a shown
    // one has to go again.
    const Case cases[] = {{3, false, false}, {0, true, true}, {1, false, true}, {2, true, false}, {4, false, false}};
    for (const Case& c : cases) {
        guiTest::selectComboItem(editor->findComboBoxCtrl("PrecastTypeName"), c.precastType);
        EXPECT_EQ(editor->bulkheadRowShown(0), c.start) << c.precastType;
        EXPECT_EQ(editor->bulkheadRowShown(1), c.end) << c.precastType;
        // Besides the editor's own answer, the field's window itself has to be shown or hidden.
        EXPECT_EQ(editor->getField(AiSegField_BulkHeadStart)->IsShown(), c.start) << c.precastType;
        EXPECT_EQ(editor->getField(AiSegField_BulkHeadEnd)->IsShown(), c.end) << c.precastType;
    }
}

TEST_F(SegmentsEditorTest, SegmentLengthIsTheSumOfTheSubSegments) {
    // 2.5 + 3 + 2.5 makes the 8.00000 expected below; the two equal lengths do no harm, as the
    // order is not tested here.
    const char* lengths[3] = {"2.5", "3", "2.5"};
    threeSubSegments("SB", lengths);
    AiEditFrame* frame = nullptr;
    AiEditSegments* editor = open("SB", &frame);
    ASSERT_NE(editor, nullptr);
    AiFormulaDoubleWidget* length = editor->getField(AiSegField_Length);
    // The length is derived from the sub-segments here, so it cannot be typed.
    EXPECT_FALSE(length->isEditable());
    // Resolve writes the sub-segments' lengths into the field as a sum and computes it. The new
    // formula counts as a change of the frame.
    guiTest::pressButton(editor, AiEditSegments_Resolve);
    EXPECT_TRUE(frame->isChanged());
    EXPECT_STREQ(formulaText(length)->getText().text(), "2.5 + 3 + 2.5");
    EXPECT_EQ(resultText(length), "8.00000");
    // A failing length puts the sum in error.
    AiSegmentsItemWidget* current = editor->getSegmentsWidget()->getItemWidget();
    // The first sub-segment is current, so its length is the one broken. "2 *" cannot be computed
    // and stands as "Err" in the sum, which then has no valid result either, although the other
    // two lengths are fine.
    guiTest::setText(formulaText(current->getLengthField()), "2 *");
    guiTest::pressButton(editor, AiEditSegments_Resolve);
    EXPECT_STREQ(formulaText(length)->getText().text(), "Err + 3 + 2.5");
    EXPECT_NE(resultText(length), "8.00000");
}

TEST_F(SegmentsEditorTest, ListOperations) {
    const char* lengths[3] = {"1", "2", "3"};
    threeSubSegments("SB", lengths);
    AiEditFrame* frame = nullptr;
    AiEditSegments* editor = open("SB", &frame);
    ASSERT_NE(editor, nullptr);
    AiSegmentsWidget* list = editor->getSegmentsWidget();
    AiSegmentsItemWidget* current = list->getItemWidget();
    // Reads the order from the working copy, where the list operations take effect before any
    // Accept.
    auto lengthsNow = [&] {
        Texts out;
        const BISubSegList& subSegs = editor->getWorkingCopy().m_subSegs;
        for (int i = 0; i < subSegs.m_count; ++i)
            out.push_back(subSegs.at(i)->m_lengthString.m_text.text());
        return out;
    };
    auto currentIndex = [&] { return editor->getWorkingCopy().m_subSegs.m_currentIndex; };

    // The list box's menu: no Rename; Push entries with more than one sub-segment.
    {
        // The caller owns the menu that createMenu returns, so it is freed at the end of the
        // block.
        std::unique_ptr<wxMenu> menu(list->getListBox()->createMenu());
        Texts labels;
        for (wxMenuItem* entry : menu->GetMenuItems())
            if (!entry->IsSeparator())
                labels.push_back(entry->GetItemLabelText().ToStdString());
        EXPECT_EQ(std::count(labels.begin(), labels.end(), "Rename"), 0);
        for (const char* label : {"Replace", "Delete", "Insert", "Clone", "Edit", "Append"})
            EXPECT_EQ(std::count(labels.begin(), labels.end(), label), 1) << label;
        // The six labels above and at least one Push entry.
        EXPECT_GE(labels.size(), 7u);
    }
    // Push Up on the first moves nothing, yet resolves and marks the frame changed.
    list->pushUpItem();
    EXPECT_EQ(lengthsNow(), (Texts{"1", "2", "3"}));
    EXPECT_TRUE(frame->isChanged());
    EXPECT_STREQ(formulaText(editor->getField(AiSegField_Length))->getText().text(), "1 + 2 + 3");
    // The current entry changes places with the next one and stays current, so the index goes from
    // 0 to 1.
    list->pushDownItem();
    EXPECT_EQ(lengthsNow(), (Texts{"2", "1", "3"}));
    EXPECT_EQ(currentIndex(), 1);

    // Replace with the current name does nothing.
    frame->setChanged(false);
    {
        // The changed flag was cleared just before, so it shows whether choosing the name already
        // set counts as an edit. The prompt itself still has to appear, which the used-up answer
        // proves.
        AiPromptScript script(editTest::failTest);
        script.answerText(AiPrompt_Choice, "CS");
        list->replaceItem();
        EXPECT_EQ(script.remaining(), 0);
    }
    EXPECT_FALSE(frame->isChanged());

    // Clone keeps the points exactly; Append starts from the section's.
    wxGrid* xp = current->getGrid(1);
    // In the XP grid column 1 is the used flag and column 2 the re-name. Both are set without a
    // change event, and the clone still has to show them.
    xp->SetCellValue(0, 1, "1");
    xp->SetCellValue(0, 2, "XP_kept");
    list->cloneItem();
    // The clone goes in right behind its source, at index 2, and becomes current.
    EXPECT_EQ(lengthsNow(), (Texts{"2", "1", "1", "3"}));
    EXPECT_EQ(currentIndex(), 2);
    EXPECT_EQ(column(current->getGrid(1), 2), (Texts{"XP_kept"}));
    {
        AiPromptScript script(editTest::failTest);
        script.answerText(AiPrompt_Choice, "CS");
        list->appendItem();
    }
    EXPECT_EQ(currentIndex(), 4);
    // The new entry goes to the end, whatever was current, with the length "1.0" and its XP unused
    // and without a re-name.
    EXPECT_EQ(lengthsNow(), (Texts{"2", "1", "1", "3", "1.0"}));
    EXPECT_EQ(column(current->getGrid(1), 2), (Texts{""}));
    EXPECT_EQ(column(current->getGrid(1), 1), (Texts{"0"}));

    // Delete the last: the one before becomes current; delete the first: the former second is current.
    auto remove = [&](int index) {
        // deleteItem works on the current entry, so the index is selected first.
        list->itemSelected(index);
        AiPromptScript script(editTest::failTest);
        script.answer(AiPrompt_YesNo, 5100);
        list->deleteItem();
        // The sub-segments share one cross section, hence the same name in the question whichever
        // is deleted.
        EXPECT_EQ(texts(script.shown()), (Texts{"Sure to delete item 'CS'?"}));
    };
    remove(4);
    EXPECT_EQ(lengthsNow(), (Texts{"2", "1", "1", "3"}));
    // Index 4 is gone, so the selection moves back to 3, the new last entry.
    EXPECT_EQ(currentIndex(), 3);
    remove(0);
    EXPECT_EQ(lengthsNow(), (Texts{"1", "1", "3"}));
    EXPECT_EQ(currentIndex(), 0);
    // "No" keeps it.
    {
        // With the answer 5101 the list has to keep its three entries.
        AiPromptScript script(editTest::failTest);
        script.answer(AiPrompt_YesNo, 5101);
        list->deleteItem();
    }
    EXPECT_EQ(lengthsNow().size(), 3u);
    // Index 0 is valid for all three calls, because the entries behind a deleted one move up.
    remove(0);
    remove(0);
    remove(0);
    EXPECT_TRUE(lengthsNow().empty());
    // With the list empty the item widget has no sub-segment to write to: it is disabled and
    // titled "Empty", its four grids lose their rows, and the sum of the lengths becomes "0".
    EXPECT_EQ(current->getSubSegment(), nullptr);
    EXPECT_FALSE(current->IsEnabled());
    EXPECT_EQ(current->getTitle(), "Empty");
    for (int page = 0; page < 4; ++page)
        EXPECT_EQ(current->getGrid(page)->GetNumberRows(), 0);
    EXPECT_STREQ(formulaText(editor->getField(AiSegField_Length))->getText().text(), "0");
}

TEST_F(SegmentsEditorTest, PageAndManipulateButtonsAndRenames) {
    const char* lengths[3] = {"1", "2", "3"};
    threeSubSegments("SB", lengths);
    BISegments& data = *item("SB")->m_biSegments;
    // The project's label for segments goes between a point's name and its number, as in "A_s3".
    m_frame->getProject()->m_projSetting.m_pointLabels.m_label[TNPointLabels_Segments] = "_s";
    // The second sub-segment: A used without a re-name, B used with one, C unused with one.
    for (int i = 0; i < 3; ++i) {
        // Changed in the item itself before the editor opens, since the editor then works on its
        // own copy. Index 0 is A, 1 is B and 2 is C; face 0 is the start and face 1 the end.
        BiSegPointData* cp = data.m_subSegs.at(i)->m_points[TNPointKind_CP].m_points;
        cp[0].m_face[0].m_reName = "";
        cp[0].m_face[1].m_reName = "";
        cp[2].m_face[0].m_reName = "C_kept";
    }
    data.m_subSegs.m_currentIndex = 1;
    AiEditFrame* frame = nullptr;
    AiEditSegments* editor = open("SB", &frame);
    ASSERT_NE(editor, nullptr);
    AiSegmentsWidget* list = editor->getSegmentsWidget();
    AiSegmentsItemWidget* current = list->getItemWidget();
    wxGrid* cp = current->getGrid(0);
    // Re-names of one side of the CPs, read from the working copy, so sub-segments that the grid
    // does not show can be checked as well.
    auto renames = [&](int subSeg, int face) {
        Texts out;
        const BiSegPointDataArray& points = editor->getWorkingCopy().m_subSegs.at(subSeg)->m_points[TNPointKind_CP];
        for (int p = 0; p < points.m_count; ++p)
            out.push_back(points.m_points[p].m_face[face].m_reName.text());
        return out;
    };

    // "Name unnamed" on the page: only the blank re-names of used points, numbered 2 x index + face + 1.
    guiTest::pressButton(current, AiSegmentsItem_FirstPageButton + 3);
    EXPECT_TRUE(frame->isChanged());
    // The second sub-segment has index 1: the start gets 2 * 1 + 0 + 1 = 3 and the end 4. B keeps
    // its re-name because it is not blank, and the last point stays blank because it is not used.
    EXPECT_EQ(renames(1, 0), (Texts{"A_s3", "B1S", "C_kept", ""}));
    EXPECT_EQ(renames(1, 1), (Texts{"A_s4", "B1E", "", ""}));
    // The first sub-segment also has a blank A in use. It stays blank, since a page button works
    // on the current sub-segment only.
    EXPECT_EQ(renames(0, 0), (Texts{"", "B1S", "C_kept", ""}));
    // The grid has to show the new names without being opened again.
    EXPECT_EQ(column(cp, 4), (Texts{"A_s3", "B1S", "C_kept", ""}));
    // "Name used" overwrites the used ones only.
    guiTest::pressButton(current, AiSegmentsItem_FirstPageButton + 2);
    // B's own re-name is now replaced, while C, not in use, keeps its text.
    EXPECT_EQ(renames(1, 0), (Texts{"A_s3", "B_s3", "C_kept", ""}));
    // "All" on the page: every CP of this sub-segment used, the others untouched.
    guiTest::pressButton(current, AiSegmentsItem_FirstPageButton);
    EXPECT_EQ(column(cp, 1), (Texts{"1", "1", "1", "1"}));
    EXPECT_EQ(editor->getWorkingCopy().m_subSegs.at(0)->m_points[TNPointKind_CP].m_points[2].m_face[0].m_used, 0);

    // The manipulate buttons act on every sub-segment, on the kind of "selectIp".
    frame->setChanged(false);
    // Entry 2 of the box stands for the RPs, as the checks below show.
    guiTest::selectComboItem(list->findComboBoxCtrl("selectIp"), 2);
    guiTest::pressButton(list, AiSegments_All);
    EXPECT_TRUE(frame->isChanged());
    for (int i = 0; i < 3; ++i) {
        const BiSegPointData& rp = editor->getWorkingCopy().m_subSegs.at(i)->m_points[TNPointKind_RP].m_points[0];
        // Both flags are 1 only if the start and the end are in use, so their sum has to be 2.
        EXPECT_EQ(rp.m_face[0].m_used + rp.m_face[1].m_used, 2) << i;
    }
    guiTest::pressButton(list, AiSegments_NameUsed);
    // Third sub-segment, end side: 2 * 2 + 1 + 1 = 6.
    EXPECT_STREQ(
        editor->getWorkingCopy().m_subSegs.at(2)->m_points[TNPointKind_RP].m_points[0].m_face[1].m_reName.text(),
        "B_s6");
    // XP and RP re-name cells: green where used, grey where not.
    wxGrid* rp = current->getGrid(2);
    EXPECT_EQ(rp->GetCellBackgroundColour(0, 2), kGreen);
    // Switches off the start only. The colours follow with the typed edit of the end's re-name in
    // column 4: the start's cell turns grey, the end's stays green.
    rp->SetCellValue(0, 1, "0");
    editTest::typeIntoCell(rp, 0, 4, "RP_new");
    EXPECT_EQ(rp->GetCellBackgroundColour(0, 2), kGrey);
    EXPECT_EQ(rp->GetCellBackgroundColour(0, 4), kGreen);
}

TEST_F(SegmentsEditorTest, ResultColoursOfTheDistanceGrids) {
    AiEditFrame* frame = nullptr;
    AiEditSegments* editor = openFirst("SB", &frame);
    ASSERT_NE(editor, nullptr);
    wxGrid* cp = editor->getSegmentsWidget()->getItemWidget()->getGrid(0);
    // A: default start with an invalid own text; B: own start that fails; C unused.
    cp->SetCellValue(0, 3, "1 +");
    // B's start no longer takes the default, so the unknown name in column 3 is computed and
    // fails.
    cp->SetCellValue(1, 2, "0");
    cp->SetCellValue(1, 3, "nothing_here");
    guiTest::pressButton(editor, AiEditSegments_Resolve);
    // An error on one side leaves the other alone: B's end still shows its 0.10000. The two rows
    // not in use show no numbers.
    EXPECT_EQ(column(cp, 9), (Texts{"0.10000 | 0.10000", "Error | 0.10000", "unused | unused", "unused | unused"}));
    EXPECT_EQ(cp->GetCellBackgroundColour(0, 3), kGrey);
    EXPECT_EQ(cp->GetCellBackgroundColour(0, 9), kGreen);
    EXPECT_EQ(cp->GetCellBackgroundColour(1, 3), kRed);
    // One failing side is enough to turn the whole result cell red, even though the end has a
    // number.
    EXPECT_EQ(cp->GetCellBackgroundColour(1, 9), kRed);
    EXPECT_EQ(cp->GetCellBackgroundColour(2, 3), kGrey);
    // Column 7 is the distance of the end side, grey like the start's when the point is not in
    // use.
    EXPECT_EQ(cp->GetCellBackgroundColour(2, 7), kGrey);
    // With a valid own distance, the next Resolve has to turn both the text and the result from
    // red to green.
    cp->SetCellValue(1, 3, "0.3");
    guiTest::pressButton(editor, AiEditSegments_Resolve);
    EXPECT_EQ(cp->GetCellBackgroundColour(1, 3), kGreen);
    EXPECT_EQ(cp->GetCellValue(1, 9), "0.30000 | 0.10000");
    // The first edit after the results turns the grid white; clearResults does the same.
    editTest::typeIntoCell(cp, 1, 4, "B_new");
    EXPECT_EQ(cp->GetCellBackgroundColour(1, 3), *wxWHITE);
    EXPECT_EQ(cp->GetCellBackgroundColour(1, 9), *wxWHITE);
    guiTest::pressButton(editor, AiEditSegments_Resolve);
    EXPECT_EQ(cp->GetCellBackgroundColour(1, 9), kGreen);
    // The SP grid's results go white on its first edit too, and on clearResults.
    wxGrid* sp = editor->getSegmentsWidget()->getItemWidget()->getGrid(3);
    EXPECT_EQ(sp->GetCellBackgroundColour(0, 9), kGreen);
    editTest::typeIntoCell(sp, 0, 4, "SP_new");
    EXPECT_EQ(sp->GetCellBackgroundColour(0, 9), *wxWHITE);
    guiTest::pressButton(editor, AiEditSegments_Resolve);
    EXPECT_EQ(sp->GetCellBackgroundColour(0, 9), kGreen);
    // Clears both grids without an edit, and the default CP distance loses its result text as
    // well.
    editor->clearResults();
    EXPECT_EQ(cp->GetCellBackgroundColour(1, 9), *wxWHITE);
    EXPECT_EQ(sp->GetCellBackgroundColour(0, 9), *wxWHITE);
    EXPECT_EQ(resultText(editor->getField(AiSegField_DefCP)), "");
}

TEST_F(SegmentsEditorTest, SetOutDistancesSurviveSaveAndReopen) {
    AiEditFrame* frame = nullptr;
    AiEditSegments* editor = openFirst("SB", &frame);
    ASSERT_NE(editor, nullptr);
    wxGrid* sp = editor->getSegmentsWidget()->getItemWidget()->getGrid(3);
    ASSERT_EQ(sp->GetNumberRows(), 1);
    // With the default flag off, the typed 0.35 counts; otherwise the default would be taken and
    // the text ignored.
    sp->SetCellValue(0, 2, "0");
    editTest::typeIntoCell(sp, 0, 3, "0.35");
    guiTest::pressButton(frame, AiEditFrame_Accept);
    // Accept has computed the results as well, so no Resolve is needed to see them.
    EXPECT_EQ(sp->GetCellValue(0, 9), "0.35000 | unused");
    // Saved in the test's own folder, apart from the project the fixture opened.
    const std::string path = m_folder + "/saved.tnb";
    ASSERT_TRUE(m_frame->saveProject(path));
    ASSERT_TRUE(m_frame->openProject(path));
    // Lets events left by the reopening run before the item is looked up. Editor, frame and grid
    // belong to the project opened before, so they are fetched again from here on.
    guiTest::flushEvents();
    const BiSegPointData& point = item("SB")->m_biSegments->m_subSegs.at(0)->m_points[TNPointKind_SP].m_points[0];
    // The flag has to survive along with the text: a stored 0.35 has no effect while the default
    // is switched on.
    EXPECT_EQ(point.m_face[0].m_isDef, 0);
    EXPECT_STREQ(point.m_face[0].m_dist.m_text.text(), "0.35");
    editor = openFirst("SB", &frame);
    ASSERT_NE(editor, nullptr);
    // The reopened grid has to show the text as it was typed, not the five-decimal result.
    EXPECT_EQ(editor->getSegmentsWidget()->getItemWidget()->getGrid(3)->GetCellValue(0, 3), "0.35");
}

TEST_F(SegmentsEditorTest, Screenshot) {
    AiEditFrame* frame = nullptr;
    AiEditSegments* editor = openFirst("SB", &frame);
    ASSERT_NE(editor, nullptr);
    // The main window is made larger first, so that the editor's frame fits into it.
    m_frame->SetSize(1270, 900);
    frame->SetSize(1100, 760);
    // Fills in the results and their colours, and the flushed events paint them before the picture
    // is taken. The picture itself is not compared with anything.
    guiTest::pressButton(editor, AiEditSegments_Resolve);
    guiTest::flushEvents();
    guiTest::saveScreenshot(frame, "tirnak_segments_editor.png");
}
