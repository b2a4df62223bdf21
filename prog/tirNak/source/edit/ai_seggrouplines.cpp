/*
 * Turns the segment groups of a bridge into TAB-separated lines and such lines back into list
 * entries. Writing walks the list and formats one line per entry; reading goes cell by cell
 * through a trimming helper into a record, from which new entries are built. The pair count of the
 * widest line tells a table how many columns it needs. Names serve as keys and are compared byte
 * for byte, so case matters and a repeated name adds no second entry.
 */
#include "edit/ai_seggrouplines.h"

#include "bridge/bibridges.h"

#include <set>
#include <string>

namespace {

const char kTab = '\t';

std::string bytesOf(const AIString& text) {
    return std::string(text.text(), static_cast<size_t>(text.getLength()));
}

// ASCII white space only, as the clipboard reader trims: bytes of 0x80 and above are letters of the 8-bit text,
// so a group named "\xdcberbau" keeps its first letter.
bool isLineWhite(char ch) {
    return ch == 0 || ch == '\t' || ch == '\n' || ch == '\v' || ch == '\r' || ch == ' ';
}

// The next cell, trimmed at both ends; false at the end of the line.
bool nextTrimmedCell(const AIString& line, int& pos, AIString* cell) {
    cell->clear();
    AIString raw;
    if (!line.nextToken(raw, pos, kTab))
        return false;
    // The end is trimmed before the beginning, and both loops stop when the bounds meet, so a cell
    // of blanks ends with length 0. Inner blanks stay: "  a b " becomes "a b".
    const char* data = raw.text();
    int begin = 0;
    int end = raw.getLength();
    while (end > begin && isLineWhite(data[end - 1]))
        --end;
    while (begin < end && isLineWhite(data[begin]))
        ++begin;
    cell->append(data + begin, end - begin);
    return true;
}

} // namespace

void AiSegGroupImportRecord::clear() {
    name.clear();
    refName.clear();
    pairs.clear();
}

int aiTabCellCount(const AIString& line) {
    int tabs = 0;
    const char* data = line.text();
    for (int i = 0; i < line.getLength(); ++i)
        if (data[i] == kTab)
            ++tabs;
    return tabs + 1;
}

// Integer division drops the empty cell behind a closing TAB: two names and two pairs written with
// that TAB have 6 TABs, so 7 cells, and (7 - 2) / 2 gives 2. A line without pairs has 3 cells and
// gives 0, which is raised to 1.
int aiSegGroupPairCountForCells(int cells) {
    const int n = (cells - 2) / 2;
    return n < 1 ? 1 : n;
}

int aiSegGroupPairCountOfLines(const AIStringList& lines) {
    int widest = 0;
    for (const AIStringListItem* line = lines.first(); line; line = line->next) {
        const int cells = aiTabCellCount(line->text);
        widest = cells > widest ? cells : widest;
    }
    return aiSegGroupPairCountForCells(widest);
}

bool aiReadSegGroupImportLine(AiSegGroupImportRecord* record, const AIString& line) {
    if (!record)
        return false;
    record->clear();
    int pos = 0;
    if (!nextTrimmedCell(line, pos, &record->name) || !nextTrimmedCell(line, pos, &record->refName) ||
        (record->name.getLength() == 0 && record->refName.getLength() == 0)) {
        record->clear();
        return false;
    }
    AIString axis;
    AIString group;
    // Both cells of a pair must be read, so a lone axis cell at the end of a line is dropped. A
    // pair with one blank half is kept; a fully blank one is skipped and later pairs move up.
    while (nextTrimmedCell(line, pos, &axis) && nextTrimmedCell(line, pos, &group)) {
        if (axis.getLength() > 0 || group.getLength() > 0)
            record->pairs.emplace_back(axis, group);
    }
    return true;
}

void aiSegGroupImportLinesOfList(const BridgesSegGroupList& list, AIStringList* lines) {
    if (!lines)
        return;
    for (int i = 0; i < list.m_count; ++i) {
        const BridgesSegGroupItem* entry = list.at(i);
        AIString& line = lines->appendNew()->text;
        line.appendFormat("%s\t%s", entry->m_name.text(), entry->m_refName.text());
        for (const BridgeConnectInfo& c : entry->m_connections)
            line.appendFormat("\t%s\t%s", c.m_axisRefPosName.text(), c.m_segGConPoiName.text());
        // A closing TAB, as the dialog's lines have: an empty last cell is still read as a cell.
        line.append('\t');
    }
}

int aiAppendSegGroupImportLines(BridgesSegGroupList* list, const AIStringList& lines, AIStringList* duplicates) {
    if (!list)
        return 0;
    std::set<std::string> taken;
    for (int i = 0; i < list->m_count; ++i)
        taken.insert(bytesOf(list->at(i)->m_name));
    std::vector<BridgesSegGroupItem*> added;
    AiSegGroupImportRecord record;
    for (const AIStringListItem* line = lines.first(); line; line = line->next) {
        if (!aiReadSegGroupImportLine(&record, line->text))
            continue;
        // The name is claimed before an entry is created, so the first line with a name wins and
        // each later one is reported. A blank name beside a reference group is a key as well, so a
        // second such line counts as a duplicate.
        if (!taken.insert(bytesOf(record.name)).second) {
            if (duplicates)
                duplicates->append(record.name, -1);
            continue;
        }
        BridgesSegGroupItem* entry = list->createNewItem();
        entry->m_name = record.name;
        entry->m_refName = record.refName;
        entry->m_connections.resize(record.pairs.size());
        for (size_t k = 0; k < record.pairs.size(); ++k) {
            entry->m_connections[k].m_axisRefPosName = record.pairs[k].first;
            entry->m_connections[k].m_segGConPoiName = record.pairs[k].second;
        }
        added.push_back(entry);
    }
    if (added.empty())
        return 0;
    // One growth of the array for all new entries: many lines stay linear.
    const int count = list->m_count + static_cast<int>(added.size());
    BridgesSegGroupItem** grown = new BridgesSegGroupItem*[count];
    for (int i = 0; i < list->m_count; ++i)
        grown[i] = list->m_items[i];
    for (size_t k = 0; k < added.size(); ++k)
        grown[list->m_count + static_cast<int>(k)] = added[k];
    // This frees the old pointer array, not the entries: their pointers now live in `grown`, which
    // the list takes over.
    delete[] list->m_items;
    list->m_items = grown;
    list->m_count = count;
    return static_cast<int>(added.size());
}
