// The screen space the labels of one frame take: a label is drawn only where it overlaps none drawn before it, so
// that a view of thousands of names shows those it has room for (zooming in makes room for more) instead of a pile.
// Rectangles are in pixels; the space is kept in square cells so that a claim looks only at its neighbours, and the
// pixels lying wholly inside a taken rectangle are marked, so that in a crowded view most claims fail at one look.
#ifndef VELTRIX_TRIXVELGL_AI_GLLABELSPACE_H
#define VELTRIX_TRIXVELGL_AI_GLLABELSPACE_H

#include <cstddef>
#include <unordered_map>
#include <vector>

class AiGlLabelSpace {
public:
    // Labels closer than this (pixels) count as overlapping: they would read as one.
    static constexpr double kGapPixels = 1.0;
    // Labels whose letters are lower than this (pixels) are left out: they could not be read.
    static constexpr double kMinTextPixels = 6.0;

    // Forgets every label: a new frame starts.
    void clear();
    // Takes the rectangle (x0 <= x1, y0 <= y1) when it overlaps no rectangle taken before; false, nothing taken,
    // when it does, when it is not a finite rectangle or when it is larger than any screen.
    bool claim(double x0, double y0, double x1, double y1);
    // As claim(), for a label whose letters are textHeight pixels high in a picture of width x height pixels: taken
    // only when they are readable and the rectangle reaches into the picture.
    bool claimInPicture(double x0, double y0, double x1, double y1, double textHeight, double width, double height);
    std::size_t count() const { return m_boxes.size(); }

private:
    struct Box {
        double x0, y0, x1, y1;
    };
    static constexpr double kCellPixels = 64.0;
    // Cells farther out than this from the origin are clamped to the last one: labels far off screen share it.
    static constexpr int kMaxCell = 1 << 14;
    static constexpr long long kMaxCellsPerLabel = 1 << 12;

    // Pixels from 0 to this in x and y are marked; claims beyond are looked up in the cells alone.
    static constexpr int kMaxMarkedPixels = 8192;

    static int cell(double v);
    // Whether the point lies strictly inside a rectangle taken before (false when not known).
    bool insideTaken(double x, double y) const;
    void markInside(const Box& b);
    static long long key(int cx, int cy) {
        return static_cast<long long>(static_cast<unsigned long long>(static_cast<unsigned>(cx)) << 32 |
                                      static_cast<unsigned>(cy));
    }

    std::vector<Box> m_boxes;
    std::unordered_map<long long, std::vector<int>> m_cells;
    // One byte a pixel, row after row of m_markedWidth.
    std::vector<unsigned char> m_marked;
    int m_markedWidth = 0, m_markedHeight = 0;
    bool m_anyMarked = false;
    // The rows marked since the last clear (valid while m_anyMarked): only they are cleared.
    int m_markedRowMin = 0, m_markedRowMax = -1;
};

#endif
