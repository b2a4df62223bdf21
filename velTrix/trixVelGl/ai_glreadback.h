// The read-back of a rendered picture, shared by the canvases' screenshots. The GL context must be current.
#ifndef VELTRIX_TRIXVELGL_AI_GLREADBACK_H
#define VELTRIX_TRIXVELGL_AI_GLREADBACK_H

#include <vector>

// The w x h back buffer (the picture just rendered, not yet swapped) as RGB bytes, the top row first; empty for
// an empty size.
std::vector<unsigned char> aiGlReadBackBuffer(int w, int h);

#endif
