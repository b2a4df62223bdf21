// The diagram parent frame as the main frame lays it out beside the general tab and the control area. Here it is a
// bare window answering the calls the frame makes; each call is noted in the frame's call list (the order of
// refreshes is part of the frame's contract), and its content comes with the diagram windows' own work.
#ifndef HASTROVE_FRAME_HR_PANES_H
#define HASTROVE_FRAME_HR_PANES_H

#include "ai_controlarea.h"
#include "ai_tedialog.h"
#include "hr_data.h"
#include "hr_generaltab.h"

#include <wx/frame.h>
#include <wx/window.h>

#include <string>
#include <vector>

class AiDiaParent : public wxFrame, public HRDiaParentIfa {
public:
    AiDiaParent(wxWindow* parent, HrvData* data, HRPaneCalls* calls);

    void closeAll() override;
    void openStored() override;
    void updateByName(const char* name) override;
    void reloadByName(const char* name) override;
    ~AiDiaParent() override;

private:
    HrvData* m_data;
    HRPaneCalls* m_calls;
};

#endif
