/*
 * Renders one printed page of a 2D diagram through an AiPrintBase. exportEps checks the input,
 * works out the mapping from plan units to page points and then calls the steps in painting order:
 * raster, axis names and frame, then the clipped drawings, then the page texts. The steps share
 * m_target, the drawing area and the mapping (m_kx, m_ky, m_ox, m_oy) and rely on exportEps having
 * set them. exportEpsDrawings also counts what it prints, and exportEps reads that count to decide
 * whether a notice goes into the empty frame.
 */
#include "diagram/ai_gl2dprint.h"

#include "ai_epspage.h"
#include "ai_glraster.h"
#include "ai_printdc.h"
#include "diagram/ai_gl2ddata.h"
#include "model/ai_seldata.h"
#include "model/ai_viewparam.h"
#include "model/tn_log.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

const int kAlignLeft = 0;
const int kAlignRight = 1;
const int kAlignCentre = 2;
const int kFontNormal = 2;
const int kFontBold = 3;
// A drawing label larger than this (points) is printed at this size: the recorder turns sizes into ints.
const double kMaxLabelFont = 1e4;

// Rejects infinities as well as NaN, so a value that overflowed on the way is turned away too.
bool isNumber(double v) {
    return std::isfinite(v);
}

// %lg keeps six significant digits and drops trailing zeros: a raster value of 0.30000000000000004
// is printed as 0.3, and 1234567 as 1.23457e+06.
AIString formatValue(double v) {
    char buffer[64];
    snprintf(buffer, sizeof buffer, "%lg", v);
    return AIString(buffer);
}

} // namespace

int aiPrintLineType(int lineType) {
    return lineType >= 1 && lineType <= 4 ? lineType + 1 : 0;
}

int AiGl2DPrint::exportEps(const AIString& name, AiPrintBase* target) {
    m_target = target;
    aiLogMessage(TNLogLevel_Info, "AiGl2D::exportEps %s ", name.text());
    const AiEpsParam2D& p = m_view.m_epsParam;
    // The size test is a negated >= because a comparison with NaN is false, so NaN fails here
    // along with sizes that are too small. Infinity passes that comparison and needs isNumber.
    if (!target || name.isBlank() || !(p.m_sizeX >= kAiMinPrintSize) || !isNumber(p.m_sizeX))
        return -1;
    int w = 500, h = 300;
    target->setPaper(w, h, p.m_orientation, p.m_paperSize);
    aiEpsDrawingArea(m_x0, m_y0, m_x1, m_y1, p.m_orientation, p.m_paperSize);
    // The plan height follows from the paper: with an aspect of 0.7, a width of 10 and a factor of
    // 1 it is 7. A factor of 2 makes it 14 on the same paper, which halves m_ky.
    m_planHeight = aiEpsDrawingAspect(p.m_orientation, p.m_paperSize) * p.m_sizeX * m_view.m_aspectRatX;
    // Positions from a file that are no numbers would reach the recorder's int conversion.
    if (!(m_planHeight >= kAiMinPrintSize) || !isNumber(m_planHeight) || !isNumber(p.m_origX) || !isNumber(p.m_origY))
        return -1;
    // The offsets put the window's lower left corner on (m_x0, m_y0). With m_x0 = 50, m_x1 = 550
    // and a width of 10, m_kx is 50 and m_ox is m_origX - 1, so pageX(m_origX) gives 50 and
    // pageX(m_origX + 10) gives 550.
    m_kx = (m_x1 - m_x0) / p.m_sizeX;
    m_ky = (m_y1 - m_y0) / m_planHeight;
    m_ox = p.m_origX - m_x0 / m_kx;
    m_oy = p.m_origY - m_y0 / m_ky;
    if (!target->beginDocument(name.text(), m_kx, p.m_paperSize))
        return -1;
    target->setBoundingBox(w, h);
    if (p.m_orientation == 1)
        target->setLandscape();
    target->beginDrawing();
    exportEpsRaster();
    target->setFont(10, kFontNormal);
    // Comes after the raster and frame so that the drawings are painted over them. It also resets
    // and fills m_printedParts, so the test below must stay behind it.
    exportEpsDrawings();
    if (m_printedParts == 0)
        exportNothingPrintedNotice();
    exportPageTexts();
    target->endPage();
    target->endDocument();
    return 0;
}

void AiGl2DPrint::setPrintLineStyle(double width, int lineType) {
    m_target->setLineWidth(width);
    // A type of 0 sends nothing and leaves the current type in force, which is why the raster
    // methods go back to type 0 after using another one.
    if (lineType != 0)
        m_target->setLineType(aiPrintLineType(lineType));
}

void AiGl2DPrint::exportEpsRaster() {
    m_target->setFont(10, kFontNormal);
    exportRasterX();
    exportRasterY();
    const AiEpsParam2D& p = m_view.m_epsParam;
    const double left = pageX(p.m_origX), right = pageX(p.m_origX + p.m_sizeX);
    const double bottom = pageY(p.m_origY), top = pageY(p.m_origY + m_planHeight);
    m_target->setGray(0);
    m_target->setFont(10, kFontNormal);
    if (!m_view.m_nameX.isBlank())
        m_target->text(right - 30, bottom - 30, m_view.m_nameX.text(), kAlignRight, 0);
    if (!m_view.m_nameY.isBlank())
        m_target->text(left - 24, top - 24, m_view.m_nameY.text(), kAlignRight, 90);
    m_target->setLineWidth(2);
    m_target->setLineType(0);
    m_target->setGray(0);
    m_target->moveTo(left, bottom);
    m_target->lineTo(right, bottom);
    m_target->lineTo(right, top);
    m_target->lineTo(left, top);
    m_target->lineTo(left, bottom);
    m_target->stroke();
}

// Values are counted before they are drawn, and lines closer than a point on paper are dropped: a tiny step over
// a wide window draws nothing in that direction instead of millions of lines.
void AiGl2DPrint::exportRasterX() {
    const AiEpsParam2D& p = m_view.m_epsParam;
    const double s = p.m_stepSizeX;
    const double lo = p.m_origX, hi = p.m_origX + p.m_sizeX;
    // Negated, so that a NaN step gives up too. lo < hi fails when the origin is so large that the
    // added width is lost in rounding, as with 1e20 + 10.
    if (!(s >= kAiMinPrintStep) || !(lo < hi))
        return;
    // Converts the smallest gap on paper into plan units: with m_kx = 50 it is 0.02. The tolerance
    // t is a hundred-thousandth of a step.
    const double t = s * 1e-5, spacing = kAiMinPrintLineSpacing / m_kx;
    const std::vector<double> values = aiRasterValues(lo, hi, s, spacing, t);
    const double bottom = pageY(p.m_origY), top = pageY(p.m_origY + m_planHeight);
    if (p.m_showRasterX) {
        setPrintLineStyle(p.m_mainLineWidth, p.m_mainLineType);
        m_target->setRgbDouble(p.m_mainColour);
        for (double v : values)
            m_target->line(pageX(v), bottom, pageX(v), top);
        if (p.m_mainLineType != 0)
            m_target->setLineType(0);
    }
    if (p.m_showTextValX) {
        m_target->setGray(0);
        m_target->setLineWidth(1);
        for (double v : values) {
            m_target->text(pageX(v), bottom - 16, formatValue(v).text(), kAlignCentre, 0);
            m_target->line(pageX(v), bottom, pageX(v), bottom - 6);
        }
    }
    // The sub raster is shown only together with the main raster, and a single sub step would
    // divide nothing.
    if (!p.m_showRasterX || !p.m_showSubRasterX || p.m_subStepsX <= 1)
        return;
    const std::vector<double> subs = aiSubRasterValues(lo, hi, s, p.m_subStepsX, false, spacing, t);
    setPrintLineStyle(p.m_subLineWidth, p.m_subLineType);
    m_target->setRgbDouble(p.m_subColour);
    for (double v : subs)
        m_target->line(pageX(v), top, pageX(v), bottom);
    if (p.m_subLineType != 0)
        m_target->setLineType(0);
    if (p.m_showTextValX) {
        m_target->setGray(0);
        m_target->setLineWidth(0.5);
        for (double v : subs)
            m_target->line(pageX(v), bottom, pageX(v), bottom - 3);
    }
}

void AiGl2DPrint::exportRasterY() {
    const AiEpsParam2D& p = m_view.m_epsParam;
    const double s = p.m_stepSizeY;
    const double lo = p.m_origY, hi = p.m_origY + m_planHeight;
    if (!(s >= kAiMinPrintStep) || !(lo < hi))
        return;
    const double t = s * 1e-5, spacing = kAiMinPrintLineSpacing / m_ky;
    const std::vector<double> values = aiRasterValues(lo, hi, s, spacing, t);
    const double left = pageX(p.m_origX), right = pageX(p.m_origX + p.m_sizeX);
    if (p.m_showRasterY) {
        setPrintLineStyle(p.m_mainLineWidth, p.m_mainLineType);
        m_target->setRgbDouble(p.m_mainColour);
        for (double v : values)
            m_target->line(left, pageY(v), right, pageY(v));
        if (p.m_mainLineType != 0)
            m_target->setLineType(0);
    }
    if (p.m_showTextValY) {
        m_target->setGray(0);
        m_target->setLineWidth(1.5);
        for (double v : values) {
            m_target->text(left - 10, pageY(v), formatValue(v).text(), kAlignCentre, 90);
            m_target->line(left, pageY(v), left - 6, pageY(v));
        }
    }
    if (!p.m_showRasterY || !p.m_showSubRasterY || p.m_subStepsY <= 1)
        return;
    const std::vector<double> subs = aiSubRasterValues(lo, hi, s, p.m_subStepsY, false, spacing, t);
    setPrintLineStyle(p.m_subLineWidth, p.m_subLineType);
    m_target->setRgbDouble(p.m_subColour);
    for (double v : subs)
        m_target->line(left, pageY(v), right, pageY(v));
    if (p.m_subLineType != 0)
        m_target->setLineType(0);
    if (p.m_showTextValY) {
        m_target->setGray(0);
        m_target->setLineWidth(0.5);
        for (double v : subs)
            m_target->line(left, pageY(v), left - 3, pageY(v));
    }
}

void AiGl2DPrint::exportEpsDrawings() {
    // Reset before the early return, so that without current content the notice says the diagram
    // shows no drawings instead of using the counts of an earlier rendering.
    m_drawingsEntries = 0;
    m_printedParts = 0;
    if (!m_content || !m_content->isCurrent())
        return;
    const AiClipRect area{m_x0, m_y0, m_x1, m_y1};
    std::vector<AiClipPoint2D> page;
    for (const AiGl2DDrawingsData* record : m_content->m_drawings) {
        const AiSelDataItem* entry = record->m_entry;
        if (!entry->isDrawnInPass(false))
            continue;
        ++m_drawingsEntries;
        m_target->setRgbFloat(entry->m_colour);
        for (const AiGl2DLabel& label : record->m_labels) {
            const AiClipPoint2D at{pageX(label.m_anchor.x), pageY(label.m_anchor.y)};
            if (!area.contains(at))
                continue;
            // Only the length of m_dir sets the size; the text is drawn level whatever its
            // direction. With m_dir = (0.3, 0.4) and m_kx = 50 the font is 3 * 0.5 * 50 = 75
            // points.
            const double size = 3 * std::hypot(label.m_dir.x, label.m_dir.y) * m_kx;
            if (!isNumber(size))
                continue;
            m_target->setFont(std::min(size, kMaxLabelFont), kFontNormal);
            if (!label.m_text.isBlank()) {
                m_target->text(at.x, at.y, label.m_text.text(), kAlignLeft, 0);
                ++m_printedParts;
            }
        }
        m_target->setLineWidth(entry->m_lineWidth);
        if (entry->m_lineType != 0)
            m_target->setLineType(aiPrintLineType(entry->m_lineType));
        for (const AiPointChain& chain : record->m_lines) {
            if (!chain.m_points2D)
                continue;
            // A point that is no number ends a run: the pieces on either side are clipped apart.
            page.clear();
            for (int i = 0; i < chain.count(); ++i) {
                const AiClipPoint2D q{pageX(chain.m_points2D[i].x), pageY(chain.m_points2D[i].y)};
                if (isNumber(q.x) && isNumber(q.y)) {
                    page.push_back(q);
                    continue;
                }
                strokePieces(page);
                page.clear();
            }
            strokePieces(page);
        }
    }
}

// Counts one part for a run that leaves anything inside the area, however many pieces it was cut
// into; exportEps only asks whether the count is zero. The run can be empty, as when a chain
// begins with a point that is no number.
void AiGl2DPrint::strokePieces(const std::vector<AiClipPoint2D>& points) {
    m_pieces.clear();
    aiClipPolyline(AiClipRect{m_x0, m_y0, m_x1, m_y1}, points.data(), static_cast<int>(points.size()), m_pieces);
    if (!m_pieces.empty())
        ++m_printedParts;
    for (const AiClipPiecePoint& q : m_pieces) {
        if (q.marks & AiClipMark_Start)
            m_target->moveTo(q.x, q.y);
        else
            m_target->lineTo(q.x, q.y);
        if (q.marks & AiClipMark_End)
            m_target->stroke();
    }
}

void AiGl2DPrint::exportNothingPrintedNotice() {
    // Entries are counted before their labels and lines are clipped, so a count above zero here
    // means that drawings exist but none of their parts reached the page.
    const char* reason = m_drawingsEntries == 0 ? "Only drawings print, and this diagram shows none."
                                                : "No drawing lies inside the print area.";
    aiLogMessage(TNLogLevel_Info, "AiGl2D::exportEps nothing printed: %s", reason);
    aiPrintNothingPrintedNotice(*m_target, (m_x0 + m_x1) / 2, (m_y0 + m_y1) / 2, reason);
}

void AiGl2DPrint::exportPageTexts() {
    const AiEpsParam2D& p = m_view.m_epsParam;
    m_target->setGray(0);
    m_target->setFont(16, kFontBold);
    if (!p.m_header.isBlank())
        m_target->text(m_x0, m_y1 + 80, p.m_header.text(), kAlignLeft, 0);
    m_target->setFont(10, kFontNormal);
    // Baselines 15 points apart above the drawing area. A blank line leaves its place empty; the
    // lines after it do not move up.
    const double lineY[4] = {56, 41, 26, 11};
    for (int i = 0; i < 4; ++i)
        if (!p.m_headerLines[i].isBlank())
            m_target->text(m_x0, m_y1 + lineY[i], p.m_headerLines[i].text(), kAlignLeft, 0);
    const double m = (m_x0 + m_x1) / 2;
    m_target->setFont(10, kFontNormal);
    if (!p.m_userName.isBlank())
        m_target->text(m - 10, 15, p.m_userName.text(), kAlignRight, 0);
    if (!p.m_date.isBlank())
        m_target->text(m + 10, 15, p.m_date.text(), kAlignLeft, 0);
    if (!p.m_projKey.isBlank())
        m_target->text(m_x1, 15, p.m_projKey.text(), kAlignRight, 0);
}
