/*
 * Holds a project's options and moves them to and from XML, with display names and XML keys in
 * tables indexed by enum value. reset sets the defaults, openFromXml lays stored values over them,
 * and saveToXml writes through the same key tables, so both directions agree. The basis point is
 * kept twice, as entered text and as numbers; parseBasis derives the numbers and has to run after
 * a text changes. The subtract methods use those numbers while m_basisOnInput is set.
 */
#include "model/tn_projsetting.h"

#include "ai_xmldom.h"

#include <cmath>
#include <cstdlib>

namespace {

const char* const kPointLabelsKindNames[2] = {"Segments Points", "SegGroup Points"};
const char* const kPointLabelsTags[2] = {"Segments", "SegGroup"};

// Indexed by TNReportGroup. These texts are also the XML tags and the names isReportGroupActive
// compares with, so changing one makes stored flags and callers' names miss it. A group added to
// the enum without a name here would leave a null entry.
const char* const kReportGroupNames[TNReportGroup_Count] = {"Params",   "Axis",     "CrossSec", "Segments",
                                                            "SegBlock", "SegGroup", "Bridges",  "Transfer"};
// Attribute names in the order of TNAxisReportPart. Their spelling is part of the stored format;
// kAxisPartNames holds the display texts for the same indexes.
const char* const kAxisPartKeys[TNAxisReportPart_Count] = {"Input",
                                                           "TangentPolygonePlan",
                                                           "AxisElementsPlan",
                                                           "AxisTransPointsPlan",
                                                           "TangentPolygoneElev",
                                                           "AxisTransPointsElev",
                                                           "StationPoints",
                                                           "SecAxes",
                                                           "ConjStationPoints"};
const char* const kAxisPartNames[TNAxisReportPart_Count] = {"Dialog input data",
                                                            "Tangent Polygon (plan view)",
                                                            "Axis Elements (plan view)",
                                                            "Axis Transition Points (plan view)",
                                                            "Tangent Polygon (elevation)",
                                                            "Axis Transition Points (elevation)",
                                                            "Station Points",
                                                            "Secondary Axes",
                                                            "Conjugated Station Points"};
const char* const kBridgePartKeys[TNBridgeReportPart_Count] = {"Input",     "ConnectList",  "SegmentList",
                                                               "JointList", "ReportPoints", "GlobalItems"};
const char* const kBridgePartNames[TNBridgeReportPart_Count] = {"Dialog input data", "Connection List", "Segment List",
                                                                "Joint List",        "Report Points",   "Global Items"};
const char* const kCastSeqNamingNames[2] = {"Def: e.g. CSD_1", "Base: e.g. B1U"};
const char* const kSegmentNamingNames[2] = {"Def: e.g. CSD_1_6", "group_segType_castSeq_no"};
const char* const kBasisNames[3] = {"X", "Y", "Z"};

// Both ends are checked, because the naming options are read from a file without a clamp. With
// count 2, the indexes -1 and 2 both give "unknown" instead of a read outside the table.
const char* pick(const char* const* names, int count, int index) {
    return (index >= 0 && index < count) ? names[index] : "unknown";
}

int clampInt(int value, int low, int high) {
    return value < low ? low : (value > high ? high : value);
}

// An absent attribute leaves the member as it was, and the clamp runs in either case. Stored
// decimals of 20 become 16, -1 becomes 0, and a format of 7 becomes 2.
void readFormat(const AIXmlDomTag* tag, const char* decimalsName, const char* formatName, TNNumberFormat& format) {
    tag->getAttribute(format.m_decimals, decimalsName);
    tag->getAttribute(format.m_format, formatName);
    format.m_format = clampInt(format.m_format, 0, 2);
    format.m_decimals = clampInt(format.m_decimals, 0, 16);
}

// A whole finite number, white space around it allowed.
bool readWholeDouble(const AIString& text, double& value) {
    const char* start = text.text();
    char* end = nullptr;
    double v = std::strtod(start, &end);
    // strtod sets end to start when it finds no number. It also accepts "inf" and "nan" and gives
    // infinity on overflow, as for 1e999; the finite test turns these away.
    if (end == start || !std::isfinite(v))
        return false;
    // Only white space may follow the number: "12.5 " passes, "12.5m" fails at the m.
    for (; *end; ++end)
        if (!aiIsWhiteByte(*end))
            return false;
    // Written last, so a failed reading leaves the caller's value alone; parseBasis relies on that
    // for its 0.
    value = v;
    return true;
}

} // namespace

const char* tnPointLabelsKindName(int kind) {
    return pick(kPointLabelsKindNames, 2, kind);
}
const char* tnReportSettingTypeName(int group) {
    return pick(kReportGroupNames, TNReportGroup_Count, group);
}
const char* tnAxisReportPartKey(int part) {
    return pick(kAxisPartKeys, TNAxisReportPart_Count, part);
}
const char* tnAxisReportPartName(int part) {
    return pick(kAxisPartNames, TNAxisReportPart_Count, part);
}
const char* tnBridgeReportPartKey(int part) {
    return pick(kBridgePartKeys, TNBridgeReportPart_Count, part);
}
const char* tnBridgeReportPartName(int part) {
    return pick(kBridgePartNames, TNBridgeReportPart_Count, part);
}
const char* tnCastSeqNamingName(int naming) {
    return pick(kCastSeqNamingNames, 2, naming);
}
const char* tnSegmentNamingName(int naming) {
    return pick(kSegmentNamingNames, 2, naming);
}

// ---- TNPointLabels ------------------------------------------------------------------------------------------

TNPointLabels::TNPointLabels() : m_label{"_Sub", ""}, m_increment{1, 0} {}

void TNPointLabels::reset() {
    m_label[0] = "_Sub";
    m_increment[0] = 1;
    m_increment[1] = 0;
}

void TNPointLabels::saveToXml(AIXmlDomTag* postFixes) const {
    for (int kind = 0; kind < 2; ++kind) {
        AIXmlDomTag* tag = postFixes->addChildTag(kPointLabelsTags[kind], nullptr);
        tag->addAttribute("Increment", m_increment[kind]);
        tag->addAttribute("Label", m_label[kind].text());
    }
}

void TNPointLabels::openFromXml(const AIXmlDomTag* postFixes) {
    // Comes before the null test, so a null element still gives the defaults, except for kind 1's
    // label, which reset leaves.
    reset();
    if (!postFixes)
        return;
    for (int kind = 0; kind < 2; ++kind) {
        const AIXmlDomTag* tag = postFixes->findChildTag(kPointLabelsTags[kind], nullptr);
        if (!tag)
            continue;
        tag->getAttribute(m_increment[kind], "Increment");
        // Assigned without a presence test: a child tag lacking Label replaces even the default
        // "_Sub" by an empty text.
        m_label[kind] = tag->getAttribute("Label");
    }
}

// ---- TNProjSetting ------------------------------------------------------------------------------------------

TNProjSetting::TNProjSetting() : m_transferFormat(6, TNNumberFormat_Fixed) {
    reset();
}

// Delegating first gives the const transfer format its fixed value and every other field a default
// before the assignment runs.
TNProjSetting::TNProjSetting(const TNProjSetting& other) : TNProjSetting() {
    *this = other;
}

void TNProjSetting::reset() {
    // A whole new set of labels: the labels' own reset keeps kind 1's label, which must not outlive a project.
    m_pointLabels = TNPointLabels();
    m_reportFormat.setDefault();
    m_dialogFormat.setDefault();
    m_angleUnit = TNAngleUnit_Degree;
    m_namBriCastSeq = 0;
    m_namBriSegment = 0;
    m_dxfUsePolyLine = 1;
    for (int i = 0; i < 3; ++i) {
        m_basisText[i].clear();
        m_basis[i] = 0.0;
    }
    m_basisOnInput = 0;
    for (int& flag : m_reportGroups)
        flag = 1;
    for (int& flag : m_axisReportParts)
        flag = 1;
    for (int& flag : m_bridgeReportParts)
        flag = 1;
}

// Written by hand because the const m_transferFormat rules out a generated assignment. A new
// member has to be added here too, or a copy keeps the target's old value for it.
TNProjSetting& TNProjSetting::operator=(const TNProjSetting& other) {
    if (this == &other)
        return *this;
    m_pointLabels = other.m_pointLabels;
    m_reportFormat = other.m_reportFormat;
    m_dialogFormat = other.m_dialogFormat;
    m_angleUnit = other.m_angleUnit;
    for (int i = 0; i < TNReportGroup_Count; ++i)
        m_reportGroups[i] = other.m_reportGroups[i];
    for (int i = 0; i < TNAxisReportPart_Count; ++i)
        m_axisReportParts[i] = other.m_axisReportParts[i];
    for (int i = 0; i < TNBridgeReportPart_Count; ++i)
        m_bridgeReportParts[i] = other.m_bridgeReportParts[i];
    m_namBriCastSeq = other.m_namBriCastSeq;
    m_namBriSegment = other.m_namBriSegment;
    for (int i = 0; i < 3; ++i)
        m_basisText[i] = other.m_basisText[i];
    // m_basis is not copied but derived from the texts just taken over, so text and number agree
    // in the copy.
    parseBasis();
    m_basisOnInput = other.m_basisOnInput;
    m_dxfUsePolyLine = other.m_dxfUsePolyLine;
    return *this;
}

bool TNProjSetting::parseBasis() {
    // All three texts are read even after a failure. "100", a blank and "abc" give 100, 0 and 0
    // with the answer false; the blank alone would not count as a failure.
    bool allRead = true;
    for (int i = 0; i < 3; ++i) {
        m_basis[i] = 0.0;
        if (!m_basisText[i].isBlank() && !readWholeDouble(m_basisText[i], m_basis[i]))
            allRead = false;
    }
    return allRead;
}

// With a basis of X 1000 and Y 2000, the point (1012.5, 2003) becomes (12.5, 3). A second call
// would subtract again, so a coordinate may pass through only once.
void TNProjSetting::subtractBasis2D(double& x, double& y) const {
    if (!m_basisOnInput)
        return;
    x -= m_basis[0];
    y -= m_basis[1];
}

void TNProjSetting::subtractBasis3D(AiPoint3D& point) const {
    if (!m_basisOnInput)
        return;
    point -= AiPoint3D(m_basis[0], m_basis[1], m_basis[2]);
}

void TNProjSetting::subtractBasisZ(double& z) const {
    if (m_basisOnInput)
        z -= m_basis[2];
}

bool TNProjSetting::isReportGroupActive(const char* groupName) const {
    if (!groupName)
        return true;
    for (int i = 0; i < TNReportGroup_Count; ++i)
        if (isEqualText(groupName, kReportGroupNames[i], 5000))
            return m_reportGroups[i] != 0;
    return true;
}

void TNProjSetting::saveToXml(AIXmlDomTag* element) const {
    element->addAttribute("DecPlacesReport", m_reportFormat.m_decimals);
    element->addAttribute("FormatReport", m_reportFormat.m_format);
    // The unit is stored by name and turned back by tnAngleUnitFromName, so stored files do not
    // depend on the enum's numbers.
    element->addAttribute("FormatAngle", tnAngleUnitName(m_angleUnit));
    element->addAttribute("DecPlacesDialogs", m_dialogFormat.m_decimals);
    element->addAttribute("FormatDialogs", m_dialogFormat.m_format);

    m_pointLabels.saveToXml(element->addChildTag("PostFixes", nullptr));

    AIXmlDomTag* misc = element->addChildTag("Misc", nullptr);
    misc->addAttribute("NamBriCastSeq", m_namBriCastSeq);
    misc->addAttribute("NamBriSegment", m_namBriSegment);
    misc->addAttribute("DxfUsePolyLine", m_dxfUsePolyLine);

    AIXmlDomTag* basis = element->addChildTag("BasisXYZ", nullptr);
    basis->addAttribute("OnInput", m_basisOnInput);
    // Stores the texts as entered, not m_basis, so writing and reading do not round the digits.
    for (int i = 0; i < 3; ++i)
        basis->addAttribute(kBasisNames[i], m_basisText[i].text());

    AIXmlDomTag* report = element->addChildTag("ReportSettings", nullptr);
    for (int group = 0; group < TNReportGroup_Count; ++group) {
        AIXmlDomTag* tag = report->addChildTag(kReportGroupNames[group], nullptr);
        tag->addAttribute("Active", m_reportGroups[group]);
        // Only the Axis and Bridges groups have switches for their parts; these are attributes on
        // the group's own tag, beside Active.
        if (group == TNReportGroup_Axis)
            for (int part = 0; part < TNAxisReportPart_Count; ++part)
                tag->addAttribute(kAxisPartKeys[part], m_axisReportParts[part]);
        if (group == TNReportGroup_Bridges)
            for (int part = 0; part < TNBridgeReportPart_Count; ++part)
                tag->addAttribute(kBridgePartKeys[part], m_bridgeReportParts[part]);
    }
}

void TNProjSetting::openFromXml(const AIXmlDomTag* element) {
    if (!element)
        return;
    readFormat(element, "DecPlacesReport", "FormatReport", m_reportFormat);
    // Assigned even when FormatAngle is absent, unlike the numbers around it, which then keep
    // their value.
    m_angleUnit = tnAngleUnitFromName(element->getAttribute("FormatAngle"));
    readFormat(element, "DecPlacesDialogs", "FormatDialogs", m_dialogFormat);

    // Tested here because TNPointLabels::openFromXml resets before its own null test; passing null
    // would lose the present labels.
    if (const AIXmlDomTag* postFixes = element->findChildTag("PostFixes", nullptr))
        m_pointLabels.openFromXml(postFixes);

    if (const AIXmlDomTag* misc = element->findChildTag("Misc", nullptr)) {
        misc->getAttribute(m_namBriCastSeq, "NamBriCastSeq");
        misc->getAttribute(m_namBriSegment, "NamBriSegment");
        misc->getAttribute(m_dxfUsePolyLine, "DxfUsePolyLine");
    }

    const AIXmlDomTag* basis = element->findChildTag("BasisXYZ", nullptr);
    // The basis does not keep its old state when absent: it is cleared before the tag is looked
    // at, so a file without BasisXYZ turns it off and empties the texts whatever was set before.
    m_basisOnInput = 0;
    for (int i = 0; i < 3; ++i)
        m_basisText[i].clear();
    if (basis) {
        basis->getAttribute(m_basisOnInput, "OnInput");
        for (int i = 0; i < 3; ++i) {
            basis->checkCoordinateText(kBasisNames[i]);
            m_basisText[i] = basis->getAttribute(kBasisNames[i]);
        }
    }
    // Stands outside the block above so that the numbers drop to 0 as well when the tag is absent.
    parseBasis();

    if (const AIXmlDomTag* report = element->findChildTag("ReportSettings", nullptr)) {
        for (int group = 0; group < TNReportGroup_Count; ++group) {
            // A missing group tag keeps that group's flag and part flags, which after a reset
            // means switched on.
            const AIXmlDomTag* tag = report->findChildTag(kReportGroupNames[group], nullptr);
            if (!tag)
                continue;
            tag->getAttribute(m_reportGroups[group], "Active");
            if (group == TNReportGroup_Axis)
                for (int part = 0; part < TNAxisReportPart_Count; ++part)
                    tag->getAttribute(m_axisReportParts[part], kAxisPartKeys[part]);
            if (group == TNReportGroup_Bridges)
                for (int part = 0; part < TNBridgeReportPart_Count; ++part)
                    tag->getAttribute(m_bridgeReportParts[part], kBridgePartKeys[part]);
        }
    }
}
