// The plan view of a project file: both descriptions read from the first element, resolved against a small value
// tree in both modes, queried at a few plan lengths, reported, drawn and written back: no crash, leak or hang,
// and what was written once reads and writes again to the same text.
#include "ai_report.h"
#include "ai_stringlist.h"
#include "ai_xmldom.h"
#include "ai_xmlwrite.h"
#include "axis/axis_plandrawdata.h"
#include "axis/biaxis_planview.h"
#include "axis/biaxis_stationdata.h"
#include "fuzz_tn_util.h"
#include "model/tn_log.h"
#include "model/tn_projsetting.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

namespace {

using fuzztn::check;

void fillValues(TNValueTree& values) {
    values.insertItem("a", AiValue(AiValue_Float, 2.5, 0));
    values.insertItem("w", AiValue(AiValue_Float, 120, 0));
    values.insertItem("R", AiValue(AiValue_Float, 350, 0));
    values.insertItem("PP1_AxSinusApproxSize", AiValue(AiValue_Float, 64, 0));
}

std::string writeView(const BIAxisPlanView& view) {
    AIXmlDomTag root;
    view.writeXml(root.addChildTag("BIAxisPlanView", nullptr));
    return fuzztn::writeXml(&root);
}

AIXmlDomTag* parseLines(const std::string& text) {
    return fuzztn::parseLines(text.data(), text.size());
}

bool readView(BIAxisPlanView& view, const AIXmlDomTag* element) {
    try {
        view.readXml(element);
    } catch (const AIStringException&) {
        return false;
    }
    return true;
}

void exercise(BIAxisPlanView& view, BIAxisStationData& stations, int mode) {
    view.m_mode = mode;
    TNValueTree values;
    fillValues(values);
    TNProjSetting settings;
    AIStringList log;
    TNNameSet used;
    view.resolveFormulas(&values, &log, &used);
    const int errors = view.resolveGeometry(settings, "fuzz");
    check(errors >= 0);
    const double length = stations.m_planLength;
    const double at[] = {-10.0, 0.0, length / 3.0, length * 0.77, length, length + 10.0};
    for (double l : at) {
        AiPoint2D t, k;
        AiPoint2D p = view.evalAtLength(l, &t, &k);
        // a valid plan of finite input answers finite positions with unit tangents
        if (errors == 0 && std::isfinite(length) && std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(t.x))
            check(t.length() == 0.0 || std::fabs(t.length() - 1.0) < 1e-6);
    }
    AiReport report;
    view.buildAiPrintingAxisInputPlan(&report, &settings.m_reportFormat);
    view.buildAiPrintingAxisElementsPlan(&report, settings);
    AxisPlanDrawData data;
    check(view.buildDrawData(&data, 0.05) == 0);
    for (const AiPointChain& chain : data.m_polylines)
        check(chain.count() >= 1 && chain.count() <= 1001);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzztn::QuietLog sink;
    TNLogSink* previous = aiSetLogSink(&sink);
    const std::string input(reinterpret_cast<const char*>(data), size);
    std::unique_ptr<AIXmlDomTag> doc(parseLines(input));
    if (doc && doc->firstChild) {
        BIAxisStationData stations;
        BIAxisPlanView view(&stations);
        if (readView(view, doc->firstChild)) {
            const std::string first = writeView(view);
            exercise(view, stations, BIAxisPlanMode_Knees);
            exercise(view, stations, BIAxisPlanMode_Elems);
            // the resolution changes no input: the same text again, and once more after reading it back
            check(writeView(view) == first);
            std::unique_ptr<AIXmlDomTag> again(parseLines(first));
            check(again && again->firstChild);
            BIAxisStationData stations2;
            BIAxisPlanView back(&stations2);
            check(readView(back, again->firstChild));
            check(writeView(back) == first);
        }
    }
    aiSetLogSink(previous);
    return 0;
}
