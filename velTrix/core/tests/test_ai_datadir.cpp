// The data folder found from a program's path, over trees laid out in a temporary folder: installed, a build tree
// with its source tree, and the ways it can be missing, each with a message naming where it was looked for.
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
    AiDataDir installed = aiFindDataDir(program("inst/bin/hastRove"));
    EXPECT_EQ(installed.kind, AiDataDir_Installed);
    EXPECT_EQ(installed.folder, at(installedData));
    EXPECT_EQ(installed.file("doc/hastRove-manual.html"), at(installedData + "/doc/hastRove-manual.html"));
    EXPECT_EQ(installed.message, "");

    // A build tree: its cache names the source tree, found however deep the program sits (CRLF line ends too).
    folder("checkout/doc");
    file("checkout/build/test/CMakeCache.txt",
         "# comment\r\nCMAKE_BUILD_TYPE:STRING=Debug\r\nCMAKE_HOME_DIRECTORY:INTERNAL=" + at("checkout") + "\r\n");
    AiDataDir built = aiFindDataDir(program("checkout/build/test/prog/hastRove/source/frame/hastRove"));
    EXPECT_EQ(built.kind, AiDataDir_SourceTree);
    EXPECT_EQ(built.folder, at("checkout"));
    EXPECT_EQ(built.file("README.md"), at("checkout/README.md"));

    // An installed copy wins over the build tree it was installed from.
    const std::string stagedData =
        (fs::path("checkout/build/test/stage/bin") / aiInstalledDataFolderFromPrograms()).string();
    folder(stagedData);
    AiDataDir staged = aiFindDataDir(program("checkout/build/test/stage/bin/lumVar"));
    EXPECT_EQ(staged.kind, AiDataDir_Installed);
    EXPECT_EQ(staged.folder, at(stagedData));
}

struct MissingCase {
    const char* name;
    const char* cache;   // the build tree's CMakeCache.txt above the program; null for none
    const char* program; // relative to the test's folder
    const char* because; // what the message ends with after the installed place
};

TEST_F(AiDataDirTest, MissingDataSaysWhereItWasLookedFor) {
    const MissingCase cases[] = {
        {"no build tree", nullptr, "lone/bin/minTorp", "lies in no build tree."},
        {"cache without source", "CMAKE_BUILD_TYPE:STRING=Debug\n", "b1/prog/tirNak", "names no source folder."},
        {"source moved away", "CMAKE_HOME_DIRECTORY:INTERNAL=@/gone\n", "b2/prog/tirNak", "is missing."},
    };
    for (const MissingCase& c : cases) {
        const std::string exe = program(c.program);
        const fs::path build = fs::path(c.program).begin()->string();
        if (c.cache) {
            std::string cache = c.cache;
            const size_t at = cache.find('@');
            if (at != std::string::npos)
                cache.replace(at, 1, m_root.string());
            file((build / "CMakeCache.txt").string(), cache);
        }
        const AiDataDir found = aiFindDataDir(exe);
        EXPECT_EQ(found.kind, AiDataDir_Missing) << c.name;
        EXPECT_EQ(found.folder, "") << c.name;
        EXPECT_EQ(found.file("README.md"), "") << c.name;
        const std::string installed =
            (fs::path(exe).parent_path() / aiInstalledDataFolderFromPrograms()).lexically_normal().string();
        EXPECT_EQ(found.message.rfind("The suite's data folder was not found: not installed at " + installed, 0), 0u)
            << c.name << ": " << found.message;
        EXPECT_NE(found.message.find(c.because), std::string::npos) << c.name << ": " << found.message;
        if (c.cache)
            EXPECT_NE(found.message.find(at(build.string())), std::string::npos) << c.name << ": " << found.message;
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
