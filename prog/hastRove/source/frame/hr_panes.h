// The diagrams frame as the model and the main frame reach it. Each call is noted in the frame's call list (the
// order of refreshes is part of the frame's contract) and then passed to the frame's diagram windows.
#ifndef HASTROVE_FRAME_HR_PANES_H
#define HASTROVE_FRAME_HR_PANES_H

#include "ai_tedialog.h"
#include "frame/ai_controlarea.h"
#include "model/hr_data.h"
#include "views/hr_generaltab.h"

class AiDiaParent;

class HrDiagramsLink : public HRDiaParentIfa {
public:
    // frame: not owned, outlives the link's use.
    HrDiagramsLink(AiDiaParent* frame, HRPaneCalls* calls) : m_frame(frame), m_calls(calls) {}

    void closeAll() override;
    void openStored() override;
    void updateByName(const char* name) override;
    void reloadByName(const char* name) override;

private:
    void note(const char* call);

    AiDiaParent* m_frame;
    HRPaneCalls* m_calls;
};

#endif
