/*
 * Stores tables of cell texts, compares them with a cell source and keeps recorded items in linked
 * lists. A table holds its texts in one byte buffer, and a cell is an offset and a length into it,
 * so whatever drops or moves a text has to keep cells, buffer and the count of unused bytes in
 * step. Filling a table from a source and comparing it with one both go through the column map,
 * which gives the source column of each table column. The two lists share their linking and
 * freeing code; the item list also links backwards and numbers its items.
 */
#include "ai_gteitem.h"

#include <cstring>
#include <utility>

namespace {

// A name's position is its type number, in both directions of the lookup below, so reordering the
// names changes what a type is called, and kTypeCount has to follow the array's length.
const char* const kTypeNames[] = {"Button", "Misc", "SetParam", "SetTable", "Compare", "SetPaWin", "PushTab", "PopTab"};
const int kTypeCount = 8;

// Texts from this length on never match as equal texts.
const int kMaxEqualTextLength = 5000;

AIString trimmed(const AIString& text) {
    AIString copy(text);
    copy.trim();
    return copy;
}

bool holdsBlank(const AIString& text) {
    return text.countChar(' ') > 0;
}

} // namespace

const char* aiGTEItemTypeName(int type) {
    return type >= 0 && type < kTypeCount ? kTypeNames[type] : "unknown";
}

int aiGTEItemTypeByText(const char* text) {
    if (!text)
        return AiGTE_Unknown;
    for (int type = 0; type < kTypeCount; type++)
        if (isEqualText(text, kTypeNames[type], 32))
            return type;
    return AiGTE_Unknown;
}

// ---- AiGTETable ------------------------------------------------------------------------------------------------

void AiGTETable::resize(int rows, int cols) {
    // A table that already has this size loses its texts but keeps its column map; a new size
    // starts with each column mapped to itself.
    if (rows == m_maxRow && cols == m_maxCol) {
        emptyTexts();
        return;
    }
    m_cells.clear();
    m_colMap.clear();
    if (rows <= 0 || cols <= 0) {
        m_maxRow = 0;
        m_maxCol = 0;
        m_cells.shrink_to_fit();
        emptyTexts();
        m_bytes.shrink_to_fit();
        return;
    }
    m_maxRow = rows;
    m_maxCol = cols;
    m_cells.resize(static_cast<size_t>(rows) * static_cast<size_t>(cols));
    emptyTexts();
    m_colMap.resize(static_cast<size_t>(cols));
    for (int c = 0; c < cols; c++)
        m_colMap[c] = c;
}

// Byte 0 of the buffer is a NUL that all empty cells share: offset 0 with length 0 reads as ""
// without a special case. The assignment also drops the bytes of all former texts, so none count
// as unused.
void AiGTETable::emptyTexts() {
    for (Span& span : m_cells)
        span = Span{0, 0};
    m_bytes.assign(1, '\0');
    m_unused = 0;
}

// Copies the live texts into a new buffer in cell order and moves each offset along. Empty cells
// stay at offset 0. The reserved size is large enough, as m_unused leaves out the NULs of dropped
// texts.
void AiGTETable::compact() {
    std::string bytes(1, '\0');
    bytes.reserve(m_bytes.size() - m_unused);
    for (Span& span : m_cells) {
        if (span.length == 0)
            continue;
        const uint32_t offset = static_cast<uint32_t>(bytes.size());
        bytes.append(m_bytes, span.offset, span.length);
        bytes.push_back('\0');
        span.offset = offset;
    }
    m_bytes.swap(bytes);
    m_unused = 0;
}

int AiGTETable::colMap(int col) const {
    return col >= 0 && col < m_maxCol ? m_colMap[col] : 0;
}

void AiGTETable::setColMap(int col, int gridCol) {
    if (col >= 0 && col < m_maxCol)
        m_colMap[col] = gridCol;
}

const AiGTETable::Span* AiGTETable::find(int row, int col) const {
    if (row < 0 || row >= m_maxRow || col < 0 || col >= m_maxCol)
        return nullptr;
    return &m_cells[static_cast<size_t>(row) * m_maxCol + col];
}

AIString AiGTETable::cell(int row, int col) const {
    AIString text;
    if (const Span* span = find(row, col))
        text.append(m_bytes.data() + span->offset, static_cast<int>(span->length));
    return text;
}

void AiGTETable::setCell(int row, int col, const char* bytes, int n) {
    const Span* found = find(row, col);
    if (!found)
        return;
    // find() gives a const pointer; its distance from the start of the cells is the index of the
    // writable one.
    Span& span = m_cells[found - m_cells.data()];
    if (!bytes || n <= 0) {
        m_unused += span.length;
        span = Span{0, 0};
        return;
    }
    const size_t length = static_cast<size_t>(n);
    // The text may be one of this table's own.
    if (bytes >= m_bytes.data() && bytes < m_bytes.data() + m_bytes.size()) {
        // Appending can reallocate the buffer and compact() replaces it, either of which would
        // leave `bytes` dangling. The copy lies outside the buffer, so the second call goes past
        // this branch.
        const std::string copy(bytes, length);
        setCell(row, col, copy.data(), n);
        return;
    }
    // A text that fits overwrites the old one in place: "678" over "12345" leaves two bytes
    // unused. A longer one goes to the end of the buffer, and the whole old text becomes unused.
    if (span.length > 0 && length <= span.length) {
        char* target = &m_bytes[span.offset];
        memcpy(target, bytes, length);
        target[length] = '\0';
        m_unused += span.length - length;
        span.length = static_cast<uint32_t>(length);
        return;
    }
    // Compacting copies every text, so it waits until the waste is both large and more than half
    // of the buffer: 5000 unused bytes of 9000 trigger it, 5000 of 12000 do not.
    if (m_unused > 4096 && m_unused > m_bytes.size() / 2)
        compact();
    // Offsets are 32 bits wide. A text that would take the buffer beyond them is not stored, and
    // the cell keeps its old one.
    if (m_bytes.size() + length + 1 > UINT32_MAX)
        return;
    m_unused += span.length;
    span.offset = static_cast<uint32_t>(m_bytes.size());
    span.length = static_cast<uint32_t>(length);
    m_bytes.append(bytes, length);
    m_bytes.push_back('\0');
}

// The pointer leads into the shared buffer and holds only until the table next changes, since
// setCell may move the texts of other cells too. A text with a NUL inside appears cut here, while
// cell() returns its full length.
const char* AiGTETable::cellText(int row, int col) const {
    const Span* span = find(row, col);
    return span ? m_bytes.c_str() + span->offset : "";
}

int AiGTETable::cellLength(int row, int col) const {
    const Span* span = find(row, col);
    return span ? static_cast<int>(span->length) : 0;
}

void AiGTETable::setCellsFromTabText(const char* text, int n) {
    emptyTexts();
    if (!text || n <= 0 || m_cells.empty())
        return;
    // Every stored text with its NUL fits in the bytes of its piece and the TAB after it.
    m_bytes.resize(1 + static_cast<size_t>(n) + 1);
    char* store = &m_bytes[0];
    size_t used = 1;
    const char* p = text;
    const char* end = text + n;
    // Pieces fill the cells row by row, and TABs alone separate them. In a 2 by 2 table "a", TAB,
    // TAB, "b" gives "a", an empty cell and "b"; the fourth cell stays empty. Pieces beyond the
    // last cell are ignored.
    for (Span& span : m_cells) {
        if (p > end)
            break;
        const char* pieceEnd = static_cast<const char*>(memchr(p, '\t', static_cast<size_t>(end - p)));
        if (!pieceEnd)
            pieceEnd = end;
        const char* first = p;
        const char* last = pieceEnd;
        while (first < last && aiIsWhiteByte(*first))
            first++;
        while (last > first && aiIsWhiteByte(last[-1]))
            last--;
        if (last > first) {
            const size_t length = static_cast<size_t>(last - first);
            memcpy(store + used, first, length);
            store[used + length] = '\0';
            span = Span{static_cast<uint32_t>(used), static_cast<uint32_t>(length)};
            used += length + 1;
        }
        // After the last piece this passes `end` and stops the loop. A text ending in a TAB leaves
        // p equal to `end`, which still counts as one empty piece.
        p = pieceEnd + 1;
    }
    m_bytes.resize(used);
}

void AiGTETable::appendTabText(AIString* text) const {
    // One line feed per row, and per cell its text and a TAB, the last cell of a row included. The
    // rows "a", "bc" and "", "d" need 2 + 2 + 3 + 1 + 2 = 10 bytes.
    size_t size = static_cast<size_t>(m_maxRow);
    for (const Span& span : m_cells)
        size += span.length + 1;
    // A TAB or line feed inside a cell would start another cell or row when the text is read: blanked below.
    const bool hasSeparators =
        memchr(m_bytes.data(), '\t', m_bytes.size()) || memchr(m_bytes.data(), '\n', m_bytes.size());
    std::string out(size, '\t');
    char* p = &out[0];
    size_t index = 0;
    for (int r = 0; r < m_maxRow; r++) {
        for (int c = 0; c < m_maxCol; c++, index++) {
            const Span& span = m_cells[index];
            memcpy(p, m_bytes.data() + span.offset, span.length);
            p += span.length + 1; // the TAB is there already
        }
        *p++ = '\n';
    }
    if (hasSeparators)
        blankSeparatorsInCells(&out[0]);
    text->append(out.data(), static_cast<int>(out.size()));
}

// Steps through the output by the cell lengths, so that only bytes inside a cell are blanked and
// the real separators are passed over. Each byte is replaced by one byte, so the lengths still
// fit.
void AiGTETable::blankSeparatorsInCells(char* out) const {
    size_t index = 0;
    for (int r = 0; r < m_maxRow; r++) {
        for (int c = 0; c < m_maxCol; c++, index++) {
            const uint32_t length = m_cells[index].length;
            for (uint32_t i = 0; i < length; i++)
                if (out[i] == '\t' || out[i] == '\n')
                    out[i] = ' ';
            out += length + 1;
        }
        out++; // the line feed
    }
}

int AiGTETable::readFromCells(const AiGTECellSource& cells, const char* columns) {
    std::vector<int> map;
    const int gridCols = cells.colCount();
    if (columns) {
        // The column text is checked before resize(), which would already empty the table. "2 0"
        // puts grid column 2 into table column 0 and grid column 0 into table column 1.
        if (!aiGTEColumnsFromText(columns, gridCols, &map))
            return 1;
    } else {
        for (int c = 0; c < gridCols; c++)
            map.push_back(c);
    }
    resize(cells.rowCount(), static_cast<int>(map.size()));
    // Bounded by m_maxCol and not by the map's size: a grid without rows makes the table 0 by 0,
    // with no column map to write to.
    for (int c = 0; c < m_maxCol; c++)
        m_colMap[c] = map[c];
    for (int r = 0; r < m_maxRow; r++)
        for (int c = 0; c < m_maxCol; c++) {
            AIString text = cells.cellText(r, m_colMap[c]);
            text.trim();
            setCell(r, c, text);
        }
    return 0;
}

bool aiGTEColumnsFromText(const char* columns, int gridCols, std::vector<int>* map) {
    // The columns are gathered in a local vector and swapped in at the end, so `*map` stays
    // unchanged when a later word is bad. A column may be named twice.
    AIString text(columns);
    AIString word;
    std::vector<int> found;
    int pos = 0;
    // nextWord appends to the word it is given
    while ((word.clear(), text.nextWord(word, pos))) {
        int col = -1;
        if (!readIntFromText(&col, word.text()) || col < 0 || col >= gridCols)
            return false;
        found.push_back(col);
    }
    if (found.empty())
        return false;
    map->swap(found);
    return true;
}

// ---- comparison ------------------------------------------------------------------------------------------------

bool aiGTECellsMatch(const AIString& gridText, const AIString& tableText) {
    if (gridText.isBlank() && tableText.isBlank())
        return true;
    const AIString g = trimmed(gridText);
    const AIString t = trimmed(tableText);
    if (isEqualText(g.text(), t.text(), kMaxEqualTextLength))
        return true;
    // Texts with a space inside are never compared as numbers, so "1 2" and "1 3" differ whatever
    // the number reader makes of them. The numbers themselves must be exactly equal; there is no
    // tolerance.
    if (holdsBlank(g) || holdsBlank(t))
        return false;
    double a = 0.0;
    double b = 0.0;
    return readDoubleFromText(&a, g.text()) && readDoubleFromText(&b, t.text()) && a == b;
}

namespace {

int lineCount(const AIStringList& list) {
    int n = 0;
    for (const AIStringListItem* line = list.first(); line; line = line->next)
        n++;
    return n;
}

} // namespace

int compareAiGTECells(AIStringList& errors, const AiGTECellSource& cells, const AiGTETable& expected,
                      AiGTETable& corrected) {
    const int rows = cells.rowCount();
    const int cols = cells.colCount();
    if (rows != expected.getMaxRow()) {
        AIString line;
        line.appendFormat("aiGrid->GetNumberRows(%d) != rtTable.getMaxRow(%d)", rows, expected.getMaxRow());
        errors.append(line, -1);
        return 1;
    }
    for (int c = 0; c < expected.getMaxCol(); c++) {
        const int gridCol = expected.colMap(c);
        if (gridCol < 0 || gridCol >= cols)
            errors.append("colAi < 0 || colAi >= aiGrid->GetNumberCols()", -1);
    }
    // The list has to come in empty: a line already in it would end the comparison here, before
    // any cell is read, and would count in the result.
    if (errors.first())
        return lineCount(errors);
    for (int r = 0; r < rows; r++)
        for (int c = 0; c < expected.getMaxCol(); c++) {
            const int gridCol = expected.colMap(c);
            const AIString gridText = cells.cellText(r, gridCol);
            const AIString tableText = expected.cell(r, c);
            if (aiGTECellsMatch(gridText, tableText))
                continue;
            // Built by appending: the texts may be longer than a format buffer.
            AIString line;
            line.appendFormat("cell row %d col %d colAi %d aiGrid( ", r, c, gridCol);
            line.append(gridText);
            line.append(" ) != rtTable( ");
            line.append(tableText);
            line.append(")");
            errors.append(line, -1);
            // Only differing cells are written, so `corrected` should come in as a copy of the
            // expected table or at least in its size; setCell ignores cells outside it.
            corrected.setCell(r, c, gridText);
        }
    return lineCount(errors);
}

// ---- item lists --------------------------------------------------------------------------------------------------

namespace {

// Both lists are singly linked through `next`, with first, last and count.
template <class Node> void linkAtEnd(Node*& first, Node*& last, int& count, Node* node) {
    // The node's own `next` is not set here, so it must already be null, or walks along the list
    // would run past its last node.
    if (last)
        last->next = node;
    else
        first = node;
    last = node;
    count++;
}

template <class Node> void deleteAll(Node*& first, Node*& last, int& count) {
    Node* node = first;
    while (node) {
        Node* next = node->next;
        delete node;
        node = next;
    }
    first = nullptr;
    last = nullptr;
    count = 0;
}

// The record's fields into an item or a copy.
template <class Node>
void fillRecord(Node* node, int type, int id, const AIString& name, const char* data, const AiGTETable* table) {
    node->type = type;
    node->id = id;
    node->name = name;
    node->data = data;
    // Without a table the node keeps the one it was created with.
    if (table)
        node->table = *table;
}

} // namespace

AiGTEItem* AiGTEItemList::appendNew() {
    AiGTEItem* item = new AiGTEItem;
    // Index and back link are taken before linkAtEnd, which raises the count and makes this item
    // the last.
    item->index = m_count;
    item->prev = m_last;
    linkAtEnd(m_first, m_last, m_count, item);
    return item;
}

AiGTEItem* AiGTEItemList::append(int type, int id, const char* name, const char* data, const AiGTETable* table) {
    const AIString newName(name);
    // Successive settings of one parameter collapse into the last: "x" set to "1" and then to "2"
    // leaves one item with "2". The new id and table are not taken, and null here means merged,
    // not failed. An item of another type or name in between prevents the merging.
    if (type == AiGTE_SetParam && m_last && m_last->type == AiGTE_SetParam && m_last->name == newName) {
        m_last->data = data;
        return nullptr;
    }
    AiGTEItem* item = appendNew();
    fillRecord(item, type, id, newName, data, table);
    return item;
}

void AiGTEItemList::clear() {
    deleteAll(m_first, m_last, m_count);
}

void AiGTEItemList::removeItem(AiGTEItem* item) {
    if (!item)
        return;
    (item->prev ? item->prev->next : m_first) = item->next;
    (item->next ? item->next->prev : m_last) = item->prev;
    // Items behind the removed one move up, so that an index remains the item's position in the
    // list.
    for (AiGTEItem* i = item->next; i; i = i->next)
        i->index--;
    delete item;
    m_count--;
}

void AiGTEItemList::removeFrom(AiGTEItem* item) {
    if (!item)
        return;
    // The list is cut before anything is deleted, as item->prev is gone afterwards. The remaining
    // items keep their indexes, since only the tail goes.
    m_last = item->prev;
    (m_last ? m_last->next : m_first) = nullptr;
    while (item) {
        AiGTEItem* next = item->next;
        delete item;
        m_count--;
        item = next;
    }
}

void AiGTEItemList::swapItems(AiGTEItemList& other) {
    // Only the list ends and counts change places; the items stay where they are in memory, so
    // pointers to them remain valid but now belong to the other list.
    std::swap(m_count, other.m_count);
    std::swap(m_first, other.m_first);
    std::swap(m_last, other.m_last);
}

AiGTEItemCopy* AiGTEItemCopyList::append(const AiGTEItem& item) {
    return append(item.type, item.id, item.name.text(), item.data.text(), &item.table);
}

AiGTEItemCopy* AiGTEItemCopyList::append(int type, int id, const char* name, const char* data,
                                         const AiGTETable* table) {
    // Each call adds a node; unlike the item list, repeated settings of a parameter are not merged
    // here.
    AiGTEItemCopy* copy = new AiGTEItemCopy;
    fillRecord(copy, type, id, AIString(name), data, table);
    linkAtEnd(m_first, m_last, m_count, copy);
    return copy;
}

void AiGTEItemCopyList::clear() {
    deleteAll(m_first, m_last, m_count);
}
