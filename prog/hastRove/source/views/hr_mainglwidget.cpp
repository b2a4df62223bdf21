/*
 * Draws the 3D scene of the bridge in two parts: segment geometry, recorded once into m_kept and
 * the label layer, and markers, gathered from the model in each paint that shows them. drawScene
 * drives both: it settles the camera, calls buildScene if m_keptValid is false, draws the kept
 * picture and then the markers. The helpers colour, point, line, vertex and label serve both
 * parts, and m_building decides where their output goes. Drawing also leaves behind the collected
 * box that standardView fits the camera to, so a fit depends on what was drawn or computed before
 * it.
 */
#include "views/hr_mainglwidget.h"

#include "ai_gldevice.h"
#include "ai_glhelpers.h"
#include "ai_glstandin.h"
#include "ai_viewparam3d.h"
#include "model/cp_system3d.h"
#include "views/hr_viewcamera.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstdio>

namespace {

// Hidden segments count too, so the figure compared with kBusyBuildSegments does not change when
// segments are shown or hidden.
int segmentCount(const HrvData& model) {
    int segments = 0;
    for (int c = 0; c < model.componentCount(); ++c)
        segments += model.componentAt(c)->segmentCount();
    return segments;
}

// A fitted view is this much wider (or, on a flatter canvas, taller) than the scene shows on screen, as the diagram
// views fit: the outer points and their labels keep a border instead of touching the edges.
constexpr double kFitMargin = 1.5;
// Used twice: as the GL point size around the scene and as the size told to the kept layer in
// buildScene. The two have to agree.
constexpr float kPointSize = 4.0f;
// Of a draw of smoothed lines: the software renderer turns them into triangles in small batches and walks every
// vertex of the draw after each batch, so such a draw costs the square of its size.
constexpr int kSmoothDrawVertices = 1024;
// The tiers part every stretch of the bridge into a draw each: they merge over the width of a full screen or more.
constexpr double kMergedDrawPixels = 2048.0;
// Below one step of a colour byte.
constexpr float kInvisibleAlpha = 1.0f / 255.0f;

// Colours of the origin points that drawSystems sets at the two ends of a segment; the grey pass
// leaves those points out.
const HRGlRgb kStartOrigin = {0, 255, 0};
const HRGlRgb kEndOrigin = {255, 0, 0};

// Clamps before the cast, because a bare cast to unsigned char would wrap: 300 gives 255 here
// instead of 44, and -5 gives 0.
HRGlRgb markerColour(const HRMarker& m) {
    auto byte = [](int v) { return static_cast<unsigned char>(std::min(std::max(v, 0), 255)); };
    return {byte(m.Red), byte(m.Green), byte(m.Blue)};
}

// Side 0 is the start and any other value the end. faceSystem follows the same convention, so one
// loop index serves both.
const HRShimPositions& shimsOf(const HRSegState& st, int side) {
    return side == 0 ? st.ShimStart : st.ShimEnd;
}

const CPLocSystem3D& faceSystem(const HRSegState& st, int side) {
    return side == 0 ? st.SysStart : st.SysEnd;
}

// First (St) and second (En) point of shim k.
void shimPoints(const HRShimPositions& s, int k, AiPoint3D& first, AiPoint3D& second) {
    // k is not checked and has to be 0 to 2, the range the loops in drawShims run over.
    const AiPoint3D* firsts[3] = {&s.Pos0St, &s.Pos1St, &s.Pos2St};
    const AiPoint3D* seconds[3] = {&s.Pos0En, &s.Pos1En, &s.Pos2En};
    first = *firsts[k];
    second = *seconds[k];
}

// The kept layer's cells for a scene of this extent (world units): lines' cells about a pixel, points' a quarter.
// Where segments of this length are too short on the screen for their lines to be smoothed, the points of any colour
// share their cells.
AiGlKeptCells cellsFor(double extent, double segmentLength) {
    AiGlKeptCells cells{kHRLineStandInPixels, hrKeptCell(extent), kHRStandInLevels, kAiStandInPlainLinePixels, 0.0};
    // The world size of a pixel at which a segment of mean length spans just
    // kAiStandInPlainLinePixels pixels; zoomed out further, it spans fewer.
    cells.pointsAcrossColoursAbove = segmentLength / kAiStandInPlainLinePixels;
    cells.pointStandInPixels = kHRPointStandInPixels;
    // Only a default: buildScene overwrites it with m_hiddenPointsLeftOut before handing the cells
    // to the kept layer.
    cells.cullHiddenPoints = true;
    cells.smoothedDrawVertices = kSmoothDrawVertices;
    cells.tiers = true;
    cells.plainOctaves = kHRPlainOctaves;
    cells.mergedDrawPixels = kMergedDrawPixels;
    return cells;
}

// The mean length of the segments shown in their base states (0 where none is).
double meanSegmentLength(HrvData& model) {
    // Length is the straight distance between the origins of the start and end systems. Segments
    // that are hidden or lack the base state are left out of both the sum and the count, so they
    // do not pull the mean down: 10 and 20 shown beside a hidden 60 give 15.
    double length = 0.0;
    int shown = 0;
    for (int c = 0; c < model.componentCount(); ++c) {
        const AComponent& compo = *model.componentAt(c);
        for (int i = 0; i < compo.segmentCount(); ++i) {
            const HRSegment* seg = compo.segment(i);
            const HRSegState* base = seg->Visible ? seg->findSegState(compo.ViewInfo.ViewStateBase.text()) : nullptr;
            if (!base)
                continue;
            length += cpDistance(base->SysStart.origin, base->SysEnd.origin);
            ++shown;
        }
    }
    // Without the test a model with nothing shown would divide zero by zero and pass a NaN on to
    // cellsFor.
    return shown > 0 ? length / shown : 0.0;
}

} // namespace

// The colours repeat after five segments: index 7 gives entry 2, blue. The second modulo brings
// negative indices into range, since -1 % 5 is -1 in C++ and would read before the table; here it
// becomes 4.
HRGlRgb hrSegmentColour(int index) {
    static const HRGlRgb colours[5] = {{150, 0, 0}, {0, 150, 0}, {0, 0, 150}, {150, 150, 0}, {0, 150, 150}};
    return colours[((index % 5) + 5) % 5];
}

// The stored day counts only if the name passes isStepGeomSet. For other displays time-list
// markers are looked up with day 0, whatever info.Day holds.
int displayInfoDay(const HRDisplayInfo& info) {
    return isStepGeomSet(info.Name.text()) ? info.Day : 0;
}

// The kept layer starts with cells for an empty scene, as no extent is known yet; buildScene sets
// the real ones. The model has to outlive the widget, because the destructor still reads it.
MainGlWidget::MainGlWidget(wxWindow* parent, HrvData* model, wxStaticText* statusText)
    : NGLWidget(parent, &model->MainPPGL, statusText, NGLWidget_HastRove, false),
      m_kept(new AiGlKeptLayer(false, cellsFor(0.0, 0.0))), m_model(model) {
    m_viewSwitches = model->ViewToggles;
    // Held by address, so a factor changed in the model needs no copying to this widget. Geometry
    // already recorded keeps the old factor until the scene is built again.
    m_exaggeration = &model->ExagValue;
    setBoxCollection(true);
    // Names stand a blank apart from their points.
    labelLayer().setLeadingBlank(true);
    m_markerLabels.setLeadingBlank(true);
    // Every kept and marker colour is opaque, and the alpha test is on around every draw of points.
    m_roundPoints.setOpaque(true);
}

// The model's pointer is cleared only while it still names this view, so a view registered in its
// place is not unhooked.
MainGlWidget::~MainGlWidget() {
    if (m_model->MainView == this)
        m_model->MainView = nullptr;
}

// Does nothing while no list is attached; fitModel uses this to silence a nested call.
void MainGlWidget::note(const char* call) {
    if (m_calls)
        m_calls->push_back(call);
}

// ---- GlMain --------------------------------------------------------------------------------------------------------

bool MainGlWidget::computeModelBox() {
    note("GlMain::computeModelBox");
    AiPoint3D lo, hi;
    hrAsCastBox(*m_model, lo, hi);
    setCollectedBox(lo, hi);
    // An empty box shows by its lower x lying above its upper x. It has been stored all the same,
    // and standardView then returns without moving the camera.
    return lo.x <= hi.x;
}

// The camera is settled before the repaint is asked for, so that the coming paint already takes
// its matrices from a usable one.
void MainGlWidget::redraw() {
    note("GlMain::redraw");
    settleCamera();
    invalidateScene();
    repaint();
}

// Replaces the collected box by the as-cast box before fitting, so what was last drawn has no
// influence on the result. An empty model leaves the camera where it is.
void MainGlWidget::fitModel() {
    note("GlMain::fitModel");
    HRPaneCalls* calls = m_calls;
    // computeModelBox notes itself as a call. With the list taken away for its duration, the
    // record holds the one entry for fitModel; the list has to be put back whatever the result.
    m_calls = nullptr;
    const bool any = computeModelBox();
    m_calls = calls;
    if (any)
        standardView(-1);
}

// Fits the box as last collected. After a paint that is the box of the drawn geometry, exaggerated
// positions and marker points included, where fitModel would take the as-cast box.
void MainGlWidget::fitScene() {
    note("GlMain::fitScene");
    standardView(-1);
}

// A type of 0 or more first turns to that standard view; a negative one skips this and fits the
// camera's present view to the box. The work is done on a copy taken from the camera, and
// animateTo takes the result from there.
void MainGlWidget::standardView(int type) {
    const AiPoint3D& lo = collectedBoxMin();
    const AiPoint3D& hi = collectedBoxMax();
    if (lo.x > hi.x)
        return;
    AiPanShotView3D view;
    m_camera->toPanShot(view);
    if (type >= 0)
        aiSetStandardView(view, type);
    const wxSize size = fitSize();
    aiFitToBox(view, lo, hi, size.x, size.y, kFitMargin);
    animateTo(view);
}

// Returns true if the camera could be kept and false if hrSettleCamera had to replace it. The
// callback fits with the same size and margin as standardView, so a replaced camera shows the box
// as a normal fit would.
bool MainGlWidget::settleCamera() {
    const bool kept =
        hrSettleCamera(*m_model, *m_camera, [this](AiPanShotView3D& view, const AiPoint3D& lo, const AiPoint3D& hi) {
            const wxSize size = fitSize();
            aiFitToBox(view, lo, hi, size.x, size.y, kFitMargin);
        });
    // A passage still running towards its old target would overwrite the fitted camera with its
    // next step.
    if (!kept)
        stopAnimation();
    return kept;
}

// Runs the remaining steps of a camera passage at once instead of waiting for them. With the step
// count below 1 it does nothing.
void MainGlWidget::completeAnimation() {
    if (animationStep() < 1)
        return;
    while (animationStep() < kAiCameraAnimSteps)
        onAnimationStep();
}

// ---- drawing helpers -----------------------------------------------------------------------------------------------

AiPoint3D MainGlWidget::blend(const AiPoint3D& base, const AiPoint3D& compare) const {
    // (1 - x) base + x compare, in the form that gives the base itself where the two states agree.
    return base + (compare - base) * exaggeration();
}

// Has to come before the vertices and labels it is meant for. m_colour is what label and the
// marker branch of vertex read, while recorded geometry takes its colour from the kept layer.
void MainGlWidget::colour(const HRGlRgb& c) {
    m_colour = c;
    glColor3ub(c.r, c.g, c.b);
    if (m_building)
        m_kept->colour(AiRgb{c.r, c.g, c.b});
}

// Every point of the scene has the size kPointSize, set around the scene's drawing.
void MainGlWidget::point(const AiPoint3D& p) {
    begin(GL_POINTS);
    vertex(p);
    end();
}

// While the scene is built the text joins the labels kept with it; otherwise it goes to the marker
// labels, which drawMarkers clears in every paint.
void MainGlWidget::label(const AiPoint3D& p, const char* text) {
    (m_building ? labelLayer() : m_markerLabels).add(p, text, m_colour.r, m_colour.g, m_colour.b);
}

void MainGlWidget::line(const AiPoint3D& a, const AiPoint3D& b) {
    begin(GL_LINES);
    vertex(a);
    vertex(b);
    end();
}

// Outside buildScene begin and end do nothing and vertex queues single points without a mode. Only
// points may therefore be drawn while markers are gathered: a line would come out as its two end
// points.
void MainGlWidget::begin(unsigned mode) {
    if (m_building)
        m_kept->begin(mode);
}

// Marker points stay out of the kept box, since that box has to hold for paints with other
// markers; drawMarkerPoints adds them to the collected box instead.
void MainGlWidget::vertex(const AiPoint3D& p) {
    if (!m_building) {
        m_markerPoints.push_back({p, m_colour});
        return;
    }
    m_keptBoxMin.set(std::min(m_keptBoxMin.x, p.x), std::min(m_keptBoxMin.y, p.y), std::min(m_keptBoxMin.z, p.z));
    m_keptBoxMax.set(std::max(m_keptBoxMax.x, p.x), std::max(m_keptBoxMax.y, p.y), std::max(m_keptBoxMax.z, p.z));
    m_kept->vertex(p);
}

void MainGlWidget::end() {
    if (m_building)
        m_kept->end();
}

// Each axis runs from the origin to origin + direction * m_axisLength, a length in world units, so
// the axes grow and shrink with the zoom like the rest of the scene.
void MainGlWidget::frameAxes(const CPFullSystem3D& frame, bool grey) {
    // x red, y green, z blue; all grey for the base in compare mode.
    static const HRGlRgb axisColours[3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
    const AiPoint3D* dirs[3] = {&frame.dirX, &frame.dirY, &frame.dirZ};
    for (int i = 0; i < 3; ++i) {
        colour(grey ? kHRGlGrey : axisColours[i]);
        line(frame.origin, frame.origin + *dirs[i] * m_axisLength);
    }
}

// ---- scene ---------------------------------------------------------------------------------------------------------

void MainGlWidget::drawScene() {
    // A memorised view or a running passage may bring a camera no paint can use; this paint's matrices came from it,
    // the next one draws the fitted view.
    if (!settleCamera())
        repaint();
    // The counts are those of one paint: the kept layer and the marker points add to them from
    // zero.
    m_counts = HRFrameCounts();
    glColor3ub(0, 0, 0);
    glDisable(GL_LIGHTING);
    disableLights();
    aiGlPointSize(kPointSize);
    if (!m_keptValid) {
        // Kept in a member because levels of the picture may be built long after this paint, and
        // the callback set in buildScene asks for it then.
        m_large = segmentCount(*m_model) >= kBusyBuildSegments;
        if (m_large)
            busyForThisPaint();
        buildScene();
    }
    // Has to run before the markers: it sets the collected box back to that of the kept geometry,
    // which would drop the marker points already joined to it.
    drawKeptScene();
    // Markers are few and follow the displayed days: drawn from the model in every paint.
    if (on(HRView_Marker))
        drawMarkers();
    aiGlPointSize(1.0f);
    // The axis cross sits in a screen corner: it never counts for the scene box.
    drawCornerAxes();
    // Leaves collection on for the next paint, as drawMarkerPoints widens the box only while it is
    // on.
    setBoxCollection(true);
}

// True only if the next paint has to run buildScene on a model of at least kBusyBuildSegments
// segments. The zoom asked about plays no part.
bool MainGlWidget::buildsDetailAt(double length, int viewportWidth) const {
    (void)length;
    (void)viewportWidth;
    // A step puts off the level its zoom needs; the kept picture it cannot.
    return !m_keptValid && segmentCount(*m_model) >= kBusyBuildSegments;
}

// The counterpart of putOffDetail in drawKeptScene: builds the level for the present zoom and
// tells whether there was one to build. Without a valid picture it leaves the work to drawScene,
// which builds the scene first.
bool MainGlWidget::buildPutOffDetail() {
    if (!m_keptValid)
        return false;
    int deviceW = 1, deviceH = 1;
    aiGlDeviceSize(*this, deviceW, deviceH);
    // The width is held at 1 or more, so the pixel size is never worked out from a canvas of no
    // width.
    const double pixel = aiStandInPixelSize(m_camera->glTransLength, std::max(deviceW, 1));
    if (!m_kept->buildsLevelAt(pixel))
        return false;
    m_kept->buildLevelAt(pixel);
    return true;
}

// The label figures are read from the stroke text at the time of asking; the other counts come
// from the last paint.
HRFrameCounts MainGlWidget::frameCounts() const {
    HRFrameCounts counts = m_counts;
    counts.labelDraws = strokeTextBatches();
    counts.labelLines = static_cast<long long>(strokeTextLines());
    return counts;
}

// Records all components into the kept layer and uploads the result. The cells can be set only
// after recording, because their size depends on the extent the recorded vertices turn out to
// have.
void MainGlWidget::buildScene() {
    AiPoint3D lo, hi;
    hrAsCastBox(*m_model, lo, hi);
    // The box starts inside out, so the first vertex sets both corners: with x = 120, min(+empty,
    // 120) and max(-empty, 120) both give 120. If nothing is recorded the lower corner stays above
    // the upper, which drawKeptScene tests for.
    m_keptBoxMin.set(kHRModelBoxEmpty, kHRModelBoxEmpty, kHRModelBoxEmpty);
    m_keptBoxMax.set(-kHRModelBoxEmpty, -kHRModelBoxEmpty, -kHRModelBoxEmpty);
    labelLayer().clear();
    m_kept->clear();
    // One block around the middle of the bridge: its lines and points merge into few draws at every level, and as
    // floats relative to it surveyed coordinates keep their precision.
    m_kept->segment(lo.x <= hi.x ? (lo + hi) * 0.5 : m_camera->cenPos);
    m_kept->pointSize(kPointSize);
    // From here to the reset below, the drawing helpers write into the kept layer and its labels.
    // Left on, it would send the markers of each paint there as well.
    m_building = true;
    for (int c = 0; c < m_model->componentCount(); ++c)
        drawComponent(*m_model->componentAt(c));
    m_building = false;
    // The extent is the longest side of the recorded box: a scene of 200 by 30 by 12 counts as
    // 200.
    AiGlKeptCells cells = cellsFor(
        std::max({m_keptBoxMax.x - m_keptBoxMin.x, m_keptBoxMax.y - m_keptBoxMin.y, m_keptBoxMax.z - m_keptBoxMin.z}),
        meanSegmentLength(*m_model));
    cells.cullHiddenPoints = m_hiddenPointsLeftOut;
    m_kept->setCells(cells);
    bool buffers = false, baseVertex = false;
    // Needs a current GL context, which is why the build runs from drawScene and not from the
    // place where the scene was invalidated.
    AiGlKeptLayer::contextOffers(buffers, baseVertex);
    m_kept->upload(buffers, baseVertex);
    // Called for levels built later too, for instance from buildPutOffDetail, so m_large is read
    // at that time and not captured by value.
    m_kept->beforeLevelBuild = [this] {
        if (m_large)
            busyForThisPaint();
    };
    m_keptValid = true;
    ++m_sceneBuilds;
}

// Draws the recorded lines and points, then the labels kept with them. The collected box is set
// afresh each time, so marker points of earlier paints do not pile up in it; an empty scene leaves
// the old box standing.
void MainGlWidget::drawKeptScene() {
    if (m_keptBoxMin.x <= m_keptBoxMax.x)
        setCollectedBox(m_keptBoxMin, m_keptBoxMax);
    const AiViewParam3D& cam = *m_camera;
    // A fragment of an anti-aliased rim that changes no colour byte must not hide, through the depth it writes, what
    // is drawn behind it later: a level's lines, drawn before its points, would cut holes into them.
    glAlphaFunc(GL_GREATER, kInvisibleAlpha);
    glEnable(GL_ALPHA_TEST);
    m_kept->setStandIns(m_standIns);
    // A step's frame draws the level built nearest its zoom; idle time builds its own.
    m_kept->putOffLevels(stepFrame());
    m_kept->draw(cam.cenPos, cam.glTransLength, m_pointSprites ? &m_roundPoints : nullptr);
    // The layer drew a level other than the one this zoom needs; the widget notes that work is
    // left for buildPutOffDetail.
    if (m_kept->levelPutOff())
        putOffDetail();
    glDisable(GL_ALPHA_TEST);
    const AiGlDrawn& drawn = m_kept->drawn();
    // The layer's totals include the points, so the lines are the difference: 10 draws with 3 of
    // points count as 7 line draws.
    m_counts.pointDraws += static_cast<int>(drawn.pointDraws);
    m_counts.lineDraws += static_cast<int>(drawn.draws - drawn.pointDraws);
    m_counts.points += static_cast<long long>(drawn.points);
    m_counts.lineVertices += static_cast<long long>(drawn.vertices - drawn.points);
    m_counts.smoothedLineVertices += static_cast<long long>(drawn.smoothedLineEnds);
    drawLabelLayer();
}

// Draws all gathered marker points with a single call from one interleaved array. The early return
// also guards vertices.front() further down, which needs at least one element.
void MainGlWidget::drawMarkerPoints() {
    if (m_markerPoints.empty())
        return;
    // As NGLWidget::vertex places them; their box joins the scene's.
    struct Vertex {
        double xyz[3];
        unsigned char rgba[4];
    };
    const AiViewParam3D& cam = *m_camera;
    const double t = cam.glTransLength;
    std::vector<Vertex> vertices;
    vertices.reserve(m_markerPoints.size());
    // Starts from the box collected so far, so the markers widen the scene's box and do not
    // replace it.
    AiPoint3D lo = collectedBoxMin(), hi = collectedBoxMax();
    for (const MarkerPoint& m : m_markerPoints) {
        const AiPoint3D& p = m.at;
        // Positions are taken relative to the camera centre and scaled by t: x = 5010 with the
        // centre at 5000 and t = 50 gives 0.2. The subtraction is done in double, so large
        // surveyed coordinates lose nothing visible.
        vertices.push_back({{(p.x - cam.cenPos.x) / t, (p.y - cam.cenPos.y) / t, (p.z - cam.cenPos.z) / t},
                            {m.colour.r, m.colour.g, m.colour.b, 255}});
        lo.set(std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z));
        hi.set(std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z));
    }
    if (boxCollection())
        setCollectedBox(lo, hi);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    // GL reads both pointers at glDrawArrays, so the vector must not change or go away before that
    // call. They count as memory addresses only while no array buffer is bound.
    glVertexPointer(3, GL_DOUBLE, sizeof(Vertex), vertices.front().xyz);
    glColorPointer(4, GL_UNSIGNED_BYTE, sizeof(Vertex), vertices.front().rgba);
    glAlphaFunc(GL_GREATER, kInvisibleAlpha);
    glEnable(GL_ALPHA_TEST);
    m_roundPoints.draw(m_pointSprites);
    glDrawArrays(GL_POINTS, 0, static_cast<GLsizei>(vertices.size()));
    m_roundPoints.restore();
    glDisable(GL_ALPHA_TEST);
    // Switched off again because the arrays point into a local vector; a later draw with them
    // still enabled would read freed memory.
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    m_counts.pointDraws += 1;
    m_counts.points += static_cast<long long>(vertices.size());
}

// Decides which passes each kind of geometry gets. Outside compare mode each segment is drawn once
// in colour. In compare mode all are drawn grey first, then in colour again, or exaggerated if
// they have a compare state. With exaggeration on and one of three segments lacking that state,
// block runs 3 + 2 = 5 times. Blocks rely on s.compare being set in Pass_Exaggerated and may not
// read it in the others.
template <typename Block> void MainGlWidget::drawPasses(const std::vector<SegView>& segs, Block block) {
    if (!compareMode()) {
        for (const SegView& s : segs)
            block(s, Pass_Colour);
        return;
    }
    for (const SegView& s : segs)
        block(s, Pass_Grey);
    const bool exag = exaggerated();
    for (const SegView& s : segs)
        if (!exag)
            block(s, Pass_Colour);
        else if (s.compare)
            block(s, Pass_Exaggerated);
}

// Collects the segments that are visible and have the component's base state, then runs one set of
// passes for each view switch that is on. The compare state may be missing and is then null in the
// SegView. The views point into the model and serve for this call only.
void MainGlWidget::drawComponent(const AComponent& compo) {
    const char* baseName = compo.ViewInfo.ViewStateBase.text();
    const char* compareName = compo.ViewInfo.ViewStateDiff.text();
    std::vector<SegView> segs;
    for (int i = 0; i < compo.segmentCount(); ++i) {
        const HRSegment* seg = compo.segment(i);
        const HRSegState* base = seg->Visible ? seg->findSegState(baseName) : nullptr;
        // The colour follows the position in the component, skipped segments included, so hiding
        // one segment does not recolour the others.
        if (base)
            segs.push_back({seg, base, seg->findSegState(compareName), hrSegmentColour(i)});
    }
    if (segs.empty())
        return;

    if (on(HRView_CrosSe))
        drawPasses(segs, [this](const SegView& s, int pass) { drawOutlines(s, pass); });
    if (on(HRView_SecCen))
        drawPasses(segs, [this](const SegView& s, int pass) { drawCentreLine(s, pass); });
    if (on(HRView_SegSys))
        drawPasses(segs, [this](const SegView& s, int pass) {
            // drawSystems takes two systems in a row, start then end, which the state holds as
            // separate members.
            const CPLocSystem3D base[2] = {s.base->SysStart, s.base->SysEnd};
            if (pass != Pass_Exaggerated) {
                drawSystems(s, base, nullptr, pass);
                return;
            }
            const CPLocSystem3D compare[2] = {s.compare->SysStart, s.compare->SysEnd};
            drawSystems(s, base, compare, pass);
        });
    if (on(HRView_AxisSy))
        drawPasses(segs, [this](const SegView& s, int pass) {
            CPLocSystem3D base[2], compare[2];
            // These systems are looked up by state name and the lookup may fail. Without those of
            // the base the segment is left out of the pass; without those of the compare state
            // only the exaggerated drawing is dropped.
            if (!s.seg->getStateSystems(s.base->StateName.text(), base[0], base[1]))
                return;
            if (pass != Pass_Exaggerated) {
                drawSystems(s, base, nullptr, pass);
                return;
            }
            if (s.seg->getStateSystems(s.compare->StateName.text(), compare[0], compare[1]))
                drawSystems(s, base, compare, pass);
        });
    if (on(HRView_TopoPo))
        drawPasses(segs, [this](const SegView& s, int pass) { drawTopoHints(s, pass); });
    if (on(HRView_ContPo) || on(HRView_GlobPo) || on(HRView_MeanPo))
        drawPasses(segs, [this](const SegView& s, int pass) { drawPoints(s, pass); });
    if (on(HRView_ShimPo))
        drawPasses(segs, [this](const SegView& s, int pass) { drawShims(s, pass); });
    // Names need at least one kind of point switched on; drawPointNames then tests each kind
    // again, so only points on show are named.
    if (on(HRView_CPName) && (on(HRView_ContPo) || on(HRView_GlobPo) || on(HRView_MeanPo)))
        drawPasses(segs, [this](const SegView& s, int pass) { drawPointNames(s, pass); });
    if (on(HRView_SeName))
        drawPasses(segs, [this](const SegView& s, int pass) { drawSegmentName(s, pass); });
}

void MainGlWidget::drawOutlines(const SegView& s, int pass) {
    // Each pair joined, consecutive pairs joined start to start and end to end.
    auto polyline = [this](const std::vector<HROutlinePair>& pairs) {
        // Pairs are written as separate lines: three pairs give 3 cross lines and 2 * 2 joining
        // lines, 14 vertices in all. A single pair gives just its own line.
        begin(GL_LINES);
        for (size_t k = 0; k < pairs.size(); ++k) {
            vertex(pairs[k].Start);
            vertex(pairs[k].End);
            if (k + 1 < pairs.size()) {
                vertex(pairs[k].Start);
                vertex(pairs[k + 1].Start);
                vertex(pairs[k].End);
                vertex(pairs[k + 1].End);
            }
        }
        end();
    };
    colour(pass == Pass_Grey ? kHRGlGrey : s.colour);
    if (pass != Pass_Exaggerated) {
        for (const HRSubSegment& outline : s.base->Outlines)
            for (const auto& pairs : outline.Boundaries)
                polyline(pairs);
        return;
    }
    const auto& bo = s.base->Outlines;
    const auto& co = s.compare->Outlines;
    // Outlines are matched by index, so different numbers of them leave no sound pairing and
    // nothing is drawn in this pass. Below that level the shorter count decides: of 12 base pairs
    // and 10 compare pairs the first 10 are blended.
    if (bo.size() != co.size())
        return;
    std::vector<HROutlinePair> moved;
    for (size_t o = 0; o < bo.size(); ++o) {
        const size_t lines = std::min(bo[o].Boundaries.size(), co[o].Boundaries.size());
        for (size_t l = 0; l < lines; ++l) {
            const auto& bp = bo[o].Boundaries[l];
            const auto& cp = co[o].Boundaries[l];
            moved.resize(std::min(bp.size(), cp.size()));
            for (size_t k = 0; k < moved.size(); ++k)
                moved[k] = {blend(bp[k].Start, cp[k].Start), blend(bp[k].End, cp[k].End)};
            polyline(moved);
        }
    }
}

// The line joins the origins of the two end systems. When exaggerated, each end is blended on its
// own: x of 100 in the base and 100.2 in the compare state with a factor of 10 gives 102.
void MainGlWidget::drawCentreLine(const SegView& s, int pass) {
    colour(pass == Pass_Grey ? kHRGlGrey : s.colour);
    if (pass != Pass_Exaggerated)
        line(s.base->SysStart.origin, s.base->SysEnd.origin);
    else
        line(blend(s.base->SysStart.origin, s.compare->SysStart.origin),
             blend(s.base->SysEnd.origin, s.compare->SysEnd.origin));
}

// Both pointers stand for two systems, start then end. A null compare draws the base systems as
// they are; otherwise each end is interpolated between the two states by the exaggeration factor.
void MainGlWidget::drawSystems(const SegView&, const CPLocSystem3D* base, const CPLocSystem3D* compare, int pass) {
    CPFullSystem3D frames[2];
    for (int side = 0; side < 2; ++side)
        frames[side] =
            compare ? cpInterpolateSystems(base[side], compare[side], exaggeration()) : cpFullSystem(base[side]);
    const bool grey = pass == Pass_Grey;
    if (!grey) {
        colour(kStartOrigin);
        point(frames[0].origin);
        colour(kEndOrigin);
        point(frames[1].origin);
    }
    frameAxes(frames[0], grey);
    frameAxes(frames[1], grey);
}

// Draws the hints a state has, up to three on each side. A failed lookup leaves the segment out of
// the pass. Exaggerated hints are grey and carry no name, and one appears only if both states have
// it.
void MainGlWidget::drawTopoHints(const SegView& s, int pass) {
    HRTopoHintPositions base;
    if (!s.seg->getTopoHintPositions(s.base->StateName.text(), base))
        return;
    if (pass == Pass_Exaggerated) {
        HRTopoHintPositions compare;
        if (!s.seg->getTopoHintPositions(s.compare->StateName.text(), compare))
            return;
        colour(kHRGlGrey);
        for (int side = 0; side < 2; ++side)
            for (int k = 0; k < 3; ++k)
                if (base.Has[side][k] && compare.Has[side][k])
                    point(blend(base.Pos[side][k], compare.Pos[side][k]));
        return;
    }
    colour(pass == Pass_Grey ? kHRGlGrey : s.colour);
    for (int side = 0; side < 2; ++side)
        for (int k = 0; k < 3; ++k)
            if (base.Has[side][k]) {
                point(base.Pos[side][k]);
                label(base.Pos[side][k], hrShimSurfaceName(k));
            }
}

void MainGlWidget::drawPoints(const SegView& s, int pass) {
    const HRSegState& b = *s.base;
    colour(pass == Pass_Grey ? kHRGlGrey : s.colour);
    // All points of the segment share this one begin and end. line() opens a begin of its own, so
    // the lines between the global points have to wait until this one is closed.
    begin(GL_POINTS);
    if (pass != Pass_Exaggerated) {
        if (on(HRView_ContPo))
            for (const HRSegPoint& p : b.Points)
                vertex(p.Pos);
        if (on(HRView_GlobPo)) {
            for (const HRGlobPoint& p : b.GlobPoints)
                vertex(p.Pos);
            for (const HRGlobLine& l : b.GlobLines) {
                vertex(l.Pos0);
                vertex(l.Pos1);
            }
        }
        if (on(HRView_MeanPo))
            for (int side = 0; side < 2; ++side)
                vertex(b.meanPointAtEnd(side, s.seg->StationSt, s.seg->StationEn));
        end();
        if (on(HRView_GlobPo))
            for (const HRGlobLine& l : b.GlobLines)
                line(l.Pos0, l.Pos1);
        return;
    }
    // The states are matched by index and the names then have to agree: base points A, B, C
    // against compare points A, C draw only A, since B meets C and the third has no partner. A
    // point present in one state alone is thus never blended with a stranger.
    const HRSegState& c = *s.compare;
    if (on(HRView_ContPo))
        for (size_t i = 0; i < std::min(b.Points.size(), c.Points.size()); ++i)
            if (b.Points[i].Name == c.Points[i].Name)
                vertex(blend(b.Points[i].Pos, c.Points[i].Pos));
    const size_t lines = std::min(b.GlobLines.size(), c.GlobLines.size());
    if (on(HRView_GlobPo)) {
        for (size_t i = 0; i < std::min(b.GlobPoints.size(), c.GlobPoints.size()); ++i)
            if (b.GlobPoints[i].Name == c.GlobPoints[i].Name)
                vertex(blend(b.GlobPoints[i].Pos, c.GlobPoints[i].Pos));
        for (size_t i = 0; i < lines; ++i)
            if (b.GlobLines[i].Name == c.GlobLines[i].Name) {
                vertex(blend(b.GlobLines[i].Pos0, c.GlobLines[i].Pos0));
                vertex(blend(b.GlobLines[i].Pos1, c.GlobLines[i].Pos1));
            }
    }
    if (on(HRView_MeanPo))
        for (int side = 0; side < 2; ++side)
            vertex(blend(b.meanPointAtEnd(side, s.seg->StationSt, s.seg->StationEn),
                         c.meanPointAtEnd(side, s.seg->StationSt, s.seg->StationEn)));
    end();
    if (on(HRView_GlobPo))
        for (size_t i = 0; i < lines; ++i)
            if (b.GlobLines[i].Name == c.GlobLines[i].Name)
                line(blend(b.GlobLines[i].Pos0, c.GlobLines[i].Pos0), blend(b.GlobLines[i].Pos1, c.GlobLines[i].Pos1));
}

void MainGlWidget::drawShims(const SegView& s, int pass) {
    colour(pass == Pass_Grey ? kHRGlGrey : s.colour);
    char text[32];
    for (int side = 0; side < 2; ++side) {
        if (pass == Pass_Exaggerated) {
            // The compare state's shims move rigidly with the segment: kept in its face system, placed in the
            // exaggerated one; the shim line itself is exaggerated from its first point.
            const HRShimPositions& shims = shimsOf(*s.compare, side);
            if (!shims.Present)
                continue;
            // A shim point is expressed in the compare state's face system and placed back through
            // the interpolated one, which keeps its position relative to the face while the face
            // itself moves.
            const CPLocSystem3D& sys = faceSystem(*s.compare, side);
            const CPFullSystem3D moved = cpInterpolateSystems(faceSystem(*s.base, side), sys, exaggeration());
            for (int k = 0; k < 3; ++k) {
                AiPoint3D first, second;
                shimPoints(shims, k, first, second);
                const AiPoint3D a = cpFullLocalToGlobal(cpGlobalToLocal(first, sys), moved);
                const AiPoint3D b = cpFullLocalToGlobal(cpGlobalToLocal(second, sys), moved);
                point(a);
                // The length test uses the real shim line, not the exaggerated one, so the factor
                // does not decide whether a line appears. With a factor of 2 a line of 0.03 is
                // drawn 0.06 long from a.
                if (cpDistance(first, second) > kHRMinShimLine)
                    line(a, a + (b - a) * exaggeration());
            }
            continue;
        }
        const HRShimPositions& shims = shimsOf(*s.base, side);
        if (!shims.Present)
            continue;
        AiPoint3D first[3], second[3];
        for (int k = 0; k < 3; ++k) {
            shimPoints(shims, k, first[k], second[k]);
            point(first[k]);
        }
        for (int k = 0; k < 3; ++k)
            if (cpDistance(first[k], second[k]) > kHRMinShimLine)
                line(first[k], second[k]);
        for (int k = 0; k < 3; ++k) {
            // Shims are numbered from 1 in the names, though k runs from 0. snprintf cuts the text
            // to the buffer if the side's name is long.
            std::snprintf(text, sizeof text, "Shim_%s%d", hrSideName(side), k + 1);
            label(first[k], text);
        }
    }
}

// Follows the same switches, index matching and name test as drawPoints, so each name lands on a
// point drawn there. A change to one of the two has to be made in the other.
void MainGlWidget::drawPointNames(const SegView& s, int pass) {
    const HRSegState& b = *s.base;
    colour(pass == Pass_Grey ? kHRGlGrey : s.colour);
    auto lineEnds = [this](const AIString& name, const AiPoint3D& p0, const AiPoint3D& p1) {
        AIString text;
        // A null name is replaced by an empty text, as %s must not be given a null pointer. Line
        // L3 yields L3_1 and L3_2; without the clear in between, the second would read L3_1L3_2.
        text.appendFormat("%s_1", name.text() ? name.text() : "");
        label(p0, text.text());
        text.clear();
        text.appendFormat("%s_2", name.text() ? name.text() : "");
        label(p1, text.text());
    };
    if (pass != Pass_Exaggerated) {
        if (on(HRView_ContPo))
            for (const HRSegPoint& p : b.Points)
                label(p.Pos, p.Name.text());
        if (on(HRView_GlobPo)) {
            for (const HRGlobPoint& p : b.GlobPoints)
                label(p.Pos, p.Name.text());
            for (const HRGlobLine& l : b.GlobLines)
                lineEnds(l.Name, l.Pos0, l.Pos1);
        }
        if (on(HRView_MeanPo))
            for (int side = 0; side < 2; ++side)
                label(b.meanPointAtEnd(side, s.seg->StationSt, s.seg->StationEn), hrMeanPointName(side));
        return;
    }
    const HRSegState& c = *s.compare;
    if (on(HRView_ContPo))
        for (size_t i = 0; i < std::min(b.Points.size(), c.Points.size()); ++i)
            if (b.Points[i].Name == c.Points[i].Name)
                label(blend(b.Points[i].Pos, c.Points[i].Pos), b.Points[i].Name.text());
    if (on(HRView_GlobPo)) {
        for (size_t i = 0; i < std::min(b.GlobPoints.size(), c.GlobPoints.size()); ++i)
            if (b.GlobPoints[i].Name == c.GlobPoints[i].Name)
                label(blend(b.GlobPoints[i].Pos, c.GlobPoints[i].Pos), b.GlobPoints[i].Name.text());
        for (size_t i = 0; i < std::min(b.GlobLines.size(), c.GlobLines.size()); ++i)
            if (b.GlobLines[i].Name == c.GlobLines[i].Name)
                lineEnds(b.GlobLines[i].Name, blend(b.GlobLines[i].Pos0, c.GlobLines[i].Pos0),
                         blend(b.GlobLines[i].Pos1, c.GlobLines[i].Pos1));
    }
    if (on(HRView_MeanPo))
        for (int side = 0; side < 2; ++side)
            label(blend(b.meanPointAtEnd(side, s.seg->StationSt, s.seg->StationEn),
                        c.meanPointAtEnd(side, s.seg->StationSt, s.seg->StationEn)),
                  hrMeanPointName(side));
}

// The name stands at the mean of the segment's points, when exaggerated at the blend of the two
// states' means.
void MainGlWidget::drawSegmentName(const SegView& s, int pass) {
    colour(pass == Pass_Grey ? kHRGlGrey : s.colour);
    const AiPoint3D at =
        pass == Pass_Exaggerated ? blend(s.base->meanOfPoints(), s.compare->meanOfPoints()) : s.base->meanOfPoints();
    label(at, s.seg->Name.text());
}

void MainGlWidget::drawMarkers() {
    // Gathered as they are found, then drawn as the scene's are: the names in batches of one colour, the points in
    // one draw over them.
    m_markerLabels.clear();
    // The list holds the points of one paint only; without the clear each paint would draw all
    // earlier ones again.
    m_markerPoints.clear();
    gatherMarkers();
    drawLabelLayer(m_markerLabels);
    drawMarkerPoints();
}

// Fills the marker labels and points in two rounds: first the markers with a position of their
// own, then those whose position comes from a stage of a component or a day.
void MainGlWidget::gatherMarkers() {
    HRMarkerArray& markers = m_model->Markers;
    bool anyFixed = false;
    for (int i = 0; i < markers.count(); ++i) {
        const HRMarker& m = *markers.at(i);
        if (m.Type != HRMarkerType_Def || !m.Visible)
            continue;
        anyFixed = true;
        if (!m.Name.isBlank()) {
            colour(markerColour(m));
            label(m.Pos, m.Name.text());
        }
    }
    // The fixed markers' points are queued in a second run over the same filter, which is skipped
    // if the first found none.
    if (anyFixed)
        for (int i = 0; i < markers.count(); ++i) {
            const HRMarker& m = *markers.at(i);
            if (m.Type == HRMarkerType_Def && m.Visible) {
                colour(markerColour(m));
                point(m.Pos);
            }
        }

    // The entry of a linked marker for one side (0 base, 1 compare) of the display.
    auto entry = [this](const HRMarker& m, int side, AiPoint3D& at) {
        // Stays null if the component is not found, and the marker is then left out like one
        // without a matching stage.
        const HRMarkerStage* stage = nullptr;
        if (m.Type == HRMarkerType_TimeList) {
            stage = m.findStageAfterDay(displayInfoDay(side == 0 ? m_model->DisplInfoBase : m_model->DisplInfoCompare));
        } else if (const AComponent* compo = m_model->findComponent(m.Compo.text())) {
            stage = m.findStage((side == 0 ? compo->ViewInfo.ViewStateBase : compo->ViewInfo.ViewStateDiff).text());
        }
        if (!stage)
            return false;
        // For a joint face the stage gives the position itself; for the other kinds m.Pos is an
        // offset from it: a stage at (10, 0, 2) with an offset of (1, 0, 0) gives (11, 0, 2).
        at = m.Type == HRMarkerType_JointFace ? stage->Pos : stage->Pos + m.Pos;
        return true;
    };
    const bool compare = compareMode();
    // In compare mode pass 0 draws the base positions grey and pass 1 the blended ones in the
    // marker's colour. Otherwise the single pass draws the base positions in colour.
    for (int pass = 0; pass < (compare ? 2 : 1); ++pass)
        for (int i = 0; i < markers.count(); ++i) {
            const HRMarker& m = *markers.at(i);
            // The range test relies on the order of the enum: a kind added between these two
            // values would be drawn here as well.
            if (m.Type < HRMarkerType_Linked || m.Type > HRMarkerType_JointFace || !m.Visible)
                continue;
            AiPoint3D at, other;
            // The base entry is needed in both passes, as the blend starts from it. A marker with
            // only a compare entry is therefore not drawn, and one with only a base entry appears
            // just in pass 0.
            if (!entry(m, 0, at))
                continue;
            if (compare && pass == 1) {
                if (!entry(m, 1, other))
                    continue;
                at = blend(at, other);
            }
            colour(compare && pass == 0 ? kHRGlGrey : markerColour(m));
            if (!m.Name.isBlank())
                label(at, m.Name.text());
            point(at);
        }
}
