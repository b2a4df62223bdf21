#include "ai_gllabellayer.h"

#include "ai_glhelpers.h"
#include "ai_string.h"

#include <algorithm>

void AiGlLabelLayer::clear() {
    m_labels.clear();
    m_anchorMin.set(1e300, 1e300, 1e300);
    m_anchorMax.set(-1e300, -1e300, -1e300);
    m_changed = true;
}

void AiGlLabelLayer::add(const AiPoint3D& at, const char* text, unsigned char r, unsigned char g, unsigned char b) {
    if (!text)
        return;
    AIString ascii;
    aiGlTextToAscii(ascii, text);
    Label label;
    label.at = at;
    label.ascii = ascii.text();
    label.r = r;
    label.g = g;
    label.b = b;
    m_labels.push_back(std::move(label));
    m_anchorMin.set(std::min(m_anchorMin.x, at.x), std::min(m_anchorMin.y, at.y), std::min(m_anchorMin.z, at.z));
    m_anchorMax.set(std::max(m_anchorMax.x, at.x), std::max(m_anchorMax.y, at.y), std::max(m_anchorMax.z, at.z));
    m_changed = true;
}

const std::vector<std::size_t>& AiGlLabelLayer::offer(const std::vector<double>& placement) {
    if (m_changed || placement != m_placement) {
        m_offered.resize(m_labels.size());
        for (std::size_t i = 0; i < m_labels.size(); ++i)
            m_offered[i] = i;
        m_placement = placement;
        m_changed = false;
    }
    return m_offered;
}
