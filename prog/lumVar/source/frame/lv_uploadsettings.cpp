// The upload settings apart from the other settings: only the program that sends dumps links the upload.
#include "frame/lv_settings.h"

#include "ai_pathname.h"
#include "ai_regkey.h"
#include "model/castyardlog.h"
#include "model/cy_dumpqueue.h"
#include "upload/cy_dumpupload.h"

#include <cstring>

void lvApplyUploadSettings(bool force) {
    // Starts from a copy of the settings in force, so fields the key does not hold, such as the
    // timeouts, carry over.
    CYDumpService service = cyDumpService();
    lvReadUploadSettings(AiRegKey(kLumVarRegKey), &service);
    const CYDumpService& current = cyDumpService();
    const auto differ = [](const AIString& a, const AIString& b) { return std::strcmp(a.text(), b.text()) != 0; };
    // Must be worked out before cySetDumpService, while the old values are still there to compare
    // with.
    const bool changed = differ(service.m_address, current.m_address) || differ(service.m_key, current.m_key) ||
                         differ(service.m_caFile, current.m_caFile);
    if (!force && !changed)
        return;
    cySetDumpService(service);
    const AIString folder = aiPathDisplayText(cyDumpQueueFolder().text());
    // lvReadUploadSettings empties the address whenever the upload is off, so this one test is
    // enough. The log names the address but not the key.
    if (service.m_address.isBlank())
        cyLog("Casting-report upload off (no UploadHost, no UploadKey or UploadOn 0): dumps stay queued in %s",
              folder.text());
    else
        cyLog("Casting-report upload to %s, dumps queued in %s", service.m_address.text(), folder.text());
}
