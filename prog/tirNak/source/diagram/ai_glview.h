// The interface through which a tirNak diagram frame drives its OpenGL canvas, and the GL helpers of tirNak's
// canvases: the GL error check and the highlight and pale colours of an entry.
#ifndef TIRNAK_DIAGRAM_AI_GLVIEW_H
#define TIRNAK_DIAGRAM_AI_GLVIEW_H

#include "ai_gldiagramcanvas.h"
#include "ai_progress.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class AIString;
class AiSelDataItem;

// What every program's canvas answers, and the DXF export of tirNak's canvases. Their pictures are written beside
// the target first: a failed saveImage leaves the file as it was.
class AiGlCanvas : public AiGlDiagramCanvas {
public:
    // As rebuildData(), each entry a unit of progress: false when the work was cancelled there, the content then
    // empty.
    virtual bool rebuildDataReporting(AIProgress* progress) { return rebuildData() && !aiProgressCancelled(progress); }
    // Makes ahead of the first paint what that paint would make (a large bridge's drawing), reporting to progress:
    // false when the work was cancelled there, nothing kept of it. Nothing for a canvas whose paint is quick.
    virtual bool prepareFirstDraw(AIProgress* progress) { return !aiProgressCancelled(progress); }
    // The content as DXF; false when the file could not be written, with the system's reason in *reason when it is
    // given.
    virtual bool exportDxf(const AIString& fileName, int usePolyline, AIString* reason = nullptr) = 0;
    // The selection entries were edited in place (states, colour, line, show options, group hide flags): the
    // content tells its views, which draw them again.
    virtual void entriesEdited() { refreshView(false); }

protected:
    ~AiGlCanvas() = default;
};

// Reads the w x h back buffer (the picture just rendered, not yet swapped) and writes it to the file, the type
// by its extension, beside the target first and renamed over it; false, the file as it was, when that fails (with
// the system's reason in *reason when it is given).
bool aiGlWriteBackBuffer(int w, int h, const char* fileName, AIString* reason = nullptr);

// The normal pass loads the entry's pick name and colour; false when the entry is not drawn in this pass.
bool aiGlBeginRecord(const AiSelDataItem* entry, bool flash);

// Reads GL error codes until there is none, logging each ("OpenGL error %d") at error level; the same code twice
// in a row ends the loop with "OpenGL error state couldn't be reset.". `readError` stands for glGetError.
void aiCheckGLError(unsigned (*readError)() = nullptr);

// The entry colour moved half-way to pure red, and 90 % of the way to grey 0.7.
void aiGlHighlightColour(const float* c, float* out);
void aiGlPaleColour(const float* c, float* out);
// A GL colour (0 .. 1 each) as the bytes a kept label holds.
void aiGlColourBytes(const float* rgb, unsigned char* bytes);
// Both as the current GL colour.
void aiGlSetHighlightColor(const float* c);
void aiGlSetPaleColor(const float* c);

// The window's device pixels per toolkit pixel (2 at GTK scale 2), at least a tiny positive number.
double aiGlPixelScale(const wxWindow* window);
// The client size in device pixels, the size of the window's GL drawable; each at least 1.
void aiGlDeviceSize(const wxWindow* window, int& w, int& h);

// The GLUT bitmap font for the user's font choice at the pixel scale: the largest whose size is at most the
// chosen size times the scale (the chosen font itself at scale 1), with its size in device pixels.
void* aiGlScaledBitmapFont(double pixelScale, int* pixelSize);

// What a canvas's display lists were made from: the content's change count, whether the content could be read,
// and the values that size what the lists hold in the canvas's own terms (pixel scale, axis stretch, for 2D
// symbols the zoom and width). Values only: no address decides whether the picture is current.
struct AiGlSceneKey {
    unsigned changes = 0;
    bool current = false;
    double sizing[5] = {0, 0, 0, 0, 0};

    bool operator==(const AiGlSceneKey& other) const;
    bool operator!=(const AiGlSceneKey& other) const { return !(*this == other); }
};

// A canvas's display lists (two: the normal and the flash pass; a canvas may ask for more) and the key they were made
// at.
class AiGlSceneLists {
public:
    explicit AiGlSceneLists(int count = 2) : m_count(count) {}
    // True when the lists must be made again for this key (they exist then, in the current context); false when
    // they are current or none could be had.
    bool needBuild(const AiGlSceneKey& key);
    // The lists hold what the key describes.
    bool isCurrent(const AiGlSceneKey& key) const { return m_base != 0 && key == m_key; }
    // What the lists hold is not to be drawn (their making was cancelled): the next paint makes them again.
    void forget() { m_key = AiGlSceneKey(); }
    // The first of the lists; 0 when there are none.
    unsigned base() const { return m_base; }
    // How often the lists were made.
    int builds() const { return m_builds; }

private:
    int m_count;
    unsigned m_base = 0;
    AiGlSceneKey m_key;
    int m_builds = 0;
};

// A label's text as the GLUT fonts can draw it: umlauts as two letters, with a leading blank when asked for; for
// the stroke font (printable ASCII only) the other codes are left out.
std::string aiGlLabelText(const char* text, bool leadingBlank, bool stroke);

// The geometry of a picture gathered by kind (lit quads, triangles, lines of one width and stipple, points of one
// size) with a colour and a normal per vertex, and drawn with one call per kind: a software renderer pays per
// draw, and a bridge of thousands of segments is thousands of small primitives. Line strips and loops become line
// pairs, stippled ones stay strips (their pattern runs on along a strip); fans become triangles. The kinds are
// drawn in the order they first appeared.
class AiGlBatch {
public:
    void clear();
    void setColour(const float* rgb);
    // Quads from here on are lit and pushed back by the polygon offset (surfaces under their edges).
    void setLit(bool lit) { m_lit = lit; }
    void setLineWidth(float width) { m_lineWidth = width; }
    void setPointSize(float size) { m_pointSize = size; }
    // A line stipple pattern (factor 1) for the lines from here on; 0 for solid lines.
    void setStipple(unsigned short pattern) { m_stipple = pattern; }
    void setNormal(double x, double y, double z);
    // GL_POINTS, GL_LINES, GL_LINE_STRIP, GL_LINE_LOOP, GL_TRIANGLE_FAN or GL_QUADS; other modes are dropped.
    void begin(unsigned mode);
    void vertex(double x, double y, double z);
    void end();
    // Draws every kind (the GL context current; inside glNewList the arrays are copied into the list).
    void emit() const { emit(0, kinds()); }
    // Draws the kinds first .. end - 1 in their order.
    void emit(std::size_t first, std::size_t end) const;
    bool empty() const { return m_runs.empty(); }
    // The kinds gathered, in the order they are drawn.
    std::size_t kinds() const { return m_runs.size(); }
    // Whether the kind is of points, or of unlit solid lines this wide: what a kept kind draws as well.
    bool keepable(std::size_t kind, float lineWidth) const;
    // The kind's mode (GL_POINTS or GL_LINES of a keepable kind), its point size or line width, its positions (x, y,
    // z each) and RGBA bytes per vertex, as it would draw them.
    void kindArrays(std::size_t kind, unsigned& mode, float& size, std::vector<float>& positions,
                    std::vector<std::uint32_t>& rgba) const;

private:
    struct Vertex {
        float xyz[3];
        float rgb[3];
        float normal[3];
    };
    struct Run {
        unsigned mode; // GL_QUADS, GL_TRIANGLES, GL_LINES, GL_LINE_STRIP or GL_POINTS
        float size;    // line width or point size
        bool lit;
        unsigned short stipple;
        std::vector<Vertex> vertices;
        std::vector<int> firsts, counts; // the strips of a GL_LINE_STRIP run
    };
    Run& run(unsigned mode, float size, bool lit, unsigned short stipple = 0);

    std::vector<Run> m_runs;
    std::vector<Vertex> m_primitive;
    unsigned m_mode = 0;
    float m_colour[3] = {0, 0, 0};
    float m_normal[3] = {0, 0, 1};
    float m_lineWidth = 1;
    float m_pointSize = 1;
    unsigned short m_stipple = 0;
    bool m_lit = false;
};

// Display lists of the glyphs of one GLUT font (stroke or bitmap), made in the current context the
// first time they are asked for: each list draws its glyph and moves on by its advance, so a text is one
// glCallLists. A cache belongs to one GL context.
class AiGlGlyphCache {
public:
    // The list base for the font; 0 when no lists could be made (then nothing is drawn).
    unsigned listBase(void* font, bool stroke);
    // Draws the text at the current raster position or matrix.
    void draw(void* font, bool stroke, const std::string& text);
    // Width of the text: stroke units for stroke fonts, pixels for bitmap fonts.
    static double width(void* font, bool stroke, const std::string& text);

private:
    void* m_font = nullptr;
    unsigned m_base = 0;
};

#endif
