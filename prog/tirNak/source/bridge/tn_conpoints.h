// The control points of a cross section: named nodes placed by formulas relative to other nodes or to the cut of
// two auxiliary lines, and the auxiliary lines built from nodes and other lines. Coordinates are the section's
// own: x across (Y), y up (Z).
#ifndef TIRNAK_BRIDGE_TN_CONPOINTS_H
#define TIRNAK_BRIDGE_TN_CONPOINTS_H

#include "ai_bintree.h"
#include "ai_string.h"
#include "model/ai_point2d.h"
#include "model/ai_value.h"
#include "model/tn_formula.h"

class AIStringList;
class AIXmlDomTag;
class AiReport;
class TNNumberFormat;

struct TNConPointNode {
    TNConPointNode() : m_done(0), m_valid(0), m_cp(0), m_xp(0), m_rp(0), m_sp(0), m_tp(0) {}

    TNFormula m_alph; // turning angle of the offset, radians
    TNFormula m_fy;
    TNFormula m_fz;
    AIString m_name;
    // Empty, a node name, '#' and a centre-of-gravity name, or two aux-line names joined by one '#' (their cut).
    AIString m_refName;
    unsigned char m_done;  // placed or refused in the current resolution
    unsigned char m_valid; // placed without conflict
    AiPoint2D m_pos;
    // Membership in the point kinds the segment sketches collect per face.
    int m_cp;
    int m_xp;
    int m_rp;
    int m_sp;
    int m_tp;
};

enum TNCSAuxLineType { TNCSAuxLine_Points = 0, TNCSAuxLine_Line = 1, TNCSAuxLine_LinePoint = 2 };

// "Points", "Line", "LinePoint"; "unknown" for other codes.
const char* tnConPointLineTypeName(int type);
// The exact names above; any other text (or none) gives 0.
int tnConPointLineTypeFromName(const char* name);

struct TNCSAuxLineEnd {
    TNCSAuxLineEnd() : m_state(-1) {}

    AIString m_name;
    AiPoint2D m_p; // P0 for end 0, P1 for end 1: the resolved line runs through P0 towards P1
    AiPoint2D m_q; // first referenced point
    AiPoint2D m_r; // second referenced point, when the end names another aux line
    int m_state;   // -1 unresolved, 0 resolved
};

class TNCSAuxLine {
public:
    TNCSAuxLine() : m_type(TNCSAuxLine_Points), m_state(-1) {}

    // Names empty, points (0,0), every state -1, formulas empty and unresolved; the type is kept.
    void reset();

    // From Q of both ends: P0 = Q0 and P1 = P0 + d with d = Q1 - Q0, d turned by Alph when `rotate`, and both
    // moved to the left of d by Dist when |Dist| > 1e-10.
    static void computeGeometry(TNCSAuxLine& line, bool rotate);

    const AiPoint2D& p0() const { return m_end[0].m_p; }
    const AiPoint2D& p1() const { return m_end[1].m_p; }

    AIString m_nameLine;
    int m_type;
    TNCSAuxLineEnd m_end[2]; // named by Name1 and Name2
    TNFormula m_alph;
    TNFormula m_dist;
    int m_state; // -1 unresolved, 0 resolved
};

// Where two aux lines cut.
struct AuxLineCutPos {
    AuxLineCutPos() : m_state(-1) {}

    AiPoint2D m_pos;
    int m_state; // -1 not computed, 0 computed, 1 parallel
};

typedef TTAIBinTree<AIString, AiPoint2D> TNPointTree;
typedef TTAIBinTree<AIString, TNCSAuxLine*> TNAuxLineTree; // values point into the line array
class AuxLineCutPosTree : public TTAIBinTree<AIString, AuxLineCutPos> {
public:
    AuxLineCutPos* find(const AIString& key) { return getObjectByLabel(key); }
};

// AVL insertion into the name trees; false, with nothing inserted, for a key present already.
inline bool tnPointTreeInsert(TNPointTree& tree, const AIString& key, const AiPoint2D& position) {
    return tree.insertItem(key, position);
}
inline bool tnAuxLineTreeInsert(TNAuxLineTree& tree, const AIString& key, TNCSAuxLine* line) {
    return tree.insertItem(key, line);
}
inline bool tnCutPosTreeInsert(AuxLineCutPosTree& tree, const AIString& key, const AuxLineCutPos& cut) {
    return tree.insertItem(key, cut);
}

class TNConPoints {
public:
    TNConPoints();
    TNConPoints(const TNConPoints& other);
    ~TNConPoints();
    // Input, results and the unresolved flag; every copied line is unresolved. The position tree is not copied.
    TNConPoints& operator=(const TNConPoints& other);

    // A different count makes new nodes; the same count keeps names and flags and clears done and the formulas.
    void resizeNodes(int n);
    // A different count makes new lines; the same count marks every line unresolved.
    void resizeLines(int n);
    void invalidateNodeFormulas();
    void invalidateLineFormulas();

    // The "TNConPoints" element; nothing for null. A non-numeric count or flag throws AIStringException.
    void openFromXml(const AIXmlDomTag* element);
    void saveToXml(AIXmlDomTag* element) const;

    // One row per node: No, Name, RefName, Alph, FY, FZ, Y, Z, Attr, Rp.
    void buildReportTable(AiReport* report, const TNNumberFormat* format) const;

    // Evaluates the formulas and places every node and line; the position tree keeps the placed nodes.
    // Returns the error count (0: fully resolved); messages go to the log when given.
    int resolveNodes(TNValueTree* values, AIStringList* log, TNNameSet* usedNames);
    // The first step of resolveNodes: the formulas, then (only when they all evaluated) the offsets and names.
    int resolveFormulas(TNValueTree* values, AIStringList* log, TNNameSet* usedNames);
    // One pass over what is not placed yet; returns its errors ("No item inserted..." when nothing was placed).
    int resolvePass(AuxLineCutPosTree& cutPositions, TNAuxLineTree& auxLines, AIStringList* log);

    int m_countNodes;
    TNConPointNode* m_nodes;
    int m_countLines;
    TNCSAuxLine* m_lines;
    TNPointTree m_posTree;    // resolved names to positions; '#'-referenced nodes under '#' and their name
    int m_formulasUnresolved; // 1 until all formulas evaluated without error

private:
    int placeNodes(AuxLineCutPosTree& cutPositions, AIStringList* log, int& progress);
    int placeLines(TNAuxLineTree& auxLines, AIStringList* log, int& progress);
    void placeCuts(AuxLineCutPosTree& cutPositions, TNAuxLineTree& auxLines, int& progress);
    bool isResolved() const;
};

// 0 when the name is not blank and only of A-Z, a-z, 0-9 and '_'; else 1 and a message in the log (index i of n).
int tnCheckItemName(const AIString& name, int i, int n, AIStringList* log);
// Not blank and beginning with '#'.
bool tnStartsWithHash(const AIString& name);
// "L1#L2" into L1 and L2; false for a blank text, a leading '#', a count of '#' other than one, or no outputs.
bool tnSplitCutPosRef(const AIString& reference, AIString* first, AIString* second);
// Evaluates one formula of a node or line; the message names the item, then the prefix. Returns 0 or 1.
int tnResolveConPointFormula(TNFormula* formula, TNValueTree* values, AIStringList* log, TNNameSet* usedNames,
                             const char* prefix, const AIString& itemName);

#endif
