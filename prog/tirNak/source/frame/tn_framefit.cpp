/*
 * Fits rectangles into an area by shrinking those that collide and then growing them into the
 * space left. tnFitFrames picks the mode from the marks: with a marked rectangle it works on the
 * marked ones where they stand, otherwise it first scales the whole set into the area. decrease
 * must succeed before grow runs, since grow keeps a layout free of overlaps but does not repair
 * one. Both change the vector in place, so a failed fit leaves it partly altered.
 */
#include "frame/tn_framefit.h"

#include "ai_checkedint.h"

#include <algorithm>
#include <climits>
#include <cstdio>

namespace {

// The borders belong to the area: with w = 990, a right edge of 990 is inside and 991 is not.
bool inside(const TNFitRect& r, int w, int h) {
    return r.left >= 0 && r.top >= 0 && r.right <= w && r.bottom <= h;
}

// The rectangle's own entry is skipped, because the candidate is a new shape for it and would
// nearly always overlap the old one. Unmarked rectangles are compared too, which makes them
// obstacles.
bool overlapsOther(const std::vector<TNFitRect>& rects, size_t index, const TNFitRect& candidate) {
    for (size_t j = 0; j < rects.size(); ++j)
        if (j != index && tnFitOverlap(candidate, rects[j]))
            return true;
    return false;
}

// One step inwards; false when the rectangle is 1 pixel wide and high.
bool shrink(TNFitRect& r) {
    // Width and height shrink independently, down to 1. A width of 5 from 10 to 15 becomes 11 to
    // 14; a width of 2 from 10 to 12 becomes 11 to 12, where max holds the right edge.
    bool shrunk = false;
    if (r.right - r.left >= 2) {
        r.left += 1;
        r.right = std::max(r.left + 1, r.right - 1);
        shrunk = true;
    }
    if (r.bottom - r.top >= 2) {
        r.top += 1;
        r.bottom = std::max(r.top + 1, r.bottom - 1);
        shrunk = true;
    }
    return shrunk;
}

enum PhaseResult { Phase_Done, Phase_Irregular, Phase_LoopLimit };

// Shrinks the taking-part rectangles that stand outside or overlap until none does.
PhaseResult decrease(std::vector<TNFitRect>& rects, bool onlyMarked, int w, int h) {
    for (int pass = 1;; ++pass) {
        if (pass > kFitLoopMax)
            return Phase_LoopLimit;
        bool anyBad = false;
        bool anyShrunk = false;
        // Changes count at once for the rectangles after it. Take A from 0 to 10 and B from 8 to
        // 20 across, at the same height: pass 1 gives A 1 to 9 and B 9 to 19, which still touch;
        // pass 2 shrinks A to 2 to 8 and leaves B alone; pass 3 finds nothing bad.
        for (size_t i = 0; i < rects.size(); ++i) {
            if (onlyMarked && !rects[i].marked)
                continue;
            if (inside(rects[i], w, h) && !overlapsOther(rects, i, rects[i]))
                continue;
            anyBad = true;
            if (shrink(rects[i]))
                anyShrunk = true;
        }
        if (!anyBad)
            return Phase_Done;
        // The bad rectangles are all down to one pixel by now, so further passes would change
        // nothing.
        if (!anyShrunk)
            return Phase_Irregular;
    }
}

// Grows each taking-part rectangle one pixel per side and pass into free space. False at the loop limit.
bool grow(std::vector<TNFitRect>& rects, bool onlyMarked, int w, int h) {
    for (int pass = 1;; ++pass) {
        if (pass > kFitLoopMax)
            return false;
        bool changed = false;
        for (size_t i = 0; i < rects.size(); ++i) {
            if (onlyMarked && !rects[i].marked)
                continue;
            // Sides are tried one by one, so a blocked side does not stop the others. Where two
            // rectangles want the same pixel, the earlier in the vector gets it. Touching counts
            // as overlap, so neighbours stop with edges one apart, such as 8 and 9.
            for (int side = 0; side < 4; ++side) {
                TNFitRect candidate = rects[i];
                if (side == 0)
                    candidate.left -= 1;
                else if (side == 1)
                    candidate.top -= 1;
                else if (side == 2)
                    candidate.right += 1;
                else
                    candidate.bottom += 1;
                if (inside(candidate, w, h) && !overlapsOther(rects, i, candidate)) {
                    rects[i] = candidate;
                    changed = true;
                }
            }
        }
        if (!changed)
            return true;
    }
}

int clampTo(double value, int upper) {
    const int v = aiClampToInt(value, 0, INT_MAX);
    return v <= 0 ? 0 : v > upper ? upper : v;
}

void keepOnePixel(int& low, int& high, int upper) {
    if (high > low)
        return;
    // With upper = 990, 5 and 5 become 5 and 6, while 990 and 990 would pass the border and become
    // 989 and 990.
    high = low + 1;
    if (high > upper) {
        high = upper;
        low = upper - 1;
    }
}

void scaleIntoArea(std::vector<TNFitRect>& rects, int w, int h) {
    // Needs at least one rectangle; tnFitFrames returns early for an empty vector.
    int minLeft = rects[0].left, minTop = rects[0].top, maxRight = rects[0].right, maxBottom = rects[0].bottom;
    for (const TNFitRect& r : rects) {
        minLeft = std::min(minLeft, r.left);
        minTop = std::min(minTop, r.top);
        maxRight = std::max(maxRight, r.right);
        maxBottom = std::max(maxBottom, r.bottom);
    }
    // Each axis has its own factor, so proportions may change. With w = 490 and a set reaching
    // from 100 to 1080, sx is 0.5 and a rectangle from 100 to 600 lands on 0 to 250. The minimum
    // of 1 avoids a division by zero.
    const double sx = static_cast<double>(w) / std::max(maxRight - minLeft, 1);
    const double sy = static_cast<double>(h) / std::max(maxBottom - minTop, 1);
    for (TNFitRect& r : rects) {
        r.left = clampTo((static_cast<double>(r.left) - minLeft) * sx, w);
        r.right = clampTo((static_cast<double>(r.right) - minLeft) * sx, w);
        r.top = clampTo((static_cast<double>(r.top) - minTop) * sy, h);
        r.bottom = clampTo((static_cast<double>(r.bottom) - minTop) * sy, h);
        // Truncation may leave a frame without width or height: keep it at least one pixel.
        keepOnePixel(r.left, r.right, w);
        keepOnePixel(r.top, r.bottom, h);
    }
}

std::string formatted(const char* format, int value) {
    char buffer[160];
    std::snprintf(buffer, sizeof(buffer), format, value);
    return buffer;
}

} // namespace

bool tnFitOverlap(const TNFitRect& a, const TNFitRect& b) {
    return b.left <= a.right && b.top <= a.bottom && b.right >= a.left && b.bottom >= a.top;
}

TNFitResult tnFitFrames(std::vector<TNFitRect>& rects, int cw, int ch, std::string* error,
                        std::vector<std::string>* warnings) {
    // Stands in when the caller passes no error string, so the code below can write without
    // checking.
    std::string ignored;
    std::string& text = error ? *error : ignored;
    text.clear();
    const int w = cw - kFitReserve;
    const int h = ch - kFitReserve;
    const bool someMode = std::any_of(rects.begin(), rects.end(), [](const TNFitRect& r) { return r.marked; });

    if (someMode) {
        PhaseResult phase = decrease(rects, true, w, h);
        if (phase == Phase_LoopLimit) {
            if (warnings)
                warnings->push_back(formatted("loopCount > loopMax (%d) at decreasing phase", kFitLoopMax));
            return TNFit_Done;
        }
        if (phase == Phase_Irregular) {
            text = "Irregular positions of frames! Frame center of active frame is not on free position!";
            return TNFit_Irregular;
        }
        // grow stands left of the && so that it runs even when warnings is null.
        if (!grow(rects, true, w, h) && warnings)
            warnings->push_back(formatted("loopCount > loopMax (%d)", kFitLoopMax));
        return TNFit_Done;
    }

    if (rects.empty()) {
        text = "Count frames to fit is 0! Nothing to do!";
        return TNFit_NoFrames;
    }
    scaleIntoArea(rects, w, h);
    PhaseResult phase = decrease(rects, false, w, h);
    // Unlike in the marked mode, reaching the limit here is an error.
    if (phase == Phase_LoopLimit) {
        text = formatted("LoopCount > loopMax (%d) at decreasing phase! Unable to fit frames!", kFitLoopMax);
        return TNFit_LoopLimit;
    }
    if (phase == Phase_Irregular) {
        text = "Irregular positions of frames! Unable to fit frames!";
        return TNFit_Irregular;
    }
    if (!grow(rects, false, w, h) && warnings)
        warnings->push_back(formatted("loopCount > loopMax (%d)", kFitLoopMax));
    return TNFit_Done;
}
