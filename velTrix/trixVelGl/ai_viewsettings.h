// The layout settings of a program: GUI scale and the GLUT font of the diagram views' texts (kept by its main
// frame, stored in its settings key). The font itself is chosen through ai_glhelpers.h.
#ifndef VELTRIX_TRIXVELGL_AI_VIEWSETTINGS_H
#define VELTRIX_TRIXVELGL_AI_VIEWSETTINGS_H

struct AiViewSettings {
    int FontSizeAuto; // 1: the GUI scale follows the frame's default font
    int FontSizePix;  // GUI scale in pixels when FontSizeAuto is 0
    int GlutFontAuto; // 1: the GLUT font follows the GUI scale
    int GlutFont;     // index 0..5 of the GLUT font when GlutFontAuto is 0
};

// 1, 11, 1, 1.
void aiViewSettingsDefaults(AiViewSettings* settings);

class AiRegKey;

// Most and fewest pixels of a stored GUI font size.
const int kAiMinFontPixels = 4;
const int kAiMaxFontPixels = 200;

// FontSizeAuto, FontSizePix, GlutFontAuto as numbers (FontSizePix kept in the pixel range), GlutFont as its size
// name. Missing values keep the record's values; nothing is read from a key that does not exist.
void aiReadViewSettings(const AiRegKey& key, AiViewSettings* settings);
void aiWriteViewSettings(AiRegKey& key, const AiViewSettings& settings);

#endif
