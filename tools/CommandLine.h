#pragma once

#include "report/CompareWriters.h"
#include "report/Report.h"
#include "survey/Conformance.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace quorvel::tools {

/// What quorvel-tool was asked to do, taken apart from its arguments.
class CommandLine {
public:
    enum class Command { Tree, Catalogue, Reformat, CheckSurvey, Status, Report, Merge, Compare, Convert };

    /// Parses \a arguments (without the program name); nullopt when they
    /// follow none of the usage lines: unknown command or option, an option
    /// without its value, given twice, not taken by the command or with a
    /// value it does not accept, a required option missing (an earl report
    /// needs --site), or the wrong number of files.
    static std::optional<CommandLine> parse(const QStringList& arguments);

    Command command() const { return m_command; }
    /// The file arguments, in order: one, IN and OUT for reformat, and
    /// [BASE] OURS THEIRS for merge, EARLIER LATER for compare.
    const QStringList& files() const { return m_files; }
    /// The value of --catalogue (check-survey, where it is optional; status
    /// report, compare and convert, where it is required), when given.
    const std::optional<QString>& cataloguePath() const { return m_cataloguePath; }
    /// --target (status, report), when given.
    const std::optional<survey::ConformanceTarget>& target() const { return m_target; }
    /// --format (report only, where it is required): a row of report::reportFormats().
    const report::ReportFormat* format() const { return m_format; }
    /// --format of compare (required there): a row of report::compareFormats().
    const report::CompareFormat* compareFormat() const { return m_compareFormat; }
    /// --site (report only; required for a format that describes one site), when given.
    const std::optional<QString>& site() const { return m_site; }
    /// -o (report, merge, compare and convert, where it is required); "-" for standard output.
    const std::optional<QString>& outputPath() const { return m_outputPath; }

private:
    bool takeArguments(const QStringList& arguments, unsigned acceptedOptions);
    bool takeOption(const QString& option, const QString& value);

    Command m_command = Command::Tree;
    QStringList m_files;
    std::optional<QString> m_cataloguePath;
    std::optional<QString> m_targetName;
    std::optional<QString> m_formatName;
    std::optional<survey::ConformanceTarget> m_target;
    const report::ReportFormat* m_format = nullptr;
    const report::CompareFormat* m_compareFormat = nullptr;
    std::optional<QString> m_site;
    std::optional<QString> m_outputPath;
};

}  // namespace quorvel::tools
