// Cell texts of lumVar's point tables read into metres: the input is split at TAB into the X, Y and Z texts, read
// in metres and in millimetres. A coordinate is always finite, a text that reads as a number reads the same way
// after being written with 8 decimals, and the millimetre reading is the metre one scaled.
#include "model/cy_gridvec3core.h"
#include "model/cy_settings.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void check(bool ok) {
    if (!ok)
        std::abort();
}

bool finite(const AiPoint3D& p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    std::string texts[3];
    size_t start = 0;
    for (int i = 0; i < 3 && start <= input.size(); ++i) {
        const size_t tab = i < 2 ? input.find('\t', start) : std::string::npos;
        texts[i] = input.substr(start, tab == std::string::npos ? std::string::npos : tab - start);
        start = tab == std::string::npos ? input.size() + 1 : tab + 1;
    }
    CYSettings metres;
    metres.NumberOfDigits = 8;
    CYSettings millimetres = metres;
    millimetres.TypeOfUnits = CYUnits_Millimetres;

    AiPoint3D m, mm;
    const bool numbers = cyReadVec3Texts(texts[0].c_str(), texts[1].c_str(), texts[2].c_str(), metres, m);
    check(cyReadVec3Texts(texts[0].c_str(), texts[1].c_str(), texts[2].c_str(), millimetres, mm) == numbers);
    check(finite(m) && finite(mm));
    check(mm.x == m.x * 0.001 && mm.y == m.y * 0.001 && mm.z == m.z * 0.001);
    if (numbers) {
        AIString x, y, z;
        cyFormatVec3(m, metres, x, y, z);
        AiPoint3D again;
        check(cyReadVec3Texts(x.text(), y.text(), z.text(), metres, again));
    }
    return 0;
}
