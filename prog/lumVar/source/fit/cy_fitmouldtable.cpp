/*
 * Holds the rules of the mould-fit table on top of three cell operations, cellText, setCellText
 * and setCellGrey, so that a grid and the plain text table behave alike. Expected and measured
 * cells are read into points in metres, and after the fit showFitResult writes positions and
 * errors back in the project's units. The weight layout inserts three columns before the results,
 * so code that touches results goes through fitColumn and errorColumn. The Skip text is the row's
 * only record of its mode; flags are derived from it or passed in by the caller.
 */
#include "fit/cy_fitmouldtable.h"

#include "model/cp_system3d.h"
#include "model/cy_cellnumber.h"
#include "model/cy_gridvec3core.h"
#include "model/cy_report.h"
#include "model/cy_settings.h"

#include <algorithm>

namespace {

const char* const kSkipped = "skipped";
const char* const kFitAll = "fit all";

const char* const kPlainLabels[kCyFitMouldCols] = {"Info",   "Pre X",  "Pre Y",  "Pre Z",  "Skip",
                                                   "Meas.X", "Meas.Y", "Meas.Z", "Fit X",  "Fit Y",
                                                   "Fit Z",  "Error",  "ErrorX", "ErrorY", "ErrorZ"};
// Replaces the first five plain labels in joint mode; columns from 5 on keep theirs.
const char* const kJointLabels[5] = {"Info", "Local X", "Local Y", "Local Z", "Joint"};
const char* const kWeightLabels[3] = {"Weight X", "Weight Y", "Weight Z"};

bool skipsAxis(const CYSkipFlags& flags, int axis) {
    return (axis == 0 ? flags.x : axis == 1 ? flags.y : flags.z) != 0;
}

// Returns a reference into p so that loops over the axes can write as well as read; it is valid
// only as long as p. An axis other than 0 or 1 means z.
double& component(AiPoint3D& p, int axis) {
    return axis == 0 ? p.x : axis == 1 ? p.y : p.z;
}

} // namespace

const char* cyFitMouldColumnLabel(bool withWeights, bool jointMode, int col) {
    if (col < 0)
        return "";
    if (jointMode && !withWeights && col < 5)
        return kJointLabels[col];
    if (!withWeights)
        return col < kCyFitMouldCols ? kPlainLabels[col] : "";
    // The weight layout is the plain one with three columns inserted at 8, so later columns look
    // up their label three places back: column 11 gives entry 8, "Fit X", and column 17 gives
    // entry 14, "ErrorZ".
    if (col < 8)
        return kPlainLabels[col];
    if (col < 11)
        return kWeightLabels[col - 8];
    return col < kCyFitMouldWeightCols ? kPlainLabels[col - 3] : "";
}

// ---- the twenty operations ---------------------------------------------------------------------------------------

bool CYFitMouldTable::getRowFitMode(int row, int& mode, CYSkipFlags& flags) const {
    if (!inRange(row))
        return true;
    mode = cyFitModeFromText(cellText(row, CYFitMouldCol_Skip).text());
    flags = CYSkipFlags();
    cyFitModeToSkipFlags(mode, flags);
    return mode == CYFitMode_SkipAll;
}

// The expected cells turn grey only when the whole row is skipped, the measured cells axis by
// axis. A mode that skips just X greys Meas.X and leaves all three Pre cells normal. The grid is
// notified once, after the last row.
void CYFitMouldTable::colourRows() {
    for (int row = 0; row < rowCount(); ++row) {
        CYSkipFlags flags;
        bool skipped;
        if (m_jointMode) {
            cyJointKindToSkipFlags(cellText(row, CYFitMouldCol_Skip).text(), flags);
            skipped = flags.x && flags.y && flags.z;
        } else {
            int mode = 0;
            skipped = getRowFitMode(row, mode, flags);
        }
        for (int c = 0; c < 3; ++c) {
            setCellGrey(row, CYFitMouldCol_Pre + c, skipped);
            setCellGrey(row, CYFitMouldCol_Meas + c, skipsAxis(flags, c));
        }
    }
    cellsRecoloured();
}

// Applies the same grey rule as colourRows to one row, but with the caller's flags, so the Skip
// text is not consulted.
void CYFitMouldTable::colourRowCells(int row, const CYSkipFlags& flags) {
    if (!inRange(row))
        return;
    const bool all = flags.x && flags.y && flags.z;
    for (int c = 0; c < 3; ++c) {
        setCellGrey(row, CYFitMouldCol_Pre + c, all);
        setCellGrey(row, CYFitMouldCol_Meas + c, skipsAxis(flags, c));
    }
    cellsRecoloured();
}

// Returns the rows to their state before measuring: names and expected positions stay, while
// everything from the Meas columns on is cleared, earlier fit results included. Weights go back to
// "1.0" instead of blank.
void CYFitMouldTable::resetRows() {
    beginCellBatch();
    for (int row = 0; row < rowCount(); ++row) {
        setCellText(row, CYFitMouldCol_Skip, kFitAll);
        for (int col = CYFitMouldCol_Meas; col < layoutColumns(); ++col) {
            const bool weight = m_withWeights && col >= CYFitMouldCol_Weight && col < CYFitMouldCol_Weight + 3;
            setCellText(row, col, weight ? "1.0" : "");
        }
    }
    endCellBatch();
}

// Clears the error cells along with the fitted position, since they follow it up to the last
// column: 8 to 14, or 11 to 17 with weights.
void CYFitMouldTable::clearFitResults() {
    beginCellBatch();
    for (int row = 0; row < rowCount(); ++row)
        for (int col = fitColumn(); col < layoutColumns(); ++col)
            setCellText(row, col, "");
    endCellBatch();
}

void CYFitMouldTable::setRowName(int row, const char* text) {
    if (inRange(row))
        setCellText(row, CYFitMouldCol_Info, text);
}

bool CYFitMouldTable::getRowName(int row, AIString& text) const {
    if (!inRange(row))
        return false;
    text = cellText(row, CYFitMouldCol_Info);
    return true;
}

void CYFitMouldTable::showFitResult(int row, const AiPoint3D& fitted, const AiPoint3D& error, const CYSkipFlags* flags,
                                    CYSettings& settings) {
    if (!inRange(row))
        return;
    const int fitCol = fitColumn();
    const int errCol = errorColumn();
    if (!flags) {
        // Four cells: the total error and one for each axis.
        for (int i = 0; i < 4; ++i)
            setCellText(row, errCol + i, kSkipped);
        for (int c = 0; c < 3; ++c)
            setCellText(row, fitCol + c, "");
        return;
    }
    AiPoint3D e = error;
    // Skipped axes are zeroed before the length is taken, so the total covers only the axes that
    // took part. An error of (0.003, 0.004, 0.012) with z skipped gives a total of 0.005 m, then
    // shown in the project's units.
    for (int c = 0; c < 3; ++c)
        if (skipsAxis(*flags, c))
            component(e, c) = 0.0;
    e = cyVecToUnits(e, settings.TypeOfUnits);
    AIString text;
    setCellText(row, errCol, cyFormatNumber(cpVecLength(e), settings.NumberOfDigits, text).text());
    for (int c = 0; c < 3; ++c) {
        if (skipsAxis(*flags, c))
            setCellText(row, errCol + 1 + c, kSkipped);
        else
            setCellText(row, errCol + 1 + c, cyFormatNumber(component(e, c), settings.NumberOfDigits, text).text());
    }
    AIString x, y, z;
    // The fitted position is shown on all three axes, also on those whose error reads "skipped".
    cyFormatVec3(fitted, settings, x, y, z);
    setCellText(row, fitCol, x.text());
    setCellText(row, fitCol + 1, y.text());
    setCellText(row, fitCol + 2, z.text());
}

AiPoint3D CYFitMouldTable::getPrePosition(int row, const CYSettings& settings) const {
    AiPoint3D p(0.0, 0.0, 0.0);
    if (!inRange(row))
        return p;
    cyReadVec3Texts(cellText(row, CYFitMouldCol_Pre).text(), cellText(row, CYFitMouldCol_Pre + 1).text(),
                    cellText(row, CYFitMouldCol_Pre + 2).text(), settings, p);
    return p;
}

AiPoint3D CYFitMouldTable::getWeights(int row) const {
    AiPoint3D w(1.0, 1.0, 1.0);
    if (!m_withWeights || !inRange(row))
        return w;
    // The read result is ignored here, so a mistyped weight silently counts as 1.
    // weightsAreNumbers is the check that finds such a row and belongs before a fit that uses the
    // weights.
    for (int c = 0; c < 3; ++c)
        cyReadCellNumber(cellText(row, CYFitMouldCol_Weight + c).text(), &component(w, c));
    return w;
}

bool CYFitMouldTable::weightsAreNumbers(int row) const {
    if (!m_withWeights || !inRange(row))
        return true;
    for (int c = 0; c < 3; ++c) {
        const AIString text = cellText(row, CYFitMouldCol_Weight + c);
        double unused = 0.0;
        if (!text.isBlank() && !cyReadCellNumber(text.text(), &unused))
            return false;
    }
    return true;
}

void CYFitMouldTable::setPrePosition(int row, const AiPoint3D& p, const CYSettings& settings, bool resetWeights) {
    if (!inRange(row))
        return;
    AIString x, y, z;
    cyFormatVec3(p, settings, x, y, z);
    setCellText(row, CYFitMouldCol_Pre, x.text());
    setCellText(row, CYFitMouldCol_Pre + 1, y.text());
    setCellText(row, CYFitMouldCol_Pre + 2, z.text());
    // With resetWeights false a new expected position keeps the weights already typed.
    if (m_withWeights && resetWeights)
        for (int c = 0; c < 3; ++c)
            setCellText(row, CYFitMouldCol_Weight + c, "1");
}

bool CYFitMouldTable::getMeasValues(AiPoint3D& p, int row, const CYSkipFlags& flags, const CYSettings& settings) const {
    if (!inRange(row))
        return false;
    for (int c = 0; c < 3; ++c) {
        if (skipsAxis(flags, c))
            continue;
        // Goes through a local value, so a refused cell leaves its component as it came in.
        double value = component(p, c);
        // A cell counts only when it is wholly one finite number: "nan", "inf" and "1,5" are refused.
        if (!cyReadCellNumber(cellText(row, CYFitMouldCol_Meas + c).text(), &value))
            return false;
        component(p, c) = value;
    }
    // The conversion takes the whole point, including axes that were skipped. Their components
    // must therefore come in in the project's units to end up in metres.
    p = cyVecFromUnits(p, settings.TypeOfUnits);
    return true;
}

void CYFitMouldTable::setMeasValues(const AiPoint3D& p, int row, const CYSkipFlags& flags, CYSettings& settings) {
    if (!inRange(row))
        return;
    // Works on a copy because component needs a point it may change. Skipped axes keep the text
    // already in their cell.
    AiPoint3D v = p;
    for (int c = 0; c < 3; ++c)
        if (!skipsAxis(flags, c))
            setCellText(row, CYFitMouldCol_Meas + c, settings.formatLength(component(v, c)));
}

void CYFitMouldTable::setMeasTexts(const char* x, const char* y, const char* z, int row) {
    if (!inRange(row))
        return;
    setCellText(row, CYFitMouldCol_Meas, x);
    setCellText(row, CYFitMouldCol_Meas + 1, y);
    setCellText(row, CYFitMouldCol_Meas + 2, z);
}

// Weights have no unit, so they are written as plain numbers and not as lengths.
void CYFitMouldTable::setWeights(int row, const AiPoint3D& weights, CYSettings& settings) {
    if (!m_withWeights || !inRange(row))
        return;
    AiPoint3D w = weights;
    for (int c = 0; c < 3; ++c)
        setCellText(row, CYFitMouldCol_Weight + c, settings.formatNumber(component(w, c)));
}

void CYFitMouldTable::setFitModeText(int row, const char* text) {
    if (inRange(row))
        setCellText(row, CYFitMouldCol_Skip, text);
}

void CYFitMouldTable::hideFitColumns() {
    for (int col = fitColumn(); col < layoutColumns(); ++col)
        hideColumn(col);
}

// Sets every row to "fit all" and its weights to 1, then fills the measured cells with zeros or
// with the expected position. Existing fit results stay; clearFitResults removes them.
void CYFitMouldTable::initMeasValues(bool zero) {
    beginCellBatch();
    for (int row = 0; row < rowCount(); ++row) {
        setCellText(row, CYFitMouldCol_Skip, kFitAll);
        if (m_withWeights)
            for (int c = 0; c < 3; ++c)
                setCellText(row, CYFitMouldCol_Weight + c, "1.0");
        for (int c = 0; c < 3; ++c) {
            if (zero)
                setCellText(row, CYFitMouldCol_Meas + c, "0.0");
            else
                setCellText(row, CYFitMouldCol_Meas + c, cellText(row, CYFitMouldCol_Pre + c).text());
        }
    }
    endCellBatch();
}

void CYFitMouldTable::fillReportTable(CYReportTable& table, const char* name, const char* title) const {
    if (m_withWeights) {
        // 11 here and 8 below equal fitColumn() of the two layouts, the number of columns ahead of
        // the fit results; they have to change together with the layout.
        table.fillFromGrid(this, name, title, 11);
        table.setSplitColumns(1, 8);
    } else {
        table.fillFromGrid(this, name, title, 8);
    }
}

// ---- the table of texts ------------------------------------------------------------------------------------------

CYFitMouldTextTable::CYFitMouldTextTable(bool withWeights, bool jointMode, int rows)
    : CYFitMouldTable(withWeights, jointMode) {
    // The rows must exist first, because setCellText ignores rows out of range. In joint mode "fit
    // all" is not a joint kind, so a row counts as skipped until the caller writes one.
    setRowCount(rows);
    for (int row = 0; row < rows; ++row)
        setCellText(row, CYFitMouldCol_Skip, kFitAll);
}

// Texts and grey marks are resized together so that one range check serves both. Rows that remain
// keep their contents, and added rows start with empty cells, the Skip cell included. A negative
// count gives an empty table.
void CYFitMouldTextTable::setRowCount(int rows) {
    rows = std::max(rows, 0);
    m_cells.resize(rows, std::vector<AIString>(layoutColumns()));
    m_grey.resize(rows, std::vector<unsigned char>(layoutColumns(), 0));
}

AIString CYFitMouldTextTable::columnLabel(int column) const {
    return AIString(cyFitMouldColumnLabel(hasWeights(), jointMode(), column));
}

// Out of range reads give an empty text and writes are dropped, so callers may pass any row or
// column.
AIString CYFitMouldTextTable::cellText(int row, int column) const {
    if (row < 0 || row >= rowCount() || column < 0 || column >= layoutColumns())
        return AIString();
    return m_cells[row][column];
}

void CYFitMouldTextTable::setCellText(int row, int column, const char* text) {
    if (row < 0 || row >= rowCount() || column < 0 || column >= layoutColumns())
        return;
    m_cells[row][column] = text;
}

void CYFitMouldTextTable::setCellGrey(int row, int col, bool grey) {
    if (row >= 0 && row < rowCount() && col >= 0 && col < layoutColumns())
        m_grey[row][col] = grey ? 1 : 0;
}

bool CYFitMouldTextTable::isGrey(int row, int col) const {
    return row >= 0 && row < rowCount() && col >= 0 && col < layoutColumns() && m_grey[row][col] != 0;
}

// ---- helpers -------------------------------------------------------------------------------------------------------

void cyShowSystemInGrid(CYTableIfa* grid, const CPLocSystem3D& system, const CYSettings& settings) {
    if (!grid)
        return;
    // Direction components lie between -1 and 1, so few decimals would blur the angle. With 3
    // digits set, the origin shows 3 decimals and the directions 5; with 6 set, both show 6.
    const int dirDecimals = std::max(settings.NumberOfDigits, 5);
    // Only the origin is a length and is converted to the project's units.
    const AiPoint3D rows[3] = {cyVecToUnits(system.origin, settings.TypeOfUnits), cpSystemDirX(system), system.dirY};
    AIString text;
    for (int r = 0; r < 3; ++r) {
        AiPoint3D v = rows[r];
        for (int c = 0; c < 3; ++c)
            grid->setCellText(
                r, c, cyFormatNumber(component(v, c), r == 0 ? settings.NumberOfDigits : dirDecimals, text).text());
    }
}

void cyAppendStepNumbers(AIString& text, bool hasWeights) {
    // Column 4 is the mode and 5 to 7 the measured cells; the weights extend the range to 10.
    const int last = hasWeights ? 10 : 7;
    for (int col = 4; col <= last; ++col)
        text.appendFormat("%d ", col);
}
