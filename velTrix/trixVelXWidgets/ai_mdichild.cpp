/*
 * Shows an MDI child as wx does, but hides it as a plain window.
 */
#include "ai_mdichild.h"

bool AiMdiChildFrame::Show(bool show) {
    if (show)
        return wxMDIChildFrame::Show(true);
    // Qualified, since an unqualified Show(false) would call this override again without end.
    return wxWindow::Show(false);
}
