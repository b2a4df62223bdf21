// A layer of a kept 3D scene: what a view records of its scene as GL calls, kept in vertex arrays (buffer objects
// where the context has them) and drawn at every frame, away from the finest zoom through stand-ins at levels of
// cells a fraction of a pixel, with what lies outside the view left out.
#ifndef VELTRIX_TRIXVELGL_AI_GLKEPTLAYER_H
#define VELTRIX_TRIXVELGL_AI_GLKEPTLAYER_H

#include "ai_contrast.h"
#include "ai_glpoints.h"
#include "ai_glroundpoints.h"
#include "ai_glstandin.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

// What a frame of a kept layer drew (texts and other parts drawn directly not counted).
struct AiGlDrawn {
    std::size_t vertices = 0;
    std::size_t points = 0;
    std::size_t smoothedLineEnds = 0;
    std::size_t draws = 0;      // the GL draws made
    std::size_t pointDraws = 0; // of them, those of points
};

// A part whose every line falls inside a box this many pixels across is drawn through its stand-in. At two pixels
// the stand-in differs from the detail in a few pixels of a smoothed line's fringe; a fitted view of a bridge of
// 2,000 segments on a full screen draws a fifth of the lines it would at one pixel.
constexpr double kAiGlKeptDetailPixels = 2.0;

// Draws that follow each other in one block, mode and point size go out as one at a level while their box stays
// within this many pixels: fewer draws where the parts are small, as fine a cull as before where they are not.
constexpr double kAiGlKeptMergedDrawPixels = 256.0;

// The size of a pixel (metres) in the current viewport under a camera of this length: orthographic, a pixel is as
// large everywhere.
double aiGlPixelSize(double length);

// The levels of cells a layer draws its lists at, away from the finest zoom, as its view chooses them: of the
// primitives drawn one after the other that share their colour and the cells of their ends only the last stays, as
// the rest paint the same pixels within the fringe of their smoothing.
struct AiGlKeptCells {
    // Cells of at most this fraction of a pixel, from half that to it.
    double standInPixels;
    // The finest cells (metres); each level doubles them.
    double finestCell;
    int levels;
    // Lines shorter than this many pixels go out without smoothing: too short for the steps that smoothing hides to
    // show.
    double smoothLinePixels;
    // Points wider than a pixel share their cells at this fraction of their width.
    double pointCellWidths;
    // Points share their cells at this fraction of a pixel; 0: at the lines' standInPixels.
    double pointStandInPixels = 0.0;
    // Smoothed lines go out in draws of at most this many vertices (even; 0: any): the software renderer's cost of a
    // smoothed draw grows with the square of its size.
    int smoothedDrawVertices = 0;
    // Where a line and a point meet, the one recorded later shows at their common depth at every level too: lines in
    // even tiers, points in odd ones, each primitive in no lower tier than those recorded before it at a point it
    // touches, and a level drawn tier by tier.
    bool tiers = false;
    // For this many octaves of the pixel below the finest level the lines too short to show their smoothing go out
    // plain, before the longer ones of their draw; finer, every line is smoothed.
    int plainOctaves = 0;
    // The reach of a merged draw at a level (pixels).
    double mergedDrawPixels = kAiGlKeptMergedDrawPixels;
    // Opaque lines too short to be smoothed that share the cells of their ends stand in for one another whatever their
    // colours: the last drawn shows, in its colour, where lines a fraction of a pixel apart showed in theirs, as the
    // rounding took them.
    bool linesAcrossColours = false;
    // At the levels whose every pixel is larger than this (metres; 0: at none), opaque points of one size whose centres
    // share a cell (the finer of the level's and their own) stand in for one another whatever their colours: the
    // cells are in space, so the points lie within a fraction of a pixel in depth too, and the last drawn covers the
    // others but for a pixel of their rims. The view gives the pixel beyond which its segments are too short on the
    // screen for their lines to be smoothed, where the points of neighbouring segments and states pile up.
    double pointsAcrossColoursAbove = 0.0;
    // At every level, opaque points of one size within their cell (a distance) of one drawn after them, and opaque
    // lines too short to be smoothed, but twice the level's cell long, whose ends lie within that cell of a later
    // one's, stand in for one another whatever their colours: the states of a part that lie a fraction of a pixel
    // apart show as the last of them, not as its disc with a rim of the others' colours, or as the mix of their lines
    // that the rounding makes. Where points share their cells across colours already (pointsAcrossColoursAbove), they
    // do not here.
    bool nearAcrossColours = false;
    // Each frame leaves out the round points (sprites, in a depth test that passes the nearer and the later of equals)
    // that points drawn before or after them cover nearer at every pixel they may touch: where the points of a fitted
    // bridge pile up dozens of times over a pixel, most of them paint nothing that stays.
    bool cullHiddenPoints = false;
};

// Which views draw the primitives that follow: every view, only views where the part they belong to shows larger
// than a pixel, or only views where it does not (a stand-in for the detail). A gathered stand-in is coarse and goes
// out with those of the parts around it, after them: the parts of a block recorded since the last gathering show
// all fine or all coarse, by the largest of them.
enum AiGlDetail {
    AiGlDetail_Always = 0,
    AiGlDetail_Fine = 1,
    AiGlDetail_Coarse = 2,
    AiGlDetail_Gathered = 3,
};

// Receives the layers as GL calls: the direct sink makes them, the kept scene records them.
class AiGlSceneSink {
public:
    virtual ~AiGlSceneSink() = default;
    // The vertices that follow belong to a segment near this point.
    virtual void segment(const AiPoint3D& near) = 0;
    // The level of the primitives that follow, until the next call or segment; each call starts a part.
    virtual void detail(AiGlDetail level) = 0;
    // Gathered stand-ins go out pass by pass, each pass in the order recorded.
    virtual void gatherPass(int) {}
    virtual void pointSize(float size) = 0;
    virtual void colour(const AiRgb& c) = 0;
    virtual void normal(const AiPoint3D& v) = 0;
    virtual void begin(GLenum mode) = 0;
    virtual void vertex(const AiPoint3D& p) = 0;
    virtual void end() = 0;
    // A part that depends on the camera (texts): drawn as it comes, in its place among the others.
    virtual void direct(std::function<void()> draw) = 0;
};

// Wide smoothed points go out as round sprites: the same discs at the cost of plain points. Points of a pixel, and
// every point while smoothing is off (squares), stay as they are. The alpha test keeps a sprite's transparent corners
// out of the depth buffer, where they would hide what is drawn behind them later; the view's own alpha test comes
// back after the sprites.
class AiGlWidePoints {
public:
    // round: null keeps the smoothed points.
    explicit AiGlWidePoints(AiGlRoundPoints* round) : m_round(round) {}
    // Before each draw: whether it is of points and their size (logical pixels).
    void draw(bool points, float size) {
        if (!m_round)
            return;
        const bool on = points && size > 1.0f && (m_on || glIsEnabled(GL_POINT_SMOOTH));
        if (on == m_on)
            return;
        m_on = on;
        m_round->draw(on);
        if (on) {
            if (!m_saved) {
                m_saved = true;
                m_alphaTest = glIsEnabled(GL_ALPHA_TEST);
                glGetIntegerv(GL_ALPHA_TEST_FUNC, &m_alphaFunc);
                glGetFloatv(GL_ALPHA_TEST_REF, &m_alphaRef);
            }
            glAlphaFunc(GL_GREATER, 0.0f);
            glEnable(GL_ALPHA_TEST);
        } else {
            glAlphaFunc(static_cast<GLenum>(m_alphaFunc), m_alphaRef);
            if (!m_alphaTest)
                glDisable(GL_ALPHA_TEST);
        }
    }
    void restore() { draw(false, 0.0f); }

private:
    AiGlRoundPoints* m_round;
    bool m_on = false;
    // The alpha test the first sprites found: the view's, which the drawing between them leaves alone.
    bool m_saved = false;
    GLboolean m_alphaTest = GL_FALSE;
    GLint m_alphaFunc = GL_ALWAYS;
    GLfloat m_alphaRef = 0.0f;
};

// How near one another a level's opaque points and short lines stand in for one another whatever their colours.
struct AiGlKeptNear;

// One layer kept in buffers and the sink that records it: float positions relative to their block's origin, RGBA
// colours, normals for lit layers, and indices, so that a point shared by lines of a segment is stored once.
class AiGlKeptLayer : public AiGlSceneSink {
public:
    // lit: with normals, for the lighting. cells: the levels its stand-ins are drawn at.
    AiGlKeptLayer(bool lit, const AiGlKeptCells& cells);
    ~AiGlKeptLayer() override;

    // Called before a level of pixel cells is built: on a large project the view shows the busy cursor meanwhile.
    std::function<void()> beforeLevelBuild;

    void segment(const AiPoint3D& near) override;
    void gatherPass(int pass) override { m_pass = pass; }
    void detail(AiGlDetail level) override {
        m_level = level;
        m_partMin[0] = m_partMin[1] = m_partMin[2] = 1e30f;
        m_partMax[0] = m_partMax[1] = m_partMax[2] = -1e30f;
    }
    void pointSize(float size) override { m_pointSize = size; }
    void colour(const AiRgb& c) override {
        const unsigned char rgba[4] = {c.r, c.g, c.b, 255};
        std::memcpy(&m_rgba, rgba, sizeof m_rgba);
    }
    void normal(const AiPoint3D& v) override {
        AiPoint3D n = v;
        aiVecNormalize(n);
        m_normal[0] = float(n.x);
        m_normal[1] = float(n.y);
        m_normal[2] = float(n.z);
    }
    void begin(GLenum mode) override {
        m_mode = mode;
        m_primitive.clear();
    }
    void vertex(const AiPoint3D& p) override;
    void end() override;
    void direct(std::function<void()> draw) override;

    // Empty for a new recording; the buffer objects stay for the next upload (they go with the view's context).
    void clear();
    // The levels of cells from the next draw on (the number of levels stays).
    void setCells(const AiGlKeptCells& cells) {
        m_cells = cells;
        forgetLevels();
    }
    // Off: every primitive is drawn as recorded at every zoom.
    void setStandIns(bool on) { m_standIns = on; }
    // Into buffer objects where the context has them; the arrays stay in memory otherwise.
    // baseVertex: the context draws indices from a base vertex (GL 3.2), so the arrays are set once per paint.
    void upload(bool buffers, bool baseVertex);
    // What the current context offers upload(): buffer objects (GL 1.5), indices from a base vertex (GL 3.2). The
    // version is read as numbers, whatever the locale's decimal sign.
    static void contextOffers(bool& buffers, bool& baseVertex);
    // Through the camera's centre and length, as NGLWidget::vertex draws a point; wide points as sprites of round
    // (null: smoothed).
    void draw(const AiPoint3D& centre, double length, AiGlRoundPoints* round);
    std::size_t bytes() const { return m_bytes; }
    // Whether a draw at pixels of this size (metres) builds a level of stand-ins the layer has not built yet.
    bool buildsLevelAt(double pixel) const;
    // On: a draw that needs a level not built yet builds none; it draws the nearest level built (aiStandInNearestBuilt,
    // the lists as recorded where none suits) and notes it in levelPutOff(), for buildLevelAt in idle time.
    void putOffLevels(bool on) { m_putOff = on; }
    bool levelPutOff() const { return m_levelPutOff; }
    // Whether such a draw at pixels of this size (metres) finds its level or a near one built, not the lists as
    // recorded in place of a level: a view may rather draw another layer that does.
    bool hasLevelNear(double pixel) const;
    // Builds a piece (setLevelPiece's work) of the level draws at pixels of this size (metres) take, where it is not
    // built yet (the context current): buildsLevelAt holds until the last piece. A level of a million lines is built
    // over idle events, none long enough to hold up the input that comes meanwhile; a draw that needs the level
    // finishes it at once.
    void buildLevelAt(double pixel);
    // The work of a piece, in primitives: a few milliseconds.
    void setLevelPiece(std::size_t primitives) { m_levelPiece = std::max<std::size_t>(primitives, 1); }
    // The levels built so far dropped (their buffer objects kept), as a layer just recorded has none.
    void forgetLevels();
    // How many levels the layer has built: tests see which draw built one.
    int levelBuilds() const { return m_levelBuilds; }
    // What the last draw drew: vertices, and of them the points and the smoothed lines' ends.
    const AiGlDrawn& drawn() const { return m_drawn; }

private:
    // One draw, the slot of a shared vertex and of a line drawn: kept where the layer records and draws them.
    struct KeptDraw;
    struct SharedSlot;
    struct LineSlot;

    // The points of a list of draws, read back once for the frames that leave out those hidden: by draw, the fine and
    // the coarse list's points (from, count), each its index as drawn (from the draw's base vertex) and its position.
    struct PointCopies {
        bool read = false;
        int idle = 0;                   // frames left before the next try, after one that left out few
        std::vector<std::size_t> spans; // four per draw
        std::vector<GLuint> indices;
        std::vector<float> positions;
    };
    // The layer at one level of cells: the draws of stand-ins as a pixel in the middle of the level shows them,
    // reduced and merged, in 32-bit indices from the vertex 0; the draws that show their detail as recorded.
    struct CellLevel {
        bool built = false;
        bool recorded = true; // nothing to gain: the draws as recorded
        GLuint buffer = 0;    // the indices where the context has buffers; kept for the next build
        std::vector<GLuint> elements;
        std::vector<KeptDraw> draws;
        mutable PointCopies points; // read the first time a frame leaves points out
    };
    // The level whose cells are at most cells.standInPixels of a pixel of this size (metres); none (the lists as
    // recorded) while a pixel spans fewer than two of the finest cells or where the level would change nothing.
    const CellLevel* cellLevel(double pixel);
    // The slot of that level: a level of cells (plain false) or an octave of plain lines below the finest one (plain
    // true); false for none.
    bool levelSlot(double pixel, bool& plain, int& index) const;
    // The level of a slot, made where it is not yet.
    CellLevel& slotLevel(bool plain, int index);
    // The slot drawn in place of one not built, into plain and index (aiStandInNearestBuiltSlot); false for none (the
    // lists as recorded).
    bool nearestBuiltSlot(bool& plain, int& index) const;
    // Builds the level of a slot, or the part of it the budget (primitives) allows; true once built.
    bool buildSlot(CellLevel& level, bool plain, int index, std::size_t budget);
    bool buildCellLevel(CellLevel& level, int index, std::size_t budget);
    // The level of cells being built in pieces.
    struct LevelWork;
    std::unique_ptr<LevelWork> m_levelWork;
    std::size_t m_levelPiece = kAiGlLevelPiece;
    // Into a buffer object where the layer has them.
    void uploadLevel(CellLevel& level);
    // The draws as recorded, a line draw's lines shorter than smoothLinePixels at this pixel (metres) first, plain.
    void buildPlainLevel(CellLevel& level, double pixel);
    // Splits the draws where the tier of their primitives changes (cells.tiers).
    void tierDraws();
    // The arrays as uploaded, from the buffers that hold them mapped for reading (the software renderer hands its
    // own memory: nothing is copied); false, nothing mapped, where the context cannot map them.
    bool mapArrays(const float*& positions, const std::uint32_t*& colours, const unsigned char*& elements) const;
    void unmapArrays() const;
    // The points of the list (level: the level it belongs to, null for the draws as recorded) into copies.
    void readPoints(PointCopies& copies, const std::vector<KeptDraw>& list, const CellLevel* level) const;
    // The points of the list this frame shows, in the buffer of shown points: by draw, where its points go (the byte
    // offset) and how many; -1 for a draw drawn as it is. Empty where none is left out. smoothed: the lines not drawn
    // plain are smoothed (blended).
    std::vector<std::pair<GLuint, GLsizei>> leaveOutHiddenPoints(const std::vector<KeptDraw>& list,
                                                                 const CellLevel* level, const AiPoint3D& centre,
                                                                 double pixel, const double* scaled, const double* view,
                                                                 const GLint* viewport, double margin, bool smoothed);

    // The uploaded indices of a draw's list (from its base vertex, in its type) from the vertex 0.
    static void appendIndices(const KeptDraw& d, const unsigned char* list, GLsizei count, std::vector<GLuint>& to);

    void emit(GLenum mode, std::initializer_list<GLuint> indices);
    // The gathered stand-ins as draws after the parts they stand in for, which take the size of the largest.
    void gather();

    // Gathered stand-ins of one mode and point size, waiting for the end of their block.
    struct Gathered {
        GLenum mode;
        float pointSize;
        int pass;
        std::vector<GLuint> indices;
    };

    bool m_lit;
    AiGlKeptCells m_cells;
    std::vector<AiPoint3D> m_origins;
    std::vector<float> m_positions;
    std::vector<std::uint32_t> m_colours;
    std::vector<float> m_normals;
    std::vector<GLuint> m_indices;
    std::vector<GLuint> m_coarse;          // the coarse index lists of the draws
    std::vector<unsigned char> m_elements; // the indices as uploaded
    std::vector<KeptDraw> m_draws;
    std::vector<SharedSlot> m_shared;
    std::vector<LineSlot> m_lines;
    std::vector<Gathered> m_gathered;
    size_t m_gatherFrom = 0; // the first draw since the last gathering
    bool m_sealed = false;   // no later primitive joins the last draw
    int m_pass = 0;
    std::uint32_t m_segment = 1;
    AiGlDetail m_level = AiGlDetail_Always;
    // The box of the fine part being recorded.
    float m_partMin[3] = {0, 0, 0};
    float m_partMax[3] = {0, 0, 0};
    std::vector<GLuint> m_primitive;
    GLenum m_mode = GL_POINTS;
    float m_pointSize = 1.0f;
    std::uint32_t m_rgba = 0;
    float m_normal[3] = {0.0f, 0.0f, 1.0f};
    GLuint m_buffers[4] = {0, 0, 0, 0};
    bool m_baseVertex = false;
    std::size_t m_bytes = 0;
    std::size_t m_elementBytes = 0;
    std::vector<CellLevel> m_cellLevels;
    std::vector<CellLevel> m_plainLevels; // by octave below the finest level
    PointCopies m_recordedPoints;         // of the draws as recorded
    GLuint m_shownPointsBuffer = 0;       // the indices of the points a frame draws, where some are left out
    std::vector<GLuint> m_shownPoints;
    AiPointsShownGrid m_shownPointsGrid;
    std::vector<AiScreenPoint> m_screenPoints;                           // of the frame that leaves points out
    std::vector<std::pair<std::size_t, std::size_t>> m_screenPointsFrom; // their draws and copies
    bool m_standIns = true;
    bool m_putOff = false;
    bool m_levelPutOff = false;
    int m_levelBuilds = 0;
    AiGlDrawn m_drawn;
};

#endif
