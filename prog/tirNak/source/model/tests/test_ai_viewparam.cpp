/*
 * Checks a 2D and a 3D view record through their XML form and their reset, and the 3D one also
 * through its geometry. Two helpers wrap a record in an Item element and read it back, so most
 * cases compare exact text or a write followed by a read. For the 3D view the three direction
 * vectors are the source and m_axes is derived from them. Reading, standard views, rolling and
 * rotating must therefore leave m_axes in step with m_dir, and the cases check single entries of
 * it after such calls.
 */
#include "model/ai_viewparam.h"
#include "model/tests/tn_xmltest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// The record adds its own element below the Item root, so one helper serves both view types. The
// result is the whole document text, indentation included.
template <class Record> std::string write(const Record& record) {
    tnxml::Doc doc("Item");
    record.saveToXml(doc.element);
    return doc.text();
}

// The record is handed the outer Item element, not its own, so openFromXml has to find its child
// by name.
template <class Record> void read(Record& record, const std::string& itemXml) {
    tnxml::Tree doc = tnxml::parse(itemXml);
    record.openFromXml(tnxml::first(doc));
}

// The tolerance is needed after rotations: the cosine of a quarter turn in double is about 6e-17,
// not exactly 0.
void expectNear(const AiPoint3D& p, double x, double y, double z) {
    EXPECT_NEAR(p.x, x, 1e-12);
    EXPECT_NEAR(p.y, y, 1e-12);
    EXPECT_NEAR(p.z, z, 1e-12);
}

} // namespace

TEST(Perspect2D, DocumentAndScale) {
    Perspect2D view;
    // The match is exact, so attribute order, quoting, indentation and the six decimals are all
    // part of the expected format. stepByAuto appears in Raster2D but not in EpsRaster2D.
    EXPECT_EQ(write(view), "<Item>\n"
                           "    <Perspect2D CenX='0.000000' CenY='0.000000' TransLength='4.000000' "
                           "AspectRatX='1.000000' InverseY='0'>\n"
                           "        <Raster2D showRasterX='1' showRasterY='1' showTextValX='1' showTextValY='1' "
                           "showSubRasterX='1' showSubRasterY='1' subStepsX='5' subStepsY='5' stepByAuto='1' "
                           "stepSizeRasterX='0.100000' stepSizeRasterY='0.100000'/>\n"
                           "        <SysNames2D nameX='X' nameY='Y'/>\n"
                           "        <AiEpsParam2D ShowFrame='0' MarkExport='0'>\n"
                           "            <Area OrigX='0.000000' OrigY='0.000000' SizeX='100.000000' Orient='0' "
                           "PaperSize='0'/>\n"
                           "            <File FileName='unnamed.eps'/>\n"
                           "            <EpsRaster2D showRasterX='1' showRasterY='1' showTextValX='1' "
                           "showTextValY='1' showSubRasterX='1' showSubRasterY='1' subStepsX='5' subStepsY='5' "
                           "stepSizeRasterX='0.100000' stepSizeRasterY='0.100000'>\n"
                           "                <EpsRasterMain Red='0.500000' Green='0.500000' Blue='0.500000' "
                           "lineWidth='1.000000' lineType='0'/>\n"
                           "                <EpsRasterSub Red='0.800000' Green='0.800000' Blue='0.800000' "
                           "lineWidth='0.500000' lineType='4'/>\n"
                           "            </EpsRaster2D>\n"
                           "            <AdditionalEpsText header='' headerLine1='' headerLine2='' headerLine3='' "
                           "headerLine4='' userName='' date='' projKey=''/>\n"
                           "        </AiEpsParam2D>\n"
                           "    </Perspect2D>\n"
                           "</Item>\n");

    struct Case {
        const char* length;
        double scale;
    };
    // The scale is the reciprocal of the length: 8 gives 1/8 = 0.125. Zero, a length as tiny as
    // 1e-31 and a negative length give 1.0 instead, which avoids a division by zero or a huge or
    // negative scale.
    const Case cases[] = {{"8", 0.125}, {"0", 1.0}, {"1e-31", 1.0}, {"-2", 1.0}};
    for (const Case& c : cases) {
        Perspect2D v;
        read(v, std::string("<Item><Perspect2D TransLength='") + c.length + "'/></Item>");
        EXPECT_EQ(v.m_scale, c.scale) << c.length;
    }
}

TEST(Perspect2D, ReadingKeepsWhatIsAbsentAndResetKeepsTheRest) {
    Perspect2D view;
    view.m_epsParam.m_header = "kept";
    view.m_nameY = "kept";
    // Just two attributes are present and there are no child elements, so whatever else the view
    // held before the read has to stay, both the values set above and the defaults.
    read(view, "<Item><Perspect2D CenX='3.5' InverseY='1'/></Item>");
    EXPECT_EQ(view.m_cenX, 3.5);
    EXPECT_EQ(view.m_inverseY, 1);
    EXPECT_STREQ(view.m_epsParam.m_header.text(), "kept");
    EXPECT_STREQ(view.m_epsParam.m_fileName.text(), "unnamed.eps");
    EXPECT_STREQ(view.m_nameY.text(), "kept");

    // These values all differ from the defaults so that the partial reset shows: the centre,
    // length and scale go back, while the raster, aspect ratio and EPS settings keep what is set
    // here.
    view.m_epsParam.m_mainColour[1] = 0.9;
    view.m_transLength = 10;
    view.m_scale = 0.1;
    view.m_stepByAuto = 0;
    view.m_aspectRatX = 2;
    view.reset();
    EXPECT_EQ(view.m_cenX, 0.0);
    EXPECT_EQ(view.m_transLength, 4.0);
    // The scale follows the restored length, 1/4 = 0.25, and does not stay at 0.1.
    EXPECT_EQ(view.m_scale, 0.25);
    EXPECT_EQ(view.m_stepByAuto, 0);
    EXPECT_EQ(view.m_aspectRatX, 2.0);
    EXPECT_EQ(view.m_epsParam.m_mainColour[1], 0.9);

    // Every member survives a write and a read.
    view.m_epsParam.m_orientation = 1;
    view.m_epsParam.m_subLineType = 2;
    view.m_epsParam.m_headerLines[1] = "h2";
    view.m_epsParam.m_date = "01.02.2024";
    const std::string text = write(view);
    Perspect2D back;
    read(back, text);
    // The second view starts from defaults, so a changed value that was written but not read would
    // fall back to its default and make the two texts differ.
    EXPECT_EQ(write(back), text);
}

TEST(AiViewParam3D, DocumentAndDerivedAxes) {
    AiViewParam3D view;
    const std::string text = write(view);
    EXPECT_EQ(text, "<Item>\n"
                    "    <AiViewParam3D glTransLength='1.000000' zNearFar='10.000000' lenSysVec='0.100000'>\n"
                    "        <AiCenPos3D x='0.000000' y='0.000000' z='0.000000'/>\n"
                    "        <AiCamView3DDir0 x='0.000000' y='0.000000' z='1.000000'/>\n"
                    "        <AiCamView3DDir1 x='1.000000' y='0.000000' z='0.000000'/>\n"
                    "        <AiCamView3DDir2 x='0.000000' y='1.000000' z='0.000000'/>\n"
                    "        <Aspect3D aspectRatX='1.000000' aspectRatY='1.000000'/>\n"
                    "        <System Visible='1.000000' Length='0.200000'/>\n"
                    "        <SysNames3D nameX='X' nameY='Y' nameZ='Z'/>\n"
                    "        <LightPos lightAlfDeg='30.000000' lightBetDeg='30.000000'/>\n"
                    "    </AiViewParam3D>\n"
                    "</Item>\n");
    AiViewParam3D back;
    // The default is already 1, so it is cleared first; otherwise the check would pass without the
    // attribute being read. The attribute is written with decimals, '1.000000', and still has to
    // arrive as 1.
    back.m_systemVisible = 0;
    read(back, text);
    EXPECT_EQ(back.m_systemVisible, 1);

    // Directions read back to six decimals and the derived axes follow them.
    view.m_dir[0].set(0.1234567, -0.5, 0.75);
    view.m_dir[1].set(0.3, 0.2, 0.1);
    view.m_dir[2].set(-1, 2, -3);
    view.m_centre.set(10.125, -4, 0.5);
    view.updateAxes();
    read(back, write(view));
    EXPECT_NEAR(back.m_dir[0].x, 0.123457, 1e-12);
    // The nine values are three triples, holding the z, then x, then y components, and each triple
    // runs through m_dir[1], m_dir[2], m_dir[0]. So index 0 is 0.1, the z of m_dir[1], and index 5
    // is the x of m_dir[0]. That one is 0.123457, not 0.1234567, because reading recalculates the
    // axes from the rounded directions.
    const double expected[9] = {0.1, -3, 0.75, 0.3, -1, 0.123457, 0.2, 2, -0.5};
    for (int i = 0; i < 9; ++i)
        EXPECT_NEAR(back.m_axes[i], expected[i], 1e-12) << i;
    expectNear(back.m_centre, 10.125, -4, 0.5);
}

TEST(AiViewParam3D, StandardViewsRollAndReset) {
    // The vectors map to m_dir[1], m_dir[2] and m_dir[0] in that order; toward points from the
    // scene to the viewer.
    struct Case {
        int type;
        AiPoint3D right, up, toward;
    };
    // In each row toward is the cross product right x up. For type 1, (1,0,0) x (0,0,1) =
    // (0,-1,0). Type 5 has a right vector of length 0.1, so its toward vector also has length 0.1:
    // the directions need not be unit vectors.
    const Case cases[] = {
        {0, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {1, {1, 0, 0}, {0, 0, 1}, {0, -1, 0}},
        {2, {0, 1, 0}, {0, 0, 1}, {1, 0, 0}}, {3, {0, 1, 0}, {1, 0, 0}, {0, 0, -1}},
        {4, {0, 0, 1}, {1, 0, 0}, {0, 1, 0}}, {5, {0, 0, 0.1}, {0, 1, 0}, {-0.1, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(aiStandardViewName(c.type));
        AiViewParam3D view;
        view.m_centre.set(1, 2, 3);
        view.m_transLength = 7;
        aiSetStandardView(&view, c.type);
        EXPECT_EQ(view.m_dir[1], c.right);
        EXPECT_EQ(view.m_dir[2], c.up);
        expectNear(view.m_dir[0], c.toward.x, c.toward.y, c.toward.z);
        // Index 2 holds the z of m_dir[0], so this fails if a standard view sets the directions
        // without updating the derived axes.
        EXPECT_EQ(view.m_axes[2], view.m_dir[0].z);
        EXPECT_EQ(view.m_centre, AiPoint3D(1, 2, 3));
        EXPECT_EQ(view.m_transLength, 7.0);
    }
    // Type 1 first gives an up vector that differs from the default (0,1,0). The types on either
    // side of the range 0 to 5 must then leave it alone, and a null view must be accepted.
    AiViewParam3D unchanged;
    aiSetStandardView(&unchanged, 1);
    aiSetStandardView(&unchanged, 6);
    aiSetStandardView(&unchanged, -1);
    aiSetStandardView(nullptr, 0);
    EXPECT_EQ(unchanged.m_dir[2], AiPoint3D(0, 0, 1));

    // "System XZ" rolled by a quarter turn: up becomes +x, right becomes -z.
    AiViewParam3D view;
    aiSetStandardView(&view, AiStandardView_XZ);
    view.roll(3.141592653589793 / 2);
    expectNear(view.m_dir[2], 1, 0, 0);
    expectNear(view.m_dir[1], 0, 0, -1);
    // Rolling turns right and up about the viewing direction, so this vector stays as the standard
    // view set it.
    expectNear(view.m_dir[0], 0, -1, 0);
    EXPECT_NEAR(view.m_axes[0], -1, 1e-12); // d1.z

    // Reset returns the centre, directions, axes, length, depth range and vector length to the
    // values of a fresh view. The aspect ratio, axis name and light angle set here have to survive
    // it.
    view.m_centre.set(5, 5, 5);
    view.m_transLength = 3;
    view.m_zNearFar = 1;
    view.m_lenSysVec = 9;
    view.m_aspectRatY = 2;
    view.m_nameX = "E";
    view.m_lightAlfDeg = 10;
    view.reset();
    AiViewParam3D fresh;
    EXPECT_EQ(view.m_centre, fresh.m_centre);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(view.m_dir[i], fresh.m_dir[i]);
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(view.m_axes[i], fresh.m_axes[i]);
    EXPECT_EQ(view.m_transLength, 1.0);
    EXPECT_EQ(view.m_zNearFar, 10.0);
    EXPECT_EQ(view.m_lenSysVec, 0.1);
    EXPECT_EQ(view.m_aspectRatY, 2.0);
    EXPECT_STREQ(view.m_nameX.text(), "E");
    EXPECT_EQ(view.m_lightAlfDeg, 10.0);
}

TEST(AiViewParam3D, MoveAndRotate) {
    AiViewParam3D view;
    aiSetStandardView(&view, AiStandardView_XZ); // right x, up z, toward -y
    view.m_centre.set(1, 2, 3);
    // The arguments are steps along right and up: (1,2,3) + 2*(1,0,0) - 1*(0,0,1) = (3,2,2).
    view.moveCentre(2, -1);
    expectNear(view.m_centre, 3, 2, 2);
    // A positive distance is subtracted along toward: (3,2,2) - 4*(0,-1,0) = (3,6,2).
    view.moveAlongView(4); // away from the viewer: +y
    expectNear(view.m_centre, 3, 6, 2);

    // A quarter turn towards screen right looks along the former right direction; up stays.
    const double quarter = 3.141592653589793 / 2;
    // Toward takes the former right, and right takes the reversed former toward, (0,1,0).
    view.rotate(quarter, 0);
    expectNear(view.m_dir[0], 1, 0, 0);
    expectNear(view.m_dir[1], 0, 1, 0);
    expectNear(view.m_dir[2], 0, 0, 1);
    // This turn starts from the result of the previous one. Toward takes the former up, (0,0,1),
    // and up takes the reversed former toward, (-1,0,0).
    view.rotate(0, quarter);
    expectNear(view.m_dir[0], 0, 0, 1);
    expectNear(view.m_dir[2], -1, 0, 0);
    EXPECT_NEAR(view.m_axes[2], 1, 1e-12); // derived axes follow: d0.z
}
