// The small record elements that the project, segment, casting-yard, export and dump elements share: systems,
// vectors, named points, control-point records, additional points, joint-bulkhead alignments, bulkheads by
// segment, crew records, and the alert tolerances. Writers append under a parent and do nothing for a null one;
// readers keep the current value of every missing element or attribute and do nothing for a null element. A
// number attribute that is no number throws AIStringException naming the element and the attribute.
#ifndef LUMVAR_MODEL_CY_RECORDXML_H
#define LUMVAR_MODEL_CY_RECORDXML_H

#include "model/cy_finsegment.h"
#include "model/cy_settings.h"

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class AIXmlDomTag;
class AIXmlStreamWriter;

// A read system stays as written when it is orthonormal to within this (unit-free, the last written decimal):
// orthonormalising it again would move its digits on every save and open.
constexpr double kCyReadOrthoTolerance = 2e-6;

// Text attributes: cyXmlGetText keeps the value when absent, cyXmlGetTextOrEmpty empties it.
void cyXmlGetText(const AIXmlDomTag* element, const char* attr, AIString& value);
void cyXmlGetTextOrEmpty(const AIXmlDomTag* element, const char* attr, AIString& value);
// Appends an element of that name with the one attribute "val".
void cyWriteValXml(AIXmlDomTag* parent, const char* name, int value);
void cyWriteValXml(AIXmlDomTag* parent, const char* name, double value);
// "val" of the child of that name, when both are present.
void cyReadValXml(const AIXmlDomTag* parent, const char* name, int& value);
void cyReadValXml(const AIXmlDomTag* parent, const char* name, double& value);
// The same for a length or a coordinate (metres): a value beyond kAiMaxFileCoordinate throws AIStringException naming
// the element and the attribute.
void cyReadLengthValXml(const AIXmlDomTag* parent, const char* name, double& value);
// A count attribute: 0 when absent, refused (AIStringException naming the element) above the limit.
int cyReadCountXml(const AIXmlDomTag* element, const char* attr, int limit);

// Runs a reader of another library on the element: its conversion failure, which names the element and attribute
// read, is thrown again naming this element in front (unless the failure was this element's own).
void cyReadNamingElement(const AIXmlDomTag* element, const std::function<void()>& read);

// The first child element of each name, found without walking the children again: lists of thousands of elements
// read in one pass, and elements of many children whose readers ask for each by name, some of them absent. The
// names are the tree's own: the index lives no longer than the tree.
class CYXmlChildIndex {
public:
    explicit CYXmlChildIndex(const AIXmlDomTag* parent);
    // Null when there is no such child.
    const AIXmlDomTag* find(const char* name) const;
    const AIXmlDomTag* find(const std::string& name) const { return find(name.c_str()); }

private:
    // By name, the first of each name only.
    std::vector<std::pair<std::string_view, const AIXmlDomTag*>> m_children;
};

// ---- systems and vectors ----------------------------------------------------------------------------------------

// Children SysPos, SysY, SysZ under the element.
void cyWriteSystemXml(AIXmlDomTag* element, const CPLocSystem3D& sys);
// A new child of that name holding the system; returned (null for a null parent).
AIXmlDomTag* cyWriteSystemElemXml(AIXmlDomTag* parent, const char* name, const CPLocSystem3D& sys);
// Each of SysPos, SysY, SysZ when present, then orthonormalised (kept as read when already orthonormal).
void cyReadSystemXml(const AIXmlDomTag* element, CPLocSystem3D& sys);
// The child of that name through cyReadSystemXml; false, system unchanged, when it is missing.
bool cyReadSystemElemXml(const AIXmlDomTag* parent, const char* name, CPLocSystem3D& sys);
// Orthonormalises a system read from a file unless it is orthonormal within kCyReadOrthoTolerance.
void cyOrthonormalizeRead(CPLocSystem3D& sys);
// Children Pos, DirY, DirZ (the assembly-control export's form).
void cyWriteDirYZXml(AIXmlDomTag* element, const CPLocSystem3D& sys);
// Attributes x, y, z on the element itself.
void cyWriteVecXml(AIXmlDomTag* element, const AiPoint3D& v);
// Attributes xSt, ySt, zSt, xEn, yEn, zEn on the element.
void cyWriteVecPairXml(AIXmlDomTag* element, const AiPoint3D& st, const AiPoint3D& en);

// ---- point and control-point lists ------------------------------------------------------------------------------

// One element of that name per point: Name, x, y, z.
void cyWriteNamedPointsXml(AIXmlDomTag* parent, const char* name, const NamedPointList& points);
// Appends one point per element of that name (coordinates 0 when absent).
void cyReadNamedPointsXml(const AIXmlDomTag* parent, const char* name, NamedPointList& points);
// "CpPosJointBH" children of the writer's open element: Name, PosRealSkipped, PosIdeal, PosReal. Reading appends.
void cyWriteCpPosJointBHXml(AIXmlStreamWriter& xml, const CpPosJointBHList& list);
void cyReadCpPosJointBHXml(const AIXmlDomTag* element, CpPosJointBHList& list);
// "CpAddPoint" children of the writer's open element: Name, LinkName, SegPos (1 or 0), PosIdeal. Reading appends.
void cyWriteAddPointsXml(AIXmlStreamWriter& xml, const CpAddPointAll& list);
void cyReadAddPointsXml(const AIXmlDomTag* element, CpAddPointAll& list);

// ---- equipment records ------------------------------------------------------------------------------------------

// Appends a child "JointBHAlign"; the template writes it into any writer with the calls of AIXmlStreamWriter.
void cyWriteJointBHAlignXml(AIXmlDomTag* parent, const CYJointBHAlign& align);
template <class Xml> void cyWriteJointBHAlignXml(Xml& xml, const CYJointBHAlign& align) {
    xml.startElement("JointBHAlign");
    xml.attribute("RotType", cyJointBHRotTypeText(align.m_rotType));
    xml.attribute("TransActive", align.m_transActive);
    xml.attribute("CPTransName", align.m_cpTransName);
    xml.attribute("CPRotName1", align.m_cpRotName1);
    xml.attribute("CPRotName2", align.m_cpRotName2);
    xml.attribute("Y", align.m_y, 1);
    xml.attribute("Z", align.m_z, 1);
    xml.attribute("RotRad", align.m_rotRad, 1);
    xml.endElement();
}
// The child "JointBHAlign" when present; false when missing.
bool cyReadJointBHAlignXml(const AIXmlDomTag* parent, CYJointBHAlign& align);
// The same from the JointBHAlign element itself (false for a null one).
bool cyReadJointBHAlignFromXml(const AIXmlDomTag* element, CYJointBHAlign& align);
// SegName, SegNameText, SegDir, ResortCP, CCType on the element and its child JointBHAlign.
void cyWriteBulkheadBySegXml(AIXmlDomTag* element, const CYBulkheadBySeg& bhs);
void cyReadBulkheadBySegXml(const AIXmlDomTag* element, CYBulkheadBySeg& bhs);
// Name, Leader, Comment on the element (the template: on a writer's open element); reading empties the absent ones.
void cyWriteNameLeaderCommentXml(AIXmlDomTag* element, const NameLeaderComment& rec);
template <class Xml> void cyWriteNameLeaderCommentXml(Xml& xml, const NameLeaderComment& rec) {
    xml.attribute("Name", rec.m_name);
    xml.attribute("Leader", rec.m_leader);
    xml.attribute("Comment", rec.m_comment);
}
void cyReadNameLeaderCommentXml(const AIXmlDomTag* element, NameLeaderComment& rec);

// ---- alert tolerances -------------------------------------------------------------------------------------------

// Appends "AlertLevel" with FactorWarn, ValOI and the six tolerance groups.
void cyWriteAlertTolerancesXml(const double values[kCyAlertToleranceCount], AIXmlDomTag* parent);
// The "AlertLevel" child of the element; absent parts keep their values.
void cyReadAlertTolerancesXml(double values[kCyAlertToleranceCount], const AIXmlDomTag* element);

#endif
