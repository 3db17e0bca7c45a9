// Cost of one pass of the control loop against a hand-written minimal pass that makes the same
// platform and engine calls and nothing more; and the start-up cost of the four settings reads.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>

#include "bench_platform.h"
#include "control/main.h"
#include "engine/engine.h"
#include "settings/settings.h"

namespace {

// A batch is long enough that ending it (one throw out of the loop) and main's start-up are lost in it.
constexpr long PassesPerBatch = 200000;

struct BatchDone {};
long waitsLeft;

void __cdecl EngineCommand(const char*, int32_t) {}

void __cdecl EngineWait(int32_t)
{
    if (--waitsLeft == 0)
        throw BatchDone{};
}

struct PassCase {
    const char* name;
    bool right, left, move;
    int waitsPerPass;
};

const PassCase PassCases[] = {
    {"no_key", false, false, false, 1},
    {"one_turn_key", true, false, false, 2},
    {"all_three_keys", true, true, true, 4},
};

void Prepare(const PassCase& c)
{
    benchKeyState[BenchRightKey] = c.right ? 0x80 : 0;
    benchKeyState[BenchLeftKey] = c.left ? 0x80 : 0;
    benchKeyState[BenchMoveKey] = c.move ? 0x80 : 0;
    EngineApi = {};
    EngineApi.ExecuteConsoleCommand = &EngineCommand;
    EngineApi.WaitMs = &EngineWait;
}

// Read at run time so that the minimal pass cannot be folded into constants.
volatile uint8_t minimalKeys[3] = {BenchRightKey, BenchLeftKey, BenchMoveKey};

// Not inlined, so that it is called as main is.
[[noreturn]] __attribute__((noinline)) void MinimalLoop()
{
    const uint8_t right = minimalKeys[0], left = minimalKeys[1], move = minimalKeys[2];
    for (;;) {
        if (GetKeyState(right) & 0x8000) {
            EngineApi.ExecuteConsoleCommand("rotate z 400", 0);
            EngineApi.WaitMs(0);
        }
        if (GetKeyState(left) & 0x8000) {
            EngineApi.ExecuteConsoleCommand("rotate z -400", 0);
            EngineApi.WaitMs(0);
        }
        if (GetKeyState(move) & 0x8000) {
            EngineApi.ExecuteConsoleCommand("moveto player", 0);
            EngineApi.WaitMs(0);
        }
        EngineApi.WaitMs(0);
    }
}

template <void (*Loop)()>
void Passes(benchmark::State& state, PassCase c)
{
    Prepare(c);
    for (auto _ : state) {
        waitsLeft = PassesPerBatch * c.waitsPerPass;
        try {
            Loop();
        } catch (const BatchDone&) {
        }
    }
    state.SetItemsProcessed(PassesPerBatch * state.iterations());
}

void SettingsReads(benchmark::State& state)
{
    for (auto _ : state) {
        benchmark::DoNotOptimize(ReadSettingInt(SettingsFileName, "main", "right", 0));
        benchmark::DoNotOptimize(ReadSettingInt(SettingsFileName, "main", "left", 0));
        benchmark::DoNotOptimize(ReadSettingInt(SettingsFileName, "main", "moveto", 0));
        benchmark::DoNotOptimize(ReadSettingInt(SettingsFileName, "main", "sensitivity", 0));
    }
}

// Keeps each pass case's fastest repetition, in ns per pass, for the ratios printed after the table.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> nsPerPass;

    // Colour only on a terminal.
    RatioReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.aggregate_name == "min" && run.run_name.function_name.rfind("pass/", 0) == 0)
                nsPerPass[run.run_name.function_name] = run.GetAdjustedRealTime() / PassesPerBatch;
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

// The fastest of several repetitions is the one least disturbed by the rest of the machine.
double Fastest(const std::vector<double>& times)
{
    return *std::min_element(times.begin(), times.end());
}

}  // namespace

int main(int argc, char** argv)
{
    for (const PassCase& c : PassCases) {
        for (const auto& [kind, loop] : {std::pair{"plugin/", &Passes<PluginMain>}, {"minimal/", &Passes<MinimalLoop>}})
            benchmark::RegisterBenchmark((std::string("pass/") + kind + c.name).c_str(), loop, c)
                ->Repetitions(9)
                ->ComputeStatistics("min", Fastest)
                ->ReportAggregatesOnly(true);
    }
    benchmark::RegisterBenchmark("startup/four_settings_reads", SettingsReads);

    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    std::printf("\n%-16s %14s %14s %8s\n", "pass", "plugin ns", "minimal ns", "ratio");
    for (const PassCase& c : PassCases) {
        const double plugin = reporter.nsPerPass[std::string("pass/plugin/") + c.name];
        const double minimal = reporter.nsPerPass[std::string("pass/minimal/") + c.name];
        if (plugin > 0 && minimal > 0)
            std::printf("%-16s %14.2f %14.2f %8.3f%s\n", c.name, plugin, minimal, plugin / minimal,
                        plugin / minimal <= 1.10 ? "" : "  (over the 1.10 target)");
    }
    benchmark::Shutdown();
    return 0;
}
