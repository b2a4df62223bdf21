/*
 * Checks the records a diagram is stored with: the 2D view and its print settings, the window's
 * appearance, the 3D camera, the whole definition, and the zoom steps that change a view's length.
 * Small helpers write a record below a Diagram element and return the text, or parse a text and
 * let the record read itself from the outer element. Round trips compare these texts, so a stored
 * field that gets lost shows up without being named. Each test builds its own records and needs no
 * window.
 */
#include "ai_gldiagramdef.h"
#include "ai_glviewrecords.h"
#include "diadata_test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace {

using diaTest::firstElement;
using diaTest::parseXml;
using diaTest::writeXml;

// The record adds its own element to the Diagram tag. The text thus has an outer element around
// Perspect2D, which is the shape readPerspect hands to the reader.
std::string writePerspect(const Perspect2D& p) {
    AIXmlDomTag root;
    p.saveToXml(root.addChildTag("Diagram", nullptr));
    return writeXml(&root);
}

// Reads the Perspect2D of a text written by writePerspect (or by hand) into the record.
void readPerspect(const std::string& text, Perspect2D& p) {
    std::unique_ptr<AIXmlDomTag> document(parseXml(text));
    // A failed ASSERT leaves only this helper: the test is marked as failed, but the caller runs
    // on with the record unread.
    ASSERT_TRUE(document);
    p.openFromXml(firstElement(document.get()));
}

// The index becomes part of the element's name; -1 gives the plain name.
std::string writeApperance(const Apperance& a, int index) {
    AIXmlDomTag root;
    a.saveToXml(root.addChildTag("Diagram", nullptr), index);
    return writeXml(&root);
}

// A record with many fields moved off their defaults, so that a field skipped in writing or
// reading makes a difference. Numbers are stored with six decimals, so values chosen here must not
// need more, or the read-back comparisons fail.
Perspect2D changedPerspect() {
    Perspect2D p;
    p.cenX = 1.5;
    p.cenY = -2.25;
    // Only the length is set; scale keeps its default 0.25 until something recomputes it.
    p.transLength = 2.0;
    p.nameX = "Station";
    p.nameY = "H\xf6he"; // Latin-1 text is kept byte for byte
    p.showRasterY = 0;
    p.showSubRasterX = 0;
    p.stepByAuto = 0;
    p.subStepsY = 4;
    p.stepSizeRasterX = 0.25;
    p.aspectRatX = 2.0;
    p.inverseY = 1;
    p.displayMinX = -1;
    p.displayMaxY = 7;
    AiPrintParam2D& q = p.print;
    q.showFrame = 1;
    q.markExport = 1;
    q.orient = 1;
    q.paperSize = 1;
    q.origX = 10;
    q.origY = 20;
    q.sizeX = 300;
    q.sizeY = 150;
    q.showTextValY = 0;
    q.subStepsX = 2;
    q.stepSizeRasterY = 25;
    q.mainLineWidth = 1.5;
    q.subLineWidth = 0.25;
    q.mainLineType = 2;
    q.subLineType = 3;
    q.header = "Casting curve";
    q.headerLine1 = "Line 1";
    q.headerLine4 = "Line 4";
    q.userName = "surveyor";
    q.date = "2026-12-12";
    q.projKey = "P-17";
    q.mainColour[0] = 0.1;
    q.subColour[2] = 0.9;
    return p;
}

TEST(Perspect2D, DefaultsAndFieldsBeforeTheFirstPaint) {
    Perspect2D p;
    EXPECT_EQ(p.transLength, 4.0);
    EXPECT_EQ(p.scale, 0.25);
    EXPECT_STREQ(p.nameX.text(), "X");
    EXPECT_STREQ(p.nameY.text(), "Y");
    EXPECT_EQ(p.print.sizeX, 100.0);
    EXPECT_EQ(p.print.subLineType, 4);
    // Never left unset: the fixed steps and the default view's corners in its 10 x 10 pixels.
    EXPECT_EQ(p.stepUsedX, p.stepSizeRasterX);
    EXPECT_EQ(p.stepUsedY, p.stepSizeRasterY);
    EXPECT_EQ(p.pixelWidth, 10);
    // Half the length on each side of the centre: 0 - 4 / 2 = -2 and 0 + 4 / 2 = 2.
    EXPECT_EQ(p.shownMinX, -2.0);
    EXPECT_EQ(p.shownMinY, -2.0);
    EXPECT_EQ(p.shownMaxX, 2.0);
    EXPECT_EQ(p.shownMaxY, 2.0);
}

TEST(Perspect2D, MappingsAndScale) {
    struct Case {
        double aspect, cenX, cenY, scale;
        int inverseY;
        double in, glX, glY;
    };
    const Case cases[] = {
        {1, 0, 5, 0.5, 1, 3, 1.5, -4}, // inverted y: 3 -> -4
        {1, 0, 5, 0.5, 0, 3, 1.5, -1},
        {2, 1, 0, 0.5, 0, 3, 2.5, 1.5}, // aspect applies to x only
    };
    for (const Case& c : cases) {
        Perspect2D p;
        p.aspectRatX = c.aspect;
        p.cenX = c.cenX;
        p.cenY = c.cenY;
        p.scale = c.scale;
        p.inverseY = c.inverseY;
        // The expected x is (in * aspect - cenX) * scale, as in (3 * 2 - 1) * 0.5 = 2.5. For y the
        // value is negated first when inverted: (-3 - 5) * 0.5 = -4, against (3 - 5) * 0.5 = -1.
        EXPECT_DOUBLE_EQ(p.toGlX(c.in), c.glX);
        EXPECT_DOUBLE_EQ(p.toGlY(c.in), c.glY);
    }
    // The scale is the reciprocal of the length. Zero, negative and vanishingly small lengths give
    // 1, so no division by zero or mirrored view can result.
    const double lengths[][2] = {{2, 0.5}, {0, 1}, {-3, 1}, {1e-31, 1}, {4, 0.25}};
    for (const auto& l : lengths) {
        Perspect2D p;
        p.transLength = l[0];
        p.updateScale();
        EXPECT_EQ(p.scale, l[1]) << l[0];
    }
    // Reset takes back the centre, the length and the scale that follows from it, while the aspect
    // ratio of 2 stays.
    Perspect2D p = changedPerspect();
    p.reset();
    EXPECT_EQ(p.cenX, 0);
    EXPECT_EQ(p.cenY, 0);
    EXPECT_EQ(p.transLength, 4.0);
    EXPECT_EQ(p.scale, 0.25);
    EXPECT_EQ(p.aspectRatX, 2.0);
    EXPECT_EQ(Perspect2D::projectionMode(), 1);
}

TEST(Perspect2D, WritesTheStoredLayout) {
    const std::string text = writePerspect(Perspect2D());
    const char* const expected[] = {
        "<Perspect2D CenX='0.000000' CenY='0.000000' TransLength='4.000000' AspectRatX='1.000000' "
        "InverseY='0'>",
        "<Raster2D showRasterX='1' showRasterY='1' showTextValX='1' showTextValY='1' showSubRasterX='1' "
        "showSubRasterY='1' subStepsX='5' subStepsY='5' stepByAuto='1' stepSizeRasterX='0.100000' "
        "stepSizeRasterY='0.100000'/>",
        "<SysNames2D nameX='X' nameY='Y'/>",
        "<DisplayMinMax MinX='0.000000' MinY='0.000000' MaxX='1.000000' MaxY='1.000000'/>",
        "<AiPrintParam2D ShowFrame='0' MarkExport='0'>",
        "<Area OrigX='0.000000' OrigY='0.000000' SizeX='100.000000' SizeY='100.000000' Orient='0' "
        "PaperSize='0'/>",
        "stepSizeRasterX='10.000000' stepSizeRasterY='10.000000'>",
        "<EpsRasterMain Red='0.500000' Green='0.500000' Blue='0.500000' lineWidth='1.000000' "
        "lineType='0'/>",
        "<EpsRasterSub Red='0.800000' Green='0.800000' Blue='0.800000' lineWidth='0.500000' "
        "lineType='4'/>",
        "<AdditionalText header='' headerLine1='' headerLine2='' headerLine3='' headerLine4='' "
        "userName='' date='' projKey=''/>",
    };
    size_t at = 0;
    for (const char* part : expected) {
        // Each search starts where the last part was found, so the parts must appear in this order
        // and not just somewhere in the text.
        const size_t found = text.find(part, at);
        ASSERT_NE(found, std::string::npos) << part << "\nin\n" << text;
        at = found;
    }
}

// Write, read, write: the same bytes, for changed and for default records.
TEST(Perspect2D, RoundTripKeepsEveryStoredField) {
    for (const Perspect2D& original : {changedPerspect(), Perspect2D()}) {
        const std::string first = writePerspect(original);
        Perspect2D read;
        readPerspect(first, read);
        EXPECT_EQ(writePerspect(read), first);
        // The scale is not in the file; the reader derives it from the length, giving 0.5 for a
        // length of 2.
        EXPECT_DOUBLE_EQ(read.scale, 1.0 / original.transLength);
    }
    Perspect2D read;
    readPerspect(writePerspect(changedPerspect()), read);
    EXPECT_STREQ(read.nameY.text(), "H\xf6he");
    EXPECT_EQ(read.print.mainLineType, 2);
    EXPECT_EQ(read.print.subLineType, 3);
    EXPECT_EQ(read.print.subLineWidth, 0.25);
    EXPECT_EQ(read.print.mainColour[0], 0.1);
    EXPECT_EQ(read.print.subColour[2], 0.9);
    EXPECT_STREQ(read.print.projKey.text(), "P-17");
}

TEST(Perspect2D, ReaderKeepsWhatTheFileDoesNotHold) {
    struct Case {
        const char* name;
        const char* xml;
        double transLength, scale;
        const char* nameX;
    };
    const Case cases[] = {
        {"length 0 gives scale 1", "<D><Perspect2D TransLength=\"0\"/></D>", 0, 1, "X"},
        {"length 2 gives 0.5", "<D><Perspect2D TransLength=\"2\"/></D>", 2, 0.5, "X"},
        {"no names keeps X", "<D><Perspect2D CenX=\"1\"/></D>", 4, 0.25, "X"},
        {"names without nameX", "<D><Perspect2D><SysNames2D nameY=\"b\"/></Perspect2D></D>", 4, 0.25, "X"},
        {"names read", "<D><Perspect2D><SysNames2D nameX=\"a\"/></Perspect2D></D>", 4, 0.25, "a"},
        {"no element", "<D><Other/></D>", 4, 0.25, "X"},
    };
    for (const Case& c : cases) {
        Perspect2D p;
        p.scale = 99; // recomputed also without an element
        readPerspect(c.xml, p);
        EXPECT_EQ(p.transLength, c.transLength) << c.name;
        EXPECT_EQ(p.scale, c.scale) << c.name;
        EXPECT_STREQ(p.nameX.text(), c.nameX) << c.name;
    }
    Perspect2D untouched;
    // A null element is accepted in both directions and leaves the record as it was.
    untouched.openFromXml(nullptr);
    untouched.saveToXml(nullptr);
    EXPECT_EQ(untouched.transLength, 4.0);
}

TEST(Perspect2D, NonNumberThrowsWithTheRecordPartlyRead) {
    Perspect2D p;
    EXPECT_THROW(readPerspect("<D><Perspect2D CenX=\"3\" TransLength=\"wide\"/></D>", p), AIStringException);
    // CenX is read before TransLength fails, and nothing is rolled back. A caller that catches the
    // exception holds a mix of new and old values.
    EXPECT_EQ(p.cenX, 3.0);
    // An empty value is no number either.
    EXPECT_THROW(readPerspect("<D><Perspect2D CenX=\"\"/></D>", p), AIStringException);
    EXPECT_EQ(p.cenX, 3.0);
    AiPrintParam2D q;
    std::unique_ptr<AIXmlDomTag> doc(parseXml("<D><AiPrintParam2D><Area SizeX=\"x1\"/></AiPrintParam2D></D>"));
    EXPECT_THROW(q.openFromXml(firstElement(doc.get())), AIStringException);
    Apperance a;
    std::unique_ptr<AIXmlDomTag> doc2(parseXml("<D><Apperance SizeX=\"?\"/></D>"));
    EXPECT_THROW(a.openFromXml(firstElement(doc2.get()), -1), AIStringException);
}

TEST(AiPrintParam2D, ColourLinesNeedTheirRaster) {
    // EpsRasterMain outside Raster2D is not read.
    std::unique_ptr<AIXmlDomTag> doc(
        parseXml("<D><AiPrintParam2D><EpsRasterMain Red=\"0.1\"/><Raster2D><EpsRasterSub lineType=\"1\"/>"
                 "</Raster2D></AiPrintParam2D></D>"));
    AiPrintParam2D q;
    q.openFromXml(firstElement(doc.get()));
    // The red value 0.1 stands outside Raster2D and is ignored, so the default 0.5 remains. The
    // sub line inside is read, and the colours it does not mention keep their defaults.
    EXPECT_EQ(q.mainColour[0], 0.5);
    EXPECT_EQ(q.subLineType, 1);
    EXPECT_EQ(q.subColour[0], 0.8);
}

TEST(Apperance, IndexNamesTheElementAndRoundTrips) {
    Apperance a;
    EXPECT_EQ(a.sizeX, -1);
    EXPECT_EQ(a.isShown, 0);
    EXPECT_EQ(a.sashPos, -1);
    aiSetIntPair(a.sizeX, a.sizeY, 500, 500);
    a.posX = 10;
    a.posY = 20;
    a.isIcon = 1;
    a.isShown = 1;
    a.sashPos = 180;

    const std::string plain = writeApperance(a, -1);
    EXPECT_NE(plain.find("<Apperance SizeX='500' SizeY='500' PosX='10' PosY='20' SashPos='180' "
                         "IsIcon='1' IsShown='1'/>"),
              std::string::npos)
        << plain;
    EXPECT_NE(writeApperance(a, 4).find("<Apperance4 "), std::string::npos);

    struct Case {
        int writtenIndex, readIndex;
        bool found;
    };
    // A record is found only under the index it was written with. On a mismatch nothing is read,
    // and sashPos keeps its default -1 instead of 180.
    const Case cases[] = {{-1, -1, true}, {-1, 0, false}, {4, 4, true}, {4, -1, false}, {2, 2, true}};
    for (const Case& c : cases) {
        std::unique_ptr<AIXmlDomTag> doc(parseXml(writeApperance(a, c.writtenIndex)));
        Apperance read;
        read.openFromXml(firstElement(doc.get()), c.readIndex);
        EXPECT_EQ(read.sashPos, c.found ? 180 : -1) << c.writtenIndex << " " << c.readIndex;
        if (c.found) {
            EXPECT_EQ(writeApperance(read, c.writtenIndex), writeApperance(a, c.writtenIndex));
        }
    }
    Apperance untouched;
    untouched.openFromXml(nullptr, -1);
    EXPECT_EQ(untouched.sizeX, -1);
}

// The tolerance is needed because M_PI / 2 is rounded: its cosine comes out near 6e-17, not as 0.
void expectPoint(const AiPoint3D& p, double x, double y, double z, const char* what) {
    EXPECT_NEAR(p.x, x, 1e-12) << what;
    EXPECT_NEAR(p.y, y, 1e-12) << what;
    EXPECT_NEAR(p.z, z, 1e-12) << what;
}

TEST(Perspect3D, CameraOperations) {
    Perspect3D d;
    EXPECT_EQ(d.transLength, 1.0);
    EXPECT_EQ(d.lenSysVec, 0.1);
    EXPECT_EQ(d.zNearFar, 10.0);

    Perspect3D p;
    // The step goes 1 along the right and 2 along the up direction. The answer is also kept as the
    // new centre, which is why depthPoint below starts from (1, 2, 0) and goes 3 against the view
    // direction.
    const AiPoint3D moved = p.planePoint(1, 2);
    expectPoint(moved, 1, 2, 0, "planePoint answer");
    expectPoint(p.centre, 1, 2, 0, "planePoint centre");
    expectPoint(p.depthPoint(3), 1, 2, -3, "depthPoint");

    // A new camera for each operation, since each one changes the axes. They start as right (1, 0,
    // 0), up (0, 1, 0) and view (0, 0, 1). A quarter roll takes up to right and right to minus up.
    Perspect3D r;
    r.roll(M_PI / 2);
    expectPoint(r.upDir, 1, 0, 0, "roll up");
    expectPoint(r.rightDir, 0, -1, 0, "roll right");
    expectPoint(r.viewDir, 0, 0, 1, "roll keeps view");

    Perspect3D t;
    // A quarter turn sideways moves the view onto the old right direction, and right onto minus
    // the old view. The second argument does the same with up in place of right.
    t.turn(M_PI / 2, 0);
    expectPoint(t.viewDir, 1, 0, 0, "turn view");
    expectPoint(t.rightDir, 0, 0, -1, "turn right");
    expectPoint(t.upDir, 0, 1, 0, "turn keeps up");
    Perspect3D u;
    u.turn(0, M_PI / 2);
    expectPoint(u.viewDir, 0, 1, 0, "turn up view");
    expectPoint(u.upDir, 0, 0, -1, "turn up up");
}

TEST(AiGlDiagramDef, AssignmentCopiesAllButIdAndProject) {
    AiGlDiagramDef a;
    EXPECT_EQ(a.id, -1);
    a.id = 7;
    a.name = "Casting errors";
    a.selData.diagramKind = 1;
    a.selData.appendNewItem("curve", 1, diaTest::kLine2D);
    // Not a real project: the address only serves as a non-null value which the copy must not take
    // over, and it must never be dereferenced.
    AiGlBaseProject* someProject = reinterpret_cast<AiGlBaseProject*>(&a);
    a.selData.project = someProject;
    aiSetIntPair(a.appearance.sizeX, a.appearance.sizeY, 500, 500);
    a.view2D.cenX = 3;
    a.view3D.transLength = 9;

    AiGlDiagramDef b;
    b.id = 3;
    b = a;
    EXPECT_EQ(b.id, 3);
    EXPECT_STREQ(b.name.text(), "Casting errors");
    EXPECT_EQ(b.selData.count(), 1);
    // Different addresses show that the items are copied, not shared between the two definitions.
    EXPECT_NE(b.selData.item(0), a.selData.item(0));
    EXPECT_EQ(b.selData.project, nullptr);
    EXPECT_EQ(b.appearance.sizeY, 500);
    EXPECT_EQ(b.view2D.cenX, 3);
    EXPECT_EQ(b.view3D.transLength, 9);
    const AiGlDiagramDef c(a);
    // A copy-constructed definition starts with the default id, not with the 7 of its source.
    EXPECT_EQ(c.id, -1);
    EXPECT_EQ(c.selData.count(), 1);
}

} // namespace

namespace {

// Single steps give the plain factors; many steps in one event compound instead of collapsing the view.
TEST(AiViewZoom, StepsCompoundWithinLimits) {
    // A pixel multiplies by 0.99 or 1.01, a notch by 0.8 or 1.2, once per step. Adding up 150
    // pixels would give 10 * (1 - 1.5) = -5, whereas compounding gives about 2.21. Three notches
    // from 9e9 reach about 1.56e10 and are cut to the upper limit.
    struct Case {
        const char* name;
        double length;
        int steps;
        bool wheel;
        double expected;
    };
    const Case cases[] = {
        {"one pixel right", 10, 1, false, 9.9},
        {"one pixel left", 10, -1, false, 10.1},
        {"150 pixels right", 10, 150, false, 10 * std::pow(0.99, 150)},
        {"one notch back", 10, -1, true, 8},
        {"one notch forward", 10, 1, true, 12},
        {"five notches back", 10, -5, true, 10 * std::pow(0.8, 5)},
        {"up to the upper limit", 9e9, 3, true, kAiMaxViewLength},
        {"down to the lower limit", 2e-10, 100, false, kAiMinViewLength},
        {"no step", 3, 0, true, 3},
    };
    for (const Case& c : cases) {
        const double got = c.wheel ? aiZoomByNotches(c.length, c.steps) : aiZoomByPixels(c.length, c.steps);
        // The tolerance is relative, because the expected lengths span many orders of magnitude.
        EXPECT_NEAR(got, c.expected, c.expected * 1e-12) << c.name;
    }
    // NaN compares false with everything, so a plain limit check could let it through; it has to
    // end at the lower limit.
    EXPECT_EQ(aiClampViewLength(std::nan("")), kAiMinViewLength);
}

} // namespace
