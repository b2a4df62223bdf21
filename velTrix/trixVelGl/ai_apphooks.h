// Functions the base library calls and each program defines for itself.
#ifndef VELTRIX_TRIXVELGL_AI_APPHOOKS_H
#define VELTRIX_TRIXVELGL_AI_APPHOOKS_H

// The program's printf-style log line at information level.
void aiLog(const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;

#endif
