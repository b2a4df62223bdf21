// Where a view's labels may go this frame: each label asks for its box in device pixels and gets it only when the
// box is readable, reaches into the picture and overlaps no label placed before it. First come, first placed: a
// caller offers the labels that matter most first. Zooming in spreads the boxes apart and brings the others back.
#ifndef TIRNAK_DIAGRAM_AI_LABELPLACER_H
#define TIRNAK_DIAGRAM_AI_LABELPLACER_H

#include <vector>

// Labels whose letters are lower than this are left out (device pixels).
const double kAiMinLabelPixels = 6.0;

class AiLabelPlacer {
public:
    // A picture of width x height device pixels.
    AiLabelPlacer(int width, int height);

    // Takes the box (x0 <= x1, y0 <= y1, device pixels, any orientation of y) when it is readable (textHeight at
    // least kAiMinLabelPixels), reaches into the picture and overlaps none taken so far; false leaves everything
    // as it was.
    bool place(double x0, double y0, double x1, double y1, double textHeight);
    int placedCount() const { return static_cast<int>(m_boxes.size()); }

private:
    struct Box {
        double x0, y0, x1, y1;
    };
    // The cells of the grid that the box touches, clamped to the picture.
    void cellRange(const Box& b, int& c0, int& r0, int& c1, int& r1) const;

    int m_width;
    int m_height;
    int m_columns;
    int m_rows;
    std::vector<Box> m_boxes;
    // Per grid cell, the indexes of the boxes that touch it.
    std::vector<std::vector<int>> m_cells;
};

// Offers the labels to place, the flashed ones first: a flashed label takes its place before the others.
template <class Labels, class Place> void aiPlaceFlashedFirst(const Labels& labels, const Place& place) {
    for (const auto& label : labels)
        if (label.flash)
            place(label);
    for (const auto& label : labels)
        if (!label.flash)
            place(label);
}

#endif
