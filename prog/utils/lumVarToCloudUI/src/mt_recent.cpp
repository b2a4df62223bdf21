#include "mt_recent.h"

#include "ai_regkey.h"
#include "ai_stringlist.h"

void mtReadRecentList(const AiRegKey& key, AIStringList* paths) {
    paths->clear();
    for (const std::string& path : key.queryList(kMtRecentValue, kMtRecentMax))
        paths->append(path.c_str(), -1);
}
