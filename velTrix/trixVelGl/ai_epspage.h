// Paper sizes and the drawing area of a printed diagram page, in points (1/72 inch).
// Orientation 0 portrait, 1 landscape; paper 0 A4, 1 A3; any other code gives a 500 x 500 point page.
#ifndef VELTRIX_TRIXVELGL_AI_EPSPAGE_H
#define VELTRIX_TRIXVELGL_AI_EPSPAGE_H

void aiEpsPaperSize(int& width, int& height, int orientation, int paper);
// The diagram frame: lower left (75, 60), upper right (width - 75, height - 110) of that page.
void aiEpsDrawingArea(double& llx, double& lly, double& urx, double& ury, int orientation, int paper);
// Height-to-width ratio of the diagram frame: (height - 170) / (width - 150).
double aiEpsDrawingAspect(int orientation, int paper);

#endif
