#pragma once

#include "report/Report.h"
#include "resources/Strings.h"

#include <functional>

namespace quorvel::editing {

/// Thrown through a piece of background work once the person asked to stop it.
struct WorkStopped {};

/// What the window says while a piece of work runs: its title, what is
/// being done, and what is done once the person asked to stop.
struct WorkTexts {
    Str title;
    Str progress;
    Str stopping;
};
inline constexpr WorkTexts kExportWork{Str::CmdExport, Str::ExportProgressText, Str::ExportStopping};
inline constexpr WorkTexts kCompareWork{Str::CmdCompare, Str::CompareProgressText, Str::CompareStopping};

/// Runs a long piece of work, such as writing a report, so that the window
/// stays alive meanwhile: the window shows how far the work has come and
/// offers to stop it, and takes no input that could change what the work
/// reads. Tests and the command-line tool run the work in place.
class BackgroundWork {
public:
    /// The work: it tells \a progress how far it has come, and lets what
    /// \a progress throws (WorkStopped) end it.
    using Work = std::function<void(const report::ReportProgress& progress)>;

    virtual ~BackgroundWork() = default;

    /// Runs \a work to its end and returns then, throwing what it threw;
    /// the window tells what it does with \a texts.
    virtual void run(const Work& work, const WorkTexts& texts) = 0;
};

/// Runs the work in the calling thread, never stopping it.
class WorkInPlace : public BackgroundWork {
public:
    void run(const Work& work, const WorkTexts&) override { work({}); }
};

}  // namespace quorvel::editing
