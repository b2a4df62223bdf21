/*
 * Converts the small casting-yard enumerations to keyword texts and back, computes the bed outline
 * of a mould, and lets callers reach a mould's bulkheads without knowing its kind. The conversions
 * share lookup tables indexed by the enumeration value. A CYMouldRef picks the sub-mould's data
 * when it has one and the mould's own otherwise, and reads and writes straight through to those
 * objects. Setting a system does not move the bed corners: updateBedOutline has to be called
 * afterwards.
 */
#include "model/cy_equipment.h"

#include "model/cy_segstate.h"

namespace {

// In each of these tables the position is the enumeration value, so the entries must keep the
// order of the enumeration in the header.
const char* const kFixedSysTexts[] = {"None", "GlobZ"};
const char* const kBaseFixedTypeTexts[] = {"DownAlign", "DownFace", "UpAlign", "UpFace"};
const char* const kCpLinkTexts[] = {"none", "joint", "bulkhead"};
const char* const kJointBHRotTypeTexts[] = {"None", "Rotate", "AlignToFront", "ByCSSurface"};
const char* const kBHPlaneModeTexts[] = {"Inactive", "ByCp", "ByCSSurface"};

// The array size is deduced, so the range check follows the table: for kCpLinkTexts, 2 gives
// "bulkhead", while 3 and -1 give the fallback.
template <int N> const char* textOf(const char* const (&texts)[N], int value, const char* otherwise) {
    return (value >= 0 && value < N) ? texts[value] : otherwise;
}

// The reverse lookup: the index of the first equal text is the enumeration value.
template <int N> int valueOf(const char* const (&texts)[N], const char* text, int otherwise) {
    for (int i = 0; i < N; ++i)
        if (isEqualText(text, texts[i], kCyKeywordCompareBytes))
            return i;
    return otherwise;
}

} // namespace

const char* cyFixedSysText(int fixedSys) {
    return textOf(kFixedSysTexts, fixedSys, "None");
}

int cyFixedSysFromText(const char* text) {
    return isEqualText(text, "GlobZ", kCyKeywordCompareBytes) ? CYFixedSys_GlobZ : CYFixedSys_None;
}

const char* cyBaseFixedTypeText(int type) {
    // The same fallback as in cyBaseFixedTypeFromText, so an out-of-range value written as text
    // reads back as DownFace.
    return textOf(kBaseFixedTypeTexts, type, "DownFace");
}

int cyBaseFixedTypeFromText(const char* text) {
    return valueOf(kBaseFixedTypeTexts, text, CYBaseFixedType_DownFace);
}

const char* cyBaseFixedTypeDescription(int type) {
    switch (type) {
        case CYBaseFixedType_DownAlign:
            return "Position fixed at lower station, align to upper station";
        case CYBaseFixedType_UpAlign:
            return "Position fixed at upper station, align to lower station";
        case CYBaseFixedType_UpFace:
            return "Face fixed at upper station";
        // Covers DownFace and every unknown value, in line with cyBaseFixedTypeNormalize.
        default:
            return "Face fixed at lower station";
    }
}

int cyBaseFixedTypeNormalize(int type) {
    if (type == CYBaseFixedType_DownAlign || type == CYBaseFixedType_UpAlign || type == CYBaseFixedType_UpFace)
        return type;
    return CYBaseFixedType_DownFace;
}

const char* cyCpLinkText(int link) {
    return textOf(kCpLinkTexts, link, "none");
}

int cyCpLinkFromText(const char* text) {
    return valueOf(kCpLinkTexts, text, CYCpLink_None);
}

const char* cyJointBHRotTypeText(int type) {
    // "unknown" is not in the table, so reading it back gives None.
    return textOf(kJointBHRotTypeTexts, type, "unknown");
}

int cyJointBHRotTypeFromText(const char* text) {
    return valueOf(kJointBHRotTypeTexts, text, CYJointBHRotType_None);
}

const char* cyBHPlaneModeText(int mode) {
    return textOf(kBHPlaneModeTexts, mode, "unknown");
}

const char* cyYesNoText(int value) {
    if (value == 0)
        return "No";
    return value == 1 ? "Yes" : "Unknown";
}

bool CYJointBHAlign::usesTranslation() const {
    // AlignToFront and ByCSSurface imply a translation even with m_transActive at 0; None and
    // Rotate need the flag.
    return m_transActive != 0 || m_rotType == CYJointBHRotType_AlignToFront ||
           m_rotType == CYJointBHRotType_ByCSSurface;
}

CYMould::CYMould() : m_name("unknown") {
    // The corners are derived, not stored. With the defaults they lie at x 0 and 5, y 3 and -3 in
    // the bulkhead system.
    updateBedOutline();
}

// The corners run round the bed: 0 and 1 along the plus side, 2 and 3 back along the minus side.
// Both y extents are positive distances, hence the negated m_yMinus. Call it again after changing
// the kind, a system or an extent.
void CYMould::updateBedOutline() {
    if (m_longLineCast == CYLongLineKind_ShortLine) {
        const AiPoint3D x = cpSystemDirX(m_bhSys);
        m_bedCorners[0] = cpVecAddScaled(m_bhSys.origin, m_bhSys.dirY, m_yPlus);
        m_bedCorners[1] = cpVecAddScaled(m_bedCorners[0], x, m_len);
        m_bedCorners[3] = cpVecAddScaled(m_bhSys.origin, m_bhSys.dirY, -m_yMinus);
        m_bedCorners[2] = cpVecAddScaled(m_bedCorners[3], x, m_len);
    } else if (m_longLineCast == CYLongLineKind_LongLine) {
        const AiPoint3D x = cpSystemDirX(m_secBHSys);
        const AiPoint3D a = cpVecAddScaled(m_secBHSys.origin, m_secBHSys.dirY, m_yPlus);
        const AiPoint3D b = cpVecAddScaled(m_secBHSys.origin, m_secBHSys.dirY, -m_yMinus);
        // A long-line bed also reaches behind the bulkhead: with m_xMinus 2 and m_len 5 it runs
        // from -2 to 5 and is 7 long.
        m_bedCorners[0] = cpVecAddScaled(a, x, -m_xMinus);
        m_bedCorners[1] = cpVecAddScaled(a, x, m_len);
        m_bedCorners[2] = cpVecAddScaled(b, x, m_len);
        m_bedCorners[3] = cpVecAddScaled(b, x, -m_xMinus);
    }
}

bool cyHasGuidePipe(const AIString& pipeName) {
    return !pipeName.isBlank() && !(pipeName == "No guide pipe");
}

// Mould "A" with sub-mould "B" gives "A B"; without a sub-mould it gives "A MouldOrigin".
AIString cyMouldRefDisplayName(const CYMould& mould, const LLSubMould* subMould) {
    AIString name(mould.m_name);
    name.append(" ");
    name.append(subMould ? subMould->m_name.text() : "MouldOrigin");
    return name;
}

// The display name is a copy made here, so renaming the mould or sub-mould shows only after
// another setMould. The reference owns neither object; both must outlive it.
void CYMouldRef::setMould(CYMould* mould, LLSubMould* subMould) {
    m_mould = mould;
    m_subMould = subMould;
    if (!mould)
        m_displayName.clear();
    else if (mould->m_longLineCast == CYLongLineKind_LongLine)
        m_displayName = cyMouldRefDisplayName(*mould, subMould);
    else
        m_displayName = mould->m_name;
}

CPLocSystem3D CYMouldRef::system() const {
    if (!m_mould)
        return CPLocSystem3D();
    return m_subMould ? m_subMould->m_movngBHSys : m_mould->m_bhSys;
}

CPLocSystem3D CYMouldRef::sysForSetOut() const {
    // isLongLine is false without a mould too, so the access below needs no null check of its own.
    if (!isLongLine())
        return CPLocSystem3D();
    return m_subMould ? m_subMould->m_fixedBHSys : m_mould->m_secBHSys;
}

void CYMouldRef::setSystem(const CPLocSystem3D& sys) {
    if (!m_mould)
        return;
    if (m_subMould)
        m_subMould->m_movngBHSys = sys;
    else
        m_mould->m_bhSys = sys;
}

namespace {

// One direction per call, despite the name: the side that is not the target stays as it is.
void exchangePoints(NamedPointList& mouldSide, NamedPointList& list, bool toMould) {
    if (toMould)
        mouldSide = list;
    else
        list = mouldSide;
}

} // namespace

void CYMouldRef::fixedBhPoints(NamedPointList& list, bool toMould) {
    if (!isLongLine())
        return;
    exchangePoints(m_subMould ? m_subMould->m_fixedBHPoints : m_mould->m_secBHPoints, list, toMould);
}

void CYMouldRef::movingBhPoints(NamedPointList& list, bool toMould) {
    if (!m_mould)
        return;
    exchangePoints(m_subMould ? m_subMould->m_movngBHPoints : m_mould->m_mouldPoints, list, toMould);
}

// Points into the mould or sub-mould itself, so later changes there show through, and the pointer
// ends with that object.
const NamedPointList* CYMouldRef::movingPoints() const {
    if (!m_mould)
        return nullptr;
    return m_subMould ? &m_subMould->m_movngBHPoints : &m_mould->m_mouldPoints;
}
