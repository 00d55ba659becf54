#include "Commands.h"

#include "CatalogueJson.h"
#include "CommandLine.h"
#include "TerminalText.h"
#include "TreeJson.h"
#include "guideline/GuidelineCatalogue.h"
#include "resources/Strings.h"
#include "survey/OpenChecks.h"
#include "survey/TreeOperations.h"
#include "xml/Document.h"

#include <cstdio>
#include <new>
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

void writeResultLine(const QByteArray& bytes) { writeTo(stdout, bytes + '\n'); }

/// Messages quote file names and file content, which may hold line breaks
/// and terminal escape sequences: they are shown escaped, so that scripts
/// read one failure per line and a file cannot drive the user's terminal.
void writeFailureLine(const QString& message) { writeTo(stderr, escapeForTerminal(message).toUtf8() + '\n'); }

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

struct SurveyCounts {
    std::size_t sites = 0;
    std::size_t pages = 0;
};

/// The sites and pages the program lists once the survey is open: every
/// element child of `sites` is a site (comments, text and processing
/// instructions among them are not), and a site's pages are the `page`
/// elements at any depth below it.
SurveyCounts countAsOpenLists(const xml::Node& sites)
{
    SurveyCounts counts;
    std::vector<xml::Node*> pages;
    const std::size_t children = survey::childCount(sites);
    for (std::size_t index = 0; index < children; ++index) {
        const xml::Node* site = survey::childAt(sites, index);
        if (!site->isElement())
            continue;
        ++counts.sites;
        survey::findDescendants(*site, u"page", pages);
        counts.pages += pages.size();
    }
    return counts;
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
    if (const std::optional<QString> failure = survey::checkOpenedSurvey(document, version)) {
        writeFailureLine(*failure);
        return ExitFailure;
    }
    const SurveyCounts counts = countAsOpenLists(*survey::surveySites(document));
    const QString summary = text(Str::ToolSurveyAccepted).arg(counts.sites).arg(counts.pages);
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
    } catch (const std::bad_alloc&) {
        writeFailureLine(text(Str::OutOfMemory));
    } catch (const std::exception& error) {
        writeFailureLine(QString::fromLocal8Bit(error.what()));
    }
    return ExitFailure;
}

}  // namespace quorvel::tools
