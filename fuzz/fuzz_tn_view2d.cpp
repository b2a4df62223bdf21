// A 2D view record ("Perspect2D" with its page layout) and a 3D one ("AiViewParam3D") read from XML, with a window size
// from the first bytes: its raster, print-frame raster, fit, read-out, a wheel and a drag, and its printed page into a
// target that only counts calls. Values from the file may be anything (NaN, infinities, 1e300, zero widths): no crash,
// no hang, no int conversion of something that is no number, and a bounded number of drawing calls.
#include "ai_epspage.h"
#include "ai_printdc.h"
#include "diagram/ai_gl2ddata.h"
#include "diagram/ai_gl2dmath.h"
#include "diagram/ai_gl2dprint.h"
#include "diagram/ai_gl3dmath.h"
#include "fuzz_tn_util.h"
#include "model/ai_viewparam.h"

#include <cmath>
#include <cstdint>

namespace {

using fuzztn::check;

// Counts what a page asks for; texts and positions must be numbers.
class CountingTarget : public AiPrintBase {
public:
    bool beginDocument(const char*, double, double) override { return true; }
    bool newPage(const char*, double, double) override { return true; }
    void endDocument() override {}
    void setLandscape() override {}
    void setPaper(int& width, int& height, int orientation, int paper) override {
        aiEpsPaperSize(width, height, orientation, paper);
    }
    void setPageSize(int, int) override {}
    void setPageHeight(int, int) override {}
    void setBoundingBox(int, int) override {}
    void endPage() override {}
    void line(double x1, double y1, double x2, double y2) override { point(x1, y1), point(x2, y2), ++calls; }
    void fillCircle(double, double, double) override { ++calls; }
    void circle(double, double, double) override { ++calls; }
    void setGray(double) override {}
    void setRgb(double, double, double) override {}
    void setRgbFloat(const float*) override {}
    void setRgbDouble(const double*) override {}
    void setLineWidth(double) override {}
    void moveTo(double x, double y) override { point(x, y), ++calls; }
    void lineTo(double x, double y) override { point(x, y), ++calls; }
    void stroke() override {}
    void fill() override {}
    void fillEllipse(double, double, double, double, double, double) override {}
    void reservedOperation() override {}
    void image(double, double, double, double, int, int, const unsigned char*) override {}
    void setFont(double size, int) override { check(std::isfinite(size)); }
    void textAt(double x, double y, const char* text, int, int) override { point(x, y), check(text), ++calls; }
    void text(double x, double y, const char* text, int, int) override { point(x, y), check(text), ++calls; }
    void beginDrawing() override {}
    void setLineType(int) override {}

    static void point(double x, double y) { check(std::isfinite(x) && std::isfinite(y)); }
    long calls = 0;
};

// Lines a raster direction may give: never more than the library's bound.
void checkAxis(const AiRasterAxis& axis) {
    check(axis.values.size() <= 20000 && axis.subValues.size() <= 20000 * 2);
}

// The 3D record as the canvas draws it: sound, every mapped point a number; then the fit, mouse, wheel and F2
// arithmetic on it, each leaving a record that draws.
void check3D(const AiViewParam3D& record, int w, int h, size_t size) {
    AiViewParam3D view = aiGl3DDrawnView(record);
    check(aiGl3DViewIsSound(view));
    auto mapped = [&](const AiViewParam3D& v) {
        double g[3];
        aiGl3DMapPoint(v, 1.5, -2.5, 3.5, g);
        check(std::isfinite(g[0]) && std::isfinite(g[1]) && std::isfinite(g[2]));
    };
    mapped(view);
    AiGl3DMotionTools tools;
    tools.drag = size & 1;
    tools.alongView = size & 2;
    tools.depth = size & 4;
    tools.zoom = size & 8;
    tools.rotate = size & 16;
    tools.multiRotate = size & 32;
    tools.swift = size & 64;
    aiGl3DMotion(view, tools, w, h, w / 3, h / 3, w / 2 + 7, h / 4);
    aiGl3DWheel(view, w, h, w / 4, h / 4, static_cast<int>(size % 11) - 5);
    aiGl3DCentreOnPixel(view, w, h, w / 5, h / 5, (size % 1000) / 1000.0);
    aiGl3DSetSystemView(view, static_cast<int>(size % 7));
    mapped(aiGl3DDrawnView(view));
    const double box[6] = {record.m_centre.x, record.m_centre.x + record.m_transLength,
                           record.m_centre.y, record.m_centre.y,
                           record.m_centre.z, record.m_zNearFar};
    aiGl3DFitView(view, box);
    mapped(aiGl3DDrawnView(view));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzztn::QuietLog sink;
    aiSetLogSink(&sink);
    if (size < 4)
        return 0;
    const int w = 1 + ((data[0] | data[1] << 8) % 4096);
    const int h = 1 + ((data[2] | data[3] << 8) % 4096);
    AIXmlDomTag* document = fuzztn::parseLines(reinterpret_cast<const char*>(data + 4), size - 4);
    if (!document)
        return 0;
    Perspect2D view;
    bool read = true;
    try {
        view.openFromXml(document);
    } catch (const AIStringException&) {
        read = false;
    }
    if (read) {
        checkAxis(aiComputeViewRaster(view, w, h).x);
        checkAxis(aiComputeViewRaster(view, w, h).y);
        const AiPrintFrameRaster frame = aiComputePrintFrame(view, w);
        checkAxis(frame.x);
        checkAxis(frame.y);
        AiSymbolShape shape;
        aiSymbolShape(size % 7, view.m_cenX, view.m_cenY, aiSymbolRadius(view, w, 2), aiSymbolRadius(view, w, 2),
                      &shape);
        aiFormatPosReadout(aiPlanOfPixel(view, w, h, w / 3, h / 3));
        aiWheelZoomView(view, w, h, w / 4, h / 4, static_cast<int>(size % 9) - 4);
        aiDragView(view, w, static_cast<int>(size % 300) - 150, 7);
        aiComputeViewRaster(view, w, h);

        AiGl2DData content;
        CountingTarget target;
        AiGl2DPrint page(view, &content);
        page.exportEps("PreviewDC", &target);
        check(target.calls < 200000);

        const double box[4] = {view.m_cenX, view.m_cenX + view.m_transLength, view.m_cenY, view.m_stepSizeY};
        aiFitView(view, box, w, h, double(h) / w);
        aiComputeViewRaster(view, w, h);
    }
    AiViewParam3D view3D;
    try {
        view3D.openFromXml(document);
        check3D(view3D, w, h, size);
    } catch (const AIStringException&) {
    }
    delete document;
    return 0;
}
