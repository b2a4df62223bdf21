// The cells of a mould-fit table: expected ("Pre"), fit mode or joint kind ("Skip"/"Joint"), measured ("Meas"),
// optional weights, and after a fit the fitted position with its error. The rules live here, over plain cell
// texts, so that the fit runs and is tested without a window; the grids supply the cells and the colours.
#ifndef LUMVAR_FIT_CY_FITMOULDTABLE_H
#define LUMVAR_FIT_CY_FITMOULDTABLE_H

#include "ai_glpoints.h"
#include "fit/cy_fitmodes.h"
#include "model/cy_tableifa.h"
#include "tt_ailist.h"

#include <vector>

class CYReportTable;
class CYSettings;
struct CPLocSystem3D;

// Columns shared by both layouts.
enum CYFitMouldCol {
    CYFitMouldCol_Info = 0,
    CYFitMouldCol_Pre = 1, // 1..3
    CYFitMouldCol_Skip = 4,
    CYFitMouldCol_Meas = 5,   // 5..7
    CYFitMouldCol_Weight = 8, // 8..10, weight layout only
};
constexpr int kCyFitMouldCols = 15;
constexpr int kCyFitMouldWeightCols = 18;

// Grey of read-only and skipped cells (RGB 230, 230, 230); the grids draw it.
constexpr int kCyFitGreyLevel = 230;

// The label of a column of either layout; empty outside it. jointMode: the conjugate-segment form.
const char* cyFitMouldColumnLabel(bool withWeights, bool jointMode, int col);

class CYFitMouldTable : public CYTableIfa {
public:
    CYFitMouldTable(bool withWeights, bool jointMode) : m_withWeights(withWeights), m_jointMode(jointMode) {}

    bool hasWeights() const { return m_withWeights; }
    bool jointMode() const { return m_jointMode; }
    int layoutColumns() const { return m_withWeights ? kCyFitMouldWeightCols : kCyFitMouldCols; }
    int fitColumn() const { return m_withWeights ? 11 : 8; }
    int errorColumn() const { return fitColumn() + 3; }
    bool inRange(int row) const { return row >= 0 && row < rowCount(); }

    // What the grid shows beyond the texts; the defaults do nothing.
    virtual void setCellGrey(int row, int col, bool grey) {}
    virtual void hideColumn(int col) {}
    virtual void cellsRecoloured() {}
    // Around many cell writes: a grid repaints once at the end instead of after every cell.
    virtual void beginCellBatch() {}
    virtual void endCellBatch() {}

    // Out of range: true with the outputs untouched. Else the mode of the Skip text and its flags; true for
    // "skip all".
    bool getRowFitMode(int row, int& mode, CYSkipFlags& flags) const;
    void colourRows();
    void colourRowCells(int row, const CYSkipFlags& flags);
    void resetRows();
    void clearFitResults();
    void setRowName(int row, const char* text);
    bool getRowName(int row, AIString& text) const;
    // Without flags the row took no part: "skipped" in the error cells, the Fit cells empty.
    void showFitResult(int row, const AiPoint3D& fitted, const AiPoint3D& error, const CYSkipFlags* flags,
                       CYSettings& settings);
    // Metres; a cell that is no number leaves its component 0.
    AiPoint3D getPrePosition(int row, const CYSettings& settings) const;
    // (1, 1, 1) unless a weight cell begins with a finite number.
    AiPoint3D getWeights(int row) const;
    // False when a weight cell holds a text that is neither blank (weight 1) nor one number: getWeights would take 1
    // for what was typed. True without weights.
    bool weightsAreNumbers(int row) const;
    void setPrePosition(int row, const AiPoint3D& p, const CYSettings& settings, bool resetWeights);
    // Replaces the components of the axes not skipped by their Meas cells and converts the point to metres. False
    // at the first of those cells that is not wholly a finite number: earlier components are then replaced
    // already and nothing is converted. False out of range.
    bool getMeasValues(AiPoint3D& p, int row, const CYSkipFlags& flags, const CYSettings& settings) const;
    void setMeasValues(const AiPoint3D& p, int row, const CYSkipFlags& flags, CYSettings& settings);
    void setMeasTexts(const char* x, const char* y, const char* z, int row);
    void setWeights(int row, const AiPoint3D& weights, CYSettings& settings);
    void setFitModeText(int row, const char* text);
    void hideFitColumns();
    void initMeasValues(bool zero);
    void fillReportTable(CYReportTable& table, const char* name, const char* title) const;

private:
    bool m_withWeights;
    bool m_jointMode;
};

// A fit table held as texts: what the tests, the benchmark and the fuzzer fit from.
class CYFitMouldTextTable : public CYFitMouldTable {
public:
    CYFitMouldTextTable(bool withWeights, bool jointMode, int rows);

    void setRowCount(int rows);
    int rowCount() const override { return static_cast<int>(m_cells.size()); }
    int columnCount() const override { return layoutColumns(); }
    AIString columnLabel(int column) const override;
    AIString cellText(int row, int column) const override;
    void setCellText(int row, int column, const char* text) override;
    void setCellGrey(int row, int col, bool grey) override;
    bool isGrey(int row, int col) const;

private:
    std::vector<std::vector<AIString>> m_cells;
    std::vector<std::vector<unsigned char>> m_grey;
};

// A system in the first three rows and columns: the origin in the project's units with its decimals, then dirX
// and dirY as plain numbers with at least five decimals.
void cyShowSystemInGrid(CYTableIfa* grid, const CPLocSystem3D& system, const CYSettings& settings);
// "4 5 6 7 " and, with weights, "8 9 10 ": the input columns a release test records.
void cyAppendStepNumbers(AIString& text, bool hasWeights);

#endif
