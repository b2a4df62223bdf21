/*
 * Turns the input of a cross section into positions, areas, masses and centres of gravity, and
 * gives it out as XML, sketch and report. Values flow one way: project parameters feed the default
 * table, this feeds the local table, then come points, outlines, centres of gravity and at last
 * the topology nodes, which name points. resolveCrossSec() does this on the section itself; the
 * station methods repeat it on members ending in Sta, with the station's values put in first. The
 * sketch, the report and isResolved() read what resolveCrossSec() left, so it has to run before
 * them.
 */
#include "bridge/bicrosssec.h"

#include "ai_report.h"
#include "ai_xmldom.h"
#include "model/baseitem_material.h"
#include "model/tirnak_project.h"
#include "model/tn_log.h"

#include <cmath>

namespace {

// Areas, masses and edge lengths below this count as zero (m2, kg/m, m).
const double kMinSize = 1.0e-10;

// With a name used twice the first node wins. The pointer leads into the array and holds only as
// long as the nodes are not replaced.
const TNConPointNode* findNode(const TNConPoints& points, const AIString& name) {
    for (int i = 0; i < points.m_countNodes; ++i)
        if (points.m_nodes[i].m_name == name)
            return &points.m_nodes[i];
    return nullptr;
}

// The value stored under the name in a tree searched without changing it, or null.
template <class V> const V* lookupInTree(const TTAIBinTree<AIString, V>& tree, const AIString& name) {
    // The body returns as soon as the keys are equal, so the step down has only to choose a side.
    // This finds entries only in a tree ordered by the same comparison; an empty tree gives null
    // at once.
    for (const TTAIBinTreeNode<AIString, V>* node = tree.root; node; node = name < node->key ? node->left : node->right)
        if (name == node->key)
            return &node->value;
    return nullptr;
}

const AiNamedPoint2D* findNamed(const TNNamedPoint2DList& list, const AIString& name) {
    for (const AiNamedPoint2D& p : list)
        if (p.m_name == name)
            return &p;
    return nullptr;
}

} // namespace

// Turns a kind number into the node's flag for that kind, so that callers can loop from 0 to
// TNPointKindCount - 1. A new kind needs its own case, as it would otherwise read as 0, not of
// that kind.
int tnConPointKindFlag(const TNConPointNode& node, int kind) {
    switch (kind) {
        case TNPointKind_CP:
            return node.m_cp;
        case TNPointKind_XP:
            return node.m_xp;
        case TNPointKind_RP:
            return node.m_rp;
        case TNPointKind_SP:
            return node.m_sp;
        case TNPointKind_TP:
            return node.m_tp;
        default:
            return 0;
    }
}

// ---- CsCgArray ------------------------------------------------------------------------------------------------

void CsCgArray::resize(int n) {
    if (n < 0)
        n = 0;
    // With an unchanged count the items are reused and only marked invalid. Their old names,
    // masses and centres are still there, so readers must test m_valid.
    if (n == m_count) {
        for (int i = 0; i < m_count; ++i)
            m_items[i].m_valid = false;
        return;
    }
    clear();
    if (n > 0)
        m_items = new CsCgItem[n];
    // Set last: if the allocation throws, clear() has already left a consistent empty array.
    m_count = n;
}

void CsCgArray::clear() {
    delete[] m_items;
    m_items = nullptr;
    m_count = 0;
}

// Gives back an item whether or not its values are valid. The caller has to test m_valid, as
// resolveNodesRefHash() does.
const CsCgItem* CsCgArray::find(const AIString& name) const {
    for (int i = 0; i < m_count; ++i)
        if (m_items[i].m_name == name)
            return &m_items[i];
    return nullptr;
}

// ---- records ----------------------------------------------------------------------------------------------------

void BICrossSecSketch::clear() {
    m_outlines.clear();
    m_points.clear();
    m_cgLabels.clear();
    m_topoLabels.clear();
    m_lines.clear();
}

void TNCrossSecAtStation::clear() {
    m_chains.clear();
    for (TNNamedPoint2DList& list : m_kindPoints)
        list.clear();
    m_allPoints.clear();
    m_topoPoints.clear();
}

const AiPoint2D* aiLookupPoint2D(const TTAIBinTree<AIString, AiPoint2D>& tree, const AIString& name) {
    return lookupInTree(tree, name);
}

// ---- geometry of outlines and domains ------------------------------------------------------------------------

void getAreaAndCenterOfNodeList(const TNCSNodeList& outline, double& area, AiPoint2D& center) {
    // Adds up signed triangles between a reference point and each edge; the area comes out
    // positive for either direction of travel. For the square (0,0), (2,0), (2,2), (0,2), (0,0)
    // the reference is (1,1) and each of the four edges gives 1, so the area is 4 and the centre
    // (1,1). Without nodes the area is 0 and the centre a default point.
    area = 0.0;
    const int n = outline.m_countNodes;
    if (n <= 0) {
        center = AiPoint2D();
        return;
    }
    const TNCSNodeListEntry* p = outline.m_nodes;
    // A reference point inside the outline keeps the cross products small: the mean of all but the last node
    // (an outline usually repeats its first node at the end).
    AiPoint2D m = p[0].m_pos;
    if (n > 2) {
        m = AiPoint2D();
        for (int k = 0; k < n - 1; ++k)
            m += p[k].m_pos;
        m *= 1.0 / (n - 1);
    }
    // One or two nodes enclose nothing: the area stays 0 and the first node serves as the centre.
    if (n < 3) {
        center = m;
        return;
    }
    AiPoint2D sum;
    // The modulus joins the last node to the first, so an open outline is closed here. Where the
    // first node is repeated at the end, that joining edge has no length and is skipped.
    for (int k = 0; k < n; ++k) {
        const AiPoint2D a = p[k].m_pos - m;
        const AiPoint2D b = p[(k + 1) % n].m_pos - m;
        if ((b - a).length() <= kMinSize)
            continue;
        // Half the cross product is the signed area of the triangle, and (a + b) / 3 is its centre
        // as seen from m. The 3 is left for the division after the loop.
        const double t = a.cross(b) / 2.0;
        area += t;
        sum += (a + b) * t;
    }
    // Divides by the signed area, so that for a clockwise outline the minus signs of sum and area
    // cancel; fabs() may only be applied to the area afterwards. The test keeps a vanishing area
    // out of the division.
    if (std::fabs(area) > kMinSize)
        sum *= 1.0 / (3.0 * area);
    area = std::fabs(area);
    center = sum + m;
}

// Goes from the project to the item, its material and the table row, and logs the first step that
// fails. The density is set only on success. A null project ends like an unknown material.
bool getDensityOfMat(TirNakProject* project, const AIString& matName, double& density) {
    ProjBaseItem* item = project ? project->getBaseItem(ProjBaseItem_Material, matName) : nullptr;
    if (!item) {
        aiLogMessage(TNLogLevel_Error, "getDensityOfMat !tirNakProj->getBaseItem( ProjBaseItem_Material, matName )");
        return false;
    }
    if (!item->m_biMaterial) {
        aiLogMessage(TNLogLevel_Error, "getDensityOfMat !baseItem->m_biMaterial");
        return false;
    }
    const TNParamTable& table = item->m_biMaterial->m_paramTable;
    // The density sits at a fixed row, so the table must be longer than that index before it is
    // read.
    if (table.m_countParams <= MatProb_Density) {
        aiLogMessage(TNLogLevel_Error, "getDensityOfMat biMaterial->m_paramTable.m_countParams <= MatProb_Density");
        return false;
    }
    const TNFormula& formula = table.m_params[MatProb_Density].m_formula;
    if (formula.m_state != TNParam_Ok) {
        aiLogMessage(TNLogLevel_Error, "getDensityOfMat (MatProb_Density) param->m_paramItem.m_state != TNParam_Ok");
        return false;
    }
    density = formula.m_value;
    return true;
}

// Fills cg with the whole section at index 0, named CG, and domain j at index j, named CG1, CG2
// and so on. A centre is the sum of area times density times centre, divided by the mass. Item 0
// is marked valid only after every domain has gone through.
bool calculateCenterOfGravity(TirNakProject* project, const TNOutlines& outlines, const TNDomains& domains,
                              CsCgArray& cg) {
    if (outlines.m_countNodeLists <= 0) {
        cg.clear();
        aiLogMessage(TNLogLevel_Error, "calculateCenterOfGravity outlines.m_countNodeLists <= 0");
        return false;
    }
    if (domains.m_countDomain <= 0) {
        cg.clear();
        aiLogMessage(TNLogLevel_Error, "calculateCenterOfGravity csDomains->m_countDomain <= 0");
        return false;
    }
    const int nDomains = domains.m_countDomain;
    cg.resize(nDomains + 1);
    CsCgItem& total = cg.m_items[0];
    total.m_mass = 0.0;
    total.m_area = 0.0;
    total.m_center = AiPoint2D();
    total.m_name = "CG";

    // One named material is enough to require a density for every domain, and a failed lookup then
    // ends the calculation. With none named the density is 1 and the mass equals the area.
    bool anyMaterial = false;
    for (int j = 0; j < nDomains; ++j)
        anyMaterial = anyMaterial || !domains.m_domains[j]->m_matName.isBlank();
    if (!anyMaterial)
        aiLogMessage(TNLogLevel_Warning, "No material defined, using dummy value '1' to calculate center of gravity");

    AiPoint2D totalSum;
    for (int j = 1; j <= nDomains; ++j) {
        const TNCSCsDomain& domain = *domains.m_domains[j - 1];
        double density = 1.0;
        if (anyMaterial && !getDensityOfMat(project, domain.m_matName, density)) {
            aiLogMessage(TNLogLevel_Error, "calculateCenterOfGravity !getDensityOfMat(%s)", domain.m_matName.text());
            return false;
        }
        CsCgItem& item = cg.m_items[j];
        item.m_name = "CG";
        item.m_name.appendFormat("%d", j);
        item.m_mass = 0.0;
        item.m_area = 0.0;
        AiPoint2D sum;
        for (int k = 0; k < domain.m_outlineCount; ++k) {
            const TNCSDomainItem& ref = domain.m_items[k];
            // Domains refer to outlines by index, so an index the outlines do not have ends the
            // calculation before the list is read.
            if (ref.m_olIndex < 0 || ref.m_olIndex >= outlines.m_countNodeLists) {
                aiLogMessage(TNLogLevel_Error,
                             "calculateCenterOfGravity olIndex < 0 || olIndex >= outlines.m_countNodeLists");
                return false;
            }
            double a = 0.0;
            AiPoint2D c;
            getAreaAndCenterOfNodeList(*outlines.m_nodeLists[ref.m_olIndex], a, c);
            // The area arrives without a sign, so this flag alone decides what is subtracted. With
            // density 1, an outline of area 16 at x = 2 less a cut-out of area 4 at x = 1 gives
            // mass 12 and x = (32 - 4) / 12, about 2.33.
            if (ref.m_isCutOut)
                a = -a;
            item.m_area += a;
            sum += c * (a * density);
            item.m_mass += a * density;
        }
        total.m_mass += item.m_mass;
        total.m_area += item.m_area;
        // Sums of mass times centre are added, not the centres themselves: domains of mass 2 at x
        // = 0 and mass 6 at x = 4 give x = 24 / 8 = 3.
        totalSum += sum;
        // The sign counts in this test, so a domain whose cut-outs outweigh its outlines fails
        // just like one without outlines. It also guards the division below.
        if (item.m_mass < kMinSize) {
            aiLogMessage(TNLogLevel_Error, "calculateCenterOfGravity cgItem.m_mass < 1.0E-10, domain %d", j);
            return false;
        }
        item.m_center = sum * (1.0 / item.m_mass);
        item.m_valid = true;
    }
    if (total.m_mass < kMinSize) {
        aiLogMessage(TNLogLevel_Error, "calculateCenterOfGravity csMass < 1.0E-10");
        return false;
    }
    total.m_center = totalSum * (1.0 / total.m_mass);
    total.m_valid = true;
    // For a section of one domain a reference must therefore say #CG, since #CG1 meets an invalid
    // item.
    if (nDomains == 1)
        cg.m_items[1].m_valid = false; // the one domain is the whole section
    return true;
}

// Turns references such as #CG into positions. What the node holds so far is an offset: (0, 0.5)
// with the centre at (1, 2) becomes (1, 2.5). The centre is added in place, so a second run over
// the same nodes would add it again. Nodes without the hash are left alone.
bool resolveNodesRefHash(TNConPoints& points, const CsCgArray& cg) {
    bool ok = true;
    for (int i = 0; i < points.m_countNodes; ++i) {
        TNConPointNode& node = points.m_nodes[i];
        if (!tnStartsWithHash(node.m_refName))
            continue;
        AIString name(node.m_refName);
        name.cutLeft(1);
        const CsCgItem* item = cg.find(name);
        if (item && item->m_valid) {
            node.m_pos += item->m_center;
            continue;
        }
        // The loop goes on after a miss, so that every name not found is logged; such a node keeps
        // its offset.
        aiLogMessage(TNLogLevel_Info, "resolveNodesRefHash: unable to find %s ", node.m_refName.text());
        ok = false;
    }
    return ok;
}

// ---- BICrossSec -------------------------------------------------------------------------------------------------

BICrossSec::BICrossSec() {}

BICrossSec::~BICrossSec() {}

// Copies the tables, points, outlines, domains and topology nodes, but not the parameter trees,
// centres of gravity, sketch or station copies, so resolveCrossSec() has to run on the target. The
// result is not the object but whether its topology nodes are valid, also when assigned to itself.
bool BICrossSec::operator=(const BICrossSec& other) {
    if (this != &other) {
        m_defParams = other.m_defParams;
        m_locParams = other.m_locParams;
        m_csContPoints = other.m_csContPoints;
        m_csOutlines = other.m_csOutlines;
        m_csDomains = other.m_csDomains;
        m_topoNodes = other.m_topoNodes;
    }
    return m_topoNodes.m_valid != 0;
}

// A missing child leaves its member as it was, so an object already in use keeps that part.
// Parameter trees and centres of gravity are not read and need resolveCrossSec() afterwards.
void BICrossSec::openFromXml(const AIXmlDomTag* element) {
    if (!element)
        return;
    if (const AIXmlDomTag* child = element->findChildTag("TNDefaultParamTable", nullptr))
        m_defParams.openFromXml(child);
    if (const AIXmlDomTag* child = element->findChildTag("TNParamTable", nullptr))
        m_locParams.openFromXml(child);
    if (const AIXmlDomTag* child = element->findChildTag("TNConPoints", nullptr))
        m_csContPoints.openFromXml(child);
    if (const AIXmlDomTag* child = element->findChildTag("TNOutlines", nullptr))
        m_csOutlines.openFromXml(child);
    if (const AIXmlDomTag* child = element->findChildTag("TNDomains", nullptr))
        m_csDomains.openFromXml(child);
    if (const AIXmlDomTag* child = element->findChildTag("TNTopoNode", nullptr))
        m_topoNodes.openFromXml(child);
}

// Writes all six children each time. The tag names must stay the same as in openFromXml(), which
// would otherwise pass over them.
void BICrossSec::saveToXml(AIXmlDomTag* element) const {
    if (!element)
        return;
    m_defParams.saveToXml(element->addChildTag("TNDefaultParamTable", nullptr));
    m_locParams.saveToXml(element->addChildTag("TNParamTable", nullptr));
    m_csContPoints.saveToXml(element->addChildTag("TNConPoints", nullptr));
    m_csOutlines.saveToXml(element->addChildTag("TNOutlines", nullptr));
    m_csDomains.saveToXml(element->addChildTag("TNDomains", nullptr));
    m_topoNodes.saveToXml(element->addChildTag("TNTopoNode", nullptr));
}

// Resolves in layers, the default parameters against those of the project and the local ones
// against the defaults, and gathers the names used in m_dependRef. Returns 0 on success, else 1
// with the trees concerned marked invalid.
int BICrossSec::resolveParamTrees(TirNakProject* project) {
    if (!project || !project->m_paramTrees.m_validParamValueTree) {
        aiLogMessage(TNLogLevel_Error, "BICrossSec::resolveCrossSec !projParamTrees->m_validParamValueTree");
        m_defParamTree.m_validParamValueTree = false;
        m_locParamTree.m_validParamValueTree = false;
        return 1;
    }
    TNNameSet* used = m_dependRef.getParamNameSet();
    // The local table builds on the default tree, so a failure here marks both trees invalid and
    // the local table is not tried.
    if (tnResolveLocalParams(m_defParams, m_defParamTree, project->m_paramTrees, nullptr, used) != 0) {
        m_defParamTree.m_validParamValueTree = false;
        aiLogMessage(TNLogLevel_Error, "BICrossSec::resolveCrossSec !m_defParamTree.m_validParamValueTree");
        m_locParamTree.m_validParamValueTree = false;
        return 1;
    }
    if (tnResolveLocalParams(m_locParams, m_locParamTree, m_defParamTree, nullptr, used) != 0) {
        aiLogMessage(TNLogLevel_Error, "BICrossSec::resolveCrossSec !m_locParamTree.m_validParamValueTree");
        m_locParamTree.m_validParamValueTree = false;
        return 1;
    }
    return 0;
}

// Gives each topology node the position of the point it names and returns the number of errors. A
// blank name counts as an error, as does an unknown or invalid point. The reset comes first so
// that a node not found does not keep the position of an earlier run.
int BICrossSec::resolveTopology() {
    int errors = 0;
    m_topoNodes.resetPositions();
    for (TopoNodeItem& item : m_topoNodes.m_items) {
        const TNConPointNode* node = item.m_name.isBlank() ? nullptr : findNode(m_csContPoints, item.m_name);
        if (node && node->m_valid) {
            item.m_pos = node->m_pos;
            item.m_state = 0;
            continue;
        }
        aiLogMessage(TNLogLevel_Error, "BICrossSec::resolveCrossSec !resolveTopoNode named '%s'", item.m_name.text());
        ++errors;
    }
    // checkFaces() stands first so that it runs even when names were missing. The 1 below is
    // returned only if every name was found but the nodes make up none of the combinations in the
    // message.
    if (m_topoNodes.checkFaces() || errors > 0)
        return errors;
    aiLogMessage(TNLogLevel_Error, "BICrossSec::resolveCrossSec resolveTopoNode (f1+f2 or c+f1 or c+f2)");
    return 1;
}

// Returns the number of errors. Only failing parameters stop it at once; the later steps go on
// after an error, so one run logs more than the first. Their order is fixed: points place the
// outlines, outlines and materials give the centres, these move the hash points, and the topology
// nodes take the final positions.
int BICrossSec::resolveCrossSec(TirNakProject* project) {
    // The names are collected anew below. Without this, parameters and materials no longer used
    // would stay as dependencies.
    m_dependRef.clearAll();
    if (resolveParamTrees(project) != 0)
        return 1;
    int errors = m_csContPoints.resolveNodes(&m_locParamTree, nullptr, m_dependRef.getParamNameSet());
    if (errors > 0)
        aiLogMessage(TNLogLevel_Error, "BICrossSec::resolveCrossSec m_csContPoints.resolveNodes caused %d errors",
                     errors);
    const int outlineErrors = m_csOutlines.resolveNodes(m_csContPoints.m_posTree, nullptr);
    if (outlineErrors > 0) {
        aiLogMessage(TNLogLevel_Error, "BICrossSec::resolveCrossSec m_csOutlines.resolveNodes caused %d errors",
                     outlineErrors);
        errors += outlineErrors;
    }
    if (m_csDomains.m_countDomain > 0) {
        // Recorded before the calculation, so the dependence on a material is known even if its
        // density cannot be found.
        for (int j = 0; j < m_csDomains.m_countDomain; ++j)
            m_dependRef.addItemName(m_csDomains.m_domains[j]->m_matName);
        if (!calculateCenterOfGravity(project, m_csOutlines, m_csDomains, m_cg)) {
            aiLogMessage(TNLogLevel_Error, "BICrossSec::resolveCrossSec unable to resolve center of gravity");
            ++errors;
        }
    } else {
        // Centres of an earlier run must go when there are no domains left, or a hash reference
        // would still find them.
        m_cg.clear();
    }
    if (!resolveNodesRefHash(m_csContPoints, m_cg)) {
        aiLogMessage(TNLogLevel_Error, "BICrossSec::resolveCrossSec !resolveNodesRefHash");
        ++errors;
    }
    return errors + resolveTopology();
}

// Computes nothing but reads the marks left by the last resolve. The centres of gravity are not
// part of the test.
bool BICrossSec::isResolved() const {
    for (int i = 0; i < m_csOutlines.m_countNodeLists; ++i)
        if (m_csOutlines.m_nodeLists[i]->m_invalid)
            return false;
    if (m_csContPoints.m_formulasUnresolved)
        return false;
    for (int i = 0; i < m_csContPoints.m_countNodes; ++i)
        if (!m_csContPoints.m_nodes[i].m_valid)
            return false;
    return m_topoNodes.m_valid != 0;
}

// Replaces the old sketch with one drawn from the current members, so it has to be called again
// after each resolveCrossSec().
void BICrossSec::buildSketch() {
    m_sketch.clear();
    for (int i = 0; i < m_csContPoints.m_countNodes; ++i) {
        const TNConPointNode& node = m_csContPoints.m_nodes[i];
        BICrossSecSketchPoint* p = m_sketch.m_points.appendNew();
        p->m_pos = node.m_pos;
        p->m_name = node.m_name;
        for (int k = 0; k < TNPointKindCount; ++k)
            p->m_kind[k] = tnConPointKindFlag(node, k);
    }
    for (int i = 0; i < m_csContPoints.m_countLines; ++i) {
        const TNCSAuxLine& line = m_csContPoints.m_lines[i];
        BICrossSecSketchLine* l = m_sketch.m_lines.appendNew();
        l->m_name = line.m_nameLine;
        l->m_p0 = line.p0();
        l->m_p1 = line.p1();
    }
    for (int i = 0; i < m_csOutlines.m_countNodeLists; ++i) {
        const TNCSNodeList& outline = *m_csOutlines.m_nodeLists[i];
        // A single node makes no line, so such an outline is left out of the sketch.
        if (outline.m_countNodes <= 1)
            continue;
        AiPoint2DList points;
        for (int k = 0; k < outline.m_countNodes; ++k)
            points.append(outline.m_nodes[k].m_pos);
        m_sketch.m_outlines.appendChain2D(points);
    }
    // With one domain only CG is labelled, with two domains CG, CG1 and CG2.
    for (int i = 0; i < m_cg.m_count; ++i)
        if (m_cg.m_items[i].m_valid)
            m_sketch.m_cgLabels.append(AiNamedPoint2D(m_cg.m_items[i].m_center, m_cg.m_items[i].m_name));
    // The label shows the type of the topology node, not the name of the point it refers to.
    for (const TopoNodeItem& item : m_topoNodes.m_items)
        m_sketch.m_topoLabels.append(AiNamedPoint2D(item.m_pos, item.m_typeName));
}

// Prints the input tables and points first and then the computed centres and topology. Without
// settings the tables are given a null format; the computed figures use %lg in either case.
void BICrossSec::buildReport(AiReport* report, const TNProjSetting* settings) const {
    if (!report)
        return;
    const TNNumberFormat* format = settings ? &settings->m_reportFormat : nullptr;
    report->appendIndentedText(2, "Sol dependend parameters Input");
    m_defParams.buildReport(report, format);
    report->appendIndentedText(2, "Local parameters Input");
    m_locParams.buildReport(report, format);
    report->appendIndentedText(2, "Cross section Input");
    m_csContPoints.buildReportTable(report, format);
    for (int i = 0; i < m_cg.m_count; ++i) {
        const CsCgItem& item = m_cg.m_items[i];
        if (!item.m_valid)
            continue;
        // Item 0 is the whole section and gets no number, so the headings agree with the names
        // used in hash references.
        AIString heading("CG");
        if (i > 0)
            heading.appendFormat("%d", i);
        report->appendIndentedText(2, heading);
        AIString line;
        line.appendFormat("Mass %lg [kg/m]", item.m_mass);
        report->appendText(line);
        // appendFormat() adds to what is there, so the line has to be emptied before each further
        // text.
        line.clear();
        line.appendFormat("Area %lg [m2]", item.m_area);
        report->appendText(line);
        line.clear();
        line.appendFormat("Center of grav. xy (%lg,%lg)", item.m_center.x, item.m_center.y);
        report->appendText(line);
    }
    AiPoint2D center;
    AiPoint2D surface[2];
    const bool hasCenter = m_topoNodes.getCenter(center);
    const bool hasSurface = m_topoNodes.getSurfacePositions(surface);
    // The heading is written only if at least one of the two kinds of position follows it.
    if (!hasCenter && !hasSurface)
        return;
    report->appendIndentedText(2, "Topology information");
    AIString line;
    if (hasCenter) {
        line.appendFormat("Center xy (%lg,%lg)", center.x, center.y);
        report->appendText(line);
    }
    if (hasSurface) {
        line.clear();
        line.appendFormat("Surface pos1 xy (%lg,%lg)", surface[0].x, surface[0].y);
        report->appendText(line);
        line.clear();
        line.appendFormat("Surface pos2 xy (%lg,%lg)", surface[1].x, surface[1].y);
        report->appendText(line);
    }
}

// ---- at a station -------------------------------------------------------------------------------------------

int BICrossSec::buildParamTreesAtStation(TirNakProject* project, const TNValueTree* stationValues) {
    // Resolves parameters and points once more for one station, on the copies ending in Sta, so
    // the section's own tables and points stay as they are. The copies are members and each call
    // overwrites them. Returns 0 when all is resolved.
    if (!project || !project->m_paramTrees.m_validParamValueTree) {
        aiLogMessage(TNLogLevel_Error, "BICrossSec::buildParamTreesAtStation !projParamTrees->m_validParamValueTree");
        return 1;
    }
    m_defParamsSta = m_defParams;
    // Each row has to be calculated anew for the station, so none may keep the state of the
    // earlier resolve. This must come before the loop, which marks the rows it fills as Ok.
    m_defParamsSta.setAllStates(TNParam_MissVarInFormula);
    m_defParamTreeSta.copyFrom(project->m_paramTrees);
    // A station value takes the place of the formula of the same name and also enters the tree,
    // where other formulas find it: with h = 2.4 at the station a row h / 2 becomes 1.2. Rows
    // without a value, or with one that is not a number, keep their formula. Without station
    // values the loop does not run.
    for (int i = 0; i < m_defParamsSta.m_countParams && stationValues; ++i) {
        TNParam& row = m_defParamsSta.m_params[i];
        const AiValue* value = lookupInTree(*stationValues, row.m_name);
        double number = 0.0;
        if (!value || !value->getDouble(number))
            continue;
        row.m_formula.m_value = number;
        row.m_formula.m_state = TNParam_Ok;
        AiValue entry;
        entry.setFloat(number);
        // The tree already holds the project's parameters, so a name that clashes is refused here
        // instead of one value hiding the other.
        if (!m_defParamTreeSta.insertItem(row.m_name, entry)) {
            aiLogMessage(TNLogLevel_Error, "BICrossSec::buildParamTreesAtStation ambigous axisParam %s",
                         row.m_name.text());
            return 1;
        }
    }
    if (m_defParamsSta.resolveFormulasRecursive(&m_defParamTreeSta, nullptr, false, nullptr) != 0) {
        aiLogMessage(TNLogLevel_Error, "BICrossSec::buildParamTreesAtStation error resolving default params!");
        m_defParamTreeSta.m_validParamValueTree = false;
        return 1;
    }
    m_defParamTreeSta.m_validParamValueTree = true;
    m_locParamsSta = m_locParams;
    // No name set is passed, so building a station leaves the dependencies gathered by
    // resolveCrossSec() alone.
    if (tnResolveLocalParams(m_locParamsSta, m_locParamTreeSta, m_defParamTreeSta, nullptr, nullptr) != 0) {
        aiLogMessage(TNLogLevel_Error, "BICrossSec::buildParamTreesAtStation !m_locParamTreeSta.m_validParamValueTree");
        return 1;
    }
    m_csContPointsSta = m_csContPoints;
    const int errors = m_csContPointsSta.resolveNodes(&m_locParamTreeSta, nullptr, nullptr);
    if (errors > 0)
        aiLogMessage(TNLogLevel_Error,
                     "BICrossSec::buildCrossSecAtStation m_csContPointsSta.resolveNodes resolved with errors!");
    return errors;
}

// Builds the section as it is at one station and appends it to out, which is not emptied here.
// Errors in parameters, points or outlines end it before anything is appended; later ones are
// counted while the rest is still filled in.
int BICrossSec::buildCrossSecAtStation(TNCrossSecAtStation& out, TirNakProject* project,
                                       const TNValueTree* stationValues) {
    int errors = buildParamTreesAtStation(project, stationValues);
    if (errors != 0)
        return errors;
    m_csOutlinesSta = m_csOutlines;
    errors = m_csOutlinesSta.resolveNodes(m_csContPointsSta.m_posTree, nullptr);
    if (errors > 0) {
        aiLogMessage(TNLogLevel_Error,
                     "BICrossSec::buildCrossSecAtStation m_csContPointsSta.resolve resolved with errors!");
        return errors;
    }
    for (int i = 0; i < m_csOutlinesSta.m_countNodeLists; ++i) {
        const TNCSNodeList& outline = *m_csOutlinesSta.m_nodeLists[i];
        if (outline.m_countNodes <= 1)
            continue;
        AiPoint2DList points;
        for (int k = 0; k < outline.m_countNodes; ++k)
            points.append(outline.m_nodes[k].m_pos);
        out.m_chains.appendChain2D(points);
    }
    // A local array, so that m_cg keeps the centres of the section itself. Without domains it
    // stays empty, and any hash point then counts as an error below.
    CsCgArray cg;
    if (m_csDomains.m_countDomain > 0 && calculateCenterOfGravity(project, m_csOutlinesSta, m_csDomains, cg))
        for (int i = 0; i < cg.m_count; ++i)
            if (cg.m_items[i].m_valid)
                out.m_cgPoints.append(AiNamedPoint2D(cg.m_items[i].m_center, cg.m_items[i].m_name));
    // Has to come before the points are copied out, because it still moves the hash points.
    if (!resolveNodesRefHash(m_csContPointsSta, cg))
        ++errors;
    for (int i = 0; i < m_csContPointsSta.m_countNodes; ++i) {
        const TNConPointNode& node = m_csContPointsSta.m_nodes[i];
        // A point of several kinds goes into several lists, one without a kind only into
        // m_allPoints, where the topology nodes are looked up below.
        const AiNamedPoint2D point(node.m_pos, node.m_name);
        for (int k = 0; k < TNPointKindCount; ++k)
            if (tnConPointKindFlag(node, k))
                out.m_kindPoints[k].append(point);
        out.m_allPoints.append(point);
    }
    // Works on a copy, so that the positions and states in m_topoNodes stay those of the last
    // resolveCrossSec().
    TNTopoNode topo(m_topoNodes);
    topo.resetPositions();
    for (TopoNodeItem& item : topo.m_items) {
        const AiNamedPoint2D* p = item.m_name.isBlank() ? nullptr : findNamed(out.m_allPoints, item.m_name);
        if (p) {
            item.m_pos = *p;
            item.m_state = 0;
        } else {
            ++errors;
        }
    }
    // Counted on top of the names not found, whereas resolveTopology() adds nothing for the faces
    // once a name is missing.
    if (!topo.checkFaces())
        ++errors;
    // Every node goes out, also one not found, which then carries the position left by the reset.
    for (const TopoNodeItem& item : topo.m_items)
        out.m_topoPoints.append(AiNamedPoint2D(item.m_pos, item.m_typeName));
    return errors;
}

// Gives the height of one named point at a station. It stops after the points and builds no
// outlines or centres, but overwrites the Sta copies all the same. The result z is set only when 0
// is returned.
int BICrossSec::getZOfXPoint(double& z, TirNakProject* project, const AIString& name,
                             const TNValueTree* stationValues) {
    if (buildParamTreesAtStation(project, stationValues) != 0)
        return 1;
    const TNConPointNode* node = findNode(m_csContPointsSta, name);
    if (!node) {
        aiLogMessage(TNLogLevel_Error, "BICrossSec::buildParamTreesAtStation did not find pos named '%s'", name.text());
        return 1;
    }
    // The section lies in a plane with x and y, and its y is what callers get as z.
    z = node->m_pos.y;
    return 0;
}
