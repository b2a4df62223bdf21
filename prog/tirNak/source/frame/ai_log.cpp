#include "frame/ai_log.h"

#include "ai_wxstring.h"
#include "model/tn_log.h"

#include <wx/log.h>
#include <wx/textctrl.h>

#include <cstdarg>

namespace {

wxTextCtrl* s_warningCtrl = nullptr;
wxTextCtrl* s_errorCtrl = nullptr;

void toWxLog(const char* function, const char* text) {
    if (!wxLog::IsLevelEnabled(wxLOG_Message, wxLOG_COMPONENT))
        return;
    wxLogger(wxLOG_Message, "prog/tirNak/source/ai_log", __LINE__, function, wxLOG_COMPONENT)
        .Log("%s", toWxString(text));
}

class GuiLogSink : public TNLogSink {
public:
    void logMessage(int level, const char* text) override {
        if (level > 0 && (s_warningCtrl || s_errorCtrl)) {
            // One append per line: each moves the caret and scrolls the control, which a large build feels.
            const wxString line = toWxString(text) + "\n";
            if (s_warningCtrl)
                s_warningCtrl->AppendText(line);
            if (level > 1 && s_errorCtrl)
                s_errorCtrl->AppendText(line);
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
    va_list args;
    va_start(args, format);
    const char* text = aiFormatLogText(format, args);
    va_end(args);
    toWxLog("functionLog", text);
}
