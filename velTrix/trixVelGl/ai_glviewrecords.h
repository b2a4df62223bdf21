// View, print and window-placement records of the library's diagrams: the 2D view with its print page, the 3D
// camera and a window's remembered placement. Plain values; the 2D view, its print page and the placement are
// stored in the programs' project and diagram files, the 3D camera never.
#ifndef VELTRIX_TRIXVELGL_AI_GLVIEWRECORDS_H
#define VELTRIX_TRIXVELGL_AI_GLVIEWRECORDS_H

#include "ai_glpoints.h"
#include "ai_string.h"

class AIXmlDomTag;

// Line types of rasters and items: 0 solid, 1 dashed, 2 dashed tight, 3 dotdashed, 4 dotdashed tight.

// How a 2D diagram is printed: frame, page, printed area, its raster and the page texts.
// The readers keep every field whose attribute or element is absent; a present number attribute that is no
// number throws AIStringException with the record partly read.
class AiPrintParam2D {
public:
    AiPrintParam2D();

    // From the child "AiPrintParam2D" of the parent; nothing without it or without a parent.
    void openFromXml(const AIXmlDomTag* parent);
    // Appends "AiPrintParam2D" to the parent (not null).
    void saveToXml(AIXmlDomTag* parent) const;

    int showFrame;       // 1: the 2D canvas shows the printed frame over the diagram
    int markExport;      // the print dialog's "mark"
    int orient;          // 0 portrait, 1 landscape, 2 custom (a picture of free height)
    int paperSize;       // 0 A4, 1 A3
    double origX, origY; // lower left of the printed area, diagram units
    double sizeX;        // width of the printed area
    double sizeY;        // height, with orient 2 only; otherwise it follows from the page's proportions
    int showRasterX, showRasterY;
    int showTextValX, showTextValY;
    int showSubRasterX, showSubRasterY;
    int subStepsX, subStepsY;
    double stepSizeRasterX, stepSizeRasterY;
    double mainLineWidth;
    double subLineWidth;
    int mainLineType;
    int subLineType;
    AIString header;
    AIString headerLine1, headerLine2, headerLine3, headerLine4;
    AIString userName;
    AIString date;
    AIString projKey;
    double mainColour[3]; // red, green, blue 0..1
    double subColour[3];
};

// The view of a 2D diagram: camera, raster, axis names, display range and its print parameters.
class Perspect2D {
public:
    Perspect2D();

    // From the child "Perspect2D" of the parent, then updateScale. A null parent or a missing element changes
    // nothing (but the scale).
    void openFromXml(const AIXmlDomTag* parent);
    // Appends "Perspect2D" with its stored fields and print parameters; a null parent does nothing.
    void saveToXml(AIXmlDomTag* parent) const;

    // scale = 1 / transLength; 1 when transLength is below 1e-30.
    void updateScale();
    double toGlX(double x) const { return (x * aspectRatX - cenX) * scale; }
    double toGlY(double y) const { return ((inverseY == 1 ? -y : y) - cenY) * scale; }
    // Centre (0, 0), width 4, scale 0.25; nothing else changes.
    void reset();
    // The 2D canvas always maps through toGlX and toGlY.
    static int projectionMode() { return 1; }

    double cenX;        // in units of x * aspectRatX
    double cenY;        // in units of y (of -y with inverseY 1)
    double transLength; // width of the view, in units of x * aspectRatX
    double scale;       // not stored
    AIString nameX, nameY;
    int showRasterX, showRasterY;
    int showTextValX, showTextValY;
    int showSubRasterX, showSubRasterY;
    int stepByAuto; // 1: the canvas chooses its raster steps
    int subStepsX, subStepsY;
    double stepSizeRasterX, stepSizeRasterY;
    double aspectRatX; // factor on every x before it is shown
    int inverseY;      // 1: y points down
    AiPrintParam2D print;
    // Written by the canvas on its paints, not stored. Before the first paint they hold the fixed steps and the
    // corners of the default view in a 10 x 10 pixel window, so that readers always find numbers.
    double stepUsedX, stepUsedY;
    int pixelWidth, pixelHeight;
    double shownMinX, shownMinY, shownMaxX, shownMaxY;
    double displayMinX, displayMinY, displayMaxX, displayMaxY;
};

// The camera of a 3D diagram; never stored.
class Perspect3D {
public:
    Perspect3D();

    // centre += a * rightDir + b * upDir; the new centre.
    AiPoint3D planePoint(double a, double b);
    // centre -= d * viewDir; the new centre.
    AiPoint3D depthPoint(double d);
    // viewDir and rightDir turn together by alpha, then viewDir and upDir by beta (radians).
    void turn(double alpha, double beta);
    // upDir and rightDir turn together by alpha.
    void roll(double alpha);

    AIString nameX, nameY, nameZ;
    AiPoint3D centre;
    AiPoint3D viewDir; // the camera looks along -viewDir
    AiPoint3D rightDir;
    AiPoint3D upDir;
    double transLength; // width of the view, diagram units
    double lenSysVec;   // axis-cross length, fraction of transLength
    double zNearFar;    // half depth of the view box, units of transLength
};

// A window's remembered placement; -1 where nothing is known. The name is spelled as the stored files have it.
class Apperance {
public:
    Apperance();

    // Element "Apperance" for a negative index, else "Apperance<index>"; a null parent does nothing.
    void openFromXml(const AIXmlDomTag* parent, int index);
    void saveToXml(AIXmlDomTag* parent, int index) const;

    int sizeX, sizeY;
    int posX, posY;
    int isIcon;
    int isShown;
    int sashPos;
};

// Zoom of a view width, kept within kAiMinViewLength..kAiMaxViewLength. Per pixel the mouse moved right the
// width shrinks by 1 %, per pixel left it grows by 1 %; per wheel notch forward it grows by 20 %, per notch back
// it shrinks by 20 %. Steps compound, so a fast drag or a multi-notch wheel event never collapses the view.
const double kAiMinViewLength = 1e-10;
const double kAiMaxViewLength = 1e10;
double aiClampViewLength(double length);
double aiZoomByPixels(double length, int pixelsRight);
double aiZoomByNotches(double length, int notches);

// Stores two ints into a pair (a new diagram's size: aiSetIntPair(a.sizeX, a.sizeY, 500, 500)).
void aiSetIntPair(int& first, int& second, int firstValue, int secondValue);

#endif
