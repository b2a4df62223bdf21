// Line smoothing over a run of the kept 3D scenes' draws, some of them plain (lines shorter than
// kAiStandInPlainLinePixels): a plain draw goes out with smoothing off where the context smooths lines, the others
// with it on, and the end of the run leaves the context as it found it. The caller's context must be current.
#ifndef VELTRIX_TRIXVELGL_AI_GLPLAINLINES_H
#define VELTRIX_TRIXVELGL_AI_GLPLAINLINES_H

#include <GL/gl.h>

class AiGlPlainLines {
public:
    AiGlPlainLines() : m_smoothed(glIsEnabled(GL_LINE_SMOOTH)) {}

    // Smoothing as the next draw wants it; a change only when it differs from the last draw's.
    void draw(bool plain) {
        if (!m_smoothed || plain == m_plain)
            return;
        m_plain = plain;
        if (plain)
            glDisable(GL_LINE_SMOOTH);
        else
            glEnable(GL_LINE_SMOOTH);
    }

    // Smoothing as the run found it.
    void restore() { draw(false); }

private:
    bool m_smoothed;
    bool m_plain = false;
};

#endif
