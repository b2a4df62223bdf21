// The frame-level log line of the programs that link the casting-yard arithmetic.
#include "ai_apphooks.h"

#include "model/castyardlog.h"

void aiLog(const char* format, ...) {
    va_list args;
    va_start(args, format);
    cyLogToWx("prog/lumVar/source/ai_log", __LINE__, "aiLog", format, args);
    va_end(args);
}
