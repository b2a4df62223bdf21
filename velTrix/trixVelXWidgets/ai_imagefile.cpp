/*
 * Encodes a picture completely in memory and only then passes the finished bytes to
 * aiSafeSaveBytes, so an encoder failure leaves the target alone. The raw RGB entry wraps its
 * bytes in a wxImage and takes the same path. The reason text is set only when that last step
 * fails; a bad image, an unknown type or a failed encoding returns false with it untouched.
 */
#include "ai_imagefile.h"

#include "ai_pathtext.h"
#include "ai_safesave.h"
#include "ai_sysreason.h"

#include <wx/filename.h>
#include <wx/image.h>
#include <wx/imagjpeg.h>
#include <wx/imagpng.h>
#include <wx/log.h>
#include <wx/mstream.h>

#include <algorithm>

namespace {

// PNG and JPEG join the built-in BMP.
void addImageHandlers() {
    // wxImage keeps one handler list for the whole program, so the lookup lets this run at every
    // save.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    if (!wxImage::FindHandler(wxBITMAP_TYPE_JPEG))
        wxImage::AddHandler(new wxJPEGHandler);
}

} // namespace

bool aiSaveImageFile(const wxImage& image, const wxString& fileName, wxBitmapType type, AIString* reason) {
    if (!image.IsOk() || fileName.empty())
        return false;
    addImageHandlers();
    // The extension is compared in lower case: "Plan.PNG" looks up "png".
    wxImageHandler* handler = type == wxBITMAP_TYPE_ANY
                                  ? wxImage::FindHandler(wxFileName(fileName).GetExt().Lower(), wxBITMAP_TYPE_ANY)
                                  : wxImage::FindHandler(type);
    if (!handler)
        return false;
    // The encoder's own messages would open boxes; the caller reports the failure.
    wxLogNull quiet;
    wxMemoryOutputStream encoded;
    if (!image.SaveFile(encoded, handler->GetType()))
        return false;
    const wxStreamBuffer* buffer = encoded.GetOutputStreamBuffer();
    int error = 0;
    if (aiSafeSaveBytes(aiPathBytes(fileName).text(), static_cast<const char*>(buffer->GetBufferStart()),
                        static_cast<size_t>(encoded.GetSize()), AiSafeSave_KeepMode, &error))
        return true;
    if (reason)
        *reason = aiSystemReason(error);
    return false;
}

bool aiSaveRgbImageFile(int w, int h, const std::vector<unsigned char>& rows, const wxString& fileName,
                        AIString* reason) {
    // The cast makes the product size_t, not int; 2 x 2 needs 12 bytes.
    if (w < 1 || h < 1 || rows.size() != static_cast<size_t>(w) * h * 3)
        return false;
    wxImage image(w, h, false);
    std::copy(rows.begin(), rows.end(), image.GetData());
    return aiSaveImageFile(image, fileName, wxBITMAP_TYPE_ANY, reason);
}
