#pragma once

// Figures every benchmark prints: the spread of a measure over rounds, and
// percentiles of the samples inside one round.

#include <algorithm>
#include <cstddef>
#include <vector>

namespace BenchStats {

struct Spread
{
    double min = 0, median = 0, max = 0;
};

inline Spread spread(std::vector<double> v)
{
    Spread s;
    if (v.empty())
        return s;
    std::sort(v.begin(), v.end());
    s.min = v.front();
    s.max = v.back();
    s.median = v[v.size() / 2];
    return s;
}

// Nearest rank; 0 for no samples.
inline double percentile(std::vector<double> v, double p)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t i = std::min(v.size() - 1, size_t(p * double(v.size() - 1) + 0.5));
    return v[i];
}

inline double median(std::vector<double> v)
{
    return percentile(std::move(v), 0.5);
}

} // namespace BenchStats
