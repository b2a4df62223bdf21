#include "model/cy_dumpqueue.h"

#include "ai_pathname.h"
#include "ai_safesave.h"
#include "ai_sysreason.h"
#include "ai_xmldom.h"
#include "ai_xmlwrite.h"
#include "model/castyardlog.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace {

bool isFolder(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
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

// Logs why the dump was not queued and where, and hands the text to the caller. The reason comes first: a status
// bar that cuts a long text cuts the path.
int notWritten(int result, AIString* error, const std::string& reason, const std::string& where) {
    AIString message("The casting report could not be written");
    if (!reason.empty())
        message.appendFormat(" (%s)", reason.c_str());
    message.appendFormat(": %s", aiPathDisplayText(where.c_str()).text());
    cyLog("%s", message.text());
    if (error)
        *error = message;
    return result;
}

CYDumpSender* s_sender = nullptr;

} // namespace

std::vector<std::pair<int, std::string>> cyListDumpQueue(const std::string& folder) {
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

void cySetDumpSender(CYDumpSender* sender) {
    s_sender = sender;
}

CYDumpSender* cyDumpSender() {
    return s_sender;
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

int dumpCastedToLocalDataDir(AIXmlDomTag* root, AIString* error) {
    const std::string folder = cyDumpQueueFolder().text();
    // The data folder itself may not exist yet on a fresh account: the whole chain is made.
    std::error_code made;
    if (!isFolder(folder) && !std::filesystem::create_directories(folder, made) && !isFolder(folder)) {
        return notWritten(CYDumpQueue_NoFolder, error,
                          "no queue folder, " + (made ? made.message() : std::string("not a folder")), folder);
    }
    std::string path;
    for (int n = 1; n <= kCyDumpQueueMaxFiles && path.empty(); ++n) {
        const std::string candidate = queueFile(folder, n);
        struct stat st;
        if (stat(candidate.c_str(), &st) != 0)
            path = candidate;
    }
    if (path.empty()) {
        return notWritten(CYDumpQueue_Full, error,
                          "all " + std::to_string(kCyDumpQueueMaxFiles) + " queue names are taken", folder);
    }
    // Written beside the target and renamed: the upload never sees half a dump. The writer does not log: the one
    // line below says what failed, with the reason the save kept of the call that failed (opening, writing or
    // renaming).
    AiSafeSave save;
    FILE* file = save.open(path.c_str());
    const bool written = file && writeAIXmlDomObjectToStream(root, file, path.c_str(), nullptr, nullptr, nullptr);
    if (save.commit(written))
        return CYDumpQueue_Ok;
    return notWritten(CYDumpQueue_WriteFailed, error, aiSystemReason(save.error()).text(), path);
}
