#include "ai_contrast.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

const AiRgb kWhite{255, 255, 255}, kBlack{0, 0, 0}, kDarkTheme{0x2d, 0x2d, 0x2d};

TEST(AiContrast, RatiosOfKnownPairs) {
    EXPECT_NEAR(aiContrastRatio(kBlack, kWhite), 21.0, 1e-9);
    EXPECT_NEAR(aiContrastRatio(kWhite, kWhite), 1.0, 1e-9);
    EXPECT_NEAR(aiContrastRatio(AiRgb{255, 0, 0}, kWhite), 4.0, 0.01);
    EXPECT_EQ(aiTextRgbOn(kWhite), kBlack);
    EXPECT_EQ(aiTextRgbOn(kDarkTheme), kWhite);
}

// A colour that contrasts too little is moved toward black or white just far enough; one that contrasts enough stays.
TEST(AiContrast, RgbWithContrastReachesTheRatioKeepingWhatItCan) {
    const struct {
        AiRgb colour, background;
        bool kept;
    } cases[] = {
        {{110, 110, 110}, kWhite, true},  {{0, 150, 0}, kWhite, false},     {{150, 150, 0}, kWhite, false},
        {{255, 255, 255}, kWhite, false}, {{255, 0, 0}, kDarkTheme, false}, {{255, 128, 128}, kDarkTheme, true},
        {{0, 0, 0}, kDarkTheme, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.colour.r) << "," << int(c.colour.g) << "," << int(c.colour.b));
        const AiRgb legible = aiRgbWithContrast(c.colour, c.background);
        EXPECT_GE(aiContrastRatio(legible, c.background), kAiMinTextContrast);
        EXPECT_EQ(legible == c.colour, c.kept);
        if (!c.kept && c.colour != c.background) {
            // Moved toward the background's text colour, not all the way.
            const AiRgb target = aiTextRgbOn(c.background);
            EXPECT_LE(std::abs(legible.g - target.g), std::abs(c.colour.g - target.g));
            EXPECT_NE(legible, target);
        }
    }
}

} // namespace
