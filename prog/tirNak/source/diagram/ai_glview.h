// The interface through which a diagram frame drives its OpenGL canvas, and the GL helpers of tirNak's canvases:
// the GL error check and the highlight and pale colours of an entry.
#ifndef TIRNAK_DIAGRAM_AI_GLVIEW_H
#define TIRNAK_DIAGRAM_AI_GLVIEW_H

class AIString;
class AiPrintBase;
class AiSelDataItem;
class wxWindow;

class AiGlCanvas {
public:
    // Rebuilds the content from the selection list and repaints; the builder's result.
    virtual bool rebuildData() = 0;
    // Fits the view to the content and repaints.
    virtual void fitView() = 0;
    // The canvas as a toolkit window.
    virtual wxWindow* getWindow() = 0;
    // Repaints; the flag is the toolkit's erase-background argument.
    virtual void refreshView(int flag) = 0;
    // A picture of the window, the type by the file's extension; false for an empty window or a failed write
    // (no file is left then).
    virtual bool saveImage(const char* fileName) = 0;
    // The content as DXF; false when the file could not be written.
    virtual bool exportDxf(const AIString& fileName, int usePolyline) = 0;
    // The printed page through the target: 0 when drawn, -1 when the canvas has no print rendering or rendered
    // nothing.
    virtual int exportEps(const AIString& name, AiPrintBase* target);

protected:
    // Canvases are destroyed as toolkit windows, never through this interface.
    ~AiGlCanvas() = default;
};

// Reads the w x h back buffer (the picture just rendered, not yet swapped) and writes it to the file, the type
// by its extension, beside the target first and renamed over it; false and no file when that fails.
bool aiGlWriteBackBuffer(int w, int h, const char* fileName);

// Mouse tools of the canvases (the 2D canvas offers the first three).
enum AiGlMouseTool {
    AiGlMouseTool_None = 0,
    AiGlMouseTool_Drag = 1,
    AiGlMouseTool_Zoom = 2,
    AiGlMouseTool_Rotate = 3,
    AiGlMouseTool_Swift = 4,
    AiGlMouseTool_MultiRotate = 5
};

// Which of the view keys (the divide key and F1 .. F12, by toolkit key code) are held.
class AiGlKeyFlags {
public:
    static bool isFlagKey(int keyCode) { return index(keyCode) >= 0; }
    bool held(int keyCode) const;
    // Other keys change nothing.
    void set(int keyCode, bool held);

private:
    static int index(int keyCode);
    unsigned char m_keys[13] = {};
};

// The normal pass loads the entry's pick name and colour; false when the entry is not drawn in this pass.
bool aiGlBeginRecord(const AiSelDataItem* entry, bool flash);

// Reads GL error codes until there is none, logging each ("OpenGL error %d") at error level; the same code twice
// in a row ends the loop with "OpenGL error state couldn't be reset.". `readError` stands for glGetError.
void aiCheckGLError(unsigned (*readError)() = nullptr);

// The entry colour moved half-way to pure red, and 90 % of the way to grey 0.7.
void aiGlHighlightColour(const float* c, float* out);
void aiGlPaleColour(const float* c, float* out);
// Both as the current GL colour.
void aiGlSetHighlightColor(const float* c);
void aiGlSetPaleColor(const float* c);

#endif
