// What the diagram canvases of every program have in common: the calls through which a diagram window drives its
// OpenGL canvas, the mouse tools and the held view keys. tirNak's canvases and the base library's build on it;
// header only, so that a program with canvases of its own needs none of the base library's canvases.
#ifndef VELTRIX_TRIXVELGL_AI_GLDIAGRAMCANVAS_H
#define VELTRIX_TRIXVELGL_AI_GLDIAGRAMCANVAS_H

#include <wx/defs.h>

class AIString;
class AiPrintBase;
class wxWindow;

class AiGlDiagramCanvas {
public:
    // Rebuilds the content and repaints; false when the rebuild failed.
    virtual bool rebuildData() = 0;
    // Fits the view to the content and repaints.
    virtual void fitView() = 0;
    // The canvas as a toolkit window.
    virtual wxWindow* getWindow() = 0;
    virtual void refreshView(bool erase) = 0;
    // A picture of the window, the type by the file's extension; false for an empty window or a failed write, with
    // the system's reason of a failed write in *reason when it is given.
    virtual bool saveImage(const char* fileName, AIString* reason = nullptr) = 0;
    // The printed page of the diagram through the target: 0 when drawn, -1 when the canvas has no page export or
    // rendered nothing.
    virtual int exportEps(const AIString& fileName, AiPrintBase* target) {
        (void)fileName;
        (void)target;
        return -1;
    }

protected:
    // Canvases are destroyed as toolkit windows, never through this interface.
    ~AiGlDiagramCanvas() = default;
};

// Mouse tools; the 3D canvases offer all, the 2D canvases the first three.
enum AiGlMouseTool {
    AiGlMouseTool_Unused = 0,
    AiGlMouseTool_Drag = 1,
    AiGlMouseTool_Zoom = 2,
    AiGlMouseTool_Rotate = 3,
    AiGlMouseTool_Swift = 4,
    AiGlMouseTool_MultiRotate = 5
};

// Which of the view keys (the numeric pad's divide key and F1 .. F12, by toolkit key code) are held.
class AiGlKeyFlags {
public:
    static bool isFlagKey(int keyCode) { return index(keyCode) >= 0; }
    bool held(int keyCode) const {
        const int i = index(keyCode);
        return i >= 0 && m_keys[i];
    }
    // Other keys change nothing.
    void set(int keyCode, bool held) {
        const int i = index(keyCode);
        if (i >= 0)
            m_keys[i] = held ? 1 : 0;
    }

private:
    // The 13 keys have consecutive codes.
    static int index(int keyCode) {
        const int i = keyCode - WXK_DIVIDE;
        return i >= 0 && i <= 12 ? i : -1;
    }
    unsigned char m_keys[13] = {};
};

#endif
