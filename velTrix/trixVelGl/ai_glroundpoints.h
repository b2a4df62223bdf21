// Round points of a kept 3D scene drawn as textured point sprites instead of smoothed GL points. The software
// renderer gives a smoothed point the pixels whose centres lie within its circle, at four times the cost of a plain
// point; a sprite whose texture is transparent outside the same circle paints the same pixels at the plain cost
// (where a pixel's centre lies on the rim, within a texel, the two may differ).
#ifndef VELTRIX_TRIXVELGL_AI_GLROUNDPOINTS_H
#define VELTRIX_TRIXVELGL_AI_GLROUNDPOINTS_H

#include <vector>

// Whether (s, t) of a point's square, each -1 .. 1 from one side to the other, lies within the point's circle.
bool aiRoundPointCovers(double s, double t);

// Texels of the sprite texture across and down.
constexpr int kAiRoundPointTexels = 128;

// The sprite texture: kAiRoundPointTexels rows of as many texels, each a white luminance byte and, as alpha, 255
// where its centre lies within the circle, 0 elsewhere. A pixel whose centre lies within a texel of the rim may be in
// for one and out for the other: the rim may differ by a pixel.
std::vector<unsigned char> aiRoundPointTexture();

// Whether a context of this GL_VERSION and GL_EXTENSIONS (either may be null) draws point sprites: from version 2.0
// on, or with the extension that brought them.
bool aiGlHasPointSprites(const char* version, const char* extensions);

// Draws of a run, some of points, some not: a draw of points goes out as sprites of the round texture, at the
// current point size, the others as they would; the end of the run leaves the context as it found it. The sprites'
// transparent corners paint nothing while the alpha test passes only what has alpha. The caller's context must be
// current for every call, and the same context throughout the object's life: its texture lives there. A context
// without sprites draws its points as it would.
class AiGlRoundPoints {
public:
    AiGlRoundPoints() = default;
    AiGlRoundPoints(const AiGlRoundPoints&) = delete;
    AiGlRoundPoints& operator=(const AiGlRoundPoints&) = delete;

    // Sprites on before a draw of points, off before any other; a change only when it differs from the last draw's.
    void draw(bool points);
    // The context as the run found it.
    void restore() { draw(false); }
    // Whether the context draws sprites (asked once): a draw of points goes out round, without blended fringes.
    bool sprites();

private:
    unsigned m_texture = 0;
    int m_sprites = -1; // whether the context draws them, once asked
    bool m_on = false;
    bool m_smooth = false; // whether the run found point smoothing on
};

#endif
