// How two w x h RGB pictures of one view differ (a frame drawn two ways): the pixels the first draws (not white), the
// pixels that differ, and of those the ones whose colour in either picture the other has nowhere within a pixel.
#ifndef VELTRIX_TRIXVELGL_TESTS_GL_PICTURE_DIFF_H
#define VELTRIX_TRIXVELGL_TESTS_GL_PICTURE_DIFF_H

#include <algorithm>
#include <cstddef>
#include <vector>

struct GlTestPictureDiff {
    std::size_t drawn = 0, differing = 0, farther = 0;
};

inline GlTestPictureDiff glTestComparePictures(const std::vector<unsigned char>& first,
                                               const std::vector<unsigned char>& second, int w, int h) {
    auto near = [w, h](const std::vector<unsigned char>& in, int x, int y, const unsigned char* rgb) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const int nx = x + dx, ny = y + dy;
                if (nx >= 0 && ny >= 0 && nx < w && ny < h &&
                    std::equal(rgb, rgb + 3, &in[(std::size_t(ny) * w + nx) * 3]))
                    return true;
            }
        return false;
    };
    GlTestPictureDiff diff;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::size_t i = (std::size_t(y) * w + x) * 3;
            diff.drawn += first[i] != 255 || first[i + 1] != 255 || first[i + 2] != 255;
            if (std::equal(&first[i], &first[i + 3], &second[i]))
                continue;
            ++diff.differing;
            diff.farther += !near(first, x, y, &second[i]) || !near(second, x, y, &first[i]);
        }
    return diff;
}

#endif
