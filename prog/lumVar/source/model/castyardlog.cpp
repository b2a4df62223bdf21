#include "model/castyardlog.h"

#include <wx/log.h>
#include <wx/string.h>

#include <cstdio>

void cyLogToWx(const char* file, int line, const char* function, const char* format, va_list args) {
    if (!format || !wxLog::IsLevelEnabled(wxLOG_Message, wxLOG_COMPONENT))
        return;
    char buffer[kCyLogBufferSize];
    // vsnprintf cuts a longer message at the bound and always terminates it.
    if (std::vsnprintf(buffer, sizeof(buffer), format, args) < 0)
        buffer[0] = 0;
    // Texts are 8-bit ISO-8859-1 throughout; the locale's conversion would drop a whole line with one such byte.
    wxString text(buffer, wxConvISO8859_1);
    wxLogger(wxLOG_Message, file, line, function, wxLOG_COMPONENT).Log("%s", text);
}

void cyLogAt(const char* file, int line, const char* function, const char* format, ...) {
    va_list args;
    va_start(args, format);
    cyLogToWx(file, line, function, format, args);
    va_end(args);
}

void cyLog(const char* format, ...) {
    va_list args;
    va_start(args, format);
    cyLogToWx("prog/lumVar/source/castyardlog", 18, "cyLog", format, args);
    va_end(args);
}
