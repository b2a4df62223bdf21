/*
 * Prints a two-dimensional diagram as one page on an AiPrintBase target. exportEps drives it:
 * setUpPage fixes the paper, drawing area and frame height, from which the scales between diagram
 * and page are derived; then raster and frame, the items and finally the header and footer texts
 * are drawn. Paths go through buildClippedPath, which cuts a polyline to the drawing area and
 * stores moves, lines and strokes that strokePath replays on the target. If no printed part was
 * counted, a notice can take the place of the content.
 */
#include "ai_printdia2d.h"

#include "ai_apphooks.h"
#include "ai_checkedint.h"
#include "ai_clip2d.h"
#include "ai_epspage.h"
#include "ai_glraster.h"
#include "ai_glseldata.h"
#include "ai_printdc.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// Smallest printed width and frame height, diagram units.
const double kMinPrintSize = 1e-5;
// Raster steps below this print nothing in their direction.
const double kMinPrintStep = 1e-5;
// Lines closer than this on paper are not drawn (points).
const double kMinLineSpacing = 1.0;
// Page of free height (orient 2): its width, the frame's width and the margins around the frame (points).
const int kFreePageWidth = 1000;
const double kFreeFrameWidth = 850.0;
const int kFreePageMargin = 170;
const int kFreePageMinHeight = 50;
const int kFreePageMaxHeight = 20000;

const int kAlignLeft = 0;
const int kAlignRight = 1;
const int kAlignCentre = 2;
const int kFontNormal = 2;
const int kFontBold = 3;

// The format keeps six significant digits, which hides rounding noise in raster values:
// 0.30000000000000004 prints as 0.3, and 1234567 as 1.23457e+06.
void formatValue(char* buffer, size_t size, double v) {
    snprintf(buffer, size, "%lg", v);
}

} // namespace

AiPrintDia2D::AiPrintDia2D()
    : pageWidth(-1), pageHeight(-1), aspectRatX(1.0), frameRatio(1.0), target(nullptr), x0(0.0), y0(0.0), xs(1.0),
      ys(1.0), areaLowerLeft{0.0, 0.0}, areaUpperRight{0.0, 0.0}, m_frameHeight(0.0) {}

AiPrintDia2D::~AiPrintDia2D() = default;

bool AiPrintDia2D::isInsideArea(const AiPoint2D& p) const {
    return p.x >= areaLowerLeft[0] && p.x <= areaUpperRight[0] && p.y >= areaLowerLeft[1] && p.y <= areaUpperRight[1];
}

AiPrintPathNode& AiPrintDia2D::appendPathNode() {
    m_path.emplace_back();
    return m_path.back();
}

// Appends to m_path without clearing it, so several polylines can be gathered in one path; setPath
// clears first. With transform false the points are taken as page points already. Fewer than two
// points add nothing.
void AiPrintDia2D::buildClippedPath(const AiPoint2D* points, int count, bool transform) {
    if (!points || count < 2)
        return;
    std::vector<AiClipPoint2D> page(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const AiPoint2D p = transform ? toPage(points[i]) : points[i];
        page[i] = AiClipPoint2D{p.x, p.y};
    }
    std::vector<AiClipPiecePoint> pieces;
    aiClipPolyline(AiClipRect{areaLowerLeft[0], areaLowerLeft[1], areaUpperRight[0], areaUpperRight[1]}, page.data(),
                   count, pieces);
    for (const AiClipPiecePoint& piece : pieces) {
        // A piece of one point (the polyline touches a corner) is a move and its stroke.
        if (piece.marks & AiClipMark_Start) {
            AiPrintPathNode& move = appendPathNode();
            move.kind = AiPathNode_Move;
            move.page = AiPoint2D(piece.x, piece.y);
            if (!(piece.marks & AiClipMark_End))
                continue;
        }
        // A polyline that leaves the area and returns gives two pieces, each stored as its own
        // move, lines and stroke, so the gap outside is not bridged.
        AiPrintPathNode& node = appendPathNode();
        node.kind = (piece.marks & AiClipMark_End) ? AiPathNode_Stroke : AiPathNode_Line;
        node.page = AiPoint2D(piece.x, piece.y);
    }
}

void AiPrintDia2D::setPath(const AiPoint2D* points, int count, bool transform) {
    clearPath();
    buildClippedPath(points, count, transform);
}

void AiPrintDia2D::strokePath() {
    // Only a path with something left after clipping counts, so one lying wholly outside the area
    // is not taken for printed content.
    if (!m_path.empty())
        countPrintedPart();
    for (const AiPrintPathNode& node : m_path) {
        if (node.kind == AiPathNode_Move)
            target->moveTo(node.page.x, node.page.y);
        else
            target->lineTo(node.page.x, node.page.y);
        // A stroke node is also the last point of its piece, so the line to it comes before the
        // stroke. The nodes stay in m_path, and the path can be stroked again.
        if (node.kind == AiPathNode_Stroke)
            target->stroke();
    }
}

// Item types 1..4 become target types 2..5, so 2 gives 3; other nonzero types print solid. Type 0
// leaves the target's type alone, so resetItemLineStyle must follow the item's drawing, or its
// dashes carry over to the next item.
void AiPrintDia2D::setItemLineStyle(const AiSelDataItem& item) {
    target->setLineWidth(item.lineWidth);
    if (item.lineType != 0)
        target->setLineType(item.lineType >= 1 && item.lineType <= 4 ? item.lineType + 1 : 0);
}

void AiPrintDia2D::resetItemLineStyle(const AiSelDataItem& item) {
    if (item.lineType != 0)
        target->setLineType(0);
}

// Entries 0..3 fill a column from the page middle, later ones a column 120 points further left.
// Both start 45 points below the top: n = 0 and n = 4 give pageHeight - 45, n = 3 gives pageHeight
// - 90. Each call advances counter, and the result is always true.
bool AiPrintDia2D::nextLegendPosition(AiPoint2D p[4], int& counter) {
    const int n = counter++;
    double x = pageWidth / 2;
    double y;
    // Rows without limit: a long legend runs down the page rather than dropping entries.
    if (n >= 4) {
        x -= 120;
        y = pageHeight - ((n - 3) * 15 + 30);
    } else {
        y = pageHeight - ((n + 1) * 15 + 30);
    }
    p[0] = AiPoint2D(x, y);
    p[1] = AiPoint2D(x + 30, y);
    p[2] = AiPoint2D(x + 15, y);
    p[3] = AiPoint2D(x + 40, y);
    return true;
}

int AiPrintDia2D::exportEps(const AIString& fileName, AiPrintBase* printTarget, const AiPrintParam2D& printParam,
                            double aspect) {
    target = printTarget;
    aiLog("AiPrintDia2D::exportEps %s ", fileName.text());
    param = printParam;
    // The negated comparison refuses a NaN width too, and the lower limit keeps the division for
    // xs away from zero.
    if (!target || fileName.isBlank() || !(param.sizeX >= kMinPrintSize))
        return -1;
    aspectRatX = aspect;
    if (!setUpPage())
        return -1;

    const double llx = areaLowerLeft[0], lly = areaLowerLeft[1];
    // Points per diagram unit. x0 is chosen so that (origX - x0) * xs = llx, and y0 likewise: an
    // area from 75 to 925 with sizeX 10 gives xs = 85, and origX 0 then gives x0 = -75 / 85.
    xs = (areaUpperRight[0] - llx) / param.sizeX;
    ys = (areaUpperRight[1] - lly) / m_frameHeight;
    x0 = param.origX - llx / xs;
    y0 = param.origY - lly / ys;

    if (!target->beginDocument(fileName.text(), lly / ys, llx / xs))
        return -1;
    target->setBoundingBox(pageWidth, pageHeight);
    if (param.orient == 1)
        target->setLandscape();
    target->beginDrawing();

    drawFrameAndRaster();
    target->setFont(10, kFontNormal);
    // Reset after the frame and raster, so that only what printItems adds decides about the
    // notice.
    m_printedParts = 0;
    m_printedItems = 0;
    printItems();
    const char* reason = m_printedParts == 0 ? nothingPrintedReason(m_printedItems > 0) : nullptr;
    if (reason) {
        aiLog("AiPrintDia2D::exportEps nothing printed: %s", reason);
        aiPrintNothingPrintedNotice(*target, (areaLowerLeft[0] + areaUpperRight[0]) / 2,
                                    (areaLowerLeft[1] + areaUpperRight[1]) / 2, reason);
    }
    drawTexts();

    target->endPage();
    target->endDocument();
    return 0;
}

bool AiPrintDia2D::setUpPage() {
    int width = 500, height = 300;
    target->setPaper(width, height, param.orient, param.paperSize);
    aiEpsDrawingArea(areaLowerLeft[0], areaLowerLeft[1], areaUpperRight[0], areaUpperRight[1], param.orient,
                     param.paperSize);
    frameRatio = aiEpsDrawingAspect(param.orient, param.paperSize);
    if (param.orient == 2) {
        width = kFreePageWidth;
        // Frame height in points that shows all of sizeY at the fixed width. For sizeX 10, sizeY 5
        // and aspect 1, hd is 425, height 595 and frameRatio 0.5, so m_frameHeight comes out as 5
        // again. The two floors prevent a division by zero.
        const double hd = param.sizeY / std::max(param.sizeX, 1e-20) * kFreeFrameWidth / std::max(aspectRatX, 1e-10);
        // A huge or non-finite height from a file must not overflow the int.
        height = (std::isfinite(hd) ? aiClampToInt(hd, -1000000000, 1000000000) : 1000000000) + kFreePageMargin;
        if (height <= kFreePageMinHeight)
            height = kFreePageMinHeight;
        if (height >= kFreePageMaxHeight)
            height = kFreePageMaxHeight;
        // The width from 75 to 925 must equal kFreeFrameWidth. The margin of 170 splits into 60
        // below the frame and 110 above, where drawTexts puts the header 80 points over it.
        areaLowerLeft[0] = 75;
        areaLowerLeft[1] = 60;
        areaUpperRight[0] = 925;
        areaUpperRight[1] = hd + 60;
        frameRatio = (height - kFreePageMargin) / kFreeFrameWidth;
        // Must follow setPaper, whose page size and scales it replaces.
        target->setPageSize(kFreePageWidth, height);
    }
    // Except for orient 2, the height in diagram units follows from sizeX, the aspect and the
    // paper; sizeY is not used.
    m_frameHeight = aspectRatX * param.sizeX * frameRatio;
    pageWidth = width;
    pageHeight = height;
    // Refuses a height that is too small, negative or not finite, since exportEps divides by it.
    // For hd = -200 the page is held at 50 points, and (50 - 170) / 850 gives a negative ratio
    // that ends here.
    return m_frameHeight >= kMinPrintSize && std::isfinite(m_frameHeight) && std::isfinite(areaUpperRight[1]);
}

void AiPrintDia2D::setRasterLineStyle(double width, int lineType) {
    target->setLineWidth(width);
    // Type 0 keeps the target's current type, so a solid raster relies on endRasterLineStyle
    // having reset it after a dashed one.
    if (lineType == 0)
        return;
    target->setLineType(lineType >= 1 && lineType <= 4 ? lineType + 1 : 0);
}

void AiPrintDia2D::endRasterLineStyle(int lineType) {
    if (lineType != 0)
        target->setLineType(0);
}

void AiPrintDia2D::drawFrameAndRaster() {
    target->setFont(10, kFontNormal);
    const double left = pageX(param.origX);
    const double right = pageX(param.origX + param.sizeX);
    const double bottom = pageY(param.origY);
    const double top = pageY(param.origY + m_frameHeight);
    // The raster goes first, so that the frame is stroked after the lines that end on it.
    drawRasterX(bottom, top);
    drawRasterY(left, right);

    target->setGray(0);
    target->setFont(10, kFontNormal);
    if (!nameX.isBlank())
        target->text(right - 30, bottom - 30, nameX.text(), kAlignRight, 0);
    if (!nameY.isBlank())
        target->text(left - 24, top - 24, nameY.text(), kAlignRight, 90);

    target->setLineWidth(2);
    target->setLineType(0);
    target->setGray(0);
    target->moveTo(left, bottom);
    target->lineTo(right, bottom);
    target->lineTo(right, top);
    target->lineTo(left, top);
    target->lineTo(left, bottom);
    target->stroke();
}

void AiPrintDia2D::drawRasterX(double bottom, double top) {
    const double step = param.stepSizeRasterX;
    if (!(step >= kMinPrintStep) || !(param.sizeX > 0))
        return;
    const double lo = param.origX, hi = param.origX + param.sizeX;
    const double tolerance = step * 1e-5;
    // The minimum spacing is passed in diagram units: one point at xs = 85 is about 0.0118. If no
    // main values come back, labels and sub raster are left out too.
    const std::vector<double> values = aiRasterValues(lo, hi, step, kMinLineSpacing / xs, tolerance);
    if (values.empty())
        return;
    char label[64];
    if (param.showRasterX) {
        setRasterLineStyle(param.mainLineWidth, param.mainLineType);
        target->setRgbDouble(param.mainColour);
        for (double v : values)
            target->line(pageX(v), bottom, pageX(v), top);
        endRasterLineStyle(param.mainLineType);
    }
    if (param.showTextValX) {
        target->setGray(0);
        target->setLineWidth(1);
        for (double v : values) {
            formatValue(label, sizeof label, v);
            target->text(pageX(v), bottom - 16, label, kAlignCentre, 0);
            target->line(pageX(v), bottom, pageX(v), bottom - 6);
        }
    }
    // Sub lines need visible main lines, and a single sub step would divide nothing.
    if (!param.showRasterX || !param.showSubRasterX || param.subStepsX <= 1)
        return;
    const std::vector<double> subs =
        aiSubRasterValues(lo, hi, step, param.subStepsX, false, kMinLineSpacing / xs, tolerance);
    setRasterLineStyle(param.subLineWidth, param.subLineType);
    target->setRgbDouble(param.subColour);
    for (double v : subs)
        target->line(pageX(v), bottom, pageX(v), top);
    endRasterLineStyle(param.subLineType);
    if (param.showTextValX) {
        target->setGray(0);
        target->setLineWidth(0.5);
        for (double v : subs)
            target->line(pageX(v), bottom, pageX(v), bottom - 3);
    }
}

void AiPrintDia2D::drawRasterY(double left, double right) {
    const double frameHeight = m_frameHeight;
    const double step = param.stepSizeRasterY;
    if (!(step >= kMinPrintStep) || !(frameHeight > 0))
        return;
    // The range uses the printed frame height instead of param.sizeY, because the paper's shape
    // can decide how much of y is shown.
    const double lo = param.origY, hi = param.origY + frameHeight;
    const double tolerance = step * 1e-5;
    const std::vector<double> values = aiRasterValues(lo, hi, step, kMinLineSpacing / ys, tolerance);
    if (values.empty())
        return;
    char label[64];
    if (param.showRasterY) {
        setRasterLineStyle(param.mainLineWidth, param.mainLineType);
        target->setRgbDouble(param.mainColour);
        for (double v : values)
            target->line(left, pageY(v), right, pageY(v));
        endRasterLineStyle(param.mainLineType);
    }
    if (param.showTextValY) {
        target->setGray(0);
        target->setLineWidth(1.5);
        for (double v : values) {
            formatValue(label, sizeof label, v);
            // Turned by 90 degrees the label runs along the axis, so a long number does not reach
            // further left.
            target->text(left - 10, pageY(v), label, kAlignCentre, 90);
            target->line(left, pageY(v), left - 6, pageY(v));
        }
    }
    if (!param.showRasterY || !param.showSubRasterY || param.subStepsY <= 1)
        return;
    const std::vector<double> subs =
        aiSubRasterValues(lo, hi, step, param.subStepsY, false, kMinLineSpacing / ys, tolerance);
    setRasterLineStyle(param.subLineWidth, param.subLineType);
    target->setRgbDouble(param.subColour);
    for (double v : subs)
        target->line(left, pageY(v), right, pageY(v));
    endRasterLineStyle(param.subLineType);
    if (param.showTextValY) {
        target->setGray(0);
        target->setLineWidth(0.5);
        for (double v : subs)
            target->line(left, pageY(v), left - 3, pageY(v));
    }
}

void AiPrintDia2D::drawTexts() {
    const double llx = areaLowerLeft[0], urx = areaUpperRight[0], ury = areaUpperRight[1];
    target->setGray(0);
    target->setFont(16, kFontBold);
    if (!param.header.isBlank())
        target->textAt(llx, ury + 80, param.header.text(), kAlignLeft, 0);
    target->setFont(10, kFontNormal);
    const AIString* lines[4] = {&param.headerLine1, &param.headerLine2, &param.headerLine3, &param.headerLine4};
    // The lines stand 56, 41, 26 and 11 points above the frame. y also moves on for a blank line,
    // so the others keep their places.
    double y = ury + 80 - 24;
    for (const AIString* line : lines) {
        if (!line->isBlank())
            target->textAt(llx, y, line->text(), kAlignLeft, 0);
        y -= 15;
    }

    target->setGray(0);
    target->setFont(10, kFontNormal);
    // The user name ends 10 points left of the middle and the date starts 10 points right of it,
    // so neither runs into the other whatever their lengths.
    const double xm = (llx + urx) / 2;
    if (!param.userName.isBlank())
        target->textAt(xm - 10, 15, param.userName.text(), kAlignRight, 0);
    if (!param.date.isBlank())
        target->textAt(xm + 10, 15, param.date.text(), kAlignLeft, 0);
    if (!param.projKey.isBlank())
        target->textAt(urx, 15, param.projKey.text(), kAlignRight, 0);
}
