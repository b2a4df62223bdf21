// The windowless part of the global-points input: which segments are open for input and how a table row names
// one, and how an entered position becomes a global point's ideal position and precamber and back. Lookups go
// through trees, so checking and taking thousands of rows stays linear in the rows.
#ifndef LUMVAR_MODEL_CY_GLOBINPUT_H
#define LUMVAR_MODEL_CY_GLOBINPUT_H

#include "ai_bintree.h"
#include "model/cy_finsegment.h"

class BridgeSegInfo;
class CYCumulData;
class CYGlobPointsSystem;

// Segments up to this state take new global points and lines.
constexpr int kCyGlobInputLastOpenState = 2; // FinSegState_SettingOutConf

class CYOpenSegmentIndex {
public:
    // The open segments of the model in its segment order.
    explicit CYOpenSegmentIndex(const CYCumulData& model);

    // The first open segment whose index written "%d" is the text; null when none.
    FinSegment* byIndexText(const AIString& text) const;
    // The first open segment of that name; null when none.
    FinSegment* byName(const AIString& name) const;
    // The bridge segment the segment was built from; null when none.
    BridgeSegInfo* segInfoOf(const FinSegment* segment) const;
    // Names tagged with their segment index, in model order.
    const AIStringList& openSegments() const { return m_openSegments; }
    // How many open segments repeat the name of an earlier one.
    int countAmbiguous() const { return m_countAmbiguous; }

private:
    AIStringList m_openSegments;
    int m_countAmbiguous = 0;
    mutable TTAIBinTree<AIString, FinSegment*> m_byIndex;
    mutable TTAIBinTree<AIString, FinSegment*> m_byName;
    mutable TTAIBinTree<const FinSegment*, BridgeSegInfo*> m_segInfos;
};

bool cyIsOpenForGlobInput(const FinSegment& segment);

// The segment columns of one table row, both trimmed. A blank cell that the other one resolves is filled in; a name
// alone means its first open segment, a name with an index the segment of that index, which must have the name.
// Appends at most one error line (row is 1-based in it; table names the table) and returns 0 or 1.
int cyCheckGlobRowSegment(AIStringList& errors, AIString& indexText, AIString& nameText, int row, const char* table,
                          const CYOpenSegmentIndex& segments);

// A position entered in global coordinates as the stored ideal position and precamber: without precamber input the
// precamber at the position; with it the precamber found again at the position less the first one, and the ideal
// position the entered one less that. Without transfer data no precamber.
void cyGlobItemFromInput(const AiPoint3D& entered, const BridgeSegInfo* info, bool inputWithPrecamber, AiPoint3D& ideal,
                         AiPoint3D& precamber);
// What the input shows for a stored position: with precamber input the ideal position plus the precamber, in the
// global-points system and the project's units.
AiPoint3D cyGlobItemShownPos(const AiPoint3D& ideal, const AiPoint3D& precamber, const CYGlobPointsSystem& system,
                             int typeOfUnits);
// The inverse for entered cells: from the project's units and the global-points system to global metres.
AiPoint3D cyGlobItemEnteredPos(const AiPoint3D& shown, const CYGlobPointsSystem& system, int typeOfUnits);

#endif
