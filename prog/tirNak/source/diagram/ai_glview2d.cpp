/*
 * Draws a 2D plan into an OpenGL canvas and turns mouse, wheel and key input into changes of the
 * view record. Input handlers change the view and ask for a repaint; the paint then runs through
 * renderFrame, which draws raster, print frame and coordinate table directly and the content from
 * display lists. The lists are made again only when the scene key differs, by sending the drawing
 * helpers into a batch while m_collecting is set. Labels are gathered in the same passes but
 * placed afresh each frame, after the geometry. GL calls need the context made current first, and
 * m_pixelScale has to be set before anything is sized or compiled.
 */
#include "diagram/ai_glview2d.h"

#include "ai_glhelpers.h"
#include "ai_gllabelspace.h"
#include "ai_glplainlines.h"
#include "ai_popupmenu.h"
#include "ai_wxstring.h"
#include "diagram/ai_gl2dmath.h"
#include "diagram/ai_gl2dprint.h"
#include "diagram/ai_glcoordtable.h"
#include "model/ai_seldata.h"
#include "model/ai_viewparam.h"
#include "model/tirnak_project.h"

#include <GL/gl.h>
#include <GL/glut.h>
#include <wx/dcclient.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/imagjpeg.h>
#include <wx/imagpng.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/statusbr.h>

#include <algorithm>
#include <vector>

namespace {

// The flash colour and the greys of the raster.
const float kFlash[3] = {1.0f, 0.2f, 0.2f};
const float kRasterGrey = 0.7f;
const float kSubRasterGrey = 0.8f;

// Double buffering is needed because OnPaint ends in SwapBuffers and saveImage reads the back
// buffer. EndList closes the attribute list and has to stay the last call.
wxGLAttributes canvasAttributes() {
    wxGLAttributes attributes;
    attributes.PlatformDefaults().RGBA().DoubleBuffer().EndList();
    return attributes;
}

// Smooth lines and points blended over what is drawn.
void enableSmoothing() {
    glEnable(GL_LINE_SMOOTH);
    glEnable(GL_POINT_SMOOTH);
    // GL puts the coverage of a smoothed line or point into its alpha, so without blending the
    // smoothing would not show as soft edges.
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glHint(GL_LINE_SMOOTH_HINT, GL_NICEST);
    glHint(GL_POINT_SMOOTH_HINT, GL_NICEST);
}

// Before bitmap texts: a software renderer draws each text's glyphs at a cost that grows with the lines queued
// before them in the frame (hundreds of milliseconds behind the raster and thousands of joints); drawn first, the
// queue is empty when the texts come. The picture is the same.
void drawQueuedBeforeTexts() {
    glFlush();
}

} // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(AiGl2D, wxGLCanvas)
    EVT_PAINT(AiGl2D::OnPaint)
    EVT_MOUSE_EVENTS(AiGl2D::OnMouse)
    EVT_MOUSEWHEEL(AiGl2D::OnMouseWheel)
    EVT_ERASE_BACKGROUND(AiGl2D::OnEraseBackground)
    EVT_KEY_DOWN(AiGl2D::OnKeyDown)
    EVT_KEY_UP(AiGl2D::OnKeyUp)
    EVT_CONTEXT_MENU(AiGl2D::OnContextMenu)
    EVT_MENU(wxID_ANY, AiGl2D::OnMenu)
wxEND_EVENT_TABLE()
    // clang-format on

    AiGl2D::AiGl2D(wxWindow* parent, const wxSize& size, AiSelDataAll* list, AiViewMaster* master,
                   wxStatusBar* statusBar, Perspect2D* view, AiGlCoordTable* coordTable)
    : AiGlCanvasCore(parent, canvasAttributes(), size, AiGlMouseTool_Drag), m_list(list), m_master(master),
      m_statusBar(statusBar), m_view(view), m_coordTable(coordTable), m_glInitialised(false), m_aspect(1.0) {}

AiGl2D::~AiGl2D() {
    m_content.clear();
}

void AiGl2D::vertex(double x, double y) {
    if (m_collecting)
        m_batch.vertex(x - m_origin.x, y - m_origin.y, 0);
    else
        glVertex2d(m_view->toGlX(x), m_view->toGlY(y));
}

// m_collecting must not change between begin and end, or the primitive would be opened in one
// place and closed in the other. The raster, print frame and coordinate table call glBegin
// directly, which fits vertex only because they are drawn while nothing is collected.
void AiGl2D::begin(unsigned mode) {
    if (m_collecting)
        m_batch.begin(mode);
    else
        glBegin(mode);
}

void AiGl2D::end() {
    if (m_collecting)
        m_batch.end();
    else
        glEnd();
}

// The entry is read in the normal pass only; the flash pass takes kFlash whatever the entry's
// colour. The copy in m_colour is kept in both modes, since a label needs the colour after the
// geometry has gone to the batch or to GL.
void AiGl2D::recordColour(const AiSelDataItem* entry, bool flash) {
    const float* c = flash ? kFlash : entry->m_colour;
    std::copy(c, c + 3, m_colour);
    if (m_collecting)
        m_batch.setColour(c);
    else
        glColor3fv(c);
}

void AiGl2D::stipple(int lineType) {
    if (m_collecting) {
        m_batch.setStipple(lineType == 0 ? 0 : aiGlLineStipplePattern(lineType));
    } else if (lineType == 0) {
        glDisable(GL_LINE_STIPPLE);
    } else {
        aiGlSetLineStipple(lineType);
        glEnable(GL_LINE_STIPPLE);
    }
}

// The view's centre is left out on purpose: applyMapping puts it on the matrix, so a move can
// reuse the lists. A value that changes what is compiled has to be added here, or the canvas goes
// on showing the old lists.
AiGlSceneKey AiGl2D::sceneKey() const {
    int w = 0, h = 0;
    clientSize(w, h);
    AiGlSceneKey key;
    key.changes = m_content.changeCount();
    key.current = m_content.isCurrent();
    const double sizing[5] = {m_pixelScale, m_view->m_transLength, m_view->m_aspectRatX, double(w),
                              double(m_view->m_inverseY)};
    std::copy(sizing, sizing + 5, key.sizing);
    return key;
}

// Symbols keep their size in pixels: a zoom makes the lists again, a move does not.
void AiGl2D::compileContent() {
    if (!m_scene.needBuild(sceneKey()))
        return;
    // Vertices are stored as floats: relative to the middle of the content they keep their precision on
    // surveyed coordinates.
    m_origin = AiPoint2D(0, 0);
    // The box starts inside out (1e10 down to -1e10), so if nothing widens it the test below fails
    // and the origin stays 0, 0. A content from 3500000 to 3500800 gives the origin 3500400 and
    // vertices within 400 of it.
    if (m_content.isCurrent()) {
        double box[4] = {1e10, -1e10, 1e10, -1e10};
        m_content.getExtents(box);
        if (box[0] <= box[1] && box[2] <= box[3])
            m_origin = AiPoint2D((box[0] + box[1]) / 2, (box[2] + box[3]) / 2);
    }
    // The labels are gathered by the same passes as the geometry, so both keepers are emptied
    // whenever the lists are made; otherwise each rebuild would add the labels once more.
    m_labels.clear();
    m_flashLabels.clear();
    m_collecting = true;
    for (int pass = 0; pass < 2; ++pass) {
        m_collectFlash = pass == 1;
        m_batch.clear();
        glLoadName(0);
        // The content is drawn before glNewList, into the batch; only what emit sends is compiled.
        // A direct GL call made while drawLists runs therefore takes effect at once and is not
        // part of the list.
        drawLists(m_collectFlash);
        glNewList(m_scene.base() + pass, GL_COMPILE);
        m_batch.emit();
        glEndList();
    }
    // The lists hold their own copy of the arrays, so the batch can be emptied. Leaving
    // m_collecting set would send the next frame's raster vertices into the batch instead of to
    // GL.
    m_batch.clear();
    m_collecting = false;
    m_collectFlash = false;
}

// GL applies the last call to a vertex first: stretch and flip, then the shift, then the zoom.
// With stretch 2, origin 100, centre 190 and scale 0.01, a plan x of 105 is stored as 5 and
// becomes 10, 20 and 0.2, the same as 0.01 * (2 * 105 - 190). The result has to agree with toGlX
// and toGlY, which place the labels. Origin and centre are subtracted in double, so large
// coordinates cancel before they reach the matrix.
void AiGl2D::applyMapping() const {
    const Perspect2D& v = *m_view;
    const double s = v.m_scale;
    const double flip = v.m_inverseY == 1 ? -1 : 1;
    glScaled(s, s, 1);
    glTranslated(m_origin.x * v.m_aspectRatX - v.m_cenX, flip * m_origin.y - v.m_cenY, 0);
    glScaled(v.m_aspectRatX, flip, 1);
}

// ---- interface ---------------------------------------------------------------------------------------------------

bool AiGl2D::rebuildData() {
    return rebuildDataReporting(nullptr);
}

// No GL is touched here, so no context is needed: the next paint finds the new change count in the
// key and makes the lists. The repaint is asked for after a cancelled build too, so the old
// picture does not stay on screen.
bool AiGl2D::rebuildDataReporting(AIProgress* progress) {
    const bool ok = m_content.buildBySelData(m_list, progress);
    Refresh(false, nullptr);
    return ok;
}

void AiGl2D::entriesEdited() {
    // The content has to be told before the repaint: the scene key knows it only by its change
    // count and current flag, and a Refresh alone would replay the old lists.
    m_content.edited();
    Refresh(false, nullptr);
}

void AiGl2D::fitView() {
    // For a content that is not current the box stays inside out and goes to aiFitView like that,
    // which has to cope with it. m_aspect is the height over width of the last frame drawn, 1
    // before the first.
    double box[4] = {1e10, -1e10, 1e10, -1e10};
    if (m_content.isCurrent())
        m_content.getExtents(box);
    int w = 0, h = 0;
    clientSize(w, h);
    aiFitView(*m_view, box, w, h, m_aspect);
    Refresh(false, nullptr);
}

bool AiGl2D::exportDxf(const AIString& fileName, int usePolyline, AIString* reason) {
    // A content that is not current is exported as an empty one, so its leftovers do not end up in
    // the file.
    if (!m_content.isCurrent()) {
        AiGl2DData empty;
        return aiGlExportDxf(empty, fileName, usePolyline, reason);
    }
    return aiGlExportDxf(m_content, fileName, usePolyline, reason);
}

int AiGl2D::exportEps(const AIString& name, AiPrintBase* target) {
    AiGl2DPrint page(*m_view, &m_content);
    return page.exportEps(name, target);
}

// The back buffer holds nothing defined after a swap: the picture is drawn afresh, read, and only then could it be
// shown. The file is written beside the target and renamed over it, so a failed write leaves nothing behind.
bool AiGl2D::saveImage(const char* fileName, AIString* reason) {
    // The real client size is tested first because aiGlDeviceSize gives at least 1 and would hide
    // an empty window. makeCurrent stands last in the test, so a missing file name is turned down
    // without touching the context.
    int w = 0, h = 0;
    GetClientSize(&w, &h);
    if (w < 1 || h < 1 || !fileName || !*fileName || !makeCurrent())
        return false;
    // Read again in device pixels, the size renderFrame gives the viewport; toolkit pixels would
    // cover only a part of the picture at scale 2.
    aiGlDeviceSize(this, w, h);
    renderFrame();
    return aiGlWriteBackBuffer(w, h, fileName, reason);
}

// ---- paint ---------------------------------------------------------------------------------------------------

bool AiGl2D::renderNow() {
    if (!makeCurrent())
        return false;
    renderFrame();
    return true;
}

void AiGl2D::OnPaint(wxPaintEvent&) {
    // wxWidgets wants a wxPaintDC made in each paint handler, even when nothing is drawn; without
    // it some platforms keep sending paint events. It therefore comes before the early return.
    wxPaintDC dc(this);
    if (!makeCurrent())
        return;
    // Preparing the plan of a large bridge takes a moment, and so does every step once one was slow: the pointer
    // says so from the start.
    AiGlPaintTime::Paint paint(m_paintTime, !m_scene.isCurrent(sceneKey()));
    // The paint object above lives to the end of the handler, so it spans both the drawing and the
    // swap.
    renderFrame();
    SwapBuffers();
}

void AiGl2D::renderFrame() {
    // GL state can be set only with a context current, so this waits for the first frame instead
    // of being done in the constructor.
    if (!m_glInitialised) {
        aiGlClearWhite();
        enableSmoothing();
        m_glInitialised = true;
        aiCheckGLError();
    }
    glFinish();
    // The GL drawable has the window's device pixels; the view arithmetic stays in toolkit pixels, which are the
    // same fraction of the width.
    m_pixelScale = aiGlPixelScale(this);
    // The scale has to be known before drawContent: line widths and point sizes are multiplied by
    // it, and it is part of the scene key.
    aiGlSetDeviceScale(m_pixelScale);
    int w = 0, h = 0;
    aiGlDeviceSize(this, w, h);
    // No division by zero, as aiGlDeviceSize gives at least 1 for each side.
    m_aspect = double(h) / w;
    glViewport(0, 0, w, h);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // The width is 1 unit at any window size and the height follows: 800 x 600 gives y from -0.375
    // to 0.375. One unit is thus w pixels in both directions, which drawLabels relies on.
    glOrtho(-0.5, 0.5, -m_aspect / 2, m_aspect / 2, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    aiCheckGLError();
    aiGlClearWhite();
    glClear(GL_COLOR_BUFFER_BIT);
    enableSmoothing();
    aiCheckGLError();
    // The order is the stacking, as there is no depth buffer clear or test here: flashed entries
    // cover the normal ones and the labels cover both. drawFlashed and drawLabels also use what
    // compileContent, called from drawContent, has prepared.
    drawContent();
    drawFlashed();
    if (!m_labels.empty() || !m_flashLabels.empty())
        drawQueuedBeforeTexts();
    drawLabels();
    glFlush();
    aiCheckGLError();
}

void AiGl2D::drawContent() {
    glLoadName(0);
    lineWidth(1);
    if (m_view->m_showRasterX || m_view->m_showRasterY)
        drawRaster();
    if (m_view->m_epsParam.m_showFrame)
        drawPrintFrame();
    // drawPrintFrame leaves its last line width set, so it is put back for the coordinate table.
    lineWidth(1);
    drawCoordTable();
    compileContent();
    // Without display lists the content is left out, while the raster, frame and table above are
    // already drawn.
    if (m_scene.base() == 0)
        return;
    glPushMatrix();
    applyMapping();
    glCallList(m_scene.base());
    glPopMatrix();
}

void AiGl2D::drawFlashed() {
    if (m_scene.base() == 0)
        return;
    glPushMatrix();
    applyMapping();
    // The second list is the flash pass, as numbered by the pass loop in compileContent.
    glCallList(m_scene.base() + 1);
    glPopMatrix();
}

void AiGl2D::lineWidth(double width) {
    // Widths are given in toolkit pixels: 2 at pixel scale 2 is a line of 4 device pixels, so it
    // looks equally thick on either screen. pointSize does the same.
    const float w = static_cast<float>(width * m_pixelScale);
    if (m_collecting)
        m_batch.setLineWidth(w);
    else
        glLineWidth(w);
}

void AiGl2D::pointSize(double size) {
    const float s = static_cast<float>(size * m_pixelScale);
    if (m_collecting)
        m_batch.setPointSize(s);
    else
        glPointSize(s);
}

// Flashed labels first, then the others in the order of the lists: a label that would overlap one placed before
// it is left out of this frame; zooming in spreads them apart. While the view rests only those shown last are
// offered again.
void AiGl2D::drawLabels() {
    int w = 0, h = 0;
    aiGlDeviceSize(this, w, h);
    int size = 12;
    void* const font = aiGlScaledBitmapFont(m_pixelScale, &size);
    // Label widths are measured once and kept; they belong to one font size, so a change of font
    // throws them away in both keepers.
    if (size != m_labelFontSize) {
        m_labels.forgetMeasures();
        m_flashLabels.forgetMeasures();
        m_labelFontSize = size;
    }
    const Perspect2D& v = *m_view;
    // Every value the position of a label's box depends on has to be in this list, because an
    // unchanged list counts as a resting view and the labels hidden before are then not tried
    // again.
    const std::vector<double> placement = {v.m_cenX,     v.m_cenY,  v.m_scale, v.m_aspectRatX, double(v.m_inverseY),
                                           double(size), double(w), double(h)};
    struct Shown {
        const Labels::Label* label;
        bool flash;
    };
    std::vector<Shown> shown;
    // The claimed areas last for one frame only; in a resting view the labels shown before claim
    // their places again.
    m_labelSpace.clear();
    auto place = [&](Labels& labels, bool flash) {
        labels.draw(
            placement, [](const Labels::Label*) {},
            [&](Labels::Label& l) {
                // Empty or blank text would take up space without showing anything, so it claims
                // none.
                if (l.ascii.find_first_not_of(' ') == std::string::npos)
                    return false;
                if (!l.measured) {
                    l.measured = true;
                    l.units = AiGlGlyphCache::width(font, false, l.ascii);
                }
                // From GL units to device pixels, y counted upwards from the lower edge. In a
                // window of 800 x 600, GL x 0.25 gives 600 and GL y 0.1 gives 0.1 * 800 + 300 =
                // 380. A label of size 12 then claims the rows from 3 below its base line to 9
                // above it.
                const double px = (v.toGlX(l.at.x) + 0.5) * w;
                const double py = v.toGlY(l.at.y) * w + h / 2.0;
                if (!m_labelSpace.claimInPicture(px, py - size * 0.25, px + l.units, py + size * 0.75, size, w, h))
                    return false;
                shown.push_back({&l, flash});
                return true;
            });
    };
    // The first to claim a place keeps it, so a flashed label wins over a normal one it overlaps.
    place(m_flashLabels, true);
    place(m_labels, false);
    // The normal pass's labels under the flashed ones, as their lines are.
    std::stable_partition(shown.begin(), shown.end(), [](const Shown& s) { return !s.flash; });
    const Labels::Label* last = nullptr;
    for (const Shown& s : shown) {
        const Labels::Label& l = *s.label;
        // The colour has to be set before glRasterPos2d, which stores the current colour with the
        // raster position; bitmaps are drawn in that stored colour. It is sent only when it
        // differs from that of the label before.
        if (!last || l.r != last->r || l.g != last->g || l.b != last->b)
            glColor3ub(l.r, l.g, l.b);
        last = &l;
        glRasterPos2d(v.toGlX(l.at.x), v.toGlY(l.at.y));
        m_glyphs.draw(font, false, l.ascii);
    }
    m_labelCount = static_cast<int>(m_labels.size() + m_flashLabels.size());
    m_labelsDrawn = static_cast<int>(shown.size());
}

void AiGl2D::drawCoordTable() {
    if (!m_coordTable || !m_coordTable->m_visible || !m_coordTable->m_head)
        return;
    pointSize(kPointSize);
    glColor3f(0, 0, 0);
    glBegin(GL_POINTS);
    for (const AiGlCoordNode* n = m_coordTable->m_head; n; n = n->next)
        vertex(n->x, n->y);
    glEnd();
    // A single recorded point has no line to draw.
    if (m_coordTable->m_head->next) {
        glBegin(GL_LINE_STRIP);
        for (const AiGlCoordNode* n = m_coordTable->m_head; n; n = n->next)
            vertex(n->x, n->y);
        glEnd();
    }
}

void AiGl2D::drawRaster() {
    int w = 0, h = 0;
    clientSize(w, h);
    const AiViewRaster r = aiComputeViewRaster(*m_view, w, h);
    if (!r.drawn)
        return;
    const Perspect2D& v = *m_view;
    // The raster's lines run along the pixel rows and columns: smoothed, they only blur over two, and the software
    // renderer smooths each stippled dash on its own (thousands a frame, most of the plan's cost).
    AiGlPlainLines plain;
    // restore has to follow on every way out after this, or the content drawn later would lose its
    // smoothing.
    plain.draw(true);
    // alongX means that the values lie along the x axis, so each line runs upright from r.yb to
    // r.yt; otherwise the values are heights and the lines run from r.xl to r.xr.
    auto stippledLines = [&](const std::vector<double>& at, bool alongX) {
        glColor3f(kSubRasterGrey, kSubRasterGrey, kSubRasterGrey);
        aiGlSetLineStipple(-1);
        glEnable(GL_LINE_STIPPLE);
        glBegin(GL_LINES);
        for (double a : at) {
            if (alongX) {
                vertex(a, r.yb);
                vertex(a, r.yt);
            } else {
                vertex(r.xl, a);
                vertex(r.xr, a);
            }
        }
        glEnd();
        glDisable(GL_LINE_STIPPLE);
    };
    if (v.m_showRasterX && !r.x.values.empty()) {
        glColor3f(kRasterGrey, kRasterGrey, kRasterGrey);
        glBegin(GL_LINES);
        for (double x : r.x.values) {
            vertex(x, r.yb);
            vertex(x, r.yt);
        }
        glEnd();
        // With one step there is nothing between two main lines, so the sub-raster needs at least
        // two.
        if (v.m_showSubRasterX && v.m_subStepsX > 1)
            stippledLines(r.x.subValues, true);
    }
    if (v.m_showRasterY && !r.y.values.empty()) {
        glColor3f(kRasterGrey, kRasterGrey, kRasterGrey);
        glBegin(GL_LINES);
        for (double y : r.y.values) {
            vertex(r.xl, y);
            vertex(r.xr, y);
        }
        glEnd();
        if (v.m_showSubRasterY && v.m_subStepsY > 1)
            stippledLines(r.y.subValues, false);
    }
    plain.restore();
    const int cx = w / 2, cy = h / 2;
    if ((v.m_showTextValX && v.m_showRasterX && !r.x.values.empty()) ||
        (v.m_showTextValY && v.m_showRasterY && !r.y.values.empty()))
        drawQueuedBeforeTexts();
    if (v.m_showTextValX && v.m_showRasterX && !r.x.values.empty()) {
        // The raster's edges are pixel offsets from the middle of the window, rows counted
        // downwards, while drawText wants plan coordinates. With h = 600 and r.bottom = 250 the
        // values stand at row 300 + 250 + 20 = 570, taken back to the plan, so they keep their
        // distance from the raster at any zoom.
        const double labelY = aiPlanOfPixel(v, w, h, cx, cy + r.bottom + 20).y;
        glColor3f(kRasterGrey, kRasterGrey, kRasterGrey);
        for (double x : r.x.values)
            drawText(x, labelY, aiFormatRasterValue(x, r.x.step).text());
        if (!v.m_nameX.isBlank()) {
            const AiPoint2D at = aiPlanOfPixel(v, w, h, cx + (r.left + r.right) / 2, cy + r.bottom + 18);
            glColor3f(0, 0, 0);
            drawText(at.x, at.y, v.m_nameX.text());
        }
    }
    if (v.m_showTextValY && v.m_showRasterY && !r.y.values.empty()) {
        const double labelX = aiPlanOfPixel(v, w, h, cx + r.left - 35, cy).x;
        glColor3f(kRasterGrey, kRasterGrey, kRasterGrey);
        for (double y : r.y.values)
            drawText(labelX, y, aiFormatRasterValue(y, r.y.step).text());
        if (!v.m_nameY.isBlank()) {
            const AiPoint2D at = aiPlanOfPixel(v, w, h, cx + r.left - 33, cy + (r.bottom + r.top) / 2);
            glColor3f(0, 0, 0);
            drawText(at.x, at.y, v.m_nameY.text());
        }
    }
}

void AiGl2D::drawPrintFrame() {
    int w = 0, h = 0;
    clientSize(w, h);
    const AiEpsParam2D& p = m_view->m_epsParam;
    const AiPrintFrameRaster f = aiComputePrintFrame(*m_view, w);
    lineWidth(2);
    glColor3f(1, 0, 0);
    glBegin(GL_LINE_LOOP);
    vertex(f.x0, f.y0);
    vertex(f.x1, f.y0);
    vertex(f.x1, f.y1);
    vertex(f.x0, f.y1);
    glEnd();
    // Plain, as the view's raster.
    AiGlPlainLines plain;
    plain.draw(true);
    // As in drawRaster, alongX marks values on the x axis and so upright lines, here cut to the
    // frame. Type 0 is solid; the stipple is switched off after each set, so a solid set never
    // inherits the one before.
    auto lines = [&](const std::vector<double>& at, bool alongX, double width, const double* colour, int type) {
        if (at.empty())
            return;
        lineWidth(width);
        glColor3dv(colour);
        if (type != 0) {
            aiGlSetLineStipple(type);
            glEnable(GL_LINE_STIPPLE);
        }
        glBegin(GL_LINES);
        for (double a : at) {
            if (alongX) {
                vertex(a, f.y0);
                vertex(a, f.y1);
            } else {
                vertex(f.x0, a);
                vertex(f.x1, a);
            }
        }
        glEnd();
        glDisable(GL_LINE_STIPPLE);
    };
    lines(f.x.values, true, p.m_mainLineWidth, p.m_mainColour, p.m_mainLineType);
    lines(f.x.subValues, true, p.m_subLineWidth, p.m_subColour, p.m_subLineType);
    lines(f.y.values, false, p.m_mainLineWidth, p.m_mainColour, p.m_mainLineType);
    lines(f.y.subValues, false, p.m_subLineWidth, p.m_subColour, p.m_subLineType);
    plain.restore();
    glColor3f(0, 0, 0);
    if ((p.m_showTextValX && !f.x.values.empty()) || (p.m_showTextValY && !f.y.values.empty()))
        drawQueuedBeforeTexts();
    char label[64];
    if (p.m_showTextValX)
        for (double x : f.x.values) {
            // Six significant digits without trailing zeros: 12.50 becomes 12.5. The longest such
            // text is far below the 64 characters of the buffer.
            snprintf(label, sizeof label, "%lg", x);
            drawText(x, f.y0, label);
        }
    if (p.m_showTextValY)
        for (double y : f.y.values) {
            snprintf(label, sizeof label, "%lg", y);
            drawText(f.x0, y, label);
        }
}

// ---- mouse and keys ------------------------------------------------------------------------------------------

void AiGl2D::OnMouse(wxMouseEvent& event) {
    if (!IsShownOnScreen()) {
        event.Skip();
        return;
    }
    // Taking the focus on any mouse event lets the function keys reach the canvas without a click
    // first.
    SetFocus();
    int w = 0, h = 0;
    clientSize(w, h);
    const int x = event.GetX(), y = event.GetY();
    bool changed = false;
    // F1 moves and F3 zooms without a button and whatever tool is chosen. Both work on the
    // distance since the last mouse event.
    if ((m_leftDown && m_tool == AiGlMouseTool_Drag) || keyHeld(WXK_F1)) {
        aiDragView(*m_view, w, x - m_lastX, y - m_lastY);
        changed = true;
    }
    if ((m_leftDown && m_tool == AiGlMouseTool_Zoom) || keyHeld(WXK_F3)) {
        // Only the horizontal movement zooms. The mapping reads m_scale, so updateScale has to
        // follow the change of m_transLength.
        m_view->m_transLength = aiZoomByPixels(m_view->m_transLength, x - m_lastX);
        m_view->updateScale();
        changed = true;
    }
    // Stored only after the distances above were taken, and on every event, or the next drag would
    // start with a jump. OnKeyDown and OnContextMenu use the position too.
    m_lastX = x;
    m_lastY = y;
    if (changed)
        Refresh(false, nullptr);
    // Field 1 is the second one, hence the test for more than one field. The read-out is worked
    // out after the drag or zoom, so it belongs to the view as it now is.
    if (m_statusBar && m_statusBar->GetFieldsCount() > 1)
        m_statusBar->SetStatusText(toWxString(aiFormatPosReadout(aiPlanOfPixel(*m_view, w, h, x, y))), 1);
    // The button state changes after the drag was handled: a press moves nothing yet, and a
    // release still applies its last distance. Leaving the window ends the drag as well, as a
    // release outside might not be reported here.
    if (event.LeftDown()) {
        m_leftDown = true;
        SetCursor(wxCursor(wxCURSOR_HAND));
    } else if (event.LeftUp() || event.Leaving()) {
        m_leftDown = false;
        SetCursor(wxCursor(wxCURSOR_ARROW));
    }
    if (!changed)
        event.Skip();
}

void AiGl2D::OnMouseWheel(wxMouseEvent& event) {
    const int delta = event.GetWheelDelta();
    // Whole notches only: a rotation of -240 at delta 120 is -2, one of 60 is 0 and changes
    // nothing. A delta of 0 is caught before the division.
    const int notches = delta != 0 ? event.GetWheelRotation() / delta : 0;
    if (notches == 0)
        return;
    int w = 0, h = 0;
    clientSize(w, h);
    aiWheelZoomView(*m_view, w, h, event.GetX(), event.GetY(), notches);
    Refresh(false, nullptr);
}

void AiGl2D::OnKeyDown(wxKeyEvent& event) {
    const int code = event.GetKeyCode();
    if (!AiGlKeyFlags::isFlagKey(code)) {
        event.Skip();
        return;
    }
    int w = 0, h = 0;
    clientSize(w, h);
    // F2 acts at once, on the last mouse position, and is not recorded as held.
    if (code == WXK_F2) {
        aiCentreViewOnPixel(*m_view, w, h, m_lastX, m_lastY);
        Refresh(false, nullptr);
        return;
    }
    // While recording, F6 adds the plan point under the mouse to the table; otherwise it is noted
    // as held like the remaining flag keys.
    if (code == WXK_F6 && m_coordTable && m_coordTable->m_recording) {
        const AiPoint2D p = aiPlanOfPixel(*m_view, w, h, m_lastX, m_lastY);
        AiGlCoordNode* node = m_coordTable->append();
        node->x = p.x;
        node->y = p.y;
        Refresh(false, nullptr);
        return;
    }
    // OnMouse asks for the held keys with keyHeld; OnKeyUp has to clear each one, or moving the
    // mouse would go on dragging or zooming.
    m_keys.set(code, true);
}

void AiGl2D::OnKeyUp(wxKeyEvent& event) {
    if (!AiGlKeyFlags::isFlagKey(event.GetKeyCode())) {
        event.Skip();
        return;
    }
    m_keys.set(event.GetKeyCode(), false);
}

void AiGl2D::OnContextMenu(wxContextMenuEvent&) {
    wxMenu menu;
    // A heading only: its id 0 matches no tool, so choosing it leaves the tool as it is.
    menu.Append(0, _("Mouse tools"));
    menu.AppendSeparator();
    menu.AppendCheckItem(kMenuUnused, _("Unused"))->Check(m_tool == AiGlMouseTool_Unused);
    menu.AppendCheckItem(kMenuDrag, _("Drag"))->Check(m_tool == AiGlMouseTool_Drag);
    menu.AppendCheckItem(kMenuZoom, _("Zoom"))->Check(m_tool == AiGlMouseTool_Zoom);
    popupAiMenu(this, menu, wxPoint(m_lastX, m_lastY));
}

// The view goes into the diagram item first; marking the project changed is the frame's business.
void AiGl2D::OnMenu(wxCommandEvent& event) {
    // Done for every menu id, also one that changes no tool; a canvas without a master skips it.
    if (m_master)
        m_master->acceptView();
    switch (event.GetId()) {
        case kMenuUnused:
            m_tool = AiGlMouseTool_Unused;
            break;
        case kMenuDrag:
            m_tool = AiGlMouseTool_Drag;
            break;
        case kMenuZoom:
            m_tool = AiGlMouseTool_Zoom;
            break;
        default:
            break;
    }
}
