// The 3D assembly view of the general tab: every component with its visible segments in the state chosen as base,
// and in compare mode the base in grey with the compare state drawn over it, its displacement from the base
// exaggerated. What is drawn follows the model's view switches. Each paint records the box of what it drew, so
// that "Fit View" and the standard views fit to the scene as shown. The components' geometry and labels are kept
// between paints and built again when what they show changes: a move of the camera only draws them again.
#ifndef HASTROVE_VIEWS_HR_MAINGLWIDGET_H
#define HASTROVE_VIEWS_HR_MAINGLWIDGET_H

#include "ai_glkeptlayer.h"
#include "ai_glroundpoints.h"
#include "model/hr_data.h"
#include "ngl_widget.h"

#include <memory>
#include <string>
#include <vector>

class wxStaticText;

// The calls the frame made on its panes, oldest first ("GlMain::redraw", ...): the frame's tests read the order.
typedef std::vector<std::string> HRPaneCalls;

struct HRGlRgb {
    unsigned char r, g, b;
};

// Colour of the segment at this index of its component's list (hidden ones counted).
HRGlRgb hrSegmentColour(int index);
// Base geometry in compare mode.
constexpr HRGlRgb kHRGlGrey = {180, 180, 180};
// At or below this exaggeration compare mode draws no compare geometry, only the base.
constexpr double kHRMinExaggeration = 0.01;
// Shim lines shorter than this (metres) are drawn as their point alone.
constexpr double kHRMinShimLine = 0.0001;

// What a frame drew: draws and vertices of the scene's points and lines (the markers' points included), and the
// draws of its names, each over its halo, with the names' lines.
struct HRFrameCounts {
    int pointDraws = 0;
    long long points = 0;
    int lineDraws = 0;
    long long lineVertices = 0;
    long long smoothedLineVertices = 0; // of lineVertices, those drawn smoothed
    int labelDraws = 0;
    long long labelLines = 0;
};

// The day of a display info, for the states that are staged by day ("ConstrSeq", "Preview", "AsBuilt", "UCC");
// 0 for any other.
int displayInfoDay(const HRDisplayInfo& info);

class MainGlWidget : public NGLWidget, public GlMain {
public:
    // The creator stores the GlMain part in the model.
    MainGlWidget(wxWindow* parent, HrvData* model, wxStaticText* statusText);
    // Detaches itself from the model.
    ~MainGlWidget() override;

    void drawScene() override;
    bool buildsDetailAt(double length, int viewportWidth) const override;
    void forgetDetail() override { m_kept->forgetLevels(); }
    // How many levels of stand-ins the view has built: tests see which paint or idle time built one.
    int detailBuilds() const { return m_kept->levelBuilds(); }
    // The work of a piece of a level built in idle time (primitives): tests build a small bridge's in many pieces.
    void setLevelPiece(std::size_t primitives) { m_kept->setLevelPiece(primitives); }
    // The last paint's box, directions kept, animated.
    void fitView() override { standardView(-1); }
    // type >= 0 turns to that standard view first; nothing while the box is empty.
    void standardView(int type) override;

    bool computeModelBox() override;
    void redraw() override;
    void fitModel() override;
    void fitScene() override;

    // A running camera animation jumps to its end; nothing when none runs. Before a save: the file keeps the view
    // the user is heading to, not a frame of the passage that depends on when the save came.
    void completeAnimation();
    // A camera the view cannot draw (aiCameraDrawable: one stored in a project, a memorised view) is replaced by
    // the view fitted to the AsCast points at once, and the log says so; false then. redraw() and every paint call it.
    bool settleCamera();

    // The kept picture is built again at the next paint; only then. redraw() calls it: whoever changes what the view
    // shows (a view switch, the exaggeration, the states shown, a segment's visibility, the components) calls that.
    void invalidateScene() { m_keptValid = false; }
    // How often the kept picture was built: tests see that a camera move does not build it.
    int sceneBuilds() const { return m_sceneBuilds; }
    // Off: every primitive is drawn at every zoom, the picture the stand-ins are checked against.
    void setStandIns(bool on) { m_standIns = on; }
    // What the last frame drew.
    HRFrameCounts frameCounts() const;
    // Off: the kept points are drawn as smoothed GL points, the picture their sprites are checked against.
    void setPointSprites(bool on) { m_pointSprites = on; }
    // Off: every frame draws the points that others cover, the picture their leaving out is checked against. The
    // kept picture is built again at the next paint.
    void setHiddenPointsLeftOut(bool on) {
        m_hiddenPointsLeftOut = on;
        invalidateScene();
    }

    // Each GlMain call made from outside is appended here ("GlMain::redraw", ...); null: none.
    void setCallLog(HRPaneCalls* calls) { m_calls = calls; }
    HrvData* model() const { return m_model; }

protected:
    bool buildPutOffDetail() override;

private:
    // One segment of a component as a pass draws it.
    struct SegView {
        const HRSegment* seg;
        const HRSegState* base;
        const HRSegState* compare; // null when the segment lacks the compare state
        HRGlRgb colour;
    };
    enum Pass { Pass_Grey, Pass_Colour, Pass_Exaggerated };

    bool on(int toggle) const { return m_model->ViewToggles[toggle] != 0; }
    bool compareMode() const { return on(HRView_DifAct); }
    double exaggeration() const { return m_model->ExagValue; }
    bool exaggerated() const { return compareMode() && exaggeration() > kHRMinExaggeration; }
    AiPoint3D blend(const AiPoint3D& base, const AiPoint3D& compare) const;
    void note(const char* call);

    void buildScene();
    void drawKeptScene();
    // While the picture is built these gather into the kept layer and the label layer; otherwise into the markers'.
    void begin(unsigned mode);
    void vertex(const AiPoint3D& p);
    void end();
    void drawComponent(const AComponent& compo);
    // The block over every segment: grey then exaggerated or coloured in compare mode, coloured otherwise.
    template <typename Block> void drawPasses(const std::vector<SegView>& segs, Block block);

    void drawOutlines(const SegView& s, int pass);
    void drawCentreLine(const SegView& s, int pass);
    void drawSystems(const SegView& s, const CPLocSystem3D* base, const CPLocSystem3D* compare, int pass);
    void drawTopoHints(const SegView& s, int pass);
    void drawPoints(const SegView& s, int pass);
    void drawShims(const SegView& s, int pass);
    void drawPointNames(const SegView& s, int pass);
    void drawSegmentName(const SegView& s, int pass);
    void drawMarkers();
    void gatherMarkers();
    void drawMarkerPoints();

    void colour(const HRGlRgb& c);
    void point(const AiPoint3D& p);
    void line(const AiPoint3D& a, const AiPoint3D& b);
    void label(const AiPoint3D& p, const char* text);
    void frameAxes(const CPFullSystem3D& frame, bool grey);

    double m_axisLength = 1.0;
    bool m_keptValid = false;
    // A project of many segments: building the kept picture or one of its levels shows the busy cursor.
    bool m_large = false;
    // The scene's points and lines, with their stand-ins.
    std::unique_ptr<AiGlKeptLayer> m_kept;
    bool m_standIns = true;
    bool m_pointSprites = true;
    bool m_hiddenPointsLeftOut = true;
    AiGlRoundPoints m_roundPoints;
    AiPoint3D m_keptBoxMin, m_keptBoxMax;
    bool m_building = false;
    HRGlRgb m_colour = {0, 0, 0};
    HRFrameCounts m_counts;
    // The markers of this paint, gathered before they are drawn.
    struct MarkerPoint {
        AiPoint3D at;
        HRGlRgb colour;
    };
    std::vector<MarkerPoint> m_markerPoints;
    AiGlLabelLayer m_markerLabels;
    int m_sceneBuilds = 0;
    HrvData* m_model;
    HRPaneCalls* m_calls = nullptr;
};

#endif
