// The labels a view keeps with its scene, of any kind of anchor point (velTrix's views, tirNak's plan and 3D
// diagram each have their own): each text converted to the stroke font's ASCII once and measured at its first
// paint, in its colour. The view fills it when it builds its scene and draws it in every paint, a batch per run of
// one colour, leaving out those without room. Which labels have room depends on the placement alone (camera,
// viewport, font): while it rests, only the labels the last paint showed are offered again (those left out took no
// room, so the same ones find theirs), and a view of thousands of names at rest does not try every one of them in
// every paint.
#ifndef VELTRIX_TRIXVELGL_AI_GLLABELKEEPER_H
#define VELTRIX_TRIXVELGL_AI_GLLABELKEEPER_H

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

// What does not depend on the anchors: texts, colours, the offer at rest.
class AiGlLabelOffer {
public:
    // On: every text is drawn after a blank, a little apart from the point it names.
    void setLeadingBlank(bool on) {
        m_changed = m_changed || on != m_leadingBlank;
        m_leadingBlank = on;
    }
    bool leadingBlank() const { return m_leadingBlank; }
    // Of those offered, the ones this paint showed, in order.
    void shown(std::vector<std::size_t> indices) { m_offered = std::move(indices); }

protected:
    // The labels to offer among count: every one where the placement differs from the last paint's or the labels
    // changed since, else those the last paint showed.
    const std::vector<std::size_t>& offerAmong(const std::vector<double>& placement, std::size_t count);
    void changed() { m_changed = true; }
    // The text as the stroke font draws it (umlauts as two letters).
    static std::string asciiOf(const char* text);
    // The advance of the text in the stroke font, the leading blank included when asked; false where the font cannot
    // be measured. A GL context must be current.
    static bool strokeAdvance(const std::string& ascii, bool leadingBlank, double& units);

private:
    bool m_leadingBlank = false;
    bool m_changed = true;
    std::vector<double> m_placement;
    std::vector<std::size_t> m_offered;
};

template <class Point> class AiGlLabelKeeper : public AiGlLabelOffer {
public:
    struct Label {
        Point at;
        std::string ascii;
        // The advance along the line in the units of the font the view draws it in (the stroke font's for
        // strokeUnits; the leading blank included) once measured; negative where the font cannot be measured.
        double units = 0.0;
        bool measured = false;
        unsigned char r = 0, g = 0, b = 0;
    };

    // Forgets every label: the view builds its scene again.
    void clear() {
        m_labels.clear();
        changed();
    }
    // A label of the text at the point; nothing for a null text.
    void add(const Point& at, const char* text, unsigned char r, unsigned char g, unsigned char b) {
        if (!text)
            return;
        Label label;
        label.at = at;
        label.ascii = asciiOf(text);
        label.r = r;
        label.g = g;
        label.b = b;
        m_labels.push_back(std::move(label));
        changed();
    }
    bool empty() const { return m_labels.empty(); }
    std::size_t size() const { return m_labels.size(); }
    const std::vector<Label>& labels() const { return m_labels; }

    // The labels to offer to the label space in this paint, in order (see offerAmong).
    const std::vector<std::size_t>& offer(const std::vector<double>& placement) {
        return offerAmong(placement, m_labels.size());
    }
    // The label's advance in the stroke font (the leading blank included), measured at its first call with a GL
    // context current; negative where the font cannot be measured.
    double strokeUnits(Label& label) const {
        if (!label.measured) {
            label.measured = true;
            if (!strokeAdvance(label.ascii, leadingBlank(), label.units))
                label.units = -1.0;
        }
        return label.units;
    }

    // The labels are measured again: the view draws them in another font.
    void forgetMeasures() {
        for (Label& l : m_labels)
            l.measured = false;
    }

    // One paint at this placement: the labels offer() gives, a run of one colour at a time. A batch ends where the
    // whole layer changes colour, so that a paint at rest makes the same batches as the one before. batch(first)
    // begins a run (its first label gives the colour), place(label) shows one or leaves it out (true where shown) and
    // batch(nullptr) ends the run. What place showed is what the next paint at this placement offers.
    template <class Batch, class Place>
    void draw(const std::vector<double>& placement, const Batch& batch, const Place& place) {
        const std::vector<std::size_t>& offered = offer(placement);
        std::vector<std::size_t> shown;
        shown.reserve(offered.size());
        for (std::size_t k = 0; k < offered.size();) {
            std::size_t run = offered[k]; // the labels up to this one are of the batch's colour
            const Label& first = m_labels[run];
            batch(&first);
            for (; k < offered.size(); ++k) {
                const std::size_t i = offered[k];
                while (run < i && sameColour(m_labels[run + 1], first))
                    ++run;
                if (run < i)
                    break;
                if (place(m_labels[i]))
                    shown.push_back(i);
            }
            batch(nullptr);
        }
        this->shown(std::move(shown));
    }

private:
    static bool sameColour(const Label& a, const Label& b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

    std::vector<Label> m_labels;
};

#endif
