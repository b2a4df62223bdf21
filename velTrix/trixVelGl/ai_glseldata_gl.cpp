// The GL side of a data item: its line stipple.
#include "ai_glhelpers.h"
#include "ai_glseldata.h"

#include <GL/gl.h>

void AiSelDataItem::beginLineType() const {
    if (lineType == 0)
        return;
    aiGlSetLineStipple(lineType);
    glEnable(GL_LINE_STIPPLE);
}

void AiSelDataItem::endLineType() const {
    if (lineType != 0)
        glDisable(GL_LINE_STIPPLE);
}
