// The axis elements of a project file: an elevation, a 3D polygon, secondary axes and station-dependent
// parameters read from the children of the first element, resolved against a small value tree, queried at a few
// stations, reported, drawn and written back: no crash, leak or hang, and what was written once reads and
// writes again to the same text.
#include "ai_report.h"
#include "ai_stringlist.h"
#include "ai_xmldom.h"
#include "ai_xmlwrite.h"
#include "axis/axis_sketch2d.h"
#include "axis/biaxis_paramlist.h"
#include "axis/biaxis_polygon.h"
#include "axis/biaxis_shearplan.h"
#include "axis/biaxis_sidelist.h"
#include "axis/biaxis_stationdata.h"
#include "fuzz_tn_util.h"
#include "model/tn_log.h"
#include "model/tn_projsetting.h"

#include <cstdint>
#include <cstring>
#include <string>

namespace {

using fuzztn::check;
using fuzztn::firstElement;
using fuzztn::parseLines;

// Formulas read from the input can only find a, w and h in this tree, so a name outside these
// three takes the path for unknown names.
void fillValues(TNValueTree& values) {
    values.insertItem("a", AiValue(AiValue_Float, 2.5, 0));
    values.insertItem("w", AiValue(AiValue_Float, 12, 0));
    values.insertItem("h", AiValue(AiValue_Float, 100, 0));
}

// The axis parts of one reading, with the station data they point at.
struct AxisParts {
    // Each part gets the address of this object's own stations. A memberwise copy of AxisParts
    // would leave its parts pointing at the station data of the source, so build a new object and
    // read into it instead.
    AxisParts() : shear(&stations), polygon(&stations), sides(&stations), params(&stations) {}

    // Reads whichever children match; false when a number attribute was no number.
    bool read(const AIXmlDomTag* element) {
        try {
            for (const AIXmlDomTag* c = element->firstChild; c; c = c->nextSibling) {
                if (c->m_type != AIXML_DOM_TAG_NODE)
                    continue;
                if (c->name == "BIAxisShearPlan")
                    shear.openFromXml(c);
                else if (c->name == "BIAxisSideList")
                    sides.openFromXml(c);
                else if (c->name == "BIAxisParamList")
                    params.openFromXml(c);
                else if (c->name == "BIAxisStationPos")
                    stations.m_stationPositions.openFromXml(c);
            }
            // The polygon is looked up from the whole axis element after the loop, not matched by
            // child name like the other four. It stays inside the try because its number
            // attributes can throw as well.
            polygon.openFromXml(BIAxisPolygon::findInAxisElement(element));
        } catch (const AIStringException&) {
            // The exception ends the reading midway, so earlier children are already taken over.
            // After false the parts are half filled and must not be used further.
            return false;
        }
        return true;
    }

    // Writes the five elements in a fixed order whatever the input held or left out. They hang
    // below one BIAxis element, which firstElement finds when the text is parsed again.
    std::string write() const {
        AIXmlDomTag root;
        AIXmlDomTag* axis = root.addChildTag("BIAxis", nullptr);
        shear.saveToXml(axis->addChildTag("BIAxisShearPlan", nullptr));
        polygon.saveToXml(axis->addChildTag("BIAxisPolygon", nullptr));
        sides.saveToXml(axis->addChildTag("BIAxisSideList", nullptr));
        params.saveToXml(axis->addChildTag("BIAxisParamList", nullptr));
        stations.m_stationPositions.saveToXml(axis->addChildTag("BIAxisStationPos", nullptr));
        return fuzztn::writeXml(&root);
    }

    // Declared before the four parts because members are constructed in this order and destroyed
    // in reverse: the station data exists before a part receives its address and outlives them
    // all.
    BIAxisStationData stations;
    BIAxisShearPlan shear;
    BIAxisPolygon polygon;
    BIAxisSideList sides;
    BIAxisParamList params;
};

// Resolves first, then queries, draws and reports, since the later steps work on what the
// resolving left in the parts. Options are derived from the input size, so a given input repeats
// the same run. With size 7, m_basisOnInput is 1, m_stationByPlanView is (7 / 2) % 2 = 1, the
// tolerance is 1e6 and the number format gets 7 and 1.
void exercise(AxisParts& parts, const uint8_t* data, size_t size) {
    TNValueTree values;
    fillValues(values);
    AIStringList log;
    TNNameSet used;
    TNProjSetting setting;
    setting.m_basisOnInput = size % 2;
    setting.m_basis[2] = 10;

    TNValueTree positions;
    parts.stations.m_stationPositions.resolveToValueTree(&positions, &values, &log, &used);
    // A size divisible by 3 passes no log, so resolving has to cope with a null one.
    parts.params.resolve(&values, size % 3 ? &log : nullptr, &used);
    TNValueTree stationTree(values);
    parts.params.buildParamValueTreeWithStaPos(&stationTree, 0.0, 0);
    // Formulas come before geometry here and for the polygon below, because the geometry is built
    // from the resolved numbers.
    parts.shear.resolveFormulas(&values, &log, &used);
    parts.shear.resolveGeometry(&setting);
    parts.polygon.m_stationByPlanView = (size / 2) % 2;
    parts.polygon.resolveFormulas(&values, &log, &used);
    parts.polygon.resolveGeometry(&setting);
    parts.sides.resolve(&values, &stationTree, &log, &used);

    // Covers stations before the start, at zero, on both sides of 100 and far beyond. The last
    // slot is replaced by the final eight input bytes, which can form any double, NaN and infinity
    // included; shorter inputs keep 0 there.
    double stations[] = {-1e3, -1, 0, 0.5, 10, 99.9, 100, 250, 1e3, 1e6, 0};
    if (size >= 8) {
        double fromInput;
        std::memcpy(&fromInput, data + size - 8, 8);
        stations[10] = fromInput;
    }
    for (double s : stations) {
        double grade = 0;
        parts.shear.getHeightAtStation(s, &grade);
        AiPoint3D dir;
        parts.polygon.getPositionAtStation(s, &dir, false);
        parts.polygon.getPositionAtStation(s, nullptr, true);
        parts.polygon.getSystemAtStation(s);
        for (int i = 0; i < parts.sides.m_count; ++i) {
            double slope = 0;
            parts.sides.m_items[i]->m_sidePlan.getOffsetAtStation(s, &slope);
            parts.sides.m_items[i]->m_elevOffset.getHeightAtStation(s, &grade);
        }
        for (int i = 0; i < parts.params.m_count; ++i)
            parts.params.m_items[i]->getValueAtStation(s);
        TNValueTree tree;
        parts.params.makeStationParamValueTree(&tree, s);
        parts.params.buildParamValueTreeWithStaPos(&stationTree, s, 1);
    }
    // Starts as an inverted, empty range, so that the first station met lies below lo and above
    // hi.
    double lo = 1e60, hi = -1e60;
    parts.polygon.extendStationRange(lo, hi);

    // Zero and a negative tolerance are deliberate: size 5 picks 0.0 and size 6 picks -1.0. The
    // limit of 1001 points per chain checked below has to hold for these too.
    const double tolerances[] = {0.001, 0.0, -1.0, 1e6};
    const double tolerance = tolerances[size % 4];
    AxisSketch2D sketch;
    parts.shear.buildSketch2D(&sketch, tolerance);
    parts.polygon.buildSketchPlan2D(&sketch, tolerance);
    parts.polygon.buildSketchElevation2D(&sketch, tolerance);
    for (int i = 0; i < parts.sides.m_count; ++i)
        parts.sides.m_items[i]->m_sidePlan.buildSketch2D(&sketch, tolerance);
    for (int i = 0; i < parts.params.m_count; ++i)
        parts.params.m_items[i]->buildTNO2D(&sketch);
    for (const AiPointChain& chain : sketch.m_polylines)
        check(chain.count() >= 2 && chain.count() <= 1001);

    AiReport report;
    TNNumberFormat format(static_cast<int>(size % 8), static_cast<int>(size % 3));
    parts.shear.buildReport(&report, &format, "Height");
    parts.polygon.buildReportInput(&report, &format);
    parts.polygon.buildReportPoints(&report, &format);
    parts.sides.buildReport(&report, &format);
    parts.params.buildReport(&report, &format);
    AIStringList lines;
    report.toTextLines(&lines);
}

} // namespace

// Nothing is checked when the document has no element or a number attribute is unreadable.
// Otherwise the parts are written only after exercise, so resolving and drawing must not leave
// them in a state that cannot be written and read.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Static because the log keeps the address of the sink after this call returns.
    static fuzztn::QuietLog sink;
    aiSetLogSink(&sink);

    AIXmlDomTag* document = parseLines(reinterpret_cast<const char*>(data), size);
    const AIXmlDomTag* element = firstElement(document);
    if (element) {
        AxisParts parts;
        if (parts.read(element)) {
            exercise(parts, data, size);
            // What was written once reads back and writes the same text again.
            const std::string first = parts.write();
            AIXmlDomTag* again = parseLines(first.data(), first.size());
            AxisParts second;
            check(again && second.read(firstElement(again)));
            // The strict comparison is between this second text and the third. The first one may
            // still differ from it, as reading can normalise what the input brought.
            const std::string text = second.write();
            AIXmlDomTag* third = parseLines(text.data(), text.size());
            AxisParts last;
            check(third && last.read(firstElement(third)));
            check(last.write() == text);
            // The trees go before second and last are destroyed, so the parts must not keep
            // pointers into the XML they were read from.
            delete third;
            delete again;
        }
    }
    delete document;
    return 0;
}
