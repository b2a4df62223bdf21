#include "ai_regkey.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

// XDG_CONFIG_HOME pointed at a fresh folder for the test's life.
class ConfigFolder {
public:
    ConfigFolder() {
        char pattern[] = "/tmp/vt_regkey_XXXXXX";
        m_folder = mkdtemp(pattern);
        const char* old = std::getenv("XDG_CONFIG_HOME");
        m_hadOld = old != nullptr;
        if (old)
            m_old = old;
        setenv("XDG_CONFIG_HOME", m_folder.c_str(), 1);
    }
    ~ConfigFolder() {
        if (m_hadOld)
            setenv("XDG_CONFIG_HOME", m_old.c_str(), 1);
        else
            unsetenv("XDG_CONFIG_HOME");
        std::filesystem::remove_all(m_folder);
    }
    const std::string& folder() const { return m_folder; }

private:
    std::string m_folder;
    std::string m_old;
    bool m_hadOld = false;
};

} // namespace

TEST(AiRegKey, ValuesLiveInOneFilePerKey) {
    ConfigFolder config;
    {
        AiRegKey key("HKEY_CURRENT_USER\\Software\\Tazu\\TirNak");
        EXPECT_FALSE(key.exists());
        EXPECT_EQ(key.fileName(), config.folder() + "/Tazu/TirNak.conf");
        EXPECT_TRUE(key.setString("recent", "a*b\\c\nd*"));
        EXPECT_TRUE(key.setNumber("MainFramePosX", -12));
        EXPECT_TRUE(key.exists());
    }
    AiRegKey key("Software\\Tazu\\TirNak");
    ASSERT_TRUE(key.exists());
    AIString text;
    long number = 0;
    EXPECT_TRUE(key.queryString("recent", &text));
    EXPECT_STREQ(text.text(), "a*b\\c\nd*");
    EXPECT_TRUE(key.queryNumber("MainFramePosX", &number));
    EXPECT_EQ(number, -12);
    // A value is a text or a number, never both.
    EXPECT_FALSE(key.queryNumber("recent", &number));
    EXPECT_FALSE(key.queryString("MainFramePosX", &text));
    EXPECT_FALSE(key.hasValue("missing"));
    EXPECT_TRUE(key.deleteValue("recent"));
    EXPECT_FALSE(key.deleteValue("recent"));
    EXPECT_FALSE(AiRegKey("Software\\Tazu\\TirNak").hasValue("recent"));
    EXPECT_FALSE(AiRegKey("Software\\Tazu\\LumVarII").exists());
}

TEST(AiRegKey, ParseSkipsWhatIsNotAValue) {
    ConfigFolder config;
    AiRegKey key("Software\\Tazu\\Test");
    const std::string text = "S a=1\nN b=12x\nN c=99999999999999999999\nX d=1\nS =e\nN f=-7\nS g=x=y\ngarbage";
    key.parse(text.data(), text.size());
    EXPECT_EQ(key.serialise(), "S a=1\nN f=-7\nS g=x=y\n");
    // Names holding '=' cannot be stored.
    EXPECT_FALSE(key.setString("a=b", "x"));
}

// Settings may hold an access key: the file is its owner's alone, when it is made, when it is rewritten, and when
// an earlier version left it readable by others.
TEST(AiRegKey, SettingsFileIsReadableByItsOwnerOnly) {
    ConfigFolder config;
    const auto modeOf = [](const std::string& file) {
        struct stat st;
        return stat(file.c_str(), &st) == 0 ? static_cast<int>(st.st_mode & 07777) : -1;
    };
    AiRegKey key("HKEY_CURRENT_USER\\Software\\Tazu\\LumVarII");
    ASSERT_TRUE(key.setString("UploadKey", "secret"));
    EXPECT_EQ(modeOf(key.fileName()), 0600);
    ASSERT_TRUE(key.setNumber("UploadOn", 1));
    EXPECT_EQ(modeOf(key.fileName()), 0600);
    ASSERT_EQ(chmod(key.fileName().c_str(), 0644), 0);
    ASSERT_TRUE(key.setString("UploadHost", "casting.example.com"));
    EXPECT_EQ(modeOf(key.fileName()), 0600);
    AIString text;
    EXPECT_TRUE(AiRegKey("Software\\Tazu\\LumVarII").queryString("UploadKey", &text));
    EXPECT_STREQ(text.text(), "secret");
}

// A list keeps every byte of its entries ('*', line breaks, '=' and backslashes) through the file; a list kept the
// earlier way (each entry followed by '*') still reads as before, and writing it anew leaves no old value behind.
TEST(AiRegKey, ListsKeepAnyEntryAndReadTheEarlierJoinedForm) {
    ConfigFolder config;
    const std::vector<std::string> entries = {"/p/Gerüst*neu ł.lvb", "/p/a\nb=c\\d.lvb", "", "/p/plain.lvb"};
    {
        AiRegKey key("Software\\Tazu\\ListTest");
        ASSERT_TRUE(key.setList("Recent", entries));
    }
    AiRegKey key("Software\\Tazu\\ListTest");
    EXPECT_EQ(key.queryList("Recent", 10), entries);
    EXPECT_EQ(key.queryList("Recent", 2), std::vector<std::string>(entries.begin(), entries.begin() + 2));

    struct Case {
        const char* stored;
        std::vector<std::string> read;
    };
    const Case earlier[] = {
        {"/a.lvb*/b.lvb*", {"/a.lvb", "/b.lvb"}},
        {"a**b*tail", {"a", "", "b"}},
        {"", {}},
    };
    for (const Case& c : earlier) {
        AiRegKey old("Software\\Tazu\\OldListTest");
        old.setList("Recent", {});
        old.setString("Recent", c.stored);
        EXPECT_EQ(old.queryList("Recent", 10), c.read) << c.stored;
    }
    AiRegKey old("Software\\Tazu\\OldListTest");
    old.setString("Recent", "/a*/b*/c*");
    EXPECT_EQ(old.queryList("Recent", 2), (std::vector<std::string>{"/a", "/b"}));
    ASSERT_TRUE(old.setList("Recent", {"/x*y"}));
    EXPECT_FALSE(old.hasValue("Recent"));
    EXPECT_FALSE(old.hasValue("Recent.2"));
    EXPECT_EQ(old.queryList("Recent", 10), std::vector<std::string>{"/x*y"});
    ASSERT_TRUE(old.setList("Recent", {}));
    EXPECT_FALSE(old.hasValue("Recent.1"));
    EXPECT_TRUE(old.queryList("Recent", 10).empty());
}
