#include "frame/lv_dumpsender.h"

#include "ai_busycursor.h"
#include "ai_remotewindow.h"
#include "ai_wxstring.h"
#include "frame/lv_settings.h"
#include "upload/cy_dumpupload.h"

#include <wx/frame.h>
#include <wx/statusbr.h>
#include <wx/utils.h>

#include <algorithm>
#include <vector>

namespace {

// Room a status field needs beside its text (pixels at scale 1): the field's frame and margins.
const int kStatusFieldMargin = 24;
// What the other fields keep at least (pixels at scale 1) when the upload text is wider than the bar.
const int kStatusOthersWidth = 150;

// The upload field grows to its text, so that a reason shows to its end; the other fields share the rest. On a bar
// too narrow for all of it the text is cut with "..." and the bar's own tooltip of a cut field holds it whole.
void showUploadStatus(wxFrame* frame, const wxString& text) {
    wxStatusBar* bar = frame->GetStatusBar();
    if (!bar)
        return;
    const int wanted = bar->GetTextExtent(text).x + aiScale(kStatusFieldMargin);
    const int room = std::max(0, bar->GetClientSize().x - aiScale(kStatusOthersWidth));
    std::vector<int> widths(static_cast<size_t>(bar->GetFieldsCount()), -1);
    if (kLvUploadStatusField < static_cast<int>(widths.size()))
        widths[kLvUploadStatusField] = std::max(std::min(wanted, room), aiScale(kStatusOthersWidth));
    bar->SetStatusWidths(static_cast<int>(widths.size()), widths.data());
    frame->SetStatusText(text, kLvUploadStatusField);
}

} // namespace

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
        AiBusyCursor busy;
        round = cyUploadDumpQueue();
    }
    showUploadStatus(m_frame, toWxString(cyDumpRoundStatus(round)));
    return round.result;
}

void LvDumpSender::queueFailed(const AIString& message) {
    showUploadStatus(m_frame, toWxString(message));
}
