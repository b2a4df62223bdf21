/*
 * Holds construction stages as typed text, one row of headers and joint deflections per stage, and
 * converts them to and from the stored sequence and a grid of cells. Storage order is fixed; the
 * layout matters only where grid cells are addressed, so one mapping serves both writing and
 * reading. A stage's segment headers decide which joints are converted and checked. Conversion
 * reads unusable text without reporting it, which is why the two search methods exist to locate
 * such entries. The last part joins stored stages with freshly built ones.
 */
#include "model/hr_constrtable.h"

#include "ai_typednumber.h"
#include "model/hr_settings.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace {

const char* const kCoordNames[kHRStageCoordCount] = {"Dx", "Dy", "Dz", "Alf"};
const AIString kNoText;

// Joints [first, end) whose deflections belong to a stage of segments a .. b (1-based): both ends of each.
// 64-bit: b may be the largest int.
void stageJointRange(int a, int b, int joints, int* first, int* end) {
    *first = static_cast<int>(std::min<long long>(std::max(a, 1), joints)) - 1;
    *end = static_cast<int>(std::min<long long>(std::max<long long>(static_cast<long long>(b) + 1, 1), joints));
}

// Text without a leading number counts as 0, because hrLeadingInt leaves v alone when it fails.
int leadingIntOrZero(const AIString& text) {
    int v = 0;
    hrLeadingInt(text.text(), &v);
    return v;
}

// A header that is one whole number as typed ("12,0", " 3 ") in the form the validation reads whole ("12", "3");
// any other text as it is.
AIString wholeNumberText(const AIString& text) {
    int v = 0;
    if (!aiReadTypedInt(text.text(), &v))
        return text;
    AIString whole;
    whole.appendFormat("%d", v);
    return whole;
}

} // namespace

const char* hrStageCoordName(int coord) {
    return coord >= 0 && coord < kHRStageCoordCount ? kCoordNames[coord] : "";
}

// Reads the number at the start and ignores what follows, so "12abc" gives 12. On false the
// caller's value is untouched; a number beyond the int range gives the nearest limit.
bool hrLeadingInt(const char* text, int* value) {
    if (!text)
        return false;
    char* end = nullptr;
    // strtoll saturates on overflow; the int range is then the limit.
    const long long v = std::strtoll(text, &end, 10);
    // strtoll leaves end at the start when it found no digits, which tells "no number" from a real
    // 0.
    if (end == text)
        return false;
    *value = static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX));
    return true;
}

// Does not tell the caller whether the text was a number; firstNonNumber finds the cells where
// that matters.
double hrCellNumber(const char* text) {
    double v = 0.0;
    aiReadTypedDouble(text, &v);
    return v;
}

// ---- layout ----------------------------------------------------------------------------------------------------

int HRTableLayout::lineCount(int joints) const {
    return kHRStageHeaderCount + countInputColumns() * std::max(joints, 0);
}

// c counts the shown input columns and is not a coordinate id. Packed lines group all joints of
// one column, the others group all columns of one joint. With 3 joints and 2 columns, joint 1 and
// c = 1 come 4 lines after the headers when packed and 3 lines after them otherwise.
int HRTableLayout::valueLine(int joint, int c, int joints) const {
    return kHRStageHeaderCount + (Pack ? c * joints + joint : joint * countInputColumns() + c);
}

// The inverse of valueLine, except that it returns the coordinate itself instead of the column
// index. Header lines and lines past the last value give false and leave the outputs alone.
bool HRTableLayout::lineValue(int line, int joints, int* joint, int* coord) const {
    const int n = countInputColumns();
    const int k = line - kHRStageHeaderCount;
    // Testing n and joints here also keeps the divisions below from dividing by zero.
    if (k < 0 || n < 1 || joints < 1 || k >= n * joints)
        return false;
    // Packed with 3 joints, k = 4 gives column 1 and joint 1, the same pair that valueLine places
    // there.
    const int c = Pack ? k / joints : k % n;
    *joint = Pack ? k % joints : k / n;
    *coord = nthInputColumn(c);
    return true;
}

// The low four bits select the coordinates. Packing and swapping come from their own fields,
// although toMiscInfo also writes them into bits 16 and 32.
HRTableLayout HRTableLayout::fromMiscInfo(const HRMiscInfo& info) {
    HRTableLayout l;
    l.InputX = (info.ConsiderInputACCD & 1) != 0;
    l.InputY = (info.ConsiderInputACCD & 2) != 0;
    l.InputZ = (info.ConsiderInputACCD & 4) != 0;
    l.InputA = (info.ConsiderInputACCD & 8) != 0;
    l.Pack = info.LayPackedACCD;
    l.Swap = info.RowColACCD;
    l.TypeSystem = info.TypeSystemACCD;
    l.Precamber = info.ConstrDeflWithPrecam;
    return l;
}

void HRTableLayout::toMiscInfo(HRMiscInfo& info) const {
    // Dx and Dz shown in a packed layout give 1 + 4 + 16 = 21.
    info.ConsiderInputACCD =
        (InputX != 0) + 2 * (InputY != 0) + 4 * (InputZ != 0) + 8 * (InputA != 0) + 16 * (Pack != 0) + 32 * (Swap != 0);
    info.RowColACCD = Swap;
    info.LayPackedACCD = Pack;
    info.TypeSystemACCD = TypeSystem;
    info.ConstrDeflWithPrecam = Precamber;
}

// ---- the table -------------------------------------------------------------------------------------------------

void HRConstrStageTable::resize(int stages, int joints) {
    // Leaves every text blank in both branches; a table of unchanged size merely keeps its rows.
    // Callers count on this and fill in only the cells they have.
    stages = std::max(stages, 0);
    joints = std::max(joints, 0);
    // Room for all four coordinates of each joint, whichever the layout shows, so a changed layout
    // needs no new storage.
    const size_t width = static_cast<size_t>(kHRStageHeaderCount + kHRStageCoordCount * joints);
    if (stages == stageCount() && joints == m_joints) {
        for (std::vector<AIString>& row : m_rows)
            for (AIString& text : row)
                text.clear();
        return;
    }
    m_joints = joints;
    m_rows.assign(static_cast<size_t>(stages), std::vector<AIString>(width));
}

// Drops the stages but keeps the joint count, which belongs to the table even without rows.
void HRConstrStageTable::clear() {
    m_rows.clear();
}

AIString& HRConstrStageTable::header(int stage, int which) {
    return m_rows[static_cast<size_t>(stage)][static_cast<size_t>(which)];
}

const AIString& HRConstrStageTable::header(int stage, int which) const {
    return m_rows[static_cast<size_t>(stage)][static_cast<size_t>(which)];
}

// The index follows the storage order and not the layout. Nothing is checked, so stage, joint and
// coord must be in range.
AIString& HRConstrStageTable::value(int stage, int joint, int coord) {
    return m_rows[static_cast<size_t>(stage)][static_cast<size_t>(kHRStageHeaderCount + 4 * joint + coord)];
}

const AIString& HRConstrStageTable::value(int stage, int joint, int coord) const {
    return m_rows[static_cast<size_t>(stage)][static_cast<size_t>(kHRStageHeaderCount + 4 * joint + coord)];
}

// Takes the stages first up to but not including end, cut to those present: with 6 stages, first =
// 2 and end = 10 load stages 2 to 5. A sequence with fewer joints than asked for loads nothing and
// leaves an empty table.
void HRConstrStageTable::loadFromSequence(const HRConstrSeqRaw& stored, int joints, const HRSettings& settings,
                                          int first, int end) {
    // A file may hold fewer stage records than it counts.
    const int steps = std::max(0, std::min(stored.CountSteps, static_cast<int>(stored.Stages.size())));
    int rows = 0;
    if (stored.CountJoints >= joints)
        rows = std::min(std::min(end, steps) - std::max(first, 0), steps);
    if (rows <= 0) {
        // A table that is already empty with the right joint count is left as it is.
        if (stageCount() != 0 || m_joints != joints) {
            clear();
            // clear does not touch the joint count, so it is set separately here.
            m_joints = std::max(joints, 0);
        }
        return;
    }
    first = std::max(first, 0);
    // The table takes the sequence's own joint count, which may be larger than the one asked for.
    resize(rows, stored.CountJoints);
    for (int i = 0; i < rows; ++i) {
        const HRRawStage& s = stored.Stages[static_cast<size_t>(first + i)];
        header(i, HRStageHeader_Day) = s.Day;
        header(i, HRStageHeader_Name) = s.Name;
        header(i, HRStageHeader_SegStart) = s.I0;
        header(i, HRStageHeader_SegEnd) = s.I1;
        int j0 = 0, j1 = 0;
        // Segments 2 to 3 among 5 joints cover the joint indices 1, 2 and 3. Cells of other joints
        // stay blank, which sets them apart from a deflection of 0.
        stageJointRange(leadingIntOrZero(s.I0), leadingIntOrZero(s.I1), m_joints, &j0, &j1);
        // The two lists may be shorter than the joint count and need not be equally long.
        j1 = std::min({j1, static_cast<int>(s.Defl.size()), static_cast<int>(s.alf.size())});
        for (int j = j0; j < j1; ++j) {
            const AiPoint3D& d = s.Defl[static_cast<size_t>(j)];
            value(i, j, HRStageCoord_Dx) = settings.formatLength(d.x);
            value(i, j, HRStageCoord_Dy) = settings.formatLength(d.y);
            value(i, j, HRStageCoord_Dz) = settings.formatLength(d.z);
            value(i, j, HRStageCoord_Alf) = settings.formatNumber(s.alf[static_cast<size_t>(j)]);
        }
    }
}

// The counterpart of loadFromSequence. Values typed at joints outside a stage's range are not
// carried over.
HRConstrSeqRaw HRConstrStageTable::toSequence(const HRSettings& settings) const {
    HRConstrSeqRaw raw;
    raw.resize(stageCount(), m_joints);
    for (int i = 0; i < stageCount(); ++i) {
        HRRawStage& s = raw.Stages[static_cast<size_t>(i)];
        s.Day = wholeNumberText(header(i, HRStageHeader_Day));
        s.Name = header(i, HRStageHeader_Name);
        s.I0 = wholeNumberText(header(i, HRStageHeader_SegStart));
        s.I1 = wholeNumberText(header(i, HRStageHeader_SegEnd));
        int j0 = 0, j1 = 0;
        // Uses the headers already brought to whole-number form, so the range matches the I0 and
        // I1 that are stored.
        stageJointRange(leadingIntOrZero(s.I0), leadingIntOrZero(s.I1), m_joints, &j0, &j1);
        for (int j = j0; j < j1; ++j) {
            const AiPoint3D shown(hrCellNumber(value(i, j, HRStageCoord_Dx).text()),
                                  hrCellNumber(value(i, j, HRStageCoord_Dy).text()),
                                  hrCellNumber(value(i, j, HRStageCoord_Dz).text()));
            // Lengths go from display units to stored units together; the angle column is taken as
            // typed.
            s.Defl[static_cast<size_t>(j)] = settings.fromDisplayUnits(shown);
            s.alf[static_cast<size_t>(j)] = hrCellNumber(value(i, j, HRStageCoord_Alf).text());
        }
    }
    return raw;
}

// Searches stage by stage, then joint, then coordinate, and only within the joints each stage's
// headers cover. Coordinates hidden by the layout are searched too. Blank cells pass, and on false
// the outputs are not set.
bool HRConstrStageTable::firstNonNumber(int* stage, int* joint, int* coord) const {
    for (int i = 0; i < stageCount(); ++i) {
        int j0 = 0, j1 = 0;
        stageJointRange(leadingIntOrZero(header(i, HRStageHeader_SegStart)),
                        leadingIntOrZero(header(i, HRStageHeader_SegEnd)), m_joints, &j0, &j1);
        for (int j = j0; j < j1; ++j)
            for (int c = 0; c < kHRStageCoordCount; ++c) {
                const AIString& text = value(i, j, c);
                double unused = 0.0;
                if (text.isBlank() || aiReadTypedDouble(text.text(), &unused))
                    continue;
                *stage = i;
                *joint = j;
                *coord = c;
                return true;
            }
    }
    return false;
}

// The name is left out because it may be any text. Blank headers pass here as well.
bool HRConstrStageTable::firstNonWholeHeader(int* stage, int* which) const {
    const int typed[] = {HRStageHeader_Day, HRStageHeader_SegStart, HRStageHeader_SegEnd};
    for (int i = 0; i < stageCount(); ++i)
        for (int h : typed) {
            const AIString& text = header(i, h);
            int unused = 0;
            if (text.isBlank() || aiReadTypedInt(text.text(), &unused))
                continue;
            *stage = i;
            *which = h;
            return true;
        }
    return false;
}

int HRConstrStageTable::gridRows() const {
    return Layout.Swap ? Layout.lineCount(m_joints) : stageCount();
}

int HRConstrStageTable::gridCols() const {
    return Layout.Swap ? stageCount() : Layout.lineCount(m_joints);
}

namespace {

// Calls visit(row, col, text) for every header and considered value text of the table that has a cell inside
// rows x cols.
template <class Table, class Visit> void forEachCell(Table& table, int rows, int cols, Visit visit) {
    // k runs over the lines of one stage; Swap decides whether lines are rows or columns. Table
    // may be const or not, so the same walk serves for writing cells and for reading them.
    const HRTableLayout& layout = table.Layout;
    const int lines = layout.lineCount(table.jointCount());
    for (int i = 0; i < table.stageCount(); ++i)
        for (int k = 0; k < lines; ++k) {
            const int r = layout.Swap ? k : i;
            const int c = layout.Swap ? i : k;
            int joint = 0, coord = 0;
            // A grid smaller than the table is normal input: whatever has no cell is passed over.
            if (r >= rows || c >= cols)
                continue;
            if (k < kHRStageHeaderCount)
                visit(r, c, table.header(i, k));
            else if (layout.lineValue(k, table.jointCount(), &joint, &coord))
                visit(r, c, table.value(i, joint, coord));
        }
}

} // namespace

void HRConstrStageTable::writeToCells(HRStageCells& cells) const {
    forEachCell(*this, cells.rows(), cells.cols(),
                [&cells](int r, int c, const AIString& text) { cells.setCell(r, c, text); });
}

// The stage count comes from the grid, the joint count from the table. All old text is dropped
// first, so coordinates the layout does not show are blank afterwards.
void HRConstrStageTable::readFromCells(const HRStageCells& cells) {
    const int joints = m_joints;
    clear();
    resize(Layout.Swap ? cells.cols() : cells.rows(), joints);
    forEachCell(*this, cells.rows(), cells.cols(), [&cells](int r, int c, AIString& text) { text = cells.cell(r, c); });
}

// Cells are stored row by row. Reading outside the grid gives a blank text, and setCell ignores a
// position outside it.
AIString HRStageCellTable::cell(int row, int col) const {
    if (row < 0 || col < 0 || row >= m_rows || col >= m_cols)
        return kNoText;
    return m_cells[static_cast<size_t>(row * m_cols + col)];
}

void HRStageCellTable::setCell(int row, int col, const AIString& text) {
    if (row >= 0 && col >= 0 && row < m_rows && col < m_cols)
        m_cells[static_cast<size_t>(row * m_cols + col)] = text;
}

// ---- merging the built stages ------------------------------------------------------------------------------------

HRConstrSeqRaw HRConstrSeqRaw::mergeBuiltStages(const HRConstrSeqRaw& stored, int start, const HRConstrSeqRaw& fresh) {
    // Keeps the stored stages up to and including index start and appends all fresh ones.
    // Differing joint counts return a sequence with nothing filled in, and a negative start keeps
    // no stored stage.
    HRConstrSeqRaw result;
    if (stored.CountJoints != fresh.CountJoints)
        return result;
    if (start < 0)
        return fresh;
    const int storedSteps = std::max(0, std::min(stored.CountSteps, static_cast<int>(stored.Stages.size())));
    const int freshSteps = std::max(0, std::min(fresh.CountSteps, static_cast<int>(fresh.Stages.size())));
    // With start = 2, 5 stored and 4 fresh stages, 3 are kept and the result has 7; its index 3 is
    // the first fresh one. A start past the end keeps all stored stages.
    const int kept = std::min(start, storedSteps - 1) + 1;
    result.resize(kept + freshSteps, fresh.CountJoints);
    for (int i = 0; i < kept + freshSteps; ++i) {
        HRRawStage& to = result.Stages[static_cast<size_t>(i)];
        const HRRawStage& from =
            i < kept ? stored.Stages[static_cast<size_t>(i)] : fresh.Stages[static_cast<size_t>(i - kept)];
        to.Day = from.Day;
        to.Name = from.Name;
        to.I0 = from.I0;
        to.I1 = from.I1;
        // A file may hold shorter deflection lists than it counts joints: the rest stays 0.
        std::copy_n(from.Defl.begin(), std::min(from.Defl.size(), to.Defl.size()), to.Defl.begin());
        std::copy_n(from.alf.begin(), std::min(from.alf.size(), to.alf.size()), to.alf.begin());
    }
    return result;
}
