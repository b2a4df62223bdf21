// The rotation that precamber applies to the joint faces of a bridge: turns one chord direction into
// another about their common normal. A trivial rotator is the identity.
#ifndef TIRNAK_MODEL_AI_ROTATOR_H
#define TIRNAK_MODEL_AI_ROTATOR_H

#include "model/ai_point3d.h"
#include "model/ai_sys3d.h"

class AiRotator {
public:
    AiRotator() : m_trivial(true) {}

    // Turns the chord from a's origin to b's origin into that chord plus the shift q - p. Stays trivial for
    // a zero chord or shift, a turn below 0.1 degree, or a chord that the shift collapses.
    void setByChordShift(const AiSys3D& a, const AiPoint3D& p, const AiSys3D& b, const AiPoint3D& q);

    AiPoint3D rotatePoint(const AiPoint3D& v) const;
    // A copy with dirY and dirZ turned; the origin stays.
    AiSys3D rotateSys(const AiSys3D& sys) const;
    void rotateDirections(AiSys3D* sys) const;

    bool isTrivial() const { return m_trivial; }

private:
    void setTrivial();

    AiPoint3D m_axis;
    AiPoint3D m_fromChord; // B
    AiPoint3D m_toChord;   // C
    AiPoint3D m_fromPerp;  // D = axis x B
    AiPoint3D m_toPerp;    // E = axis x C
    bool m_trivial;
};

#endif
