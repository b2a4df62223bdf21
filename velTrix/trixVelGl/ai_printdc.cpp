/*
 * Turns drawing calls into records on a report page, with integer device coordinates and y
 * pointing down. beginDocument and newPage append the page that later calls fill; setPaper or
 * setPageSize supply the scales and origin that coordinates go through. Colour, pen and font are
 * state copied into a record when it is made, so they must be set before that call. moveTo and
 * lineTo only collect points, which stroke or fill turns into a polyline or polygon. Polylines and
 * texts are grouped by equal attributes, which loses call order across groups.
 */
#include "ai_printdc.h"

#include "ai_checkedint.h"
#include "ai_epspage.h"
#include "ai_report.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

const double kMinResolution = 0.0001;

// A resolution of 0.5 gives 2. The floor caps the result at 10000, so a zero or negative
// resolution cannot divide by zero.
double unitFromResolution(double resolution) {
    return 1.0 / std::max(resolution, kMinResolution);
}

int truncToInt(double v) {
    return aiClampToInt(v, INT_MIN, INT_MAX);
}

} // namespace

AiPrintDc::AiPrintDc(AiReport* report)
    : m_report(report), m_page(nullptr), m_red(0), m_green(0), m_blue(0), m_lineType(0), m_originX(0), m_originY(0),
      m_scaleX(0), m_scaleY(0), m_fontStyle(0) {
    // Font size and line width depend on m_unit, so it is set first. The scales stay 0 until
    // setPaper or setPageSize, and until then each point maps to the origin.
    m_unit = unitFromResolution(report ? report->m_resolution : 1.0);
    m_fontSize = 10 * m_unit;
    m_lineWidth = m_unit;
}

AiPrintDc::~AiPrintDc() {}

bool AiPrintDc::beginPage() {
    if (!m_report)
        return false;
    m_page = m_report->appendPage();
    // Uses the same floor as unitFromResolution, so the page's resolution agrees with the unit its
    // coordinates are scaled by. m_unit is fixed at construction, so this holds while the report's
    // resolution stays unchanged.
    m_page->m_resolution = std::max(m_report->m_resolution, kMinResolution);
    return true;
}

bool AiPrintDc::beginDocument(const char*, double, double) {
    beginPage();
    return true;
}

bool AiPrintDc::newPage(const char*, double, double) {
    beginPage();
    return true;
}

void AiPrintDc::setPaper(int& width, int& height, int orientation, int paper) {
    aiEpsPaperSize(width, height, orientation, paper);
    const double f = kAiPrintPointToDevice * m_unit;
    m_originX = 0;
    // Page y 0 is the bottom edge, so the origin is the full height and the y scale is negative:
    // with m_unit 1 and height 100, page y 0 maps to 127 and y 100 to 0.
    m_originY = height * f;
    if (m_report) {
        m_report->m_pageWidth = width * f;
        m_report->m_pageHeight = height * f;
        // The four known combinations give types 0 to 3, landscape A3 being 1 + 2 * 1 = 3. Other
        // values leave the type as it was.
        if ((orientation == 0 || orientation == 1) && (paper == 0 || paper == 1))
            m_report->m_paperType = orientation + 2 * paper;
    }
    m_scaleX = f;
    m_scaleY = -f;
    m_lineWidth = m_unit;
}

// A page unit is m_unit device units here, without kAiPrintPointToDevice. Called after setPaper,
// it replaces the origin, scales and page size set there.
void AiPrintDc::setPageSize(int width, int height) {
    m_originX = 0;
    m_originY = height * m_unit;
    if (m_report) {
        m_report->m_pageWidth = width * m_unit;
        m_report->m_pageHeight = height * m_unit;
    }
    m_scaleX = m_unit;
    m_scaleY = -m_unit;
    m_lineWidth = m_unit;
}

void AiPrintDc::setPageHeight(int, int height) {
    m_originX = 0;
    m_originY = height * kAiPrintPointToDevice * m_unit;
}

int AiPrintDc::deviceX(double x) const {
    return truncToInt(x * m_scaleX + m_originX);
}
int AiPrintDc::deviceY(double y) const {
    return truncToInt(y * m_scaleY + m_originY);
}

void AiPrintDc::line(double x1, double y1, double x2, double y2) {
    moveTo(x1, y1);
    lineTo(x2, y2);
    stroke();
}

void AiPrintDc::appendEllipse(int kind, int x, int y, int w, int h, double startAngle, double endAngle) {
    if (!m_page)
        return;
    AiPrintEllipseGroup* group = m_page->m_ellipseGroups.appendNew();
    group->m_kind = kind;
    group->m_red = m_red;
    group->m_green = m_green;
    group->m_blue = m_blue;
    AiPrintEllipse* e = group->m_ellipses.appendNew();
    e->m_x = x;
    e->m_y = y;
    e->m_width = w;
    e->m_height = h;
    e->m_startAngle = startAngle;
    e->m_endAngle = endAngle;
}

// The circle's box is drawn slightly inside the radius, as the printed circles always were.
void AiPrintDc::appendCircle(int kind, double cx, double cy, double radius) {
    // The upper edge cy + radius becomes the smaller device y because m_scaleY is negative. With
    // scale 1, cx 50 and radius 10, the left edge 39.8 is cut to 39 and the width 19.6 to 19.
    appendEllipse(kind, truncToInt((cx - (radius + 0.2)) * m_scaleX + m_originX),
                  truncToInt((cy + radius) * m_scaleY + m_originY), truncToInt(std::fabs(m_scaleX) * radius * 2 - 0.4),
                  truncToInt(std::fabs(m_scaleY) * radius * 2 - 0.6), 0, 360);
}

void AiPrintDc::fillCircle(double cx, double cy, double radius) {
    appendCircle(1, cx, cy, radius);
}

void AiPrintDc::circle(double cx, double cy, double radius) {
    appendCircle(0, cx, cy, radius);
}

void AiPrintDc::fillEllipse(double cx, double cy, double rx, double ry, double startAngle, double endAngle) {
    appendEllipse(1, truncToInt((cx - rx) * m_scaleX + m_originX), truncToInt((cy + ry) * m_scaleY + m_originY),
                  truncToInt(std::fabs(m_scaleX) * rx * 2), truncToInt(std::fabs(m_scaleY) * ry * 2), startAngle,
                  endAngle);
}

// Out of range input ends at the nearest limit: 1.5 gives 382.5, which is held at 255.
unsigned char AiPrintDc::channel(double v) {
    return static_cast<unsigned char>(aiClampToInt(v * 255, 0, 255)); // NaN gives 0
}

void AiPrintDc::setGray(double gray) {
    m_red = m_green = m_blue = channel(gray);
}

void AiPrintDc::setRgb(double r, double g, double b) {
    m_red = channel(r);
    m_green = channel(g);
    m_blue = channel(b);
}

void AiPrintDc::setRgbFloat(const float* rgb) {
    if (rgb)
        setRgb(rgb[0], rgb[1], rgb[2]);
}

void AiPrintDc::setRgbDouble(const double* rgb) {
    if (rgb)
        setRgb(rgb[0], rgb[1], rgb[2]);
}

void AiPrintDc::setLineWidth(double width) {
    m_lineWidth = width * m_unit;
}

void AiPrintDc::appendPathPoint(double x, double y) {
    m_path.append(AiPrintIntPoint(deviceX(x), deviceY(y)));
}

void AiPrintDc::moveTo(double x, double y) {
    // Points not yet stroked or filled are dropped here, so line() also discards a path under
    // construction.
    m_path.clear();
    appendPathPoint(x, y);
}

void AiPrintDc::lineTo(double x, double y) {
    appendPathPoint(x, y);
}

void AiPrintDc::stroke() {
    if (m_page && m_path.count() >= 2) {
        // Types outside 1..5 become 0 before the search, so they share a group with solid lines.
        const int type = (m_lineType >= 1 && m_lineType <= 5) ? m_lineType : 0;
        AiPrintPenGroup* group = nullptr;
        for (AiPrintPenGroup& g : m_page->m_penGroups)
            if (g.m_lineType == type && g.m_width == m_lineWidth && g.m_red == m_red && g.m_green == m_green &&
                g.m_blue == m_blue) {
                group = &g;
                break;
            }
        if (!group) {
            group = m_page->m_penGroups.appendNew();
            group->m_lineType = type;
            group->m_width = m_lineWidth;
            group->m_red = m_red;
            group->m_green = m_green;
            group->m_blue = m_blue;
        }
        group->m_polylines.append(m_path);
    }
    // Cleared even when nothing was recorded, so a lone point or a path drawn before the first
    // page does not run into the next one.
    m_path.clear();
}

void AiPrintDc::fill() {
    if (m_page && m_path.count() >= 2) {
        AiPrintPolygon* polygon = m_page->m_polygons.appendNew();
        polygon->m_red = m_red;
        polygon->m_green = m_green;
        polygon->m_blue = m_blue;
        polygon->m_points = m_path;
    }
    m_path.clear();
}

void AiPrintDc::image(double x1, double y1, double x2, double y2, int width, int height, const unsigned char* rgb) {
    if (!m_page || !rgb)
        return;
    AiPrintImage record;
    if (!record.resizePixels(width, height))
        return; // outside the page record's limits: not recorded
    const int dx1 = deviceX(x1), dy1 = deviceY(y1), dx2 = deviceX(x2), dy2 = deviceY(y2);
    record.m_x = std::min(dx1, dx2);
    record.m_y = std::min(dy1, dy2);
    record.m_width = std::abs(dx2 - dx1);
    record.m_height = std::abs(dy2 - dy1);
    const bool flipColumns = dx2 < dx1;
    // The recorded box has no negative size, so corners that run backwards in device space mirror
    // the pixels instead. With y1 below y2 on the page the rows are reversed: for height 4, record
    // row 0 takes source row 3.
    const bool flipRows = dy2 < dy1;
    const size_t rowBytes = static_cast<size_t>(width) * 3;
    for (int r = 0; r < height; ++r) {
        const unsigned char* src = rgb + static_cast<size_t>(flipRows ? height - 1 - r : r) * rowBytes;
        unsigned char* dst = record.m_pixels.data() + static_cast<size_t>(r) * rowBytes;
        if (!flipColumns) {
            std::copy(src, src + rowBytes, dst);
            continue;
        }
        for (int c = 0; c < width; ++c)
            std::copy(src + static_cast<size_t>(width - 1 - c) * 3, src + static_cast<size_t>(width - c) * 3,
                      dst + static_cast<size_t>(c) * 3);
    }
    m_page->m_images.append(record);
}

void AiPrintDc::setFont(double size, int style) {
    m_fontSize = size * m_unit;
    m_fontStyle = style;
}

void AiPrintDc::textAt(double x, double y, const char* text, int align, int angle) {
    // The parameter hides the method of the same name, hence this->.
    this->text(x, y, text, align, angle);
}

void AiPrintDc::text(double x, double y, const char* text, int align, int angle) {
    if (!m_page)
        return;
    const int size = truncToInt(std::max(m_fontSize, 1.0));
    const unsigned char bold = (m_fontStyle == 1 || m_fontStyle == 3) ? 1 : 0;
    AiPrintFontGroup* group = nullptr;
    for (AiPrintFontGroup& g : m_page->m_fontGroups)
        if (g.m_fontSize == size && g.m_family == 0 && g.m_bold == bold && g.m_red == m_red && g.m_green == m_green &&
            g.m_blue == m_blue) {
            group = &g;
            break;
        }
    if (!group) {
        group = m_page->m_fontGroups.appendNew();
        group->m_fontSize = size;
        group->m_family = 0;
        group->m_bold = bold;
        group->m_red = m_red;
        group->m_green = m_green;
        group->m_blue = m_blue;
        group->m_marginRelative = 0;
    }

    // The recorded position is the top left of the text box.
    const double X = x * m_scaleX + m_originX;
    const double Y = y * m_scaleY + m_originY;
    // The given point is on the baseline, so the box starts 1.2 font sizes away from it. For f =
    // 12, angle 0 moves y up by 12; angle 90 has sine 1 and cosine near 0, so x moves left by 12
    // instead.
    const double f = 1.2 * m_fontSize;
    AiPrintFontText* t = group->m_texts.appendNew();
    if (angle == 0) {
        t->m_x = truncToInt(X);
        t->m_y = truncToInt(Y) - truncToInt(f);
    } else {
        const double a = angle * M_PI / 180.0;
        t->m_x = truncToInt(X) - truncToInt(std::sin(a) * f);
        t->m_y = truncToInt(Y) - truncToInt(std::cos(a) * f);
    }
    t->m_align = align == 1 ? AiPrintAlign_Right : align == 2 ? AiPrintAlign_Centre : AiPrintAlign_Left;
    t->m_angle = angle;
    if (text) {
        // The limit is tested before text[n], so at most kMaxTextLength bytes are read. A null
        // text leaves its record in place without text.
        int n = 0;
        while (n < kMaxTextLength && text[n])
            ++n;
        t->m_text.append(text, n);
    }
}

const char* const kAiNothingPrintedText = "Nothing of this diagram is printed.";

void aiPrintNothingPrintedNotice(AiPrintBase& target, double x, double y, const char* reason) {
    const int bold = 3, normal = 2, centre = 2;
    // The two baselines lie 18 points apart around y. Font and colour stay set afterwards, so a
    // caller must set its own before drawing on.
    target.setGray(0);
    target.setFont(12, bold);
    target.text(x, y + 8, kAiNothingPrintedText, centre, 0);
    target.setFont(12, normal);
    target.text(x, y - 10, reason, centre, 0);
}
