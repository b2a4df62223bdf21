// The axis data: construction, copy, XML and resolution.
#include "axis/biaxis.h"

#include "ai_stringlist.h"
#include "ai_xmldom.h"
#include "axis/biaxis_querycache.h"
#include "model/tirnak_project.h"
#include "model/tn_log.h"

namespace {

// Indexed by BIAxisType, as is kTypeXml, so both must follow the order of the enum. The trailing
// blank in the second name is part of the text that tnAxisTypeFromName compares.
const char* const kTypeNames[] = {"Axis by IP Polygon", "Axis by individual elements ", "Axis by 3D Polygon"};
// These texts are stored in the AxisType attribute; after a change here, axes saved with the old
// text would be read as PlanShear.
const char* const kTypeXml[] = {"PlanShear", "PlanElem", "Polygon"};

// An out-of-range type is saved as "unknown", which openFromXml turns into PlanShear.
const char* typeXmlValue(int type) {
    return type >= BIAxisType_PlanShear && type <= BIAxisType_Polygon ? kTypeXml[type] : "unknown";
}

} // namespace

const char* tnAxisTypeName(int type) {
    return type >= BIAxisType_PlanShear && type <= BIAxisType_Polygon ? kTypeNames[type] : "unknown";
}

int tnAxisTypeFromName(const char* name) {
    for (int type = BIAxisType_PlanShear; type <= BIAxisType_Polygon; ++type)
        if (isEqualText(name, kTypeNames[type], 5000))
            return type;
    return BIAxisType_PlanShear;
}

// The parts receive the address of m_stationData before it is constructed, because members are
// built in declaration order and it is declared after them. Their constructors may store the
// pointer but must not read through it.
BIAxis::BIAxis()
    : m_planView(&m_stationData), m_shearPlan(&m_stationData), m_polygon(&m_stationData), m_paramList(&m_stationData),
      m_sideList(&m_stationData), m_isValid(false), m_axisType(BIAxisType_PlanShear), m_useQueryCache(true) {
    m_refDirZ[0].m_text = "0.0";
    m_refDirZ[1].m_text = "0.0";
    m_refDirZ[2].m_text = "1.0";
}

// Defined here, where BIAxisQueryCache is a complete type, as the unique_ptr to it requires.
BIAxis::~BIAxis() {}

// Copies input without resolving it: the value trees and m_isValid go on describing the earlier
// input until resolveAxis runs.
BIAxis& BIAxis::operator=(const BIAxis& other) {
    if (this == &other)
        return *this;
    m_localParamTable = other.m_localParamTable;
    m_planView = other.m_planView;
    m_shearPlan = other.m_shearPlan;
    m_polygon = other.m_polygon;
    // Copied field by field, so an input field added to BIAxisStationData needs its own line here.
    m_stationData.m_offset = other.m_stationData.m_offset;
    m_stationData.m_offsetKind = other.m_stationData.m_offsetKind;
    m_stationData.m_planLength = other.m_stationData.m_planLength;
    m_stationData.m_stationPositions = other.m_stationData.m_stationPositions;
    m_paramList = other.m_paramList;
    m_sideList = other.m_sideList;
    m_axisType = other.m_axisType;
    for (int i = 0; i < 3; ++i)
        m_refDirZ[i] = other.m_refDirZ[i];
    // The input changed under the remembered results.
    invalidateQueryCache();
    return *this;
}

// Keeps the mode of the plan view in step with the type; assigning m_axisType alone would leave
// the old mode in place.
void BIAxis::setAxisType(int type) {
    m_axisType = type;
    m_planView.m_mode = type == BIAxisType_PlanElem ? BIAxisPlanMode_Elems : BIAxisPlanMode_Knees;
}

void BIAxis::getStationPosNames(AIStringList* list) const {
    if (!list)
        return;
    list->clear();
    const TNParamTable& positions = m_stationData.m_stationPositions;
    // Rows are listed whether or not their formula resolved, so the names are available before any
    // resolution.
    for (int i = 0; i < positions.m_countParams; ++i)
        list->append(positions.m_params[i].m_name, -1);
}

// ---- XML -----------------------------------------------------------------------------------------------------

void BIAxis::openFromXml(const AIXmlDomTag* item) {
    // An absent child leaves its part as it was, so reading into an axis already in use can mix
    // old and new input.
    if (!item)
        return;
    if (const AIXmlDomTag* general = item->findChildTag("AxisGeneral", nullptr)) {
        const char* type = general->getAttribute("AxisType");
        if (isEqualText(type, kTypeXml[BIAxisType_PlanElem], 5000))
            setAxisType(BIAxisType_PlanElem);
        else if (isEqualText(type, kTypeXml[BIAxisType_Polygon], 5000))
            setAxisType(BIAxisType_Polygon);
        else
            setAxisType(BIAxisType_PlanShear);
        TNFormula::readXyzFromXml(general, "RefDirZ", m_refDirZ[0], m_refDirZ[1], m_refDirZ[2]);
    }
    if (const AIXmlDomTag* offset = item->findChildTag("StationOffset", nullptr)) {
        const char* formula = offset->getAttribute("Formula");
        m_stationData.m_offset.m_text = formula ? formula : "";
        int kind = m_stationData.m_offsetKind;
        offset->getAttribute(kind, "Type");
        // A kind outside the range goes to its nearer end: -2 becomes StartUp, anything above
        // EndDown becomes EndDown.
        m_stationData.m_offsetKind = kind > StationOffsetKind_EndDown ? StationOffsetKind_EndDown
                                                                      : (kind < 0 ? StationOffsetKind_StartUp : kind);
        // A setting of the polygon that is kept in the StationOffset element; saveToXml writes it
        // to the same place.
        offset->getAttribute(m_polygon.m_stationByPlanView, "StationByPlanView");
    }
    if (const AIXmlDomTag* table = item->findChildTag("TNParamTable", nullptr))
        m_localParamTable.openFromXml(table);
    if (const AIXmlDomTag* plan = item->findChildTag("BIAxisPlanView", nullptr))
        m_planView.readXml(plan);
    if (const AIXmlDomTag* shear = item->findChildTag("BIAxisShearPlan", nullptr))
        m_shearPlan.openFromXml(shear);
    if (const AIXmlDomTag* polygon = BIAxisPolygon::findInAxisElement(item))
        m_polygon.openFromXml(polygon);
    if (const AIXmlDomTag* positions = item->findChildTag("BIAxisStationPos", nullptr))
        m_stationData.m_stationPositions.openFromXml(positions);
    if (const AIXmlDomTag* params = item->findChildTag("BIAxisParamList", nullptr))
        m_paramList.openFromXml(params);
    if (const AIXmlDomTag* sides = item->findChildTag("BIAxisSideList", nullptr))
        m_sideList.openFromXml(sides);
}

// Tag and attribute names have to match openFromXml. Plan view, elevation and polygon are written
// whatever the type, so input for a type not currently chosen is kept.
void BIAxis::saveToXml(AIXmlDomTag* item) const {
    if (!item)
        return;
    AIXmlDomTag* general = item->addChildTag("AxisGeneral", nullptr);
    general->addAttribute("AxisType", typeXmlValue(m_axisType));
    TNFormula::writeXyzToXml(general, "RefDirZ", m_refDirZ[0], m_refDirZ[1], m_refDirZ[2]);
    AIXmlDomTag* offset = item->addChildTag("StationOffset", nullptr);
    offset->addAttribute("Formula", m_stationData.m_offset.m_text.text());
    offset->addAttribute("Type", m_stationData.m_offsetKind);
    offset->addAttribute("StationByPlanView", m_polygon.m_stationByPlanView);
    m_localParamTable.saveToXml(item->addChildTag("TNParamTable", nullptr));
    m_planView.writeXml(item->addChildTag("BIAxisPlanView", nullptr));
    m_shearPlan.saveToXml(item->addChildTag("BIAxisShearPlan", nullptr));
    m_polygon.saveToXml(item->addChildTag("BIAxisPolygon", nullptr));
    m_stationData.m_stationPositions.saveToXml(item->addChildTag("BIAxisStationPos", nullptr));
    m_paramList.saveToXml(item->addChildTag("BIAxisParamList", nullptr));
    m_sideList.saveToXml(item->addChildTag("BIAxisSideList", nullptr));
}

// ---- resolution ----------------------------------------------------------------------------------------------

int BIAxis::resolveAxis(TirNakProject* project, const char* itemName) {
    // Old dependencies, validity and cached results go before the first possible return, so a
    // failed run cannot pass for the previous result.
    m_dependRef.clearAll();
    m_isValid = false;
    invalidateQueryCache();
    if (!project || !project->m_paramTrees.m_validParamValueTree) {
        aiLogMessage(TNLogLevel_Error, "BIAxis::resolveAxis !projParamTrees->m_validParamValueTree");
        m_localParamTree.m_validParamValueTree = false;
        m_stationParamTree.m_validParamValueTree = false;
        return 1;
    }
    TNNameSet* names = m_dependRef.getParamNameSet();
    if (tnResolveLocalParams(m_localParamTable, m_localParamTree, project->m_paramTrees, nullptr, names) != 0) {
        aiLogMessage(TNLogLevel_Error, "BIAxis::resolveAxis !m_localParamTree.m_validParamValueTree");
        m_localParamTree.m_validParamValueTree = false;
        return 1;
    }

    // From here on errors are added up and the work continues, so one run reports problems from
    // several parts instead of stopping at the first.
    int errors = 0;
    m_stationData.m_offset.resolve(&m_localParamTree, nullptr, "StationOffset: ", names);
    if (m_stationData.m_offset.m_state != TNParam_Ok)
        errors = 1;

    const TNProjSetting& settings = project->m_projSetting;
    // In each part the formulas come before the geometry, which is built from their values.
    // Geometry that the type does not use is not resolved, so its errors do not count.
    if (isPlanType()) {
        errors += m_planView.resolveFormulas(&m_localParamTree, nullptr, names);
        errors += m_planView.resolveGeometry(settings, itemName ? itemName : "");
        errors += m_shearPlan.resolveFormulas(&m_localParamTree, nullptr, names);
        errors += m_shearPlan.resolveGeometry(&settings);
    } else if (m_axisType == BIAxisType_Polygon) {
        static const char* const prefixes[3] = {"RefDirZ X: ", "RefDirZ Y: ", "RefDirZ Z: "};
        for (int i = 0; i < 3; ++i)
            errors += m_refDirZ[i].resolve(&m_localParamTree, nullptr, prefixes[i], names).total();
        // The polygon holds its own copy of the direction, which must be set after the three
        // formulas are evaluated and before the geometry is built.
        m_polygon.m_refDirZ.set(m_refDirZ[0].m_value, m_refDirZ[1].m_value, m_refDirZ[2].m_value);
        errors += m_polygon.resolveFormulas(&m_localParamTree, nullptr, names);
        errors += m_polygon.resolveGeometry(&settings);
    }

    errors += m_stationData.m_stationPositions.resolveToValueTree(&m_stationPosTree, &m_localParamTree, nullptr, names);
    errors += m_paramList.resolve(&m_localParamTree, nullptr, names);

    // Copied once the local parameters are final, then extended for plan types with the
    // station-dependent ones. Entering their values at station 0 puts the names into the tree
    // before the secondary axes are resolved against it; setStationValues later changes the values
    // and stops at a name that is absent. A polygon axis keeps the plain copy.
    m_stationParamTree.copyFrom(m_localParamTree);
    if (isPlanType()) {
        const bool entered = m_paramList.buildParamValueTreeWithStaPos(&m_stationParamTree, 0.0, 0);
        // Valid only if the copied tree was valid and the station values could be entered.
        m_stationParamTree.m_validParamValueTree = m_stationParamTree.m_validParamValueTree && entered;
        errors += m_sideList.resolve(&m_localParamTree, &m_stationParamTree, nullptr, names);
    }

    // Results stay in place even after errors, so this flag is what tells whether they may be
    // used.
    m_isValid = errors == 0;
    return errors;
}

bool BIAxis::makeStationParamValueTree(TNValueTree* tree, double station) const {
    return m_paramList.makeStationParamValueTree(tree, station);
}

bool BIAxis::buildParamValueTreeWithStaPos(TNValueTree* tree, double station, int mode) const {
    return m_paramList.buildParamValueTreeWithStaPos(tree, station, mode);
}

// Leaves a null pointer, so a query has to create the cache anew before using it.
void BIAxis::invalidateQueryCache() {
    m_queryCache.reset();
}
