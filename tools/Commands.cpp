#include "Commands.h"

#include "CatalogueJson.h"
#include "CommandLine.h"
#include "Document.h"
#include "GuidelineCatalogue.h"
#include "OpenChecks.h"
#include "Strings.h"
#include "TreeJson.h"
#include "TreeOperations.h"


#include <cstdio>
#include <vector>

namespace quorvel::tools {

namespace {

/// The version a survey is checked against when no catalogue is named: the
/// version a catalogue without a "version" attribute has.
const QString kVersionWithoutCatalogue = QStringLiteral("1.0");

void writeTo(std::FILE* stream, const QByteArray& bytes)
{
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stream);
    std::fflush(stream);
}

void writeResultLine(const QByteArray& bytes)
{
    writeTo(stdout, bytes + '\n');
}

/// Scripts read one failure per line, so line breaks inside a message
/// (survey texts may hold them) become blanks.
void writeFailureLine(QString message)
{
    message.replace(QStringLiteral("\r\n"), QStringLiteral(" ")).replace(u'\r', u' ').replace(u'\n', u' ');
    writeTo(stderr, message.toUtf8() + '\n');
}

void printTree(const QString& path)
{
    xml::Document document;
    document.load(path);
    writeResultLine(documentTreeJson(document.top()));
}

void printCatalogue(const QString& path)
{
    guideline::GuidelineCatalogue catalogue;
    catalogue.LoadGuidelineFile(path);
    writeResultLine(catalogueJson(catalogue));
}

void reformat(const QString& inputPath, const QString& outputPath)
{
    xml::Document document;
    document.load(inputPath);
    document.save(outputPath);
}

ExitStatus checkSurvey(const QString& path, const std::optional<QString>& cataloguePath)
{
    QString version = kVersionWithoutCatalogue;
    if (cataloguePath) {
        guideline::GuidelineCatalogue catalogue;
        catalogue.LoadGuidelineFile(*cataloguePath);
        version = catalogue.version();
    }
    xml::Document document;
    document.load(path);
    const survey::OpenCheck check = survey::checkOpenedSurvey(document, version);
    if (!check.accepted()) {
        writeFailureLine(check.failure);
        return ExitFailure;
    }
    std::vector<xml::Node*> pages;
    survey::findDescendants(*check.sites, u"page", pages);
    const QString summary = text(Str::ToolSurveyAccepted)
                                .arg(check.sites->childCount())
                                .arg(pages.size());
    writeResultLine(summary.toUtf8());
    return ExitSuccess;
}

ExitStatus run(const CommandLine& commandLine)
{
    const QStringList& files = commandLine.files();
    switch (commandLine.command()) {
    case CommandLine::Command::Tree:
        printTree(files[0]);
        return ExitSuccess;
    case CommandLine::Command::Catalogue:
        printCatalogue(files[0]);
        return ExitSuccess;
    case CommandLine::Command::Reformat:
        reformat(files[0], files[1]);
        return ExitSuccess;
    case CommandLine::Command::CheckSurvey:
        return checkSurvey(files[0], commandLine.cataloguePath());
    }
    return ExitUsage;
}

}  // namespace

ExitStatus runTool(const QStringList& arguments)
{
    const std::optional<CommandLine> commandLine = CommandLine::parse(arguments);
    if (!commandLine) {
        writeTo(stderr, text(Str::ToolUsage).toUtf8() + '\n');
        return ExitUsage;
    }
    try {
        return run(*commandLine);
    } catch (const xml::XmlError& error) {
        writeFailureLine(error.message());
    } catch (const std::exception& error) {
        writeFailureLine(QString::fromLocal8Bit(error.what()));
    }
    return ExitFailure;
}

}  // namespace quorvel::tools
