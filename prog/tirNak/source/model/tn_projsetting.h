// Options that belong to a project and travel in its file: number and angle formats, point labels, naming
// schemes, DXF polylines, the basis point and the report switches.
#ifndef TIRNAK_MODEL_TN_PROJSETTING_H
#define TIRNAK_MODEL_TN_PROJSETTING_H

#include "ai_string.h"
#include "model/ai_point3d.h"
#include "model/tn_numberformat.h"

class AIXmlDomTag;

enum TNPointLabelsKind { TNPointLabels_Segments = 0, TNPointLabels_SegGroup = 1 };

// "Segments Points", "SegGroup Points"; "unknown" otherwise.
const char* tnPointLabelsKindName(int kind);

// Rename labels of sub-segment points (kind 0) and segment-group points (kind 1).
class TNPointLabels {
public:
    TNPointLabels();

    // Kind 0 to "_Sub" and 1, kind 1's increment to 0; kind 1's label stays.
    void reset();
    // The "PostFixes" element itself: reset, then "Segments" and "SegGroup" children when present
    // (Increment; Label, empty when absent).
    void openFromXml(const AIXmlDomTag* postFixes);
    // Appends "Segments" and "SegGroup" children (Increment, Label) to the "PostFixes" element.
    void saveToXml(AIXmlDomTag* postFixes) const;

    AIString m_label[2];
    int m_increment[2];
};

enum TNReportGroup {
    TNReportGroup_Params = 0,
    TNReportGroup_Axis = 1,
    TNReportGroup_CrossSec = 2,
    TNReportGroup_Segments = 3,
    TNReportGroup_SegBlock = 4,
    TNReportGroup_SegGroup = 5,
    TNReportGroup_Bridges = 6,
    TNReportGroup_Transfer = 7,
    TNReportGroup_Count = 8
};

enum TNAxisReportPart {
    TNAxisReportPart_Input = 0,
    TNAxisReportPart_TangentPolygonePlan = 1,
    TNAxisReportPart_AxisElementsPlan = 2,
    TNAxisReportPart_AxisTransPointsPlan = 3,
    TNAxisReportPart_TangentPolygoneElev = 4,
    TNAxisReportPart_AxisTransPointsElev = 5,
    TNAxisReportPart_StationPoints = 6,
    TNAxisReportPart_SecAxes = 7,
    TNAxisReportPart_ConjStationPoints = 8,
    TNAxisReportPart_Count = 9
};

enum TNBridgeReportPart {
    TNBridgeReportPart_Input = 0,
    TNBridgeReportPart_ConnectList = 1,
    TNBridgeReportPart_SegmentList = 2,
    TNBridgeReportPart_JointList = 3,
    TNBridgeReportPart_ReportPoints = 4,
    TNBridgeReportPart_GlobalItems = 5,
    TNBridgeReportPart_Count = 6
};

// Names; each answers "unknown" outside its range.
const char* tnReportSettingTypeName(int group); // "Params" .. "Transfer", also the XML tags
const char* tnAxisReportPartKey(int part);      // XML attribute names
const char* tnAxisReportPartName(int part);     // display names
const char* tnBridgeReportPartKey(int part);    // XML attribute names
const char* tnBridgeReportPartName(int part);   // display names
const char* tnCastSeqNamingName(int naming);    // 0 "Def: e.g. CSD_1", 1 "Base: e.g. B1U"
const char* tnSegmentNamingName(int naming);    // 0 "Def: e.g. CSD_1_6", 1 "group_segType_castSeq_no"

class TNProjSetting {
public:
    TNProjSetting();
    TNProjSetting(const TNProjSetting& other);

    // Every field to its default.
    void reset();
    // Copies everything but the transfer format, then parses the basis texts again.
    TNProjSetting& operator=(const TNProjSetting& other);

    // Each basis value from its text; a blank text gives 0. A text that is not a whole finite number gives 0
    // and makes the answer false.
    bool parseBasis();
    // Only while basis on input is set.
    void subtractBasis2D(double& x, double& y) const;
    void subtractBasis3D(AiPoint3D& point) const;
    void subtractBasisZ(double& z) const;

    // The flag of the report group of that name; true for null and for names that are no report group.
    bool isReportGroupActive(const char* groupName) const;

    // The "ProjSettings" element itself. Reading keeps fields whose attribute is absent (the project was reset
    // before) and clamps the formats to 0..2 and the decimals to 0..16. Numbers that are not numbers throw
    // AIStringException.
    void openFromXml(const AIXmlDomTag* element);
    void saveToXml(AIXmlDomTag* element) const;

    TNPointLabels m_pointLabels;
    const TNNumberFormat m_transferFormat; // {6, 0}, neither stored nor copied
    TNNumberFormat m_reportFormat;
    TNNumberFormat m_dialogFormat;
    int m_angleUnit;     // TNAngleUnit
    int m_namBriCastSeq; // casting-sequence naming
    int m_namBriSegment; // segment naming
    int m_dxfUsePolyLine;
    AIString m_basisText[3]; // X, Y, Z as entered
    double m_basis[3];
    int m_basisOnInput; // subtract the basis from coordinate input
    int m_reportGroups[TNReportGroup_Count];
    int m_axisReportParts[TNAxisReportPart_Count];
    int m_bridgeReportParts[TNBridgeReportPart_Count];
};

#endif
