/*
 * Measures processor time and memory of work done in a separate process, by spawning a program or
 * by forking this one and running a function in the child. A forked child takes readings before
 * and after the work and sends the differences to the parent as a raw struct through a pipe. If
 * the process cannot be started or the child does not report, the caller gets a default cost with
 * succeeded false.
 */
#include "ProcessMeasures.h"

#include "HeapInUse.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace quorvel::bench {

namespace {

double milliseconds(const struct timeval& time)
{
    return 1e3 * double(time.tv_sec) + double(time.tv_usec) / 1e3;
}

std::size_t residentBytes()
{
    long pages = 0;
    long resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        // The second field of statm is the resident size in pages.
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(statm);
    }
    return std::size_t(resident) * std::size_t(sysconf(_SC_PAGESIZE));
}

}  // namespace

ProcessCost runProcess(const QString& program, const QStringList& arguments)
{
    std::vector<std::string> words{program.toStdString()};
    for (const QString& argument : arguments)
        words.push_back(argument.toStdString());
    // The spawn wants writable pointers ending in a null one. They point into words, which must
    // not change before the call.
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ProcessCost cost;
    if (spawned != 0)
        return cost;
    int status = 0;
    struct rusage usage {};
    if (wait4(child, &status, 0, &usage) != child)
        return cost;
    cost.processorMs = milliseconds(usage.ru_utime) + milliseconds(usage.ru_stime);
    // Linux gives ru_maxrss in kilobytes.
    cost.peakBytes = std::size_t(usage.ru_maxrss) * 1024;
    cost.succeeded = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return cost;
}

ProcessCost footprintInChild(const std::function<void()>& work)
{
    int channel[2];
    ProcessCost cost;
    if (pipe(channel) != 0)
        return cost;
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        // A child starts with its parent's pages and counts them as its own.
        const std::size_t residentBefore = residentBytes();
        const std::size_t heapBefore = heapBytesInUse();
        struct rusage before {};
        getrusage(RUSAGE_SELF, &before);
        work();
        struct rusage after {};
        getrusage(RUSAGE_SELF, &after);
        ProcessCost measured;
        measured.heapBytes = heapBytesInUse() - heapBefore;
        measured.peakBytes = std::size_t(after.ru_maxrss) * 1024 - residentBefore;
        measured.processorMs = milliseconds(after.ru_utime) + milliseconds(after.ru_stime)
                               - milliseconds(before.ru_utime) - milliseconds(before.ru_stime);
        measured.succeeded = true;
        const bool written = write(channel[1], &measured, sizeof measured) == sizeof measured;
        // _exit skips the exit handlers and stdio buffers copied from the parent, which would
        // otherwise be run or written a second time.
        _exit(written ? 0 : 1);
    }
    // With the parent's write end closed, a child that dies early ends the read below instead of
    // leaving it waiting.
    close(channel[1]);
    if (child > 0 && read(channel[0], &cost, sizeof cost) != sizeof cost)
        cost = ProcessCost();
    close(channel[0]);
    if (child > 0)
        waitpid(child, nullptr, 0);
    return cost;
}

double median(std::vector<double>& values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    // After sorting, 4, 1, 3 gives 3, and 4, 1, 3, 2 gives 2.5, the mean of the middle two.
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

}  // namespace quorvel::bench
