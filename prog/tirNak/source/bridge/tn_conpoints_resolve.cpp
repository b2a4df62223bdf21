// Resolution of the control points: formulas first, then passes that place whatever has its references placed,
// until everything is placed or a pass makes no progress.
#include "ai_stringlist.h"
#include "bridge/tn_conpoints.h"
#include "model/ai_eqparse.h"

#include <cmath>

namespace {

// Passes allowed before the resolution gives up on a list that keeps making progress too slowly.
const int kMaxPasses = 10000;
// Below this the cross product of two line directions counts as parallel.
const double kParallelCross = 1e-20;
// Offsets of smaller magnitude move no line (metres).
const double kMinLineOffset = 1e-10;

// A null log only silences the text; callers count their errors separately, so the result of a
// resolution does not depend on whether a log was given.
void logLine(AIStringList* log, const AIString& text) {
    if (log)
        log->append(text, -1);
}

// Evaluates one formula; the log line (the item's name, then what appendPrefix adds, then the parser's reason) is
// only composed when the formula fails: a build evaluates these for every station.
template <class AppendPrefix>
int resolveNamedFormula(TNFormula* formula, TNValueTree* values, AIStringList* log, TNNameSet* usedNames,
                        const AIString& itemName, const AppendPrefix& appendPrefix) {
    // A missing formula counts as an error and leaves no message, unlike a blank one, which is the
    // normal way to say zero.
    if (!formula)
        return 1;
    if (formula->m_text.isBlank()) {
        formula->m_state = TNParam_Ok;
        formula->m_value = 0.0;
        return 0;
    }
    // The state is pessimistic before the parser runs: a result that getDouble cannot deliver
    // leaves it at TNParam_UnknownErr, while a parser error replaces it with TNParam_ErrFormula.
    // In both cases m_value keeps what it held before, so it may be used only when the state is
    // TNParam_Ok.
    formula->m_state = TNParam_UnknownErr;
    AiEqParse parser(formula->m_text, values, usedNames);
    AIString reason;
    if (parser.resolve(&reason) != 0) {
        formula->m_state = TNParam_ErrFormula;
        if (log) {
            AIString message(itemName);
            appendPrefix(message);
            message.append(reason);
            logLine(log, message);
        }
        return 1;
    }
    double value = 0.0;
    if (!parser.m_result.getDouble(value))
        return 1;
    formula->m_value = value;
    formula->m_state = TNParam_Ok;
    return 0;
}

int resolveFormula(TNFormula& formula, const char* field, const char* kind, int i, int n, const AIString& name,
                   TNValueTree* values, AIStringList* log, TNNameSet* usedNames) {
    // The lambda captures by reference, which holds because it is called only before
    // resolveNamedFormula returns. The index is written from one: the first of 12 nodes appears as
    // 1/12.
    return resolveNamedFormula(&formula, values, log, usedNames, name, [&](AIString& message) {
        message.appendFormat("%s Index %d/%d %s: ", kind, i + 1, n, field);
    });
}

} // namespace

// Uses the same evaluator as the node and line formulas in this file, but takes its prefix as
// finished text instead of building it from an index and a field name.
int tnResolveConPointFormula(TNFormula* formula, TNValueTree* values, AIStringList* log, TNNameSet* usedNames,
                             const char* prefix, const AIString& itemName) {
    return resolveNamedFormula(formula, values, log, usedNames, itemName,
                               [&](AIString& message) { message.append(prefix); });
}

// Works on Q only and writes P, so both m_q must be set first. The turn comes before the offset,
// which is therefore square to the turned direction. Example without a turn: Q0 (0,0), Q1 (4,0)
// and Dist 0.5 give the normal (0,1), so P0 is (0,0.5) and P1 is (4,0.5). A negative Dist moves
// the line to the right.
void TNCSAuxLine::computeGeometry(TNCSAuxLine& line, bool rotate) {
    AiPoint2D& p0 = line.m_end[0].m_p;
    p0 = line.m_end[0].m_q;
    AiPoint2D d = line.m_end[1].m_q - line.m_end[0].m_q;
    if (rotate)
        d.setRotated(AiPoint2D(d), line.m_alph.m_value);
    const double dist = line.m_dist.m_value;
    if (std::fabs(dist) > kMinLineOffset) {
        AiPoint2D n = d;
        n.normalize();
        p0 += AiPoint2D(-n.y, n.x) * dist;
    }
    // P1 is built from the P0 already moved and the full d, not the unit vector, so the line keeps
    // the length and direction of d.
    line.m_end[1].m_p = p0 + d;
}

// Runs in two stages, because offsets may be computed only from values that all evaluated. Errors
// are summed, not returned at the first one, so that one run reports each bad formula. The second
// stage also puts nodes and lines back to unplaced, which the passes rely on.
int TNConPoints::resolveFormulas(TNValueTree* values, AIStringList* log, TNNameSet* usedNames) {
    m_formulasUnresolved = 1;
    int errors = 0;
    for (int i = 0; i < m_countNodes; ++i) {
        TNConPointNode& node = m_nodes[i];
        errors += resolveFormula(node.m_alph, "Alph", "Node", i, m_countNodes, node.m_name, values, log, usedNames);
        errors += resolveFormula(node.m_fy, "FY", "Node", i, m_countNodes, node.m_name, values, log, usedNames);
        errors += resolveFormula(node.m_fz, "FZ", "Node", i, m_countNodes, node.m_name, values, log, usedNames);
    }
    for (int i = 0; i < m_countLines; ++i) {
        TNCSAuxLine& line = m_lines[i];
        errors += resolveFormula(line.m_alph, "Alph", "Line", i, m_countLines, line.m_nameLine, values, log, usedNames);
        errors += resolveFormula(line.m_dist, "Dist", "Line", i, m_countLines, line.m_nameLine, values, log, usedNames);
    }
    if (errors > 0)
        return errors;
    m_formulasUnresolved = 0;
    for (int i = 0; i < m_countNodes; ++i) {
        TNConPointNode& node = m_nodes[i];
        // The position starts again from the bare offset on each resolution. placeNodes later adds
        // the reference to it, so without this restart a second run would add the reference on top
        // of the old result.
        node.m_pos.set(node.m_fy.m_value, node.m_fz.m_value);
        if (node.m_alph.m_value != 0.0)
            node.m_pos.setRotated(AiPoint2D(node.m_pos), node.m_alph.m_value);
        errors += tnCheckItemName(node.m_name, i, m_countNodes, log);
        node.m_done = 0;
        node.m_valid = 0;
    }
    for (int i = 0; i < m_countLines; ++i) {
        TNCSAuxLine& line = m_lines[i];
        errors += tnCheckItemName(line.m_nameLine, i, m_countLines, log);
        line.m_state = -1;
        line.m_end[0].m_state = -1;
        line.m_end[1].m_state = -1;
    }
    return errors;
}

// Each run starts with an empty position tree; otherwise names left from the run before would be
// refused as duplicates. The trees for cuts and lines live only for this call. When a pass reports
// errors the run ends there, and the nodes placed so far stay in m_posTree.
int TNConPoints::resolveNodes(TNValueTree* values, AIStringList* log, TNNameSet* usedNames) {
    m_posTree.clear();
    const int formulaErrors = resolveFormulas(values, log, usedNames);
    if (formulaErrors > 0)
        return formulaErrors;
    AuxLineCutPosTree cutPositions;
    TNAuxLineTree auxLines;
    for (int i = 0; i < m_countNodes; ++i) {
        const AIString& ref = m_nodes[i].m_refName;
        AIString first, second;
        // Several nodes may refer to the same cut, so it is entered once and computed once for all
        // of them. The key is the reference text itself: "L1#L2" and "L2#L1" are two entries.
        if (tnSplitCutPosRef(ref, &first, &second) && !cutPositions.find(ref))
            tnCutPosTreeInsert(cutPositions, ref, AuxLineCutPos());
    }
    for (int pass = 0; pass < kMaxPasses; ++pass) {
        const int errors = resolvePass(cutPositions, auxLines, log);
        if (errors > 0)
            return errors;
        if (isResolved())
            return 0;
    }
    AIString message;
    message.appendFormat("More than %d iterations needed to resolve recursive nodes! Must be internal error!",
                         kMaxPasses);
    logLine(log, message);
    return 1;
}

// Done is what counts here, not valid: a refused duplicate is done too, but its error has already
// ended the run before this test. Cuts are not tested, since a node waiting for one is itself not
// done.
bool TNConPoints::isResolved() const {
    for (int i = 0; i < m_countNodes; ++i)
        if (!m_nodes[i].m_done)
            return false;
    for (int i = 0; i < m_countLines; ++i)
        if (m_lines[i].m_state == -1)
            return false;
    return true;
}

// Nodes go first, then lines, then cuts, so a line can use a node placed in the same pass, while a
// node waiting for a cut is placed in the next pass at the earliest. With A relative to B and B
// relative to C, the list order C, B, A needs one pass and A, B, C needs three.
int TNConPoints::resolvePass(AuxLineCutPosTree& cutPositions, TNAuxLineTree& auxLines, AIStringList* log) {
    int progress = 0;
    int errors = placeNodes(cutPositions, log, progress);
    errors += placeLines(auxLines, log, progress);
    placeCuts(cutPositions, auxLines, progress);
    if (progress == 0) {
        ++errors;
        logLine(log, "No item inserted, recursive list? Unresolved reference?");
    }
    return errors;
}

int TNConPoints::placeNodes(AuxLineCutPosTree& cutPositions, AIStringList* log, int& progress) {
    int errors = 0;
    for (int i = 0; i < m_countNodes; ++i) {
        TNConPointNode& node = m_nodes[i];
        if (node.m_done)
            continue;
        AIString key;
        // These nodes need no other item, so their position is the offset alone. The '#' in the
        // key keeps a centre-of-gravity node from being found under its plain name, as its
        // position is not final yet.
        if (node.m_refName.isBlank() || node.m_refName.charAt(0) == '#') {
            // a '#' reference gets its centre of gravity from the cross-section item later
            if (!node.m_refName.isBlank())
                key = "#";
            key.append(node.m_name);
        } else {
            const AiPoint2D* ref = m_posTree.getObjectByLabel(node.m_refName);
            if (!ref) {
                const AuxLineCutPos* cut = cutPositions.find(node.m_refName);
                // A cut that is not computed or is parallel counts as absent. A node on parallel
                // lines thus waits until a pass makes no progress, which ends the run with an
                // error.
                ref = (cut && cut->m_state == 0) ? &cut->m_pos : nullptr;
            }
            if (!ref)
                continue;
            node.m_pos += *ref;
            key = node.m_name;
        }
        // Set before the insertion, so that a duplicate is reported once and not tried again.
        node.m_done = 1;
        if (!tnPointTreeInsert(m_posTree, key, node.m_pos)) {
            ++errors;
            node.m_valid = 0;
            AIString message;
            message.appendFormat("Item %d/%d ambigous name %s", i + 1, m_countNodes, node.m_name.text());
            logLine(log, message);
            continue;
        }
        node.m_valid = 1;
        ++progress;
    }
    return errors;
}

int TNConPoints::placeLines(TNAuxLineTree& auxLines, AIStringList* log, int& progress) {
    int errors = 0;
    for (int i = 0; i < m_countLines; ++i) {
        TNCSAuxLine& line = m_lines[i];
        if (line.m_state != -1)
            continue;
        TNCSAuxLineEnd* ends = line.m_end;
        for (int e = 0; e < 2; ++e) {
            if (ends[e].m_state != -1)
                continue;
            // Each end is settled by itself and may wait for a later pass. In a LinePoint line,
            // end 0 names a line and end 1 a node.
            if (line.m_type == TNCSAuxLine_Points || (line.m_type == TNCSAuxLine_LinePoint && e == 1)) {
                if (const AiPoint2D* p = m_posTree.getObjectByLabel(ends[e].m_name)) {
                    ends[e].m_q = *p;
                    ends[e].m_state = 0;
                    ++progress;
                }
            }
        }
        if (ends[0].m_state == -1 && (line.m_type == TNCSAuxLine_Line || line.m_type == TNCSAuxLine_LinePoint)) {
            if (TNCSAuxLine** base = auxLines.getObjectByLabel(ends[0].m_name)) {
                ends[0].m_q = (*base)->p0();
                ends[0].m_r = (*base)->p1();
                ends[0].m_state = 0;
                ++progress;
            }
        }
        bool rotate = true;
        if (line.m_type == TNCSAuxLine_Points) {
            if (ends[0].m_state != 0 || ends[1].m_state != 0)
                continue;
        } else if (line.m_type == TNCSAuxLine_Line) {
            if (ends[0].m_state != 0)
                continue;
            // A Line copies the direction of its base from P0 to P1 and is only shifted by Dist;
            // its Alph is evaluated but not applied.
            ends[1].m_q = ends[0].m_r;
            rotate = false;
        } else if (line.m_type == TNCSAuxLine_LinePoint) {
            if (ends[0].m_state != 0 || ends[1].m_state != 0)
                continue;
            // through the node, along the referenced line
            const AiPoint2D d = ends[0].m_r - ends[0].m_q;
            // Q0 must take the node before Q1 is computed from it. Base (0,0) to (3,0) and node
            // (1,2) give Q0 (1,2) and Q1 (4,2).
            ends[0].m_q = ends[1].m_q;
            ends[1].m_q = ends[0].m_q + d;
        } else {
            continue;
        }
        TNCSAuxLine::computeGeometry(line, rotate);
        line.m_state = 0;
        if (!tnAuxLineTreeInsert(auxLines, line.m_nameLine, &line)) {
            ++errors;
            logLine(log, "Not uniqe named auxLines");
            continue;
        }
        ++progress;
    }
    return errors;
}

void TNConPoints::placeCuts(AuxLineCutPosTree& cutPositions, TNAuxLineTree& auxLines, int& progress) {
    // the ordered list stays valid: nothing is inserted while it is walked
    cutPositions.makeOrderedList();
    for (auto* item = cutPositions.listHead; item; item = item->next) {
        AuxLineCutPos& cut = item->node->value;
        if (cut.m_state != -1)
            continue;
        AIString name1, name2;
        tnSplitCutPosRef(item->node->key, &name1, &name2);
        TNCSAuxLine** l1 = auxLines.getObjectByLabel(name1);
        TNCSAuxLine** l2 = auxLines.getObjectByLabel(name2);
        if (!l1 || !l2 || (*l1)->m_state != 0 || (*l2)->m_state != 0)
            continue;
        const AiPoint2D u = (*l1)->p1() - (*l1)->p0();
        const AiPoint2D v = (*l2)->p1() - (*l2)->p0();
        const AiPoint2D w = (*l2)->p0() - (*l1)->p0();
        const double c = u.cross(v);
        if (std::fabs(c) < kParallelCross) {
            cut.m_state = 1;
            continue;
        }
        // The factor solves P0 + t*u on the second line. With (0,0) to (2,0) and (1,-1) to (1,1),
        // c is 4 and w x v is 2, so t is 0.5 and the cut is (1,0). It may lie outside 0 to 1,
        // since the lines count as unbounded.
        cut.m_pos.setInterpolated((*l1)->p0(), (*l1)->p1(), w.cross(v) / c);
        cut.m_state = 0;
        ++progress;
    }
}
