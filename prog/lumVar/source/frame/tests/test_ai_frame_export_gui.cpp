// lumVar's exports through the main frame's menu under Xvfb: the assembly-control export against its golden file,
// the DXF drawing for the ezdxf checker, the printed reports as PDF and the preview, the tabular casting
// information and the casting-data dumps read back by the checker's dump reader. Prompts go through the prompt
// script.
#include "ai_container.h"
#include "ai_prompt.h"
#include "ai_stringlist.h"
#include "dxf/tests/dxf_testout.h"
#include "frame/ai_frame.h"
#include "frame/tests/lv_frametest.h"
#include "gui_harness.h"
#include "gui_progress.h"
#include "model/ai_history.h"
#include "model/cy_bridge.h"
#include "model/cy_export.h"
#include "model/cy_finsegment.h"
#include "model/cy_segstate.h"
#include "model/tests/cy_export_fixture.h"
#include "model/tests/cy_project_fixture.h"
#include "mt_dumpitem.h"
#include "ngl_widget.h"
#include "shared/ai_logframe.h"
#include "vt_test_files.h"

#include <gtest/gtest.h>
#include <wx/menu.h>
#include <wx/prntbase.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Returns what the command prints to its standard output. The exit status is not passed on, so a
// pipe that cannot be opened and a command that prints nothing both give an empty string.
std::string run(const std::string& command) {
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        // A line longer than the buffer arrives in pieces, which are joined again by the
        // appending.
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, pipe))
            out += buffer;
        pclose(pipe);
    }
    return out;
}

// Copies the list into a vector, so that all captions or texts of a script can be compared in one
// go and a failure prints them.
std::vector<std::string> lines(const AIStringList& list) {
    std::vector<std::string> out;
    for (const AIStringListItem* line = list.first(); line; line = line->next)
        out.push_back(line->text.text());
    return out;
}

// The reference that the exports of the golden project are compared with byte for byte.
std::string golden() {
    return lvTestdata("assembly/golden.hrbt");
}

// Fixture that fixes the clock and the time zone, so that dates in the output are the same on each
// run, and that closes any preview a test leaves open. Tests fill the frame's model directly or
// open the sample project.
class ExportFrameTest : public LvFrameTest {
protected:
    void SetUp() override {
        LvFrameTest::SetUp();
        // tzset makes the C library take over the new zone; both come before the frame is first
        // asked for, so nothing in it formats a time in the local zone of the machine.
        setenv("TZ", "UTC", 1);
        tzset();
        // The date in the header of dump A is checked against this very moment.
        aiSetClock([]() -> long long { return 1767268800; }); // 2026-01-01 12:00:00 UTC
        frame();
    }
    void TearDown() override {
        // Takes the fixed clock away again, so that it does not reach into tests that run later in
        // the same process.
        aiSetClock(nullptr);
        // Closed, not destroyed: the preview frame frees what it holds while it closes.
        for (wxWindow* w : wxTopLevelWindows)
            if (dynamic_cast<wxPreviewFrame*>(w))
                w->Close(true);
        // A closed top-level window is deleted only when pending events are handled, so this has
        // to happen before the base class takes down the frame.
        guiTest::flushEvents();
        LvFrameTest::TearDown();
    }
    // The fixture project with the mould data its cast segments S0, S1 and S6 are rebuilt from.
    void makeCastProject() {
        // The fit points belong to mould "M1" of the fixture project, so the project has to be
        // made first.
        cyMakeFixtureProject(frame()->model());
        cyAddMouldFitPoints(frame()->model(), "M1");
    }
    // Gives nullptr for an unknown name. The pointer is the model's own, so a test can change the
    // segment in place to set up a refusal.
    FinSegment* segment(const char* name) {
        for (FinSegment* seg : frame()->model().m_castYard.m_segments)
            if (seg->m_name == name)
                return seg;
        return nullptr;
    }
    std::string statusText() { return frame()->GetStatusBar()->GetStatusText(0).ToStdString(); }
    // The status bar names what was written and where, and the log keeps the same line.
    void expectWritten(const std::string& text) {
        // The status bar holds one line and must match exactly. The log collects lines over the
        // whole test, so there the text only has to occur.
        EXPECT_EQ(statusText(), text);
        EXPECT_NE(frame()->logFrame()->textCtrl()->GetValue().ToStdString().find(text), std::string::npos) << text;
    }
};

} // namespace

TEST_F(ExportFrameTest, MenuOffersTheExportsReportsAndDumps) {
    wxMenuBar* bar = frame()->GetMenuBar();
    for (int id :
         {AiFrameId_ExportHrCompleted, AiFrameId_ExportHrAll, AiFrameId_ExportDxf, AiFrameId_PrintGeneral,
          AiFrameId_PreviewGeneral, AiFrameId_PrintCastInfo, AiFrameId_PreviewCastInfo, AiFrameId_SpreadsheetCastInfo,
          AiFrameId_DumpAEdit, AiFrameId_DumpAFile, AiFrameId_DumpBEdit, AiFrameId_DumpBFile, AiFrameId_DumpBClear})
        EXPECT_TRUE(bar->IsEnabled(id)) << id;
}

// The golden project exported through the menu gives the golden file byte for byte; the name chosen takes the
// export's extension.
TEST_F(ExportFrameTest, AssemblyControlExportMatchesTheGoldenFile) {
    ASSERT_TRUE(cyMakeGoldenExportProject(frame()->model()));
    struct Case {
        const char* chosen;
        const char* written;
    };
    // The first name has a different extension, which is replaced; the second has none, so the
    // extension is added.
    for (const Case& c : {Case{"site.hrxt", "site.hrbt"}, Case{"noext", "noext.hrbt"}}) {
        SCOPED_TRACE(c.chosen);
        AiPromptScript script(lvFailPrompt);
        script.answerText(AiPrompt_File, path(c.chosen).c_str());
        command(AiFrameId_ExportHrAll);
        EXPECT_EQ(script.remaining(), 0);
        EXPECT_STREQ(script.shown().first()->text.text(), "Choose a file to save Assemble Control Data");
        // The name as chosen differs from the name written in both cases, so no file may appear
        // under it.
        EXPECT_FALSE(fs::exists(path(c.chosen)) && std::string(c.chosen) != c.written);
        // Compared inside EXPECT_TRUE so that a failure names the golden file instead of printing
        // the content of both.
        EXPECT_TRUE(vtTest::fileBytes(path(c.written)) == vtTest::fileBytes(golden())) << "differs from " << golden();
        EXPECT_EQ(frame()->lastExportPath(), wxString(path(c.written)));
        expectWritten("Assembly control data written to '" + path(c.written) + "'");
    }
    EXPECT_TRUE(frame()->isIdle());
}

TEST_F(ExportFrameTest, AssemblyControlExportRefusals) {
    {
        SCOPED_TRACE("nothing cast");
        AiPromptScript script(lvFailPrompt);
        // Runs before any project is made. Only the message is scripted, so the command must stop
        // without asking for a file.
        script.answer(AiPrompt_Message, 5100);
        command(AiFrameId_ExportHrCompleted);
        EXPECT_STREQ(script.captions().first()->text.text(), "No segment list ready for hastRove");
        EXPECT_STREQ(script.shown().first()->text.text(), "Currently no complete segment list for hastRove is casted!");
    }
    ASSERT_TRUE(cyMakeGoldenExportProject(frame()->model()));
    FinSegment* s12 = segment("S12"); // South's segment set out but not cast
    ASSERT_NE(s12, nullptr);
    // The state before cast and a correction other than zero are needed together for the refusal;
    // the turn of 0.001 about one axis is enough.
    s12->m_state = FinSegState_SettingOutConf;
    s12->m_setOutCorr.m_setOutCorrPhi = AiPoint3D(0.0, 0.0, 0.001);
    {
        SCOPED_TRACE("all components with a manual correction before cast");
        AiPromptScript script(lvFailPrompt);
        script.answer(AiPrompt_Message, 5100);
        command(AiFrameId_ExportHrAll);
        EXPECT_STREQ(script.captions().first()->text.text(), "Invalid Correction of Setting Out");
        EXPECT_STREQ(script.shown().first()->text.text(),
                     "There are segments in state before cast with manual corrected setting out! This is not allowed "
                     "for this export! Sorry!\nYou need to inactivate the manual correction or clear the correction "
                     "step befor this export. The segments are:\nS12\n");
    }
    {
        SCOPED_TRACE("completed components never look at corrections");
        AiPromptScript script(lvFailPrompt);
        // That the file prompt comes at all shows that the correction set above did not stop this
        // command. Its answer 5101 chooses no file, and so the last path stays empty.
        script.answer(AiPrompt_File, 5101);
        command(AiFrameId_ExportHrCompleted);
        EXPECT_EQ(script.remaining(), 0);
        EXPECT_TRUE(frame()->lastExportPath().empty());
    }
    // The correction is cleared so that the next refusal can only come from the missing segment.
    s12->m_setOutCorr.m_setOutCorrPhi = AiPoint3D();
    frame()->model().m_bridges.first()->item.segInfoAt(1)->m_finSegment = nullptr; // still owned by the model
    {
        SCOPED_TRACE("a bridge position without segment, before any file is asked for");
        AiPromptScript script(lvFailPrompt);
        // No file answer is scripted: the positions are checked before the user is asked where to
        // save.
        script.answer(AiPrompt_Message, 5100);
        command(AiFrameId_ExportHrAll);
        EXPECT_EQ(script.remaining(), 0);
        EXPECT_EQ(lines(script.captions()), (std::vector<std::string>{"Components without segments"}));
        EXPECT_EQ(lines(script.shown()).back(),
                  "These positions of the components to export have no segment; nothing was exported:\n"
                  "Bridge 'North', component 'North - G: Up': no segment at position 1; choose the casting sequence "
                  "'North: G: Up' first\n");
        EXPECT_TRUE(frame()->lastExportPath().empty());
    }
}

// A failed export names the file, the previous file and the last path stay; a truncated one is refused at the
// writer too.
TEST_F(ExportFrameTest, FailedAndTruncatedExportsNameTheFileAndKeepThePreviousOne) {
    // One export succeeds first, so that the failing one has a last path and a status text that it
    // could wrongly replace.
    ASSERT_TRUE(cyMakeGoldenExportProject(frame()->model()));
    {
        AiPromptScript script(lvFailPrompt);
        script.answerText(AiPrompt_File, path("site.hrbt").c_str());
        command(AiFrameId_ExportHrAll);
    }
    ASSERT_EQ(frame()->lastExportPath(), wxString(path("site.hrbt")));
    // Content that is easy to recognise, for the direct call of the writer at the end of the test.
    std::ofstream(path("other.hrbt")) << "previous";
    struct Case {
        const char* what;
        std::string target;
        const char* detail;
    };
    const Case cases[] = {
        {"a folder that does not exist", path("missing/out.hrbt"), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AiPromptScript script(lvFailPrompt);
        script.answerText(AiPrompt_File, c.target.c_str());
        // The question about replacing comes only for a file that exists, so it is scripted only
        // then; an answer too many would show up in remaining().
        if (fs::exists(c.target))
            script.answer(AiPrompt_YesNo, 5100); // replace it
        script.answer(AiPrompt_Message, 5100);
        command(AiFrameId_ExportHrAll);
        EXPECT_EQ(script.remaining(), 0);
        lvExpectSaveFailure(script, "the assembly control data", c.target);
        EXPECT_NE(lvLastLine(script.shown()).find(c.detail), std::string::npos) << lvLastLine(script.shown());
        EXPECT_EQ(frame()->lastExportPath(), wxString(path("site.hrbt")));
    }
    EXPECT_EQ(statusText(), "Assembly control data written to '" + path("site.hrbt") + "'") << "no success claimed";
    // The missing folder must not be created on the way to the failure.
    EXPECT_FALSE(fs::exists(path("missing")));

    frame()->model().m_bridges.first()->item.segInfoAt(1)->m_finSegment = nullptr; // still owned by the model
    AIString error;
    // Calls the writer without the menu, where no check has run before it. It has to refuse by
    // itself, name the position and leave the existing file as it is.
    EXPECT_FALSE(cySaveAssemblyControlFile(frame()->model(), path("other.hrbt").c_str(), 1, error));
    EXPECT_NE(std::string(error.text()).find("no segment at position 1"), std::string::npos) << error.text();
    EXPECT_EQ(vtTest::fileBytes(path("other.hrbt")), "previous");
}

// A yard that casts one bridge: the other's sequences were never chosen, it has no segment to assemble and is left
// out, and "All Components" writes the chosen bridge's components.
TEST_F(ExportFrameTest, AllComponentsLeaveOutABridgeWhoseSequencesWereNotChosen) {
    ASSERT_TRUE(openSample());
    CYCumulData& model = frame()->model();
    // Only the tags of the bridge named "Bridge" are collected; rfind with position 0 tests for
    // the beginning of the text.
    AIStringList chosen;
    for (const AIStringListItem* tag = model.m_seqTags.first(); tag; tag = tag->next)
        if (std::string(tag->text.text()).rfind("Bridge: ", 0) == 0)
            chosen.append(tag->text.text(), -1);
    AIString error;
    ASSERT_TRUE(model.applyCastingSequences(chosen, AIStringList(), error)) << error.text();
    const std::string target = path("one-bridge.hrbt");
    AiPromptScript script(lvFailPrompt);
    script.answerText(AiPrompt_File, target.c_str());
    command(AiFrameId_ExportHrAll);
    EXPECT_EQ(script.remaining(), 0) << lines(script.shown()).back();
    EXPECT_EQ(frame()->lastExportPath(), wxString(target));
    AIStringList written;
    // The export is opened as the container it is, with its tag and key; a blank return text means
    // that it was read without an error.
    ASSERT_TRUE(aiOpenContFromFile(&written, target.c_str(), kCyExportContainerTag, kCyExportKey).isBlank());
    int components = 0;
    for (const std::string& line : lines(written)) {
        const size_t at = line.find("<Bridge Name='");
        if (at == std::string::npos)
            continue;
        ++components;
        // The compared text is 23 characters long, up to and including the blank after the dash. A
        // component of any other bridge would differ within the name.
        EXPECT_EQ(line.compare(at, 23, "<Bridge Name='Bridge - "), 0) << line;
    }
    // Without this the test would also pass on a file that has no component line at all.
    EXPECT_GT(components, 0);
}

TEST_F(ExportFrameTest, DxfDrawingForTheCheckerAndAFailedWrite) {
    makeCastProject();
    const std::string dxf = dxfTestOutput("lumvar_frame_export");
    // Removes what an earlier run may have left, so the lines read below come from this run.
    fs::remove(dxf);
    {
        AiPromptScript script(lvFailPrompt);
        script.answerText(AiPrompt_File, dxf.c_str());
        command(AiFrameId_ExportDxf);
        EXPECT_STREQ(script.shown().first()->text.text(), "Choose a file to save project");
    }
    std::ifstream in(dxf);
    std::string line;
    // DXF alternates lines of group code and value. The first line read is the code and is
    // overwritten; the second is its value, the text that is checked.
    std::getline(in, line);
    std::getline(in, line);
    EXPECT_EQ(line, "DXF created from <lumVar>");
    EXPECT_EQ(frame()->lastDxfPath(), wxString(dxf));
    expectWritten("DXF drawing written to '" + dxf + "'");

    // The folder does not exist, so opening the file fails and the message ends with the reason
    // given by the system.
    const std::string missing = path("missing/yard.dxf");
    AiPromptScript script(lvFailPrompt);
    script.answerText(AiPrompt_File, missing.c_str()).answer(AiPrompt_Message, 5100);
    command(AiFrameId_ExportDxf);
    EXPECT_EQ(lines(script.shown()).back(),
              "Unable to save the DXF drawing to '" + missing + "'!\nNo such file or directory");
    EXPECT_EQ(frame()->lastDxfPath(), wxString(dxf));
}

// General prints landscape, the casting information portrait; without a prepared segment the casting information
// says so and prints nothing.
TEST_F(ExportFrameTest, PrintedReportsAsPdfAndPreviewWithPrinting) {
    {
        AiPromptScript script(lvFailPrompt);
        // Two commands run on the model before a cast project is made, each with its own message.
        script.answer(AiPrompt_Message, 5100).answer(AiPrompt_Message, 5100);
        command(AiFrameId_PrintCastInfo);
        command(AiFrameId_SpreadsheetCastInfo);
        EXPECT_EQ(lines(script.captions()), (std::vector<std::string>{"No Segment Prepared!", "No Segment Prepared!"}));
        EXPECT_EQ(lines(script.shown()).front(), "No segment is currently prepared to cast!");
    }
    makeCastProject();
    {
        AiPromptScript script(lvFailPrompt);
        script.answer(AiPrompt_TableView, 5100);
        command(AiFrameId_SpreadsheetCastInfo);
        EXPECT_STREQ(script.captions().first()->text.text(), "Tabular Casting Info");
    }
    // Only the PDF checks need this tool, so what comes before runs on machines without it.
    // GTEST_SKIP leaves the whole test, the preview part below included.
    if (run("command -v pdfinfo").empty())
        GTEST_SKIP() << "poppler-utils missing";
    struct Case {
        int id;
        const char* file;
        bool landscape;
        const char* what;
    };
    // The order matters for the end of this test: the portrait report is printed last, so the
    // landscape orientation found after the preview must have been set by the preview.
    for (const Case& c : {Case{AiFrameId_PrintGeneral, "general.pdf", true, "General report"},
                          Case{AiFrameId_PrintCastInfo, "castinfo.pdf", false, "Casting information report"}}) {
        SCOPED_TRACE(c.file);
        AiPromptScript script(lvFailPrompt);
        script.answerText(AiPrompt_PrintFile, path(c.file).c_str());
        {
            // The report's writing shows its progress before the printer's dialog, the printing after it.
            guiTest::ProgressRecorder progress(frame());
            // The recorder lives only around the command, so the steps it holds belong to this one
            // report.
            command(c.id);
            EXPECT_EQ(progress.steps(),
                      (std::vector<wxString>{"Writing the report", "Laying out the pages", "Printing the pages"}));
            progress.expectShownBusyAndModal();
        }
        EXPECT_EQ(script.remaining(), 0);
        expectWritten(std::string(c.what) + " written to '" + path(c.file) + "'");
        const std::string info = run("pdfinfo '" + path(c.file) + "'");
        const size_t at = info.find("Page size:");
        // Has to hold before the position is used as an offset into the text.
        ASSERT_NE(at, std::string::npos) << info;
        double width = 0.0, height = 0.0;
        ASSERT_EQ(std::sscanf(info.c_str() + at, "Page size: %lf x %lf", &width, &height), 2) << info;
        // A page is landscape when it is wider than high, for example 842 x 595 points, whatever
        // the paper format is.
        EXPECT_EQ(width > height, c.landscape) << info;
        const size_t pages = info.find("Pages:");
        ASSERT_NE(pages, std::string::npos);
        // "Pages:" has 6 characters; atoi skips the blanks that follow and stops after the number.
        EXPECT_GE(std::atoi(info.c_str() + pages + 6), 1);
    }

    command(AiFrameId_PreviewGeneral);
    // Lets the preview frame finish opening before it is looked for among the top-level windows.
    guiTest::flushEvents();
    wxPreviewFrame* preview = nullptr;
    for (wxWindow* w : wxTopLevelWindows)
        if (wxPreviewFrame* f = dynamic_cast<wxPreviewFrame*>(w))
            preview = f;
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->GetTitle(), "Print Preview");
    wxPreviewControlBar* bar = nullptr;
    for (wxWindow* child : preview->GetChildren())
        if (wxPreviewControlBar* b = dynamic_cast<wxPreviewControlBar*>(child))
            bar = b;
    ASSERT_NE(bar, nullptr);
    // wxWidgets takes a second printout for printing from a preview; without one the preview could
    // only be looked at.
    EXPECT_NE(bar->GetPrintPreview()->GetPrintoutForPrinting(), nullptr) << "printing from the preview is allowed";
    EXPECT_EQ(frame()->printSetup().printData().GetOrientation(), wxLANDSCAPE);
}

// Dump A holds one element per cast segment rebuilt, dump B the stored dumps; both read back by the checker's
// reader. Segments that cannot be rebuilt are named after the rest is written; failed writes name the file.
TEST_F(ExportFrameTest, CastingDataDumpsReadBackByTheChecker) {
    {
        SCOPED_TRACE("no cast segment");
        AiPromptScript script(lvFailPrompt);
        // With nothing cast, the view still opens, with an empty text, while the file command
        // gives a message and asks for no name.
        script.answer(AiPrompt_TextView, 5100).answer(AiPrompt_Message, 5100);
        command(AiFrameId_DumpAEdit);
        command(AiFrameId_DumpAFile);
        EXPECT_EQ(lines(script.shown()),
                  (std::vector<std::string>{"", "No Segement to export to casting report dump!"}));
        EXPECT_EQ(lines(script.captions()).back(), "No Dump Available");
    }
    makeCastProject();
    // Opens a dump with the checker's reader and returns the segment names in file order. EXPECT
    // is used because the lambda returns a value, so an unreadable file gives a failure and an
    // empty list.
    auto readBack = [](const std::string& file) {
        DumpItemList items;
        EXPECT_TRUE(openInputFile(items, file.c_str())) << file;
        std::vector<std::string> names;
        for (const DumpItem& item : items)
            names.push_back(item.m_segName.text());
        return names;
    };
    {
        AiPromptScript script(lvFailPrompt);
        // One answer for each of the three commands in their order: the view of dump A, the file
        // for dump A, the file for dump B.
        script.answer(AiPrompt_TextView, 5100)
            .answerText(AiPrompt_File, path("a.xml").c_str())
            .answerText(AiPrompt_File, path("b").c_str()); // typed without the extension: it is added
        command(AiFrameId_DumpAEdit);
        command(AiFrameId_DumpAFile);
        command(AiFrameId_DumpBFile);
        EXPECT_EQ(script.remaining(), 0);
        // Only the beginning of the view's text is checked. The date comes from the fixed clock
        // and the offset +0000 from the UTC zone set in SetUp.
        EXPECT_EQ(lines(script.shown())
                      .front()
                      .rfind("<TAZULumVarDataDump ProjName='Fixture' LumVarVersion='3.71' "
                             "DataSet='reconstructed' Date='2026-01-01 12:00:00 +0000'",
                             0),
                  0u);
    }
    EXPECT_EQ(readBack(path("a.xml")), (std::vector<std::string>{"S0", "S1", "S6"}));
    EXPECT_EQ(readBack(path("b.xml")).size(), 1u) << "the fixture keeps one dump";
    // Both dumps share one last path, so after dump B it names b.xml, with the extension that was
    // added.
    EXPECT_EQ(frame()->lastDumpPath(), wxString(path("b.xml")));
    expectWritten("Casting data dump written to '" + path("b.xml") + "'");

    AIStringList one;
    EXPECT_TRUE(frame()->buildCastingDataDump(one, segment("S1")));
    ASSERT_NE(one.first(), nullptr);
    EXPECT_NE(std::string(one.first()->text.text()).find("SegName='S1'"), std::string::npos);

    // Without its mould control points S1 can no longer be rebuilt. The single build returns false
    // and adds nothing to the list.
    segment("S1")->m_slMouldCpList.clear();
    AIStringList none;
    EXPECT_FALSE(frame()->buildCastingDataDump(none, segment("S1")));
    EXPECT_EQ(none.first(), nullptr);
    {
        SCOPED_TRACE("a segment that cannot be rebuilt");
        AiPromptScript script(lvFailPrompt);
        // The file is chosen and its replacement confirmed first; the message about the segment
        // left out follows the writing.
        script.answerText(AiPrompt_File, path("a.xml").c_str())
            .answer(AiPrompt_YesNo, 5100) // replace the dump written above
            .answer(AiPrompt_Message, 5100);
        command(AiFrameId_DumpAFile);
        EXPECT_EQ(lines(script.captions()).back(), "Segments left out");
        EXPECT_EQ(lines(script.shown()).back(), "These cast segments could not be rebuilt and are not in the dump:\n"
                                                "'S1': no mould control points stored\n");
    }
    // One segment that cannot be rebuilt does not stop the dump: the other two are written over
    // the earlier file.
    EXPECT_EQ(readBack(path("a.xml")), (std::vector<std::string>{"S0", "S6"}));
    {
        SCOPED_TRACE("a file that cannot be written");
        const std::string missing = path("missing/a.xml");
        AiPromptScript script(lvFailPrompt);
        // S1 still cannot be rebuilt, yet only the write failure is told, since no dump was
        // written that it could be missing from.
        script.answerText(AiPrompt_File, missing.c_str()).answer(AiPrompt_Message, 5100);
        command(AiFrameId_DumpAFile);
        EXPECT_EQ(script.remaining(), 0) << "nothing written: no segment named as left out";
        lvExpectSaveFailure(script, "the casting data dump", missing);
        EXPECT_EQ(frame()->lastDumpPath(), wxString(path("a.xml")));
    }
    EXPECT_EQ(readBack(path("a.xml")), (std::vector<std::string>{"S0", "S6"}));

    {
        SCOPED_TRACE("clearing dump B");
        // The checks below read modified(), so the state is set before the first attempt.
        frame()->updateTitle(false, true);
        AiPromptScript script(lvFailPrompt);
        // The first answer refuses the deletion and the project stays unmodified; the second
        // confirms it. The message then belongs to the dump B command, which finds nothing left to
        // write.
        script.answer(AiPrompt_YesNo, 5101).answer(AiPrompt_YesNo, 5100).answer(AiPrompt_Message, 5100);
        command(AiFrameId_DumpBClear);
        EXPECT_FALSE(frame()->fileState().modified());
        command(AiFrameId_DumpBClear);
        EXPECT_TRUE(frame()->fileState().modified());
        command(AiFrameId_DumpBFile);
        EXPECT_EQ(lines(script.captions()),
                  (std::vector<std::string>{"Confirm Delete", "Confirm Delete", "No Dump Available"}));
        EXPECT_EQ(lines(script.shown()).front(), "Are you shure to delete the entire internal dump list?");
    }
}

// The assembly-control export of a large bridge takes seconds: its progress window shows the steps, and Cancel leaves
// the file on disk as it was, no temporary beside it and nothing to tell; not cancelled, the file is written whole.
TEST_F(ExportFrameTest, AssemblyExportShowsItsProgressAndCancelKeepsTheFile) {
    ASSERT_TRUE(cyMakeGoldenExportProject(frame()->model()));
    frame()->Show();
    const std::string target = path("site.hrbt");
    // Known content in the target shows whether the cancelled export touched it, and it makes the
    // command ask about replacing.
    std::ofstream(target) << "previous export";
    // Listed after the target was written, so any extra name afterwards is a file left behind by
    // the export.
    const std::vector<std::string> filesBefore = vtTest::folderNames(m_folder);
    {
        // The step named here is the one at which the recorder cancels. The later step "Writing
        // the file" must therefore not show up in the steps.
        guiTest::ProgressRecorder progress(frame(), "Writing the segments");
        AiPromptScript script(lvFailPrompt);
        script.answerText(AiPrompt_File, target.c_str()).answer(AiPrompt_YesNo, 5100);
        command(AiFrameId_ExportHrAll);
        EXPECT_EQ(script.remaining(), 0) << "a cancelled export is no failure to tell";
        EXPECT_EQ(progress.steps(), (std::vector<wxString>{"Writing the segments"}));
        progress.expectShownBusyAndModal();
    }
    guiTest::expectProgressGone(frame());
    EXPECT_EQ(vtTest::fileBytes(target), "previous export");
    EXPECT_EQ(vtTest::folderNames(m_folder), filesBefore) << "a temporary file was left";
    EXPECT_TRUE(frame()->lastExportPath().empty());
    // A close request and a menu command that come during the export do not run inside it; the close is answered
    // after it.
    guiTest::PostedInputProbe probe(frame());
    {
        guiTest::ProgressRecorder progress(frame());
        progress.atStep("Writing the segments", [&] { probe.post(); });
        AiPromptScript script(lvFailPrompt);
        script.answerText(AiPrompt_File, target.c_str()).answer(AiPrompt_YesNo, 5100);
        command(AiFrameId_ExportHrAll);
        EXPECT_EQ(script.remaining(), 0);
        EXPECT_EQ(progress.steps(), (std::vector<wxString>{"Writing the segments", "Writing the file"}));
        progress.expectShownBusyAndModal();
    }
    guiTest::expectProgressGone(frame());
    probe.expectAnsweredAfterTheWork();
    // The close request and the command posted during the export did not disturb it: the file is
    // complete and equal to the golden one.
    EXPECT_TRUE(vtTest::fileBytes(target) == vtTest::fileBytes(golden()));
    EXPECT_EQ(frame()->lastExportPath(), wxString(target));
}

// Dump A rebuilds every cast segment (dump B collects the stored dumps) before the file is chosen, then writes:
// Cancel at any step shows nothing more and leaves the file on disk as it was.
TEST_F(ExportFrameTest, DumpShowsItsProgressAndCancelKeepsTheFile) {
    makeCastProject();
    frame()->Show();
    const std::string target = path("a.xml");
    std::ofstream(target) << "previous dump";
    const std::vector<std::string> filesBefore = vtTest::folderNames(m_folder);
    const wxString rebuild = "Rebuilding the dumps of the cast segments";
    // chooseFile tells whether the command gets as far as the file prompt. The rebuilding and the
    // collecting come before it, so a cancel there leaves no prompt to answer.
    struct Case {
        int command;
        wxString cancelAt;
        std::vector<wxString> steps;
        bool chooseFile;
    };
    const Case cases[] = {
        {AiFrameId_DumpAEdit, rebuild, {rebuild}, false},
        {AiFrameId_DumpAFile, rebuild, {rebuild}, false},
        {AiFrameId_DumpAFile, "Writing the file", {rebuild, "Writing the file"}, true},
        {AiFrameId_DumpBFile, "Collecting the stored dumps", {"Collecting the stored dumps"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cancelAt.ToStdString() + " of command " + std::to_string(c.command));
        {
            guiTest::ProgressRecorder progress(frame(), c.cancelAt);
            AiPromptScript script(lvFailPrompt);
            // Two answers, the name and the replacement, are needed only for the case that is
            // cancelled while writing.
            if (c.chooseFile)
                script.answerText(AiPrompt_File, target.c_str()).answer(AiPrompt_YesNo, 5100);
            command(c.command);
            EXPECT_EQ(script.remaining(), 0);
            EXPECT_EQ(progress.steps(), c.steps);
            progress.expectShownBusyAndModal();
        }
        guiTest::expectProgressGone(frame());
        EXPECT_EQ(vtTest::fileBytes(target), "previous dump");
        EXPECT_EQ(vtTest::folderNames(m_folder), filesBefore) << "a temporary file was left";
        // Holds after each case, since none of the four has written a dump by then.
        EXPECT_TRUE(frame()->lastDumpPath().empty());
    }
    {
        // A recorder without a step name does not cancel, so the same command now runs to its end
        // and replaces the file.
        guiTest::ProgressRecorder progress(frame());
        AiPromptScript script(lvFailPrompt);
        script.answerText(AiPrompt_File, target.c_str()).answer(AiPrompt_YesNo, 5100);
        command(AiFrameId_DumpAFile);
        EXPECT_EQ(script.remaining(), 0);
        EXPECT_EQ(progress.steps(), (std::vector<wxString>{rebuild, "Writing the file"}));
    }
    EXPECT_EQ(frame()->lastDumpPath(), wxString(target));
    EXPECT_EQ(vtTest::fileBytes(target).rfind("<TAZULumVarDataDump ", 0), 0u);
}

// A report's preview shows its steps in its progress window, with the busy cursor and Cancel. Cancel at any step
// leaves no preview and keeps the report that was there with its orientation (an open preview prints it); not
// cancelled, the preview shows the new report.
TEST_F(ExportFrameTest, PreviewShowsItsProgressAndCancelKeepsTheFormerReport) {
    makeCastProject();
    frame()->Show();
    // A closed preview stays in the list of top-level windows until it is deleted, so those on
    // their way out are not counted.
    const auto previews = [] {
        std::vector<wxWindow*> found;
        for (wxWindow* w : wxTopLevelWindows)
            if (dynamic_cast<wxPreviewFrame*>(w) && !w->IsBeingDeleted())
                found.push_back(w);
        return found;
    };
    // The loop runs over the copy that previews() returns, so closing windows does not disturb it;
    // flushing the events then deletes them.
    const auto closePreviews = [&] {
        for (wxWindow* w : previews())
            w->Close(true);
        guiTest::flushEvents();
    };
    // The page headers serve as the mark of a report: equal titles mean that the former report is
    // still held by the print setup.
    const auto reportTitles = [&] {
        std::vector<std::string> titles;
        for (const AiPrintPage& page : frame()->printSetup().report().m_pages)
            titles.push_back(page.m_header.text());
        return titles;
    };
    // The general report comes first, so that a report in landscape is there for the cancelled
    // previews to keep.
    command(AiFrameId_PreviewGeneral);
    ASSERT_EQ(previews().size(), 1u);
    closePreviews();
    const std::vector<std::string> general = reportTitles();
    // Two empty lists would also be equal, so the comparisons below need at least one page.
    ASSERT_FALSE(general.empty());

    // The command is run and cancelled at each named step, and the last function checks the state
    // after it. The casting information would be portrait, so landscape shows that the former
    // orientation is in force.
    guiTest::cancelAtEachStep(
        frame(), {"Writing the report", "Laying out the pages"}, [&] { command(AiFrameId_PreviewCastInfo); },
        [&] {
            EXPECT_TRUE(previews().empty());
            EXPECT_EQ(reportTitles(), general);
            EXPECT_EQ(frame()->printSetup().printData().GetOrientation(), wxLANDSCAPE);
        });

    {
        guiTest::ProgressRecorder progress(frame());
        command(AiFrameId_PreviewCastInfo);
        EXPECT_EQ(progress.steps(), (std::vector<wxString>{"Writing the report", "Laying out the pages"}));
        progress.expectShownBusyAndModal();
    }
    EXPECT_EQ(previews().size(), 1u);
    // Now that nothing is cancelled, both the pages and the orientation change to those of the new
    // report.
    EXPECT_NE(reportTitles(), general);
    EXPECT_EQ(frame()->printSetup().printData().GetOrientation(), wxPORTRAIT);
    closePreviews();
}

// Every command but "Casting Data Dump B Clear" is refused while a casting step is open.
TEST_F(ExportFrameTest, CommandsRefusedWhileAStepIsOpen) {
    makeCastProject();
    frame()->setStepOpen(true);
    for (int id :
         {AiFrameId_ExportHrCompleted, AiFrameId_ExportHrAll, AiFrameId_ExportDxf, AiFrameId_PrintGeneral,
          AiFrameId_PreviewGeneral, AiFrameId_PrintCastInfo, AiFrameId_PreviewCastInfo, AiFrameId_SpreadsheetCastInfo,
          AiFrameId_DumpAEdit, AiFrameId_DumpAFile, AiFrameId_DumpBEdit, AiFrameId_DumpBFile}) {
        AiPromptScript script(lvFailPrompt);
        // One message is all that each command may show: a file or print prompt would not fit the
        // script.
        script.answer(AiPrompt_Message, 5100);
        command(id);
        EXPECT_STREQ(script.captions().first()->text.text(), "Unable to conduct demanded action!") << id;
    }
    AiPromptScript script(lvFailPrompt);
    // This command gets as far as its own question, which shows that it is not refused. The answer
    // 5101 keeps the dumps.
    script.answer(AiPrompt_YesNo, 5101);
    command(AiFrameId_DumpBClear);
    EXPECT_EQ(script.remaining(), 0);
    // Ends the step, so that the frame is not taken down with one still open.
    frame()->setStepOpen(false);
}

// Every command that may keep a user waiting on a large project shows the busy cursor over every window at once,
// canvases, grids and the menu bar included, wherever the pointer was when it began; one that may take seconds shows
// its progress window within half a second of its start (an open from the moment the file was chosen). A view's step
// after a slow paint shows the busy cursor from the start of the paint.
TEST_F(ExportFrameTest, SlowCommandsShowTheBusyCursorEverywhereAndTheirProgressAtOnce) {
    // A hundred segments make the commands slow enough to need their feedback; the last line of
    // the test finds the same number in the model.
    const std::string large = writeProject("large.lvb", [](CYCumulData& m) { cyMakeGeneratedProject(m, 100, 10, 4); });
    frame()->Show();
    guiTest::flushEvents();
    // The cast gives nullptr when the main view is of another type, and the test then stops before
    // a case uses it.
    NGLWidget* view = dynamic_cast<NGLWidget*>(frame()->model().m_glMain);
    ASSERT_NE(view, nullptr) << "the global view";
    struct Case {
        const char* name;
        std::function<void()> command;
        bool progress;
    };
    const Case cases[] = {
        {"Open Project", [&] { EXPECT_TRUE(openProject(large)); }, true},
        {"Print Preview of the general report",
         [&] {
             command(AiFrameId_PreviewGeneral);
             int previews = 0;
             for (wxWindow* w : wxTopLevelWindows)
                 if (dynamic_cast<wxPreviewFrame*>(w) && !w->IsBeingDeleted()) {
                     ++previews;
                     // Closing only marks the window for deletion; the events flushed after the
                     // loop remove it, so the list does not change while it is walked through.
                     w->Close(true);
                 }
             EXPECT_EQ(previews, 1);
             guiTest::flushEvents();
         },
         true},
        {"a wheel step in the global view after a slow paint",
         [&] {
             // Each paint takes a second on the view's clock.
             double now = 0.0;
             // Each reading of the clock is 1000 later than the one before, so a paint counts as
             // slow however fast it really is, and the test does not have to wait.
             view->setAnimationClock([&now] { return now += 1000.0; });
             view->Refresh(false);
             // Update paints at once instead of waiting for the event loop, so the slow paint is
             // over before the wheel turns and the second paint follows within this case.
             view->Update();
             guiTest::turnWheel(view, 1);
             // With the pointer outside, the busy cursor has to show without depending on the
             // window under it.
             guiTest::putPointerOutside();
             view->Refresh(false);
             view->Update();
             // The clock refers to a local variable, so it must be taken off before this function
             // returns.
             view->setAnimationClock(nullptr);
         },
         false},
    };
    // The cases build on each other: opening comes first, so the preview and the wheel step work
    // on the large project.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        guiTest::expectFeedbackOfSlowCommand(frame(), c.command, c.progress);
    }
    EXPECT_EQ(frame()->model().m_castYard.m_segments.count(), 100);
}
