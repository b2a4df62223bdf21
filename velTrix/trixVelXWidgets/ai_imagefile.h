// Pictures written to files the way every other file of the suite is saved: into a temporary file beside the target,
// renamed over it once complete, so a failed write keeps the picture that was there.
#ifndef VELTRIX_TRIXVELXWIDGETS_AI_IMAGEFILE_H
#define VELTRIX_TRIXVELXWIDGETS_AI_IMAGEFILE_H

#include <vector>

#include <wx/gdicmn.h>
#include <wx/string.h>

class AIString;
class wxImage;

// The image in the given type, or for wxBITMAP_TYPE_ANY the type of the file's extension (PNG, JPEG, BMP); false,
// the file unchanged, for an empty image, an unknown type or a failed write, and then *reason (when given) holds the
// system's reason of the call that failed.
bool aiSaveImageFile(const wxImage& image, const wxString& fileName, wxBitmapType type = wxBITMAP_TYPE_ANY,
                     AIString* reason = nullptr);
// A w x h picture given as RGB bytes, the top row first (a canvas's read-back), the type by the extension.
bool aiSaveRgbImageFile(int w, int h, const std::vector<unsigned char>& rows, const wxString& fileName,
                        AIString* reason = nullptr);

#endif
