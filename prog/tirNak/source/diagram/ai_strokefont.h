// The vector stroke font of drawing labels: every character is a few open polylines in a glyph cell (x 0..1,
// y -1..2, base line at y 0, capitals 2 high), so that a label scales and turns with the drawing.
#ifndef TIRNAK_DIAGRAM_AI_STROKEFONT_H
#define TIRNAK_DIAGRAM_AI_STROKEFONT_H

#include "model/ai_point2d.h"

class AIString;
class AiPointChainList;

// One open stroke. A scratch polyline keeps a capacity; a glyph's polylines are exactly as long as their count.
class AiStrokePolyline {
public:
    AiStrokePolyline() : m_count(0), m_capacity(0), m_points(nullptr) {}
    ~AiStrokePolyline() { delete[] m_points; }
    AiStrokePolyline(const AiStrokePolyline&) = delete;
    AiStrokePolyline& operator=(const AiStrokePolyline&) = delete;

    // Frees the old points and allocates n zeroed ones (none for n <= 0); count and capacity n.
    void resize(int n);
    // A point at the end; false (nothing appended) when the capacity is reached.
    bool append(double x, double y);

    int m_count;
    int m_capacity;
    AiPoint2D* m_points;
};

class AiStrokeGlyph {
public:
    AiStrokeGlyph() : m_countPolylines(0), m_polylines(nullptr), m_widthFactor(1.0) {}
    ~AiStrokeGlyph() { clear(); }
    AiStrokeGlyph(const AiStrokeGlyph&) = delete;
    AiStrokeGlyph& operator=(const AiStrokeGlyph&) = delete;

    // No polylines, width factor 1.
    void clear();
    // Clears, stores the width factor and copies the first k scratch polylines, each with exactly its points.
    void setPolylines(const AiStrokePolyline* scratch, int k, double widthFactor);

    int m_countPolylines;
    AiStrokePolyline* m_polylines;
    double m_widthFactor;
};

class AiStrokeFont {
public:
    static constexpr int kGlyphCount = 129; // 7-bit codes and the degree sign
    static constexpr int kDegreeCode = 128;
    static constexpr int kMinResolution = 4;
    static constexpr int kMaxResolution = 30;
    static constexpr int kScratchPoints = 256; // per scratch polyline; the largest glyph needs about 130
    // Gap between two glyph cells, in cell widths.
    static constexpr double kGlyphGap = 0.2;

    AiStrokeFont() : m_resolution(0) {}

    // Clamps n to 4..30; a new value rebuilds every glyph.
    void setResolution(int n);
    int resolution() const { return m_resolution; }

    // The glyph of a byte: 7-bit codes their own, 0xB0 the degree sign, other bytes the replacement glyph 0.
    const AiStrokeGlyph& getGlyph(char c) const;

    // Appends the glyph's strokes for the pen position p, advance d and up vector u (one 2D chain per polyline,
    // points p + gx d + gy u) and returns its width factor.
    static double layoutGlyph(const AiStrokeGlyph& glyph, const AiPoint2D& p, const AiPoint2D& d, const AiPoint2D& u,
                              AiPointChainList* strokes);
    // The strokes of a text from its anchor (left end of the base line) along d, one glyph cell |d| wide and
    // 2 |d| high, leaning right by 0.2; returns the pen position after the last character.
    AiPoint2D layoutText(const AIString& text, const AiPoint2D& anchor, const AiPoint2D& d,
                         AiPointChainList* strokes) const;
    // The up vector of the layout: the left normal of d with 0.2 dx added to x.
    static AiPoint2D upVector(const AiPoint2D& d) { return AiPoint2D(0.2 * d.x - d.y, d.x); }

    // Builds one glyph with the three scratch polylines (each of kScratchPoints capacity).
    static void buildGlyph(AiStrokeGlyph* glyph, int code, int n, AiStrokePolyline scratch[3]);
    // Appends s + 1 points (cx + cos t rx, cy + sin t ry), t from a0 to a1 in s steps (one step for s <= 1);
    // false when the polyline's capacity cut it short.
    static bool addArc(AiStrokePolyline* polyline, double cx, double cy, double a0, double a1, int s, double rx,
                       double ry);

private:
    int m_resolution;
    AiStrokeGlyph m_glyphs[kGlyphCount];
};

// The program's one font, built at resolution 12 on first use.
AiStrokeFont& aiStrokeFont();

#endif
