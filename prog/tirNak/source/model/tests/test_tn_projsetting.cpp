/*
 * Reads and writes project settings as XML and checks defaults, limits, copying and the shift of
 * coordinates by a basis point. The basis is held twice, as entered texts and as numbers parsed
 * from them; the texts are what is saved, and the numbers are derived again on opening and
 * copying. Subtraction uses the numbers and takes effect only while the basis is switched on. Most
 * checks compare the whole written document or a single field after reading a small XML text.
 */
#include "model/tests/tn_xmltest.h"
#include "model/tn_projsetting.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Reads into a fresh object, so anything absent from the XML shows its default or fallback value.
TNProjSetting readSettings(const std::string& xml) {
    tnxml::Tree doc = tnxml::parse(xml);
    TNProjSetting settings;
    settings.openFromXml(tnxml::first(doc));
    return settings;
}

// Returning the full text lets one comparison cover every field that is written, together with its
// order and layout.
std::string writeSettings(const TNProjSetting& settings) {
    tnxml::Doc doc("ProjSettings");
    settings.saveToXml(doc.element);
    return doc.text();
}

} // namespace

TEST(TNProjSetting, DefaultsAndDocument) {
    TNProjSetting settings;
    // The transfer format does not appear in the written document, so it is checked on the object
    // itself.
    EXPECT_EQ(settings.m_transferFormat.m_decimals, 6);
    EXPECT_EQ(settings.m_transferFormat.m_format, 0);
    EXPECT_EQ(writeSettings(settings),
              "<ProjSettings DecPlacesReport='5' FormatReport='0' FormatAngle='degree' DecPlacesDialogs='5' "
              "FormatDialogs='0'>\n"
              "    <PostFixes>\n"
              "        <Segments Increment='1' Label='_Sub'/>\n"
              "        <SegGroup Increment='0' Label=''/>\n"
              "    </PostFixes>\n"
              "    <Misc NamBriCastSeq='0' NamBriSegment='0' DxfUsePolyLine='1'/>\n"
              "    <BasisXYZ OnInput='0' X='' Y='' Z=''/>\n"
              "    <ReportSettings>\n"
              "        <Params Active='1'/>\n"
              "        <Axis Active='1' Input='1' TangentPolygonePlan='1' AxisElementsPlan='1' "
              "AxisTransPointsPlan='1' TangentPolygoneElev='1' AxisTransPointsElev='1' StationPoints='1' SecAxes='1' "
              "ConjStationPoints='1'/>\n"
              "        <CrossSec Active='1'/>\n"
              "        <Segments Active='1'/>\n"
              "        <SegBlock Active='1'/>\n"
              "        <SegGroup Active='1'/>\n"
              "        <Bridges Active='1' Input='1' ConnectList='1' SegmentList='1' JointList='1' "
              "ReportPoints='1' GlobalItems='1'/>\n"
              "        <Transfer Active='1'/>\n"
              "    </ReportSettings>\n"
              "</ProjSettings>\n");
}

TEST(TNProjSetting, EveryFieldSurvivesSaveAndOpen) {
    TNProjSetting settings;
    // Every value set here differs from its default; otherwise a field lost on saving or opening
    // would go unnoticed. Index 0 is written as "Segments" and index 1 as "SegGroup".
    settings.m_pointLabels.m_label[0] = "_S";
    settings.m_pointLabels.m_increment[0] = 3;
    settings.m_pointLabels.m_label[1] = "_G";
    settings.m_pointLabels.m_increment[1] = 2;
    settings.m_reportFormat = TNNumberFormat(3, 1);
    settings.m_dialogFormat = TNNumberFormat(16, 2);
    settings.m_angleUnit = TNAngleUnit_Gon;
    settings.m_namBriCastSeq = 1;
    settings.m_namBriSegment = 1;
    settings.m_dxfUsePolyLine = 0;
    settings.m_basisText[0] = "1000.5";
    // The blanks belong to the entered text and must survive the round trip, while the parsed
    // number ignores them.
    settings.m_basisText[2] = " -3 ";
    settings.m_basisOnInput = 1;
    settings.m_reportGroups[TNReportGroup_Transfer] = 0;
    settings.m_reportGroups[TNReportGroup_SegBlock] = 0;
    settings.m_axisReportParts[TNAxisReportPart_ConjStationPoints] = 0;
    settings.m_bridgeReportParts[TNBridgeReportPart_JointList] = 0;

    std::string text = writeSettings(settings);
    TNProjSetting back = readSettings(text);
    // Writing the reopened settings must give the same text again, which covers all the saved
    // fields at once. The basis numbers are not in that text and are checked separately.
    EXPECT_EQ(writeSettings(back), text);
    EXPECT_FALSE(back.isReportGroupActive("Transfer"));
    EXPECT_DOUBLE_EQ(back.m_basis[0], 1000.5);
    EXPECT_DOUBLE_EQ(back.m_basis[2], -3.0);
}

TEST(TNProjSetting, ReadingClampsAndDefaults) {
    struct Case {
        const char* title;
        const char* xml;
        int reportDecimals, reportFormat, dialogDecimals, dialogFormat, angleUnit;
    };
    const Case cases[] = {
        {"format 7 reads as 2", "<ProjSettings FormatReport='7'/>", 5, 2, 5, 0, 0},
        {"negative values read as 0", "<ProjSettings DecPlacesDialogs='-3' FormatDialogs='-1'/>", 5, 0, 0, 0, 0},
        {"40 decimals read as 16", "<ProjSettings DecPlacesDialogs='40' DecPlacesReport='17'/>", 16, 0, 16, 0, 0},
        {"angle units", "<ProjSettings FormatAngle='radiant'/>", 5, 0, 5, 0, 2},
        {"unknown angle unit is degree", "<ProjSettings FormatAngle='grad'/>", 5, 0, 5, 0, 0},
    };
    // Decimals are held to 0 through 16 and formats to 0 through 2, so 17 reads as 16 and format 7
    // as 2. A field without an attribute gets its default, 5 decimals or format 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        TNProjSetting s = readSettings(c.xml);
        EXPECT_EQ(s.m_reportFormat.m_decimals, c.reportDecimals);
        EXPECT_EQ(s.m_reportFormat.m_format, c.reportFormat);
        EXPECT_EQ(s.m_dialogFormat.m_decimals, c.dialogDecimals);
        EXPECT_EQ(s.m_dialogFormat.m_format, c.dialogFormat);
        EXPECT_EQ(s.m_angleUnit, c.angleUnit);
    }

    // Without "BasisXYZ" the basis is switched off and its texts emptied.
    tnxml::Tree doc = tnxml::parse("<ProjSettings/>");
    TNProjSetting s;
    // The basis is filled beforehand to show that opening clears old values and does not merely
    // leave a new object empty.
    s.m_basisOnInput = 1;
    s.m_basisText[0] = "5";
    s.openFromXml(tnxml::first(doc));
    EXPECT_EQ(s.m_basisOnInput, 0);
    EXPECT_TRUE(s.m_basisText[0].isEmpty());

    // "PostFixes": an absent label reads empty; an absent kind keeps kind 1's label but not its increment.
    s.m_pointLabels.m_label[1] = "_G";
    s.m_pointLabels.m_increment[1] = 4;
    tnxml::Tree postFixes =
        tnxml::parse("<ProjSettings><PostFixes><Segments Increment='2'/></PostFixes></ProjSettings>");
    s.openFromXml(tnxml::first(postFixes));
    EXPECT_STREQ(s.m_pointLabels.m_label[0].text(), "");
    EXPECT_EQ(s.m_pointLabels.m_increment[0], 2);
    EXPECT_STREQ(s.m_pointLabels.m_label[1].text(), "_G");
    EXPECT_EQ(s.m_pointLabels.m_increment[1], 0);

    // A reset project does not keep a label of the project before.
    s.reset();
    EXPECT_STREQ(s.m_pointLabels.m_label[1].text(), "");
}

TEST(TNProjSetting, Basis) {
    struct Case {
        const char* x;
        const char* y;
        const char* z;
        bool ok;
        double values[3];
    };
    const Case cases[] = {
        {"1000.25", "2e3", "-5", true, {1000.25, 2000.0, -5.0}},
        {"", " ", "7", true, {0.0, 0.0, 7.0}},
        {"12,5", "1", "", false, {0.0, 1.0, 0.0}},
        {"abc", "3", "nan", false, {0.0, 3.0, 0.0}},
        {"1e999", " 4 ", "", false, {0.0, 4.0, 0.0}},
    };
    // A bad coordinate becomes 0 and makes the result false, but the others are still parsed:
    // "abc", "3" gives 0 and 3. The whole text has to be a finite number, so "12,5" does not pass
    // as 12, and "nan" and 1e999 are refused. A blank text counts as a valid 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        TNProjSetting s;
        s.m_basisText[0] = c.x;
        s.m_basisText[1] = c.y;
        s.m_basisText[2] = c.z;
        EXPECT_EQ(s.parseBasis(), c.ok);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(s.m_basis[i], c.values[i]) << i;
    }

    TNProjSetting s;
    s.m_basisText[0] = "10";
    s.m_basisText[1] = "20";
    s.m_basisText[2] = "30";
    // Assigning the texts does not change the numbers; without this call the subtractions below
    // would not use 10, 20 and 30.
    s.parseBasis();
    double x = 15, y = 25, z = 35;
    AiPoint3D p(15, 25, 35);
    s.subtractBasis2D(x, y); // basis off: unchanged
    s.subtractBasis3D(p);
    s.subtractBasisZ(z);
    EXPECT_EQ(x, 15);
    EXPECT_EQ(p, AiPoint3D(15, 25, 35));
    // With the basis on, every coordinate loses its own part: 15 - 10, 25 - 20 and 35 - 30 all
    // give 5.
    s.m_basisOnInput = 1;
    s.subtractBasis2D(x, y);
    s.subtractBasis3D(p);
    s.subtractBasisZ(z);
    EXPECT_EQ(x, 5);
    EXPECT_EQ(y, 5);
    EXPECT_EQ(z, 5);
    EXPECT_EQ(p, AiPoint3D(5, 5, 5));
}

TEST(TNProjSetting, CopyAndReportGroups) {
    TNProjSetting source;
    source.m_basisText[1] = "12";
    // 99 contradicts the text "12" on purpose. A copy that took over the number would show 99;
    // both assignment and copy construction must give 12.
    source.m_basis[1] = 99; // re-parsed on copy
    source.m_reportGroups[TNReportGroup_Axis] = 0;
    source.m_angleUnit = TNAngleUnit_Radiant;
    TNProjSetting copy;
    copy = source;
    EXPECT_EQ(copy.m_basis[1], 12.0);
    EXPECT_EQ(copy.m_angleUnit, TNAngleUnit_Radiant);
    EXPECT_EQ(copy.m_transferFormat.m_decimals, 6);
    TNProjSetting constructed(source);
    EXPECT_EQ(constructed.m_basis[1], 12.0);

    // Groups are looked up by name. Only a known group that is switched off is reported as
    // inactive, so an unknown or null name counts as active.
    EXPECT_FALSE(copy.isReportGroupActive("Axis"));
    EXPECT_TRUE(copy.isReportGroupActive("Params"));
    EXPECT_TRUE(copy.isReportGroupActive("Material")); // no report group: always reported
    EXPECT_TRUE(copy.isReportGroupActive(nullptr));
}
