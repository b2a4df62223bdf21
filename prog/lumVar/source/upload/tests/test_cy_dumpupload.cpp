// Upload rounds over a queue in a temporary XDG_DATA_HOME against the local HTTPS service.
#include "ai_xmlwrite.h"
#include "model/cy_dumpqueue.h"
#include "model/tests/cy_queuehome.h"
#include "model/tests/cy_transfer_fixture.h"
#include "upload/cy_dumpupload.h"
#include "upload/tests/https_testservice.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

typedef std::vector<std::string> Names;

// Gives a test its own queue and puts back the two process-wide settings it changes, the upload
// service and the XML indent, so that no test depends on the one before it.
class UploadTest : public ::testing::Test {
protected:
    void SetUp() override {
        cySetDumpService(CYDumpService());
        // The body expected in the first upload test counts on this indent: the line feed before
        // <A/> is dropped on upload, the single space stays.
        setAIXmlWriteIndent(1, 0);
    }
    void TearDown() override {
        setAIXmlWriteIndent(4, 0);
        cySetDumpService(CYDumpService());
    }
    std::string queue() const { return m_home.queue(); }
    std::string rejected() const { return queue() + "/rejected"; }
    // The name may contain a folder, as in "rejected/castReportDump1.xml"; missing folders are
    // made first. Binary mode writes the bytes just as the test gives them.
    void put(const std::string& name, const std::string& content) {
        fs::create_directories(fs::path(queue() + "/" + name).parent_path());
        std::ofstream(queue() + "/" + name, std::ios::binary) << content;
    }
    // The plain files of a folder, by name.
    static Names files(const std::string& folder) {
        // A folder that does not exist gives an empty list, so "nothing was set aside" needs no
        // case of its own. Subfolders are left out, so rejected/ does not show up among the
        // queue's files. The names are sorted because a directory is read in no fixed order.
        Names names;
        if (fs::is_directory(folder))
            for (const auto& entry : fs::directory_iterator(folder))
                if (entry.is_regular_file())
                    names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    // Short limits: the waits the cases stage end within a few seconds. `shortLimits` false keeps the program's.
    static void useService(const std::string& address, bool shortLimits = true) {
        // Starts from the struct's defaults, so without the short limits all three stay at 10 s.
        CYDumpService service;
        service.m_address = address.c_str();
        service.m_key = "test-key";
        service.m_caFile = httpsTrustedCa().c_str();
        if (shortLimits) {
            // Two of these numbers come back in the expected texts: 1 s for a handshake that is
            // never answered, 3 s for a request that is never answered.
            service.m_connectTimeoutSec = 1;
            service.m_lowSpeedTimeSec = 1;
            service.m_totalTimeoutSec = 3;
        }
        cySetDumpService(service);
    }

    CYQueueHome m_home;
};

TEST(DumpUploadBody, EscapedAsJsonWithLineFeedsAndTabsRemoved) {
    // A line feed or tab is dropped, not escaped, so "<a" and "b" close up to "<ab". Single quotes
    // need no escape in JSON and stay.
    EXPECT_STREQ(cyDumpUploadBody("<a\tb='x'>\n</a>").text(), "{\n    \"xml\": \"<ab='x'></a>\"\n}");
    EXPECT_STREQ(cyDumpUploadBody("C:\\dir \"q\"\r\n\xE4\x01").text(),
                 "{\n    \"xml\": \"C:\\\\dir \\\"q\\\"\\u000d\\u00e4\\u0001\"\n}");
}

TEST_F(UploadTest, EachQueueFileIsPostedAndDeletedOnceTheServiceTookIt) {
    {
        SCOPED_TRACE("no queue folder, an empty queue, no address or key");
        EXPECT_EQ(passAllCastedToCloud(), CYDumpUpload_NoFolder);
        fs::create_directories(queue());
        // The round looks at the files before it looks at the settings: an empty queue is Ok even
        // though no service is set, and it takes a waiting file to get NotConfigured.
        EXPECT_EQ(passAllCastedToCloud(), CYDumpUpload_Ok) << "an empty queue";
        put("castReportDump1.xml", "<TAZULumVarDataDump ProjName='P'/>");
        const CYDumpRound round = cyUploadDumpQueue();
        EXPECT_EQ(round.result, CYDumpUpload_NotConfigured);
        EXPECT_EQ(files(queue()), Names{"castReportDump1.xml"});
    }
    // castReportDump1.xml is still queued from the round without a service, so the next round
    // finds three queue files: 1, 2 and 3.
    HttpsTestService service("trusted", {"200 OK"});
    useService(service.address());
    put("castReportDump2.xml", "<TAZULumVarDataDump Text='C:\\x &quot;q&quot; \xE4'>\n <A/>\n</TAZULumVarDataDump>");
    put("castReportDump3.xml", "<broken");
    // This name and "04" below are not queue file names: the round neither sends nor counts them.
    put("castReportDump_old.txt", "<TAZULumVarDataDump/>");
    put("castReportDump04.xml", "<TAZULumVarDataDump/>");
    const CYDumpRound round = cyUploadDumpQueue();
    // File 1 is sent, 2 is sent, 3 does not parse and is skipped. The count of waiting files goes
    // from 3 to 1, and the result keeps the mark of the bad file whatever is sent besides it.
    EXPECT_EQ(round.result, CYDumpUpload_Unparsable);
    EXPECT_EQ(round.sent, 2);
    EXPECT_EQ(round.waiting, 1);
    // A file that does not parse sets no reason, since the round did not stop early; the status
    // therefore counts files instead of saying that the upload failed.
    EXPECT_STREQ(cyDumpRoundStatus(round).text(), "1 casting report waiting for upload");
    EXPECT_EQ(files(queue()), (Names{"castReportDump04.xml", "castReportDump3.xml", "castReportDump_old.txt"}))
        << "the file that does not parse waits for a person; the others are not queue files";
    const Names requests = service.requests();
    // An ASSERT, because the lines below index both requests.
    ASSERT_EQ(requests.size(), 2u);
    // rfind with position 0 can match at the start alone, so this checks how the request begins.
    EXPECT_EQ(requests[0].rfind("POST /api/interface/import HTTP/1.1\r\n", 0), 0u);
    EXPECT_NE(requests[0].find("\r\nContent-Type: application/json\r\n"), std::string::npos);
    EXPECT_NE(requests[0].find("\r\ntazu-key: test-key\r\n"), std::string::npos);
    // The lowest number goes first, so the second request carries castReportDump2.xml. Its body
    // starts after the four characters of the blank line.
    const std::string body = requests[1].substr(requests[1].find("\r\n\r\n") + 4);
    // The backslash is doubled for JSON. The quotes inside the attribute are still &quot; entities
    // in the written XML, so there is nothing to escape in them.
    EXPECT_EQ(
        body,
        "{\n    \"xml\": \"<TAZULumVarDataDump Text='C:\\\\x &quot;q&quot; \\u00e4'> <A/></TAZULumVarDataDump>\"\n}");
}

// Two queued files, one round: what the service answers decides which file is sent, set aside or kept in order.
TEST_F(UploadTest, ARoundKeepsInOrderWhatMaySucceedLaterAndSetsAsideWhatCannot) {
    // Both files still queued: the outcome whenever the first answer already ends the round.
    const char* untilLater = "castReportDump1.xml|castReportDump2.xml";
    struct Case {
        const char* what;
        const char* scheme;               // before "127.0.0.1:<port>"
        std::vector<std::string> replies; // empty: nobody listens
        int result;
        const char* queued;   // files left in the queue, '|' between them
        const char* rejected; // files in rejected/
        size_t requests;
        const char* status; // '@': the service's host and port
    };
    // clang-format off
    const Case cases[] = {
        {"both taken", "", {"201 Created"}, CYDumpUpload_Ok, "", "", 2, "No casting reports waiting for upload"},
        {"the service fails", "https://", {"500 Internal Server Error"}, CYDumpUpload_Failed, untilLater, "", 1,
         "Upload failed: HTTP status 500"},
        {"the service asks to try later", "https://", {"429 Too Many Requests"}, CYDumpUpload_Failed, untilLater, "",
         1, "Upload failed: HTTP status 429"},
        {"the service timed out reading", "https://", {"408 Request Timeout"}, CYDumpUpload_Failed, untilLater, "", 1,
         "Upload failed: HTTP status 408"},
        {"a redirect is not followed", "https://", {"302 Found\r\nLocation: https://127.0.0.1:1/elsewhere"},
         CYDumpUpload_Failed, untilLater, "", 1, "Upload failed: HTTP status 302"},
        {"a refused file is set aside and the next one sent", "https://", {"400 Bad Request", "200 OK"},
         CYDumpUpload_Rejected, "", "castReportDump1.xml", 2,
         "No casting reports waiting for upload; 1 refused, set aside in rejected/"},
        {"a refused file is set aside, the next one fails", "https://", {"403 Forbidden", "503 Service Unavailable"},
         CYDumpUpload_Failed, "castReportDump2.xml", "castReportDump1.xml", 2,
         "Upload failed: HTTP status 503; 1 refused, set aside in rejected/"},
        {"the service stops sending: the low-speed limit ends the transfer and the round", "https://", {kHttpsStall},
         CYDumpUpload_Failed, untilLater, "", 1, "Upload failed: Timeout was reached (no answer from @ within 3 s)"},
        {"the handshake is never answered", "https://", {kHttpsSilent}, CYDumpUpload_Failed, untilLater, "", 0,
         "Upload failed: Timeout was reached (no answer from @ within 1 s)"},
        {"nobody listens", "https://", {}, CYDumpUpload_Failed, untilLater, "", 0,
         "Upload failed: Couldn't connect to server (no service listens at @)"},
        {"http would send the key in clear text", "http://", {"200 OK"}, CYDumpUpload_NotHttps, untilLater, "", 0,
         "Upload failed: the service address is not https"},
        {"neither does another scheme", "ftp://", {"200 OK"}, CYDumpUpload_NotHttps, untilLater, "", 0,
         "Upload failed: the service address is not https"},
        {"the scheme in capitals", "HTTPS://", {"200 OK"}, CYDumpUpload_Ok, "", "", 2,
         "No casting reports waiting for upload"},
    };
    // clang-format on
    const auto names = [](const char* list) {
        // Splits at '|': "a|b" gives a and b, and an empty string gives an empty list, which is
        // how a case says that no file is there.
        Names out;
        for (std::string rest = list; !rest.empty();) {
            const size_t bar = rest.find('|');
            out.push_back(rest.substr(0, bar));
            rest = bar == std::string::npos ? "" : rest.substr(bar + 1);
        }
        return out;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // rejected/ lies inside the queue folder, so this clears what the case before set aside as
        // well.
        fs::remove_all(queue());
        put("castReportDump1.xml", "<TAZULumVarDataDump N='1'/>");
        put("castReportDump2.xml", "<TAZULumVarDataDump N='2'/>");
        std::unique_ptr<HttpsTestService> service;
        // A case without replies starts no service, and its address then names a port that refuses
        // connections.
        if (!c.replies.empty())
            service.reset(new HttpsTestService("trusted", c.replies));
        const std::string host = "127.0.0.1:" + std::to_string(service ? service->port() : httpsRefusingPort());
        const std::string address = c.scheme + host;
        useService(address);
        CYTestLogCapture log;
        const CYDumpRound round = cyUploadDumpQueue();
        EXPECT_EQ(round.result, c.result);
        EXPECT_EQ(files(queue()), names(c.queued));
        EXPECT_EQ(files(rejected()), names(c.rejected));
        // The service stores a request once it has read it: a stalled request counts as 1, a
        // handshake left unanswered as 0.
        EXPECT_EQ(service ? service->requests().size() : 0u, c.requests);
        std::string status = c.status;
        // The port differs from run to run, so the expected text takes the host and port in here.
        // They stand without the scheme, as the upload's messages show them.
        if (status.find('@') != std::string::npos)
            status.replace(status.find('@'), 1, host);
        EXPECT_EQ(cyDumpRoundStatus(round).text(), status);
        if (c.result == CYDumpUpload_NotHttps) {
            // An ASSERT, because the next line reads the first log line. That line quotes the
            // address as it was set, scheme included, and counts both files as still queued.
            ASSERT_EQ(log.lines.size(), 1u) << "one line says why nothing was sent";
            EXPECT_EQ(log.lines[0], "Casting-report upload refused: '" + address +
                                        "' is not an https address, the key would go unencrypted; 2 casting "
                                        "report(s) stay queued");
        }
        if (*c.rejected) {
            // Just the first digit of the status is compared, so the same check fits the 400 case
            // and the 403 case.
            EXPECT_TRUE(log.contains("'" + queue() + "/castReportDump1.xml' refused with HTTP status 4"));
            EXPECT_TRUE(log.contains("set aside as '" + rejected() + "/castReportDump1.xml'"));
        }
        service.reset();
    }
}

// With the program's limits, a service that reads the request and never answers ends the round at the total
// limit, 10 s, as the transfer's own reason says: the low-speed limit alone, whose speed libcurl averages over several seconds, let it run past 16 s.
TEST_F(UploadTest, AServiceThatNeverAnswersHoldsTheRoundTenSecondsAtMost) {
    put("castReportDump1.xml", "<TAZULumVarDataDump N='1'/>");
    // The second file is there to show that the round does not go on to it: tried as well, it
    // would take another 10 s and leave a second request.
    put("castReportDump2.xml", "<TAZULumVarDataDump N='2'/>");
    HttpsTestService service("trusted", {kHttpsStall});
    useService(service.address(), false);
    const CYDumpRound round = cyUploadDumpQueue();
    EXPECT_EQ(round.result, CYDumpUpload_Failed);
    // The text says "no answer" because not even a status line came back; with a status it would
    // say that the answer did not end. The seconds are the transfer's measured time as a whole
    // number.
    EXPECT_EQ(round.reason.text(),
              "Timeout was reached (no answer from 127.0.0.1:" + std::to_string(service.port()) + " within 10 s)");
    // The service stores the request before it stalls, so exactly one shows that the first file
    // did reach it.
    EXPECT_EQ(service.requests().size(), 1u) << "the round stops at the first dump";
    EXPECT_EQ(files(queue()), (Names{"castReportDump1.xml", "castReportDump2.xml"}));
}

// A certificate the settings do not trust, or a CA file that cannot be read, says which setting to look at.
TEST_F(UploadTest, ACertificateFailureNamesTheSettingToMend) {
    struct Case {
        const char* what;
        const char* caFile; // "@": the trusted certificate
        const char* status;
    };
    const Case cases[] = {
        {"no CA file", "",
         "Upload failed: SSL peer certificate or SSH remote key was not OK (the server's certificate is not trusted: "
         "set UploadCaFile)"},
        {"a CA file that does not vouch for it", "@",
         "Upload failed: SSL peer certificate or SSH remote key was not OK (the server's certificate is trusted "
         "neither by UploadCaFile nor by the system)"},
        {"a CA file that is missing", "/nonexistent/ca.pem",
         "Upload failed: Problem with the SSL CA cert (path? access rights?) (UploadCaFile '/nonexistent/ca.pem' "
         "cannot be read as certificates)"},
    };
    // The reply is 200 OK on purpose: if a case accepted the certificate, the file would be sent
    // and deleted, and the checks on the result and the queue would fail.
    HttpsTestService service("untrusted", {"200 OK"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(queue());
        put("castReportDump1.xml", "<TAZULumVarDataDump/>");
        // The program's limits: loading the system's certificates alone can take a second under the sanitizers.
        useService(service.address(), false);
        // A copy of the settings just made, so that the CA file is all that differs between the
        // cases.
        CYDumpService settings = cyDumpService();
        settings.m_caFile = std::string(c.caFile) == "@" ? httpsTrustedCa().c_str() : c.caFile;
        cySetDumpService(settings);
        CYTestLogCapture log;
        const CYDumpRound round = cyUploadDumpQueue();
        EXPECT_EQ(round.result, CYDumpUpload_Failed);
        EXPECT_STREQ(cyDumpRoundStatus(round).text(), c.status);
        // Skips the 15 characters of "Upload failed: ", which the status bar's text has and the
        // log line does not; the reason after them must be the same in both.
        EXPECT_TRUE(log.contains(std::string("castReportDump1.xml' not sent: ") + (c.status + 15))) << "the log too";
        EXPECT_EQ(files(queue()), Names{"castReportDump1.xml"});
    }
}

// A refused file never replaces one set aside before, and stays queued when it cannot be set aside.
TEST_F(UploadTest, ARefusedFileReplacesNothingInRejected) {
    struct Case {
        const char* what;
        std::vector<std::string> before; // files of rejected/; "" makes rejected/ a plain file
        int result;
        Names queued;
        Names rejected;
    };
    // In the second case castReportDump1.xml and castReportDump1-2.xml are taken, so the refused
    // file gets "-3". The expected lists are in sorted order, where '-' comes before '.', so
    // "castReportDump1-2.xml" stands ahead of "castReportDump1.xml".
    const Case cases[] = {
        {"the first one refused", {}, CYDumpUpload_Rejected, {}, {"castReportDump1.xml"}},
        {"an earlier one of that number lies there",
         {"castReportDump1.xml", "castReportDump1-2.xml"},
         CYDumpUpload_Rejected,
         {},
         {"castReportDump1-2.xml", "castReportDump1-3.xml", "castReportDump1.xml"}},
        {"rejected/ cannot be made", {""}, CYDumpUpload_Failed, {"castReportDump1.xml", "rejected"}, {}},
    };
    // The single reply repeats, so one service refuses the file in each case. 404 is among the 4xx
    // answers that count as final.
    HttpsTestService service("trusted", {"404 Not Found"});
    useService(service.address());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(queue());
        // Each earlier file holds its own name as content, so one that was replaced would show
        // below. An empty name puts a plain file where the folder should be: mkdir then fails and
        // the refused file cannot be moved.
        for (const std::string& name : c.before)
            put(name.empty() ? "rejected" : "rejected/" + name, "earlier " + name);
        put("castReportDump1.xml", "<TAZULumVarDataDump/>");
        const CYDumpRound round = cyUploadDumpQueue();
        EXPECT_EQ(round.result, c.result);
        EXPECT_EQ(files(queue()), c.queued);
        // With a plain file called rejected there is no folder to list, so the list is empty and
        // the file itself appears in the queue's list above.
        EXPECT_EQ(files(rejected()), c.rejected);
        for (const std::string& name : c.before)
            if (!name.empty()) {
                std::ifstream in(rejected() + "/" + name);
                std::string text;
                std::getline(in, text);
                EXPECT_EQ(text, "earlier " + name);
            }
        // The refusal itself leaves no reason in the round; this one comes from the failed move,
        // which ends the round with the file still queued.
        if (c.result == CYDumpUpload_Failed) {
            EXPECT_STREQ(cyDumpRoundStatus(round).text(),
                         "Upload failed: a refused casting report could not be set aside");
        }
    }
}

} // namespace
