#include "upload/cy_dumpupload.h"

#include "ai_checkedint.h"
#include "ai_pathname.h"
#include "ai_xmldom.h"
#include "ai_xmlwrite.h"
#include "model/castyardlog.h"
#include "model/cy_dumpqueue.h"
#include "model/cy_projectxml.h"

#include <curl/curl.h>
#include <strings.h>
#include <sys/stat.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

CYDumpService& service() {
    static CYDumpService s;
    return s;
}

bool exists(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

bool isFolder(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// A queue file's name in the log's 8-bit text (the queue lies under the user's home, whose name may hold any letter).
AIString shown(const std::string& path) {
    return aiPathDisplayText(path.c_str());
}

// The configured address with "https://" for a bare host and without trailing slashes.
std::string serviceAddress() {
    std::string address = service().m_address.text();
    if (address.find("://") == std::string::npos)
        address = "https://" + address;
    while (!address.empty() && address.back() == '/')
        address.pop_back();
    return address;
}

// The host (and port) of the configured address.
std::string serviceHost() {
    std::string host = serviceAddress();
    host.erase(0, host.find("://") + 3);
    return host.substr(0, host.find('/'));
}

// What a failed transfer means for the person who set the service up, where the code knows it; empty otherwise.
// `waited`: the transfer's seconds; `verifyResult`: the TLS library's verdict on the server's certificate chain.
std::string plainWords(CURLcode rc, long status, double waited, long verifyResult) {
    const std::string host = serviceHost();
    const std::string within = " within " + std::to_string(aiRoundClampToInt(waited, 0, INT_MAX)) + " s";
    switch (rc) {
        case CURLE_OPERATION_TIMEDOUT:
            return status ? "the answer from " + host + " did not end" + within : "no answer from " + host + within;
        case CURLE_PEER_FAILED_VERIFICATION:
            // A valid chain with a failed verification is a certificate for another host: no CA file mends that.
            if (verifyResult == 0)
                return std::string();
            return service().m_caFile.isEmpty() ? "the server's certificate is not trusted: set UploadCaFile"
                                                : "the server's certificate is trusted neither by UploadCaFile nor by "
                                                  "the system";
        case CURLE_SSL_CACERT_BADFILE:
            return std::string("UploadCaFile '") + service().m_caFile.text() + "' cannot be read as certificates";
        case CURLE_COULDNT_RESOLVE_HOST:
            return "the host name " + host + " is not known: check UploadHost";
        case CURLE_COULDNT_CONNECT:
            return "no service listens at " + host;
        default:
            return std::string();
    }
}

// The key goes in a header: only an encrypted connection may carry it.
bool isHttps(const std::string& address) {
    return address.size() > 8 && strncasecmp(address.c_str(), "https://", 8) == 0;
}

size_t discardReply(char*, size_t size, size_t count, void*) {
    return size * count;
}

// What the service made of one file.
enum class Answer {
    Taken,    // 2xx: the file goes
    Rejected, // a 4xx that sending again cannot change: the file is set aside
    Later,    // anything else: the file and the ones after it stay; the round ends
};

// 408 (timeout) and 429 (too many requests) ask for another try; the other 4xx refuse the file itself.
bool refusedForGood(long status) {
    return status >= 400 && status <= 499 && status != 408 && status != 429;
}

// One POST. Redirects are not followed: the key goes to the configured host alone. The total limit ends the
// transfer whatever it waits for, so one file holds the caller at most that long.
Answer postBody(const AIString& body, const std::string& file, CYDumpRound& round) {
    CURL* curl = curl_easy_init();
    if (!curl) {
        cyLog("passAllCastedToCloud: no transfer handle for '%s'", shown(file).text());
        round.reason = "no transfer handle";
        return Answer::Later;
    }
    const std::string url = serviceAddress() + kCyDumpUploadPath;
    const std::string keyHeader = std::string("tazu-key: ") + service().m_key.text();
    curl_slist* headers = curl_slist_append(nullptr, "Content-Type: application/json");
    headers = curl_slist_append(headers, keyHeader.c_str());
    curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, "POST");
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.text());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(std::strlen(body.text())));
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, service().m_connectTimeoutSec);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, service().m_lowSpeedTimeSec);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, service().m_totalTimeoutSec);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, discardReply);
    if (!service().m_caFile.isEmpty())
        curl_easy_setopt(curl, CURLOPT_CAINFO, service().m_caFile.text());
    const CURLcode rc = curl_easy_perform(curl);
    long status = 0;
    double waited = 0;
    long verifyResult = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_getinfo(curl, CURLINFO_TOTAL_TIME, &waited);
    curl_easy_getinfo(curl, CURLINFO_SSL_VERIFYRESULT, &verifyResult);
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    if (rc != CURLE_OK) {
        std::string reason = curl_easy_strerror(rc);
        const std::string plain = plainWords(rc, status, waited, verifyResult);
        if (!plain.empty())
            reason += " (" + plain + ")";
        cyLog("passAllCastedToCloud: '%s' not sent: %s", shown(file).text(), reason.c_str());
        round.reason = reason.c_str();
        return Answer::Later;
    }
    if (status >= 200 && status <= 299)
        return Answer::Taken;
    if (refusedForGood(status)) {
        cyLog("passAllCastedToCloud: '%s' refused with HTTP status %ld", shown(file).text(), status);
        return Answer::Rejected;
    }
    cyLog("passAllCastedToCloud: '%s' refused with HTTP status %ld, stays queued", shown(file).text(), status);
    round.reason.clear();
    round.reason.appendFormat("HTTP status %ld", status);
    return Answer::Later;
}

// Moves a refused file into rejected/ under its own name, or with "-2", "-3" ... when an earlier file of the same
// queue number lies there: nothing there is replaced. Empty when it could not be moved.
std::string setAside(const std::string& folder, const std::string& path) {
    const std::string aside = folder + "/" + kCyDumpRejectedFolder;
    if (!isFolder(aside) && mkdir(aside.c_str(), 0777) != 0 && !isFolder(aside)) {
        cyLog("passAllCastedToCloud: no folder '%s' for refused dumps: %s", shown(aside).text(),
              errno == EEXIST ? "not a folder" : std::strerror(errno));
        return std::string();
    }
    const std::string name = path.substr(path.rfind('/') + 1);
    const std::string stem = name.substr(0, name.size() - 4);
    std::string target = aside + "/" + name;
    for (int n = 2; exists(target); ++n)
        target = aside + "/" + stem + "-" + std::to_string(n) + ".xml";
    if (std::rename(path.c_str(), target.c_str()) != 0) {
        cyLog("passAllCastedToCloud: '%s' could not be moved to '%s': %s", shown(path).text(), shown(target).text(),
              std::strerror(errno));
        return std::string();
    }
    return target;
}

} // namespace

void cySetDumpService(const CYDumpService& s) {
    service() = s;
}

const CYDumpService& cyDumpService() {
    return service();
}

bool cyDumpUploadOn() {
    return !service().m_address.isBlank() && !service().m_key.isBlank();
}

AIString cyDumpUploadBody(const char* xmlText) {
    AIString body("{\n    \"xml\": \"");
    std::string text;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(xmlText ? xmlText : ""); *p; ++p) {
        const unsigned char c = *p;
        if (c == '\n' || c == '\t')
            continue;
        if (c == '"' || c == '\\') {
            text += '\\';
            text += static_cast<char>(c);
        } else if (c < 0x20 || c >= 0x7f) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            text += escaped;
        } else {
            text += static_cast<char>(c);
        }
    }
    body.append(text.c_str());
    body.append("\"\n}");
    return body;
}

CYDumpRound cyUploadDumpQueue() {
    CYDumpRound round;
    const std::string folder = cyDumpQueueFolder().text();
    if (!isFolder(folder)) {
        round.result = CYDumpUpload_NoFolder;
        return round;
    }
    const std::vector<std::pair<int, std::string>> files = cyListDumpQueue(folder);
    round.waiting = static_cast<int>(files.size());
    if (files.empty())
        return round;
    if (!cyDumpUploadOn()) {
        round.result = CYDumpUpload_NotConfigured;
        round.reason = "no service address or key";
        return round;
    }
    if (!isHttps(serviceAddress())) {
        cyLog("Casting-report upload refused: '%s' is not an https address, the key would go unencrypted; %d "
              "casting report(s) stay queued",
              service().m_address.text(), round.waiting);
        round.result = CYDumpUpload_NotHttps;
        round.reason = "the service address is not https";
        return round;
    }
    for (const auto& entry : files) {
        const std::string& path = entry.second;
        std::unique_ptr<AIXmlDomTag> document(parseAIXmlDomFile(path.c_str(), nullptr, cyLogXmlError, nullptr));
        AIString text;
        if (!document || !writeAIXmlDomObjectToString(&text, document.get(), nullptr, cyLogXmlError, nullptr)) {
            // One bad file must not hold the queue up for good: it stays for a person to look at.
            cyLog("passAllCastedToCloud: '%s' does not parse and stays in the queue", shown(path).text());
            round.result = CYDumpUpload_Unparsable;
            continue;
        }
        document.reset();
        const Answer answer = postBody(cyDumpUploadBody(text.text()), path, round);
        if (answer == Answer::Later) {
            round.result = CYDumpUpload_Failed;
            return round;
        }
        if (answer == Answer::Rejected) {
            const std::string aside = setAside(folder, path);
            if (aside.empty()) {
                round.result = CYDumpUpload_Failed;
                round.reason = "a refused casting report could not be set aside";
                return round;
            }
            cyLog("passAllCastedToCloud: '%s' set aside as '%s'; the next one follows", shown(path).text(),
                  shown(aside).text());
            ++round.rejected;
            if (round.result == CYDumpUpload_Ok)
                round.result = CYDumpUpload_Rejected;
        } else {
            std::remove(path.c_str());
            ++round.sent;
        }
        --round.waiting;
    }
    return round;
}

int passAllCastedToCloud() {
    return cyUploadDumpQueue().result;
}

AIString cyDumpRoundStatus(const CYDumpRound& round) {
    AIString text;
    if (!round.reason.isEmpty()) {
        text = "Upload failed: ";
        text.append(round.reason);
    } else if (round.waiting == 0) {
        text = "No casting reports waiting for upload";
    } else {
        text.appendFormat("%d casting report%s waiting for upload", round.waiting, round.waiting == 1 ? "" : "s");
    }
    if (round.rejected > 0)
        text.appendFormat("; %d refused, set aside in %s/", round.rejected, kCyDumpRejectedFolder);
    return text;
}
