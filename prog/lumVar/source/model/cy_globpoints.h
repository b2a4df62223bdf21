// The project's global-points system: the frame in which global points are given when it is active, placed by a
// position and three angles in degrees.
#ifndef LUMVAR_MODEL_CY_GLOBPOINTS_H
#define LUMVAR_MODEL_CY_GLOBPOINTS_H

#include "model/cp_system3d.h"

class AIXmlDomTag;

enum CYGlobPointsMode {
    CYGlobPointsMode_Off = 0,
    CYGlobPointsMode_Active = 1,
};

class CYGlobPointsSystem {
public:
    // Zero position and angles, off, axes computed.
    CYGlobPointsSystem();

    // dirY and dirZ from the angles: about the vertical by AlfDeg, about the new x by BetDeg, about the new y by
    // GamDeg. The origin is not touched.
    void updateAxes();
    // Into, resp. out of, the system when active; unchanged otherwise.
    AiPoint3D toLocal(const AiPoint3D& p) const;
    AiPoint3D toGlobal(const AiPoint3D& p) const;
    // Attributes InputWithPrecamber, Active, AlfDeg, BetDeg, GamDeg and child SysPos on the element.
    void writeXml(AIXmlDomTag* element) const;
    // Resets the system (off, zero), then reads the element when there is one; the axes are recomputed.
    void readXml(const AIXmlDomTag* element);

    CPLocSystem3D m_sys; // origin: SysPos
    double m_alfDeg;
    double m_betDeg;
    double m_gamDeg;
    int m_mode;
    int m_inputWithPrecamber = 0;
};

#endif
