// The data folder found from a program's path, over trees laid out in a temporary folder: installed, a build tree
// with its source tree, and the ways it can be missing (a copied program with caches planted around it among them),
// each with a message naming where it was looked for.
#include "ai_datadir.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

class AiDataDirTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_root = fs::temp_directory_path() / ("vt_datadir_" + std::to_string(getpid()));
        fs::remove_all(m_root);
        fs::create_directories(m_root);
    }
    void TearDown() override { fs::remove_all(m_root); }

    // An executable file at `relative` under the test's folder; its absolute path.
    std::string program(const std::string& relative) {
        const fs::path path = m_root / relative;
        fs::create_directories(path.parent_path());
        std::ofstream(path) << "program";
        return path.string();
    }
    void folder(const std::string& relative) { fs::create_directories(m_root / relative); }
    void file(const std::string& relative, const std::string& text) {
        fs::create_directories((m_root / relative).parent_path());
        std::ofstream(m_root / relative) << text;
    }
    std::string at(const std::string& relative) const { return (m_root / relative).lexically_normal().string(); }

    fs::path m_root;
};

TEST_F(AiDataDirTest, InstalledBesideTheProgramsOrInTheBuildsSourceTree) {
    // Installed: <prefix>/bin/<program> and the data folder in the FHS layout.
    const std::string installedData = (fs::path("inst/bin") / aiInstalledDataFolderFromPrograms()).string();
    folder(installedData);
    AiDataDir installed = aiFindDataDir(program("inst/bin/hastRove"), -1);
    EXPECT_EQ(installed.kind, AiDataDir_Installed);
    EXPECT_EQ(installed.folder, at(installedData));
    EXPECT_EQ(installed.file("doc/hastRove-manual.html"), at(installedData + "/doc/hastRove-manual.html"));
    EXPECT_EQ(installed.message, "");

    // A build tree: its cache, as many folders above the program as it was built below the root, names the source
    // tree (CRLF line ends too).
    folder("checkout/doc");
    file(std::string("checkout/") + aiSuiteSourceMarker(), "<mime-info/>");
    file("checkout/build/test/CMakeCache.txt",
         "# comment\r\nCMAKE_BUILD_TYPE:STRING=Debug\r\nCMAKE_HOME_DIRECTORY:INTERNAL=" + at("checkout") + "\r\n");
    AiDataDir built = aiFindDataDir(program("checkout/build/test/prog/hastRove/source/frame/hastRove"), 4);
    EXPECT_EQ(built.kind, AiDataDir_SourceTree);
    EXPECT_EQ(built.folder, at("checkout"));
    EXPECT_EQ(built.file("README.md"), at("checkout/README.md"));

    // An installed copy wins over the build tree it was installed from.
    const std::string stagedData =
        (fs::path("checkout/build/test/stage/bin") / aiInstalledDataFolderFromPrograms()).string();
    folder(stagedData);
    AiDataDir staged = aiFindDataDir(program("checkout/build/test/stage/bin/lumVar"), 4);
    EXPECT_EQ(staged.kind, AiDataDir_Installed);
    EXPECT_EQ(staged.folder, at(stagedData));
}

struct MissingCase {
    const char* name;
    const char* cache;   // a CMakeCache.txt at `cacheAt`; null for none
    const char* cacheAt; // the cache's folder relative to the test's folder
    const char* program; // relative to the test's folder
    int depth;           // how deep below its build tree the program was built; -1: not built in one
    const char* because; // what the message ends with after the installed place
};

TEST_F(AiDataDirTest, MissingDataSaysWhereItWasLookedFor) {
    // The folder a planted cache names: it holds the marker and the data a reader must never take.
    const std::string planted = std::string("CMAKE_HOME_DIRECTORY:INTERNAL=@/planted\n");
    file(std::string("planted/") + aiSuiteSourceMarker(), "<mime-info/>");
    file("planted/doc/hastRoveHelpKeys.xml", "<keys/>");
    file(std::string("real/") + aiSuiteSourceMarker(), "<mime-info/>");
    const MissingCase cases[] = {
        {"no build tree", nullptr, "", "lone/bin/minTorp", 3, "is not in the build tree it was built in"},
        {"built elsewhere", nullptr, "", "lone/bin/minTorp", -1, "was not built in a build tree of the suite."},
        {"deeper than the path", nullptr, "", "short/minTorp", 40, "was not built in a build tree of the suite."},
        {"copied, cache planted beside", planted.c_str(), "copy1/bin", "copy1/bin/hastRove", 4,
         "is not in the build tree it was built in"},
        {"copied, cache planted above", planted.c_str(), "copy2", "copy2/bin/hastRove", 4,
         "is not in the build tree it was built in"},
        {"copied, cache planted two above", planted.c_str(), "copy3", "copy3/a/bin/hastRove", 4,
         "is not in the build tree it was built in"},
        {"cache without source", "CMAKE_BUILD_TYPE:STRING=Debug\n", "b1", "b1/prog/tirNak", 1,
         "names no source folder."},
        {"source moved away", "CMAKE_HOME_DIRECTORY:INTERNAL=@/gone\n", "b2", "b2/prog/tirNak", 1, "is missing."},
        {"relative source", "CMAKE_HOME_DIRECTORY:INTERNAL=real\n", "b3", "b3/prog/tirNak", 1,
         "names no absolute source folder (real)."},
        {"source without the marker", "CMAKE_HOME_DIRECTORY:INTERNAL=@/b4\n", "b4", "b4/prog/tirNak", 1,
         "is not the suite's (no desktop/veltrix-suite.xml)."},
    };
    for (const MissingCase& c : cases) {
        const std::string exe = program(c.program);
        if (c.cache) {
            std::string cache = c.cache;
            const size_t at = cache.find('@');
            if (at != std::string::npos)
                cache.replace(at, 1, m_root.string());
            file(std::string(c.cacheAt) + "/CMakeCache.txt", cache);
        }
        const AiDataDir found = aiFindDataDir(exe, c.depth);
        EXPECT_EQ(found.kind, AiDataDir_Missing) << c.name;
        EXPECT_EQ(found.folder, "") << c.name;
        EXPECT_EQ(found.file("README.md"), "") << c.name;
        // Both places: where the installed data would be, and the build tree (or the program that has none).
        const std::string installed =
            (fs::path(exe).parent_path() / aiInstalledDataFolderFromPrograms()).lexically_normal().string();
        EXPECT_EQ(found.message.rfind("The suite's data folder was not found: not installed at " + installed, 0), 0u)
            << c.name << ": " << found.message;
        EXPECT_NE(found.message.find(c.because), std::string::npos) << c.name << ": " << found.message;
        EXPECT_EQ(found.message.find("planted"), std::string::npos) << c.name << ": " << found.message;
    }
}

// This test program runs from its build tree: the data are the source tree's, found through the build's cache.
TEST(AiSuiteDataDir, ThisTestFindsItsSourceTree) {
    const AiDataDir& data = aiSuiteDataDir();
    ASSERT_EQ(data.kind, AiDataDir_SourceTree) << data.message;
    EXPECT_TRUE(fs::is_regular_file(data.file("README.md")));
    EXPECT_TRUE(fs::is_regular_file(data.file("doc/hastRove-manual.html")));
    EXPECT_TRUE(fs::is_regular_file(data.file("doc/hastRoveHelpKeys.xml")));
}

} // namespace
