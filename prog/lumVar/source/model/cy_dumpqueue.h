// The queue of casting-report dumps waiting for upload: one file "castReportDump<N>.xml" (N 1..498) per dump in
// the user's data folder of lumVar, sent one by one as JSON to the collecting service and deleted once the service
// accepted it. The service's address and key come from the settings the frame fills; without them nothing is sent.
#ifndef LUMVAR_MODEL_CY_DUMPQUEUE_H
#define LUMVAR_MODEL_CY_DUMPQUEUE_H

#include "ai_string.h"

class AIXmlDomTag;

constexpr int kCyDumpQueueMaxFiles = 498;
constexpr const char* kCyDumpQueueApp = "TazuLumVar";
constexpr const char* kCyDumpQueueStem = "castReportDump";
constexpr const char* kCyDumpUploadPath = "/api/interface/import";

// Results of dumpCastedToLocalDataDir.
enum CYDumpQueue {
    CYDumpQueue_Ok = 0,
    CYDumpQueue_WriteFailed = 1, // the file could not be written; no file left behind
    CYDumpQueue_NoFolder = -1,   // the queue folder neither exists nor could be made
    CYDumpQueue_Full = -2,       // all names are taken
};

// Results of passAllCastedToCloud.
enum CYDumpUpload {
    CYDumpUpload_Ok = 0,             // every queued file was sent (also for an empty queue)
    CYDumpUpload_NoFolder = -1,      // no queue folder
    CYDumpUpload_Unparsable = -2,    // a file did not parse: logged and left, the others sent
    CYDumpUpload_Failed = -3,        // a transfer failed or the service refused: that file and the rest stay
    CYDumpUpload_NotConfigured = -4, // no service address or key: nothing sent, everything stays
};

// Where and how the dumps go. Transfers to an https address verify the certificate.
struct CYDumpService {
    AIString m_address; // "https://host[:port]" (a bare host gets "https://"); empty: nothing is sent
    AIString m_key;     // the service's access key; empty: nothing is sent
    AIString m_caFile;  // a certificate file to trust besides the system's; empty: the system's only
    long m_connectTimeoutSec = 15;
    long m_totalTimeoutSec = 120;
};

// The settings the frame fills before the first dump.
void cySetDumpService(const CYDumpService& service);
const CYDumpService& cyDumpService();
// Whether dumps are sent: an address and a key are set.
bool cyDumpUploadOn();
// The program's reader of its settings, run before every dump is queued (cyRefreshDumpService), so that a changed
// setting applies to the next dump; null: the service stays as set.
void cySetDumpServiceReader(void (*reader)());
void cyRefreshDumpService();

// "$XDG_DATA_HOME/TazuLumVar", with "$HOME/.local/share" when XDG_DATA_HOME is unset or not absolute.
AIString cyDumpQueueFolder();

// Writes the children of root as a plain XML file under the first free queue name, through a temporary file
// renamed into place. The tree is only read.
int dumpCastedToLocalDataDir(AIXmlDomTag* root);
// Sends every queue file (lowest number first) and deletes each one the service answered with 2xx.
int passAllCastedToCloud();

// The request body: {"xml": "<text>"} with the text's LF and TAB removed and the rest escaped as JSON, bytes of
// 0x80 and above taken as ISO-8859-1.
AIString cyDumpUploadBody(const char* xmlText);

#endif
