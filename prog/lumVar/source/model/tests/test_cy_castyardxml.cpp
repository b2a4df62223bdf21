/*
 * Checks the XML readers and writers of the casting-yard model: yard equipment, long-line
 * preparations, reports and settings, segment elements, coordinate systems and the child index.
 * Most tests parse a short text into a tree, hand its top element to a reader and compare the
 * fields. The texts are chosen for what they lack, repeat or get wrong, so the expected values
 * show the defaults and the precedence rules. Two tests also cover the way back, writing a model
 * out and examining or rereading the result. The parsed tree belongs to the returned unique_ptr,
 * so tag pointers are valid while that variable lives.
 */
#include "ai_stringlist.h"
#include "ai_xmldom.h"
#include "ai_xmlwrite.h"
#include "model/cy_castyardxml.h"
#include "model/cy_cumuldata.h"
#include "model/cy_projectxml.h"
#include "model/cy_recordxml.h"
#include "model/cy_segmentxml.h"
#include "model/cy_segstate.h"
#include "model/tests/cy_transfer_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

// The document node of the text; the test fails on text that does not parse.
std::unique_ptr<AIXmlDomTag> parse(const std::string& text) {
    AIStringList lines;
    lines.append(text.c_str(), -1);
    AIStringListCont container(&lines);
    std::unique_ptr<AIXmlDomTag> doc(parseAIXmlDomContainerDefault(&container, nullptr, nullptr));
    // A failed parse is recorded here without ending the test, and the caller still receives the
    // null pointer.
    EXPECT_NE(doc, nullptr) << text;
    return doc;
}

// The parser returns a document node, and the outermost element is its first child. Null passes
// through as null.
AIXmlDomTag* top(const std::unique_ptr<AIXmlDomTag>& doc) {
    return doc ? doc->firstChild : nullptr;
}

std::vector<std::string> childNames(const AIXmlDomTag* tag) {
    std::vector<std::string> names;
    // A null tag gives an empty list, so a missing element shows up as a failed comparison.
    for (const AIXmlDomTag* child = tag ? tag->firstChild : nullptr; child; child = child->nextSibling)
        names.push_back(child->name.text());
    return names;
}

double length(const AiPoint3D& v) {
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

// ---- casting-yard elements --------------------------------------------------------------------------------------

TEST(CastYardXml, MouldsByCountWithGapsAndKinds) {
    // Count says 3, so Mould0 to Mould2 are looked up by the number in their names. Mould1 is
    // absent and Mould3 lies beyond the count. Short and Long carry the same preparation name,
    // XMinus and end system, and differ in LongLineCast, which decides which of these are taken
    // over.
    auto doc = parse("<Y><CastYard Count='3'>"
                     "<Mould0 Name='Short' CurLongLinePrepName='P'><LongLineCast val='0'/><XMinus val='7'/>"
                     "<CCLocSegEndSys><SysPos x='1' y='0' z='0'/></CCLocSegEndSys>"
                     "<SysY x='0' y='2' z='0'/><SysZ x='0' y='0' z='3'/></Mould0>"
                     "<Mould2 Name='Long' CurLongLinePrepName='P'><LongLineCast val='1'/><XMinus val='7'/>"
                     "<VisibleBed val='0'/><CCLocSegEndSys><SysPos x='1' y='0' z='0'/></CCLocSegEndSys>"
                     "<LLSubMouldList><LLSubMould Name='Sub 1'/></LLSubMouldList></Mould2>"
                     "<Mould3 Name='Beyond'/></CastYard></Y>");
    CYCastYardData yard;
    cyReadMouldsXml(yard, top(doc)->firstChild, 1);
    ASSERT_EQ(yard.m_moulds.count(), 3);
    const CYMould& shortLine = yard.m_moulds.first()->item;
    EXPECT_STREQ(shortLine.m_name.text(), "Short");
    EXPECT_EQ(shortLine.m_visibleBed, 1) << "a mould element without VisibleBed shows its bed";
    // With LongLineCast 0 the preparation name and XMinus in the text are passed over, and the end
    // system is read. For the long-line mould below it is the other way round.
    EXPECT_STREQ(shortLine.m_curLongLinePrepName.text(), "");
    EXPECT_EQ(shortLine.m_xMinus, 0.0);
    EXPECT_EQ(shortLine.m_ccLocSegEndSys.origin.x, 1.0);
    // SysY is written with length 2 and comes out with length 1.
    EXPECT_NEAR(length(shortLine.m_bhSys.dirY), 1.0, 1e-12) << "mould systems are normalised";
    // The missing Mould1 still takes its place in the list, so that list position and mould number
    // stay in step.
    const CYMould& gap = yard.m_moulds.first()->next->item;
    EXPECT_STREQ(gap.m_name.text(), "unknown");
    EXPECT_EQ(gap.m_visibleBed, 0) << "a counted mould without element keeps the constructor's values";
    const CYMould& longLine = yard.m_moulds.last()->item;
    EXPECT_STREQ(longLine.m_curLongLinePrepName.text(), "P");
    EXPECT_EQ(longLine.m_xMinus, 7.0);
    EXPECT_EQ(longLine.m_ccLocSegEndSys.origin.x, 0.0);
    EXPECT_EQ(longLine.m_subMoulds.count(), 1);

    // The last argument switches the sub-moulds: with 1 the long-line mould got its one sub-mould,
    // with 0 the same text gives none.
    CYCastYardData withoutSubs;
    cyReadMouldsXml(withoutSubs, top(doc)->firstChild, 0);
    EXPECT_EQ(withoutSubs.m_moulds.last()->item.m_subMoulds.count(), 0);
}

TEST(CastYardXml, CountsAboveTheCeilingRefuseNamingTheElement) {
    // Each text holds one of the three counted elements, with a count above what its reader
    // accepts; 10001 is already too many.
    const char* const texts[] = {"<CastYard Count='10001'/>", "<JointBulkhead Count='2000000000'/>",
                                 "<SurveyStation Count='10001'/>"};
    for (const char* text : texts) {
        auto doc = parse(text);
        CYCastYardData yard;
        try {
            // A reader receives the tag if the name is its own, and null otherwise. Null must
            // leave the yard unchanged, so the exception comes from the reader that matches.
            cyReadMouldsXml(yard, top(doc)->name == "CastYard" ? top(doc) : nullptr, 1);
            cyReadJointBulkheadsXml(yard, top(doc)->name == "JointBulkhead" ? top(doc) : nullptr);
            cyReadSurveyStationsXml(yard, top(doc)->name == "SurveyStation" ? top(doc) : nullptr);
            ADD_FAILURE() << text;
        } catch (const AIStringException& e) {
            // The message has to contain the element name, so that a user can find the bad count
            // in the file.
            EXPECT_NE(std::string(e.getMessage()).find(top(doc)->name.text()), std::string::npos) << e.getMessage();
        }
        // The count is refused before anything is appended, which leaves the three lists empty.
        EXPECT_EQ(yard.m_moulds.count() + yard.m_jointBulkheads.count() + yard.m_surveyStations.count(), 0);
    }
    // A negative count is no error: it reads as an empty list.
    auto negative = parse("<CastYard Count='-4'/>");
    CYCastYardData yard;
    cyReadMouldsXml(yard, top(negative), 1);
    EXPECT_EQ(yard.m_moulds.count(), 0);
}

TEST(CastYardXml, BulkheadsStationsPipesAndCrews) {
    // The text mixes incomplete and doubtful entries: a rotation type that doesn't exist, a
    // station axis of length 2, two pipes named A, a pipe without Len2 and a crew without
    // attributes.
    auto doc = parse("<Y><JointBulkhead Count='1'><Joint0 Name='J' FixedSys='GlobZ' SegName='S1' SegDir='1'>"
                     "<JointBHAlign RotType='Twist' TransActive='1' Y='0.5'/><JointBHPoint Name='P' x='1'/>"
                     "</Joint0></JointBulkhead>"
                     "<SurveyStation Count='1'><SurveyStation0 Name='ST'><SysY x='0' y='2' z='0'/>"
                     "</SurveyStation0></SurveyStation>"
                     "<GuidePipes><GuidePipeItem Name='A' Len1='2' Len2='3'/><GuidePipeItem Name='A' Len1='9'/>"
                     "<GuidePipeItem Name='B' Len1='4'/></GuidePipes>"
                     "<CastCrews><CastCrew Name='C1' Leader='L'/><CastCrew/></CastCrews></Y>");
    CYCumulData model;
    model.openCastYardXml(top(doc));
    const CYJointBulkhead& joint = model.m_castYard.m_jointBulkheads.first()->item;
    EXPECT_EQ(joint.m_fixedSys, CYFixedSys_GlobZ);
    EXPECT_EQ(joint.m_bulkheadBySeg.m_segDir, 1);
    EXPECT_EQ(joint.m_bulkheadBySeg.m_jointBHAlign.m_rotType, CYJointBHRotType_None) << "unknown texts read None";
    EXPECT_EQ(joint.m_bulkheadBySeg.m_jointBHAlign.m_transActive, 1);
    EXPECT_EQ(joint.m_points.count(), 1);
    // Moulds are normalised on reading but stations are not, so the 2.0 survives here.
    EXPECT_EQ(model.m_castYard.m_surveyStations.first()->item.m_sys.dirY.y, 2.0)
        << "a station system stays as it stands";
    ASSERT_EQ(model.m_castYard.m_guidePipes.count(), 2);
    EXPECT_EQ(model.m_castYard.m_guidePipes.first()->item.m_len1, 2.0) << "the first of equal names wins";
    // Pipe B has no Len2 and gets the default 1.0. The second A, with Len1 9, has been dropped,
    // which leaves two pipes out of three elements.
    EXPECT_EQ(model.m_castYard.m_guidePipes.last()->item.m_len2, 1.0);
    // A crew without a name is kept with an empty one, unlike a pipe that repeats a name.
    ASSERT_EQ(model.m_castYard.m_castCrews.count(), 2);
    EXPECT_STREQ(model.m_castYard.m_castCrews.last()->item.m_name.text(), "");
}

TEST(CastYardXml, LongLinePreparationsAndBridgeItems) {
    // The items belong to the bridges by order. B1 fits the first bridge, while Other meets B2, so
    // that item is logged and its preparation Q is not read.
    auto doc = parse("<BridgeCastSeqLL><BridgeCastSeqLLItem Name='B1'><LongLinePrepItem Name='P' MouldName='LL'>"
                     "<CastInfoLLItem Name='up'> 7 8 x 9 </CastInfoLLItem>"
                     "<CastInfoLLItem Name='down' IsMatchBoth='1'>9 8 </CastInfoLLItem>"
                     "<NamedBHAlign Name='A1'><JointBHAlign RotType='Rotate'/></NamedBHAlign>"
                     "</LongLinePrepItem></BridgeCastSeqLLItem>"
                     "<BridgeCastSeqLLItem Name='Other'><LongLinePrepItem Name='Q'/></BridgeCastSeqLLItem>"
                     "</BridgeCastSeqLL>");
    CYTransferFixture transfer;
    transfer.addBridge("B1");
    transfer.addSegment("S0", 0.0, 3.0);
    transfer.addBridge("B2");
    transfer.addSegment("T0", 0.0, 3.0);
    CYCumulData model;
    ASSERT_EQ(model.getSegFromTransferFile(transfer.root()), 0);
    BridgeInfo& second = model.m_bridges.last()->item;
    // Marks the second bridge, to show that a refused item leaves the preparations already there
    // in place.
    second.m_longLinePreps.appendNew()->m_name = "kept";
    // The capture has to exist before the read, or the message about the wrong name would be
    // missed.
    CYTestLogCapture log;
    model.openLongLineCastSeq(top(doc));
    EXPECT_TRUE(log.contains("CYCumulData::openLongLineCastSeq aiName(Other) != itBridgeInfo->m_item.m_name (B2)"));
    const BridgeInfo& first = model.m_bridges.first()->item;
    ASSERT_EQ(first.m_longLinePreps.count(), 1);
    const CYLongLinePrep& prep = first.m_longLinePreps.first()->item;
    ASSERT_EQ(prep.m_sequences.count(), 2);
    // The word x is no number and is skipped, while the 9 after it is still read.
    EXPECT_EQ(cyTestInts(prep.m_sequences.first()->item.m_indexList), (std::vector<int>{7, 8, 9}));
    EXPECT_EQ(prep.m_sequences.first()->item.m_isCastUp, 1);
    // The direction isn't in the text but comes from the positions: 7, 8, 9 rises and is cast up,
    // 9, 8 falls and is cast down.
    EXPECT_EQ(prep.m_sequences.last()->item.m_isCastUp, 0);
    EXPECT_EQ(prep.m_sequences.last()->item.m_isMatchBoth, 1);
    EXPECT_EQ(prep.m_namedAligns.first()->item.m_align.m_rotType, CYJointBHRotType_Rotate);
    EXPECT_EQ(prep.m_sysCastYardAtSegSt.dirY.y, 0.0) << "a preparation without system is all zero";
    ASSERT_EQ(second.m_longLinePreps.count(), 1);
    EXPECT_STREQ(second.m_longLinePreps.first()->item.m_name.text(), "kept");

    AIXmlDomTag out;
    model.writeLongLineCastSeq(&out);
    AIXmlDomTag* item = out.findChildTag("BridgeCastSeqLLItem", nullptr)->findChildTag("LongLinePrepItem", nullptr);
    AIString words;
    item->findChildTag("CastInfoLLItem", nullptr)->getText(words);
    // Writing uses the numbers that were read, so the x and the outer blanks of the source are
    // gone.
    EXPECT_STREQ(words.text(), "7 8 9");
    // The system element is written even though the source had none; its values are the zeros
    // checked above.
    EXPECT_EQ(childNames(item),
              (std::vector<std::string>{"sysCastYardAtSegSt", "CastInfoLLItem", "CastInfoLLItem", "NamedBHAlign"}));
}

// ---- report and settings elements -------------------------------------------------------------------------------

TEST(ReportXml, TableInfoTolerancesAndDumpSettings) {
    CYReportTable table;
    table.resize(2, 3);
    // Row 1 and column 2 are the last cell of two rows and three columns, so the text must end up
    // in R1C2, the last child of Data. Empty cells are written as well.
    table.setCellText(1, 2, "x");
    AIXmlDomTag data;
    table.writeXml(data.addChildTag("TableData", nullptr));
    const AIXmlDomTag* tag = data.firstChild;
    EXPECT_EQ(childNames(tag), (std::vector<std::string>{"Header", "ColWidth", "Data"}));
    EXPECT_EQ(childNames(tag->findChildTag("Header", nullptr)), (std::vector<std::string>{"C0", "C1", "C2"}));
    EXPECT_EQ(childNames(tag->findChildTag("Data", nullptr)),
              (std::vector<std::string>{"R0C0", "R0C1", "R0C2", "R1C0", "R1C1", "R1C2"}));
    EXPECT_STREQ(tag->findChildTag("Data", nullptr)->lastChild->getAttribute("Val"), "x");

    auto info = parse("<S><ReportInfo TimeStamp='t' Temperature='12.5'><SurvTeam Name='T'/></ReportInfo></S>");
    CYReportInfo record;
    // The old values show the two rules for missing parts: an absent text attribute clears its
    // field, an absent child element leaves its record alone.
    record.m_comment = "old";
    record.m_castCrew.m_name = "crew";
    record.readXml(top(info));
    EXPECT_STREQ(record.m_timeStamp.text(), "t");
    EXPECT_EQ(record.m_temperature, 12.5);
    // Humidity is missing in the text and falls back to its default, not to zero.
    EXPECT_EQ(record.m_humidity, kCyDefaultHumidity);
    EXPECT_STREQ(record.m_comment.text(), "") << "absent texts become empty";
    EXPECT_STREQ(record.m_castCrew.m_name.text(), "crew") << "no CastCrew child: kept";
    EXPECT_STREQ(record.m_survTeam.m_name.text(), "T");

    double values[kCyAlertToleranceCount];
    // The reader overwrites the tolerances it finds and leaves the others as they are, so the
    // caller fills in the defaults first. The second array keeps them for the comparison.
    cyDefaultAlertTolerances(values);
    double before[kCyAlertToleranceCount];
    cyDefaultAlertTolerances(before);
    auto alert = parse("<CYSettings><AlertLevel FactorWarn='0.25'/></CYSettings>");
    cyReadAlertTolerancesXml(values, top(alert));
    EXPECT_EQ(values[CYAlert_FactorWarn], 0.25);
    for (int i = 1; i < kCyAlertToleranceCount; ++i)
        EXPECT_EQ(values[i], before[i]) << i;

    CYSettings settings;
    AIXmlDomTag dump;
    settings.writeDumpXml(dump.addChildTag("CYSettings", nullptr));
    // The dump is a fixed short form: four attributes and AlertLevel with seven named children,
    // compared in the order they are written.
    EXPECT_EQ(dump.firstChild->attributes.getCount(), 4);
    EXPECT_EQ(childNames(dump.firstChild), (std::vector<std::string>{"AlertLevel"}));
    EXPECT_EQ(childNames(dump.firstChild->firstChild),
              (std::vector<std::string>{"ValOI", "DiscrMould", "RigidMould", "DiscrSecConj", "RigidSecConj",
                                        "BaseMatch", "GlobalPos"}));
}

// ---- segment element --------------------------------------------------------------------------------------------

struct SegmentCase {
    const char* name;
    const char* xml;
    int state;
    int pageCount;
    const char* surveName;
};

TEST(SegmentXml, StatesOlderCodesAndNames) {
    // State 1 depends on the sheet: with Val 1 it becomes AlignMould and the page is read, without
    // Val it becomes SettingOutConf and the page is left out. The old text PrepToCast also means
    // AlignMould, and unknown text falls back to CastingCurve. Of five pages four are kept.
    const SegmentCase cases[] = {
        {"state 1 with Val 1: older prepared sheet",
         "<FinSeg1 State='1'><PrepToCast Val='1'><AiPDPage/></PrepToCast>"
         "</FinSeg1>",
         FinSegState_AlignMould, 1, "Casting Yard"},
        {"state 1 without Val", "<FinSeg1 State='1'><PrepToCast><AiPDPage/></PrepToCast></FinSeg1>",
         FinSegState_SettingOutConf, 0, "Casting Yard"},
        {"older code 2", "<FinSeg1 State='2' SurveName='Eye'/>", FinSegState_AsCast, 0, "Casting Yard"},
        {"older PrepToCast", "<FinSeg1 State='PrepToCast' SurveName='ST'/>", FinSegState_AlignMould, 0, "ST"},
        {"unknown text", "<FinSeg1 State='Cooking'/>", FinSegState_CastingCurve, 0, "Casting Yard"},
        {"five pages",
         "<FinSeg1 State='AlignMould'><PrepToCast><AiPDPage/><AiPDPage/><AiPDPage/><AiPDPage/>"
         "<AiPDPage/></PrepToCast></FinSeg1>",
         FinSegState_AlignMould, 4, "Casting Yard"},
    };
    for (const SegmentCase& c : cases) {
        auto doc = parse(c.xml);
        CYCumulData model;
        // A new segment per case, so that state and pages can't carry over. The last argument is
        // the segment index, which gives the default name Seg.1.
        FinSegment seg(3.0, 1, 1);
        seg.m_type = FinSegType_BuiltUp;
        seg.readXml(top(doc), model);
        EXPECT_EQ(seg.m_state, c.state) << c.name;
        EXPECT_EQ(seg.m_prepToCast.m_pageCount, c.pageCount) << c.name;
        EXPECT_STREQ(seg.m_surveName.text(), c.surveName) << c.name;
        // None of the texts names a mould or a joint bulkhead, so these defaults must hold in each
        // case.
        EXPECT_STREQ(seg.m_mouldName.text(), "Local") << c.name;
        EXPECT_STREQ(seg.m_jointBHName.text(), "Primitive") << c.name;
        EXPECT_STREQ(seg.m_name.text(), "Seg.1") << c.name;
    }
}

TEST(SegmentXml, BaseTypesSheetCellsAndMeasuredPoints) {
    auto doc =
        parse("<FinSeg1 Name='S' State='AsCast' Type='BaseUp'>"
              "<PrepToCast><StringTable><ItemTxt Row='1' Col='0' Txt='first'/>"
              "<ItemTxt Row='1' Col='0' Txt='second'/></StringTable></PrepToCast>"
              "<FinSegSub0><ControlPoint3D Name='A' SegPos='0' PosRealSkipped='1'><PosReal x='5'/></ControlPoint3D>"
              "<ControlPoint3D Name='Ghost' SegPos='0'><PosReal x='9'/></ControlPoint3D></FinSegSub0>"
              "</FinSeg1>");
    CYCumulData model;
    FinSegment seg(3.0, 1, 1);
    seg.m_type = FinSegType_BaseUp;
    // The point A has to exist before readXml, because measured values are matched by name to
    // points already there. Ghost finds no partner and is dropped.
    seg.sub(0).m_cps.appendNew()->m_name = "A";
    seg.readXml(top(doc), model);
    const ControlPoint3D* cp = &seg.sub(0).m_cps.first()->item;
    // The element has no entry for the fixing, so the value follows from the segment type BaseUp.
    EXPECT_EQ(seg.m_baseFixedType, CYBaseFixedType_UpAlign);
    // Both entries address row 1, column 0: the first one stays and the second is ignored.
    ASSERT_EQ(seg.m_prepToCast.m_cells.count, 1);
    EXPECT_STREQ(seg.m_prepToCast.m_cells.getObjectByLabel(RowCol(1, 0))->text(), "first");
    EXPECT_EQ(seg.sub(0).m_cps.count(), 1) << "measured points without a record are dropped";
    EXPECT_EQ(cp->m_posReal.x, 5.0);
    EXPECT_EQ(cp->m_posRealSkipped, 1);
}

TEST(SegmentXml, SettingOutConfWritesNoCastDataAndReadsBack) {
    FinSegment seg(3.0, 1, 4);
    seg.m_name = "S";
    seg.m_state = FinSegState_SettingOutConf;
    seg.m_type = FinSegType_BuiltDown;
    // The page count and the survey are set so that there is something the writer has to leave out
    // in this state.
    seg.m_prepToCast.m_pageCount = 1;
    seg.m_segSurveys.appendNew()->m_name = "kept in memory only";
    AIStringList lines;
    {
        AIStringListSink sink(&lines);
        AIXmlStreamWriter xml(sink);
        cyWriteFinSegXml(seg, xml);
    }
    AIStringListCont container(&lines);
    std::unique_ptr<AIXmlDomTag> parent(parseAIXmlDomContainer(&container, nullptr, nullptr, nullptr));
    ASSERT_TRUE(parent);
    const AIXmlDomTag* tag = parent->firstChild;
    // The tag name carries the index 4 from the constructor.
    EXPECT_STREQ(tag->name.text(), "FinSeg4");
    // PrepToCast itself is still written, but empty, while the elements in the list below are
    // absent altogether.
    EXPECT_EQ(tag->findChildTag("PrepToCast", nullptr)->firstChild, nullptr);
    for (const char* name : {"FinSegSub0", "SegSurveyData", "PreCastSegSurveyData", "TapeMeasItemList", "ReportInfo"})
        EXPECT_EQ(tag->findChildTag(name, nullptr), nullptr) << name;
    CYCumulData model;
    FinSegment back(3.0, 1, 4);
    back.m_type = FinSegType_BuiltDown;
    back.readXml(tag, model);
    EXPECT_EQ(back.m_state, FinSegState_SettingOutConf);
    EXPECT_EQ(back.m_segSurveys.count(), 0);
}

TEST(SegmentXml, TargetLinesOfOlderFiles) {
    struct Case {
        AiPoint3D precamber;
    };
    // These texts hold an ideal point and a precamber but no combined position, so the reader has
    // to work out m_posIdeal1PC. A zero precamber must give back the ideal point itself.
    for (const AiPoint3D& pc : {AiPoint3D(0.0, 0.0, 0.0), AiPoint3D(0.01, -0.02, 0.03)}) {
        char text[400];
        // The precambers have two decimals at most, so the six that %lf prints lose nothing and
        // the tight tolerance below holds.
        std::snprintf(text, sizeof(text),
                      "<FinSeg1><CpPosTargLinesAll><CpPosTargLines Name='T'><PosIdeal1 x='1' y='2' z='3'/>"
                      "<Precamber1 x='%lf' y='%lf' z='%lf'/></CpPosTargLines></CpPosTargLinesAll></FinSeg1>",
                      pc.x, pc.y, pc.z);
        auto doc = parse(text);
        CYCumulData model;
        FinSegment seg(3.0, 1, 1);
        seg.m_sysCastCC.origin = AiPoint3D(10.0, 0.0, 0.0);
        // The local y axis points along negative global x, which makes a mix-up of local and
        // global precamber visible.
        seg.m_sysCastCC.dirY = AiPoint3D(-1.0, 0.0, 0.0);
        seg.m_sysCastCC.dirZ = AiPoint3D(0.0, 0.0, 1.0);
        seg.readXml(top(doc), model);
        ASSERT_EQ(seg.m_cpPosTargLinesAll.count(), 1);
        const CpPosTargLines& line = seg.m_cpPosTargLinesAll.first()->item;
        const AiPoint3D global = cpLocalToGlobal(AiPoint3D(1.0, 2.0, 3.0), seg.m_sysCastCC);
        // The precamber is added in global axes, between the two conversions. With 0.01 in global
        // x the local y drops from 2.0 to 1.99; added locally, it would have changed x instead.
        const AiPoint3D expected =
            cpGlobalToLocal(AiPoint3D(global.x + pc.x, global.y + pc.y, global.z + pc.z), seg.m_sysCastCC);
        EXPECT_NEAR(line.m_posIdeal1PC.x, expected.x, 1e-12);
        EXPECT_NEAR(line.m_posIdeal1PC.y, expected.y, 1e-12);
        EXPECT_NEAR(line.m_posIdeal1PC.z, expected.z, 1e-12);
        // Compares the zero case with plain numbers as well, so this check doesn't depend on the
        // conversion functions used for the expected value.
        if (pc.x == 0.0) {
            EXPECT_NEAR(line.m_posIdeal1PC.x, 1.0, 1e-12);
            EXPECT_NEAR(line.m_posIdeal1PC.y, 2.0, 1e-12);
        }
    }
}

TEST(RecordXml, ReadSystemsDoNotDriftButBadOnesAreNormalised) {
    CPLocSystem3D sys;
    // Rounded to six decimals, the length is about 0.999999975, not exactly 1. Such a system must
    // come back unchanged to the last bit, hence EXPECT_EQ; otherwise repeated reading and writing
    // could shift the values a little each time.
    sys.dirY = AiPoint3D(0.0, 0.999762, 0.021815); // as written: orthonormal to the last decimal
    sys.dirZ = AiPoint3D(0.0, -0.021815, 0.999762);
    const CPLocSystem3D asWritten = sys;
    cyOrthonormalizeRead(sys);
    EXPECT_EQ(sys.dirY.y, asWritten.dirY.y);
    EXPECT_EQ(sys.dirZ.z, asWritten.dirZ.z);
    // A length of 2 is far beyond rounding, so this system is corrected.
    sys.dirY = AiPoint3D(0.0, 2.0, 0.0);
    cyOrthonormalizeRead(sys);
    EXPECT_NEAR(length(sys.dirY), 1.0, 1e-12);
}

} // namespace

// Readers ask the index for children by name: the first of a repeated name, null for an absent one, names that differ
// only after a common start kept apart, text between the elements not taken for a child.
TEST(CyXmlChildIndex, FindsTheFirstChildOfEachName) {
    const std::unique_ptr<AIXmlDomTag> doc =
        parse("<Seg><B n=\"1\"/>text<A n=\"2\"/><B n=\"3\"/><AB n=\"4\"/><A n=\"5\"/></Seg>");
    const CYXmlChildIndex children(top(doc));
    const struct {
        const char* name;
        const char* n; // null: no such child
    } cases[] = {{"A", "2"}, {"B", "1"}, {"AB", "4"}, {"ABC", nullptr}, {"", nullptr}, {"Seg", nullptr}};
    // Seg is the parent's own name and so is no child of it. For absent names both sides are null,
    // which EXPECT_STREQ takes as equal.
    for (const auto& c : cases) {
        const AIXmlDomTag* found = children.find(c.name);
        EXPECT_STREQ(found ? found->getAttribute("n") : nullptr, c.n) << c.name;
    }
    // Both forms of the name must lead to the same tag, so the pointers are compared and not the
    // contents.
    EXPECT_EQ(children.find(std::string("AB")), children.find("AB"));
    // An index over a null tag is valid and empty, so a reader can search below a missing element
    // without a check of its own.
    EXPECT_EQ(CYXmlChildIndex(nullptr).find("A"), nullptr);
}
