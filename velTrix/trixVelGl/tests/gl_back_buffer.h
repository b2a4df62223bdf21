// The back buffer of the current GL context read back, as the GL tests of every view compare it.
#ifndef VELTRIX_TRIXVELGL_TESTS_GL_BACK_BUFFER_H
#define VELTRIX_TRIXVELGL_TESTS_GL_BACK_BUFFER_H

#include <GL/gl.h>

#include <cstddef>
#include <vector>

// RGB, w x h, rows from the bottom, tightly packed.
inline std::vector<unsigned char> glTestBackBufferRgb(int w, int h) {
    std::vector<unsigned char> rgb(static_cast<std::size_t>(w) * h * 3, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, w, h, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    return rgb;
}

#endif
