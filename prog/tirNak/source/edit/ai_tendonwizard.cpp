/*
 * Lets the user pick tendon points on a zoomable strip of segment faces and writes the chosen
 * names back to a tendon. tnBuildTendonFaces flattens the sketch into one vector of faces, two per
 * sub-segment, which the strip, the face dialog and the wizard's grid then share. The strip walks
 * the sketch in the same order, so vector and sketch must stay in step, and its drawing also sets
 * the boxes used for mouse hits. A click opens the face dialog, which changes the face entry in
 * place; the strip then tells its owner, and the wizard refills the grid. The tendon itself
 * changes only when the wizard is accepted, from the names in the grid's first column.
 */
#include "edit/ai_tendonwizard.h"

#include "ai_checkedint.h"
#include "ai_grid.h"
#include "ai_layouthelpers.h"
#include "ai_msgdialog.h"
#include "ai_valuectrls.h"
#include "ai_wxstring.h"
#include "bridge/tn_tendon.h"
#include "edit/ai_tendonwidget.h"
#include "model/sketch3d.h"

#include <wx/button.h>
#include <wx/dcbuffer.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/grid.h>
#include <wx/sizer.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace {

// Used by the clear button of both dialogs; each tests for it in its own onOtherButton.
const int kClearId = 13724;
// The name the strip sends through paramChanged after a face was edited; the wizard refills its
// grid on it.
const char* const kSetGridName = "TdSketUpdate_SetGrid";
const char* const kTpName = "Tp_Name";
const char* const kGenName = "Gen_Name";
const int kTpIndex = 4; // face point lists: TP points
// Lowest and highest zoom of the strip.
const double kMinZoom = 10.0;
const double kMaxZoom = 100.0;

// A pixel column of the strip: far off the window it is held where the offsets added to it cannot overflow.
int pixel(double x) {
    return aiClampToInt(x, INT_MIN / 2, INT_MAX / 2);
}

// Text without a slash comes back unchanged, so a second call on a short name does no harm.
std::string cutBeforeLastSlash(const std::string& s) {
    const size_t pos = s.rfind('/');
    return pos == std::string::npos ? s : s.substr(0, pos);
}

// "SB" followed by an integer, as a number scan reads it.
bool startsWithBlockNumber(const std::string& s) {
    // Text shorter than two characters, even empty, simply compares unequal here.
    if (s.compare(0, 2, "SB") != 0)
        return false;
    size_t i = 2;
    // One sign may stand before the digits: "SB12" and "SB-3" pass, "SB_3" and "SB" do not.
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        i++;
    return i < s.size() && s[i] >= '0' && s[i] <= '9';
}

wxString faceText(int number) {
    return wxString::Format("%d", number);
}

} // namespace

// Drops the last two slash parts, then a leading block number with its underscore. "SB12_T3/a/b"
// becomes "SB12_T3" and then "T3". The underscore must lie within the first eight characters:
// "SB123456_T3" has it at index 8 and stays whole.
AIString tnTendonPointShortName(const AIString& name) {
    std::string s = cutBeforeLastSlash(cutBeforeLastSlash(name.text()));
    const size_t underscore = s.find('_');
    if (startsWithBlockNumber(s) && underscore != std::string::npos && underscore < 8)
        s.erase(0, underscore + 1);
    return AIString(s.c_str());
}

// Fills the face vector in the order group, segment, sub-segment, start before end, and marks the
// faces that hold a point of the tendon. A first pass counts the faces, a second fills them. In
// mode 1 the tendon's names are expected with their group in front, so equal point names in two
// groups stay apart.
void tnBuildTendonFaces(std::vector<TendonFaceEntry>* faces, AIStringList* invalidNames, const BridgeSketch3D& sketch,
                        int mode, const AiTendon& tendon) {
    // The tendon's names through an index: a sketch has thousands of faces.
    std::unordered_set<std::string> wanted;
    for (int i = 0; i < tendon.m_count; i++)
        wanted.insert(tendon.m_points[i].m_name.text());
    // A negative sub-segment count adds nothing here and gives no turn of the loop below, so both
    // passes agree on the number of entries. Segments with 1, 2 and 1 sub-segments give 8 entries.
    size_t count = 0;
    for (int g = 0; g < sketch.m_maxSegGroup; g++) {
        const SegGroupSketch3D& group = sketch.m_segGroupSketches[g];
        for (int k = 0; k < group.m_maxSegment; k++)
            count += 2 * static_cast<size_t>(std::max(group.m_segmentSketches[k].m_countSubSegs, 0));
    }
    // The full size is set before filling, so the vector does not grow while entry references are
    // in use; entries of an earlier call are replaced.
    faces->assign(count, TendonFaceEntry());
    std::unordered_set<std::string> matched;
    size_t f = 0;
    for (int g = 0; g < sketch.m_maxSegGroup; g++) {
        const SegGroupSketch3D& group = sketch.m_segGroupSketches[g];
        for (int k = 0; k < group.m_maxSegment; k++) {
            const SegmentSketch3D& segment = group.m_segmentSketches[k];
            for (int d = 0; d < segment.m_countSubSegs; d++) {
                // The running index moves with the face, so sub-segment number j of the whole
                // sketch owns entries 2j (start) and 2j + 1 (end). The strip's drawing relies on
                // these pairs.
                for (int face = 0; face < 2; face++, f++) {
                    TendonFaceEntry& entry = (*faces)[f];
                    for (const AiNamedPoint3D& point : segment.m_subSegs[d].m_facePoints[face][kTpIndex]) {
                        AIString full;
                        // Group "G1" and point "SB1_T/a/b" give "G1|SB1_T/a/b". The short name
                        // below is taken from the bare point name, because the block number is
                        // looked for at the very start of the text.
                        if (mode == 1) {
                            full = group.m_name;
                            full.append("|");
                        }
                        full.append(point.m_name);
                        AIString shortName = tnTendonPointShortName(point.m_name);
                        if (wanted.count(full.text())) {
                            entry.m_tp = shortName;
                            entry.m_entireName = full;
                            matched.insert(full.text());
                        }
                        // Points the tendon does not use are collected too: they are the choices
                        // the face dialog offers.
                        entry.m_candidates.emplace_back(shortName, full);
                    }
                    // The indices are kept from zero; the grid and the face dialog add one for
                    // display.
                    entry.m_group = g;
                    entry.m_segment = k;
                    entry.m_sub = d;
                    entry.m_position = face;
                }
            }
        }
    }
    // What remains are tendon names that no face offered, in the tendon's order. With an empty
    // sketch that is every name of the tendon.
    invalidNames->clear();
    for (int i = 0; i < tendon.m_count; i++)
        if (!matched.count(tendon.m_points[i].m_name.text()))
            invalidNames->append(tendon.m_points[i].m_name, -1);
}

// Gives the tendon exactly these names in this order, and each name that was there before keeps
// its point data. Old points A, B, C with names C, X, A become C's data, a default point named X,
// and A's data.
void tnTendonTakePointNames(AiTendon* tendon, const std::vector<AIString>& names) {
    // The rows are overwritten one after another, so the old data must be read from a copy;
    // otherwise a reordered point could be lost before its turn.
    const AiTendon old(*tendon);
    std::unordered_map<std::string, int> firstOf;
    // Running backwards lets the lowest index overwrite the others, so a name used twice stands
    // for its first point.
    for (int i = old.m_count - 1; i >= 0; i--)
        firstOf[old.m_points[i].m_name.text()] = i;
    tendon->resizePoints(static_cast<int>(names.size()));
    for (size_t r = 0; r < names.size(); r++) {
        auto it = firstOf.find(names[r].text());
        // Same count keeps the old points: a name that is new must not inherit another point's data.
        tendon->m_points[r] = it != firstOf.end() ? old.m_points[it->second] : AiTendonPt();
        tendon->m_points[r].m_name = names[r];
    }
}

// Pixel width of one sub-segment, blended between two limits. With 5 units and 600 pixels, zoom 10
// gives 600 / 6 = 100, so the strip fits with one unit to spare; zoom 100 gives 600 / 3 = 200, so
// three units fill the window; zoom 55 lies halfway at 150. Fewer than one unit counts as one,
// which keeps the divisors above zero.
double tnWizardPixelsPerUnit(double zoom, int units, int width) {
    const double t = (zoom - kMinZoom) / (kMaxZoom - kMinZoom);
    const int n = std::max(units, 1);
    return ((1.0 - t) / (n + 1) + t / std::min(n, 3)) * width;
}

// The offset is the strip's left end in units from the window's left edge. It is held so that the
// middle of the window never lies beyond either end of the strip. With 600 pixels, 100 pixels per
// unit and 5 units, half the window is 3 units and the offset stays within -2 to 3. Without a
// usable width or scale it is returned as it came.
double tnWizardClampOffset(double offset, double ppu, int width, int units) {
    if (width <= 0 || !(ppu > 0.0))
        return offset;
    const double h = width * 0.5 / ppu;
    return std::max(std::min(offset, h), h - units);
}

// ---- the strip ----

// clang-format off
wxBEGIN_EVENT_TABLE(TendonWizardSketch, wxWindow)
    EVT_PAINT(TendonWizardSketch::OnPaint)
    EVT_SIZE(TendonWizardSketch::OnSize)
    EVT_MOUSEWHEEL(TendonWizardSketch::OnWheel)
    EVT_LEFT_DOWN(TendonWizardSketch::OnMouse)
    EVT_LEFT_UP(TendonWizardSketch::OnMouse)
    EVT_MOTION(TendonWizardSketch::OnMouse)
    EVT_LEAVE_WINDOW(TendonWizardSketch::OnMouse)
    EVT_ENTER_WINDOW(TendonWizardSketch::OnMouse)
wxEND_EVENT_TABLE()
    // clang-format on

    TendonWizardSketch::TendonWizardSketch(wxWindow* parent, AiRemoteWindowBase* owner, const BridgeSketch3D* sketch,
                                           std::vector<TendonFaceEntry>* faces, int mode)
    : wxWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxFULL_REPAINT_ON_RESIZE), m_sketch(sketch),
      m_faces(faces), m_hovered(-1), m_owner(owner), m_mode(mode), m_zoom(kMinZoom), m_offset(0.5), m_ppu(1.0),
      m_units(std::max(1, static_cast<int>(faces->size() / 2))), m_hover(false), m_dragging(false),
      m_thin(*wxBLACK, 1, wxPENSTYLE_SOLID), m_thick(*wxBLACK, 3, wxPENSTYLE_SOLID),
      m_dashed(*wxBLACK, 1, wxPENSTYLE_LONG_DASH), m_faceEmpty(wxColour(130, 160, 170), 6, wxPENSTYLE_SOLID),
      m_faceWithPoint(wxColour(210, 110, 110), 6, wxPENSTYLE_SOLID) {
    // The buffered paint DC in OnPaint needs this style; draw() clears the whole area itself.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetMinSize(wxSize(-1, 120));
}

// The zoom is limited at once, the offset only by the next draw, since its range depends on the
// window width.
void TendonWizardSketch::setZoomAndOffset(double zoom, double offset) {
    m_zoom = std::min(std::max(zoom, kMinZoom), kMaxZoom);
    m_offset = offset;
    Refresh(false);
}

// Tests the boxes set by the last draw. Below about 26 pixels per unit the two boxes of a
// sub-segment overlap, and the start face wins because it comes first.
int TendonWizardSketch::faceAt(const wxPoint& pos) const {
    for (size_t i = 0; i < m_faces->size(); i++)
        if ((*m_faces)[i].m_hitBox.Contains(pos))
            return static_cast<int>(i);
    return -1;
}

void TendonWizardSketch::OnSize(wxSizeEvent& event) {
    Refresh(false);
    event.Skip();
}

void TendonWizardSketch::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    const wxSize size = GetClientSize();
    draw(dc, size.x, size.y);
}

// Draws the strip and, on the way, renews the scale, the offset and every face's hit box. The face
// index runs along with the loops over groups, segments and sub-segments, so the vector must have
// been built from this same sketch.
void TendonWizardSketch::draw(wxDC& dc, int width, int height) {
    dc.SetBackground(wxBrush(wxColour(211, 211, 211)));
    dc.Clear();
    if (m_faces->empty() || !m_sketch) {
        dc.DrawText("No segments available...", 10, 10);
        dc.DrawText("Probably you need to re-calculate the project...", 10, 30);
        return;
    }
    // The scale comes first because the offset's limits are derived from it. Both are renewed at
    // each draw, as the width may have changed since the last one.
    m_ppu = tnWizardPixelsPerUnit(m_zoom, m_units, width);
    m_offset = tnWizardClampOffset(m_offset, m_ppu, width, m_units);
    const double x0 = m_offset * m_ppu;
    const double x1 = x0 + m_units * m_ppu;
    const int H = height;
    // Tested on the unrounded position. It decides only what is painted; the hit boxes are set for
    // faces outside the window as well.
    auto inside = [width](double x) { return x >= 0 && x <= width; };
    const int visibleStart = pixel(std::max(x0, 0.0));
    const int visibleEnd = pixel(std::min(x1, static_cast<double>(width)));
    dc.SetPen(m_thin);
    if (visibleEnd > visibleStart) {
        dc.DrawLine(visibleStart, 25, visibleEnd, 25);
        dc.DrawLine(visibleStart, H - 35, visibleEnd, H - 35);
    }
    // The position is summed as a double and rounded only for drawing, so rounding errors do not
    // add up along the strip.
    double x = x0;
    size_t f = 0;
    int segCount = 0;
    for (int g = 0; g < m_sketch->m_maxSegGroup; g++) {
        const SegGroupSketch3D& group = m_sketch->m_segGroupSketches[g];
        if (inside(x)) {
            dc.SetPen(m_thick);
            dc.DrawLine(pixel(x), H - 5, pixel(x), 2);
            if (m_mode == 1)
                dc.DrawText(wxString::Format("Group: %s", toWxString(group.m_name)), pixel(x) + 2, 3);
        }
        for (int k = 0; k < group.m_maxSegment; k++, segCount++) {
            const SegmentSketch3D& segment = group.m_segmentSketches[k];
            const int xi = pixel(x);
            // The first segment of a group gets no thin line, as the thick group line already
            // stands there.
            if (k > 0 && inside(x)) {
                dc.SetPen(m_thin);
                dc.DrawLine(xi, H - 5, xi, 25);
            }
            // The label is drawn as soon as any part of the segment is in view. Labels alternate
            // between two rows 13 pixels apart, and the counter runs on across groups, so
            // neighbours do not share a row.
            if (x + m_ppu * segment.m_countSubSegs >= 0 && x <= width)
                dc.DrawText(wxString::Format("Seg %d: %s", k + 1, toWxString(segment.m_name)), xi + 2,
                            H - 33 + 13 * (segCount % 2));
            // The bound amounts to f being inside the vector. As entries come in pairs and f is
            // even here, the end entry taken further down then exists too.
            for (int d = 0; d < segment.m_countSubSegs && f + 1 < m_faces->size() + 1; d++) {
                TendonFaceEntry& start = (*m_faces)[f++];
                int xs = pixel(x);
                if (d > 0 && inside(x)) {
                    dc.SetPen(m_dashed);
                    dc.DrawLine(xs, H - 45, xs, 35);
                }
                // With the sub-segment starting at pixel 100 and 100 pixels per unit, the start
                // box covers 101 to 113 with its bar at 107, and the end box covers 187 to 199
                // with its bar at 193.
                start.m_hitBox = wxRect(wxPoint(xs + 1, 35), wxPoint(xs + 13, H - 45));
                if (inside(x + 7)) {
                    dc.SetPen(start.m_entireName.isBlank() ? m_faceEmpty : m_faceWithPoint);
                    dc.DrawLine(xs + 7, H - 45, xs + 7, 35);
                }
                // Moving on by one unit between the two entries puts the end face at the right
                // edge of the sub-segment, where the next one starts.
                x += m_ppu;
                TendonFaceEntry& end = (*m_faces)[f++];
                xs = pixel(x);
                end.m_hitBox = wxRect(wxPoint(xs - 13, 35), wxPoint(xs - 1, H - 45));
                if (inside(x - 7)) {
                    dc.SetPen(end.m_entireName.isBlank() ? m_faceEmpty : m_faceWithPoint);
                    dc.DrawLine(xs - 7, H - 45, xs - 7, 35);
                }
            }
        }
    }
    if (inside(x)) {
        dc.SetPen(m_thick);
        dc.DrawLine(pixel(x), H - 5, pixel(x), 2);
    }
    // The point names come in a pass of their own, after all lines, and on solid white, so that no
    // line runs through them.
    dc.SetTextBackground(*wxWHITE);
    dc.SetBackgroundMode(wxBRUSHSTYLE_SOLID);
    int labelled = 0;
    for (const TendonFaceEntry& face : *m_faces) {
        if (face.m_entireName.isBlank())
            continue;
        const int cx = face.m_hitBox.x + face.m_hitBox.width / 2;
        const int y = H / 2 - 13 * (labelled % 2);
        // Counted before the visibility test: a name keeps its row while the strip is scrolled.
        labelled++;
        // The 200 pixels leave room for a name that starts left of the window but reaches into it.
        if (cx + 200 < 0 || cx > width)
            continue;
        dc.DrawText(toWxString(face.m_tp), cx - 4, y);
    }
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
}

// A running drag is handled first and returns, so neither the hover state nor the cursor changes
// while the strip moves. Otherwise the hovered face is found first, because it decides whether a
// press edits a face or starts a drag.
void TendonWizardSketch::OnMouse(wxMouseEvent& event) {
    SetFocus();
    const wxPoint pos = event.GetPosition();
    if (m_dragging && event.Dragging()) {
        // The pointer's way is turned into units: 50 pixels at 100 pixels per unit move the strip
        // by 0.5. The next draw limits the result.
        m_offset += (pos.x - m_lastPos.x) / std::max(m_ppu, 1.0);
        m_lastPos = pos;
        Refresh(false);
        event.Skip();
        return;
    }
    if (!event.Leaving()) {
        m_hovered = faceAt(pos);
        const bool hover = m_hovered >= 0;
        // The cursor is set only when the pointer enters or leaves the faces, not at every move.
        if (hover != m_hover) {
            m_hover = hover;
            SetCursor(wxCursor(hover ? wxCURSOR_PENCIL : wxCURSOR_ARROW));
        }
    }
    if (event.LeftDown() && m_hovered >= 0) {
        // Drag and hover are reset before the modal dialog runs. Afterwards no drag is pending,
        // and the next move over a face sets the pencil cursor again.
        m_dragging = false;
        SetCursor(wxCursor(wxCURSOR_ARROW));
        m_hover = false;
        editFace(m_hovered);
    } else if (event.LeftDown()) {
        m_dragging = true;
        SetCursor(wxCursor(wxCURSOR_HAND));
        m_lastPos = pos;
    } else if (event.Leaving() || event.LeftUp()) {
        m_dragging = false;
        SetCursor(wxCursor(wxCURSOR_ARROW));
        m_lastPos = pos;
    }
    event.Skip();
}

// Zooms by whole wheel steps around the pointer. A positive step lowers the zoom by a tenth, from
// 50 to 45, and so shows more of the strip. Turns of less than one step are ignored.
void TendonWizardSketch::OnWheel(wxMouseEvent& event) {
    const int delta = event.GetWheelDelta();
    const int n = delta != 0 ? event.GetWheelRotation() / delta : 0;
    const int width = GetClientSize().x;
    if (n == 0 || width <= 0)
        return;
    const double zoom = std::min(std::max(m_zoom - 0.1 * n * m_zoom, kMinZoom), kMaxZoom);
    const double x = event.GetPosition().x;
    const double before = std::max(tnWizardPixelsPerUnit(m_zoom, m_units, width), 1e-10);
    const double after = std::max(tnWizardPixelsPerUnit(zoom, m_units, width), 1e-10);
    // Keeps the unit under the pointer in place. At pixel 300 with offset 0.5, a change from 100
    // to 150 pixels per unit adds 2 - 3 = -1; the pointer is over unit 2.5 before and after. At a
    // zoom limit both scales are equal and nothing moves.
    m_offset += x / after - x / before;
    m_zoom = zoom;
    Refresh(false);
}

// The dialog works on the entry itself, so the vector must not be resized while it is open.
// Clearing the point ends with the same result code as the one tested here, so the grid is
// refilled in that case too.
void TendonWizardSketch::editFace(int index) {
    if (index < 0 || index >= static_cast<int>(m_faces->size()))
        return;
    SelectTpDialog dialog(this, &(*m_faces)[index]);
    if (runAiSizePosDialog(dialog, dialog, &m_dialogSizePos, true) != 5100)
        return;
    if (m_owner)
        m_owner->paramChanged(kSetGridName);
    Refresh(false);
}

// ---- the face dialog ----

SelectTpDialog::SelectTpDialog(wxWindow* parent, TendonFaceEntry* face)
    : AiModalDialogBase(parent, "Set TendonPoint", AI_DIALOG_OK | AI_DIALOG_CANCEL), m_face(face), m_tpName(face->m_tp),
      m_entireName(face->m_entireName), m_group(face->m_group + 1), m_segment(face->m_segment + 1),
      m_sub(face->m_sub + 1), m_positionText(face->m_position == 0 ? "Start" : "End"),
      m_wasEmpty(face->m_entireName.isBlank()) {}

void SelectTpDialog::createControls(wxSizer* mainSizer) {
    auto row = [this, mainSizer](const char* label, wxWindow* ctrl) {
        wxBoxSizer* line = new wxBoxSizer(wxHORIZONTAL);
        line->Add(createAiStaticText(this, label, AI_DEFAULT_LABEL_WIDTH), 0, wxALL | wxALIGN_CENTER_VERTICAL, 2);
        line->Add(ctrl, 100, wxEXPAND | wxALL, 2);
        mainSizer->Add(line, 0, wxEXPAND);
    };
    auto readOnly = [this](const char* name, const wxString& text) {
        AiLabelCtrl* ctrl = new AiLabelCtrl(this, this, name, false, 150);
        ctrl->setText(toAIString(text));
        return ctrl;
    };
    mainSizer->Add(createAiInfoWindow(this, "Select tendon point!", -1), 0, wxEXPAND | wxALL, 2);
    if (m_face->m_candidates.empty()) {
        mainSizer->Add(createAiInfoWindow(this, "No tendon points available with this face!", -1), 0, wxEXPAND | wxALL,
                       2);
    } else {
        // An empty face starts with its first candidate, so confirming without a further choice
        // sets that point.
        if (m_wasEmpty) {
            m_tpName = m_face->m_candidates.front().first;
            m_entireName = m_face->m_candidates.front().second;
        }
        std::vector<wxString> items;
        for (const auto& candidate : m_face->m_candidates)
            items.push_back(toWxString(candidate.first));
        // The control is bound to the dialog's copy, not to the face, so cancelling leaves the
        // face as it was.
        row("TendonPoint",
            new AiComboBoxCtrl(this, this, static_cast<int>(items.size()), items.data(), kTpName, &m_tpName, 150));
        row("EntireName", new AiLabelCtrl(this, this, kGenName, &m_entireName, false, 150));
    }
    row("Group", readOnly("Group", faceText(m_group)));
    row("Seg", readOnly("Seg", faceText(m_segment)));
    row("CS", readOnly("CS", faceText(m_sub)));
    row("Pos", readOnly("Pos", toWxString(m_positionText)));
    if (!m_wasEmpty) {
        wxButton* clear = new wxButton(this, kClearId, "Clear point");
        clear->SetToolTip("Deletes this point");
        mainSizer->Add(clear, 0, wxALL, 2);
    }
}

// Keeps the entire name in step with the chosen short name, as both are stored together on accept.
// A text that matches no candidate leaves the entire name alone.
void SelectTpDialog::paramChanged(const char* name) {
    if (std::string(name) != kTpName || m_tpName.isEmpty())
        return;
    for (const auto& candidate : m_face->m_candidates)
        if (candidate.first == m_tpName) {
            m_entireName = candidate.second;
            updateCtrls(kGenName);
            return;
        }
}

// Unlike a new choice, a confirmed clear goes into the face at once.
void SelectTpDialog::onOtherButton(wxCommandEvent& event) {
    if (event.GetId() != kClearId)
        return;
    if (!askAiYesNo(this, "Please confirm!", "Are you sure to delete the point on this face?"))
        return;
    m_face->m_tp.clear();
    m_face->m_entireName.clear();
    // Ends without the accept, which would fill the face again.
    rememberAndEnd(5100);
}

// A face without candidates offered no choice and keeps what it has.
bool SelectTpDialog::acceptDialog() {
    if (!m_face->m_candidates.empty()) {
        m_face->m_tp = m_tpName;
        m_face->m_entireName = m_entireName;
    }
    return true;
}

// ---- the wizard ----

EditTendonWizard::EditTendonWizard(wxWindow* parent, AiTendon* tendon, TendonPointSelector* selector)
    : AiModalDialogBase(parent, "Tendon Wizard", AI_DIALOG_OK | AI_DIALOG_CANCEL), m_grid(nullptr), m_sketch(nullptr),
      m_selector(selector), m_tendon(tendon), m_clearButton(nullptr) {}

// The order matters: the strip takes its number of units from the faces when it is constructed, so
// they are built before it, and fillGrid() needs both the grid and the clear button. Without a
// selector or tendon the face list stays empty and the strip shows its notice instead.
void EditTendonWizard::createControls(wxSizer* mainSizer) {
    const BridgeSketch3D* sketch = m_selector ? &m_selector->m_bridgeSketch : nullptr;
    const int mode = m_selector ? m_selector->bridgeMode : 0;
    if (sketch && m_tendon)
        tnBuildTendonFaces(&m_faces, &m_invalidNames, *sketch, mode, *m_tendon);
    mainSizer->Add(createAiInfoWindow(this,
                                      "Tendon point sketch: use mouse button to scroll sketch or to select tendon "
                                      "points and mouse wheel for zooming!",
                                      -1),
                   0, wxEXPAND | wxALL, aiScale(5));
    mainSizer->AddSpacer(aiScale(10));
    m_sketch = new TendonWizardSketch(this, this, sketch, &m_faces, mode);
    mainSizer->Add(m_sketch, 0, wxEXPAND);
    mainSizer->AddSpacer(aiScale(10));
    mainSizer->Add(createAiInfoWindow(this, "Tendonpoint grid: edit by sketch above only", -1), 0, wxEXPAND);
    m_grid = new AiGrid(this, nullptr, wxID_ANY, 0, 6, "tendonGrid");
    setupAiGrid(m_grid, false, false, false);
    // The names are read back from the grid on accept, so its cells must not be changed by hand.
    m_grid->EnableEditing(false);
    static const char* const labels[] = {"Entire Name", "Tp", "Group", "Seg", "Sub", "Pos"};
    static const int widths[] = {120, 80, 50, 50, 50, 50};
    for (int c = 0; c < 6; c++) {
        m_grid->SetColLabelValue(c, labels[c]);
        m_grid->SetColSize(c, aiScale(widths[c]));
    }
    m_grid->SetMinSize(wxSize(-1, 100));
    mainSizer->Add(m_grid, 100, wxEXPAND);
    m_clearButton =
        new wxButton(this, kClearId, "Clear all invalid points", wxDefaultPosition, aiScaledRowSize(-1, -2));
    m_clearButton->SetToolTip("Delete all points that can not be matched");
    mainSizer->Add(m_clearButton, 0, wxALL, aiScale(10));
    fillGrid();
}

// Lists the faces that hold a point, in strip order, then the names without a face. This row order
// becomes the tendon's point order on accept.
void EditTendonWizard::fillGrid() {
    std::vector<const TendonFaceEntry*> chosen;
    for (const TendonFaceEntry& face : m_faces)
        if (!face.m_entireName.isBlank())
            chosen.push_back(&face);
    const int invalid = m_invalidNames.count(-1);
    m_grid->setSize(static_cast<int>(chosen.size()) + invalid, -1, false);
    m_grid->BeginBatch();
    int r = 0;
    const bool bridge = m_selector && m_selector->bridgeMode == 1;
    for (const TendonFaceEntry* face : chosen) {
        m_grid->SetCellValue(r, 0, toWxString(face->m_entireName));
        m_grid->SetCellValue(r, 1, toWxString(face->m_tp));
        m_grid->SetCellValue(r, 2, bridge ? faceText(face->m_group + 1) : wxString());
        m_grid->SetCellValue(r, 3, faceText(face->m_segment + 1));
        m_grid->SetCellValue(r, 4, faceText(face->m_sub + 1));
        m_grid->SetCellValue(r, 5, face->m_position == 0 ? "Start" : "End");
        r++;
    }
    // The name stays in the first column like that of a matched point, so rows not cleared before
    // accepting remain in the tendon with their data.
    for (AIStringListItem* item = m_invalidNames.first(); item; item = item->next, r++) {
        m_grid->SetCellValue(r, 0, toWxString(item->text));
        m_grid->SetCellValue(r, 1, "Point not found in data, Error!");
        for (int c = 2; c < 6; c++)
            m_grid->SetCellValue(r, c, wxString());
    }
    m_grid->EndBatch();
    m_clearButton->Enable(invalid > 0);
}

void EditTendonWizard::paramChanged(const char* name) {
    if (std::string(name) == kSetGridName)
        fillGrid();
}

// Only the wizard's list is emptied; the tendon loses these points when the dialog is accepted.
void EditTendonWizard::onOtherButton(wxCommandEvent& event) {
    if (event.GetId() != kClearId)
        return;
    m_invalidNames.clear();
    fillGrid();
}

// Reads the names from the first column and hands them to the tendon. With fewer than two rows it
// refuses before the tendon is touched.
bool EditTendonWizard::acceptDialog() {
    const int rows = m_grid->GetNumberRows();
    if (rows < 2) {
        showAiMessage(this, "Invalid Tendon", "Tendon must have at least two points to be valid!");
        return false;
    }
    std::vector<AIString> names;
    for (int r = 0; r < rows; r++)
        names.push_back(toAIString(m_grid->GetCellValue(r, 0)));
    if (m_tendon)
        tnTendonTakePointNames(m_tendon, names);
    return true;
}

// Returns true when the tendon was accepted with the listed points; on cancel it is unchanged. The
// selector's own sketch is read as it stands, so the caller fills it beforehand with fillSketch().
bool aiRunTendonWizard(wxWindow* parent, AiTendon* tendon, TendonPointSelector* selector) {
    EditTendonWizard wizard(parent, tendon, selector);
    wizard.buildLayout();
    wizard.CentreOnParent();
    // The layout's minimum would keep the dialog wider than asked: the strip and the grid scroll instead.
    wizard.SetMinSize(wxSize(-1, wizard.GetMinSize().y));
    wizard.SetSize(500, wizard.GetSize().y);
    return wizard.ShowModal() == 5100;
}
