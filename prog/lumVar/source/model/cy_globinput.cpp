/*
 * Ties typed table rows to open segments and turns typed positions into stored ones and back.
 * CYOpenSegmentIndex is built once from the model, and cyCheckGlobRowSegment then looks up each
 * row's index or name in it. A typed position goes through cyGlobItemEnteredPos to global metres,
 * then through cyGlobItemFromInput to ideal position and precamber; cyGlobItemShownPos leads back
 * to the display. The index holds pointers into the model's segments and bridge lists, so it has
 * to be built again when those change.
 */
#include "model/cy_globinput.h"

#include "ai_typedtext.h"
#include "model/cy_cumuldata.h"
#include "model/cy_globpoints.h"

namespace {

AIString indexText(int segIndex) {
    AIString text;
    text.appendFormat("%d", segIndex);
    return text;
}

template <class K> FinSegment* lookUp(TTAIBinTree<K, FinSegment*>& tree, const K& key) {
    FinSegment** found = tree.getObjectByLabel(key);
    return found ? *found : nullptr;
}

} // namespace

bool cyIsOpenForGlobInput(const FinSegment& segment) {
    // The limit is inclusive: state 2 is still open, state 3 is not.
    return segment.m_state <= kCyGlobInputLastOpenState;
}

CYOpenSegmentIndex::CYOpenSegmentIndex(const CYCumulData& model) {
    for (FinSegment* segment : model.m_castYard.m_segments) {
        if (!segment || !cyIsOpenForGlobInput(*segment))
            continue;
        // Repeated names are listed here too, each with its own index, unlike in the name tree.
        m_openSegments.append(segment->m_name, segment->m_segIndex);
        // The tree keeps the first holder of a key: later ones are the ambiguous names.
        m_byIndex.insertItem(indexText(segment->m_segIndex), segment);
        // Blank names stay out of both tree and count. Three open segments of one name count 2,
        // since the first insert succeeds.
        if (!segment->m_name.isEmpty() && !m_byName.insertItem(segment->m_name, segment))
            ++m_countAmbiguous;
    }
    // Covers closed segments as well, as no state is tested here.
    for (const BridgeInfo& bridge : model.m_bridges)
        for (BridgeSegInfo& info : bridge.m_segInfos)
            if (info.m_finSegment)
                m_segInfos.insertItem(info.m_finSegment, &info);
}

FinSegment* CYOpenSegmentIndex::byIndexText(const AIString& text) const {
    return text.isEmpty() ? nullptr : lookUp(m_byIndex, text);
}

FinSegment* CYOpenSegmentIndex::byName(const AIString& name) const {
    return name.isEmpty() ? nullptr : lookUp(m_byName, name);
}

BridgeSegInfo* CYOpenSegmentIndex::segInfoOf(const FinSegment* segment) const {
    BridgeSegInfo** found = segment ? m_segInfos.getObjectByLabel(segment) : nullptr;
    return found ? *found : nullptr;
}

int cyCheckGlobRowSegment(AIStringList& errors, AIString& indexText, AIString& nameText, int row, const char* table,
                          const CYOpenSegmentIndex& segments) {
    aiTrimTyped(indexText);
    aiTrimTyped(nameText);
    AIString error;
    if (indexText.isEmpty() && nameText.isEmpty()) {
        error.appendFormat("%s: Undefined in row %d", table, row);
    } else if (nameText.isEmpty()) {
        if (const FinSegment* segment = segments.byIndexText(indexText))
            nameText = segment->m_name;
        else
            error.appendFormat("%s: Index out of range in row %d", table, row);
    } else if (const FinSegment* named = segments.byName(nameText)) {
        if (indexText.isEmpty()) {
            // The :: is needed because the parameter indexText hides the helper of that name.
            indexText = ::indexText(named->m_segIndex);
        } else {
            // The index decides between segments of one name.
            const FinSegment* indexed = segments.byIndexText(indexText);
            // With open segments 3 and 8 both named A, the name alone finds 3, yet index 8 with A
            // passes because segment 8 bears that name.
            if (!indexed || !(indexed->m_name == nameText))
                error.appendFormat("%s: Segment name does not match segment index in row %d", table, row);
        }
    } else {
        // Reached when no open segment has the name, even if the index cell is valid.
        error.appendFormat("Unknown error in row %d", row);
    }
    if (error.isEmpty())
        return 0;
    errors.append(error, 0);
    return 1;
}

void cyGlobItemFromInput(const AiPoint3D& entered, const BridgeSegInfo* info, bool inputWithPrecamber, AiPoint3D& ideal,
                         AiPoint3D& precamber) {
    ideal = entered;
    precamber = AiPoint3D(0.0, 0.0, 0.0);
    if (!info)
        return;
    precamber = info->precamberAtPoint(entered);
    if (!inputWithPrecamber)
        return;
    // The entered point already holds the precamber: the precamber of the point without it is taken off.
    precamber = info->precamberAtPoint(cpVecSub(entered, precamber));
    // Taking off the second precamber keeps ideal plus precamber equal to the entered point.
    // Entered height 10.0 with precamber 0.2 is looked up again at 9.8; if that gives 0.19, the
    // ideal height is 9.81.
    ideal = cpVecSub(entered, precamber);
}

AiPoint3D cyGlobItemShownPos(const AiPoint3D& ideal, const AiPoint3D& precamber, const CYGlobPointsSystem& system,
                             int typeOfUnits) {
    // The sum is formed in global axes, so it must come before toLocal.
    const AiPoint3D global = system.m_inputWithPrecamber ? cpVecAdd(ideal, precamber) : ideal;
    return cyVecToUnits(system.toLocal(global), typeOfUnits);
}

AiPoint3D cyGlobItemEnteredPos(const AiPoint3D& shown, const CYGlobPointsSystem& system, int typeOfUnits) {
    // Units go first, as the system works in metres. Any precamber is still contained in the
    // result; cyGlobItemFromInput takes it off.
    return system.toGlobal(cyVecFromUnits(shown, typeOfUnits));
}
