// The help-keys file and the help addresses: keys compared exactly, later keys replacing earlier ones, a bad file
// setting no topic, the manual looked for in the working directory of the moment, and the suite's own manual with
// its keys where that folder has neither.
#include "model/hr_helpkeys.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace fs = std::filesystem;

namespace {

// Each test gets a temporary folder of its own, and most write a small keys file or a stand-alone
// manual there and check what is read back. hrReadHelpKeysFile fills an HRHelpData passed by the
// test. readHelpKeys takes no path and fills the shared hrHelpData(), so its tests step into the
// folder for the call and step back before checking. They also put a default HRHelpData back at
// the end, so that no topic or manual path reaches a later test. hrHelpAddress is checked on data
// filled by hand.
class HRHelpKeysTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name together keep the folders apart when the same tests run in two
        // processes at once, for example hr_helpkeys_4711_AddressOfAnIndex.
        m_folder = fs::temp_directory_path() / ("hr_helpkeys_" + std::to_string(getpid()) + "_" +
                                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(m_folder);
    }
    // The working directory must be back outside the folder by now, or the process would be left
    // in a directory that no longer exists.
    void TearDown() override { fs::remove_all(m_folder); }

    std::string write(const std::string& text) {
        const std::string path = (m_folder / kHRHelpKeysFileName).string();
        // The unnamed stream is destroyed at the end of this statement, so the text is on file
        // before the path is returned. Opening truncates, so a loop can write case after case to
        // the same name.
        std::ofstream(path) << text;
        return path;
    }

    fs::path m_folder;
};

struct KeysCase {
    const char* name;
    const char* body;    // inside <HastRoveHelpKeys>
    const char* want[6]; // the six topics
};

TEST_F(HRHelpKeysTest, TopicsFromTheKeysFile) {
    const KeysCase cases[] = {
        {"all six keys",
         "<HelpTag Key=\"Main\" Item=\"index.htm\"/><HelpTag Key=\"SettingOut\" Item=\"so.htm\"/>"
         "<HelpTag Key=\"ConstrSeq\" Item=\"cs.htm\"/><HelpTag Key=\"CorAction\" Item=\"ca.htm\"/>"
         "<HelpTag Key=\"AsBuiltSurv\" Item=\"ab.htm\"/><HelpTag Key=\"GlobView\" Item=\"gv/page.htm\"/>",
         {"index.htm", "so.htm", "cs.htm", "ca.htm", "ab.htm", "gv/page.htm"}},
        {"other letter case and unknown keys set nothing",
         "<HelpTag Key=\"main\" Item=\"a.htm\"/><HelpTag Key=\"CONSTRSEQ\" Item=\"b.htm\"/>"
         "<HelpTag Key=\"Other\" Item=\"c.htm\"/><HelpTag Item=\"d.htm\"/>",
         {"", "", "", "", "", ""}},
        {"a later key replaces the earlier topic",
         "<HelpTag Key=\"CorAction\" Item=\"old.htm\"/><HelpTag Key=\"CorAction\" Item=\"new.htm\"/>",
         {"", "", "", "new.htm", "", ""}},
        {"other tags are skipped",
         "<Other Key=\"Main\" Item=\"x.htm\"/><HelpTag Key=\"GlobView\" Item=\"g.htm\"/>",
         {"", "", "", "", "", "g.htm"}},
    };
    for (const KeysCase& c : cases) {
        SCOPED_TRACE(c.name);
        HRHelpData data;
        // Shows that a read clears what the file does not set: the second case expects topic 2 to
        // be empty, so this text must be gone.
        data.topics[2] = "left over";
        const std::string path =
            write(std::string("<?xml version=\"1.0\"?>\n<HastRoveHelpKeys>") + c.body + "</HastRoveHelpKeys>\n");
        // A well-formed file with the right root counts as read even when no key matches, as in
        // the second case, which sets no topic and still returns 0.
        EXPECT_EQ(hrReadHelpKeysFile(path.c_str(), &data), 0);
        for (int i = 0; i < kHRHelpTopicCount; ++i)
            EXPECT_STREQ(data.topics[i].text(), c.want[i]) << hrHelpKey(i);
    }
}

TEST_F(HRHelpKeysTest, BadFileLeavesEveryTopicEmpty) {
    // A wrong root element, a file cut off inside a tag, and an empty file. In the cut-off one the
    // Main tag is complete before the break, yet its topic must not stay: a file is taken whole or
    // not at all.
    const char* const texts[] = {
        "<?xml version=\"1.0\"?>\n<OtherBase><HelpTag Key=\"Main\" Item=\"a.htm\"/></OtherBase>\n",
        "<?xml version=\"1.0\"?>\n<HastRoveHelpKeys><HelpTag Key=\"Main\" Item=\"a.htm\"/><HelpTag Key=",
        "",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        HRHelpData data;
        data.topics[0] = "before";
        // A failed read empties the topics but must leave the manual path as it was.
        data.manualPath = "/m.chm";
        EXPECT_EQ(hrReadHelpKeysFile(write(text).c_str(), &data), -1);
        for (const AIString& topic : data.topics)
            EXPECT_STREQ(topic.text(), "");
        EXPECT_STREQ(data.manualPath.text(), "/m.chm");
    }
    HRHelpData data;
    // A file that does not exist gives the same -1 as one that cannot be parsed.
    EXPECT_EQ(hrReadHelpKeysFile((m_folder / "missing.xml").c_str(), &data), -1);
}

TEST_F(HRHelpKeysTest, AddressOfAnIndex) {
    HRHelpData data;
    data.manualPath = "/work/TAZU hastRove - User Manual.chm";
    data.topics[HRHelp_Main] = "html/start.htm";
    data.topics[HRHelp_ConstrSeq] = "html/constr.htm";
    // A topic is joined to the manual path with "::/". Index 3 is in range but empty, so the path
    // stands alone. Indexes outside 0 to 5 use topic 0 instead; 6 is the first one past the end.
    const struct {
        int index;
        const char* want;
    } cases[] = {
        {0, "/work/TAZU hastRove - User Manual.chm::/html/start.htm"},
        {2, "/work/TAZU hastRove - User Manual.chm::/html/constr.htm"},
        {3, "/work/TAZU hastRove - User Manual.chm"}, // no topic: the start page
        {7, "/work/TAZU hastRove - User Manual.chm::/html/start.htm"},
        {6, "/work/TAZU hastRove - User Manual.chm::/html/start.htm"},
        {-1, "/work/TAZU hastRove - User Manual.chm::/html/start.htm"}, // would read before the topics
        {-1000000, "/work/TAZU hastRove - User Manual.chm::/html/start.htm"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(hrHelpAddress(data, c.index).text(), c.want) << c.index;
}

TEST_F(HRHelpKeysTest, ReadsFromTheWorkingDirectoryOfTheMoment) {
    write("<HastRoveHelpKeys><HelpTag Key=\"AsBuiltSurv\" Item=\"ab.htm\"/></HastRoveHelpKeys>");
    const fs::path before = fs::current_path();
    // The working directory belongs to the whole process, so it is changed only around the call
    // and the result is kept in a variable to be checked afterwards.
    fs::current_path(m_folder);
    const int result = readHelpKeys();
    fs::current_path(before);
    EXPECT_EQ(result, 0);
    // No compiled manual there: the HTML manual that comes with the program, which exists.
    EXPECT_STREQ(hrHelpData().manualPath.text(), hrShippedManualPath());
    EXPECT_TRUE(fs::is_regular_file(hrShippedManualPath()));
    EXPECT_TRUE(fs::is_regular_file(hrReadmePath()));
    EXPECT_STREQ(hrHelpData().topics[HRHelp_AsBuiltSurv].text(), "ab.htm");

    // A compiled manual in the start folder is the one opened; without a keys file every topic is empty.
    std::ofstream(m_folder / "TAZU hastRove - User Manual.chm") << "chm";
    // With a compiled manual present and the keys file gone, the read must fail with -1 and not
    // borrow the suite's own keys, whose topics belong to a different manual.
    fs::remove(m_folder / kHRHelpKeysFileName);
    fs::current_path(m_folder);
    const int missing = readHelpKeys();
    fs::current_path(before);
    EXPECT_EQ(missing, -1);
    EXPECT_EQ(fs::path(hrHelpData().manualPath.text()), m_folder / "TAZU hastRove - User Manual.chm");
    EXPECT_STREQ(hrHelpData().topics[HRHelp_AsBuiltSurv].text(), "");
    hrHelpData() = HRHelpData();
}

// A start folder with neither a keys file nor a compiled manual: the suite's own manual with its keys, each topic
// a section of that manual.
TEST_F(HRHelpKeysTest, TheSuitesManualComesWithTheKeysOfItsSections) {
    const fs::path before = fs::current_path();
    fs::current_path(m_folder);
    const int result = readHelpKeys();
    fs::current_path(before);
    EXPECT_EQ(result, 0);
    // A copy, so that the shared data can be reset before the checks, which then work on the copy
    // alone.
    const HRHelpData data = hrHelpData();
    hrHelpData() = HRHelpData();
    EXPECT_STREQ(data.manualPath.text(), hrShippedManualPath());
    EXPECT_EQ(fs::path(hrShippedHelpKeysPath()).parent_path(), fs::path(hrShippedManualPath()).parent_path());
    std::ifstream in(hrShippedManualPath());
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::string manual((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string page = fs::path(hrShippedManualPath()).filename().string();
    for (int i = 0; i < kHRHelpTopicCount; ++i) {
        const std::string topic = data.topics[i].text();
        // Without a '#', find returns npos and substr yields the whole topic, so this holds for a
        // bare page name as well as for page#section.
        EXPECT_EQ(topic.substr(0, topic.find('#')), page) << hrHelpKey(i);
        // Main opens the page itself. Each other topic must name a section whose id="..." occurs
        // in the manual's text, so renaming a section there without changing the keys fails here.
        if (i == HRHelp_Main)
            EXPECT_EQ(topic, page);
        else if (topic.find('#') != std::string::npos)
            EXPECT_NE(manual.find("id=\"" + topic.substr(topic.find('#') + 1) + "\""), std::string::npos) << topic;
        else
            ADD_FAILURE() << hrHelpKey(i) << " opens no section: " << topic;
    }
}

} // namespace
