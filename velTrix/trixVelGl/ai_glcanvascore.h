// The window part that the OpenGL canvases of every program share: their own GL context, the mouse tool, the held
// view keys, the pressed left button and the last mouse position. Header only, like the canvas interface.
#ifndef VELTRIX_TRIXVELGL_AI_GLCANVASCORE_H
#define VELTRIX_TRIXVELGL_AI_GLCANVASCORE_H

#include "ai_gldevice.h"
#include "ai_gldiagramcanvas.h"

#include <wx/glcanvas.h>

class AiGlCanvasCore : public wxGLCanvas {
public:
    int mouseTool() const { return m_tool; }
    // The numeric pad's divide key and F1 .. F12.
    bool keyHeld(int keyCode) const { return m_keys.held(keyCode); }
    int lastX() const { return m_lastX; }
    int lastY() const { return m_lastY; }

protected:
    AiGlCanvasCore(wxWindow* parent, const wxGLAttributes& attributes, const wxSize& size, int tool)
        : wxGLCanvas(parent, attributes, wxID_ANY, wxDefaultPosition, size, wxFULL_REPAINT_ON_RESIZE, "GLCanvas"),
          m_context(new wxGLContext(this)), m_tool(tool) {}
    ~AiGlCanvasCore() override { delete m_context; }

    // Makes the own context current; false when there is none.
    bool makeCurrent() { return m_context && m_context->IsOK() && SetCurrent(*m_context); }
    // Client size in logical pixels (the pointer's), each at least 1.
    void clientSize(int& w, int& h) const {
        GetClientSize(&w, &h);
        if (w < 1)
            w = 1;
        if (h < 1)
            h = 1;
    }
    // Client size in device pixels (the viewport's and the pixel reads'), each at least 1.
    void deviceSize(int& w, int& h) const { aiGlDeviceSize(*this, w, h); }

    wxGLContext* m_context;
    AiGlKeyFlags m_keys;
    bool m_leftDown = false;
    int m_tool;
    int m_lastX = 0;
    int m_lastY = 0;
};

#endif
