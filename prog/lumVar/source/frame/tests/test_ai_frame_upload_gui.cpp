// The casting-report upload as lumVar starts it: the service comes from the settings in a temporary
// XDG_CONFIG_HOME, the dumps of a segment of the sample go to a local HTTPS service on 127.0.0.1 whose self-signed
// certificate the settings trust (verification stays on), and the queue keeps what the service did not take.
#include "ai_controlarea.h"
#include "ai_frame.h"
#include "ai_logframe.h"
#include "ai_regkey.h"
#include "cy_dump.h"
#include "cy_dumpqueue.h"
#include "cy_finsegment.h"
#include "cy_report.h"
#include "lv_frametest.h"
#include "lv_settings.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <wx/log.h>
#include <wx/textctrl.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

::testing::Environment* const s_config =
    ::testing::AddGlobalTestEnvironment(new LvTestHome("lumvar_upload", "lumVarUploadGuiTests"));

std::string testdata(const std::string& name) {
    const char* root = std::getenv("VT_TESTDATA");
    return std::string(root ? root : "testdata") + "/" + name;
}

// A TCP socket bound to a free port of 127.0.0.1, and that port.
int loopbackSocket(int* port) {
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
    *port = ntohs(address.sin_port);
    return s;
}

// An HTTPS service on 127.0.0.1 with the given certificate: every request is kept, and each connection is answered
// with the next status line of the list (the last one repeats).
class TlsService {
public:
    TlsService(const std::string& name, std::vector<std::string> statuses) : m_statuses(std::move(statuses)) {
        m_context = SSL_CTX_new(TLS_server_method());
        EXPECT_EQ(SSL_CTX_use_certificate_file(m_context, testdata("lumvar/upload/" + name + ".pem").c_str(),
                                               SSL_FILETYPE_PEM),
                  1);
        EXPECT_EQ(SSL_CTX_use_PrivateKey_file(m_context, testdata("lumvar/upload/" + name + ".key").c_str(),
                                              SSL_FILETYPE_PEM),
                  1);
        m_socket = loopbackSocket(&m_port);
        listen(m_socket, 4);
        m_thread = std::thread([this]() { serve(); });
    }
    ~TlsService() {
        m_stop = true;
        m_thread.join();
        close(m_socket);
        SSL_CTX_free(m_context);
    }
    int port() const { return m_port; }
    std::vector<std::string> requests() {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_requests;
    }

private:
    void serve() {
        size_t answered = 0;
        while (!m_stop) {
            pollfd waiting{m_socket, POLLIN, 0};
            if (poll(&waiting, 1, 50) <= 0)
                continue;
            const int client = accept(m_socket, nullptr, nullptr);
            if (client < 0)
                continue;
            const timeval limit{5, 0};
            setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
            SSL* ssl = SSL_new(m_context);
            SSL_set_fd(ssl, client);
            if (SSL_accept(ssl) == 1) {
                const std::string request = readRequest(ssl);
                {
                    std::lock_guard<std::mutex> lock(m_mutex);
                    m_requests.push_back(request);
                }
                const std::string& status = m_statuses[std::min(answered++, m_statuses.size() - 1)];
                const std::string reply = "HTTP/1.1 " + status + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
                SSL_write(ssl, reply.data(), static_cast<int>(reply.size()));
                SSL_shutdown(ssl);
            }
            ERR_clear_error();
            SSL_free(ssl);
            close(client);
        }
    }
    static std::string readRequest(SSL* ssl) {
        std::string data;
        size_t bodyStart = std::string::npos;
        size_t length = 0;
        char buffer[4096];
        for (;;) {
            const int n = SSL_read(ssl, buffer, sizeof buffer);
            if (n <= 0)
                break;
            data.append(buffer, n);
            if (bodyStart == std::string::npos && (bodyStart = data.find("\r\n\r\n")) != std::string::npos) {
                bodyStart += 4;
                const size_t at = data.find("Content-Length: ");
                length = at == std::string::npos ? 0 : std::stoul(data.substr(at + 16));
            }
            if (bodyStart != std::string::npos && data.size() >= bodyStart + length)
                break;
        }
        return data;
    }

    std::vector<std::string> m_statuses;
    std::vector<std::string> m_requests;
    std::mutex m_mutex;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
    SSL_CTX* m_context = nullptr;
    int m_socket = -1;
    int m_port = 0;
};

// A port on 127.0.0.1 where nobody listens: taken and given back.
int refusingPort() {
    int port = 0;
    close(loopbackSocket(&port));
    return port;
}

class UploadTest : public LvFrameTest {
protected:
    void SetUp() override {
        LvFrameTest::SetUp();
        fs::remove_all(cyDumpQueueFolder().text());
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
        key.setString("UploadCaFile", testdata(std::string("lumvar/upload/") + caName + ".pem").c_str());
    }
    // Starts lumVar's frame on the sample with its first sequence chosen.
    void start() {
        ASSERT_TRUE(frame()->openFromFile(testdata("lumvar/sample.lvb")));
        ASSERT_NE(frame()->controlPane()->currentSegment(), nullptr);
    }
    // The casting-report dump of the control area's current segment, as an accepted as-cast step makes it.
    void dumpCurrentSegment() {
        CYCastReport report;
        frame()->model().dumpAsCastToServer(frame()->controlPane()->currentSegment(), report, CYDumpKind_CastingReport);
    }
    std::vector<std::string> queued() {
        std::vector<std::string> names;
        if (fs::is_directory(cyDumpQueueFolder().text()))
            for (const auto& entry : fs::directory_iterator(cyDumpQueueFolder().text()))
                names.push_back(entry.path().filename().string());
        return names;
    }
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

// 2xx takes the dump out of the queue; HTTP 500, a refused connection and a certificate the settings do not trust
// keep it.
TEST_F(UploadTest, TheServiceOfTheSettingsGetsTheDumpAndOnlyItsSuccessEmptiesTheQueue) {
    struct Case {
        const char* what;
        const char* serverCertificate; // null: nobody listens
        const char* status;
        bool sent;
        const char* why; // the log's reason when the dump stays
    };
    const Case cases[] = {
        {"the service takes it", "trusted", "200 OK", true, ""},
        {"the service answers 500", "trusted", "500 Internal Server Error", false, "refused with HTTP status 500"},
        {"nobody listens", nullptr, nullptr, false, "not sent: Couldn't connect to server"},
        {"the certificate is not the one the settings trust", "untrusted", "200 OK", false,
         "not sent: SSL peer certificate"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(cyDumpQueueFolder().text());
        std::unique_ptr<TlsService> service;
        if (c.serverCertificate)
            service.reset(new TlsService(c.serverCertificate, {c.status}));
        const int port = service ? service->port() : refusingPort();
        writeSettings("127.0.0.1:" + std::to_string(port));
        start();
        EXPECT_STREQ(cyDumpService().m_address.text(), ("127.0.0.1:" + std::to_string(port)).c_str());
        dumpCurrentSegment();
        const std::vector<std::string> requests = service ? service->requests() : std::vector<std::string>();
        if (c.sent) {
            EXPECT_TRUE(queued().empty());
            ASSERT_EQ(requests.size(), 1u);
            const std::string& request = requests[0];
            EXPECT_EQ(request.rfind("POST /api/interface/import HTTP/1.1\r\n", 0), 0u);
            EXPECT_NE(request.find("\r\nContent-Type: application/json\r\n"), std::string::npos);
            EXPECT_NE(request.find("\r\ntazu-key: yard-key-1\r\n"), std::string::npos);
            const std::string body = request.substr(request.find("\r\n\r\n") + 4);
            EXPECT_EQ(body.rfind("{\n    \"xml\": \"<TAZULumVarDataDump ProjName='SmallBridge'", 0), 0u) << body;
            EXPECT_EQ(body.find('\n', 3), body.size() - 2) << "no line end inside the dump text";
            EXPECT_EQ(body.substr(body.size() - 3), "\"\n}");
            EXPECT_NE(body.find("Type='Casting-Report'"), std::string::npos);
        } else {
            EXPECT_EQ(queued(), std::vector<std::string>{"castReportDump1.xml"});
            EXPECT_LE(requests.size(), 1u);
            const std::string text = log();
            EXPECT_EQ(count(text, "passAllCastedToCloud returns -3"), 1) << text;
            EXPECT_NE(text.find(c.why), std::string::npos) << text;
        }
        m_frame->Destroy();
        m_frame = nullptr;
        guiTest::flushEvents();
    }
}

// Without a host the upload is off: the dumps stay queued, one line at start names the queue folder, no dump logs
// an error. A host set while lumVar runs applies to the next dump, which takes the queue along.
TEST_F(UploadTest, WithoutAHostTheDumpsWaitUntilTheSettingsNameOne) {
    writeSettings("");
    start();
    const std::string folder = cyDumpQueueFolder().text();
    EXPECT_EQ(folder, LvTestHome::s_folder + "/data/TazuLumVar");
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

    TlsService service("trusted", {"200 OK"});
    writeSettings("https://127.0.0.1:" + std::to_string(service.port()));
    dumpCurrentSegment();
    EXPECT_TRUE(queued().empty());
    EXPECT_EQ(service.requests().size(), 3u);
    text = log();
    EXPECT_EQ(count(text, "Casting-report upload to https://127.0.0.1:"), 1) << text;
    EXPECT_EQ(count(text, "passAllCastedToCloud returns 0"), 1) << text;
}
