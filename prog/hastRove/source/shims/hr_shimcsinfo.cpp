/*
 * Draws a segment's joint face with its control points, shim positions and axis systems, next to a
 * panel that switches them on and off. The dialog owns the points, flags, switches and locations;
 * the sketch holds pointers to them, so a changed check box needs just a repaint to show. Points
 * are brought into the face's axes, flattened by pictureOf and mapped to the window by the
 * projection that render sets up. View centre and width are in metres and are changed by fitting,
 * dragging and the wheel. Bounds must be computed before a fit can work.
 */
#include "shims/hr_shimcsinfo.h"

#include <algorithm>
#include <cmath>

#include <GL/gl.h>
#include <GL/glut.h>
#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/scrolwin.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "ai_checkedint.h"
#include "ai_glhelpers.h"
#include "ai_layouthelpers.h"
#include "ai_textdialog.h"
#include "ai_valuectrls.h"
#include "ai_wxstring.h"
#include "model/hr_data.h"

namespace {

const int kBorder = 1; // design units
const int kInfoButtonWidth = 30;
const int kInfoButtonHeight = 15;
const int kPointButtonWidth = 40;
const int kLeastListHeight = 400; // design units: the switches and about ten points
const int kPointCheckWidth = 200;
const int kTextWidth = 400;
const int kTextHeight = 200;
const int kSketchMinWidth = 100;
const int kSketchMinHeight = 120;
// The fitted view is a tenth wider than the content, which leaves a small rim around the face.
const double kFitMargin = 1.1;
const double kMinSpan = 1e-10; // metres
const double kZoomPerNotch = 0.2;
// On screen the axis then takes 1000 / view width pixels whatever the window width: 100 pixels at
// a view width of 10 metres.
const double kAxisPixels = 1000.0; // axis length L = this / client width, in metres
const double kCrossPixels = 5.0;   // half size of a point's cross
const double kSquarePixels = 7.0;  // half size of a shim's square
const int kOffSketch = 1 << 20;    // pixels: a point farther outside the sketch is drawn this far out
const char kNavigation[] = "Use mouse left button drag and mouse wheel for navigation";

// Double buffering goes with the SwapBuffers call in onPaint.
wxGLAttributes canvasAttributes() {
    wxGLAttributes attributes;
    attributes.PlatformDefaults().RGBA().DoubleBuffer().EndList();
    return attributes;
}

// Smoothed lines and points get their soft edges through alpha, so they need blending switched on
// as well.
void smoothing() {
    glEnable(GL_LINE_SMOOTH);
    glEnable(GL_POINT_SMOOTH);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glHint(GL_LINE_SMOOTH_HINT, GL_NICEST);
    glHint(GL_POINT_SMOOTH_HINT, GL_NICEST);
}

// Emits two vertices only; the caller must be between glBegin(GL_LINES) and glEnd.
void line(const AiPoint2D& a, const AiPoint2D& b) {
    glVertex2d(a.x, a.y);
    glVertex2d(b.x, b.y);
}

} // namespace

// ---- the dialog --------------------------------------------------------------------------------------------------

HrvShimCSInfoDialog::HrvShimCSInfoDialog(wxWindow* page, const wxString& title, AiSizePos* record,
                                         const HRSegment* shimSeg, int end, const AIStringList& names,
                                         const HRShimLocationList& locations, const HRShimDef* def,
                                         const HrvData* model)
    : AiModalSizePosDialog(page, title, record, AI_DIALOG_OK), m_locations(locations), m_custom(def->CustomSys),
      m_def(def), m_shimSeg(shimSeg), m_end(end), m_model(model) {
    for (const AIStringListItem* n = names.first(); n; n = n->next)
        m_names.append(n->text, n->tag);
    m_points = hrShimCSPoints(*model, *def, *shimSeg, end);
    // One flag per point, all shown at first. The check boxes and the sketch use these elements by
    // address, so the vector must not change its size afterwards.
    m_pointFlags.assign(m_points.size(), 1);
    // Without a set-out state m_face keeps its default value.
    if (const HRSegState* setOut = shimSeg->findSegState("SetOut"))
        m_face = hrFaceSystem(*setOut, end);
}

void HrvShimCSInfoDialog::createControls(wxSizer* mainSizer) {
    const int border = aiScale(kBorder);
    wxBoxSizer* row = new wxBoxSizer(wxHORIZONTAL);
    const HRSegState* setOut = m_shimSeg->findSegState("SetOut");
    // A segment without a set-out state gives an empty outline list; the points and shims are
    // still handed to the sketch.
    const HRPolylineList outlines = setOut ? hrShimCSOutlines(*setOut, m_def->OnlyJointCP, m_end) : HRPolylineList();
    m_sketch =
        new HrvShimCSInfoSketch(this, outlines, m_face, &m_points, m_shimSeg->getTopoHintSystem(m_end),
                                m_custom.LocSystem3D, &m_pointFlags, m_switches, &m_locations, m_def->ViewDirection);
    row->Add(m_sketch, 100, wxALL | wxEXPAND, border);

    // Joint faces can carry hundreds of points: the side panel scrolls.
    wxScrolledWindow* panel = new wxScrolledWindow(this, wxID_ANY);
    // Zero in x means that the panel scrolls vertically only, so its minimum width below has to
    // hold the whole content.
    panel->SetScrollRate(0, aiScale(10));
    wxBoxSizer* side = new wxBoxSizer(wxVERTICAL);
    side->Add(
        new wxStaticText(panel, wxID_ANY, wxString::Format("Shimming at segment '%s'", toWxString(m_shimSeg->Name))), 0,
        wxALL, border);
    side->Add(new wxStaticText(panel, wxID_ANY, hrViewDirectionName(m_def->ViewDirection)), 0, wxALL, border);
    side->Add(new wxButton(panel, HRCSInfo_Fit, _("Fit View"), wxDefaultPosition, aiScaledRowSize(-1, -2)), 0, wxALL,
              border);
    // Binds a check box to the element of m_switches that the sketch reads when it draws the
    // system of the same index.
    auto addSwitch = [&](const char* label, const char* name, int which, const wxString& tip) {
        AiCheckCtrl* box = new AiCheckCtrl(panel, this, label, name, &m_switches[which], -1);
        box->SetToolTip(tip);
        side->Add(box, 0, wxALL, border);
    };
    addSwitch("SegSys", "locSys", HRCSInfo_FaceSystem, _("Show local segment system"));
    if (m_shimSeg->isTopoHintComplete(m_end))
        addSwitch("CSSurface sys.", "surfSys", HRCSInfo_SurfaceSystem, _("Show local segment surface system"));
    else
        m_switches[HRCSInfo_SurfaceSystem] = 0;
    if (m_custom.Active)
        addSwitch("CustomSys", "customSys", HRCSInfo_CustomSystem, _("Show custom segment system"));
    else
        m_switches[HRCSInfo_CustomSystem] = 0;
    addShimRows(panel, side);
    addPointRows(panel, side);
    panel->SetSizer(side);
    // Sets the scrollable area from the sizer, so the sizer must be complete and attached by then.
    panel->FitInside();
    // The dialog opens tall enough for its switches and the first points of the list; a longer list scrolls.
    const wxSize content = side->GetMinSize();
    // Room for the vertical scroll bar is added to the width, so the bar does not cover the rows.
    // The height is the content's own, but at most kLeastListHeight: a short list gets no empty
    // space and a long one does not stretch the dialog.
    panel->SetMinSize(wxSize(content.x + wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, panel),
                             std::min(content.y, aiScale(kLeastListHeight))));
    row->Add(panel, 0, wxEXPAND);
    mainSizer->Add(row, 100, wxEXPAND);
    // The sketch fits itself while rendering and needs these bounds by then.
    m_sketch->computeBounds();
}

// Adds one row per shim, numbered from 1. The info text is prepared here and kept in the location
// for showShimInfo; the visibility box edits the dialog's own copy of the location.
void HrvShimCSInfoDialog::addShimRows(wxWindow* panel, wxSizer* sizer) {
    const int border = aiScale(kBorder);
    const HRSettings& settings = m_model->Settings;
    for (size_t k = 0; k < m_locations.size(); ++k) {
        const int i = static_cast<int>(k) + 1;
        HRShimLocation& location = m_locations[k];
        // An undefined shim gets a text instead of a button, but still uses up its number, so the
        // ids of the following shims do not shift.
        if (!location.Defined) {
            sizer->Add(new wxStaticText(panel, wxID_ANY, wxString::Format("Undefined position of shim %d", i)), 0,
                       wxALL, border);
            continue;
        }
        location.Info = hrShimLocationInfo(i, location, m_face, settings);
        wxBoxSizer* row = new wxBoxSizer(wxHORIZONTAL);
        // Ids run from HRCSInfo_FirstShim + 1, as i starts at 1; onOtherButton subtracts the base
        // to get the shim number back.
        wxButton* info = new wxButton(panel, HRCSInfo_FirstShim + i, "?", wxDefaultPosition,
                                      aiScaledSize(kInfoButtonWidth, kInfoButtonHeight), wxBU_EXACTFIT);
        info->SetToolTip(_("Information on control point location"));
        row->Add(info, 0, wxALL, border);
        const wxString label = wxString::Format("Shim %d", i);
        AiCheckCtrl* box = new AiCheckCtrl(panel, this, label, label, &location.Visible, -1);
        box->SetToolTip(wxString::Format("Show position of shim %d", i));
        row->Add(box, 0, wxALL | wxALIGN_CENTER_VERTICAL, border);
        sizer->Add(row, 0);
    }
}

// Adds the selection buttons and one row per control point. Flags, info texts and button ids all
// use the point's index in m_points, so the three must stay in the same order.
void HrvShimCSInfoDialog::addPointRows(wxWindow* panel, wxSizer* sizer) {
    const int border = aiScale(kBorder);
    sizer->Add(new wxStaticText(panel, wxID_ANY, "Control points for shim locactions"), 0, wxALL, border);
    wxBoxSizer* buttons = new wxBoxSizer(wxHORIZONTAL);
    const wxSize size = aiScaledSize(kPointButtonWidth, -1);
    buttons->Add(new wxButton(panel, HRCSInfo_All, _("All"), wxDefaultPosition, size), 0, wxALL, border);
    buttons->Add(new wxButton(panel, HRCSInfo_None, _("None"), wxDefaultPosition, size), 0, wxALL, border);
    if (m_def->OnlyJointCP == 0)
        buttons->Add(new wxButton(panel, HRCSInfo_Joint, _("Joint"), wxDefaultPosition, size), 0, wxALL, border);
    // The buttons are found again by position, so these indices depend on the order of the Add
    // calls above. Index 2 exists only when the Joint button was added, hence the repeated
    // condition.
    buttons->GetItem(static_cast<size_t>(0))->GetWindow()->SetToolTip(_("Display all point locations"));
    buttons->GetItem(static_cast<size_t>(1))->GetWindow()->SetToolTip(_("Display none of the points"));
    if (m_def->OnlyJointCP == 0)
        buttons->GetItem(static_cast<size_t>(2))->GetWindow()->SetToolTip(_("Display only control points on joint"));
    sizer->Add(buttons, 0);

    // The point ids follow directly after the shim ids. With three shims, these take base + 1 to
    // base + 3 and the first point gets base + 4, which onOtherButton turns back into index 4 - 1
    // - 3 = 0.
    const int firstPointId = HRCSInfo_FirstShim + 1 + static_cast<int>(m_locations.size());
    const HRSettings& settings = m_model->Settings;
    m_pointInfo.clear();
    for (size_t k = 0; k < m_points.size(); ++k) {
        const HRSegPoint& p = m_points[k];
        // A point counts as used when its name is in the list given to the dialog; this adds
        // "(used)" to its label and goes into its info text.
        const bool used = m_names.find(p.Name) != nullptr;
        m_pointInfo.push_back(hrShimPointInfo(p, m_face, settings, used));
        wxString label = toWxString(p.Name);
        if (used)
            label += " (used)";
        wxBoxSizer* row = new wxBoxSizer(wxHORIZONTAL);
        wxButton* info = new wxButton(panel, firstPointId + static_cast<int>(k), "?", wxDefaultPosition,
                                      aiScaledSize(kInfoButtonWidth, kInfoButtonHeight), wxBU_EXACTFIT);
        info->SetToolTip(_("Information on control point location"));
        row->Add(info, 0, wxALL, border);
        AiCheckCtrl* box = new AiCheckCtrl(panel, this, label, wxString::Format("Key%d", static_cast<int>(k)),
                                           &m_pointFlags[k], kPointCheckWidth);
        box->SetToolTip(_("Show control point in sketch"));
        row->Add(box, 100, wxALL | wxALIGN_CENTER_VERTICAL, border);
        sizer->Add(row, 0, wxEXPAND);
    }
}

bool HrvShimCSInfoDialog::createExtraButtons(wxSizer* buttonRow) {
    buttonRow->Add(createAiInfoWindow(this, _(kNavigation), -1), 100, wxALL | wxALIGN_CENTER_VERTICAL, aiScale(5));
    return true;
}

// Needed after flags were changed in code: the check boxes must reread them, and the sketch must
// repaint.
void HrvShimCSInfoDialog::refreshAll() {
    updateCtrls(nullptr);
    m_sketch->Refresh(false);
}

// Handles the fixed ids first and then takes the remaining ones as ranges, shims before points.
// The arithmetic must match the ids given in addShimRows and addPointRows.
void HrvShimCSInfoDialog::onOtherButton(wxCommandEvent& event) {
    const int id = event.GetId();
    const int shims = static_cast<int>(m_locations.size());
    switch (id) {
        case HRCSInfo_All:
        case HRCSInfo_None:
            std::fill(m_pointFlags.begin(), m_pointFlags.end(), id == HRCSInfo_All ? 1 : 0);
            refreshAll();
            return;
        case HRCSInfo_Fit:
            m_sketch->fitView(true);
            return;
        case HRCSInfo_Joint: {
            // End 0 is the segment's start station, any other end its end station. Points within
            // kHRJointCpTolerance of it are shown and the rest hidden, whatever was ticked before.
            const double station = m_end == 0 ? m_shimSeg->StationSt : m_shimSeg->StationEn;
            for (size_t k = 0; k < m_points.size(); ++k)
                m_pointFlags[k] = std::fabs(m_points[k].Station - station) < kHRJointCpTolerance ? 1 : 0;
            refreshAll();
            return;
        }
        default:
            break;
    }
    if (id > HRCSInfo_FirstShim && id <= HRCSInfo_FirstShim + shims)
        showShimInfo(id - HRCSInfo_FirstShim);
    else if (id > HRCSInfo_FirstShim + shims)
        showPointInfo(id - HRCSInfo_FirstShim - 1 - shims);
}

// i counts from 1, like the labels; a number outside the list shows a fallback text instead of
// reading past the end.
void HrvShimCSInfoDialog::showShimInfo(int i) {
    const bool known = i >= 1 && i <= static_cast<int>(m_locations.size());
    const wxString text = known ? toWxString(m_locations[static_cast<size_t>(i - 1)].Info) : _("Unhandled item!");
    showAiText(this, _("Info on Shim Location"), text, aiScaledSize(kTextWidth, kTextHeight));
}

// k counts from 0, unlike the shim number; an index outside the list is ignored.
void HrvShimCSInfoDialog::showPointInfo(int k) {
    if (k < 0 || k >= static_cast<int>(m_pointInfo.size()))
        return;
    showAiText(this, _("Info on Point Location"), toWxString(m_pointInfo[static_cast<size_t>(k)]),
               aiScaledSize(kTextWidth, kTextHeight));
}

// The name does not matter: the bound value is already where the sketch reads it, so a repaint is
// enough.
void HrvShimCSInfoDialog::paramChanged(const char* name) {
    if (m_sketch)
        m_sketch->Refresh(false);
}

// ---- the sketch --------------------------------------------------------------------------------------------------

// clang-format off
wxBEGIN_EVENT_TABLE(HrvShimCSInfoSketch, wxGLCanvas)
    EVT_PAINT(HrvShimCSInfoSketch::onPaint)
    EVT_SIZE(HrvShimCSInfoSketch::onSize)
    // The wheel is one of the mouse events: onMouse passes it on to onMouseWheel.
    EVT_MOUSE_EVENTS(HrvShimCSInfoSketch::onMouse)
    EVT_MOUSEWHEEL(HrvShimCSInfoSketch::onMouseWheel)
    EVT_ERASE_BACKGROUND(HrvShimCSInfoSketch::onEraseBackground)
wxEND_EVENT_TABLE();
// clang-format on

HrvShimCSInfoSketch::HrvShimCSInfoSketch(wxWindow* parent, const HRPolylineList& outlines, const CPLocSystem3D& face,
                                         const std::vector<HRSegPoint>* points, const CPLocSystem3D& surfaceSystem,
                                         const CPLocSystem3D& customSystem, const std::vector<int>* flags,
                                         const int* switches, const HRShimLocationList* locations, int viewDirection)
    : wxGLCanvas(parent, canvasAttributes(), wxID_ANY, wxDefaultPosition, wxDefaultSize, wxFULL_REPAINT_ON_RESIZE,
                 "GLCanvas"),
      m_context(new wxGLContext(this)), m_outlines(outlines), m_face(face), m_points(points),
      m_surfaceSystem(surfaceSystem), m_customSystem(customSystem), m_flags(flags), m_switches(switches),
      m_locations(locations), m_viewDirection(viewDirection) {
    SetMinSize(aiScaledSize(kSketchMinWidth, kSketchMinHeight));
}

HrvShimCSInfoSketch::~HrvShimCSInfoSketch() {
    // The context is created with new in the constructor and belongs to the sketch.
    delete m_context;
}

// Drops the local x, so the face is seen along that axis. The reverse view mirrors y: local (0, 2,
// 5) becomes (-2, 5) instead of (2, 5).
AiPoint2D HrvShimCSInfoSketch::pictureOf(const AiPoint3D& local) const {
    return AiPoint2D(m_viewDirection == HRViewDirection_Reverse ? -local.y : local.y, local.z);
}

// Repeats the projection of render for a single point and turns y round, since pixels count
// downwards. In a 200 by 100 window with a 20 metre view centred on zero, (5, 2.5) gives x = 15 /
// 20 * 200 = 150 and y = 100 - 1 - 75 = 24.
wxPoint HrvShimCSInfoSketch::pixelOf(const AiPoint2D& picture) const {
    int w = 0, h = 0;
    GetClientSize(&w, &h);
    const double left = m_cx - m_viewWidth / 2, bottom = m_cy - m_viewWidth * m_aspect / 2;
    const double x = (picture.x - left) / m_viewWidth * std::max(w, 1);
    const double y = (picture.y - bottom) / (m_viewWidth * m_aspect) * std::max(h, 1);
    // A point far outside the sketch lands just beyond its edge, where it is clipped.
    return wxPoint(aiClampToInt(std::floor(x), -kOffSketch, w + kOffSketch),
                   std::max(h, 1) - 1 - aiClampToInt(std::floor(y), -kOffSketch, h + kOffSketch));
}

// Stores the extent of points, outlines and shims for fitView; the view itself does not move until
// a fit is made.
void HrvShimCSInfoSketch::computeBounds() {
    m_bounds = hrShimCSBounds(*m_points, m_face, m_outlines, *m_locations);
}

void HrvShimCSInfoSketch::fitView(bool refresh) {
    const double ySpan = m_bounds.Max.y - m_bounds.Min.y;
    const double zSpan = m_bounds.Max.z - m_bounds.Min.z;
    // Content without any extent, such as a single point, would give a view width of zero, so the
    // view is left as it is.
    if (ySpan < kMinSpan && zSpan < kMinSpan)
        return;
    int w = 0, h = 0;
    GetClientSize(&w, &h);
    w = std::max(w, 1);
    h = std::max(h, 1);
    m_clientWidth = w;
    // The window's own shape: before the first paint no other aspect is known, and a fit made with another one
    // cuts off the face.
    m_aspect = static_cast<double>(h) / w;
    // The direction that needs more metres per pixel decides. In a 400 by 200 window, content of 4
    // by 1 metres gives a width of 4.4; content of 1 by 4 gives 1.1 * 4 / 0.5 = 8.8, which is 4.4
    // metres high.
    m_viewWidth = ySpan / w > zSpan / h ? kFitMargin * ySpan : kFitMargin * zSpan / m_aspect;
    m_cx = (m_bounds.Min.y + m_bounds.Max.y) / 2;
    // The bounds are not mirrored but the picture is, so the centre changes its sign in the
    // reverse view.
    if (m_viewDirection == HRViewDirection_Reverse)
        m_cx = -m_cx;
    m_cy = (m_bounds.Min.z + m_bounds.Max.z) / 2;
    if (refresh)
        Refresh(false);
}

// Makes the context current, sets the projection and draws the whole picture. Returns false when
// there is no usable context; onPaint then does not swap the buffers.
bool HrvShimCSInfoSketch::render() {
    if (!m_context || !m_context->IsOK() || !SetCurrent(*m_context))
        return false;
    if (!m_glInitialised) {
        aiGlClearWhite();
        smoothing();
        m_glInitialised = true;
    }
    // The fit waits until rendering because it depends on the client size; the flag is then
    // cleared, so later paints keep the user's own pan and zoom.
    if (m_fitPending) {
        fitView(false);
        m_fitPending = false;
    }
    int w = 0, h = 0;
    GetClientSize(&w, &h);
    w = std::max(w, 1);
    h = std::max(h, 1);
    // Taken from the window on each paint, so a resize keeps the view width in metres and adjusts
    // the height, without distorting the face.
    m_aspect = static_cast<double>(h) / w;
    glViewport(0, 0, w, h);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(m_cx - m_viewWidth / 2, m_cx + m_viewWidth / 2, m_cy - m_viewWidth * m_aspect / 2,
            m_cy + m_viewWidth * m_aspect / 2, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    aiGlClearWhite();
    glClear(GL_COLOR_BUFFER_BIT);
    smoothing();
    draw();
    glFlush();
    return true;
}

void HrvShimCSInfoSketch::onPaint(wxPaintEvent&) {
    // A paint handler must create its wxPaintDC even when nothing is drawn; otherwise the area can
    // stay invalid and paint events keep coming.
    wxPaintDC dc(this);
    if (render())
        SwapBuffers();
}

// Keeps the width for the pixel sizes in draw. The full-repaint style of the canvas takes care of
// redrawing, and Skip leaves the event to the default handling.
void HrvShimCSInfoSketch::onSize(wxSizeEvent& event) {
    m_clientWidth = std::max(event.GetSize().GetWidth(), 1);
    event.Skip();
}

void HrvShimCSInfoSketch::drawLabel(const AiPoint2D& at, const char* text) {
    AIString ascii;
    aiGlTextToAscii(ascii, text);
    // The raster position takes over the colour current at this call, so callers set the colour
    // beforehand. If the position lies outside the view, OpenGL drops the whole label. Not allowed
    // between glBegin and glEnd.
    glRasterPos2d(at.x, at.y);
    for (const char* c = ascii.text(); *c; ++c)
        glutBitmapCharacter(aiGlutFont(), *c);
}

// Expects a system given relative to the face, as its origin goes to pictureOf without a
// transformation. Just y and z are drawn, the two axes that the picture keeps.
void HrvShimCSInfoSketch::drawSystem(const CPLocSystem3D& sys, double length) {
    const AiPoint2D o = pictureOf(sys.origin);
    const AiPoint2D y = pictureOf(cpLocalToGlobal(AiPoint3D(0, length, 0), sys));
    const AiPoint2D z = pictureOf(cpLocalToGlobal(AiPoint3D(0, 0, length), sys));
    glColor3d(0.0, 0.7, 0.0);
    glBegin(GL_LINES);
    line(o, y);
    glEnd();
    drawLabel(y, " y");
    glColor3d(0.0, 0.0, 0.7);
    glBegin(GL_LINES);
    line(o, z);
    glEnd();
    drawLabel(z, " z");
}

void HrvShimCSInfoSketch::draw() {
    // Metres per pixel: a 20 metre view on 1000 pixels gives 0.02, so a cross reaches 0.1 metres
    // each way. Sizes multiplied by it look the same at every zoom.
    const double s = m_viewWidth / std::max(m_clientWidth, 1.0);
    glLineWidth(1.0f);
    glColor3d(0.5, 0.5, 0.5);
    for (const HRPolyline& polyline : m_outlines) {
        if (polyline.size() < 2)
            continue;
        glBegin(GL_LINE_STRIP);
        for (const AiPoint3D& p : polyline) {
            // Outlines are stored in global coordinates and are brought into the face's axes here.
            const AiPoint2D q = pictureOf(cpGlobalToLocal(p, m_face));
            glVertex2d(q.x, q.y);
        }
        glEnd();
    }

    glColor3d(0.0, 0.0, 0.0);
    const double cross = kCrossPixels * s;
    for (size_t k = 0; k < m_points->size(); ++k) {
        if ((*m_flags)[k] != 1)
            continue;
        const HRSegPoint& p = (*m_points)[k];
        const AiPoint2D q = pictureOf(cpGlobalToLocal(p.Pos, m_face));
        // The leading space keeps the name clear of the cross drawn at the same position.
        AIString label(" ");
        label.append(p.Name);
        drawLabel(q, label.text());
        glBegin(GL_LINES);
        line(AiPoint2D(q.x - cross, q.y), AiPoint2D(q.x + cross, q.y));
        line(AiPoint2D(q.x, q.y - cross), AiPoint2D(q.x, q.y + cross));
        glEnd();
    }

    const double half = kSquarePixels * s;
    for (size_t k = 0; k < m_locations->size(); ++k) {
        const HRShimLocation& l = (*m_locations)[k];
        if (!l.Defined || !l.Visible)
            continue;
        // Used without cpGlobalToLocal, unlike the control points: shim positions are taken as
        // already being in the face's axes.
        const AiPoint2D q = pictureOf(l.Pos);
        const AiPoint2D a(q.x - half, q.y - half), b(q.x + half, q.y - half), c(q.x + half, q.y + half),
            d(q.x - half, q.y + half);
        glColor3d(0.0, 0.7, 0.7);
        glBegin(GL_LINES);
        line(a, c);
        line(b, d);
        glEnd();
        glBegin(GL_LINE_LOOP);
        // The corners run round the square in order, so the loop draws its sides; the lines a-c
        // and b-d above are its diagonals.
        for (const AiPoint2D& corner : {a, b, c, d})
            glVertex2d(corner.x, corner.y);
        glEnd();
        AIString label;
        label.appendFormat(" Shim%d", static_cast<int>(k) + 1);
        drawLabel(q, label.text());
    }

    const double axis = kAxisPixels / std::max(m_clientWidth, 1.0);
    if (m_switches[HRCSInfo_FaceSystem])
        drawSystem(CPLocSystem3D(), axis);
    if (m_switches[HRCSInfo_SurfaceSystem])
        drawSystem(m_surfaceSystem, axis);
    if (m_switches[HRCSInfo_CustomSystem])
        drawSystem(m_customSystem, axis);
}

void HrvShimCSInfoSketch::onMouse(wxMouseEvent& event) {
    // On some platforms wheel events go to the window with the focus, so the sketch takes it as
    // soon as the mouse is over it.
    SetFocus();
    if (event.LeftIsDown()) {
        int w = 0, h = 0;
        GetClientSize(&w, &h);
        // Pixels per metre: 800 pixels over 20 metres give 40, so dragging 80 pixels to the right
        // moves the centre 2 metres to the left and the picture follows the mouse. The lower
        // limits prevent a division by zero.
        const double perMetre = std::max(std::max(w, 1) / std::max(m_viewWidth, kMinViewWidth), kMinViewWidth);
        m_cx -= (event.GetX() - m_lastX) / perMetre;
        // The sign is opposite to x because pixel rows count downwards while the picture's z
        // points up.
        m_cy += (event.GetY() - m_lastY) / perMetre;
        Refresh(false);
    }
    // Remembered on each mouse event, also without a button, so a drag starts from the current
    // position and does not jump.
    m_lastX = event.GetX();
    m_lastY = event.GetY();
    if (event.LeftDown())
        SetCursor(wxCursor(wxCURSOR_HAND));
    if (event.Leaving() || event.LeftUp())
        SetCursor(wxCursor(wxCURSOR_ARROW));
    event.Skip();
}

void HrvShimCSInfoSketch::onMouseWheel(wxMouseEvent& event) {
    const int delta = event.GetWheelDelta();
    // Integer division keeps whole notches only: a rotation of 60 with a delta of 120 gives 0 and
    // is ignored.
    const int notches = delta != 0 ? event.GetWheelRotation() / delta : 0;
    if (notches == 0)
        return;
    const double W = m_viewWidth;
    // A positive notch widens the view and so zooms out: 20 metres become 24, while one negative
    // notch gives 16. The limits keep the width usable even if many notches arrive at once.
    const double W1 = std::min(std::max((1.0 + kZoomPerNotch * notches) * W, kMinViewWidth), kMaxViewWidth);
    int w = 0, h = 0;
    GetClientSize(&w, &h);
    w = std::max(w, 1);
    const int dx = w / 2 - event.GetX();
    const int dy = h / 2 - event.GetY();
    // Moves the centre so that the point under the cursor stays put. With 1000 pixels, a width
    // going from 20 to 24 and the cursor 250 pixels right of the middle, the centre shifts by 5 -
    // 6 = -1; the point was at centre + 5 and is now at centre - 1 + 6.
    m_cx = m_cx - dx * W / w + dx * W1 / w;
    // Divides by w as well: metres per pixel are the same in both directions.
    m_cy = m_cy + dy * W / w - dy * W1 / w;
    m_viewWidth = W1;
    Refresh(false);
}
