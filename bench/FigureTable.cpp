/*
 * Collects one row of text per figure and prints the rows as a Markdown table. The add methods
 * turn numbers into strings and settle the verdict at once from the unrounded values, so print()
 * only lays the rows out in the order they were added. A figure without a usable number comes in
 * through addSkipped or addMissed with its reason, and of these two only addMissed makes allMet()
 * false.
 */
#include "FigureTable.h"

#include <fmt/format.h>

namespace velorun::bench {

namespace {
const char* verdictText(FigureTable::Verdict v) {
    switch (v) {
        case FigureTable::Verdict::Met:
            return "met";
        case FigureTable::Verdict::Missed:
            return "MISSED";
        case FigureTable::Verdict::Skipped:
            return "skipped";
    }
    // Reached only by a value outside the enum.
    return "";
}

constexpr double kPercent = 100.0;
}  // namespace

std::string FigureTable::fixed(double value, int decimals) {
    return fmt::format("{:.{}f}", value, decimals);
}

void FigureTable::addFrameTime(std::string figure, double ms, double limitMs, std::string note) {
    // For example 4.2 ms against a limit of 8 gives "4.200 ms", "<= 8.0 ms" and 4.2 / 16.667,
    // shown as "25.20 %".
    rows_.push_back({std::move(figure), fixed(ms, 3) + " ms", "<= " + fixed(limitMs, 1) + " ms",
                     fixed(ms / kFrameBudgetMs * kPercent, 2) + " %",
                     ms <= limitMs ? Verdict::Met : Verdict::Missed, std::move(note)});
}

void FigureTable::addValue(std::string figure, double value, const char* unit, double limit,
                           std::string note) {
    // Whole numbers drop their decimals: 60 reads "60" and 0.25 reads "0.25". The text can hide a
    // miss: 0.0025 against a limit of 0 reads "0.00" and is still MISSED.
    const auto shown = [unit](double v) {
        const bool whole = v == static_cast<double>(static_cast<long long>(v));
        const std::string number = fixed(v, whole ? 0 : 2);
        return *unit ? number + " " + unit : number;
    };
    rows_.push_back({std::move(figure), shown(value), "<= " + shown(limit), "-",
                     value <= limit ? Verdict::Met : Verdict::Missed, std::move(note)});
}

void FigureTable::addAtLeast(std::string figure, double value, const char* unit, double least,
                             std::string note) {
    const std::string suffix = *unit ? std::string(" ") + unit : std::string();
    rows_.push_back({std::move(figure), fixed(value, 1) + suffix, ">= " + fixed(least, 0) + suffix,
                     "-", value >= least ? Verdict::Met : Verdict::Missed, std::move(note)});
}

void FigureTable::addMissed(std::string figure, std::string measured, std::string target,
                            std::string why) {
    rows_.push_back({std::move(figure), std::move(measured), std::move(target), "-",
                     Verdict::Missed, std::move(why)});
}

void FigureTable::addSkipped(std::string figure, std::string target, std::string why) {
    rows_.push_back(
        {std::move(figure), "-", std::move(target), "-", Verdict::Skipped, std::move(why)});
}

void FigureTable::print(std::FILE* out) const {
    fmt::print(out, "\n| figure | measured | target | of 16.7 ms frame | verdict | note |\n");
    fmt::print(out, "|---|---|---|---|---|---|\n");
    for (const Row& r : rows_) {
        fmt::print(out, "| {} | {} | {} | {} | {} | {} |\n", r.figure, r.measured, r.target,
                   r.budget, verdictText(r.verdict), r.note);
    }
    std::fflush(out);
}

bool FigureTable::allMet() const {
    // Skipped rows do not count against the result, and an empty table gives true.
    for (const Row& r : rows_) {
        if (r.verdict == Verdict::Missed) return false;
    }
    return true;
}

}  // namespace velorun::bench
