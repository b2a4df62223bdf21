// Upright texts of GLUT's Roman stroke font, many drawn in one call: the lines of each character are read from the
// library once (through GL feedback), so that a view with thousands of labels draws them as one list of lines
// instead of a GL primitive per stroke. The calls need a GL context current.
#ifndef VELTRIX_TRIXVELGL_AI_GLSTROKETEXT_H
#define VELTRIX_TRIXVELGL_AI_GLSTROKETEXT_H

#include <cstddef>
#include <functional>
#include <vector>

class AiGlStrokeTexts {
public:
    // Adds the lines that glTranslated(x, y, z), glScaled(scale, scale, 0) and glutStrokeCharacter(GLUT_STROKE_ROMAN)
    // for each character below 128 of the text (a blank first when asked) draw under an identity model view. False,
    // nothing added, when the font's lines cannot be read here: the caller then draws the text itself.
    bool add(double x, double y, double z, double scale, const char* ascii, bool leadingBlank);
    // How far add moves along the line for the text, in font units; false when the font's lines cannot be read.
    static bool advance(const char* ascii, bool leadingBlank, double& units);
    // The font's height above and below the line, in font units.
    static constexpr double kAscent = 120.0;
    static constexpr double kDescent = 35.0;
    // Draws the lines added in the current colour under an identity model view (the projection as it is), then
    // forgets them unless kept: a view whose labels stay where they are draws them again as they are.
    void draw(bool keep = false);
    void clear() { m_points.clear(); }
    // The same over a halo: the lines first `haloWidth` logical pixels wide in `haloRgb` (the view's background),
    // then in the current colour at the line width in force. A name over a coloured surface keeps the contrast it
    // has against the background; a colour that contrasts too little with the halo is drawn darkened (or lightened)
    // just enough. `pixel`: a logical pixel in the units of the identity model view.
    void drawWithHalo(const float haloRgb[3], double haloWidth, double pixel, bool keep = false);
    // The halo and the name as drawWithHalo draws them, for strokes drawn by the caller: `strokes` draws the text's
    // lines moved by dx, dy in the identity model view, in the colour and line width current when it is called;
    // `ends`, where given, the ends of those lines as points of the size current.
    static void drawHaloed(const float haloRgb[3], double haloWidth, double pixel,
                           const std::function<void(double dx, double dy)>& strokes,
                           const std::function<void()>& ends = nullptr);
    // The ends of the lines added, as points of the size current, under an identity model view.
    void drawEnds() const { drawLines(0.0, 0.0, true); }
    bool empty() const { return m_points.empty(); }
    // Lines added and not drawn yet.
    std::size_t lineCount() const { return m_points.size() / 6; }
    // Those lines: x, y, z of both ends of each, for a caller that draws the texts as geometry of its own.
    const std::vector<float>& lines() const { return m_points; }

private:
    // The lines, moved by dx, dy in the identity model view; or, asPoints, their ends.
    void drawLines(double dx, double dy, bool asPoints = false) const;

    std::vector<float> m_points; // x, y, z of both ends of every line
};

#endif
