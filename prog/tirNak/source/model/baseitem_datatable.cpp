/*
 * Keeps a table of formula cells with column labels and row texts, evaluates it with the project's
 * parameters and turns chosen columns into points, labels and lines. Loading fills in the texts;
 * resolveDataTable then resolves the table's own parameters and after them the cells, and the
 * build methods read the resulting cell states and values. The cells lie row by row in one array,
 * which is null when the table has no rows or no columns. BaseItemDataTable owns one such table,
 * forwards loading, saving and copying to it, and turns the outcome of a resolve into its own
 * valid state.
 */
#include "model/baseitem_datatable.h"

#include "ai_xmldom.h"
#include "model/ai_pointchain.h"
#include "model/tirnak_project.h"
#include "model/tn_log.h"

#include <cstdint>

namespace {

// A table read from a document holds at most this many cells; more cannot come from the program's own files.
const int64_t kMaxReadCells = int64_t(1) << 24;

// The column of an attribute named as the writer names them ("Col" and the index as "%d"); -1 otherwise.
int colAttributeIndex(const char* name, int columns) {
    // The tests run from left to right and stop at the first mismatch, so a name shorter than
    // three characters is not read past its end.
    if (!name || name[0] != 'C' || name[1] != 'o' || name[2] != 'l')
        return -1;
    const char* digits = name + 3;
    // Refuses a bare "Col" and leading zeros: "Col0" gives column 0 but "Col07" gives -1, so no
    // two spellings lead to the same column.
    if (digits[0] < '0' || digits[0] > '9' || (digits[0] == '0' && digits[1] != 0))
        return -1;
    int64_t index = 0;
    for (const char* p = digits; *p; ++p) {
        if (*p < '0' || *p > '9')
            return -1;
        index = index * 10 + (*p - '0');
        // Tested after every digit, so a long run of digits ends the loop before the index can
        // overflow. With 12 columns, "Col12" passes 1 and is refused at 12. A column count of 0
        // refuses every name.
        if (index >= columns)
            return -1;
    }
    return static_cast<int>(index);
}

// Calls take(column, value) for the first attribute of each column name, as a lookup by name would find it.
template <class F> void forEachColAttribute(const AIXmlDomTag* element, int columns, F&& take) {
    const AIXmlAttributes& attributes = element->attributes;
    // From the last to the first: the first of equal names is taken last and wins.
    for (int i = attributes.getCount() - 1; i >= 0; --i) {
        // Attributes that are not columns, such as a row's Txt, give -1 and are passed over.
        int column = colAttributeIndex(attributes.getName(i), columns);
        if (column >= 0)
            take(column, attributes.getValue(i));
    }
}

} // namespace

// ---- BIDataTable --------------------------------------------------------------------------------------------

BIDataTable::BIDataTable()
    : m_valid(false), m_rowCount(0), m_colCount(0), m_cells(nullptr), m_colLabels(nullptr), m_rowTexts(nullptr) {}

BIDataTable::~BIDataTable() {
    freeContent();
}

// Sets pointers and counts back together, so the table is a consistent empty one afterwards and a
// second call does no harm. Parameters, axis texts and m_valid are not touched.
void BIDataTable::freeContent() {
    delete[] m_cells;
    delete[] m_colLabels;
    delete[] m_rowTexts;
    m_cells = nullptr;
    m_colLabels = nullptr;
    m_rowTexts = nullptr;
    m_rowCount = 0;
    m_colCount = 0;
}

// Copies what a document would hold: parameters, labels, row texts, cells and axis texts. The
// local parameter tree, the dependences and m_valid stay the target's own, so the copy needs its
// own resolveDataTable.
BIDataTable& BIDataTable::operator=(const BIDataTable& other) {
    if (this == &other)
        return *this;
    m_paramTable = other.m_paramTable;
    // Has to come before the loops: it gives this table the counts of the other one, so one index
    // fits both sides.
    resize(other.m_rowCount, other.m_colCount);
    for (int c = 0; c < m_colCount; ++c)
        m_colLabels[c] = other.m_colLabels[c];
    for (int r = 0; r < m_rowCount; ++r)
        m_rowTexts[r] = other.m_rowTexts[r];
    if (m_cells)
        for (int i = 0; i < m_rowCount * m_colCount; ++i)
            m_cells[i] = other.m_cells[i];
    m_axisFrom = other.m_axisFrom;
    m_axisTo = other.m_axisTo;
    return *this;
}

// Negative counts become 0. A change of either count discards all labels, row texts and cells,
// while a call with the present counts leaves the contents alone. Going to 2 rows and 3 columns
// gives the labels Val1 to Val3, two row texts and six new cells.
void BIDataTable::resize(int rows, int columns) {
    rows = rows > 0 ? rows : 0;
    columns = columns > 0 ? columns : 0;
    if (rows == m_rowCount && columns == m_colCount)
        return;
    freeContent();
    m_rowCount = rows;
    m_colCount = columns;
    if (columns > 0) {
        m_colLabels = new AIString[columns];
        for (int c = 0; c < columns; ++c)
            m_colLabels[c].appendFormat("Val%d", c + 1);
    }
    if (rows > 0)
        m_rowTexts = new AIString[rows];
    if (rows > 0 && columns > 0)
        m_cells = new TNFormula[static_cast<size_t>(rows) * static_cast<size_t>(columns)];
}

// Keeps the column labels, which resize would replace. Row texts and cells are made anew even for
// rows that exist before and after, so a caller who wants to keep them must copy them first.
void BIDataTable::resizeRows(int rows) {
    rows = rows > 0 ? rows : 0;
    if (rows == m_rowCount)
        return;
    delete[] m_cells;
    delete[] m_rowTexts;
    m_cells = nullptr;
    m_rowTexts = nullptr;
    m_rowCount = rows;
    if (rows > 0)
        m_rowTexts = new AIString[rows];
    if (rows > 0 && m_colCount > 0)
        m_cells = new TNFormula[static_cast<size_t>(rows) * static_cast<size_t>(m_colCount)];
}

// The pointer leads into the table's own array: writing through it changes the label, and it is
// dead once resize changes the counts.
AIString* BIDataTable::getColLabel(int column) const {
    return (column >= 0 && column < m_colCount) ? &m_colLabels[column] : nullptr;
}

AIString* BIDataTable::getRowText(int row) const {
    return (row >= 0 && row < m_rowCount) ? &m_rowTexts[row] : nullptr;
}

TNFormula* BIDataTable::getCell(int row, int column) const {
    if (!m_cells || row < 0 || row >= m_rowCount || column < 0 || column >= m_colCount)
        return nullptr;
    // Row by row: with 3 columns, row 2 and column 1 give index 2 * 3 + 1 = 7.
    return &m_cells[row * m_colCount + column];
}

// Marks the cells as unresolved, so until the next resolve the build methods count each chosen
// cell as a problem and give no points. m_valid is not changed here.
void BIDataTable::invalidateCells() {
    if (!m_cells)
        return;
    for (int i = 0; i < m_rowCount * m_colCount; ++i)
        m_cells[i].m_state = TNParam_UnknownErr;
}

// Returns 0 when all is resolved, 1 when the project's or the table's own parameters fail, and
// otherwise the number of cell problems. Dependences and m_valid are cleared first, so names that
// are no longer used drop out and an early return leaves the table invalid.
int BIDataTable::resolveDataTable(TirNakProject* project, AIStringList* log) {
    m_dependRef.clearAll();
    m_valid = false;
    if (!project || !project->m_paramTrees.m_validParamValueTree) {
        aiLogMessage(TNLogLevel_Error, "BIDataTable::resolveDataTable !projParamTrees->m_validParamValueTree");
        // The local tree builds on the project's trees, so it must not go on counting as valid
        // from an earlier run.
        m_localParamTree.m_validParamValueTree = false;
        return 1;
    }
    // Must come before the cells, which look their names up in the local tree. The names used here
    // and in the cells are collected in the same set of dependences.
    if (tnResolveLocalParams(m_paramTable, m_localParamTree, project->m_paramTrees, log,
                             m_dependRef.getParamNameSet()) != 0) {
        aiLogMessage(TNLogLevel_Error, "BIDataTable::resolveDataTable !m_localParamTree.m_validParamValueTree");
        return 1;
    }
    // A table without cells is valid as soon as its parameters are.
    if (!m_cells) {
        m_valid = true;
        return 0;
    }
    // A single bad cell makes the whole table invalid, yet the build methods can still use the
    // other rows, because they look at cell states and not at m_valid.
    int problems = resolveCells(log);
    m_valid = problems == 0;
    return problems;
}

// Works with the local parameter tree as it stands and adds to the dependences without clearing
// them; m_valid is left to the caller.
int BIDataTable::resolveCells(AIStringList* log) {
    if (!m_cells)
        return 0;
    TNResolveCount total;
    AIString prefix;
    for (int r = 0; r < m_rowCount; ++r) {
        for (int c = 0; c < m_colCount; ++c) {
            prefix.clear();
            // Messages count from 1, so the cell at index 0, 0 is reported as row 1 col 1.
            prefix.appendFormat("DataTableItem row %d col %d", r + 1, c + 1);
            total.add(m_cells[r * m_colCount + c].resolve(&m_localParamTree, log, prefix.text(),
                                                          m_dependRef.getParamNameSet()));
        }
    }
    return total.total();
}

// With equal labels the leftmost column wins. The caller's warning text tells the log which build
// method asked.
int BIDataTable::findColumn(const AIString& label, const char* warning) const {
    for (int c = 0; c < m_colCount; ++c)
        if (m_colLabels[c] == label)
            return c;
    aiLogMessage(TNLogLevel_Warning, "%s '%s'", warning, label.text());
    return -1;
}

namespace {

// Counts the chosen cells of a row that are not resolved; true when the row gives a point.
bool rowPoint(const TNFormula* row, const int* columns, int n, double* values, int& problems) {
    // The loop goes on after a bad cell so that every unresolved one is counted. A resolved cell
    // with a blank text rules the row out without being a problem: of an unresolved, a blank and a
    // good cell, one problem is counted and the row gives no point. The values are filled in even
    // then and must be ignored.
    bool usable = true;
    for (int i = 0; i < n; ++i) {
        const TNFormula& cell = row[columns[i]];
        if (cell.m_state != TNParam_Ok) {
            ++problems;
            usable = false;
        } else if (cell.m_text.isBlank()) {
            usable = false;
        }
        values[i] = cell.m_value;
    }
    return usable;
}

} // namespace

// Returns -1 for an unknown column, otherwise the number of unresolved cells met. Rows with a
// blank text give no label, even without a filter. With the filter "A" and the rows "A", "B", "A",
// at most two points come out, each named by labelText or, when that is blank, by the row text.
int BIDataTable::buildTableLabel2D(AiNamedPoint2DList* out, const AIString& colX, const AIString& colY,
                                   const AIString& rowFilter, const AIString& labelText) const {
    const char* warning = "Warning: BIDataTable:buildTableLabel2D unknown col";
    int columns[2] = {findColumn(colX, warning), -1};
    // The second column is sought only once the first is found, so one call logs at most one
    // warning and no row is read with index -1.
    if (columns[0] < 0 || (columns[1] = findColumn(colY, warning)) < 0)
        return -1;
    int problems = 0;
    for (int r = 0; m_cells && r < m_rowCount; ++r) {
        const AIString& text = m_rowTexts[r];
        // Skipping happens before the cells are looked at, so problems in rows that are filtered
        // out do not count.
        if ((!rowFilter.isBlank() && rowFilter != text) || text.isBlank())
            continue;
        double v[2];
        // The cells are checked before the output list, so a call with a null list still returns
        // the problem count.
        if (!rowPoint(&m_cells[r * m_colCount], columns, 2, v, problems) || !out)
            continue;
        out->append(AiNamedPoint2D(AiPoint2D(v[0], v[1]), labelText.isBlank() ? text : labelText));
    }
    return problems;
}

// The rules of buildTableLabel2D with a third column; the row is dropped when any of its three
// cells is unusable.
int BIDataTable::buildTableLabel3D(AiNamedPoint3DList* out, const AIString& colX, const AIString& colY,
                                   const AIString& colZ, const AIString& rowFilter, const AIString& labelText) const {
    const char* warning = "Warning: BIDataTable:buildTableLabel3D unknown col";
    int columns[3] = {findColumn(colX, warning), -1, -1};
    if (columns[0] < 0 || (columns[1] = findColumn(colY, warning)) < 0 || (columns[2] = findColumn(colZ, warning)) < 0)
        return -1;
    int problems = 0;
    for (int r = 0; m_cells && r < m_rowCount; ++r) {
        const AIString& text = m_rowTexts[r];
        if ((!rowFilter.isBlank() && rowFilter != text) || text.isBlank())
            continue;
        double v[3];
        if (!rowPoint(&m_cells[r * m_colCount], columns, 3, v, problems) || !out)
            continue;
        out->append(AiNamedPoint3D(AiPoint3D(v[0], v[1], v[2]), labelText.isBlank() ? text : labelText));
    }
    return problems;
}

// Row texts play no part here, unlike in the label methods: rows with a blank text give points
// too. The result is -1 for an unknown column and otherwise the problem count, which is also right
// with a null list.
int BIDataTable::buildTableLine2D(AiPointChainList* out, const AIString& colX, const AIString& colY) const {
    const char* warning = "Warning: BIDataTable:buildTableLine2D unknown col";
    int columns[2] = {findColumn(colX, warning), -1};
    if (columns[0] < 0 || (columns[1] = findColumn(colY, warning)) < 0)
        return -1;
    int problems = 0;
    AiPoint2DList points;
    for (int r = 0; m_cells && r < m_rowCount; ++r) {
        double v[2];
        if (rowPoint(&m_cells[r * m_colCount], columns, 2, v, problems))
            points.append(AiPoint2D(v[0], v[1]));
        else if (out)
            out->appendChain2D(points);
    }
    if (out)
        out->appendChain2D(points);
    return problems;
}

// An unusable row breaks the line: with good rows 1, 2, 4 and 5 and a blank cell in row 3, the
// list gets two chains of two points. An unusable first row, or two in succession, hands over an
// empty list.
int BIDataTable::buildTableLine3D(AiPointChainList* out, const AIString& colX, const AIString& colY,
                                  const AIString& colZ) const {
    const char* warning = "Warning: BIDataTable:buildTableLine3D unknown col";
    int columns[3] = {findColumn(colX, warning), -1, -1};
    if (columns[0] < 0 || (columns[1] = findColumn(colY, warning)) < 0 || (columns[2] = findColumn(colZ, warning)) < 0)
        return -1;
    int problems = 0;
    AiPoint3DList points;
    for (int r = 0; m_cells && r < m_rowCount; ++r) {
        double v[3];
        if (rowPoint(&m_cells[r * m_colCount], columns, 3, v, problems)) {
            points.append(AiPoint3D(v[0], v[1], v[2]));
        } else if (out) {
            out->appendChain(points);
            points.clear();
        }
    }
    // The last run of points has no unusable row behind it to end it, so it is handed over here.
    if (out)
        out->appendChain(points);
    return problems;
}

// Column labels come in column order, blank and repeated ones included. A kind other than the two
// tested adds nothing.
void BIDataTable::appendSubItemNames(AIStringList* list, int kind) const {
    if (!list)
        return;
    if (kind == DataTableSubItems_ColLabels) {
        for (int c = 0; c < m_colCount; ++c)
            list->append(m_colLabels[c], -1);
    } else if (kind == DataTableSubItems_RowTexts) {
        // Collecting the texts in a tree first gives them in the tree's order instead of row
        // order.
        TTAIBinTree<AIString, char> texts;
        for (int r = 0; r < m_rowCount; ++r)
            if (!m_rowTexts[r].isBlank())
                texts.insertItem(m_rowTexts[r], 0);
        tnForEachInOrder(texts, [list](const AIString& text, char) { list->append(text, -1); });
    }
}

// The parameters are read on their own, so an item without TableContent may get new parameters and
// keep its old table.
void BIDataTable::openFromXml(const AIXmlDomTag* item) {
    if (!item)
        return;
    if (const AIXmlDomTag* params = item->findChildTag("TNParamTable", nullptr))
        m_paramTable.openFromXml(params);
    const AIXmlDomTag* content = item->findChildTag("TableContent", nullptr);
    if (!content)
        return;
    m_axisFrom = content->getAttribute("AxisFrom");
    m_axisTo = content->getAttribute("AxisTo");
    int rows = 0;
    int columns = 0;
    content->getAttribute(rows, "MaxRow");
    content->getAttribute(columns, "MaxCol");

    // The counts come from the document: never more rows than "PRow" children nor more columns than the
    // widest element has attributes.
    const AIXmlDomTag* header = content->findChildTag("TableHeader", nullptr);
    const AIXmlDomTag* data = content->findChildTag("Data", nullptr);
    int rowElements = 0;
    int widest = header ? header->attributes.getCount() : 0;
    for (AIXmlDomTag* row = data ? data->findChildTag("PRow", nullptr) : nullptr; row;
         row = data->findChildTag("PRow", row)) {
        ++rowElements;
        if (row->attributes.getCount() > widest)
            widest = row->attributes.getCount();
    }
    // With MaxRow 1000 but three PRow elements, three rows are made. The attribute count includes
    // Txt, so it is only an upper bound: a row with Txt, Col0 and Col1 allows 3 columns, and a
    // MaxCol of 2 still gives 2.
    rows = rows < rowElements ? rows : rowElements;
    columns = columns < widest ? columns : widest;
    // The product is formed in 64 bits, so it cannot wrap. The limit is 16777216 cells: 4096 by
    // 4096 just passes, 5000 by 4000 is refused. The exception leaves before resize, so the old
    // cells remain, although parameters and axis texts are already replaced.
    if (rows > 0 && columns > 0 && int64_t(rows) * columns > kMaxReadCells) {
        AIString message;
        message.appendFormat("BIDataTable::openFromXml table of %d rows and %d columns is too large", rows, columns);
        throw AIStringException(message.text());
    }
    resize(rows, columns);

    if (header) {
        // Removes the ValN names of resize, or old labels when the size did not change, so a
        // column without an attribute ends up with an empty label.
        for (int c = 0; c < m_colCount; ++c)
            m_colLabels[c].clear();
        forEachColAttribute(header, m_colCount, [this](int c, const char* value) { m_colLabels[c] = value; });
    }
    if (!data)
        return;
    int r = 0;
    // The row limit matters when the document has more PRow elements than MaxRow says; the surplus
    // is ignored.
    for (AIXmlDomTag* row = data->findChildTag("PRow", nullptr); row && r < m_rowCount;
         row = data->findChildTag("PRow", row), ++r) {
        m_rowTexts[r] = row->getAttribute("Txt");
        if (!m_cells)
            continue;
        TNFormula* cells = &m_cells[r * m_colCount];
        // Needed because resize keeps the old cells when the counts are the same. Only the texts
        // are set here; values have to come from the next resolve.
        for (int c = 0; c < m_colCount; ++c)
            cells[c].m_text.clear();
        forEachColAttribute(row, m_colCount, [cells](int c, const char* value) { cells[c].m_text = value; });
    }
}

// Attribute names count columns from 0 without padding, the one form colAttributeIndex accepts,
// whereas the default labels count from 1: Val1 belongs to Col0.
void BIDataTable::saveToXml(AIXmlDomTag* item) const {
    if (!item)
        return;
    m_paramTable.saveToXml(item->addChildTag("TNParamTable", nullptr));
    AIXmlDomTag* content = item->addChildTag("TableContent", nullptr);
    content->addAttribute("MaxRow", m_rowCount);
    content->addAttribute("MaxCol", m_colCount);
    content->addAttribute("AxisFrom", m_axisFrom.text());
    content->addAttribute("AxisTo", m_axisTo.text());
    AIString name;
    AIXmlDomTag* header = content->addChildTag("TableHeader", nullptr);
    for (int c = 0; c < m_colCount; ++c) {
        name.clear();
        name.appendFormat("Col%d", c);
        header->addAttribute(name.text(), m_colLabels[c].text());
    }
    AIXmlDomTag* data = content->addChildTag("Data", nullptr);
    for (int r = 0; r < m_rowCount; ++r) {
        AIXmlDomTag* row = data->addChildTag("PRow", nullptr);
        if (!m_rowTexts[r].isBlank())
            row->addAttribute("Txt", m_rowTexts[r].text());
        // Blank cells are written too. The load limits the columns by the attributes it finds, so
        // leaving blank ones out could cost the table its columns.
        for (int c = 0; c < m_colCount; ++c) {
            name.clear();
            name.appendFormat("Col%d", c);
            const TNFormula* cell = getCell(r, c);
            row->addAttribute(name.text(), cell ? cell->m_text.text() : "");
        }
    }
}

// ---- BaseItemDataTable --------------------------------------------------------------------------------------

BaseItemDataTable::BaseItemDataTable() : ProjBaseItem(ProjBaseItem_DataTable) {
    // The item owns the table for its whole life, and the destructor deletes it.
    m_biDataTable = new BIDataTable;
    m_biDataTable->m_dependRef.set(this);
}

BaseItemDataTable::~BaseItemDataTable() {
    delete m_biDataTable;
}

// A frozen item keeps its last state and results. Otherwise the error state is set first and
// replaced only after a full success. The log list is null here, so the outcome is taken from
// m_valid alone.
void BaseItemDataTable::preCalc(TirNakProject* project) {
    if (skipFrozenCalc())
        return;
    m_validState = BIValidState_Error;
    m_biDataTable->resolveDataTable(project, nullptr);
    if (m_biDataTable->m_valid)
        m_validState = BIValidState_Valid;
}

void BaseItemDataTable::appendSubItemNames(AIStringList* list, int kind, int) {
    m_biDataTable->appendSubItemNames(list, kind);
}

// Only the item's comment goes into the report, not the cells.
void BaseItemDataTable::buildReport(AiReport* report, const TNProjSetting*) {
    appendCommentToReport(report);
}

void BaseItemDataTable::openContentFromXml(const AIXmlDomTag* element) {
    m_biDataTable->openFromXml(element);
}

void BaseItemDataTable::saveContentToXml(AIXmlDomTag* element) const {
    m_biDataTable->saveToXml(element);
}

// Copies the contents into this item's own table, so the two items never share one. An item
// without a data table changes nothing, and the copy needs a new preCalc before its values can be
// used.
void BaseItemDataTable::copyContentFrom(const ProjBaseItem& other) {
    if (other.m_biDataTable)
        *m_biDataTable = *other.m_biDataTable;
}
