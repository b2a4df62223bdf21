// The interface through which a tirNak diagram frame drives its OpenGL canvas, and the GL helpers of tirNak's
// canvases: the GL error check and the highlight and pale colours of an entry.
#ifndef TIRNAK_DIAGRAM_AI_GLVIEW_H
#define TIRNAK_DIAGRAM_AI_GLVIEW_H

#include "ai_gldiagramcanvas.h"

class AIString;
class AiSelDataItem;

// What every program's canvas answers, and the DXF export of tirNak's canvases. Their pictures are written beside
// the target first: a failed saveImage leaves the file as it was.
class AiGlCanvas : public AiGlDiagramCanvas {
public:
    // The content as DXF; false when the file could not be written, with the system's reason in *reason when it is
    // given.
    virtual bool exportDxf(const AIString& fileName, int usePolyline, AIString* reason = nullptr) = 0;

protected:
    ~AiGlCanvas() = default;
};

// Reads the w x h back buffer (the picture just rendered, not yet swapped) and writes it to the file, the type
// by its extension, beside the target first and renamed over it; false, the file as it was, when that fails (with
// the system's reason in *reason when it is given).
bool aiGlWriteBackBuffer(int w, int h, const char* fileName, AIString* reason = nullptr);

// The normal pass loads the entry's pick name and colour; false when the entry is not drawn in this pass.
bool aiGlBeginRecord(const AiSelDataItem* entry, bool flash);

// Reads GL error codes until there is none, logging each ("OpenGL error %d") at error level; the same code twice
// in a row ends the loop with "OpenGL error state couldn't be reset.". `readError` stands for glGetError.
void aiCheckGLError(unsigned (*readError)() = nullptr);

// The entry colour moved half-way to pure red, and 90 % of the way to grey 0.7.
void aiGlHighlightColour(const float* c, float* out);
void aiGlPaleColour(const float* c, float* out);
// Both as the current GL colour.
void aiGlSetHighlightColor(const float* c);
void aiGlSetPaleColor(const float* c);

#endif
