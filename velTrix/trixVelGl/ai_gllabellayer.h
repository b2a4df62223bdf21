// The labels a 3D view of velTrix keeps with its scene (AiGlLabelKeeper at world points), with the box of their
// anchors: NGLWidget draws the layer in every paint.
#ifndef VELTRIX_TRIXVELGL_AI_GLLABELLAYER_H
#define VELTRIX_TRIXVELGL_AI_GLLABELLAYER_H

#include "ai_gllabelkeeper.h"
#include "ai_glpoints.h"

class AiGlLabelLayer : public AiGlLabelKeeper<AiPoint3D> {
public:
    // Forgets every label: the view builds its scene again.
    void clear();
    // A label of the text at the point; nothing for a null text.
    void add(const AiPoint3D& at, const char* text, unsigned char r, unsigned char g, unsigned char b);
    // The box of the anchors; minimum above maximum while there are none.
    const AiPoint3D& anchorMin() const { return m_anchorMin; }
    const AiPoint3D& anchorMax() const { return m_anchorMax; }

private:
    AiPoint3D m_anchorMin{1e300, 1e300, 1e300};
    AiPoint3D m_anchorMax{-1e300, -1e300, -1e300};
};

#endif
