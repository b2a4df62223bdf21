// The log call of lumVar's model, file readers and fits: one record in the wx log at message level.
#ifndef LUMVAR_MODEL_CASTYARDLOG_H
#define LUMVAR_MODEL_CASTYARDLOG_H

#include <cstdarg>
#include <string>
#include <vector>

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

// The log lines of work done on a thread of its own for another thread: held there, then logged by the thread the work
// is for, in their order, as if it had logged them itself (same records, same order among its own lines).
struct CYHeldLog {
    struct Line {
        std::string file, function, text;
        int line;
    };
    std::vector<Line> lines;
};

// While it lives, what this thread logs through cyLogToWx goes into `held` instead of the log.
class CYLogHold {
public:
    explicit CYLogHold(CYHeldLog& held);
    ~CYLogHold();
    CYLogHold(const CYLogHold&) = delete;
    CYLogHold& operator=(const CYLogHold&) = delete;

private:
    CYHeldLog* m_former;
};

// Logs the held lines on this thread, each as cyLogToWx would have when it was held.
void cyLogHeld(const CYHeldLog& held);

#endif
