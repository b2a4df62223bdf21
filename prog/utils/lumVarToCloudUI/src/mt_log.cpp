/*
 * Passes each printf-style line to cyLogToWx as a va_list; the level is dropped.
 */
#include "mt_log.h"

#include "model/castyardlog.h"

#include <cstdarg>

void aiLog(int /*level*/, const char* format, ...) {
    va_list args;
    va_start(args, format);
    cyLogToWx("prog/utils/lumVarToCloudUI/src/mt_log", __LINE__, "aiLog", format, args);
    va_end(args);
}
