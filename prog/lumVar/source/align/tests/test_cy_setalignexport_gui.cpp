/*
 * Exports the alignment pane's points to text files in a temporary folder and reads them back with
 * the project's own reader. The expected rows come from the cells the pane displays, so file and
 * pane are compared as text, not as numbers. A pane has to be prepared for a segment before there
 * are points to write, and the answers to its dialogs have to be queued before the export is
 * called. Refused targets, a cancelled dialog and a pane after its reset are covered too.
 */
#include "align/cy_alignlinetables.h"
#include "align/tests/cy_setalign_fixture.h"
#include "model/cy_measdevice.h"
#include "vt_test_files.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>

namespace {

typedef std::vector<std::string> Texts;

// One row per point in file order: name, id, x, y, z. A failed read is only recorded as a test
// failure, so callers still get whatever the list holds and must check the size before indexing.
std::vector<Texts> readBack(const std::string& path, int mode) {
    CYMeasPointList list;
    EXPECT_EQ(cyReadMeasDeviceFile(list, path.c_str(), mode), CYMeasDeviceRead_Ok);
    std::vector<Texts> out;
    for (const CYMeasPoint& p : list)
        out.push_back({p.m_name.text(), p.m_pointId.text(), p.m_x.text(), p.m_y.text(), p.m_z.text()});
    return out;
}

// The coordinates are the three neighbouring cells from col on, taken as displayed.
Texts pointRow(const char* name, const char* id, wxGrid* grid, int row, int col) {
    return {name, id, cell(grid, row, col), cell(grid, row, col + 1), cell(grid, row, col + 2)};
}

struct ExportPane : Pane {
    ExportPane() {
        // mkdtemp writes the final name into its argument, so the pattern has to be a writable
        // array.
        char pattern[] = "/tmp/cyexpXXXXXX";
        dir = mkdtemp(pattern);
        // A name of blanks and letters beyond ASCII (ä, ł): written under its UTF-8 bytes, read back by them.
        path = dir + "/Punkte \xc3\xa4 \xc5\x82.txt";
        addPipe(project.model.m_castYard, "GP1", 0.5, 0.3);
    }
    ~ExportPane() { std::system(("rm -rf '" + dir + "'").c_str()); }

    // The export command as the user gives it, the file dialog answered with the path (or cancelled when empty).
    void exportTo(const std::string& target, int mode, bool failing = false) {
        project.model.m_settings.m_measDevTxtMode = mode;
        // The answers are queued in the order the dialogs come up: file, then replacement, then
        // failure message.
        AiPromptScript script(failTest);
        if (target.empty())
            script.answer(AiPrompt_File, 5101);
        else
            script.answerText(AiPrompt_File, target.c_str());
        // A file of the final name is replaced after the question.
        const bool hasExtension = target.size() >= 4 && target.compare(target.size() - 4, 4, ".txt") == 0;
        // The check follows the name that will be written: "a" is looked up as "a.txt". A
        // directory of that name is no regular file, so no question is expected for it.
        if (!target.empty() && std::filesystem::is_regular_file(hasExtension ? target : target + ".txt"))
            script.answer(AiPrompt_YesNo, 5100);
        if (failing)
            script.answer(AiPrompt_Message, 5100);
        tab->exportMeasDevice();
        // The file dialog's line comes first, a message after it.
        messages = -1;
        // Counting starts at -1 so that the file dialog's own line brings it to 0; one message
        // after it gives 1, and no dialog at all leaves -1.
        for (const AIStringListItem* line = script.shown().first(); line; line = line->next) {
            if (line->tag == AiPrompt_YesNo)
                continue;
            ++messages;
            lastMessage = line->text.text();
        }
    }

    std::string dir;
    std::string path;
    int messages = 0;
    // Holds the file dialog's line when no message followed it.
    std::string lastMessage;
};

} // namespace

TEST(SetAlignExport, BaseSegmentInBothNamingModes) {
    ExportPane p;
    FinSegment* seg = p.project.first;
    seg->m_mouldName = "SL";
    CpPosGlobPoint* gp = seg->m_cpPosGlobPointAll.appendNew();
    gp->m_name = "G1";
    addGlobLine(*seg, "L1", AiPoint3D(0.5, -1.0, 0.2), AiPoint3D(2.5, -0.8, 0.4), "GP1");
    addTargLine(*seg, "T1", "none");
    p.prepare(seg, CYAlignMask());
    SetAlignTab& tab = *p.tab;

    // The second pass finds the file of the first, so it also goes through the replacement
    // question.
    for (int mode : {0, 1}) {
        SCOPED_TRACE(mode);
        p.exportTo(p.path, mode);
        EXPECT_EQ(p.messages, 0);
        const bool m0 = mode == 0;
        std::vector<Texts> expected = {
            pointRow(m0 ? "SB_Position" : "", m0 ? "" : "Position", tab.oppositeBHGrid(), 0, 1)};
        // A point P1, for example, is "MC_P1" without id in mode 0, but segment "S1" with id "P1"
        // in mode 1.
        for (int r = 0; r < 8; ++r) {
            const std::string name = cell(tab.matchCastCpGrid(), r, 2);
            expected.push_back(
                pointRow(m0 ? ("MC_" + name).c_str() : "S1", m0 ? "" : name.c_str(), tab.matchCastCpGrid(), r, 5));
        }
        for (int r = 0; r < 2; ++r) {
            const std::string name = cell(tab.mouldCpGrid(), r, 0);
            expected.push_back(
                pointRow(m0 ? ("BH_" + name).c_str() : "", m0 ? "" : name.c_str(), tab.mouldCpGrid(), r, 1));
        }
        expected.push_back(pointRow(m0 ? "GP_G1" : "GP", m0 ? "" : "G1", tab.globPointGrid(), 0, 2));
        expected.push_back(pointRow(m0 ? "GL1_L1" : "GL1", m0 ? "" : "L1", tab.globLineTable(), 0, 2));
        expected.push_back(pointRow(m0 ? "GL2_L1" : "GL2", m0 ? "" : "L1", tab.globLineTable(), 0, 5));
        expected.push_back(pointRow(m0 ? "TL1_T1" : "TL1", m0 ? "" : "T1", tab.targLineTable(), 0, 3));
        // The target line has no pipe, so its second point has no coordinates.
        expected.push_back({m0 ? "TL2_T1" : "TL2", m0 ? "" : "T1", "void", "void", "void"});
        EXPECT_EQ(readBack(p.path, mode), expected);
        const std::string text = vtTest::fileBytes(p.path);
        // Position 0 means that nothing precedes the heading. In mode 1 the bulkhead point has no
        // segment name, hence the tab right after the line break.
        EXPECT_EQ(text.find(m0 ? "Point\tX\tY\tZ\nSB_Position\t" : "seg name\tpt-id\tX\tY\tZ\n\tPosition\t"), 0u);
        EXPECT_EQ(text.find('\r'), std::string::npos);
    }
    // Any other mode: the file is there and empty.
    p.exportTo(p.path, 3);
    EXPECT_EQ(vtTest::fileBytes(p.path), "");
    // A name typed without the extension is written with it.
    std::remove(p.path.c_str());
    // The old file is removed first, so the heading found below can only come from this export.
    p.exportTo(p.path.substr(0, p.path.size() - 4), 0);
    EXPECT_EQ(p.messages, 0);
    EXPECT_EQ(vtTest::fileBytes(p.path).find("Point\tX\tY\tZ\n"), 0u);
}

TEST(SetAlignExport, ConjugatePointsAreNamedByTheirSegment) {
    ExportPane p;
    FinSegment* seg = p.project.built;
    p.prepare(seg, CYAlignMask());
    p.exportTo(p.path, 1);
    const std::vector<Texts> back = readBack(p.path, 1);
    wxGrid* conj = p.tab->conjugateCpGrid();
    ASSERT_GT(conj->GetNumberRows(), 0);
    // Guards the access to the first and last row below.
    ASSERT_GE(back.size(), static_cast<size_t>(conj->GetNumberRows()));
    EXPECT_EQ(back[0], pointRow("S1c", cell(conj, 0, 2).c_str(), conj, 0, 5));
    // Without mould no bulkhead points; the match-cast points follow the conjugate ones.
    EXPECT_EQ(back.size(), static_cast<size_t>(conj->GetNumberRows() + 8));
    EXPECT_EQ(back.back()[0], "S2");
}

TEST(SetAlignExport, UnwritableFileIsReportedCancelAndIdleWriteNothing) {
    ExportPane p;
    p.prepare(p.project.first, CYAlignMask());
    const std::string missing = p.dir + "/missing/points.txt";
    p.exportTo(missing, 0, true);
    EXPECT_EQ(p.messages, 1);
    EXPECT_NE(p.lastMessage.find(missing), std::string::npos) << p.lastMessage;

    // The old file stays when the new one cannot replace it.
    std::ofstream(p.path) << "old";
    // A directory already occupies the final name, so the export fails at a path whose parent does
    // exist.
    const std::string folder = p.dir + "/sub.txt";
    ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
    p.exportTo(folder, 0, true);
    EXPECT_EQ(p.messages, 1);

    p.exportTo("", 0);
    EXPECT_EQ(p.messages, 0);
    p.tab->reset();
    // The expected 0 messages, rather than -1, says that the file dialog still comes up after the
    // reset; the file keeps its old content nevertheless.
    p.exportTo(p.path, 0);
    EXPECT_EQ(p.messages, 0);
    EXPECT_EQ(vtTest::fileBytes(p.path), "old");
}
