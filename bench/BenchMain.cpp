#include <benchmark/benchmark.h>

#include <string_view>

#include "AllocationCounter.h"
#include "FigureTable.h"
#include "Figures.h"
#include "PeerComparison.h"
#include "StageCensus.h"
#include "platform/Log.h"
#include "platform/Resources.h"

// Runs every figure once in one process and prints the results table after Google
// Benchmark's own report. The exit status is 0 even when a figure misses its target:
// the table says so. With --peer=PROGRAM it runs only the side-by-side comparison with the
// peer game instead (make bench-peer).
int main(int argc, char** argv) {
    constexpr std::string_view kPeerFlag = "--peer=";
    if (argc == 2 && std::string_view(argv[1]).starts_with(kPeerFlag)) {
        velorun::Log::setQuiet(true);
        velorun::Resources resources;
        const auto stages = velorun::bench::StageCensus::read(resources);
        velorun::bench::PeerComparison peer(VELORUN_BINARY, argv[1] + kPeerFlag.size(),
                                            velorun::bench::StageCensus::heaviest(stages));
        return peer.run(stdout) ? 0 : 1;
    }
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
