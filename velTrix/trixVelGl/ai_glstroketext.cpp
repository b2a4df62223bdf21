#define GL_GLEXT_PROTOTYPES
#include "ai_glstroketext.h"

#include "ai_checkedint.h"
#include "ai_contrast.h"
#include "ai_glhelpers.h"

#include <GL/gl.h>
#include <GL/glext.h>
#include <GL/glut.h>

namespace {

// The character's lines in font units (x0, y0, x1, y1 each) and how far it moves the next one.
struct Glyph {
    std::vector<float> lines;
    double advance = 0.0;
};

struct StrokeFont {
    bool tried = false;
    bool read = false;
    Glyph glyphs[128];
};

// The feedback's window coordinates come back as font units: a viewport of kSpan pixels shows kUnits font units
// either side of the origin, room for every character (they reach about 120 up, 35 down and 110 across).
constexpr int kSpan = 1024;
constexpr double kUnits = 256.0;

// The lines of the characters as GL feedback reports them, each character's after a pass-through of its code; false
// when the report is not the lines expected.
bool readLines(const std::vector<GLfloat>& buffer, GLint count, Glyph* glyphs) {
    auto unit = [](GLfloat window) { return static_cast<float>((window / (kSpan / 2.0) - 1.0) * kUnits); };
    Glyph* glyph = nullptr;
    for (GLint i = 0; i < count;) {
        GLint token = 0;
        aiToInteger<GLint>(buffer[i], &token);
        if (token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN) {
            if (i + 5 > count || !glyph)
                return false;
            for (int k = 1; k <= 4; ++k)
                glyph->lines.push_back(unit(buffer[i + k]));
            i += 5;
        } else if (token == GL_PASS_THROUGH_TOKEN) {
            GLint c = 0;
            if (i + 2 > count || !aiToInteger<GLint>(buffer[i + 1], &c) || c < 1 || c >= 128)
                return false;
            glyph = &glyphs[c];
            i += 2;
        } else {
            return false;
        }
    }
    return true;
}

// Reads every character once per process; the font is the library's, the same in every context. All of them in one
// feedback pass: the software renderer prepares a pass at some cost, which 127 passes paid at every start.
const StrokeFont* strokeFont() {
    static StrokeFont font;
    if (font.tried)
        return font.read ? &font : nullptr;
    font.tried = true;
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    glViewport(0, 0, kSpan, kSpan);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    double advances[128] = {};
    std::vector<GLfloat> buffer;
    GLint count = -1;
    // A buffer too small for the whole font reports a negative count: read again into a larger one.
    for (std::size_t size = std::size_t(1) << 16; count < 0 && size <= (std::size_t(1) << 22); size *= 4) {
        buffer.assign(size, 0.0f);
        glFeedbackBuffer(static_cast<GLsizei>(size), GL_2D, buffer.data());
        glRenderMode(GL_FEEDBACK);
        for (int c = 1; c < 128; ++c) {
            glLoadIdentity();
            glScaled(1.0 / kUnits, 1.0 / kUnits, 1.0);
            glPassThrough(static_cast<GLfloat>(c));
            glutStrokeCharacter(GLUT_STROKE_ROMAN, c);
            GLdouble matrix[16];
            glGetDoublev(GL_MODELVIEW_MATRIX, matrix);
            advances[c] = matrix[12] * kUnits;
        }
        count = glRenderMode(GL_RENDER);
    }
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    bool ok = count >= 0 && readLines(buffer, count, font.glyphs);
    size_t lines = 0;
    for (int c = 1; c < 128; ++c) {
        font.glyphs[c].advance = advances[c];
        lines += font.glyphs[c].lines.size();
    }
    // A context without feedback reports nothing: the texts are then drawn by the library as before.
    font.read = ok && lines > 0;
    return font.read ? &font : nullptr;
}

} // namespace

bool AiGlStrokeTexts::add(double x, double y, double z, double scale, const char* ascii, bool leadingBlank) {
    const StrokeFont* font = strokeFont();
    if (!font)
        return false;
    double at = 0.0; // font units along the line of text
    auto character = [&](unsigned char c) {
        const Glyph& glyph = font->glyphs[c];
        const std::vector<float>& l = glyph.lines;
        for (size_t i = 0; i + 3 < l.size(); i += 4) {
            const float ends[6] = {static_cast<float>(x + scale * (at + l[i])),
                                   static_cast<float>(y + scale * l[i + 1]),
                                   static_cast<float>(z),
                                   static_cast<float>(x + scale * (at + l[i + 2])),
                                   static_cast<float>(y + scale * l[i + 3]),
                                   static_cast<float>(z)};
            m_points.insert(m_points.end(), ends, ends + 6);
        }
        at += glyph.advance;
    };
    if (leadingBlank)
        character(' ');
    for (const char* c = ascii; c && *c; ++c)
        if (static_cast<unsigned char>(*c) < 128)
            character(static_cast<unsigned char>(*c));
    return true;
}

bool AiGlStrokeTexts::advance(const char* ascii, bool leadingBlank, double& units) {
    units = 0.0;
    const StrokeFont* font = strokeFont();
    if (!font)
        return false;
    if (leadingBlank)
        units += font->glyphs[static_cast<unsigned char>(' ')].advance;
    for (const char* c = ascii; c && *c; ++c)
        if (static_cast<unsigned char>(*c) < 128)
            units += font->glyphs[static_cast<unsigned char>(*c)].advance;
    return true;
}

void AiGlStrokeTexts::drawWithHalo(const float haloRgb[3], double haloWidth, double pixel, bool keep) {
    if (m_points.empty())
        return;
    const auto lines = [this](double dx, double dy) { drawLines(dx, dy); };
    drawHaloed(haloRgb, haloWidth, pixel, lines, [this] { drawEnds(); });
    if (!keep)
        m_points.clear();
}

void AiGlStrokeTexts::drawHaloed(const float haloRgb[3], double haloWidth, double pixel,
                                 const std::function<void(double dx, double dy)>& strokes,
                                 const std::function<void()>& ends) {
    GLfloat colour[4] = {0, 0, 0, 1};
    glGetFloatv(GL_CURRENT_COLOR, colour);
    GLfloat width = 1.0f;
    glGetFloatv(GL_LINE_WIDTH, &width);
    // A halo with hard edges covers what lies under it whole: no blend of its rim with the geometry.
    const GLboolean smooth = glIsEnabled(GL_LINE_SMOOTH);
    glDisable(GL_LINE_SMOOTH);
    glColor3f(haloRgb[0], haloRgb[1], haloRgb[2]);
    aiGlLineWidth(haloWidth);
    // Shifted copies cover the strokes' tips, which a wide line stops short of; the unshifted one once (with hard
    // edges a second copy paints the same pixels). Where the ends can be drawn, one line as wide as the copies
    // together and squares of the halo's width on its ends cover nearly the same pixels in two passes instead of five.
    const double shift = 0.5 * (haloWidth - 1.0) * pixel;
    if (ends) {
        const double wide = 2.0 * haloWidth - 1.0;
        aiGlLineWidth(wide);
        strokes(0.0, 0.0);
        GLfloat size = 1.0f;
        glGetFloatv(GL_POINT_SIZE, &size);
        const GLboolean smoothPoints = glIsEnabled(GL_POINT_SMOOTH);
        glDisable(GL_POINT_SMOOTH);
        aiGlPointSize(haloWidth);
        ends();
        glPointSize(size);
        if (smoothPoints)
            glEnable(GL_POINT_SMOOTH);
    } else {
        strokes(0.0, 0.0);
        for (const double d : {shift, -shift}) {
            strokes(d, 0.0);
            strokes(0.0, d);
        }
    }
    if (smooth)
        glEnable(GL_LINE_SMOOTH);
    glLineWidth(width);
    // The name in its own colour where that reads on the halo, else as near to it as reads.
    auto byte = [](float c) { return static_cast<unsigned char>(aiClampToInt(c * 255.0 + 0.5, 0, 255)); };
    const AiRgb legible = aiRgbWithContrast(AiRgb{byte(colour[0]), byte(colour[1]), byte(colour[2])},
                                            AiRgb{byte(haloRgb[0]), byte(haloRgb[1]), byte(haloRgb[2])});
    glColor4ub(legible.r, legible.g, legible.b, byte(colour[3]));
    strokes(0.0, 0.0);
    glColor4fv(colour);
}

void AiGlStrokeTexts::draw(bool keep) {
    drawLines(0.0, 0.0);
    if (!keep)
        m_points.clear();
}

void AiGlStrokeTexts::drawLines(double dx, double dy, bool asPoints) const {
    if (m_points.empty())
        return;
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    if (dx != 0.0 || dy != 0.0)
        glTranslated(dx, dy, 0.0);
    glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
    GLint arrayBuffer = 0;
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &arrayBuffer);
    if (arrayBuffer != 0)
        glBindBuffer(GL_ARRAY_BUFFER, 0);
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, m_points.data());
    glDrawArrays(asPoints ? GL_POINTS : GL_LINES, 0, static_cast<GLsizei>(m_points.size() / 3));
    glPopClientAttrib();
    if (arrayBuffer != 0)
        glBindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(arrayBuffer));
    glPopMatrix();
}
