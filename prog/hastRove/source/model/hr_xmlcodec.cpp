/*
 * Converts a component with its segments, states, joints and build steps to and from XML elements.
 * Small helpers read single attributes: an absent number keeps the caller's value and a bad one
 * throws HRXmlError. The record classes build on them. Segments go out through a stream writer;
 * what follows them in the component is built as element trees. Reading takes the segments first,
 * on several threads when there are many, then the items whose counts and indices are checked
 * against them. A compact file leaves out content of derived states, which is rebuilt as each
 * segment is read.
 */
#include "ai_progress.h"
#include "ai_xmldom.h"
#include "ai_xmlnumber.h"
#include "ai_xmlwrite.h"
#include "model/hr_geometry.h"
#include "model/hr_records.h"
#include "model/hr_xmlio.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

// ---- element helpers -------------------------------------------------------------------------------------------

HRXmlError::HRXmlError(const AIXmlDomTag* tag, const char* attribute, const char* value, const char* fault) {
    // The quoted value is cut at 60 characters so that a long text cannot swamp the message. A
    // null tag or value is shown as an empty text, since a null pointer must not reach %s.
    Message.appendFormat("Element '%s' attribute '%s': '%.60s' %s", tag ? tag->name.text() : "", attribute,
                         value ? value : "", fault);
}

// An absent attribute or a null tag leaves value as it was, so callers set their default before
// the call. On a fault value is untouched too, because the number is read into a local first.
void hrReadInt(const AIXmlDomTag* tag, const char* name, int& value) {
    const char* text = tag ? tag->findAttribute(name) : nullptr;
    if (!text)
        return;
    int v = 0;
    double wide = 0.0;
    // The second read only picks the wording. "99999999999" does not fit an int but reads as a
    // double, so it is out of range; "abc" reads as neither and is not a number.
    if (!aiReadWholeInt(text, &v))
        throw HRXmlError(tag, name, text, aiReadWholeDouble(text, &wide) ? "is out of range" : "is not a number");
    value = v;
}

// Follows the same rule as hrReadInt: absent keeps the caller's value, and value changes only once
// the number has passed both tests.
void hrReadDouble(const AIXmlDomTag* tag, const char* name, double& value) {
    const char* text = tag ? tag->findAttribute(name) : nullptr;
    if (!text)
        return;
    double v = 0.0;
    // A non-finite coordinate would spread through every fit and carried state.
    if (!aiReadWholeDouble(text, &v))
        throw HRXmlError(tag, name, text);
    // The test is written as a negated "less or equal" so that a NaN fails it as well: comparisons
    // with NaN are false, and a plain "greater than" would let it through. A value equal to the
    // limit is accepted.
    if (!(std::fabs(v) <= kAiMaxFileCoordinate))
        throw HRXmlError(tag, name, text, "is out of range");
    value = v;
}

// Gives an empty text instead of null for a missing tag or attribute, so the result can go
// straight into strcmp. Otherwise it is the pointer findAttribute returned, not a copy.
const char* hrReadText(const AIXmlDomTag* tag, const char* name) {
    const char* text = tag ? tag->findAttribute(name) : nullptr;
    return text ? text : "";
}

// Unlike the number readers, this one overwrites: an absent attribute empties value. A caller that
// wants to keep its old text has to test findAttribute first, as HRCompoViewInfo::readFromXml
// does.
void hrReadText(const AIXmlDomTag* tag, const char* name, AIString& value) {
    value = hrReadText(tag, name);
}

void hrReadPoint(const AIXmlDomTag* tag, AiPoint3D& p) {
    hrReadDouble(tag, "x", p.x);
    hrReadDouble(tag, "y", p.y);
    hrReadDouble(tag, "z", p.z);
}

// A missing parent or a missing child leaves p alone, since the readers below accept a null tag.
// Callers rely on this for optional points.
void hrReadPointChild(const AIXmlDomTag* parent, const char* name, AiPoint3D& p) {
    if (parent)
        hrReadPoint(parent->findChildTag(name, nullptr), p);
}

void hrWritePoint(AIXmlDomTag* tag, const AiPoint3D& p) {
    tag->addAttribute("x", p.x, 1);
    tag->addAttribute("y", p.y, 1);
    tag->addAttribute("z", p.z, 1);
}

// Returns the new child so that the caller can put more on it, as writeStateItems does with the
// alf of a deflection.
AIXmlDomTag* hrWritePointChild(AIXmlDomTag* parent, const char* name, const AiPoint3D& p) {
    AIXmlDomTag* tag = parent->addChildTag(name, nullptr);
    hrWritePoint(tag, p);
    return tag;
}

namespace {

// Number form for axis systems, with more digits than plain points need, so that they read back
// unchanged. hrReadSystem depends on that to recognise a system it need not touch. The buffer has
// ample room for sign, digits and exponent.
void writeExact(AIXmlDomTag* tag, const char* name, double v) {
    char text[64];
    aiXmlFormatScientific(text, v, 16);
    tag->addAttribute(name, text);
}

// The same elements as the tree writers above, into a writer (or a tree through AIXmlTreeWriter).
template <class Xml> void writePoint(Xml& xml, const AiPoint3D& p) {
    xml.attribute("x", p.x, 1);
    xml.attribute("y", p.y, 1);
    xml.attribute("z", p.z, 1);
}

template <class Xml> void writePointChild(Xml& xml, const char* name, const AiPoint3D& p) {
    xml.startElement(name);
    writePoint(xml, p);
    xml.endElement();
}

void writeExactPoint(AIXmlStreamWriter& xml, const char* name, const AiPoint3D& p) {
    xml.startElement(name);
    xml.attributeScientific("x", p.x, 16);
    xml.attributeScientific("y", p.y, 16);
    xml.attributeScientific("z", p.z, 16);
    xml.endElement();
}

// Stream counterpart of hrWriteSystem. The child names Pos, DirY and DirZ and the number form must
// stay the same in both, as hrReadSystem reads the output of either.
void writeSystem(AIXmlStreamWriter& xml, const char* name, const CPLocSystem3D& sys) {
    xml.startElement(name);
    writeExactPoint(xml, "Pos", sys.origin);
    writeExactPoint(xml, "DirY", sys.dirY);
    writeExactPoint(xml, "DirZ", sys.dirZ);
    xml.endElement();
}

// Tree overload of the stream version above; the two must give the same attributes in the same
// number form.
void writeExactPoint(AIXmlDomTag* parent, const char* name, const AiPoint3D& p) {
    AIXmlDomTag* tag = parent->addChildTag(name, nullptr);
    writeExact(tag, "x", p.x);
    writeExact(tag, "y", p.y);
    writeExact(tag, "z", p.z);
}

} // namespace

void hrWriteSystem(AIXmlDomTag* parent, const char* name, const CPLocSystem3D& sys) {
    AIXmlDomTag* tag = parent->addChildTag(name, nullptr);
    writeExactPoint(tag, "Pos", sys.origin);
    writeExactPoint(tag, "DirY", sys.dirY);
    writeExactPoint(tag, "DirZ", sys.dirZ);
}

namespace {

// Unit axes at right angles, within what the exact number text keeps (unit-free).
constexpr double kOrthonormalTolerance = 1e-14;

// Compares squared lengths with 1 and the dot product with 0, which needs no square root. Y
// (0,1,0) and Z (0,0,1) give 1, 1 and 0 and pass; a Y of (0,1.001,0) gives 1.002001, off by about
// 0.002, and fails.
bool isOrthonormal(const CPLocSystem3D& sys) {
    return std::fabs(cpVecDot(sys.dirY, sys.dirY) - 1.0) < kOrthonormalTolerance &&
           std::fabs(cpVecDot(sys.dirZ, sys.dirZ) - 1.0) < kOrthonormalTolerance &&
           std::fabs(cpVecDot(sys.dirY, sys.dirZ)) < kOrthonormalTolerance;
}

} // namespace

// Returns false and leaves sys alone when the element is missing, which lets callers treat a
// system as optional. When the element is there but one of its children is not, that part keeps
// its value from sys.
bool hrReadSystem(const AIXmlDomTag* parent, const char* name, CPLocSystem3D& sys) {
    const AIXmlDomTag* tag = parent ? parent->findChildTag(name, nullptr) : nullptr;
    if (!tag)
        return false;
    CPLocSystem3D read = sys;
    hrReadPointChild(tag, "Pos", read.origin);
    hrReadPointChild(tag, "DirY", read.dirY);
    hrReadPointChild(tag, "DirZ", read.dirZ);
    // A system we wrote is exact and orthonormal already: orthonormalising it again would move its last digits on
    // every open, so that opening and saving a project would not keep its bytes.
    if (!isOrthonormal(read))
        read.orthonormalize();
    // Assigned only at the end, so a bad number that throws further up leaves sys whole instead of
    // half read.
    sys = read;
    return true;
}

namespace {

// The data is split over two sibling elements: the vector with alf in the first, the y and z of
// the pivot in the second. As a template it serves the tree and the stream overload, which
// therefore cannot drift apart.
template <class Xml> void writePreCamber(Xml& xml, const char* vecName, const char* pivName, const HRPreCamInfo& info) {
    xml.startElement(vecName);
    writePoint(xml, info.Vec);
    xml.attribute("alf", info.alf, 1);
    xml.endElement();
    xml.startElement(pivName);
    xml.attribute("y", info.y, 1);
    xml.attribute("z", info.z, 1);
    xml.endElement();
}

} // namespace

void hrWritePreCamber(AIXmlDomTag* parent, const char* vecName, const char* pivName, const HRPreCamInfo& info) {
    AIXmlTreeWriter xml(parent);
    writePreCamber(xml, vecName, pivName, info);
}

void hrWritePreCamber(AIXmlStreamWriter& xml, const char* vecName, const char* pivName, const HRPreCamInfo& info) {
    writePreCamber(xml, vecName, pivName, info);
}

// The vector and the pivot are looked up separately; if one element is missing its fields keep
// their values while the other is still read.
void hrReadPreCamber(const AIXmlDomTag* parent, const char* vecName, const char* pivName, HRPreCamInfo& info) {
    if (!parent)
        return;
    if (const AIXmlDomTag* v = parent->findChildTag(vecName, nullptr)) {
        hrReadPoint(v, info.Vec);
        hrReadDouble(v, "alf", info.alf);
    }
    if (const AIXmlDomTag* p = parent->findChildTag(pivName, nullptr)) {
        hrReadDouble(p, "y", info.y);
        hrReadDouble(p, "z", info.z);
    }
}

// Shows the walk used for repeated children throughout: findChildTag with null gives the first
// match, and with the last match gives the next one, until it returns null.
int hrCountChildren(const AIXmlDomTag* parent, const char* name) {
    int n = 0;
    if (parent)
        for (AIXmlDomTag* c = parent->findChildTag(name, nullptr); c; c = parent->findChildTag(name, c))
            ++n;
    return n;
}

// Limits a count declared in the file to the elements really present, so that it can size arrays.
// With 3 present, a count of 5 gives 3 and a message, 2 gives 2 and the third element is ignored,
// and -2 gives 0 without a message. The message pointer may be null.
int hrCheckedCount(int count, int present, const AIXmlDomTag* tag, const char* attribute, const char* child,
                   AIString* message) {
    if (count < 0)
        return 0;
    if (count <= present)
        return count;
    if (message)
        message->appendFormat("%s: %s %d exceeds the %d elements %s present\n", tag ? tag->name.text() : "", attribute,
                              count, present, child);
    return present;
}

// Clamps an index into lo .. hi, both included, and reports the change when message is not null.
// In the range -1 .. 4, a 7 becomes 4 and a -3 becomes -1. For an empty list callers pass -1 ..
// -1, so the result is -1 whatever the file says.
int hrCheckedIndex(int index, int lo, int hi, const AIXmlDomTag* tag, const char* attribute, AIString* message) {
    if (index >= lo && index <= hi)
        return index;
    if (message)
        message->appendFormat("%s: %s %d is outside %d .. %d\n", tag ? tag->name.text() : "", attribute, index, lo, hi);
    return index < lo ? lo : hi;
}

// ---- segment states --------------------------------------------------------------------------------------------

namespace {

// The names shift by one here: the 2D point keeps the local y in its x and the local z in its y. A
// point (3, 7) therefore goes out as y 3 and z 7, and readYZ turns it back the same way.
template <class Xml> void writeYZ(Xml& xml, const char* name, const AiPoint2D& p) {
    xml.startElement(name);
    xml.attribute("y", p.x, 1);
    xml.attribute("z", p.y, 1);
    xml.endElement();
}

void readYZ(const AIXmlDomTag* tag, AiPoint2D& p) {
    hrReadDouble(tag, "y", p.x);
    hrReadDouble(tag, "z", p.y);
}

// The element names in the file. Their order is tied to the calls in forShimPositions, so a change
// to one needs the same change in the other.
const char* const kShimPosNames[6] = {"Pos0St", "Pos0En", "Pos1St", "Pos1En", "Pos2St", "Pos2En"};

// The six positions in the order of kShimPosNames.
template <typename S, typename P> void forShimPositions(S& s, P f) {
    // S is deduced as const or not from the argument, so this one list serves both the writer and
    // the reader. A position added here is written and read alike.
    f(kShimPosNames[0], s.Pos0St);
    f(kShimPosNames[1], s.Pos0En);
    f(kShimPosNames[2], s.Pos1St);
    f(kShimPosNames[3], s.Pos1En);
    f(kShimPosNames[4], s.Pos2St);
    f(kShimPosNames[5], s.Pos2En);
}

// Writes no element at all when Present is 0. The element itself carries the flag: the reader sets
// Present from whether it finds one.
template <class Xml> void writeShimPositions(Xml& xml, const HRShimPositions& shim, const char* name) {
    if (!shim.Present)
        return;
    xml.startElement(name);
    forShimPositions(shim, [&](const char* n, const AiPoint3D& p) { writePointChild(xml, n, p); });
    xml.endElement();
}

// Each hint goes out under its own flag, but the reader takes F0LocYZ and F1LocYZ only as a pair,
// so the two flags have to be set together to survive a save and load.
template <class Xml> void writeTopoHint(Xml& xml, const HRTopoHint& hint) {
    if (hint.HasCent)
        writeYZ(xml, "CentLocYZ", hint.CentLocYZ);
    if (hint.HasF0)
        writeYZ(xml, "F0LocYZ", hint.F0LocYZ);
    if (hint.HasF1)
        writeYZ(xml, "F1LocYZ", hint.F1LocYZ);
}

// Compares the exact, case-sensitive name. A null text counts as empty, because strcmp must not be
// given a null pointer.
bool isNamed(const AIString& text, const char* name) {
    return std::strcmp(text.text() ? text.text() : "", name) == 0;
}

} // namespace

void HRShimPositions::writeToXml(AIXmlDomTag* parent, const char* name) const {
    AIXmlTreeWriter xml(parent);
    writeShimPositions(xml, *this, name);
}

void HRShimPositions::writeToXml(AIXmlStreamWriter& xml, const char* name) const {
    writeShimPositions(xml, *this, name);
}

// A missing element clears Present but leaves the six positions as they are, so Present has to be
// looked at before they are used.
void HRShimPositions::readFromXml(const AIXmlDomTag* parent, const char* name) {
    const AIXmlDomTag* tag = parent ? parent->findChildTag(name, nullptr) : nullptr;
    Present = tag ? 1 : 0;
    if (tag)
        forShimPositions(*this, [&](const char* n, AiPoint3D& p) { hrReadPointChild(tag, n, p); });
}

void HRTopoHint::writeToXml(AIXmlDomTag* element) const {
    AIXmlTreeWriter xml(element);
    writeTopoHint(xml, *this);
}

void HRTopoHint::writeToXml(AIXmlStreamWriter& xml) const {
    writeTopoHint(xml, *this);
}

// Accepts three forms, where a later one overrides an earlier: children Cent, F0 and F1 with
// global points, TopoHintPos elements carrying these names in Name, and the local CentLocYZ,
// F0LocYZ and F1LocYZ that writeTopoHint puts out. Global points are turned into local ones with
// sys, so sys must have been read before the call.
void HRTopoHint::readFromXml(const AIXmlDomTag* element, const CPLocSystem3D& sys) {
    if (!element)
        return;
    static const char* const names[3] = {"Cent", "F0", "F1"};
    const AIXmlDomTag* found[3] = {nullptr, nullptr, nullptr};
    for (int k = 0; k < 3; ++k)
        found[k] = element->findChildTag(names[k], nullptr);
    // A TopoHintPos replaces the plain child of the same name found above, and of several with one
    // name the last wins. Other names are passed over.
    for (AIXmlDomTag* t = element->findChildTag("TopoHintPos", nullptr); t; t = element->findChildTag("TopoHintPos", t))
        for (int k = 0; k < 3; ++k)
            if (std::strcmp(hrReadText(t, "Name"), names[k]) == 0)
                found[k] = t;
    AiPoint2D* local[3] = {&CentLocYZ, &F0LocYZ, &F1LocYZ};
    for (int k = 0; k < 3; ++k) {
        if (!found[k])
            continue;
        AiPoint3D g;
        hrReadPoint(found[k], g);
        const AiPoint3D l = cpGlobalToLocal(g, sys);
        // Only the part in the YZ plane of sys is kept and the local x is dropped: a local point
        // (0.2, 3, 7) is stored as x 3 and y 7.
        local[k]->x = l.y;
        local[k]->y = l.z;
    }
    if (found[0])
        HasCent = 1;
    // F0 and F1 count only together. If just one was found, its coordinates are stored but neither
    // flag is set.
    if (found[1] && found[2])
        HasF0 = HasF1 = 1;
    if (const AIXmlDomTag* c = element->findChildTag("CentLocYZ", nullptr)) {
        readYZ(c, CentLocYZ);
        HasCent = 1;
    }
    const AIXmlDomTag* f0 = element->findChildTag("F0LocYZ", nullptr);
    const AIXmlDomTag* f1 = element->findChildTag("F1LocYZ", nullptr);
    // The local form has the same pair rule, and here a lone F0LocYZ or F1LocYZ is not even read,
    // so values from the global form stay in force.
    if (f0 && f1) {
        readYZ(f0, F0LocYZ);
        readYZ(f1, F1LocYZ);
        HasF0 = HasF1 = 1;
    }
}

// Appends to out without clearing it; a null sub adds nothing. The nesting is SubSegment,
// Boundary, PosStEn, and a Boundary without pairs is kept as an empty one, so the number of
// boundaries stays what the file has.
void hrReadOutlines(const AIXmlDomTag* sub, std::vector<HRSubSegment>& out) {
    if (!sub)
        return;
    for (AIXmlDomTag* t = sub->findChildTag("SubSegment", nullptr); t; t = sub->findChildTag("SubSegment", t)) {
        HRSubSegment s;
        hrReadDouble(t, "StationSt", s.StationSt);
        hrReadDouble(t, "StationEn", s.StationEn);
        for (AIXmlDomTag* b = t->findChildTag("Boundary", nullptr); b; b = t->findChildTag("Boundary", b)) {
            std::vector<HROutlinePair> boundary;
            for (AIXmlDomTag* p = b->findChildTag("PosStEn", nullptr); p; p = b->findChildTag("PosStEn", p)) {
                HROutlinePair pair;
                hrReadDouble(p, "xSt", pair.Start.x);
                hrReadDouble(p, "ySt", pair.Start.y);
                hrReadDouble(p, "zSt", pair.Start.z);
                hrReadDouble(p, "xEn", pair.End.x);
                hrReadDouble(p, "yEn", pair.End.y);
                hrReadDouble(p, "zEn", pair.End.z);
                boundary.push_back(pair);
            }
            s.Boundaries.push_back(std::move(boundary));
        }
        out.push_back(std::move(s));
    }
}

// With compact set, how much is written depends on the state: AsCast goes out in full, BaseUCC
// without points and outlines, and other states with just their name, systems and shims. A reader
// of such a file must call rebuildDerivedStates to get the rest back, and has to be told that the
// file is compact.
void HRSegState::writeToXml(AIXmlStreamWriter& xml, bool compact) const {
    xml.startElement("SegState");
    xml.attribute("StateName", StateName);
    const bool asCast = isNamed(StateName, "AsCast");
    if (!compact || asCast) {
        xml.startElement("Points");
        for (const HRSegPoint& p : Points) {
            xml.startElement("Point");
            xml.attribute("Name", p.Name);
            xml.attribute("Station", p.Station, 1);
            xml.attribute("AddState", p.AddState);
            writePoint(xml, p.Pos);
            xml.endElement();
        }
        xml.endElement();
    }
    // BaseUCC keeps its global items in a compact file because the rebuild takes those of other
    // states from it; leaving them out would lose data that AsCast does not hold.
    if (!compact || asCast || isNamed(StateName, "BaseUCC")) {
        xml.startElement("GlobPoints");
        for (const HRGlobPoint& p : GlobPoints) {
            xml.startElement("GlobPoint");
            xml.attribute("Name", p.Name);
            xml.attribute("Station", p.Station, 1);
            writePoint(xml, p.Pos);
            xml.endElement();
        }
        xml.endElement();
        xml.startElement("GlobLines");
        for (const HRGlobLine& l : GlobLines) {
            xml.startElement("GlobLine");
            xml.attribute("Name", l.Name);
            xml.attribute("Station0", l.Station0, 1);
            xml.attribute("Station1", l.Station1, 1);
            writePointChild(xml, "Pos0", l.Pos0);
            writePointChild(xml, "Pos1", l.Pos1);
            xml.endElement();
        }
        xml.endElement();
    }
    // Systems and shims stand outside the compact tests, so each state keeps its own in both forms
    // of the file.
    writeSystem(xml, "SysStart", SysStart);
    writeSystem(xml, "SysEnd", SysEnd);
    // An empty outline list leaves out the whole Sub element; on reading, hrReadOutlines gets a
    // null tag for it and adds nothing.
    if (!Outlines.empty() && (!compact || asCast)) {
        xml.startElement("Sub");
        for (const HRSubSegment& s : Outlines) {
            xml.startElement("SubSegment");
            xml.attribute("StationSt", s.StationSt, 1);
            xml.attribute("StationEn", s.StationEn, 1);
            for (const auto& boundary : s.Boundaries) {
                xml.startElement("Boundary");
                for (const HROutlinePair& pair : boundary) {
                    xml.startElement("PosStEn");
                    xml.attribute("xSt", pair.Start.x, 1);
                    xml.attribute("ySt", pair.Start.y, 1);
                    xml.attribute("zSt", pair.Start.z, 1);
                    xml.attribute("xEn", pair.End.x, 1);
                    xml.attribute("yEn", pair.End.y, 1);
                    xml.attribute("zEn", pair.End.z, 1);
                    xml.endElement();
                }
                xml.endElement();
            }
            xml.endElement();
        }
        xml.endElement();
    }
    ShimStart.writeToXml(xml, "ShimStart");
    ShimEnd.writeToXml(xml, "ShimEnd");
    xml.endElement();
}

// Fills a fresh state and moves it over this one at the end. A fault on the way leaves the old
// state whole, and parts missing from the file get their default values instead of old content.
// The element must not be null.
void HRSegState::readFromXml(const AIXmlDomTag* element) {
    HRSegState read;
    read.StateName = hrReadText(element, "StateName");
    // States are looked up by exact name, so this spelling is mapped to the one the code searches
    // for. AComponent::readFromXml does the same for the state list, which keeps both in step.
    if (isNamed(read.StateName, "AsPlaned"))
        read.StateName = "AsPlanned";
    if (const AIXmlDomTag* points = element->findChildTag("Points", nullptr)) {
        read.Points.reserve(static_cast<size_t>(hrCountChildren(points, "Point")));
        for (AIXmlDomTag* t = points->findChildTag("Point", nullptr); t; t = points->findChildTag("Point", t)) {
            HRSegPoint p;
            hrReadText(t, "Name", p.Name);
            hrReadDouble(t, "Station", p.Station);
            hrReadInt(t, "AddState", p.AddState);
            hrReadPoint(t, p.Pos);
            read.Points.push_back(std::move(p));
        }
    }
    if (const AIXmlDomTag* gp = element->findChildTag("GlobPoints", nullptr))
        for (AIXmlDomTag* t = gp->findChildTag("GlobPoint", nullptr); t; t = gp->findChildTag("GlobPoint", t)) {
            HRGlobPoint p;
            hrReadText(t, "Name", p.Name);
            hrReadDouble(t, "Station", p.Station);
            hrReadPoint(t, p.Pos);
            read.GlobPoints.push_back(std::move(p));
        }
    if (const AIXmlDomTag* gl = element->findChildTag("GlobLines", nullptr))
        for (AIXmlDomTag* t = gl->findChildTag("GlobLine", nullptr); t; t = gl->findChildTag("GlobLine", t)) {
            HRGlobLine l;
            hrReadText(t, "Name", l.Name);
            hrReadDouble(t, "Station0", l.Station0);
            hrReadDouble(t, "Station1", l.Station1);
            hrReadPointChild(t, "Pos0", l.Pos0);
            hrReadPointChild(t, "Pos1", l.Pos1);
            read.GlobLines.push_back(std::move(l));
        }
    hrReadSystem(element, "SysStart", read.SysStart);
    hrReadSystem(element, "SysEnd", read.SysEnd);
    hrReadOutlines(element->findChildTag("Sub", nullptr), read.Outlines);
    read.ShimStart.readFromXml(element, "ShimStart");
    read.ShimEnd.readFromXml(element, "ShimEnd");
    *this = std::move(read);
}

// Takes over the geometry but not StateName or the shims, which stay those of the target. The two
// systems are made orthonormal on the way, so they can differ from the source in their last
// digits.
void HRSegState::copyContent(const HRSegState& source) {
    if (&source == this)
        return;
    Points = source.Points;
    GlobPoints = source.GlobPoints;
    GlobLines = source.GlobLines;
    Outlines = source.Outlines;
    SysStart = hrOrthonormalCopy(source.SysStart);
    SysEnd = hrOrthonormalCopy(source.SysEnd);
}

// ---- segments --------------------------------------------------------------------------------------------------

void HRSegment::writeToXml(AIXmlStreamWriter& xml, bool compact) const {
    // The compact flag affects only the states below; the data of the segment itself is written in
    // full either way.
    xml.startElement("Segment");
    xml.attribute("Name", Name);
    xml.attribute("Visible", Visible);
    xml.attribute("PrelimState", PrelimState);
    xml.attribute("StationSt", StationSt, 1);
    xml.attribute("StationEn", StationEn, 1);
    xml.startElement("AxisSystemStart");
    writePointChild(xml, "DirY", DirYStart);
    writePointChild(xml, "DirZ", DirZStart);
    xml.endElement();
    xml.startElement("AxisSystemEnd");
    writePointChild(xml, "DirY", DirYEnd);
    writePointChild(xml, "DirZ", DirZEnd);
    xml.endElement();
    // The hint writes its children straight into the open element, so the wrapper is opened and
    // closed here. A hint with no flag set leaves an empty element.
    xml.startElement("TopoHintStart");
    TopoHintStart.writeToXml(xml);
    xml.endElement();
    xml.startElement("TopoHintEnd");
    TopoHintEnd.writeToXml(xml);
    xml.endElement();
    hrWritePreCamber(xml, "PreCamberGlobStart", "PreCamberPivStart", PreCamStart);
    // The end's vector and pivot are written after the start's pivot: vector, pivot, vector, pivot.
    hrWritePreCamber(xml, "PreCamberGlobEnd", "PreCamberPivEnd", PreCamEnd);
    for (const auto& s : m_states)
        s->writeToXml(xml, compact);
    xml.endElement();
}

// Meant for a segment without states: those found are appended to m_states, so reading twice into
// one object would double them. The states have to be read before the topology hints, which need
// the AsCast systems. The element must not be null.
void HRSegment::readFromXml(const AIXmlDomTag* element) {
    hrReadText(element, "Name", Name);
    hrReadInt(element, "Visible", Visible);
    hrReadInt(element, "PrelimState", PrelimState);
    hrReadDouble(element, "StationSt", StationSt);
    hrReadDouble(element, "StationEn", StationEn);
    m_states.reserve(m_states.size() + static_cast<size_t>(hrCountChildren(element, "SegState")));
    for (AIXmlDomTag* t = element->findChildTag("SegState", nullptr); t; t = element->findChildTag("SegState", t)) {
        auto state = std::make_unique<HRSegState>();
        state->readFromXml(t);
        m_states.push_back(std::move(state));
    }
    if (const AIXmlDomTag* a = element->findChildTag("AxisSystemStart", nullptr)) {
        hrReadPointChild(a, "DirY", DirYStart);
        hrReadPointChild(a, "DirZ", DirZStart);
    }
    if (const AIXmlDomTag* a = element->findChildTag("AxisSystemEnd", nullptr)) {
        hrReadPointChild(a, "DirY", DirYEnd);
        hrReadPointChild(a, "DirZ", DirZEnd);
    }
    // The start hint is converted with the start system of AsCast and the end hint with its end
    // system. Without an AsCast state there is nothing to convert with, and both hints keep their
    // values.
    if (const HRSegState* cast = findSegState("AsCast")) {
        TopoHintStart.readFromXml(element->findChildTag("TopoHintStart", nullptr), cast->SysStart);
        TopoHintEnd.readFromXml(element->findChildTag("TopoHintEnd", nullptr), cast->SysEnd);
    }
    hrReadPreCamber(element, "PreCamberGlobStart", "PreCamberPivStart", PreCamStart);
    hrReadPreCamber(element, "PreCamberGlobEnd", "PreCamberPivEnd", PreCamEnd);
}

// Called after reading a compact file and after a transfer. The AsCast and BaseUCC states must
// hold their final content by then, since the others are made from them.
void HRSegment::rebuildDerivedStates() {
    // rebuildStateFromAsCast takes the global items of AsPlanned and UCC states from BaseUCC where there is one.
    rebuildStatesFromAsCast();
}

// Returns 1 when the segment was updated and 0 when it was left alone, which is the case when its
// PrelimState is 0. Base states are copied from source and the others rebuilt from them; a line
// goes into the report for each segment updated.
int HRSegment::updateFromTransfer(const HRSegment& source, AIStringList& report) {
    if (PrelimState == 0)
        return 0;
    AIString line;
    line.appendFormat("update segment %s to prelimState %d", Name.text() ? Name.text() : "", source.PrelimState);
    report.append(line, -1);
    // A state is copied only when both segments have it. One that is missing here is not created,
    // and one missing in source leaves the state here as it was.
    for (const char* name : {"AsCast", "BaseUCC"}) {
        HRSegState* target = findSegState(name);
        const HRSegState* from = source.findSegState(name);
        if (target && from)
            target->copyContent(*from);
    }
    // The derived states are not copied from source. Their own systems are made orthonormal first,
    // so that the rebuild below starts from unit axes at right angles.
    for (const auto& s : m_states) {
        if (isNamed(s->StateName, "AsCast") || isNamed(s->StateName, "BaseUCC"))
            continue;
        hrMakeOrthonormal(&s->SysStart);
        hrMakeOrthonormal(&s->SysEnd);
    }
    rebuildDerivedStates();
    // Taken over last. When source has PrelimState 0, this segment gets 0 as well, and a later
    // transfer returns at the top without touching it.
    PrelimState = source.PrelimState;
    return 1;
}

// ---- joints and the construction sequence ----------------------------------------------------------------------

namespace {

void writeShimEntry(AIXmlDomTag* parent, const char* name, const HRShimEntry& e) {
    AIXmlDomTag* t = parent->addChildTag(name, nullptr);
    t->addAttribute("CpName", e.CpName.text() ? e.CpName.text() : "");
    hrWritePoint(t, e.Pos);
}

void readShimEntry(const AIXmlDomTag* t, HRShimEntry& e) {
    hrReadText(t, "CpName", e.CpName);
    hrReadPoint(t, e.Pos);
}

// Gives an empty text for a null one, so attribute writers and comparisons get a valid pointer.
const char* textOf(const AIString& s) {
    return s.text() ? s.text() : "";
}

} // namespace

// ShimOnSeg is written only under two conditions: Active must be set here, and Present inside it.
// The CustomSys element is written in any case, with its own Active flag.
void HRShimDef::writeToXml(AIXmlDomTag* element) const {
    element->addAttribute("Active", Active);
    element->addAttribute("ShimOnSegNewOrBridge", ShimOnSegNewOrBridge);
    element->addAttribute("ViewDirection", ViewDirection);
    element->addAttribute("OnlyJointCP", OnlyJointCP);
    hrWriteSystem(element, "LocSystem3D", LocSystem3D);
    for (const HRShimEntry& e : Shims)
        writeShimEntry(element, "Shim", e);
    for (const HRShimEntry& e : AddShims)
        writeShimEntry(element, "AddShim", e);
    if (Active)
        ShimOnSeg.writeToXml(element, "ShimOnSeg");
    AIXmlDomTag* c = element->addChildTag("CustomSys", nullptr);
    c->addAttribute("Active", CustomSys.Active);
    hrWriteSystem(c, "LocSystem3D", CustomSys.LocSystem3D);
    // These attributes are added after a child, which a tree allows. Moving this code to the
    // stream writer would mean putting them before the child.
    c->addAttribute("HorizCp1", textOf(CustomSys.HorizCp1));
    c->addAttribute("HorizCp2", textOf(CustomSys.HorizCp2));
    c->addAttribute("TransCp", textOf(CustomSys.TransCp));
}

void HRShimDef::readFromXml(const AIXmlDomTag* element) {
    hrReadInt(element, "Active", Active);
    hrReadInt(element, "ShimOnSegNewOrBridge", ShimOnSegNewOrBridge);
    hrReadInt(element, "ViewDirection", ViewDirection);
    hrReadInt(element, "OnlyJointCP", OnlyJointCP);
    hrReadSystem(element, "LocSystem3D", LocSystem3D);
    int k = 0;
    // There is room for three fixed shims, so a fourth Shim element and later ones are ignored.
    // With fewer than three, the remaining entries keep their values.
    for (AIXmlDomTag* t = element->findChildTag("Shim", nullptr); t && k < 3; t = element->findChildTag("Shim", t))
        readShimEntry(t, Shims[k++]);
    // Has to come before the loop: the loop writes by index without a check and relies on one
    // entry for each AddShim element, which holds because both walk the same children.
    setAddShimCount(hrCountChildren(element, "AddShim"));
    k = 0;
    for (AIXmlDomTag* t = element->findChildTag("AddShim", nullptr); t; t = element->findChildTag("AddShim", t))
        readShimEntry(t, AddShims[static_cast<size_t>(k++)]);
    // Uses the Active value read above, matching the writer, which leaves the element out when
    // Active is 0.
    if (Active)
        ShimOnSeg.readFromXml(element, "ShimOnSeg");
    if (const AIXmlDomTag* c = element->findChildTag("CustomSys", nullptr)) {
        hrReadInt(c, "Active", CustomSys.Active);
        hrReadSystem(c, "LocSystem3D", CustomSys.LocSystem3D);
        hrReadText(c, "HorizCp1", CustomSys.HorizCp1);
        hrReadText(c, "HorizCp2", CustomSys.HorizCp2);
        hrReadText(c, "TransCp", CustomSys.TransCp);
    }
}

// A blank Marker is left out, and reading gives an empty text for it again. The three weights are
// stored like a point, as x, y and z of a Weight child.
void hrWriteSetOutList(AIXmlDomTag* element, const HRSetOutList& list) {
    for (const HRSetOutItem& item : list) {
        AIXmlDomTag* t = element->addChildTag("Item", nullptr);
        t->addAttribute("SegName", textOf(item.SegName));
        t->addAttribute("CpName", textOf(item.CpName));
        if (!item.Marker.isBlank())
            t->addAttribute("Marker", item.Marker.text());
        hrWritePoint(t, item.TargetPos);
        hrWritePointChild(t, "Weight", AiPoint3D(item.WeightX, item.WeightY, item.WeightZ));
    }
}

// Builds a new list and swaps it in at the end, so a fault while reading keeps the old one. A null
// element empties the list.
void hrReadSetOutList(const AIXmlDomTag* element, HRSetOutList& list) {
    HRSetOutList read;
    if (element)
        for (AIXmlDomTag* t = element->findChildTag("Item", nullptr); t; t = element->findChildTag("Item", t)) {
            HRSetOutItem item;
            hrReadText(t, "SegName", item.SegName);
            hrReadText(t, "CpName", item.CpName);
            hrReadText(t, "Marker", item.Marker);
            hrReadPoint(t, item.TargetPos);
            // A missing weight counts as 1 in each direction. A Weight element that holds just x 0
            // therefore gives 0, 1 and 1.
            AiPoint3D w(1.0, 1.0, 1.0);
            hrReadPointChild(t, "Weight", w);
            item.WeightX = w.x;
            item.WeightY = w.y;
            item.WeightZ = w.z;
            read.push_back(std::move(item));
        }
    list.swap(read);
}

void HRStepCalc::writeToXml(AIXmlDomTag* element) const {
    element->addAttribute("SegName", textOf(SegName));
    element->addAttribute("Marker", textOf(Marker));
    element->addAttribute("StateName", textOf(StateName));
    element->addAttribute("CpName", textOf(CpName));
    element->addAttribute("JointSysId", JointSysId);
}

// A null element keeps everything. Once the element is there, an absent text attribute empties its
// field, while an absent JointSysId keeps the old number.
void HRStepCalc::readFromXml(const AIXmlDomTag* element) {
    if (!element)
        return;
    hrReadText(element, "SegName", SegName);
    hrReadText(element, "Marker", Marker);
    hrReadText(element, "StateName", StateName);
    hrReadText(element, "CpName", CpName);
    hrReadInt(element, "JointSysId", JointSysId);
}

// Adds its own Step element under parent, unlike the writers of shims or misc data, which fill an
// element the caller has made.
void HRBuildStep::writeToXml(AIXmlDomTag* parent) const {
    AIXmlDomTag* t = parent->addChildTag("Step", nullptr);
    t->addAttribute("SegA", SegA);
    t->addAttribute("SegB", SegB);
    t->addAttribute("Name", textOf(Name));
    t->addAttribute("Day", Day);
    StepCalc0.writeToXml(t->addChildTag("StepCalc0", nullptr));
    StepCalc1.writeToXml(t->addChildTag("StepCalc1", nullptr));
    for (const HRBuildSet& set : BuildSets) {
        AIXmlDomTag* b = t->addChildTag("StepBuild", nullptr);
        b->addAttribute("Ignore", set.Ignore);
        hrWriteSystem(b, "LocSystem3D", set.LocSystem3D);
        hrWriteSetOutList(b->addChildTag("FitCpList", nullptr), set.SetOut);
        b->addAttribute("Weight", set.Weight, 1);
        b->addAttribute("StationSt", set.StationSt, 1);
        b->addAttribute("StationMi", set.StationMi, 1);
        b->addAttribute("StationEn", set.StationEn, 1);
    }
}

void HRBuildStep::readFromXml(const AIXmlDomTag* element) {
    hrReadInt(element, "SegA", SegA);
    hrReadInt(element, "SegB", SegB);
    hrReadText(element, "Name", Name);
    hrReadInt(element, "Day", Day);
    StepCalc0.readFromXml(element->findChildTag("StepCalc0", nullptr));
    StepCalc1.readFromXml(element->findChildTag("StepCalc1", nullptr));
    // Sized from the same children the loop below walks, so k stays within BuildSets. The loop
    // itself does not check the index.
    setBuildSetCount(hrCountChildren(element, "StepBuild"));
    size_t k = 0;
    for (AIXmlDomTag* b = element->findChildTag("StepBuild", nullptr); b; b = element->findChildTag("StepBuild", b)) {
        HRBuildSet& set = BuildSets[k++];
        hrReadInt(b, "Ignore", set.Ignore);
        hrReadSystem(b, "LocSystem3D", set.LocSystem3D);
        hrReadSetOutList(b->findChildTag("FitCpList", nullptr), set.SetOut);
        hrReadDouble(b, "Weight", set.Weight);
        hrReadDouble(b, "StationSt", set.StationSt);
        hrReadDouble(b, "StationMi", set.StationMi);
        hrReadDouble(b, "StationEn", set.StationEn);
    }
}

void HRMiscInfo::readFromXml(const AIXmlDomTag* element) {
    if (!element)
        return;
    // Reset first, so a file without this attribute gives 0. The other fields keep their present
    // values when their attribute is missing.
    ConstrDeflWithPrecam = 0;
    hrReadInt(element, "RowColACCD", RowColACCD);
    hrReadInt(element, "ConsiderInputACCD", ConsiderInputACCD);
    hrReadInt(element, "AsCastDataOrigin", AsCastDataOrigin);
    hrReadInt(element, "WithUCC", WithUCC);
    hrReadInt(element, "LayPackedACCD", LayPackedACCD);
    // Stored by name instead of number. The test keeps the current type system when the attribute
    // is absent, so that hrTypeSystemFromName is not handed a null pointer.
    if (const char* t = element->findAttribute("TypeSystemACCD"))
        TypeSystemACCD = hrTypeSystemFromName(t);
    hrReadInt(element, "ConstrDeflWithPrecam", ConstrDeflWithPrecam);
}

void HRMiscInfo::writeToXml(AIXmlDomTag* element) const {
    element->addAttribute("RowColACCD", RowColACCD);
    element->addAttribute("ConsiderInputACCD", ConsiderInputACCD);
    element->addAttribute("AsCastDataOrigin", AsCastDataOrigin);
    element->addAttribute("WithUCC", WithUCC);
    element->addAttribute("LayPackedACCD", LayPackedACCD);
    element->addAttribute("TypeSystemACCD", hrTypeSystemName(TypeSystemACCD));
    element->addAttribute("ConstrDeflWithPrecam", ConstrDeflWithPrecam);
}

namespace {

void writeViewCompo(AIXmlDomTag* parent, const char* name, const HRViewCompo& v) {
    AIXmlDomTag* t = parent->addChildTag(name, nullptr);
    t->addAttribute("GeomSet", textOf(v.GeomSet));
    t->addAttribute("NameStage", textOf(v.NameStage));
    t->addAttribute("Day", v.Day);
}

// A missing element keeps v entirely; an element that is there replaces it entirely, with empty
// texts and day 0 for attributes it lacks.
void readViewCompo(const AIXmlDomTag* parent, const char* name, HRViewCompo& v) {
    const AIXmlDomTag* t = parent->findChildTag(name, nullptr);
    if (!t)
        return;
    v.GeomSet = "";
    v.NameStage = "";
    // Needed because hrReadInt keeps the old value when the attribute is absent, so the day of an
    // earlier view would otherwise remain.
    v.Day = 0;
    hrReadText(t, "GeomSet", v.GeomSet);
    hrReadText(t, "NameStage", v.NameStage);
    hrReadInt(t, "Day", v.Day);
}

} // namespace

void HRCompoViewInfo::writeToXml(AIXmlDomTag* element) const {
    element->addAttribute("PrivateVisual", PrivateVisual);
    AIXmlDomTag* d = element->addChildTag("ViewDiff", nullptr);
    d->addAttribute("ViewStateBase", textOf(ViewStateBase));
    d->addAttribute("ViewStateDiff", textOf(ViewStateDiff));
    writeViewCompo(d, "ViewCompoBase", ViewCompoBase);
    writeViewCompo(d, "ViewCompoDiff", ViewCompoDiff);
}

void HRCompoViewInfo::readFromXml(const AIXmlDomTag* element) {
    if (!element)
        return;
    hrReadInt(element, "PrivateVisual", PrivateVisual);
    if (const AIXmlDomTag* d = element->findChildTag("ViewDiff", nullptr)) {
        // Tested first because hrReadText would empty the state name when the attribute is absent;
        // this way the present choice stays.
        if (d->findAttribute("ViewStateBase"))
            hrReadText(d, "ViewStateBase", ViewStateBase);
        if (d->findAttribute("ViewStateDiff"))
            hrReadText(d, "ViewStateDiff", ViewStateDiff);
        readViewCompo(d, "ViewCompoBase", ViewCompoBase);
        readViewCompo(d, "ViewCompoDiff", ViewCompoDiff);
    }
}

// ---- the component ---------------------------------------------------------------------------------------------

bool AComponent::writeToXml(AIXmlStreamWriter& xml, bool compact, AIProgress* progress, long long* written,
                            long long total) const {
    // Returns false when the watcher cancels. Bridge and Segments are then still open in xml, so
    // the output is incomplete and has to be dropped, and *written is not advanced. A null written
    // means counting from 0.
    xml.startElement("Bridge");
    xml.attribute("Name", Name);
    xml.attribute("OrigName", OrigName);
    xml.attribute("State", hrStateXmlName(State));
    xml.attribute("CurrSeqNo", CurrSeqNo);
    xml.startElement("Segments");
    long long counted = written ? *written : 0;
    for (const HRSegment& s : m_segments) {
        s.writeToXml(xml, compact);
        // The watcher is asked at each multiple of 32 in the running count, not per component.
        // Starting at 20, the first call comes after 12 segments, with counted at 32.
        if (++counted % 32 == 0 && !aiProgressAdvance(progress, counted, total))
            return false;
    }
    if (written)
        *written = counted;
    xml.endElement();
    // Bridge is still open here, so the items built by writeStateItems become its children after
    // Segments.
    aiXmlWriteElements(xml, [&](AIXmlDomTag* tag) { writeStateItems(tag); });
    xml.endElement();
    return true;
}

// What follows the segments in "Bridge".
void AComponent::writeStateItems(AIXmlDomTag* tag) const {
    // The reader applies the same test to the State it has read, so the two conditions have to
    // change together; otherwise setting-out data would be written and not read, or the reverse.
    if (State > HRState_ConfJoint) {
        hrWriteSetOutList(tag->addChildTag("SetOutCpList", nullptr), SetOutInfo.SetOut);
        AIXmlDomTag* info = tag->addChildTag("SetOutInfo", nullptr);
        info->addAttribute("LinkedTo", textOf(SetOutInfo.LinkedTo));
        info->addAttribute("Day", SetOutInfo.Day);
        info->addAttribute("ConsiderPrecamber", SetOutInfo.ConsiderPrecamber);
        hrWriteSystem(info, "LocSystem3D", SetOutInfo.LocSystem3D);
    }
    AIXmlDomTag* list = tag->addChildTag("StateList", nullptr);
    for (const auto& item : StateList) {
        AIXmlDomTag* t = list->addChildTag("Item", nullptr);
        t->addAttribute("Name", textOf(item->Name));
        t->addAttribute("Comment", textOf(item->Comment));
        t->addAttribute("Visible", item->Visible);
    }
    AIXmlDomTag* raw = tag->addChildTag("ConstrSeqRaw", nullptr);
    raw->addAttribute("CountJoints", ConstrSeqRaw.CountJoints);
    raw->addAttribute("CountSteps", ConstrSeqRaw.CountSteps);
    for (const HRRawStage& stage : ConstrSeqRaw.Stages) {
        AIXmlDomTag* t = raw->addChildTag("Step", nullptr);
        t->addAttribute("Day", textOf(stage.Day));
        t->addAttribute("Name", textOf(stage.Name));
        t->addAttribute("I0", textOf(stage.I0));
        t->addAttribute("I1", textOf(stage.I1));
        for (size_t j = 0; j < stage.Defl.size(); ++j) {
            AIXmlDomTag* d = hrWritePointChild(t, "Defl", stage.Defl[j]);
            // The alf list may be shorter than Defl; entries without one are written as 0 instead
            // of reading past its end.
            d->addAttribute("alf", j < stage.alf.size() ? stage.alf[j] : 0.0, 1);
        }
    }
    AIXmlDomTag* seq = tag->addChildTag("ConstrSeq", nullptr);
    // Taken from the list itself, so it matches the Step elements that follow. The reader checks
    // it against them with hrCheckedCount.
    seq->addAttribute("Count", static_cast<int>(BuildSteps.size()));
    for (const HRBuildStep& step : BuildSteps)
        step.writeToXml(seq);
    AIXmlDomTag* actions = tag->addChildTag("JointStepActions", nullptr);
    // A joint lies between two neighbouring segments, so 5 segments give at most the ids 0 to 3,
    // and fewer if there are fewer joints. The reader accepts ids within the same limits.
    for (int i = 0; i + 1 < segmentCount() && i < jointCount(); ++i) {
        AIXmlDomTag* t = actions->addChildTag("StepAction", nullptr);
        t->addAttribute("Id", i);
        m_joints[static_cast<size_t>(i)].writeToXml(t);
    }
    MiscInfo.writeToXml(tag->addChildTag("MiscInfo", nullptr));
    ViewInfo.writeToXml(tag->addChildTag("ViewBase", nullptr));
}

namespace {

// Searches the names hrStateXmlName gives, so writing and reading share one table. It depends on
// the states being consecutive from HRState_Init to HRState_Finished. A null or unknown name gives
// HRState_Init.
int stateFromXmlName(const char* name) {
    for (int s = HRState_Init; s <= HRState_Finished; ++s)
        if (name && std::strcmp(name, hrStateXmlName(s)) == 0)
            return s;
    return HRState_Init;
}

// Splits at "\n"; an empty last piece (a text ending in a line feed) is no line.
std::vector<AIString> splitLines(const char* text, char separator) {
    // Empty pieces in the middle are kept, so that later columns stay in place: "a", tab, tab, "b"
    // gives "a", "" and "b". A null or empty text gives no pieces.
    std::vector<AIString> out;
    const char* p = text;
    while (p && *p) {
        const char* e = std::strchr(p, separator);
        const size_t n = e ? static_cast<size_t>(e - p) : std::strlen(p);
        AIString piece;
        piece.append(p, static_cast<int>(n));
        out.push_back(std::move(piece));
        p = e ? e + 1 : nullptr;
    }
    return out;
}

// A row may end early: a field past its end counts as 0. Text that is there but is no finite
// number, or lies beyond the coordinate limit, throws. The value comes from element text, so
// "(text)" takes the place of an attribute name in the message.
double fieldNumber(const std::vector<AIString>& fields, size_t i, const AIXmlDomTag* tag) {
    if (i >= fields.size())
        return 0.0;
    double v = 0.0;
    if (!readDoubleFromText(&v, fields[i].text()) || !std::isfinite(v))
        throw HRXmlError(tag, "(text)", fields[i].text());
    if (!(std::fabs(v) <= kAiMaxFileCoordinate))
        throw HRXmlError(tag, "(text)", fields[i].text(), "is out of range");
    return v;
}

// The table form of older files: one line per stage, tab-separated Day, Name, I0, I1, then x, y, z, alf per joint.
void readRawFromText(const AIXmlDomTag* tag, HRConstrSeqRaw& raw, int joints) {
    // The text carries no counts of its own: the number of rows gives the steps, and the caller
    // supplies the joints.
    AIString text;
    tag->getText(text);
    const std::vector<AIString> rows = splitLines(text.text(), '\n');
    // Must come before the loops, which index Stages, Defl and alf on the strength of these two
    // sizes.
    raw.resize(static_cast<int>(rows.size()), joints);
    raw.CountSteps = static_cast<int>(rows.size());
    raw.CountJoints = joints;
    for (size_t r = 0; r < rows.size(); ++r) {
        const std::vector<AIString> f = splitLines(rows[r].text(), '\t');
        HRRawStage& stage = raw.Stages[r];
        AIString* texts[4] = {&stage.Day, &stage.Name, &stage.I0, &stage.I1};
        // A row with fewer than four fields gets empty texts for the missing ones, so nothing from
        // an earlier content remains.
        for (size_t k = 0; k < 4; ++k)
            *texts[k] = k < f.size() ? f[k] : AIString();
        for (int j = 0; j < joints; ++j) {
            // Four texts come first, then four numbers per joint: joint 0 uses fields 4 to 7 and
            // joint 2 uses 12 to 15. Fields beyond the last joint are ignored.
            const size_t at = 4 + 4 * static_cast<size_t>(j);
            stage.Defl[static_cast<size_t>(j)].set(fieldNumber(f, at, tag), fieldNumber(f, at + 1, tag),
                                                   fieldNumber(f, at + 2, tag));
            stage.alf[static_cast<size_t>(j)] = fieldNumber(f, at + 3, tag);
        }
    }
}

// Both declared counts are limited before anything is sized with them, and the limited values are
// what raw keeps. Faulty counts add to message and reading goes on.
void readRaw(const AIXmlDomTag* tag, HRConstrSeqRaw& raw, int segments, AIString& message) {
    int steps = 0, joints = 0;
    hrReadInt(tag, "CountSteps", steps);
    hrReadInt(tag, "CountJoints", joints);
    steps = hrCheckedCount(steps, hrCountChildren(tag, "Step"), tag, "CountSteps", "Step", &message);
    // At most one joint more than there are segments is accepted: with 4 segments a CountJoints of
    // 9 becomes 5 and is reported.
    joints = hrCheckedCount(joints, segments + 1, tag, "CountJoints", "Segment + 1", &message);
    raw.resize(steps, joints);
    raw.CountSteps = steps;
    raw.CountJoints = joints;
    int s = 0;
    // Stops at whichever ends first, the elements or the count, so the index stays inside Stages;
    // the Defl loop below is bounded by joints in the same way. A stage with too few Defl elements
    // keeps what resize gave for the rest.
    for (AIXmlDomTag* t = tag->findChildTag("Step", nullptr); t && s < steps; t = tag->findChildTag("Step", t), ++s) {
        HRRawStage& stage = raw.Stages[static_cast<size_t>(s)];
        hrReadText(t, "Day", stage.Day);
        hrReadText(t, "Name", stage.Name);
        hrReadText(t, "I0", stage.I0);
        hrReadText(t, "I1", stage.I1);
        int j = 0;
        for (AIXmlDomTag* d = t->findChildTag("Defl", nullptr); d && j < joints; d = t->findChildTag("Defl", d), ++j) {
            hrReadPoint(d, stage.Defl[static_cast<size_t>(j)]);
            hrReadDouble(d, "alf", stage.alf[static_cast<size_t>(j)]);
        }
    }
}

// Segments read per turn: few enough that the watcher hears of the reading often, many enough that taking a turn
// costs nothing against reading them.
constexpr size_t kSegmentsPerTurn = 16;
// From this many segments on, the segments are read on several threads.
constexpr size_t kSegmentsForThreads = 64;
// Upper limit for helper threads, however many cores the machine reports.
constexpr unsigned kMostReadingThreads = 8;

// Reads each segment from its element and, from a compact file, rebuilds its derived states. A segment is read from
// its own element alone, so a large component's segments are read on several threads, in turns of a few segments
// taken in order, while this thread tells the watcher of each turn done (the segments done after `before` of
// `total`) and hears its Cancel. The first fault in the file's order is thrown, as reading the segments one after
// the other would; the segments after a fault may stay unread. False when the watcher stopped it.
bool readSegments(std::vector<HRSegment>& segments, const std::vector<const AIXmlDomTag*>& elements, bool compact,
                  AIProgress* progress, long long before, long long total) {
    // The smaller of the two sizes, so one index is valid in both vectors.
    const size_t count = std::min(segments.size(), elements.size());
    // Rounds up so that a last, shorter turn is counted: 70 segments give (70 + 15) / 16 = 5
    // turns, of which the last reads segments 64 to 69.
    const size_t turns = (count + kSegmentsPerTurn - 1) / kSegmentsPerTurn;
    auto readTurn = [&](size_t turn) {
        for (size_t i = turn * kSegmentsPerTurn; i < std::min(count, (turn + 1) * kSegmentsPerTurn); ++i) {
            // No lock is needed here: a turn number is handed out once, so no two threads touch
            // the same segment. The rebuild is done in the same turn and so shares the threads.
            segments[i].readFromXml(elements[i]);
            if (compact)
                segments[i].rebuildDerivedStates();
        }
    };
    // Capped at count, because the last turn may be short. With 70 segments and before at 100,
    // five turns give 170 and not 180.
    auto segmentsUpTo = [&](size_t turnsDone) {
        return before + static_cast<long long>(std::min(count, turnsDone * kSegmentsPerTurn));
    };
    std::atomic<size_t> nextTurn{0};
    // Guards turnsDone, running, stop, faultTurn and fault, which the helpers and the calling
    // thread share. The next turn is an atomic instead, so taking one does not wait for the lock.
    std::mutex lock;
    std::condition_variable turnDone;
    size_t turnsDone = 0;
    size_t running = 0;
    bool stop = false;
    // One past the last turn stands for "no fault yet": the first real fault has a smaller number
    // and replaces it.
    size_t faultTurn = turns;
    std::exception_ptr fault;
    auto readTurns = [&] {
        for (;;) {
            // Hands out the turns in order. The number may run past turns; a helper that gets such
            // a number has nothing left to read and ends below.
            const size_t turn = nextTurn.fetch_add(1);
            std::exception_ptr thrown;
            if (turn < turns) {
                // An exception that left a thread's function would end the program through
                // std::terminate, so it is caught here and passed to the calling thread.
                try {
                    readTurn(turn);
                } catch (...) {
                    thrown = std::current_exception();
                }
            }
            std::lock_guard<std::mutex> hold(lock);
            if (thrown && turn < faultTurn) {
                // The turns before this one are taken already and finish: the earliest fault is known at the end.
                faultTurn = turn;
                fault = thrown;
            }
            // A stop is noticed only after the turn at hand has been read, so a turn once taken is
            // finished unless it throws. That is what makes the earliest fault certain. A turn
            // finished after a stop is not counted in turnsDone.
            if (turn >= turns || thrown || stop) {
                --running;
                stop = stop || thrown;
                // Waking one is enough, since the calling thread is the only one that waits.
                turnDone.notify_one();
                return;
            }
            ++turnsDone;
            turnDone.notify_one();
        }
    };
    std::vector<std::thread> helpers;
    if (count >= kSegmentsForThreads) {
        // hardware_concurrency may return 0 when the number is unknown. Then no helper starts and
        // the calling thread reads the segments itself.
        const unsigned cores = std::min(std::thread::hardware_concurrency(), kMostReadingThreads);
        // Room for all helpers is taken before the first one starts, so emplace_back does not have
        // to grow the vector while threads are running.
        helpers.reserve(cores);
        for (unsigned k = 0; k < cores && k < turns; ++k) {
            try {
                {
                    std::lock_guard<std::mutex> hold(lock);
                    // Counted before the thread starts. If it were counted afterwards, a quick
                    // helper could lower running first and wrap it below 0, or the loop below
                    // could see 0 and end too early.
                    ++running;
                }
                helpers.emplace_back(readTurns);
            } catch (const std::system_error&) {
                std::lock_guard<std::mutex> hold(lock);
                // This thread never started and so cannot take itself off the count; without this
                // line the wait below would never see running reach 0.
                --running;
                break; // the threads there are read them all
            }
        }
    }
    // Used for small components and when no thread could be started. A fault goes straight to the
    // caller, and it is the first in file order because the turns run in order.
    if (helpers.empty()) {
        for (size_t turn = 0; turn < turns; ++turn) {
            readTurn(turn);
            if (!aiProgressAdvance(progress, segmentsUpTo(turn + 1), total))
                return false;
        }
        return true;
    }
    bool cancelled = false;
    {
        std::unique_lock<std::mutex> hold(lock);
        size_t told = 0;
        for (;;) {
            // Wakes for a finished turn not yet told to the watcher, or when the last helper has
            // ended. After a stop only the latter counts, so the loop waits for the helpers
            // without reporting further.
            turnDone.wait(hold, [&] { return (turnsDone > told && !stop) || running == 0; });
            if (turnsDone > told && !stop) {
                // Turns are told one at a time, so when three finish together the watcher still
                // hears of three. This branch comes before the test of running, so turns still
                // untold when the last helper ends are reported as well.
                ++told;
                // Released during the call, so that a slow watcher does not hold up helpers that
                // want to record a turn.
                hold.unlock();
                bool going = false;
                try {
                    going = aiProgressAdvance(progress, segmentsUpTo(told), total);
                } catch (...) {
                    // The helpers read into this function's segments: they stop and are joined before it goes on.
                    hold.lock();
                    // A reading fault noted earlier is kept, and one noted later replaces this
                    // one, because faultTurn is not changed here. A fault in the file thus comes
                    // before one from the watcher.
                    if (!fault)
                        fault = std::current_exception();
                    stop = true;
                    continue;
                }
                hold.lock();
                if (!going) {
                    // Only asks the helpers to stop; the loop goes on until running is 0, so the
                    // function does not return while they are still reading.
                    stop = true;
                    cancelled = true;
                }
            } else if (running == 0) {
                break;
            }
        }
    }
    // Must come before any return or rethrow: the helpers use locals of this function by
    // reference, and destroying a thread that has not been joined ends the program.
    for (std::thread& helper : helpers)
        helper.join();
    // A fault outranks a cancel: if both happened, the caller gets the exception and not false.
    if (fault)
        std::rethrow_exception(fault);
    return !cancelled;
}

} // namespace

// Returns false for a missing element, for no segments and for a cancel, the first two with a text
// in message; a bad value throws instead. The object may be partly filled in either case. Segments
// are read before the items that refer to them by index, and build steps before the current step
// is checked.
bool AComponent::readFromXml(const AIXmlDomTag* element, AIString& message, bool compact, AIProgress* progress,
                             long long* read, long long total) {
    if (!element) {
        message.append("!bridgeTag");
        return false;
    }
    hrReadText(element, "Name", Name);
    hrReadText(element, "OrigName", OrigName);
    // A file without an original name gets the present one, so OrigName is blank only when Name
    // is.
    if (OrigName.isBlank())
        OrigName = Name;
    State = stateFromXmlName(element->findAttribute("State"));
    // Kept as read for now and checked further down, after the build steps, because their number
    // sets its range. With no steps it ends up as -1.
    hrReadInt(element, "CurrSeqNo", CurrSeqNo);
    const AIXmlDomTag* segs = element->findChildTag("Segments", nullptr);
    // Segments may also stand directly under the component's element; then that element is
    // searched instead.
    if (!segs)
        segs = element;
    const int count = hrCountChildren(segs, "Segment");
    if (count < 1) {
        message.appendFormat("countSeg(%d) <= 0", count);
        return false;
    }
    // Has to come first, because readSegments fills the segments already there and reads no more
    // of them than the vector holds.
    setSegmentCount(count);
    std::vector<const AIXmlDomTag*> elements;
    elements.reserve(static_cast<size_t>(count));
    // Collected in file order, so element i belongs to segment i. The pointers lead into the tree,
    // which must stay unchanged while the helpers read from it.
    for (AIXmlDomTag* t = segs->findChildTag("Segment", nullptr); t; t = segs->findChildTag("Segment", t))
        elements.push_back(t);
    long long counted = read ? *read : 0;
    if (!readSegments(m_segments, elements, compact, progress, counted, total))
        return false;
    // Moved on only after success, so the next component continues the count where this one ended.
    if (read)
        *read = counted + count;
    if (const AIXmlDomTag* list = element->findChildTag("StateList", nullptr))
        for (AIXmlDomTag* t = list->findChildTag("Item", nullptr); t; t = list->findChildTag("Item", t)) {
            auto item = std::make_unique<HRStateListItem>();
            hrReadText(t, "Name", item->Name);
            if (isNamed(item->Name, "AsPlaned"))
                item->Name = "AsPlanned";
            hrReadText(t, "Comment", item->Comment);
            hrReadInt(t, "Visible", item->Visible);
            StateList.push_back(std::move(item));
        }
    if (State > HRState_ConfJoint) {
        // Set to 0 first, so a file without the attribute, or without SetOutInfo, does not keep an
        // earlier setting.
        SetOutInfo.ConsiderPrecamber = 0;
        const AIXmlDomTag* fit = element->findChildTag("FitCpList", nullptr);
        // FitCpList wins if both are there; SetOutCpList is the name writeStateItems uses. If
        // neither is there, the null element empties the list.
        hrReadSetOutList(fit ? fit : element->findChildTag("SetOutCpList", nullptr), SetOutInfo.SetOut);
        if (const AIXmlDomTag* info = element->findChildTag("SetOutInfo", nullptr)) {
            hrReadText(info, "LinkedTo", SetOutInfo.LinkedTo);
            hrReadInt(info, "Day", SetOutInfo.Day);
            hrReadInt(info, "ConsiderPrecamber", SetOutInfo.ConsiderPrecamber);
            hrReadSystem(info, "LocSystem3D", SetOutInfo.LocSystem3D);
        }
    }
    // The element form is preferred, and the table in ConstrSeqSL is looked for only in its
    // absence. The table states no joint count, so it is read with one joint more than there are
    // segments, the same limit readRaw applies.
    if (const AIXmlDomTag* raw = element->findChildTag("ConstrSeqRaw", nullptr))
        readRaw(raw, ConstrSeqRaw, count, message);
    else if (const AIXmlDomTag* old = element->findChildTag("ConstrSeqSL", nullptr))
        readRawFromText(old, ConstrSeqRaw, count + 1);
    if (const AIXmlDomTag* seq = element->findChildTag("ConstrSeq", nullptr)) {
        int steps = 0;
        hrReadInt(seq, "Count", steps);
        steps = hrCheckedCount(steps, hrCountChildren(seq, "Step"), seq, "Count", "Step", &message);
        // With no steps to read, BuildSteps is left as it is. Otherwise it is sized before the
        // loop, which stops at steps and so stays within it.
        if (steps > 0) {
            resizeBuildSteps(steps, -1);
            int k = 0;
            for (AIXmlDomTag* t = seq->findChildTag("Step", nullptr); t && k < steps;
                 t = seq->findChildTag("Step", t)) {
                HRBuildStep& step = BuildSteps[static_cast<size_t>(k++)];
                step.readFromXml(t);
                // A step's segments are walked from the first to the last: each a segment present, or -1 (none yet).
                step.SegA = hrCheckedIndex(step.SegA, -1, count - 1, t, "SegA", &message);
                // With 4 segments the range is -1 .. 3, so a SegB of 4 becomes 3 and a line is
                // added to message.
                step.SegB = hrCheckedIndex(step.SegB, -1, count - 1, t, "SegB", &message);
            }
        }
    }
    // The current step indexes the steps; -1 before the first.
    CurrSeqNo = hrCheckedIndex(CurrSeqNo, -1, static_cast<int>(BuildSteps.size()) - 1, element, "CurrSeqNo", &message);
    if (const AIXmlDomTag* actions = element->findChildTag("JointStepActions", nullptr))
        for (AIXmlDomTag* t = actions->findChildTag("StepAction", nullptr); t;
             t = actions->findChildTag("StepAction", t)) {
            int id = -1;
            // The id starts at -1, so an action without Id fails the range test below and is
            // skipped, as is one outside the joints; neither adds a message. Order in the file
            // does not matter, since the id picks the joint.
            hrReadInt(t, "Id", id);
            if (id >= 0 && id < count - 1 && id < jointCount())
                m_joints[static_cast<size_t>(id)].readFromXml(t);
        }
    MiscInfo.readFromXml(element->findChildTag("MiscInfo", nullptr));
    ViewInfo.readFromXml(element->findChildTag("ViewBase", nullptr));
    // Called last, when segments, steps and joints hold what the file gave them.
    deriveAxisSystems();
    return true;
}
