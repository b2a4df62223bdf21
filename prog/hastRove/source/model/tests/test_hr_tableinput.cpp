/*
 * Checks how rows of a point table become a component. Points are first collected in an
 * HRTableSegments, where each row looks up or appends its segment by name and then adds its point
 * under the index it got back. hrAddTableComponent then turns the collected segments into an
 * AComponent inside an HrvData, giving it a free name, estimated joints and a state list. The
 * tests follow that path: grouping, naming, then the finished component.
 */
#include "model/hr_tableinput.h"

#include "model/hr_data.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Position and station both follow from x, so points made with different x differ in place as well
// as in name.
HRSegPoint point(const char* name, double x) {
    HRSegPoint p;
    p.Name = name;
    p.Pos.set(x, 0.5 * x, 1.0);
    p.Station = x;
    return p;
}

// Reads the AsCast state, the one that table points are stored in. The segment must have that
// state, since the pointer is used without a check.
std::vector<std::string> pointNames(const HRSegment& seg) {
    std::vector<std::string> names;
    for (const HRSegPoint& p : seg.findSegState("AsCast")->Points)
        names.push_back(p.Name.text());
    return names;
}

} // namespace

TEST(HRTableInput, RowsGroupBySegmentInOrderOfFirstAppearance) {
    HRTableSegments segs;
    EXPECT_TRUE(segs.addPoint(segs.findOrAppendTableSegment("S1"), point("A", 0)));
    EXPECT_TRUE(segs.addPoint(segs.findOrAppendTableSegment("S2"), point("B", 4)));
    EXPECT_TRUE(segs.addPoint(segs.findOrAppendTableSegment("S1"), point("C", 3)));
    EXPECT_TRUE(segs.addPoint(segs.findOrAppendTableSegment("s1"), point("A", 1))); // case counts
    ASSERT_EQ(segs.count(), 3);
    EXPECT_EQ(segs.segments()[0].Name, "S1");
    EXPECT_EQ(pointNames(segs.segments()[0]), (std::vector<std::string>{"A", "C"}));
    EXPECT_EQ(pointNames(segs.segments()[1]), (std::vector<std::string>{"B"}));
    EXPECT_EQ(segs.segments()[2].Name, "s1");

    // A second point of the same name in one segment is refused; in another segment it is fine.
    EXPECT_FALSE(segs.addPoint(segs.findOrAppendTableSegment("S1"), point("C", 9)));
    EXPECT_EQ(pointNames(segs.segments()[0]), (std::vector<std::string>{"A", "C"}));
    EXPECT_TRUE(segs.addPoint(segs.findOrAppendTableSegment("S2"), point("C", 5)));
    // Only three segments exist here, so index 7 is out of range and the point is refused.
    EXPECT_FALSE(segs.addPoint(7, point("X", 0)));
}

TEST(HRTableInput, NewComponentNameIsFree) {
    HrvData data;
    const struct {
        std::vector<const char*> present;
        const char* expected;
    } cases[] = {
        {{}, "Component1"},
        {{"A", "B", "C"}, "Component4"},
        // After a delete or a kept name the count + 1 is taken.
        {{"Component1", "Component3"}, "Component4"},
        {{"Component3", "X"}, "Component4"},
        {{"Component2", "Component3"}, "Component4"},
        {{"Component3", "Component4", "Z"}, "Component5"},
    };
    for (const auto& c : cases) {
        // The container is shared by all cases, so names left from the previous case would change
        // both the count and the set of taken names.
        data.clear();
        for (const char* name : c.present) {
            auto compo = std::make_unique<AComponent>();
            compo->Name = name;
            data.addComponent(std::move(compo));
        }
        // The search starts at count + 1 and moves up while the name is taken. With Component3,
        // Component4 and Z the count is 3, so Component4 is tried first, is taken, and Component5
        // results.
        EXPECT_EQ(hrNewComponentName(data), c.expected) << c.present.size();
    }
}

TEST(HRTableInput, ComponentOfTheTable) {
    HrvData data;
    auto old = std::make_unique<AComponent>();
    old->Name = "Old";
    // An older entry in AddedComponents shows the difference between the two calls below: the
    // refused one leaves the list alone, the successful one replaces its content.
    data.AddedComponents.push_back(data.addComponent(std::move(old)));
    HRTableSegments empty;
    EXPECT_EQ(hrAddTableComponent(data, empty), nullptr);
    EXPECT_EQ(data.componentCount(), 1);
    EXPECT_EQ(data.AddedComponents.size(), 1u);

    // Two segments of 4 m along x with three points each.
    HRTableSegments segs;
    for (int s = 0; s < 2; ++s)
        for (int k = 0; k < 3; ++k) {
            HRSegPoint p;
            // P0 to P2 occur in both segments, which is allowed because point names need to be
            // unique only within one segment.
            p.Name = (std::string("P") + std::to_string(k)).c_str();
            // Gives x = 0.5, 2, 3.5 in segment A and 4.5, 6, 7.5 in B. The changing y and z keep
            // the three points off a common line.
            p.Pos.set(4.0 * s + 0.5 + 1.5 * k, k == 1 ? 1.0 : -1.0, k == 2 ? 0.5 : 0.0);
            p.Station = p.Pos.x;
            segs.addPoint(segs.findOrAppendTableSegment(s ? "B" : "A"), p);
        }
    AComponent* c = hrAddTableComponent(data, segs);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->Name, "Component2");
    EXPECT_EQ(data.componentAt(1), c);
    ASSERT_EQ(data.AddedComponents.size(), 1u);
    EXPECT_EQ(data.AddedComponents[0], c);
    ASSERT_EQ(c->segmentCount(), 2);
    EXPECT_EQ(c->jointCount(), 1);
    EXPECT_EQ(c->segment(1)->Name, "B");
    EXPECT_EQ(pointNames(*c->segment(1)), (std::vector<std::string>{"P0", "P1", "P2"}));
    // Joints estimated: stations from the points, the inner joint midway, systems set.
    EXPECT_DOUBLE_EQ(c->segment(0)->StationSt, 0.5);
    // The inner joint lies midway between A's last point and B's first: (3.5 + 4.5) / 2 = 4. The
    // outer start joint above simply takes the station of the first point, 0.5.
    EXPECT_DOUBLE_EQ(c->segment(0)->StationEn, 4.0);
    EXPECT_DOUBLE_EQ(c->segment(1)->StationSt, 4.0);
    const HRSegState* a = c->segment(0)->findSegState("AsCast");
    EXPECT_NEAR(cpVecLength(a->SysEnd.dirY), 1.0, 1e-12);
    // Named and with axis directions as an imported or reopened component.
    EXPECT_EQ(c->OrigName, "Component2");
    EXPECT_NEAR(cpVecLength(c->segment(0)->DirYStart), 1.0, 1e-12);
    ASSERT_EQ(c->StateList.size(), 1u);
    EXPECT_EQ(c->StateList[0]->Name, "AsCast");
    EXPECT_EQ(c->StateList[0]->Comment, "Build by table input");
    EXPECT_EQ(c->StateList[0]->Visible, 1);
}
