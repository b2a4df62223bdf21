/*
 * Draws GL points round by laying a circular alpha mask over point sprites. A run alternates
 * draw(true) and draw(false) before its draws and ends with restore(). The first call asks the
 * context for sprite support, and the first switch to points builds the mask texture; both results
 * are kept in the object for later runs.
 */
#include "ai_glroundpoints.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <cstddef>
#include <cstdlib>
#include <cstring>

bool aiRoundPointCovers(double s, double t) {
    return s * s + t * t < 1.0;
}

std::vector<unsigned char> aiRoundPointTexture() {
    std::vector<unsigned char> texels(std::size_t(kAiRoundPointTexels) * kAiRoundPointTexels * 2);
    for (int row = 0; row < kAiRoundPointTexels; ++row)
        for (int column = 0; column < kAiRoundPointTexels; ++column) {
            // The texel's centre is mapped to -1 .. 1: column 0 gives 2 * 0.5 / 128 - 1 = -0.996,
            // column 127 gives +0.996, so the mask is symmetric.
            const double s = 2.0 * (column + 0.5) / kAiRoundPointTexels - 1.0;
            const double t = 2.0 * (row + 0.5) / kAiRoundPointTexels - 1.0;
            unsigned char* texel = &texels[(std::size_t(row) * kAiRoundPointTexels + column) * 2];
            texel[0] = 255;
            texel[1] = aiRoundPointCovers(s, t) ? 255 : 0;
        }
    return texels;
}

bool aiGlHasPointSprites(const char* version, const char* extensions) {
    // "major.minor ..." (the vendor's own words may follow).
    if (version && std::strtol(version, nullptr, 10) >= 2)
        return true;
    return extensions && std::strstr(extensions, "GL_ARB_point_sprite") != nullptr;
}

bool AiGlRoundPoints::sprites() {
    // -1 means not asked yet. The answer is kept, so the first call needs the current context too.
    if (m_sprites < 0) {
        const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
        const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
        m_sprites = aiGlHasPointSprites(version, extensions) ? 1 : 0;
    }
    return m_sprites == 1;
}

void AiGlRoundPoints::draw(bool points) {
    // Without sprites the points stay as the context draws them.
    if (!sprites())
        return;
    if (points == m_on)
        return;
    m_on = points;
    if (!points) {
        glDisable(GL_POINT_SPRITE);
        glDisable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, 0);
        if (m_smooth)
            glEnable(GL_POINT_SMOOTH);
        return;
    }
    // The smoothing state is read here, on the switch from off to on and before it is disabled
    // below; reading it later would record the object's own change and restore() would leave
    // smoothing off.
    m_smooth = glIsEnabled(GL_POINT_SMOOTH);
    const bool made = m_texture != 0;
    if (!made)
        glGenTextures(1, &m_texture);
    glBindTexture(GL_TEXTURE_2D, m_texture);
    // The texels are uploaded once; later switches just bind the texture again.
    if (!made) {
        const std::vector<unsigned char> texels = aiRoundPointTexture();
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_LUMINANCE_ALPHA, kAiRoundPointTexels, kAiRoundPointTexels, 0,
                     GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE, texels.data());
        // Nearest: a fragment is in or out, as the smoothed point's.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    // The vertex colour times the texel: the colour itself, with no alpha outside the circle.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glTexEnvi(GL_POINT_SPRITE, GL_COORD_REPLACE, GL_TRUE);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_POINT_SPRITE);
    glDisable(GL_POINT_SMOOTH);
}
