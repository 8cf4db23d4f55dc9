// The start of the window program, from process start to its language dialog painted, beside a
// bare Qt dialog of the same controls, measured in the same run: each iteration starts both, one
// after the other, as separate processes and takes the CPU time (user + system) that each used.
// Without a display the processes use Qt's offscreen platform.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

extern char** environ;

namespace {

double Seconds(const timeval& t) {
    return double(t.tv_sec) + double(t.tv_usec) / 1e6;
}

/// The CPU time of one start_child run, in seconds.
double StartCpuSeconds(const char* mode) {
    std::string program = POWERMIX_START_CHILD;
    char* argv[] = {program.data(), const_cast<char*>(mode), nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) {
        throw std::runtime_error("cannot start " + program);
    }
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        throw std::runtime_error(std::string("start_child ") + mode + " failed");
    }
    return Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
}

void BM_StartToLanguageDialog(benchmark::State& state) {
    if (std::getenv("DISPLAY") == nullptr) {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
    }
    double window = 0;
    double bare = 0;
    for (auto _ : state) {
        const double w = StartCpuSeconds("window");
        const double b = StartCpuSeconds("bare");
        state.SetIterationTime(w);
        window += w;
        bare += b;
    }
    const double n = double(state.iterations());
    state.counters["window_cpu_ms"] = 1000 * window / n;
    state.counters["bare_cpu_ms"] = 1000 * bare / n;
    state.counters["ratio"] = window / bare;
}
BENCHMARK(BM_StartToLanguageDialog)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
