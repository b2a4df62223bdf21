// Colours of the entries of automatic diagrams: a hue turned into red, green and blue.
#ifndef TIRNAK_MODEL_TN_HUECOLOUR_H
#define TIRNAK_MODEL_TN_HUECOLOUR_H

// HSV to RGB (each 0..1) with the hue range spread by 5.9 over the six sectors. The value is cut to 1; a
// saturation of 0 gives grey. A hue above 1 is brought into (0, 1], one below 0 into [0, 1), by whole turns; a
// hue that is not finite gives black.
void aiHsvToRgb(double h, double s, double v, float rgb[3]);
// The colour of the hue's fraction at saturation 1 and value 0.8.
void aiColourByHue(double h, float rgb[3]);

#endif
