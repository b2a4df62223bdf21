// The program hooks of the diagram data, as a test program defines them.
#include "ai_apphooks.h"
#include "ai_glseldata.h"
#include "diadata_test_support.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace {

// Indexed by the kind number, so the order has to follow the Kind enum: the name lookup below
// returns the index of a hit as the type.
const char* const kKindNames[diaTest::kKindCount] = {"Line2D", "Area3D", "Plain"};

class Line2DItem : public AiSelDataItem {
public:
    Line2DItem() {
        type = diaTest::kLine2D;
        privIntCount = 2;
        privDoubleCount = 1;
        privTextCount = 1;
        privInt[0] = 1;
        privDouble[0] = 0.5;
    }
    const char* privIntName(int i) const override { return i == 0 ? "ShowPoints" : "Smooth"; }
    const char* privDoubleName(int) const override { return "Offset"; }
    const char* privTextName(int) const override { return "Source"; }
};

class Area3DItem : public AiSelDataItem {
public:
    Area3DItem() {
        type = diaTest::kArea3D;
        privIntCount = 1;
        privInt[0] = 3;
    }
    const char* privIntName(int) const override { return "DisplType"; }
};

class PlainItem : public AiSelDataItem {
public:
    PlainItem() { type = diaTest::kPlain; }
};

} // namespace

// The list is a function-local static, built at the first call, so logging works even during
// static initialisation. Lines pile up over the whole program until a test clears them.
std::vector<std::string>& diaTest::logLines() {
    static std::vector<std::string> lines;
    return lines;
}

void aiLog(const char* format, ...) {
    // A longer line is cut to 1023 characters plus the terminator.
    char buffer[1024];
    va_list args;
    va_start(args, format);
    vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    diaTest::logLines().push_back(buffer);
}

AiSelDataItem* aiCreateSelDataItem(int type) {
    switch (type) {
        case diaTest::kLine2D:
            return new Line2DItem;
        case diaTest::kArea3D:
            return new Area3DItem;
        case diaTest::kPlain:
            return new PlainItem;
        default:
            return nullptr;
    }
}

int aiSelDataTypeFromName(const char* name) {
    // Null and unknown names both give -1, which aiSelDataTypeName turns into "unknown".
    if (!name)
        return -1;
    // The comparison includes the terminator and the case, so "Area3D" gives 1 while "Area3" and
    // "area3d" give -1.
    for (int i = 0; i < diaTest::kKindCount; ++i)
        if (strncmp(name, kKindNames[i], 5000) == 0)
            return i;
    return -1;
}

const char* aiSelDataTypeName(int type) {
    return type >= 0 && type < diaTest::kKindCount ? kKindNames[type] : "unknown";
}
