// The bridge build in its steps: the axis and the groups handed to the build engine, then global-item formulas,
// axis directions, precamber, tendons with their face cuts and the global items on the placed segments.
#include "ai_stringlist.h"
#include "axis/biaxis.h"
#include "bridge/bibridges.h"
#include "bridge/biseggroup.h"
#include "bridge/tn_bridgebuild.h"
#include "bridge/tn_sketchwalk.h"
#include "bridge/tn_tendoncuts.h"
#include "model/tirnak_project.h"
#include "model/tn_log.h"

// Works on the chains now held in the sketch, so it has to run after the tendon step has put them
// there. prepareBuild empties both the sketch and the reference list, so names added before a
// build do not last through it.
void BIBridges::referTendonProps() {
    for (const AiNamedChain3D& chain : m_bridgeSketch3D.m_polylines)
        m_dependRef.addItemName(chain.m_tendonProp);
    for (int g = 0; g < m_bridgeSketch3D.m_maxSegGroup; ++g)
        for (const AiNamedChain3D& chain : m_bridgeSketch3D.m_segGroupSketches[g].m_polylines)
            m_dependRef.addItemName(chain.m_tendonProp);
}

// Looks up the axis, the optional secondary axis and the segment groups, and stops at the first
// one that fails. axisOut and sideOut are written only on success, and sideOut is then null when
// no secondary axis was named. Names go into m_dependRef before their lookup, so an axis or group
// that is not found is still recorded as a dependency.
bool BIBridges::prepareBuild(TirNakProject* project, BridgeInfoData* engine, BIAxis** axisOut,
                             const TNCSSideAxis** sideOut) {
    m_dependRef.clearAll();
    for (const char* name : {"PP1_limitErr", "PP1_linkSys", "PP1_loopCount"})
        m_dependRef.addItemName(AIString(name));
    m_bridgeSketch3D.clear();

    bool hasSide = false;
    AIString sideName;
    // m_axisName can carry a secondary axis name behind the axis name. Only the axis part becomes
    // a dependency and the key for getBaseItem; the rest is searched in that axis's own side list.
    const AIString axisName = tnSplitSubItemName(m_axisName, &hasSide, &sideName);
    m_dependRef.addItemName(axisName);
    ProjBaseItem* axisItem = project->getBaseItem(ProjBaseItem_Axis, axisName);
    if (!axisItem || !axisItem->m_biAxis) {
        aiLogMessage(TNLogLevel_Error, "Error: BIBridges::buildTNOBridge !axisProjBaseItem with name '%s'",
                     axisName.text());
        return false;
    }
    BIAxis* axis = axisItem->m_biAxis;
    const TNCSSideAxis* side = nullptr;
    if (hasSide) {
        if (axis->m_axisType == BIAxisType_Polygon) {
            aiLogMessage(TNLogLevel_Error,
                         "Error: BIBridges::buildTNOBridge no sec. axis allowed with axis of type 'Polygon' named '%s'",
                         axisName.text());
            return false;
        }
        side = axis->m_sideList.findByName(sideName);
        if (!side) {
            aiLogMessage(TNLogLevel_Error,
                         "Error: BIBridges::buildTNOBridge !axisSideItem with name '%s' sec.axis name '%s'",
                         axisName.text(), sideName.text());
            return false;
        }
    }
    if (axisItem->m_validState != BIValidState_Valid) {
        aiLogMessage(TNLogLevel_Error, "Error: BIBridges::buildTNOBridge required axis named '%s' is not valid!",
                     axisName.text());
        return false;
    }
    if (m_segGroupList.m_count <= 0) {
        aiLogMessage(TNLogLevel_Error, "Error: BIBridges::buildTNOBridge m_segGroupList.m_count <= 0");
        return false;
    }

    engine->init(project, axis, side, m_variLenType);
    engine->setGroupCount(m_segGroupList.m_count);
    // The sketch gets its full size before the loop because each info.sketch takes the address of
    // a group sketch. Resizing it, or changing m_segGroupList, while the engine still works would
    // leave those pointers stale.
    m_bridgeSketch3D.resize(m_segGroupList.m_count);
    for (int i = 0; i < m_segGroupList.m_count; ++i) {
        BridgesSegGroupItem& entry = *m_segGroupList.m_items[i];
        m_dependRef.addItemName(entry.m_refName);
        ProjBaseItem* groupItem = project->getBaseItem(ProjBaseItem_SegGroup, entry.m_refName);
        if (!groupItem || !groupItem->m_biSegGroup) {
            aiLogMessage(TNLogLevel_Error, "Error: BIBridges::buildTNOBridge !segGroupBaseItem with name '%s'",
                         entry.m_refName.text());
            return false;
        }
        // entry refers to the bridge's own list item, not to a copy, so the sync calls for earlier
        // groups have already run on the bridge when a later group is missing and the build stops.
        entry.syncCastSeqNames(groupItem->m_biSegGroup, project, false);
        entry.syncSegmentNames(groupItem->m_biSegGroup, project, false);
        BridgeGroupInfo& info = engine->groups[static_cast<size_t>(i)];
        SegGroupSketch3D& sketch = m_bridgeSketch3D.m_segGroupSketches[i];
        info.groupEntry = &entry;
        info.segGroup = groupItem->m_biSegGroup;
        info.sketch = &sketch;
        info.considerPreCamber = m_considerPreCamber;
        info.isPlanAxis = axis->isPlanType();
        sketch.m_name = entry.m_name;
        sketch.m_refName = entry.m_refName;
    }
    *axisOut = axis;
    *sideOut = side;
    return true;
}

// The state is reset first, so a failure before finishBuild leaves it at None. The engine is a
// local object, but it works on the group sketches of m_bridgeSketch3D through pointers, and that
// member is what finishBuild goes on with. A true result does not mean a complete build: callers
// have to look at m_buildState for that.
bool BIBridges::buildTNOBridge(TirNakProject* project) {
    m_buildState = BIBridgesBuildState_None;
    BridgeInfoData engine;
    BIAxis* axis = nullptr;
    const TNCSSideAxis* side = nullptr;
    if (!prepareBuild(project, &engine, &axis, &side))
        return false;
    if (!engine.cunductBuild()) {
        aiLogMessage(TNLogLevel_Error, "Error: BIBridges::buildTNOBridge !bridgeInfoData.cunductBuild()");
        return false;
    }
    if (!engine.m_isValid) {
        aiLogMessage(TNLogLevel_Error, "Error: BIBridges::buildTNOBridge !bridgeInfoData.m_isValid");
        return false;
    }
    return finishBuild(project, axis, side, engine.m_isValid);
}

// Takes both directions from the axis system at the station of each segment face, index 0 for the
// start and 1 for the end. The face points are not used, so the displacement by precamber does not
// enter here.
void BIBridges::setSegmentAxisDirections(BIAxis* axis, const TNCSSideAxis* side) {
    tnWalkSegments(m_bridgeSketch3D, [&](int, int, int, SegGroupSketch3D&, SegmentSketch3D& segment) {
        for (int f = 0; f < 2; ++f) {
            const AiSys3D sys = axis->getSysAtStation(tnSegmentStation(segment, f), side);
            segment.m_axisDirY[f] = sys.getDirY();
            segment.m_axisDirZ[f] = sys.getDirZ();
        }
        return true;
    });
}

// Returns the sum of all errors and does not stop at the first, so one run logs the messages of
// every tendon. If two tendons report 1 each and a group reports 1, the result is 3; finishBuild
// needs 0 to go on with the face cuts.
int BIBridges::resolveTendonFormulas(TirNakProject* project) {
    int errors = 0;
    if (project->m_paramTrees.m_validParamValueTree) {
        AIStringList messages;
        // every tendon's own count: a formula that does not resolve counts
        for (AiTendonList* list : {&m_tendonContent.m_intern, &m_tendonContent.m_extern})
            for (int i = 0; i < list->m_count; ++i)
                errors += list->m_tendons[i]->resolveFormulas(&project->m_paramTrees, &messages,
                                                              m_dependRef.getParamNameSet());
        aiLogStringList(TNLogLevel_Error, messages);
    } else {
        aiLogMessage(TNLogLevel_Error, "BIBridges::resolveTendonFormulas invalid project paramValueTree");
        ++errors;
    }
    // The sketch tendons are built even when formulas failed or the value tree is invalid. The
    // errors counted above already keep the build from becoming Complete.
    errors += m_tendonContent.m_intern.buildSketch3DTendonsIntern(nullptr, &m_bridgeSketch3D);
    errors += m_tendonContent.m_extern.buildSketch3DTendonsExtern(nullptr, &m_bridgeSketch3D);
    for (int g = 0; g < m_bridgeSketch3D.m_maxSegGroup; ++g)
        errors += addGroupTendons(project, &m_bridgeSketch3D.m_segGroupSketches[g], g);
    return errors;
}

// Has two kinds of failure. Errors in the value tree, global-item formulas or precamber return
// false at once, while tendon and global-item sketch errors are counted, hold the state at
// Geometry and still return true.
bool BIBridges::finishBuild(TirNakProject* project, BIAxis* axis, const TNCSSideAxis* side, bool engineValid) {
    TirNakParamTrees& values = project->m_paramTrees;
    if (!values.m_validParamValueTree) {
        aiLogMessage(TNLogLevel_Error, "BIBridges::buildTNOBridge invalid paramValueTree");
        return false;
    }
    AIStringList messages;
    if (m_globItems.resolve(&values, &messages, m_dependRef.getParamNameSet()) != 0) {
        aiLogStringList(TNLogLevel_Error, messages);
        aiLogMessage(TNLogLevel_Error, "Error: BIBridges::buildTNOBridge error when resolving globItems!");
        return false;
    }
    // From here on an early return leaves the state at Geometry. buildReport asks for a state
    // above Geometry, so the result still counts as invalid there.
    m_buildState = BIBridgesBuildState_Geometry;
    setSegmentAxisDirections(axis, side);

    if (m_considerPreCamber == 1) {
        TNValueTree local;
        tnMakeStationValueTree(&local, values, axis, 0.0);
        // The list is shared with the global-item step; without the clear, whatever that step left
        // in it would be logged again as precamber errors.
        messages.clear();
        if (m_preCamber.resolveFormulas(&values, &local, &messages, m_dependRef.getParamNameSet()) != 0) {
            aiLogStringList(TNLogLevel_Error, messages);
            aiLogMessage(TNLogLevel_Error, "Error: BIBridges::buildTNOBridge error when resolving preCamber!");
            return false;
        }
        resolvePreCamberOffsets(axis, values);
        // Tested after the offsets are resolved and before either apply call, so a bridge that
        // needs a sync returns without those calls having run.
        if (precamberNeedsSync(m_bridgeSketch3D)) {
            aiLogMessage(TNLogLevel_Error, "Error: BIBridges::buildTNOBridge preCamber needs sync!");
            return false;
        }
        // Only the value 1 selects the translation; every other value of m_transRot takes
        // applyPreCamber.
        const bool applied =
            m_preCamber.m_transRot == 1 ? applyPreCamberTranslation(axis, side) : applyPreCamber(axis, side);
        if (!applied)
            return false;
        makeJointRotate();
    }

    // Tendons come after precamber so that they are built on the sketch as precamber left it.
    // Swapping the two steps would base them on the geometry before precamber.
    int tendonErrors = resolveTendonFormulas(project);
    // Cuts are made only from tendons without errors, and their own errors go into the same
    // counter. This loop covers the bridge's own polylines, not the chains kept in the group
    // sketches.
    if (tendonErrors == 0)
        for (const AiNamedChain3D& polyline : m_bridgeSketch3D.m_polylines)
            tendonErrors += makeTendonCutsWithFaces(&m_bridgeSketch3D, polyline);
    const int globalErrors = buildGlobalItemsToSketch(&project->m_projSetting);
    // With 0 tendon errors and 1 global error, for example, the state stays at Geometry although
    // the method returns true.
    if (engineValid && tendonErrors == 0 && globalErrors == 0)
        m_buildState = BIBridgesBuildState_Complete;
    return true;
}
