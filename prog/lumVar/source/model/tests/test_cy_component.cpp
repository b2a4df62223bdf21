#include "model/cy_component.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "model/cy_cumuldata.h"
#include "model/tests/cp_testsystems.h"
#include "model/tests/cy_project_fixture.h"

namespace {

std::vector<std::string> names(const ComponentSegList& list) {
    std::vector<std::string> out;
    for (const ComponentSeg& entry : list)
        out.push_back(entry.m_segment->m_name.text());
    return out;
}

} // namespace

// The fixture's cast base segments are S0 (up sequence: S1 cast after it, S2 not yet) and S6 (down sequence: S5 and
// S4 not yet cast); the both-match base S3 is not cast.
TEST(Component, CastBaseLabelsAndTheSegmentsCastFromThem) {
    CYCumulData model;
    CYTestHistory history;
    model.m_history = &history;
    cyMakeFixtureProject(model);
    AIStringList labels;
    cyCastBaseLabels(model.m_bridges, labels);
    std::vector<std::string> shown;
    for (const AIStringListItem* line = labels.first(); line; line = line->next)
        shown.push_back(line->text.text());
    EXPECT_EQ(shown, (std::vector<std::string>{"B S0 Station 0.0-3.0", "B S6 Station 18.0-21.0"}));

    const struct {
        const char* label;
        std::vector<std::string> component;
    } cases[] = {
        {"B S0 Station 0.0-3.0", {"S0", "S1"}},
        {"B S6 Station 18.0-21.0", {"S6"}},
    };
    for (const auto& c : cases) {
        BridgeInfo* bridge = nullptr;
        FinSegment* base = cyFindCastBase(model.m_bridges, AIString(c.label), &bridge);
        ASSERT_TRUE(base && bridge) << c.label;
        ComponentSegList component;
        cyCollectComponent(*bridge, base, component);
        EXPECT_EQ(names(component), c.component) << c.label;
    }
    for (const char* label : {"B S3 Station 9.0-12.0", "B S1 Station 3.0-6.0", "B S0 Station 0.0-3.1", ""})
        EXPECT_EQ(cyFindCastBase(model.m_bridges, AIString(label), nullptr), nullptr) << label;
}

// A fit is made in the component's current system: once stored, the new current system is the fit placed into the
// former one, whatever repositioning was stored before.
TEST(Component, StoredRepositioningComposesWithTheFormerOne) {
    std::mt19937 rng(77);
    for (int round = 0; round < 20; ++round) {
        FinSegment segment(3.0, 1, 1);
        segment.m_segSystem = randomSystem(rng);
        const bool repositioned = round % 2 == 1;
        if (repositioned) {
            segment.m_reposFlag = 1;
            segment.m_reposTransSys = randomSystem(rng, 0.5);
        }
        const CPLocSystem3D before = cyComponentSystem(segment);
        const CPLocSystem3D fitted = randomSystem(rng, 0.5);
        cyStoreReposition(segment, fitted);
        EXPECT_EQ(segment.m_reposFlag, 1);
        expectSystemNear(cyComponentSystem(segment), cpComposeSystems(fitted, before), 1e-9);
        if (!repositioned)
            expectSystemNear(segment.m_reposTransSys, fitted, 0.0);
    }
}

TEST(Component, HistoryRemarkNamesTheBaseAndTheSystem) {
    CPLocSystem3D sys;
    sys.origin = AiPoint3D(0.02, -0.01, 0.005);
    sys.dirY = AiPoint3D(0.0, 1.0, 0.0);
    sys.dirZ = AiPoint3D(0.0, 0.0, 1.0);
    EXPECT_STREQ(cyReposRemark(AIString("B S0 Station 0.0-3.0"), sys).text(),
                 "Base Seg: B S0 Station 0.0-3.0\nSys relative to seg sysBase:\npos 0.02,-0.01,0.005\n"
                 "dirY 0,1,0\ndirZ 0,0,1\n");
}
