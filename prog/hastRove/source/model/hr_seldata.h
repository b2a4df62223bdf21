// hastRove's five kinds of diagram data item (2D curve, its mean, its standard deviation, 3D line and 3D area) with
// their private values, names and defaults, and the name tables of the mean and deviation kinds.
#ifndef HASTROVE_MODEL_HR_SELDATA_H
#define HASTROVE_MODEL_HR_SELDATA_H

#include "ai_glseldata.h"

enum HRSelDataType {
    HRSelData_Line2D = 0,
    HRSelData_Mean2D = 1,
    HRSelData_StdDev = 2,
    HRSelData_Line3D = 3,
    HRSelData_Area3D = 4,
    kHRSelDataTypeCount = 5,
};

// Base data "Name1", compare "Name2", control point "NameCp", filter "Filter"; value codes "ValX", "ValY".
class AiSelItemData_Line2D : public AiSelDataItem {
public:
    AiSelItemData_Line2D();
    const char* privIntName(int i) const override;
    const char* privDoubleName(int i) const override;
    const char* privTextName(int i) const override;
};

// The mean of the Line2D item "RefName"; "Type" by aiMeanTypeName.
class AiSelItemData_Mean2D : public AiSelDataItem {
public:
    AiSelItemData_Mean2D();
    const char* privIntName(int i) const override;
    const char* privDoubleName(int i) const override;
    const char* privTextName(int i) const override;
};

// The deviation of the Mean2D item "RefName"; "Type" by aiCurveTypeName and the sigma factor, which shares the
// mean's names and so is stored under "undefined" as the files carry it.
class AiSelItemData_StDe2D : public AiSelItemData_Mean2D {
public:
    AiSelItemData_StDe2D();
};

class AiSelItemData_Line3D : public AiSelDataItem {
public:
    AiSelItemData_Line3D();
    const char* privIntName(int i) const override;
    const char* privDoubleName(int i) const override;
    const char* privTextName(int i) const override;
};

// Shares the 3D line's scale factors.
class AiSelItemData_Area3D : public AiSelItemData_Line3D {
public:
    AiSelItemData_Area3D();
    const char* privIntName(int i) const override;
    const char* privTextName(int i) const override;
};

// What the program's hooks answer (hr_selhooks.cpp binds them): a new item of the type (null outside 0..4), the type
// of a name (-1 when none) and the name of a type ("unknown" outside).
AiSelDataItem* hrCreateSelDataItem(int type);
int hrSelDataTypeFromName(const char* name);
const char* hrSelDataTypeName(int type);

// "mean const", "mean linear", "mean parab", "mean cubic", "median"; "unknown" otherwise.
const char* aiMeanTypeName(int type);
// "const", "linear", "parab", "cubic"; "unknown" otherwise.
const char* aiCurveTypeName(int type);

#endif
