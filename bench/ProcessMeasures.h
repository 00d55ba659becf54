#pragma once

#include <QString>
#include <QStringList>

#include <cstddef>
#include <functional>
#include <vector>

namespace quorvel::bench {

/// What a piece of work cost in a process of its own.
struct ProcessCost {
    double processorMs = 0;     // user and system time
    std::size_t peakBytes = 0;  // the most memory resident at once, beyond what the process began with
    std::size_t heapBytes = 0;  // left on the heap by the work (footprintInChild only)
    bool succeeded = false;
};

/// Runs \a program with \a arguments, its output thrown away, and waits for it.
ProcessCost runProcess(const QString& program, const QStringList& arguments);

/// Runs \a work in a child of this process, so that the peak it reaches is its
/// own: the heap it leaves and the resident memory it adds at most.
ProcessCost footprintInChild(const std::function<void()>& work);

/// The median of \a values (which it sorts).
double median(std::vector<double>& values);

}  // namespace quorvel::bench
