#include "ai_glraster.h"

#include "ai_checkedint.h"

#include <algorithm>
#include <cmath>

namespace {

// Steps smaller than this draw nothing: the canvases treat them as unset.
const double kMinStep = 1e-8;

// k range of the main values; false when there is none or it is too long.
bool indexRange(double lo, double hi, double step, double minSpacing, double tolerance, double& first, double& last) {
    if (!std::isfinite(lo) || !std::isfinite(hi) || !std::isfinite(step) || !std::isfinite(tolerance))
        return false;
    step = std::fabs(step);
    if (step < kMinStep || step < minSpacing)
        return false;
    if (lo > hi)
        std::swap(lo, hi);
    first = std::ceil((lo - tolerance) / step);
    last = std::floor((hi + tolerance) / step);
    return first <= last && last - first < kAiRasterMaxLines;
}

} // namespace

double aiNiceStep(double x) {
    if (!(x >= 1e-8))
        return x;
    const double a = std::pow(10.0, std::floor(std::log10(x)));
    const double m = x / a;
    if (m < 1.3)
        return a;
    if (m < 1.8)
        return 1.25 * a;
    if (m < 2.3)
        return 2.0 * a;
    if (m < 5.0)
        return 2.5 * a;
    return 5.0 * a;
}

std::vector<double> aiRasterValues(double lo, double hi, double step, double minSpacing, double tolerance) {
    std::vector<double> values;
    double first = 0, last = 0;
    if (!indexRange(lo, hi, step, minSpacing, tolerance, first, last))
        return values;
    step = std::fabs(step);
    // Counted, not stepped: far from 0, k + 1 may equal k.
    const int count = aiClampToInt(last - first, 0, kAiRasterMaxLines) + 1;
    values.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        values.push_back((first + i) * step + 0.0); // + 0.0: -0 (k from ceil of a small negative) labels as 0
    return values;
}

std::vector<double> aiSubRasterValues(double lo, double hi, double step, int subSteps, bool inclusive,
                                      double minSpacing, double tolerance) {
    std::vector<double> values;
    if (subSteps < 2)
        return values;
    if (!std::isfinite(lo) || !std::isfinite(hi) || !std::isfinite(step) || !std::isfinite(tolerance))
        return values;
    step = std::fabs(step);
    if (step < kMinStep || step / subSteps < minSpacing)
        return values;
    if (lo > hi)
        std::swap(lo, hi);
    // One interval before the first main value: its sub-lines may lie in the range.
    const double first = std::ceil((lo - tolerance) / step) - 1.0;
    const double last = std::floor((hi + tolerance) / step);
    const double count = (last - first + 1.0) * (subSteps - 1);
    if (!(count <= kAiRasterMaxLines))
        return values;
    const int intervals = aiClampToInt(last - first, 0, kAiRasterMaxLines) + 1;
    for (int i = 0; i < intervals; ++i)
        for (int j = 1; j < subSteps; ++j) {
            const double v = (first + i + double(j) / subSteps) * step;
            if (inclusive ? (v >= lo && v <= hi) : (v > lo && v < hi))
                values.push_back(v + 0.0);
        }
    return values;
}
