#include "diagram/ai_glview3d.h"

#include "ai_checkedint.h"
#include "ai_glhelpers.h"
#include "ai_gllabelspace.h"
#include "ai_glstandin.h"
#include "ai_popupmenu.h"
#include "ai_wxstring.h"
#include "diagram/ai_gl3dmath.h"
#include "model/ai_seldata.h"

#include <GL/gl.h>
#include <GL/glut.h>
#include <wx/dcclient.h>
#include <wx/menu.h>
#include <wx/statusbr.h>
#include <wx/utils.h>

#include <algorithm>
#include <cmath>

namespace {

const float kFlash[3] = {1.0f, 0.2f, 0.2f};
// The diagram clears to white; a name is drawn on a halo of it, so that it reads on a surface as on the background.
const float kBackground[3] = {1.0f, 1.0f, 1.0f};
// Logical pixels: a stroke and a pixel of halo on either side.
constexpr double kLabelHaloWidth = 3.0;
const double kDegree = 3.14159265358979323846 / 180.0;
// Stroke font size per device pixel of window width, times the font scale; the stroke font's ascent and descent.
const double kTextScale = 0.07;
const double kStrokeAscent = 119.05;
const double kStrokeDescent = 33.33;
// How long the view rests before a fast draw is followed by a full one (milliseconds).
const int kFullDrawDelayMs = 250;
// The kept kinds' stand-in cells: the finest a 2^-20th of the content's extent (metres, at least kKeptMinExtent),
// in as many levels as the other 3D views have. A line's cells are about a pixel, as its one-pixel width moves within
// the pixel; a point is four pixels across and round, its rim follows its centre: its cells are a quarter of one.
constexpr double kKeptCellsAcross = 1048576.0;
constexpr double kKeptMinExtent = 1e-6;
constexpr int kKeptCellLevels = 40;
constexpr double kKeptLineCellPixels = 1.0;
constexpr double kKeptPointCellPixels = 0.25;
// The software renderer's cost of a draw of smoothed lines grows with the square of its size: draws of at most this
// many vertices.
constexpr int kKeptSmoothedDrawVertices = 1024;
// Below the finest level the lines too short to show their smoothing go out plain for this many octaves of the pixel.
constexpr int kKeptPlainOctaves = 8;

wxGLAttributes canvasAttributes() {
    wxGLAttributes attributes;
    attributes.PlatformDefaults().RGBA().DoubleBuffer().Depth(24).EndList();
    return attributes;
}

// The keys whose release brings back the texts a key-driven change skipped.
bool isViewKey(int code) {
    return code == WXK_F1 || code == WXK_F3 || code == WXK_F5 || code == WXK_F6 || code == WXK_F7 || code == WXK_F9 ||
           code == WXK_F10;
}

// The camera at the origin looking along -toward with the up direction: the rows of the view rotation are screen
// right, screen up and toward.
void lookAlong(const AiPoint3D& toward, const AiPoint3D& up) {
    AiPoint3D f = toward * -1.0, s, u;
    aiNormalize3D(f);
    s.setCross(f, up);
    aiNormalize3D(s);
    u.setCross(s, f);
    const GLdouble m[16] = {s.x, u.x, -f.x, 0, s.y, u.y, -f.y, 0, s.z, u.z, -f.z, 0, 0, 0, 0, 1};
    glMultMatrixd(m);
}

} // namespace

wxBEGIN_EVENT_TABLE(AiGl3D, wxGLCanvas) EVT_PAINT(AiGl3D::OnPaint) EVT_MOUSE_EVENTS(AiGl3D::OnMouse)
    EVT_MOUSEWHEEL(AiGl3D::OnMouseWheel) EVT_ERASE_BACKGROUND(AiGl3D::OnEraseBackground) EVT_KEY_DOWN(AiGl3D::OnKeyDown)
        EVT_KEY_UP(AiGl3D::OnKeyUp) EVT_IDLE(AiGl3D::OnIdle) EVT_CONTEXT_MENU(AiGl3D::OnContextMenu)
            EVT_MENU(wxID_ANY, AiGl3D::OnMenu) wxEND_EVENT_TABLE()

                AiGl3D::AiGl3D(wxWindow* parent, const wxSize& size, AiSelDataAll* list, AiViewMaster* master,
                               wxStatusBar* statusBar, AiViewParam3D* view)
    : AiGlCanvasCore(parent, canvasAttributes(), size, AiGlMouseTool_MultiRotate), m_list(list), m_master(master),
      m_statusBar(statusBar), m_view(view), m_glInitialised(false), m_aspect(1.25), m_width(1), m_fullDraw(true),
      m_labelCount(0), m_fullDrawTimer(this) {
    // Every kept colour is opaque: the round points go out without blending, the same pixels at less cost.
    m_roundPoints.setOpaque(true);
    Bind(wxEVT_TIMER, &AiGl3D::OnFullDrawTimer, this, m_fullDrawTimer.GetId());
}

AiGl3D::~AiGl3D() {
    m_content.clear();
}

AiGlSceneKey AiGl3D::sceneKey() const {
    AiGlSceneKey key;
    key.changes = m_content.changeCount();
    key.current = m_content.isCurrent();
    // The normals carry the axis stretch.
    key.sizing[0] = m_pixelScale;
    key.sizing[1] = m_drawn.m_aspectRatX;
    key.sizing[2] = m_drawn.m_aspectRatY;
    return key;
}

void AiGl3D::compileContent() {
    if (!m_scene.needBuild(sceneKey()))
        return;
    // Vertices are stored as floats: relative to the middle of the content they keep their precision on
    // surveyed coordinates.
    m_origin.set(0, 0, 0);
    m_extent = 0;
    if (m_content.isCurrent()) {
        double box[6] = {1e10, -1e10, 1e10, -1e10, 1e10, -1e10};
        m_content.getExtents(box);
        if (box[0] <= box[1] && box[2] <= box[3] && box[4] <= box[5]) {
            m_origin.set((box[0] + box[1]) / 2, (box[2] + box[3]) / 2, (box[4] + box[5]) / 2);
            m_extent = std::max({box[1] - box[0], box[3] - box[2], box[5] - box[4]});
        }
    }
    m_labels.clear();
    m_flashLabels.clear();
    m_collecting = true;
    m_collectFlash = false;
    m_batch.clear();
    drawScene();
    // The windows painted while prepareFirstDraw let them: another canvas may have made its context current.
    if (m_drawProgress)
        makeCurrent();
    // The normal pass in the order its kinds were gathered: the display list up to the thin lines and points, the
    // kept kinds, the display list of the rest.
    const float thin = static_cast<float>(m_pixelScale);
    std::size_t first = 0;
    while (first < m_batch.kinds() && !m_batch.keepable(first, thin))
        ++first;
    glNewList(m_scene.base(), GL_COMPILE);
    m_batch.emit(0, first);
    glEndList();
    const std::size_t end = first + keepKinds(first);
    glNewList(m_scene.base() + 2, GL_COMPILE);
    m_batch.emit(end, m_batch.kinds());
    glEndList();
    m_collectFlash = true;
    m_batch.clear();
    drawFlashed();
    if (m_drawProgress)
        makeCurrent();
    glNewList(m_scene.base() + 1, GL_COMPILE);
    m_batch.emit();
    glEndList();
    m_batch.clear();
    m_collecting = false;
    m_collectFlash = false;
}

std::size_t AiGl3D::keepKinds(std::size_t first) {
    const AiGlKeptKindCells cells{std::max(m_extent, kKeptMinExtent) / kKeptCellsAcross,
                                  kKeptCellLevels,
                                  kKeptLineCellPixels,
                                  kKeptPointCellPixels,
                                  kAiStandInPlainLinePixels,
                                  kKeptPlainOctaves,
                                  kKeptSmoothedDrawVertices};
    m_keptCount = 0;
    const float thin = static_cast<float>(m_pixelScale);
    std::vector<float> positions;
    std::vector<std::uint32_t> rgba;
    for (std::size_t kind = first; kind < m_batch.kinds() && m_batch.keepable(kind, thin); ++kind) {
        if (m_keptCount == m_kept.size()) {
            m_kept.emplace_back(new AiGlKeptKind);
            m_kept.back()->setLevelPiece(m_levelPiece);
        }
        unsigned mode = 0;
        float size = 1.0f;
        m_batch.kindArrays(kind, mode, size, positions, rgba);
        m_kept[m_keptCount]->set(mode, size, positions, rgba, cells);
        m_kept[m_keptCount++]->beforeLevelBuild = [this] {
            if (m_paint && m_content.segmentCount() >= kAiGlBusyBuildSegments)
                m_paint->busy();
        };
    }
    return m_keptCount;
}

void AiGl3D::drawKeptKinds(bool step) {
    // A pixel of the positions: the view is one unit wide, and the axis stretch makes a cell larger on the screen.
    const double stretch = std::max({std::fabs(m_drawn.m_aspectRatX), std::fabs(m_drawn.m_aspectRatY), 1.0});
    const double pixel = aiStandInPixelSize(m_drawn.m_transLength, m_width) / stretch;
    glLineWidth(static_cast<GLfloat>(m_pixelScale));
    // What this frame puts off is all that idle time has to build: a frame that is no step's builds everything.
    m_levelsPutOff = false;
    m_keptPixel = pixel;
    for (std::size_t i = 0; i < m_keptCount; ++i) {
        m_kept[i]->putOffLevels(step);
        m_kept[i]->draw(pixel, m_roundPoints, m_standIns);
        m_levelsPutOff = m_levelsPutOff || m_kept[i]->levelPutOff();
    }
}

int AiGl3D::detailBuilds() const {
    int n = 0;
    for (const auto& kind : m_kept)
        n += kind->levelBuilds();
    return n;
}

void AiGl3D::setLevelPiece(std::size_t primitives) {
    for (auto& kind : m_kept)
        kind->setLevelPiece(primitives);
    m_levelPiece = primitives;
}

void AiGl3D::OnIdle(wxIdleEvent& event) {
    event.Skip();
    // A hidden view's next paint builds what it needs.
    if (!m_levelsPutOff || !IsShownOnScreen())
        return;
    // A piece an idle event: input that comes meanwhile waits for that piece only.
    for (std::size_t i = 0; i < m_keptCount; ++i) {
        if (m_kept[i]->buildsLevelAt(m_keptPixel)) {
            m_kept[i]->buildLevelAt(m_keptPixel);
            event.RequestMore();
            return;
        }
    }
    m_levelsPutOff = false;
    Refresh(false, nullptr);
}

std::size_t AiGl3D::keptVertices() const {
    std::size_t n = 0;
    for (std::size_t i = 0; i < m_keptCount; ++i)
        n += m_kept[i]->vertices();
    return n;
}

std::size_t AiGl3D::keptDrawn() const {
    std::size_t n = 0;
    for (std::size_t i = 0; i < m_keptCount; ++i)
        n += m_kept[i]->drawn();
    return n;
}

void AiGl3D::applyMapping() {
    const double t = m_drawn.m_transLength;
    const double ax = m_drawn.m_aspectRatX, ay = m_drawn.m_aspectRatY;
    const AiPoint3D& c = m_drawn.m_centre;
    glScaled(1 / t, 1 / t, 1 / t);
    glTranslated(m_origin.x * ax - c.x, m_origin.y * ay - c.y, m_origin.z - c.z);
    glScaled(ax, ay, 1);
}

void AiGl3D::lineWidth(double width) {
    const float w = static_cast<float>(width * m_pixelScale);
    if (m_collecting)
        m_batch.setLineWidth(w);
    else
        glLineWidth(w);
}

void AiGl3D::pointSize(double size) {
    const float s = static_cast<float>(size * m_pixelScale);
    if (m_collecting)
        m_batch.setPointSize(s);
    else
        glPointSize(s);
}

std::vector<double> AiGl3D::labelPlacement() const {
    std::vector<double> p;
    for (const AiPoint3D& d : m_drawn.m_dir)
        p.insert(p.end(), {d.x, d.y, d.z});
    const AiPoint3D& c = m_drawn.m_centre;
    p.insert(p.end(), {c.x, c.y, c.z, m_drawn.m_transLength, m_drawn.m_aspectRatX, m_drawn.m_aspectRatY, m_pixelScale,
                       aiGlutFontScale(), double(m_width), double(m_height)});
    for (const Labels::Label& l : m_axisLabels.labels())
        p.insert(p.end(), {l.at.x, l.at.y, l.at.z, double(l.ascii.size())});
    return p;
}

bool AiGl3D::placeLabel(Labels& labels, Labels::Label& label, bool flash) {
    const int w = m_width, h = m_height;
    const double k = aiGlutFontScale() * kTextScale * m_pixelScale; // device pixels per stroke unit
    double g[3];
    aiGl3DMapPoint(m_drawn, label.at.x, label.at.y, label.at.z, g);
    const AiPoint3D mapped(g[0], g[1], g[2]);
    const double x = mapped.dot(m_drawn.m_dir[1]), y = mapped.dot(m_drawn.m_dir[2]);
    const double px = (x + 0.5) * w, py = y * w + h / 2.0;
    const double units = labels.strokeUnits(label);
    const double width = (units >= 0 ? units : AiGlGlyphCache::width(GLUT_STROKE_ROMAN, true, label.ascii)) * k;
    if (px > w || px + width < 0 || py - kStrokeDescent * k > h || py + kStrokeAscent * k < 0)
        return false;
    if (label.ascii.find_first_not_of(' ') == std::string::npos ||
        !m_labelSpace.claimInPicture(px, py - kStrokeDescent * k, px + width, py + kStrokeAscent * k, kStrokeAscent * k,
                                     w, h))
        return false;
    LabelBatch& batch = m_labelBatches.back();
    if (units >= 0 && batch.lines.add(x, y, mapped.dot(m_drawn.m_dir[0]), k / w, label.ascii.c_str(), false)) {
        ++batch.count;
        return true;
    }
    // A context whose stroke lines cannot be read draws the label through the glyph lists.
    GlyphLabel glyph{label.at, label.ascii, {batch.colour[0], batch.colour[1], batch.colour[2]}, flash};
    m_glyphLabels.push_back(glyph);
    return true;
}

// The system axes' names first, then the flashed labels, then the others in the order of the lists.
void AiGl3D::placeLabels() {
    m_labelSpace.clear();
    m_labelBatches.clear();
    m_glyphLabels.clear();
    const std::vector<double> placement = labelPlacement();
    auto place = [&](Labels& labels, bool flash) {
        auto batch = [&](const Labels::Label* first) {
            if (!first)
                return;
            m_labelBatches.emplace_back();
            LabelBatch& b = m_labelBatches.back();
            const unsigned char rgb[3] = {first->r, first->g, first->b};
            for (int i = 0; i < 3; ++i)
                b.colour[i] = rgb[i] / 255.0f;
            b.flash = flash;
            b.count = 0;
        };
        labels.draw(placement, batch, [&](Labels::Label& l) { return placeLabel(labels, l, flash); });
    };
    place(m_axisLabels, false);
    place(m_flashLabels, true);
    place(m_labels, false);
}

void AiGl3D::drawLabels(bool flash) {
    for (LabelBatch& b : m_labelBatches) {
        if (b.flash != flash)
            continue;
        glColor3fv(b.colour);
        b.lines.drawWithHalo(kBackground, kLabelHaloWidth, m_pixelScale / std::max(m_width, 1), true);
        m_labelsDrawn += b.count;
    }
    if (m_glyphLabels.empty())
        return;
    const double f = aiGlutFontScale() * kTextScale * m_pixelScale / m_width;
    glPushMatrix();
    for (const GlyphLabel& label : m_glyphLabels) {
        if (label.flash != flash)
            continue;
        double g[3];
        aiGl3DMapPoint(m_drawn, label.at.x, label.at.y, label.at.z, g);
        const AiPoint3D mapped(g[0], g[1], g[2]);
        glColor3fv(label.colour);
        glLoadIdentity();
        glTranslated(mapped.dot(m_drawn.m_dir[1]), mapped.dot(m_drawn.m_dir[2]), mapped.dot(m_drawn.m_dir[0]));
        glScaled(f, f, 0);
        m_glyphs.draw(GLUT_STROKE_ROMAN, true, label.text);
        ++m_labelsDrawn;
    }
    glPopMatrix();
}

// ---- interface ---------------------------------------------------------------------------------------------------

bool AiGl3D::rebuildData() {
    return rebuildDataReporting(nullptr);
}

bool AiGl3D::rebuildDataReporting(AIProgress* progress) {
    const bool ok = m_content.buildBySelData(m_list, progress);
    refreshView(false);
    return ok;
}

// The lists are made here as the paint would make them (the same view record and pixel scale), so that the paint
// finds them current.
bool AiGl3D::prepareFirstDraw(AIProgress* progress) {
    if (!makeCurrent())
        return !aiProgressCancelled(progress);
    m_drawn = aiGl3DDrawnView(*m_view);
    m_pixelScale = aiGlPixelScale(this);
    aiGlSetDeviceScale(m_pixelScale);
    m_drawProgress = progress;
    m_drawDone = 0;
    // The surfaces, then the lines and points.
    m_drawTotal = 2 * m_content.segmentCount();
    m_drawCancelled = false;
    compileContent();
    m_drawProgress = nullptr;
    if (!m_drawCancelled)
        return aiProgressAdvance(progress, m_drawTotal, m_drawTotal);
    m_scene.forget();
    m_keptCount = 0;
    m_labels.clear();
    return false;
}

bool AiGl3D::countSegmentDrawn() {
    if (!m_drawProgress)
        return true;
    if (!m_drawCancelled)
        m_drawCancelled = !m_drawProgress->advance(std::min(m_drawDone++, m_drawTotal), m_drawTotal);
    return !m_drawCancelled;
}

void AiGl3D::entriesEdited() {
    m_content.edited();
    refreshView(false);
}

void AiGl3D::fitView() {
    double box[6] = {1e10, -1e10, 1e10, -1e10, 1e10, -1e10};
    if (m_content.isCurrent())
        m_content.getExtents(box);
    aiGl3DFitView(*m_view, box);
    refreshView(false);
}

void AiGl3D::refreshView(bool erase) {
    m_fullDrawTimer.Stop();
    m_stepFrame = false;
    m_labelCount = 0;
    m_fullDraw = true;
    Refresh(erase, nullptr);
}

void AiGl3D::drawFast() {
    m_labelCount = 0;
    m_fullDraw = false;
    m_stepFrame = true;
    Refresh(false, nullptr);
    m_fullDrawTimer.StartOnce(kFullDrawDelayMs);
}

void AiGl3D::OnFullDrawTimer(wxTimerEvent&) {
    if (!m_fullDraw)
        refreshView(false);
}

bool AiGl3D::exportDxf(const AIString& fileName, int usePolyline, AIString* reason) {
    if (!m_content.isCurrent()) {
        AiGl3DData empty;
        return aiGlExportDxf(empty, fileName, usePolyline, reason);
    }
    return aiGlExportDxf(m_content, fileName, usePolyline, reason);
}

bool AiGl3D::saveImage(const char* fileName, AIString* reason) {
    int w = 0, h = 0;
    GetClientSize(&w, &h);
    if (w < 1 || h < 1 || !fileName || !*fileName)
        return false;
    aiGlDeviceSize(this, w, h);
    m_fullDraw = true;
    m_stepFrame = false;
    m_labelCount = 0;
    return renderNow() && aiGlWriteBackBuffer(w, h, fileName, reason);
}

bool AiGl3D::renderNow() {
    if (!makeCurrent())
        return false;
    renderFrame(m_stepFrame);
    m_stepFrame = false;
    return true;
}

// ---- paint ---------------------------------------------------------------------------------------------------

void AiGl3D::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    // While prepareFirstDraw lets the windows paint, the lists it makes are not yet to be drawn.
    if (m_drawProgress || !makeCurrent())
        return;
    // Making the display lists of a large bridge takes a moment, and so does every step of a large view once one
    // was slow: the pointer says so from the start.
    AiGlPaintTime::Paint paint(m_paintTime, !m_scene.isCurrent(sceneKey()));
    m_paint = &paint;
    renderFrame(m_stepFrame);
    m_stepFrame = false;
    SwapBuffers();
    m_paint = nullptr;
}

void AiGl3D::renderFrame(bool step) {
    // A record read from a file may hold values no view can be drawn with: those are drawn as after a reset.
    m_drawn = aiGl3DDrawnView(*m_view);
    glEnable(GL_LINE_SMOOTH);
    glHint(GL_LINE_SMOOTH_HINT, GL_NICEST);
    glEnable(GL_POINT_SMOOTH);
    glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
    glEnable(GL_COLOR_MATERIAL);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glPolygonOffset(1, 1);
    glClearColor(kBackground[0], kBackground[1], kBackground[2], 1);
    m_glInitialised = true;

    // The GL drawable has the window's device pixels: at GTK scale 2 twice the client size.
    m_pixelScale = aiGlPixelScale(this);
    aiGlSetDeviceScale(m_pixelScale);
    int w = 0, h = 0;
    aiGlDeviceSize(this, w, h);
    m_width = w;
    m_height = h;
    glViewport(0, 0, w, h);
    m_aspect = double(h) / w;
    const double z = m_drawn.m_zNearFar;
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-0.5, 0.5, -m_aspect / 2, m_aspect / 2, -z, z);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();

    const double a = m_drawn.m_lightAlfDeg * kDegree, b = m_drawn.m_lightBetDeg * kDegree;
    const GLfloat light0[4] = {GLfloat(std::cos(b) * std::sin(a)), GLfloat(std::sin(b)),
                               GLfloat(std::cos(b) * std::cos(a)), 0};
    const GLfloat light1[4] = {-light0[0], -light0[1], -light0[2], 0};
    const GLfloat white[4] = {1, 1, 1, 1};
    glLightfv(GL_LIGHT0, GL_POSITION, light0);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, white);
    glEnable(GL_LIGHT0);
    glLightfv(GL_LIGHT1, GL_POSITION, light1);
    glLightfv(GL_LIGHT1, GL_DIFFUSE, white);
    glEnable(GL_LIGHT1);

    const AiPoint3D& d0 = m_drawn.m_dir[0];
    const AiPoint3D& d2 = m_drawn.m_dir[2];
    lookAlong(d0, d2);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    aiCheckGLError();
    compileContent();
    // The stretch of the mapping is in the matrix: the normals are made unit length again.
    glEnable(GL_NORMALIZE);
    m_axisLabels.clear();
    applyMapping();
    if (m_scene.base() != 0)
        glCallList(m_scene.base());
    drawKeptKinds(step);
    if (m_scene.base() != 0)
        glCallList(m_scene.base() + 2);
    lineWidth(1);
    pointSize(1);
    glLoadName(0);
    drawSystemAxes();
    m_labelCount = static_cast<int>(m_labels.size() + m_flashLabels.size() + m_axisLabels.size());
    m_labelsDrawn = 0;
    if (m_fullDraw) {
        placeLabels();
        drawLabels(false);
    }
    if (m_scene.base() != 0)
        glCallList(m_scene.base() + 1);
    if (m_fullDraw)
        drawLabels(true);
    lineWidth(1);
    pointSize(1);
    glFlush();
    aiCheckGLError();
}

void AiGl3D::drawFlashed() {
    glLoadName(0);
    lineWidth(2);
    glColor3fv(kFlash);
    drawLists(true);
}

// F2 reads the depth of a picture rendered for it: after a swap the back buffer holds nothing defined.
void AiGl3D::centreOnLastPosition() {
    int w = 0, h = 0;
    clientSize(w, h);
    // The depth of the whole picture, every level it needs built.
    m_stepFrame = false;
    if (!renderNow())
        return;
    GLfloat depth = 1.0f;
    if (m_lastX >= 0 && m_lastX < w && m_lastY >= 0 && m_lastY < h) {
        // The pointer is in toolkit pixels, the depth buffer in device pixels.
        const double scale = aiGlPixelScale(this);
        int dw = 0, dh = 0;
        aiGlDeviceSize(this, dw, dh);
        const int dx = aiClampToInt(m_lastX * scale, 0, dw - 1);
        const int dy = aiClampToInt(m_lastY * scale, 0, dh - 1);
        glReadBuffer(GL_BACK);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(dx, dh - 1 - dy, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
    }
    // The centre moves in the drawn view, which is the record unless the record cannot be drawn.
    if (!aiGl3DViewIsSound(*m_view))
        *m_view = m_drawn;
    aiGl3DCentreOnPixel(*m_view, w, h, m_lastX, m_lastY, depth);
    refreshView(false);
}

// ---- mouse and keys ------------------------------------------------------------------------------------------

void AiGl3D::OnMouse(wxMouseEvent& event) {
    if (!IsShownOnScreen()) {
        event.Skip();
        return;
    }
    SetFocus();
    int w = 0, h = 0;
    clientSize(w, h);
    const int x = event.GetX(), y = event.GetY();
    AiGl3DMotionTools tools;
    tools.drag = (m_leftDown && m_tool == AiGlMouseTool_Drag) || keyHeld(WXK_F1);
    tools.alongView = keyHeld(WXK_F9);
    tools.depth = keyHeld(WXK_F10);
    tools.zoom = (m_leftDown && m_tool == AiGlMouseTool_Zoom) || keyHeld(WXK_F3);
    tools.rotate = (m_leftDown && m_tool == AiGlMouseTool_Rotate) || keyHeld(WXK_F5);
    tools.multiRotate = (m_leftDown && m_tool == AiGlMouseTool_MultiRotate) || keyHeld(WXK_F7);
    tools.swift = (m_leftDown && m_tool == AiGlMouseTool_Swift) || keyHeld(WXK_F6);
    const bool changed = tools.any();
    if (changed) {
        if (!aiGl3DViewIsSound(*m_view))
            *m_view = aiGl3DDrawnView(*m_view);
        aiGl3DMotion(*m_view, tools, w, h, m_lastX, m_lastY, x, y);
        if (tools.depth && m_statusBar && m_statusBar->GetFieldsCount() > 0)
            m_statusBar->SetStatusText(wxString::Format("nearFar %lf", m_view->m_zNearFar), 0);
    }
    const bool moved = x != m_lastX || y != m_lastY;
    m_lastX = x;
    m_lastY = y;
    if (changed) {
        if (event.LeftUp()) {
            // A release where the view already rests in full draws nothing new: the picture stays.
            if (moved || !m_fullDraw)
                refreshView(false);
        } else {
            drawFast();
        }
    }
    if (event.LeftDown())
        m_leftDown = true;
    else if (event.LeftUp() || event.Leaving())
        m_leftDown = false;
    if (!changed)
        event.Skip();
}

void AiGl3D::OnMouseWheel(wxMouseEvent& event) {
    const int delta = event.GetWheelDelta();
    const int notches = delta != 0 ? event.GetWheelRotation() / delta : 0;
    if (notches == 0)
        return;
    int w = 0, h = 0;
    clientSize(w, h);
    if (!aiGl3DViewIsSound(*m_view))
        *m_view = aiGl3DDrawnView(*m_view);
    aiGl3DWheel(*m_view, w, h, event.GetX(), event.GetY(), notches);
    drawFast();
}

void AiGl3D::OnKeyDown(wxKeyEvent& event) {
    const int code = event.GetKeyCode();
    if (!AiGlKeyFlags::isFlagKey(code)) {
        event.Skip();
        return;
    }
    if (code == WXK_F2) {
        centreOnLastPosition();
        return;
    }
    m_keys.set(code, true);
}

void AiGl3D::OnKeyUp(wxKeyEvent& event) {
    const int code = event.GetKeyCode();
    if (!AiGlKeyFlags::isFlagKey(code)) {
        event.Skip();
        return;
    }
    m_keys.set(code, false);
    // Only after a fast draw: a full one already shows the texts.
    if (isViewKey(code) && m_labelCount > 0 && !m_fullDraw)
        refreshView(false);
}

void AiGl3D::OnContextMenu(wxContextMenuEvent&) {
    wxMenu menu;
    menu.Append(0, _("Mouse tools"));
    menu.AppendSeparator();
    const struct {
        int id;
        const char* text;
        int tool;
    } tools[] = {
        {kMenuUnused, "Unused", AiGlMouseTool_Unused}, {kMenuDrag, "Drag", AiGlMouseTool_Drag},
        {kMenuZoom, "Zoom", AiGlMouseTool_Zoom},       {kMenuRotate, "Rotate", AiGlMouseTool_Rotate},
        {kMenuSwift, "Swift", AiGlMouseTool_Swift},    {kMenuMultiRotate, "Multi rotate", AiGlMouseTool_MultiRotate}};
    for (const auto& t : tools)
        menu.AppendCheckItem(t.id, wxGetTranslation(t.text))->Check(m_tool == t.tool);
    menu.AppendSeparator();
    for (int type = AiStandardView_XY; type <= AiStandardView_ZY; ++type)
        menu.AppendCheckItem(kMenuSystemXY + type, wxGetTranslation(aiStandardViewName(type)));
    popupAiMenu(this, menu, wxPoint(m_lastX, m_lastY));
}

void AiGl3D::OnMenu(wxCommandEvent& event) {
    const int id = event.GetId();
    switch (id) {
        case kMenuUnused:
            m_tool = AiGlMouseTool_Unused;
            return;
        case kMenuDrag:
        case kMenuZoom:
        case kMenuRotate:
        case kMenuSwift:
        case kMenuMultiRotate:
            m_tool = id - kMenuDrag + AiGlMouseTool_Drag;
            return;
        default:
            break;
    }
    if (id >= kMenuSystemXY && id <= kMenuSystemZY) {
        if (!aiGl3DViewIsSound(*m_view))
            *m_view = aiGl3DDrawnView(*m_view);
        aiGl3DSetSystemView(*m_view, id - kMenuSystemXY);
        refreshView(false);
    }
}
