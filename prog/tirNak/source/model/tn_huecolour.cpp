#include "model/tn_huecolour.h"

#include "ai_checkedint.h"

#include <algorithm>
#include <cmath>

namespace {

const double kSectorSpread = 5.9; // slightly below 6, so that hue 1 stays in the last sector
const double kHueValue = 0.8;

double clamp01(double x) {
    return std::min(std::max(x, 0.0), 1.0);
}

void set(float rgb[3], double r, double g, double b) {
    rgb[0] = static_cast<float>(r);
    rgb[1] = static_cast<float>(g);
    rgb[2] = static_cast<float>(b);
}

} // namespace

void aiHsvToRgb(double h, double s, double v, float rgb[3]) {
    v = std::min(v, 1.0);
    if (s == 0.0) {
        set(rgb, v, v, v);
        return;
    }
    if (!std::isfinite(h)) {
        set(rgb, 0.0, 0.0, 0.0);
        return;
    }
    // In one step where turn-by-turn subtraction would end (and where, for huge hues, it never would); fmod is
    // exact, as each single turn is.
    if (h > 1.0) {
        h = std::fmod(h, 1.0);
        if (h == 0.0)
            h = 1.0;
    } else if (h < 0.0) {
        h = std::fmod(h, 1.0);
        if (h < 0.0)
            h += 1.0;
    }
    h *= kSectorSpread;
    const int i = aiClampToInt(h, 0, 5); // the sixth sector, 5, is the last
    const double f = h - i;
    const double p = clamp01(v * (1.0 - s));
    const double q = clamp01(v * (1.0 - s * f));
    const double t = clamp01(v * (1.0 - s * (1.0 - f)));
    switch (i) {
        case 0:
            return set(rgb, v, t, p);
        case 1:
            return set(rgb, q, v, p);
        case 2:
            return set(rgb, p, v, t);
        case 3:
            return set(rgb, p, q, v);
        case 4:
            return set(rgb, t, p, v);
        case 5:
            return set(rgb, v, p, q);
        default:
            return set(rgb, 0.0, 0.0, 0.0);
    }
}

void aiColourByHue(double h, float rgb[3]) {
    aiHsvToRgb(std::fmod(h, 1.0), 1.0, kHueValue, rgb);
}
