/*
 * Copies the rendered back buffer out of GL into memory and turns its row order over.
 */
#include "ai_glreadback.h"

#include <GL/gl.h>

#include <algorithm>

std::vector<unsigned char> aiGlReadBackBuffer(int w, int h) {
    if (w < 1 || h < 1)
        return {};
    glFinish();
    std::vector<unsigned char> pixels(static_cast<size_t>(w) * h * 3);
    // Rows must come without padding: at GL's default alignment of 4, a row 5 pixels wide takes 16
    // bytes, not 15.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, w, h, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    // GL reads the bottom row first.
    std::vector<unsigned char> rows(pixels.size());
    const size_t rowBytes = static_cast<size_t>(w) * 3;
    for (int i = 0; i < h; ++i)
        std::copy(pixels.begin() + (h - 1 - i) * rowBytes, pixels.begin() + (h - i) * rowBytes,
                  rows.begin() + i * rowBytes);
    return rows;
}
