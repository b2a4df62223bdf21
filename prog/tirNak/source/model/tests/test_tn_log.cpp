/*
 * Sends messages through the global log functions and reads them back from a capturing sink. A
 * capture installs itself when constructed and puts the former sink back when destroyed, so its
 * scope decides which messages it sees.
 */
#include "model/tests/tn_logcapture.h"

#include "ai_stringlist.h"
#include "model/tn_log.h"

#include <gtest/gtest.h>

#include <string>

TEST(TNLog, SinkReceivesFormattedMessagesWithTheirLevels) {
    TNLogCapture log;
    aiLogMessage(TNLogLevel_Info, "Info: %s %d", "loaded", 3);
    aiLogMessage(TNLogLevel_Error, "Error: BIBridges::buildTNOBridge m_segGroupList.m_count <= 0");
    ASSERT_EQ(log.m_lines.size(), 2u);
    EXPECT_EQ(log.m_lines[0].level, TNLogLevel_Info);
    EXPECT_EQ(log.m_lines[0].text, "Info: loaded 3");
    EXPECT_EQ(log.count(TNLogLevel_Error), 1);
}

TEST(TNLog, LongMessagesAreCutAtTheBuffer) {
    TNLogCapture log;
    // 0x30000 characters exceed the buffer of 0x20000; one place goes to the terminating zero,
    // leaving 131071.
    std::string big(0x30000, 'x');
    aiLogMessage(TNLogLevel_Warning, "%s", big.c_str());
    ASSERT_EQ(log.m_lines.size(), 1u);
    EXPECT_EQ(log.m_lines[0].text.size(), static_cast<size_t>(0x20000 - 1));
}

TEST(TNLog, StringListLinesAreLoggedVerbatim) {
    TNLogCapture log;
    AIStringList list;
    list.append("100% done %s %n", -1); // format characters in a line are text, not directives
    list.append("second", -1);
    aiLogStringList(TNLogLevel_Error, list);
    // A null list logs nothing, so the count below stays at two.
    aiLogStringList(TNLogLevel_Error, nullptr);
    ASSERT_EQ(log.m_lines.size(), 2u);
    EXPECT_EQ(log.m_lines[0].text, "100% done %s %n");
    EXPECT_EQ(log.m_lines[1].level, TNLogLevel_Error);
}

TEST(TNLog, CapturesNestAndRestoreTheSinkBefore) {
    TNLogSink* before = aiGetLogSink();
    {
        TNLogCapture outer;
        {
            TNLogCapture inner;
            aiLogMessage(TNLogLevel_Info, "inner");
            EXPECT_EQ(inner.m_lines.size(), 1u);
        }
        aiLogMessage(TNLogLevel_Info, "outer");
        EXPECT_EQ(outer.m_lines.size(), 1u);
        // Leaving the inner scope must have made the outer capture current again, otherwise
        // "outer" would have been lost.
        EXPECT_EQ(aiGetLogSink(), &outer);
    }
    EXPECT_EQ(aiGetLogSink(), before);
}
