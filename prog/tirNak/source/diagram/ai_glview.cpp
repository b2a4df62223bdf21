// glMultiDrawArrays (OpenGL 1.4) is declared with the extension prototypes.
#define GL_GLEXT_PROTOTYPES 1

#include "diagram/ai_glview.h"

#include "ai_gldevice.h"
#include "ai_glhelpers.h"
#include "ai_glreadback.h"
#include "ai_imagefile.h"
#include "ai_pathtext.h"
#include "model/ai_seldata.h"
#include "model/tirnak_project.h"

#include <GL/gl.h>
#include <GL/glext.h>
#include <GL/glut.h>
#include <wx/defs.h>
#include <wx/log.h>
#include <wx/window.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Gives glGetError the plain function type that aiCheckGLError takes as its reader.
unsigned readGlError() {
    return glGetError();
}

// The printable ASCII codes, the glyphs the stroke font has; the bitmap fonts have glyphs for every byte.
const int kFirstStrokeGlyph = 32;
// One past the last stroke glyph, so 126 is still drawn and 127 is not.
const int kStrokeGlyphEnd = 127;
// One list for each value of a byte, so a text's bytes can serve directly as offsets from the list
// base.
const int kGlyphLists = 256;

// The log source of the canvases' GL messages.
const char* const kGlLogFile = "prog/tirNak/source/ai_glview";
const char* const kGlLogFunction = "CheckGLError";

} // namespace

// An empty size or file name returns false before anything is read back, and reason is then left
// as it was.
bool aiGlWriteBackBuffer(int w, int h, const char* fileName, AIString* reason) {
    if (w < 1 || h < 1 || !fileName || !*fileName)
        return false;
    return aiSaveRgbImageFile(w, h, aiGlReadBackBuffer(w, h), aiPathText(fileName), reason);
}

// False tells the caller to leave the entry out of this pass. In the flash pass neither pick name
// nor colour is set, so the colour the caller has set stays in force.
bool aiGlBeginRecord(const AiSelDataItem* entry, bool flash) {
    if (!entry->isDrawnInPass(flash))
        return false;
    if (!flash) {
        glLoadName(entry->m_pickNumber);
        glColor3fv(entry->m_colour);
    }
    return true;
}

// Reads until the reader returns 0, because GL may hold several error flags and gives back one per
// call. A code that comes twice in a row counts as one that cannot be cleared, as can happen
// without a current context, and ends the loop: 1280, 1282, 0 logs both codes, while 1280, 1280
// logs the first and then the reset message.
void aiCheckGLError(unsigned (*readError)()) {
    if (!readError)
        readError = readGlError;
    unsigned previous = 0;
    for (unsigned code = readError(); code != 0; code = readError()) {
        if (code == previous) {
            wxLogger(wxLOG_Error, kGlLogFile, __LINE__, kGlLogFunction, wxLOG_COMPONENT)
                .Log("OpenGL error state couldn't be reset.");
            return;
        }
        wxLogger(wxLOG_Error, kGlLogFile, __LINE__, kGlLogFunction, wxLOG_COMPONENT).Log("OpenGL error %d", int(code));
        previous = code;
    }
}

// Moves red halfway to 1 and halves green and blue, so (0.2, 0.4, 0.6) becomes (0.6, 0.2, 0.3).
// Components in 0..1 stay there.
void aiGlHighlightColour(const float* c, float* out) {
    out[0] = c[0] + (1 - c[0]) * 0.5f;
    out[1] = c[1] * 0.5f;
    out[2] = c[2] * 0.5f;
}

// Moves each component nine tenths of the way to a grey of 0.7: 0 becomes 0.63 and 1 becomes 0.73,
// so only a faint tint of the colour remains.
void aiGlPaleColour(const float* c, float* out) {
    for (int i = 0; i < 3; ++i)
        out[i] = c[i] + (0.7f - c[i]) * 0.9f;
}

// Clamps before scaling, so a component outside 0..1 cannot wrap around in the byte; 0.5 gives
// 127.5, which rounds to 128.
void aiGlColourBytes(const float* rgb, unsigned char* bytes) {
    for (int i = 0; i < 3; ++i)
        bytes[i] = static_cast<unsigned char>(std::lround(std::min(std::max(rgb[i], 0.0f), 1.0f) * 255.0f));
}

void aiGlSetHighlightColor(const float* c) {
    float out[3];
    aiGlHighlightColour(c, out);
    glColor3fv(out);
}

void aiGlSetPaleColor(const float* c) {
    float out[3];
    aiGlPaleColour(c, out);
    glColor3fv(out);
}

double aiGlPixelScale(const wxWindow* window) {
    return window ? aiGlWindowScale(*window) : 1.0;
}

void aiGlDeviceSize(const wxWindow* window, int& w, int& h) {
    if (window) {
        aiGlDeviceSize(*window, w, h);
        return;
    }
    // Without a window the size is 1 by 1 rather than 0, so a caller can still divide by it.
    w = h = 1;
}

// Picks the largest font that fits the chosen font's size times the scale, never one before the
// chosen one. The search stops at the first font that is too large, so the table must stay sorted
// by size. With the 12 pixel font and a scale of 1.5 the wanted size is 18, and the steps over 13
// and 15 end at 18.
void* aiGlScaledBitmapFont(double pixelScale, int* pixelSize) {
    // The bitmap fonts by their size in pixels, in the order of the font indexes.
    struct BitmapFont {
        void* font;
        int size;
    };
    static const BitmapFont fonts[kAiGlutFontCount] = {
        {GLUT_BITMAP_HELVETICA_10, 10}, {GLUT_BITMAP_HELVETICA_12, 12}, {GLUT_BITMAP_8_BY_13, 13},
        {GLUT_BITMAP_9_BY_15, 15},      {GLUT_BITMAP_HELVETICA_18, 18}, {GLUT_BITMAP_TIMES_ROMAN_24, 24}};
    int index = aiGlutFontIndex();
    // An index outside the table falls back to the 12 pixel Helvetica.
    if (index < 0 || index >= kAiGlutFontCount)
        index = 1;
    const double wanted = fonts[index].size * pixelScale;
    // The half pixel lets a size that falls just short through: 13 * 1.15 = 14.95 still takes the
    // 15 pixel font.
    while (index + 1 < kAiGlutFontCount && fonts[index + 1].size <= wanted + 0.5)
        ++index;
    if (pixelSize)
        *pixelSize = fonts[index].size;
    return fonts[index].font;
}

bool AiGlSceneKey::operator==(const AiGlSceneKey& other) const {
    return changes == other.changes && current == other.current && std::equal(sizing, sizing + 5, other.sizing);
}

// True means the caller must now record the lists: the key is stored here, before they are filled,
// so the scene counts as built from this point.
bool AiGlSceneLists::needBuild(const AiGlSceneKey& key) {
    if (isCurrent(key))
        return false;
    if (m_base == 0)
        m_base = glGenLists(m_count);
    // glGenLists gives 0 when it cannot make lists. The key is not stored then, so a later call
    // tries again.
    if (m_base == 0)
        return false;
    m_key = key;
    ++m_builds;
    return true;
}

// Makes the text that the glyph lists can show: umlauts are transliterated first, then for a
// stroke font the codes outside 32..126 are dropped. A null text gives an empty string, even with
// leadingBlank.
std::string aiGlLabelText(const char* text, bool leadingBlank, bool stroke) {
    std::string out;
    if (!text)
        return out;
    AIString ascii;
    aiTransliterateUmlauts(ascii, text);
    if (leadingBlank)
        out += ' ';
    // Read as unsigned, since codes from 128 up would be negative in a signed char and index the
    // lists wrongly.
    for (const unsigned char* c = reinterpret_cast<const unsigned char*>(ascii.text()); *c; ++c)
        if (!stroke || (*c >= kFirstStrokeGlyph && *c < kStrokeGlyphEnd))
            out += static_cast<char>(*c);
    return out;
}

// Holds the lists of one font at a time; another font deletes them and compiles new ones, so
// switching fonts for each label is costly. Only the font pointer is compared, so a given pointer
// must always come with the same stroke flag. Returns 0 if no lists could be made, and the next
// call tries again.
unsigned AiGlGlyphCache::listBase(void* font, bool stroke) {
    if (m_base != 0 && m_font == font)
        return m_base;
    if (m_base != 0)
        glDeleteLists(m_base, kGlyphLists);
    m_font = font;
    m_base = glGenLists(kGlyphLists);
    if (m_base == 0)
        return 0;
    // Starts at 1, as 0 ends a text. A code the stroke font lacks still gets a list, an empty one,
    // so calling it draws nothing.
    for (int c = 1; c < kGlyphLists; ++c) {
        glNewList(m_base + c, GL_COMPILE);
        if (!stroke)
            glutBitmapCharacter(font, c);
        else if (c >= kFirstStrokeGlyph && c < kStrokeGlyphEnd)
            glutStrokeCharacter(font, c);
        glEndList();
    }
    return m_base;
}

void AiGlGlyphCache::draw(void* font, bool stroke, const std::string& text) {
    const unsigned base = listBase(font, stroke);
    if (base == 0 || text.empty())
        return;
    // glCallLists adds each byte to this base: 'A' (65) calls list base + 65. The base stays set
    // in the context afterwards.
    glListBase(base);
    glCallLists(static_cast<GLsizei>(text.size()), GL_UNSIGNED_BYTE, text.data());
}

// Sums the glyph advances, in pixels for bitmap fonts and in the font's own units for stroke
// fonts. It skips the same codes that listBase leaves empty, so the width agrees with what draw
// shows.
double AiGlGlyphCache::width(void* font, bool stroke, const std::string& text) {
    double w = 0;
    for (unsigned char c : text)
        if (!stroke)
            w += glutBitmapWidth(font, c);
        else if (c >= kFirstStrokeGlyph && c < kStrokeGlyphEnd)
            w += glutStrokeWidthf(font, c);
    return w;
}

// Drops the recorded vertices and any open primitive; the current colour and normal stay set for
// the next recording.
void AiGlBatch::clear() {
    m_runs.clear();
    m_primitive.clear();
    m_mode = 0;
}

void AiGlBatch::setColour(const float* rgb) {
    std::copy(rgb, rgb + 3, m_colour);
}

void AiGlBatch::setNormal(double x, double y, double z) {
    m_normal[0] = static_cast<float>(x);
    m_normal[1] = static_cast<float>(y);
    m_normal[2] = static_cast<float>(z);
}

void AiGlBatch::begin(unsigned mode) {
    m_mode = mode;
    m_primitive.clear();
}

// Like glVertex, takes the colour and normal current at this moment, so both must be set before
// the vertex they belong to.
void AiGlBatch::vertex(double x, double y, double z) {
    Vertex v;
    v.xyz[0] = static_cast<float>(x);
    v.xyz[1] = static_cast<float>(y);
    v.xyz[2] = static_cast<float>(z);
    std::copy(m_colour, m_colour + 3, v.rgb);
    std::copy(m_normal, m_normal + 3, v.normal);
    m_primitive.push_back(v);
}

// Finds the run with exactly these settings or appends one. Runs keep the order of their first
// use, so lines, points, lines are drawn as all the lines and then the points. The reference holds
// only until another run is appended.
AiGlBatch::Run& AiGlBatch::run(unsigned mode, float size, bool lit, unsigned short stipple) {
    // Few kinds: the last one matches most of the time.
    for (auto r = m_runs.rbegin(); r != m_runs.rend(); ++r)
        if (r->mode == mode && r->size == size && r->lit == lit && r->stipple == stipple)
            return *r;
    m_runs.push_back(Run{mode, size, lit, stipple, {}, {}, {}});
    return m_runs.back();
}

// Sorts the finished primitive into its run. Fans and plain strips are split into separate
// triangles and lines, so that many primitives share one draw call. Primitives with too few
// vertices, and modes not listed here, are dropped.
void AiGlBatch::end() {
    const std::vector<Vertex>& p = m_primitive;
    const size_t n = p.size();
    switch (m_mode) {
        case GL_POINTS:
            if (n > 0) {
                std::vector<Vertex>& out = run(GL_POINTS, m_pointSize, false).vertices;
                out.insert(out.end(), p.begin(), p.end());
            }
            break;
        case GL_LINES:
            if (n >= 2) {
                std::vector<Vertex>& out = run(GL_LINES, m_lineWidth, false, m_stipple).vertices;
                // Clearing the lowest bit drops an unpaired last vertex, 5 becoming 4; otherwise
                // it would pair with the first vertex of the next primitive in the run.
                out.insert(out.end(), p.begin(), p.begin() + (n & ~size_t(1)));
            }
            break;
        case GL_LINE_STRIP:
        case GL_LINE_LOOP:
            // Stippled strips stay whole, because GL restarts the pattern at each separate line of
            // GL_LINES but carries it on along a strip.
            if (n >= 2 && m_stipple != 0) {
                Run& r = run(GL_LINE_STRIP, m_lineWidth, false, m_stipple);
                // Taken before the vertices are added, so it is the index of this strip's first
                // one; the count below is the growth since then.
                r.firsts.push_back(static_cast<int>(r.vertices.size()));
                r.vertices.insert(r.vertices.end(), p.begin(), p.end());
                // Repeating the first vertex closes the loop: 4 vertices are stored as 5. With
                // only two, the closing line would run over the first again.
                if (m_mode == GL_LINE_LOOP && n > 2)
                    r.vertices.push_back(p[0]);
                r.counts.push_back(static_cast<int>(r.vertices.size()) - r.firsts.back());
            } else if (n >= 2) {
                std::vector<Vertex>& out = run(GL_LINES, m_lineWidth, false, m_stipple).vertices;
                // A strip of 4 vertices becomes 3 lines with 6 vertices; a loop of them gets a
                // fourth line below.
                for (size_t i = 0; i + 1 < n; ++i) {
                    out.push_back(p[i]);
                    out.push_back(p[i + 1]);
                }
                if (m_mode == GL_LINE_LOOP && n > 2) {
                    out.push_back(p[n - 1]);
                    out.push_back(p[0]);
                }
            }
            break;
        case GL_TRIANGLE_FAN:
            if (n >= 3) {
                std::vector<Vertex>& out = run(GL_TRIANGLES, 0, false).vertices;
                // All triangles share the first vertex: 5 vertices give (0,1,2), (0,2,3) and
                // (0,3,4).
                for (size_t i = 1; i + 1 < n; ++i) {
                    out.push_back(p[0]);
                    out.push_back(p[i]);
                    out.push_back(p[i + 1]);
                }
            }
            break;
        case GL_QUADS:
            if (n >= 4) {
                std::vector<Vertex>& out = run(GL_QUADS, 0, m_lit).vertices;
                // Keeps whole quads only, 7 vertices becoming 4, so the next primitive in the run
                // starts on a quad boundary.
                out.insert(out.end(), p.begin(), p.begin() + (n & ~size_t(3)));
            }
            break;
        default:
            break;
    }
    m_primitive.clear();
    m_mode = 0;
}

// Accepts points of any size, but lines only when unlit, without stipple and of exactly this
// width. The index is not checked, so kind must be below the number of runs.
bool AiGlBatch::keepable(std::size_t kind, float lineWidth) const {
    const Run& r = m_runs[kind];
    return r.mode == GL_POINTS || (r.mode == GL_LINES && !r.lit && r.stipple == 0 && r.size == lineWidth);
}

// Replaces the contents of both arrays with one run's vertices: three floats and one packed colour
// each, in the same order. Normals are not passed on.
void AiGlBatch::kindArrays(std::size_t kind, unsigned& mode, float& size, std::vector<float>& positions,
                           std::vector<std::uint32_t>& rgba) const {
    const Run& r = m_runs[kind];
    mode = r.mode;
    size = r.size;
    positions.clear();
    rgba.clear();
    positions.reserve(3 * r.vertices.size());
    rgba.reserve(r.vertices.size());
    for (const Vertex& v : r.vertices) {
        positions.insert(positions.end(), v.xyz, v.xyz + 3);
        unsigned char bytes[4] = {0, 0, 0, 255};
        aiGlColourBytes(v.rgb, bytes);
        std::uint32_t packed;
        // Copying the bytes keeps red, green, blue, alpha in that order in memory on any byte
        // order, which a shift would not.
        std::memcpy(&packed, bytes, sizeof packed);
        rgba.push_back(packed);
    }
}

// Draws the runs from first up to, not including, end, which may lie beyond the last run. The
// array pointers lead straight into the runs' vertices, so those must not change during a draw.
// State switched on for one run is switched off before the next.
void AiGlBatch::emit(std::size_t first, std::size_t end) const {
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    for (std::size_t i = first; i < end && i < m_runs.size(); ++i) {
        const Run& r = m_runs[i];
        if (r.vertices.empty())
            continue;
        const Vertex* v = r.vertices.data();
        glVertexPointer(3, GL_FLOAT, sizeof(Vertex), v->xyz);
        glColorPointer(3, GL_FLOAT, sizeof(Vertex), v->rgb);
        if (r.mode == GL_QUADS) {
            // Unlit quads get the normal array too; only lit ones switch on lighting and the
            // polygon offset, whose amounts are those the caller has set.
            glEnableClientState(GL_NORMAL_ARRAY);
            glNormalPointer(GL_FLOAT, sizeof(Vertex), v->normal);
            if (r.lit) {
                glEnable(GL_LIGHTING);
                glEnable(GL_POLYGON_OFFSET_FILL);
            }
        } else if (r.mode == GL_LINES || r.mode == GL_LINE_STRIP) {
            glLineWidth(r.size);
            if (r.stipple != 0) {
                glLineStipple(1, r.stipple);
                glEnable(GL_LINE_STIPPLE);
            }
        } else if (r.mode == GL_POINTS) {
            glPointSize(r.size);
        }
        // All strips of the run go out in one call, with firsts and counts marking where each
        // begins and how long it is.
        if (r.mode == GL_LINE_STRIP)
            glMultiDrawArrays(GL_LINE_STRIP, r.firsts.data(), r.counts.data(), static_cast<GLsizei>(r.counts.size()));
        else
            glDrawArrays(r.mode, 0, static_cast<GLsizei>(r.vertices.size()));
        glDisable(GL_LINE_STIPPLE);
        if (r.mode == GL_QUADS) {
            glDisableClientState(GL_NORMAL_ARRAY);
            glDisable(GL_POLYGON_OFFSET_FILL);
            glDisable(GL_LIGHTING);
        }
    }
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    // Width and size end at 1, not at the values from before the call, so a caller that needs
    // others must set them again.
    glLineWidth(1);
    glPointSize(1);
}
