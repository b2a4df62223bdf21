// The casting-report upload as lumVar starts it: the service comes from the settings in a temporary
// XDG_CONFIG_HOME, the dumps of a segment of the sample go to a local HTTPS service on 127.0.0.1 whose self-signed
// certificate the settings trust (verification stays on), and the queue keeps what the service did not take.
#include "ai_regkey.h"
#include "frame/ai_controlarea.h"
#include "frame/ai_frame.h"
#include "frame/lv_dumpsender.h"
#include "frame/lv_settings.h"
#include "frame/tests/lv_frametest.h"
#include "model/cy_dump.h"
#include "model/cy_dumpqueue.h"
#include "model/cy_finsegment.h"
#include "model/cy_report.h"
#include "shared/ai_logframe.h"
#include "upload/cy_dumpupload.h"
#include "upload/tests/https_testservice.h"
#include "vt_test_files.h"

#include <gtest/gtest.h>
#include <wx/log.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

class UploadTest : public LvFrameTest {
protected:
    UploadTest() { m_startSize = wxSize(1250, 800); }
    void SetUp() override {
        LvFrameTest::SetUp();
        fs::remove_all(cyDumpQueueFolder().text());
        // Three seconds end a transfer, so that the stalled service's case stays short.
        CYDumpService service = cyDumpService();
        service.m_totalTimeoutSec = 3;
        cySetDumpService(service);
    }
    // The settings as a yard would set them; an empty host leaves UploadHost out.
    void writeSettings(const std::string& host, const char* caName = "trusted") {
        AiRegKey key(kLumVarRegKey);
        key.create();
        if (host.empty())
            key.deleteValue("UploadHost");
        else
            key.setString("UploadHost", host.c_str());
        key.setString("UploadKey", "yard-key-1");
        key.setString("UploadCaFile", httpsTestdata(std::string("lumvar/upload/") + caName + ".pem").c_str());
    }
    // Starts lumVar's frame on the sample with its first sequence chosen.
    void start() {
        ASSERT_TRUE(openSample());
        ASSERT_NE(frame()->controlPane()->currentSegment(), nullptr);
    }
    // The casting-report dump of the control area's current segment, as an accepted as-cast step makes it.
    void dumpCurrentSegment() {
        CYCastReport report;
        frame()->model().dumpAsCastToServer(frame()->controlPane()->currentSegment(), report, CYDumpKind_CastingReport);
    }
    // The files of the queue folder, or of its subfolder, by name.
    std::vector<std::string> queued(const std::string& subfolder = "") {
        const std::string folder = cyDumpQueueFolder().text() + subfolder;
        std::vector<std::string> names;
        if (fs::is_directory(folder))
            for (const auto& entry : fs::directory_iterator(folder))
                if (entry.is_regular_file())
                    names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    std::string statusText() { return frame()->GetStatusBar()->GetStatusText(kLvUploadStatusField).ToStdString(); }
    std::string log() {
        wxLog::FlushActive();
        return frame()->logFrame()->textCtrl()->GetValue().ToStdString();
    }
    static int count(const std::string& text, const std::string& part) {
        int n = 0;
        for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
            ++n;
        return n;
    }
};

} // namespace

// One dump (after an earlier one, where a case queues it) goes to the service the settings name. 2xx takes it out
// of the queue; a 4xx other than 408 and 429 sets it aside and the next one goes; HTTP 500, a refused connection, a
// certificate the settings do not trust, a service that stops sending and an http address keep every dump. The
// status bar tells the queue's state or why the upload failed, and the busy cursor shows while the service works.
TEST_F(UploadTest, TheServiceOfTheSettingsGetsTheDumpAndOnlyItsSuccessEmptiesTheQueue) {
    typedef std::vector<std::string> Names;
    const Names mine{"castReportDump1.xml"};
    const Names both{"castReportDump1.xml", "castReportDump2.xml"};
    struct Case {
        const char* what;
        const char* serverCertificate; // null: nobody listens
        std::vector<std::string> replies;
        const char* scheme;
        bool earlier;    // a dump waits in the queue already
        bool writeFails; // the dump's file cannot be written
        Names queued;
        Names rejected;
        size_t requests;
        int returns;        // what the log says the upload returned; 1: no upload
        const char* why;    // in the log
        const char* status; // '@': the dump's file; '%': the service's host and port
    };
    // clang-format off
    const Case cases[] = {
        {"the service takes it", "trusted", {"200 OK"}, "", false, false, {}, {}, 1, 0, "",
         "No casting reports waiting for upload"},
        {"the service answers 500", "trusted", {"500 Internal Server Error"}, "", false, false, mine, {}, 1, -3,
         "refused with HTTP status 500", "Upload failed: HTTP status 500"},
        {"nobody listens", nullptr, {}, "", false, false, mine, {}, 0, -3, "not sent: Couldn't connect to server",
         "Upload failed: Couldn't connect to server (no service listens at %)"},
        {"the certificate is not the one the settings trust", "untrusted", {"200 OK"}, "", false, false, mine, {}, 0,
         -3, "not sent: SSL peer certificate",
         "Upload failed: SSL peer certificate or SSH remote key was not OK (the server's certificate is trusted "
         "neither by UploadCaFile nor by the system)"},
        {"an http address would send the key in clear text", "trusted", {"200 OK"}, "http://", false, false, mine, {},
         0, -5, "is not an https address", "Upload failed: the service address is not https"},
        {"the earlier dump is refused for good, this one goes", "trusted", {"422 Unprocessable Entity", "200 OK"}, "",
         true, false, {}, mine, 2, -6, "refused with HTTP status 422",
         "No casting reports waiting for upload; 1 refused, set aside in rejected/"},
        {"the service stops sending", "trusted", {kHttpsStall}, "https://", true, false, both, {}, 1, -3,
         "not sent: Timeout was reached", "Upload failed: Timeout was reached (no answer from % within 3 s)"},
        {"the dump cannot be written", "trusted", {"200 OK"}, "", false, true, {}, {}, 0, 1,
         "dumpCastedToLocalDataDir with error!", "The casting report could not be written (File too large): @"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string folder = cyDumpQueueFolder().text();
        fs::remove_all(folder);
        if (c.earlier) {
            fs::create_directories(folder);
            std::ofstream(folder + "/castReportDump1.xml") << "<TAZULumVarDataDump ProjName='earlier'/>";
        }
        std::unique_ptr<HttpsTestService> service;
        if (c.serverCertificate)
            service.reset(new HttpsTestService(c.serverCertificate, c.replies));
        std::atomic<int> busyAtRequests{0};
        if (service)
            service->onRequest([&busyAtRequests]() { busyAtRequests += wxIsBusy() ? 1 : 0; });
        const std::string host = "127.0.0.1:" + std::to_string(service ? service->port() : httpsRefusingPort());
        const std::string address = c.scheme + host;
        writeSettings(address);
        start();
        EXPECT_STREQ(cyDumpService().m_address.text(), address.c_str());
        {
            std::unique_ptr<vtTest::FileSizeLimit> full(c.writeFails ? new vtTest::FileSizeLimit(64) : nullptr);
            dumpCurrentSegment();
        }
        EXPECT_FALSE(wxIsBusy());
        const std::vector<std::string> requests = service ? service->requests() : std::vector<std::string>();
        EXPECT_EQ(requests.size(), c.requests);
        EXPECT_EQ(busyAtRequests, static_cast<int>(requests.size())) << "the busy cursor shows while the service works";
        EXPECT_EQ(queued(), c.queued);
        EXPECT_EQ(queued("/rejected"), c.rejected);
        std::string status = c.status;
        if (status.find('@') != std::string::npos)
            status.replace(status.find('@'), 1, folder + "/castReportDump1.xml");
        if (status.find('%') != std::string::npos)
            status.replace(status.find('%'), 1, host);
        EXPECT_EQ(statusText(), status);
        // The field shows the whole reason, as the log has it.
        wxStatusBar* bar = frame()->GetStatusBar();
        wxRect field;
        ASSERT_TRUE(bar->GetFieldRect(kLvUploadStatusField, field));
        EXPECT_GE(field.width, bar->GetTextExtent(status).x) << status;
        const std::string text = log();
        if (c.returns != 1)
            EXPECT_EQ(count(text, "passAllCastedToCloud returns " + std::to_string(c.returns) + " "), 1) << text;
        else
            EXPECT_EQ(count(text, "passAllCastedToCloud returns"), 0) << text;
        EXPECT_NE(text.find(c.why), std::string::npos) << text;
        if (c.writeFails)
            EXPECT_EQ(count(text, status), 1) << text;
        if (c.returns == 0) {
            const std::string& request = requests.back();
            EXPECT_EQ(request.rfind("POST /api/interface/import HTTP/1.1\r\n", 0), 0u);
            EXPECT_NE(request.find("\r\nContent-Type: application/json\r\n"), std::string::npos);
            EXPECT_NE(request.find("\r\ntazu-key: yard-key-1\r\n"), std::string::npos);
            const std::string body = request.substr(request.find("\r\n\r\n") + 4);
            EXPECT_EQ(body.rfind("{\n    \"xml\": \"<TAZULumVarDataDump ProjName='SmallBridge'", 0), 0u) << body;
            EXPECT_EQ(body.find('\n', 3), body.size() - 2) << "no line end inside the dump text";
            EXPECT_EQ(body.substr(body.size() - 3), "\"\n}");
            EXPECT_NE(body.find("Type='Casting-Report'"), std::string::npos);
        }
        closeFrame();
    }
}

// Without a host the upload is off: the dumps stay queued, one line at start names the queue folder, no dump logs
// an error. A host set while lumVar runs applies to the next dump, which takes the queue along.
TEST_F(UploadTest, WithoutAHostTheDumpsWaitUntilTheSettingsNameOne) {
    writeSettings("");
    start();
    const std::string folder = cyDumpQueueFolder().text();
    EXPECT_EQ(folder, lvTestHome() + "/data/TazuLumVar");
    EXPECT_TRUE(cyDumpService().m_address.isEmpty());
    dumpCurrentSegment();
    dumpCurrentSegment();
    EXPECT_EQ(queued().size(), 2u);
    std::string text = log();
    EXPECT_NE(text.find("myLocalDir " + folder), std::string::npos) << text;
    EXPECT_EQ(count(text, "Casting-report upload off"), 1) << text;
    EXPECT_NE(text.find("dumps stay queued in " + folder), std::string::npos) << text;
    EXPECT_EQ(count(text, "passAllCastedToCloud"), 0) << text;
    EXPECT_EQ(count(text, "with error"), 0) << text;

    HttpsTestService service("trusted", {"200 OK"});
    writeSettings("https://127.0.0.1:" + std::to_string(service.port()));
    dumpCurrentSegment();
    EXPECT_TRUE(queued().empty());
    EXPECT_EQ(service.requests().size(), 3u);
    text = log();
    EXPECT_EQ(count(text, "Casting-report upload to https://127.0.0.1:"), 1) << text;
    EXPECT_EQ(count(text, "passAllCastedToCloud returns 0"), 1) << text;
}
