/*
 * Builds the survey sheet of a segment from the alignment pane and checks what reaches the
 * segment, the cast yard, the printout and the project file. The tests set mould, station and
 * bulkhead names on the segment, prepare the pane and then call buildSurveySheet, which commits
 * the pane's working state and fills m_prepToCast with cells and pages. That order matters,
 * because the pane works on what it took over at preparation. Sheets are checked cell by cell, as
 * whole recordings and as text extracted from a PDF. Refused alignments and a reset pane must
 * leave the segment as it was.
 */
#include "ai_linesink.h"
#include "ai_printout.h"
#include "ai_xmlstreamwriter.h"
#include "ai_xmlwrite.h"
#include "align/tests/cy_setalign_fixture.h"
#include "model/cy_lvbfile.h"
#include "model/cy_segmentxml.h"
#include "model/tests/cy_project_fixture.h"
#include "model/tests/cy_transfer_fixture.h"
#include "vt_test_files.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

std::string sheetCell(FinSegment* seg, int row, int col) {
    AIString* text = seg->m_prepToCast.m_cells.getObjectByLabel(RowCol(row, col));
    return text ? text->text() : "<none>";
}

// Compares whole cell texts, not parts: a cell "GPA" does not count as "GP". The ordered list is
// rebuilt first because the walk goes along it and not through the table's own lookup.
bool sheetHolds(FinSegment* seg, const char* text) {
    seg->m_prepToCast.m_cells.makeOrderedList();
    for (auto* item = seg->m_prepToCast.m_cells.listHead; item; item = item->next)
        if (item->node->value == text)
            return true;
    return false;
}

// Returns only the standard output and ignores the exit status, so a command that cannot be
// started and one that prints nothing both give an empty string.
std::string run(const std::string& command) {
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return out;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
        out.append(buffer, n);
    pclose(pipe);
    return out;
}

// The sheet's row count from its frame: the double rules at rows 0 and R are drawn first; a row is 20 page units
// high up to 48 rows.
int sheetRows(FinSegment* seg) {
    // Lines one and two form the rule at row 0 and line three belongs to the rule at row R, so the
    // first and third are subtracted: 420 units apart make 21 rows. Fewer than three lines mean
    // that no frame was drawn, reported as -1.
    const auto& lines = seg->m_prepToCast.m_pages[0].m_lines;
    if (lines.count() < 3)
        return -1;
    return (lines.first()->next->next->item.m_y1 - lines.first()->item.m_y1) / 20;
}

struct Cell {
    int row;
    int col;
    const char* text;
};

} // namespace

TEST(SetAlignSheet, HeadingAndFirstRowOfEachGroupByCase) {
    struct Case {
        const char* name;
        int segment; // 0 first, 1 built
        const char* mould;
        const char* jointBH;
        int inMeas;
        // The expected outcome, not an input: all cases ask for a sheet with false, yet the
        // long-line mould is expected to give an as-cast one.
        bool preCast;
        // The frame ends three rows below NOTES: 18 + 3 = 21 for the short line, 13 + 3 = 16 for
        // the local case. The short line is longer by the four rows of its mould block and by one
        // more bulkhead point.
        int rows; // 0: not checked
        std::vector<Cell> cells;
        // Texts that must not fill a cell anywhere on the sheet, which shows that groups foreign
        // to the case are left out altogether.
        std::vector<const char*> absent;
    } cases[] = {
        {"short line",
         0,
         "SL",
         "JB1",
         1,
         true,
         14 + 4 + 3,
         {{0, 5, "Pre-cast Survey"},
          {3, 0, "MATCH SEGMENT"},
          {3, 4, "1"},
          {3, 5, "S1"},
          {7, 3, "ST30 - ABSOLUTE"},
          {9, 0, "MOULD SL"},
          {10, 0, "SURVEY ST30"},
          {10, 9, "Z"},
          {11, 3, "M1"},
          {13, 4, "Setting Out"},
          {13, 7, "Pre-Cast"},
          {14, 0, "SEG."},
          {14, 9, "Z"},
          {15, 6, "JOINT-BULKHEAD"},
          {16, 0, "JBH"},
          {16, 2, "J1"},
          {17, 2, "J2"},
          {18, 0, "NOTES"}},
         {"MATCHSEG", "CONJUGSEG", "GP"}},
        {"local, offsets",
         0,
         "Local",
         "Primitive",
         0,
         true,
         14 + 2,
         {{7, 3, "LOCAL - OFFSET"},
          {9, 4, "Setting Out"},
          {10, 0, "SEG."},
          {11, 6, "JOINT-BULKHEAD"},
          {12, 2, "Position"},
          {13, 0, "NOTES"}},
         {"JBH", "CASTING MOULD X"}},
        {"long line",
         0,
         "LL MouldOrigin",
         "JB1",
         1,
         false,
         14 + 5 + 3 + 3 + 5 + 3,
         {{0, 5, "As-cast Survey"},
          {9, 0, "MOULD LL MouldOrigin (long line)"},
          {11, 3, "LM1"},
          {14, 7, "As-Cast"},
          {16, 6, "BULKHEAD"},
          {17, 0, "MATCHSEG"},
          {17, 1, "1"},
          {17, 2, "P1"}},
         {"CONJUGSEG"}},
        {"conjugate",
         1,
         "SL",
         "JB1",
         1,
         true,
         0,
         {{4, 0, "CONJ. SEGMENT"},
          {4, 4, "1"},
          {4, 5, "S1c"},
          {13, 4, "Setting Out"},
          {15, 6, "JOINT"},
          {16, 0, "CONJUGSEG"}},
         {"JOINT-BULKHEAD", "MATCHSEG"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new project for each case, since the build writes into the segment and the yard and
        // would otherwise carry over into the next case.
        Pane p;
        p.project.model.m_settings.TypeOfInMeas = c.inMeas;
        FinSegment* seg = c.segment == 0 ? p.project.first : p.project.built;
        seg->m_mouldName = c.mould;
        seg->m_surveName = "ST30";
        seg->m_jointBHName = c.jointBH;
        p.prepare(seg, CYAlignMask());
        ASSERT_TRUE(p.tab->buildSurveySheet(false));
        for (const Cell& cell : c.cells)
            EXPECT_EQ(sheetCell(seg, cell.row, cell.col), cell.text) << cell.row << "," << cell.col;
        for (const char* text : c.absent)
            EXPECT_FALSE(sheetHolds(seg, text)) << text;
        // Exactly one of the two survey requests is set, matching the kind of sheet drawn.
        EXPECT_EQ(seg->m_reqSurvPreCast, c.preCast ? 1 : 0);
        EXPECT_EQ(seg->m_reqSurvPostCast, c.preCast ? 0 : 1);
        EXPECT_EQ(seg->m_prepToCast.m_pageCount, 1);
        if (c.rows > 0)
            EXPECT_EQ(sheetRows(seg), c.rows);
    }
}

namespace {

// The sheet as the project file stores it: every page's lines and texts and the cell table.
std::string recordedSheet(const FinSegment& seg) {
    // The writer and its sink live in the inner block only, so the list is read after both are
    // finished with it.
    AIStringList lines;
    {
        AIStringListSink sink(&lines);
        AIXmlStreamWriter xml(sink);
        cyWritePrepToCastXml(seg.m_prepToCast, xml);
    }
    std::string out;
    for (const AIStringListItem* line = lines.first(); line; line = line->next)
        out += std::string(line->text.text()) + "\n";
    return out;
}

// Without VT_TESTDATA the path is relative to the working directory, for example
// testdata/lumvar/survey-sheet-precast.xml.
std::string sheetGolden(const char* name) {
    const char* root = std::getenv("VT_TESTDATA");
    return std::string(root ? root : "testdata") + "/lumvar/" + name;
}

} // namespace

// Every line and text of two full sheets as drawn before: a pre-cast sheet with the mould block, the joint bulkhead
// and the conjugate groups, and an as-cast sheet of a long-line mould with the match-cast groups and the global
// items. VT_REGENERATE_SHEETS=1 rewrites the files after a deliberate change of the sheet.
TEST(SetAlignSheet, WholeSheetAsRecorded) {
    const struct {
        const char* file;
        int segment; // 0 first, 1 built
        const char* mould;
        // Decides both whether the global and target lines are added and which kind of sheet is
        // requested.
        bool asCast;
    } cases[] = {{"survey-sheet-precast.xml", 1, "SL", false}, {"survey-sheet-ascast.xml", 0, "LL MouldOrigin", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        Pane p;
        addPipe(p.project.model.m_castYard, "GP1", 0.5, 0.3);
        FinSegment* seg = c.segment == 0 ? p.project.first : p.project.built;
        seg->m_mouldName = c.mould;
        seg->m_surveName = "ST30";
        seg->m_jointBHName = "JB1";
        if (c.asCast) {
            addGlobLine(*seg, "G1", AiPoint3D(0.5, -1.0, 0.2), AiPoint3D(2.5, -0.8, 0.4), "GP1");
            addTargLine(*seg, "T1", "GP1");
        }
        p.prepare(seg, CYAlignMask());
        ASSERT_TRUE(p.tab->buildSurveySheet(c.asCast));
        const std::string sheet = recordedSheet(*seg);
        const std::string path = sheetGolden(c.file);
        // Only the presence of the variable counts, so even the value 0 rewrites the recordings.
        // Such a run compares nothing and proves nothing about the sheet.
        if (std::getenv("VT_REGENERATE_SHEETS")) {
            // The temporary stream closes at the end of the statement, so the recording is
            // complete before the next case starts.
            std::ofstream(path, std::ios::binary) << sheet;
            continue;
        }
        EXPECT_EQ(sheet, vtTest::fileBytes(path));
    }
}

TEST(SetAlignSheet, CommitWritesTheWorkingStateIntoTheSegment) {
    Pane p;
    FinSegment* seg = p.project.first;
    seg->m_mouldName = "LL MouldOrigin";
    seg->m_surveName = "ST30";
    p.prepare(seg, CYAlignMask());
    // Copied before the build, so that the comparisons below are made against the pane's state
    // before the commit.
    const CPLocSystem3D mouldSys = p.tab->mouldSys();
    ASSERT_TRUE(p.tab->buildSurveySheet(false));
    EXPECT_EQ(seg->m_jointBHName, "LL MouldOrigin: SecBH");
    EXPECT_EQ(seg->m_secBHFixedSys, CYFixedSys_GlobZ);
    // The secondary bulkhead's fixed Z reaches the table and the sheet as well.
    EXPECT_GT(cpVecLength(seg->m_secBHFixedDir), 0.5);
    EXPECT_TRUE(sheetHolds(seg, "JOINT-BULKHEAD (fixed Z)"));
    EXPECT_EQ(seg->m_cpPosJointBHAll.count(), 2);
    EXPECT_EQ(seg->m_bhMouldCpList.count(), 3);
    EXPECT_NEAR(cpDistance(seg->m_mouldPreCastEye.origin, mouldSys.origin), 0.0, 1e-12);
    // The long-line mould is the second in the fixture's yard. The commit goes beyond the segment:
    // the mould's own bulkhead system has to take over the computed position as well.
    const CYMould& ll = p.project.model.m_castYard.m_moulds.first()->next->item;
    EXPECT_NEAR(cpDistance(ll.m_bhSys.origin, mouldSys.origin), 0.0, 1e-12);
    EXPECT_NEAR(cpDistance(ll.m_bhSys.dirY, mouldSys.dirY), 0.0, 1e-12);
}

TEST(SetAlignSheet, NoRowsOfTheSegmentPreparedBefore) {
    Pane p;
    p.prepare(p.project.built, CYAlignMask());
    // Makes sure there are conjugate rows to be left behind; without them the check below would
    // pass for nothing.
    ASSERT_GT(p.tab->m_sheetConjJoint.rowCount(), 0);
    // The next preparation, without conjugate segment and without global points, must not keep those rows.
    FinSegment* seg = p.project.first;
    p.prepare(seg, CYAlignMask(), true);
    ASSERT_TRUE(p.tab->buildSurveySheet(true));
    EXPECT_FALSE(sheetHolds(seg, "CONJUGSEG"));
    // The match-cast rows of the new segment must still be there, so clearing too much is noticed
    // as well.
    EXPECT_TRUE(sheetHolds(seg, "MATCHSEG"));
}

TEST(SetAlignSheet, FailedAlignmentRefusedForTheUserSwitchedOffWhenAutomatic) {
    Pane p;
    FinSegment* seg = p.project.first;
    seg->m_mouldName = "SL";
    // No control point at the bulkhead: the cross-fall and translation by points fail.
    for (int i = 0; i < seg->countSub(); ++i)
        for (ControlPoint3D& cp : seg->sub(i).m_cps)
            if (cp.m_jointMarker == CYJointMarker_Joint2)
                cp.m_jointMarker = CYJointMarker_None;
    p.prepare(seg, byCp("P1", "P2", "P1"));
    // Confirms that the alignment really failed; otherwise the refusal below would have another
    // cause.
    ASSERT_EQ(p.tab->rotStatus(), CYAlignState_Error);
    {
        AiPromptScript script(failTest);
        // One answer is queued for the refusal message. That none remains afterwards shows that
        // the message did come up.
        script.answer(AiPrompt_Message, 5100);
        EXPECT_FALSE(p.tab->buildSurveySheet(false));
        EXPECT_EQ(script.remaining(), 0);
        ASSERT_NE(script.shown().first(), nullptr);
        const std::string text = script.shown().first()->text.text();
        EXPECT_NE(text.find("Cross-fall rotation: Inactive by invalid data! ByCp"), std::string::npos) << text;
        EXPECT_NE(text.find("Translation: Error by invalid data! ByCp - Undefined"), std::string::npos) << text;
        EXPECT_STREQ(script.captions().first()->text.text(), "Invalid alignment");
    }
    // Nothing of the pane reached the segment.
    EXPECT_EQ(seg->m_prepToCast.m_pageCount, 0);
    EXPECT_EQ(seg->m_segAlignment.m_hzAlActive, CYBHPlaneMode_Inactive);
    EXPECT_EQ(seg->m_reqSurvPreCast, 0);
    EXPECT_EQ(seg->m_cpPosJointBHAll.count(), 0);

    // A realignment after the yard changed keeps going with the failed parts switched off.
    p.prepare(seg, byCp("P1", "P2", "P1"), true);
    EXPECT_TRUE(p.tab->buildSurveySheet(false));
    EXPECT_EQ(seg->m_segAlignment.m_hzAlActive, CYBHPlaneMode_Inactive);
    EXPECT_EQ(seg->m_segAlignment.m_trAlActive, CYBHPlaneMode_Inactive);
    EXPECT_EQ(seg->m_reqSurvPreCast, 1);
    EXPECT_EQ(sheetCell(seg, 0, 5), "Pre-cast Survey");

    // After the frame's reset there is nothing to commit.
    p.tab->reset();
    // Set back by hand because the successful build above left it at 1; a commit after the reset
    // would show as a 1 again.
    seg->m_reqSurvPreCast = 0;
    EXPECT_FALSE(p.tab->buildSurveySheet(false));
    EXPECT_EQ(seg->m_reqSurvPreCast, 0);
}

TEST(SetAlignSheet, LinesReachSegmentSheetAndRecordedTest) {
    Pane p;
    CYCastYardData& yard = p.project.model.m_castYard;
    addPipe(yard, "GP1", 0.5, 0.3);
    FinSegment* seg = p.project.first;
    seg->m_mouldName = "SL";
    addGlobLine(*seg, "G1", AiPoint3D(0.5, -1.0, 0.2), AiPoint3D(2.5, -0.8, 0.4), "GP1");
    addTargLine(*seg, "T1", "Gone");
    // Switched on before the preparation so that the pipe choices are recorded while the line
    // tables are filled and committed.
    p.project.engine.recording = true;
    p.prepare(seg, CYAlignMask());
    ASSERT_TRUE(p.tab->buildSurveySheet(true));
    // The recording holds the pipe the table settled on, not the name stored before: "Gone" is not
    // in the yard and therefore appears as "Inactive".
    EXPECT_EQ(p.project.engine.actions,
              (std::vector<std::string>{"3 CPGlLineAlignTable: GP1", "3 CPTargLineAlignTable: Inactive"}));
    const CpPosGlobLines* line = &seg->m_cpPosGlobLinesAll.first()->item;
    EXPECT_EQ(line->m_pipeName, "GP1");
    EXPECT_EQ(seg->m_cpPosTargLinesAll.first()->item.m_pipeName, "Inactive");
    // As cast: the global items are on the sheet too.
    EXPECT_TRUE(sheetHolds(seg, "GL"));
    EXPECT_TRUE(sheetHolds(seg, "G1_1"));
    EXPECT_TRUE(sheetHolds(seg, "T1_Targ"));
    // The target line without a pipe has no second point to set out, so its coordinates are
    // written as "void".
    EXPECT_TRUE(sheetHolds(seg, "void"));

    // The pipe was lengthened: the realignment sets its ends out anew.
    const double before = cpDistance(line->m_pipeIdeal1, line->m_pipeIdeal2);
    yard.m_guidePipes.first()->item.m_len1 = 1.5;
    seg->setState(FinSegState_AlignMould);
    p.project.engine.recording = false;
    p.prepare(seg, CYAlignMask(), true);
    ASSERT_TRUE(p.tab->buildSurveySheet(false));
    // Fetched anew, since the commit may have replaced the items of the segment's list and the
    // earlier pointer must not outlive them.
    line = &seg->m_cpPosGlobLinesAll.first()->item;
    // The pipe reaches over the line by its two lengths. The first grew from 0.5 to 1.5, so the
    // ends lie 1.0 further apart.
    EXPECT_NEAR(cpDistance(line->m_pipeIdeal1, line->m_pipeIdeal2), before + 1.0, 1e-9);
}

namespace {

// A project read from a transfer document, kept in the project so that it can be saved and opened again: bridge
// "B", sequence "Up" of S0 and S1, a short-line mould "SL" with two points and a joint bulkhead "JB" with two.
struct FileProject {
    FileProject() {
        model.m_history = &history;
        model.m_projName = "Sheet project";
        CYTransferFixture doc;
        doc.addBridge("B");
        doc.addGroup("G");
        doc.addSequence("Up", {0, 1});
        for (int i = 0; i < 2; ++i) {
            AIXmlDomTag* seg = doc.addSegment(("S" + std::to_string(i)).c_str(), i * 3.0, 3.0);
            CYTransferFixture::addGlobalPoint(seg, "GPA", AiPoint3D(1.0, 0.5, 2.0));
        }
        // The document is stored as text as well as read, because the project needs its source
        // when it is written to a file.
        writeAIXmlDomObjectToString(&model.m_transferXml, doc.root(), nullptr, nullptr, nullptr);
        model.getSegFromTransferFile(doc.root());
        AIStringList tags;
        tags.append("B: G: Up", -1);
        AIString error;
        model.applyCastingSequences(tags, AIStringList(), error);
        // Set after the sequences have been applied, as the tests look up the segments through
        // this bridge.
        model.m_currentBridge = &model.m_bridges.first()->item;
        model.m_projName = "Sheet project";
        CYMould* mould = model.m_castYard.m_moulds.appendNew();
        mould->m_name = "SL";
        mould->m_mouldPoints = points({"MA", "MB"}, 0.5);
        addJointBulkhead(model.m_castYard, "JB", {"JA", "JZ"});
    }
    // Declared before the model, which keeps a pointer to it: members are destroyed in reverse
    // order, so the history outlives the model.
    CYTestHistory history;
    CYCumulData model;
};

} // namespace

TEST(SetAlignSheet, SheetPrintsAndSurvivesTheProjectFile) {
    FileProject project;
    BridgeInfo* bridge = project.model.m_currentBridge;
    FinSegment* seg = bridge->finSegmentAt(0);
    ASSERT_NE(seg, nullptr);
    seg->setBaseCastDirection(false);
    seg->m_mouldName = "SL";
    seg->m_jointBHName = "JB";
    // The pane is built by hand here because the Pane fixture brings its own project, which is not
    // the one to be saved.
    wxFrame* window = new wxFrame(guiTest::hostFrame(), wxID_ANY, "Set alignments", wxPoint(0, 0), wxSize(760, 900));
    SetAlignTab* tab = new SetAlignTab(window, &project.model);
    tab->prepareForSegment(bridge, seg, AIStringList(), CYAlignMask(), false);
    ASSERT_TRUE(tab->buildSurveySheet(true));
    seg->setState(FinSegState_AlignMould);
    EXPECT_EQ(sheetCell(seg, 2, 3), "G: Up");
    EXPECT_EQ(sheetCell(seg, 1, 0), "Sheet project");

    // Printed: the texts in sheet order.
    const wxString pdf = guiTest::outputPath("lumvar_align_sheet.pdf");
    AiPrintSetup setup;
    // Drawn pages on A4 at 96 dots per inch, as the casting-information printout lays them.
    setup.report().setLayout(true, false, 1);
    setup.report().m_pageWidth = 794;
    setup.report().m_pageHeight = 1120;
    // The pages are copied into the report, so printing does not touch those stored with the
    // segment.
    for (int i = 0; i < seg->m_prepToCast.m_pageCount; ++i)
        *setup.report().appendPage() = seg->m_prepToCast.m_pages[i];
    ASSERT_TRUE(setup.printToPdf(window, pdf));
    // Without pdftotext the rest of the test is skipped, the project file round trip included. The
    // window has to be destroyed first, because the skip leaves the function at once.
    if (run("command -v pdftotext").empty()) {
        window->Destroy();
        GTEST_SKIP() << "poppler-utils missing";
    }
    const std::string text = run("pdftotext -layout '" + std::string(pdf.utf8_str()) + "' -");
    // Each search starts at the previous hit, which turns the list into a check of order. A text
    // that is not found leaves the position unchanged, so the ones after it are still looked for.
    size_t at = 0;
    for (const char* expected :
         {"As-cast Survey", "Sheet project", "CASTING SEQUENCE", "MATCH SEGMENT", "S0", "COORDINATE SYSTEM", "MOULD SL",
          "MA", "MB", "SEG.", "BULKHEAD", "S0.S", "JOINT-BULKHEAD", "JA", "JZ", "Global Points", "GPA", "NOTES"}) {
        const size_t found = text.find(expected, at);
        EXPECT_NE(found, std::string::npos) << expected << "\n" << text;
        if (found != std::string::npos)
            at = found;
    }

    // Saved, opened and saved again: the same bytes, the sheet back with the segment.
    char folder[] = "/tmp/cyalignXXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string first = std::string(folder) + "/a.lvb", second = std::string(folder) + "/b.lvb";
    AIString error, message;
    ASSERT_TRUE(cySaveProjectFile(project.model, first.c_str(), error)) << error.text();
    // Starts with content of its own, so opening the file also has to replace what a project
    // already holds.
    FileProject reopened;
    ASSERT_EQ(cyOpenProjectFile(reopened.model, first.c_str(), message), CYFileRead_Ok) << message.text();
    ASSERT_TRUE(cySaveProjectFile(reopened.model, second.c_str(), error)) << error.text();
    // Equal bytes after saving, opening and saving again show that nothing which is written gets
    // lost or altered on reading.
    EXPECT_EQ(vtTest::fileBytes(first), vtTest::fileBytes(second));
    FinSegment* back = reopened.model.m_bridges.first()->item.finSegmentAt(0);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(sheetCell(back, 3, 0), "MATCH SEGMENT");
    EXPECT_EQ(back->m_prepToCast.m_pageCount, 1);
    std::system(("rm -rf '" + std::string(folder) + "'").c_str());
    window->Destroy();
    // Destroying a frame is deferred by wxWidgets until events are processed. Flushing them here
    // removes the pane while the project it points to still exists.
    guiTest::flushEvents();
}
