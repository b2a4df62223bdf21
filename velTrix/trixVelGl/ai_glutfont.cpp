/*
 * Holds one process-wide choice of GLUT bitmap font as an index from 0 to 5, shared by the name
 * table, the scale table and the switch in fontOfIndex. The setters change the index and the
 * getters turn it into a handle or a scale. A further font needs an entry in all three places and
 * a higher AI_GLUT_FONT_COUNT.
 */
#include "ai_glutfont.h"

#include <GL/freeglut.h>

#include <cstring>

namespace {

const char* const kNames[AI_GLUT_FONT_COUNT] = {"10", "12", "13", "15", "18", "24"};
const double kScales[AI_GLUT_FONT_COUNT] = {0.833333, 1.0, 1.0833, 1.25, 1.5, 2.0};

// Stays within 0 to 5, as both setters see to, so aiGlutFontScale can index its table unchecked.
int s_index = 1;

void* fontOfIndex(int index) {
    switch (index) {
        case 0:
            return GLUT_BITMAP_HELVETICA_10;
        case 2:
            return GLUT_BITMAP_8_BY_13;
        case 3:
            return GLUT_BITMAP_9_BY_15;
        case 4:
            return GLUT_BITMAP_HELVETICA_18;
        case 5:
            return GLUT_BITMAP_TIMES_ROMAN_24;
        default:
            return GLUT_BITMAP_HELVETICA_12;
    }
}

} // namespace

void aiViewSettingsDefaults(AiViewSettings* settings) {
    if (!settings)
        return;
    settings->FontSizeAuto = 1;
    settings->FontSizePix = 11;
    settings->GlutFontAuto = 1;
    settings->GlutFont = 1;
}

void aiSetGlutFontByIndex(int index) {
    if (index >= 0 && index < AI_GLUT_FONT_COUNT)
        s_index = index;
}

void aiSetGlutFontBySize(int pixels) {
    // 11 and 12 pixels match no test below and keep this index.
    int index = 1;
    if (pixels >= 19)
        index = 5;
    else if (pixels >= 16)
        index = 4;
    else if (pixels >= 14)
        index = 3;
    else if (pixels == 13)
        index = 2;
    else if (pixels <= 10)
        index = 0;
    s_index = index;
}

void* aiGlutFont() {
    return fontOfIndex(s_index);
}

int aiGlutFontIndex() {
    return s_index;
}

double aiGlutFontScale() {
    return kScales[s_index];
}

const char* aiGlutFontName(int index) {
    return index >= 0 && index < AI_GLUT_FONT_COUNT ? kNames[index] : kNames[1];
}

int aiGlutFontIndexFromName(const char* name) {
    if (!name)
        return 1;
    for (int i = 0; i < AI_GLUT_FONT_COUNT; ++i)
        if (std::strcmp(name, kNames[i]) == 0)
            return i;
    return 1;
}
