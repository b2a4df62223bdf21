// What the axis inputs made of a node table share (polygon, plan knees, elevation, side plan): the nodes with the
// flag of their resolved formulas and the station data, the resolution of the nodes' formulas and, for the inputs
// with a knee at every inner node, the knees and the loops that build and check them.
#ifndef TIRNAK_AXIS_AXIS_NODEINPUT_H
#define TIRNAK_AXIS_AXIS_NODEINPUT_H

#include "ai_report.h"
#include "ai_string.h"
#include "ai_xmldom.h"
#include "axis/axis_nodearray.h"
#include "axis/axis_reporttable.h"
#include "axis/axis_shearknee.h"
#include "axis/axis_sketch2d.h"
#include "axis/axis_util.h"
#include "model/ai_point2d.h"
#include "model/tn_formula.h"
#include "model/tn_log.h"
#include "model/tn_xmlcount.h"

#include <cmath>
#include <cstring>

class BIAxisStationData;

template <class Node> class AxisNodeInput : public AxisNodeArray<Node> {
public:
    // Keeps the pointer (not owned; may be null).
    explicit AxisNodeInput(BIAxisStationData* stationData) : m_validFormulas(false), m_stationData(stationData) {}

    // Another count makes max(n, 0) fresh nodes; the same count clears the nodes in place. Either way the formulas
    // are no longer valid.
    void setCountNodes(int n) {
        m_validFormulas = false;
        this->reallocOrClearNodes(n);
    }
    // Frees the nodes only; count 0, the flag cleared.
    void clearNodes() {
        this->freeNodes();
        m_validFormulas = false;
    }

    AIString m_name; // blank for an input without a name of its own (plan knees)
    bool m_validFormulas;
    BIAxisStationData* m_stationData; // not owned

protected:
    // A formula of the node: the field it is logged under, the attribute it is stored in, and whether it belongs to
    // the inner nodes only (left out at both ends when resolving).
    struct NodeFormula {
        TNFormula Node::*formula;
        const char* field;
        const char* attribute;
        bool innerOnly;
    };
    // Whether the field holds a place or a length along the axis (metres), not a parameter or an angle.
    static bool isPlaceField(const char* field) {
        for (const char* place : {"Easting", "Northing", "East", "North", "Station", "Height", "Offset"})
            if (std::strcmp(field, place) == 0)
                return true;
        return false;
    }
    // A whole number of the node (a form, a type) and its attribute.
    struct NodeNumber {
        int Node::*number;
        const char* attribute;
    };
    // What a node holds besides its name, in the order of its attributes.
    struct NodeFields {
        const NodeFormula* formulas;
        int countFormulas;
        const NodeNumber* numbers;
        int countNumbers;
    };
    template <int N> static NodeFields nodeFields(const NodeFormula (&formulas)[N]) {
        return NodeFields{formulas, N, nullptr, 0};
    }
    template <int N, int M>
    static NodeFields nodeFields(const NodeFormula (&formulas)[N], const NodeNumber (&numbers)[M]) {
        return NodeFields{formulas, N, numbers, M};
    }

    // The other input's name and nodes, formulas as resolved there; the flag is cleared. What a resolution made stays
    // until the next one.
    void copyNodesFrom(const AxisNodeInput& other) {
        if (this == &other)
            return;
        m_name = other.m_name;
        setCountNodes(other.m_countNodes);
        this->copyNodes(other);
    }
    // The formulas of every node in order, each logged as "<owner> node <i> <field>"; the counts summed. The caller
    // sets the flag from them. A place that comes to no place a bridge stands at is an error naming the node's
    // element (`nodeTag`, as the file stores it) and attribute.
    TNResolveCount resolveNodeFormulas(const char* owner, const char* nodeTag, const NodeFields& fields,
                                       TNValueTree* values, AIStringList* log, TNNameSet* usedNames) {
        m_validFormulas = false;
        TNResolveCount count;
        for (int i = 0; i < this->m_countNodes; ++i) {
            const bool inner = i > 0 && i < this->m_countNodes - 1;
            for (int f = 0; f < fields.countFormulas; ++f) {
                const NodeFormula& formula = fields.formulas[f];
                if (!inner && formula.innerOnly)
                    continue;
                TNFormula& value = this->m_nodes[i].*formula.formula;
                const AIString prefix = aiNodeFormulaPrefix(owner, i, formula.field);
                count.add(isPlaceField(formula.field)
                              ? value.resolvePlace(values, log, prefix.text(), usedNames, nodeTag, formula.attribute)
                              : value.resolve(values, log, prefix.text(), usedNames));
            }
        }
        return count;
    }
    // The formulas every node has (those of the inner nodes only aside) that did not resolve to a value.
    int countUnresolvedValues(const Node& node, const NodeFields& fields) const {
        int count = 0;
        for (int f = 0; f < fields.countFormulas; ++f)
            if (!fields.formulas[f].innerOnly && (node.*fields.formulas[f].formula).m_state != TNParam_Ok)
                ++count;
        return count;
    }
    // As resolveNodeFormulas; twice the number of formulas that miss a variable, the flag set when that is 0.
    int resolveNodeFormulasByMissing(const char* owner, const char* nodeTag, const NodeFields& fields,
                                     TNValueTree* values, AIStringList* log, TNNameSet* usedNames) {
        const int result = 2 * resolveNodeFormulas(owner, nodeTag, fields, values, log, usedNames).m_missing;
        m_validFormulas = result == 0;
        return result;
    }
    // The input's name and nodes as readNodes reads them; no nodes without an element.
    void openNamedNodes(const AIXmlDomTag* element, const char* tag, const NodeFields& fields) {
        if (element)
            readNodes(*element, tag, &m_name, fields);
        else
            setCountNodes(0);
    }
    // As writeNodes writes them, with the input's name; nothing without an element.
    void saveNamedNodes(AIXmlDomTag* element, const char* tag, const NodeFields& fields) const {
        if (element)
            writeNodes(*element, tag, &m_name, fields);
    }
    // The count ("CountNodes", held to the children of the tag present), the input's name when asked for ("Name")
    // and the nodes, one child each: its name, formula texts and numbers. The formulas are no longer valid. A place
    // given as a plain number beyond kAiMaxFileCoordinate throws AIStringException naming node and attribute.
    void readNodes(const AIXmlDomTag& element, const char* tag, AIString* name, const NodeFields& fields) {
        if (name)
            *name = element.getAttribute("Name");
        setCountNodes(aiReadChildCount(&element, "CountNodes", tag));
        this->readNodeTags(&element, tag, [&fields](const AIXmlDomTag& child, Node& node) {
            node.m_name = child.getAttribute("Name");
            for (int f = 0; f < fields.countFormulas; ++f) {
                const NodeFormula& formula = fields.formulas[f];
                if (isPlaceField(formula.field))
                    child.checkCoordinateText(formula.attribute);
                (node.*formula.formula).m_text = child.getAttribute(formula.attribute);
            }
            for (int n = 0; n < fields.countNumbers; ++n)
                child.getAttribute(node.*fields.numbers[n].number, fields.numbers[n].attribute);
        });
    }
    // As readNodes reads them; a blank name is left out.
    void writeNodes(AIXmlDomTag& element, const char* tag, const AIString* name, const NodeFields& fields) const {
        element.addAttribute("CountNodes", this->m_countNodes);
        if (name && !name->isBlank())
            element.addAttribute("Name", name->text());
        this->writeNodeTags(&element, tag, [&fields](AIXmlDomTag& child, const Node& node) {
            if (!node.m_name.isBlank())
                child.addAttribute("Name", node.m_name.text());
            for (int f = 0; f < fields.countFormulas; ++f)
                child.addAttribute(fields.formulas[f].attribute, (node.*fields.formulas[f].formula).m_text.text());
            for (int n = 0; n < fields.countNumbers; ++n)
                child.addAttribute(fields.numbers[n].attribute, node.*fields.numbers[n].number);
        });
    }
};

// An input with a knee at every inner node: knee k belongs to node k + 1.
template <class Node, class Knee> class AxisKneeInput : public AxisNodeInput<Node> {
public:
    explicit AxisKneeInput(BIAxisStationData* stationData)
        : AxisNodeInput<Node>(stationData), m_countKnees(0), m_knees(nullptr) {}
    ~AxisKneeInput() { aiFreeItems(m_knees, m_countKnees); }
    AxisKneeInput(const AxisKneeInput&) = delete;
    AxisKneeInput& operator=(const AxisKneeInput&) = delete;

    int m_countKnees;
    Knee* m_knees;

protected:
    using typename AxisNodeInput<Node>::NodeFormula;
    using typename AxisNodeInput<Node>::NodeFields;

    // The fields of an elevation's or a side plan's node: the formulas, then its curve's "Form" and "Param".
    template <int N> static NodeFields curveNodeFields(const NodeFormula (&formulas)[N]) {
        static const typename AxisNodeInput<Node>::NodeNumber numbers[] = {{&Node::m_form, "Form"},
                                                                           {&Node::m_param, "Param"}};
        return NodeFields{formulas, N, numbers, 2};
    }

    // No nodes and no knees; the flag is cleared.
    void clearNodesAndKnees() {
        this->clearNodes();
        aiFreeItems(m_knees, m_countKnees);
    }
    // A knee per inner node, made anew or reset.
    void resizeKnees() {
        aiResizeOrResetItems(m_knees, m_countKnees, this->m_countNodes > 2 ? this->m_countNodes - 2 : 0);
    }
    // The vertical curves of an elevation or a side plan: knee k from the points k to k + 2 (one point per node) and
    // the P, form and param of node k + 1. The error count; a knee whose P did not resolve counts one.
    int buildCurveKnees(const AiPoint2D* points) {
        resizeKnees();
        int errors = 0;
        for (int k = 0; k < m_countKnees; ++k) {
            Knee& knee = m_knees[k];
            const Node& node = this->m_nodes[k + 1];
            knee.m_state = AxisShearKneeState_Unresolved;
            if (node.m_p.m_state != TNParam_Ok) {
                ++errors;
                continue;
            }
            errors += knee.buildKnee(points + k, node.m_p.m_value, node.m_form, node.m_param);
        }
        return errors;
    }
    // The node table of an elevation or a side plan: No, the values of the formulas every node has (titled by
    // `titles`), then Form, Param (named by paramName) and P, the last three " - " at the first and the last node.
    void appendCurveNodeTable(AiReport* report, const TNNumberFormat* format, const char* const* titles,
                              const NodeFields& fields, const char* (*paramName)(int)) const {
        const int kMaxColumns = 8;
        const char* captions[kMaxColumns] = {"No"};
        int widths[kMaxColumns] = {6};
        int aligns[kMaxColumns] = {AiReportAlign_Centre};
        TNFormula Node::*values[kMaxColumns] = {};
        int columns = 1;
        for (int f = 0; f < fields.countFormulas && columns < kMaxColumns - 3; ++f) {
            if (fields.formulas[f].innerOnly)
                continue;
            values[columns] = fields.formulas[f].formula;
            captions[columns] = titles[columns - 1];
            widths[columns] = 16;
            aligns[columns++] = AiReportAlign_Right;
        }
        const int curve = columns;
        const char* const curveCaptions[] = {"Form", "Param", "P"};
        const int curveWidths[] = {10, 16, 16};
        const int curveAligns[] = {AiReportAlign_Centre, AiReportAlign_Centre, AiReportAlign_Right};
        for (int c = 0; c < 3; ++c) {
            captions[columns] = curveCaptions[c];
            widths[columns] = curveWidths[c];
            aligns[columns++] = curveAligns[c];
        }
        const int n = this->m_countNodes;
        AiReportTable& table = aiAppendReportTable(report, n, columns, captions, widths, aligns);
        for (int r = 0; r < n; ++r) {
            const Node& node = this->m_nodes[r];
            AiReportCell* row = table.m_rows[r];
            row[0].appendFormat("%d", r + 1);
            for (int c = 1; c < curve; ++c)
                row[c].setText((node.*values[c]).valueText(format));
            if (r == 0 || r == n - 1) {
                for (int c = curve; c < columns; ++c)
                    row[c].setText(" - ");
                continue;
            }
            row[curve].setText(tnVertCurveFormName(node.m_form));
            row[curve + 1].setText(paramName(node.m_param));
            row[curve + 2].setText(node.m_p.valueText(format));
        }
    }
    // The drawing of an elevation or a side plan through points (one per node): node points and names, each regular
    // curve as a polyline of points pointOnKnee(knee, j, steps) for j = 0..steps with its ends and centre, the
    // straights between, and the station marks at pointAtStation(station).
    template <class PointOnKnee, class PointAtStation>
    void sketchCurveKnees(AxisSketch2D* sketch, const AiPoint2D* points, double tolerance, PointOnKnee pointOnKnee,
                          PointAtStation pointAtStation) const {
        const int n = this->m_countNodes;
        sketch->m_points.setCount2D(n, false);
        sketch->m_labels.clear();
        for (int i = 0; i < n; ++i)
            sketch->setNodePoint(i, points[i], this->m_nodes[i].m_name);
        AiPoint2D prev = points[0];
        for (int k = 0; k < m_countKnees; ++k) {
            const Knee& knee = m_knees[k];
            if (knee.m_state == AxisShearKneeState_Regular) {
                const int steps = aiLimitedCount(
                    knee.m_staLength / std::sqrt(std::fmax(4.0 * tolerance * knee.m_radius, 1e-10)), 2, 1000, true);
                AiPointChain* curve = sketch->m_polylines.appendNew();
                curve->setCount2D(steps + 1, false);
                for (int j = 0; j <= steps; ++j)
                    curve->m_points2D[j] = pointOnKnee(knee, j, steps);
                sketch->m_curveStarts.append(knee.m_points[0]);
                sketch->m_curveEnds.append(knee.m_points[1]);
                sketch->addStraight(prev, knee.m_points[0]);
                if (knee.m_form != TNVertCurveForm_Parab)
                    sketch->m_arcCentres.append(knee.m_points[2]);
                prev = knee.m_points[1];
            } else if (knee.m_state == AxisShearKneeState_Reduced) {
                sketch->addStraight(prev, knee.m_points[0]);
                prev = knee.m_points[0];
            }
        }
        sketch->addStraight(prev, points[n - 1]);
        sketch->addStationPoints(this->m_stationData, pointAtStation);
    }
    // Knees that start before the previous one (or, for the first, the first point) ended along x, each logged as
    // "<owner>::resolveGeometry no ascending input of <points> in knee <k>"; their number.
    int countUnorderedKnees(const AiPoint2D& first, double limit, const char* owner, const char* points) const {
        int errors = 0;
        AiPoint2D prev = first;
        for (int k = 0; k < m_countKnees; ++k) {
            if (m_knees[k].m_points[0].x - prev.x < limit) {
                aiLogMessage(TNLogLevel_Error, "%s::resolveGeometry no ascending input of %s in knee %d", owner, points,
                             k);
                ++errors;
            }
            prev = m_knees[k].m_points[1];
        }
        return errors;
    }
};

#endif
