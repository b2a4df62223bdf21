/*
 * Checks that the do-nothing history keeps no text through its base interface, and that the
 * current-time text follows a clock the test can replace.
 */
#include "model/ai_history.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace {

long long clockAt1971() {
    // 365 days of 86400 s, then 3661 s = 1 h + 1 min + 1 s.
    return 86400LL * 365 + 3661;
} // 1971-01-01 01:01:01 UTC

} // namespace

TEST(AiHistoryDummy, EverySlotDoesNothing) {
    AiHistoryDummy history;
    AiHistory& base = history;
    base.addRecord("Accept", "remark");
    base.setText("text");
    EXPECT_TRUE(base.text().isEmpty());
    base.clear();
}

TEST(SetCurrentTimeText, FormatsTheClockAsLocalDateTimeAndZone) {
    const char* oldTz = std::getenv("TZ");
    const std::string saved = oldTz ? oldTz : "";
    setenv("TZ", "UTC", 1);
    tzset();
    aiSetClock(clockAt1971);
    AIString text("old");
    EXPECT_STREQ(setCurrentTimeText(text).text(), "1971-01-01 01:01:01 +0000");
    aiSetClock(nullptr);
    setCurrentTimeText(text);
    // Length is used as the real time varies: 10 + 1 + 8 + 1 + 5 = 25.
    EXPECT_EQ(text.getLength(), 25) << text.text();
    if (oldTz)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}
