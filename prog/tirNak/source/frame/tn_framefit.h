// Arrangement of the child frames in the free client area: plain rectangle arithmetic, apart from any window.
#ifndef TIRNAK_FRAME_TN_FRAMEFIT_H
#define TIRNAK_FRAME_TN_FRAMEFIT_H

#include <string>
#include <vector>

struct TNFitRect {
    int left;
    int top;
    int right;   // left + width
    int bottom;  // top + height
    bool marked; // fit-some mode: this frame moves
};

enum TNFitResult { TNFit_Done = 0, TNFit_NoFrames = 1, TNFit_Irregular = 2, TNFit_LoopLimit = 3 };

// Pass limit of both phases.
const int kFitLoopMax = 10000;
// Pixels kept free at the right and bottom of the client area.
const int kFitReserve = 10;

// Overlap with touching edges counted.
bool tnFitOverlap(const TNFitRect& a, const TNFitRect& b);

// Arranges the rectangles inside [0, cw - 10] x [0, ch - 10] without overlaps. With any rectangle marked only
// the marked ones move (the others are obstacles); otherwise all are first scaled into the area. On anything but
// TNFit_Done the rectangles must not be applied; `error` then holds the text for the user (fit-some mode: the
// loop limits only add to `warnings`, and the rectangles reached are applied).
TNFitResult tnFitFrames(std::vector<TNFitRect>& rects, int cw, int ch, std::string* error,
                        std::vector<std::string>* warnings);

#endif
