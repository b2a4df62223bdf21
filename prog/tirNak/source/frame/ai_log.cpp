/*
 * Sends the model's log messages and the XML writer's callback output to wx logging, and copies
 * warnings and errors to their pages. Model messages enter through the sink that
 * aiInstallGuiLogSink sets, while functionLog formats its own text and reaches only wx logging.
 */
#include "frame/ai_log.h"

#include "ai_logview.h"
#include "ai_wxstring.h"
#include "model/tn_log.h"

#include <wx/log.h>

#include <cstdarg>

namespace {

AiLogViewTarget* s_warningPage = nullptr;
AiLogViewTarget* s_errorPage = nullptr;

void toWxLog(const char* function, const char* text) {
    if (!wxLog::IsLevelEnabled(wxLOG_Message, wxLOG_COMPONENT))
        return;
    // The text is an argument of "%s", so percent signs in a message are not read as format codes.
    wxLogger(wxLOG_Message, "prog/tirNak/source/ai_log", __LINE__, function, wxLOG_COMPONENT)
        .Log("%s", toWxString(text));
}

class GuiLogSink : public TNLogSink {
public:
    void logMessage(int level, const char* text) override {
        if (level > 0 && (s_warningPage || s_errorPage)) {
            const wxString line = toWxString(text);
            if (s_warningPage)
                s_warningPage->addLine(line);
            // An error (level 2) goes to both pages, a warning (level 1) only to the first.
            if (level > 1 && s_errorPage)
                s_errorPage->addLine(line);
        }
        toWxLog("aiLogMessage", text);
    }
};

GuiLogSink s_sink;

} // namespace

void aiSetWarningLogPage(AiLogViewTarget* page) {
    s_warningPage = page;
}

void aiSetErrorLogPage(AiLogViewTarget* page) {
    s_errorPage = page;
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
