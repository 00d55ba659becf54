/*
 * Turns the argument list into a CommandLine, or into nullopt when it fits no command. A table
 * gives each command its range of file counts and the options it accepts and requires, as bit
 * sets. parse() finds the table row, lets takeArguments() sort the rest into files and raw option
 * values, and then checks these against the row. Only after that are the target and format names
 * looked up, so the order of the checks in parse() matters.
 */
#include "CommandLine.h"

#include <array>

namespace quorvel::tools {

namespace {

/// The options a command takes, as a set of these bits.
enum Option : unsigned {
    // Each option has a bit of its own, so sets are joined with | and tested with &.
    NoOption = 0,
    CatalogueOption = 1,
    TargetOption = 2,
    FormatOption = 4,
    SiteOption = 8,
    OutputOption = 16,
};

struct CommandEntry {
    QStringView name;
    CommandLine::Command command;
    qsizetype fewestFiles;
    qsizetype mostFiles;
    unsigned accepted;  // Option bits
    unsigned required;  // Option bits, a subset of accepted
};

constexpr unsigned kReportOptions = CatalogueOption | TargetOption | FormatOption | SiteOption | OutputOption;

constexpr std::array kCommands{
    CommandEntry{u"tree", CommandLine::Command::Tree, 1, 1, NoOption, NoOption},
    CommandEntry{u"catalogue", CommandLine::Command::Catalogue, 1, 1, NoOption, NoOption},
    CommandEntry{u"reformat", CommandLine::Command::Reformat, 2, 2, NoOption, NoOption},
    CommandEntry{u"check-survey", CommandLine::Command::CheckSurvey, 1, 1, CatalogueOption, NoOption},
    CommandEntry{u"status", CommandLine::Command::Status, 1, 1, CatalogueOption | TargetOption, CatalogueOption},
    CommandEntry{u"report", CommandLine::Command::Report, 1, 1, kReportOptions,
                 CatalogueOption | FormatOption | OutputOption},
    // OURS THEIRS, or BASE OURS THEIRS
    CommandEntry{u"merge", CommandLine::Command::Merge, 2, 3, OutputOption, OutputOption},
    // EARLIER LATER
    CommandEntry{u"compare", CommandLine::Command::Compare, 2, 2, kReportOptions & ~SiteOption,
                 CatalogueOption | FormatOption | OutputOption},
    // IN, carried over to the catalogue
    CommandEntry{u"convert", CommandLine::Command::Convert, 1, 1, CatalogueOption | OutputOption,
                 CatalogueOption | OutputOption},
};

// The match is exact, letter case included. The pointer leads into the constant table, so it stays
// valid for the whole run.
const CommandEntry* findCommand(QStringView name)
{
    for (const CommandEntry& entry : kCommands)
        if (entry.name == name)
            return &entry;
    return nullptr;
}

const QString kCatalogueOption = QStringLiteral("--catalogue");
const QString kTargetOption = QStringLiteral("--target");
const QString kFormatOption = QStringLiteral("--format");
const QString kSiteOption = QStringLiteral("--site");
const QString kOutputOption = QStringLiteral("-o");

/// "-o" is an option only where a command writes a file: for the others it
/// stays a file name, as it always was.
bool isOption(const QString& argument, unsigned accepted)
{
    // Anything that begins with "--" counts as an option, even an unknown one, so that
    // takeOption() refuses it instead of a misspelt option passing as a file name.
    return argument.startsWith(u"--") || (argument == kOutputOption && (accepted & OutputOption) != 0);
}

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
    if (!commandLine.takeArguments(arguments.mid(1), entry->accepted))
        return std::nullopt;
    // Checked against the row's range: merge takes two or three files, the others exactly one or
    // exactly two.
    if (commandLine.m_files.size() < entry->fewestFiles || commandLine.m_files.size() > entry->mostFiles)
        return std::nullopt;
    // Rebuilds the option bits from the values that were filled in. For status with --target alone
    // this gives 2; the required bit is 1, and 2 & 1 is 0, so the check below refuses it. With
    // --catalogue as well it gives 3, which passes.
    const unsigned given = (commandLine.m_cataloguePath ? CatalogueOption : NoOption)
                           | (commandLine.m_targetName ? TargetOption : NoOption)
                           | (commandLine.m_formatName ? FormatOption : NoOption)
                           | (commandLine.m_site ? SiteOption : NoOption)
                           | (commandLine.m_outputPath ? OutputOption : NoOption);
    // takeArguments() takes every known "--" option for any command, so this is where one the
    // command does not accept is refused: --site with tree gives 8 & ~0, which is not 0.
    if ((given & ~entry->accepted) != 0 || (given & entry->required) != entry->required)
        return std::nullopt;
    // Assigns and tests in one step. Without --target, m_target stays empty, which lets a caller
    // fall back on a target of its own.
    if (commandLine.m_targetName
        && !(commandLine.m_target = survey::parseConformanceTarget(*commandLine.m_targetName)))
        return std::nullopt;
    // compare has formats of its own: a comparison is not a report of one survey.
    if (commandLine.m_formatName && entry->command == Command::Compare)
        return (commandLine.m_compareFormat = report::compareFormatNamed(*commandLine.m_formatName))
                   ? std::optional(commandLine)
                   : std::nullopt;
    if (commandLine.m_formatName
        && !(commandLine.m_format = report::reportFormatNamed(*commandLine.m_formatName)))
        return std::nullopt;
    // --site is required only for formats that describe one site; with other formats it may still
    // be given.
    if (commandLine.m_format && commandLine.m_format->describesOneSite && !commandLine.m_site)
        return std::nullopt;
    return commandLine;
}

bool CommandLine::takeArguments(const QStringList& arguments, unsigned acceptedOptions)
{
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (!isOption(argument, acceptedOptions)) {
            m_files.append(argument);
            continue;
        }
        // The next argument is the value whatever it looks like: in "--target --site", "--site"
        // becomes the target name.
        if (i + 1 >= arguments.size() || !takeOption(argument, arguments[i + 1]))
            return false;
        // Steps over the value, which would otherwise be read again as a file or an option.
        ++i;
    }
    return true;
}

/// False for an unknown option or one given before.
bool CommandLine::takeOption(const QString& option, const QString& value)
{
    // Points at the member the option fills, so that one test below covers both unknown and
    // repeated options.
    std::optional<QString>* slot = nullptr;
    if (option == kCatalogueOption)
        slot = &m_cataloguePath;
    else if (option == kTargetOption)
        slot = &m_targetName;
    else if (option == kFormatOption)
        slot = &m_formatName;
    else if (option == kSiteOption)
        slot = &m_site;
    else if (option == kOutputOption)
        slot = &m_outputPath;
    // A slot counts as filled even when its value was an empty string, so a second use is still
    // refused.
    if (!slot || *slot)
        return false;
    *slot = value;
    return true;
}

}  // namespace quorvel::tools
