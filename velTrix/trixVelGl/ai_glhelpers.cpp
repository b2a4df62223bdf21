/*
 * Keeps two process-wide settings, the chosen GLUT font and the device scale, and derives font
 * handles, line widths and point sizes from them. Both are read at the moment of each call, so a
 * scale set later leaves widths already given to GL as they were. The remaining functions keep no
 * state here: they rewrite text, set GL colours and stipples, or sort display types.
 */
#include "ai_glhelpers.h"

#include "ai_string.h"

#include <GL/freeglut.h>
#include <GL/gl.h>
#include <cstdlib>

namespace {

struct GlutFontEntry {
    void* font;
    const char* name;
    double scale;
};

// Sizes must ascend, because aiGlutFont takes the first entry that is large enough. The scale is
// the size over 12, as 18 / 12 = 1.5.
const GlutFontEntry kGlutFonts[kAiGlutFontCount] = {
    {GLUT_BITMAP_HELVETICA_10, "10", 0.833333}, {GLUT_BITMAP_HELVETICA_12, "12", 1.0},
    {GLUT_BITMAP_8_BY_13, "13", 1.0833},        {GLUT_BITMAP_9_BY_15, "15", 1.25},
    {GLUT_BITMAP_HELVETICA_18, "18", 1.5},      {GLUT_BITMAP_TIMES_ROMAN_24, "24", 2.0},
};

// Stays within the table, since only the range-checked setter writes it; the lookups below index
// without a check.
int g_glutFontIndex = 1;
double g_deviceScale = 1.0;

} // namespace

void aiGlSetDeviceScale(double scale) {
    // A scale GTK cannot give (zero, negative, not a number) draws as at scale 1.
    g_deviceScale = scale > 0.0 && scale < 16.0 ? scale : 1.0;
}

double aiGlDeviceScale() {
    return g_deviceScale;
}

void aiGlLineWidth(double logicalPixels) {
    glLineWidth(static_cast<GLfloat>(logicalPixels * g_deviceScale));
}

void aiGlPointSize(double logicalPixels) {
    glPointSize(static_cast<GLfloat>(logicalPixels * g_deviceScale));
}

void aiSetGlutFontByIndex(int index) {
    if (index >= 0 && index < kAiGlutFontCount)
        g_glutFontIndex = index;
}

void aiSetGlutFontBySize(int pixelSize) {
    int index = 1;
    if (pixelSize >= 19)
        index = 5;
    else if (pixelSize >= 16)
        index = 4;
    else if (pixelSize >= 14)
        index = 3;
    else if (pixelSize == 13)
        index = 2;
    else if (pixelSize <= 10)
        index = 0;
    aiSetGlutFontByIndex(index);
}

int aiGlutFontIndexFromName(const char* name) {
    if (!name)
        return 1;
    const AIString text(name);
    for (int i = 0; i < kAiGlutFontCount; ++i)
        if (text == kGlutFonts[i].name)
            return i;
    return 1;
}

const char* aiGlutFontName(int index) {
    return (index >= 0 && index < kAiGlutFontCount) ? kGlutFonts[index].name : "12";
}

int aiGlutFontIndex() {
    return g_glutFontIndex;
}

// Follows the chosen font only, even where aiGlutFont returns a larger one for the device scale.
double aiGlutFontScale() {
    return kGlutFonts[g_glutFontIndex].scale;
}

void* aiGlutFont() {
    if (g_deviceScale <= 1.0)
        return kGlutFonts[g_glutFontIndex].font;
    // Bitmap fonts draw in device pixels: on a scaled screen the font as large as the chosen one looks, or the
    // largest there is.
    const double wanted = std::atof(kGlutFonts[g_glutFontIndex].name) * g_deviceScale;
    // Size 12 at scale 2 wants 24 and gets Times Roman 24; size 10 at 1.5 wants 15 and gets 9 x
    // 15.
    for (const GlutFontEntry& entry : kGlutFonts)
        if (std::atof(entry.name) >= wanted)
            return entry.font;
    return kGlutFonts[kAiGlutFontCount - 1].font;
}

// The text must not lie inside out, which is emptied before the first character is read.
void aiGlTextToAscii(AIString& out, const char* text) {
    out.clear();
    if (!text)
        return;
    for (const char* p = text; *p; ++p) {
        // Where char is signed, 0xC4 would be negative without the cast and match no case.
        switch (static_cast<unsigned char>(*p)) {
            case 0xC4:
                out.append("Ae");
                break;
            case 0xD6:
                out.append("Oe");
                break;
            case 0xDC:
                out.append("Ue");
                break;
            case 0xE4:
                out.append("ae");
                break;
            case 0xF6:
                out.append("oe");
                break;
            case 0xFC:
                out.append("ue");
                break;
            case 0xDF:
                out.append("ss");
                break;
            default:
                out.append(*p);
                break;
        }
    }
}

void aiGlClearWhite() {
    glClearColor(1.0f, 1.0f, 1.0f, 0.0f);
}
void aiGlColorFlash() {
    glColor3f(1.0f, 0.2f, 0.2f);
}
void aiGlColorBlack() {
    glColor3f(0.0f, 0.0f, 0.0f);
}
void aiGlColorRasterMain() {
    glColor3f(0.7f, 0.7f, 0.7f);
}
void aiGlColorRasterSub() {
    glColor3f(0.8f, 0.8f, 0.8f);
}

void aiGlColorContrastGrey(float r, float g, float b) {
    // Yellow (1, 1, 0) sums to 2 and gets dark 0.2; a sum of exactly 1.5 gets light 0.8.
    const float v = (r + g + b > 1.5f) ? 0.2f : 0.8f;
    glColor3f(v, v, v);
}

// GL reads the bits from the lowest up: 0xFFC0 leaves 6 pixels blank, then draws 10.
unsigned short aiGlLineStipplePattern(int type) {
    switch (type) {
        case 1:
            return 0xFFC0;
        case 2:
            return 0xF0F0;
        case 3:
            return 0xFF18;
        case 4:
            return 0xFAFA;
        default:
            return 0x0707;
    }
}

void aiGlSetLineStipple(int type) {
    glLineStipple(1, aiGlLineStipplePattern(type));
}

bool aiArea3DDrawsMesh(int displayType) {
    return displayType == 0 || displayType == 1;
}
bool aiArea3DDrawsPoints(int displayType) {
    return displayType == 3;
}
// Type 1 also draws the mesh; type 2 draws neither mesh nor points.
bool aiArea3DUsesContrastColour(int displayType) {
    return displayType == 1 || displayType == 2;
}
