// A data-table item: a rectangular table of formulas with named columns and a text per row, and a local
// parameter table, all over the project parameters. Diagrams draw it as labelled points or polylines.
// Its data object, a BIDataTable, is owned by this class (see ProjBaseItem).
#ifndef TIRNAK_MODEL_BASEITEM_DATATABLE_H
#define TIRNAK_MODEL_BASEITEM_DATATABLE_H

#include "model/ai_point2d.h"
#include "model/ai_point3d.h"
#include "model/proj_baseitem.h"
#include "model/tn_dependref.h"
#include "model/tn_formula.h"
#include "model/tn_paramtable.h"
#include "model/tn_paramtrees.h"

class AiPointChainList;

// Kinds of sub-item names of a data table.
enum DataTableSubItems { DataTableSubItems_ColLabels = 5, DataTableSubItems_RowTexts = 6 };

class BIDataTable {
public:
    BIDataTable();
    ~BIDataTable();
    // Copies the local parameter table, size, labels, row texts, every cell (text, state, value) and the axis
    // names.
    BIDataTable& operator=(const BIDataTable& other);

    // Another size discards all cells, labels and row texts: labels "Val1", "Val2" ..., cells empty and
    // unresolved, row texts empty. Negative counts count as 0; the same size changes nothing.
    void resize(int rows, int columns);
    // Another row count rebuilds cells and row texts empty; the labels stay.
    void resizeRows(int rows);

    // Null outside the table.
    AIString* getColLabel(int column) const;
    AIString* getRowText(int row) const;
    TNFormula* getCell(int row, int column) const;
    // Every cell unresolved (TNParam_UnknownErr).
    void invalidateCells();

    // The local parameters against a copy of the project values, then every cell; returns the number of
    // formula problems, 0 when the table is valid. Messages go to `log` when given.
    int resolveDataTable(TirNakProject* project, AIStringList* log);
    // Only the cells, against the current local values; the valid flag stays.
    int resolveCells(AIStringList* log);

    // A named point per row whose text is not blank (and equals a non-blank filter) and whose chosen cells
    // resolved from non-blank formulas; named by the label text, or the row text when that is blank. Returns
    // the number of chosen cells not resolved, or -1 (logged) for a column name that matches no label.
    int buildTableLabel2D(AiNamedPoint2DList* out, const AIString& colX, const AIString& colY,
                          const AIString& rowFilter, const AIString& labelText) const;
    int buildTableLabel3D(AiNamedPoint3DList* out, const AIString& colX, const AIString& colY, const AIString& colZ,
                          const AIString& rowFilter, const AIString& labelText) const;
    // Polylines through the rows in order, broken at every row whose chosen cells are not all resolved from
    // non-blank formulas. Returns the number of chosen cells not resolved, or -1 (logged) for an unknown column.
    int buildTableLine2D(AiPointChainList* out, const AIString& colX, const AIString& colY) const;
    int buildTableLine3D(AiPointChainList* out, const AIString& colX, const AIString& colY, const AIString& colZ) const;

    // Column labels (kind 5) or the distinct non-blank row texts in byte order (kind 6).
    void appendSubItemNames(AIStringList* list, int kind) const;

    // "TNParamTable", then "TableContent" (MaxRow, MaxCol, AxisFrom, AxisTo) with "TableHeader" (Col0 ..) and
    // "Data" (one "PRow" per row: Txt when not blank, Col0 ..). Cell results are not stored. Reading sizes the
    // table by MaxRow and MaxCol, cut to the rows and columns the document holds.
    void openFromXml(const AIXmlDomTag* item);
    void saveToXml(AIXmlDomTag* item) const;

    int rowCount() const { return m_rowCount; }
    int colCount() const { return m_colCount; }

    TirNakParamTrees m_localParamTree;
    TNParamTable m_paramTable;
    bool m_valid;
    TNDependRef m_dependRef;
    AIString m_axisFrom;
    AIString m_axisTo;

private:
    BIDataTable(const BIDataTable&) = delete;

    // The first column bearing the label; -1 (logged as `warning`) when none does.
    int findColumn(const AIString& label, const char* warning) const;
    void freeContent();

    int m_rowCount;
    int m_colCount;
    TNFormula* m_cells;    // row by row; null while either count is 0
    AIString* m_colLabels; // one per column
    AIString* m_rowTexts;  // one per row
};

class BaseItemDataTable : public ProjBaseItem {
public:
    BaseItemDataTable();
    ~BaseItemDataTable() override;

    // State 1 when every local parameter and cell resolved; a data table depends on parameters only.
    void preCalc(TirNakProject* project) override;
    void appendSubItemNames(AIStringList* list, int kind, int flag) override;
    // The comment only.
    void buildReport(AiReport* report, const TNProjSetting* settings) override;

protected:
    void openContentFromXml(const AIXmlDomTag* element) override;
    void saveContentToXml(AIXmlDomTag* element) const override;
    void copyContentFrom(const ProjBaseItem& other) override;
};

#endif
