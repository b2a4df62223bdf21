// The queue of casting-report dumps waiting for upload: one file "castReportDump<N>.xml" (N 1..498) per dump in
// the user's data folder of lumVar. Writing and listing the queue is the model's; sending it is the program's,
// through the sender it installs (cySetDumpSender): the model itself opens no connection.
#ifndef LUMVAR_MODEL_CY_DUMPQUEUE_H
#define LUMVAR_MODEL_CY_DUMPQUEUE_H

#include "ai_string.h"

#include <string>
#include <utility>
#include <vector>

class AIXmlDomTag;

constexpr int kCyDumpQueueMaxFiles = 498;
constexpr const char* kCyDumpQueueApp = "TazuLumVar";
constexpr const char* kCyDumpQueueStem = "castReportDump";
// The subfolder of the queue folder for dumps the service refused for good: kept, but out of the upload list.
constexpr const char* kCyDumpRejectedFolder = "rejected";

// Results of dumpCastedToLocalDataDir.
enum CYDumpQueue {
    CYDumpQueue_Ok = 0,
    CYDumpQueue_WriteFailed = 1, // the file could not be written; no file left behind
    CYDumpQueue_NoFolder = -1,   // the queue folder neither exists nor could be made
    CYDumpQueue_Full = -2,       // all names are taken
};

// "$XDG_DATA_HOME/TazuLumVar", with "$HOME/.local/share" when XDG_DATA_HOME is unset or not absolute.
AIString cyDumpQueueFolder();

// Writes the children of root as a plain XML file under the first free queue name, through a temporary file
// renamed into place. The tree is only read. On failure nothing is queued, the log says that the casting report
// could not be written and where, and `error` (when given) gets the same text.
int dumpCastedToLocalDataDir(AIXmlDomTag* root, AIString* error = nullptr);

// The queue files of the folder by number (lowest first), as full paths. Files of other names, and the folders
// within (rejected/ among them), are not queued.
std::vector<std::pair<int, std::string>> cyListDumpQueue(const std::string& folder);

// What the program does with the queue around each dump. It sends over the network, so it lives above the model.
class CYDumpSender {
public:
    virtual ~CYDumpSender() = default;
    // Before the dump is queued, so that a changed setting applies to it: true when the queue is to be sent.
    virtual bool prepare() = 0;
    // One upload round over the queue, after the dump was queued; its result is logged.
    virtual int sendQueue() = 0;
    // The dump could not be queued; `message` says why and where (already logged).
    virtual void queueFailed(const AIString& message) = 0;
};

// The sender the dumps of this process use; null (the default): dumps stay queued. The caller keeps it alive.
void cySetDumpSender(CYDumpSender* sender);
CYDumpSender* cyDumpSender();

#endif
