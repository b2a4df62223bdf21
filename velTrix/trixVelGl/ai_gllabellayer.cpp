/*
 * Wraps the keeper's clear() and add() so that the anchors' box follows the labels.
 */
#include "ai_gllabellayer.h"

#include <algorithm>

void AiGlLabelLayer::clear() {
    AiGlLabelKeeper<AiPoint3D>::clear();
    // Inverted, so the first anchor sets both corners: x = 5 gives min(1e300, 5) = max(-1e300, 5)
    // = 5.
    m_anchorMin.set(1e300, 1e300, 1e300);
    m_anchorMax.set(-1e300, -1e300, -1e300);
}

void AiGlLabelLayer::add(const AiPoint3D& at, const char* text, unsigned char r, unsigned char g, unsigned char b) {
    // The base drops a null text silently; without this check its anchor would still widen the
    // box.
    if (!text)
        return;
    AiGlLabelKeeper<AiPoint3D>::add(at, text, r, g, b);
    m_anchorMin.set(std::min(m_anchorMin.x, at.x), std::min(m_anchorMin.y, at.y), std::min(m_anchorMin.z, at.z));
    m_anchorMax.set(std::max(m_anchorMax.x, at.x), std::max(m_anchorMax.y, at.y), std::max(m_anchorMax.z, at.z));
}
