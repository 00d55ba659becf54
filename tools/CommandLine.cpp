#include "CommandLine.h"

#include <array>

namespace quorvel::tools {

namespace {

struct CommandSpec {
    QStringView name;
    CommandLine::Command command;
    qsizetype fileCount;
    bool acceptsCatalogue;
};

constexpr std::array kCommands{
    CommandSpec{u"tree", CommandLine::Command::Tree, 1, false},
    CommandSpec{u"catalogue", CommandLine::Command::Catalogue, 1, false},
    CommandSpec{u"reformat", CommandLine::Command::Reformat, 2, false},
    CommandSpec{u"check-survey", CommandLine::Command::CheckSurvey, 1, true},
};

const CommandSpec* findCommand(QStringView name)
{
    for (const CommandSpec& spec : kCommands)
        if (spec.name == name)
            return &spec;
    return nullptr;
}

const QString kCatalogueOption = QStringLiteral("--catalogue");

}  // namespace

std::optional<CommandLine> CommandLine::parse(const QStringList& arguments)
{
    if (arguments.isEmpty())
        return std::nullopt;
    const CommandSpec* spec = findCommand(arguments.first());
    if (!spec)
        return std::nullopt;

    CommandLine commandLine;
    commandLine.m_command = spec->command;
    if (!commandLine.takeArguments(arguments.mid(1)))
        return std::nullopt;
    if (commandLine.m_files.size() != spec->fileCount)
        return std::nullopt;
    if (commandLine.m_cataloguePath && !spec->acceptsCatalogue)
        return std::nullopt;
    return commandLine;
}

bool CommandLine::takeArguments(const QStringList& arguments)
{
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == kCatalogueOption) {
            if (m_cataloguePath || i + 1 >= arguments.size())
                return false;
            m_cataloguePath = arguments[++i];
        } else if (argument.startsWith(u"--")) {
            return false;
        } else {
            m_files.append(argument);
        }
    }
    return true;
}

}  // namespace quorvel::tools
