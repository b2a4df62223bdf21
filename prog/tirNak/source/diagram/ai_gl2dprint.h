// The printed page of a 2D diagram: its page layout (the view record's AiEpsParam2D) sets paper, drawing area
// and the plan window; the page gets the raster with its values, the axis names, the frame, the drawings of the
// content clipped to the drawing area and the header and footer texts. Draws through an AiPrintBase (page
// points, origin lower left, y up) and writes no file itself. Headless.
#ifndef TIRNAK_DIAGRAM_AI_GL2DPRINT_H
#define TIRNAK_DIAGRAM_AI_GL2DPRINT_H

#include "ai_clip2d.h"

#include <vector>

class AIString;
class AiGl2DData;
class AiPrintBase;
class Perspect2D;

// Smallest plan width and height of a printed window, and the smallest printed raster step (plan units).
constexpr double kAiMinPrintSize = 1e-5;
constexpr double kAiMinPrintStep = 1e-5;
// Raster lines closer than this on paper are not printed (points).
constexpr double kAiMinPrintLineSpacing = 1.0;

class AiGl2DPrint {
public:
    AiGl2DPrint(const Perspect2D& view, const AiGl2DData* content) : m_view(view), m_content(content) {}

    // Logs the name, renders the page into the target and returns 0; -1 with nothing drawn for a null target, a
    // blank name, SizeX below 1e-5 (or not a number), a plan height below 1e-5 or a refused beginDocument.
    int exportEps(const AIString& name, AiPrintBase* target);

    // The steps of a rendering, public for the tests: raster with values, axis names and frame; a line style
    // (width, and the print type of a line type unless it is 0); the content's drawings.
    void exportEpsRaster();
    void setPrintLineStyle(double width, int lineType);
    void exportEpsDrawings();
    // Said in the drawing area when the drawings put nothing on the page, so that an empty frame is not taken for
    // a fault: which drawings entries there were and how many labels and line pieces were printed.
    void exportNothingPrintedNotice();

    // Page point of a plan point, by the mapping of the current rendering.
    double pageX(double x) const { return (x - m_ox) * m_kx; }
    double pageY(double y) const { return (y - m_oy) * m_ky; }

    double m_x0 = 0.0, m_y0 = 0.0, m_x1 = 0.0, m_y1 = 0.0; // drawing area, page points
    double m_kx = 1.0, m_ky = 1.0;                         // page points per plan unit
    double m_ox = 0.0, m_oy = 0.0;                         // plan point at the page origin
    double m_planHeight = 0.0;                             // plan height of the printed window

private:
    void exportRasterX();
    void exportRasterY();
    void exportPageTexts();
    // One clipped chain of page points as moveTo/lineTo/stroke pieces.
    void strokePieces(const std::vector<AiClipPoint2D>& points);

    const Perspect2D& m_view;
    const AiGl2DData* m_content;
    AiPrintBase* m_target = nullptr;
    std::vector<AiClipPiecePoint> m_pieces; // scratch of the clipping, kept between chains
    int m_drawingsEntries = 0;              // drawings entries drawn in this rendering
    int m_printedParts = 0;                 // their labels and line pieces on the page
};

// The print line type of a line type: 1..4 become 2..5, any other 0 (solid).
int aiPrintLineType(int lineType);

#endif
