/*
 * Checks the list of labels kept for a 3D view: the texts in ASCII, the box around their anchors,
 * and which labels are offered for drawing. offer() gives label indices for a camera, and shown()
 * reports back which of them were drawn; that report narrows the next offer until the camera, the
 * labels or the leading blank change.
 */
#include "ai_gllabellayer.h"

#include <gtest/gtest.h>

#include <vector>

TEST(AiGlLabelLayer, KeepsTheTextsInTheFontsAsciiWithTheBoxOfTheirAnchors) {
    AiGlLabelLayer layer;
    layer.add(AiPoint3D(1, -2, 3),
              "Br\xFC"
              "cke",
              10, 20, 30);
    // Its y of 5 would raise the box's maximum above the 4 expected below if a null text counted.
    layer.add(AiPoint3D(0, 5, 0), nullptr, 0, 0, 0);
    layer.add(AiPoint3D(-1, 4, 2), "P1", 0, 0, 0);
    ASSERT_EQ(layer.size(), 2u) << "a null text is no label";
    EXPECT_EQ(layer.labels()[0].ascii, "Bruecke");
    EXPECT_EQ(layer.labels()[0].r, 10);
    EXPECT_FALSE(layer.labels()[0].measured);
    EXPECT_EQ(layer.anchorMin().x, -1);
    EXPECT_EQ(layer.anchorMin().y, -2);
    EXPECT_EQ(layer.anchorMax().y, 4);
    EXPECT_EQ(layer.anchorMax().z, 3);
    layer.clear();
    EXPECT_TRUE(layer.empty());
    // An empty box is turned over, its minimum above its maximum.
    EXPECT_GT(layer.anchorMin().x, layer.anchorMax().x);
}

TEST(AiGlLabelLayer, AtRestOnlyTheLabelsShownLastAreOfferedAgain) {
    AiGlLabelLayer layer;
    for (const char* text : {"A", "B", "C", "D"})
        layer.add(AiPoint3D(), text, 0, 0, 0);
    using Offered = std::vector<std::size_t>;
    const std::vector<double> here = {0, 0, 1}, moved = {0, 0, 2};
    EXPECT_EQ(layer.offer(here), (Offered{0, 1, 2, 3})) << "the first paint";
    layer.shown({1, 3});
    EXPECT_EQ(layer.offer(here), (Offered{1, 3})) << "the camera at rest";
    layer.shown({1, 3});
    EXPECT_EQ(layer.offer(moved), (Offered{0, 1, 2, 3})) << "the camera moved";
    layer.shown({2});
    layer.add(AiPoint3D(), "E", 0, 0, 0);
    EXPECT_EQ(layer.offer(moved), (Offered{0, 1, 2, 3, 4})) << "a label added";
    // Narrows the offer again, so that the full one below can come only from the leading blank.
    layer.shown({0});
    layer.setLeadingBlank(true);
    EXPECT_EQ(layer.offer(moved).size(), 5u) << "the texts moved along their lines";
    // An empty report is still a report: nothing is offered, unlike before the first one, when all
    // labels are.
    layer.shown({});
    EXPECT_TRUE(layer.offer(moved).empty()) << "none had room";
    layer.clear();
    layer.add(AiPoint3D(), "F", 0, 0, 0);
    EXPECT_EQ(layer.offer(moved), (Offered{0})) << "the scene built again";
}
