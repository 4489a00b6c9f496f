// EvaluateText against two peers on the same texts, in one run: muparser parsing and evaluating
// each text anew (one parser object, SetExpr and Eval), and glibc strtod converting the text's
// numbers alone. Heap allocations during the timed loop are counted by replacing operator new.
// At the end a table gives, per text, the median times and the two ratios with their goals:
// muparser/EvaluateText at least 50, EvaluateText/strtod at most 1 (1.5 with a function).
// On a shared or virtual machine the speed drifts by tens of percent within a second, more than
// the margins of the goals; so the ratios are also taken from rounds of short, adjacent timings
// of the three (a few milliseconds each), where the drift is the same for all, and the goals are
// judged on the medians of those paired ratios.
#include "ExprParser.h"

#include <benchmark/benchmark.h>
#include <muParser.h>

#include <algorithm>
#include <chrono>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <new>
#include <string>
#include <string_view>
#include <vector>

namespace {

std::size_t allocationCount = 0;

} // namespace

void *operator new(std::size_t size)
{
    ++allocationCount;
    if (void *p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

void operator delete(void *p) noexcept
{
    std::free(p);
}

void operator delete(void *p, std::size_t) noexcept
{
    std::free(p);
}

namespace {

// The long double library calls that a text would need without the evaluator's fast paths for
// powers, SIN and COS (they remain its fallback next to a rounding tie), timed alone.
using MathFloor = long double (*)(long double x);

struct Case
{
    const char *label;
    const char *text;
    bool hasFunction;
    MathFloor mathFloor;
};

constexpr long double DegreeFactor = 57.2957795131L;

long double sqrtFloor(long double x)
{
    return std::sqrt(x * 8); // SQRT(2) and SQRT(16)
}

long double powerFloor(long double x)
{
    return std::exp(std::log(x * 12) * 2); // 3^2, or 2^0.5 with the factor below
}

long double halfPowerFloor(long double x)
{
    return std::exp(std::log(x * 8) * 0.5L);
}

// The library path takes COS(60) as minus the sine of 60 degrees less a quarter turn.
long double sinCosFloor(long double x)
{
    return std::sin(x * 120 / DegreeFactor) - std::sin(x * 240 / DegreeFactor - 1.5707963L);
}

long double mixedFloor(long double x)
{
    return sqrtFloor(x * 2) + std::exp(std::log(x / 2) * 2) + sinCosFloor(x);
}

constexpr const char *Mixed =
    "(12.5+3.75)*2-SQRT(16)/4+1.5E2-0.125^2+SIN(30)*-2.5+COS(60)/.5-7.25*(3-1.5)+9.5";

// The floors take 0.25 and scale it to the arguments of the text.
const Case cases[] = {
    {"0.2525", "0.2525", false, nullptr},
    {".005", ".005", false, nullptr},
    {"1.005", "1.005", false, nullptr},
    {"0.2525+.01-.005", "0.2525+.01-.005", false, nullptr},
    {"10+0.05", "10+0.05", false, nullptr},
    {"SQRT(2)*3", "SQRT(2)*3", true, sqrtFloor},
    {"(1+2)*3^2", "(1+2)*3^2", false, powerFloor},
    {"2^0.5", "2^0.5", false, halfPowerFloor},
    {"SIN(30)+COS(60)", "SIN(30)+COS(60)", true, sinCosFloor},
    {"1+2+...+10", "1+2+3+4+5+6+7+8+9+10", false, nullptr},
    {"mixed, 79 chars", Mixed, true, mixedFloor},
};

double sinRadians(double x)
{
    return std::sin(x);
}

double cosRadians(double x)
{
    return std::cos(x);
}

double squareRoot(double x)
{
    return std::sqrt(x);
}

// muparser's own sin, cos and sqrt, also under the capitalised names the texts use. Its sin and
// cos take radians, so the trigonometric texts differ in value, not in work.
void defineCapitalNames(mu::Parser &parser)
{
    parser.DefineFun("SIN", sinRadians);
    parser.DefineFun("COS", cosRadians);
    parser.DefineFun("SQRT", squareRoot);
}

std::u16string widened(const char *text)
{
    return std::u16string(text, text + std::strlen(text));
}

// The numbers of a text, as the evaluator's scanner finds them: where each starts in the text.
std::vector<const char *> numbersOf(const char *text)
{
    const std::string_view t(text);
    std::vector<const char *> starts;
    for (std::size_t i = 0; i < t.size();) {
        const char c = t[i];
        if ((c >= '0' && c <= '9') || c == '.') {
            starts.push_back(text + i);
            while (i < t.size() && ((t[i] >= '0' && t[i] <= '9') || t[i] == '.'))
                ++i;
            if (i < t.size() && t[i] == 'E') {
                ++i;
                if (i < t.size() && (t[i] == '+' || t[i] == '-'))
                    ++i;
                while (i < t.size() && t[i] >= '0' && t[i] <= '9')
                    ++i;
            }
        } else if (c >= 'A' && c <= 'Z') {
            while (i < t.size() && t[i] >= 'A' && t[i] <= 'Z')
                ++i;
        } else {
            ++i;
        }
    }
    return starts;
}

// strtod on each number, as the peer's work for one evaluation.
void readNumbers(const std::vector<const char *> &numbers)
{
    for (const char *number : numbers)
        benchmark::DoNotOptimize(std::strtod(number, nullptr));
}

void countAllocations(benchmark::State &state, std::size_t before)
{
    state.counters["allocs"] = benchmark::Counter(double(allocationCount - before),
                                                  benchmark::Counter::kAvgIterations);
}

void evaluateText(benchmark::State &state, const Case *c)
{
    const std::u16string text = widened(c->text);
    const std::u16string_view view(text);
    std::int16_t status = 0;
    ParseExpression(view, status);
    if (status != 1)
        state.SkipWithError("the text does not evaluate");
    const std::size_t before = allocationCount;
    for (auto _ : state)
        benchmark::DoNotOptimize(EvaluateText(view));
    countAllocations(state, before);
}

void muparser(benchmark::State &state, const Case *c)
{
    mu::Parser parser;
    defineCapitalNames(parser);
    const std::string text = c->text;
    try {
        parser.SetExpr(text);
        const double value = parser.Eval();
        if (!c->hasFunction || std::strstr(c->text, "SIN") == nullptr) {
            const double ours = EvaluateText(std::string_view(text));
            if (std::fabs(value - ours) > 1e-9 * std::fabs(ours))
                state.SkipWithError("muparser gives another value");
        }
    } catch (const mu::Parser::exception_type &error) {
        state.SkipWithError(error.GetMsg().c_str());
    }
    const std::size_t before = allocationCount;
    for (auto _ : state) {
        parser.SetExpr(text);
        benchmark::DoNotOptimize(parser.Eval());
    }
    countAllocations(state, before);
}

void strtodNumbers(benchmark::State &state, const Case *c)
{
    const std::vector<const char *> numbers = numbersOf(c->text);
    const std::size_t before = allocationCount;
    for (auto _ : state)
        readNumbers(numbers);
    countAllocations(state, before);
}

// Each call waits for the one before, as the calls inside one evaluation do; the argument stays
// 0.25, since the added term is far below its last bit.
void mathFloor(benchmark::State &state, const Case *c)
{
    long double x = 0.25L;
    for (auto _ : state) {
        x = 0.25L + c->mathFloor(x) * 1e-30L;
        benchmark::DoNotOptimize(x);
    }
}

// Paired rounds: each round times the three on one text for about Slice each, in turn, and
// keeps the two ratios; the figures are the medians over Rounds rounds.
constexpr int Rounds = 31;
constexpr std::chrono::microseconds Slice(2000);

struct PairedRatios
{
    double muparserOverOurs = 0;
    double oursOverStrtod = 0;
};

// Nanoseconds per call of work, over a run of calls that lasts about Slice, with the count of
// calls found in the first round kept for the others.
template<typename Work>
double sliceTime(long &calls, Work &&work)
{
    using Clock = std::chrono::steady_clock;
    if (calls == 0) {
        calls = 1;
        for (;;) {
            const auto start = Clock::now();
            for (long i = 0; i < calls; ++i)
                work();
            if (Clock::now() - start >= Slice / 4)
                break;
            calls *= 2;
        }
        calls *= 4;
    }
    const auto start = Clock::now();
    for (long i = 0; i < calls; ++i)
        work();
    return std::chrono::duration<double, std::nano>(Clock::now() - start).count() / double(calls);
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

PairedRatios pairedRatios(const Case &c)
{
    const std::u16string wide = widened(c.text);
    const std::u16string_view view(wide);
    const std::string text = c.text;
    const std::vector<const char *> numbers = numbersOf(c.text);
    mu::Parser parser;
    defineCapitalNames(parser);

    long oursCalls = 0, strtodCalls = 0, muparserCalls = 0;
    std::vector<double> speedUps, versusStrtod;
    for (int round = 0; round < Rounds; ++round) {
        const double ours
            = sliceTime(oursCalls, [&] { benchmark::DoNotOptimize(EvaluateText(view)); });
        const double strtod = sliceTime(strtodCalls, [&] { readNumbers(numbers); });
        const double mu = sliceTime(muparserCalls, [&] {
            parser.SetExpr(text);
            benchmark::DoNotOptimize(parser.Eval());
        });
        speedUps.push_back(mu / ours);
        versusStrtod.push_back(ours / strtod);
    }
    return {median(speedUps), median(versusStrtod)};
}

const char *const Ours = "EvaluateText";
const char *const Floor = "libm";
const char *const MuParser = "muparser";
const char *const Strtod = "strtod";

std::string benchmarkName(const char *peer, const Case &c)
{
    return std::string(peer) + "/" + c.label;
}

// Prints the usual lines, and at the end a table from the medians (or the single runs when
// there are no repetitions) of the CPU time, which other work on the machine disturbs less.
class SummaryReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            if (run.error_occurred)
                continue;
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median")
                continue;
            m_times[run.run_name.function_name] = run.GetAdjustedCPUTime();
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("\nCPU ns per evaluation; libm: the text's long double library calls alone, "
                    "one after the other\n");
        std::printf("%-16s %9s %10s %9s %7s %13s %12s\n", "text", "ours", "muparser", "strtod",
                    "libm", "muparser/ours", "ours/strtod");
        for (const Case &c : cases) {
            const double ours = time(Ours, c);
            const double mu = time(MuParser, c);
            const double strtod = time(Strtod, c);
            if (ours <= 0 || mu <= 0 || strtod <= 0)
                continue;
            char floor[16] = "-";
            if (c.mathFloor)
                std::snprintf(floor, sizeof floor, "%.1f", time(Floor, c));
            std::printf("%-16s %9.1f %10.1f %9.1f %7s %13.0f %12.2f\n", c.label, ours, mu, strtod,
                        floor, mu / ours, ours / strtod);
        }
        std::printf("\nMedian ratios of %d rounds of adjacent timings (%lld us each)\n", Rounds,
                    static_cast<long long>(Slice.count()));
        std::printf("%-16s %13s %12s\n", "text", "muparser/ours", "ours/strtod");
        for (const Case &c : cases) {
            if (time(Ours, c) <= 0)
                continue;
            const PairedRatios ratios = pairedRatios(c);
            const double limit = c.hasFunction ? 1.5 : 1.0;
            std::printf("%-16s %9.0f %-3s %8.2f %-3s\n", c.label, ratios.muparserOverOurs,
                        ratios.muparserOverOurs >= 50 ? "ok" : "NO", ratios.oursOverStrtod,
                        ratios.oursOverStrtod <= limit ? "ok" : "NO");
        }
        std::printf("Goals: muparser/ours >= 50; ours/strtod <= 1, or <= 1.5 with a function.\n");
    }

private:
    double time(const char *peer, const Case &c) const
    {
        const auto found = m_times.find(benchmarkName(peer, c));
        return found == m_times.end() ? 0 : found->second;
    }

    std::map<std::string, double> m_times;
};

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    // A short warm-up, so that the first figure is not taken from a cold processor.
    constexpr double warmUp = 0.2;
    for (const Case &c : cases) {
        benchmark::RegisterBenchmark(benchmarkName(Ours, c).c_str(), evaluateText, &c)
            ->MinWarmUpTime(warmUp);
        benchmark::RegisterBenchmark(benchmarkName(MuParser, c).c_str(), muparser, &c)
            ->MinWarmUpTime(warmUp);
        benchmark::RegisterBenchmark(benchmarkName(Strtod, c).c_str(), strtodNumbers, &c)
            ->MinWarmUpTime(warmUp);
        if (c.mathFloor) {
            benchmark::RegisterBenchmark(benchmarkName(Floor, c).c_str(), mathFloor, &c)
                ->MinWarmUpTime(warmUp);
        }
    }
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
