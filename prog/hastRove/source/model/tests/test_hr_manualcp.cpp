// Renaming and deleting the additional control points of a segment.
#include "model/hr_manualcp.h"
#include "model/tests/hr_test_fixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Two states; each holds a regular point "A" before the additional points "A" and "X" (older files may hold a
// regular point of an additional point's name). The second state lacks "X".
HRSegment segmentWithTwins() {
    HRSegment seg;
    for (const char* name : {"AsCast", "SetOut"}) {
        HRSegState* st = seg.createSegState(name);
        st->Points.push_back({"A", AiPoint3D(0, 0, 0), 0.0, 0});
        st->Points.push_back({"B", AiPoint3D(1, 0, 0), 1.0, 0});
        st->Points.push_back({"A", AiPoint3D(2, 0, 0), 2.0, 1});
        if (std::string(name) == "AsCast")
            st->Points.push_back({"X", AiPoint3D(3, 0, 0), 3.0, 1});
    }
    return seg;
}

// Name and AddState of every point of a state.
std::vector<std::string> pointsOf(const HRSegment& seg, int state) {
    std::vector<std::string> out;
    for (const HRSegPoint& p : seg.stateAt(state)->Points)
        out.push_back(std::string(p.Name.text()) + (p.AddState ? "+" : ""));
    return out;
}

} // namespace

TEST(HRAdditionalCp, NamesComeFromTheFirstStateOnly) {
    const HRSegment seg = segmentWithTwins();
    AIStringList names;
    hrAdditionalCpNames(seg, names);
    EXPECT_EQ(hrtest::lines(names), (std::vector<std::string>{"A", "X"}));
    AIStringList none;
    hrAdditionalCpNames(HRSegment(), none);
    EXPECT_EQ(none.count(-1), 0);
}

// A regular point earlier in the list with the same name is never renamed or removed: only the additional one.
TEST(HRAdditionalCp, RenameAndDeleteTouchOnlyAdditionalPoints) {
    const struct {
        const char* what;
        const char* name;
        int changed;
        std::vector<std::string> first, second;
    } cases[] = {
        {"rename", "A", 2, {"A", "B", "N+", "X+"}, {"A", "B", "N+"}},
        {"rename", "X", 1, {"A", "B", "A+", "N+"}, {"A", "B", "A+"}},
        {"rename", "B", 0, {"A", "B", "A+", "X+"}, {"A", "B", "A+"}},
        {"delete", "A", 2, {"A", "B", "X+"}, {"A", "B"}},
        {"delete", "X", 1, {"A", "B", "A+"}, {"A", "B", "A+"}},
        {"delete", "B", 0, {"A", "B", "A+", "X+"}, {"A", "B", "A+"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.what) + " " + c.name);
        HRSegment seg = segmentWithTwins();
        const int changed = std::string(c.what) == "rename" ? hrRenameAdditionalCp(seg, c.name, "N")
                                                            : hrDeleteAdditionalCp(seg, c.name);
        EXPECT_EQ(changed, c.changed);
        EXPECT_EQ(pointsOf(seg, 0), c.first);
        EXPECT_EQ(pointsOf(seg, 1), c.second);
    }
}
