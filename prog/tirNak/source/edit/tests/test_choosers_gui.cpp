// The name choosers, the new-name loop and the import re-name dialog over the sample project, prompts answered
// through the prompt seam and the import dialog driven in its own modal loop.
#include "ai_prompt.h"
#include "ai_wxstring.h"
#include "axis/biaxis.h"
#include "edit/ai_choosers.h"
#include "edit/tests/edit_test_util.h"
#include "gui_harness.h"
#include "model/tirnak_project.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Turns the linked list into a vector, in list order, so that a whole list can be compared in one
// expectation. An empty list gives an empty vector.
std::vector<std::string> texts(const AIStringList& list) {
    std::vector<std::string> out;
    for (const AIStringListItem* line = list.first(); line; line = line->next)
        out.push_back(line->text.text());
    return out;
}

// The counterpart of texts: builds the input lists of the import tests in the order of the given
// lines.
AIStringList listOf(std::initializer_list<const char*> lines) {
    AIStringList list;
    for (const char* line : lines)
        list.append(line, -1);
    return list;
}

// The tests work on the project held by the fixture's frame. Names such as "Params", "Axis main"
// and "Concrete C50" are not created here but expected in it.
class ChooserTest : public editTest::ProjectFixture {
protected:
    TirNakProject* project() const { return m_frame->getProject(); }
};

} // namespace

TEST_F(ChooserTest, ItemNameFromTheKindsNames) {
    AiPromptScript script(editTest::failTest);
    // The first answer picks a name and the second cancels, one for each of the two calls below.
    script.answerText(AiPrompt_Choice, "Params local").answer(AiPrompt_Choice, 5101);
    AIString name;
    EXPECT_TRUE(aiChooseItemName(&name, "Params", project(), ProjBaseItem_Params));
    EXPECT_STREQ(name.text(), "Params local");
    EXPECT_FALSE(aiChooseItemName(&name, "Params", project(), ProjBaseItem_Params));
    EXPECT_EQ(texts(script.captions()), (std::vector<std::string>{"Choose Name", "Choose Name"}));
    EXPECT_EQ(script.remaining(), 0);
}

TEST_F(ChooserTest, AxisPointNamesOfTheItemPart) {
    ProjBaseItem* axis = project()->getBaseItemByName("Axis main");
    ASSERT_NE(axis, nullptr);
    // A reference into the axis item itself, so the names set here are what aiAxisPointNames finds
    // through the project.
    TNParamTable& positions = axis->m_biAxis->m_stationData.m_stationPositions;
    positions.resize(2);
    positions.m_params[0].m_name = "P1";
    positions.m_params[1].m_name = "P2";
    struct Case {
        const char* name;
        std::vector<std::string> points;
    };
    // The part behind '|' plays no role in the lookup: "Axis main|side" gives the points of "Axis
    // main". An unknown item and an empty name give an empty list, not a failure.
    const Case cases[] = {{"Axis main", {"P1", "P2"}}, {"Axis main|side", {"P1", "P2"}}, {"Axis other", {}}, {"", {}}};
    for (const Case& c : cases) {
        AIStringList list;
        aiAxisPointNames(&list, project(), c.name);
        EXPECT_EQ(texts(list), c.points) << c.name;
    }
}

TEST_F(ChooserTest, TypedNamesAskForTheTypesFirst) {
    AiPromptScript script(editTest::failTest);
    // Cancelling the choice of types ends the call. The single caption below proves that no name
    // prompt follows.
    script.answer(AiPrompt_MultiChoice, 5101);
    AIString name;
    EXPECT_FALSE(aiChooseTypedName(&name, "", project()));
    EXPECT_EQ(texts(script.captions()), (std::vector<std::string>{"Choose Types"}));
    ProjBaseItem* segments = project()->appendProjItem(ProjBaseItem_Segments);
    segments->m_name = "Seg type A";
    AIStringList list;
    aiTypedNames(&list, project(), 1);
    EXPECT_EQ(texts(list), (std::vector<std::string>{"Seg type A"}));
    // The same list is passed again while it still holds "Seg type A". It comes back empty, so the
    // function replaces the content and does not append to it.
    aiTypedNames(&list, project(), 4);
    EXPECT_TRUE(texts(list).empty());
}

TEST_F(ChooserTest, NewItemNameLoop) {
    struct Case {
        // The texts typed one after the other, each the answer to one prompt.
        std::vector<const char*> typed;
        const char* accepted; // null: cancelled
        std::vector<std::string> messages;
    };
    // Blanks around a name are trimmed before it is accepted. A refused name leads to another
    // prompt that carries the reason, so "a|b" followed by "ab" shows two texts: the first request
    // and the complaint about the character.
    const Case cases[] = {
        {{"  New axis  "}, "New axis", {"Enter Name"}},
        {{"a|b", "ab"}, "ab", {"Enter Name", "Name contains illegal special-character, choose another one..."}},
        {{"Concrete C50", " \t"},
         nullptr,
         {"Enter Name", "Name is already in use, choose another one...",
          "Name contains only whitespace, choose another one..."}},
        {{"Params|x"}, nullptr, {"Enter Name", "Name contains illegal special-character, choose another one..."}},
    };
    for (const Case& c : cases) {
        AiPromptScript script(editTest::failTest);
        for (const char* text : c.typed)
            script.answerText(AiPrompt_Text, text);
        // A case without an accepted name ends on a refused one, so the loop asks once more and
        // needs this answer to stop.
        if (!c.accepted)
            script.answer(AiPrompt_Text, 5101);
        // A marker: after a cancel the caller's string must still hold it.
        AIString name("unchanged");
        EXPECT_EQ(aiEnterNewItemName(nullptr, &name, "Proposal", project()), c.accepted != nullptr);
        EXPECT_STREQ(name.text(), c.accepted ? c.accepted : "unchanged");
        // One text for each prompt. In the third case two refused names and the cancel make three.
        EXPECT_EQ(texts(script.shown()), c.messages);
        EXPECT_EQ(script.remaining(), 0);
    }
    // A name in use that also holds '|' is reported as in use.
    EXPECT_STREQ(aiNewNameProblem("Params", project()), "Name is already in use, choose another one...");
}

TEST_F(ChooserTest, ImportReNames) {
    AIStringList imports = listOf({"Params", "Axis T", "Mat T"});
    // The old content shows whether the dialog empties its output list before filling it.
    AIStringList newNames = listOf({"stale"});
    AIStringList templateNames;
    AiMultImportDialog dialog(m_frame, &newNames, &templateNames, &imports, project());
    // Called by hand so that the grid exists and can be checked before the modal loop starts.
    dialog.buildLayout();
    AiGrid* grid = dialog.getGrid();
    ASSERT_EQ(grid->GetNumberRows(), 3);
    EXPECT_EQ(grid->GetCellBackgroundColour(0, 2), wxColour(150, 150, 150)); // not inserted, whatever its name
    // Column 0 of the grid takes the insert flag and column 2 the new name. The colours are those
    // expected in column 2 after the check.
    struct Case {
        std::vector<const char*> insert;
        std::vector<const char*> names;
        bool ok;
        std::vector<wxColour> colours;
    };
    const wxColour grey(150, 150, 150), green(200, 255, 200), red(255, 200, 200);
    // In the first case "Params" is taken and turns red, " New " is free once trimmed, and the
    // third row is not inserted and stays grey; one red row is enough for false. In the second
    // "Same" and " Same" are equal after trimming, so both are red. The last shows that an empty
    // name does no harm in a row that is not inserted.
    const Case cases[] = {
        {{"1", "1", "0"}, {"Params", " New ", "x"}, false, {red, green, grey}},
        {{"0", "1", "1"}, {"Params", "Same", " Same"}, false, {grey, red, red}},
        {{"0", "1", "1"}, {"", "a|b", "  "}, false, {grey, red, red}},
        {{"0", "1", "1"}, {"", " Axis X ", "Mat X"}, true, {grey, green, green}},
    };
    // The cases share one grid. Each writes columns 0 and 2 of all three rows, so nothing is left
    // from the case before.
    for (const Case& c : cases) {
        for (int r = 0; r < 3; r++) {
            grid->SetCellValue(r, 0, c.insert[r]);
            grid->SetCellValue(r, 2, c.names[r]);
        }
        AIStringList messages;
        EXPECT_EQ(aiCheckNewNames(grid, project(), &messages), c.ok) << c.names[1];
        for (int r = 0; r < 3; r++)
            EXPECT_EQ(grid->GetCellBackgroundColour(r, 2), c.colours[r]) << c.names[1] << " row " << r;
        // Messages and result must agree: there is a message exactly when the check fails.
        EXPECT_EQ(messages.first() == nullptr, c.ok);
    }
    AIStringList messages;
    // Row 1 still holds " Axis X " from the last case, so this makes a duplicate. The message
    // names the rows counted from 1, hence 2 and 3.
    grid->SetCellValue(2, 2, "Axis X");
    aiCheckNewNames(grid, project(), &messages);
    EXPECT_EQ(texts(messages), (std::vector<std::string>{"Axis X: identical names in row 2 and 3"}));

    // OK is refused while a row is red; then the inserted rows go out trimmed.
    const int result = guiTest::runModal(dialog, {
                                                     [](wxDialog& d) {
                                                         AiPromptScript script(editTest::failTest);
                                                         script.answer(AiPrompt_Message, 5100);
                                                         guiTest::pressButton(&d, wxID_OK);
                                                         EXPECT_EQ(texts(script.captions()),
                                                                   (std::vector<std::string>{"Invalid re-names!"}));
                                                     },
                                                     [grid](wxDialog& d) {
                                                         grid->SetCellValue(2, 2, " Mat X ");
                                                         guiTest::pressButton(&d, wxID_OK);
                                                     },
                                                 });
    EXPECT_EQ(result, wxID_OK);
    // The two lists pair by position: "Axis T" becomes "Axis X" and "Mat T" becomes "Mat X".
    // "Params" was not marked for insertion and is in neither list, and "stale" is gone.
    EXPECT_EQ(texts(newNames), (std::vector<std::string>{"Axis X", "Mat X"}));
    EXPECT_EQ(texts(templateNames), (std::vector<std::string>{"Axis T", "Mat T"}));
}

TEST_F(ChooserTest, ImportWithoutInsertedRowsGivesFalse) {
    AIStringList imports = listOf({"Axis T"});
    AIStringList newNames = listOf({"stale"});
    AIStringList templateNames;
    // Starts as true so that the false below has to come from the call.
    bool result = true;
    guiTest::driveModal({[](wxDialog& d) { guiTest::pressButton(&d, wxID_OK); }},
                        [&] { result = aiMultImportDialog(m_frame, &newNames, &templateNames, &imports, project()); });
    EXPECT_FALSE(result);
    // OK with nothing to insert still empties the output list, although the result is false.
    EXPECT_EQ(newNames.first(), nullptr);
    guiTest::driveModal({[](wxDialog& d) { guiTest::pressButton(&d, wxID_CANCEL); }},
                        [&] { result = aiMultImportDialog(m_frame, &newNames, &templateNames, &imports, project()); });
    EXPECT_FALSE(result);
    // No step is prepared to close a dialog here: without an output list the call has to return
    // before it opens one.
    EXPECT_FALSE(aiMultImportDialog(m_frame, nullptr, &templateNames, &imports, project()));
}
