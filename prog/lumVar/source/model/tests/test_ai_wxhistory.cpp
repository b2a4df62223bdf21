/*
 * Checks the text a history builds from its records and how saved text is taken back in. The
 * fixture pins the time zone to UTC and the clock to one fixed second, so whole records can be
 * compared as strings; both are process-wide and are put back after each test.
 */
#include "model/ai_wxhistory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

namespace {

// 2024-03-05T14:07:09 UTC
long long clockAt20240305() {
    return 1709647629LL;
}

class AiWxHistoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* tz = std::getenv("TZ");
        m_hadTz = tz != nullptr;
        m_tz = tz ? tz : "";
        setenv("TZ", "UTC", 1);
        tzset();
        aiSetClock(clockAt20240305);
    }
    void TearDown() override {
        aiSetClock(nullptr);
        // An unset TZ differs from an empty one, so the flag decides between restoring and
        // removing it.
        if (m_hadTz)
            setenv("TZ", m_tz.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

    bool m_hadTz = false;
    std::string m_tz;
};

} // namespace

TEST_F(AiWxHistoryTest, RecordsCarryTheLocalTimeTheActionAndAnIndentedRemark) {
    struct Case {
        const char* action;
        const char* remark;
        const char* text;
    };
    // A blank remark drops the Remark line, and only the first line of a remark is indented. An
    // action that is null or blank, with 0xA0 counting as blank, adds no record at all.
    const Case cases[] = {
        {"As Cast: S1", "", "\n2024-03-05T14:07:09, Action: As Cast: S1\n"},
        {"As Cast: S1", "  \t", "\n2024-03-05T14:07:09, Action: As Cast: S1\n"},
        {"Clear", "first\nsecond", "\n2024-03-05T14:07:09, Action: Clear\n  Remark: first\nsecond\n"},
        {"   ", "remark", ""},
        {"\xA0", "remark", ""},
        {nullptr, "remark", ""},
    };
    for (const Case& c : cases) {
        AiWxHistory history;
        history.addRecord(c.action, c.remark);
        EXPECT_STREQ(history.text().text(), c.text) << (c.action ? c.action : "(null)");
    }
}

TEST_F(AiWxHistoryTest, SavedTextComesBackWithNewRecordsAfterIt) {
    AiWxHistory history;
    AIString out("stale");
    history.getText(out);
    EXPECT_TRUE(out.isEmpty());

    history.addRecord("dropped", "");
    // Setting text replaces the record added before it and ends the last line with a line break.
    history.setText("saved lines\nof an earlier run");
    EXPECT_STREQ(history.text().text(), "saved lines\nof an earlier run\n");

    history.addRecord("Reset", "Automatical remark");
    EXPECT_STREQ(history.text().text(), "saved lines\nof an earlier run\n"
                                        "\n2024-03-05T14:07:09, Action: Reset\n  Remark: Automatical remark\n");

    history.clear();
    EXPECT_TRUE(history.text().isEmpty());
}
