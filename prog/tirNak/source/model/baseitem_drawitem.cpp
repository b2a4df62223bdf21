/*
 * Holds a drawing style as a kind plus a table of named formulas, and keeps that table to the row
 * set its kind prescribes. Default lists fill the table on construction and again on every load,
 * after which stored rows are laid over them by name. Calculation resolves the formulas through
 * the helper shared with materials and reports the result as the item's valid state. The name
 * tables at the top translate between kind or parameter indices and their texts.
 */
#include "model/baseitem_drawitem.h"

#include "ai_xmldom.h"
#include "model/baseitem_material.h"
#include "model/tirnak_project.h"
#include "model/tn_log.h"

namespace {

const char* const kDrawItemTypeNames[TNDrawItemType_Count] = {"CSSketch", "CSCpList", "Segment", "Component"};
const char* const kDrawItemDisplayNames[TNDrawItemType_Count] = {"Cross-section Drawing", "Cross-section CP Table",
                                                                 "Segment", "Component"};

// Must match the number of names listed below: with fewer names the tail would be null pointers
// that tnDrawParamIndex compares against. A name's position is its index, so reordering changes
// what both lookups return.
const int kDrawParamCount = 18;
const char* const kDrawParamNames[kDrawParamCount] = {
    "OrigX",     "OrigY",       "TextSize",    "Spacing",     "RowHeight",    "FlipX",
    "DefPoints", "CtrlPoints",  "XPoints",     "RepPoints",   "TendonPoints", "TendonCut",
    "AxisCut",   "HeaderLines", "ColumnLines", "CountDigits", "CG",           "ViewDir"};

struct DefaultRow {
    const char* name;
    const char* formula;
};

// Rows that only one kind has. No name here may also occur in kCommonRows, since both lists go
// into the same table and the second instance would be refused with a logged error.
const DefaultRow kSketchRows[] = {{"OrigX", "0.0"}, {"OrigY", "0.0"}, {"FlipX", "0"}, {"AxisCut", "0"}};
const DefaultRow kCpListRows[] = {{"FlipX", "0"},       {"Spacing", "20.0"},  {"RowHeight", "1.0"},
                                  {"HeaderLines", "0"}, {"ColumnLines", "0"}, {"CountDigits", "3"},
                                  {"AxisCut", "0"}};
const DefaultRow kCommonRows[] = {{"TextSize", "0.01"}, {"CtrlPoints", "1"},   {"XPoints", "1"},
                                  {"RepPoints", "1"},   {"TendonPoints", "1"}, {"DefPoints", "0"},
                                  {"TendonCut", "1"},   {"CG", "1"},           {"ViewDir", "0"}};

// Grows the table by one row: the old rows move into a new array, the new row goes last, and the
// table then takes over the array. The duplicate check uses the trimmed name, so " OrigX "
// collides with "OrigX".
bool appendDefaultRow(TNParamTable& table, const char* name, const char* formula, const char* comment) {
    if (!name)
        return false;
    AIString trimmed(name);
    trimmed.trim();
    if (table.findParam(trimmed)) {
        aiLogMessage(TNLogLevel_Error, "BIDrawItem addDefParam ambigous instance of '%s'", trimmed.text());
        return false;
    }
    // Default lists are short: the rows move into an array one longer.
    TNParam* rows = new TNParam[table.m_countParams + 1];
    for (int i = 0; i < table.m_countParams; ++i) {
        // The texts are swapped rather than copied, as the old rows are discarded right
        // afterwards; state and value are plain values and are copied.
        rows[i].m_name.swap(table.m_params[i].m_name);
        rows[i].m_comment.swap(table.m_params[i].m_comment);
        rows[i].m_formula.m_text.swap(table.m_params[i].m_formula.m_text);
        rows[i].m_formula.m_state = table.m_params[i].m_formula.m_state;
        rows[i].m_formula.m_value = table.m_params[i].m_formula.m_value;
    }
    TNParam& row = rows[table.m_countParams];
    row.m_name.swap(trimmed);
    row.m_formula.m_text = formula;
    if (comment)
        row.m_comment = comment;
    // The count is taken before clear() empties the table, and the new array is attached only
    // after it, so that clear() acts on the old rows alone.
    int count = table.m_countParams + 1;
    table.clear();
    table.m_params = rows;
    table.m_countParams = count;
    return true;
}

template <int N> void appendDefaults(TNParamTable& table, const DefaultRow (&rows)[N]) {
    for (const DefaultRow& row : rows)
        appendDefaultRow(table, row.name, row.formula, nullptr);
}

} // namespace

const char* tnDrawItemTypeName(int kind) {
    return (kind >= 0 && kind < TNDrawItemType_Count) ? kDrawItemTypeNames[kind] : "unknown";
}

const char* tnDrawItemDisplayName(int kind) {
    return (kind >= 0 && kind < TNDrawItemType_Count) ? kDrawItemDisplayNames[kind] : "unknown";
}

int tnDrawItemTypeByDisplayName(const char* name) {
    for (int kind = 0; name && kind < TNDrawItemType_Count; ++kind)
        if (isEqualText(name, kDrawItemDisplayNames[kind], 5000))
            return kind;
    return TNDrawItemType_CSSketch;
}

const char* tnDrawParamName(int index) {
    return (index >= 0 && index < kDrawParamCount) ? kDrawParamNames[index] : "unknown";
}

// Index 0 is also the index of "OrigX", so the result alone does not tell an unknown name from
// that one.
int tnDrawParamIndex(const char* name) {
    for (int i = 0; name && i < kDrawParamCount; ++i)
        if (isEqualText(name, kDrawParamNames[i], 5000))
            return i;
    return 0;
}

// Discards whatever the table held, then puts the kind's own rows ahead of the common ones. A
// cross-section drawing gets 4 + 9 = 13 rows, a control-point table 7 + 9 = 16, and the other
// kinds the 9 common rows.
void TNParamTable::setDrawItemDefaults(int kind) {
    clear();
    if (kind == TNDrawItemType_CSSketch)
        appendDefaults(*this, kSketchRows);
    else if (kind == TNDrawItemType_CSCpList)
        appendDefaults(*this, kCpListRows);
    appendDefaults(*this, kCommonRows);
}

// ---- BIDrawItem ---------------------------------------------------------------------------------------------

BIDrawItem& BIDrawItem::operator=(const BIDrawItem& other) {
    if (this != &other) {
        m_kind = other.m_kind;
        // The local values and the dependency record are not copied: buildContent makes them anew,
        // and m_dependRef stays tied to the item that owns this object.
        m_paramTable = other.m_paramTable;
    }
    return *this;
}

bool BIDrawItem::addDefParam(const char* name, const char* formula, const char* comment) {
    return appendDefaultRow(m_paramTable, name, formula, comment);
}

int BIDrawItem::buildContent(TirNakProject* project) {
    return tnBuildLocalParams("BIDrawItem", m_paramTable, m_localParamTree, m_dependRef, project);
}

void BIDrawItem::openFromXml(const AIXmlDomTag* item) {
    if (!item)
        return;
    m_kind = TNDrawItemType_CSSketch;
    if (const char* type = item->getAttribute("DrawItemType"))
        for (int kind = 0; kind < TNDrawItemType_Count; ++kind)
            if (isEqualText(type, kDrawItemTypeNames[kind], 5000))
                m_kind = kind;
    // The stored rows go into a temporary table because the defaults of the kind just read decide
    // which rows exist and in what order. For a "CSSketch" element holding only TextSize "0.02"
    // and Spacing "5", the result is the 13 default rows with TextSize "0.02"; Spacing is dropped,
    // as that kind has no such row.
    TNParamTable read;
    read.openFromXml(item->findChildTag("TNParamTable", nullptr));
    m_paramTable.setDrawItemDefaults(m_kind);
    tnTakeRowsByName(m_paramTable, read);
}

void BIDrawItem::saveToXml(AIXmlDomTag* item) const {
    if (!item)
        return;
    // Writes the file name of the kind, not the display name, since openFromXml compares against
    // the file names.
    item->addAttribute("DrawItemType", tnDrawItemTypeName(m_kind));
    m_paramTable.saveToXml(item->addChildTag("TNParamTable", nullptr));
}

// ---- BaseItemDrawItem ---------------------------------------------------------------------------------------

BaseItemDrawItem::BaseItemDrawItem() : ProjBaseItem(ProjBaseItem_DrawItem) {
    m_biDrawItem = new BIDrawItem;
    m_biDrawItem->m_dependRef.set(this);
    // A draw item always holds the rows of its kind, so that an item written before the tree filled it reads
    // back unchanged.
    m_biDrawItem->m_paramTable.setDrawItemDefaults(m_biDrawItem->m_kind);
}

BaseItemDrawItem::~BaseItemDrawItem() {
    delete m_biDrawItem;
}

void BaseItemDrawItem::preCalc(TirNakProject* project) {
    if (skipFrozenCalc())
        return;
    // Set before the build, so a failure needs no branch of its own and cannot keep the state of
    // an earlier run.
    m_validState = BIValidState_Error;
    if (m_biDrawItem->buildContent(project) == 0)
        m_validState = BIValidState_Valid;
}

void BaseItemDrawItem::openContentFromXml(const AIXmlDomTag* element) {
    m_biDrawItem->openFromXml(element);
}

void BaseItemDrawItem::saveContentToXml(AIXmlDomTag* element) const {
    m_biDrawItem->saveToXml(element);
}

void BaseItemDrawItem::copyContentFrom(const ProjBaseItem& other) {
    if (other.m_biDrawItem)
        *m_biDrawItem = *other.m_biDrawItem;
}
