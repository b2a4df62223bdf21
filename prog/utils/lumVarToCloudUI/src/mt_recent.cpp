#include "mt_recent.h"

#include "ai_stringlist.h"

#include <cstring>

void mtSplitRecentList(const char* text, AIStringList* paths) {
    paths->clear();
    if (!text)
        return;
    int count = 0;
    for (const char* star = std::strchr(text, '*'); star && count < kMtRecentMax; star = std::strchr(text, '*')) {
        AIString path;
        path.append(text, static_cast<int>(star - text));
        paths->append(path.text(), -1);
        ++count;
        text = star + 1;
    }
}
