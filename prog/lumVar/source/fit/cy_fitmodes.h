// Control-point fit modes (cy_settings.h) as skip flags per axis, and the texts of the fit tables read back.
#ifndef LUMVAR_FIT_CY_FITMODES_H
#define LUMVAR_FIT_CY_FITMODES_H

// True: that axis does not take part in the fit.
struct CYSkipFlags {
    unsigned char x = 0;
    unsigned char y = 0;
    unsigned char z = 0;
};

// The flags of modes 0..7; any other mode leaves them as they were.
void cyFitModeToSkipFlags(int mode, CYSkipFlags& flags);
// The mode whose cyFitModeText equals the text exactly; anything else is "fit all".
int cyFitModeFromText(const char* text);
// Joint kinds of the conjugate-segment table: "Start", "End" and "Free" take part, every other text skips the row.
void cyJointKindToSkipFlags(const char* text, CYSkipFlags& flags);
// The mode that skips exactly the given axes.
int cySkipFlagsToFitMode(bool skipX, bool skipY, bool skipZ);

#endif
