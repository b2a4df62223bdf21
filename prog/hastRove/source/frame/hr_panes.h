// The windows the main frame lays out and refreshes beside the general tab: the workflow panel and the diagram
// parent frame. Here they are bare windows answering the calls the frame makes; each call is noted in the frame's
// call list (the order of refreshes is part of the frame's contract), and their content comes with the panes'
// own work.
#ifndef HASTROVE_FRAME_HR_PANES_H
#define HASTROVE_FRAME_HR_PANES_H

#include "ai_tedialog.h"
#include "hr_data.h"
#include "hr_generaltab.h"

#include <wx/frame.h>
#include <wx/window.h>

#include <string>
#include <vector>

// The diagram parent frame as the frame sees it.
class DiaParentIfa {
public:
    virtual ~DiaParentIfa() = default;
    virtual void closeAll() = 0;
    // Opens the diagram windows the project keeps open.
    virtual void openStored() = 0;
    // Stores the manager's place and every open window's view into the model; null: all of them.
    virtual void updateByName(const char* name) = 0;
};

class AiControlArea : public wxWindow, public AiTERemoteWindowBase, public HrvControlAreaIfa {
public:
    AiControlArea(wxWindow* parent, HrvData* data, HRPaneCalls* calls);

    void updateAll();
    void onModelChanged(int reason) override;

private:
    HrvData* m_data;
    HRPaneCalls* m_calls;
};

class AiDiaParent : public wxFrame, public DiaParentIfa {
public:
    AiDiaParent(wxWindow* parent, HrvData* data, HRPaneCalls* calls);

    void closeAll() override;
    void openStored() override;
    void updateByName(const char* name) override;

private:
    HrvData* m_data;
    HRPaneCalls* m_calls;
};

#endif
