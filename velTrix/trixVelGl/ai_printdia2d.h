// One printed page of a 2D diagram: page set-up from the print parameters, the frame with its raster, labels and
// axis names, the content that the program draws, and the header and footer texts. Draws through AiPrintBase
// (page points, origin lower left, y up); writes no file itself.
#ifndef VELTRIX_TRIXVELGL_AI_PRINTDIA2D_H
#define VELTRIX_TRIXVELGL_AI_PRINTDIA2D_H

#include "ai_glviewrecords.h"
#include "ai_string.h"

class AiPrintBase;

class AiPrintDia2D {
public:
    AiPrintDia2D();
    virtual ~AiPrintDia2D();
    AiPrintDia2D(const AiPrintDia2D&) = delete;
    AiPrintDia2D& operator=(const AiPrintDia2D&) = delete;

    // 0 when the page was drawn; -1 for a blank file name, a printed width or frame height below 1e-5 or a
    // refused beginDocument (nothing drawn then).
    int exportEps(const AIString& fileName, AiPrintBase* target, const AiPrintParam2D& param, double aspectRatX);

    // Page point of a world point, by the mapping of the current export.
    double pageX(double x) const { return (x - x0) * xs; }
    double pageY(double y) const { return (y - y0) * ys; }

    AIString nameX, nameY;
    int pageWidth, pageHeight; // points, of the last export; -1 before
    double aspectRatX;
    double frameRatio;   // height to width of the frame on the page
    AiPrintBase* target; // set during an export, not owned
    AiPrintParam2D param;
    double x0, y0; // world point at the page origin
    double xs, ys; // page points per world unit
    double areaLowerLeft[2], areaUpperRight[2];

protected:
    // The diagram content, through target and the page mapping.
    virtual void drawDiagram() = 0;
    // Where legend entry `index` goes; for derived classes that place legends, never called by the library.
    virtual void legendPosition(int index, double& x, double& y);

private:
    // Page set-up of steps that the paper decides; false when the frame has no size.
    bool setUpPage();
    void drawFrameAndRaster();
    void drawRasterX(double bottom, double top);
    void drawRasterY(double left, double right);
    void drawTexts();
    void setRasterLineStyle(double width, int lineType);
    void endRasterLineStyle(int lineType);

    double m_frameHeight;
};

#endif
