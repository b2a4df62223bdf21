/*
 * Checks what reaches the wxLog target through the two log functions: level, text, source
 * location, truncation and 8-bit characters. The fixture makes a capturing target active for each
 * test, so a log call becomes an entry in its records. The last test sends lines through a hold on
 * a worker thread and logs them later from the test's thread.
 */
#include "model/castyardlog.h"

#include "ai_apphooks.h"

#include <gtest/gtest.h>

#include <wx/init.h>
#include <wx/log.h>

#include <string>
#include <thread>
#include <vector>

namespace {

struct Captured {
    wxLogLevel level;
    std::string text;
    std::string file;
    int line;
    std::string function;
};

class CapturingLog : public wxLog {
public:
    std::vector<Captured> records;

protected:
    void DoLogRecord(wxLogLevel level, const wxString& msg, const wxLogRecordInfo& info) override {
        // The location pointers may be null, which std::string must not be built from, so null
        // becomes an empty string. Latin-1 conversion gives one byte per character, which the
        // 8-bit and length tests compare.
        records.push_back({level, std::string(msg.mb_str(wxConvISO8859_1)), info.filename ? info.filename : "",
                           info.line, info.func ? info.func : ""});
    }
};

class LogTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(wxInitialize());
        previous = wxLog::SetActiveTarget(&capture);
        previousLevel = wxLog::GetLogLevel();
        wxLog::SetLogLevel(wxLOG_Max);
    }
    void TearDown() override {
        // The old target must be active again before the fixture, and the capture object in it, is
        // destroyed; otherwise wxLog would keep a dangling pointer.
        wxLog::SetActiveTarget(previous);
        wxLog::SetLogLevel(previousLevel);
        wxUninitialize();
    }

    CapturingLog capture;
    wxLog* previous = nullptr;
    wxLogLevel previousLevel = wxLOG_Max;
};

} // namespace

TEST_F(LogTest, RecordsCarryTheLogUnitsOwnLocation) {
    cyLog("segment %s cast, %d points", "S12", 14);
    aiLog("AiFrame::openFromFile error: %s", "no file");
    ASSERT_EQ(capture.records.size(), 2u);
    EXPECT_EQ(capture.records[0].level, wxLOG_Message);
    EXPECT_EQ(capture.records[0].text, "segment S12 cast, 14 points");
    EXPECT_EQ(capture.records[0].file, "prog/lumVar/source/castyardlog");
    // This is a fixed location reported by cyLog, not the line of the call above. The held-line
    // test expects the same number, so both change together.
    EXPECT_EQ(capture.records[0].line, 18);
    EXPECT_EQ(capture.records[0].function, "cyLog");
    EXPECT_EQ(capture.records[1].level, wxLOG_Message);
    EXPECT_EQ(capture.records[1].text, "AiFrame::openFromFile error: no file");
    EXPECT_EQ(capture.records[1].function, "aiLog");
    EXPECT_NE(capture.records[1].file.find("ai_log"), std::string::npos);
}

TEST_F(LogTest, PercentInAnArgumentStaysLiteral) {
    cyLog("name '%s'", "Seg 100%d %s");
    aiLog("path %s", "C:/data/50%_done.lvb");
    ASSERT_EQ(capture.records.size(), 2u);
    EXPECT_EQ(capture.records[0].text, "name 'Seg 100%d %s'");
    EXPECT_EQ(capture.records[1].text, "path C:/data/50%_done.lvb");
}

TEST_F(LogTest, LevelBelowMessageLogsNothing) {
    wxLog::SetLogLevel(wxLOG_Warning);
    cyLog("not shown");
    aiLog("not shown either");
    EXPECT_TRUE(capture.records.empty());
}

TEST_F(LogTest, LongMessagesAreCutAtTheBound) {
    std::string longText(200000, 'a');
    // Index size - 2 is the last one kept because the final byte of the buffer goes to the
    // terminator; the text is therefore size - 1 long and ends in this 'b'.
    longText[kCyLogBufferSize - 2] = 'b'; // the last byte that fits
    cyLog("%s", longText.c_str());
    aiLog("x%s", longText.c_str());
    ASSERT_EQ(capture.records.size(), 2u);
    EXPECT_EQ(capture.records[0].text.size(), static_cast<size_t>(kCyLogBufferSize - 1));
    EXPECT_EQ(capture.records[0].text.back(), 'b');
    EXPECT_EQ(capture.records[1].text.size(), static_cast<size_t>(kCyLogBufferSize - 1));
}

TEST_F(LogTest, EightBitTextsArriveWhole) {
    // The literal is split because 'c' is a hex digit and would otherwise be read as part of the
    // \xfc escape.
    cyLog("Segment '%s'", "Br\xfc"
                          "cke \xc4");
    ASSERT_EQ(capture.records.size(), 1u);
    EXPECT_EQ(capture.records[0].text, "Segment 'Br\xfc"
                                       "cke \xc4'");
}

// Work done on a thread of its own for another holds its lines: they reach the log when the other thread logs them,
// in their order, as the records a direct call makes; the log level is asked then.
TEST_F(LogTest, HeldLinesAreLoggedByTheThreadThatTakesThem) {
    CYHeldLog held;
    std::thread worker([&] {
        CYLogHold hold(held);
        cyLog("first %d", 1);
        aiLog("second %s", "two");
    });
    // Joining first ends the hold's scope and makes the worker's writes to held visible here.
    // Nothing has been logged by then.
    worker.join();
    EXPECT_TRUE(capture.records.empty());
    // This direct line comes before the held ones are released, so it takes record 0 and the held
    // lines follow as 1 and 2.
    cyLog("after the hold");
    cyLogHeld(held);
    ASSERT_EQ(capture.records.size(), 3u);
    EXPECT_EQ(capture.records[1].text, "first 1");
    EXPECT_EQ(capture.records[1].file, "prog/lumVar/source/castyardlog");
    EXPECT_EQ(capture.records[1].line, 18);
    EXPECT_EQ(capture.records[1].function, "cyLog");
    EXPECT_EQ(capture.records[2].text, "second two");
    EXPECT_EQ(capture.records[2].function, "aiLog");
    capture.records.clear();
    wxLog::SetLogLevel(wxLOG_Warning);
    cyLogHeld(held);
    EXPECT_TRUE(capture.records.empty());
}
