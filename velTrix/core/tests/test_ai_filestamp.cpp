#include "ai_filestamp.h"
#include "ai_safesave.h"

#include "vt_test_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <unistd.h>

namespace {

std::string folder() {
    static const std::string path = testing::TempDir() + "vt_filestamp_" + std::to_string(getpid());
    std::filesystem::create_directories(path);
    return path;
}

void writeInPlace(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::in | std::ios::out);
    out << bytes;
}

} // namespace

// What a stamp tells of a file after what others did to it meanwhile.
TEST(AiFileStamp, TellsWhatBecameOfTheFile) {
    struct Case {
        const char* name;
        std::function<void(const std::string&)> meanwhile;
        AiDiskChange expected;
    };
    const Case cases[] = {
        {"untouched", [](const std::string&) {}, AiDisk_Unchanged},
        {"read again", [](const std::string& p) { EXPECT_EQ(vtTest::fileBytes(p), "first"); }, AiDisk_Unchanged},
        // Another window's save: a new file renamed over it, of the same size.
        {"saved by another", [](const std::string& p) { ASSERT_TRUE(aiSafeSaveBytes(p.c_str(), "other", 5)); },
         AiDisk_Changed},
        {"written in place, same size", [](const std::string& p) { writeInPlace(p, "FIRST"); }, AiDisk_Changed},
        {"removed", [](const std::string& p) { std::filesystem::remove(p); }, AiDisk_Removed},
        {"removed and made anew",
         [](const std::string& p) {
             std::filesystem::remove(p);
             std::ofstream(p) << "first";
         },
         AiDisk_Changed},
    };
    for (const Case& c : cases) {
        const std::string path = folder() + "/project.lvb";
        ASSERT_TRUE(aiSafeSaveBytes(path.c_str(), "first", 5));
        AiFileStamp stamp;
        EXPECT_EQ(stamp.since(path.c_str()), AiDisk_Unchanged) << c.name << ": nothing recorded";
        stamp.take(path.c_str());
        c.meanwhile(path);
        EXPECT_EQ(stamp.since(path.c_str()), c.expected) << c.name;
        // Another name than the one recorded is a file this stamp knows nothing of.
        EXPECT_EQ(stamp.since((path + ".other").c_str()), AiDisk_Unchanged) << c.name;
        stamp.take(path.c_str());
        EXPECT_EQ(stamp.since(path.c_str()), AiDisk_Unchanged) << c.name << ": taken again";
    }
}

// Autosave writes its own backup again and again; one that another window wrote is held once, said once, until the
// project is saved.
TEST(AiAutoSaveWatch, HoldsABackupAnotherWrote) {
    const std::string backup = folder() + "/project.lvbak";
    std::filesystem::remove(backup);
    AiAutoSaveWatch watch;
    watch.projectSaved(backup.c_str());
    AIString line;
    ASSERT_TRUE(watch.mayWrite(backup.c_str(), &line));
    ASSERT_TRUE(aiSafeSaveBytes(backup.c_str(), "mine", 4));
    watch.written(backup.c_str());
    EXPECT_TRUE(watch.mayWrite(backup.c_str(), &line));
    EXPECT_TRUE(line.isEmpty());

    ASSERT_TRUE(aiSafeSaveBytes(backup.c_str(), "theirs", 6));
    EXPECT_FALSE(watch.mayWrite(backup.c_str(), &line));
    EXPECT_NE(std::string(line.text()).find("changed on disk"), std::string::npos) << line.text();
    EXPECT_FALSE(watch.mayWrite(backup.c_str(), &line));
    EXPECT_TRUE(line.isEmpty()) << "said once";
    watch.projectSaved(backup.c_str());
    EXPECT_TRUE(watch.mayWrite(backup.c_str(), &line));
}
