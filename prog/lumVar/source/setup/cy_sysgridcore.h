// What the system tables need without a window: the check of entered directions, the system built from them and
// the memory of the texts a table wrote, so that an unchanged row reads back as the exact value behind it rather
// than as its rounded text.
#ifndef LUMVAR_SETUP_CY_SYSGRIDCORE_H
#define LUMVAR_SETUP_CY_SYSGRIDCORE_H

#include "ai_string.h"
#include "model/cp_system3d.h"

// Shorter directions, and directions whose unit cross product is shorter, define no system.
constexpr double kCySysDirTolerance = 1e-4;

enum CYSysDirCheck {
    CYSysDir_Ok = 0,
    CYSysDir_ZeroX = 1,     // Dir X zero (under GlobZ: vertical)
    CYSysDir_ZeroY = 2,     // Dir Y zero
    CYSysDir_Parallel = 3,  // Dir X and Dir Y parallel
    CYSysDir_NotNumber = 4, // a cell holds no number (the table names it; no message here)
};

// Checks the directions as entered; fixedZ: local Z is global Z, the z parts count as 0 and Dir Y is not used.
int cyCheckSystemDirections(const AiPoint3D& dirX, const AiPoint3D& dirY, bool fixedZ);
// The message of a failed check, naming the row ("Dir X", "Dir Y"); empty for CYSysDir_Ok.
AIString cySystemDirectionsMessage(int check);

// The system with this origin whose X axis runs along the entered X (made horizontal under fixedZ) and whose X-Y
// plane holds the entered Y; orthonormal. Returns the check; the system is written only when it is CYSysDir_Ok.
int cySystemFromDirections(const AiPoint3D& origin, const AiPoint3D& dirX, const AiPoint3D& dirY, bool fixedZ,
                           CPLocSystem3D& sys);

// The texts last written into the rows of a table of points and the exact values they were written from.
class CYShownRows {
public:
    static const int kMaxRows = 3;

    void remember(int row, const AIString& x, const AIString& y, const AIString& z, const AiPoint3D& value);
    void forgetAll();
    // True with value set when the row's texts are those written for it.
    bool unchanged(int row, const AIString& x, const AIString& y, const AIString& z, AiPoint3D& value) const;

private:
    struct Row {
        bool known = false;
        AIString text[3];
        AiPoint3D value;
    };
    Row m_rows[kMaxRows];
};

#endif
