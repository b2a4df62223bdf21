/*
 * Measures sRGB colours by luminance and contrast and derives readable text colours from that,
 * each function building on those above it.
 */
#include "ai_contrast.h"

#include <algorithm>
#include <cmath>

double aiRelativeLuminance(AiRgb c) {
    auto linear = [](unsigned char byte) {
        const double v = byte / 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

double aiContrastRatio(AiRgb a, AiRgb b) {
    const double la = aiRelativeLuminance(a), lb = aiRelativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

AiRgb aiTextRgbOn(AiRgb background) {
    const AiRgb black{0, 0, 0}, white{255, 255, 255};
    return aiContrastRatio(background, black) >= aiContrastRatio(background, white) ? black : white;
}

AiRgb aiRgbWithContrast(AiRgb colour, AiRgb background, double ratio) {
    const AiRgb target = aiTextRgbOn(background);
    // Steps of 1/64 of the way: fine enough that the colour stays as near to the chosen one as the ratio allows.
    const int kSteps = 64;
    // Step 0 is the colour itself, so one that already meets the ratio comes back unchanged. The
    // full target is returned after the loop, even if it misses the ratio too.
    for (int step = 0; step < kSteps; ++step) {
        auto mix = [step](unsigned char from, unsigned char to) {
            // Adding kSteps / 2 rounds to nearest: from 10 to 0 at step 1, 662 / 64 gives 10,
            // where truncating 630 / 64 would give 9.
            return static_cast<unsigned char>((from * (kSteps - step) + to * step + kSteps / 2) / kSteps);
        };
        const AiRgb mixed{mix(colour.r, target.r), mix(colour.g, target.g), mix(colour.b, target.b)};
        if (aiContrastRatio(mixed, background) >= ratio)
            return mixed;
    }
    return target;
}
