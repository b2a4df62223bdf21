// The contrast of a text colour on its background as the web's accessibility guidelines compute it, on sRGB bytes:
// the widgets' fixed colours and the views' names drawn over geometry measure with the same rule.
#ifndef VELTRIX_CORE_AI_CONTRAST_H
#define VELTRIX_CORE_AI_CONTRAST_H

struct AiRgb {
    unsigned char r, g, b;
    bool operator==(const AiRgb& o) const { return r == o.r && g == o.g && b == o.b; }
    bool operator!=(const AiRgb& o) const { return !(*this == o); }
};

// The text contrast the suite asks of every fixed text colour on its background.
const double kAiMinTextContrast = 4.5;

// Relative luminance, 0 (black) .. 1 (white).
double aiRelativeLuminance(AiRgb c);
// 1 (same) .. 21 (black on white).
double aiContrastRatio(AiRgb a, AiRgb b);
// Black or white, whichever contrasts more with the background.
AiRgb aiTextRgbOn(AiRgb background);
// `colour` as it is when it contrasts `ratio` with the background, else moved toward aiTextRgbOn(background) just far
// enough: a chosen colour keeps its hue as well as the background lets it.
AiRgb aiRgbWithContrast(AiRgb colour, AiRgb background, double ratio = kAiMinTextContrast);

#endif
