/*
 * Puts a diagram's curves on the page in a fixed order: lines, then means, then bands. Every curve
 * first goes through beginItem, which skips items that do not take part, sets the colour and takes
 * a legend row; strokes, dots and the row's sample follow in the pass that called it. One legend
 * counter, started at zero in printItems, travels by reference through all three passes, so the
 * rows of different kinds share one sequence.
 */
#include "diagram/hr_printdia2d.h"

#include "ai_glseldata.h"
#include "ai_printdc.h"
#include "diagram/hr_projview.h"

namespace {

const int kFontNormal = 2;
const int kAlignLeft = 0;
// Printed dots (points).
const double kDotRadius = 2;

} // namespace

namespace {

// Copies the records themselves, not the pointers, so the page keeps its points when the view
// rebuilds its curves. Each pointer must be set, as it is dereferenced unchecked.
template <class Record> void copyRecords(const std::vector<std::unique_ptr<Record>>& from, std::vector<Record>& to) {
    to.reserve(from.size());
    for (const auto& record : from)
        to.push_back(*record);
}

} // namespace

AiHastRovePrintDia2D::AiHastRovePrintDia2D(const std::vector<std::unique_ptr<AiProjLine2DCurve>>& lines,
                                           const std::vector<std::unique_ptr<AiProjMeanCurve>>& means,
                                           const std::vector<std::unique_ptr<AiProjBandCurve>>& bands) {
    copyRecords(lines, m_lines);
    copyRecords(means, m_means);
    copyRecords(bands, m_bands);
}

// The passes reuse one hasLegend and one legend array for all their curves, so the flag is cleared
// before the early return; otherwise a skipped item would leave the previous item's answer
// standing.
bool AiHastRovePrintDia2D::beginItem(const AiSelDataItem* item, int& legendCounter, AiPoint2D legend[4],
                                     bool& hasLegend) {
    hasLegend = false;
    if (!item || !item->isDrawnInPass(false))
        return false;
    countPrintedItem();
    target->setRgbFloat(item->colour);
    if (item->legend) {
        // Positions 0 and 1 are the ends of the sample stroke, 2 the centre of the sample dot and
        // 3 the start of the name.
        nextLegendPosition(legend, legendCounter);
        // A nameless item keeps its row: its line and dot still show.
        if (!item->name().isBlank())
            target->text(legend[3].x, legend[3].y, item->name().text(), kAlignLeft, 0);
        hasLegend = true;
    }
    return true;
}

// Handles one complete path per call, so the lower and upper edge of a band are stroked separately
// and not joined at their ends.
void AiHastRovePrintDia2D::strokePolyline(const std::vector<AiPoint2D>& points) {
    setPath(points.data(), static_cast<int>(points.size()), true);
    strokePath();
    clearPath();
}

void AiHastRovePrintDia2D::printItems() {
    int legendCounter = 0;
    printLine2DCurves(legendCounter);
    AiPoint2D legend[4];
    bool hasLegend = false;
    for (const AiProjMeanCurve& mean : m_means) {
        if (!beginItem(mean.item, legendCounter, legend, hasLegend))
            continue;
        // The skip comes before the style is set, so each set is matched by its reset. The legend
        // sample is drawn between the two to show the curve's own style.
        setItemLineStyle(*mean.item);
        strokePolyline(mean.points);
        if (hasLegend)
            target->line(legend[0].x, legend[0].y, legend[1].x, legend[1].y);
        resetItemLineStyle(*mean.item);
    }
    for (const AiProjBandCurve& band : m_bands) {
        if (!beginItem(band.item, legendCounter, legend, hasLegend))
            continue;
        setItemLineStyle(*band.item);
        strokePolyline(band.lower);
        strokePolyline(band.upper);
        if (hasLegend)
            target->line(legend[0].x, legend[0].y, legend[1].x, legend[1].y);
        resetItemLineStyle(*band.item);
    }
}

void AiHastRovePrintDia2D::printLine2DCurves(int& legendCounter) {
    using namespace hrLine2DSlot;
    AiPoint2D legend[4];
    bool hasLegend = false;
    for (const AiProjLine2DCurve& curve : m_lines) {
        if (!beginItem(curve.item, legendCounter, legend, hasLegend))
            continue;
        const AiSelDataItem& item = *curve.item;
        const int lineType = item.privInt[kLineType];
        // Type 0 strokes the line, 1 draws dots, 2 does both. Any other value draws neither, yet
        // the item still has its legend row and value labels.
        if (lineType == 0 || lineType == 2) {
            setItemLineStyle(item);
            strokePolyline(curve.points);
            if (hasLegend)
                target->line(legend[0].x, legend[0].y, legend[1].x, legend[1].y);
            resetItemLineStyle(item);
        }
        if (lineType == 1 || lineType == 2) {
            for (const AiPoint2D& p : curve.points) {
                // A dot is kept or dropped by its centre, tested in page coordinates.
                const AiPoint2D page = toPage(p);
                if (isInsideArea(page)) {
                    target->fillCircle(page.x, page.y, kDotRadius);
                    countPrintedPart();
                }
            }
            if (hasLegend)
                target->fillCircle(legend[2].x, legend[2].y, kDotRadius);
        }
        printValueLabels(curve, item.privInt[kLabelX] != 0, item.privInt[kLabelY] != 0);
    }
}

void AiHastRovePrintDia2D::printValueLabels(const AiProjLine2DCurve& curve, bool labelX, bool labelY) {
    if (!labelX && !labelY)
        return;
    // Labels follow the same centre test as the dots but do not depend on the line type.
    target->setFont(10, kFontNormal);
    char label[96];
    for (const AiPoint2D& p : curve.points) {
        const AiPoint2D page = toPage(p);
        if (isInsideArea(page) && hrValueLabel(label, sizeof label, p, labelX, labelY)) {
            target->text(page.x, page.y, label, kAlignLeft, 0);
            countPrintedPart();
        }
    }
}

const char* AiHastRovePrintDia2D::nothingPrintedReason(bool anyItem) const {
    return anyItem ? "No curve lies inside the print area." : "This diagram shows no curve that prints.";
}
