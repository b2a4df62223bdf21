// Notebook pages laid out before GTK first draws them.
#ifndef TIRNAK_EDIT_AI_NOTEBOOKPAGES_H
#define TIRNAK_EDIT_AI_NOTEBOOKPAGES_H

class wxWindow;

// A page keeps the few pixels it was made with until GTK allocates it, and GTK allocates its controls where that
// stale layout put them (a notebook within two pixels wide, check boxes one pixel high) before the page lays itself
// out anew. Every page of every notebook within the window, innermost first, is laid out at its own least size:
// no later first allocation gives a control less than it needs.
void aiFitNotebookPages(wxWindow* window);

#endif
