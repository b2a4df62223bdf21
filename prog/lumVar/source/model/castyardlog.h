// The log call of lumVar's model, file readers and fits: one record in the wx log at message level.
#ifndef LUMVAR_MODEL_CASTYARDLOG_H
#define LUMVAR_MODEL_CASTYARDLOG_H

#include <cstdarg>

// Room for one formatted message, terminating zero included; longer messages are cut at the bound.
constexpr int kCyLogBufferSize = 0x20000;

// printf-style. Logged only when the wx log accepts wxLOG_Message for the default component; the formatted text
// goes in as the argument of "%s", so a "%" in it stays literal. Bytes are taken as ISO-8859-1.
void cyLog(const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;

// The one formatting and hand-over behind cyLog and aiLog: the record carries the given source location, never
// the caller's.
void cyLogToWx(const char* file, int line, const char* function, const char* format, va_list args);
// The same with the arguments in place: for units that log under their own location.
void cyLogAt(const char* file, int line, const char* function, const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 4, 5)))
#endif
    ;

#endif
