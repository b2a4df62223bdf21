// What the control area shows of the display: the info grid (per component its base and compare state) and the
// two small "Base" / "Compare" pictures beside the geometry-set choices, coloured when their side is the live one.
#ifndef HASTROVE_FRAME_HR_INFOGRID_H
#define HASTROVE_FRAME_HR_INFOGRID_H

#include "ai_grid.h"
#include "ai_string.h"

#include <wx/font.h>
#include <wx/pen.h>
#include <wx/window.h>

class AIStringList;
class wxDC;

// The tag of a head line (a component's name) in the info grid's lines.
const int kHRInfoHeadLine = 1;

// "Component", "Geometry", "Stage", "Day"; not editable, no row labels.
class AiInfoGrid : public AiGrid {
public:
    AiInfoGrid(wxWindow* parent, AiRemoteWindowBase* owner);

    // One row per line, split at tabs into the four columns; head lines bold. Every rowsPerGroup-th row from the
    // first is shaded.
    void fill(const AIStringList& lines, int rowsPerGroup);
    // The table shows whole in the grid's width: "Component" takes what the other three columns leave, down to its
    // least width; in a narrower grid the table scrolls.
    void fitColumns();

    // "Component"'s least width, in design pixels.
    static const int kLeastComponentWidth = 60;
};

class BaseCompareTxt : public wxWindow {
public:
    // kind 0 base, 1 compare.
    BaseCompareTxt(wxWindow* parent, int kind, const wxFont& font);

    void setCompareActive(bool active) { m_compareActive = active; }
    // Live: the base while compare is off, the compare while it is on.
    bool isLive() const { return (m_kind == 0) != m_compareActive; }
    void draw(wxDC& dc);
    // Draws at once on a client device context.
    void redrawNow();

private:
    void onPaint(wxPaintEvent& event);

    int m_kind;
    bool m_compareActive = true;
    wxFont m_font;
    wxPen m_grey;
    wxPen m_red;
    wxPen m_green;
    wxPen m_blue;

    wxDECLARE_EVENT_TABLE();
};

// label, a tab, the state's geometry set, and for a staged set a tab, the stage, a tab and the day.
void appendStateInfoLine(AIString& text, const char* label, const char* stateName);
// What each geometry set means, for the "?" button.
void appendGeomSetInfoText(AIString& text);

#endif
