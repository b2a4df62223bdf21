// The five kinds of project diagram data item that lumVar and hastRove share (2D line of project values, its mean,
// the deviation band around the mean, 3D line and area) with their private values, attribute names and defaults,
// and the name tables of the mean and curve types. Headless: the programs' file readers use them without a display.
// The programs name a 2D line's ints 3 and 4 apart; each passes its names when it creates an item.
#ifndef VELTRIX_TRIXVELGL_AI_PROJSELITEMS_H
#define VELTRIX_TRIXVELGL_AI_PROJSELITEMS_H

#include "ai_glseldata.h"

enum AiProjSelItemType {
    AiProjSelItem_Line2D = 0,
    AiProjSelItem_Mean2D = 1,
    AiProjSelItem_StdDev = 2,
    AiProjSelItem_Line3D = 3,
    AiProjSelItem_Area3D = 4,
    kAiProjSelItemTypeCount = 5,
};

// The attribute names of a 2D line's ints 3 and 4 (string literals: the items keep the pointers).
struct AiLine2DLabelNames {
    const char* int3;
    const char* int4;
};

// Ints "LineType", "ValX", "ValY" and the program's two; double "Exergate"; texts base "Name1", compare "Name2",
// control point "NameCp", diagram filter "Filter".
class AiSelItemData_Line2D : public AiSelDataItem {
public:
    explicit AiSelItemData_Line2D(const AiLine2DLabelNames& labelNames);
    const char* privIntName(int i) const override;
    const char* privDoubleName(int i) const override;
    const char* privTextName(int i) const override;

private:
    AiLine2DLabelNames m_labelNames;
};

// The mean of the Line2D item "RefName"; "Type" by aiMeanTypeName, "Resol" stored but not computed with.
class AiSelItemData_Mean2D : public AiSelDataItem {
public:
    AiSelItemData_Mean2D();
    const char* privIntName(int i) const override;
    const char* privDoubleName(int i) const override;
    const char* privTextName(int i) const override;
};

// The band around the Mean2D item "RefName"; "Type" by aiCurveTypeName. It has the mean's names, so its second int,
// the sigma multiple, is stored as "undefined", as the files carry it.
class AiSelItemData_StDe2D : public AiSelDataItem {
public:
    AiSelItemData_StDe2D();
    const char* privIntName(int i) const override;
    const char* privDoubleName(int i) const override;
    const char* privTextName(int i) const override;
};

class AiSelItemData_Line3D : public AiSelDataItem {
public:
    AiSelItemData_Line3D();
    const char* privIntName(int i) const override;
    const char* privDoubleName(int i) const override;
    const char* privTextName(int i) const override;
};

// The 3D line's scale factors, "DisplType" and the area's name before the three axes' names.
class AiSelItemData_Area3D : public AiSelDataItem {
public:
    AiSelItemData_Area3D();
    const char* privIntName(int i) const override;
    const char* privDoubleName(int i) const override;
    const char* privTextName(int i) const override;
};

// A new item of the kind (null outside 0..4; the caller owns it).
AiSelDataItem* aiNewProjSelItem(int type, const AiLine2DLabelNames& line2DLabelNames);
// The kind of a name (exact, case-sensitive; -1 for any other text or null) and the name of a kind ("unknown"
// outside).
int aiProjSelItemTypeFromName(const char* name);
const char* aiProjSelItemTypeName(int type);

// "mean const", "mean linear", "mean parab", "mean cubic", "median"; "unknown" otherwise.
const char* aiMeanTypeName(int type);
// "const", "linear", "parab", "cubic"; "unknown" otherwise.
const char* aiCurveTypeName(int type);

#endif
