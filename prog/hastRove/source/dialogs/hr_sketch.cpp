/*
 * Draws a component's segments as a row of boxes and lets the user pan and zoom them horizontally.
 * Mouse handlers change only the pan offset and the scale, then redraw; draw derives the box
 * metrics from these and the window size, and keeps them for boxLeft and subclasses.
 */
#include "dialogs/hr_sketch.h"

#include <algorithm>
#include <cmath>

#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/menu.h>
#include <wx/settings.h>

#include "ai_popupmenu.h"
#include "ai_remotewindow.h"
#include "ai_wxstring.h"
#include "model/hr_records.h"

namespace {

// Same order and count as the enum L1 to L120 in HrvSketch, which indexes the scaled copies in
// m_len.
const int kDesignLengths[] = {1, 2, 3, 4, 5, 7, 9, 10, 20, 22, 30, 50, 80, 100, 120};
const double kZoomPerNotch = 0.05;
const double kMinDivisor = 1e-10;
const int kFitMenuId = 0;

} // namespace

wxBEGIN_EVENT_TABLE(HrvSketch, wxWindow) EVT_PAINT(HrvSketch::onPaint) EVT_SIZE(HrvSketch::onSize)
    EVT_MOUSE_EVENTS(HrvSketch::onMouse) EVT_MOUSEWHEEL(HrvSketch::onMouseWheel)
        EVT_CONTEXT_MENU(HrvSketch::onContextMenu) EVT_MENU(wxID_ANY, HrvSketch::onMenu) wxEND_EVENT_TABLE()

            double hrSketchZoomScale(double s0, int notches) {
    // Each notch changes the scale by 5 percent of s0: from 1.0, one notch gives 0.95 and minus
    // one gives 1.05. Twenty notches or more in one event give zero or less, which the lower limit
    // catches; the negated test also catches NaN.
    double s1 = (1.0 - kZoomPerNotch * notches) * s0;
    s1 = std::min(s1, HrvSketch::kMaxScale);
    if (!(s1 > HrvSketch::kMinScale))
        s1 = HrvSketch::kMinScale;
    return s1;
}

int hrSketchZoomPan(int x, int pan, double s0, double s1) {
    // Keeps the spot under the mouse in place. With x 100, pan 0 and a scale going from 1 to 0.5,
    // p is 100 - 49.75 + 0.5 = 50.75, so the pan becomes 50.
    const double p = x - (x - (pan + 0.5)) / std::max(s0, kMinDivisor) * s1 + 0.5;
    // Far zooms push the offset beyond int; the boxes are off screen long before the limit.
    return hrClampPan(p);
}

int hrClampPan(double pan) {
    // Limited while still a double, because converting a value outside the int range is undefined.
    const double limit = HrvSketch::kMaxPan;
    return static_cast<int>(std::max(-limit, std::min(limit, pan)));
}

HrvSketch::HrvSketch(wxWindow* parent, AComponent* component, int stageIndex, int minHeight)
    : wxWindow(parent, wxID_ANY), m_component(component), m_stageIndex(stageIndex),
      m_pen(*wxBLACK, 1, wxPENSTYLE_SOLID), m_builtBrush(wxColour(100, 100, 100)),
      m_addedBrush(wxColour(255, 100, 100)), m_spareBrush(wxColour(100, 100, 100)),
      m_outsideBrush(wxColour(200, 200, 200)), m_font(aiScaledFont(parent->GetFont())) {
    SetMinSize(aiScaledSize(-1, minHeight));
    for (int i = 0; i < LCount; ++i)
        m_len[i] = aiScale(kDesignLengths[i]);
}

void HrvSketch::draw(wxDC& target) {
    GetClientSize(&m_clientWidth, &m_clientHeight);
    const int w = m_clientWidth, h = m_clientHeight;
    // A window without usable area is not drawn, and the box metrics keep their previous values.
    if (w <= 1 || h <= 1)
        return;
    wxBitmap bitmap(w, h);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxLIGHT_GREY_BRUSH);
    dc.Clear();
    dc.SetFont(m_font);

    const int n = m_component ? m_component->segmentCount() : 0;
    const int steps = m_component ? static_cast<int>(m_component->BuildSteps.size()) : 0;
    // Defaults for a missing step: the built range n-1 to 0 is empty for two or more segments, and
    // the next range covers everything. With five segments, stage -1 and a first step of 2 to 3,
    // segments 2 and 3 are drawn as added and the rest as outside.
    int curA = n - 1, curB = 0, nextA = 0, nextB = n - 1;
    if (m_stageIndex >= 0 && m_stageIndex < steps) {
        curA = m_component->BuildSteps[m_stageIndex].SegA;
        curB = m_component->BuildSteps[m_stageIndex].SegB;
    }
    if (m_stageIndex + 1 >= 0 && m_stageIndex + 1 < steps) {
        nextA = m_component->BuildSteps[m_stageIndex + 1].SegA;
        nextB = m_component->BuildSteps[m_stageIndex + 1].SegB;
    }

    m_boxTop = h - m_len[L120] + m_len[L20];
    m_boxHeight = m_len[L20];
    // Dividing by n + 1 leaves space beside the boxes and avoids a zero divisor. At width 600,
    // five segments, scale 1 and an L2 of 2, the pitch is 100 and the margin 50, so the row runs
    // from 50 to 550.
    m_boxPitch = static_cast<int>(w * m_scale / (n + 1));
    m_boxMargin = static_cast<int>(static_cast<double>(w) / (m_len[L2] + 2 * n));
    dc.SetPen(m_pen);
    for (int i = 0; i < n; ++i) {
        if (i < nextA || i > nextB)
            dc.SetBrush(m_outsideBrush);
        else if (i < curA || i > curB)
            dc.SetBrush(m_addedBrush);
        else
            dc.SetBrush(m_builtBrush);
        const int x = boxLeft(i);
        dc.DrawRectangle(x, m_boxTop, m_boxPitch - m_len[L3], m_boxHeight);
        // A missing segment loses only its name; its box and number are still drawn.
        if (const HRSegment* seg = m_component->segment(i))
            dc.DrawText(toWxString(seg->Name), x + m_len[L5], m_boxTop - m_boxHeight + m_len[L2]);
        dc.DrawText(wxString::Format("Seg %d", i + 1), x + m_len[L5], m_boxTop + m_len[L2]);
    }
    // Before the copy to the target, so that additions appear together with the boxes.
    drawExtra(dc);
    target.Blit(0, 0, w, h, &dc, 0, 0, wxCOPY);
}

void HrvSketch::redraw() {
    wxClientDC dc(this);
    PrepareDC(dc);
    draw(dc);
}

void HrvSketch::onPaint(wxPaintEvent&) {
    // wxWidgets requires a paint DC in every paint handler, even if draw returns early.
    wxPaintDC dc(this);
    draw(dc);
}

void HrvSketch::onSize(wxSizeEvent& event) {
    Refresh(true);
    event.Skip();
}

void HrvSketch::onMouse(wxMouseEvent& event) {
    SetFocus();
    bool changed = false;
    if (event.LeftIsDown()) {
        // The offset moves by the distance since the previous mouse event. m_lastX is updated
        // below without a pressed button too, so a new drag does not jump from where the last one
        // ended.
        m_panOffset = hrClampPan(static_cast<double>(m_panOffset) + (event.GetX() - m_lastX));
        changed = true;
    }
    m_lastX = event.GetX();
    m_lastY = event.GetY();
    if (event.LeftDown())
        SetCursor(wxCursor(wxCURSOR_HAND));
    else if (event.Leaving() || event.LeftUp())
        SetCursor(wxCursor(wxCURSOR_ARROW));
    event.Skip();
    if (changed)
        redraw();
}

void HrvSketch::onMouseWheel(wxMouseEvent& event) {
    const int delta = event.GetWheelDelta();
    // Whole notches only: a rotation of 60 with a delta of 120 gives 0 and changes nothing.
    const int notches = delta ? event.GetWheelRotation() / delta : 0;
    if (!notches)
        return;
    // The pan calculation needs the scale before and after the turn.
    const double s0 = m_scale;
    m_scale = hrSketchZoomScale(s0, notches);
    m_panOffset = hrSketchZoomPan(event.GetX(), m_panOffset, s0, m_scale);
    redraw();
}

void HrvSketch::onContextMenu(wxContextMenuEvent&) {
    SetFocus();
    wxMenu menu;
    menu.Append(kFitMenuId, _("Fit"));
    popupAiMenu(this, menu);
}

void HrvSketch::onMenu(wxCommandEvent& event) {
    // The event table sends every menu id here, so others are filtered out. Fit restores the
    // opening view.
    if (event.GetId() != kFitMenuId)
        return;
    m_panOffset = 0;
    m_scale = 1.0;
    redraw();
}
