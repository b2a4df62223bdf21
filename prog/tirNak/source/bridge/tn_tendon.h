// Prestressing tendons of a bridge or segment group: lists of named points on the segments, with the formulas
// that shift them and shape the tendon between them.
#ifndef TIRNAK_BRIDGE_TN_TENDON_H
#define TIRNAK_BRIDGE_TN_TENDON_H

#include "ai_string.h"
#include "model/ai_value.h"
#include "model/tn_formula.h"

class AIStringList;
class AIXmlDomTag;
class TNPointLabels;
class BridgeSketch3D;
class SegGroupSketch3D;

enum AiTendonKind { AiTendon_Intern = 0, AiTendon_Extern = 1 };
enum AiTendonRadiusMode { AiTendonRadius_Ignore = 0, AiTendonRadius_Forced = 1, AiTendonRadius_Minimum = 2 };

// "Forced", "Minimum"; "Ignore" for any other value.
const char* tnTendonRadiusModeName(int mode);
// "Yes" for 1, else "No".
const char* tnYesNoName(int value);

class AiTendonPt {
public:
    AiTendonPt() : m_pvTang(0), m_evTang(0), m_pvRadius(0), m_evRadius(0), m_valid(0) {}

    // Name, Offset and the radii; for an internal tendon also the tangent data. Other fields stay.
    void openFromXml(const AIXmlDomTag* element, int kind);
    void saveToXml(AIXmlDomTag* element, int kind) const;

    // A TP point of the sketch; for a bridge tendon the group name, '|' and the point name.
    AIString m_name;
    // Named point pairs of the sub-segment giving the plan and elevation tangent (blank: the sub-segment's axis).
    AIString m_pvCp;
    AIString m_evCp;
    int m_pvTang; // 1: the plan tangent is prescribed here
    int m_evTang;
    int m_pvRadius; // AiTendonRadiusMode
    int m_evRadius;
    TNFormula m_offset;       // along the segment's x direction from the face
    TNFormula m_pvRadiusVal;  // deviator radius in plan
    TNFormula m_evRadiusVal;  // deviator radius in elevation
    TNFormula m_pvTangentVal; // degrees added to the plan tangent
    TNFormula m_evTangentVal; // percent gradient added to the elevation tangent
    unsigned char m_valid;    // the formulas the point needs evaluated
};

class AiTendon {
public:
    explicit AiTendon(int kind = AiTendon_Intern) : m_kind(kind), m_count(0), m_points(nullptr) {}
    AiTendon(const AiTendon& other);
    AiTendon& operator=(const AiTendon& other);
    ~AiTendon() { delete[] m_points; }

    // A different number makes new points; the same number keeps them.
    void resizePoints(int n);

    void openFromXml(const AIXmlDomTag* element);
    void saveToXml(AIXmlDomTag* element) const;

    // Evaluates what each point needs; returns errors plus missing variables over all points.
    int resolveFormulas(TNValueTree* values, AIStringList* log, TNNameSet* usedNames);

    int m_kind;
    AIString m_name;
    AIString m_tendonPropName;
    int m_count;
    AiTendonPt* m_points;
};

class AiTendonList {
public:
    explicit AiTendonList(int kind) : m_kind(kind), m_count(0), m_currentIndex(0), m_tendons(nullptr) {}
    AiTendonList(const AiTendonList& other);
    AiTendonList& operator=(const AiTendonList& other);
    ~AiTendonList() { clear(); }

    // A new tendon at the index (at the end for an index outside or an empty list), made current; null when
    // the list is full.
    AiTendon* insertNewTendon(int index);
    // Nothing for an index outside; the current index stays on the list.
    void removeAt(int index);
    // max(n, 0) new tendons of the list's kind.
    void resize(int n);
    void clear();

    // The list element ("AiTendIntern" or "AiTendExtern"). A non-numeric count or index throws
    // AIStringException.
    void openFromXml(const AIXmlDomTag* element);
    void saveToXml(AIXmlDomTag* element) const;

    // The 3D courses, appended as named chains to the bridge sketch's list (else the group sketch's). Exactly one
    // sketch is expected; points are looked up in the group sketch when given. Returns the error count.
    int buildSketch3DTendonsExtern(SegGroupSketch3D* groupSketch, BridgeSketch3D* bridgeSketch) const;
    int buildSketch3DTendonsIntern(SegGroupSketch3D* groupSketch, BridgeSketch3D* bridgeSketch) const;

    int m_kind;
    int m_count;
    int m_currentIndex; // kept on 0..count-1 (0 when empty)
    AiTendon** m_tendons;
};

class TendonContent {
public:
    TendonContent() : m_intern(AiTendon_Intern), m_extern(AiTendon_Extern) {}

    // The owner's "TendonContent" element; nothing for null. A list element that is absent leaves its list.
    void openFromXml(const AIXmlDomTag* element);
    void saveToXml(AIXmlDomTag* element) const;

    // Evaluates every tendon's formulas; always 0 (the errors show in the points and the log).
    int resolveTendonFormulas(TNValueTree* values, AIStringList* log, TNNameSet* usedNames);

    AiTendonList m_intern;
    AiTendonList m_extern;
};

// The labels tendon points are named with: both "/", the second increment 1.
void tnSetTendonPointLabels(TNPointLabels& labels);

#endif
