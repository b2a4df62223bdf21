// minTorp's document: the input files, the item columns, the text and value filters over the dump items, the
// checked items, the quantity the result table shows and its control-point filter; and the result set of one
// evaluation with its sorting and column statistics.
#ifndef MINTORP_MT_EVALDOC_H
#define MINTORP_MT_EVALDOC_H

#include "ai_stringlist.h"
#include "mt_dumpitem.h"

#include <string>
#include <vector>

// Alternatives of a filter text: '|' separates them, '*' matches any run of characters.
class PatternSet {
public:
    // Rebuilds the alternatives from m_text.
    void parse();
    void setText(const char* text) {
        m_text = text;
        parse();
    }
    bool matches(const char* text) const;
    int count() const { return static_cast<int>(m_alternatives.size()); }
    const AIString& alternative(int i) const { return m_alternatives[static_cast<size_t>(i)]; }
    void clear() {
        m_text.clear();
        m_alternatives.clear();
    }

    AIString m_text; // as the user typed it

private:
    std::vector<AIString> m_alternatives;
};

struct TextFilter {
    // A text passes when it matches a select alternative (if any) and no exclude alternative.
    bool passes(const char* text) const;
    void clearPatterns() {
        m_select.clear();
        m_exclude.clear();
    }

    int m_index = 0;
    AIString m_name;
    PatternSet m_select;
    PatternSet m_exclude;
};

enum ValueFilterType {
    ValueFilter_None = 0,
    ValueFilter_HighPass = 1, // value >= low
    ValueFilter_LowPass = 2,  // value <= high
    ValueFilter_BandPass = 3,
};
const char* valueFilterTypeName(int type);
ValueFilterType valueFilterTypeFromInt(int type);
ValueFilterType valueFilterTypeFromName(const char* name);

enum ValueFilterIndex {
    ValueFilter_Humidity = 0,
    ValueFilter_Pressure = 1,
    ValueFilter_Date = 2,
    ValueFilter_Time = 3
};

struct ValueFilter {
    void reset();
    // The numeric test of Humidity and Pressure.
    bool passes(double value) const;

    int m_index = 0;
    AIString m_name;
    int m_exclude = 0;
    AIString m_lowText;
    AIString m_highText;
    double m_low = 0.0;
    double m_high = 0.0;
    int m_type = ValueFilter_None;
};

constexpr int kTextFilterCount = 5;
constexpr int kValueFilterCount = 4;
const char* textFilterName(int index);
const char* valueFilterName(int index);
bool valueFilterIsNumeric(int index);

// The Date (mode 0) or Time (mode 1) filter over the checked items.
void applyTimeStampFilter(DumpItemList& items, const ValueFilter& filter, int mode);

struct EvalResultColumn {
    AIString name;
    bool numeric = false;
};

struct EvalResultRow {
    void assign(const EvalResultRow& other) { cells = other.cells; }
    std::vector<AlertCell> cells;
};

class EvalResultSet {
public:
    // Frees the rows and makes n columns with empty names, not numeric.
    void setColumns(int n);
    void clearRows() { m_rows.clear(); }
    EvalResultRow& appendRow();
    int rowCount() const { return static_cast<int>(m_rows.size()); }
    int columnCount() const { return static_cast<int>(m_columns.size()); }
    const char* columnName(int column) const;
    bool isNumericColumn(int column) const;

    std::vector<EvalResultRow> m_rows;
    std::vector<EvalResultColumn> m_columns;
    // Units and decimals of the numeric cells' texts (the values stay in metres): the statistics print with them,
    // so that both tables read alike.
    CYSettings m_format;
};

// Sorts the rows by one column, stably: numeric columns by the cell values (NaN last), text columns by the texts
// (signed bytes). descending puts the largest first ("Sort top"). Nothing for a column outside the set.
void sortResultEntries(EvalResultSet& set, int column, bool descending);

struct ResultColumnStats {
    double min = 0.0;
    double max = 0.0;
    double ave = 0.0;
    double med = 0.0; // the upper of the two middle values for an even count
    double sig = 0.0; // population standard deviation
};
// The five statistics of the values, which it reorders; false for none.
bool valueStatistics(std::vector<double>& values, ResultColumnStats& stats);
// A cell holds a value only when it shows one: a quantity not measured and the points' Dist stay blank, and a
// blank taken as 0 would pull the statistics towards 0.
inline bool resultCellHasValue(const AlertCell& cell) {
    return !cell.text.isBlank();
}
// The five statistics of a numeric column from the values of its cells that hold one; false for text columns and
// columns without a value.
bool resultColumnStatistics(const EvalResultSet& set, int column, ResultColumnStats& stats);

// What a change of the document touched.
enum EvalChange {
    EvalChange_Items = 1,       // the items read again, or their check marks set by a filter or the check list
    EvalChange_Columns = 2,     // the item columns, or whether the unchecked items are listed
    EvalChange_Results = 4,     // a new result set: evaluated, or emptied when the items were read
    EvalChange_ResultOrder = 8, // the result rows sorted
};

// A window that shows part of the document. Told after every change, it shows the document again from it, so no
// command has to remember which windows to refresh.
class EvalDocumentView {
public:
    virtual ~EvalDocumentView() = default;
    // `changes`: EvalChange bits.
    virtual void documentChanged(int changes) = 0;
};

class EvalDocument {
public:
    EvalDocument();
    EvalDocument(const EvalDocument&) = delete;
    EvalDocument& operator=(const EvalDocument&) = delete;

    // A new project: lists, filters and check list emptied, quantity 1; TableSeeAll, the items and the settings stay.
    void clear();
    void freeItems() { m_items.clear(); }
    // Takes over everything a project file stores from other (not the items, not the settings).
    void takeStoredFrom(EvalDocument& other);
    // Checks the items named by the check list, in one ascending walk.
    void applyCheckList();
    // The check list from the items' flags.
    void rebuildCheckList();
    // The text and value filters set the items' check flags; the views are told.
    void applyFilters();
    void buildResultSet(EvalResultSet& set);
    void resultFilterInfo(AIString& text) const;

    // The items were read again: the check list marks them, the result set of the items before is emptied, and the
    // views are told.
    void itemsRead();
    // The result set of the checked items, each evaluated once; the views are told.
    void evaluate();
    // Sorts the result rows by a column ("Sort top": descending) and tells the views; false, and nothing changes, for
    // fewer than two rows or a column the rows do not have.
    bool sortResults(int column, bool descending);

    // Views are told in the order they were added (a view may read what one added before it shows).
    void addView(EvalDocumentView* view);
    void removeView(EvalDocumentView* view);
    // Tells every view what changed (EvalChange bits).
    void changed(int changes);

    AIStringList m_inputFiles;
    AIStringList m_itemHeaders;
    TextFilter m_textFilters[kTextFilterCount];
    ValueFilter m_valueFilters[kValueFilterCount];
    std::vector<int> m_checkList;
    int m_resultQuantity = EvalQuantity_MatchSegSettingError;
    TextFilter m_resFilterAll;
    int m_tableSeeAll = 1;
    DumpItemList m_items;
    CYSettings m_settings;
    // The rows of the last evaluation, in the order shown; not stored in the project file.
    EvalResultSet m_results;

private:
    std::vector<EvalDocumentView*> m_views;
};

#endif
