// The frame's Edit commands for long-line preparations, global points and component repositioning, in the real
// frame under Xvfb over projects opened from file. Prompts are answered through the prompt script, the dialogs are
// driven in their modal loops.
#include "ai_guireleasetestengine.h"
#include "ai_prompt.h"
#include "ai_valuectrls.h"
#include "align/cy_llcastseqdialog.h"
#include "align/cy_reposdialog.h"
#include "frame/ai_controlarea.h"
#include "frame/ai_frame.h"
#include "gui_harness.h"
#include "model/ai_history.h"
#include "model/cp_system3d.h"
#include "model/cy_castyard.h"
#include "model/cy_component.h"
#include "model/cy_lvbfile.h"
#include "model/cy_recordxml.h"
#include "model/tests/cy_project_fixture.h"
#include "model/tests/cy_transfer_fixture.h"
#include "setup/cy_gridvec3.h"

#include "ai_xmlwrite.h"
#include "frame/tests/lv_frametest.h"

#include <gtest/gtest.h>
#include <wx/menu.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Steps = std::vector<guiTest::Step>;

// Turns a brace list of texts into the list type that answerLines takes, keeping the order, so a
// test can write the rows it wants to choose in place.
AIStringList lines(std::initializer_list<std::string> texts) {
    AIStringList list;
    for (const std::string& text : texts)
        list.append(text.c_str(), -1);
    return list;
}

// Adds a long-line mould 30.0 long with its two mould points one unit either side of y = 0. The
// bed outline is updated last, when the length and the points are in place. Moulds added this way
// differ in name only.
void addMould(CYCumulData& model, const char* name) {
    CYMould* mould = model.m_castYard.m_moulds.appendNew();
    mould->m_name = name;
    mould->m_longLineCast = CYLongLineKind_LongLine;
    mould->m_len = 30.0;
    mould->m_mouldPoints.append(AIString("M1"), AiPoint3D(0.0, -1.0, 0.5));
    mould->m_mouldPoints.append(AIString("M2"), AiPoint3D(0.0, 1.0, 0.5));
    mould->updateBedOutline();
}

// Bridge "B" of nine segments in one sequence with three long-line runs (positions 1-2, 4-5, 7-8), bridge "C" of
// three with one (position 1); every sequence and run chosen; nothing cast.
void makeLongLineProject(CYCumulData& model) {
    // The transfer document is built in memory and then read through getSegFromTransferFile, so
    // the model gets its bridges by reading and not by having its members set here.
    CYTransferFixture doc;
    doc.addBridge("B");
    doc.addGroup("G");
    // The index list is empty because the loop below adds the Segment tags itself, in ascending
    // order 0 to 8. Bridge C hands its order, descending, to addSequence instead.
    AIXmlDomTag* seq = doc.addSequence("Up", {});
    for (int i = 0; i < 9; ++i) {
        seq->addChildTag("Segment", nullptr)->addAttribute("Index", i);
        // The last argument is false for i = 0, 3 and 6 and true for the others, which cuts the
        // nine segments into the runs 1-2, 4-5 and 7-8.
        doc.addSegment(("S" + std::to_string(i)).c_str(), i * 3.0, 3.0, i % 3 != 0);
    }
    doc.addBridge("C");
    doc.addGroup("H");
    doc.addSequence("Down", {2, 1, 0});
    // Only i == 1 gets the flag, so this bridge adds a single run. It is the fourth entry of the
    // pool that the tests below count.
    for (int i = 0; i < 3; ++i)
        doc.addSegment(("C" + std::to_string(i)).c_str(), i * 3.0, 3.0, i == 1);
    writeAIXmlDomObjectToString(&model.m_transferXml, doc.root(), nullptr, nullptr, nullptr);
    // ASSERT macros return from the function that holds them, so this builder has to return void.
    // After a failure it stops here with the test marked as failed, while its caller runs on.
    ASSERT_EQ(model.getSegFromTransferFile(doc.root()), 0);
    AIStringList tags, pool;
    // The names to choose are asked from the model instead of being spelled out, so this builder
    // does not depend on how the labels of sequences and runs are put together.
    model.castSeqNames(tags, CastSeqKind_Def);
    model.castSeqNames(pool, CastSeqKind_TransLL);
    AIString error;
    ASSERT_TRUE(model.applyCastingSequences(tags, pool, error)) << error.text();
}

// Has the signature that open() expects, so a test can pass it by name. Tests that need other
// moulds call makeLongLineProject and add their own.
void makeLongLineProjectWithMould(CYCumulData& model) {
    makeLongLineProject(model);
    addMould(model, "LL1");
}

// The sub-dialog "Set LL casting sequence": the name typed; matchBoth ticks the box a single segment offers.
guiTest::Step nameSequence(const char* name, bool matchBoth) {
    // The step runs later, inside the modal loop. It keeps the pointer and not a copy of the text,
    // so the name must live until then, as a string literal does.
    return [name, matchBoth](wxDialog& d) {
        CYSetLLCastSeqDialog& sub = static_cast<CYSetLLCastSeqDialog&>(d);
        guiTest::setText(sub.findLabelCtrl("name"), name);
        // The box is looked up only on request, since the sub-dialog offers it for a single
        // segment. A selection of several rows has to be added with matchBoth false.
        if (matchBoth)
            guiTest::clickCheckBox(sub.findCheckCtrl("matchBoth"));
        guiTest::pressButton(&d, wxID_OK);
    };
}

// In the preparation dialog: the rows selected, Add pressed and the new sequence named.
void addRows(wxDialog& d, int top, int bottom, const char* name, bool matchBoth = false) {
    // Rows count from 0 and both ends belong to the block; all columns are included so that whole
    // rows are selected. With the first two runs of B chosen, rows 0-1 are positions 1 and 2, and
    // rows 2-3 are positions 4 and 5.
    static_cast<CYEditSetLLCastSeqDialog&>(d).grid()->SelectBlock(top, 0, bottom, kLLCastSeqColCount - 1);
    // Add opens the sub-dialog in a modal loop of its own, and the press does not return before
    // that loop ends. The step that answers it is therefore handed over first, nested inside the
    // step of the outer dialog.
    guiTest::driveModal({nameSequence(name, matchBoth)}, [&] { guiTest::pressButton(&d, CYLLPrepButton_Add); });
}

// Gives one text per sequence, the name followed by its indexes in stored order: "Seq A" with 1
// and 2 becomes "Seq A 1 2". One comparison then covers names, members, their order and the number
// of sequences.
std::vector<std::string> sequenceText(const CYLongLinePrep& prep) {
    std::vector<std::string> out;
    for (const CastSeqInfo& seq : prep.m_sequences) {
        std::string text = seq.m_name.text();
        for (int i : seq.m_indexList)
            text += " " + std::to_string(i);
        out.push_back(text);
    }
    return out;
}

// A system as the project file keeps it (six decimals), for comparing with what a rebuilt model holds.
CPLocSystem3D asStored(const CPLocSystem3D& sys) {
    // Writes the system to a temporary tag and reads it back. Rounding to six decimals can move a
    // value by up to 0.0000005, far more than the 1e-12 the tests allow, so an unrounded system
    // could not be compared with a loaded one.
    AIXmlDomTag parent;
    // Starts as a copy, so whatever the reading does not set keeps the value of sys.
    CPLocSystem3D read = sys;
    cyReadSystemXml(cyWriteSystemElemXml(&parent, "S", sys), read);
    return read;
}

// Compares the origin and two directions, which are enough to fix an orthonormal system. The
// tolerance applies to the length of each difference, not to single coordinates.
void expectSystemNear(const CPLocSystem3D& a, const CPLocSystem3D& b, double tol) {
    EXPECT_LT(cpDistance(a.origin, b.origin), tol);
    EXPECT_LT(cpDistance(a.dirY, b.dirY), tol);
    EXPECT_LT(cpDistance(a.dirZ, b.dirZ), tol);
}

// Rebuilds the lines of the history remark exactly, because the tests search for them as text. %lg
// prints six significant digits, so the remark is expected from the system as computed and not
// from the one read back.
std::string remarkLines(const CPLocSystem3D& sys) {
    // Nine numbers of at most 13 characters each and the fixed text come to about 140 characters,
    // well inside the buffer.
    char text[512];
    std::snprintf(text, sizeof(text), "pos %lg,%lg,%lg\ndirY %lg,%lg,%lg\ndirZ %lg,%lg,%lg\n", sys.origin.x,
                  sys.origin.y, sys.origin.z, sys.dirY.x, sys.dirY.y, sys.dirY.z, sys.dirZ.x, sys.dirZ.y, sys.dirZ.z);
    return text;
}

// Fixture for tests that open a saved project and then run Edit commands on it. The helpers go to
// the frame's current model at each call, so they also hold after a command has rebuilt it.
class FrameEditTest : public LvFrameTest {
protected:
    // The size is set in the constructor because GoogleTest runs that before SetUp, so the value
    // is there for whatever the base class does afterwards.
    FrameEditTest() { m_startSize = wxSize(1250, 800); }
    // The project made by `make` saved and opened in the frame.
    CYCumulData& open(const std::function<void(CYCumulData&)>& make) {
        // The model that `make` fills is only the source of the file; what is returned is the
        // frame's own model after loading. EXPECT is used because ASSERT cannot stand in a
        // function that returns a value.
        EXPECT_TRUE(openProject(writeProject("project.lvb", make)));
        return frame()->model();
    }
    BridgeInfo& bridge(const char* name) {
        for (BridgeInfo& b : frame()->model().m_bridges)
            if (b.m_name == name)
                return b;
        // A reference has to be returned, so an unknown name marks the test as failed and falls
        // back on the first bridge. This needs a model with at least one bridge.
        ADD_FAILURE() << "no bridge " << name;
        return frame()->model().m_bridges.first()->item;
    }
    // The title carries an asterisk while the project has changes that are not saved.
    bool titleModified() { return frame()->GetTitle().Find('*') != wxNOT_FOUND; }
};

} // namespace

TEST_F(FrameEditTest, EditMenuCommandsAreOffered) {
    wxMenuBar* bar = frame()->GetMenuBar();
    for (int id : {AiFrameId_DefineLLSequence, AiFrameId_EditLLSequence, AiFrameId_GlobalPointsInput,
                   AiFrameId_GlobalPointsSystem, AiFrameId_ResetComponent})
        EXPECT_TRUE(bar->IsEnabled(id)) << id;
}

TEST_F(FrameEditTest, DefineLLSequenceBuildsAPreparationInTheChosenMould) {
    CYCumulData& model = open(makeLongLineProjectWithMould);
    AIStringList pool;
    model.castSeqNames(pool, CastSeqKind_LLPool);
    // Three runs of B and one of C. The first two entries are B's runs 1-2 and 4-5, as the
    // sequences built from them show further down.
    ASSERT_EQ(pool.count(-1), 4);
    const std::string first = pool.first()->text.text(), second = pool.first()->next->text.text();
    {
        // The block ends this script's life before the second attempt below sets up its own. A
        // remaining count of 0 afterwards proves that each scripted prompt was really asked.
        AiPromptScript script(lvFailPrompt);
        script.answerText(AiPrompt_Choice, "LL1").answerLines(lines({first, second}));
        // Both steps belong to the preparation dialog: the first adds two sequences through the
        // nested sub-dialog, the second looks at the size and confirms.
        guiTest::driveModal({[](wxDialog& d) {
                                 addRows(d, 0, 1, "Seq A");
                                 addRows(d, 2, 3, "Seq B");
                             },
                             [](wxDialog& d) {
                                 EXPECT_EQ(d.GetSize(), wxSize(700, 400));
                                 guiTest::pressButton(&d, wxID_OK);
                             }},
                            [this] { command(AiFrameId_DefineLLSequence); });
        EXPECT_EQ(script.remaining(), 0);
        // Two texts were shown, the choice of the mould and the choice of the sequences. A third
        // would be the message about failed checks.
        EXPECT_EQ(script.shown().count(-1), 2) << "no message after the checks passed";
    }
    const BridgeInfo& b = bridge("B");
    ASSERT_EQ(b.m_longLinePreps.count(), 1);
    const CYLongLinePrep& prep = b.m_longLinePreps.first()->item;
    EXPECT_STREQ(prep.m_name.text(), "DefLLPrep");
    EXPECT_STREQ(prep.m_mouldName.text(), "LL1");
    EXPECT_EQ(sequenceText(prep), (std::vector<std::string>{"Seq A 1 2", "Seq B 4 5"}));
    EXPECT_EQ(b.m_castSeqs[CastSeqKind_LLPrep].count(), 2) << "the preparation's sequences were checked";
    EXPECT_NE(frame()->controlPane()->sequenceChoice()->FindString("B: Seq A"), wxNOT_FOUND)
        << "the control area offers the prepared sequences";
    // The mould names the preparation as its current one, which is what makes it unavailable for
    // the second attempt at the end of this test.
    EXPECT_STREQ(cyFindMould(AIString("LL1"), model.m_castYard, kCyAnyMouldKind)->m_curLongLinePrepName.text(),
                 "DefLLPrep");
    EXPECT_NE(history().find("Action: Casting sequence prepared, long line mould 'LL1'\n  Remark: Automatical remark"),
              std::string::npos)
        << history();
    EXPECT_TRUE(titleModified());
    std::vector<std::string> kept;
    for (const AIStringListItem* l = frame()->longLineChoice().first(); l; l = l->next)
        kept.push_back(l->text.text());
    EXPECT_EQ(kept, (std::vector<std::string>{first, second}));

    // The mould now holds a preparation not yet cast: no mould is left to prepare in.
    AiPromptScript script(lvFailPrompt);
    // A single message is scripted and no dialog step is given: the command has to end before it
    // offers any mould.
    script.answer(AiPrompt_Message, 5100);
    command(AiFrameId_DefineLLSequence);
    EXPECT_EQ(lvLastLine(script.captions()), "Prepare LongLine Sequence In Mould");
    // Position 0 means that the message begins with this text; whatever follows it is left open.
    EXPECT_EQ(lvLastLine(script.shown()).find("No (inactive) long line mould available..."), 0u)
        << lvLastLine(script.shown());
}

TEST_F(FrameEditTest, DefineLLSequenceRefusesPoolSequencesThatDoNotFollowEachOther) {
    CYCumulData& model = open(makeLongLineProjectWithMould);
    AIStringList pool;
    model.castSeqNames(pool, CastSeqKind_LLPool);
    // Copied into a vector so the cases can pick by index: 0, 1 and 2 are B's runs in order, 3 is
    // the run of C.
    std::vector<std::string> labels;
    for (const AIStringListItem* l = pool.first(); l; l = l->next)
        labels.push_back(l->text.text());
    ASSERT_EQ(labels.size(), 4u) << "three of B, one of C";
    const std::string before = history();
    // Runs 0 and 2 leave out run 1, so they are not neighbours. In 0, 1 and 3 the first two are
    // neighbours, but the last lies on another bridge, and that is what gets reported. The last
    // case chooses nothing.
    const struct {
        std::vector<std::string> chosen;
        const char* title;
        const char* text;
    } cases[] = {
        {{labels[0], labels[2]},
         "Only Neighbouring Sequences Supported!",
         "Only neighbouring sequences supported, please re-select!"},
        {{labels[0], labels[1], labels[3]},
         "Sequences of Only One Bridge Accepted!",
         "Sequences of only one bridge accepted, please re-select!"},
        {{}, "No Valid iItem Selected!", "No valid item selected!"},
    };
    // The cases share one opened project. This works because a refusal changes nothing: the mould
    // stays free and is offered again to the next case.
    for (const auto& c : cases) {
        AIStringList chosen;
        for (const std::string& label : c.chosen)
            chosen.append(label.c_str(), -1);
        AiPromptScript script(lvFailPrompt);
        // The mould and the sequences are answered before the message, and there is no driveModal
        // around the command, since the preparation dialog must not open for a refused choice.
        script.answerText(AiPrompt_Choice, "LL1").answerLines(chosen).answer(AiPrompt_Message, 5100);
        command(AiFrameId_DefineLLSequence);
        EXPECT_EQ(script.remaining(), 0) << c.title;
        EXPECT_EQ(lvLastLine(script.captions()), c.title);
        EXPECT_EQ(lvLastLine(script.shown()).find(c.text), 0u) << lvLastLine(script.shown());
        for (const char* name : {"B", "C"})
            EXPECT_TRUE(bridge(name).m_longLinePreps.isEmpty()) << c.title;
        EXPECT_EQ(history(), before);
        // The choice is kept even though it was refused, and each case replaces the one before: 2
        // entries, then 3, then none.
        EXPECT_EQ(frame()->longLineChoice().count(-1), static_cast<int>(c.chosen.size())) << "the choice is kept";
    }
}

// A single both-match sequence has no neighbours to match: the checks fail. The preparation stays, as the user made
// it, and the failed checks are shown instead of passed over.
TEST_F(FrameEditTest, DefineLLSequenceShowsTheFailedChecksAndKeepsThePreparation) {
    CYCumulData& model = open(makeLongLineProjectWithMould);
    AIStringList pool;
    model.castSeqNames(pool, CastSeqKind_LLPool);
    AiPromptScript script(lvFailPrompt);
    script.answerText(AiPrompt_Choice, "LL1")
        .answerLines(lines({pool.first()->text.text()}))
        .answer(AiPrompt_Message, 5100);
    // Only row 0 is taken out of the two that the run offers, so the sequence is the single
    // position 1.
    guiTest::driveModal(
        {[](wxDialog& d) { addRows(d, 0, 0, "Alone", true); }, [](wxDialog& d) { guiTest::pressButton(&d, wxID_OK); }},
        [this] { command(AiFrameId_DefineLLSequence); });
    EXPECT_EQ(script.remaining(), 0);
    EXPECT_EQ(lvLastLine(script.captions()), "Invalid Long Line Preparation!");
    EXPECT_NE(lvLastLine(script.shown())
                  .find("The casting sequences were checked with errors:\n!finSegPreMatch || "
                        "!finSegPostMatch"),
              std::string::npos)
        << lvLastLine(script.shown());
    // The failed checks are told after the preparation was stored, so the preparation and its
    // history record are both expected in spite of the message.
    ASSERT_EQ(bridge("B").m_longLinePreps.count(), 1);
    EXPECT_EQ(sequenceText(bridge("B").m_longLinePreps.first()->item), (std::vector<std::string>{"Alone 1"}));
    EXPECT_NE(history().find("Casting sequence prepared, long line mould 'LL1'"), std::string::npos);
}

TEST_F(FrameEditTest, EditLLSequenceOfAMouldThatIsGoneTakesTheChosenOne) {
    // The preparation is put into the model before it is saved, with a mould name that the yard
    // does not contain, so the frame meets the missing mould in a loaded project.
    CYCumulData& model = open([](CYCumulData& m) {
        makeLongLineProject(m);
        addMould(m, "LL1");
        addMould(m, "LL2");
        CYLongLinePrep* prep = m.m_bridges.first()->item.m_longLinePreps.appendNew();
        prep->m_name = "Prep E";
        prep->m_mouldName = "Gone";
        CastSeqInfo* seq = prep->m_sequences.appendNew();
        seq->m_name = "Seq A";
        seq->m_indexList.append(1);
        seq->m_indexList.append(2);
        // Called once the indexes are appended, so that it works on the complete list.
        seq->updateCastUp();
        prep->m_namedAligns.appendNew()->m_name = "Seq A";
        AIStringList errors;
        m.validateCastingSequences(errors);
    });
    const std::string before = history();
    const char* gone = "Unknown required mould 'Gone'!\nPlease select a valid longLine mould and proceed!";
    // Cancel has to come first: it leaves "Gone" in place, so the second round meets the missing
    // mould again. After OK the preparation names LL2 and the message would not come.
    for (int button : {wxID_CANCEL, wxID_OK}) {
        AiPromptScript script(lvFailPrompt);
        script.answerText(AiPrompt_Choice, "B: Prep E")
            .answer(AiPrompt_Message, 5100)
            .answerText(AiPrompt_Choice, "LL2");
        std::string mouldShown;
        guiTest::driveModal(
            {[&](wxDialog& d) {
                // Read while the dialog is open and kept outside the step, because the control is
                // gone once the modal loop has ended.
                mouldShown =
                    static_cast<CYEditSetLLCastSeqDialog&>(d).findLabelCtrl("mouName")->GetValue().ToStdString();
                guiTest::pressButton(&d, button);
            }},
            [this] { command(AiFrameId_EditLLSequence); });
        EXPECT_EQ(script.remaining(), 0);
        // The prompts come in the order preparation, message, mould, so the second entry is the
        // message.
        EXPECT_EQ(script.captions().first()->next->text, AIString("Item Mould is out of Reach!"));
        EXPECT_EQ(std::string(script.shown().first()->next->text.text()).find(gone), 0u);
        EXPECT_EQ(mouldShown, "LL2");
        const CYLongLinePrep& prep = bridge("B").m_longLinePreps.first()->item;
        if (button == wxID_CANCEL) {
            EXPECT_STREQ(prep.m_mouldName.text(), "Gone") << "Cancel changes nothing";
            EXPECT_EQ(history(), before);
            continue;
        }
        // OK moves the preparation to the mould chosen at the prompt, leaves its sequences alone
        // and makes it the current preparation of that mould.
        EXPECT_STREQ(prep.m_mouldName.text(), "LL2");
        EXPECT_EQ(sequenceText(prep), (std::vector<std::string>{"Seq A 1 2"}));
        EXPECT_STREQ(cyFindMould(AIString("LL2"), model.m_castYard, kCyAnyMouldKind)->m_curLongLinePrepName.text(),
                     "Prep E");
        EXPECT_NE(history().find("Action: Edit Casting sequence 'longline prepared''Prep E', mould 'LL2'\n  Remark: "
                                 "Automatical remark"),
                  std::string::npos)
            << history();
    }

    // No long-line mould left in the yard: told, and the command ends.
    for (CYMould& mould : model.m_castYard.m_moulds)
        mould.m_longLineCast = CYLongLineKind_ShortLine;
    AiPromptScript script(lvFailPrompt);
    // The preparation now names LL2, which is still in the yard but no longer a long-line mould.
    // Two messages are answered, and the checks below look at the second, which ends the command.
    script.answerText(AiPrompt_Choice, "B: Prep E").answer(AiPrompt_Message, 5100).answer(AiPrompt_Message, 5100);
    command(AiFrameId_EditLLSequence);
    EXPECT_EQ(script.remaining(), 0);
    EXPECT_EQ(lvLastLine(script.captions()), "PrepareLongLineSeqInMould");
    EXPECT_EQ(lvLastLine(script.shown()).find("No long line mould available..."), 0u);
}

TEST_F(FrameEditTest, GlobalPointsDialogsRecordTheirOk) {
    open(makeLongLineProject);
    const struct {
        int id;
        const char* action;
    } cases[] = {{AiFrameId_GlobalPointsSystem, "Edit global points system"},
                 {AiFrameId_GlobalPointsInput, "Edit global points"}};
    for (const auto& c : cases) {
        // Taken anew for each case, since the OK of the case before has added a record.
        const std::string before = history();
        guiTest::driveModal({[](wxDialog& d) { guiTest::pressButton(&d, wxID_CANCEL); }}, [&] { command(c.id); });
        EXPECT_EQ(history(), before) << c.action;
        guiTest::driveModal({[](wxDialog& d) { guiTest::pressButton(&d, wxID_OK); }}, [&] { command(c.id); });
        const std::string record = std::string("Action: ") + c.action + "\n  Remark: Automatical remark\n";
        // Compares the end of the history, so the record must be the latest one. The history has
        // to be at least as long as the record, or the subtraction would wrap around.
        EXPECT_EQ(history().substr(history().size() - record.size()), record) << history();
        EXPECT_TRUE(titleModified());
    }
}

TEST_F(FrameEditTest, ResetComponentWithoutACastBaseSegmentShowsTheNotice) {
    open(makeLongLineProject);
    const std::string before = history();
    AiPromptScript script(lvFailPrompt);
    // Nothing is cast in this project, so there is no base segment to offer: the message comes in
    // place of the choice prompt.
    script.answer(AiPrompt_Message, 5100);
    command(AiFrameId_ResetComponent);
    EXPECT_EQ(script.remaining(), 0);
    EXPECT_EQ(lvLastLine(script.captions()), "Attention");
    EXPECT_EQ(history(), before);
    EXPECT_FALSE(titleModified());
}

// A cast bridge of three segments, S0 its base, three control points each. Two fits of the same component: the
// second is made in the system the first left, so the stored repositioning is their composition; after the rebuild
// the model holds it at the project file's precision.
TEST_F(FrameEditTest, ResetComponentTwiceComposesTheFitsAndTheHistoryPrintsThem) {
    CYCumulData& model = open([](CYCumulData& m) { cyMakeGeneratedProject(m, 3, 1, 3); });
    const AIString label("B S0 Station 0.0-3.0");
    // Searches again at each call, because the command rebuilds the model and a pointer kept from
    // before could be left dangling.
    auto base = [&]() { return cyFindCastBase(model.m_bridges, label, nullptr); };
    ASSERT_TRUE(base());
    ASSERT_EQ(base()->m_reposFlag, 0);

    // Measured where each point would be after a small turn about the vertical through the first point and a shift.
    auto fitAndOk = [&model](double degrees, const AiPoint3D& shift, CPLocSystem3D& found, int& rows) -> guiTest::Step {
        // The shift arrives as a reference to a temporary and is therefore captured by copy. The
        // results are captured by reference, so the caller's variables must outlive the modal
        // loop.
        return [&model, degrees, shift, &found, &rows](wxDialog& d) {
            ReposDialog& dialog = static_cast<ReposDialog&>(d);
            guiTest::pressButton(&d, 1); // "All"
            ReposGrid* grid = dialog.grid();
            rows = grid->GetNumberRows();
            const double c = std::cos(degrees * kCpPi / 180.0), s = std::sin(degrees * kCpPi / 180.0);
            AiPoint3D pivot;
            for (int r = 0; r < rows; ++r) {
                AiPoint3D p;
                ASSERT_TRUE(grid->exactAsCast(r, p));
                // The first point is the pivot: its own offsets are zero, so its measured place is
                // just the point plus the shift.
                if (r == 0)
                    pivot = p;
                const double qx = p.x - pivot.x, qy = p.y - pivot.y;
                // Turns x and y about the pivot and then shifts; z is only shifted. At 0.2 degrees
                // a point 3.0 away along x moves by about 0.0105 in y and by less than 0.00002 in
                // x.
                writeGridVec3(
                    AiPoint3D(pivot.x + c * qx - s * qy + shift.x, pivot.y + s * qx + c * qy + shift.y, p.z + shift.z),
                    grid, r, ReposCol_Meas, model.m_settings);
            }
            // Fit shows its result in a text view, which this inner script answers; the script
            // around the command is there for the choice of the base segment.
            AiPromptScript info(lvFailPrompt);
            info.answer(AiPrompt_TextView, 5100);
            guiTest::pressButton(&d, 3); // "Fit"
            ASSERT_TRUE(dialog.fitValid()) << lvLastLine(info.shown());
            // Read only after the fit is known to be valid, and before OK closes the dialog.
            found = dialog.displacement();
            guiTest::pressButton(&d, wxID_OK);
        };
    };

    CPLocSystem3D first, second;
    int rows = 0;
    guiTest::driveModal({fitAndOk(0.2, AiPoint3D(0.01, -0.02, 0.005), first, rows)}, [&] {
        AiPromptScript script(lvFailPrompt);
        script.answerText(AiPrompt_Choice, label.text());
        command(AiFrameId_ResetComponent);
        EXPECT_EQ(script.remaining(), 0);
    });
    // Three segments with three points each; the count is taken after "All" was pressed.
    EXPECT_EQ(rows, 9) << "the points of S0 and of the two segments cast from it";
    ASSERT_TRUE(base());
    ASSERT_EQ(base()->m_reposFlag, 1);
    expectSystemNear(base()->m_reposTransSys, asStored(first), 1e-12);
    EXPECT_NE(history().find("Action: Reset Component\n  Remark: Base Seg: B S0 Station 0.0-3.0\nSys relative to "
                             "seg sysBase:\n" +
                             remarkLines(first)),
              std::string::npos)
        << history();
    EXPECT_TRUE(titleModified());

    // A copy, not a reference: the second command replaces the value, and the composition below
    // needs the one from before.
    const CPLocSystem3D former = base()->m_reposTransSys;
    guiTest::driveModal({fitAndOk(-0.1, AiPoint3D(-0.004, 0.003, 0.0), second, rows)}, [&] {
        AiPromptScript script(lvFailPrompt);
        // The first fit left the project modified, so this time the save prompt comes before the
        // choice.
        script.answer(AiPrompt_SaveClose, 5104).answerText(AiPrompt_Choice, label.text());
        command(AiFrameId_ResetComponent);
        EXPECT_EQ(script.remaining(), 0);
    });
    // The second fit was measured in the system left by the first, so it is the first argument.
    // The former system is the rounded one from the model, which is also what the command starts
    // from.
    const CPLocSystem3D composed = cpComposeSystems(second, former);
    ASSERT_TRUE(base());
    expectSystemNear(base()->m_reposTransSys, asStored(composed), 1e-12);
    // Makes sure that the check above means something: if both orders gave nearly the same origin,
    // a wrong order would pass unnoticed.
    EXPECT_GT(cpDistance(composed.origin, cpComposeSystems(former, second).origin), 1e-6)
        << "the order of the composition shows";
    EXPECT_NE(history().find("Sys relative to seg sysBase:\n" + remarkLines(composed)), std::string::npos) << history();

    // The release-test engine's replay: the request, then the button with id 0; Cancel changes nothing.
    const std::string before = history();
    ASSERT_TRUE(frame()->setGeneralParamToValue("OnResetCompo", label));
    guiTest::driveModal({[](wxDialog& d) { guiTest::pressButton(&d, wxID_CANCEL); }}, [&] {
        // The event is processed at once and not queued, so the dialog opens and closes inside
        // driveModal. The label was delivered beforehand, so no choice prompt is scripted.
        wxCommandEvent press(wxEVT_BUTTON, 0);
        frame()->ProcessWindowEvent(press);
    });
    EXPECT_EQ(history(), before);
    expectSystemNear(base()->m_reposTransSys, asStored(composed), 1e-12);
}

// What the release-test engine records of the command, so that a replay delivers the label and presses the frame's
// button id 0 before the dialog's own items.
TEST_F(FrameEditTest, ResetComponentIsRecordedBeforeItsDialog) {
    CYCumulData& model = open([](CYCumulData& m) { cyMakeGeneratedProject(m, 3, 1, 3); });
    const std::string before = history();
    AiTestEngineFrame* engine = frame()->testEngine();
    std::vector<std::string> rows;
    engine->setMode(AiTEMode_Rec);
    // The recorded rows are read while the dialog is open, which proves that the request was
    // recorded before the dialog could add items of its own.
    guiTest::driveModal({[&](wxDialog& d) {
                            wxGrid* grid = engine->getGrid();
                            for (int r = 0; r < grid->GetNumberRows(); ++r) {
                                // A bar follows each cell, empty ones too, so
                                // "SetPaWin||AiFrame|-1||" stands for five cells, the second and
                                // the last of them empty.
                                std::string row;
                                for (int c = 0; c < grid->GetNumberCols(); ++c)
                                    row += std::string(grid->GetCellValue(r, c).utf8_str()) + "|";
                                rows.push_back(row);
                            }
                            guiTest::pressButton(&d, wxID_CANCEL);
                        }},
                        [&] {
                            AiPromptScript script(lvFailPrompt);
                            script.answerText(AiPrompt_Choice, "B S0 Station 0.0-3.0");
                            command(AiFrameId_ResetComponent);
                        });
    engine->setMode(AiTEMode_Idle);
    // Guards the indexes below, which count back from the end and would wrap around with fewer
    // than three rows.
    ASSERT_GE(rows.size(), 3u);
    EXPECT_EQ(rows[rows.size() - 3], "SetPaWin||AiFrame|-1||");
    EXPECT_EQ(rows[rows.size() - 2].rfind("Misc||OnResetCompo|", 0), 0u) << rows[rows.size() - 2];
    EXPECT_NE(rows[rows.size() - 2].find("B S0 Station 0.0-3.0"), std::string::npos) << rows[rows.size() - 2];
    EXPECT_EQ(rows[rows.size() - 1], "Button||ResetCompoDialog|0||");
    EXPECT_EQ(history(), before) << "Cancel changes nothing";
    EXPECT_EQ(cyFindCastBase(model.m_bridges, AIString("B S0 Station 0.0-3.0"), nullptr)->m_reposFlag, 0);
}
