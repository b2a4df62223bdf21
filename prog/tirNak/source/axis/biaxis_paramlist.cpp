/*
 * Turns node formulas into piecewise curves over the station and hands the curve values on to
 * other formulas. Data runs from XML text through resolve, which evaluates the nodes and derives
 * polynomial coefficients for the interval ending at each, to getValueAtStation and the graph,
 * which read the stored results. Loaded or changed formulas therefore need a resolve before values
 * or value trees reflect them. The list resolves its parameters in order, rejects repeated names
 * and enters the values into a tree, while saving and reporting work on the node formulas
 * directly.
 */
#include "axis/biaxis_paramlist.h"

#include "ai_report.h"
#include "ai_stringlist.h"
#include "ai_xmldom.h"
#include "axis/axis_reporttable.h"
#include "axis/axis_sketch2d.h"
#include "axis/axis_util.h"
#include "axis/biaxis_stationdata.h"
#include "model/tn_log.h"

#include <cmath>

namespace {

// Loading and saving share both tags, so a changed tag would leave the parameters or nodes of
// existing XML unread.
const char* const kParamTag = "AxStaParam";
const char* const kNodeTag = "AxStaParamNode";

} // namespace

// These names are also the stored values of the XML attribute Form. Renaming one makes files saved
// under the old name read back as Line.
const char* tnStaParamFormName(int form) {
    switch (form) {
        case AxStaParamForm_Line:
            return "Line";
        case AxStaParamForm_Step:
            return "Step";
        case AxStaParamForm_Parab:
            return "Parab";
        case AxStaParamForm_Cubic:
            return "Cubic";
        case AxStaParamForm_ParEnd:
            return "ParEnd";
        default:
            return "unknown";
    }
}

const char* tnStaParamColumnName(int column) {
    switch (column) {
        case 0:
            return "Station";
        case 1:
            return "Value";
        default:
            return "unknown";
    }
}

// Tries the name of each form in turn, so the switch in tnStaParamFormName serves both directions.
// A new form needs a case there and a higher AxStaParamForm_Count, or its name is read as Line.
int tnStaParamFormFromName(const char* name) {
    for (int form = 0; form < AxStaParamForm_Count; ++form)
        if (isEqualText(name, tnStaParamFormName(form), 5000))
            return form;
    return AxStaParamForm_Line;
}

// ---- one parameter -------------------------------------------------------------------------------------------

AxStaParam::AxStaParam(BIAxisStationData* stationData) : m_valid(false), m_stationData(stationData) {}

// The station data pointer is not taken over: the target stays tied to its own axis.
AxStaParam& AxStaParam::operator=(const AxStaParam& other) {
    if (this == &other)
        return *this;
    m_name = other.m_name;
    // Sizing comes before copying, so that both node arrays have the same length.
    setCountNodes(other.m_countNodes);
    copyNodes(other);
    return *this;
}

void AxStaParam::setCountNodes(int n) {
    if (n == m_countNodes)
        return;
    // The coefficients live in the nodes and go with them. With the flag cleared,
    // getValueAtStation answers 0 until the next resolve.
    m_valid = false;
    reallocNodes(n);
}

// Works in two passes: the first evaluates the formulas and checks the station order, the second
// derives the curve coefficients. They can't be merged, because a Cubic looks one node ahead and
// needs that node's values. The second pass also runs after errors, but m_valid then keeps its
// results from being used.
int AxStaParam::resolve(TNValueTree* values, AIStringList* log, TNNameSet* usedNames) {
    m_valid = false;
    TNResolveCount count;
    int falling = 0;
    double last = -1e10;
    AIString owner("AxStaParam '");
    owner.append(m_name);
    owner.append("'");
    for (int i = 0; i < m_countNodes; ++i) {
        AxStaParamNode& node = m_nodes[i];
        count.add(
            node.m_station.resolve(values, log, aiNodeFormulaPrefix(owner.text(), i, "Station").text(), usedNames));
        count.add(node.m_value.resolve(values, log, aiNodeFormulaPrefix(owner.text(), i, "Value").text(), usedNames));
        // A station without a value can't be compared. Skipping it leaves last alone, so the next
        // good station is checked against the last good one.
        if (node.m_station.m_state != TNParam_Ok)
            continue;
        const double s = node.m_station.m_value;
        // Equal stations pass, which permits a jump in value. After a fall, last keeps the higher
        // station: 0, 50, 30, 40 counts two falls, since 30 and 40 both lie below 50.
        if (last > s) {
            // A falling station leaves intervals that no station reaches and curves fitted backwards: the
            // parameter is not valid.
            ++falling;
            if (log) {
                AIString line;
                line.appendFormat("Invalid station sequence last %lg to current %lg", last, s);
                log->append(line, -1);
            } else {
                aiLogMessage(TNLogLevel_Error,
                             "Error: AxStaParam::resolve '%s' Invalid station sequence last %lg to current %lg",
                             m_name.text(), last, s);
            }
        } else {
            last = s;
        }
    }
    // Two formulas with a missing variable and one falling station give 2 * 2 + 1 = 5.
    const int result = 2 * count.m_missing + falling;
    m_valid = result == 0;
    // No interval ends at the first node, but its end slope is read: a Parab or Cubic at the
    // second node takes this 0 as its start slope and so begins horizontally.
    if (m_countNodes > 0) {
        AxStaParamNode& first = m_nodes[0];
        first.m_k1 = first.m_slopeEnd = first.m_k2 = first.m_kTop = 0.0;
    }
    for (int i = 1; i < m_countNodes; ++i) {
        AxStaParamNode& node = m_nodes[i];
        const AxStaParamNode& before = m_nodes[i - 1];
        const double dS = node.m_station.m_value - before.m_station.m_value;
        const double dV = node.m_value.m_value - before.m_value.m_value;
        switch (node.m_form) {
            // Over a zero interval the slope becomes dV itself. No station lies inside such an
            // interval, yet the end slope still passes to a following Parab or Cubic.
            case AxStaParamForm_Line: {
                // Only a zero interval is replaced: a negative one keeps its sign.
                const double m = dV / (std::fabs(dS) < 1e-20 ? 1.0 : dS);
                node.m_k1 = m;
                node.m_slopeEnd = m;
                break;
            }
            case AxStaParamForm_Step:
                node.m_k1 = 0.0;
                node.m_slopeEnd = 0.0;
                break;
            // Start slope and end value fix the parabola. From slope 0 with dS = 10 and dV = 5,
            // m_kTop is 5 / 100 = 0.05 and the end slope 2 * 0.05 * 10 = 1.
            case AxStaParamForm_Parab: {
                node.m_k1 = before.m_slopeEnd;
                double q = dS * dS;
                if (q < 1e-20)
                    q = 1.0;
                node.m_kTop = (dV - node.m_k1 * dS) / q;
                node.m_slopeEnd = 2.0 * node.m_kTop * dS + node.m_k1;
                break;
            }
            // Solved from the end backwards, so the previous slope plays no part and a kink may
            // arise at the start. With dS = 10 and dV = 5, m_kTop is -0.05 and m_k1 is 1; at the
            // end 1 * 10 - 0.05 * 100 gives 5 again.
            case AxStaParamForm_ParEnd: {
                node.m_slopeEnd = 0.0;
                double q = dS * dS;
                if (q < 1e-20)
                    q = 1.0;
                node.m_kTop = -dV / q;
                node.m_k1 = -2.0 * node.m_kTop * dS;
                break;
            }
            case AxStaParamForm_Cubic: {
                node.m_slopeEnd = 0.0;
                node.m_k1 = before.m_slopeEnd;
                // The end slope is chosen to suit the next interval. Its coefficients don't exist
                // yet, as the loop runs forwards, so the slope is worked out from the next node's
                // values. At the last node, or before a Step, it stays 0.
                if (i < m_countNodes - 1) {
                    const AxStaParamNode& next = m_nodes[i + 1];
                    const double dSn = next.m_station.m_value - node.m_station.m_value;
                    const double dVn = next.m_value.m_value - node.m_value.m_value;
                    switch (next.m_form) {
                        case AxStaParamForm_Line:
                        case AxStaParamForm_Parab:
                            node.m_slopeEnd = dVn / std::fmax(dSn, 1e-10);
                            break;
                        case AxStaParamForm_Cubic:
                            // Twice the mean slope across both intervals, less the start slope.
                            // For nodes (0, 0), (10, 2), (20, 10) and start slope 0 this is 2 * 10
                            // / 20 - 0 = 1.
                            node.m_slopeEnd = 2.0 * (next.m_value.m_value - before.m_value.m_value) /
                                                  std::fmax(next.m_station.m_value - before.m_station.m_value, 1e-10) -
                                              node.m_k1;
                            break;
                        case AxStaParamForm_ParEnd:
                            // Equals the start slope the ParEnd case will compute for the next
                            // node, 2 * dV / dS, so the two curves meet without a kink.
                            node.m_slopeEnd = 2.0 * dVn / std::fmax(dSn, 1e-10);
                            break;
                        default:
                            break;
                    }
                }
                // The lower bound keeps the divisions by h squared and h cubed finite when two
                // stations coincide.
                const double h = std::fmax(dS, 1e-10);
                const double g = node.m_slopeEnd;
                // The cubic that meets both end values and both end slopes. With h = 10, dV = 5
                // and both slopes 0, m_kTop is -0.01 and m_k2 is 0.15, and 0.15 * 100 - 0.01 *
                // 1000 gives 5 at the end.
                node.m_kTop = (node.m_k1 * h - 2.0 * dV + h * g) / (h * h * h);
                node.m_k2 = (3.0 * dV - 2.0 * node.m_k1 * h - h * g) / (h * h);
                break;
            }
            default:
                break;
        }
    }
    return result;
}

// Looks for the first interval that ends beyond x and evaluates its polynomial in t, the distance
// from the interval's start.
double AxStaParam::getValueAtStation(double x) const {
    const int n = m_countNodes;
    if (!m_valid || n <= 0)
        return 0.0;
    if (n == 1 || x < m_nodes[0].m_station.m_value)
        return m_nodes[0].m_value.m_value;
    if (x > m_nodes[n - 1].m_station.m_value)
        return m_nodes[n - 1].m_value.m_value;
    for (int i = 1; i < n; ++i) {
        const AxStaParamNode& node = m_nodes[i];
        // The comparison is strict, so a node's own station belongs to the interval after it. A
        // Step from 3 to 7 at station 50 yields 3 just before 50 and 7 at 50, and of several nodes
        // at one station the last one counts.
        if (!(x < node.m_station.m_value))
            continue;
        const double v0 = m_nodes[i - 1].m_value.m_value;
        const double t = x - m_nodes[i - 1].m_station.m_value;
        switch (node.m_form) {
            case AxStaParamForm_Line:
                return v0 + node.m_k1 * t;
            case AxStaParamForm_Step:
                return v0;
            case AxStaParamForm_Parab:
            case AxStaParamForm_ParEnd:
                return v0 + node.m_k1 * t + node.m_kTop * t * t;
            case AxStaParamForm_Cubic:
                return v0 + node.m_k1 * t + node.m_k2 * t * t + node.m_kTop * t * t * t;
            default:
                break; // the search goes on with the next interval
        }
    }
    // Reached when x is exactly the last station, which no interval claims.
    return m_nodes[n - 1].m_value.m_value;
}

void AxStaParam::openFromXml(const AIXmlDomTag* element) {
    m_valid = false;
    if (!element) {
        // The name is kept here; only the nodes go.
        setCountNodes(0);
        return;
    }
    m_name = element->getAttribute("Name");
    setCountNodes(aiReadChildCount(element, "CountNodes", kNodeTag));
    readNodeTags(element, kNodeTag, [](const AIXmlDomTag& child, AxStaParamNode& node) {
        // With an unchanged count the old nodes are still in place, so each is reset first;
        // otherwise old values and coefficients would remain beside the new texts.
        node = AxStaParamNode();
        node.m_form = tnStaParamFormFromName(child.getAttribute("Form"));
        node.m_station.m_text = child.getAttribute("Station");
        node.m_value.m_text = child.getAttribute("Value");
    });
}

// Writes the formula texts, not the evaluated numbers, so a parameter that can't be resolved is
// saved in full. Coefficients are left out because resolve derives them again.
void AxStaParam::saveToXml(AIXmlDomTag* element) const {
    if (!element)
        return;
    element->addAttribute("CountNodes", m_countNodes);
    element->addAttribute("Name", m_name.text());
    writeNodeTags(element, kNodeTag, [](AIXmlDomTag& child, const AxStaParamNode& node) {
        child.addAttribute("Form", tnStaParamFormName(node.m_form));
        child.addAttribute("Station", node.m_station.m_text.text());
        child.addAttribute("Value", node.m_value.m_text.text());
    });
}

int AxStaParam::buildTNO2D(AxisSketch2D* sketch) const {
    if (!m_valid) {
        aiLogMessage(TNLogLevel_Warning, "AxStaParam::buildTNO2D item %s", m_name.text());
        return 1;
    }
    if (!sketch)
        return 1;
    for (int i = 1; i < m_countNodes; ++i) {
        const AxStaParamNode& node = m_nodes[i];
        const double s0 = m_nodes[i - 1].m_station.m_value, v0 = m_nodes[i - 1].m_value.m_value;
        const double s1 = node.m_station.m_value, v1 = node.m_value.m_value;
        switch (node.m_form) {
            case AxStaParamForm_Line:
                sketch->addStraight(AiPoint2D(s0, v0), AiPoint2D(s1, v1));
                break;
            // Drawn as a level line and a riser at the node's station, where the new value takes
            // over.
            case AxStaParamForm_Step:
                sketch->addStraight(AiPoint2D(s0, v0), AiPoint2D(s1, v0));
                sketch->addStraight(AiPoint2D(s1, v0), AiPoint2D(s1, v1));
                break;
            case AxStaParamForm_Parab:
            case AxStaParamForm_ParEnd:
            case AxStaParamForm_Cubic: {
                AiPoint2D points[20];
                const bool cubic = node.m_form == AxStaParamForm_Cubic;
                for (int j = 0; j < 20; ++j) {
                    // Twenty points make 19 equal pieces, with both interval ends included: j = 0
                    // gives s0 and j = 19 gives s1.
                    const double t = (s1 - s0) * j / 19.0;
                    // The same polynomials as in getValueAtStation. A change to the coefficients
                    // must reach both places, or the graph departs from the values used.
                    const double v = cubic ? v0 + node.m_k1 * t + node.m_k2 * t * t + node.m_kTop * t * t * t
                                           : v0 + node.m_k1 * t + node.m_kTop * t * t;
                    points[j].set(s0 + t, v);
                }
                sketch->addPolyline(points, 20);
                break;
            }
            default:
                break;
        }
    }
    sketch->addStationPoints(m_stationData, [this](double s) { return AiPoint2D(s, getValueAtStation(s)); });
    return 0;
}

// ---- list ----------------------------------------------------------------------------------------------------

int BIAxisParamList::resolve(TNValueTree* values, AIStringList* log, TNNameSet* usedNames) {
    int total = 0;
    for (int i = 0; i < m_count; ++i) {
        AxStaParam& param = *m_items[i];
        int result = param.resolve(values, log, usedNames);
        // A second parameter of one name could not enter the value trees at a station: formulas would
        // silently see the first one's values.
        for (int j = 0; j < i; ++j) {
            // Only earlier items are compared, so the first bearer of a name stays valid. The
            // break limits the charge to one error per parameter: three equal names add 2 to the
            // total.
            if (m_items[j]->m_name == param.m_name) {
                param.m_valid = false;
                ++result;
                if (log) {
                    AIString line;
                    line.appendFormat("Duplicate station parameter name '%s'", param.m_name.text());
                    log->append(line, -1);
                } else {
                    aiLogMessage(TNLogLevel_Error,
                                 "Error: BIAxisParamList::resolve duplicate station parameter name '%s'",
                                 param.m_name.text());
                }
                break;
            }
        }
        if (log) {
            AIString line;
            line.appendFormat("item %d/%d resolved with %d errors", i + 1, m_count, result);
            log->append(line, -1);
        }
        total += result;
    }
    return total;
}

// A parameter that is not valid still enters, with the value 0, so formulas find its name.
bool BIAxisParamList::makeStationParamValueTree(TNValueTree* tree, double station) const {
    if (!tree)
        return false;
    tree->clear();
    bool ok = true;
    for (int i = 0; i < m_count; ++i) {
        const AxStaParam& param = *m_items[i];
        if (!tree->insertItem(param.m_name, AiValue(AiValue_Float, param.getValueAtStation(station), 0))) {
            aiLogMessage(TNLogLevel_Warning,
                         "Warning: BIAxis::makeStationParamValueTree !valTree->insertItem with name '%s'",
                         param.m_name.text());
            ok = false;
        }
    }
    return ok;
}

bool BIAxisParamList::buildParamValueTreeWithStaPos(TNValueTree* tree, double station, int mode) const {
    if (!tree)
        return false;
    bool ok = true;
    // For a mode other than 0 or 1 the loop doesn't run: the tree stays as it is and the answer is
    // true.
    for (int i = 0; i < m_count && (mode == 0 || mode == 1); ++i) {
        const AxStaParam& param = *m_items[i];
        const double value = param.getValueAtStation(station);
        if (mode == 0) {
            if (!tree->insertItem(param.m_name, AiValue(AiValue_Float, value, 0))) {
                aiLogMessage(TNLogLevel_Warning,
                             "Warning: BIAxis::buildParamValueTreeWithStaPos !valTree->insertItem with name '%s'",
                             param.m_name.text());
                ok = false;
            }
            continue;
        }
        // Mode 1 overwrites the value in place, so the names must already have been entered, for
        // instance by a mode 0 call for an earlier station.
        AiValue* found = tree->getObjectByLabel(param.m_name);
        if (!found) {
            aiLogMessage(TNLogLevel_Warning,
                         "Warning: BIAxis::buildParamValueTreeWithStaPos !valTree->getObjectByLabel with name '%s'",
                         param.m_name.text());
            ok = false;
            continue;
        }
        found->setFloat(value);
    }
    return ok;
}

void BIAxisParamList::openFromXml(const AIXmlDomTag* element) {
    if (!element) {
        clear();
        return;
    }
    openCountFromXml(element, "CountStaParam", kParamTag);
    int i = 0;
    // Stops at whichever runs out first, the child tags or the items, so surplus tags can't index
    // past the list.
    for (AIXmlDomTag* child = element->findChildTag(kParamTag, nullptr); child && i < m_count;
         child = element->findChildTag(kParamTag, child), ++i)
        m_items[i]->openFromXml(child);
}

void BIAxisParamList::saveToXml(AIXmlDomTag* element) const {
    if (!element)
        return;
    saveCountToXml(element, "CountStaParam");
    // List order is kept, and it matters on reloading: it decides which of two equal names stays
    // valid.
    for (int i = 0; i < m_count; ++i)
        m_items[i]->saveToXml(element->addChildTag(kParamTag, nullptr));
}

// Adds one table per parameter with a row per node. It doesn't ask for m_valid, so parameters with
// errors are listed too.
void BIAxisParamList::buildReport(AiReport* report, const TNNumberFormat* format) const {
    if (!report || m_count <= 0)
        return;
    report->appendIndentedText(2, "Parameter Input");
    for (int i = 0; i < m_count; ++i) {
        const AxStaParam& param = *m_items[i];
        report->appendIndentedText(3, param.m_name);
        static const char* const titles[] = {"No", "Station", "Value", "Form"};
        static const int widths[] = {6, 16, 16, 10};
        static const int aligns[] = {AiReportAlign_Centre, AiReportAlign_Right, AiReportAlign_Right,
                                     AiReportAlign_Centre};
        AiReportTable& table = aiAppendReportTable(report, param.m_countNodes, 4, titles, widths, aligns);
        for (int r = 0; r < param.m_countNodes; ++r) {
            const AxStaParamNode& node = param.m_nodes[r];
            AiReportCell* row = table.m_rows[r];
            row[0].appendFormat("%d", r + 1);
            row[1].setText(node.m_station.valueText(format));
            row[2].setText(node.m_value.valueText(format));
            row[3].setText(tnStaParamFormName(node.m_form));
        }
    }
}
