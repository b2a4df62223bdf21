/*
 * Drives the dialog that groups long-line segments into named casting sequences with one alignment
 * apiece, and checks the preparation it leaves in m_prep. Segments and pool come from
 * CYLLPrepFixture, other preparations from addPrep. runPrep runs the dialog modally over a list of
 * steps; a step presses buttons, opens sub-dialogs through addRows and copies what it sees into
 * locals of the test, which are compared after the dialog has closed. Answers for messages and
 * choices are queued in an AiPromptScript before the run, so their order has to match the order in
 * which the steps press the buttons.
 */
#include "ai_prompt.h"
#include "ai_valuectrls.h"
#include "align/cy_alignsegmentdialog.h"
#include "align/cy_llcastseqdialog.h"
#include "align/tests/cy_llprep_fixture.h"
#include "gui_harness.h"
#include "model/tests/cy_transfer_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Steps = std::vector<guiTest::Step>;

// The cast is unchecked: d has to be the dialog that runPrep opened, not the sub-dialog a nested
// step receives.
CYEditSetLLCastSeqDialog& prepOf(wxDialog& d) {
    return static_cast<CYEditSetLLCastSeqDialog&>(d);
}

// As the frame's commands open it: the mould set by the caller, shown with the remembered size.
int runPrep(CYEditSetLLCastSeqDialog& dialog, const Steps& steps) {
    // Overwrites the mould even when a test has copied a preparation into m_prep. addPrep uses the
    // same "LL1", so an edited copy keeps its mould.
    dialog.m_prep.m_mouldName = "LL1";
    // Stands until the modal call inside the lambda has returned, so a run that never closed its
    // dialog is not taken for OK.
    int result = guiTest::kLeftOpen;
    guiTest::driveModal(steps, [&] { result = runAiModalDialog(dialog); });
    return result;
}

// Empty cells come back as empty strings, so an index in the result is the grid row, counted from
// 0.
std::vector<std::string> column(wxGrid* grid, int col) {
    std::vector<std::string> out;
    for (int row = 0; row < grid->GetNumberRows(); ++row)
        out.push_back(grid->GetCellValue(row, col).ToStdString());
    return out;
}

// Keeps the order of the list, which matters to the tests: a sequence cast down holds its ids
// reversed.
std::vector<int> ids(const CastSeqInfo& seq) {
    return cyTestInts(seq.m_indexList);
}

// The sub-dialog "Set LL casting sequence": the name typed, the direction chosen (-1 keeps it, 2 ticks MatchBoth).
guiTest::Step nameSequence(const char* name, int direction) {
    // Captures the pointer, not the text, so name must outlive the step; the callers pass string
    // literals.
    return [name, direction](wxDialog& d) {
        CYSetLLCastSeqDialog& sub = static_cast<CYSetLLCastSeqDialog&>(d);
        guiTest::setText(sub.findLabelCtrl("name"), name);
        // With 2 the direction box is left alone. Index 0 casts down and 1 casts up. For a single
        // selected row the sub-dialog has no "castDir" box, so -1 or 2 must be passed there.
        if (direction == 2)
            guiTest::clickCheckBox(sub.findCheckCtrl("matchBoth"));
        else if (direction >= 0)
            guiTest::selectComboItem(sub.findComboBoxCtrl("castDir"), direction);
        guiTest::pressButton(&d, wxID_OK);
    };
}

// Selects the rows and presses Add; the steps drive the sub-dialog (none: Add opens none).
void addRows(wxDialog& d, int top, int bottom, const Steps& sub) {
    // Both rows are counted from 0 and included, and the block replaces an earlier selection. Rows
    // 2 to 3 are the segments 5 and 6 in the fixture's pool.
    prepOf(d).grid()->SelectBlock(top, 0, bottom, kLLCastSeqColCount - 1);
    // Pressing Add blocks while the sub-dialog is open, so its steps must be handed over around
    // the press. Without steps the press is expected to end in a message, which the test's prompt
    // script has to answer.
    if (sub.empty())
        guiTest::pressButton(&d, CYLLPrepButton_Add);
    else
        guiTest::driveModal(sub, [&] { guiTest::pressButton(&d, CYLLPrepButton_Add); });
}

// A preparation of the bridge as the define command leaves it.
CYLongLinePrep* addPrep(CYLLPrepFixture& f, const char* name, const char* seqName, std::vector<int> positions) {
    // The preparation is created inside the bridge's list, and the returned pointer refers to that
    // entry. The order of the calls is the order in which the dialog later lists the used names.
    CYLongLinePrep* prep = f.bridge->m_longLinePreps.appendNew();
    prep->m_name = name;
    prep->m_mouldName = "LL1";
    CastSeqInfo* seq = prep->m_sequences.appendNew();
    seq->m_name = seqName;
    for (int p : positions)
        seq->m_indexList.append(p);
    // Comes after the loop, when the list of ids is complete.
    seq->updateCastUp();
    // Sequence and alignment belong together by name, so the entry carries the sequence's name and
    // not that of the preparation.
    prep->m_namedAligns.appendNew()->m_name = seqName;
    AIStringList errors;
    f.model.validateCastingSequences(errors);
    return prep;
}

} // namespace

// Rows 0-1, 2-3 and 4-5 become three sequences; then one gets an alignment, another is made the
// mould origin, and the result goes through the model and a saved project. Later checks depend on
// the reordering done by the origin step.
TEST(LLCastSeqDialogGui, DefineModeBuildsAPreparationTheModelAcceptsAndKeepsThroughTheFile) {
    CYLLPrepFixture f;
    const CastSeqDefList& pool = f.bridge->m_castSeqs[CastSeqKind_LLPool];
    ASSERT_EQ(pool.count(), 3);
    // The dialog receives the address of this object, so it is declared first and outlives the
    // dialog.
    AiSizePos sizePos;
    sizePos.width = 720;
    sizePos.height = 520;
    CYEditSetLLCastSeqDialog dialog(guiTest::hostFrame(), f.bridge, pool, &f.model.m_settings, CYLLPrepMode_Define,
                                    &sizePos);
    AiPromptScript script(guiTest::failOnPrompt);
    // Taken in this order: the Alignment button asks first and gets "Seq A", the Origin button
    // asks second and gets "Seq B". Swapping the presses in the step below would swap the
    // sequences.
    script.answerText(AiPrompt_Choice, "Seq A").answerText(AiPrompt_Choice, "Seq B");
    std::string defaultName;
    std::vector<std::string> ids0, segIndices, names, states, current, alignText;
    const int result =
        runPrep(dialog, {[&](wxDialog& d) {
                             // Name and columns are read before the first Add, while the dialog
                             // still shows what it opened with.
                             defaultName = prepOf(d).findLabelCtrl("LLPrep_Name")->GetValue().ToStdString();
                             ids0 = column(prepOf(d).grid(), LLCastSeqCol_Id);
                             names = column(prepOf(d).grid(), LLCastSeqCol_SegName);
                             states = column(prepOf(d).grid(), LLCastSeqCol_SegState);
                             // The proposed direction is kept, which gives the ids 2, 3 in row
                             // order.
                             addRows(d, 0, 1, {nameSequence("Seq A", -1)});
                             // The blanks around the name check trimming: the sequence is stored
                             // as "Seq B".
                             addRows(d, 2, 3, {nameSequence("  Seq B ", 0)}); // cast down: ids in reverse row order
                             addRows(d, 4, 5, {nameSequence("Seq C", 1)});
                             current = column(prepOf(d).grid(), LLCastSeqCol_Current);
                         },
                         [&](wxDialog& d) {
                             // the alignment at Seq A's start joint: translation by its control point
                             guiTest::driveModal(
                                 {[](wxDialog& a) {
                                     guiTest::selectComboItem(
                                         static_cast<AlignSegmentDialog&>(a).findComboBoxCtrl("HATransActive"), 1);
                                     guiTest::pressButton(&a, wxID_OK);
                                 }},
                                 [&] { guiTest::pressButton(&d, CYLLPrepButton_Alignment); });
                             // Moves the chosen sequence to the front: A, B, C becomes B, A, C,
                             // both in the text and in m_sequences. The text is therefore read
                             // after this press.
                             guiTest::pressButton(&d, CYLLPrepButton_Origin);
                             alignText.clear();
                             wxString text = prepOf(d).alignText()->GetValue();
                             for (const wxString& line : wxSplit(text, '\n'))
                                 alignText.push_back(line.ToStdString());
                             guiTest::saveScreenshot(&d, "lumvar_llprep.png");
                         },
                         [](wxDialog& d) { guiTest::pressButton(&d, wxID_OK); }});
    // Stops the test here, as the checks of m_prep below make sense for an accepted dialog.
    ASSERT_EQ(result, wxID_OK);
    // Shows that both choices were really asked for.
    EXPECT_EQ(script.remaining(), 0);
    EXPECT_EQ(defaultName, "DefLLPrep");
    // The three pool sequences are laid out as one run of six rows. Ids are not row numbers: 3 and
    // 5 are neighbours in the grid but come from different pool sequences.
    EXPECT_EQ(ids0, (std::vector<std::string>{"2", "3", "5", "6", "8", "9"}));
    EXPECT_EQ(names, (std::vector<std::string>{"S2", "S3", "S5", "S6", "S8", "S9"}));
    EXPECT_EQ(states[0], "Casting curve");
    // The number in brackets is the segment's place in its sequence, from 0. Seq B holds 6, 5, so
    // the row of segment 5 shows 1 and the row of segment 6 shows 0.
    EXPECT_EQ(current,
              (std::vector<std::string>{"Seq A (0)", "Seq A (1)", "Seq B (1)", "Seq B (0)", "Seq C (0)", "Seq C (1)"}));
    // Must hold before the entries are indexed; the last of the four is not looked at.
    ASSERT_EQ(alignText.size(), 4u);
    // Seq B was given no alignment, so rotation and translation read as switched off. The blank at
    // the end belongs to the dialog's text.
    EXPECT_EQ(alignText[0], "MouldOrigin Sequence: 'Seq B', alignment: Rotation type 'None' Translation type "
                            "'Inactive' ");
    // Compares the beginning of the line; the translation part is searched for separately below.
    EXPECT_EQ(alignText[1].substr(0, 70), "Sub1 Sequence: 'Seq A', alignment: Rotation type 'None' Translation ty");
    // The point belongs to S2, the first segment of Seq A, whose ids are 2, 3.
    EXPECT_NE(alignText[1].find("Translation type 'ByCp' cp 'S2.S'  vector y 0.5000 [m] z 1.0000 [m]"),
              std::string::npos)
        << alignText[1];
    EXPECT_EQ(alignText[2].substr(0, 27), "Sub2 Sequence: 'Seq C', ali");

    // Closing a modal dialog does not destroy it, so its member can still be read through the
    // local object.
    const CYLongLinePrep& prep = dialog.m_prep;
    EXPECT_STREQ(prep.m_name.text(), "DefLLPrep");
    ASSERT_EQ(prep.m_sequences.count(), 3);
    // Added second, yet first in the list because it was chosen as origin.
    const CastSeqInfo& b = prep.m_sequences.first()->item;
    EXPECT_STREQ(b.m_name.text(), "Seq B");
    // Rows 5, 6 cast down are stored as 6, 5.
    EXPECT_EQ(ids(b), (std::vector<int>{6, 5}));
    EXPECT_EQ(b.m_isCastUp, 0);
    EXPECT_EQ(ids(prep.m_sequences.first()->next->item), (std::vector<int>{2, 3}));

    // the define command's follow-up: the model takes the preparation without an error and keeps it in the file
    CYLongLinePrep* stored = f.bridge->m_longLinePreps.append(prep);
    AIStringList errors;
    EXPECT_EQ(f.model.validateCastingSequences(errors), 0);
    EXPECT_EQ(f.model.setLongLineBulkheads(f.mould, f.bridge, stored), 0);
    // The mould refers to the preparation by its name, so the link is part of the project text
    // compared below.
    f.mould->m_curLongLinePrepName = stored->m_name;
    CYCumulData reopened;
    CYTestHistory history;
    reopened.m_history = &history;
    std::string message;
    ASSERT_TRUE(cyTestReopen(f.model, reopened, message)) << message;
    // Comparing the two projects as text covers every value they write, not just the preparation.
    EXPECT_EQ(cyTestProjectText(reopened), cyTestProjectText(f.model));
    const CYLongLinePrep& read = reopened.m_bridges.first()->item.m_longLinePreps.first()->item;
    // After the origin step the alignments run B, A, C, so the second one is Seq A's with its
    // chosen point.
    EXPECT_STREQ(read.m_namedAligns.first()->next->item.m_align.m_cpTransName.text(), "S2.S");
}

// The segments 2, 3 and 9 belong to other preparations and 8 to the edited one. That gives taken
// rows of both kinds, and names that are refused for different reasons.
TEST(LLCastSeqDialogGui, EditModeRefusesTheOtherPreparationsNamesAndShowsTheirSegmentsAsApplied) {
    CYLLPrepFixture f;
    addPrep(f, "P1", "X", {2, 3});
    CYLongLinePrep* edited = addPrep(f, "P2", "Y", {8});
    // an older preparation named like the default
    addPrep(f, "DefLLPrep", "Z", {9});
    const CastSeqDefList& pool = f.bridge->m_castSeqs[CastSeqKind_LLPool];
    AiSizePos sizePos;
    CYEditSetLLCastSeqDialog dialog(guiTest::hostFrame(), f.bridge, pool, &f.model.m_settings, CYLLPrepMode_Edit,
                                    &sizePos);
    // The dialog edits a copy while the original stays in the bridge under the name "P2". The
    // edited preparation's own name must therefore not count as used.
    dialog.m_prep = *edited;
    AiPromptScript script(guiTest::failOnPrompt);
    // One answer for the refused rows, two for the refused sequence names and one for the refused
    // preparation name, in that order.
    for (int i = 0; i < 4; ++i)
        script.answer(AiPrompt_Message, wxID_OK);
    std::vector<std::string> applied, current;
    const int result = runPrep(
        dialog, {[&](wxDialog& d) {
                     applied = column(prepOf(d).grid(), LLCastSeqCol_Applied);
                     current = column(prepOf(d).grid(), LLCastSeqCol_Current);
                     addRows(d, 1, 4, {}); // rows 2, 5 and 6 are taken
                     // a free row under another preparation's sequence name, then under the preparation's own
                     addRows(d, 2, 3,
                             {[](wxDialog& sub) {
                                  // A refused name leaves the sub-dialog open, so one step can try
                                  // both. " X " is refused although it differs from "X" by its
                                  // blanks, and the next step cancels.
                                  guiTest::setText(static_cast<CYSetLLCastSeqDialog&>(sub).findLabelCtrl("name"),
                                                   " X ");
                                  guiTest::pressButton(&sub, wxID_OK);
                                  guiTest::setText(static_cast<CYSetLLCastSeqDialog&>(sub).findLabelCtrl("name"), "Y");
                                  guiTest::pressButton(&sub, wxID_OK);
                              },
                              [](wxDialog& sub) { guiTest::pressButton(&sub, wxID_CANCEL); }});
                     // OK with another preparation's name is refused and the dialog stays open.
                     // The step then puts "P2" back, which the next step's OK accepts.
                     guiTest::setText(prepOf(d).findLabelCtrl("LLPrep_Name"), "P1");
                     guiTest::pressButton(&d, wxID_OK);
                     guiTest::setText(prepOf(d).findLabelCtrl("LLPrep_Name"), "P2");
                 },
                 [](wxDialog& d) { guiTest::pressButton(&d, wxID_OK); }});
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(applied, (std::vector<std::string>{"X (0)", "X (1)", "", "", "", "Z (0)"}));
    // Segment 8 is in the edited preparation, so it appears here and its Applied cell stays empty.
    EXPECT_EQ(current, (std::vector<std::string>{"", "", "", "", "Y (0)", ""}));
    std::vector<std::string> shown;
    for (const AIStringListItem* line = script.shown().first(); line; line = line->next)
        shown.push_back(line->text.text());
    // Exactly four messages also proves that the final OK under "P2" raised none.
    ASSERT_EQ(shown.size(), 4u);
    // Rows are counted from 1 in the message. Grid rows 1 to 4 were selected: row 1 holds segment
    // 3, taken by X, and row 4 holds segment 8, taken by Y, which gives "2 5".
    EXPECT_EQ(shown[0], "There are not availabled rows selected:  2 5 ");
    EXPECT_EQ(shown[1], "The name is already in use! Please set another name!");
    EXPECT_EQ(shown[2], shown[1]);
    // The names follow the order in the bridge; "P2" is missing because it is the one being
    // edited.
    EXPECT_EQ(shown[3], "Name is not available! Please set a new name! Used names are:\nP1\nDefLLPrep\n");
    EXPECT_STREQ(script.captions().first()->text.text(), "Only Avalable Segments Allowed!");
    EXPECT_STREQ(dialog.m_prep.m_name.text(), "P2");
    // The cancelled Add left no sequence behind, so Y is still alone.
    EXPECT_EQ(dialog.m_prep.m_sequences.count(), 1);
}

// Goes through the refusals first, then adds three sequences and deletes one, all in a single
// step. A refused OK does not close the dialog, which lets the step carry on.
TEST(LLCastSeqDialogGui, SingleSegmentsEmptyChoicesAndRefusedOk) {
    CYLLPrepFixture f;
    addPrep(f, "DefLLPrep", "Z", {9});
    const CastSeqDefList& pool = f.bridge->m_castSeqs[CastSeqKind_LLPool];
    AiSizePos sizePos;
    CYEditSetLLCastSeqDialog dialog(guiTest::hostFrame(), f.bridge, pool, &f.model.m_settings, CYLLPrepMode_Define,
                                    &sizePos);
    AiPromptScript script(guiTest::failOnPrompt);
    // Three for the buttons that find no sequence and one for OK without a sequence. The choice
    // for Delete and the message about the blank name follow in the queue.
    for (int i = 0; i < 4; ++i)
        script.answer(AiPrompt_Message, wxID_OK);
    script.answerText(AiPrompt_Choice, "Span");
    script.answer(AiPrompt_Message, wxID_OK);
    std::string name;
    // Starts as true so that the check fails if the sub-dialog's step never runs.
    bool directionShown = true;
    std::vector<int> spanIds;
    const int result =
        runPrep(dialog, {[&](wxDialog& d) {
                             name = prepOf(d).findLabelCtrl("LLPrep_Name")->GetValue().ToStdString();
                             // nothing defined: each choice finds no sequence, OK finds none
                             for (int id : {CYLLPrepButton_Delete, CYLLPrepButton_Origin, CYLLPrepButton_Alignment})
                                 guiTest::pressButton(&d, id);
                             guiTest::pressButton(&d, wxID_OK);
                             // Without a selection Add takes the row of the grid cursor, here row
                             // 0 with segment 2.
                             prepOf(d).grid()->ClearSelection();
                             prepOf(d).grid()->SetGridCursor(0, 0);
                             guiTest::driveModal({[&](wxDialog& sub) {
                                                     directionShown =
                                                         static_cast<CYSetLLCastSeqDialog&>(sub).findComboBoxCtrl(
                                                             "castDir") != nullptr;
                                                     nameSequence("Single", -1)(sub);
                                                 }},
                                                 [&] { guiTest::pressButton(&d, CYLLPrepButton_Add); });
                             addRows(d, 3, 3, {nameSequence("Both", 2)});
                             // across two pool sequences: one sequence in row order; then deleted with its alignment
                             addRows(d, 1, 2, {nameSequence("Span", 1)});
                             // Read before Delete, since the sequence is gone afterwards; the
                             // newest one stands last.
                             spanIds = ids(prepOf(d).m_prep.m_sequences.last()->item);
                             guiTest::pressButton(&d, CYLLPrepButton_Delete);
                             // A name of blanks counts as missing, and OK is refused again.
                             guiTest::setText(prepOf(d).findLabelCtrl("LLPrep_Name"), "  ");
                             guiTest::pressButton(&d, wxID_OK);
                             guiTest::setText(prepOf(d).findLabelCtrl("LLPrep_Name"), "DefLLPrep (1)");
                         },
                         [](wxDialog& d) { guiTest::pressButton(&d, wxID_OK); }});
    EXPECT_EQ(result, wxID_OK);
    // "DefLLPrep" is already used in the bridge, so the proposed name gets a number.
    EXPECT_EQ(name, "DefLLPrep (1)");
    EXPECT_FALSE(directionShown);
    std::vector<std::string> shown, captions;
    for (const AIStringListItem* line = script.shown().first(); line; line = line->next)
        shown.push_back(line->text.text());
    for (const AIStringListItem* line = script.captions().first(); line; line = line->next)
        captions.push_back(line->text.text());
    // The script records the choice prompt between the messages, so the refusal of the blank name
    // is entry 5 and not 4.
    EXPECT_EQ(shown, (std::vector<std::string>{"No valid item available", "No valid item available",
                                               "No valid item available", "Please define at least one sequence!",
                                               "Choose Name", "Please set name (top of dialog)!"}));
    EXPECT_EQ(captions[3], "No Sequence Defined!");
    EXPECT_EQ(captions[5], "Name of Prep. Missing");
    EXPECT_EQ(spanIds, (std::vector<int>{3, 5}));
    ASSERT_EQ(dialog.m_prep.m_sequences.count(), 2);
    // Deleting "Span" took its alignment along: two sequences, two alignments.
    EXPECT_EQ(dialog.m_prep.m_namedAligns.count(), 2);
    EXPECT_STREQ(dialog.m_prep.m_namedAligns.last()->item.m_name.text(), "Both");
    const CastSeqInfo& single = dialog.m_prep.m_sequences.first()->item;
    EXPECT_EQ(ids(single), std::vector<int>{2});
    EXPECT_EQ(single.m_isCastUp, 0) << "one segment without MatchBoth is cast down";
    const CastSeqInfo& both = dialog.m_prep.m_sequences.last()->item;
    EXPECT_EQ(ids(both), std::vector<int>{6});
    // Ticking MatchBoth also makes the sequence cast up, though it has one segment just like
    // "Single".
    EXPECT_EQ(both.m_isCastUp, 1);
    EXPECT_EQ(both.m_isMatchBoth, 1);
    EXPECT_EQ(script.remaining(), 0);
}
