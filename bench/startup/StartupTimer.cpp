// Times how long programs take from launch to their main window being mapped
// and viewable on the current X display (a window manager must run), several
// times over, interleaving the programs so that other load on the machine
// falls on each alike. The first program is the one measured; every other is
// a baseline, and the first's median is compared with each baseline's median
// against that baseline's goal ratio.
//
//   quorvel_startup_timer RUNS LABEL=PROGRAM GOAL_RATIO:LABEL=BASELINE [GOAL_RATIO:LABEL=BASELINE...]
//
// A splash screen does not count as the main window.

#include "XClients.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

using quorvel::bench::XClients;
using Clock = std::chrono::steady_clock;

constexpr auto kGiveUpAfter = std::chrono::seconds(30);
/// The longest wait between two looks at the windows, should an event of
/// interest not come.
constexpr int kLookEveryMs = 2;

struct Program {
    std::string label;
    std::string path;
    /// The ratio to this baseline the measured program should stay within.
    double goalRatio = 0;
    std::vector<double> milliseconds;
};

pid_t launch(const std::string& path)
{
    const pid_t pid = fork();
    if (pid == 0) {
        execl(path.c_str(), path.c_str(), static_cast<char*>(nullptr));
        std::perror(path.c_str());
        _exit(127);
    }
    return pid;
}

bool exited(pid_t pid)
{
    int status = 0;
    return waitpid(pid, &status, WNOHANG) == pid;
}

void stop(XClients& clients, pid_t pid)
{
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(5);
    while (clients.hasWindowOf(pid) && Clock::now() < deadline)
        clients.waitForChange(10);
}

/// Milliseconds from launching \a path to its main window being viewable.
std::optional<double> timeOneStart(XClients& clients, const std::string& path)
{
    const Clock::time_point start = Clock::now();
    const pid_t pid = launch(path);
    if (pid < 0)
        return std::nullopt;
    std::optional<double> elapsed;
    while (Clock::now() - start < kGiveUpAfter && !exited(pid)) {
        if (clients.hasViewableMainWindow(pid)) {
            elapsed = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            break;
        }
        clients.waitForChange(kLookEveryMs);
    }
    stop(clients, pid);
    return elapsed;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

std::optional<Program> parseProgram(const std::string& argument)
{
    const std::size_t equals = argument.find('=');
    if (equals == std::string::npos || equals == 0)
        return std::nullopt;
    return Program{argument.substr(0, equals), argument.substr(equals + 1), 0, {}};
}

/// GOAL_RATIO:LABEL=BASELINE
std::optional<Program> parseBaseline(const std::string& argument)
{
    const std::size_t colon = argument.find(':');
    if (colon == std::string::npos)
        return std::nullopt;
    std::optional<Program> baseline = parseProgram(argument.substr(colon + 1));
    const double goalRatio = std::atof(argument.substr(0, colon).c_str());
    if (!baseline || goalRatio <= 0)
        return std::nullopt;
    baseline->goalRatio = goalRatio;
    return baseline;
}

/// One start of each program before measuring, so that every run finds the
/// libraries and fonts in the file cache.
bool warmUp(XClients& clients, const std::vector<Program>& programs)
{
    for (const Program& program : programs)
        if (!timeOneStart(clients, program.path)) {
            std::fprintf(stderr, "%s showed no main window\n", program.path.c_str());
            return false;
        }
    return true;
}

/// Every round starts each program once, beginning with a different one each
/// round so that none always follows the same.
bool measure(XClients& clients, std::vector<Program>& programs, int runs)
{
    for (int run = 0; run < runs; ++run)
        for (std::size_t step = 0; step < programs.size(); ++step) {
            Program& program = programs[(std::size_t(run) + step) % programs.size()];
            const std::optional<double> elapsed = timeOneStart(clients, program.path);
            if (!elapsed) {
                std::fprintf(stderr, "%s showed no main window\n", program.path.c_str());
                return false;
            }
            program.milliseconds.push_back(*elapsed);
        }
    return true;
}

void printTable(const std::vector<Program>& programs, int runs)
{
    const Program& measured = programs.front();
    const double time = median(measured.milliseconds);
    std::printf("\nStart-up: launch to the main window mapped and viewable (medians of %d runs)\n", runs);
    std::printf("%-20s %12s   %-26s %12s %9s   %-35s %s\n", "measure", "program", "baseline", "", "ratio",
                "goal", "");
    for (std::size_t index = 1; index < programs.size(); ++index) {
        const Program& baseline = programs[index];
        const double base = median(baseline.milliseconds);
        const double ratio = time / base;
        char goal[64];
        std::snprintf(goal, sizeof goal, "<= %.1fx %s", baseline.goalRatio, baseline.label.c_str());
        std::printf("%-20s %9.1f ms   %-26s %9.1f ms %8.2fx   %-35s %s\n",
                    ("startup/" + measured.label).c_str(), time, baseline.label.c_str(), base, ratio, goal,
                    ratio <= baseline.goalRatio ? "met" : "MISSED");
    }
}

}  // namespace

int main(int argc, char* argv[])
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s RUNS LABEL=PROGRAM GOAL_RATIO:LABEL=BASELINE...\n", argv[0]);
        return 2;
    }
    const int runs = std::atoi(argv[1]);
    std::vector<Program> programs;
    for (int index = 2; index < argc; ++index) {
        std::optional<Program> program = index == 2 ? parseProgram(argv[index]) : parseBaseline(argv[index]);
        if (!program || runs < 1) {
            std::fprintf(stderr, "bad argument: %s\n", argv[index]);
            return 2;
        }
        programs.push_back(std::move(*program));
    }
    XClients clients;
    if (!clients.connected()) {
        std::fprintf(stderr, "no X display to start the programs on\n");
        return 1;
    }
    if (!warmUp(clients, programs) || !measure(clients, programs, runs))
        return 1;
    printTable(programs, runs);
    return 0;
}
