#include "ai_glstandin.h"

#include "ai_checkedint.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <unordered_map>
#include <utility>

int aiStandInLevel(double pixel, double finestCell, double cellPixels, int levels) {
    const double cells = cellPixels * pixel / finestCell;
    if (levels < 1 || !(cells >= 2.0))
        return -1;
    // An infinite pixel gives the coarsest level, not an index beyond it.
    return aiClampToInt(std::log2(cells), 0, levels - 1);
}

int aiStandInOctave(double pixel, double finestCell, double cellPixels, int octaves) {
    const double cells = cellPixels * pixel / finestCell;
    if (!(cells >= 0.0))
        return octaves;
    // A pixel of no size gives the finest; above the finest cell, octave 0.
    return aiClampToInt(-std::floor(std::log2(cells)), 0, octaves);
}

double aiStandInPixelSize(double length, int viewportWidth) {
    return length / std::max(1, viewportWidth);
}

int aiStandInStride(double partLength, double pixel, double gapPixels, int longest) {
    const double parts = gapPixels * pixel / partLength;
    // Parts of no length fit any number of times: the longest stride.
    if (!(partLength >= 0.0) || !(parts >= 2.0) || longest < 2)
        return 1;
    if (parts >= longest)
        return longest;
    int stride = 1;
    while (stride <= longest / 2 && parts >= 2.0 * stride)
        stride *= 2;
    return stride;
}

long long aiStandInCell(double coordinate, double cell) {
    return aiClampToInteger<long long>(std::floor(coordinate / cell), std::numeric_limits<long long>::min(),
                                       std::numeric_limits<long long>::max());
}

namespace {

void positionOf(const AiStandInArrays& arrays, std::uint32_t v, float* p) {
    std::memcpy(p, reinterpret_cast<const unsigned char*>(arrays.positions) + v * arrays.positionStride,
                3 * sizeof(float));
}

// A point or line by its colour and the cells of its ends; ordinal: where it is drawn.
struct CellKey {
    long long c[6];
    std::uint32_t rgba;
    std::uint32_t ordinal;
    bool anyColour = false; // rgba counts not
    bool same(const CellKey& o) const {
        return anyColour == o.anyColour && rgba == o.rgba && std::equal(c, c + 6, o.c);
    }
    bool operator<(const CellKey& o) const {
        if (anyColour != o.anyColour)
            return anyColour < o.anyColour;
        if (rgba != o.rgba)
            return rgba < o.rgba;
        for (int k = 0; k < 6; ++k)
            if (c[k] != o.c[k])
                return c[k] < o.c[k];
        return ordinal < o.ordinal;
    }
    std::uint64_t hash() const {
        std::uint64_t h = anyColour ? 0x9e3779b97f4a7c15ull : rgba;
        for (long long v : c) {
            h ^= static_cast<std::uint64_t>(v) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
            h *= 0xff51afd7ed558ccdull;
        }
        return h ^ (h >> 33);
    }
};

// The key of primitive i.
CellKey cellKeyOf(const AiStandInArrays& arrays, const std::uint32_t* indices, std::size_t i, int vertices, double cell,
                  double anyColourBelow, bool pointsAnyColour) {
    CellKey key;
    std::fill(key.c, key.c + 6, 0LL);
    key.ordinal = static_cast<std::uint32_t>(i);
    float p[2][3];
    for (int e = 0; e < vertices; ++e) {
        const std::uint32_t v = indices[i * vertices + e];
        positionOf(arrays, v, p[e]);
        if (e == 0)
            std::memcpy(&key.rgba, arrays.rgba + v * arrays.rgbaStride, sizeof key.rgba);
        for (int a = 0; a < 3; ++a)
            key.c[3 * e + a] = aiStandInCell(arrays.origin[a] + p[e][a], cell);
    }
    // Not a translucent line, which shows what it is drawn over, nor a longer one, whose smoothed fringe does.
    const unsigned char alpha = arrays.rgba[indices[i * vertices] * arrays.rgbaStride + 3];
    if (vertices == 2 && alpha == 255 && anyColourBelow > 0.0) {
        double d2 = 0.0;
        for (int a = 0; a < 3; ++a)
            d2 += (double(p[0][a]) - p[1][a]) * (double(p[0][a]) - p[1][a]);
        if (d2 < anyColourBelow * anyColourBelow) {
            key.rgba = 0;
            key.anyColour = true;
        }
    }
    if (vertices == 1 && alpha == 255 && pointsAnyColour) {
        key.rgba = 0;
        key.anyColour = true;
    }
    if (vertices == 2 && std::lexicographical_compare(key.c + 3, key.c + 6, key.c, key.c + 3))
        std::swap_ranges(key.c, key.c + 3, key.c + 3);
    return key;
}

} // namespace

AiStandInKeptWork::AiStandInKeptWork(std::size_t primitives, int vertices, double cell, double anyColourBelow,
                                     bool pointsAnyColour)
    : m_primitives(primitives), m_vertices(vertices), m_cell(cell), m_anyColourBelow(anyColourBelow),
      m_pointsAnyColour(pointsAnyColour) {
    if (vertices != 1 && vertices != 2) {
        m_kept.resize(primitives);
        for (std::size_t i = 0; i < primitives; ++i)
            m_kept[i] = static_cast<std::uint32_t>(i);
        m_phase = Done;
        return;
    }
    // Sorted by a hash of their keys (8 bytes each, where the key takes 64: a million lines sort and touch a fraction
    // of the memory), in buckets of a few hundred by the hash's leading bits, each sorted in its own piece. Equal keys
    // hash alike; a run of equal hashes is sorted by the whole keys.
    while (m_bucketBits < 16 && (primitives >> (m_bucketBits + 8)) > 0)
        ++m_bucketBits;
    m_hashes.reserve(primitives);
    m_bucketFrom.assign((std::size_t(1) << m_bucketBits) + 1, 0);
}

bool AiStandInKeptWork::step(const AiStandInArrays& arrays, const std::uint32_t* indices, std::size_t& budget) {
    auto bucketOf = [this](std::uint64_t hash) {
        return m_bucketBits == 0 ? std::size_t(0) : std::size_t(hash >> (64 - m_bucketBits));
    };
    auto keyOf = [&](std::size_t i) {
        return cellKeyOf(arrays, indices, i, m_vertices, m_cell, m_anyColourBelow, m_pointsAnyColour);
    };
    auto take = [&budget](std::size_t work) {
        const std::size_t done = std::min(work, budget);
        budget -= done;
        return done;
    };
    const std::size_t buckets = m_bucketFrom.size() - 1;
    while (m_phase != Done && budget > 0) {
        switch (m_phase) {
            case Hash: {
                const std::size_t to = m_next + take(m_primitives - m_next);
                for (; m_next < to; ++m_next) {
                    m_hashes.push_back(keyOf(m_next).hash());
                    ++m_bucketFrom[bucketOf(m_hashes.back()) + 1];
                }
                if (m_next == m_primitives) {
                    for (std::size_t b = 0; b < buckets; ++b)
                        m_bucketFrom[b + 1] += m_bucketFrom[b];
                    m_bucketFill.assign(m_bucketFrom.begin(), m_bucketFrom.end() - 1);
                    m_sorted.reset(new std::uint64_t[m_primitives]);
                    m_phase = Scatter;
                    m_next = 0;
                }
                break;
            }
            case Scatter: {
                // A move costs little, but touches its memory for the first time.
                const std::size_t to = m_next + take(m_primitives - m_next);
                for (; m_next < to; ++m_next)
                    m_sorted[m_bucketFill[bucketOf(m_hashes[m_next])]++] = (m_hashes[m_next] << 32) | m_next;
                if (m_next == m_primitives) {
                    m_hashes = {};
                    m_bucketFill = {};
                    m_keep.assign(m_primitives, false);
                    m_phase = Buckets;
                    m_next = 0;
                }
                break;
            }
            case Buckets: {
                std::vector<CellKey> run;
                for (; m_next < buckets && budget > 0; ++m_next) {
                    std::uint64_t* const from = m_sorted.get() + m_bucketFrom[m_next];
                    std::uint64_t* const to = m_sorted.get() + m_bucketFrom[m_next + 1];
                    take(std::size_t(to - from));
                    std::sort(from, to);
                    for (std::uint64_t* i = from; i != to;) {
                        std::uint64_t* j = i + 1;
                        while (j != to && *j >> 32 == *i >> 32)
                            ++j;
                        if (j - i == 1) {
                            m_keep[*i & 0xffffffffu] = true;
                        } else {
                            run.clear();
                            for (std::uint64_t* k = i; k != j; ++k)
                                run.push_back(keyOf(*k & 0xffffffffu));
                            std::sort(run.begin(), run.end());
                            for (std::size_t k = 0; k < run.size(); ++k)
                                if (k + 1 == run.size() || !run[k].same(run[k + 1]))
                                    m_keep[run[k].ordinal] = true;
                        }
                        i = j;
                    }
                }
                if (m_next == buckets) {
                    m_sorted.reset();
                    m_phase = Collect;
                }
                break;
            }
            case Collect:
                take(m_primitives / 8);
                for (std::size_t i = 0; i < m_primitives; ++i)
                    if (m_keep[i])
                        m_kept.push_back(static_cast<std::uint32_t>(i));
                m_keep = {};
                m_phase = Done;
                break;
            case Done:
                break;
        }
    }
    return m_phase == Done;
}

std::vector<std::uint32_t> aiStandInKept(const AiStandInArrays& arrays, const std::uint32_t* indices,
                                         std::size_t primitives, int vertices, double cell, double anyColourBelow,
                                         bool pointsAnyColour) {
    AiStandInKeptWork work(primitives, vertices, cell, anyColourBelow, pointsAnyColour);
    std::size_t budget = std::numeric_limits<std::size_t>::max();
    work.step(arrays, indices, budget);
    return work.take();
}

std::vector<std::uint32_t> aiStandInApart(const AiStandInArrays& arrays, const std::uint32_t* indices,
                                          std::size_t primitives, int vertices, double distance, double shorterThan) {
    std::vector<std::uint32_t> kept;
    if (!(distance > 0.0) || (vertices != 1 && vertices != 2)) {
        kept.resize(primitives);
        for (std::size_t i = 0; i < primitives; ++i)
            kept[i] = static_cast<std::uint32_t>(i);
        return kept;
    }
    // The ends of what stays by their cells of twice the distance: an end's neighbours within it lie in its own cell
    // or the next one on the side of the cell's middle it lies, along each axis: 8 cells. A line stays under each of
    // its ends.
    struct Cell {
        long long c[3];
        bool operator==(const Cell& o) const { return c[0] == o.c[0] && c[1] == o.c[1] && c[2] == o.c[2]; }
    };
    struct CellHash {
        std::size_t operator()(const Cell& k) const {
            std::uint64_t h = 1469598103934665603ull;
            for (long long v : k.c)
                h = (h ^ static_cast<std::uint64_t>(v)) * 1099511628211ull;
            return static_cast<std::size_t>(h ^ (h >> 29));
        }
    };
    struct End {
        double p[3];
        double other[3]; // a line's other end; a point's own place
    };
    std::unordered_multimap<Cell, End, CellHash> stayed;
    stayed.reserve(primitives * static_cast<std::size_t>(vertices));
    const double d2 = distance * distance;
    const double size = 2.0 * distance;
    auto near = [d2](const double* a, const double* b) {
        double e2 = 0.0;
        for (int k = 0; k < 3; ++k)
            e2 += (a[k] - b[k]) * (a[k] - b[k]);
        return e2 <= d2;
    };
    for (std::size_t i = primitives; i-- > 0;) {
        End ends[2];
        for (int e = 0; e < vertices; ++e) {
            float f[3];
            positionOf(arrays, indices[i * vertices + e], f);
            for (int a = 0; a < 3; ++a)
                ends[e].p[a] = arrays.origin[a] + f[a];
        }
        const End& last = ends[vertices - 1];
        std::copy(last.p, last.p + 3, ends[0].other);
        std::copy(ends[0].p, ends[0].p + 3, ends[vertices - 1].other);
        bool joins = arrays.rgba[indices[i * vertices] * arrays.rgbaStride + 3] == 255;
        if (vertices == 2) {
            double l2 = 0.0;
            for (int a = 0; a < 3; ++a)
                l2 += (ends[0].p[a] - ends[1].p[a]) * (ends[0].p[a] - ends[1].p[a]);
            // A line shorter than twice the distance may lie across the one it would join: they light other pixels.
            joins = joins && l2 < shorterThan * shorterThan && l2 >= 4.0 * d2;
        }
        Cell own;
        int side[3];
        for (int a = 0; a < 3; ++a) {
            own.c[a] = aiStandInCell(ends[0].p[a], size);
            side[a] = ends[0].p[a] / size - std::floor(ends[0].p[a] / size) < 0.5 ? -1 : 1;
        }
        bool covered = false;
        for (int k = 0; joins && !covered && k < 8; ++k) {
            Cell around = own;
            // The outermost cells, where every coordinate beyond the integers falls, have no neighbour beyond.
            for (int a = 0; a < 3; ++a)
                if (k >> a & 1 && around.c[a] != (side[a] > 0 ? std::numeric_limits<long long>::max()
                                                              : std::numeric_limits<long long>::min()))
                    around.c[a] += side[a];
            const auto range = stayed.equal_range(around);
            for (auto it = range.first; it != range.second && !covered; ++it)
                covered = near(it->second.p, ends[0].p) && near(it->second.other, ends[0].other);
        }
        if (covered)
            continue;
        kept.push_back(static_cast<std::uint32_t>(i));
        if (joins)
            for (int e = 0; e < vertices; ++e) {
                Cell cell;
                for (int a = 0; a < 3; ++a)
                    cell.c[a] = aiStandInCell(ends[e].p[a], size);
                stayed.emplace(cell, ends[e]);
            }
    }
    std::reverse(kept.begin(), kept.end());
    return kept;
}

std::size_t aiStandInShortLinesFirst(const AiStandInArrays& arrays, std::uint32_t* indices, std::size_t lines,
                                     double length) {
    std::vector<std::uint32_t> longer;
    std::size_t shortEnds = 0;
    for (std::size_t i = 0; i < lines; ++i) {
        float a[3], b[3];
        positionOf(arrays, indices[2 * i], a);
        positionOf(arrays, indices[2 * i + 1], b);
        double d2 = 0.0;
        for (int k = 0; k < 3; ++k)
            d2 += (double(a[k]) - b[k]) * (double(a[k]) - b[k]);
        if (d2 < length * length) {
            const std::uint32_t ends[2] = {indices[2 * i], indices[2 * i + 1]};
            indices[shortEnds++] = ends[0];
            indices[shortEnds++] = ends[1];
        } else {
            longer.insert(longer.end(), {indices[2 * i], indices[2 * i + 1]});
        }
    }
    std::copy(longer.begin(), longer.end(), indices + shortEnds);
    return shortEnds;
}

namespace {

// The distance (metres) of p from the line from a to b.
double distanceToLine(const float* p, const float* a, const float* b) {
    double ab[3], ap[3], ab2 = 0.0, t = 0.0;
    for (int k = 0; k < 3; ++k) {
        ab[k] = double(b[k]) - a[k];
        ap[k] = double(p[k]) - a[k];
        ab2 += ab[k] * ab[k];
        t += ab[k] * ap[k];
    }
    t = ab2 > 0.0 ? std::min(1.0, std::max(0.0, t / ab2)) : 0.0;
    double d2 = 0.0;
    for (int k = 0; k < 3; ++k)
        d2 += (ap[k] - t * ab[k]) * (ap[k] - t * ab[k]);
    return std::sqrt(d2);
}

double length(const float* a, const float* b) {
    double d2 = 0.0;
    for (int k = 0; k < 3; ++k)
        d2 += (double(b[k]) - a[k]) * (double(b[k]) - a[k]);
    return std::sqrt(d2);
}

// A vertex shared by more lines than this joins none of them: a hub, not the middle of an edge.
constexpr std::size_t kMostLinesAtAJoint = 16;
// A joined line passes over at most this many vertices: the check of each added piece stays short.
constexpr std::size_t kMostJoinedPieces = 64;

} // namespace

std::size_t aiStandInJoinLines(const AiStandInArrays& arrays, std::uint32_t* indices, std::size_t lines,
                               double tolerance) {
    AiStandInJoinWork work(lines, tolerance);
    std::size_t budget = std::numeric_limits<std::size_t>::max();
    work.step(arrays, indices, budget);
    return work.joinedEnds();
}

namespace {

constexpr std::uint32_t kNoEnd = ~0u;

std::uint32_t colourOf(const AiStandInArrays& arrays, std::uint32_t v) {
    std::uint32_t rgba;
    std::memcpy(&rgba, arrays.rgba + v * arrays.rgbaStride, sizeof rgba);
    return rgba;
}

// A check of a vertex against a joined line costs about this fraction of a primitive's thinning.
constexpr std::size_t kChecksPerPrimitive = 8;

} // namespace

AiStandInJoinWork::AiStandInJoinWork(std::size_t lines, double tolerance)
    : m_lines(lines), m_tolerance(tolerance), m_joinedEnds(2 * lines) {
    if (lines < 2 || !(tolerance >= 0.0))
        m_phase = Done;
}

std::size_t AiStandInJoinWork::walk(const AiStandInArrays& arrays, const std::uint32_t* indices, std::size_t line,
                                    std::uint32_t in) {
    std::size_t checks = 0;
    std::uint32_t start = indices[2 * line + in];
    std::uint32_t at = indices[2 * line + (in ^ 1u)];
    std::size_t last = line;
    m_passed.clear();
    m_walked[line] = true;
    for (std::uint32_t next = m_link[2 * line + (in ^ 1u)]; next != kNoEnd && !m_walked[next / 2];) {
        const std::size_t piece = next / 2;
        const std::uint32_t far = indices[next ^ 1u];
        float ps[3], pf[3], pp[3];
        positionOf(arrays, start, ps);
        positionOf(arrays, far, pf);
        bool straight = m_passed.size() < kMostJoinedPieces;
        m_passed.push_back(at);
        for (std::size_t k = 0; straight && k < m_passed.size(); ++k) {
            positionOf(arrays, m_passed[k], pp);
            straight = distanceToLine(pp, ps, pf) <= m_tolerance;
            ++checks;
        }
        if (!straight) {
            m_joined.push_back(Joined{start, at, last});
            start = at;
            m_passed.clear();
            last = piece;
        }
        m_walked[piece] = true;
        last = std::max(last, piece);
        at = far;
        next = m_link[next ^ 1u];
    }
    m_joined.push_back(Joined{start, at, last});
    return checks;
}

bool AiStandInJoinWork::step(const AiStandInArrays& arrays, std::uint32_t* indices, std::size_t& budget) {
    auto spend = [&budget](std::size_t work) { budget -= std::min(work, budget); };
    while (m_phase != Done && budget > 0) {
        switch (m_phase) {
            case Ends: {
                // The ends of every line by their vertex: end e of line i is 2 i + e.
                m_ends.resize(2 * m_lines);
                for (std::size_t e = 0; e < 2 * m_lines; ++e)
                    m_ends[e] = {indices[e], static_cast<std::uint32_t>(e)};
                std::sort(m_ends.begin(), m_ends.end());
                m_link.assign(2 * m_lines, kNoEnd);
                spend(m_lines);
                m_phase = Pairs;
                m_next = 0;
                break;
            }
            case Pairs: {
                // Of the ends that meet at a vertex, the pairs of the straightest continuations, linked: link[end] is
                // the end of the line that continues this one there.
                struct Pair {
                    double deviation;
                    std::uint32_t a, b;
                };
                std::vector<Pair> pairs;
                while (m_next < m_ends.size() && budget > 0) {
                    const std::size_t from = m_next;
                    std::size_t to = from;
                    while (to < m_ends.size() && m_ends[to].first == m_ends[from].first)
                        ++to;
                    m_next = to;
                    spend(to - from);
                    const std::uint32_t v = m_ends[from].first;
                    if (to - from < 2 || to - from > kMostLinesAtAJoint)
                        continue;
                    pairs.clear();
                    float pv[3], pa[3], pb[3];
                    positionOf(arrays, v, pv);
                    for (std::size_t i = from; i < to; ++i)
                        for (std::size_t j = i + 1; j < to; ++j) {
                            const std::uint32_t a = m_ends[i].second, b = m_ends[j].second;
                            const std::uint32_t oa = indices[a ^ 1u], ob = indices[b ^ 1u];
                            if (a / 2 == b / 2 || oa == v || ob == v || colourOf(arrays, oa) != colourOf(arrays, v) ||
                                colourOf(arrays, ob) != colourOf(arrays, v))
                                continue;
                            positionOf(arrays, oa, pa);
                            positionOf(arrays, ob, pb);
                            // A line that turns back is no continuation: the joined line must be longer than either
                            // piece.
                            const double deviation = distanceToLine(pv, pa, pb);
                            if (deviation <= m_tolerance && length(pa, pb) > std::max(length(pa, pv), length(pv, pb)))
                                pairs.push_back(Pair{deviation, a, b});
                        }
                    std::stable_sort(pairs.begin(), pairs.end(),
                                     [](const Pair& x, const Pair& y) { return x.deviation < y.deviation; });
                    for (const Pair& p : pairs)
                        if (m_link[p.a] == kNoEnd && m_link[p.b] == kNoEnd) {
                            m_link[p.a] = p.b;
                            m_link[p.b] = p.a;
                        }
                }
                if (m_next == m_ends.size()) {
                    m_ends = {};
                    m_walked.assign(m_lines, false);
                    m_phase = OpenChains;
                    m_next = 0;
                }
                break;
            }
            case OpenChains:
            case ClosedChains: {
                // Each chain of linked lines walked from a free end, then each closed one from anywhere.
                for (; m_next < m_lines && budget > 0; ++m_next) {
                    const std::size_t i = m_next;
                    spend(1);
                    if (m_walked[i])
                        continue;
                    if (m_phase == ClosedChains) {
                        spend(walk(arrays, indices, i, 0) / kChecksPerPrimitive);
                        continue;
                    }
                    for (std::uint32_t e : {0u, 1u})
                        if (!m_walked[i] && m_link[2 * i + e] == kNoEnd)
                            spend(walk(arrays, indices, i, e) / kChecksPerPrimitive);
                }
                if (m_next == m_lines) {
                    m_phase = m_phase == OpenChains ? ClosedChains : Write;
                    m_next = 0;
                }
                break;
            }
            case Write: {
                std::stable_sort(m_joined.begin(), m_joined.end(),
                                 [](const Joined& x, const Joined& y) { return x.last < y.last; });
                for (std::size_t i = 0; i < m_joined.size(); ++i) {
                    indices[2 * i] = m_joined[i].a;
                    indices[2 * i + 1] = m_joined[i].b;
                }
                spend(m_joined.size());
                m_joinedEnds = 2 * m_joined.size();
                m_link = {};
                m_walked = {};
                m_joined = {};
                m_phase = Done;
                break;
            }
            case Done:
                break;
        }
    }
    return m_phase == Done;
}

std::vector<char> aiPointsShown(const std::vector<AiScreenPoint>& points, int width, int height, double margin,
                                double depthSlack, AiPointsShownGrid* reuse) {
    std::vector<char> shown(points.size(), 0);
    auto known = [](const AiScreenPoint& p) {
        return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z) && std::isfinite(p.radius) &&
               p.radius > 0.0 && std::fabs(p.x) < 1e9 && std::fabs(p.y) < 1e9 && p.radius < 1e6 &&
               p.depthError >= 0.0 && p.depthError < 1.0 && p.placeError >= 0.0 && p.placeError < 1e6;
    };
    for (size_t k = 0; k < points.size(); ++k)
        shown[k] = !known(points[k]); // what cannot be placed is drawn
    if (width <= 0 || height <= 0 || points.size() >= 0x7fffffffu)
        return shown;
    // By pixel of the view, the nearest of the points of a run that surely cover it (the latest of equals), valid
    // where its stamp is the run's.
    AiPointsShownGrid own;
    AiPointsShownGrid& grid = reuse ? *reuse : own;
    const size_t pixelCount = size_t(width) * size_t(height);
    // A new stamp leaves every cell empty at once; only when the stamps wrap are the cells cleared.
    auto nextStamp = [&] {
        if (++grid.stamp == 0) {
            grid.cells.assign(pixelCount, AiPointsShownGrid::Cell{0.0f, 0, 0});
            grid.stamp = 1;
        }
    };
    if (grid.cells.size() != pixelCount) {
        grid.cells.assign(pixelCount, AiPointsShownGrid::Cell{0.0f, 0, 0});
        grid.stamp = 0;
    }
    // Of coordinates well within the integers (a point's place is): std::floor and std::ceil without the instruction
    // for them cost most of the walk below.
    auto floorOf = [](double v) {
        const int i = static_cast<int>(v);
        return i - (v < i);
    };
    auto ceilOf = [](double v) {
        const int i = static_cast<int>(v);
        return i + (v > i);
    };
    // The pixels whose centres lie within reach of a point's centre, within the view, row by row, until each says
    // stop.
    auto pixels = [&](const AiScreenPoint& p, double reach, const auto& each) {
        const int y0 = std::max(0, ceilOf(p.y - reach - 0.5));
        const int y1 = std::min(height - 1, floorOf(p.y + reach - 0.5));
        const int x0 = std::max(0, ceilOf(p.x - reach - 0.5));
        const int x1 = std::min(width - 1, floorOf(p.x + reach - 0.5));
        const double reach2 = reach * reach;
        for (int y = y0; y <= y1; ++y) {
            const double dy = y + 0.5 - p.y;
            const double left = reach2 - dy * dy;
            const size_t row = size_t(y) * size_t(width);
            for (int x = x0; x <= x1; ++x) {
                const double dx = x + 0.5 - p.x;
                if (dx * dx <= left && !each(row + size_t(x)))
                    return false;
            }
        }
        return true;
    };
    auto taken = [&](size_t pixel) { return grid.cells[pixel].stamp == grid.stamp; };
    // How far a point may paint beyond its radius, and how far within it it surely paints.
    auto beyond = [&](const AiScreenPoint& p) { return margin + p.placeError; };
    auto outside = [&](const AiScreenPoint& p) {
        const double reach = p.radius + beyond(p);
        return !known(p) || p.x + reach < 0.0 || p.y + reach < 0.0 || p.x - reach > width || p.y - reach > height;
    };
    // A point the renderer may clip away, its centre outside the view or beyond the near or the far plane, covers
    // nothing.
    auto covers = [&](const AiScreenPoint& p) {
        const double in = beyond(p);
        return known(p) && p.radius > in && p.x >= in && p.y >= in && p.x <= width - in && p.y <= height - in &&
               p.z - p.depthError >= 0.0 && p.z + p.depthError <= 1.0;
    };
    // Depths are kept in floats, rounded away from what they bound.
    auto floatAbove = [](double v) {
        const float f = static_cast<float>(v);
        return f < v ? std::nextafter(f, std::numeric_limits<float>::infinity()) : f;
    };
    auto floatBelow = [](double v) {
        const float f = static_cast<float>(v);
        return f > v ? std::nextafter(f, -std::numeric_limits<float>::infinity()) : f;
    };
    // Drawn before or after it, a point surely nearer leaves the depth test failing a point's fragments at every pixel
    // it surely covers, or paints over them: a run at a time, the nearest that surely cover each pixel (by the
    // farthest the renderer may place them; the latest of equals), then the points that some pixel they may touch
    // leaves shown. Points left out count too: where one covers a pixel, one drawn covers it nearer still.
    for (size_t first = 0, end = 0; first < points.size(); first = end) {
        for (end = first + 1; end < points.size() && points[end].run == points[first].run;)
            ++end;
        nextStamp();
        for (size_t k = first; k < end; ++k) {
            const AiScreenPoint& p = points[k];
            if (!covers(p))
                continue;
            const float farthest = floatAbove(p.z + p.depthError);
            pixels(p, p.radius - beyond(p), [&](size_t pixel) {
                AiPointsShownGrid::Cell& cell = grid.cells[pixel];
                if (cell.stamp != grid.stamp || farthest <= cell.depth)
                    cell = {farthest, static_cast<std::uint32_t>(k), grid.stamp};
                return true;
            });
        }
        for (size_t k = first; k < end; ++k) {
            const AiScreenPoint& p = points[k];
            if (outside(p))
                continue;
            // The same point drawn again later (the depth test passes the later of equals) hides it too.
            const int cx = floorOf(p.x), cy = floorOf(p.y);
            const size_t centre = size_t(std::max(0, std::min(cy, height - 1))) * size_t(width) +
                                  size_t(std::max(0, std::min(cx, width - 1)));
            const std::uint32_t owner = grid.cells[centre].owner;
            const AiScreenPoint* at = taken(centre) && owner > k ? &points[owner] : nullptr;
            const bool again = at && at->x == p.x && at->y == p.y && at->z == p.z && at->radius >= p.radius;
            const float beaten = floatBelow(p.z - p.depthError - depthSlack);
            if (!again && !pixels(p, p.radius + beyond(p),
                                  [&](size_t pixel) { return taken(pixel) && grid.cells[pixel].depth < beaten; }))
                shown[k] = 1;
        }
    }
    return shown;
}

namespace {

// a * b of column-major 4x4 matrices.
void multiply(const double* a, const double* b, double* out) {
    for (int col = 0; col < 4; ++col)
        for (int row = 0; row < 4; ++row) {
            double sum = 0.0;
            for (int k = 0; k < 4; ++k)
                sum += a[4 * k + row] * b[4 * col + k];
            out[4 * col + row] = sum;
        }
}

} // namespace

void aiShiftedClip(const double* projection, const double* view, const double* shift, double* toClip, double* bounds) {
    double shifted[16], projectionSize[16], shiftedSize[16];
    std::copy(view, view + 16, shifted);
    for (int i = 0; i < 16; ++i) {
        shiftedSize[i] = std::fabs(view[i]);
        projectionSize[i] = std::fabs(projection[i]);
    }
    for (int r = 0; r < 4; ++r)
        for (int k = 0; k < 3; ++k) {
            shifted[12 + r] += view[4 * k + r] * shift[k];
            shiftedSize[12 + r] += std::fabs(view[4 * k + r] * shift[k]);
        }
    multiply(projection, shifted, toClip);
    multiply(projectionSize, shiftedSize, bounds);
}
