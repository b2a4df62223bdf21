#include "tn_logcapture.h"

#include "ai_stringlist.h"
#include "tn_log.h"

#include <gtest/gtest.h>

#include <string>

TEST(TNLog, SinkReceivesFormattedMessagesWithTheirLevels) {
    TNLogCapture log;
    aiLogMessage(0, "Info: %s %d", "loaded", 3);
    aiLogMessage(2, "Error: BIBridges::buildTNOBridge m_segGroupList.m_count <= 0");
    ASSERT_EQ(log.m_lines.size(), 2u);
    EXPECT_EQ(log.m_lines[0].level, 0);
    EXPECT_EQ(log.m_lines[0].text, "Info: loaded 3");
    EXPECT_EQ(log.count(2), 1);
}

TEST(TNLog, LongMessagesAreCutAtTheBuffer) {
    TNLogCapture log;
    std::string big(0x30000, 'x');
    aiLogMessage(1, "%s", big.c_str());
    ASSERT_EQ(log.m_lines.size(), 1u);
    EXPECT_EQ(log.m_lines[0].text.size(), static_cast<size_t>(0x20000 - 1));
}

TEST(TNLog, StringListLinesAreLoggedVerbatim) {
    TNLogCapture log;
    AIStringList list;
    list.append("100% done %s %n", -1); // format characters in a line are text, not directives
    list.append("second", -1);
    aiLogStringList(2, list);
    aiLogStringList(2, nullptr);
    ASSERT_EQ(log.m_lines.size(), 2u);
    EXPECT_EQ(log.m_lines[0].text, "100% done %s %n");
    EXPECT_EQ(log.m_lines[1].level, 2);
}

TEST(TNLog, CapturesNestAndRestoreTheSinkBefore) {
    TNLogSink* before = aiGetLogSink();
    {
        TNLogCapture outer;
        {
            TNLogCapture inner;
            aiLogMessage(0, "inner");
            EXPECT_EQ(inner.m_lines.size(), 1u);
        }
        aiLogMessage(0, "outer");
        EXPECT_EQ(outer.m_lines.size(), 1u);
        EXPECT_EQ(aiGetLogSink(), &outer);
    }
    EXPECT_EQ(aiGetLogSink(), before);
}
