/*
 * Decides which dump items are checked and turns the checked ones into a result table that can be
 * sorted and summarised. Filter texts are split into alternatives once, when set, and matched
 * later against each item. applyFilters writes all check flags first; the date and time filters
 * then only take checks away, so they have to run last. evaluate builds a fresh result set from
 * the flags and replaces m_results. Changes reach the windows through changed, which is called
 * after the data is complete.
 */
#include "mt_evaldoc.h"

#include "model/cp_system3d.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

const char* const kTextFilterNames[kTextFilterCount] = {
    "Survey Set", "Match-cast Segment Name", "Conjugate Segment Name", "Mould Name", "Secondary Bulkhead Name"};
const char* const kValueFilterNames[kValueFilterCount] = {"Humidity", "Pressure", "Date", "Time"};
const char* const kValueFilterTypes[] = {"None", "HighPass", "LowPass", "BandPass"};

// The column names, the numeric flags and the cell indexes 0 to 5 in buildResultSet all rest on
// this count.
constexpr int kResultColumns = 6;

bool isBlankChar(char c) {
    // Where plain char is signed, bytes from 0x80 up are negative and the last comparison below
    // would never hold, hence the cast.
    const unsigned char u = static_cast<unsigned char>(c);
    return u == 0 || u == '\t' || u == '\n' || u == '\v' || u == '\r' || u == ' ' || u >= 0x80;
}

bool isBlankText(const char* text) {
    for (; *text; ++text)
        if (!isBlankChar(*text))
            return false;
    return true;
}

// Narrows the half-open range b to e from both ends. A text of blanks only ends with b equal to e
// and gives an empty string.
std::string trimmed(const std::string& s) {
    size_t b = 0;
    size_t e = s.size();
    while (b < e && isBlankChar(s[b]))
        ++b;
    while (e > b && isBlankChar(s[e - 1]))
        --e;
    return s.substr(b, e - b);
}

// Byte order on signed bytes; a proper prefix is less.
bool signedLess(const char* a, const char* b) {
    for (;; ++a, ++b) {
        const signed char ca = static_cast<signed char>(*a);
        const signed char cb = static_cast<signed char>(*b);
        // Zero is tested apart from the order, because a byte such as 0xC4 is negative as signed
        // char and would sort below the terminator. Comparing "a" with "a\xC4" ends at 0 against
        // -60 and still returns true, as the shorter text has to come first.
        if (ca != cb || ca == 0)
            return ca == 0 ? cb != 0 : (cb == 0 ? false : ca < cb);
    }
}

// Cuts the alternative at each '*' and looks for the pieces from left to right, each one behind
// the end of the piece before. Without a '*' at the end, the text must also end with the last
// piece.
bool matchesWildcard(const std::string& alternative, const char* text) {
    const std::string alt = trimmed(alternative);
    // Taken from the trimmed text, so blanks typed behind a closing '*' do not turn it into a
    // fixed end.
    const bool endOpen = !alt.empty() && alt.back() == '*';
    std::vector<std::string> parts;
    size_t start = 0;
    // Runs one step past the last character, so that the piece behind the final '*' is closed by
    // the same code as the others.
    for (size_t i = 0; i <= alt.size(); ++i) {
        if (i < alt.size() && alt[i] != '*')
            continue;
        const std::string part = alt.substr(start, i - start);
        if (!isBlankText(part.c_str()))
            parts.push_back(part);
        start = i + 1;
    }
    // Only stars and blanks were given: that matches every text, the empty one too.
    if (parts.empty())
        return true;
    const std::string t(text);
    size_t pos = 0;
    for (const std::string& part : parts) {
        const size_t found = t.find(part, pos);
        if (found == std::string::npos)
            return false;
        pos = found + part.size();
    }
    if (endOpen)
        return true;
    // The search stops at the first occurrence, which need not be the one at the end, so the end
    // is compared on its own. For "A*7" and "A17-27" the search finds the 7 at index 2, while the
    // text still matches by its last character. The end piece cannot overlap earlier pieces, since
    // it starts no sooner than the occurrence found.
    const std::string& last = parts.back();
    return t.size() >= last.size() && t.compare(t.size() - last.size(), last.size(), last) == 0;
}

// Takes the outcome of the comparisons instead of the values, so that numbers and time stamp texts
// share one rule. A value equal to a bound is neither below nor above and so is in range; a type
// without bounds accepts everything.
bool valueInRange(int type, bool belowLow, bool aboveHigh) {
    const bool lowBound = type == ValueFilter_HighPass || type == ValueFilter_BandPass;
    const bool highBound = type == ValueFilter_LowPass || type == ValueFilter_BandPass;
    return !(lowBound && belowLow) && !(highBound && aboveHigh);
}

} // namespace

// ---- patterns and filters ---------------------------------------------------------------------------------------

void PatternSet::parse() {
    m_alternatives.clear();
    // Blank text must leave no alternatives, because a count of 0 is how TextFilter::passes sees
    // an unused list. One empty alternative would count as a select list that nothing matches.
    if (isBlankText(m_text.text()))
        return;
    const std::string text(m_text.text());
    size_t start = 0;
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != '|')
            continue;
        // Two bars in a row give an empty alternative: "A||B" makes three, and matches ignores the
        // middle one.
        m_alternatives.emplace_back(trimmed(text.substr(start, i - start)).c_str());
        start = i + 1;
    }
}

bool PatternSet::matches(const char* text) const {
    if (!text)
        text = "";
    for (const AIString& alt : m_alternatives) {
        // An alternative with a '*' goes to the wildcard search; any other must equal the whole
        // text, case included. The alternatives were trimmed in parse, the text is taken as it is.
        if (std::strchr(alt.text(), '*')) {
            if (matchesWildcard(alt.text(), text))
                return true;
        } else if (!alt.isEmpty() && std::strcmp(alt.text(), text) == 0) {
            return true;
        }
    }
    return false;
}

// Exclude wins over select: with select "A*" and exclude "A1", "A2" passes and "A1" does not.
bool TextFilter::passes(const char* text) const {
    if (m_select.count() > 0 && !m_select.matches(text))
        return false;
    return !(m_exclude.count() > 0 && m_exclude.matches(text));
}

const char* valueFilterTypeName(int type) {
    // The number is first brought into the range of the enum, so a bad type reads the name "None"
    // instead of an entry outside the table.
    return kValueFilterTypes[valueFilterTypeFromInt(type)];
}

ValueFilterType valueFilterTypeFromInt(int type) {
    return type >= ValueFilter_HighPass && type <= ValueFilter_BandPass ? static_cast<ValueFilterType>(type)
                                                                        : ValueFilter_None;
}

// "None", an unknown name and null all end in ValueFilter_None, so the loop need not look at entry
// 0.
ValueFilterType valueFilterTypeFromName(const char* name) {
    for (int t = ValueFilter_HighPass; t <= ValueFilter_BandPass; ++t)
        if (name && std::strcmp(name, kValueFilterTypes[t]) == 0)
            return static_cast<ValueFilterType>(t);
    return ValueFilter_None;
}

// Index and name stay, as the document's constructor sets them just once.
void ValueFilter::reset() {
    m_exclude = 0;
    m_lowText.clear();
    m_highText.clear();
    m_low = 0.0;
    m_high = 0.0;
    m_type = ValueFilter_None;
}

// Without a type the value passes before m_exclude is looked at, so an unused filter cannot reject
// everything. With BandPass from 40 to 60, the value 60 passes and 61 does not; m_exclude turns
// both answers round.
bool ValueFilter::passes(double value) const {
    if (valueFilterTypeFromInt(m_type) == ValueFilter_None)
        return true;
    const bool inRange = valueInRange(m_type, value<m_low, value> m_high);
    return m_exclude == 0 ? inRange : !inRange;
}

const char* textFilterName(int index) {
    return index >= 0 && index < kTextFilterCount ? kTextFilterNames[index] : "unknown";
}

const char* valueFilterName(int index) {
    return index >= 0 && index < kValueFilterCount ? kValueFilterNames[index] : "unknown";
}

bool valueFilterIsNumeric(int index) {
    return index != ValueFilter_Date && index != ValueFilter_Time;
}

// ---- time stamps ------------------------------------------------------------------------------------------------

void applyTimeStampFilter(DumpItemList& items, const ValueFilter& filter, int mode) {
    // Works on a local type from which sides with a blank bound are dropped: BandPass with just a
    // high text becomes LowPass. An empty high text would otherwise lie below every non-empty key
    // and put all of them out of range.
    int type = valueFilterTypeFromInt(filter.m_type);
    const bool lowBlank = filter.m_lowText.isBlank();
    const bool highBlank = filter.m_highText.isBlank();
    if (type == ValueFilter_HighPass && lowBlank)
        type = ValueFilter_None;
    else if (type == ValueFilter_LowPass && highBlank)
        type = ValueFilter_None;
    else if (type == ValueFilter_BandPass)
        type = lowBlank && highBlank ? ValueFilter_None
               : lowBlank            ? ValueFilter_LowPass
               : highBlank           ? ValueFilter_HighPass
                                     : ValueFilter_BandPass;
    if (type == ValueFilter_None)
        return;
    for (DumpItem& item : items) {
        // Items already unchecked are skipped, so this filter narrows the choice and never adds to
        // it.
        if (!item.m_checked)
            continue;
        AIString key;
        // An item whose time stamp yields no key keeps its check, whether the filter excludes or
        // not.
        if (!normaliseTimeStamp(key, item.m_reportInfo.m_timeStamp.text(), mode))
            continue;
        // Key and bounds are compared byte by byte as texts, so the bounds have to be written in
        // the same form as the normalised key.
        const bool inRange = valueInRange(type, signedLess(key.text(), filter.m_lowText.text()),
                                          signedLess(filter.m_highText.text(), key.text()));
        if (filter.m_exclude == 0 ? !inRange : inRange)
            item.m_checked = 0;
    }
}

// ---- result set -------------------------------------------------------------------------------------------------

void EvalResultSet::setColumns(int n) {
    m_rows.clear();
    // A negative count is taken as 0, since its cast to size_t would ask for a huge number of
    // columns.
    m_columns.assign(static_cast<size_t>(n > 0 ? n : 0), EvalResultColumn());
}

// The row gets one cell per column, so setColumns has to come first. The reference holds until the
// next append, which may move the rows.
EvalResultRow& EvalResultSet::appendRow() {
    m_rows.emplace_back();
    m_rows.back().cells.resize(m_columns.size());
    return m_rows.back();
}

const char* EvalResultSet::columnName(int column) const {
    return column >= 0 && column < columnCount() ? m_columns[static_cast<size_t>(column)].name.text() : "unknown";
}

bool EvalResultSet::isNumericColumn(int column) const {
    return column >= 0 && column < columnCount() && m_columns[static_cast<size_t>(column)].numeric;
}

void sortResultEntries(EvalResultSet& set, int column, bool descending) {
    if (column < 0 || column >= set.columnCount() || set.rowCount() < 2)
        return;
    // The keys side by side and the rows moved once: sorting the rows themselves walks the heap cell by cell.
    const size_t c = static_cast<size_t>(column);
    const size_t n = set.m_rows.size();
    std::vector<size_t> order(n);
    for (size_t i = 0; i < n; ++i)
        order[i] = i;
    if (set.isNumericColumn(column)) {
        std::vector<double> keys(n);
        // A row too short for the column sorts as 0.
        for (size_t i = 0; i < n; ++i)
            keys[i] = c < set.m_rows[i].cells.size() ? set.m_rows[i].cells[c].value : 0.0;
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
            const double ka = keys[a];
            const double kb = keys[b];
            // NaN answers false to each comparison and would break the strict order stable_sort
            // needs. Here it comes after every number in both directions, and two NaN count as
            // equal.
            if (std::isnan(ka) || std::isnan(kb))
                return !std::isnan(ka) && std::isnan(kb);
            return descending ? ka > kb : ka < kb;
        });
    } else {
        // The keys point into the cells' own texts, which is why the rows may not move until the
        // sort is done.
        std::vector<const char*> keys(n);
        for (size_t i = 0; i < n; ++i)
            keys[i] = c < set.m_rows[i].cells.size() ? set.m_rows[i].cells[c].text.text() : "";
        // Descending swaps the operands. Negating the ascending answer would make equal texts each
        // less than the other, which is no valid order.
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
            return descending ? signedLess(keys[b], keys[a]) : signedLess(keys[a], keys[b]);
        });
    }
    // order holds former positions: the keys 3, 1, 2 sorted ascending give 1, 2, 0, so the former
    // row 1 comes first. The emptied rows go away with the local vector after the swap.
    std::vector<EvalResultRow> sorted;
    sorted.reserve(n);
    for (size_t i : order)
        sorted.push_back(std::move(set.m_rows[i]));
    set.m_rows.swap(sorted);
}

bool valueStatistics(std::vector<double>& values, ResultColumnStats& stats) {
    stats = ResultColumnStats();
    if (values.empty())
        return false;
    const double e = values.size() < 2 ? 1.0 : static_cast<double>(values.size());
    // The mean has to be complete before the deviations are summed, hence two passes. The values
    // 1, 2, 3, 4 give a mean of 2.5, squares of 5, a sig of about 1.118 and, from index 2, a
    // median of 3.
    double sum = 0.0;
    stats.min = values.front();
    stats.max = values.front();
    for (double v : values) {
        stats.min = std::fmin(stats.min, v);
        stats.max = std::fmax(stats.max, v);
        sum += v;
    }
    stats.ave = sum / e;
    double squares = 0.0;
    for (double v : values)
        squares += (v - stats.ave) * (v - stats.ave);
    stats.sig = std::sqrt(squares / e);
    // Only the middle value is wanted: a partial sort keeps the statistics linear in the rows.
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2), values.end());
    stats.med = values[values.size() / 2];
    return true;
}

bool resultColumnStatistics(const EvalResultSet& set, int column, ResultColumnStats& stats) {
    stats = ResultColumnStats();
    if (!set.isNumericColumn(column) || set.rowCount() == 0 ||
        static_cast<size_t>(column) >= set.m_rows.front().cells.size())
        return false;
    // Collected in a vector of its own because valueStatistics reorders what it gets; the rows
    // keep the order shown.
    std::vector<double> values;
    values.reserve(set.m_rows.size());
    for (const EvalResultRow& row : set.m_rows)
        if (static_cast<size_t>(column) < row.cells.size() && resultCellHasValue(row.cells[column]))
            values.push_back(row.cells[column].value);
    return valueStatistics(values, stats);
}

// ---- document ---------------------------------------------------------------------------------------------------

EvalDocument::EvalDocument() {
    m_itemHeaders.append(itemColumnName(ItemColumn_SurveySet), -1);
    m_itemHeaders.append(itemColumnName(ItemColumn_MatchCast), -1);
    for (int i = 0; i < kTextFilterCount; ++i) {
        m_textFilters[i].m_index = i;
        m_textFilters[i].m_name = kTextFilterNames[i];
    }
    for (int i = 0; i < kValueFilterCount; ++i) {
        m_valueFilters[i].m_index = i;
        m_valueFilters[i].m_name = kValueFilterNames[i];
    }
    m_resFilterAll.m_name = "CpName";
}

// m_results is kept too, and no view is told: the caller has to follow with a call that does so.
void EvalDocument::clear() {
    m_inputFiles.clear();
    m_itemHeaders.clear();
    m_checkList.clear();
    for (TextFilter& f : m_textFilters)
        f.clearPatterns();
    for (ValueFilter& f : m_valueFilters)
        f.reset();
    m_resFilterAll.clearPatterns();
    m_resultQuantity = EvalQuantity_MatchSegSettingError;
}

void EvalDocument::takeStoredFrom(EvalDocument& other) {
    m_inputFiles = other.m_inputFiles;
    m_itemHeaders = other.m_itemHeaders;
    for (int i = 0; i < kTextFilterCount; ++i)
        m_textFilters[i] = other.m_textFilters[i];
    for (int i = 0; i < kValueFilterCount; ++i)
        m_valueFilters[i] = other.m_valueFilters[i];
    // Swapped, not copied, so other is left with the former check list. The positions take effect
    // on the items when applyCheckList runs.
    m_checkList.swap(other.m_checkList);
    m_resultQuantity = other.m_resultQuantity;
    m_resFilterAll = other.m_resFilterAll;
    m_tableSeeAll = other.m_tableSeeAll;
}

// Needs strictly ascending positions, as the entry moves on only when it is met: from 2, 2, 5 the
// second 2 is never met again and 5 stays unmarked. Flags are set here but not cleared, and
// positions beyond the last item have no effect.
void EvalDocument::applyCheckList() {
    auto entry = m_checkList.begin();
    int position = 0;
    for (DumpItem& item : m_items) {
        if (entry == m_checkList.end())
            break;
        if (position == *entry) {
            item.m_checked = 1;
            ++entry;
        }
        ++position;
    }
}

void EvalDocument::rebuildCheckList() {
    m_checkList.clear();
    int position = 0;
    for (const DumpItem& item : m_items) {
        if (item.m_checked)
            m_checkList.push_back(position);
        ++position;
    }
}

// Each flag is written anew, so checks set by hand before do not survive. The texts of an item are
// tested in the order of kTextFilterNames up to the first that fails.
void EvalDocument::applyFilters() {
    for (DumpItem& item : m_items) {
        bool passes = true;
        for (int i = 0; i < kTextFilterCount && passes; ++i)
            passes = m_textFilters[i].passes(item.m_texts[i].text());
        if (passes)
            passes = m_valueFilters[ValueFilter_Humidity].passes(item.m_reportInfo.m_humidity) &&
                     m_valueFilters[ValueFilter_Pressure].passes(item.m_reportInfo.m_atmoPres);
        item.m_checked = passes ? 1 : 0;
    }
    applyTimeStampFilter(m_items, m_valueFilters[ValueFilter_Date], 0);
    applyTimeStampFilter(m_items, m_valueFilters[ValueFilter_Time], 1);
    changed(EvalChange_Items);
}

void EvalDocument::itemsRead() {
    // The marks have to be on the items before the views are told, since they read the document
    // again at that moment.
    applyCheckList();
    m_results = EvalResultSet();
    changed(EvalChange_Items | EvalChange_Results);
}

void EvalDocument::evaluate() {
    // Built apart and moved in at the end, so m_results holds the former rows until the new set is
    // complete.
    EvalResultSet set;
    buildResultSet(set);
    m_results = std::move(set);
    changed(EvalChange_Results);
}

bool EvalDocument::sortResults(int column, bool descending) {
    if (m_results.rowCount() < 2 || column < 0 || static_cast<size_t>(column) >= m_results.m_rows.front().cells.size())
        return false;
    sortResultEntries(m_results, column, descending);
    changed(EvalChange_ResultOrder);
    return true;
}

void EvalDocument::addView(EvalDocumentView* view) {
    // A view added twice would be told twice. The document keeps the bare pointer and does not own
    // the view, so it has to be removed before it is deleted.
    if (view && std::find(m_views.begin(), m_views.end(), view) == m_views.end())
        m_views.push_back(view);
}

void EvalDocument::removeView(EvalDocumentView* view) {
    m_views.erase(std::remove(m_views.begin(), m_views.end(), view), m_views.end());
}

void EvalDocument::changed(int changes) {
    // Counted by index, because a view added during the round may move the vector's storage, which
    // would end an iterator.
    for (size_t i = 0; i < m_views.size(); ++i)
        m_views[i]->documentChanged(changes);
}

// Fills six columns in one of two ways. Error quantities come from the point tables each item
// computes; the other quantities list the control points of the item's parts directly. The filter
// m_resFilterAll works on the point name in both.
void EvalDocument::buildResultSet(EvalResultSet& set) {
    set.setColumns(kResultColumns);
    set.m_format = m_settings;
    const char* const names[kResultColumns] = {"Info", "CpName", "x", "y", "z", "Dist"};
    for (int c = 0; c < kResultColumns; ++c) {
        set.m_columns[c].name = names[c];
        set.m_columns[c].numeric = c >= 2;
    }
    const int q = m_resultQuantity;
    for (DumpItem& item : m_items) {
        if (!item.m_checked)
            continue;
        if (q >= EvalQuantity_MatchJointSysError && q <= EvalQuantity_GlobalPtSettingErr) {
            // Fills m_entries for the loop below, so it has to run first.
            item.evaluate();
            for (const EvalEntry& entry : item.m_entries) {
                if (entry.quantity != q || !entry.table.isPointTable())
                    continue;
                AIString info(item.m_texts[ItemColumn_SurveySet]);
                info.appendFormat(" %s %s", evalQuantityName(q), entry.partName.text());
                for (int r = 0; r < entry.table.rows(); ++r) {
                    if (!m_resFilterAll.passes(entry.table.cellText(r, 0)))
                        continue;
                    EvalResultRow& row = set.appendRow();
                    row.cells[0].text = info;
                    // Table columns 0 to 4 go to cells 1 to 5, behind the info text. The next loop
                    // rewrites no empty text, so a cell without a value stays blank and out of the
                    // statistics.
                    for (int c = 0; c < 5; ++c)
                        entry.table.getCell(row.cells[c + 1], r, c);
                    // Items may come in other units than the document: every length is shown in the document's.
                    for (int c = 2; c < kResultColumns; ++c)
                        if (!row.cells[c].text.isEmpty())
                            row.cells[c].text = m_settings.formatLength(row.cells[c].value);
                }
            }
            continue;
        }
        for (const CYGenSegData& part : item.m_parts) {
            // Only part types from 0 up to, but not including, CYGenSegType_Empty carry points for
            // the table.
            if (part.m_type >= CYGenSegType_Empty || part.m_type < 0)
                continue;
            for (const CYGenSegCp& cp : part.m_cps) {
                if (!m_resFilterAll.passes(cp.m_name.text()))
                    continue;
                AiPoint3D point;
                // CPPre and CPMeas take point and system from the same stage, while CPFit puts the
                // pre point through the post system.
                if (q == EvalQuantity_CPPre)
                    point = cpLocalToGlobal(cp.m_pre, item.m_castSysPre);
                else if (q == EvalQuantity_CPMeas)
                    point = cpLocalToGlobal(cp.m_post, item.m_castSysPost);
                else if (q == EvalQuantity_CPFit)
                    point = cpLocalToGlobal(cp.m_pre, item.m_castSysPost);
                EvalResultRow& row = set.appendRow();
                row.cells[0].text = item.m_texts[ItemColumn_SurveySet];
                row.cells[0].text.appendFormat(" %s", part.m_name.text());
                row.cells[1].text = cp.m_name;
                const double xyz[3] = {point.x, point.y, point.z};
                // x, y and z go to cells 2 to 4. Cell 5, Dist, gets no text here and so counts as
                // having no value.
                for (int k = 0; k < 3; ++k) {
                    row.cells[2 + k].value = xyz[k];
                    row.cells[2 + k].text = m_settings.formatLength(xyz[k]);
                }
            }
        }
    }
}

// With the select text "A*" the line reads "Table: ", the quantity name, then ":  CpName  Sel: A*
// ". Without a filter it ends after the quantity.
void EvalDocument::resultFilterInfo(AIString& text) const {
    text = "Table: ";
    text.append(evalQuantityName(m_resultQuantity));
    const bool select = !m_resFilterAll.m_select.m_text.isBlank();
    const bool exclude = !m_resFilterAll.m_exclude.m_text.isBlank();
    if (!select && !exclude)
        return;
    text.append(": ");
    text.appendFormat(" %s ", m_resFilterAll.m_name.text());
    if (select)
        text.appendFormat(" Sel: %s ", m_resFilterAll.m_select.m_text.text());
    if (exclude)
        text.appendFormat(" Excl: %s ", m_resFilterAll.m_exclude.m_text.text());
}
