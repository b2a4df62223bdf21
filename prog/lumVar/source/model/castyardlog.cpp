#include "model/castyardlog.h"

#include <wx/log.h>
#include <wx/string.h>
#include <wx/time.h>

#include <cstdio>

namespace {

// The held lines of this thread, null while it logs.
thread_local CYHeldLog* t_held = nullptr;

void logFormatted(const char* file, int line, const char* function, const char* formatted) {
    if (!wxLog::IsLevelEnabled(wxLOG_Message, wxLOG_COMPONENT))
        return;
    // Texts are 8-bit ISO-8859-1 throughout; the locale's conversion would drop a whole line with one such byte.
    const wxString text(formatted, wxConvISO8859_1);
    // The record wxLogger makes of "%s" and the text, without formatting the text again: an open of 2,000 segments
    // logs thousands of lines.
    wxLogRecordInfo info(file, line, function, wxLOG_COMPONENT);
    info.timestampMS = wxGetUTCTimeMillis().GetValue();
#if WXWIN_COMPATIBILITY_3_0
    info.timestamp = static_cast<time_t>(info.timestampMS / 1000);
#endif
    wxLog::OnLog(wxLOG_Message, text, info);
}

} // namespace

void cyLogToWx(const char* file, int line, const char* function, const char* format, va_list args) {
    // Whether the log takes a line is asked where it is logged: a held line is kept whatever this thread's log says.
    if (!format || (!t_held && !wxLog::IsLevelEnabled(wxLOG_Message, wxLOG_COMPONENT)))
        return;
    char buffer[kCyLogBufferSize];
    // vsnprintf cuts a longer message at the bound and always terminates it.
    if (std::vsnprintf(buffer, sizeof(buffer), format, args) < 0)
        buffer[0] = 0;
    if (t_held) {
        t_held->lines.push_back({file ? file : "", function ? function : "", buffer, line});
        return;
    }
    logFormatted(file, line, function, buffer);
}

CYLogHold::CYLogHold(CYHeldLog& held) : m_former(t_held) {
    t_held = &held;
}

CYLogHold::~CYLogHold() {
    t_held = m_former;
}

void cyLogHeld(const CYHeldLog& held) {
    for (const CYHeldLog::Line& line : held.lines)
        logFormatted(line.file.c_str(), line.line, line.function.c_str(), line.text.c_str());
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
