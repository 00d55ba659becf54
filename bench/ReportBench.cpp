// What a user waits for when asking for reports and the survey's status:
// each report format and the status of the large and the huge survey, and
// the memory a report takes beside the survey it is made from.

#include "ReportBench.h"

#include "HeapInUse.h"
#include "Surveys.h"
#include "editing/PageChecks.h"
#include "editing/Report.h"
#include "editing/SurveyStatus.h"
#include "survey/OpenChecks.h"
#include "survey/TreeOperations.h"
#include "xml/ByteSink.h"
#include "xml/Document.h"

#include <benchmark/benchmark.h>

#include <QFile>

#include <algorithm>
#include <array>
#include <memory>
#include <string>

namespace quorvel::bench {

namespace {

using Survey = const QByteArray& (*)();

struct FormatCase {
    const char* name;
    editing::ReportFormat format;
};

// A format joins the benchmarks, and the table of figures, by its line here.
constexpr std::array kFormats{
    FormatCase{"csv", editing::ReportFormat::Csv},
    FormatCase{"html", editing::ReportFormat::Html},
    FormatCase{"earl", editing::ReportFormat::Earl},
};

struct SurveyCase {
    const char* name;
    Survey bytes;
};

constexpr std::array kSurveys{SurveyCase{"large", largeSurvey}, SurveyCase{"huge", hugeSurvey}};

std::unique_ptr<xml::Document> parsed(Survey survey)
{
    auto document = std::make_unique<xml::Document>();
    document->parse(survey());
    return document;
}

/// What every format is given: the first site for the formats that describe one.
editing::ReportOptions optionsFor(const xml::Document& document)
{
    editing::ReportOptions options;
    options.date = QDate(2026, 1, 1);
    const xml::Node* sites = survey::surveySites(document);
    if (sites && sites->childCount() != 0)
        options.site = survey::readAttribute(*sites->children().front(), u"name");
    return options;
}

QByteArray writeReport(editing::ReportFormat format, const xml::Document& document,
                       const editing::ReportOptions& options)
{
    xml::ByteSink sink(256 * 1024);
    editing::writeReport(format, document, bundledCatalogue(), options, sink);
    return sink.finish();
}

void reportBench(benchmark::State& state, Survey survey, editing::ReportFormat format)
{
    const auto document = parsed(survey);
    const editing::ReportOptions options = optionsFor(*document);
    qsizetype size = 0;
    for (auto _ : state) {
        const QByteArray report = writeReport(format, *document, options);
        size = report.size();
        benchmark::DoNotOptimize(report.constData());
    }
    state.counters["output_MB"] = double(size) / (1024.0 * 1024.0);
}

void statusBench(benchmark::State& state, Survey survey)
{
    const auto document = parsed(survey);
    for (auto _ : state) {
        const editing::SurveyStatus status =
            editing::surveyStatus(*document, bundledCatalogue(), editing::kDefaultConformanceTarget);
        const QByteArray json = editing::surveyStatusJson(status, bundledCatalogue());
        benchmark::DoNotOptimize(json.constData());
    }
}

/// Every page's answer for every checkpoint: the reading all reports share.
void pageChecksBench(benchmark::State& state, Survey survey)
{
    const auto document = parsed(survey);
    std::vector<xml::Node*> pages;
    survey::findDescendants(*survey::surveySites(*document), u"page", pages);
    editing::PageChecks checks(bundledCatalogue());
    for (auto _ : state) {
        int answered = 0;
        for (const xml::Node* page : pages) {
            checks.read(*page);
            answered += checks.check(0) != nullptr;
        }
        benchmark::DoNotOptimize(answered);
    }
}

/// A "Vm...:" line of /proc/self/status in bytes; 0 where there is none.
std::size_t processStatusBytes(const QByteArray& field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field + ':'))
            return std::size_t(line.mid(field.size() + 1).trimmed().split(' ').front().toULongLong()) * 1024;
    return 0;
}

/// Lets VmHWM start again from the resident size of now.
void resetResidentPeak()
{
    QFile clearRefs(QStringLiteral("/proc/self/clear_refs"));
    if (clearRefs.open(QIODevice::WriteOnly))
        clearRefs.write("5");
}

const bool kRegistered = [] {
    for (const SurveyCase& surveyCase : kSurveys) {
        const std::string size = surveyCase.name;
        for (const FormatCase& formatCase : kFormats)
            benchmark::RegisterBenchmark(("report/" + size + "/" + formatCase.name).c_str(), reportBench,
                                         surveyCase.bytes, formatCase.format)
                ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("status/" + size).c_str(), statusBench, surveyCase.bytes)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("pagechecks/" + size).c_str(), pageChecksBench, surveyCase.bytes)
            ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

}  // namespace

std::size_t reportFormatCount() { return kFormats.size(); }

ReportHeapUse heapWhileWritingHuge(std::size_t formatIndex)
{
    ReportHeapUse use{kFormats[formatIndex].name};
    const std::size_t beforeSurvey = heapBytesInUse();
    const auto document = parsed(hugeSurvey);
    use.survey = heapBytesInUse() - beforeSurvey;
    const editing::ReportOptions options = optionsFor(*document);
    resetResidentPeak();
    const std::size_t residentBefore = processStatusBytes("VmRSS");
    const std::size_t beforeReport = heapBytesInUse();
    const QByteArray report = writeReport(kFormats[formatIndex].format, *document, options);
    use.report = heapBytesInUse() - beforeReport;
    use.peakResident = processStatusBytes("VmHWM") - std::min(residentBefore, processStatusBytes("VmHWM"));
    return use;
}

}  // namespace quorvel::bench
