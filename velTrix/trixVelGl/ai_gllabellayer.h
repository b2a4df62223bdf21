// The labels a 3D view keeps with its scene: each anchored at a world point, its text converted to the stroke font's
// ASCII once and measured at its first paint, in its colour. The view fills the layer when it builds its scene and
// NGLWidget draws it in every paint, a batch per run of one colour, leaving out those without room. Which labels
// have room depends on the camera alone: while it rests, only the labels the last paint showed are offered again
// (those left out took no room, so the same ones find theirs), and a view of thousands of names at rest does not
// try every one of them in every paint.
#ifndef VELTRIX_TRIXVELGL_AI_GLLABELLAYER_H
#define VELTRIX_TRIXVELGL_AI_GLLABELLAYER_H

#include "ai_glpoints.h"

#include <cstddef>
#include <string>
#include <vector>

class AiGlLabelLayer {
public:
    struct Label {
        AiPoint3D at;
        std::string ascii;
        // The advance along the line in font units (the leading blank included) once measured; negative where the
        // font cannot be measured.
        double units = 0.0;
        bool measured = false;
        unsigned char r = 0, g = 0, b = 0;
    };

    // Forgets every label: the view builds its scene again.
    void clear();
    // A label of the text at the point; nothing for a null text.
    void add(const AiPoint3D& at, const char* text, unsigned char r, unsigned char g, unsigned char b);
    // On: every text is drawn after a blank, a little apart from the point it names.
    void setLeadingBlank(bool on) {
        m_changed = m_changed || on != m_leadingBlank;
        m_leadingBlank = on;
    }
    bool leadingBlank() const { return m_leadingBlank; }
    bool empty() const { return m_labels.empty(); }
    std::size_t size() const { return m_labels.size(); }
    const std::vector<Label>& labels() const { return m_labels; }
    // Each measured at its first paint; the font is read in a GL context.
    std::vector<Label>& labelsToMeasure() { return m_labels; }
    // The box of the anchors; minimum above maximum while there are none.
    const AiPoint3D& anchorMin() const { return m_anchorMin; }
    const AiPoint3D& anchorMax() const { return m_anchorMax; }

    // The labels to offer to the label space in this paint, in order: every one where the placement (what places
    // the labels on the screen: camera, viewport, font) differs from the last paint's or the labels changed since,
    // else those the last paint showed.
    const std::vector<std::size_t>& offer(const std::vector<double>& placement);
    // Of those offered, the ones this paint showed, in order.
    void shown(std::vector<std::size_t> indices) { m_offered = std::move(indices); }

private:
    bool m_leadingBlank = false;
    std::vector<Label> m_labels;
    AiPoint3D m_anchorMin{1e300, 1e300, 1e300};
    AiPoint3D m_anchorMax{-1e300, -1e300, -1e300};
    bool m_changed = true;
    std::vector<double> m_placement;
    std::vector<std::size_t> m_offered;
};

#endif
