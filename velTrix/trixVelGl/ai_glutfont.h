// The GLUT bitmap font of the diagram views' texts, and the layout settings that choose it and the dialog font.
#ifndef VELTRIX_GL_AI_GLUTFONT_H
#define VELTRIX_GL_AI_GLUTFONT_H

// Layout settings of a program (kept by its main frame, stored in its settings key).
struct AiViewSettings {
    int FontSizeAuto; // 1: the GUI scale follows the frame's default font
    int FontSizePix;  // GUI scale in pixels when FontSizeAuto is 0
    int GlutFontAuto; // 1: the GLUT font follows the GUI scale
    int GlutFont;     // index 0..5 of the GLUT font when GlutFontAuto is 0
};

// 1, 11, 1, 1.
void aiViewSettingsDefaults(AiViewSettings* settings);

const int AI_GLUT_FONT_COUNT = 6;

// Index 0 Helvetica 10, 1 Helvetica 12, 2 8 by 13, 3 9 by 15, 4 Helvetica 18, 5 Times Roman 24; any other
// index changes nothing.
void aiSetGlutFontByIndex(int index);
// Index 5 for 19 pixels and more, 4 for 16..18, 3 for 14 and 15, 2 for 13, 0 for 10 and less, else 1.
void aiSetGlutFontBySize(int pixels);
// The current font as GLUT's bitmap-font handle (Helvetica 12 until one is chosen).
void* aiGlutFont();
int aiGlutFontIndex();
// Size factor of the current font: 0.833333, 1.0, 1.0833, 1.25, 1.5, 2.0 by index.
double aiGlutFontScale();
// "10", "12", "13", "15", "18", "24"; "12" for any other index.
const char* aiGlutFontName(int index);
// The index of one of those names; 1 for any other text (and null).
int aiGlutFontIndexFromName(const char* name);

#endif
