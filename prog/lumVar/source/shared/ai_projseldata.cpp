#include "shared/ai_projseldata.h"

#include <cstring>

namespace {

template <int N> const char* nameAt(int i, const char* const (&names)[N]) {
    return i >= 0 && i < N ? names[i] : "undefined";
}

const char* const kTypeNames[kLVSelDataTypeCount] = {"Line2D", "Mean2D", "StdDev", "Line3D", "Area3D"};

const char* const kMeanIntNames[] = {"Type"};
const char* const kMeanDoubleNames[] = {"Resol"};
const char* const kMeanTextNames[] = {"RefName"};
const char* const kExergateYZ[] = {"ExergateY", "ExergateZ"};

void setCounts(AiSelDataItem& item, int type, int ints, int doubles, int texts) {
    item.type = type;
    item.privIntCount = ints;
    item.privDoubleCount = doubles;
    item.privTextCount = texts;
}

} // namespace

AiSelItemData_Line2D::AiSelItemData_Line2D() {
    setCounts(*this, LVSelData_Line2D, 5, 1, 4);
    privDouble[0] = 1.0;
}

const char* AiSelItemData_Line2D::privIntName(int i) const {
    static const char* const names[] = {"LineType", "ValX", "ValY", "LocRef", "LabelTxt"};
    return nameAt(i, names);
}

const char* AiSelItemData_Line2D::privDoubleName(int i) const {
    static const char* const names[] = {"Exergate"};
    return nameAt(i, names);
}

const char* AiSelItemData_Line2D::privTextName(int i) const {
    static const char* const names[] = {"Name1", "Name2", "NameCp", "Filter"};
    return nameAt(i, names);
}

AiSelItemData_Mean2D::AiSelItemData_Mean2D() {
    setCounts(*this, LVSelData_Mean2D, 1, 1, 1);
    privDouble[0] = 0.001;
}

const char* AiSelItemData_Mean2D::privIntName(int i) const {
    return nameAt(i, kMeanIntNames);
}

const char* AiSelItemData_Mean2D::privDoubleName(int i) const {
    return nameAt(i, kMeanDoubleNames);
}

const char* AiSelItemData_Mean2D::privTextName(int i) const {
    return nameAt(i, kMeanTextNames);
}

AiSelItemData_StDe2D::AiSelItemData_StDe2D() {
    setCounts(*this, LVSelData_StdDev, 2, 1, 1);
    privInt[1] = 1; // sigma multiple
    privDouble[0] = 0.001;
}

const char* AiSelItemData_StDe2D::privIntName(int i) const {
    return nameAt(i, kMeanIntNames);
}

const char* AiSelItemData_StDe2D::privDoubleName(int i) const {
    return nameAt(i, kMeanDoubleNames);
}

const char* AiSelItemData_StDe2D::privTextName(int i) const {
    return nameAt(i, kMeanTextNames);
}

AiSelItemData_Line3D::AiSelItemData_Line3D() {
    setCounts(*this, LVSelData_Line3D, 1, 2, 3);
    privDouble[0] = 1.0;
    privDouble[1] = 1.0;
}

const char* AiSelItemData_Line3D::privIntName(int i) const {
    static const char* const names[] = {"LineType"};
    return nameAt(i, names);
}

const char* AiSelItemData_Line3D::privDoubleName(int i) const {
    return nameAt(i, kExergateYZ);
}

const char* AiSelItemData_Line3D::privTextName(int i) const {
    static const char* const names[] = {"NameX", "NameY", "NameZ"};
    return nameAt(i, names);
}

AiSelItemData_Area3D::AiSelItemData_Area3D() {
    setCounts(*this, LVSelData_Area3D, 1, 2, 4);
    privDouble[0] = 1.0;
    privDouble[1] = 1.0;
}

const char* AiSelItemData_Area3D::privIntName(int i) const {
    static const char* const names[] = {"DisplType"};
    return nameAt(i, names);
}

const char* AiSelItemData_Area3D::privDoubleName(int i) const {
    return nameAt(i, kExergateYZ);
}

const char* AiSelItemData_Area3D::privTextName(int i) const {
    static const char* const names[] = {"AreaName", "NameX", "NameY", "NameZ"};
    return nameAt(i, names);
}

AiSelDataItem* lvCreateSelDataItem(int type) {
    switch (type) {
        case LVSelData_Line2D:
            return new AiSelItemData_Line2D;
        case LVSelData_Mean2D:
            return new AiSelItemData_Mean2D;
        case LVSelData_StdDev:
            return new AiSelItemData_StDe2D;
        case LVSelData_Line3D:
            return new AiSelItemData_Line3D;
        case LVSelData_Area3D:
            return new AiSelItemData_Area3D;
        default:
            return nullptr;
    }
}

int lvSelDataTypeFromName(const char* name) {
    if (!name)
        return -1;
    for (int i = 0; i < kLVSelDataTypeCount; ++i)
        if (std::strcmp(name, kTypeNames[i]) == 0)
            return i;
    return -1;
}

const char* lvSelDataTypeName(int type) {
    return type >= 0 && type < kLVSelDataTypeCount ? kTypeNames[type] : "unknown";
}

const char* aiMeanTypeName(int type) {
    static const char* const names[] = {"mean const", "mean linear", "mean parab", "mean cubic", "median"};
    return type >= 0 && type < 5 ? names[type] : "unknown";
}

const char* aiCurveTypeName(int type) {
    static const char* const names[] = {"const", "linear", "parab", "cubic"};
    return type >= 0 && type < 4 ? names[type] : "unknown";
}
