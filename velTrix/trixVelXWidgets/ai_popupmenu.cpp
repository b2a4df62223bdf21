/*
 * One process-wide hook, empty at first, decides whether a menu pops up or the hook's answer
 * becomes a menu command.
 */
#include "ai_popupmenu.h"

namespace {
AiPopupMenuHook& hookSlot() {
    static AiPopupMenuHook hook;
    return hook;
}
} // namespace

AiPopupMenuHook setAiPopupMenuHook(const AiPopupMenuHook& hook) {
    AiPopupMenuHook previous = hookSlot();
    hookSlot() = hook;
    return previous;
}

void popupAiMenu(wxWindow* window, wxMenu& menu, const wxPoint& pos) {
    if (!window)
        return;
    if (!hookSlot()) {
        window->PopupMenu(&menu, pos);
        return;
    }
    int id = hookSlot()(window, menu);
    wxMenuItem* item = id == wxID_NONE ? nullptr : menu.FindItem(id);
    // An unknown id, a separator or a disabled entry sends nothing.
    if (!item || item->IsSeparator() || !item->IsEnabled())
        return;
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(&menu);
    // Handled before this returns, while the caller's menu, which the event points to, still
    // exists.
    window->GetEventHandler()->ProcessEvent(event);
}
