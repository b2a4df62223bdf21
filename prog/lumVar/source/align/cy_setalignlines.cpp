// The alignment pane's global-line and target-line tables: where the ends of each line, or of the guide pipe laid
// along it, are set out.
#include "ai_wxstring.h"
#include "align/cy_alignlinetables.h"
#include "align/cy_setaligntab.h"
#include "model/cy_castyardxml.h"
#include "setup/cy_gridvec3.h"

#include <cstring>

namespace {

// Column 0 holds the running number, 1 the name, 2 the pipe and 3 to 5 the coordinates. The survey
// sheet draws these tables from its column 1, which makes up its ten columns.
const int kSheetColumns = 9;
// The grid events are told apart by these names, and buildSurveySheet records the tables under the
// same ones, so a change has to be made in both places.
const char* const kGlobLineGrid = "CPGlLineAlignTable";
const char* const kTargLineGrid = "CPTargLineAlignTable";
// These texts stand first in the choices and are also stored as a line's pipe name. The lookup
// then finds no pipe, provided that no guide pipe bears such a name.
const char* const kNoGlobPipe = "No guide pipe";
const char* const kNoTargPipe = "Inactive";

AIString intText(int value) {
    AIString text;
    text.appendFormat("%d", value);
    return text;
}

// Returns the list's own item, so changes reach the list. An index that is negative or past the
// end gives null.
template <typename T> T* itemAt(TTAiList<T>& list, int index) {
    int i = 0;
    for (T& item : list)
        if (i++ == index)
            return &item;
    return nullptr;
}

} // namespace

AIStringList SetAlignTab::pipeChoices(const char* first) const {
    AIStringList choices;
    choices.append(first, 0);
    for (const CYGuidePipe& pipe : m_cumulData->m_castYard.m_guidePipes)
        choices.append(pipe.m_name, 0);
    return choices;
}

// Builds the grid rows and the sheet rows anew, whereas refreshGlobLineRows recomputes the
// contents of existing ones.
void SetAlignTab::fillGlobLineTable() {
    if (!m_finSegment)
        return;
    // Sized before the test for an empty list, so that rows of an earlier segment disappear from
    // the grid as well.
    m_globLineTable->setSize(m_globLines.count(), -1, false);
    if (m_globLines.isEmpty()) {
        showSection(Section_GlobLines, false);
        return;
    }
    const AIStringList choices = pipeChoices(kNoGlobPipe);
    m_globLineTable->setPipeChoices(choices);
    m_sheetGlobLines.reset(kSheetColumns);
    showSection(Section_GlobLines, true);
    int row = 0;
    for (CpPosGlobLines& line : m_globLines) {
        cySetCellText(m_globLineTable, row, 0, intText(m_segCopy.m_segIndex).text());
        cySetCellText(m_globLineTable, row, 1, line.m_name.text());
        // A pipe that is no longer among the choices falls back to the placeholder. The refresh at
        // the end reads this cell again and so stores the fallback in the line.
        cySetCellText(m_globLineTable, row, 8, choices.find(line.m_pipeName) ? line.m_pipeName.text() : kNoGlobPipe);
        // Grid row r owns the sheet rows 2r and 2r + 1: row 3 fills the rows 6 and 7, numbered 7
        // and 8.
        for (int end = 1; end <= 2; ++end) {
            AIString* sheet = m_sheetGlobLines.appendRow();
            sheet[0] = intText(2 * row + end);
            sheet[1] = line.m_name;
            sheet[1].appendFormat("_%d", end);
        }
        ++row;
    }
    refreshGlobLineRows();
}

// pipeName carries the text of a choice just made; null means that the cell in column 8 decides.
// The pipe found moves both ends, which are written to the grid, the sheet and the line itself.
void SetAlignTab::fillGlobLineRow(int row, CpPosGlobLines& line, const char* pipeName) {
    if (!m_finSegment)
        return;
    const AiPoint3D ideal1 = line.idealPosWithPrecamber(0);
    const AiPoint3D ideal2 = line.idealPosWithPrecamber(1);
    AiPoint3D p1 = toMouldFrame(cpGlobalToLocal(ideal1, m_segCopy.m_sysCastSO));
    AiPoint3D p2 = toMouldFrame(cpGlobalToLocal(ideal2, m_segCopy.m_sysCastSO));
    line.m_pipeName = pipeName ? AIString(pipeName) : cyCellText(m_globLineTable, row, 8);
    const CYGuidePipe* pipe = findGuidePipe(m_cumulData->m_castYard, line.m_pipeName);
    // p1 and p2 are input and output at once: the table shows the extended ends in the mould
    // frame.
    extendLineByGuidePipe(p1, p2, p1, p2, pipe);
    // The same extension in global coordinates is kept in the line, and commitToSegment stores it
    // with the list.
    extendLineByGuidePipe(line.m_pipeIdeal1, line.m_pipeIdeal2, ideal1, ideal2, pipe);
    AIString scratch;
    writeGridVec3Digits(m_globLineTable, row, 2, cyVecToUnits(p1, m_settings->TypeOfUnits), m_settings->NumberOfDigits,
                        scratch);
    writeGridVec3Digits(m_globLineTable, row, 5, cyVecToUnits(p2, m_settings->TypeOfUnits), m_settings->NumberOfDigits,
                        scratch);
    // If the sheet has no rows for this line yet, the grid and the line are up to date and just
    // the sheet part is left out.
    AIString* first = m_sheetGlobLines.rowAt(2 * row);
    AIString* second = m_sheetGlobLines.rowAt(2 * row + 1);
    if (!first || !second)
        return;
    AIString xyz1[3], xyz2[3];
    unitTexts(p1, xyz1);
    unitTexts(p2, xyz2);
    first[2] = pipe ? pipe->m_name : AIString();
    second[2] = first[2];
    for (int k = 0; k < 3; ++k) {
        first[3 + k] = xyz1[k];
        second[3 + k] = xyz2[k];
    }
}

void SetAlignTab::refreshGlobLineRows() {
    if (!m_finSegment)
        return;
    int row = 0;
    for (CpPosGlobLines& line : m_globLines) {
        // The list may be longer than the grid while the grid has not been filled anew; the
        // surplus lines are left alone.
        if (row >= m_globLineTable->GetNumberRows())
            break;
        fillGlobLineRow(row++, line, nullptr);
    }
}

void SetAlignTab::fillTargLineTable() {
    if (!m_finSegment)
        return;
    m_targLineTable->setSize(m_targLines.count(), -1, false);
    if (m_targLines.isEmpty()) {
        showSection(Section_TargLines, false);
        return;
    }
    const AIStringList choices = pipeChoices(kNoTargPipe);
    m_targLineTable->setPipeChoices(choices);
    m_sheetTargLines.reset(kSheetColumns);
    showSection(Section_TargLines, true);
    int row = 0;
    for (CpPosTargLines& line : m_targLines) {
        cySetCellText(m_targLineTable, row, 0, intText(m_segCopy.m_segIndex).text());
        cySetCellText(m_targLineTable, row, 1, line.m_name.text());
        // The pipe is in column 2 here, not in column 8 as for the global lines;
        // gridComboCellTextChanged and the recording rely on these positions.
        cySetCellText(m_targLineTable, row, 2, choices.find(line.m_pipeName) ? line.m_pipeName.text() : kNoTargPipe);
        // Index 0 is the point set out, index 1 the end of the pipe: grid row 0 gives sheet rows
        // numbered 1 (_SO) and 2 (_Targ).
        const char* suffixes[2] = {"_SO", "_Targ"};
        for (int k = 0; k < 2; ++k) {
            AIString* sheet = m_sheetTargLines.appendRow();
            sheet[0] = intText(2 * row + k + 1);
            sheet[1] = line.m_name;
            sheet[1].append(suffixes[k]);
        }
        ++row;
    }
    refreshTargLineRows();
}

// The target lies on the line's direction at the pipe's length from the set-out point. Without a
// pipe there is no target and its cells read "void".
void SetAlignTab::fillTargLineRow(int row, CpPosTargLines& line, const char* pipeName) {
    if (!m_finSegment)
        return;
    line.m_pipeName = pipeName ? AIString(pipeName) : cyCellText(m_targLineTable, row, 2);
    const CYGuidePipe* pipe = findGuidePipe(m_cumulData->m_castYard, line.m_pipeName);
    const CPLocSystem3D& so = m_segCopy.m_sysCastSO;
    AiPoint3D target;
    if (pipe) {
        const AiPoint3D g = cpLocalToGlobal(line.m_posIdeal1PC, so);
        // The precamber is taken off the start, so the direction runs between two points without
        // it. From (0, 0, 0) to (0, 3, 4) the normalized direction is (0, 0.6, 0.8).
        AiPoint3D d = cpVecSub(line.m_posIdeal2, cpVecSub(g, line.m_precamber1));
        cpVecNormalize(d);
        m_finSegment->mapPointBetweenJointFrames(d);
        // The pipe starts at the point with precamber: with the direction (0, 0.6, 0.8) as the
        // mapped one, a length of 0.5 adds (0, 0.3, 0.4).
        target = cpGlobalToLocal(cpVecAddScaled(g, d, pipe->m_len1), so);
        // Without a pipe the former value stays in the line, so a reader has to check for a pipe
        // first, as writeTargetLineRows does.
        line.m_pipeIdeal1 = target;
    }
    AIString soTexts[3], targTexts[3];
    displayTexts(line.m_posIdeal1PC, soTexts);
    if (pipe)
        displayTexts(target, targTexts);
    else
        for (AIString& text : targTexts)
            text = "void";
    for (int k = 0; k < 3; ++k) {
        cySetCellText(m_targLineTable, row, 3 + k, soTexts[k].text());
        cySetCellText(m_targLineTable, row, 6 + k, targTexts[k].text());
    }
    AIString* first = m_sheetTargLines.rowAt(2 * row);
    AIString* second = m_sheetTargLines.rowAt(2 * row + 1);
    if (!first || !second)
        return;
    // The pipe is named on the target's row; the first row is the set-out point, which does not
    // depend on it.
    second[2] = pipe ? pipe->m_name : AIString();
    for (int k = 0; k < 3; ++k) {
        first[3 + k] = soTexts[k];
        second[3 + k] = targTexts[k];
    }
}

void SetAlignTab::refreshTargLineRows() {
    if (!m_finSegment)
        return;
    int row = 0;
    for (CpPosTargLines& line : m_targLines) {
        if (row >= m_targLineTable->GetNumberRows())
            break;
        fillTargLineRow(row++, line, nullptr);
    }
}

// Reacts to the pipe column of either grid and recomputes that one row. The new text is handed on
// directly instead of being read from the cell.
void SetAlignTab::gridComboCellTextChanged(const char* gridName, int row, int col, const wxString& text) {
    if (!m_finSegment || !gridName)
        return;
    const AIString pipe = toAIString(text);
    if (std::strcmp(gridName, kGlobLineGrid) == 0 && col == 8) {
        if (CpPosGlobLines* line = itemAt(m_globLines, row))
            fillGlobLineRow(row, *line, pipe.text());
    } else if (std::strcmp(gridName, kTargLineGrid) == 0 && col == 2) {
        if (CpPosTargLines* line = itemAt(m_targLines, row))
            fillTargLineRow(row, *line, pipe.text());
    }
}

// No row is known here, so the whole table is recomputed with the pipe names its cells hold.
void SetAlignTab::gridChanged(const char* gridName) {
    if (!m_finSegment || !gridName)
        return;
    if (std::strcmp(gridName, kGlobLineGrid) == 0)
        refreshGlobLineRows();
    else if (std::strcmp(gridName, kTargLineGrid) == 0)
        refreshTargLineRows();
}
