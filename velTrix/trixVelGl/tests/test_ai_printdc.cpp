/*
 * Checks what AiPrintDc records in an AiReport when drawing calls are made on it. Callers draw
 * with y pointing up from the lower left, and the recorder stores device units with y pointing
 * down, scaled by 1.2768 after setPaper and truncated to integers. Strokes and texts are collected
 * in groups that share a pen or font, while circles and ellipses get a group for each call. A page
 * must have been begun before drawing, as calls made earlier leave nothing behind.
 */
#include "ai_printdc.h"

#include "ai_report.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A recorder on an A4 portrait page with a page begun.
struct Recorder {
    // The paper is set before the document begins, so the page has its mapping when the first call
    // draws on it.
    explicit Recorder(double resolution = 1.0) {
        report.m_resolution = resolution;
        dc.reset(new AiPrintDc(&report));
        int w = 0, h = 0;
        dc->setPaper(w, h, 0, 0);
        dc->beginDocument("", 0, 0);
    }
    // Relies on the constructor having begun a page, because currentPage() is null before that.
    AiPrintPage& page() { return *dc->currentPage(); }

    // Declared before dc, so it is destroyed after it: dc works on this report through a pointer.
    AiReport report;
    std::unique_ptr<AiPrintDc> dc;
};

std::vector<AiPrintIntPoint> points(const AiPrintPointList& list) {
    std::vector<AiPrintIntPoint> out;
    for (const AiPrintIntPoint& p : list)
        out.push_back(p);
    return out;
}

// Channels are clamped to 0..1, multiplied by 255 and truncated, not rounded: 0.5 gives 127.5 and
// so 127, 0.999 gives 254.745 and so 254.
TEST(AiPrintDc, ColourChannels) {
    const struct {
        double in;
        int out;
    } cases[] = {{0.5, 127}, {0.0, 0}, {1.0, 255}, {-0.3, 0}, {1.7, 255}, {0.999, 254}, {0.1, 25}};
    for (const auto& c : cases) {
        Recorder r;
        r.dc->setGray(c.in);
        r.dc->fillCircle(0, 0, 1);
        const AiPrintEllipseGroup& g = r.page().m_ellipseGroups.first()->item;
        EXPECT_EQ(g.m_red, c.out) << c.in;
        EXPECT_EQ(g.m_green, c.out) << c.in;
        EXPECT_EQ(g.m_blue, c.out) << c.in;
    }
    Recorder r;
    const float f[3] = {1.0f, 0.5f, 0.0f};
    r.dc->setRgbFloat(f);
    r.dc->circle(0, 0, 1);
    const double d[3] = {0.0, 0.2, 1.0};
    r.dc->setRgbDouble(d);
    r.dc->circle(0, 0, 1);
    const AiPrintEllipseGroup& a = r.page().m_ellipseGroups.first()->item;
    const AiPrintEllipseGroup& b = r.page().m_ellipseGroups.last()->item;
    EXPECT_EQ(a.m_red + 0, 255);
    EXPECT_EQ(a.m_green + 0, 127);
    EXPECT_EQ(b.m_green + 0, 51);
    EXPECT_EQ(b.m_blue + 0, 255);
}

// For the known papers the type is twice the paper plus the orientation, and orientation 1 swaps
// the sides. An unknown orientation or paper gives 500 x 500. The report is shared by all rows, so
// their order matters: the 3 expected in the last two is the value the fourth row leaves behind.
TEST(AiPrintDc, PaperSetsMappingAndPaperType) {
    const struct {
        int orientation, paper;
        int width, height, paperType;
    } cases[] = {{0, 0, 591, 841, 0},  {1, 0, 841, 591, 1}, {0, 1, 841, 1190, 2},
                 {1, 1, 1190, 841, 3}, {2, 0, 500, 500, 3}, {0, 5, 500, 500, 3}};
    AiReport report;
    report.m_paperType = 3;
    for (const auto& c : cases) {
        AiPrintDc dc(&report);
        int w = 0, h = 0;
        dc.setPaper(w, h, c.orientation, c.paper);
        EXPECT_EQ(w, c.width);
        EXPECT_EQ(h, c.height);
        EXPECT_EQ(report.m_paperType, c.paperType) << c.orientation << " " << c.paper;
        EXPECT_DOUBLE_EQ(report.m_pageWidth, c.width * 1.2768);
        EXPECT_DOUBLE_EQ(report.m_pageHeight, c.height * 1.2768);
        // the page's lower left is the device's bottom left, y down
        dc.beginDocument("", 0, 0);
        dc.line(0, 0, 100, 100);
        const AiPrintPointList& line = dc.currentPage()->m_penGroups.first()->item.m_polylines.first()->item;
        EXPECT_EQ(line.first()->item.m_x, 0);
        EXPECT_EQ(line.first()->item.m_y, int(c.height * 1.2768));
        EXPECT_EQ(line.last()->item.m_x, int(100 * 1.2768));
        // The difference is truncated, not its parts: 1073.7888 - 127.68 = 946.1088, stored as
        // 946.
        EXPECT_EQ(line.last()->item.m_y, int(c.height * 1.2768 - 100 * 1.2768));
    }

    AiPrintDc dc(&report);
    // setPageSize takes device units as they are, without the 1.2768 factor, so y 10 lands at 700
    // - 10 = 690.
    dc.setPageSize(1000, 700);
    EXPECT_EQ(report.m_pageWidth, 1000);
    EXPECT_EQ(report.m_pageHeight, 700);
    EXPECT_EQ(report.m_paperType, 3);
    dc.beginDocument("", 0, 0);
    dc.line(10, 10, 20, 20);
    EXPECT_EQ(points(dc.currentPage()->m_penGroups.first()->item.m_polylines.first()->item)[0].m_y, 690);
    // Moves only the origin: the height 100 becomes 127.68, while coordinates keep the scale 1
    // from setPageSize. So y 10 gives 117.68, stored as 117.
    dc.setPageHeight(1, 100);
    dc.line(10, 10, 20, 20);
    EXPECT_EQ(points(dc.currentPage()->m_penGroups.first()->item.m_polylines.last()->item)[0].m_y, int(127.68 - 10));
}

TEST(AiPrintDc, StrokesGroupByPen) {
    Recorder r;
    r.dc->line(0, 0, 10, 0);
    r.dc->setLineType(7); // unknown types are solid
    r.dc->line(0, 1, 10, 1);
    // Widths are compared without tolerance, so even this tiny difference opens a new group.
    r.dc->setLineWidth(1.0000001);
    r.dc->line(0, 2, 10, 2);
    r.dc->setLineWidth(1.0);
    r.dc->setLineType(3);
    r.dc->line(0, 3, 10, 3);
    r.dc->setLineType(0);
    r.dc->setGray(0.5);
    r.dc->line(0, 4, 10, 4);
    r.dc->setGray(0);
    // Width, type and colour are back at their starting values, so this path joins the very first
    // group although three others have been opened since. The recorder looks through all groups,
    // not just the latest one.
    r.dc->moveTo(0, 5);
    r.dc->lineTo(5, 5);
    r.dc->lineTo(10, 6);
    r.dc->stroke();

    const AiPrintPage& page = r.page();
    ASSERT_EQ(page.m_penGroups.count(), 4);
    const AiPrintPenGroup& first = page.m_penGroups.first()->item;
    EXPECT_EQ(first.m_lineType, 0);
    ASSERT_EQ(first.m_polylines.count(), 3); // calls 1, 2 and the three-point path, in call order
    EXPECT_EQ(first.m_polylines.last()->item.count(), 3);
    std::vector<int> types;
    for (const AiPrintPenGroup& g : page.m_penGroups)
        types.push_back(g.m_lineType);
    EXPECT_EQ(types, (std::vector<int>{0, 0, 3, 0}));
}

// A path of a single point leaves nothing, whether stroked or filled. Filling also empties the
// path, so pathCount() ends at 0.
TEST(AiPrintDc, ShortPathsAndMoveToDiscard) {
    Recorder r;
    r.dc->moveTo(0, 0);
    r.dc->stroke();
    r.dc->moveTo(1, 1);
    r.dc->fill();
    r.dc->moveTo(0, 0);
    r.dc->lineTo(1, 1);
    r.dc->moveTo(5, 5); // the unstroked path is gone
    r.dc->lineTo(6, 6);
    r.dc->lineTo(7, 5);
    r.dc->fill();
    EXPECT_EQ(r.page().m_penGroups.count(), 0);
    ASSERT_EQ(r.page().m_polygons.count(), 1);
    EXPECT_EQ(r.page().m_polygons.first()->item.m_points.count(), 3);
    EXPECT_EQ(r.dc->pathCount(), 0);
}

TEST(AiPrintDc, CirclesAndEllipses) {
    Recorder r;
    const double s = 1.2768;
    const int top = int(841 * s);
    r.dc->circle(100, 200, 10);
    r.dc->circle(100, 200, 10);
    r.dc->fillEllipse(100, 200, 10, 5, 30, 90);
    ASSERT_EQ(r.page().m_ellipseGroups.count(), 3); // one group per call
    const AiPrintEllipse& c = r.page().m_ellipseGroups.first()->item.m_ellipses.first()->item;
    EXPECT_EQ(r.page().m_ellipseGroups.first()->item.m_kind, 0);
    // Circles are nudged by small amounts that ellipses don't get. Here x is 89.8 * 1.2768 =
    // 114.66, stored as 114, the width is 25.536 - 0.4, stored as 25, and the height is 25.536 -
    // 0.6, stored as 24.
    EXPECT_EQ(c.m_x, int((100 - 10.2) * s));
    EXPECT_EQ(c.m_y, int(210 * -s + 841 * s));
    EXPECT_EQ(c.m_width, int(s * 20 - 0.4));
    EXPECT_EQ(c.m_height, int(s * 20 - 0.6));
    EXPECT_EQ(c.m_endAngle, 360);
    const AiPrintEllipseGroup& e = r.page().m_ellipseGroups.last()->item;
    EXPECT_EQ(e.m_kind, 1);
    EXPECT_EQ(e.m_ellipses.first()->item.m_x, int(90 * s));
    EXPECT_EQ(e.m_ellipses.first()->item.m_y, int(205 * -s + 841 * s));
    EXPECT_EQ(e.m_ellipses.first()->item.m_width, int(s * 20));
    EXPECT_EQ(e.m_ellipses.first()->item.m_height, int(s * 10));
    EXPECT_EQ(e.m_ellipses.first()->item.m_startAngle, 30);
    (void)top;
}

TEST(AiPrintDc, TextsGroupAlignAndPlace) {
    Recorder r;
    const double s = 1.2768;
    // The recorded alignment swaps 1 and 2, and an unknown value such as 9 is stored as 0.
    const struct { int align, recorded; } aligns[] = {{0, 0}, {1, 2}, {2, 1}, {9, 0}};
    for (const auto& a : aligns)
        r.dc->text(100, 100, "x", a.align, 0);
    r.dc->setFont(0.5, 1); // size 1, bold: a new group
    r.dc->text(100, 100, "small", 0, 90);
    r.dc->setFont(10, 3);
    r.dc->setRgb(1, 0, 0);
    r.dc->textAt(100, 100, "red", 0, 0);

    const AiPrintPage& page = r.page();
    ASSERT_EQ(page.m_fontGroups.count(), 3);
    const AiPrintFontGroup& plain = page.m_fontGroups.first()->item;
    EXPECT_EQ(plain.m_fontSize, 10);
    EXPECT_EQ(plain.m_bold, 0);
    EXPECT_EQ(plain.m_marginRelative, 0);
    int i = 0;
    for (const AiPrintFontText& t : plain.m_texts) {
        EXPECT_EQ(t.m_align, aligns[i++].recorded);
        EXPECT_EQ(t.m_x, int(100 * s));
        // The text is raised by 12, which is 1.2 times the font size 10: 946 - 12 = 934.
        EXPECT_EQ(t.m_y, int(841 * s - 100 * s) - 12);
    }
    const AiPrintFontGroup& small = page.m_fontGroups.first()->next->item;
    EXPECT_EQ(small.m_fontSize, 1);
    EXPECT_EQ(small.m_bold, 1);
    // The shift uses the requested size 0.5, not the recorded minimum of 1. Turned by 90 degrees
    // it acts on x, and int(0.6) is 0, so x stays at 127.
    EXPECT_EQ(small.m_texts.first()->item.m_x, int(100 * s) - int(1.2 * 0.5)); // sin 90 * f
    EXPECT_EQ(small.m_texts.first()->item.m_angle, 90);
    const AiPrintFontGroup& red = page.m_fontGroups.last()->item;
    EXPECT_EQ(red.m_red, 255);
    EXPECT_EQ(red.m_bold, 1);
    EXPECT_STREQ(red.m_texts.first()->item.m_text.text(), "red");
}

TEST(AiPrintDc, ResolutionScalesEverything) {
    Recorder one(1.0), half(0.5);
    for (Recorder* r : {&one, &half}) {
        r->dc->setLineWidth(2);
        r->dc->line(10, 10, 50, 60);
        r->dc->text(10, 10, "t", 0, 0);
    }
    EXPECT_EQ(half.dc->unitFactor(), 2.0);
    EXPECT_EQ(half.page().m_resolution, 0.5);
    EXPECT_EQ(half.page().m_penGroups.first()->item.m_width, 4.0);
    EXPECT_EQ(half.page().m_fontGroups.first()->item.m_fontSize, 20);
    const auto a = points(one.page().m_penGroups.first()->item.m_polylines.first()->item);
    const auto b = points(half.page().m_penGroups.first()->item.m_polylines.first()->item);
    for (size_t i = 0; i < a.size(); ++i) {
        // Scaling happens before truncation, so doubled values may differ by one: 10 gives 12.768,
        // stored as 12, but at half resolution 25.536, stored as 25 and not 24.
        EXPECT_NEAR(b[i].m_x, 2 * a[i].m_x, 1);
        EXPECT_NEAR(b[i].m_y, 2 * a[i].m_y, 1);
    }
    EXPECT_NEAR(half.report.m_pageWidth, 2 * one.report.m_pageWidth, 1e-9);
}

// Drawing before beginDocument is dropped without creating a page. After newPage, calls go to the
// new page and the earlier one keeps what it had.
TEST(AiPrintDc, PagesAndDrawingBeforeAPage) {
    AiReport report;
    AiPrintDc dc(&report);
    int w, h;
    dc.setPaper(w, h, 0, 0);
    dc.line(0, 0, 10, 10);
    dc.circle(0, 0, 1);
    dc.text(0, 0, "lost", 0, 0);
    const unsigned char px[3] = {1, 2, 3};
    dc.image(0, 0, 1, 1, 1, 1, px);
    EXPECT_EQ(report.m_pages.count(), 0);
    EXPECT_EQ(dc.currentPage(), nullptr);

    EXPECT_TRUE(dc.beginDocument("", 0, 0));
    dc.line(0, 0, 10, 10);
    EXPECT_TRUE(dc.newPage("", 0, 0));
    dc.circle(0, 0, 1);
    ASSERT_EQ(report.m_pages.count(), 2);
    EXPECT_EQ(report.m_pages.first()->item.m_penGroups.count(), 1);
    EXPECT_EQ(report.m_pages.first()->item.m_ellipseGroups.count(), 0);
    EXPECT_EQ(report.m_pages.last()->item.m_ellipseGroups.count(), 1);
}

// The text must be longer than kMaxTextLength for the cut to show. A null text is still recorded,
// as an empty one.
TEST(AiPrintDc, LongTextIsCut) {
    Recorder r;
    const std::string text(3000, 'a');
    r.dc->text(0, 0, text.c_str(), 0, 0);
    r.dc->text(0, 0, nullptr, 0, 0);
    const AiPrintFontGroup& g = r.page().m_fontGroups.first()->item;
    EXPECT_EQ(g.m_texts.first()->item.m_text.getLength(), AiPrintDc::kMaxTextLength);
    EXPECT_EQ(g.m_texts.last()->item.m_text.getLength(), 0);
}

TEST(AiPrintDc, ImagesFlipToTopRowAndRespectLimits) {
    // 2 x 2 pixels: bottom-left red, bottom-right green, top-left blue, top-right white (row 0 is the bottom
    // row as the caller draws from the lower left up)
    const unsigned char px[12] = {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255};
    Recorder r;
    r.dc->image(10, 10, 20, 20, 2, 2, px); // p1 lower left: rows reversed
    r.dc->image(20, 10, 10, 20, 2, 2, px); // also right to left: columns reversed
    // A side of zero pixels or one above MaxPixelSide records no image. The size has to be tested
    // before pixels are read, since px holds only four of them.
    r.dc->image(0, 0, 1, 1, 0, 5, px);
    r.dc->image(0, 0, 1, 1, AiPrintImage::MaxPixelSide + 1, 1, px);
    ASSERT_EQ(r.page().m_images.count(), 2);
    const AiPrintImage& a = r.page().m_images.first()->item;
    EXPECT_EQ(a.m_x, int(10 * 1.2768));
    EXPECT_EQ(a.m_y, int(841 * 1.2768 - 20 * 1.2768));
    EXPECT_EQ(a.m_width, int(841 * 1.2768 - 10 * 1.2768) - int(841 * 1.2768 - 20 * 1.2768));
    // The stored rows run from the top: blue and white, then red and green. In the second image
    // each row is reversed as well, giving white, blue, green, red.
    EXPECT_EQ(std::vector<unsigned char>(a.m_pixels.begin(), a.m_pixels.end()),
              (std::vector<unsigned char>{0, 0, 255, 255, 255, 255, 255, 0, 0, 0, 255, 0}));
    const AiPrintImage& b = r.page().m_images.last()->item;
    EXPECT_EQ(std::vector<unsigned char>(b.m_pixels.begin(), b.m_pixels.end()),
              (std::vector<unsigned char>{255, 255, 255, 0, 0, 255, 0, 255, 0, 255, 0, 0}));
}

} // namespace
