/*
 * Gives the page size in points for an orientation and paper code, and from it the diagram frame
 * and its height-to-width ratio.
 */
#include "ai_epspage.h"

void aiEpsPaperSize(int& width, int& height, int orientation, int paper) {
    width = 500;
    height = 500;
    if ((orientation != 0 && orientation != 1) || (paper != 0 && paper != 1))
        return;
    const int shortSide = paper == 0 ? 591 : 841;
    const int longSide = paper == 0 ? 841 : 1190;
    width = orientation == 0 ? shortSide : longSide;
    height = orientation == 0 ? longSide : shortSide;
}

void aiEpsDrawingArea(double& llx, double& lly, double& urx, double& ury, int orientation, int paper) {
    int width = 0, height = 0;
    aiEpsPaperSize(width, height, orientation, paper);
    llx = 75;
    lly = 60;
    urx = width - 75;
    ury = height - 110;
}

double aiEpsDrawingAspect(int orientation, int paper) {
    int width = 0, height = 0;
    aiEpsPaperSize(width, height, orientation, paper);
    // A4 portrait gives (841 - 170) / (591 - 150) = 671 / 441, about 1.52; 170 is 60 + 110 and 150
    // is 75 + 75, the frame's margins.
    return double(height - 170) / double(width - 150);
}
