#include "Commands.h"

#include "CatalogueJson.h"
#include "CommandLine.h"
#include "OutputFile.h"
#include "TerminalText.h"
#include "TreeJson.h"
#include "report/CompareWriters.h"
#include "report/Report.h"
#include "report/SurveyComparison.h"
#include "report/SurveyStatus.h"
#include "survey/SurveyTarget.h"
#include "guideline/GuidelineCatalogue.h"
#include "resources/Strings.h"
#include "survey/OpenChecks.h"
#include "survey/SurveyCarryOver.h"
#include "survey/SurveyMerge.h"
#include "survey/SurveyModel.h"
#include "xml/ByteSink.h"
#include "xml/Document.h"

#include <QDate>

#include <cstdio>
#include <new>
#include <stdexcept>
#include <vector>

namespace quorvel::tools {

namespace {

/// The version a survey is checked against when no catalogue is named: the
/// version a catalogue without a "version" attribute has.
const QString kVersionWithoutCatalogue = QStringLiteral("1.0");

/// The output path that stands for standard output.
const QString kStandardOutput = QStringLiteral("-");

void writeTo(std::FILE* stream, const QByteArray& bytes)
{
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stream);
    std::fflush(stream);
}

void writeResultLine(const QByteArray& bytes) { writeStandardOutput(bytes + '\n'); }

/// Messages quote file names and file content, which may hold line breaks
/// and terminal escape sequences: they are shown escaped, so that scripts
/// read one failure per line and a file cannot drive the user's terminal.
void writeFailureLine(const QString& message) { writeTo(stderr, escapeForTerminal(message).toUtf8() + '\n'); }

/// A reading failure with its place as compilers show it, FILE:LINE:COLUMN:
/// TEXT, which editors and terminals let the user jump to; other failures
/// as their text alone.
QString locatedText(const xml::XmlError& error)
{
    if (!error.hasPosition() || error.path().isEmpty())
        return error.message();
    // One arg() for all four: a "%1" in the path or text is not replaced again.
    return QStringLiteral("%1:%2:%3: %4")
        .arg(error.path(), QString::number(error.line()), QString::number(error.column()), error.message());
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
    writeOutputFile(outputPath, document.serialize());
}

struct SurveyCounts {
    std::size_t sites = 0;
    std::size_t pages = 0;
};

/// The sites and pages the program lists once the survey is open.
SurveyCounts countAsOpenLists(const xml::Document& document)
{
    SurveyCounts counts;
    for (const survey::SiteView& site : survey::SurveyView(document).sites()) {
        ++counts.sites;
        counts.pages += site.pages().size();
    }
    return counts;
}

/// Loads the survey at \a path into \a document and checks it as the
/// program checks a survey it opens against catalogue \a version; the
/// message of a refusal, or nothing when it is accepted.
std::optional<QString> loadCheckedSurvey(xml::Document& document, const QString& path, const QString& version)
{
    document.load(path);
    return survey::checkOpenedSurvey(document, version);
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
    if (const std::optional<QString> failure = loadCheckedSurvey(document, path, version)) {
        writeFailureLine(*failure);
        return ExitFailure;
    }
    const SurveyCounts counts = countAsOpenLists(document);
    const QString summary = text(Str::ToolSurveyAccepted).arg(counts.sites).arg(counts.pages);
    writeResultLine(summary.toUtf8());
    return ExitSuccess;
}

/// A survey accepted against the catalogue of --catalogue, and the target
/// asked for: --target, or else the survey's own.
struct CheckedSurvey {
    guideline::GuidelineCatalogue catalogue;
    xml::Document document;
    survey::ConformanceTarget target = survey::kDefaultConformanceTarget;
};

/// Loads and checks the survey of \a commandLine into \a checked; false
/// (after writing the refusal) when the survey is refused.
bool loadForReport(const CommandLine& commandLine, CheckedSurvey& checked)
{
    checked.catalogue.LoadGuidelineFile(*commandLine.cataloguePath());
    const QString& path = commandLine.files()[0];
    if (const std::optional<QString> failure =
            loadCheckedSurvey(checked.document, path, checked.catalogue.version())) {
        writeFailureLine(*failure);
        return false;
    }
    checked.target = commandLine.target().value_or(survey::surveyTarget(checked.document));
    return true;
}

ExitStatus printStatus(const CommandLine& commandLine)
{
    CheckedSurvey checked;
    if (!loadForReport(commandLine, checked))
        return ExitFailure;
    const report::SurveyStatus status =
        report::surveyStatus(checked.document, checked.catalogue, checked.target);
    writeResultLine(report::surveyStatusJson(status, checked.catalogue));
    return ExitSuccess;
}

/// The site --site names: an exact name first, then one differing in letter
/// case only. Throws when no site or several fit, so that a report meant for
/// one client never holds another's findings.
const xml::Node* siteNamed(const xml::Document& document, const QString& name)
{
    const survey::SiteLookup found = survey::SurveyView(document).findSite(name);
    if (found.ambiguous)
        throw std::runtime_error(text(Str::ReportSiteAmbiguous).arg(name).toStdString());
    if (!found.site)
        throw std::runtime_error(text(Str::ReportSiteMissing).arg(name).toStdString());
    return found.site;
}

/// Throws when \a outputPath names the survey at \a surveyPath, under any
/// name (a symbolic or hard link): the report would take the survey's place.
void refuseOutputOverSurvey(const QString& outputPath, const QString& surveyPath)
{
    if (outputPath != kStandardOutput && xml::namesSameFile(outputPath, surveyPath))
        throw xml::XmlError(text(Str::ReportOverSurvey).arg(outputPath));
}

/// An output file is replaced only once the report is complete, so that a
/// failure leaves an existing one as it was; the report is written as it is
/// made, never held whole. A report bound for a file on disk is counted
/// first and refused when it would not fit; a pipe or terminal takes what it
/// is given.
ExitStatus writeReportFile(const CommandLine& commandLine)
{
    refuseOutputOverSurvey(*commandLine.outputPath(), commandLine.files()[0]);
    CheckedSurvey checked;
    if (!loadForReport(commandLine, checked))
        return ExitFailure;
    report::ReportOptions options;
    options.target = checked.target;
    if (commandLine.site())
        options.site = siteNamed(checked.document, *commandLine.site());
    options.date = QDate::currentDate();
    const auto write = [&](xml::ByteSink& sink) {
        report::writeReport(*commandLine.format(), checked.document, checked.catalogue, options, sink);
    };
    if (*commandLine.outputPath() == kStandardOutput)
        writeStandardOutput(write);
    else
        writeOutputFile(*commandLine.outputPath(), write,
                        [&] { report::refuseOutputLargerThanRoom(write, *commandLine.outputPath()); });
    return ExitSuccess;
}

/// Merges [BASE] OURS THEIRS into -o; every survey is read before the output
/// is written, so the output may be one of them (as a merge driver's is).
ExitStatus mergeSurveyFiles(const CommandLine& commandLine)
{
    const QStringList& files = commandLine.files();
    const bool threeWay = files.size() == 3;
    xml::Document base;
    xml::Document ours;
    xml::Document theirs;
    if (threeWay)
        survey::loadSurveyToRead(base, files[0]);
    survey::loadSurveyToRead(ours, files[files.size() - 2]);
    survey::loadSurveyToRead(theirs, files[files.size() - 1]);
    for (const xml::Document* other : {threeWay ? &base : &theirs, &theirs})
        if (const std::optional<QString> refusal = survey::refuseDifferentVersions(ours, *other))
            throw std::runtime_error(refusal->toStdString());
    const survey::MergeSummary summary = survey::mergeSurveys(ours, threeWay ? &base : nullptr, theirs);
    const QByteArray merged = ours.serialize();
    if (*commandLine.outputPath() == kStandardOutput)
        writeStandardOutput(merged);
    else
        writeOutputFile(*commandLine.outputPath(), merged);
    writeFailureLine(text(Str::ToolMergeSummary)
                         .arg(summary.sitesTaken)
                         .arg(summary.pagesTaken)
                         .arg(summary.answersTaken)
                         .arg(summary.sitesRemoved)
                         .arg(summary.pagesRemoved)
                         .arg(summary.conflicts));
    return summary.conflicts > 0 ? ExitFailure : ExitSuccess;
}

/// Compares EARLIER with LATER into -o. Both surveys are only read, and -o
/// may name neither: the comparison would take a survey's place. The target
/// is --target, or else the later survey's own.
ExitStatus compareSurveyFiles(const CommandLine& commandLine)
{
    const QStringList& files = commandLine.files();
    const QString& outputPath = *commandLine.outputPath();
    for (const QString& input : files)
        if (outputPath != kStandardOutput && xml::namesSameFile(outputPath, input))
            throw xml::XmlError(text(Str::CompareOverSurvey).arg(outputPath));
    guideline::GuidelineCatalogue catalogue;
    catalogue.LoadGuidelineFile(*commandLine.cataloguePath());
    xml::Document earlier;
    xml::Document later;
    survey::loadSurveyToRead(earlier, files[0]);
    survey::loadSurveyToRead(later, files[1]);
    const survey::ConformanceTarget target = commandLine.target().value_or(survey::surveyTarget(later));
    const report::SurveyComparison comparison = report::compareSurveys(earlier, later, catalogue, target);
    const auto write = [&](xml::ByteSink& sink) {
        commandLine.compareFormat()->write(comparison, catalogue, sink);
    };
    if (outputPath == kStandardOutput)
        writeStandardOutput(write);
    else
        writeOutputFile(outputPath, write, [&] { report::refuseOutputLargerThanRoom(write, outputPath); });
    return ExitSuccess;
}

/// Unknown criteria the summary names; the rest are only counted.
constexpr int kListedUnknownIds = 20;

/// Carries IN over to the catalogue of --catalogue into -o, which may not be
/// IN: the survey made with the older catalogue stays as it was. Nothing is
/// written unless the survey was read and accepted.
ExitStatus convertSurveyFile(const CommandLine& commandLine)
{
    const QString& input = commandLine.files()[0];
    const QString& outputPath = *commandLine.outputPath();
    if (outputPath != kStandardOutput && xml::namesSameFile(outputPath, input))
        throw xml::XmlError(text(Str::ConvertOverSurvey).arg(outputPath));
    guideline::GuidelineCatalogue catalogue;
    catalogue.LoadGuidelineFile(*commandLine.cataloguePath());
    xml::Document document;
    document.load(input);
    const survey::CarryOverResult result = survey::carryOverSurvey(document, catalogue);
    if (result.refusal)
        throw std::runtime_error(QStringLiteral("%1: %2").arg(input, *result.refusal).toStdString());
    const QByteArray converted = document.serialize();
    if (outputPath == kStandardOutput)
        writeStandardOutput(converted);
    else
        writeOutputFile(outputPath, converted);
    const survey::CarryOverSummary& summary = result.summary;
    writeFailureLine(text(Str::ToolConvertSummary)
                         .arg(QString::number(summary.checksCarried), summary.fromVersion, summary.toVersion,
                              QString::number(summary.checksUnknown)));
    if (!summary.unknownIds.isEmpty())
        writeFailureLine(text(Str::ToolConvertUnknown).arg(survey::listedIds(summary.unknownIds, kListedUnknownIds)));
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
    case CommandLine::Command::Status:
        return printStatus(commandLine);
    case CommandLine::Command::Report:
        return writeReportFile(commandLine);
    case CommandLine::Command::Merge:
        return mergeSurveyFiles(commandLine);
    case CommandLine::Command::Compare:
        return compareSurveyFiles(commandLine);
    case CommandLine::Command::Convert:
        return convertSurveyFile(commandLine);
    }
    return ExitUsage;
}

/// The report commands' usage lines, naming the formats of the registry.
QString reportUsage()
{
    QStringList words;
    QStringList oneSiteWords;
    for (const report::ReportFormat& format : report::reportFormats()) {
        words.append(format.word.toString());
        if (format.describesOneSite)
            oneSiteWords.append(format.word.toString());
    }
    return text(Str::ToolUsageReports).arg(words.join(u'|'), oneSiteWords.join(u", "));
}

/// The line naming the words --target takes; one with blanks is quoted, as a shell needs it.
QString targetUsage()
{
    QStringList words;
    for (const survey::ConformanceTarget& target : survey::conformanceTargets()) {
        const QString word = survey::conformanceTargetName(target);
        words.append(word.contains(u' ') ? u'"' + word + u'"' : word);
    }
    return text(Str::ToolUsageTargets).arg(words.join(u", "));
}

}  // namespace

ExitStatus runTool(const QStringList& arguments)
{
    const std::optional<CommandLine> commandLine = CommandLine::parse(arguments);
    if (!commandLine) {
        writeTo(stderr, text(Str::ToolUsage).toUtf8() + '\n' + reportUsage().toUtf8() + '\n'
                            + text(Str::ToolUsageMerge).toUtf8() + '\n' + text(Str::ToolUsageCompare).toUtf8()
                            + '\n' + text(Str::ToolUsageConvert).toUtf8() + '\n' + targetUsage().toUtf8() + '\n');
        return ExitUsage;
    }
    try {
        return run(*commandLine);
    } catch (const xml::XmlError& error) {
        writeFailureLine(locatedText(error));
    } catch (const std::bad_alloc&) {
        writeFailureLine(text(Str::OutOfMemory));
    } catch (const std::exception& error) {
        writeFailureLine(QString::fromLocal8Bit(error.what()));
    }
    return commandLine->command() == CommandLine::Command::Merge ? ExitMergeFailure : ExitFailure;
}

}  // namespace quorvel::tools
