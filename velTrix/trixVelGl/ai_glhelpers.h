// GL helpers of the diagram canvases: the process-wide GLUT bitmap font, texts for bitmap fonts, fixed colours,
// line stipples and the display types of 3D surface items. The GL calls need the caller's context current;
// the font state belongs to the GUI thread.
#ifndef VELTRIX_TRIXVELGL_AI_GLHELPERS_H
#define VELTRIX_TRIXVELGL_AI_GLHELPERS_H

class AIString;

// Font indexes 0..5: Helvetica 10, Helvetica 12, 8 x 13, 9 x 15, Helvetica 18, Times Roman 24; initially 1.
const int kAiGlutFontCount = 6;

// Any index outside 0..5 changes nothing.
void aiSetGlutFontByIndex(int index);
// 19 and more -> 5, 16..18 -> 4, 14 and 15 -> 3, 13 -> 2, 11 and 12 -> 1, 10 and less -> 0.
void aiSetGlutFontBySize(int pixelSize);
// The index whose size name ("10", "12", "13", "15", "18", "24") equals the text; 1 otherwise and for null.
int aiGlutFontIndexFromName(const char* name);
// "12" for an index outside 0..5.
const char* aiGlutFontName(int index);
int aiGlutFontIndex();
double aiGlutFontScale();
// The GLUT bitmap font handle for glutBitmapCharacter: the chosen font, or at a device scale above 1 the one as large
// as it looks there (the largest at most).
void* aiGlutFont();

// Copies the text, writing the German umlauts and sharp s of Latin-1 as two ASCII letters; null gives "".
void aiGlTextToAscii(AIString& out, const char* text);

// Device pixels per logical pixel of the canvas drawing now (GTK's scale factor: 2 on a HiDPI screen). Each canvas
// sets it before it draws, so that line widths and point sizes given in logical pixels look the same at any scale.
void aiGlSetDeviceScale(double scale);
double aiGlDeviceScale();
// glLineWidth and glPointSize of a width in logical pixels.
void aiGlLineWidth(double logicalPixels);
void aiGlPointSize(double logicalPixels);

void aiGlClearWhite();
void aiGlColorFlash();
void aiGlColorBlack();
void aiGlColorRasterMain();
void aiGlColorRasterSub();
// A grey that stands out against the colour: dark on light colours, light on dark ones.
void aiGlColorContrastGrey(float r, float g, float b);

// Stipple pattern of a line type (factor 1); types other than 1..4 get the dotted 0x0707.
unsigned short aiGlLineStipplePattern(int type);
void aiGlSetLineStipple(int type);

// Display types of 3D surface items.
bool aiArea3DDrawsMesh(int displayType);
bool aiArea3DDrawsPoints(int displayType);
bool aiArea3DUsesContrastColour(int displayType);

#endif
