/*
 * Builds a font made of polylines and lays text out with it. Each glyph is drawn by a GlyphPen
 * into three reusable scratch polylines in a cell one unit wide, with capitals 2 high and small
 * letters mostly 1, and is then copied into storage of exact size. setResolution rebuilds all
 * glyphs with finer or coarser arcs, so it has to run before glyphs are read. layoutText walks
 * through a string, maps each glyph from its cell into the drawing plane and moves the pen on.
 * aiStrokeFont gives access to one shared font built at first use.
 */
#include "diagram/ai_strokefont.h"

#include "ai_string.h"
#include "model/ai_pointchain.h"

#include <cmath>

namespace {

const double PI = AI_PI;

// Writes the polylines of one glyph into the scratch polylines, in drawing order.
class GlyphPen {
public:
    // The scratch must hold as many polylines as a glyph has strokes; the pen does not check this.
    // Arcs drawn with n2 get twice the segments of those drawn with n.
    GlyphPen(AiStrokePolyline* scratch, int n) : m_scratch(scratch), m_k(0), n(n), n2(2 * n) {}

    // Draws into the current polyline, so consecutive calls join up into one stroke. The result of
    // append is dropped, which means the scratch has to be large enough beforehand. The longest
    // strokes, such as the outline of 'B', take 4n + 6 points, or 54 at n = 12.
    GlyphPen& pt(double x, double y) {
        m_scratch[m_k].append(x, y);
        return *this;
    }
    // Angles are in radians. An end angle above the start runs counterclockwise, one below it
    // clockwise: PI to 0 passes over the top, PI to 2 * PI along the bottom. The first arc point
    // is joined to the point before it by a straight line.
    GlyphPen& arc(double cx, double cy, double r, double a0, double a1, int s) {
        AiStrokeFont::addArc(&m_scratch[m_k], cx, cy, a0, a1, s, r, r);
        return *this;
    }
    // The elliptic form takes both radii before the angles, whereas addArc takes them last. The
    // number of arguments alone selects it, so a missing radius silently shifts the others.
    GlyphPen& arc(double cx, double cy, double rx, double ry, double a0, double a1, int s) {
        AiStrokeFont::addArc(&m_scratch[m_k], cx, cy, a0, a1, s, rx, ry);
        return *this;
    }
    // A dot: a full circle of radius 0.1.
    GlyphPen& dot(double cx, double cy) { return arc(cx, cy, 0.1, 0.0, 2 * PI, n2); }
    // Starts the next polyline.
    GlyphPen& next() {
        // No glyph calls this more than twice, which matches the three scratch polylines. A glyph
        // with four strokes would need a larger scratch array everywhere it is declared.
        ++m_k;
        return *this;
    }
    // A last polyline without points is not counted, so a space yields 0 strokes and not one empty
    // stroke.
    int count() const { return m_scratch[m_k].m_count > 0 ? m_k + 1 : m_k; }

private:
    AiStrokePolyline* m_scratch;
    int m_k;

public:
    const int n;  // segments of the finer arcs (hooks and small curves)
    const int n2; // segments of bowls, circles and dots
};

// The four build functions share one contract: return true if the code was drawn, or false before
// anything is put into the scratch. buildGlyph depends on that when it tries them one after the
// other.
bool buildSign(GlyphPen& g, int code) {
    const int n = g.n, n2 = g.n2;
    switch (code) {
        // Draws nothing but still counts as handled; otherwise a space would show the replacement
        // glyph.
        case ' ':
            break;
        case '!':
            g.pt(0.5, 2).pt(0.5, 0.3).next().dot(0.5, 0);
            break;
        case '"':
            g.pt(0.3, 2).pt(0.3, 1.5).next().pt(0.7, 2).pt(0.7, 1.5);
            break;
        case '%':
            g.arc(0.25, 1.6, 0.2, 0, 2 * PI, n2).next().pt(1, 2).pt(0, 0).next().arc(0.75, 0.4, 0.2, 0, 2 * PI, n2);
            break;
        case '&':
            // The upper arc runs clockwise over the top from lower left to lower right, and the
            // line to the lower bowl then crosses the first stroke.
            g.pt(1, 0).pt(0.25, 1.4).arc(0.5, 1.6, 0.25, 7 * PI / 6, -PI / 6, n2);
            g.arc(0.4, 0.4, 0.4, PI, 7 * PI / 4, n2).pt(1, 0.6);
            break;
        case '\'':
            g.pt(0.5, 2).pt(0.5, 1.5);
            break;
        case '(':
            // Half an ellipse with radii 0.7 and 1: from (0.95, 2) through (0.25, 1) to (0.95, 0).
            g.arc(0.95, 1, 0.7, 1, PI / 2, 3 * PI / 2, n2);
            break;
        case ')':
            g.arc(0.05, 1, 0.7, 1, PI / 2, -PI / 2, n2);
            break;
        case '*':
            g.pt(0.5, 1.8).pt(0.5, 0.6).next().pt(0, 1.5).pt(1, 0.9).next().pt(0, 0.9).pt(1, 1.5);
            break;
        case '+':
            g.pt(0.5, 0.5).pt(0.5, 1.5).next().pt(0, 1).pt(1, 1);
            break;
        case ',':
            g.pt(0.55, 0.1).pt(0.35, -0.4);
            break;
        case '-':
            g.pt(0, 1).pt(1, 1);
            break;
        case '.':
            g.dot(0.5, 0);
            break;
        case '/':
            g.pt(0, 0).pt(1, 2);
            break;
        case ':':
            g.dot(0.5, 0.2).next().dot(0.5, 1.2);
            break;
        case ';':
            g.dot(0.5, 1.2).next().pt(0.55, 0.2).pt(0.35, -0.4);
            break;
        case '=':
            g.pt(0, 0.7).pt(1, 0.7).next().pt(0, 1.3).pt(1, 1.3);
            break;
        case '?':
            g.arc(0.5, 1.4, 0.5, 0.6, PI, -PI / 2, n).pt(0.5, 0.3).next().dot(0.5, 0);
            break;
        case '[':
            g.pt(0.8, 2).pt(0.3, 2).pt(0.3, -0.4).pt(0.8, -0.4);
            break;
        case '\\':
            g.pt(0, 2).pt(1, 0);
            break;
        case ']':
            g.pt(0.2, 2).pt(0.7, 2).pt(0.7, -0.4).pt(0.2, -0.4);
            break;
        case '_':
            g.pt(0, -0.2).pt(1, -0.2);
            break;
        case '{':
            // Four quarter arcs in one stroke. The second ends at (0.3, 1) and the third starts
            // there, which forms the tip of the brace.
            g.arc(0.8, 1.75, 0.25, PI / 2, PI, n).pt(0.55, 1.25).arc(0.3, 1.25, 0.25, 0, -PI / 2, n);
            g.arc(0.3, 0.75, 0.25, PI / 2, 0, n).pt(0.55, 0.25).arc(0.8, 0.25, 0.25, PI, 3 * PI / 2, n);
            break;
        case '|':
            g.pt(0.5, 2).pt(0.5, -0.5);
            break;
        case '}':
            g.arc(0.2, 1.75, 0.25, PI / 2, 0, n).pt(0.45, 1.25).arc(0.7, 1.25, 0.25, PI, 3 * PI / 2, n);
            g.arc(0.7, 0.75, 0.25, PI / 2, PI, n).pt(0.45, 0.25).arc(0.2, 0.25, 0.25, 0, -PI / 2, n);
            break;
        case '~':
            // The first arc goes over the top and the second below, and they meet at (0.5, 1).
            g.arc(0.25, 1, 0.25, PI, 0, n).arc(0.75, 1, 0.25, PI, 2 * PI, n);
            break;
        // Codes without a case here or in the other three functions, such as '#' or '@', go on to
        // the last branch in buildGlyph.
        default:
            return false;
    }
    return true;
}

bool buildDigit(GlyphPen& g, int code) {
    const int n2 = g.n2;
    switch (code) {
        case '0':
            // The slash is a stroke of its own, and it is what tells the zero from the capital
            // 'O'.
            g.arc(0.5, 1.5, 0.5, PI, 0, n2).arc(0.5, 0.5, 0.5, 0, -PI, n2).pt(0, 1.5).next().pt(0, 0.5).pt(1, 1.5);
            break;
        case '1':
            g.pt(0, 1.5).pt(0.7, 2).pt(0.7, 0);
            break;
        case '2':
            // The arc ends at -PI / 4, about (0.85, 1.15), and the straight line to (0, 0) starts
            // from there.
            g.arc(0.5, 1.5, 0.5, PI, -PI / 4, n2).pt(0, 0).pt(1, 0);
            break;
        case '3':
            g.arc(0.5, 1.5, 0.5, 5 * PI / 6, -PI / 2, n2).arc(0.5, 0.5, 0.5, PI / 2, -5 * PI / 6, n2);
            break;
        case '4':
            g.pt(0.7, 0).pt(0.7, 2).pt(0, 0.8).pt(1, 0.8);
            break;
        case '5':
            g.pt(0.9, 2).pt(0.1, 2).pt(0.1, 1.1).pt(0.5, 1).arc(0.5, 0.5, 0.5, PI / 2, -5 * PI / 6, n2);
            break;
        case '6':
            // The full circle starts and ends at angle PI, the point (0, 0.5) where the slanted
            // line arrives, so one stroke is enough.
            g.pt(0.8, 2).pt(0, 0.5).arc(0.5, 0.5, 0.5, PI, 3 * PI, n2);
            break;
        case '7':
            g.pt(0, 2).pt(1, 2).pt(0.3, 0);
            break;
        case '8':
            // Both circles start and end at (0.5, 1), so the figure is one continuous stroke.
            g.arc(0.5, 1.5, 0.5, -PI / 2, 3 * PI / 2, n2).arc(0.5, 0.5, 0.5, PI / 2, -3 * PI / 2, n2);
            break;
        case '9':
            g.arc(0.5, 1.5, 0.5, 0, 2 * PI, n2).pt(0.2, 0);
            break;
        default:
            return false;
    }
    return true;
}

bool buildCapital(GlyphPen& g, int code) {
    const int n = g.n, n2 = g.n2;
    switch (code) {
        case 'A':
            g.pt(0, 0).pt(0.5, 2).pt(1, 0).next().pt(0.2, 0.8).pt(0.8, 0.8);
            break;
        case 'B':
            g.pt(0, 0).pt(0, 2).pt(0.5, 2).arc(0.5, 1.5, 0.5, PI / 2, -PI / 2, n2);
            // The two bowls meet at (0.5, 1). The middle bar is a separate stroke that ends at
            // that point.
            g.arc(0.5, 0.5, 0.5, PI / 2, -PI / 2, n2).pt(0, 0).next().pt(0, 1).pt(0.5, 1);
            break;
        case 'C':
            g.arc(0.5, 1.5, 0.5, PI / 6, PI, n2).pt(0, 0.5).arc(0.5, 0.5, 0.5, PI, 11 * PI / 6, n2);
            break;
        case 'D':
            g.pt(0, 0).pt(0, 2).pt(0.5, 2).arc(0.5, 1.5, 0.5, PI / 2, 0, n).pt(1, 0.5);
            g.arc(0.5, 0.5, 0.5, 0, -PI / 2, n).pt(0, 0);
            break;
        case 'E':
            g.pt(1, 0).pt(0, 0).pt(0, 2).pt(1, 2).next().pt(0, 1).pt(0.6, 1);
            break;
        case 'F':
            g.pt(1, 2).pt(0, 2).pt(0, 0).next().pt(0, 1).pt(0.6, 1);
            break;
        case 'G':
            g.arc(0.5, 1.5, 0.5, PI / 6, PI, n2).pt(0, 0.5).arc(0.5, 0.5, 0.5, PI, 2 * PI, n2);
            g.pt(1, 0.9).pt(0.5, 0.9);
            break;
        case 'H':
            g.pt(0, 0).pt(0, 2).next().pt(1, 0).pt(1, 2).next().pt(0, 1).pt(1, 1);
            break;
        case 'I':
            g.pt(0.5, 0).pt(0.5, 2).next().pt(0.2, 2).pt(0.8, 2).next().pt(0.2, 0).pt(0.8, 0);
            break;
        case 'J':
            g.pt(1, 2).pt(1, 0.5).arc(0.5, 0.5, 0.5, 0, -PI, n);
            break;
        case 'K':
            // The leg starts on the upper arm: at x = 0.35 the line from (0, 0.8) to (1, 2) has
            // the height 0.8 + 1.2 * 0.35 = 1.22. Moving the arm means recalculating this point.
            g.pt(0, 0).pt(0, 2).next().pt(1, 2).pt(0, 0.8).next().pt(0.35, 1.22).pt(1, 0);
            break;
        case 'L':
            g.pt(0, 2).pt(0, 0).pt(1, 0);
            break;
        case 'M':
            g.pt(0, 0).pt(0, 2).pt(0.5, 1).pt(1, 2).pt(1, 0);
            break;
        case 'N':
            g.pt(0, 0).pt(0, 2).pt(1, 0).pt(1, 2);
            break;
        case 'O':
            g.arc(0.5, 1.5, 0.5, PI, 0, n2).arc(0.5, 0.5, 0.5, 0, -PI, n2).pt(0, 1.5);
            break;
        case 'P':
            g.pt(0, 0).pt(0, 2).pt(0.5, 2).arc(0.5, 1.5, 0.5, PI / 2, -PI / 2, n2).pt(0, 1);
            break;
        case 'Q':
            g.arc(0.5, 1.5, 0.5, PI, 0, n2).arc(0.5, 0.5, 0.5, 0, -PI, n2).pt(0, 1.5).next().pt(0.6, 0.4).pt(1, 0);
            break;
        case 'R':
            g.pt(0, 0).pt(0, 2).pt(0.5, 2).arc(0.5, 1.5, 0.5, PI / 2, -PI / 2, n2).pt(0, 1);
            g.next().pt(0.5, 1).pt(1, 0);
            break;
        case 'S':
            g.arc(0.5, 1.5, 0.5, 0, 3 * PI / 2, n2).arc(0.5, 0.5, 0.5, PI / 2, -PI, n2);
            break;
        case 'T':
            g.pt(0, 2).pt(1, 2).next().pt(0.5, 2).pt(0.5, 0);
            break;
        case 'U':
            g.pt(0, 2).pt(0, 0.5).arc(0.5, 0.5, 0.5, PI, 2 * PI, n2).pt(1, 2);
            break;
        case 'V':
            g.pt(0, 2).pt(0.5, 0).pt(1, 2);
            break;
        case 'W':
            g.pt(0, 2).pt(0.25, 0).pt(0.5, 1.2).pt(0.75, 0).pt(1, 2);
            break;
        case 'X':
            g.pt(0, 0).pt(1, 2).next().pt(0, 2).pt(1, 0);
            break;
        case 'Y':
            g.pt(0, 2).pt(0.5, 1).pt(1, 2).next().pt(0.5, 1).pt(0.5, 0);
            break;
        case 'Z':
            g.pt(0, 2).pt(1, 2).pt(0, 0).pt(1, 0);
            break;
        default:
            return false;
    }
    return true;
}

bool buildSmall(GlyphPen& g, int code) {
    const int n = g.n, n2 = g.n2;
    switch (code) {
        case 'a':
            // The circle ends at (1, 0.5); the stroke goes up to (1, 1) and back down to (1, 0),
            // so the stem needs no second polyline.
            g.arc(0.5, 0.5, 0.5, 0, 2 * PI, n2).pt(1, 1).pt(1, 0);
            break;
        case 'b':
            g.pt(0, 2).pt(0, 0).next().arc(0.5, 0.5, 0.5, 0, 2 * PI, n2);
            break;
        case 'c':
            g.arc(0.5, 0.5, 0.5, PI / 4, 7 * PI / 4, n2);
            break;
        case 'd':
            g.arc(0.5, 0.5, 0.5, 0, 2 * PI, n2).next().pt(1, 2).pt(1, 0);
            break;
        case 'e':
            // Starts with the crossbar from (0, 0.5) to the arc's first point (1, 0.5). The arc
            // stops 30 degrees short of a full circle, which leaves the opening.
            g.pt(0, 0.5).arc(0.5, 0.5, 0.5, 0, 11 * PI / 6, n2);
            break;
        case 'f':
            g.pt(0.3, 0).pt(0.3, 1.5).arc(0.65, 1.5, 0.35, PI, PI / 4, n).next().pt(0, 1).pt(0.7, 1);
            break;
        case 'g':
            g.arc(0.5, 0.5, 0.5, 0, 2 * PI, n2).next().pt(1, 1).pt(1, 0).arc(0.5, 0, 0.5, 0, -5 * PI / 6, n);
            break;
        case 'h':
            g.pt(0, 2).pt(0, 0).next().pt(0, 0.5).arc(0.5, 0.5, 0.5, PI, 0, n).pt(1, 0);
            break;
        case 'i':
            g.pt(0.6, 1.2).pt(0.6, 1.3).next().pt(0.6, 0).pt(0.6, 1).pt(0.3, 1).next().pt(0.3, 0).pt(0.9, 0);
            break;
        case 'j':
            g.pt(0.7, 1.2).pt(0.7, 1.3).next().pt(0.4, 1).pt(0.7, 1).pt(0.7, -0.6).arc(0.35, -0.6, 0.35, 0, -PI, n);
            break;
        case 'k':
            // As in 'K', the leg starts on the arm: at x = 0.3 the line from (0, 0.4) to (0.9, 1)
            // is 0.6 high.
            g.pt(0, 2).pt(0, 0).next().pt(0.9, 1).pt(0, 0.4).next().pt(0.3, 0.6).pt(1, 0);
            break;
        case 'l':
            g.pt(0.3, 2).pt(0.5, 2).pt(0.5, 0).next().pt(0.2, 0).pt(0.8, 0);
            break;
        case 'm':
            g.pt(0, 0).pt(0, 1).next().pt(0, 0.75).arc(0.25, 0.75, 0.25, PI, 0, n).pt(0.5, 0);
            g.next().pt(0.5, 0.75).arc(0.75, 0.75, 0.25, PI, 0, n).pt(1, 0);
            break;
        case 'n':
            g.pt(0, 0).pt(0, 1).next().pt(0, 0.5).arc(0.5, 0.5, 0.5, PI, 0, n).pt(1, 0);
            break;
        case 'o':
            g.arc(0.5, 0.5, 0.5, 0, 2 * PI, n2);
            break;
        case 'p':
            g.pt(0, 1).pt(0, -1).next().arc(0.5, 0.5, 0.5, 0, 2 * PI, n2);
            break;
        case 'q':
            g.arc(0.5, 0.5, 0.5, 0, 2 * PI, n2).next().pt(1, 1).pt(1, -1);
            break;
        case 'r':
            g.pt(0, 0).pt(0, 1).next().pt(0, 0.5).arc(0.5, 0.5, 0.5, PI, PI / 4, n);
            break;
        case 's':
            // Two flat ellipse arcs with radii 0.5 and 0.25 that meet at (0.5, 0.5).
            g.arc(0.5, 0.75, 0.5, 0.25, PI / 6, 3 * PI / 2, n).arc(0.5, 0.25, 0.5, 0.25, PI / 2, -5 * PI / 6, n);
            break;
        case 't':
            g.pt(0.4, 1.6).pt(0.4, 0.3).arc(0.7, 0.3, 0.3, PI, 3 * PI / 2, n).next().pt(0.1, 1).pt(0.9, 1);
            break;
        case 'u':
            g.pt(0, 1).pt(0, 0.5).arc(0.5, 0.5, 0.5, PI, 2 * PI, n).next().pt(1, 1).pt(1, 0);
            break;
        case 'v':
            g.pt(0, 1).pt(0.5, 0).pt(1, 1);
            break;
        case 'w':
            g.pt(0, 1).pt(0.25, 0).pt(0.5, 0.7).pt(0.75, 0).pt(1, 1);
            break;
        case 'x':
            g.pt(0, 0).pt(1, 1).next().pt(0, 1).pt(1, 0);
            break;
        case 'y':
            g.pt(0, 1).pt(0.5, 0).next().pt(1, 1).pt(0, -1);
            break;
        case 'z':
            g.pt(0, 1).pt(1, 1).pt(0, 0).pt(1, 0);
            break;
        default:
            return false;
    }
    return true;
}

} // namespace

// Drops the old points instead of keeping them. Afterwards the count equals the capacity, ready
// for writing by index as setPolylines does. Anyone who wants to use append has to set m_count to
// 0 first, as setResolution does. Zero or a negative n leaves no array.
void AiStrokePolyline::resize(int n) {
    delete[] m_points;
    m_points = nullptr;
    m_count = m_capacity = n > 0 ? n : 0;
    if (m_capacity > 0)
        m_points = new AiPoint2D[m_capacity];
}

// Never grows the array: a full polyline refuses the point and stays as it is.
bool AiStrokePolyline::append(double x, double y) {
    if (m_count >= m_capacity)
        return false;
    m_points[m_count++].set(x, y);
    return true;
}

// Frees the polylines and restores the neutral width, so the glyph can be filled again or cleared
// twice.
void AiStrokeGlyph::clear() {
    delete[] m_polylines;
    m_polylines = nullptr;
    m_countPolylines = 0;
    m_widthFactor = 1.0;
}

// Makes a deep copy, so the scratch can be reused for the next glyph. The source must not be the
// glyph's own polylines, because clear deletes them first. With k of 0 the glyph has no strokes
// but keeps its width, which is how a space still moves the pen.
void AiStrokeGlyph::setPolylines(const AiStrokePolyline* scratch, int k, double widthFactor) {
    clear();
    m_widthFactor = widthFactor;
    if (k <= 0)
        return;
    m_polylines = new AiStrokePolyline[k];
    m_countPolylines = k;
    for (int i = 0; i < k; ++i) {
        m_polylines[i].resize(scratch[i].m_count);
        for (int j = 0; j < scratch[i].m_count; ++j)
            m_polylines[i].m_points[j] = scratch[i].m_points[j];
    }
}

// Appends s + 1 points including both ends: s = 4 from 0 to 2 * PI gives the angles 0, PI / 2, PI,
// 3 * PI / 2 and 2 * PI, so a full circle closes on its first point. If the polyline fills up, it
// returns false and the points already added stay.
bool AiStrokeFont::addArc(AiStrokePolyline* polyline, double cx, double cy, double a0, double a1, int s, double rx,
                          double ry) {
    const int steps = s > 0 ? s : 0;
    // Keeps the divisor at 1 or more; with s of 0 or less a single point at a0 is added.
    const double d = s > 1 ? s : 1;
    for (int i = 0; i <= steps; ++i) {
        const double t = a0 + i * (a1 - a0) / d;
        if (!polyline->append(cx + std::cos(t) * rx, cy + std::sin(t) * ry))
            return false;
    }
    return true;
}

void AiStrokeFont::buildGlyph(AiStrokeGlyph* glyph, int code, int n, AiStrokePolyline scratch[3]) {
    glyph->clear();
    // Only the counts are reset; the arrays keep their capacity from glyph to glyph.
    for (int i = 0; i < 3; ++i)
        scratch[i].m_count = 0;
    GlyphPen pen(scratch, n);
    // The chain stops at the first function that knows the code. Those before it have left the
    // scratch empty, so the strokes start in its first polyline.
    if (buildSign(pen, code) || buildDigit(pen, code) || buildCapital(pen, code) || buildSmall(pen, code)) {
        glyph->setPolylines(scratch, pen.count(), 1.0);
        return;
    }
    // Reached only by codes that none of the four functions draws. Both branches make exactly one
    // stroke, hence the fixed count of 1 below.
    if (code == kDegreeCode)
        pen.arc(0.35, 1.6, 0.35, 0, 2 * PI, 2 * n);
    else // the replacement glyph: an hourglass in the cell
        pen.pt(0, 0).pt(1, 2).pt(0, 2).pt(1, 0).pt(0, 0);
    glyph->setPolylines(scratch, 1, 1.0);
}

void AiStrokeFont::setResolution(int n) {
    // Clamped before the comparison, so asking twice for a value beyond the limit rebuilds only
    // once.
    n = n < kMinResolution ? kMinResolution : (n > kMaxResolution ? kMaxResolution : n);
    if (n == m_resolution)
        return;
    // From here on every glyph is rebuilt. Pointers to a glyph's polylines taken earlier are
    // invalid afterwards, since clear deletes the arrays.
    m_resolution = n;
    AiStrokePolyline scratch[3];
    for (AiStrokePolyline& s : scratch) {
        // kScratchPoints has to cover the longest stroke at kMaxResolution, because points beyond
        // the capacity are dropped without notice. resize leaves the count at full capacity, so it
        // is set to 0 for appending.
        s.resize(kScratchPoints);
        s.m_count = 0;
    }
    for (int code = 0; code < kGlyphCount; ++code)
        buildGlyph(&m_glyphs[code], code, n, scratch);
}

const AiStrokeGlyph& AiStrokeFont::getGlyph(char c) const {
    // A plain char may be signed, and bytes from 0x80 up would then be negative and unusable as an
    // index.
    const unsigned char byte = static_cast<unsigned char>(c);
    if (byte < 0x80)
        return m_glyphs[byte];
    // 0xB0 is the degree sign in Latin-1. All other bytes above 0x7F share glyph 0, whose code has
    // no drawing of its own.
    return m_glyphs[byte == 0xB0 ? kDegreeCode : 0];
}

// Maps cell coordinates to the plane: p is the cell's origin, d its x direction and u its y
// direction, so their lengths set the size of the text. Each polyline becomes one new chain. With
// strokes null nothing is stored and only the width factor is returned.
double AiStrokeFont::layoutGlyph(const AiStrokeGlyph& glyph, const AiPoint2D& p, const AiPoint2D& d, const AiPoint2D& u,
                                 AiPointChainList* strokes) {
    for (int i = 0; strokes && i < glyph.m_countPolylines; ++i) {
        const AiStrokePolyline& line = glyph.m_polylines[i];
        AiPointChain* chain = strokes->appendNew();
        chain->setCount2D(line.m_count, false);
        for (int j = 0; j < line.m_count; ++j)
            chain->m_points2D[j].setLinearCombination(p, d, line.m_points[j].x, u, line.m_points[j].y);
    }
    return glyph.m_widthFactor;
}

// Returns the pen position behind the last character, including the gap after it; an empty text
// returns the anchor. With strokes null the call only measures the text.
AiPoint2D AiStrokeFont::layoutText(const AIString& text, const AiPoint2D& anchor, const AiPoint2D& d,
                                   AiPointChainList* strokes) const {
    const AiPoint2D u = upVector(d);
    AiPoint2D pen = anchor;
    for (int i = 0; i < text.getLength(); ++i) {
        const double w = layoutGlyph(getGlyph(text.charAt(i)), pen, d, u, strokes);
        // The step is scaled by d, like the glyph itself. With d = (2, 0) and a width of 1.0, each
        // character moves the pen by 2 * (1 + kGlyphGap).
        pen += d * (w + kGlyphGap);
    }
    return pen;
}

// The lambda runs once, at the first call, and the language makes that initialisation thread-safe.
// A different resolution set later through the returned reference therefore stays in force for all
// users of the shared font.
AiStrokeFont& aiStrokeFont() {
    static AiStrokeFont& font = []() -> AiStrokeFont& {
        static AiStrokeFont built;
        built.setResolution(12);
        return built;
    }();
    return font;
}
