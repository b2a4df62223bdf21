// Why a file could not be written or read, in the system's words: the line a failure message adds after its own text.
#ifndef VELTRIX_CORE_AI_SYSREASON_H
#define VELTRIX_CORE_AI_SYSREASON_H

#include "ai_string.h"

// The system's text for the errno value `error` ("Permission denied", "No space left on device"); empty for 0.
AIString aiSystemReason(int error);

// What a failure message shows after its own text: the reason when one is known, else the failing layer's own text.
inline const AIString& aiReasonOr(const AIString& reason, const AIString& layerText) {
    return reason.isBlank() ? layerText : reason;
}

#endif
