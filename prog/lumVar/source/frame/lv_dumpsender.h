// lumVar's sender of the casting-report queue, installed by the main frame: it reads the upload settings before
// every dump, sends the queue under the busy cursor and shows the queue's state in the frame's status bar.
#ifndef LUMVAR_FRAME_LV_DUMPSENDER_H
#define LUMVAR_FRAME_LV_DUMPSENDER_H

#include "model/cy_dumpqueue.h"

class wxFrame;

// The status bar field of the queue's state; the first one belongs to menu help and passing messages.
constexpr int kLvUploadStatusField = 1;

class LvDumpSender : public CYDumpSender {
public:
    // Installs itself as the process's sender.
    explicit LvDumpSender(wxFrame* frame);
    // Uninstalls itself unless a later frame's sender took over.
    ~LvDumpSender() override;
    LvDumpSender(const LvDumpSender&) = delete;
    LvDumpSender& operator=(const LvDumpSender&) = delete;

    bool prepare() override;
    int sendQueue() override;
    void queueFailed(const AIString& message) override;

private:
    wxFrame* m_frame;
};

#endif
