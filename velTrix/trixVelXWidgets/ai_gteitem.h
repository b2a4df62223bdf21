// Recorded release-test items and the tables of texts that carry a grid's content: the content a replay sets, or
// the content a replayed grid must show. Free of wx, so that tests and fuzzing need no display; the grid side of
// the tables (reading, setting and comparing an AiGrid) is in ai_gtegrid.h.
#ifndef VELTRIX_WIDGETS_AI_GTEITEM_H
#define VELTRIX_WIDGETS_AI_GTEITEM_H

#include <cstdint>
#include <string>
#include <vector>

#include "ai_stringlist.h"

// Item types; their texts are what aiGTEItemTypeName returns and what project files store.
enum AiGTEItemType {
    AiGTE_Button = 0,
    AiGTE_Misc = 1,
    AiGTE_SetParam = 2,
    AiGTE_SetTable = 3,
    AiGTE_Compare = 4,
    AiGTE_SetPaWin = 5,
    AiGTE_PushTab = 6,
    AiGTE_PopTab = 7,
    AiGTE_Unknown = 8
};

// "Button" ... "PopTab"; "unknown" for 8 and every other value.
const char* aiGTEItemTypeName(int type);
// The type whose text is exactly `text`; AiGTE_Unknown for null and any other text.
int aiGTEItemTypeByText(const char* text);

// The cells of a grid as a table reads and compares them.
class AiGTECellSource {
public:
    virtual ~AiGTECellSource() {}
    virtual int rowCount() const = 0;
    virtual int colCount() const = 0;
    virtual AIString cellText(int row, int col) const = 0;
};

// A table of texts with a column map: table column j belongs to grid column colMap(j). Its size is 0 x 0 or
// positive in both directions.
class AiGTETable {
public:
    AiGTETable() : m_rowSizeFixed(1), m_maxRow(0), m_maxCol(0), m_unused(0) {}

    // Drops texts and column map when the size changes: rows x cols empty texts and the identity map when both
    // are positive, else 0 x 0. The same size empties the texts and keeps the map.
    void resize(int rows, int cols);
    void clear() { resize(0, 0); }
    bool isEmpty() const { return m_maxRow == 0; }

    int getMaxRow() const { return m_maxRow; }
    int getMaxCol() const { return m_maxCol; }
    // 1: a replay must find the grid with exactly maxRow rows; 0: a replay may change the grid's rows.
    int getRowSizeFixed() const { return m_rowSizeFixed; }
    void setRowSizeFixed(int fixed) { m_rowSizeFixed = fixed; }

    // The grid column of a table column; 0 out of range. Setting an out-of-range column is ignored.
    int colMap(int col) const;
    void setColMap(int col, int gridCol);
    // A copy of the text; empty out of range. Setting out of range is ignored.
    AIString cell(int row, int col) const;
    void setCell(int row, int col, const AIString& text) { setCell(row, col, text.text(), text.getLength()); }
    // A table holds at most 4 GiB of text: a text beyond that is not stored.
    void setCell(int row, int col, const char* bytes, int n);
    // The stored bytes, "" out of range, and their number.
    const char* cellText(int row, int col) const;
    int cellLength(int row, int col) const;

    // Reads the cells, trimmed. Without a column text (null) every column in order; otherwise the
    // white-space-separated grid columns of the text. 1, and the table unchanged, when the text holds no word or a
    // word that is no column of the grid; else 0.
    int readFromCells(const AiGTECellSource& cells, const char* columns);

    // Empties the cells and fills them row by row with the TAB-separated pieces of the text, each trimmed: the
    // line end before the first cell of a row goes with the other white space. Missing pieces leave cells empty;
    // pieces beyond the table are ignored.
    void setCellsFromTabText(const char* text, int n);
    // The cells row by row, each followed by one TAB (a TAB or line feed inside a cell written as a blank, so that
    // it cannot start another cell), each row ended by a line feed.
    void appendTabText(AIString* text) const;

private:
    // Where a cell's text lies in the store.
    struct Span {
        uint32_t offset;
        uint32_t length;
    };
    const Span* find(int row, int col) const;
    void emptyTexts();
    // Moves every text to the front of a new store, dropping the bytes of replaced texts.
    void compact();
    // In the TAB-separated form of the cells: every TAB and line feed inside a cell made a blank.
    void blankSeparatorsInCells(char* out) const;

    int m_rowSizeFixed;
    int m_maxRow;
    int m_maxCol;
    // One store for all texts, each followed by a NUL; offset 0 holds the empty text. Recorded tables hold many
    // short texts: one allocation for all keeps reading a large project about as cheap as parsing its XML.
    std::string m_bytes;
    size_t m_unused;           // bytes of texts that were replaced
    std::vector<Span> m_cells; // row by row
    std::vector<int> m_colMap;
};

// The grid columns named by a column text, each between 0 and gridCols - 1; false (map unchanged) when the text
// holds no word or a word that is no such column.
bool aiGTEColumnsFromText(const char* columns, int gridCols, std::vector<int>* map);

// Whether a grid text matches a table text: both blank; equal after trimming (below 5000 bytes); or both, trimmed
// and free of blanks, read as numbers that are exactly equal ("2.5" matches " 2.50", "2.5 m" not "2.50 m").
bool aiGTECellsMatch(const AIString& gridText, const AIString& tableText);

// Compares the cells with the expected table: appends a line to `errors` for a different number of rows, for
// each column-map entry outside the grid, or (when there was no such line) for each cell that does not match,
// whose grid text `corrected` then receives. The number of lines in `errors`.
int compareAiGTECells(AIStringList& errors, const AiGTECellSource& cells, const AiGTETable& expected,
                      AiGTETable& corrected);

// One recorded action.
class AiGTEItem {
public:
    AiGTEItem() : type(AiGTE_Unknown), id(-1), index(0), prev(nullptr), next(nullptr) {}

    int type;
    int id; // the button of a Button item; -1 for the others
    AIString name;
    AIString data;
    AiGTETable table;
    int index;       // position in the list from 0
    AIString result; // outcome of the last replay
    AiGTEItem* prev;
    AiGTEItem* next;

private:
    AiGTEItem(const AiGTEItem&) = delete;
    AiGTEItem& operator=(const AiGTEItem&) = delete;
};

// The items of a test in order; owns them.
class AiGTEItemList {
public:
    AiGTEItemList() : m_count(0), m_first(nullptr), m_last(nullptr) {}
    virtual ~AiGTEItemList() { clear(); }

    // A new item at the end (type 8, id -1), indexed by the count before.
    AiGTEItem* appendNew();
    // A new item holding the record, or, when the last item is a SetParam of the same (non-empty) name and so is
    // the record, only the last item's data replaced: then null.
    AiGTEItem* append(int type, int id, const char* name, const char* data, const AiGTETable* table);
    void clear();
    // Exchanges the items of the two lists.
    void swapItems(AiGTEItemList& other);
    // Deletes the item, or the item and all that follow it; the remaining items are numbered again from 0.
    // The item must belong to this list.
    void removeItem(AiGTEItem* item);
    void removeFrom(AiGTEItem* item);

    int m_count;
    AiGTEItem* m_first;
    AiGTEItem* m_last;

private:
    AiGTEItemList(const AiGTEItemList&) = delete;
    AiGTEItemList& operator=(const AiGTEItemList&) = delete;
};

// A plain copy of a record, as the engine buffers actions and collects a corrected run.
class AiGTEItemCopy {
public:
    AiGTEItemCopy() : type(AiGTE_Unknown), id(-1), next(nullptr) {}

    int type;
    int id;
    AIString name;
    AIString data;
    AiGTETable table;
    AiGTEItemCopy* next;
};

class AiGTEItemCopyList {
public:
    AiGTEItemCopyList() : m_first(nullptr), m_last(nullptr), m_count(0) {}
    ~AiGTEItemCopyList() { clear(); }

    AiGTEItemCopy* append(const AiGTEItem& item);
    AiGTEItemCopy* append(int type, int id, const char* name, const char* data, const AiGTETable* table);
    void clear();

    AiGTEItemCopy* m_first;
    AiGTEItemCopy* m_last;
    int m_count;

private:
    AiGTEItemCopyList(const AiGTEItemCopyList&) = delete;
    AiGTEItemCopyList& operator=(const AiGTEItemCopyList&) = delete;
};

#endif
