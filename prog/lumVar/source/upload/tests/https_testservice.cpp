/*
 * A scripted HTTPS server on a loopback port, for tests that need a real peer. The constructor
 * loads the certificate and starts to listen before it starts the thread, so a client can connect
 * as soon as the object exists. The thread serves connections one after another: it picks the next
 * reply, reads a request, stores it, runs the hook and answers. Stored requests and hook are
 * shared with the test's thread under one mutex. The destructor joins the thread before it
 * releases the socket and TLS context that thread uses.
 */
#include "upload/tests/https_testservice.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace {

// A TCP socket bound to a free port of 127.0.0.1, and that port.
int loopbackSocket(int* port) {
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    // The socket was bound with port 0, so the system chose the port; getsockname tells which one.
    getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
    *port = ntohs(address.sin_port);
    return s;
}

// Returns header and body as one string. A request may arrive in several reads, so it loops until
// the announced body length is there; on a close, an error or a receive timeout it returns what
// came so far.
std::string readRequest(SSL* ssl) {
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
            // The number starts after the 16 characters of "Content-Length: "; without that header
            // the request ends at the blank line.
            length = at == std::string::npos ? 0 : std::stoul(data.substr(at + 16));
        }
        if (bodyStart != std::string::npos && data.size() >= bodyStart + length)
            break;
    }
    return data;
}

} // namespace

std::string httpsTestdata(const std::string& name) {
    const char* root = std::getenv("VT_TESTDATA");
    return std::string(root ? root : "testdata") + "/" + name;
}

std::string httpsTrustedCa() {
    return httpsTestdata("lumvar/upload/trusted.pem");
}

int httpsRefusingPort() {
    int port = 0;
    // The socket was bound but never listened, so a connection to its port is refused.
    close(loopbackSocket(&port));
    return port;
}

HttpsTestService::HttpsTestService(const std::string& certificate, std::vector<std::string> replies)
    : m_replies(std::move(replies)) {
    m_context = SSL_CTX_new(TLS_server_method());
    const std::string stem = httpsTestdata("lumvar/upload/" + certificate);
    EXPECT_EQ(SSL_CTX_use_certificate_file(m_context, (stem + ".pem").c_str(), SSL_FILETYPE_PEM), 1);
    EXPECT_EQ(SSL_CTX_use_PrivateKey_file(m_context, (stem + ".key").c_str(), SSL_FILETYPE_PEM), 1);
    m_socket = loopbackSocket(&m_port);
    listen(m_socket, 4);
    m_thread = std::thread([this]() { serve(); });
}

HttpsTestService::~HttpsTestService() {
    m_stop = true;
    m_thread.join();
    close(m_socket);
    SSL_CTX_free(m_context);
}

std::string HttpsTestService::address() const {
    return "https://127.0.0.1:" + std::to_string(m_port);
}

std::vector<std::string> HttpsTestService::requests() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_requests;
}

void HttpsTestService::onRequest(std::function<void()> call) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_onRequest = std::move(call);
}

void HttpsTestService::serve() {
    // A client that hangs up during the handshake (it refused the certificate or gave up waiting) makes the next write
    // fail with EPIPE instead of ending the test program with SIGPIPE.
    sigset_t brokenPipe;
    sigemptyset(&brokenPipe);
    sigaddset(&brokenPipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &brokenPipe, nullptr);
    size_t answered = 0;
    std::vector<int> held; // connections left unanswered until the service ends
    std::vector<SSL*> stalled;
    while (!m_stop) {
        pollfd waiting{m_socket, POLLIN, 0};
        // The 50 ms limit brings the loop back to m_stop; a bare accept would block the
        // destructor's join until some client came.
        if (poll(&waiting, 1, 50) <= 0)
            continue;
        const int client = accept(m_socket, nullptr, nullptr);
        if (client < 0)
            continue;
        // With two replies the connections get index 0, 1, 1, 1 and so on. The list must not be
        // empty: size() - 1 would wrap around.
        const std::string& reply = m_replies[std::min(answered++, m_replies.size() - 1)];
        if (reply == kHttpsSilent) {
            held.push_back(client);
            continue;
        }
        // Bounds each wait for the client's data, in the handshake too, so a client that goes
        // quiet cannot block the thread for good.
        const timeval limit{5, 0};
        setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
        SSL* ssl = SSL_new(m_context);
        SSL_set_fd(ssl, client);
        if (SSL_accept(ssl) == 1) {
            const std::string request = readRequest(ssl);
            std::function<void()> call;
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                m_requests.push_back(request);
                // Copied under the lock but called after it is released, so the hook may itself
                // call requests() or onRequest() without a deadlock.
                call = m_onRequest;
            }
            if (call)
                call();
            if (reply == kHttpsStall) {
                stalled.push_back(ssl);
                held.push_back(client);
                continue;
            }
            const std::string text = "HTTP/1.1 " + reply + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
            SSL_write(ssl, text.data(), static_cast<int>(text.size()));
            SSL_shutdown(ssl);
        }
        // A failed handshake leaves entries in this thread's OpenSSL error queue; they must not
        // carry over to the next connection.
        ERR_clear_error();
        SSL_free(ssl);
        close(client);
    }
    // SSL_set_fd leaves the descriptor with the caller, so SSL_free does not close it and the
    // sockets are closed separately.
    for (SSL* ssl : stalled)
        SSL_free(ssl);
    for (int client : held)
        close(client);
}
