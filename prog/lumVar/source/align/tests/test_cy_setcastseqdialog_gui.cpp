/*
 * Runs the casting sequence dialog modally with scripted steps and checks how tags move between
 * the list of available sequences and the list to cast. A tag is the bridge name, a colon and the
 * sequence name. The dialog receives the bridges and two tag lists, ordinary and long-line, shows
 * both in a single list, and splits that list again on OK. Steps copy the list contents while the
 * dialog is open, and the tests compare these copies and the resulting tag lists after it has
 * closed.
 */
#include "align/cy_setcastseqdialog.h"
#include "gui_harness.h"
#include "model/cy_bridge.h"

#include <gtest/gtest.h>
#include <wx/listbox.h>

#include <string>
#include <vector>

namespace {

// Bridge "B" with the castable sequences "G: Up", "G: Down" and "LL_G: Odd" (a group named like the pool) and the
// long-line run "LL_1"; bridge "C" with "H: Up".
void makeBridges(TTAiList<BridgeInfo>& bridges) {
    BridgeInfo* b = bridges.appendNew();
    b->m_name = "B";
    for (const char* name : {"G: Up", "G: Down", "LL_G: Odd"})
        b->m_castSeqs[CastSeqKind_Def].appendNew()->m_name = name;
    b->m_castSeqs[CastSeqKind_TransLL].appendNew()->m_name = "LL_1";
    BridgeInfo* c = bridges.appendNew();
    c->m_name = "C";
    c->m_castSeqs[CastSeqKind_Def].appendNew()->m_name = "H: Up";
}

AIStringList tags(std::initializer_list<const char*> texts) {
    AIStringList list;
    for (const char* text : texts)
        list.append(text, 0);
    return list;
}

std::vector<std::string> texts(const AIStringList& list) {
    std::vector<std::string> out;
    for (const AIStringListItem* item = list.first(); item; item = item->next)
        out.push_back(item->text.text());
    return out;
}

// Copies the entries into plain strings, so that a step can keep a snapshot which later steps no
// longer change.
std::vector<std::string> items(wxListBox* list) {
    std::vector<std::string> out;
    for (unsigned int i = 0; i < list->GetCount(); ++i)
        out.push_back(list->GetString(i).ToStdString());
    return out;
}

// The cast is unchecked, so it may be used just in steps run on a CYSetCastSeqDialog, as run()
// guarantees by its parameter type.
CYSetCastSeqDialog& dialogOf(wxDialog& d) {
    return static_cast<CYSetCastSeqDialog&>(d);
}

// Builds the event a real double click would send and processes it at once, so the effect is there
// when the call returns. The index must be a valid entry, because its text goes into the event.
void doubleClick(wxListBox* list, int index) {
    wxCommandEvent event(wxEVT_LISTBOX_DCLICK, list->GetId());
    event.SetEventObject(list);
    event.SetInt(index);
    event.SetString(list->GetString(index));
    list->GetEventHandler()->ProcessEvent(event);
}

// The layout has to be built before the modal loop starts, since the first step already reads the
// list boxes.
int run(CYSetCastSeqDialog& dialog, const std::vector<guiTest::Step>& steps) {
    dialog.buildLayout();
    dialog.SetSize(aiScaledSize(500, 500));
    return guiTest::runModal(dialog, steps);
}

} // namespace

TEST(CYSetCastSeqDialogGui, OpensWithOfferedSequencesAndKnownTagsOrdinaryFirst) {
    // Declared before the dialog, which is given its address, so that the bridges outlive it.
    TTAiList<BridgeInfo> bridges;
    makeBridges(bridges);
    CYSetCastSeqDialog dialog(guiTest::hostFrame(), &bridges, tags({"C: H: Up", "B: Gone", "B: G: Up"}),
                              tags({"B: LL_1"}));
    std::vector<std::string> available, toCast;
    const int result = run(dialog, {[&](wxDialog& d) {
                                        available = items(dialogOf(d).availableList());
                                        toCast = items(dialogOf(d).toCastList());
                                        guiTest::saveScreenshot(&d, "set_casting_sequence.png");
                                    },
                                    [](wxDialog& d) { guiTest::pressButton(&d, wxID_OK); }});
    EXPECT_EQ(result, wxID_OK);
    // Available sequences follow the bridge order, with a bridge's long-line runs after its
    // castable sequences. The list to cast keeps the order of the tags passed in instead: ordinary
    // ones first, then the long-line ones.
    EXPECT_EQ(available, (std::vector<std::string>{"B: G: Up", "B: G: Down", "B: LL_G: Odd", "B: LL_1", "C: H: Up"}));
    EXPECT_EQ(toCast, (std::vector<std::string>{"C: H: Up", "B: G: Up", "B: LL_1"}));
    EXPECT_EQ(texts(dialog.m_seqTags), (std::vector<std::string>{"C: H: Up", "B: G: Up"})) << "the stale tag is gone";
    EXPECT_EQ(texts(dialog.m_seqTagsLLPool), std::vector<std::string>{"B: LL_1"});
}

TEST(CYSetCastSeqDialogGui, ButtonsAndDoubleClickNeverDuplicateAndOkSplitsByTheLongLineMark) {
    TTAiList<BridgeInfo> bridges;
    makeBridges(bridges);
    CYSetCastSeqDialog dialog(guiTest::hostFrame(), &bridges, tags({"B: G: Down"}), AIStringList());
    std::vector<std::string> afterAdd, afterDel, afterAddAll;
    const int result = run(dialog, {[&](wxDialog& d) {
                                        wxListBox* available = dialogOf(d).availableList();
                                        // Selections add up in this list, and they are made in the
                                        // order 3, 1, 0 on purpose. Adding goes by list position,
                                        // so index 0 is appended before index 3, index 1 is
                                        // skipped as already present, and the second press of the
                                        // button adds nothing.
                                        available->SetSelection(3); // B: LL_1
                                        available->SetSelection(1); // B: G: Down, already there
                                        available->SetSelection(0);
                                        guiTest::pressButton(&d, CYSetCastSeq_Add);
                                        guiTest::pressButton(&d, CYSetCastSeq_Add);
                                        afterAdd = items(dialogOf(d).toCastList());
                                    },
                                    [&](wxDialog& d) {
                                        wxListBox* toCast = dialogOf(d).toCastList();
                                        // Entries 0 and 2 go in one press, which leaves the middle
                                        // one, B: G: Up. Removing one must not shift the position
                                        // of the other.
                                        toCast->SetSelection(0);
                                        toCast->SetSelection(2);
                                        guiTest::pressButton(&d, CYSetCastSeq_Del);
                                        afterDel = items(toCast);
                                        doubleClick(toCast, 0); // nothing on this side
                                        doubleClick(dialogOf(d).availableList(), 2);
                                        doubleClick(dialogOf(d).availableList(), 2);
                                        // The double click has already added B: LL_G: Odd once, so
                                        // this appends the three still missing, in available
                                        // order: B: G: Down, B: LL_1 and C: H: Up.
                                        guiTest::pressButton(&d, CYSetCastSeq_AddAll);
                                        afterAddAll = items(toCast);
                                    },
                                    [](wxDialog& d) { guiTest::pressButton(&d, wxID_OK); }});
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(afterAdd, (std::vector<std::string>{"B: G: Down", "B: G: Up", "B: LL_1"}));
    EXPECT_EQ(afterDel, std::vector<std::string>{"B: G: Up"});
    EXPECT_EQ(afterAddAll, (std::vector<std::string>{"B: G: Up", "B: LL_G: Odd", "B: G: Down", "B: LL_1", "C: H: Up"}));
    // Splitting keeps the relative order within each part: of the five entries, three go to the
    // ordinary tags and two to the long-line tags.
    EXPECT_EQ(texts(dialog.m_seqTags), (std::vector<std::string>{"B: G: Up", "B: G: Down", "C: H: Up"}));
    // A group named like the pool goes with the long-line tags.
    EXPECT_EQ(texts(dialog.m_seqTagsLLPool), (std::vector<std::string>{"B: LL_G: Odd", "B: LL_1"}));
}

TEST(CYSetCastSeqDialogGui, DelAllThenOkReturnsTwoEmptyListsAndCancelKeepsTheCopies) {
    TTAiList<BridgeInfo> bridges;
    makeBridges(bridges);
    CYSetCastSeqDialog emptied(guiTest::hostFrame(), &bridges, tags({"B: G: Up"}), tags({"B: LL_1"}));
    EXPECT_EQ(run(emptied, {[](wxDialog& d) { guiTest::pressButton(&d, CYSetCastSeq_DelAll); },
                            [](wxDialog& d) { guiTest::pressButton(&d, wxID_OK); }}),
              wxID_OK);
    EXPECT_TRUE(emptied.m_seqTags.first() == nullptr);
    EXPECT_TRUE(emptied.m_seqTagsLLPool.first() == nullptr);

    // Deleting changes just the list box. The tag lists are written on OK, so after Cancel the
    // dialog still holds the tag it was given.
    CYSetCastSeqDialog cancelled(guiTest::hostFrame(), &bridges, tags({"B: G: Up"}), AIStringList());
    EXPECT_EQ(run(cancelled, {[](wxDialog& d) { guiTest::pressButton(&d, CYSetCastSeq_DelAll); },
                              [](wxDialog& d) { guiTest::pressButton(&d, wxID_CANCEL); }}),
              wxID_CANCEL);
    EXPECT_EQ(texts(cancelled.m_seqTags), std::vector<std::string>{"B: G: Up"});
    // The mark counts at the start of the sequence name, directly after the bridge prefix. Further
    // inside the name, as in G_LL_1, it does not, and a null label is simply not a long-line
    // label.
    EXPECT_TRUE(cyIsLongLinePoolLabel("B: LL_1"));
    EXPECT_FALSE(cyIsLongLinePoolLabel("B: G_LL_1"));
    EXPECT_FALSE(cyIsLongLinePoolLabel(nullptr));
}
