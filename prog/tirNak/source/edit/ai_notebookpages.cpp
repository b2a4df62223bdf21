/*
 * Walks down a window's children first, then grows and lays out each page of the window itself, if
 * it is a notebook.
 */
#include "edit/ai_notebookpages.h"

#include <wx/notebook.h>

void aiFitNotebookPages(wxWindow* window) {
    if (!window)
        return;
    for (wxWindow* child : window->GetChildren())
        if (!child->IsTopLevel())
            aiFitNotebookPages(child);
    wxNotebook* book = dynamic_cast<wxNotebook*>(window);
    if (!book)
        return;
    for (size_t i = 0; i < book->GetPageCount(); ++i) {
        wxWindow* page = book->GetPage(i);
        const wxSize least = page->GetBestSize();
        wxSize size = page->GetSize();
        // IncTo raises only the dimensions that are too small, so a larger page keeps its size.
        size.IncTo(least);
        if (size != page->GetSize())
            page->SetSize(size);
        page->Layout();
    }
}
