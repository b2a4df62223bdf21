// Room for the scroll bars of controls that scroll their content (multi-line texts, tables, lists).
#ifndef VELTRIX_WIDGETS_AI_SCROLLROOM_H
#define VELTRIX_WIDGETS_AI_SCROLLROOM_H

class wxWindow;

// The least length the toolkit draws a scroll bar in (its ends and slider), in the window's pixels.
int aiScrollBarLeastLength(wxWindow* window);

// Raises the control's least height to what its vertical scroll bar needs, with its frame: a control lower than
// that cannot draw its bar. The least width is kept.
void aiKeepScrollBarRoom(wxWindow* control);

#endif
