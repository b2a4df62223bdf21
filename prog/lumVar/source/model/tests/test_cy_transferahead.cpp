/*
 * Checks that reading a project's embedded transfer text ahead of time gives the same result as
 * reading it directly. The fixture generates a project in memory, parses it and keeps the transfer
 * text as the parser returns it. Each test then builds a CYTransferAhead from project text and
 * offers take() the text that a parse found. Equal texts hand over the data, the reason, the read
 * result and the log lines, once; otherwise the outputs stay as they were and the caller has to
 * read for itself. Log output goes to a capturing target, so the tests can compare it line by
 * line.
 */
#include "model/cy_transferahead.h"

#include "ai_stringbuffer.h"
#include "ai_xmldom.h"
#include "model/cy_lvbfile.h"
#include "model/cy_projectxml.h"
#include "model/cy_transfer.h"
#include "model/tests/cy_project_fixture.h"

#include <gtest/gtest.h>

#include <wx/init.h>
#include <wx/log.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Stores each record's text and does not call the base class, so nothing is displayed and two
// reads can be compared by their lists of lines.
class CapturingLog : public wxLog {
public:
    std::vector<std::string> texts;

protected:
    void DoLogRecord(wxLogLevel, const wxString& msg, const wxLogRecordInfo&) override {
        texts.push_back(std::string(msg.mb_str(wxConvISO8859_1)));
    }
};

class TransferAhead : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(wxInitialize());
        // The former target is kept for TearDown. The log system holds a bare pointer to capture,
        // a member of the fixture, so it has to be replaced before the fixture is destroyed.
        previous = wxLog::SetActiveTarget(&capture);
        // Declared before the model, which points to it, so it is destroyed after the model.
        CYTestHistory history;
        CYCumulData model;
        model.m_history = &history;
        cyMakeGeneratedProject(model, 12, 3, 2);
        text = cyProjectText(model);
        AIStringBufferCont container;
        container.appendLine(text.data(), text.size());
        document.reset(parseAIXmlDomContainer(&container, nullptr, cyLogXmlError, nullptr));
        const AIXmlDomTag* root = document ? document->findChildTag(kCyProjectRoot, nullptr) : nullptr;
        const AIXmlDomTag* transfer = root ? root->findChildTag("TransferFile", nullptr) : nullptr;
        // Makes sure that the transfer element starts with a text node before its text is taken;
        // otherwise the tests would have nothing to compare.
        ASSERT_TRUE(transfer && transfer->firstChild && transfer->firstChild->m_type == AIXML_DOM_TEXT_NODE);
        transferText = transfer->firstChild->text();
    }
    void TearDown() override {
        // Undone in the reverse order of SetUp: first the log target, then the library. The call
        // to wxUninitialize pairs with the wxInitialize there.
        wxLog::SetActiveTarget(previous);
        wxUninitialize();
    }

    CapturingLog capture;
    wxLog* previous = nullptr;
    std::string text;
    std::unique_ptr<AIXmlDomTag> document;
    std::string transferText; // as the project's parse holds it
};

} // namespace

// The read ahead answers what the open's own read of the transfer text answers, and its log lines come when it is
// taken, as the open's would.
TEST_F(TransferAhead, IsTakenWhereItReadTheSameText) {
    AIStringBufferCont container;
    container.appendLine(transferText.data(), transferText.size());
    std::unique_ptr<AIXmlDomTag> parsed(parseAIXmlDomContainer(&container, nullptr, cyLogXmlError, nullptr));
    ASSERT_TRUE(parsed);
    // Drops what parsing may have logged, so that directLines holds the lines of the direct read
    // alone.
    capture.texts.clear();
    CYTransferData direct;
    AIString directReason;
    const int directRead = cyReadTransferData(direct, parsed.get(), &directReason);
    const std::vector<std::string> directLines = capture.texts;
    // If the direct read logged nothing, the later comparison of log lines would prove nothing.
    ASSERT_FALSE(directLines.empty());
    capture.texts.clear();

    CYTransferAhead ahead(text);
    CYTransferData data;
    AIString reason;
    int read = 1;
    ASSERT_EQ(ahead.take(transferText.data(), transferText.size(), data, reason, read, nullptr), CYTransferAhead_Taken);
    EXPECT_EQ(read, directRead);
    EXPECT_STREQ(reason.text(), directReason.text());
    EXPECT_EQ(capture.texts, directLines);
    // Fatal because the loop below tests only the end of the first list and moves the second
    // iterator along with it.
    ASSERT_EQ(data.bridges.count(), direct.bridges.count());
    for (auto a = data.bridges.begin(), b = direct.bridges.begin(); a != data.bridges.end(); ++a, ++b) {
        EXPECT_STREQ((*a).m_name.text(), (*b).m_name.text());
        EXPECT_EQ((*a).m_segInfos.count(), (*b).m_segInfos.count());
    }
    EXPECT_STREQ(data.version.text(), direct.version.text());
    EXPECT_STREQ(data.projName.text(), direct.projName.text());
    // The text it read is the project's to keep, byte for byte.
    AIString kept("former");
    ASSERT_TRUE(ahead.takeText(kept));
    // Built with the explicit length, so the comparison does not stop at a zero byte.
    EXPECT_EQ(std::string(kept.text(), static_cast<size_t>(kept.getLength())), transferText);
    // Once only.
    EXPECT_EQ(ahead.take(transferText.data(), transferText.size(), data, reason, read, nullptr),
              CYTransferAhead_NotTaken);
    EXPECT_FALSE(ahead.takeText(kept));
}

// Where the text read ahead is not the one the parse found, or there is none, the caller reads it itself and
// nothing of the read ahead is logged.
TEST_F(TransferAhead, OtherTextsAreLeftToTheCaller) {
    // Same length as the real text with only the last character replaced, so a comparison of
    // lengths or of the beginnings would not notice the difference.
    const std::string other = transferText.substr(0, transferText.size() - 1) + "x";
    // Project is the text given to the read ahead, found the one later offered to take(). The
    // first two cases vary found and keep the project intact; the others change the project so
    // that the element is missing, empty, cut off or has a '>' inside an attribute value.
    struct Case {
        const char* name;
        std::string project;
        std::string found;
    } cases[] = {
        {"another text", text, other},
        {"a shorter text", text, transferText.substr(1)},
        {"no transfer element", "<TazuLumVarLin Version='1'><General/></TazuLumVarLin>", transferText},
        {"an empty transfer element", "<TazuLumVarLin><TransferFile FileName='a'/></TazuLumVarLin>", transferText},
        {"the file ends in the start tag", text.substr(0, text.find("<TransferFile") + 14), transferText},
        {"the file ends in the text", text.substr(0, text.find("<TransferFile") + 400), transferText},
        {"a raw '>' in an attribute",
         "<TazuLumVarLin><TransferFile FileName='a>b'>" + transferText.substr(0, 10) +
             "</TransferFile></TazuLumVarLin>",
         transferText.substr(0, 10)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        capture.texts.clear();
        CYTransferAhead ahead(c.project);
        CYTransferData data;
        AIString reason;
        int read = 1;
        EXPECT_EQ(ahead.take(c.found.data(), c.found.size(), data, reason, read, nullptr), CYTransferAhead_NotTaken);
        // Still the value set before the call: a refused take leaves read alone, and the checks
        // around this one show the same for the bridge list and the log.
        EXPECT_EQ(read, 1);
        EXPECT_EQ(data.bridges.count(), 0);
        EXPECT_TRUE(capture.texts.empty());
        AIString kept("former");
        EXPECT_FALSE(ahead.takeText(kept));
        EXPECT_STREQ(kept.text(), "former");
    }
    // Left without a take, the read stops and its thread ends with it.
    { CYTransferAhead unused(text); }
}
