#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "FigureTable.h"
#include "Figures.h"
#include "StageCensus.h"
#include "platform/Log.h"
#include "platform/Resources.h"

// Runs every figure once in one process and prints the results table after Google
// Benchmark's own report. The exit status is 0 even when a figure misses its target:
// the table says so.
int main(int argc, char** argv) {
    velorun::bench::AllocationCounter::install();
    velorun::Log::setQuiet(true);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    velorun::Resources resources;
    const auto stages = velorun::bench::StageCensus::read(resources);
    const auto heaviest = velorun::bench::StageCensus::heaviest(stages);
    velorun::bench::FigureTable table;
    velorun::bench::Figures figures(table, VELORUN_BINARY, heaviest, stages);
    figures.registerAll();
    benchmark::RunSpecifiedBenchmarks();
    table.print(stdout);
    benchmark::Shutdown();
    return 0;
}
