#include "cy_dumpqueue.h"

#include "ai_safesave.h"
#include "ai_xmldom.h"
#include "ai_xmlwrite.h"
#include "castyardlog.h"
#include "cy_projectxml.h"

#include <curl/curl.h>
#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

CYDumpService& service() {
    static CYDumpService s;
    return s;
}

bool isFolder(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string queueFolder() {
    return cyDumpQueueFolder().text();
}

std::string queueFile(const std::string& folder, int n) {
    AIString name(kCyDumpQueueStem);
    name.appendFormat("%d.xml", n);
    return folder + "/" + name.text();
}

// N of "castReportDump<N>.xml" with N 1..kCyDumpQueueMaxFiles written without leading zeros; 0 for any other name.
int queueNumber(const char* name) {
    const size_t stem = std::strlen(kCyDumpQueueStem);
    if (std::strncmp(name, kCyDumpQueueStem, stem) != 0)
        return 0;
    const char* p = name + stem;
    if (*p < '1' || *p > '9')
        return 0;
    int n = 0;
    while (*p >= '0' && *p <= '9' && n <= kCyDumpQueueMaxFiles)
        n = n * 10 + (*p++ - '0');
    return (n <= kCyDumpQueueMaxFiles && std::strcmp(p, ".xml") == 0) ? n : 0;
}

// The queue files by number; other files of the folder are not ours to send.
std::vector<std::pair<int, std::string>> listQueue(const std::string& folder) {
    std::vector<std::pair<int, std::string>> files;
    DIR* dir = opendir(folder.c_str());
    if (!dir)
        return files;
    while (const dirent* entry = readdir(dir)) {
        const int n = queueNumber(entry->d_name);
        if (n <= 0)
            continue;
        const std::string path = folder + "/" + entry->d_name;
        struct stat st;
        if (stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode))
            files.emplace_back(n, path);
    }
    closedir(dir);
    std::sort(files.begin(), files.end());
    return files;
}

std::string endpoint() {
    std::string address = service().m_address.text();
    if (address.find("://") == std::string::npos)
        address = "https://" + address;
    while (!address.empty() && address.back() == '/')
        address.pop_back();
    return address + kCyDumpUploadPath;
}

size_t discardReply(char*, size_t size, size_t count, void*) {
    return size * count;
}

// One POST; true only for a 2xx answer. Redirects are not followed: the key goes to the configured host alone.
bool postBody(const AIString& body, const std::string& file) {
    CURL* curl = curl_easy_init();
    if (!curl) {
        cyLog("passAllCastedToCloud: no transfer handle for '%s'", file.c_str());
        return false;
    }
    const std::string url = endpoint();
    const std::string keyHeader = std::string("tazu-key: ") + service().m_key.text();
    curl_slist* headers = curl_slist_append(nullptr, "Content-Type: application/json");
    headers = curl_slist_append(headers, keyHeader.c_str());
    curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, "POST");
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.text());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(std::strlen(body.text())));
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, service().m_connectTimeoutSec);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, service().m_totalTimeoutSec);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, discardReply);
    if (!service().m_caFile.isEmpty())
        curl_easy_setopt(curl, CURLOPT_CAINFO, service().m_caFile.text());
    const CURLcode rc = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    if (rc != CURLE_OK) {
        cyLog("passAllCastedToCloud: '%s' not sent: %s", file.c_str(), curl_easy_strerror(rc));
        return false;
    }
    if (status < 200 || status > 299) {
        cyLog("passAllCastedToCloud: '%s' refused with HTTP status %ld", file.c_str(), status);
        return false;
    }
    return true;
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

namespace {
void (*s_serviceReader)() = nullptr;
} // namespace

void cySetDumpServiceReader(void (*reader)()) {
    s_serviceReader = reader;
}

void cyRefreshDumpService() {
    if (s_serviceReader)
        s_serviceReader();
}

AIString cyDumpQueueFolder() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    std::string base;
    if (xdg && xdg[0] == '/') {
        base = xdg;
    } else {
        const char* home = std::getenv("HOME");
        base = std::string(home ? home : "") + "/.local/share";
    }
    return AIString((base + "/" + kCyDumpQueueApp).c_str());
}

int dumpCastedToLocalDataDir(AIXmlDomTag* root) {
    const std::string folder = queueFolder();
    // The data folder itself may not exist yet on a fresh account: the whole chain is made.
    std::error_code error;
    if (!isFolder(folder) && !std::filesystem::create_directories(folder, error) && !isFolder(folder)) {
        cyLog("dumpCastedToLocalDataDir: no queue folder '%s': %s", folder.c_str(),
              error ? error.message().c_str() : "not a folder");
        return CYDumpQueue_NoFolder;
    }
    std::string path;
    for (int n = 1; n <= kCyDumpQueueMaxFiles && path.empty(); ++n) {
        const std::string candidate = queueFile(folder, n);
        struct stat st;
        if (stat(candidate.c_str(), &st) != 0)
            path = candidate;
    }
    if (path.empty())
        return CYDumpQueue_Full;
    // Written beside the target and renamed: the upload never sees half a dump.
    AiSafeSave save;
    FILE* file = save.open(path.c_str());
    const bool written = file && writeAIXmlDomObjectToStream(root, file, path.c_str(), nullptr, cyLogXmlError, nullptr);
    return save.commit(written) ? CYDumpQueue_Ok : CYDumpQueue_WriteFailed;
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

int passAllCastedToCloud() {
    const std::string folder = queueFolder();
    if (!isFolder(folder))
        return CYDumpUpload_NoFolder;
    const std::vector<std::pair<int, std::string>> files = listQueue(folder);
    if (!files.empty() && !cyDumpUploadOn())
        return CYDumpUpload_NotConfigured;
    int result = CYDumpUpload_Ok;
    for (const auto& entry : files) {
        const std::string& path = entry.second;
        std::unique_ptr<AIXmlDomTag> document(parseAIXmlDomFile(path.c_str(), nullptr, cyLogXmlError, nullptr));
        if (!document) {
            // One bad file must not hold the queue up for good: it stays for a person to look at.
            cyLog("passAllCastedToCloud: '%s' does not parse and stays in the queue", path.c_str());
            result = CYDumpUpload_Unparsable;
            continue;
        }
        AIString text;
        writeAIXmlDomObjectToString(&text, document.get(), nullptr, cyLogXmlError, nullptr);
        document.reset();
        if (!postBody(cyDumpUploadBody(text.text()), path))
            return CYDumpUpload_Failed;
        std::remove(path.c_str());
    }
    return result;
}
