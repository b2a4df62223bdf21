// hastRove's readers of sub-segment outlines and transfer precamber: a refused element leaves the state and the
// records as they were; an accepted one holds only finite numbers.
#include "fuzz_xml_util.h"
#include "model/hr_records.h"

#include <cmath>
#include <cstdint>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::unique_ptr<AIXmlDomTag> root(fuzzxml::parseLines(reinterpret_cast<const char*>(data), size));
    if (!root)
        return 0;
    HRSegState state;
    HRSubSegment kept;
    kept.StationSt = 1.0;
    state.Outlines.push_back(kept);
    bool ok = state.readSubSegments(root.get());
    fuzzxml::check(ok || state.Outlines.size() == 1);
    for (const HRSubSegment& s : state.Outlines) {
        fuzzxml::check(std::isfinite(s.StationSt) && std::isfinite(s.StationEn));
        for (const auto& b : s.Boundaries)
            for (const HROutlinePair& p : b)
                fuzzxml::check(std::isfinite(p.Start.x + p.Start.y + p.Start.z + p.End.x + p.End.y + p.End.z));
    }

    HRPreCamInfo pc[2];
    pc[0].alf = 3.0;
    pc[1].y = 4.0;
    if (!readPreCamInfoFromTransfer(root.get(), pc))
        fuzzxml::check(pc[0].alf == 3.0 && pc[1].y == 4.0 && pc[0].Vec.x == 0.0);
    for (const HRPreCamInfo& p : pc)
        fuzzxml::check(std::isfinite(p.Vec.x + p.Vec.y + p.Vec.z + p.alf + p.y + p.z));
    return 0;
}
