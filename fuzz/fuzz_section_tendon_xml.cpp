// Cross-section and tendon elements of a project file, taken from the children of the first element: the
// cross-section records are read, resolved against a small value tree, reported and written twice (the same
// text); the tendons are read, their formulas resolved and their courses built in a fixed small group sketch and
// bridge sketch. No crash, leak, hang or point that is not finite; what was written reads and writes again to the
// same text.
#include "ai_report.h"
#include "ai_xmldom.h"
#include "bridge/tn_conpoints.h"
#include "bridge/tn_csoutlines.h"
#include "bridge/tn_tendon.h"
#include "fuzz_tn_util.h"
#include "model/sketch3d.h"
#include "model/tn_log.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

namespace {

using fuzztn::check;

// The four parts of one cross-section, kept together so that they can be read, copied, resolved
// and written as a unit.
struct Section {
    TNConPoints points;
    TNOutlines outlines;
    TNDomains domains;
    TNTopoNode topology;
};

// The names a formula in the input can refer to. Sections and tendons both resolve against these
// same values.
void fillValues(TNValueTree& values) {
    values.insertItem("a", AiValue(AiValue_Float, 2.5, 0));
    values.insertItem("h", AiValue(AiValue_Float, -1.2, 0));
    values.insertItem("r", AiValue(AiValue_Float, 12, 0));
}

// The element hangs below a root so that, once parsed again, it is the document's first child,
// which is where the caller looks. The four child names must match those in readSection, or the
// round trip loses a part.
std::string writeSection(const Section& s) {
    AIXmlDomTag root;
    AIXmlDomTag* element = root.addChildTag("BICrossSec", nullptr);
    s.points.saveToXml(element->addChildTag("TNConPoints", nullptr));
    s.outlines.saveToXml(element->addChildTag("TNOutlines", nullptr));
    s.domains.saveToXml(element->addChildTag("TNDomains", nullptr));
    s.topology.saveToXml(element->addChildTag("TNTopoNode", nullptr));
    return fuzztn::writeXml(&root);
}

// A refused element may leave the section partly filled, because the parts are read one after the
// other. Callers drop it on false.
bool readSection(Section& s, const AIXmlDomTag* element) {
    try {
        s.points.openFromXml(element->findChildTag("TNConPoints", nullptr));
        s.outlines.openFromXml(element->findChildTag("TNOutlines", nullptr));
        s.domains.openFromXml(element->findChildTag("TNDomains", nullptr));
        s.topology.openFromXml(element->findChildTag("TNTopoNode", nullptr));
    } catch (const AIStringException&) {
        return false;
    }
    return true;
}

// The steps the cross-section item runs, and its report.
void resolveSection(Section& s) {
    TNValueTree values;
    fillValues(values);
    AIStringList log;
    TNNameSet used;
    // Points go first: resolving them fills m_posTree, from which the outlines and the topology
    // items below take their positions.
    check(s.points.resolveNodes(&values, &log, &used) >= 0);
    check(s.outlines.resolveNodes(s.points.m_posTree, &log) >= 0);
    // Old positions are cleared before the lookup, so an item with a blank or unknown name keeps
    // the reset state instead of a stale place.
    s.topology.resetPositions();
    for (TopoNodeItem& item : s.topology.m_items) {
        if (const AiPoint2D* p = item.m_name.isBlank() ? nullptr : s.points.m_posTree.getObjectByLabel(item.m_name)) {
            item.m_pos = *p;
            item.m_state = 0;
        }
    }
    // Runs once the named positions are set; centre and surface positions are asked for after it.
    s.topology.checkFaces();
    AiPoint2D centre, surface[2];
    s.topology.getCenter(centre);
    s.topology.getSurfacePositions(surface);
    AiReport report;
    TNNumberFormat format;
    s.points.buildReportTable(&report, &format);
    check(report.m_items.count() == 1);
}

void exerciseSection(const AIXmlDomTag* element) {
    Section section;
    if (!readSection(section, element))
        return;
    const std::string first = writeSection(section);
    check(first == writeSection(section));
    // Taken before resolving, this copy shows two things: assignment carries everything that gets
    // written, and it later serves as the unresolved side of the comparison.
    Section copy;
    copy.points = section.points;
    copy.outlines = section.outlines;
    copy.domains = section.domains;
    copy.topology = section.topology;
    check(writeSection(copy) == first);
    resolveSection(section);
    // resolving changes no input of the points, outlines and domains
    copy.topology = section.topology;
    // With the topology copied over, a difference can come only from points, outlines or domains.
    check(writeSection(copy) == writeSection(section));
    std::unique_ptr<AIXmlDomTag> again(fuzztn::parseLines(first.data(), first.size()));
    check(again && again->firstChild);
    Section back;
    check(readSection(back, again->firstChild));
    check(writeSection(back) == first);
}

// Two segments of two sub-segments, TP points A..D on every face, a named pair on every sub-segment.
void makeGroup(SegGroupSketch3D& sketch, const char* name, double shift) {
    sketch.m_name = name;
    sketch.resize(2);
    for (int s = 0; s < 2; ++s) {
        SegmentSketch3D& segment = sketch.m_segmentSketches[s];
        segment.resizeSubSegs(2);
        for (int f = 0; f < 2; ++f) {
            // Faces lie 10 apart in x, so face 1 of segment 0 and face 0 of segment 1 both sit at
            // shift + 10. The second segment is moved 0.3 sideways, which leaves a small step in y
            // at that joint.
            segment.m_faceSys[f].m_origin = AiPoint3D(shift + 10.0 * (s + f), 0.3 * s, 0);
            segment.m_faceSys[f].setDirYZ(AiPoint3D(0, 1, 0), AiPoint3D(0, 0, 1));
        }
        for (int u = 0; u < 2; ++u) {
            SubSegSketch3D& sub = segment.m_subSegs[u];
            for (int f = 0; f < 2; ++f) {
                // Sub-segments are 5 long and meet end to end: in segment 0 the first spans shift
                // to shift + 5, the second shift + 5 to shift + 10.
                const double x = shift + 10.0 * s + 5.0 * (u + f);
                sub.m_facePoint[f] = AiPoint3D(x, 0.3 * s, 0);
                const char* names[] = {"A", "B", "C", "D"};
                // The term s * f widens nothing but shifts the last face of the second segment by
                // 1 in y. There, with u = 1, point D gets y = 3 - 1.5 + 1 = 2.5 and z = -0.6 - 1 =
                // -1.6.
                for (int k = 0; k < 4; ++k)
                    sub.m_facePoints[f][4].append(
                        AiNamedPoint3D(AiPoint3D(x, k - 1.5 + s * f, -0.2 * k - u), names[k]));
            }
            // Both sub-segments use the same name, but the second point's z is 0 for the first and
            // 0.1 for the second.
            sub.m_lines.append(AiNamedLine3D{"P", AiPoint3D(0, 0, 0), AiPoint3D(1, 0.2, 0.1 * u)});
        }
    }
}

// Named points are stored apart from the chain's own points, so both sets are tested.
void checkChains(const AiNamedChain3DList& chains) {
    for (const AiNamedChain3D& chain : chains) {
        for (int i = 0; i < chain.m_chain.count(); ++i) {
            const AiPoint3D& p = chain.m_chain.m_points3D[i];
            check(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
        }
        for (const AiNamedPoint3D& p : chain.m_namedPoints)
            check(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
    }
}

std::string writeTendons(const TendonContent& content) {
    AIXmlDomTag root;
    content.saveToXml(root.addChildTag("TendonContent", nullptr));
    return fuzztn::writeXml(&root);
}

bool readTendons(TendonContent& content, const AIXmlDomTag* element) {
    try {
        content.openFromXml(element);
    } catch (const AIStringException&) {
        return false;
    }
    return true;
}

// The element is null when the input has no tendon part.
void exerciseTendons(const AIXmlDomTag* element) {
    TendonContent content;
    if (!element || !readTendons(content, element))
        return;
    const std::string first = writeTendons(content);
    TNValueTree values;
    fillValues(values);
    AIStringList log;
    TNNameSet used;
    // Must return 0 whatever the formulas hold, unlike the section's resolve steps, which may
    // return a positive number.
    check(content.resolveTendonFormulas(&values, &log, &used) == 0);
    SegGroupSketch3D group;
    makeGroup(group, "G", 0.0);
    // Each build call gets either a group or a bridge and null for the other, so the same tendons
    // go through both paths. The formulas have to be resolved before.
    check(content.m_intern.buildSketch3DTendonsIntern(&group, nullptr) >= 0);
    check(content.m_extern.buildSketch3DTendonsExtern(&group, nullptr) >= 0);
    checkChains(group.m_polylines);
    BridgeSketch3D bridge;
    bridge.resize(2);
    makeGroup(bridge.m_segGroupSketches[0], "G", 0.0);
    // Shift 20 is where the last face of "G" lies (10 * (1 + 1)), so the second group continues
    // the first in x.
    makeGroup(bridge.m_segGroupSketches[1], "H", 20.0);
    check(content.m_intern.buildSketch3DTendonsIntern(nullptr, &bridge) >= 0);
    check(content.m_extern.buildSketch3DTendonsExtern(nullptr, &bridge) >= 0);
    checkChains(bridge.m_polylines);
    // Resolving and four builds must not have altered anything that is saved.
    check(writeTendons(content) == first);
    std::unique_ptr<AIXmlDomTag> again(fuzztn::parseLines(first.data(), first.size()));
    check(again && again->firstChild);
    TendonContent back;
    check(readTendons(back, again->firstChild));
    check(writeTendons(back) == first);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzztn::QuietLog sink;
    TNLogSink* previous = aiSetLogSink(&sink);
    std::unique_ptr<AIXmlDomTag> doc(fuzztn::parseLines(reinterpret_cast<const char*>(data), size));
    if (doc && doc->firstChild) {
        // A section that cannot be read only ends this call; the tendons of the same element are
        // still tried.
        exerciseSection(doc->firstChild);
        exerciseTendons(doc->firstChild->findChildTag("TendonContent", nullptr));
    }
    // The sink lives on this function's stack, so the former one must be back in place before
    // returning, or the log would keep a dangling pointer.
    aiSetLogSink(previous);
    return 0;
}
