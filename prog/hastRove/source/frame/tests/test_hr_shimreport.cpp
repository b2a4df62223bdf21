// The shimming report's pages: which joint sides are reported for all and for current shims, the table texts and
// the sketch's mapping onto the page, and a face without extent giving the table alone.
#include "ai_report.h"
#include "frame/hr_shimreport.h"
#include "model/hr_data.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Five segments of 10 m from station 100; joints 0..3; one build step per entry of stages.
AComponent* addComponent(HrvData& model, const char* name, std::vector<std::pair<int, int>> stages,
                         std::vector<int> activeJoints) {
    auto compo = std::make_unique<AComponent>();
    compo->Name = name;
    compo->setSegmentCount(5);
    for (int i = 0; i < 5; ++i) {
        HRSegment* seg = compo->segment(i);
        seg->Name = (std::string("S") + std::to_string(i)).c_str();
        // Each segment starts where the one before it ends: S2 runs from 120 to 130, which gives
        // the station 120.0 in the page texts below.
        seg->StationSt = 100 + 10 * i;
        seg->StationEn = 110 + 10 * i;
    }
    // Joint j lies between segments j and j + 1, so five segments have the joints 0 to 3.
    for (int j : activeJoints)
        compo->joint(j)->Active = 1;
    // A build step covers the segments from SegA to SegB, both included; equal numbers stand for a
    // single segment.
    for (const auto& stage : stages) {
        HRBuildStep step;
        step.SegA = stage.first;
        step.SegB = stage.second;
        compo->BuildSteps.push_back(step);
    }
    // The model takes ownership, so the returned pointer is good only while the model lives.
    return model.addComponent(std::move(compo));
}

// One component and the pages expected of it: "all" for hrShimPages with true, "current" with
// false, which also depends on the state and on the build step that currSeqNo picks.
struct PageCase {
    const char* name;
    std::vector<std::pair<int, int>> stages;
    std::vector<int> active;
    int state;
    int currSeqNo;
    std::vector<HRShimPageRef> all;
    std::vector<HRShimPageRef> current;
};

// Writes each page as segment/side@joint, so {0, 3, 0, 2} becomes "3/0@2", side 0 being the left
// and 1 the right. Comparing these texts checks the order of the pages too, and a failure can be
// read. The first number of a page is left out and so not compared.
std::string describe(const std::vector<HRShimPageRef>& pages) {
    std::string text;
    for (const HRShimPageRef& p : pages)
        text += std::to_string(p.segment) + "/" + std::to_string(p.side) + "@" + std::to_string(p.joint) + " ";
    return text;
}

TEST(HRShimReportTest, JointSidesReported) {
    // For all shims the first stage decides: a joint to its left is reported on the left side of
    // the segment after it, a joint to its right on the right side of the segment before it, and a
    // joint inside it not at all. With {1, 2} first, joint 0 gives 1/0@0, joint 1 nothing and
    // joint 2 gives 2/1@2. Current shims are the two outer sides of the current step: {3, 3} gives
    // 3/0@2 and 3/1@3.
    const PageCase cases[] = {
        {"first stage in the middle: joints outside it",
         {{1, 2}, {3, 3}},
         {0, 1, 2, 3},
         HRState_Action,
         1,
         {{0, 1, 0, 0}, {0, 2, 1, 2}, {0, 3, 1, 3}},
         {{0, 3, 0, 2}, {0, 3, 1, 3}}},
        {"only joints inside the first stage", {{0, 4}}, {0, 1, 2, 3}, HRState_Action, 0, {}, {}},
        {"stage at segment 0 has no left page, at the last no right page",
         {{2, 2}, {0, 0}, {4, 4}},
         {0, 1, 2, 3},
         HRState_Action,
         2,
         {{0, 1, 0, 0}, {0, 2, 0, 1}, {0, 2, 1, 2}, {0, 3, 1, 3}},
         {{0, 4, 0, 3}}},
        {"not in the Action state: no current shims",
         {{1, 1}},
         {0, 2},
         HRState_ConstrSeq,
         0,
         {{0, 1, 0, 0}, {0, 2, 1, 2}},
         {}},
        {"inactive joints", {{1, 1}, {2, 2}}, {}, HRState_Action, 1, {}, {}},
        {"build step out of range", {{1, 1}}, {1}, HRState_Action, 5, {{0, 1, 1, 1}}, {}},
        {"no build steps", {}, {0, 1}, HRState_Action, 0, {}, {}},
    };
    for (const PageCase& c : cases) {
        SCOPED_TRACE(c.name);
        HrvData model;
        AComponent* compo = addComponent(model, "C", c.stages, c.active);
        compo->State = c.state;
        compo->CurrSeqNo = c.currSeqNo;
        EXPECT_EQ(describe(hrShimPages(model, true)), describe(c.all));
        EXPECT_EQ(describe(hrShimPages(model, false)), describe(c.current));
    }
}

// Reads the first text group only, which is the table; the labels of the sketch come in a later
// group. A page without texts gives an empty list, so a check for a text fails instead of reading
// a missing group.
std::vector<std::string> cellTexts(const AiPrintPage& page) {
    std::vector<std::string> texts;
    if (page.m_textJunks.count() > 0)
        for (const AiPrintText& text : page.m_textJunks.first()->item.m_texts)
            texts.push_back(text.m_text.text());
    return texts;
}

bool hasText(const std::vector<std::string>& texts, const std::string& want) {
    for (const std::string& text : texts)
        if (text == want)
            return true;
    return false;
}

// Segment 2 of component "C" with a SetOut state whose start face spans y -2..2, z -1..1.
HRSegState* addSetOut(AComponent* compo, int segment) {
    HRSegState* setOut = compo->segment(segment)->createSegState("SetOut");
    setOut->SysStart = CPLocSystem3D();
    setOut->SysEnd = CPLocSystem3D();
    HRSubSegment sub;
    sub.StationSt = compo->segment(segment)->StationSt;
    sub.StationEn = compo->segment(segment)->StationEn;
    // The three lines start at the corners (-2, -1), (2, 1) and (-2, 1) in y and z, so the start
    // face is 4 wide and 2 high. Their other ends, at x 10, form the end face.
    sub.Boundaries.push_back({{AiPoint3D(0, -2, -1), AiPoint3D(10, -2, -1)},
                              {AiPoint3D(0, 2, 1), AiPoint3D(10, 2, 1)},
                              {AiPoint3D(0, -2, 1), AiPoint3D(10, -2, 1)}});
    setOut->Outlines.push_back(sub);
    HRSegPoint near;
    near.Name = "P1";
    near.Pos = AiPoint3D(0, 1, 0.5);
    // Both points have the same position and differ only in station: 0.05 from the face is near
    // enough to be drawn, 0.2 is not.
    near.Station = sub.StationSt + 0.05;
    HRSegPoint far = near;
    far.Name = "P2";
    far.Station = sub.StationSt + 0.2;
    setOut->Points = {near, far};
    return setOut;
}

TEST(HRShimReportTest, PageTableAndSketch) {
    HrvData model;
    AComponent* compo = addComponent(model, "C", {{0, 0}}, {1});
    addSetOut(compo, 2);
    HRShimDef& shim = *compo->joint(1);
    // With 1 the shim sits on the segment the page is written for, here S2; with 0 it sits on the
    // neighbour, as a later test shows.
    shim.ShimOnSegNewOrBridge = 1;
    shim.Shims[0].CpName = "Ref1";
    shim.Shims[0].Pos = AiPoint3D(0.0125, 0.5, -0.25);
    for (int direction : {0, 1}) {
        SCOPED_TRACE(direction);
        shim.ViewDirection = direction;
        AiPrintPage page;
        hrWriteShimPage(model, *compo, &page, shim, 2, 0);
        EXPECT_STREQ(page.m_header.text(), "'C' Left hand side, Station 120.0");
        const std::vector<std::string> texts = cellTexts(page);
        EXPECT_TRUE(hasText(texts, "SHIMMING at station 120.0 of seg. 'S2' to 'S1' of component 'C'"));
        EXPECT_TRUE(hasText(texts, "UNIT [m]"));
        EXPECT_TRUE(hasText(texts, "Shim on seg. 'S2'"));
        EXPECT_TRUE(hasText(texts, "Ref1"));
        // The expected text comes from the model's own formatting, so the check holds whatever
        // number of decimals the settings use.
        EXPECT_TRUE(hasText(texts, model.Settings.formatLength(0.0125).text()));
        EXPECT_TRUE(hasText(texts, direction ? "Reverse view direction" : "Regular view direction"));
        // 10 row edges, 7 column edges and the doubled frame.
        EXPECT_EQ(page.m_lines.count(), 10 + 7 + 8);

        // f = min(630 / 4, 700 / 2) = 157.5: local (1, 0.5) lands at (542, 572), mirrored at x 228; P2 is off the face.
        ASSERT_EQ(page.m_ellipseGroups.count(), 1);
        const AiPrintEllipseGroup& circles = page.m_ellipseGroups.first()->item;
        ASSERT_EQ(circles.m_ellipses.count(), 1);
        const AiPrintEllipse& circle = circles.m_ellipses.first()->item;
        // The sketch is centred at (385, 650) and an offset loses its fraction before it is added:
        // 1 x 157.5 gives 157 and x 542, or 228 when mirrored; 0.5 x 157.5 = 78.75 gives 78 and y
        // 572, as y grows downwards on the page. The circle's box starts 3 before its centre and
        // is 3 + 1 + 3 = 7 wide.
        EXPECT_EQ(circle.m_x + 3, direction ? 228 : 542);
        EXPECT_EQ(circle.m_y + 3, 572);
        EXPECT_EQ(circle.m_width, 7);
        ASSERT_EQ(page.m_textJunks.count(), 2);
        const AiPrintTextJunk& sketchTexts = page.m_textJunks.last()->item;
        EXPECT_STREQ(sketchTexts.m_texts.first()->item.m_text.text(), "P1");
        EXPECT_EQ(sketchTexts.m_texts.first()->item.m_x, (direction ? 228 : 542) - 70);
        // The outline in black width 1, then the two axes of SegSys in green and blue, width 3.
        ASSERT_EQ(page.m_penGroups.count(), 3);
        const AiPrintPenGroup& outline = page.m_penGroups.first()->item;
        EXPECT_EQ(outline.m_width, 1.0);
        EXPECT_EQ(sketchTexts.m_texts.last()->item.m_text, AIString("SegSys"));
        ASSERT_EQ(outline.m_polylines.count(), 1);
        const AiPrintIntPoint& first = outline.m_polylines.first()->item.first()->item;
        // The first corner, local (-2, -1): 2 x 157.5 = 315 to the side and 157 down. Reversing
        // the view changes the sign of x only.
        EXPECT_EQ(first.m_x, direction ? 385 + 315 : 385 - 315);
        EXPECT_EQ(first.m_y, 650 + 157);
    }
}

TEST(HRShimReportTest, SystemsOfTheFace) {
    HrvData model;
    AComponent* compo = addComponent(model, "C", {{0, 0}}, {1});
    addSetOut(compo, 2);
    HRShimDef& shim = *compo->joint(1);
    HRTopoHint& hint = compo->segment(2)->TopoHintStart;
    // These flags tell which of the three points of the hint are set. With all of them the face
    // gets the system CSSurface, which the page test above does not have.
    hint.HasCent = hint.HasF0 = hint.HasF1 = 1;
    hint.CentLocYZ = AiPoint2D(0, 0);
    hint.F0LocYZ = AiPoint2D(1, 0);
    hint.F1LocYZ = AiPoint2D(0, 1);
    shim.CustomSys.Active = 1;
    shim.CustomSys.HorizCp1 = "A";
    shim.CustomSys.HorizCp2 = "B";
    shim.CustomSys.TransCp = "T";
    AiPrintPage page;
    hrWriteShimPage(model, *compo, &page, shim, 2, 0);
    std::vector<std::string> labels;
    for (const AiPrintText& text : page.m_textJunks.last()->item.m_texts)
        labels.push_back(text.m_text.text());
    // The order counts: the labels of the points come first, then the systems.
    EXPECT_EQ(labels, (std::vector<std::string>{"P1", "SegSys", "CSSurface", "CustomSys"}));
    // Two axes per system: green y, blue z, width 3.
    EXPECT_EQ(page.m_penGroups.count(), 1 + 3 * 2);
    EXPECT_TRUE(hasText(cellTexts(page), "CustomSys:   horizCp1: 'A'   horizCp2: 'B'   transCp: 'T'"));
}

TEST(HRShimReportTest, ShimmedNeighbourAndFacesWithoutExtent) {
    HrvData model;
    // The unit in the table follows this setting; the page test above leaves it alone and gets
    // [m].
    model.Settings.TypeOfUnits = HRUnits_Millimetres;
    AComponent* compo = addComponent(model, "C", {{0, 0}}, {1});
    // The state belongs to segment 1 here, though the page is asked for segment 2: the shim is on
    // the neighbour, so its end face is the one to draw.
    HRSegState* setOut = addSetOut(compo, 1);
    HRShimDef& shim = *compo->joint(1);
    shim.ShimOnSegNewOrBridge = 0;
    // Neither 0 nor 1, the two directions that have a text in the page test above; the table must
    // still be written.
    shim.ViewDirection = 7;

    // The neighbour S1 is shimmed on its end face; its outline there collapses to one point: table only.
    for (std::vector<HROutlinePair>& boundary : setOut->Outlines[0].Boundaries)
        for (HROutlinePair& pair : boundary)
            pair.End = AiPoint3D(10, 0.5, 0.5);
    AiPrintPage page;
    hrWriteShimPage(model, *compo, &page, shim, 2, 0);
    const std::vector<std::string> texts = cellTexts(page);
    EXPECT_TRUE(hasText(texts, "Shim on seg. 'S1'"));
    EXPECT_TRUE(hasText(texts, "UNIT [mm]"));
    EXPECT_TRUE(hasText(texts, "unknown"));
    // A face of no width and height has no scale, as f would divide by 0. The one text group left
    // is the table.
    EXPECT_EQ(page.m_ellipseGroups.count(), 0);
    EXPECT_EQ(page.m_penGroups.count(), 0);
    EXPECT_EQ(page.m_textJunks.count(), 1);

    // No outline at all.
    setOut->Outlines.clear();
    AiPrintPage bare;
    hrWriteShimPage(model, *compo, &bare, shim, 2, 0);
    EXPECT_EQ(bare.m_penGroups.count(), 0);

    // A point far outside the face maps onto the page's edge, not past the int range.
    addSetOut(compo, 1);
    // The state is looked up by name again, so that the change below reaches the one a search
    // finds, not the one emptied above.
    setOut = compo->segment(1)->findSegState("SetOut");
    for (std::vector<HROutlinePair>& boundary : setOut->Outlines[0].Boundaries)
        boundary[0].End = AiPoint3D(10, 1e300, -1e300);
    AiPrintPage far;
    hrWriteShimPage(model, *compo, &far, shim, 2, 0);
    for (const AiPrintPenGroup& group : far.m_penGroups)
        for (const AiPrintPointList& line : group.m_polylines)
            for (const AiPrintIntPoint& p : line) {
                // The bound is wide beside a page of 794 x 1120: it is there to catch a coordinate
                // that ran out of the int range, not to check an exact place.
                EXPECT_LE(std::abs(p.m_x), 2000);
                EXPECT_LE(std::abs(p.m_y), 2000);
            }
}

TEST(HRShimReportTest, HeaderTexts) {
    AiReport report;
    // A page from before, which the start of the report has to remove.
    report.appendPage();
    // The false asks for the current shims, which the fourth header text names; month and day are
    // filled up to two digits.
    hrStartShimReport(report, false, "Bridge A", 2026, 1, 2);
    EXPECT_EQ(report.m_pages.count(), 0);
    EXPECT_EQ(report.m_layoutMode, 1);
    EXPECT_FALSE(report.m_withContents);
    EXPECT_EQ(report.m_pageWidth, 794);
    EXPECT_EQ(report.m_pageHeight, 1120);
    const char* const want[5] = {"TAZU - hastRove", "Shimming Report", "Bridge A", "Current Shims", "2026.01.02"};
    for (int i = 0; i < 5; ++i)
        EXPECT_STREQ(report.m_headerTexts[i].text(), want[i]);
}

} // namespace
