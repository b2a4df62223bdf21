#include "gui_contrast.h"

#include "ai_colour.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/grid.h>
#include <wx/radiobut.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>

#include <algorithm>
#include <sstream>
#include <string>

namespace guiTest {

namespace {

std::string colourText(const wxColour& c) {
    return c.GetAsString(wxC2S_HTML_SYNTAX).ToStdString();
}

// What the window is called in a failure: its class, name and label.
std::string describe(const wxWindow* window) {
    std::string text = window->GetClassInfo() ? wxString(window->GetClassInfo()->GetClassName()).ToStdString() : "";
    text += " '" + window->GetName().ToStdString() + "'";
    const wxString label = window->GetLabel();
    if (!label.empty())
        text += " \"" + label.Left(40).ToStdString() + "\"";
    return text;
}

// The texts drawn straight on the background of the window they lie in.
bool drawsOnParent(const wxWindow* window) {
    return dynamic_cast<const wxStaticText*>(window) || dynamic_cast<const wxCheckBox*>(window) ||
           dynamic_cast<const wxRadioButton*>(window) || dynamic_cast<const wxStaticBox*>(window) ||
           dynamic_cast<const wxStatusBar*>(window);
}

// The texts that paint a background of their own.
bool paintsOwnBackground(const wxWindow* window) {
    return dynamic_cast<const wxTextCtrl*>(window) || dynamic_cast<const wxButton*>(window);
}

// The fixed background the text lies on: its own, or for a text drawn on its parent the nearest fixed one around
// it inside the top-level window; invalid when the theme's background shows.
wxColour fixedBackgroundOf(const wxWindow* window) {
    if (window->UseBgCol())
        return window->GetBackgroundColour();
    if (!drawsOnParent(window))
        return wxColour();
    for (const wxWindow* outer = window->GetParent(); outer; outer = outer->GetParent()) {
        if (outer->UseBgCol())
            return outer->GetBackgroundColour();
        if (outer->IsTopLevel())
            break;
    }
    return wxColour();
}

void checkPair(std::ostringstream& out, int& failures, const std::string& what, const wxColour& text,
               const wxColour& background) {
    if (!text.IsOk() || !background.IsOk())
        return;
    const double ratio = aiContrastRatio(text, background);
    if (ratio >= kLeastTextContrast)
        return;
    if (++failures <= 40)
        out << "\n  " << what << ": text " << colourText(text) << " on " << colourText(background) << " (" << ratio
            << ":1)";
}

void checkGrid(std::ostringstream& out, int& failures, wxGrid* grid, int gridRows) {
    const std::string name = describe(grid);
    checkPair(out, failures, name + " labels", grid->GetLabelTextColour(), grid->GetLabelBackgroundColour());
    const int rows = std::min(grid->GetNumberRows(), gridRows);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < grid->GetNumberCols(); ++c)
            checkPair(out, failures,
                      name + " cell " + std::to_string(r) + "," + std::to_string(c) + " \"" +
                          grid->GetCellValue(r, c).Left(20).ToStdString() + "\"",
                      grid->GetCellTextColour(r, c), grid->GetCellBackgroundColour(r, c));
}

// Items of a fixed text colour against the tree's background, fixed or the theme's.
void checkTreeItems(std::ostringstream& out, int& failures, wxTreeCtrl* tree, const wxTreeItemId& item) {
    if (!item.IsOk())
        return;
    checkPair(out, failures, describe(tree) + " item \"" + tree->GetItemText(item).ToStdString() + "\"",
              tree->GetItemTextColour(item), tree->GetBackgroundColour());
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = tree->GetFirstChild(item, cookie); child.IsOk(); child = tree->GetNextChild(item, cookie))
        checkTreeItems(out, failures, tree, child);
}

void checkWindow(std::ostringstream& out, int& failures, wxWindow* window, int gridRows) {
    if (auto* grid = dynamic_cast<wxGrid*>(window)) {
        checkGrid(out, failures, grid, gridRows);
        return;
    }
    if (auto* tree = dynamic_cast<wxTreeCtrl*>(window))
        checkTreeItems(out, failures, tree, tree->GetRootItem());
    if (drawsOnParent(window) || paintsOwnBackground(window)) {
        wxColour background = fixedBackgroundOf(window);
        // A text of a fixed colour (a red warning) on the theme's background: that background as the theme shows it.
        if (!background.IsOk() && drawsOnParent(window) && window->UseForegroundColour() && window->GetParent())
            background = window->GetParent()->GetBackgroundColour();
        checkPair(out, failures, describe(window), window->GetForegroundColour(), background);
    }
    for (wxWindow* child : window->GetChildren())
        if (!child->IsTopLevel())
            checkWindow(out, failures, child, gridRows);
}

} // namespace

::testing::AssertionResult textsContrastWithFixedBackgrounds(wxWindow* window, int gridRows) {
    std::ostringstream out;
    int failures = 0;
    checkWindow(out, failures, window, gridRows);
    if (failures == 0)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << failures << " texts of too little contrast (at least " << kLeastTextContrast
                                         << ":1) in " << describe(window) << out.str();
}

} // namespace guiTest
