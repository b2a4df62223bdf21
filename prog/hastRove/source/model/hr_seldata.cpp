#include "model/hr_seldata.h"

#include "ai_string.h"

namespace {

const char* nameAt(int i, const char* const* names, int count) {
    return i >= 0 && i < count ? names[i] : "undefined";
}

// The text compare of type names reaches this far at most.
constexpr int kTypeNameCompare = 5000;

const char* const kTypeNames[kHRSelDataTypeCount] = {"Line2D", "Mean2D", "StdDev", "Line3D", "Area3D"};

} // namespace

AiSelItemData_Line2D::AiSelItemData_Line2D() {
    type = HRSelData_Line2D;
    privIntCount = 5;
    privDoubleCount = 1;
    privTextCount = 4;
    privDouble[0] = 1.0;
}

const char* AiSelItemData_Line2D::privIntName(int i) const {
    static const char* const names[] = {"LineType", "ValX", "ValY", "LabelX", "LabelY"};
    return nameAt(i, names, 5);
}

const char* AiSelItemData_Line2D::privDoubleName(int i) const {
    static const char* const names[] = {"Exergate"};
    return nameAt(i, names, 1);
}

const char* AiSelItemData_Line2D::privTextName(int i) const {
    static const char* const names[] = {"Name1", "Name2", "NameCp", "Filter"};
    return nameAt(i, names, 4);
}

AiSelItemData_Mean2D::AiSelItemData_Mean2D() {
    type = HRSelData_Mean2D;
    privIntCount = 1;
    privDoubleCount = 1;
    privTextCount = 1;
    privDouble[0] = 0.001;
}

const char* AiSelItemData_Mean2D::privIntName(int i) const {
    static const char* const names[] = {"Type"};
    return nameAt(i, names, 1);
}

const char* AiSelItemData_Mean2D::privDoubleName(int i) const {
    static const char* const names[] = {"Resol"};
    return nameAt(i, names, 1);
}

const char* AiSelItemData_Mean2D::privTextName(int i) const {
    static const char* const names[] = {"RefName"};
    return nameAt(i, names, 1);
}

AiSelItemData_StDe2D::AiSelItemData_StDe2D() {
    type = HRSelData_StdDev;
    privIntCount = 2;
    privInt[1] = 1; // sigma factor
}

AiSelItemData_Line3D::AiSelItemData_Line3D() {
    type = HRSelData_Line3D;
    privIntCount = 1;
    privDoubleCount = 2;
    privTextCount = 3;
    privDouble[0] = 1.0;
    privDouble[1] = 1.0;
}

const char* AiSelItemData_Line3D::privIntName(int i) const {
    static const char* const names[] = {"LineType"};
    return nameAt(i, names, 1);
}

const char* AiSelItemData_Line3D::privDoubleName(int i) const {
    static const char* const names[] = {"ExergateY", "ExergateZ"};
    return nameAt(i, names, 2);
}

const char* AiSelItemData_Line3D::privTextName(int i) const {
    static const char* const names[] = {"NameX", "NameY", "NameZ"};
    return nameAt(i, names, 3);
}

AiSelItemData_Area3D::AiSelItemData_Area3D() {
    type = HRSelData_Area3D;
    privTextCount = 4;
}

const char* AiSelItemData_Area3D::privIntName(int i) const {
    static const char* const names[] = {"DisplType"};
    return nameAt(i, names, 1);
}

const char* AiSelItemData_Area3D::privTextName(int i) const {
    static const char* const names[] = {"AreaName", "NameX", "NameY", "NameZ"};
    return nameAt(i, names, 4);
}

AiSelDataItem* hrCreateSelDataItem(int type) {
    switch (type) {
        case HRSelData_Line2D:
            return new AiSelItemData_Line2D;
        case HRSelData_Mean2D:
            return new AiSelItemData_Mean2D;
        case HRSelData_StdDev:
            return new AiSelItemData_StDe2D;
        case HRSelData_Line3D:
            return new AiSelItemData_Line3D;
        case HRSelData_Area3D:
            return new AiSelItemData_Area3D;
        default:
            return nullptr;
    }
}

int hrSelDataTypeFromName(const char* name) {
    for (int i = 0; i < kHRSelDataTypeCount; ++i)
        if (isEqualText(name, kTypeNames[i], kTypeNameCompare))
            return i;
    return -1;
}

const char* hrSelDataTypeName(int type) {
    return type >= 0 && type < kHRSelDataTypeCount ? kTypeNames[type] : "unknown";
}

const char* aiMeanTypeName(int type) {
    static const char* const names[] = {"mean const", "mean linear", "mean parab", "mean cubic", "median"};
    return type >= 0 && type < 5 ? names[type] : "unknown";
}

const char* aiCurveTypeName(int type) {
    static const char* const names[] = {"const", "linear", "parab", "cubic"};
    return type >= 0 && type < 4 ? names[type] : "unknown";
}
