// Times programs from their start to the first paint of their window, side by side:
//   first_paint_timer ROUNDS RUNS WARMUP NAME=PROGRAM...
// Each program prints the monotonic clock at its first paint (bench/first_paint.h); the time is that moment
// less the moment just before the process was started, so the work a process does to exit is not counted.
// In every round each program runs WARMUP times unmeasured and then RUNS times, the programs taking turns,
// each run starting with the next one, so that a slow spell of the machine weighs on all of them alike.
// Prints, per round and program, the median in milliseconds: "ROUND NAME MILLISECONDS".
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

long long monotonicNanoseconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

// Milliseconds from the start of the program to its first paint, or a negative number when it failed.
double timeToFirstPaint(const std::string& program)
{
    int output[2];
    if (pipe(output) != 0)
        return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, output[0]);
    char* arguments[] = {const_cast<char*>(program.c_str()), nullptr};
    pid_t child = 0;
    const long long started = monotonicNanoseconds();
    const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, arguments, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(output[1]);
    std::string printed;
    char buffer[64];
    for (ssize_t n; spawned == 0 && (n = read(output[0], buffer, sizeof buffer)) > 0;)
        printed.append(buffer, size_t(n));
    close(output[0]);
    int status = 0;
    if (spawned != 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0 || printed.empty())
        return -1;
    return double(std::atoll(printed.c_str()) - started) / 1e6;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 5) {
        std::fprintf(stderr, "usage: %s ROUNDS RUNS WARMUP NAME=PROGRAM...\n", argv[0]);
        return 2;
    }
    const int rounds = std::atoi(argv[1]);
    const int runs = std::atoi(argv[2]);
    const int warmup = std::atoi(argv[3]);
    std::vector<std::string> names, programs;
    for (int i = 4; i < argc; ++i) {
        const char* equals = std::strchr(argv[i], '=');
        if (!equals) {
            std::fprintf(stderr, "not NAME=PROGRAM: %s\n", argv[i]);
            return 2;
        }
        names.emplace_back(argv[i], size_t(equals - argv[i]));
        programs.emplace_back(equals + 1);
    }
    for (int round = 1; round <= rounds; ++round) {
        std::vector<std::vector<double>> times(programs.size());
        for (int run = 0; run < warmup + runs; ++run) {
            for (size_t turn = 0; turn < programs.size(); ++turn) {
                // Each run starts with the next program, so that none always follows the same one.
                const size_t i = (turn + size_t(run)) % programs.size();
                const double milliseconds = timeToFirstPaint(programs[i]);
                if (milliseconds < 0) {
                    std::fprintf(stderr, "%s did not report its first paint\n", programs[i].c_str());
                    return 1;
                }
                if (run >= warmup)
                    times[i].push_back(milliseconds);
            }
        }
        for (size_t i = 0; i < programs.size(); ++i)
            std::printf("%d %s %.3f\n", round, names[i].c_str(), median(times[i]));
        std::fflush(stdout);
    }
    return 0;
}
