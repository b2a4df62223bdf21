// lumVar's five kinds of diagram data item (2D line of project values, its mean, a deviation band around the mean,
// 3D line and area) with their private values, attribute names and defaults, and the name tables of the mean and
// curve types. Headless: the file readers and the fuzz target use them without a display.
#ifndef LUMVAR_SHARED_AI_PROJSELDATA_H
#define LUMVAR_SHARED_AI_PROJSELDATA_H

#include "ai_glseldata.h"

enum LVSelDataType {
    LVSelData_Line2D = 0,
    LVSelData_Mean2D = 1,
    LVSelData_StdDev = 2,
    LVSelData_Line3D = 3,
    LVSelData_Area3D = 4,
    kLVSelDataTypeCount = 5,
};

// Ints "LineType", "ValX", "ValY", "LocRef", "LabelTxt"; double "Exergate"; texts base "Name1", compare "Name2",
// control point "NameCp", diagram filter "Filter".
class AiSelItemData_Line2D : public AiSelDataItem {
public:
    AiSelItemData_Line2D();
    const char* privIntName(int i) const override;
    const char* privDoubleName(int i) const override;
    const char* privTextName(int i) const override;
};

// The mean of the Line2D item "RefName"; "Type" by aiMeanTypeName, "Resol" stored but not computed with.
class AiSelItemData_Mean2D : public AiSelDataItem {
public:
    AiSelItemData_Mean2D();
    const char* privIntName(int i) const override;
    const char* privDoubleName(int i) const override;
    const char* privTextName(int i) const override;
};

// The band around the Mean2D item "RefName"; "Type" by aiCurveTypeName. Its second int, the sigma multiple, has
// no name of its own: the files carry it as "undefined", so it must stay that way.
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

class AiSelItemData_Area3D : public AiSelDataItem {
public:
    AiSelItemData_Area3D();
    const char* privIntName(int i) const override;
    const char* privDoubleName(int i) const override;
    const char* privTextName(int i) const override;
};

// What lumVar's hooks answer: a new item of the kind (null outside 0..4, the caller owns it), the kind of a name
// (exact, case-sensitive; -1 for any other text or null) and the name of a kind ("unknown" outside).
AiSelDataItem* lvCreateSelDataItem(int type);
int lvSelDataTypeFromName(const char* name);
const char* lvSelDataTypeName(int type);

// "mean const", "mean linear", "mean parab", "mean cubic", "median"; "unknown" otherwise.
const char* aiMeanTypeName(int type);
// "const", "linear", "parab", "cubic"; "unknown" otherwise.
const char* aiCurveTypeName(int type);

#endif
