// Sending the casting-report queue to the collecting service: each queue file as JSON by an HTTPS POST, deleted
// once the service took it. The service's address and key come from the settings the frame fills; without them
// nothing is sent. Every transfer runs to its end on the calling thread, bounded by the service's total limit.
#ifndef LUMVAR_UPLOAD_CY_DUMPUPLOAD_H
#define LUMVAR_UPLOAD_CY_DUMPUPLOAD_H

#include "ai_string.h"
#include "upload/cy_dumpservice.h"

constexpr const char* kCyDumpUploadPath = "/api/interface/import";

// Results of passAllCastedToCloud.
enum CYDumpUpload {
    CYDumpUpload_Ok = 0,             // every queued file was sent or set aside (also for an empty queue)
    CYDumpUpload_NoFolder = -1,      // no queue folder
    CYDumpUpload_Unparsable = -2,    // a file did not parse: logged and left, the others sent
    CYDumpUpload_Failed = -3,        // a transfer failed or the service answered "later": that file and the rest stay
    CYDumpUpload_NotConfigured = -4, // no service address or key: nothing sent, everything stays
    CYDumpUpload_NotHttps = -5,      // the address names another scheme than https: nothing sent, everything stays
    CYDumpUpload_Rejected = -6,      // the service refused a file for good: it was set aside, the others sent
};

// The settings the frame fills before the first dump.
void cySetDumpService(const CYDumpService& service);
const CYDumpService& cyDumpService();
// Whether dumps are sent: an address and a key are set.
bool cyDumpUploadOn();

// What one upload round did, for the log and the status bar.
struct CYDumpRound {
    int result = CYDumpUpload_Ok; // a CYDumpUpload
    int sent = 0;                 // files the service took (deleted)
    int rejected = 0;             // files the service refused for good (moved to rejected/)
    int waiting = 0;              // queue files left when the round ended
    AIString reason;              // why the round stopped early; empty when it went through the whole queue
};

// Sends the queue files lowest number first and deletes each one the service answered with 2xx. A 4xx other
// than 408 and 429 will not succeed when sent again: that file moves into the queue's rejected/ folder (under a
// free name) and the round goes on. Any other answer, a failed transfer or a refused address ends the round with
// that file and the ones after it queued.
CYDumpRound cyUploadDumpQueue();
// The same round, its result alone.
int passAllCastedToCloud();

// The status bar's text after a round: "3 casting reports waiting for upload" or "Upload failed: <reason>",
// followed by how many files were set aside, if any.
AIString cyDumpRoundStatus(const CYDumpRound& round);

// The request body: {"xml": "<text>"} with the text's LF and TAB removed and the rest escaped as JSON, bytes of
// 0x80 and above taken as ISO-8859-1.
AIString cyDumpUploadBody(const char* xmlText);

#endif
