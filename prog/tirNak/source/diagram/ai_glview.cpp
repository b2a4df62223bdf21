#include "diagram/ai_glview.h"

#include "ai_glreadback.h"
#include "ai_imagefile.h"
#include "ai_wxstring.h"
#include "model/ai_seldata.h"

#include <GL/gl.h>
#include <wx/defs.h>
#include <wx/log.h>

namespace {

unsigned readGlError() {
    return glGetError();
}

// The log source of the canvases' GL messages.
const char* const kGlLogFile = "prog/tirNak/source/ai_glview";
const char* const kGlLogFunction = "CheckGLError";

} // namespace

bool aiGlWriteBackBuffer(int w, int h, const char* fileName, AIString* reason) {
    if (w < 1 || h < 1 || !fileName || !*fileName)
        return false;
    return aiSaveRgbImageFile(w, h, aiGlReadBackBuffer(w, h), toWxString(AIString(fileName)), reason);
}

bool aiGlBeginRecord(const AiSelDataItem* entry, bool flash) {
    if (!entry->isDrawnInPass(flash))
        return false;
    if (!flash) {
        glLoadName(entry->m_pickNumber);
        glColor3fv(entry->m_colour);
    }
    return true;
}

void aiCheckGLError(unsigned (*readError)()) {
    if (!readError)
        readError = readGlError;
    unsigned previous = 0;
    for (unsigned code = readError(); code != 0; code = readError()) {
        if (code == previous) {
            wxLogger(wxLOG_Error, kGlLogFile, __LINE__, kGlLogFunction, wxLOG_COMPONENT)
                .Log("OpenGL error state couldn't be reset.");
            return;
        }
        wxLogger(wxLOG_Error, kGlLogFile, __LINE__, kGlLogFunction, wxLOG_COMPONENT).Log("OpenGL error %d", int(code));
        previous = code;
    }
}

void aiGlHighlightColour(const float* c, float* out) {
    out[0] = c[0] + (1 - c[0]) * 0.5f;
    out[1] = c[1] * 0.5f;
    out[2] = c[2] * 0.5f;
}

void aiGlPaleColour(const float* c, float* out) {
    for (int i = 0; i < 3; ++i)
        out[i] = c[i] + (0.7f - c[i]) * 0.9f;
}

void aiGlSetHighlightColor(const float* c) {
    float out[3];
    aiGlHighlightColour(c, out);
    glColor3fv(out);
}

void aiGlSetPaleColor(const float* c) {
    float out[3];
    aiGlPaleColour(c, out);
    glColor3fv(out);
}
