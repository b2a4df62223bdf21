// Diagram filter key lines as project files store them: the input is an offer and a stored filter (split at the
// first NUL byte). Rows are built from the offer, set from the stored filter and written back; the written text,
// applied to fresh rows, must write the same text again, and the lookup must find every filter of a distinct
// type and name with its active flag (names that are no key lines).
#include "ai_diafilter.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace {

void check(bool ok) {
    if (!ok)
        abort();
}

std::string written(const std::vector<AiDiaFilterRow>& rows) {
    int count = 0;
    AIString text;
    aiWriteStoredFilter(rows, &count, &text);
    return std::string(text.text(), static_cast<size_t>(text.getLength()));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const char* bytes = reinterpret_cast<const char*>(data);
    const char* nul = static_cast<const char*>(memchr(bytes, 0, size));
    const size_t offerLength = nul ? static_cast<size_t>(nul - bytes) : size;
    AIString offer, stored;
    offer.append(bytes, static_cast<int>(offerLength));
    if (nul)
        stored.append(nul + 1, static_cast<int>(size - offerLength - 1));

    std::vector<AiDiaFilterRow> rows = aiParseFilterOffer(offer);
    aiApplyStoredFilter(rows, stored);
    const std::string first = written(rows);

    AIString firstText;
    firstText.append(first.data(), static_cast<int>(first.size()));
    AIStringList lines;
    aiSplitKeyLines(firstText, lines);
    std::set<std::pair<int, std::string>> seen;
    bool distinct = true;
    // Names that are key lines themselves make blocks of their own: the first block counts, as for any stored text.
    for (const AiDiaFilterRow& row : rows)
        distinct = seen.insert({row.type, row.name.text()}).second &&
                   !isPrefixOf(kAiDiaFilterKeyPrefix, row.name.text()) && distinct;
    for (const AiDiaFilterRow& row : rows) {
        const AIStringListItem* active = aiFindDiaFilterActive(lines, row.type, row.name.text());
        if (distinct && !row.name.isEmpty() && strlen(row.name.text()) == static_cast<size_t>(row.name.getLength()))
            check(active && active->text == (row.active ? "1" : "0"));
    }
    if (distinct) {
        std::vector<AiDiaFilterRow> again = aiParseFilterOffer(offer);
        aiApplyStoredFilter(again, firstText);
        check(written(again) == first);
    }
    return 0;
}
