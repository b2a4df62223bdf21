// minTorp's log line: every text goes to the log window whatever its level.
#ifndef MINTORP_MT_LOG_H
#define MINTORP_MT_LOG_H

enum MtLogLevel {
    MtLog_Info = 0,
    MtLog_Warning = 1,
};

void aiLog(int level, const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 2, 3)))
#endif
    ;

#endif
