// The OpenGL canvas of every 3D view of lumVar, hastRove and minTorp: it owns the GL context and the animation
// timer, draws with an orthographic camera taken from a camera record it does not own, and gives the views their
// navigation (mouse tools, function keys, wheel zoom about the pointer, context menu with standard and memorised
// views, an animated passage between cameras). Derived views draw the content, fit the camera to it and set
// standard views.
//
// hastRove compiles the same class as NGLWidget_HastRove: the focus flag chooses whether the view takes the
// keyboard focus when the pointer enters it or when a button is pressed in it; every vertex drawn while box
// collection is on grows a bounding box that each paint empties; F9 only stops a running animation.
#ifndef VELTRIX_TRIXVELGL_NGL_WIDGET_H
#define VELTRIX_TRIXVELGL_NGL_WIDGET_H

#include "ai_busycursor.h"
#include "ai_gllabellayer.h"
#include "ai_gllabelspace.h"
#include "ai_glpainttime.h"
#include "ai_glpoints.h"
#include "ai_glstroketext.h"
#include "ai_viewparam3d.h"

#include <wx/glcanvas.h>
#include <wx/timer.h>
#include <wx/utils.h>

#include <cstddef>
#include <functional>
#include <memory>

class NGLWidget;
class wxStaticText;

enum NGLWidgetKind {
    NGLWidget_LumVar = 0,
    NGLWidget_HastRove = 1,
};

// Mouse tools of a left-button drag.
enum NGLMouseTool {
    NGLTool_Unused = 0,
    NGLTool_Drag = 1,
    NGLTool_Zoom = 2,
    NGLTool_Rotate = 3,
    NGLTool_Swift = 4,
    NGLTool_MultiRotate = 5,
};

// Context-menu ids.
enum NGLMenuId {
    NGLMenu_Title = 0,
    NGLMenu_Unused = 1,
    NGLMenu_Drag = 3,
    NGLMenu_Zoom = 4,
    NGLMenu_Rotate = 5,
    NGLMenu_Swift = 6,
    NGLMenu_MultiRotate = 7,
    NGLMenu_SystemXY = 8,
    NGLMenu_SystemXZ = 9,
    NGLMenu_SystemYZ = 10,
    NGLMenu_SystemYX = 11,
    NGLMenu_SystemZX = 12,
    NGLMenu_SystemZY = 13,
    NGLMenu_SaveView = 14,
    NGLMenu_MemViewFirst = 15, // + memorised view 0..7
};

// Steps of the camera animation: 1..100 run, this one (set by any navigation) ends a running animation.
constexpr int kNGLAnimationStopped = 101;
// Animation timer interval in milliseconds.
constexpr int kNGLAnimationTickMs = 10;
// The whole passage lasts at most this long (milliseconds) however long a frame takes: the steps whose time has
// passed are left out.
constexpr double kNGLAnimationMs = 1000.0;
// The step due this many milliseconds after the first one was drawn: 100 (the last) from kNGLAnimationMs on.
int nglAnimationStepDue(double elapsedMs);
// Milliseconds on a steady clock: the animation's and the paints' time; tests give their own.
using NGLClock = std::function<double()>;
// glTransLength (world units across the view) is kept in this range: the range a stored camera is read within.
constexpr double kNGLMinTransLength = kAiMinTransLength;
constexpr double kNGLMaxTransLength = kAiMaxTransLength;
// A depth read at or above this is the background; a depth range (2 zNearFar) not above the other is degenerate.
constexpr double kNGLBackgroundDepth = 0.999999;
constexpr double kNGLMinDepthRange = 1e-20;

class NGLWidgetTimer : public wxTimer {
public:
    explicit NGLWidgetTimer(NGLWidget* view) : m_view(view) {}
    void Notify() override;

private:
    NGLWidget* m_view;
};

class NGLWidget : public wxGLCanvas {
public:
    // focusOnEnter: the view takes the keyboard focus when the pointer enters it; otherwise (hastRove only) when a
    // button is pressed in it.
    NGLWidget(wxWindow* parent, AiViewParam3D* camera, wxStaticText* statusText, int kind = NGLWidget_LumVar,
              bool focusOnEnter = true);
    ~NGLWidget() override;

    // Content, fit and standard views of the derived view; the base does nothing. standardView: type 0..12 sets the
    // directions and fits, -1 fits animated, -2 at once, both keeping the directions.
    virtual void drawScene() {}
    virtual void fitView() {}
    virtual void standardView(int type) {}
    // Whether a step's frame, under a camera of this length on a viewport this many device pixels wide, builds what the
    // view keeps and has not built yet (the kept scene of a large project; the levels of stand-ins a step puts off):
    // a wheel step to it shows the busy cursor from its start. The base keeps nothing.
    virtual bool buildsDetailAt(double length, int viewportWidth) const {
        (void)length;
        (void)viewportWidth;
        return false;
    }

    // Drops the detail the view built for the zooms it was drawn at (levels of stand-ins; the kept scene stays), as a
    // view just opened has none. The base keeps none.
    virtual void forgetDetail() {}
    // Whether a step's frame drew nearer detail than its camera asks, which idle time builds and then paints again.
    bool detailPutOff() const { return m_detailPutOff; }

    // One step of the camera animation; also the timer's tick.
    void onAnimationStep();
    // The camera animated from where it is to the view: start stored, target set, step 0, first step run.
    void animateTo(const AiPanShotView3D& target);
    // A running animation ends where the camera is. The busy cursor a passage shows ends at its next tick.
    void stopAnimation() { m_animationStep = kNGLAnimationStopped; }
    // The clock the animation's steps and the paints' times follow; none: the steady clock.
    void setAnimationClock(NGLClock clock);

    // The scene drawn into the back buffer with the context current, without showing it: the paint handler shows
    // it, and readers of pixels or depth read it right after. False when the context cannot be made current.
    bool renderFrame();
    // hastRove: the box of the vertices drawn while collection was on since the last paint began; minimum above
    // maximum when none was.
    const AiPoint3D& collectedBoxMin() const { return m_boxMin; }
    const AiPoint3D& collectedBoxMax() const { return m_boxMax; }
    void setBoxCollection(bool on) { m_collectBox = on; }
    bool boxCollection() const { return m_collectBox; }
    void setCollectedBox(const AiPoint3D& boxMin, const AiPoint3D& boxMax) {
        m_boxMin = boxMin;
        m_boxMax = boxMax;
    }

    AiViewParam3D* camera() const { return m_camera; }
    wxStaticText* statusText() const { return m_statusText; }
    int mouseTool() const { return m_mouseTool; }
    void setMouseTool(int tool) { m_mouseTool = tool; }
    int animationStep() const { return m_animationStep; }
    // Whether a tick of the animation is due: never once the passage reached its last step.
    bool animationTimerRunning() const { return m_timer->IsRunning(); }
    bool pointerKnown() const { return m_pointerKnown; }
    double aspect() const { return m_aspect; }
    double viewWidth() const { return m_viewWidth; }
    // Height over width of the canvas as it is now, the last frame's while the window has no size: a fit made right
    // after a resize, before the next paint, fits the window the user sees.
    double clientAspect() const;
    // The canvas's size in pixels as a fit takes it (aiFitToBox): as it is now, the last frame's while the window
    // has no size.
    wxSize fitSize() const;

    // ---- drawing helpers of the derived views (colours are RGB bytes) ----
    // The GL vertex of a world point: (p - centre) / glTransLength.
    void vertex(const AiPoint3D& p);
    void setNormal(const AiPoint3D& v);
    void disableLights();
    // Upright in the screen plane at a fixed screen size; nothing for a null text. hastRove: the anchor grows the
    // collected box like a vertex. A text that would overlap one drawn before it in the frame is left out (zooming
    // in makes room for it); the corner axes' letters always show.
    void drawStrokeText(const AiPoint3D& p, const char* text, bool leadingBlank);
    // drawStrokeText of a text already in ASCII whose advance along the line (AiGlStrokeTexts::advance, the leading
    // blank included) is known: a view that keeps its labels converts and measures each once. A text wholly outside
    // the view is left out before any other work; its anchor still grows the collected box. True where it is drawn.
    bool drawStrokeAscii(const AiPoint3D& p, const char* ascii, double units, bool leadingBlank);
    // Whether the text drawStrokeText would draw at p lies wholly outside the view (a bound: false when in doubt).
    bool strokeTextOutside(const AiPoint3D& p, const char* text) const;
    // Whether what was drawn inside the world box lies wholly outside the view, the labels anchored in it included
    // (a bound: they are taken as reaching a view's width to the right); true for an empty box.
    bool boxOutside(const AiPoint3D& boxMin, const AiPoint3D& boxMax) const;
    // The stroke texts drawn between these two go out in one draw at the second, in the colour current then: for
    // the many labels of one colour a large view draws.
    void beginStrokeTexts() { ++m_strokeBatches; }
    void endStrokeTexts();
    // What the last frame drew of its stroke texts: the draws of texts over their halo, and the lines of the texts
    // kept for such draws (a text drawn a character at a time counts as a draw of no kept lines).
    int strokeTextBatches() const { return m_strokeTextBatches; }
    std::size_t strokeTextLines() const { return m_strokeTextLines; }
    // Stroke texts drawn by the library a character at a time, as before the font's lines were kept: the reference
    // a view's drawing is measured against.
    void setStrokeTextsByCharacter(bool on) { m_strokeByCharacter = on; }
    // The labels kept with the scene: the view fills the layer when it builds its scene and draws it in every paint.
    AiGlLabelLayer& labelLayer() { return m_labelLayer; }
    const AiGlLabelLayer& labelLayer() const { return m_labelLayer; }
    // The layer's labels in the order added, those of a run of one colour in one batch (a batch ends where the whole
    // layer changes colour, so that a paint at rest draws the same batches); while the camera rests, only those the
    // last paint showed. Every anchor grows the collected box, its label shown or not.
    void drawLabelLayer(AiGlLabelLayer& layer);
    void drawLabelLayer() { drawLabelLayer(m_labelLayer); }
    // The axes from the origin, each `length` long: x red, y green, z blue, or all grey.
    void drawAxes(const AiPoint3D& origin, const AiPoint3D& dirX, const AiPoint3D& dirY, const AiPoint3D& dirZ,
                  double length, bool grey = false);
    // The axes of a program's coordinate system: one that keeps origin, dirY and dirZ (x is dirY x dirZ, not
    // normalised), or a frame that keeps origin, dirX, dirY and dirZ. The systems are the programs' own types.
    template <class System> void drawSystemAxes(const System& system, double length) {
        drawAxes(system.origin, aiVecCross(system.dirY, system.dirZ), system.dirY, system.dirZ, length);
    }
    template <class System> void drawSystemAxesGrey(const System& system, double length) {
        drawAxes(system.origin, aiVecCross(system.dirY, system.dirZ), system.dirY, system.dirZ, length, true);
    }
    template <class Frame> void drawFrameAxes(const Frame& frame, double length) {
        drawAxes(frame.origin, frame.dirX, frame.dirY, frame.dirZ, length);
    }
    template <class Frame> void drawFramePair(const Frame& a, const Frame& b, double length) {
        drawFrameAxes(a, length);
        drawFrameAxes(b, length);
    }
    void drawPointPair(const AiPoint3D& p, const AiPoint3D& q);
    void drawCornerAxes();

protected:
    void onSaveView();
    // Refresh without erasing.
    void repaint();
    // The rest of this paint shows the busy cursor: the view is about to build what it keeps of a large project.
    void busyForThisPaint();
    static constexpr int kBusyBuildSegments = kAiGlBusyBuildSegments;
    // Whether the frame being drawn is a step's (wheel or drag): detail the view has not built for its zoom waits for
    // idle time, the nearest built drawn meanwhile, so that no step waits for a build. Other frames build it.
    bool stepFrame() const { return m_stepFrame; }
    // The step's frame drew nearer detail than its camera asks: idle time builds it and paints again.
    void putOffDetail() { m_detailPutOff = true; }
    // Builds one piece of the detail a frame at the camera now needs and has not built yet, the context current; false
    // when nothing was left. The base keeps nothing.
    virtual bool buildPutOffDetail() { return false; }

    AiViewParam3D* m_camera;
    wxStaticText* m_statusText;
    int* m_viewSwitches = nullptr;    // set by the derived view
    double* m_exaggeration = nullptr; // set by the derived view

private:
    void onPaint(wxPaintEvent& event);
    void onSize(wxSizeEvent&) {}
    void onIdle(wxIdleEvent& event);
    void onEraseBackground(wxEraseEvent&) {}
    void onMouse(wxMouseEvent& event);
    void onMouseWheel(wxMouseEvent& event);
    void onKeyDown(wxKeyEvent& event);
    void onKeyUp(wxKeyEvent& event);
    void onContextMenu(wxContextMenuEvent& event);
    void onMenu(wxCommandEvent& event);

    void forgetPointer();
    // A world point in the camera's frame, the view one unit wide.
    AiPoint3D eyePoint(const AiPoint3D& p) const;
    void extendBox(const AiPoint3D& p);
    // The tools that apply to a motion from the last pointer to (x, y); true when one applied.
    bool applyTools(int x, int y, int w, int h);
    void centreOnPointer();
    void lineAxis(const AiPoint3D& origin, const AiPoint3D& dir, double length, unsigned char r, unsigned char g,
                  unsigned char b);

    wxGLContext* m_context;
    int m_kind;
    bool m_focusOnEnter;
    double m_aspect;
    double m_viewWidth;
    int m_lastX;
    int m_lastY;
    bool m_keyHeld[12];
    bool m_leftDown;
    bool m_pointerKnown;
    int m_rightPressX;
    int m_rightPressY;
    double m_cornerAxesSize;
    int m_mouseTool;
    int m_animationStep;
    NGLClock m_clock;
    double m_animationStart = 0.0;
    // After a slow frame the next ones show the busy cursor while they draw, until one is quick again.
    AiGlPaintTime m_paintTime;
    std::unique_ptr<AiBusyCursor> m_paintBusy;
    bool m_stepFrame = false;
    bool m_detailPutOff = false;
    // A passage shows the busy cursor from its first step to its last or until input ends it.
    std::unique_ptr<AiBusyCursor> m_busy;
    void setBusy(bool busy);
    NGLWidgetTimer* m_timer;
    bool m_collectBox;
    int m_strokeBatches = 0;
    int m_strokeTextBatches = 0;
    std::size_t m_strokeTextLines = 0;
    bool m_strokeByCharacter = false;
    AiGlStrokeTexts m_strokeTexts;
    AiGlLabelSpace m_labelSpace;
    AiGlLabelLayer m_labelLayer;
    bool m_labelsShareSpace = true;
    // Whether the text at eye point e has room; takes it when so.
    bool roomForLabel(const AiPoint3D& e, double scale, const char* ascii, bool leadingBlank);
    // The same for a text whose advance (font units) is known.
    bool roomForAdvance(const AiPoint3D& e, double scale, double units);
    // The same where the font was measured: the advance with the blank after it.
    bool roomForMeasured(const AiPoint3D& e, double scale, double unitsWithBlank);
    // The stroke texts' lines of the text at eye point e, drawn now or at the batch's end.
    void addStrokeText(const AiPoint3D& e, double scale, const char* ascii, bool leadingBlank);
    // The kept stroke texts over the geometry, each on a halo of the background.
    void drawKeptStrokeTexts();
    AiPoint3D m_boxMin;
    AiPoint3D m_boxMax;

    wxDECLARE_EVENT_TABLE();
};

// The wheel's zoom factor for n notches (n > 0 away from the user, zooming out).
double nglWheelZoomFactor(int notches);

#endif
