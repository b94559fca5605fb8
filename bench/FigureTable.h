#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace velorun::bench {

// The results table `make bench` prints: each figure's measured value next to its target,
// and for times the share of the 16.7 ms frame budget.
class FigureTable {
  public:
    static constexpr double kFrameBudgetMs = 1000.0 / 60.0;

    enum class Verdict { Met, Missed, Skipped };

    struct Row {
        std::string figure;
        std::string measured;
        std::string target;
        std::string budget;  // share of the frame budget, or "-"
        Verdict verdict = Verdict::Skipped;
        std::string note;
    };

    // A time per frame against a limit in milliseconds.
    void addFrameTime(std::string figure, double ms, double limitMs, std::string note);
    // Any other figure: met when value <= limit.
    void addValue(std::string figure, double value, const char* unit, double limit,
                  std::string note);
    // Met when value >= least (frames per second).
    void addAtLeast(std::string figure, double value, const char* unit, double least,
                    std::string note);
    void addSkipped(std::string figure, std::string target, std::string why);
    // A figure that could not be measured honestly (the picture was empty, the ride did
    // not go): missed, with the reason.
    void addMissed(std::string figure, std::string measured, std::string target, std::string why);

    void print(std::FILE* out) const;
    bool allMet() const;

    static std::string fixed(double value, int decimals);

  private:
    std::vector<Row> rows_;
};

}  // namespace velorun::bench
