#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace quorvel::tools {

/// What quorvel-tool was asked to do, taken apart from its arguments.
class CommandLine {
public:
    enum class Command { Tree, Catalogue, Reformat, CheckSurvey };

    /// Parses \a arguments (without the program name); nullopt when they
    /// follow none of the usage lines: unknown command or option, an option
    /// without its value or given twice, or the wrong number of files.
    static std::optional<CommandLine> parse(const QStringList& arguments);

    Command command() const { return m_command; }
    /// The file arguments, in order: one, or IN and OUT for reformat.
    const QStringList& files() const { return m_files; }
    /// The value of --catalogue (check-survey only), when given.
    const std::optional<QString>& cataloguePath() const { return m_cataloguePath; }

private:
    bool takeArguments(const QStringList& arguments);

    Command m_command = Command::Tree;
    QStringList m_files;
    std::optional<QString> m_cataloguePath;
};

}  // namespace quorvel::tools
