// The MDI child window every program's views and managers derive from.
#ifndef VELTRIX_WIDGETS_AI_MDICHILD_H
#define VELTRIX_WIDGETS_AI_MDICHILD_H

#include <wx/mdi.h>

// On GTK an MDI child is a notebook page, yet hiding it through the top-level window's Show moves it as if it were
// a window of its own (a GTK critical). Hiding here hides the page only; showing is wx's own.
class AiMdiChildFrame : public wxMDIChildFrame {
public:
    using wxMDIChildFrame::wxMDIChildFrame;

    bool Show(bool show = true) override;
};

#endif
