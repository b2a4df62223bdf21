// One printed page of a 2D diagram: page set-up from the print parameters, the frame with its raster, labels and
// axis names, the content that the program draws, and the header and footer texts. Draws through AiPrintBase
// (page points, origin lower left, y up); writes no file itself.
#ifndef VELTRIX_TRIXVELGL_AI_PRINTDIA2D_H
#define VELTRIX_TRIXVELGL_AI_PRINTDIA2D_H

#include "ai_glviewrecords.h"
#include "ai_string.h"

#include <vector>

class AiPrintBase;
class AiSelDataItem;

// A node of a page path: kind AiPathNode_Line draws to the point, AiPathNode_Move moves there, AiPathNode_Stroke
// draws to it and strokes what was drawn since the last move.
enum AiPathNodeKind { AiPathNode_Line = 0, AiPathNode_Move = 1, AiPathNode_Stroke = 2 };

struct AiPrintPathNode {
    int kind = AiPathNode_Line;
    AiPoint2D page;
};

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
    AiPoint2D toPage(const AiPoint2D& world) const { return AiPoint2D(pageX(world.x), pageY(world.y)); }
    // Inside the drawing area, border included.
    bool isInsideArea(const AiPoint2D& page) const;

    // The path: pieces of polylines inside the drawing area, sent to the target by strokePath.
    AiPrintPathNode& appendPathNode();
    void clearPath() { m_path.clear(); }
    const std::vector<AiPrintPathNode>& path() const { return m_path; }
    // Appends the pieces of the polyline that lie inside the drawing area, each from a move to a stroke; nothing
    // for fewer than two points. transform: the points are world points, else page points.
    void buildClippedPath(const AiPoint2D* points, int count, bool transform);
    // The path cleared, then built of the polyline.
    void setPath(const AiPoint2D* points, int count, bool transform);
    void strokePath();

    // The item's line width and, for a line type other than solid, its dash; reset undoes the dash.
    void setItemLineStyle(const AiSelDataItem& item);
    void resetItemLineStyle(const AiSelDataItem& item);

    // Legend entry number `counter` (then counted on): p[0]-p[1] its sample line, p[2] its sample dot, p[3] where
    // its text starts. Four rows below the page top at the centre, further entries in a column to the left.
    virtual bool nextLegendPosition(AiPoint2D p[4], int& counter);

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
    // The diagram content, through target and the page mapping; a plain page has none to print.
    virtual void printItems() = 0;
    // What printItems put inside the drawing area (strokePath counts its strokes; dots and labels are counted by
    // who draws them) and the items it printed.
    void countPrintedPart() { ++m_printedParts; }
    void countPrintedItem() { ++m_printedItems; }
    // Why nothing of the content is on the page, with or without printed items; null (the default) says nothing.
    // When the content put nothing inside the area, the page says so with this reason in the drawing area.
    virtual const char* nothingPrintedReason(bool anyItem) const {
        (void)anyItem;
        return nullptr;
    }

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
    std::vector<AiPrintPathNode> m_path;
    int m_printedParts = 0;
    int m_printedItems = 0;
};

#endif
