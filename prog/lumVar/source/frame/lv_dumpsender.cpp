#include "frame/lv_dumpsender.h"

#include "ai_wxstring.h"
#include "frame/lv_settings.h"
#include "upload/cy_dumpupload.h"

#include <wx/frame.h>
#include <wx/utils.h>

LvDumpSender::LvDumpSender(wxFrame* frame) : m_frame(frame) {
    cySetDumpSender(this);
}

LvDumpSender::~LvDumpSender() {
    if (cyDumpSender() == this)
        cySetDumpSender(nullptr);
}

bool LvDumpSender::prepare() {
    lvApplyUploadSettings(false);
    return cyDumpUploadOn();
}

int LvDumpSender::sendQueue() {
    CYDumpRound round;
    {
        // The round runs on this thread as the step's handler does; each transfer is bounded.
        wxBusyCursor busy;
        round = cyUploadDumpQueue();
    }
    m_frame->SetStatusText(toWxString(cyDumpRoundStatus(round)), kLvUploadStatusField);
    return round.result;
}

void LvDumpSender::queueFailed(const AIString& message) {
    m_frame->SetStatusText(toWxString(message), kLvUploadStatusField);
}
