#include "ai_sysreason.h"

#include <cstring>

namespace {

// strerror_r comes in two forms: the GNU one answers the text (not always in the buffer), the POSIX one fills it.
[[maybe_unused]] const char* reasonText(const char* text, const char*) {
    return text;
}

[[maybe_unused]] const char* reasonText(int result, const char* buffer) {
    return result == 0 ? buffer : "Unknown error";
}

} // namespace

AIString aiSystemReason(int error) {
    if (error == 0)
        return AIString();
    char buffer[256] = {0};
    return AIString(reasonText(strerror_r(error, buffer, sizeof(buffer)), buffer));
}
