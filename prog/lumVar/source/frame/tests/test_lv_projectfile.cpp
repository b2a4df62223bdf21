#include "ai_container.h"
#include "ai_stringlist.h"
#include "frame/lv_projectfile.h"
#include "model/cy_lvbfile.h"
#include "model/tests/cy_project_fixture.h"
#include "vt_progress_stop.h"
#include "vt_test_files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

struct Project {
    Project() { model.m_history = &history; }
    CYTestHistory history;
    CYCumulData model;
};

std::string tempFolder() {
    std::string folder = ::testing::TempDir() + "lvprojXXXXXX";
    return mkdtemp(&folder[0]) ? folder : std::string();
}

bool writeLines(AIStringList& lines, const std::string& path, const char* key) {
    return aiSaveContToFile(&lines, path.c_str(), kCyProjectContainerTag, key).isBlank();
}

using vtTest::StopAt;

// Counts the advances within one step and stops nothing.
class AdvancesIn : public AIProgress {
public:
    explicit AdvancesIn(const char* step) : m_step(step) {}
    bool step(const char* text) override {
        m_in = m_step == text;
        return true;
    }
    bool advance(long long, long long total) override {
        if (m_in) {
            ++count;
            lastTotal = total;
        }
        return true;
    }
    bool cancelled() const override { return false; }
    int count = 0;
    long long lastTotal = 0;

private:
    std::string m_step;
    bool m_in = false;
};

} // namespace

// Cancelled anywhere in the read, at a step or part way through the file, the XML, the transfer's segments, the
// casting sequences, the segments or the stored dumps, the open project stays whole and the frame is not asked to
// close its windows.
TEST(LvReadProjectFile, ACancelledReadLeavesTheOpenProject) {
    const std::string dir = tempFolder();
    ASSERT_FALSE(dir.empty());
    Project large;
    cyMakeGeneratedProject(large.model, 200, 10, 4);
    for (int i = 0; i < 200; ++i)
        large.model.m_castReportDumps.addChildTag("TAZULumVarDataDump", nullptr);
    AIString error;
    const std::string path = dir + "/large.lvb";
    ASSERT_TRUE(cySaveProjectFile(large.model, path.c_str(), error)) << error.text();

    struct Case {
        const char* step;
        int advances; // 0: at the step itself
    };
    const Case fixedCases[] = {
        {"Reading the file", 0},
        {"Reading the file", 1},
        {"Reading the project data", 0},
        {"Reading the project data", 2},
        {"Reading the bridge", 0},
        {"Reading the bridge", 1},
        {"Reading the casting sequences", 0},
        {"Reading the casting sequences", 1},
        {"Reading the casting sequences", 3},
        {"Reading the segments", 0},
        {"Reading the segments", 2},
        {"Placing the segments", 0},
        {"Placing the segments", 1},
        {"Placing the segments", 2}, // among the stored dumps
    };
    Project open;
    cyMakeFixtureProject(open.model);
    const std::string before = cyProjectText(open.model);
    // The last advance of the bridge's step comes among the transfer's segments, after the parse.
    AdvancesIn bridgeStep("Reading the bridge");
    {
        Project counted;
        AIString detail;
        ASSERT_EQ(lvReadProjectFile(counted.model, path.c_str(), detail, nullptr, &bridgeStep), LVOpen_Ok);
    }
    EXPECT_EQ(bridgeStep.lastTotal, 200) << "the transfer's segments are counted";
    std::vector<Case> cases(std::begin(fixedCases), std::end(fixedCases));
    cases.push_back({"Reading the bridge", bridgeStep.count});
    for (const Case& c : cases) {
        StopAt stop(c.step, c.advances);
        AIString detail;
        bool closed = false;
        EXPECT_EQ(lvReadProjectFile(
                      open.model, path.c_str(), detail, [&] { closed = true; }, &stop),
                  LVOpen_Cancelled)
            << c.step << " " << c.advances;
        EXPECT_TRUE(stop.cancelled()) << c.step << " " << c.advances << ": the read ended before it was stopped";
        EXPECT_FALSE(closed) << c.step;
        EXPECT_EQ(cyProjectText(open.model), before) << c.step << " " << c.advances;
    }
    // Not stopped, the steps come in order and the project is read whole.
    StopAt never("", -1);
    AIString detail;
    ASSERT_EQ(lvReadProjectFile(open.model, path.c_str(), detail, nullptr, &never), LVOpen_Ok) << detail.text();
    const std::vector<std::string> steps = {"Reading the file",     "Reading the project data",
                                            "Reading the bridge",   "Reading the casting sequences",
                                            "Reading the segments", "Placing the segments"};
    EXPECT_EQ(never.steps, steps);
    EXPECT_EQ(open.model.m_castYard.m_segments.count(), 200);
}

// A save stopped at any step, within the transfer text, among the segments or the stored dumps, or just before the file
// replaces the old one, leaves the file on disk as it was and nothing beside it.
TEST(LvSaveProjectFile, AStoppedSaveLeavesTheFile) {
    const std::string dir = tempFolder();
    ASSERT_FALSE(dir.empty());
    Project large;
    cyMakeGeneratedProject(large.model, 200, 10, 4);
    for (int i = 0; i < 200; ++i)
        large.model.m_castReportDumps.addChildTag("TAZULumVarDataDump", nullptr);
    const std::string path = dir + "/large.lvb";
    std::ofstream(path) << "previous";
    struct Case {
        const char* step;
        int advances; // 0: at the step itself
    };
    const Case cases[] = {{"Writing the project data", 0},
                          {"Writing the project data", 1},
                          {"Writing the segments", 2},
                          {"Writing the diagrams and casting reports", 0},
                          {"Writing the diagrams and casting reports", 2}};
    for (const Case& c : cases) {
        StopAt stop(c.step, c.advances);
        AIString error;
        EXPECT_FALSE(cySaveProjectFile(large.model, path.c_str(), error, nullptr, &stop)) << c.step;
        EXPECT_TRUE(stop.cancelled()) << c.step << " " << c.advances << ": saved before it was stopped";
        EXPECT_TRUE(error.isBlank()) << c.step;
        EXPECT_EQ(vtTest::fileBytes(path), "previous") << c.step;
        EXPECT_EQ(vtTest::folderNames(dir), std::vector<std::string>{"large.lvb"}) << c.step;
    }
    AIString error;
    EXPECT_TRUE(cySaveProjectFile(large.model, path.c_str(), error)) << error.text();
    std::filesystem::remove_all(dir);
}

// A file that cannot be read must not cost the project in memory: Save would otherwise write an empty project
// over the good file.
TEST(LvReadProjectFile, UnreadableOrRefusedFilesLeaveTheModelAndAGoodOneReplacesIt) {
    const std::string dir = tempFolder();
    ASSERT_FALSE(dir.empty());
    Project source;
    cyMakeFixtureProject(source.model);
    AIStringList lines;
    AIString error;
    ASSERT_TRUE(cySaveProjectToLines(source.model, &lines, error));

    const std::string good = dir + "/good.lvb";
    ASSERT_TRUE(writeLines(lines, good, kCyProjectKey));
    const std::string bytes = vtTest::fileBytes(good);
    const std::string cut = dir + "/cut.lvb";
    std::ofstream(cut, std::ios::binary) << bytes.substr(0, bytes.size() / 2);
    const std::string wrongKey = dir + "/key.lvb";
    ASSERT_TRUE(writeLines(lines, wrongKey, "0123456789"));

    auto edited = [&](const char* name, const std::string& from, const std::string& to) {
        AIStringList copy(lines);
        for (AIStringListItem* line = copy.first(); line; line = line->next) {
            std::string text = line->text.text();
            const size_t at = text.find(from);
            if (at != std::string::npos) {
                line->text = text.replace(at, from.size(), to).c_str();
                break;
            }
        }
        const std::string path = dir + "/" + name;
        writeLines(copy, path, kCyProjectKey);
        return path;
    };
    // Another project, with a history of its own: opening it replaces the open one whole.
    Project other;
    cyMakeGeneratedProject(other.model, 3, 2, 2);
    other.history.setText("other history\n");
    AIStringList otherLines;
    ASSERT_TRUE(cySaveProjectToLines(other.model, &otherLines, error));
    const std::string otherGood = dir + "/other.lvb";
    ASSERT_TRUE(writeLines(otherLines, otherGood, kCyProjectKey));
    // What the project reads as in a model of its own (the read settles the generated segments' fits).
    Project alone;
    AIString message;
    ASSERT_EQ(cyOpenProjectFile(alone.model, otherGood.c_str(), message), CYFileRead_Ok) << message.text();
    const std::string otherText = cyProjectText(alone.model);
    const std::string brokenXml = edited("xml.lvb", "</TazuLumVarLin>", "</Wrong>");
    const std::string badNumber = edited("number.lvb", "NumberOfDigits='", "NumberOfDigits='four");
    // Refused early in the read, after what the open project keeps across projects was emptied.
    const std::string badTransfer =
        edited("transfer.lvb", "TransferVersion=&apos;TazuTransV004&apos;", "TransferVersion=&apos;Unknown&apos;");

    struct Case {
        std::string path;
        LVOpenResult result;
    };
    const Case cases[] = {
        {good, LVOpen_Ok},
        {cut, LVOpen_Unreadable},
        {wrongKey, LVOpen_Unreadable},
        {brokenXml, LVOpen_Unreadable},
        {dir + "/missing.lvb", LVOpen_Unreadable},
        {badNumber, LVOpen_Refused},
        {badTransfer, LVOpen_Refused},
    };
    const std::string before = cyProjectText(source.model);
    for (const Case& c : cases) {
        Project p;
        cyMakeFixtureProject(p.model);
        AIString detail;
        EXPECT_EQ(lvReadProjectFile(p.model, c.path.c_str(), detail), c.result) << c.path;
        // Unreadable or refused, the project stays as it was: the refused file was read into a model of its own.
        if (c.result != LVOpen_Ok) {
            EXPECT_FALSE(detail.isBlank()) << c.path;
        }
        EXPECT_EQ(cyProjectText(p.model), before) << c.path;
        if (c.path == badNumber) {
            EXPECT_NE(std::string(detail.text()).find("in the attribute 'NumberOfDigits' of the element 'CYGeneral' is not a number"), std::string::npos)
                << detail.text();
        }
    }
    Project p;
    cyMakeFixtureProject(p.model);
    AIString detail;
    ASSERT_EQ(lvReadProjectFile(p.model, otherGood.c_str(), detail), LVOpen_Ok) << detail.text();
    EXPECT_EQ(cyProjectText(p.model), otherText);
    EXPECT_EQ(p.model.m_castYard.m_segments.count(), 3);
}

TEST(LvFileState, TitlesRecentListAndBackupName) {
    LVFileState state;
    EXPECT_STREQ(state.frameTitle().text(), "TAZU lumVar: ");
    EXPECT_TRUE(state.updateTitle(true, false));
    EXPECT_FALSE(state.updateTitle(true, false)) << "a second change does not rewrite the titles";
    EXPECT_STREQ(state.frameTitle().text(), "TAZU lumVar:  * ");
    EXPECT_TRUE(state.updateTitle(true, true));

    for (int i = 0; i < 12; ++i)
        state.setCurrentFile(("/p/" + std::to_string(i) + ".lvb").c_str());
    state.setCurrentFile("/p/5.lvb");
    state.setCurrentFile("/P/5.lvb");
    ASSERT_EQ(state.recent().size(), 10u);
    EXPECT_EQ(state.recent()[0], "/P/5.lvb");
    EXPECT_EQ(state.recent()[1], "/p/5.lvb");
    EXPECT_EQ(state.recent()[2], "/p/11.lvb");
    EXPECT_EQ(state.recent()[9], "/p/3.lvb");
    EXPECT_FALSE(state.modified());
    EXPECT_STREQ(state.frameTitle().text(), "TAZU lumVar: /P/5.lvb");
    EXPECT_STREQ(state.diagramTitle().text(), "TAZU lumVar Diagrams: /P/5.lvb");
    // A relative name opens as given but is listed absolute: started in another folder, it would name another file.
    state.setCurrentFile("sub/../rel.lvb");
    EXPECT_EQ(state.recent()[0], std::filesystem::current_path().string() + "/rel.lvb");
    EXPECT_STREQ(state.currentFile().text(), "sub/../rel.lvb");
    state.setCurrentFile("/P/5.lvb");

    struct Case {
        const char* file;
        int minutes;
        int anyAccept;
        bool changed;
        bool writes;
        const char* backup;
    };
    const Case cases[] = {
        {"/x/p.lvb", 5, 1, true, true, "/x/p.lvbak"},
        {"/x.y/p", 5, 1, true, true, "/x.y/p.lvbak"}, // a point in a folder name does not count
        {"/x/p", 0, 1, true, true, "/x/p.lvbak"},
        {"/x/p.lvb", 0, 0, true, false, ""},
        {"/x/p.lvb", 5, 1, false, false, ""},
        {"", 5, 1, true, false, ""},
    };
    for (const Case& c : cases) {
        LVFileState s;
        s.setCurrentFileOnly(c.file);
        s.updateTitle(c.changed, true);
        AIString backup;
        AIString log;
        EXPECT_EQ(s.autoSaveTarget(c.minutes, c.anyAccept, &backup, &log), c.writes) << c.file;
        EXPECT_STREQ(backup.text(), c.backup) << c.file;
        if (c.writes) {
            s.autoSaved();
            EXPECT_FALSE(s.autoSaveTarget(c.minutes, c.anyAccept, &backup, &log)) << "twice without a change";
        }
        if (!*c.file && c.changed) {
            EXPECT_STREQ(log.text(), "Unable to auto-save project, not filename yet defined");
        }
    }
}
