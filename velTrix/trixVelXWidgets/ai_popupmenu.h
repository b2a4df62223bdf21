// Context menus of the library's grids and lists open through popupAiMenu. A test installs a hook that receives
// the built menu in place of the pop-up and answers the id of the entry to choose; that entry's command then
// reaches the window as a chosen entry would. Without a hook the menu pops up at the mouse position.
#ifndef VELTRIX_WIDGETS_AI_POPUPMENU_H
#define VELTRIX_WIDGETS_AI_POPUPMENU_H

#include <functional>

#include <wx/menu.h>
#include <wx/window.h>

// Answers the id of an entry of the menu, or wxID_NONE to dismiss it.
typedef std::function<int(wxWindow* window, wxMenu& menu)> AiPopupMenuHook;

// Installs the hook (an empty one removes it); the previous hook is returned.
AiPopupMenuHook setAiPopupMenuHook(const AiPopupMenuHook& hook);

// Pops up at the client position, or at the mouse position for wxDefaultPosition.
void popupAiMenu(wxWindow* window, wxMenu& menu, const wxPoint& pos = wxDefaultPosition);

#endif
