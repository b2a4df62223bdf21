/*
 * Writes a transfer document as a tree of XML tags, and catches log messages for tests to search.
 * The document remembers the current bridge and group: a new sequence or segment goes into the
 * current group, and a missing bridge or group is created on demand. Details are then added to the
 * segment tag that the caller passes in, with the list tags around them found or created as
 * needed. The log capture is independent of this and works for as long as its object lives.
 */
#include "model/tests/cy_transfer_fixture.h"

// A null version leaves the attribute out, which gives a document without a version.
CYTransferFixture::CYTransferFixture(const char* version) {
    m_base = m_root.addChildTag("TransferBaseTag", nullptr);
    if (version)
        m_base->addAttribute("TransferVersion", version);
    m_base->addAttribute("ProjName", "Fixture");
}

AIXmlDomTag* CYTransferFixture::addBridge(const char* name, int considerPreCamber) {
    m_bridge = m_base->addChildTag("Bridge", nullptr);
    m_bridge->addAttribute("Name", name);
    // A negative value leaves the attribute out; 0 is written like any other value.
    if (considerPreCamber >= 0)
        m_bridge->addAttribute("ConsiderPreCamber", considerPreCamber);
    // Without this the next sequence or segment would still go into a group of the previous
    // bridge.
    m_group = nullptr;
    return m_bridge;
}

AIXmlDomTag* CYTransferFixture::addGroup(const char* name) {
    if (!m_bridge)
        addBridge("B1");
    m_group = m_bridge->addChildTag("Group", nullptr);
    m_group->addAttribute("Name", name);
    return m_group;
}

AIXmlDomTag* CYTransferFixture::addSequence(const char* name, std::initializer_list<int> indices, bool matchBoth) {
    if (!m_group)
        addGroup("G1");
    // Sequences go before the segments, as tirNak writes them; the reader finds them by name either way.
    AIXmlDomTag* before = m_group->findChildTag("Segment", nullptr);
    AIXmlDomTag* seq = m_group->addChildTag("CastingSequence", before);
    seq->addAttribute("Name", name);
    if (matchBoth)
        seq->addAttribute("IsMatchBoth", 1);
    // These tags carry only an index, unlike the group's own Segment tags. The indices are not
    // compared with the segments present, so a sequence can be written before its segments.
    for (int index : indices)
        seq->addChildTag("Segment", nullptr)->addAttribute("Index", index);
    return seq;
}

void CYTransferFixture::setXYZ(AIXmlDomTag* tag, const AiPoint3D& p) {
    tag->addAttribute("X", p.x, 1);
    tag->addAttribute("Y", p.y, 1);
    tag->addAttribute("Z", p.z, 1);
}

void CYTransferFixture::addSystem(AIXmlDomTag* segment, const char* name, const CPLocSystem3D& sys) {
    AIXmlDomTag* tag = segment->addChildTag(name, nullptr);
    setXYZ(tag->addChildTag("Pos", nullptr), sys.origin);
    setXYZ(tag->addChildTag("DirY", nullptr), sys.dirY);
    setXYZ(tag->addChildTag("DirZ", nullptr), sys.dirZ);
}

// Walks to the SubSeg tag with number sub and creates one if the walk runs out. Only one tag is
// added per call, so sub-segments must be asked for in rising order from 0: asking for number 2
// when there is only number 0 would create number 1.
AIXmlDomTag* CYTransferFixture::subSegEnd(AIXmlDomTag* segment, int sub, int end) {
    AIXmlDomTag* subTag = segment->findChildTag("SubSeg", nullptr);
    for (int i = 0; i < sub; ++i)
        subTag = subTag ? segment->findChildTag("SubSeg", subTag) : nullptr;
    if (!subTag)
        subTag = segment->addChildTag("SubSeg", nullptr);
    const char* name = end == 0 ? "Start" : "End";
    AIXmlDomTag* tag = subTag->findChildTag(name, nullptr);
    return tag ? tag : subTag->addChildTag(name, nullptr);
}

void CYTransferFixture::addControlPoint(AIXmlDomTag* segment, int sub, int end, const char* name, const AiPoint3D& p) {
    AIXmlDomTag* at = subSegEnd(segment, sub, end);
    AIXmlDomTag* list = at->findChildTag("ControlPoints", nullptr);
    if (!list)
        list = at->addChildTag("ControlPoints", nullptr);
    AIXmlDomTag* cp = list->addChildTag("CP", nullptr);
    cp->addAttribute("Name", name);
    setXYZ(cp, p);
}

// The section is shared but the outline is new on each call, so a second call adds another outline
// to the same face. The points are written as given, without repeating the first one to close the
// shape.
void CYTransferFixture::addOutline(AIXmlDomTag* segment, int sub, int end, const std::vector<AiPoint3D>& points) {
    AIXmlDomTag* at = subSegEnd(segment, sub, end);
    AIXmlDomTag* section = at->findChildTag("CrossSec", nullptr);
    if (!section)
        section = at->addChildTag("CrossSec", nullptr);
    AIXmlDomTag* outline = section->addChildTag("Outline", nullptr);
    for (const AiPoint3D& p : points)
        setXYZ(outline->addChildTag("Pos", nullptr), p);
}

// An end of 0 means the start joint and any other value the end joint.
void CYTransferFixture::addTopoHint(AIXmlDomTag* segment, int end, const char* name, const AiPoint3D& p) {
    const char* listName = end == 0 ? "TopoHintStart" : "TopoHintEnd";
    AIXmlDomTag* list = segment->findChildTag(listName, nullptr);
    if (!list)
        list = segment->addChildTag(listName, nullptr);
    AIXmlDomTag* hint = list->addChildTag("TopoHintPos", nullptr);
    setXYZ(hint, p);
    hint->addAttribute("Name", name);
}

void CYTransferFixture::addGlobalPoint(AIXmlDomTag* segment, const char* name, const AiPoint3D& p) {
    AIXmlDomTag* list = segment->findChildTag("GlobalPointList", nullptr);
    if (!list)
        list = segment->addChildTag("GlobalPointList", nullptr);
    AIXmlDomTag* point = list->addChildTag("GlobalPoint", nullptr);
    point->addAttribute("Name", name);
    setXYZ(point, p);
}

void CYTransferFixture::addGlobalLine(AIXmlDomTag* segment, const char* listName, const char* name, const AiPoint3D& p1,
                                      const AiPoint3D& p2) {
    // The item tag follows from the list: TargetLinesList holds TargetLine tags, any other list
    // name gives GlobalLine tags.
    const std::string itemName = std::string(listName) == "TargetLinesList" ? "TargetLine" : "GlobalLine";
    AIXmlDomTag* list = segment->findChildTag(listName, nullptr);
    if (!list)
        list = segment->addChildTag(listName, nullptr);
    AIXmlDomTag* line = list->addChildTag(itemName.c_str(), nullptr);
    line->addAttribute("Name", name);
    line->addAttribute("P1X", p1.x, 1);
    line->addAttribute("P1Y", p1.y, 1);
    line->addAttribute("P1Z", p1.z, 1);
    line->addAttribute("P2X", p2.x, 1);
    line->addAttribute("P2Y", p2.y, 1);
    line->addAttribute("P2Z", p2.z, 1);
}

// Adds a tag on each call and does not replace an earlier one, so call it once per sub-segment
// end; the same holds for setPreCamRot and a segment end.
void CYTransferFixture::setPrecamber(AIXmlDomTag* segment, int sub, int end, const AiPoint3D& v) {
    setXYZ(subSegEnd(segment, sub, end)->addChildTag("PreCamber", nullptr), v);
}

void CYTransferFixture::setPreCamRot(AIXmlDomTag* segment, int end, double pivY, double pivZ, double alfDeg) {
    AIXmlDomTag* tag = segment->addChildTag(end == 0 ? "PreCamRotStart" : "PreCamRotEnd", nullptr);
    tag->addAttribute("pivY", pivY, 1);
    tag->addAttribute("pivZ", pivZ, 1);
    tag->addAttribute("AlfDeg", alfDeg, 1);
}

// Systems and stations lie along the bridge, but control points and outlines are measured from the
// segment's start. With st = 6 and length = 3 the systems stand at x = 6 and 9, while the end
// control point and the end outline have x = 3.
AIXmlDomTag* CYTransferFixture::addSegment(const char* name, double st, double length, bool longLine) {
    if (!m_group)
        addGroup("G1");
    AIXmlDomTag* seg = m_group->addChildTag("Segment", nullptr);
    seg->addAttribute("CountSub", 1);
    seg->addAttribute("Name", name);
    seg->addAttribute("BaseName", (std::string("Base ") + name).c_str());
    seg->addAttribute("TypeName", "Standard");
    seg->addAttribute("IsLongLine", longLine ? 1 : 0);
    CPLocSystem3D start, end;
    start.origin = AiPoint3D(st, 0.0, 0.0);
    end.origin = AiPoint3D(st + length, 0.0, 0.0);
    addSystem(seg, "SystemStart", start);
    addSystem(seg, "SystemEnd", end);
    subSegEnd(seg, 0, 0)->addAttribute("Station", st, 1);
    subSegEnd(seg, 0, 1)->addAttribute("Station", st + length, 1);
    addControlPoint(seg, 0, 0, (std::string(name) + ".S").c_str(), AiPoint3D(0.0, 0.5, 1.0));
    addControlPoint(seg, 0, 1, (std::string(name) + ".E").c_str(), AiPoint3D(length, 0.5, 1.0));
    const std::vector<double> xs = {0.0, length};
    for (int end2 = 0; end2 < 2; ++end2) {
        const double x = xs[end2];
        addOutline(seg, 0, end2,
                   {AiPoint3D(x, -1.0, 0.0), AiPoint3D(x, 1.0, 0.0), AiPoint3D(x, 1.0, 1.0), AiPoint3D(x, -1.0, 1.0)});
    }
    return seg;
}

// The former target and level are saved before the level is raised, so that the destructor can put
// both back.
CYTestLogCapture::CYTestLogCapture() : m_previous(wxLog::SetActiveTarget(this)), m_previousLevel(wxLog::GetLogLevel()) {
    wxLog::SetLogLevel(wxLOG_Max);
}

// The capture must stop being the target before it is gone. Nested captures have to end in reverse
// order, or an outer one would be replaced too early.
CYTestLogCapture::~CYTestLogCapture() {
    wxLog::SetActiveTarget(m_previous);
    wxLog::SetLogLevel(m_previousLevel);
}

// Looks for the text inside single lines and minds upper and lower case; a text spread over two
// messages is not found.
bool CYTestLogCapture::contains(const std::string& text) const {
    for (const std::string& line : lines)
        if (line.find(text) != std::string::npos)
            return true;
    return false;
}

// Keeps the bare message without level or time and does not pass it on to the previous target.
void CYTestLogCapture::DoLogRecord(wxLogLevel, const wxString& msg, const wxLogRecordInfo&) {
    lines.push_back(msg.ToStdString());
}
