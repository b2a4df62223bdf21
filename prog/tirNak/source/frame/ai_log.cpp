#include "ai_log.h"

#include "tn_log.h"

#include <wx/log.h>
#include <wx/textctrl.h>

#include <cstdarg>
#include <cstdio>

namespace {

wxTextCtrl* s_warningCtrl = nullptr;
wxTextCtrl* s_errorCtrl = nullptr;

// Latin-1 bytes to wx text without the default conversion's loss of bytes >= 0x80.
wxString latin1(const char* text) {
    return wxString(text, wxConvISO8859_1);
}

void toWxLog(const char* function, const char* text) {
    if (!wxLog::IsLevelEnabled(wxLOG_Message, wxLOG_COMPONENT))
        return;
    wxLogger(wxLOG_Message, "prog/tirNak/source/ai_log", __LINE__, function, wxLOG_COMPONENT).Log("%s", latin1(text));
}

class GuiLogSink : public TNLogSink {
public:
    void logMessage(int level, const char* text) override {
        if (level > 0 && s_warningCtrl) {
            s_warningCtrl->AppendText(latin1(text));
            s_warningCtrl->AppendText("\n");
        }
        if (level > 1 && s_errorCtrl) {
            s_errorCtrl->AppendText(latin1(text));
            s_errorCtrl->AppendText("\n");
        }
        toWxLog("aiLogMessage", text);
    }
};

GuiLogSink s_sink;

} // namespace

void aiSetWarningLogCtrl(wxTextCtrl* ctrl) {
    s_warningCtrl = ctrl;
}

void aiSetErrorLogCtrl(wxTextCtrl* ctrl) {
    s_errorCtrl = ctrl;
}

void aiInstallGuiLogSink() {
    aiSetLogSink(&s_sink);
}

void functionLog(void*, const char* format, ...) {
    if (!format)
        return;
    static char buffer[0x20000];
    va_list args;
    va_start(args, format);
    int n = std::vsnprintf(buffer, sizeof(buffer), format, args);
    va_end(args);
    if (n < 0)
        buffer[0] = 0;
    toWxLog("functionLog", buffer);
}
