// The segment chooser over the fixture project with a user folder of joints: folders, filter, order, the
// selection of the given name and OK without a selection.
#include "ai_prompt.h"
#include "ai_valuectrls.h"
#include "ai_wxstring.h"
#include "edit/ai_selectseg.h"
#include "edit/tests/edit_test_util.h"
#include "edit/tests/small_bridge_fixture.h"
#include "gui_harness.h"
#include "model/tirnak_project.h"

#include <gtest/gtest.h>
#include <wx/listbox.h>

#include <string>
#include <vector>

namespace {

// Checks the segment chooser at two levels: aiSelectSegNames on folders built by hand, and the
// dialog on a project opened by the fixture. The name tests pass folders, filter and order
// straight in and compare the returned list. The dialog tests call openFixture first, because the
// dialog takes the project from m_frame. They then either build the layout and click in place, or
// start the modal run with steps that act while it is open. Expected and actual names meet as
// vectors of strings, so a wrong order fails just like a wrong name.
typedef std::vector<std::string> Texts;
using editTest::column;
using editTest::texts;

// Reads the entries from top to bottom and turns each wxString into its AIString text, so the
// position in the list box is compared too.
Texts listed(wxListBox* list) {
    Texts out;
    for (unsigned i = 0; i < list->GetCount(); ++i)
        out.push_back(toAIString(list->GetString(i)).text());
    return out;
}

// The state defaults to 1, a ticked folder; passing 0 builds one whose names must stay out of the
// result.
AiSelectSegFolder folder(const char* name, std::initializer_list<const char*> names, int checked = 1) {
    AiSelectSegFolder f;
    f.m_name = name;
    f.m_checked = checked;
    for (const char* n : names)
        f.m_names.append(n, -1);
    return f;
}

// The joints of the fixture move into a user folder "Joints" of the segments.
void jointsInFolder(std::string& xml) {
    // The three lines must stand in the fixture text one after the other with exactly this
    // indentation, since they are searched as one string.
    const std::string joints = "   <BITreeItem Type='Item' Name='SIS' Frozen='0'/>\n"
                               "   <BITreeItem Type='Item' Name='SAG' Frozen='0'/>\n"
                               "   <BITreeItem Type='Item' Name='SWJ' Frozen='0'/>\n";
    const size_t at = xml.find(joints);
    // A failed ASSERT leaves only this function, before replace() could throw on npos; the calling
    // test goes on with the XML as it was.
    ASSERT_NE(at, std::string::npos);
    xml.replace(at, joints.size(),
                "   <BITreeItem Type='Folder' Name='Joints' Frozen='0'>\n" + joints + "   </BITreeItem>\n");
}

class SelectSegTest : public editTest::SmallBridgeFixture {};

} // namespace

TEST(SelectSegNames, FilterOrderAndFolders) {
    // "SegOff" would match the filter "Seg", so its absence below shows that an unticked folder is
    // skipped before the filter counts.
    const std::vector<AiSelectSegFolder> folders = {folder("Segments", {"B1", "a1", "A2", "baseSeg", "x\xe4"}),
                                                    folder("SegBlock", {"Seg", "zz"}), folder("Off", {"SegOff"}, 0)};
    struct Case {
        const char* filter;
        bool alphabetical;
        Texts names;
    };
    // Sorting goes by byte value, so capitals come before small letters: "Seg" stands before "a1".
    // The filter may match anywhere in a name, as "1" does in "B1" and "a1", and a filter of
    // blanks acts like an empty one.
    const Case cases[] = {
        {"", false, {"B1", "a1", "A2", "baseSeg", "x\xe4", "Seg", "zz"}},
        {"  ", false, {"B1", "a1", "A2", "baseSeg", "x\xe4", "Seg", "zz"}},
        // Case-sensitive: "baseSeg" holds Seg, "seg" alone would not.
        {"Seg", false, {"baseSeg", "Seg"}},
        {"seg", false, {}},
        {"", true, {"A2", "B1", "Seg", "a1", "baseSeg", "x\xe4", "zz"}},
        {"1", true, {"B1", "a1"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(texts(aiSelectSegNames(folders, c.filter, c.alphabetical)), c.names) << c.filter << c.alphabetical;
    // Bytes >= 0x80 come after "z".
    EXPECT_EQ(texts(aiSelectSegNames({folder("F", {"\xe4", "z", "a"})}, "", true)), (Texts{"a", "z", "\xe4"}));
    EXPECT_TRUE(texts(aiSelectSegNames({folder("F", {"a"}, 0)}, "", true)).empty());
}

TEST_F(SelectSegTest, FoldersSelectionAndRefill) {
    openFixture(jointsInFolder);
    // Declared before the dialog and so destroyed after it, which keeps the pointer handed over
    // valid for the dialog's whole life.
    AiSizePos record;
    AiSelectSegDialog dialog(m_frame, "sms", m_frame->getProject(), &record);
    dialog.buildLayout();
    ASSERT_EQ(dialog.getFolders().size(), 2u);
    EXPECT_STREQ(dialog.getFolders()[0].m_name.text(), "Segments");
    EXPECT_STREQ(dialog.getFolders()[1].m_name.text(), "Joints");
    wxListBox* list = dialog.getListBox();
    // The names follow the folder order: six from "Segments", then the three joints.
    EXPECT_EQ(listed(list), (Texts{"SB", "SMS", "SME", "SMB", "SLL", "SB2", "SIS", "SAG", "SWJ"}));
    // The given name is selected whatever its case.
    EXPECT_EQ(list->GetSelection(), 1);

    AiCheckCtrl* joints = dialog.findCheckCtrl("Joints");
    ASSERT_NE(joints, nullptr);
    EXPECT_TRUE(joints->IsEnabled());
    guiTest::clickCheckBox(joints);
    EXPECT_EQ(listed(list), (Texts{"SB", "SMS", "SME", "SMB", "SLL", "SB2"}));
    // SMS is still listed, yet its selection is gone: refilling the list does not carry the
    // selection over.
    EXPECT_EQ(list->GetSelection(), wxNOT_FOUND);

    // Selects an entry again, as otherwise the check for no selection after the next refill would
    // pass without proving anything.
    list->SetSelection(0);
    guiTest::clickCheckBox(dialog.findCheckCtrl("AlphOrder_key"));
    EXPECT_EQ(listed(list), (Texts{"SB", "SB2", "SLL", "SMB", "SME", "SMS"}));
    EXPECT_EQ(list->GetSelection(), wxNOT_FOUND);

    list->SetSelection(0);
    guiTest::typeText(dialog.findLabelCtrl("FilterString_key"), "SM");
    // The earlier choices still hold: in folder order this would be SMS, SME, SMB.
    EXPECT_EQ(listed(list), (Texts{"SMB", "SME", "SMS"}));
    EXPECT_EQ(list->GetSelection(), wxNOT_FOUND);
}

TEST_F(SelectSegTest, OkNeedsASelection) {
    openFixture();
    AiSizePos record;
    AIString chosen("unchanged");
    // Both results start with values that a cancelled run must visibly change or leave: true has
    // to become false, and the text has to stay.
    bool result = true;
    guiTest::driveModal({
                            [](wxDialog& d) {
                                AiSelectSegDialog& dialog = static_cast<AiSelectSegDialog&>(d);
                                // One folder: its box cannot be switched off, and there is no "Folder" label.
                                ASSERT_EQ(dialog.getFolders().size(), 1u);
                                EXPECT_FALSE(dialog.findCheckCtrl("Segments")->IsEnabled());
                                EXPECT_EQ(dialog.getListBox()->GetSelection(), wxNOT_FOUND);
                                // The answer must be queued before OK is pressed, because the
                                // message comes up inside that press. The dialog stays open
                                // afterwards, and the next step cancels it.
                                AiPromptScript script(editTest::failTest);
                                script.answer(AiPrompt_Message, 5100);
                                guiTest::pressButton(&d, wxID_OK);
                                EXPECT_EQ(texts(script.captions()), (Texts{"Selection Required"}));
                                EXPECT_EQ(texts(script.shown()),
                                          (Texts{"Please select a segment or 'Cancel' the dialog"}));
                            },
                            [](wxDialog& d) { guiTest::pressButton(&d, wxID_CANCEL); },
                        },
                        [&] { result = AiSelectSegDialog::run(m_frame, "", m_frame->getProject(), &record, &chosen); });
    EXPECT_FALSE(result);
    EXPECT_STREQ(chosen.text(), "unchanged");

    guiTest::driveModal(
        {
            [](wxDialog& d) {
                AiSelectSegDialog& dialog = static_cast<AiSelectSegDialog&>(d);
                EXPECT_EQ(dialog.getListBox()->GetSelection(), 2);
                // A double click on an entry acts as OK.
                dialog.getListBox()->SetSelection(4);
                wxCommandEvent click(wxEVT_LISTBOX_DCLICK, dialog.getListBox()->GetId());
                click.SetEventObject(dialog.getListBox());
                click.SetInt(4);
                dialog.getListBox()->ProcessWindowEvent(click);
            },
        },
        [&] { result = AiSelectSegDialog::run(m_frame, "SME", m_frame->getProject(), &record, &chosen); });
    EXPECT_TRUE(result);
    EXPECT_STREQ(chosen.text(), "SLL");
}
