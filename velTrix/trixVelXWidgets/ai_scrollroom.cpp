#include "ai_scrollroom.h"

#include <algorithm>

#include <wx/scrolbar.h>
#include <wx/toplevel.h>

int aiScrollBarLeastLength(wxWindow* window) {
    // The toolkit's theme decides it; measured once, on a bar that is never shown, made in the window's top-level
    // window (a text or a table takes no child).
    static int length = 0;
    wxWindow* host = window ? wxGetTopLevelParent(window) : nullptr;
    if (length <= 0 && host) {
        wxScrollBar* probe = new wxScrollBar(host, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSB_VERTICAL);
        probe->Hide();
        length = probe->GetBestSize().y;
        delete probe;
    }
    return length;
}

void aiKeepScrollBarRoom(wxWindow* control) {
    if (!control)
        return;
    const int frame = control->GetSize().y - control->GetClientSize().y;
    const int height = aiScrollBarLeastLength(control) + std::max(frame, 2);
    const wxSize least = control->GetMinSize();
    control->SetMinSize(wxSize(least.x, std::max(least.y, height)));
}
