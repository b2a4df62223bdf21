/*
 * Stores the 2D view, its print page and a window's placement as attributes and child tags of an
 * XML tree, and does the arithmetic of the 3D camera and of zooming. Loading fills only what the
 * tree holds, so fields without a stored value keep what the constructor or an earlier load gave
 * them. The 2D view puts its print page inside its own tag and derives its scale again after a
 * load. Both 2D records share the helpers for raster, colour and text fields, so an attribute name
 * changed in a writer must change in its reader too.
 */
#include "ai_glviewrecords.h"

#include "ai_xmldom.h"

#include <cmath>
#include <cstdio>

namespace {

// Doubles are written with six decimals ("%lf").
const int kDoubleFormat = 1;

// Scales below this give scale 1, so the mappings never divide by zero.
const double kMinTransLength = 1e-30;

// Only a null result counts as absent: an attribute that is present but empty replaces the old
// text with an empty one.
void readText(const AIXmlDomTag* tag, const char* name, AIString& value) {
    const char* found = tag->findAttribute(name);
    if (found)
        value = found;
}

// The colour must point at three doubles in the order red, green, blue. readColourLine looks up
// the same five names, so the two functions change together.
void writeColourLine(AIXmlDomTag* parent, const char* name, const double* colour, double width, int type) {
    AIXmlDomTag* tag = parent->addChildTag(name, nullptr);
    tag->addAttribute("Red", colour[0], kDoubleFormat);
    tag->addAttribute("Green", colour[1], kDoubleFormat);
    tag->addAttribute("Blue", colour[2], kDoubleFormat);
    tag->addAttribute("lineWidth", width, kDoubleFormat);
    tag->addAttribute("lineType", type);
}

// Each value is looked up singly, so a tag that holds only "Red" changes the red part and keeps
// green, blue, width and type.
void readColourLine(const AIXmlDomTag* parent, const char* name, double* colour, double& width, int& type) {
    const AIXmlDomTag* tag = parent->findChildTag(name, nullptr);
    if (!tag)
        return;
    tag->getAttribute(colour[0], "Red");
    tag->getAttribute(colour[1], "Green");
    tag->getAttribute(colour[2], "Blue");
    tag->getAttribute(width, "lineWidth");
    tag->getAttribute(type, "lineType");
}

// The raster switches, sub-steps and steps shared by the view and the print page (attribute names alike).
struct RasterFields {
    // Index 0 is X and index 1 is Y throughout. The pointers lead into a living record and own
    // nothing, so this struct must not outlive the record it was made from.
    int* showRaster[2];
    int* showTextVal[2];
    int* showSubRaster[2];
    int* subSteps[2];
    double* step[2];
};

// The two step sizes are left to writeSteps, which lets the view put its "stepByAuto" between the
// switches and the steps. Reading needs no such split, because readRaster finds its attributes by
// name.
void writeRasterSwitches(AIXmlDomTag* tag, const RasterFields& r) {
    tag->addAttribute("showRasterX", *r.showRaster[0]);
    tag->addAttribute("showRasterY", *r.showRaster[1]);
    tag->addAttribute("showTextValX", *r.showTextVal[0]);
    tag->addAttribute("showTextValY", *r.showTextVal[1]);
    tag->addAttribute("showSubRasterX", *r.showSubRaster[0]);
    tag->addAttribute("showSubRasterY", *r.showSubRaster[1]);
    tag->addAttribute("subStepsX", *r.subSteps[0]);
    tag->addAttribute("subStepsY", *r.subSteps[1]);
}

void readRaster(const AIXmlDomTag* tag, const RasterFields& r) {
    tag->getAttribute(*r.showRaster[0], "showRasterX");
    tag->getAttribute(*r.showRaster[1], "showRasterY");
    tag->getAttribute(*r.showTextVal[0], "showTextValX");
    tag->getAttribute(*r.showTextVal[1], "showTextValY");
    tag->getAttribute(*r.showSubRaster[0], "showSubRasterX");
    tag->getAttribute(*r.showSubRaster[1], "showSubRasterY");
    tag->getAttribute(*r.subSteps[0], "subStepsX");
    tag->getAttribute(*r.subSteps[1], "subStepsY");
    tag->getAttribute(*r.step[0], "stepSizeRasterX");
    tag->getAttribute(*r.step[1], "stepSizeRasterY");
}

void writeSteps(AIXmlDomTag* tag, const RasterFields& r) {
    tag->addAttribute("stepSizeRasterX", *r.step[0], kDoubleFormat);
    tag->addAttribute("stepSizeRasterY", *r.step[1], kDoubleFormat);
}

// Works for any record with these ten member names. The inner braces must follow the order of the
// arrays in RasterFields: the first four pairs have the same type, so the compiler would accept
// two swapped pairs and the values would land under the wrong attributes.
template <class Record> RasterFields rasterOf(Record& p) {
    return RasterFields{{&p.showRasterX, &p.showRasterY},
                        {&p.showTextValX, &p.showTextValY},
                        {&p.showSubRasterX, &p.showSubRasterY},
                        {&p.subStepsX, &p.subStepsY},
                        {&p.stepSizeRasterX, &p.stepSizeRasterY}};
}

const char* const kHeaderNames[8] = {"header",      "headerLine1", "headerLine2", "headerLine3",
                                     "headerLine4", "userName",    "date",        "projKey"};

// Text becomes AIString when loading and const AIString when saving, so one list of members serves
// both directions. Taking the array by reference makes the compiler insist on exactly eight
// places.
template <class Record, class Text> void forEachText(Record& p, Text* (&texts)[8]) {
    texts[0] = &p.header;
    texts[1] = &p.headerLine1;
    texts[2] = &p.headerLine2;
    texts[3] = &p.headerLine3;
    texts[4] = &p.headerLine4;
    texts[5] = &p.userName;
    texts[6] = &p.date;
    texts[7] = &p.projKey;
}

// Index -1 gives "Apperance" and index 0 gives "Apperance0", which are two different tags. The
// longest name has 9 letters and 10 digits, so with its end mark it needs 20 of the callers' 32
// bytes.
void apperanceName(char* buffer, size_t size, int index) {
    if (index < 0)
        snprintf(buffer, size, "Apperance");
    else
        snprintf(buffer, size, "Apperance%d", index);
}

} // namespace

// ---- AiPrintParam2D ------------------------------------------------------------------------------------------

AiPrintParam2D::AiPrintParam2D()
    : showFrame(0), markExport(0), orient(0), paperSize(0), origX(0.0), origY(0.0), sizeX(100.0), sizeY(100.0),
      showRasterX(1), showRasterY(1), showTextValX(1), showTextValY(1), showSubRasterX(1), showSubRasterY(1),
      subStepsX(5), subStepsY(5), stepSizeRasterX(10.0), stepSizeRasterY(10.0), mainLineWidth(1.0), subLineWidth(0.5),
      mainLineType(0), subLineType(4), mainColour{0.5, 0.5, 0.5}, subColour{0.8, 0.8, 0.8} {}

void AiPrintParam2D::saveToXml(AIXmlDomTag* parent) const {
    AIXmlDomTag* tag = parent->addChildTag("AiPrintParam2D", nullptr);
    tag->addAttribute("ShowFrame", showFrame);
    tag->addAttribute("MarkExport", markExport);

    AIXmlDomTag* area = tag->addChildTag("Area", nullptr);
    area->addAttribute("OrigX", origX, kDoubleFormat);
    area->addAttribute("OrigY", origY, kDoubleFormat);
    area->addAttribute("SizeX", sizeX, kDoubleFormat);
    area->addAttribute("SizeY", sizeY, kDoubleFormat);
    area->addAttribute("Orient", orient);
    area->addAttribute("PaperSize", paperSize);

    AIXmlDomTag* raster = tag->addChildTag("Raster2D", nullptr);
    // rasterOf hands out writable pointers because the reader uses them too. The cast is harmless
    // as long as the write helpers only read through them, as they do here.
    AiPrintParam2D& self = const_cast<AiPrintParam2D&>(*this);
    const RasterFields fields = rasterOf(self);
    writeRasterSwitches(raster, fields);
    writeSteps(raster, fields);
    writeColourLine(raster, "EpsRasterMain", mainColour, mainLineWidth, mainLineType);
    writeColourLine(raster, "EpsRasterSub", subColour, subLineWidth, subLineType);

    AIXmlDomTag* texts = tag->addChildTag("AdditionalText", nullptr);
    const AIString* values[8];
    forEachText(*this, values);
    for (int i = 0; i < 8; ++i)
        texts->addAttribute(kHeaderNames[i], values[i]->text());
}

void AiPrintParam2D::openFromXml(const AIXmlDomTag* parent) {
    const AIXmlDomTag* tag = parent ? parent->findChildTag("AiPrintParam2D", nullptr) : nullptr;
    if (!tag)
        return;
    tag->getAttribute(showFrame, "ShowFrame");
    tag->getAttribute(markExport, "MarkExport");

    // The three child tags are independent of each other: without "Area" the raster and the texts
    // are still read, and the printed area keeps its values.
    if (const AIXmlDomTag* area = tag->findChildTag("Area", nullptr)) {
        area->getAttribute(origX, "OrigX");
        area->getAttribute(origY, "OrigY");
        area->getAttribute(sizeX, "SizeX");
        area->getAttribute(sizeY, "SizeY");
        area->getAttribute(orient, "Orient");
        area->getAttribute(paperSize, "PaperSize");
    }
    if (const AIXmlDomTag* raster = tag->findChildTag("Raster2D", nullptr)) {
        // The RasterFields object is a temporary, but its pointers lead to this record's members,
        // so the values read arrive directly in the record.
        readRaster(raster, rasterOf(*this));
        readColourLine(raster, "EpsRasterMain", mainColour, mainLineWidth, mainLineType);
        readColourLine(raster, "EpsRasterSub", subColour, subLineWidth, subLineType);
    }
    if (const AIXmlDomTag* texts = tag->findChildTag("AdditionalText", nullptr)) {
        AIString* values[8];
        forEachText(*this, values);
        for (int i = 0; i < 8; ++i)
            readText(texts, kHeaderNames[i], *values[i]);
    }
}

// ---- Perspect2D ----------------------------------------------------------------------------------------------

Perspect2D::Perspect2D()
    : cenX(0.0), cenY(0.0), transLength(4.0), scale(0.25), nameX("X"), nameY("Y"), showRasterX(1), showRasterY(1),
      showTextValX(1), showTextValY(1), showSubRasterX(1), showSubRasterY(1), stepByAuto(1), subStepsX(5), subStepsY(5),
      stepSizeRasterX(0.1), stepSizeRasterY(0.1), aspectRatX(1.0), inverseY(0), stepUsedX(0.1), stepUsedY(0.1),
      pixelWidth(10), pixelHeight(10), shownMinX(-2.0), shownMinY(-2.0), shownMaxX(2.0), shownMaxY(2.0),
      displayMinX(0.0), displayMinY(0.0), displayMaxX(1.0), displayMaxY(1.0) {}

// Has to follow each change of transLength, because toGlX and toGlY use only the scale. A width of
// 4 gives 0.25, so with aspectRatX 1 a point 2 units right of the centre maps to 0.5. Zero and
// negative widths fall under the limit as well and give 1.
void Perspect2D::updateScale() {
    scale = transLength < kMinTransLength ? 1.0 : 1.0 / transLength;
}

void Perspect2D::reset() {
    cenX = 0.0;
    cenY = 0.0;
    transLength = 4.0;
    // This is 1 / 4, what updateScale would give for the width above; change both numbers
    // together.
    scale = 0.25;
}

void Perspect2D::saveToXml(AIXmlDomTag* parent) const {
    if (!parent)
        return;
    AIXmlDomTag* tag = parent->addChildTag("Perspect2D", nullptr);
    tag->addAttribute("CenX", cenX, kDoubleFormat);
    tag->addAttribute("CenY", cenY, kDoubleFormat);
    tag->addAttribute("TransLength", transLength, kDoubleFormat);
    tag->addAttribute("AspectRatX", aspectRatX, kDoubleFormat);
    tag->addAttribute("InverseY", inverseY);

    AIXmlDomTag* raster = tag->addChildTag("Raster2D", nullptr);
    const RasterFields fields = rasterOf(const_cast<Perspect2D&>(*this));
    writeRasterSwitches(raster, fields);
    // Not part of RasterFields, since the print page has no such switch; the view reads and writes
    // it beside the shared fields.
    raster->addAttribute("stepByAuto", stepByAuto);
    writeSteps(raster, fields);

    AIXmlDomTag* names = tag->addChildTag("SysNames2D", nullptr);
    names->addAttribute("nameX", nameX.text());
    names->addAttribute("nameY", nameY.text());

    AIXmlDomTag* display = tag->addChildTag("DisplayMinMax", nullptr);
    display->addAttribute("MinX", displayMinX, kDoubleFormat);
    display->addAttribute("MinY", displayMinY, kDoubleFormat);
    display->addAttribute("MaxX", displayMaxX, kDoubleFormat);
    display->addAttribute("MaxY", displayMaxY, kDoubleFormat);

    // The print page becomes a child of the "Perspect2D" tag, not its neighbour, and openFromXml
    // looks for it there.
    print.saveToXml(tag);
}

void Perspect2D::openFromXml(const AIXmlDomTag* parent) {
    const AIXmlDomTag* tag = parent ? parent->findChildTag("Perspect2D", nullptr) : nullptr;
    if (tag) {
        tag->getAttribute(cenX, "CenX");
        tag->getAttribute(cenY, "CenY");
        tag->getAttribute(transLength, "TransLength");
        tag->getAttribute(aspectRatX, "AspectRatX");
        tag->getAttribute(inverseY, "InverseY");
        if (const AIXmlDomTag* raster = tag->findChildTag("Raster2D", nullptr)) {
            readRaster(raster, rasterOf(*this));
            raster->getAttribute(stepByAuto, "stepByAuto");
        }
        if (const AIXmlDomTag* names = tag->findChildTag("SysNames2D", nullptr)) {
            readText(names, "nameX", nameX);
            readText(names, "nameY", nameY);
        }
        if (const AIXmlDomTag* display = tag->findChildTag("DisplayMinMax", nullptr)) {
            display->getAttribute(displayMinX, "MinX");
            display->getAttribute(displayMinY, "MinY");
            display->getAttribute(displayMaxX, "MaxX");
            display->getAttribute(displayMaxY, "MaxY");
        }
        print.openFromXml(tag);
    }
    // The scale is not in the tree, so it is derived from the width just read. Standing outside
    // the if, the call also brings the scale in line with transLength when there was no tag.
    updateScale();
}

// ---- Perspect3D ----------------------------------------------------------------------------------------------

Perspect3D::Perspect3D()
    : centre(0, 0, 0), viewDir(0, 0, 1), rightDir(1, 0, 0), upDir(0, 1, 0), transLength(1.0), lenSysVec(0.1),
      zNearFar(10.0) {}

// Moves the camera and is no mere query: a second call starts from the centre the first one left.
// From the default camera, planePoint(2, 3) gives (2, 3, 0), and the same call again gives (4, 6,
// 0).
AiPoint3D Perspect3D::planePoint(double a, double b) {
    centre += rightDir * a + upDir * b;
    return centre;
}

// The minus makes a positive d go the way the camera looks, which is against viewDir. From the
// default camera, depthPoint(1) moves the centre to (0, 0, -1).
AiPoint3D Perspect3D::depthPoint(double d) {
    centre -= viewDir * d;
    return centre;
}

// viewDir takes part in both rotations, and the second starts from the direction the first has
// left. The order therefore matters: with two non-zero angles, swapping the lines ends in another
// camera position. The centre stays where it is.
void Perspect3D::turn(double alpha, double beta) {
    viewDir.rotatePairInPlane(rightDir, alpha);
    viewDir.rotatePairInPlane(upDir, beta);
}

// viewDir is left alone, so the picture turns about the line of sight.
void Perspect3D::roll(double alpha) {
    upDir.rotatePairInPlane(rightDir, alpha);
}

// ---- Apperance -----------------------------------------------------------------------------------------------

Apperance::Apperance() : sizeX(-1), sizeY(-1), posX(-1), posY(-1), isIcon(0), isShown(0), sashPos(-1) {}

// The -1 of an unknown value is written like any other number and so comes back as unknown.
void Apperance::saveToXml(AIXmlDomTag* parent, int index) const {
    if (!parent)
        return;
    char name[32];
    apperanceName(name, sizeof name, index);
    AIXmlDomTag* tag = parent->addChildTag(name, nullptr);
    tag->addAttribute("SizeX", sizeX);
    tag->addAttribute("SizeY", sizeY);
    tag->addAttribute("PosX", posX);
    tag->addAttribute("PosY", posY);
    tag->addAttribute("SashPos", sashPos);
    tag->addAttribute("IsIcon", isIcon);
    tag->addAttribute("IsShown", isShown);
}

void Apperance::openFromXml(const AIXmlDomTag* parent, int index) {
    if (!parent)
        return;
    char name[32];
    // The same helper names the tag for saving and loading, so a placement is found only under the
    // index it was saved with.
    apperanceName(name, sizeof name, index);
    const AIXmlDomTag* tag = parent->findChildTag(name, nullptr);
    if (!tag)
        return;
    tag->getAttribute(sizeX, "SizeX");
    tag->getAttribute(sizeY, "SizeY");
    tag->getAttribute(posX, "PosX");
    tag->getAttribute(posY, "PosY");
    tag->getAttribute(sashPos, "SashPos");
    tag->getAttribute(isIcon, "IsIcon");
    tag->getAttribute(isShown, "IsShown");
}

double aiClampViewLength(double length) {
    // Written as a negated comparison so that NaN, for which every comparison is false, also ends
    // at the lower limit. Zero and negative lengths end there too.
    if (!(length > kAiMinViewLength))
        return kAiMinViewLength;
    return length > kAiMaxViewLength ? kAiMaxViewLength : length;
}

double aiZoomByPixels(double length, int pixelsRight) {
    // From a width of 100, ten pixels right give 100 * 0.99^10, about 90.4, and ten pixels left
    // give about 110.5. Zero pixels take the second branch, where the power is 1. The conversion
    // to double comes before the minus, so even the smallest int can be negated without overflow.
    const double factor = pixelsRight > 0 ? std::pow(0.99, pixelsRight) : std::pow(1.01, -double(pixelsRight));
    return aiClampViewLength(length * factor);
}

double aiZoomByNotches(double length, int notches) {
    // From a width of 100, two notches forward give 144 and two back give 64. The factors are not
    // inverse to each other: one notch forward and one back end at 96, not at 100.
    const double factor = notches > 0 ? std::pow(1.2, notches) : std::pow(0.8, -double(notches));
    return aiClampViewLength(length * factor);
}

void aiSetIntPair(int& first, int& second, int firstValue, int secondValue) {
    first = firstValue;
    second = secondValue;
}
