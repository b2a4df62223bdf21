// The transfer editor over the fixture project: the selections from the tree item, Accept and undo, Sync, Fit,
// All and None, and the export, whose file must equal the shared golden transfer file.
#include "ai_prompt.h"
#include "ai_valuectrls.h"
#include "edit/ai_editframe.h"
#include "edit/ai_edittransfer.h"
#include "edit/ai_projitemdata.h"
#include "edit/tests/edit_test_util.h"
#include "edit/tests/small_bridge_fixture.h"
#include "frame/ai_frame.h"
#include "gui_harness.h"
#include "gui_progress.h"
#include "model/proj_baseitem.h"
#include "model/tirnak_project.h"
#include "vt_test_files.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace {

typedef std::vector<std::string> Texts;
using editTest::column;
using editTest::texts;

class TransferEditorTest : public editTest::SmallBridgeFixture {
protected:
    void SetUp() override {
        SmallBridgeFixture::SetUp();
        openFixture();
    }
    AiEditTransfer* open(AiEditFrame** frameOut) {
        AiEditFrame* frame = openFrame("Transfer");
        *frameOut = frame;
        return frame ? dynamic_cast<AiEditTransfer*>(frame->getEditor()) : nullptr;
    }
    std::string xml() { return editTest::itemXml(item("Transfer")); }
    BITransfer& itemData() { return *item("Transfer")->m_biTransfer; }
    // Export with the file prompt answered; the prompts met.
    // `replaces`: the file exists, and "Yes" answers the question whether to replace it.
    Texts exportTo(AiEditTransfer* editor, const std::string& answer, Texts* captions = nullptr,
                   bool withMessage = false, bool replaces = false) {
        AiPromptScript script(editTest::failTest);
        script.answerText(AiPrompt_File, answer.c_str());
        if (replaces)
            script.answer(AiPrompt_YesNo, 5100);
        if (withMessage)
            script.answer(AiPrompt_Message, 5100);
        guiTest::pressButton(editor, AiEditTransfer_Export);
        EXPECT_EQ(script.remaining(), 0);
        if (captions)
            *captions = texts(script.captions());
        return texts(script.shown());
    }
};

} // namespace

TEST(TransferPath, ExtensionAppendedUnlessThere) {
    const char* const cases[][2] = {{"a.XTB", "a.XTB"},         {"a.xtb", "a.xtb"},       {"out", "out.xtb"},
                                    {"out.txt", "out.txt.xtb"}, {"/d/x.Xtb", "/d/x.Xtb"}, {"xtb", "xtb.xtb"}};
    for (const auto& c : cases)
        EXPECT_STREQ(aiTransferPathWithExtension(c[0]).text(), c[1]) << c[0];
}

TEST_F(TransferEditorTest, SelectionsFromTheItemAcceptAndUndo) {
    ASSERT_EQ(invalidItems(), "");
    AiEditFrame* frame = nullptr;
    AiEditTransfer* editor = open(&frame);
    ASSERT_NE(editor, nullptr);
    const std::string original = xml();
    EXPECT_FALSE(frame->isChanged());
    wxGrid* castSeqs = editor->getCastSeqGrid();
    EXPECT_EQ(column(castSeqs, 2), (Texts{"CSD_1", "CSU_2", "CSU_1", "CSU_2", "CSU_3", "CSU_1", "CSU_3"}));
    EXPECT_EQ(column(castSeqs, 3), Texts(7, "1"));
    EXPECT_EQ(column(editor->getTendonsGrid(), 1), (Texts{"TE_G_1", "G_1|TI"}));
    EXPECT_STREQ(editor->findLabelCtrl("AiTransfileName")->getText().text(), "small-bridge.xtb");
    EXPECT_FALSE(editor->findLabelCtrl("AiTransfileName")->IsEditable());

    // Unedited: the item stays byte for byte.
    editor->loadData();
    frame->acceptChangesConduct();
    EXPECT_EQ(xml(), original);

    // An inactive sequence leaves the list on Accept; undo brings it back.
    guiTest::clickGridCell(castSeqs, 1, 3);
    guiTest::flushEvents();
    if (castSeqs->GetCellValue(1, 3) != "0") // a click that only selected the cell
        guiTest::clickGridCell(castSeqs, 1, 3);
    EXPECT_EQ(castSeqs->GetCellValue(1, 3), "0");
    EXPECT_TRUE(frame->isChanged());
    guiTest::pressButton(frame, AiEditFrame_Accept);
    std::string expected = original;
    const std::string dropped = "<CastSeqItem Bridge='Bridge' Group='G_1' CastSeq='CSU_2'/>";
    const size_t at = expected.find(dropped);
    ASSERT_NE(at, std::string::npos);
    expected.erase(expected.rfind('\n', at) + 1, expected.find('\n', at) - expected.rfind('\n', at));
    EXPECT_EQ(xml(), expected);
    EXPECT_EQ(item("Transfer")->m_validState, BIValidState_Valid);
    undo();
    EXPECT_EQ(xml(), original);
}

TEST_F(TransferEditorTest, SyncFitAllAndNone) {
    AiEditFrame* frame = nullptr;
    AiEditTransfer* editor = open(&frame);
    ASSERT_NE(editor, nullptr);
    wxGrid* castSeqs = editor->getCastSeqGrid();
    // Toggles that were not accepted are lost by Sync: Active comes from the stored selection.
    castSeqs->SetCellValue(0, 3, "0");
    guiTest::pressButton(editor, AiEditTransfer_SyncCastSeqs);
    EXPECT_TRUE(frame->isChanged());
    TNBridgeCastSeqTripleList all;
    ASSERT_TRUE(m_frame->getProject()->appendAllBridgeCastSeqs(&all, TNTransferType_LumVar));
    ASSERT_EQ(castSeqs->GetNumberRows(), all.count());
    int active = 0;
    for (int r = 0; r < castSeqs->GetNumberRows(); ++r)
        active += castSeqs->GetCellValue(r, 3) == "1" ? 1 : 0;
    EXPECT_EQ(active, 7);
    EXPECT_EQ(castSeqs->GetCellValue(0, 3), "1");
    // Fit keeps the active rows.
    guiTest::pressButton(editor, AiEditTransfer_FitCastSeqs);
    EXPECT_EQ(castSeqs->GetNumberRows(), 7);
    guiTest::pressButton(editor, AiEditTransfer_None);
    EXPECT_EQ(column(castSeqs, 3), Texts(7, "0"));
    guiTest::pressButton(editor, AiEditTransfer_All);
    EXPECT_EQ(column(castSeqs, 3), Texts(7, "1"));
    castSeqs->SetCellValue(6, 3, "0");
    guiTest::pressButton(editor, AiEditTransfer_FitCastSeqs);
    EXPECT_EQ(castSeqs->GetNumberRows(), 6);
    EXPECT_EQ(editor->getWorkingCopy().m_castSeqs.count(), 6);

    // The in-situ type lists the in-situ sequences only.
    guiTest::selectComboItem(editor->findComboBoxCtrl("TransType"), 1);
    guiTest::pressButton(editor, AiEditTransfer_SyncCastSeqs);
    TNBridgeCastSeqTripleList inSitu;
    ASSERT_TRUE(m_frame->getProject()->appendAllBridgeCastSeqs(&inSitu, TNTransferType_InSitu));
    EXPECT_EQ(castSeqs->GetNumberRows(), inSitu.count());
    EXPECT_EQ(column(castSeqs, 3), Texts(inSitu.count(), "0"));

    // Tendons: Sync and Fit.
    wxGrid* tendons = editor->getTendonsGrid();
    guiTest::pressButton(editor, AiEditTransfer_SyncTendons);
    EXPECT_GE(tendons->GetNumberRows(), 2);
    tendons->SetCellValue(0, 2, "0");
    guiTest::pressButton(editor, AiEditTransfer_FitTendons);
    EXPECT_EQ(column(tendons, 1), (Texts{"G_1|TI"}));

    // An invalid bridge: a message and the grid as it was.
    const int rows = castSeqs->GetNumberRows();
    item("Bridge2")->m_validState = BIValidState_Error;
    AiPromptScript script(editTest::failTest);
    script.answer(AiPrompt_Message, 5100);
    guiTest::pressButton(editor, AiEditTransfer_SyncTendons);
    EXPECT_EQ(texts(script.captions()), (Texts{"Invalid bridge data!"}));
    EXPECT_EQ(texts(script.shown()), (Texts{"There are invalid bridges!\nResolve errors before sync!"}));
    EXPECT_EQ(castSeqs->GetNumberRows(), rows);
    EXPECT_EQ(column(tendons, 1), (Texts{"G_1|TI"}));
}

TEST_F(TransferEditorTest, EmptyGrids) {
    AiEditFrame* frame = nullptr;
    AiEditTransfer* editor = open(&frame);
    ASSERT_NE(editor, nullptr);
    // What a project without bridge items gives to Sync.
    editor->fillCastSeqGridFromList(TNBridgeCastSeqTripleList());
    EXPECT_EQ(editor->getCastSeqGrid()->GetNumberRows(), 0);
    guiTest::pressButton(editor, AiEditTransfer_FitCastSeqs);
    EXPECT_EQ(editor->getWorkingCopy().m_castSeqs.count(), 0);
    frame->setChanged(false);
    guiTest::pressButton(editor, AiEditTransfer_None);
    EXPECT_TRUE(frame->isChanged());
    guiTest::pressButton(frame, AiEditFrame_Accept);
    EXPECT_EQ(itemData().m_castSeqs.count(), 0);
    EXPECT_NE(xml().find("<TransferCastSeqList/>"), std::string::npos);
}

TEST_F(TransferEditorTest, ExportEqualsTheGoldenFile) {
    AiEditFrame* frame = nullptr;
    AiEditTransfer* editor = open(&frame);
    ASSERT_NE(editor, nullptr);
    const int undoSteps = m_frame->undoRing().position();
    const std::string path = m_folder + "/exported";
    EXPECT_EQ(exportTo(editor, path), (Texts{"Choose a file to save transfer file"}));
    EXPECT_EQ(editTest::fileBytes(path + ".xtb"),
              editTest::fileBytes(editTest::testdataPath("transfer/small-bridge.xtb")));
    // The new name is accepted in an undo step of its own.
    EXPECT_STREQ(itemData().m_fileName.text(), (path + ".xtb").c_str());
    EXPECT_FALSE(frame->isChanged());
    EXPECT_EQ(m_frame->undoRing().position(), undoSteps + 1);
    EXPECT_TRUE(m_frame->isLastUndoInfo("triggered by acceptChangesConduct"));
    // The same path again records nothing; the file is replaced after the question.
    EXPECT_EQ(exportTo(editor, path + ".xtb", nullptr, false, true),
              (Texts{"Choose a file to save transfer file",
                     "The file '" + path + ".xtb' already exists.\nDo you want to replace it?"}));
    EXPECT_EQ(m_frame->undoRing().position(), undoSteps + 1);
    EXPECT_FALSE(frame->isChanged());
    // A cancelled file prompt does nothing.
    {
        AiPromptScript script(editTest::failTest);
        script.answer(AiPrompt_File, 5101);
        guiTest::pressButton(editor, AiEditTransfer_Export);
    }
    EXPECT_STREQ(itemData().m_fileName.text(), (path + ".xtb").c_str());

    // Pending edits are accepted before the export.
    guiTest::setText(editor->findLabelCtrl("AiTransTextName"), "Fixture of the shared transfer files!");
    EXPECT_TRUE(frame->isChanged());
    exportTo(editor, path + ".xtb", nullptr, false, true);
    EXPECT_FALSE(frame->isChanged());
    EXPECT_STREQ(itemData().m_transText.text(), "Fixture of the shared transfer files!");
    EXPECT_NE(editTest::fileBytes(path + ".xtb"),
              editTest::fileBytes(editTest::testdataPath("transfer/small-bridge.xtb")));
}

// The export shows its steps in a progress window over the frame, with the busy cursor, the frame taking no input.
// Cancel at any step keeps the file there byte for byte, leaves no temporary file beside it and the item's file
// name as it was, and the log says so; not cancelled, the file is replaced.
TEST_F(TransferEditorTest, ExportShowsItsProgressAndCancelKeepsThePreviousFile) {
    AiEditFrame* frame = nullptr;
    AiEditTransfer* editor = open(&frame);
    ASSERT_NE(editor, nullptr);
    const std::string folder = m_folder + "/export";
    std::filesystem::create_directory(folder);
    const std::string path = folder + "/out.xtb";
    exportTo(editor, path);
    const std::string before = editTest::fileBytes(path);
    ASSERT_FALSE(before.empty());
    // Accepted: an export that ran to its end would write other bytes.
    guiTest::setText(editor->findLabelCtrl("AiTransTextName"), "Changed since the last export");
    guiTest::pressButton(frame, AiEditFrame_Accept);
    const std::string name = itemData().m_fileName.text();

    const std::vector<wxString> steps = {"Making the transfer data", "Writing the transfer file"};
    guiTest::cancelAtEachStep(
        m_frame, steps, [&] { exportTo(editor, path, nullptr, false, true); },
        [&] {
            EXPECT_TRUE(editTest::fileBytes(path) == before);
            EXPECT_EQ(vtTest::folderNames(folder), std::vector<std::string>{"out.xtb"});
            EXPECT_EQ(itemData().m_fileName.text(), name);
            EXPECT_NE(logText().find("Export of the transfer file '" + path + "' cancelled"), std::string::npos);
        });
    {
        guiTest::ProgressRecorder progress(m_frame);
        exportTo(editor, path, nullptr, false, true);
        EXPECT_EQ(progress.steps(), steps);
        progress.expectShownBusyAndModal();
    }
    guiTest::expectProgressGone(m_frame);
    EXPECT_FALSE(editTest::fileBytes(path) == before);
    EXPECT_EQ(vtTest::folderNames(folder), std::vector<std::string>{"out.xtb"});
}

TEST_F(TransferEditorTest, FailedOrRefusedExports) {
    AiEditFrame* frame = nullptr;
    AiEditTransfer* editor = open(&frame);
    ASSERT_NE(editor, nullptr);
    const std::string before = itemData().m_fileName.text();
    // The writer fails: a folder in the way, a folder that is missing.
    std::filesystem::create_directory(m_folder + "/folder.xtb");
    const std::pair<std::string, std::string> targets[] = {{m_folder + "/folder.xtb", "Is a directory"},
                                                           {m_folder + "/missing/out", "No such file or directory"}};
    for (const auto& [target, reason] : targets) {
        Texts captions;
        const Texts shown = exportTo(editor, target, &captions, true);
        EXPECT_EQ(captions.back(), "Error exporting file!") << target;
        // The file as written (the extension rule may add ".xtb") and the system's reason on the line after.
        EXPECT_EQ(shown.back().rfind("Unable to save the transfer file to '" + target, 0), 0u) << shown.back();
        const std::string last = "'!\n" + reason;
        EXPECT_EQ(shown.back().size() - shown.back().rfind(last), last.size()) << shown.back();
        EXPECT_STREQ(itemData().m_fileName.text(), before.c_str());
        EXPECT_FALSE(frame->isChanged());
    }
    EXPECT_TRUE(std::filesystem::is_directory(m_folder + "/folder.xtb"));
    // A write that fails part way (the file size limit stands in for a full disk): the file there stays as it was.
    const std::string existing = m_folder + "/old.xtb";
    { std::ofstream(existing) << "old"; }
    struct rlimit limit;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limit), 0);
    void (*previous)(int) = signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = limit;
    small.rlim_cur = 64;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    Texts shown;
    {
        AiPromptScript script(editTest::failTest);
        script.answerText(AiPrompt_File, existing.c_str())
            .answer(AiPrompt_YesNo, 5100)
            .answer(AiPrompt_Message, 5100);
        guiTest::pressButton(editor, AiEditTransfer_Export);
        shown = texts(script.shown());
    }
    setrlimit(RLIMIT_FSIZE, &limit);
    signal(SIGXFSZ, previous);
    EXPECT_EQ(shown.back(), "Unable to save the transfer file to '" + existing + "'!\nFile too large");
    EXPECT_EQ(editTest::fileBytes(existing), "old");
    EXPECT_STREQ(itemData().m_fileName.text(), before.c_str());

    // An invalid item asks for no file.
    TNBridgeCastSeqTriple* gone = itemData().m_castSeqs.appendNew();
    gone->m_bridge = "Bridge";
    gone->m_group = "G_1";
    gone->m_castSeq = "gone";
    frame->getNode()->recalcItem(true);
    editor->loadData();
    ASSERT_NE(item("Transfer")->m_validState, BIValidState_Valid);
    AiPromptScript script(editTest::failTest);
    script.answer(AiPrompt_Message, 5100);
    guiTest::pressButton(editor, AiEditTransfer_Export);
    EXPECT_EQ(texts(script.captions()), (Texts{"Ivalid item!"}));
    // The refusal names what to fix.
    EXPECT_EQ(
        texts(script.shown()),
        (Texts{"Items are invalid!\nResolve errors before exporting!\nIn error: 'Transfer' (see the Error tab)."}));
}

TEST_F(TransferEditorTest, Screenshot) {
    AiEditFrame* frame = nullptr;
    AiEditTransfer* editor = open(&frame);
    ASSERT_NE(editor, nullptr);
    m_frame->SetSize(1270, 900);
    frame->SetSize(760, 480);
    guiTest::flushEvents();
    guiTest::saveScreenshot(frame, "tirnak_transfer_editor.png");
}
