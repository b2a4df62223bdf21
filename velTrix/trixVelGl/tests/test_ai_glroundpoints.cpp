#include "ai_glroundpoints.h"

#include <gtest/gtest.h>

#include <cmath>

// A point's circle within its square: the centre and inside the rim in; the rim, the corners and beyond out.
TEST(AiGlRoundPoints, TheCircleWithinTheSquare) {
    const struct {
        double s, t;
        bool covers;
    } cases[] = {
        {0.0, 0.0, true},   {0.6, 0.79, true}, {-0.99, 0.0, true},  {0.0, 0.999, true}, {0.6, 0.8, false},
        {-1.0, 0.0, false}, {1.0, 1.0, false}, {-0.8, -0.7, false}, {2.0, 0.0, false},  {std::nan(""), 0.0, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(aiRoundPointCovers(c.s, c.t), c.covers) << c.s << " " << c.t;
}

// The texture holds the circle at its texels' centres: symmetric, opaque in the middle, transparent in the corners.
TEST(AiGlRoundPoints, TheTextureHoldsTheCircle) {
    const std::vector<unsigned char> texels = aiRoundPointTexture();
    ASSERT_EQ(texels.size(), size_t(kAiRoundPointTexels) * kAiRoundPointTexels * 2);
    auto alpha = [&](int row, int column) { return texels[(size_t(row) * kAiRoundPointTexels + column) * 2 + 1]; };
    const int last = kAiRoundPointTexels - 1, middle = kAiRoundPointTexels / 2;
    EXPECT_EQ(alpha(middle, middle), 255);
    EXPECT_EQ(alpha(middle, 0), 255);
    EXPECT_EQ(alpha(0, 0), 0);
    EXPECT_EQ(alpha(last, last), 0);
    for (int row = 0; row < kAiRoundPointTexels; ++row)
        for (int column = 0; column < kAiRoundPointTexels; ++column) {
            ASSERT_EQ(texels[(size_t(row) * kAiRoundPointTexels + column) * 2], 255);
            ASSERT_EQ(alpha(row, column), alpha(last - row, column));
            ASSERT_EQ(alpha(row, column), alpha(column, row));
        }
}

// Sprites from version 2.0 on (the vendor's words after the number), before that only with their extension.
TEST(AiGlRoundPoints, ContextsThatDrawSprites) {
    const struct {
        const char* version;
        const char* extensions;
        bool sprites;
    } cases[] = {
        {"4.5 (Compatibility Profile) Mesa 22.3.6", "", true},
        {"2.1 Mesa 7.0", nullptr, true},
        {"1.5", "GL_ARB_multitexture GL_ARB_point_sprite", true},
        {"1.4", "GL_ARB_multitexture GL_ARB_point_parameters", false},
        {"10.0", "", true},
        {"", "", false},
        {nullptr, nullptr, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(aiGlHasPointSprites(c.version, c.extensions), c.sprites) << (c.version ? c.version : "null");
}
