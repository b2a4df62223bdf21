#include "ai_griddialog.h"

#include <algorithm>
#include <map>
#include <optional>
#include <vector>

#include <wx/dcclient.h>

#include "ai_busycursor.h"
#include "ai_displayfit.h"
#include "ai_prompt.h"
#include "ai_wxstring.h"

AiGridDisplayDialog::AiGridDisplayDialog(wxWindow* parent, const wxString& title, const AIStringList* lines,
                                         AiSizePos* record)
    : AiModalSizePosDialog(parent, title, record, AI_DIALOG_OK), m_lines(lines), m_grid(nullptr) {}

int AiGridDisplayDialog::ShowModal() {
    std::optional<AiBusyCursor::Suspender> notBusy;
    if (AiBusyCursor::active())
        notBusy.emplace();
    return AiModalSizePosDialog::ShowModal();
}

namespace {

// The widest a column grows to show its longest text (unscaled pixels).
constexpr int kMaxWidenedColumn = 160;

// Each column at least as wide as its longest text, so that no cell shows cut. Only the longest text of a column
// is measured: a long table costs no text measuring per cell.
void widenColumnsToText(AiGrid* grid, const AIStringList* lines) {
    const int cols = grid->GetNumberCols();
    std::vector<wxString> longest(static_cast<size_t>(cols));
    std::vector<bool> bold(static_cast<size_t>(cols), false);
    for (AIStringListItem* item = lines->first(); item; item = item->next) {
        AIString token;
        int pos = 0;
        for (int col = 0; col < cols && item->text.nextToken(token, pos, '\t'); col++) {
            const wxString text = toWxString(token);
            token.clear();
            if (text.length() <= longest[static_cast<size_t>(col)].length())
                continue;
            longest[static_cast<size_t>(col)] = text;
            bold[static_cast<size_t>(col)] = item->tag >= 0;
        }
    }
    wxClientDC dc(grid->GetGridWindow());
    const wxFont font = grid->GetDefaultCellFont();
    for (int col = 0; col < cols; col++) {
        if (longest[static_cast<size_t>(col)].empty())
            continue;
        dc.SetFont(bold[static_cast<size_t>(col)] ? font.Bold() : font);
        wxCoord width = 0, height = 0;
        dc.GetMultiLineTextExtent(longest[static_cast<size_t>(col)], &width, &height);
        // The cell's margins on both sides; for a very long text a column grows only to a part of the screen, so
        // that a table with a few long texts still shows all its columns.
        const int widest = aiScale(kMaxWidenedColumn);
        grid->SetColSize(col, std::max(grid->GetColSize(col), std::min(width + aiScale(8), widest)));
    }
}

} // namespace

void AiGridDisplayDialog::createControls(wxSizer* mainSizer) {
    if (!m_lines)
        return;
    m_grid = new AiGrid(this, static_cast<AiRemoteWindowBase*>(nullptr), -1, 0, 0, "unnamed");
    fillAiGridFromLines(this, m_grid, m_lines);
    widenColumnsToText(m_grid, m_lines);
    mainSizer->Add(m_grid, 100, wxEXPAND | wxALL, 2);
    if (m_sizePos && m_sizePos->x == -1 && m_sizePos->y == -1) {
        // Never placed yet: the first opening is large enough for the columns and rows, as far as the screen
        // allows; afterwards the user's size holds.
        const wxSize fit = ClientToWindowSize(m_grid->GetBestSize() + wxSize(4, 4 + aiDialogButtonRowHeight()));
        m_size.x = std::max(m_size.x, fit.x);
        m_size.y = std::max(m_size.y, fit.y);
    }
}

void showAiGridDisplayDialog(wxWindow* parent, const wxString& title, const AIStringList* lines, AiSizePos* record) {
    AiSizePos local;
    AiSizePos* sizePos = record ? record : &local;
    if (wxSize(sizePos->width, sizePos->height) == wxDefaultSize) {
        wxSize size = aiScaledSize(300, 300);
        sizePos->width = size.GetWidth();
        sizePos->height = size.GetHeight();
    }
    if (AiPromptScript* script = AiPromptScript::active()) {
        script->take(AiPrompt_TableView, toAIString(title).text(), "");
        return;
    }
    AiGridDisplayDialog dialog(parent, title, lines, sizePos);
    runAiModalDialogCentred(dialog);
}

namespace {

// Rows alike in font, line count and emptiness fit to the same height: wx measures one row of each kind and the
// others take its height, so that fitting costs no text measuring per cell.
struct RowKind {
    bool bold;
    bool empty;
    int lines;
    int height;
};

void fitRowHeights(AiGrid* grid, const AIStringList* lines) {
    const int maxKinds = 16;
    RowKind kinds[maxKinds];
    int kindCount = 0;
    wxArrayInt heights;
    heights.Alloc(static_cast<size_t>(grid->GetNumberRows()));
    int row = 0;
    for (AIStringListItem* item = lines->first(); item; item = item->next, row++) {
        RowKind kind;
        kind.bold = item->tag >= 0;
        kind.empty = true;
        for (int i = 0; i < item->text.getLength(); i++)
            if (item->text.charAt(i) != '\t')
                kind.empty = false;
        // The most lines in one cell of the row.
        kind.lines = 1;
        int cellLines = 1;
        for (int i = 0; i < item->text.getLength(); i++) {
            char ch = item->text.charAt(i);
            if (ch == '\t')
                cellLines = 1;
            else if (ch == '\n')
                kind.lines = std::max(kind.lines, ++cellLines);
        }
        int found = -1;
        for (int k = 0; k < kindCount && found < 0; k++)
            if (kinds[k].bold == kind.bold && kinds[k].empty == kind.empty && kinds[k].lines == kind.lines)
                found = k;
        int height;
        if (found >= 0) {
            height = kinds[found].height;
        } else {
            grid->AutoSizeRow(row, false);
            height = grid->GetRowSize(row);
            if (kindCount < maxKinds) {
                kind.height = height;
                kinds[kindCount++] = kind;
            }
        }
        heights.Add(height);
    }
    // The most common height becomes the default: wx gives each row of another height its own with a walk over the
    // rows below it, which for tens of thousands of rows takes seconds.
    std::map<int, int> counts;
    for (int height : heights)
        ++counts[height];
    int common = grid->GetDefaultRowSize();
    int most = 0;
    for (const auto& count : counts)
        if (count.second > most) {
            common = count.first;
            most = count.second;
        }
    grid->SetRowSizes(wxGridSizesInfo(common, heights));
}

} // namespace

void fillAiGridFromLines(wxWindow* fontSource, AiGrid* grid, const AIStringList* lines) {
    if (!fontSource || !grid || !lines)
        return;
    int rows = 0;
    int tabs = 0;
    int marked = 0;
    for (AIStringListItem* item = lines->first(); item; item = item->next) {
        rows++;
        tabs = std::max(tabs, item->text.countChar('\t'));
        if (item->tag >= 0)
            marked++;
    }
    AiGrid::setSize(grid, rows, tabs + 1, false);
    setupAiGridReadOnly(grid);

    wxGridUpdateLocker lock(grid);
    wxFont normal;
    wxFont bold;
    if (marked > 0) {
        normal = fontSource->GetFont();
        bold = normal.Bold();
        // Every cell shows the normal font unless its line is tagged; one default instead of one per cell.
        grid->SetDefaultCellFont(normal);
    }
    int row = 0;
    for (AIStringListItem* item = lines->first(); item; item = item->next, row++) {
        if (marked > 0 && item->tag >= 0) {
            wxGridCellAttr* attr = AiGrid::getRowAttr(grid, row);
            attr->SetFont(bold);
            grid->SetRowAttr(row, attr);
        } else if (marked > 0 && grid->GetTable()->CanHaveAttributes()) {
            // A row left bold by an earlier filling of the same grid.
            wxGridCellAttr* attr = grid->GetTable()->GetAttr(row, 0, wxGridCellAttr::Row);
            if (attr) {
                attr->SetFont(normal);
                grid->SetRowAttr(row, attr);
            }
        }
        AIString token;
        int pos = 0;
        for (int col = 0; item->text.nextToken(token, pos, '\t'); col++) {
            grid->SetCellValue(row, col, toWxString(token));
            token.clear();
        }
    }
    if (marked > 0)
        fitRowHeights(grid, lines);
}
