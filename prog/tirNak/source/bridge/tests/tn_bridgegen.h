// A generated bridge project for tests and benchmarks: an axis of line, clothoid, arc, clothoid and line with a
// constant grade; one cross section; precast segments in groups (match-end segments, a base, match-start
// segments), each group hung at its start on a named station; one internal tendon per group and one external
// tendon per group on the bridge; two global points per segment, a global line and a target line per group; a
// precamber row per joint with non-zero values. Needs no test framework, so benchmarks link it too.
#ifndef TIRNAK_BRIDGE_TESTS_TN_BRIDGEGEN_H
#define TIRNAK_BRIDGE_TESTS_TN_BRIDGEGEN_H

class ProjBaseItem;
class TirNakProject;

struct TNBridgeGenLayout {
    int segments = 100;
    int groupSize = 25;
    double segmentLength = 3.0;
    bool preCamber = true; // ConsiderPreCamber, and precamber rows
    int transRot = 0;      // 0 translate and rotate, 1 translate only
    bool globalItems = true;
    bool tendons = true;
    bool controlPoints = false; // A and B as control points "CPAs", "CPBs" (start face), "CPAe", "CPBe" (end face)
};

// The cross section "CS" of the bridge, appended: the outline A (-3, 0), B (3, 0), C (2, -2), D (-2, -2), all four
// C points; A an X point, B an R and S point, C and D T points. Returns the item.
ProjBaseItem* tnGenCrossSection(TirNakProject& project);
// The items of the project (the project should be empty), calculated up to the segment groups; the bridge is
// named "Bridge" and holds everything that does not depend on its own sketch. Returns the bridge item.
ProjBaseItem* tnGenBridgeItems(TirNakProject& project, const TNBridgeGenLayout& layout);
// What refers to the built sketch of the bridge: precamber rows (synchronised with the sketch) with non-zero
// values, the global points, lines and target lines. False when the bridge has no built segment.
bool tnGenCompleteFromSketch(TirNakProject& project, ProjBaseItem* bridge, const TNBridgeGenLayout& layout);
// Both steps with a recalculation of the whole project after each: the complete project. Returns the bridge.
ProjBaseItem* tnGenBridgeProject(TirNakProject& project, const TNBridgeGenLayout& layout);

#endif
