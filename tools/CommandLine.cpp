#include "CommandLine.h"

#include <array>

namespace quorvel::tools {

namespace {

struct CommandEntry {
    QStringView name;
    CommandLine::Command command;
    qsizetype fileCount;
    bool acceptsCatalogue;
};

constexpr std::array kCommands{
    CommandEntry{u"tree", CommandLine::Command::Tree, 1, false},
    CommandEntry{u"catalogue", CommandLine::Command::Catalogue, 1, false},
    CommandEntry{u"reformat", CommandLine::Command::Reformat, 2, false},
    CommandEntry{u"check-survey", CommandLine::Command::CheckSurvey, 1, true},
};

const CommandEntry* findCommand(QStringView name)
{
    for (const CommandEntry& entry : kCommands)
        if (entry.name == name)
            return &entry;
    return nullptr;
}

const QString kCatalogueOption = QStringLiteral("--catalogue");

}  // namespace

std::optional<CommandLine> CommandLine::parse(const QStringList& arguments)
{
    if (arguments.isEmpty())
        return std::nullopt;
    const CommandEntry* entry = findCommand(arguments.first());
    if (!entry)
        return std::nullopt;

    CommandLine commandLine;
    commandLine.m_command = entry->command;
    if (!commandLine.takeArguments(arguments.mid(1)))
        return std::nullopt;
    if (commandLine.m_files.size() != entry->fileCount)
        return std::nullopt;
    if (commandLine.m_cataloguePath && !entry->acceptsCatalogue)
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
