/*
 * Turns a diagram filter offer, a text of key lines each followed by its data, into rows, puts a
 * user's stored choices onto those rows and writes the rows back as stored text. The usual path is
 * aiParseFilterOffer, then aiApplyStoredFilter on its rows, then aiWriteStoredFilter. Offer and
 * stored text share the key lines but differ after the name: an offer goes straight on to values
 * or limit labels, while a stored block has the active key and its flag first. Rows and stored
 * blocks are matched by type and name together.
 */
#include "ai_diafilter.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <unordered_map>

const char* const kAiDiaFilterKeyPrefix = "_DiaFilterKey_";
const char* const kAiDiaFilterKeyName = "_DiaFilterKey_FilterName";
const char* const kAiDiaFilterKeyRange = "_DiaFilterKey_FilterRange";
const char* const kAiDiaFilterKeyActive = "_DiaFilterKey_FilterActive";

namespace {

// The test is on the shared prefix, so a line with any key, even one not listed above, ends a list
// of values.
bool isKeyLine(const AIStringListItem* line) {
    return isPrefixOf(kAiDiaFilterKeyPrefix, line->text.text());
}

// Null for any other type; callers take that as a sign to skip the row or give up the search.
const char* keyOfType(int type) {
    return type == AiDiaFilter_Names ? kAiDiaFilterKeyName : type == AiDiaFilter_Range ? kAiDiaFilterKeyRange : nullptr;
}

std::string keyOf(const AIString& text) {
    return std::string(text.text(), static_cast<size_t>(text.getLength()));
}

// "%lf" as the stored form is read; false leaves the value alone.
void readLimit(const AIStringListItem* line, double* value) {
    double v = 0.0;
    if (line && sscanf(line->text.text(), "%lf", &v) == 1)
        *value = v;
}

// Type and name of each first stored block, to the line of its name: one pass over the stored lines, so that
// applying many filters stays linear in the stored text.
std::unordered_map<std::string, const AIStringListItem*> indexStoredBlocks(const AIStringList& lines) {
    // The map points into lines, so the list must outlive it and stay unchanged.
    std::unordered_map<std::string, const AIStringListItem*> blocks;
    for (const AIStringListItem* l = lines.first(); l && l->next; l = l->next) {
        char type;
        if (l->text == kAiDiaFilterKeyName)
            type = '0';
        else if (l->text == kAiDiaFilterKeyRange)
            type = '1';
        else
            continue;
        // The type digit keeps a names filter and a range filter of the same name apart: "0Zone"
        // and "1Zone".
        std::string key(1, type);
        key += keyOf(l->next->text);
        // emplace keeps the entry already there, so the first of several blocks with the same key
        // wins.
        blocks.emplace(std::move(key), l->next);
    }
    return blocks;
}

// Only switches things on: a flag other than "1" and values missing from the block leave the row's
// active and tag fields as they were.
void applyBlock(AiDiaFilterRow& row, const AIStringListItem* nameLine) {
    const AIStringListItem* l = nameLine->next;
    if (!l || l->text != kAiDiaFilterKeyActive)
        return;
    l = l->next;
    if (!l)
        return;
    if (l->text == "1")
        row.active = 1;
    l = l->next;
    if (row.type == AiDiaFilter_Range) {
        readLimit(l, &row.lower);
        readLimit(l ? l->next : nullptr, &row.upper);
        return;
    }
    // The first value of each text; later duplicates in the offer stay unselected.
    std::unordered_map<std::string, AIStringListItem*> firstOf;
    for (AIStringListItem* v = row.values.first(); v; v = v->next)
        firstOf.emplace(keyOf(v->text), v);
    for (; l && !isKeyLine(l); l = l->next) {
        auto it = firstOf.find(keyOf(l->text));
        if (it != firstOf.end())
            it->second->tag = 1;
    }
}

} // namespace

// Empty lines inside the text are kept, but a final line feed adds none: "a\n\nb\n" gives "a", ""
// and "b".
void aiSplitKeyLines(const AIString& text, AIStringList& lines) {
    lines.clear();
    int pos = 0;
    const int n = text.getLength();
    const char* s = text.text();
    while (pos < n) {
        const char* end = static_cast<const char*>(memchr(s + pos, '\n', static_cast<size_t>(n - pos)));
        const int len = end ? static_cast<int>(end - (s + pos)) : n - pos;
        lines.appendNew()->text.append(s + pos, len);
        pos += len + 1;
    }
}

std::vector<AiDiaFilterRow> aiParseFilterOffer(const AIString& offer) {
    std::vector<AiDiaFilterRow> rows;
    AIStringList lines;
    aiSplitKeyLines(offer, lines);
    const AIStringListItem* l = lines.first();
    while (l) {
        int type;
        if (l->text == kAiDiaFilterKeyName)
            type = AiDiaFilter_Names;
        else if (l->text == kAiDiaFilterKeyRange)
            type = AiDiaFilter_Range;
        else {
            l = l->next;
            continue;
        }
        l = l->next;
        // A key on the last line has no name and makes no row.
        if (!l)
            break;
        rows.emplace_back();
        AiDiaFilterRow& row = rows.back();
        row.type = type;
        row.name = l->text;
        l = l->next;
        if (type == AiDiaFilter_Names) {
            for (; l && !isKeyLine(l); l = l->next)
                row.values.append(l->text, -1);
            continue;
        }
        // The two lines after a range's name are taken as its labels by position, without a check
        // for key lines.
        if (l) {
            row.lowLabel.appendFormat("Low limit: %s", l->text.text());
            l = l->next;
        }
        if (l) {
            row.highLabel.appendFormat("High limit: %s", l->text.text());
            l = l->next;
        }
    }
    return rows;
}

void aiApplyStoredFilter(std::vector<AiDiaFilterRow>& rows, const AIString& stored) {
    AIStringList lines;
    aiSplitKeyLines(stored, lines);
    const std::unordered_map<std::string, const AIStringListItem*> blocks = indexStoredBlocks(lines);
    for (AiDiaFilterRow& row : rows) {
        if (row.type != AiDiaFilter_Names && row.type != AiDiaFilter_Range)
            continue;
        std::string key(1, row.type == AiDiaFilter_Names ? '0' : '1');
        key += keyOf(row.name);
        auto it = blocks.find(key);
        // An empty name matches nothing, as every empty AIString.
        if (it != blocks.end() && !row.name.isEmpty())
            applyBlock(row, it->second);
    }
}

void aiWriteStoredFilter(const std::vector<AiDiaFilterRow>& rows, int* countActive, AIString* stored) {
    *countActive = 0;
    AIStringList lines;
    for (const AiDiaFilterRow& row : rows) {
        // Counted before the type check, so an active row of an unknown type counts although it
        // isn't written.
        if (row.active)
            ++*countActive;
        const char* key = keyOfType(row.type);
        if (!key)
            continue;
        lines.append(key, -1);
        lines.append(row.name, -1);
        lines.append(kAiDiaFilterKeyActive, -1);
        // Inactive rows are written too, with flag 0, so their selected values and limits are
        // kept.
        lines.appendNew()->text.appendFormat("%d", row.active);
        if (row.type == AiDiaFilter_Names) {
            for (const AIStringListItem* v = row.values.first(); v; v = v->next)
                if (v->tag == 1)
                    lines.append(v->text, -1);
        } else {
            lines.appendNew()->text.appendFormat("%lf", row.lower);
            lines.appendNew()->text.appendFormat("%lf", row.upper);
        }
    }
    stored->clear();
    lines.joinTo(*stored);
}

// Smallest k below rowCount whose square reaches rowCount: 5 gives 3 and 9 gives 3. For 2 or less
// no k qualifies and the result is 1.
int aiFilterRowsPerBand(int rowCount) {
    for (int k = 0; k < rowCount; ++k)
        if (k * k >= rowCount)
            return k;
    return 1;
}

// Returns the line holding the flag, owned by lines, or null. The first block with this type and
// name decides: if its active key is missing, later ones aren't tried.
const AIStringListItem* aiFindDiaFilterActive(const AIStringList& lines, int type, const char* name) {
    const char* key = keyOfType(type);
    if (!key || !name)
        return nullptr;
    for (const AIStringListItem* l = lines.first(); l && l->next; l = l->next) {
        if (l->text != key || l->next->text != name)
            continue;
        const AIStringListItem* active = l->next->next;
        if (!active || active->text != kAiDiaFilterKeyActive)
            return nullptr;
        return active->next;
    }
    return nullptr;
}
