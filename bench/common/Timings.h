#pragma once

// The wall times of one way of doing something, run several times, in milliseconds, and whether
// every run succeeded.

#include <QElapsedTimer>

#include <algorithm>
#include <functional>
#include <vector>

namespace kovrex::bench {

struct Timings
{
    std::vector<double> runs;
    bool valid = true;

    void time(const std::function<bool()> &run)
    {
        QElapsedTimer timer;
        timer.start();
        valid = run() && valid;
        runs.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    double best() const { return *std::min_element(runs.begin(), runs.end()); }
    double median() const
    {
        std::vector<double> sorted = runs;
        std::sort(sorted.begin(), sorted.end());
        return sorted[sorted.size() / 2];
    }
};

} // namespace kovrex::bench
