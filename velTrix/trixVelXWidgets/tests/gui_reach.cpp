// Whether a window shows each of its controls whole, or scrolls to it with a scroll bar the user sees.
#include "gui_fit.h"

#include "ai_layouthelpers.h"

#include <string>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/grid.h>
#include <wx/listctrl.h>
#include <wx/notebook.h>
#include <wx/radiobut.h>
#include <wx/scrolwin.h>
#include <wx/slider.h>
#include <wx/statbox.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>

namespace guiTest {
namespace {

// Less than this between a scrolled window's size and its client size is a border, not a scroll bar (pixels).
constexpr int kLeastScrollBar = 5;

std::string where(const wxRect& r) {
    return std::to_string(r.width) + "x" + std::to_string(r.height) + " at " + std::to_string(r.x) + "," +
           std::to_string(r.y);
}

std::string nameOf(wxWindow* control) {
    const wxString label = control->GetLabel();
    std::string name = control->GetClassInfo()->GetClassName()
                           ? std::string(wxString(control->GetClassInfo()->GetClassName()).utf8_str())
                           : "window";
    if (!label.empty())
        name += " \"" + std::string(label.utf8_str()) + "\"";
    else if (!control->GetName().empty())
        name += " '" + std::string(control->GetName().utf8_str()) + "'";
    return name;
}

bool isCanvas(wxWindow* window) {
    static wxClassInfo* canvas = wxClassInfo::FindClass("wxGLCanvas");
    return canvas && window->IsKindOf(canvas);
}

// The windows checked as one control: the library's controls (a list or a table as a whole), custom windows that
// take the focus and hold nothing.
bool isControl(wxWindow* window) {
    if (dynamic_cast<wxStatusBar*>(window) || dynamic_cast<wxStaticLine*>(window) ||
        dynamic_cast<wxStaticBox*>(window) || isCanvas(window))
        return false;
    if (dynamic_cast<wxGrid*>(window) || dynamic_cast<wxListCtrl*>(window))
        return true;
    if (auto* text = dynamic_cast<wxStaticText*>(window))
        return !text->GetLabel().empty();
    if (dynamic_cast<wxControl*>(window))
        return true;
    return window->GetChildren().empty() && window->AcceptsFocus();
}

// Whether the control is smaller than the size it needs to show itself.
std::string squeezed(wxWindow* control) {
    const wxSize size = control->GetSize();
    const int line = control->GetCharHeight();
    wxSize least(0, 0);
    // Buttons of the library's row height are lower than GTK would make them, their labels whole; a button a few
    // pixels narrower than GTK's least width loses only inner padding (as vt_layout_check.h counts it).
    if (dynamic_cast<wxButton*>(control))
        least = wxSize(aiWholeWidth(control) - 2, line + 4);
    else if (dynamic_cast<wxCheckBox*>(control) || dynamic_cast<wxRadioButton*>(control) ||
             dynamic_cast<wxChoice*>(control) || dynamic_cast<wxComboBox*>(control))
        least = control->GetBestSize();
    else if (auto* text = dynamic_cast<wxTextCtrl*>(control))
        least = wxSize(2 * line, text->IsMultiLine() ? line : control->GetBestSize().y);
    else if (dynamic_cast<wxSlider*>(control))
        least = wxSize(4 * line, control->GetBestSize().y);
    else if (auto* grid = dynamic_cast<wxGrid*>(control))
        // Its column labels and a whole row; it scrolls to the others.
        least = wxSize(4 * line, (grid->GetColLabelSize() > 0 ? grid->GetColLabelSize() : 0) +
                                     (grid->GetNumberRows() > 0 ? grid->GetRowSize(0) : 0));
    else if (dynamic_cast<wxListCtrl*>(control))
        least = wxSize(4 * line, 2 * line);
    else if (dynamic_cast<wxStaticText*>(control))
        least = wxSize(0, line);
    // A pixel or two less than GTK asks for still draws the whole label.
    if (size.x + 2 >= least.x && size.y + 2 >= least.y)
        return std::string();
    return nameOf(control) + " is " + std::to_string(size.x) + "x" + std::to_string(size.y) + ", needs " +
           std::to_string(least.x) + "x" + std::to_string(least.y);
}

// Whether the window scrolls its content along the orientation, with a scroll bar that takes room beside it.
bool scrollsVisibly(wxWindow* window, int orient) {
    if (!dynamic_cast<wxScrollHelperBase*>(window) || !window->HasScrollbar(orient))
        return false;
    const wxSize outer = window->GetSize(), client = window->GetClientSize();
    return orient == wxHORIZONTAL ? outer.y - client.y >= kLeastScrollBar : outer.x - client.x >= kLeastScrollBar;
}

// Where the window lies in its parent's client area: as the toolkit placed it (a notebook's page below its tabs),
// but in a top-level window as the layout placed it (a window manager's frame moves the client area on the screen,
// not the controls in it).
wxPoint placeInParent(wxWindow* window) {
    wxWindow* parent = window->GetParent();
    if (parent->IsTopLevel())
        return window->GetPosition();
    return window->GetScreenPosition() - parent->ClientToScreen(wxPoint(0, 0));
}

// Whether the control can be seen: whole inside each window around it, or inside the content of one that scrolls
// to it; then that window's own view counts further out.
std::string cut(wxWindow* control, wxWindow* top) {
    wxRect rect(placeInParent(control), control->GetSize());
    for (wxWindow* outer = control->GetParent(); outer; outer = outer->GetParent()) {
        const wxRect visible(wxPoint(0, 0), outer->GetClientSize());
        if (!visible.Contains(rect)) {
            const bool across = rect.x < visible.x || rect.GetRight() > visible.GetRight();
            const bool down = rect.y < visible.y || rect.GetBottom() > visible.GetBottom();
            wxRect content = visible;
            if (auto* scrolled = dynamic_cast<wxScrollHelperBase*>(outer))
                content = wxRect(-scrolled->CalcUnscrolledPosition(wxPoint(0, 0)), outer->GetVirtualSize());
            if ((across && !scrollsVisibly(outer, wxHORIZONTAL)) || (down && !scrollsVisibly(outer, wxVERTICAL)) ||
                !content.Contains(rect))
                return nameOf(control) + " at " + where(control->GetScreenRect()) + " is cut off by " + nameOf(outer) +
                       "'s view " + where(wxRect(outer->ClientToScreen(wxPoint(0, 0)), visible.GetSize())) +
                       (across || down ? ", which shows no scroll bar to it" : "");
            rect = visible;
        }
        if (outer == top || outer->IsTopLevel())
            break;
        rect.Offset(placeInParent(outer));
    }
    return std::string();
}

void collect(wxWindow* window, wxWindow* top, std::vector<std::string>& faults) {
    for (wxWindow* child : window->GetChildren()) {
        if (child->IsTopLevel() || !child->IsShown())
            continue;
        if (isControl(child)) {
            for (const std::string& fault : {squeezed(child), cut(child, top)})
                if (!fault.empty())
                    faults.push_back(fault);
            if (!dynamic_cast<wxNotebook*>(child))
                continue;
        }
        collect(child, top, faults);
    }
}

} // namespace

::testing::AssertionResult showsEveryControl(wxWindow* window) {
    std::vector<std::string> faults;
    collect(window, window, faults);
    if (faults.empty())
        return ::testing::AssertionSuccess();
    ::testing::AssertionResult result = ::testing::AssertionFailure();
    result << faults.size() << " controls of \"" << window->GetLabel().utf8_str() << "\" not shown whole:";
    for (const std::string& fault : faults)
        result << "\n  " << fault;
    return result;
}

} // namespace guiTest
