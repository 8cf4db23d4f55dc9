// powermix-cli run --json from process start to exit, as a jury tool would call it.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>

#include <fcntl.h>
#include <unistd.h>
#include <string>

// POSIX leaves this declaration to the program. It is handed to posix_spawn so that the child
// inherits the benchmark's environment.
extern char** environ;

namespace {

void BM_CliRunJson(benchmark::State& bench) {
    std::string program = POWERMIX_CLI;
    const char* argv[] = {program.c_str(),
                          "run",
                          "--json",
                          "--units",
                          "Coal=5,Gas=4,Nuclear=4,Wind=10,Solar=10,Hydro=3,Reserve=4",
                          nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Descriptor 1 is the child's standard output; sending it to /dev/null keeps the JSON out of
    // the benchmark's own report. Errors still reach the terminal.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    for (auto _ : bench) {
        pid_t pid = 0;
        if (posix_spawn(&pid, program.c_str(), &actions, nullptr, const_cast<char**>(argv),
                        environ) != 0) {
            bench.SkipWithError("cannot start powermix-cli");
            break;
        }
        int status = 0;
        // Waiting makes the measured time reach to the child's exit, and reaps it so that repeated
        // iterations leave no zombies.
        waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            bench.SkipWithError("powermix-cli failed");
            break;
        }
    }
    posix_spawn_file_actions_destroy(&actions);
}
// The work happens in another process, whose CPU time is not this thread's, so wall-clock time is
// what counts.
BENCHMARK(BM_CliRunJson)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
