/*
 * Reads components from the XML tree of a transfer document into the project and updates existing
 * components from another project. listTransferComponents gives the names found;
 * readTransferHeader takes the wanted ones and calls readTransferComponents for each, which lets a
 * TransferSegmentReader fill every segment. A component is built apart and joins the project only
 * after all its segments are read, so an XML error leaves no partial component behind. When UCC is
 * 1, a "BaseUCC" state is filled beside "AsCast" from the same elements. updateComponents is a
 * separate path that pairs components by list position and segments by index.
 */
#include "ai_pathname.h"
#include "ai_xmldom.h"
#include "model/hr_data.h"
#include "model/hr_geometry.h"
#include "model/hr_xmlio.h"

#include <cstring>

namespace {

constexpr const char* kTransferRootName = "AssemblyControlData";

// Calls f for each item child inside the list child, in document order. A missing list element
// counts as an empty one.
template <typename F> void forChildren(const AIXmlDomTag* parent, const char* list, const char* item, F f) {
    const AIXmlDomTag* l = parent->findChildTag(list, nullptr);
    if (!l)
        return;
    for (AIXmlDomTag* t = l->findChildTag(item, nullptr); t; t = l->findChildTag(item, t))
        f(t);
}

// The child's position, or fallback when there is no such child.
AiPoint3D childPoint(const AIXmlDomTag* parent, const char* name, const AiPoint3D& fallback) {
    AiPoint3D p;
    const AIXmlDomTag* c = parent->findChildTag(name, nullptr);
    if (!c)
        return fallback;
    hrReadPoint(c, p);
    return p;
}

// "Pos%dIdeal" plus "Precamber%d" (the precamber only when the ideal position is there); fallback otherwise.
AiPoint3D idealPoint(const AIXmlDomTag* parent, const char* ideal, const char* precamber, const AiPoint3D& fallback) {
    if (!parent->findChildTag(ideal, nullptr))
        return fallback;
    // An ideal position of (10, 0, 2) with a precamber of (0, 0, 0.05) gives (10, 0, 2.05).
    return childPoint(parent, ideal, AiPoint3D()) + childPoint(parent, precamber, AiPoint3D());
}

// Fills one segment from its "Segment" element. Element and segment are only referenced and must
// outlive the reader; read() is meant to run once, since it creates the states and appends to
// their lists.
class TransferSegmentReader {
public:
    // Only a ucc of exactly 1 asks for the second state, the same test as in
    // readTransferComponents; any other value gives "AsCast" alone.
    TransferSegmentReader(const AIXmlDomTag* element, HRSegment& segment, int ucc, bool versioned)
        : m_element(element), m_segment(segment), m_ucc(ucc == 1), m_versioned(versioned) {}

    void read() {
        hrReadText(m_element, "Name", m_segment.Name);
        hrReadInt(m_element, "PrelimState", m_segment.PrelimState);
        hrReadDouble(m_element, "StationSt", m_segment.StationSt);
        hrReadDouble(m_element, "StationEn", m_segment.StationEn);
        // Both pointers are used until the end of read(), so a state must stay where it is when
        // another is added to the segment.
        m_cast = m_segment.createSegState("AsCast");
        m_base = m_ucc ? m_segment.createSegState("BaseUCC") : nullptr;
        readControlPoints();
        hrReadOutlines(m_element->findChildTag("Outlines", nullptr), m_cast->Outlines);
        // The face systems and the two stations above have to be in place before readGlobalItems,
        // because station() measures between these planes. The topology hints need them as well.
        hrReadSystem(m_element, "SysStart", m_cast->SysStart);
        hrReadSystem(m_element, "SysEnd", m_cast->SysEnd);
        if (m_base) {
            hrReadOutlines(m_element->findChildTag("OutlinesUCC", nullptr), m_base->Outlines);
            hrReadSystem(m_element, "SysStartUCC", m_base->SysStart);
            hrReadSystem(m_element, "SysEndUCC", m_base->SysEnd);
        }
        if (m_versioned)
            readAxesHintsAndPrecamber();
        readGlobalItems();
    }

private:
    // The as-cast faces also serve for the points and lines of "BaseUCC", so stations in both
    // states refer to the same pair of planes.
    double station(const AiPoint3D& p) const {
        return stationOfPointBetweenPlanes(p, m_segment.StationSt, m_segment.StationEn, m_cast->SysStart,
                                           m_cast->SysEnd);
    }

    void readControlPoints() {
        forChildren(m_element, "CpPoints", "CpPoint", [&](const AIXmlDomTag* t) {
            HRSegPoint p;
            hrReadText(t, "Name", p.Name);
            hrReadDouble(t, "Station", p.Station);
            hrReadPoint(t, p.Pos);
            m_cast->Points.push_back(p);
            if (m_base) {
                // The same p is reused after its as-cast copy is stored, so name and station agree
                // in both states and only the position differs. Without a "UCC" child the as-cast
                // position is kept.
                p.Pos = childPoint(t, "UCC", p.Pos);
                m_base->Points.push_back(p);
            }
        });
    }

    void readAxesHintsAndPrecamber() {
        if (const AIXmlDomTag* a = m_element->findChildTag("AxisSystemStart", nullptr)) {
            hrReadPointChild(a, "DirY", m_segment.DirYStart);
            hrReadPointChild(a, "DirZ", m_segment.DirZStart);
        }
        if (const AIXmlDomTag* a = m_element->findChildTag("AxisSystemEnd", nullptr)) {
            hrReadPointChild(a, "DirY", m_segment.DirYEnd);
            hrReadPointChild(a, "DirZ", m_segment.DirZEnd);
        }
        // The hint is read against the as-cast start face, which read() has filled by now.
        m_segment.TopoHintStart.readFromXml(m_element->findChildTag("TopoHintStart", nullptr), m_cast->SysStart);
        m_segment.TopoHintEnd.readFromXml(m_element->findChildTag("TopoHintEnd", nullptr), m_cast->SysEnd);
        hrReadPreCamber(m_element, "PreCamberGlobStart", "PreCamberPivStart", m_segment.PreCamStart);
        hrReadPreCamber(m_element, "PreCamberGlobEnd", "PreCamberPivEnd", m_segment.PreCamEnd);
    }

    // Each end gets its own station, computed from the position passed in, so an ideal end is not
    // left with its as-cast station.
    HRGlobLine line(const AIString& name, const AiPoint3D& p0, const AiPoint3D& p1) const {
        return {name, p0, p1, station(p0), station(p1)};
    }

    void readGlobalItems() {
        forChildren(m_element, "GlobalPoints", "GlobalPoint", [&](const AIXmlDomTag* t) {
            HRGlobPoint p;
            hrReadText(t, "Name", p.Name);
            hrReadPoint(t, p.Pos);
            p.Station = station(p.Pos);
            m_cast->GlobPoints.push_back(p);
            if (m_base) {
                // Falls back to the as-cast position when no ideal one is given. The station is
                // computed anew below because the point may have moved.
                p.Pos = idealPoint(t, "PosIdeal", "Precamber", p.Pos);
                p.Station = station(p.Pos);
                m_base->GlobPoints.push_back(p);
            }
        });
        forChildren(m_element, "GlobalLines", "GlobalLine", [&](const AIXmlDomTag* t) {
            const AIString name = hrReadText(t, "Name");
            const AiPoint3D p0 = childPoint(t, "Pos1", AiPoint3D());
            const AiPoint3D p1 = childPoint(t, "Pos2", AiPoint3D());
            m_cast->GlobLines.push_back(line(name, p0, p1));
            // Each end falls back separately: a line with only "Pos1Ideal" joins an ideal first
            // end to its as-cast second end.
            if (m_base)
                m_base->GlobLines.push_back(line(name, idealPoint(t, "Pos1Ideal", "Precamber1", p0),
                                                 idealPoint(t, "Pos2Ideal", "Precamber2", p1)));
        });
        // Target lines are appended to the same list as the global lines and follow them. Only
        // their second point can have an ideal position, and no precamber is added to it; the
        // first is the same in both states.
        forChildren(m_element, "TargetLines", "TargetLine", [&](const AIXmlDomTag* t) {
            const AIString name = hrReadText(t, "Name");
            const AiPoint3D p0 = childPoint(t, "Pos1", AiPoint3D());
            const AiPoint3D p1 = childPoint(t, "Pos2", AiPoint3D());
            m_cast->GlobLines.push_back(line(name, p0, p1));
            if (m_base)
                m_base->GlobLines.push_back(line(name, p0, childPoint(t, "Pos2Ideal", p1)));
        });
    }

    const AIXmlDomTag* m_element;
    HRSegment& m_segment;
    bool m_ucc;
    bool m_versioned;
    HRSegState* m_cast = nullptr;
    HRSegState* m_base = nullptr;
};

} // namespace

bool HrvData::listTransferComponents(const AIXmlDomTag* root, AIStringList* names) {
    if (!root || !names)
        return false;
    // Names are appended to what the list already holds, and a name used by two elements appears
    // twice. A document without named components still returns true with nothing added.
    for (AIXmlDomTag* b = root->findChildTag("Bridge", nullptr); b; b = root->findChildTag("Bridge", b)) {
        const AIString name = hrReadText(b, "Name");
        if (!name.isBlank())
            names->append(name, -1);
    }
    return true;
}

bool HrvData::readTransferHeader(const AIXmlDomTag* root, AIString& message, const char* path,
                                 const AIStringList& names) {
    if (!root) {
        message.append("!baseTag");
        return false;
    }
    // Cleared once, ahead of the loop, because readTransferComponents only appends: afterwards the
    // list holds all components added by this call.
    AddedComponents.clear();
    int ucc = 0;
    try {
        hrReadInt(root, "UCC", ucc);
    } catch (const HRXmlError& e) {
        message.append(e.Message);
        return false;
    }
    const AIString version = hrReadText(root, "TransferVersion");
    bool ok = true;
    for (const AIStringListItem* n = names.first(); n; n = n->next) {
        // A new project's CompoAssemble is "unknown": the first component read becomes the assembled one.
        const AIString assembleBefore = CompoAssemble;
        // Applies when the assembled component is blank or names nothing in the project. After one
        // successful read the name resolves, so later components leave it alone; if the first is
        // refused, the old value returns and the next name gets its turn.
        if (CompoAssemble.isBlank() || !findComponent(CompoAssemble.text()))
            CompoAssemble = n->text;
        // A refused component does not stop the loop. A result of false can therefore go with
        // components that were added, and message holds the reason for each refusal.
        if (!readTransferComponents(root, message, path, n->text.text(), ucc, version.text())) {
            // A refused component is not in the project, so it cannot be the assembled one.
            CompoAssemble = assembleBefore;
            ok = false;
        }
    }
    return ok;
}

bool HrvData::readTransferComponents(const AIXmlDomTag* root, AIString& message, const char* path, const char* name,
                                     int ucc, const char* version) {
    // The first element whose name matches exactly, case included, is taken; later ones of that
    // name are ignored. A null root or a null name leaves tag null and is reported as not in the
    // file.
    const AIXmlDomTag* tag = nullptr;
    if (root)
        for (AIXmlDomTag* b = root->findChildTag("Bridge", nullptr); b && !tag; b = root->findChildTag("Bridge", b))
            if (name && std::strcmp(hrReadText(b, "Name"), name) == 0)
                tag = b;
    if (!tag) {
        message.appendFormat("Component '%s': !compoTag (not in the file)\n", name ? name : "");
        return false;
    }
    recordHistory("Input Data of Component", name);
    // Owned here until addComponent takes it over, so every early return below discards the
    // unfinished component.
    auto compo = std::make_unique<AComponent>();
    compo->MiscInfo.WithUCC = ucc;
    compo->Name = name;
    compo->OrigName = name;
    const int count = hrCountChildren(tag, "Segment");
    if (count < 1) {
        // Left out: a component without segments breaks every view and step.
        message.appendFormat("Component '%s': countSeg(%d) <= 0\n", name, count);
        return false;
    }
    // Any non-empty version text counts; its value is not compared.
    const bool versioned = version && *version;
    // The count comes from the same "Segment" children that the loop below walks, which keeps i
    // within the segments created here.
    compo->setSegmentCount(count);
    // An error in any one segment refuses the whole component, including the segments already
    // read.
    try {
        int i = 0;
        for (AIXmlDomTag* s = tag->findChildTag("Segment", nullptr); s; s = tag->findChildTag("Segment", s))
            TransferSegmentReader(s, *compo->segment(i++), ucc, versioned).read();
    } catch (const HRXmlError& e) {
        message.appendFormat("Component '%s': %s\n", name, e.Message.text());
        return false;
    }
    AIString comment;
    comment.appendFormat("Build by %s within file: %s", kTransferRootName, aiPathDisplayText(path).text());
    compo->addStateItem("AsCast", nullptr)->Comment = comment;
    recordHistory("Input Data", comment.text());
    if (ucc == 1) {
        compo->addStateItem("BaseUCC", nullptr)->Comment = comment;
        recordHistory("Input Data", comment.text());
        // Needs both the "BaseUCC" state and the versioned data, since the axes, hints and
        // precamber are read only for a versioned document.
        if (versioned)
            compo->buildAsPlanned();
    }
    compo->deriveAxisSystems();
    // compo is empty after the move; AddedComponents keeps the pointer that addComponent returns
    // and does not own the component.
    AddedComponents.push_back(addComponent(std::move(compo)));
    return true;
}

void HrvData::updateComponents(AIStringList& report, const HrvData& source, const AIStringList& updateList) {
    report.append("Updating Components Report:", -1);
    // Entry c of the list names the source for component c, and the loop below advances both
    // together. A shorter list would run out and leave entry null.
    if (updateList.count(-1) != componentCount()) {
        report.append("m_aComponentList.size() != aiUpdateList.size(), internal error!", -1);
        return;
    }
    int components = 0, segments = 0;
    const AIStringListItem* entry = updateList.first();
    for (int c = 0; c < componentCount(); ++c, entry = entry->next) {
        AComponent* target = componentAt(c);
        const AComponent* from = source.findComponent(entry->text.text());
        // A name that the source does not have leaves this component as it is, with no line in the
        // report and no share in the counts.
        if (!from)
            continue;
        // Segments are paired by index, so a differing number would match wrong partners or run
        // past the shorter list. The component is reported and skipped, and the rest go on.
        if (target->segmentCount() != from->segmentCount()) {
            report.append("updateComponent: aCompoOrig->countSeg() == aCompoUpda->countSeg(), internal error!", -1);
            continue;
        }
        AIString line;
        line.appendFormat("updateComponent: '%s' by '%s'", target->Name.text(), from->Name.text());
        report.append(line, -1);
        int updated = 0;
        for (int i = 0; i < target->segmentCount(); ++i)
            updated += target->segment(i)->updateFromTransfer(*from->segment(i), report);
        line.clear();
        line.appendFormat("updated segments: '%d'", updated);
        report.append(line, -1);
        // Counts every component that was compared, even if none of its segments changed: two
        // components with 3 and 0 updated segments give totals of 2 and 3.
        ++components;
        segments += updated;
    }
    AIString line;
    line.appendFormat("Count updated components: %d", components);
    report.append(line, -1);
    line.clear();
    line.appendFormat("Count updated segments: %d", segments);
    report.append(line, -1);
}
