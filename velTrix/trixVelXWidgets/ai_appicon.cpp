/*
 * Turns embedded PNG bytes into the icons of a top-level window. The two-argument aiSetAppIcon
 * keeps the address of the set and hands over to the one-argument form, which decodes the images
 * afresh at each call, so the set must outlive every later call.
 */
#include "ai_appicon.h"

#include <wx/artprov.h>
#include <wx/iconbndl.h>
#include <wx/image.h>
#include <wx/mstream.h>
#include <wx/toplevel.h>

namespace {

// The images stay in the program's read-only data; only the pointer to the set is kept.
const AiAppIconSet* g_programIcon = nullptr;

} // namespace

wxImage aiAppIconImage(const AiAppIconImage& image) {
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    wxMemoryInputStream in(image.png, image.size);
    return wxImage(in, wxBITMAP_TYPE_PNG);
}

wxIconBundle aiAppIconBundle(const AiAppIconSet& icons) {
    wxIconBundle bundle;
    for (size_t i = 0; i < icons.count; ++i) {
        const wxImage image = aiAppIconImage(icons.images[i]);
        // A size that does not decode is left out; if none does, the bundle stays empty and
        // aiSetAppIcon falls back to the stock icon.
        if (!image.IsOk())
            continue;
        wxIcon icon;
        icon.CopyFromBitmap(wxBitmap(image));
        bundle.AddIcon(icon);
    }
    return bundle;
}

void aiSetAppIcon(wxTopLevelWindow* frame, const AiAppIconSet& icons) {
    g_programIcon = &icons;
    aiSetAppIcon(frame);
}

void aiSetAppIcon(wxTopLevelWindow* window) {
    const wxIconBundle bundle = g_programIcon ? aiAppIconBundle(*g_programIcon) : wxIconBundle();
    if (!bundle.IsEmpty())
        window->SetIcons(bundle);
    else
        window->SetIcon(wxArtProvider::GetIcon(wxART_EXECUTABLE_FILE, wxART_FRAME_ICON, wxSize(16, 16)));
}
