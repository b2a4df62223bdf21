// A segment group's casting sequences and its build: the group sketch, match-cast faces and tendons.
#include "ai_stringlist.h"
#include "bridge/bisegblock.h"
#include "bridge/biseggroup.h"
#include "bridge/bisegments.h"
#include "bridge/tn_bulkhead.h"
#include "bridge/tn_segsketchpick.h"
#include "model/proj_baseitem.h"
#include "model/tirnak_project.h"
#include "model/tn_log.h"
#include "model/tn_projsetting.h"

#include <cstdio>

namespace {

// Two face directions count as equal below this length of their difference (unit vectors).
const double kSameFaceDirection = 1e-5;

// Stands in m_castInfo from the start of prebuildCastSeq until the sequences are complete, so the
// report shows it after any failing return.
const char* const kBulkheadSequenceError = "Bulkhead sequence error";

// The same rule as in biseggroup.cpp, where copyFrom sets m_castable again; the two must agree.
bool isCastableType(int segmentType) {
    return segmentType == TNSegmentType_PreCast || segmentType == TNSegmentType_InSitu;
}

// The record arrays of an entry as renamers: the first record of a name decides; it must be used and named.
class RecordRenamer : public TNPointRenamer {
public:
    // Keeps only a reference, so the entry's records must outlive the renamer; the callers below
    // create it just for one call.
    explicit RecordRenamer(const SegGroupPointArray& records) : m_records(records) {}
    // Null for a point that has no record, is not used or has a blank rename. The pointer returned
    // leads into the record itself.
    const AIString* rename(const AIString& name) const override {
        const SegGroupPointRecord* r = m_records.find(name);
        return r && r->m_used && !r->m_reName.isBlank() ? &r->m_reName : nullptr;
    }

private:
    const SegGroupPointArray& m_records;
};

// Whether record q may join a walk from a base of segment type t, towards the start (backward) or the end.
bool joinsWalk(const SegGroupCastInfo& q, int t, bool backward) {
    // Match-both segments are kept out because they get a sequence of their own at the end of
    // prebuildCastSeq.
    if (q.m_segmentType != t || q.m_precastType == TNPrecastType_MatchBoth || !q.m_castable)
        return false;
    // The face that counts is the one turned towards the base: the end face when walking back, the
    // start face when walking on. A bulkhead there means the segment is not cast against its
    // neighbour, so the walk stops.
    return backward ? !tnHasBulkheadAtEnd(q.m_precastType, q.m_segmentType, q.m_resolvedMatch)
                    : !tnHasBulkheadAtStart(q.m_precastType, q.m_segmentType, q.m_resolvedMatch);
}

} // namespace

// ---- casting sequences ---------------------------------------------------------------------------------------

int SegGroupItemList::prebuildCastSeq(TirNakProject* project) {
    // The old sequences go first, so that a failing return cannot leave sequences of an earlier
    // state behind.
    m_castSeqs.clear();
    m_castInfo = kBulkheadSequenceError;
    // This check comes before anything else because the loop below follows m_biSegments without
    // testing it. An empty group also ends here and counts as one error.
    const int n = countValidSegments(project);
    if (n < 1)
        return 1;
    // Fills one record per flattened position, in the order of the entries. A segment, a block of
    // 2 and a segment give records 0 to 3, with entry indices 0, -1, -1 and 2.
    m_castInfoRecords.resize(n);
    int r = 0;
    for (int j = 0; j < m_count && r < n; ++j) {
        const SegGroupItem& entry = *m_items[j];
        if (ProjBaseItem* seg = project->getBaseItem(ProjBaseItem_Segments, entry.m_name)) {
            SegGroupCastInfo& info = m_castInfoRecords.m_records[r++];
            info.m_segmentType = seg->m_biSegments->m_segmentType;
            info.m_precastType = seg->m_biSegments->m_precastType;
            info.m_castable = isCastableType(info.m_segmentType) ? 1 : 0;
            info.m_segName = entry.m_name;
            info.m_entryIndex = j;
            continue;
        }
        ProjBaseItem* block = project->getBaseItem(ProjBaseItem_SegBlock, entry.m_name);
        if (!block || !block->m_biSegBlock) {
            aiLogMessage(TNLogLevel_Error,
                         "Error: BISegGroup::prebuildCastSeq !baseItem, internal error, can not find segBlock named "
                         "'%s'",
                         entry.m_name.text());
            return 1;
        }
        const SegBlockSegmentList& data = *block->m_biSegBlock;
        for (int b = 0; b < data.m_count && r < n; ++b) {
            SegGroupCastInfo& info = m_castInfoRecords.m_records[r++];
            info.m_segmentType = data.m_items[b]->m_segmentType;
            info.m_precastType = data.m_items[b]->m_precastType;
            info.m_castable = isCastableType(info.m_segmentType) ? 1 : 0;
            info.m_segName = data.m_items[b]->m_name;
        }
    }
    std::vector<TNCastChainEntry> chain(n);
    for (int k = 0; k < n; ++k) {
        chain[k].m_segmentType = m_castInfoRecords.m_records[k].m_segmentType;
        chain[k].m_precastType = m_castInfoRecords.m_records[k].m_precastType;
    }
    const int chainErrors = tnCheckGroupCastChain(chain.data(), n);
    // Written back even when the chain has errors, since the group build goes on and uses the
    // resolved match for the bulkhead flags. It must be set before joinsWalk, which asks for
    // bulkheads.
    for (int k = 0; k < n; ++k)
        m_castInfoRecords.m_records[k].m_resolvedMatch = chain[k].m_resolvedMatch;
    if (chainErrors > 0)
        return chainErrors;

    // Each base may start two sequences, one towards the start and one towards the end. If record
    // 1 of four is a base and the others can join, the result is {1,0} and {1,2,3}: the base comes
    // first in both, and casting moves away from it.
    SegGroupCastInfo* records = m_castInfoRecords.m_records;
    for (int k = 0; k < n; ++k) {
        if (records[k].m_precastType != TNPrecastType_Base)
            continue;
        const int t = tnSegmentTypeFromInt(records[k].m_segmentType);
        const int type = records[k].m_segmentType == TNSegmentType_InSitu ? 1 : 0;
        if (k - 1 >= 0 && joinsWalk(records[k - 1], t, true)) {
            SegGroupCastSeq* seq = m_castSeqs.appendNew();
            seq->m_type = type;
            seq->m_indices.push_back(k);
            // Clearing the flag keeps the base out of the single-segment loop below and out of
            // walks from later bases.
            records[k].m_castable = 0;
            for (int q = k - 1; q >= 0 && joinsWalk(records[q], t, true); --q)
                seq->m_indices.push_back(q);
        }
        if (k + 1 < n && joinsWalk(records[k + 1], t, false)) {
            SegGroupCastSeq* seq = m_castSeqs.appendNew();
            seq->m_type = type;
            seq->m_indices.push_back(k);
            records[k].m_castable = 0;
            for (int q = k + 1; q < n && joinsWalk(records[q], t, false); ++q)
                seq->m_indices.push_back(q);
        }
    }
    // A base that found no neighbour on either side still has its flag and is cast alone.
    for (int k = 0; k < n; ++k)
        if (records[k].m_precastType == TNPrecastType_Base && records[k].m_castable) {
            SegGroupCastSeq* seq = m_castSeqs.appendNew();
            seq->m_type = records[k].m_segmentType == TNSegmentType_InSitu ? 1 : 0;
            seq->m_indices.push_back(k);
            records[k].m_castable = 0;
        }
    // Match-both segments come last, each in a sequence of its own, so sequence numbers run
    // through the walks, then the lone bases, then these.
    for (int k = 0; k < n; ++k)
        if (records[k].m_castable && records[k].m_precastType == TNPrecastType_MatchBoth &&
            isCastableType(records[k].m_segmentType)) {
            SegGroupCastSeq* seq = m_castSeqs.appendNew();
            seq->m_type = records[k].m_segmentType == TNSegmentType_InSitu ? 1 : 0;
            seq->m_indices.push_back(k);
            records[k].m_castable = 0;
        }
    rebuildCastInfoText();
    return 0;
}

void SegGroupItemList::rebuildCastInfoText() {
    m_castInfo.clear();
    m_castInfo.appendFormat("Count %d: ", m_castSeqs.count());
    int s = 1;
    for (SegGroupCastSeqList::Iterator it = m_castSeqs.begin(); it != m_castSeqs.end(); ++it, ++s) {
        m_castInfo.appendFormat("Seq.%d (", s);
        for (size_t p = 0; p < it->m_indices.size(); ++p)
            m_castInfo.appendFormat(p == 0 ? "%d" : ",%d", it->m_indices[p] + 1);
        m_castInfo.append(") ");
        const char* type = it->m_type == 0 ? "precast" : it->m_type == 1 ? "insitu" : "unknown";
        m_castInfo.appendFormat("type: %s ", type);
    }
}

// Copies from the group sketch, so the group must have been built since its sequences were made.
// The target is cleared even when the name is not found.
bool SegGroupItemList::prepareCastSeqSketch(const AIString& name, SegGroupSketch3D* target) const {
    if (!target)
        return false;
    target->clear();
    const SegGroupCastSeq* found = nullptr;
    int s = 1;
    for (SegGroupCastSeqList::Iterator it = m_castSeqs.begin(); it != m_castSeqs.end() && !found; ++it, ++s) {
        char seqName[32];
        std::snprintf(seqName, sizeof seqName, "CastSeq%d", s);
        if (name == seqName)
            found = &*it;
    }
    if (!found) {
        aiLogMessage(TNLogLevel_Warning, "Warning: BISegGroup::prepareCastSeqSketch !targetIndexList with name '%s'",
                     name.text());
        return false;
    }
    if (found->m_indices.empty()) {
        aiLogMessage(TNLogLevel_Warning,
                     "Warning: BISegGroup::prepareCastSeqSketch targetIndexList.size <= 0 with name '%s'", name.text());
        return false;
    }
    target->resize(static_cast<int>(found->m_indices.size()));
    for (size_t p = 0; p < found->m_indices.size(); ++p) {
        const int x = found->m_indices[p];
        // A position outside the group sketch only leaves its slot unfilled; the later sketches
        // keep their place in the casting order, and the result is still true.
        if (x < 0 || x >= m_segGroupSketch3D.m_maxSegment) {
            aiLogMessage(TNLogLevel_Warning,
                         "Warning: BISegGroup::prepareCastSeqSketch invalid sugSegment with index %d at item '%s'", x,
                         name.text());
            continue;
        }
        target->m_segmentSketches[p] = m_segGroupSketch3D.m_segmentSketches[x];
    }
    return true;
}

// ---- the group build -----------------------------------------------------------------------------------------

int SegGroupItemList::addSegmentToSketch(TirNakProject* project, int j, int i, double& s) {
    if (i < 0 || i >= m_segGroupSketch3D.m_maxSegment)
        return 0;
    SegGroupItem& entry = *m_items[j];
    // Relies on the caller having found the segments item and on countValidSegments having
    // accepted it, as neither pointer is tested here.
    const BISegments& seg = *project->getBaseItem(ProjBaseItem_Segments, entry.m_name)->m_biSegments;
    SegmentSketch3D& sketch = m_segGroupSketch3D.m_segmentSketches[i];
    sketch = seg.m_sketch;
    // Points and connection are picked while the sketch still has the segment's own coordinates;
    // the shift along x follows at the end.
    tnPickReportAndTendonPoints(sketch, RecordRenamer(entry.m_rpRecords), RecordRenamer(entry.m_tpRecords));
    TNConnectionPick pick(entry.m_xpName, entry.m_xpReName);
    const double length = seg.entireLengthValue();
    if (tnPickConnectionPoint(sketch, pick, true, length, 0.0) > 0) {
        // A segments entry holds a single segment, so its number within the entry is 0; for a
        // block it is the position in the block.
        entry.m_conSegment = 0;
        entry.m_conSubSeg = pick.m_subSeg;
        entry.m_conFace = pick.m_face;
    }
    const int errors = tnCheckConnectionPick(pick, "BISegGroup::addToSketch3D", i + 1);
    sketch.translate(AiPoint3D(s, 0.0, 0.0));
    // Moves the running offset to the end of this segment. Lengths 3.0 and 2.5 place the segments
    // at 0 and 3.0 and leave s at 5.5.
    s += length;
    return errors;
}

// A block of 3 at position 2 fills positions 2 to 4 and leaves i at 5. When the block is missing,
// empty or does not fit, nothing is written and neither i nor s moves.
int SegGroupItemList::addBlockToSketch(TirNakProject* project, int j, int& i, double& s) {
    SegGroupItem& entry = *m_items[j];
    const ProjBaseItem* block = project->getBaseItem(ProjBaseItem_SegBlock, entry.m_name);
    if (i < 0 || i >= m_segGroupSketch3D.m_maxSegment || !block || !block->m_biSegBlock)
        return 0;
    const SegGroupSketch3D& blockSketch = block->m_biSegBlock->m_segBlockSketch3D;
    const int count = blockSketch.m_maxSegment;
    if (count <= 0 || i + count > m_segGroupSketch3D.m_maxSegment)
        return 0;
    // One pick serves the whole block, since the entry names one connection point that may lie in
    // any of its segments. Hence it is checked once, after the loop.
    TNConnectionPick pick(entry.m_xpName, entry.m_xpReName);
    for (int b = 0; b < count; ++b) {
        SegmentSketch3D& sketch = m_segGroupSketch3D.m_segmentSketches[i + b];
        sketch = blockSketch.m_segmentSketches[b];
        // The copy keeps the block's bulkhead faces.
        sketch.m_faceFlag[0] = blockSketch.m_segmentSketches[b].m_faceFlag[0];
        tnPickReportAndTendonPoints(sketch, RecordRenamer(entry.m_rpRecords), RecordRenamer(entry.m_tpRecords));
        if (tnPickConnectionPoint(sketch, pick, false, 0.0, 0.0) > 0) {
            entry.m_conSegment = b;
            entry.m_conSubSeg = pick.m_subSeg;
            entry.m_conFace = pick.m_face;
        }
        // Each segment gets the same shift because the block sketch already places its segments
        // one after another.
        sketch.translate(AiPoint3D(s, 0.0, 0.0));
    }
    const int errors = tnCheckConnectionPick(pick, "BISegGroup::addToSketch3D", i + 1);
    // The end face is read from the block's own sketch, not from the shifted copy, so its x is the
    // length of the block and can be added to s.
    s += blockSketch.m_segmentSketches[count - 1].m_faceSys[1].m_origin.x;
    i += count;
    return errors;
}

// Steps build on each other: records are synced, sequences and cast records made, tendon points
// renamed, sketches placed, neighbouring faces matched, and tendons laid through the result. Most
// errors are counted rather than ending the build, so a faulty group can still have a sketch to
// show, but only a count of 0 makes it valid.
void SegGroupItemList::resolveTendonFormulas(TirNakProject* project, bool skipTendons) {
    m_dependRef.clearAll();
    // Set first, so that each early return leaves the group not valid.
    m_valid = 0;
    syncAllWithSegments(project);
    int errors = prebuildCastSeq(project);
    // Names are registered before the count is checked, so the group's dependencies are known even
    // if an entry is missing or not valid.
    for (int j = 0; j < m_count; ++j)
        m_dependRef.addItemName(m_items[j]->m_name);
    const int n = countValidSegments(project);
    if (n < 0)
        return;

    TNPointLabels labels;
    tnSetTendonPointLabels(labels);
    // All tendon points are taken over and named anew on each build, replacing earlier renames;
    // report points keep the user's choice. This must precede the placing below, where
    // RecordRenamer reads the flags and names.
    setPointsUsed(1, 1, -1);
    setPointRenames(1, false, -1, labels);

    // Every position is filled again below, so sketches of the same count are reused rather than freed.
    m_segGroupSketch3D.resize(n);
    // The sketch object is reused, so polylines from the previous build have to be removed here.
    m_segGroupSketch3D.m_polylines.clear();
    double s = 0.0;
    int i = 0;
    for (int j = 0; j < m_count; ++j) {
        SegGroupItem& entry = *m_items[j];
        // Cleared for each entry, so that a connection point no longer found does not keep its old
        // segment number and findXP returns false for it.
        entry.m_conEntry = j;
        entry.m_conSegment = -1;
        entry.m_conSubSeg = -1;
        if (project->getBaseItem(ProjBaseItem_Segments, entry.m_name)) {
            errors += addSegmentToSketch(project, j, i, s);
            // Looked up by entry j, not by position i: after a leading block of 3, entry 1 stands
            // at position 3.
            const SegGroupCastInfo* info = m_castInfoRecords.getSegBySegGroupItemIndex(j);
            if (!info) {
                aiLogMessage(TNLogLevel_Error,
                             "Error: BISegGroup::buildSketch3D NULL == segGroupSegArr.getSegBySegGroupItemIndex( %d )",
                             j);
                ++errors;
            } else if (i < m_segGroupSketch3D.m_maxSegment) {
                SegmentSketch3D& sketch = m_segGroupSketch3D.m_segmentSketches[i];
                // Only segments entries get flags from the group's cast records; segments of a
                // block keep the ones copied from the block sketch.
                sketch.m_faceFlag[0] =
                    tnHasBulkheadAtStart(info->m_precastType, info->m_segmentType, info->m_resolvedMatch);
                sketch.m_faceFlag[1] =
                    tnHasBulkheadAtEnd(info->m_precastType, info->m_segmentType, info->m_resolvedMatch);
            }
            ++i;
        } else if (project->getBaseItem(ProjBaseItem_SegBlock, entry.m_name)) {
            errors += addBlockToSketch(project, j, i, s);
        }
    }

    // Runs after all sketches are shifted, since a face is handed to its neighbour in group
    // coordinates. The face with a bulkhead gives the shape: with a flag at the end of a and none
    // at the start of b, b is changed. If both or neither have one, the pair stays as it is.
    for (int k = 0; k + 1 < n; ++k) {
        SegmentSketch3D& a = m_segGroupSketch3D.m_segmentSketches[k];
        SegmentSketch3D& b = m_segGroupSketch3D.m_segmentSketches[k + 1];
        // For unit vectors the length of the difference is nearly the angle in radians, so faces
        // within about 0.00001 rad count as parallel.
        if ((a.m_faceSys[1].getDirX() - b.m_faceSys[0].getDirX()).length() <= kSameFaceDirection)
            continue;
        if (a.m_faceFlag[1] && !b.m_faceFlag[0])
            b.matchStartFace(a.m_faceSys[1]);
        else if (!a.m_faceFlag[1] && b.m_faceFlag[0])
            a.matchEndFace(b.m_faceSys[0]);
    }

    // The sketch is complete up to the matched faces here, but m_valid stays 0 even without
    // errors.
    if (skipTendons)
        return;
    if (project->m_paramTrees.m_validParamValueTree) {
        AIStringList messages;
        errors +=
            m_tendonContent.resolveTendonFormulas(&project->m_paramTrees, &messages, m_dependRef.getParamNameSet());
    } else {
        // Without parameter values the formulas cannot be worked out. That counts as an error, yet
        // the tendons are still drawn from the data they have.
        aiLogMessage(TNLogLevel_Error, "BISegGroup::resolveTendonFormulas invalid project paramValueTree");
        ++errors;
    }
    // Needs the final faces and the renamed tendon points, so it comes after matching.
    errors += m_tendonContent.m_intern.buildSketch3DTendonsIntern(&m_segGroupSketch3D, nullptr);
    errors += m_tendonContent.m_extern.buildSketch3DTendonsExtern(&m_segGroupSketch3D, nullptr);
    if (errors == 0)
        m_valid = 1;
    else
        aiLogMessage(TNLogLevel_Error, "Error: BISegGroup::buildSketch3D %d errors occured", errors);
}
