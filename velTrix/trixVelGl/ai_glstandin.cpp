#include "ai_glstandin.h"

#include "ai_checkedint.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

int aiStandInLevel(double pixel, double finestCell, double cellPixels, int levels) {
    const double cells = cellPixels * pixel / finestCell;
    if (levels < 1 || !(cells >= 2.0))
        return -1;
    // An infinite pixel gives the coarsest level, not an index beyond it.
    return aiClampToInt(std::log2(cells), 0, levels - 1);
}

int aiStandInStride(double partLength, double pixel, double gapPixels, int longest) {
    const double parts = gapPixels * pixel / partLength;
    // Parts of no length fit any number of times: the longest stride.
    if (!(partLength >= 0.0) || !(parts >= 2.0) || longest < 2)
        return 1;
    if (parts >= longest)
        return longest;
    int stride = 1;
    while (stride <= longest / 2 && parts >= 2.0 * stride)
        stride *= 2;
    return stride;
}

long long aiStandInCell(double coordinate, double cell) {
    return aiClampToInteger<long long>(std::floor(coordinate / cell), std::numeric_limits<long long>::min(),
                                       std::numeric_limits<long long>::max());
}

namespace {

void positionOf(const AiStandInArrays& arrays, std::uint32_t v, float* p) {
    std::memcpy(p, reinterpret_cast<const unsigned char*>(arrays.positions) + v * arrays.positionStride,
                3 * sizeof(float));
}

// A point or line by its colour and the cells of its ends; ordinal: where it is drawn.
struct CellKey {
    long long c[6];
    std::uint32_t rgba;
    std::uint32_t ordinal;
    bool same(const CellKey& o) const { return rgba == o.rgba && std::equal(c, c + 6, o.c); }
    bool operator<(const CellKey& o) const {
        if (rgba != o.rgba)
            return rgba < o.rgba;
        for (int k = 0; k < 6; ++k)
            if (c[k] != o.c[k])
                return c[k] < o.c[k];
        return ordinal < o.ordinal;
    }
};

} // namespace

std::vector<std::uint32_t> aiStandInKept(const AiStandInArrays& arrays, const std::uint32_t* indices,
                                         std::size_t primitives, int vertices, double cell) {
    std::vector<std::uint32_t> kept;
    if (vertices != 1 && vertices != 2) {
        kept.resize(primitives);
        for (std::size_t i = 0; i < primitives; ++i)
            kept[i] = static_cast<std::uint32_t>(i);
        return kept;
    }
    std::vector<CellKey> keys(primitives);
    for (std::size_t i = 0; i < primitives; ++i) {
        CellKey& key = keys[i];
        std::fill(key.c, key.c + 6, 0LL);
        key.ordinal = static_cast<std::uint32_t>(i);
        for (int e = 0; e < vertices; ++e) {
            const std::uint32_t v = indices[i * vertices + e];
            const unsigned char* at =
                reinterpret_cast<const unsigned char*>(arrays.positions) + v * arrays.positionStride;
            float p[3];
            std::memcpy(p, at, sizeof p);
            if (e == 0)
                std::memcpy(&key.rgba, arrays.rgba + v * arrays.rgbaStride, sizeof key.rgba);
            for (int a = 0; a < 3; ++a)
                key.c[3 * e + a] = aiStandInCell(arrays.origin[a] + p[a], cell);
        }
        if (vertices == 2 && std::lexicographical_compare(key.c + 3, key.c + 6, key.c, key.c + 3))
            std::swap_ranges(key.c, key.c + 3, key.c + 3);
    }
    std::sort(keys.begin(), keys.end());
    for (std::size_t i = 0; i < keys.size(); ++i)
        if (i + 1 == keys.size() || !keys[i].same(keys[i + 1]))
            kept.push_back(keys[i].ordinal);
    std::sort(kept.begin(), kept.end());
    return kept;
}

std::size_t aiStandInShortLinesFirst(const AiStandInArrays& arrays, std::uint32_t* indices, std::size_t lines,
                                     double length) {
    std::vector<std::uint32_t> longer;
    std::size_t shortEnds = 0;
    for (std::size_t i = 0; i < lines; ++i) {
        float a[3], b[3];
        positionOf(arrays, indices[2 * i], a);
        positionOf(arrays, indices[2 * i + 1], b);
        double d2 = 0.0;
        for (int k = 0; k < 3; ++k)
            d2 += (double(a[k]) - b[k]) * (double(a[k]) - b[k]);
        if (d2 < length * length) {
            const std::uint32_t ends[2] = {indices[2 * i], indices[2 * i + 1]};
            indices[shortEnds++] = ends[0];
            indices[shortEnds++] = ends[1];
        } else {
            longer.insert(longer.end(), {indices[2 * i], indices[2 * i + 1]});
        }
    }
    std::copy(longer.begin(), longer.end(), indices + shortEnds);
    return shortEnds;
}
