// Which quarters of a w x h back buffer just drawn (top left, top right, bottom left, bottom right) hold a pixel that
// is not white: a view that fills its canvas has content in all four. The GL context must be current.
#ifndef VELTRIX_TRIXVELGL_TESTS_GL_QUARTERS_H
#define VELTRIX_TRIXVELGL_TESTS_GL_QUARTERS_H

#include "gl_back_buffer.h"

#include <vector>

inline std::vector<bool> glTestQuartersWithContent(int w, int h) {
    const std::vector<unsigned char> rgb = glTestBackBufferRgb(w, h);
    std::vector<bool> quarters(4, false);
    for (int y = 0; y < h; ++y) // GL rows from the bottom
        for (int x = 0; x < w; ++x) {
            const unsigned char* p = &rgb[3 * (y * w + x)];
            if (p[0] < 200 || p[1] < 200 || p[2] < 200)
                quarters[(y < h / 2 ? 2 : 0) + (x >= w / 2 ? 1 : 0)] = true;
        }
    return quarters;
}

#endif
