// The one casting-report service of the upload tests: HTTPS on 127.0.0.1 with a certificate of
// testdata/lumvar/upload/. It keeps every request and answers each connection with the next of its replies (the
// last one repeats): a status line, optionally followed by header lines ("302 Found\r\nLocation: ..."), or
// kHttpsStall (the request is read, then nothing comes back until the service ends) or kHttpsSilent (the connection
// is taken, the handshake never answered).
#ifndef LUMVAR_UPLOAD_TESTS_HTTPS_TESTSERVICE_H
#define LUMVAR_UPLOAD_TESTS_HTTPS_TESTSERVICE_H

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

constexpr const char* kHttpsStall = "stall";
constexpr const char* kHttpsSilent = "silent";

typedef struct ssl_ctx_st SSL_CTX;

class HttpsTestService {
public:
    // `certificate`: "trusted" or "untrusted".
    HttpsTestService(const std::string& certificate, std::vector<std::string> replies);
    ~HttpsTestService();
    HttpsTestService(const HttpsTestService&) = delete;
    HttpsTestService& operator=(const HttpsTestService&) = delete;

    int port() const { return m_port; }
    // "https://127.0.0.1:<port>"
    std::string address() const;
    std::vector<std::string> requests();
    // Runs on the service's thread once a request was read, before the reply.
    void onRequest(std::function<void()> call);

private:
    void serve();

    std::vector<std::string> m_replies;
    std::vector<std::string> m_requests;
    std::function<void()> m_onRequest;
    std::mutex m_mutex;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
    SSL_CTX* m_context = nullptr;
    int m_socket = -1;
    int m_port = 0;
};

// A port on 127.0.0.1 where nobody listens.
int httpsRefusingPort();
// A file of testdata/ (VT_TESTDATA names the folder).
std::string httpsTestdata(const std::string& name);
// The trusted certificate, as the settings name it.
std::string httpsTrustedCa();

#endif
