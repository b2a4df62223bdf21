/*
 * Turns diagram filters into key-line text and back, and manages the list that owns them.
 * toTextLines writes the three value keys and then the station range; cyParseDiagramFilter splits
 * such text into lines and looks up each key from the top, so the order of the keys does not
 * matter. A key that is not found leaves its part of the filter reset and reports no error. The
 * XML functions store this text per filter, with the name as an attribute because the key lines do
 * not carry it.
 */
#include "model/cy_diafilter.h"

#include "ai_xmldom.h"

#include <algorithm>
#include <cstring>

// Compares neighbouring lines as marker and key, so a value that happens to read "Mould" is not
// taken for the key. For the lines name marker, "Mould", active marker, "1", the answer is the
// item holding "1", from which callers step on to the values. The item belongs to the given list
// and lives no longer than it.
const AIStringListItem* aiFindFilterKeyFlagLine(const AIStringList& lines, int markerKind, const char* key) {
    if (!key)
        return nullptr;
    const char* marker = markerKind == CYFilterMarker_Range ? kCyFilterKeyRange : kCyFilterKeyName;
    for (const AIStringListItem* line = lines.first(); line; line = line->next) {
        const AIStringListItem* keyLine = line->next;
        if (!keyLine || !(line->text == marker) || !(keyLine->text == key))
            continue;
        const AIStringListItem* activeLine = keyLine->next;
        if (!activeLine || !(activeLine->text == kCyFilterKeyActive))
            return nullptr;
        return activeLine->next;
    }
    return nullptr;
}

namespace {

void clearKey(CYFilterKey& key) {
    key.m_active = 0;
    key.m_values.clear();
}

void appendLine(AIString& out, const char* line) {
    out.append(line);
    out.append("\n");
}

void appendKey(AIString& out, const char* name, const CYFilterKey& key) {
    appendLine(out, kCyFilterKeyName);
    appendLine(out, name);
    appendLine(out, kCyFilterKeyActive);
    out.appendFormat("%d\n", key.m_active);
    for (const AIStringListItem* value = key.m_values.first(); value; value = value->next)
        appendLine(out, value->text.text());
}

// Lines separated by "\n"; a final "\n" starts no further line.
void splitLines(const char* text, AIStringList& lines) {
    // An empty text gives no line and "a\nb\n" gives two, while "a\n\nb" gives three with the
    // middle one empty.
    const char* p = text;
    while (*p) {
        const char* end = std::strchr(p, '\n');
        const size_t n = end ? static_cast<size_t>(end - p) : std::strlen(p);
        AIStringListItem* line = lines.appendNew();
        line->text.append(p, static_cast<int>(n));
        if (!end)
            break;
        p = end + 1;
    }
}

void readListKey(const AIStringList& lines, const char* name, CYFilterKey& key) {
    const AIStringListItem* flag = aiFindFilterKeyFlagLine(lines, CYFilterMarker_Name, name);
    if (!flag)
        return;
    // Only the exact text "1" activates the key. The values are read either way, so a switched-off
    // key keeps its list.
    key.m_active = flag->text == "1" ? 1 : 0;
    // Values run up to the next marker or the end of the lines: "A", "B", marker gives "A" and
    // "B". No value may therefore begin with the marker prefix.
    for (const AIStringListItem* value = flag->next; value; value = value->next) {
        if (isPrefixOf(kCyFilterKeyPrefix, value->text.text()))
            break;
        key.m_values.append(value->text, -1);
    }
}

void readStationKey(const AIStringList& lines, CYDiaFilter& filter) {
    const AIStringListItem* flag = aiFindFilterKeyFlagLine(lines, CYFilterMarker_Range, "Station");
    if (!flag || !flag->next)
        return;
    if (!readDoubleFromText(&filter.m_stationMin, flag->next->text.text()))
        return;
    const AIStringListItem* maxLine = flag->next->next;
    if (!maxLine || !readDoubleFromText(&filter.m_stationMax, maxLine->text.text()))
        return;
    // Set last, so the range becomes active only once both bounds have been read; a missing or
    // unreadable bound leaves it off whatever the flag says.
    filter.m_stationActive = flag->text == "1" ? 1 : 0;
}

} // namespace

// The name must survive this reset: cyReadDiagramFiltersXml names a filter first and then parses
// into it, which starts here.
void CYDiaFilter::clear() {
    clearKey(m_mould);
    clearKey(m_segments);
    clearKey(m_castSeq);
    m_stationActive = 0;
    m_stationMin = 0.0;
    m_stationMax = 0.0;
}

void CYDiaFilter::toTextLines(AIString& out) const {
    appendKey(out, "Mould", m_mould);
    appendKey(out, "Segments", m_segments);
    appendKey(out, "CastingSequence", m_castSeq);
    appendLine(out, kCyFilterKeyRange);
    appendLine(out, "Station");
    appendLine(out, kCyFilterKeyActive);
    out.appendFormat("%d\n", m_stationActive);
    // Six decimals: 12.5 is written as "12.500000". Min has to precede max, since readStationKey
    // tells them apart by position alone.
    out.appendFormat("%lf\n", m_stationMin);
    out.appendFormat("%lf\n", m_stationMax);
}

void cyParseDiagramFilter(CYDiaFilter& filter, const char* text) {
    filter.clear();
    if (!text)
        return;
    AIStringList lines;
    splitLines(text, lines);
    readListKey(lines, "Mould", filter.m_mould);
    readListKey(lines, "Segments", filter.m_segments);
    readListKey(lines, "CastingSequence", filter.m_castSeq);
    readStationKey(lines, filter);
}

// ---- the list ------------------------------------------------------------------------------------------------------

CYDiaFilter* cyAddFilter(CYDiaFilterList& list, const char* name) {
    // Each filter is its own heap object, so pointers handed out earlier stay valid when the
    // vector grows, until that filter is removed or the list cleared.
    list.emplace_back(new CYDiaFilter);
    CYDiaFilter* filter = list.back().get();
    filter->m_name = name;
    return filter;
}

void cyRemoveFilter(CYDiaFilterList& list, const CYDiaFilter* filter) {
    if (!filter)
        return;
    auto it = std::find_if(list.begin(), list.end(),
                           [filter](const std::unique_ptr<CYDiaFilter>& f) { return f.get() == filter; });
    if (it != list.end())
        list.erase(it);
}

void cyClearFilterList(CYDiaFilterList& list) {
    list.clear();
}

void cyFreeFilterList(CYDiaFilterList& list) {
    list.clear();
}

CYDiaFilter* cyFilterAt(const CYDiaFilterList& list, int i) {
    return i >= 0 && i < static_cast<int>(list.size()) ? list[i].get() : nullptr;
}

CYDiaFilter* cyFindFilter(const CYDiaFilterList& list, const char* name) {
    for (const std::unique_ptr<CYDiaFilter>& filter : list)
        if (filter->m_name == name)
            return filter.get();
    return nullptr;
}

void cyFilterListNames(const CYDiaFilterList& filters, AIStringList& names) {
    for (const std::unique_ptr<CYDiaFilter>& filter : filters)
        names.append(filter->m_name, -1);
}

// ---- XML -----------------------------------------------------------------------------------------------------------

void cyWriteDiagramFiltersXml(const CYDiaFilterList& list, AIXmlDomTag* parent) {
    if (!parent)
        return;
    AIXmlDomTag* element = parent->addChildTag("AiGlFilterXmlList", nullptr);
    for (const std::unique_ptr<CYDiaFilter>& filter : list) {
        AIXmlDomTag* item = element->addChildTag("AiGlFilterXmlListItem", nullptr);
        item->addAttribute("Name", filter->m_name.text());
        AIString text;
        filter->toTextLines(text);
        item->addText(text.text());
    }
}

void cyReadDiagramFiltersXml(CYDiaFilterList& list, const AIXmlDomTag* element) {
    // Destroys the filters held so far, so earlier pointers into the list end here, even when the
    // element is null.
    list.clear();
    if (!element)
        return;
    for (AIXmlDomTag* item = element->findChildTag("AiGlFilterXmlListItem", nullptr); item;
         item = element->findChildTag("AiGlFilterXmlListItem", item)) {
        CYDiaFilter* filter = cyAddFilter(list, item->getAttribute("Name"));
        AIString text;
        item->getText(text);
        cyParseDiagramFilter(*filter, text.text());
    }
}
