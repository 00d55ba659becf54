// What a user waits for when asking for reports and the survey's status:
// each report format and the status of the large and the huge survey, and
// the memory a report takes beside the survey it is made from.

#include "ReportBench.h"

#include "HeapInUse.h"
#include "Surveys.h"
#include "survey/PageChecks.h"
#include "report/Report.h"
#include "report/SurveyStatus.h"
#include "survey/OpenChecks.h"
#include "survey/SurveyModel.h"
#include "survey/TreeOperations.h"
#include "xml/ByteSink.h"
#include "xml/Document.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <array>
#include <memory>
#include <string>

namespace quorvel::bench {

namespace {

using Survey = const QByteArray& (*)();

// Holds a function rather than the bytes, so the table can be constexpr and registering a
// benchmark generates no survey.
struct SurveyCase {
    const char* name;
    Survey bytes;
};

constexpr std::array kSurveys{SurveyCase{"large", largeSurvey}, SurveyCase{"huge", hugeSurvey}};

// The first call for a survey may also generate its bytes, so the benchmarks call this ahead of
// their timing loops.
std::unique_ptr<xml::Document> parsed(Survey survey)
{
    auto document = std::make_unique<xml::Document>();
    document->parse(survey());
    return document;
}

/// What a format is given: the first site for a format that describes one,
/// every site for the others.
report::ReportOptions optionsFor(const xml::Document& document, const report::ReportFormat& format)
{
    report::ReportOptions options;
    options.date = QDate(2026, 1, 1);
    const std::vector<survey::SiteView> sites = survey::SurveyView(document).sites();
    // The site is pointed to inside the document, which must therefore outlive the options.
    // Without sites the pointer keeps its default.
    if (format.describesOneSite && !sites.empty())
        options.site = &sites.front().element();
    return options;
}

QByteArray writeReport(const report::ReportFormat& format, const xml::Document& document,
                       const report::ReportOptions& options)
{
    xml::ByteSink sink(256 * 1024);
    report::writeReport(format, document, bundledCatalogue(), options, sink);
    return sink.finish();
}

// Parsing and choosing the options stay outside the timing, while each iteration fills a new sink,
// so building the output is timed whole. The format is held by pointer from registration until the
// run.
void reportBench(benchmark::State& state, Survey survey, const report::ReportFormat* format)
{
    const auto document = parsed(survey);
    const report::ReportOptions options = optionsFor(*document, *format);
    qsizetype size = 0;
    for (auto _ : state) {
        const QByteArray bytes = writeReport(*format, *document, options);
        size = bytes.size();
        benchmark::DoNotOptimize(bytes.constData());
    }
    state.counters["output_MB"] = double(size) / (1024.0 * 1024.0);
}

// The timed part covers both working out the status and turning it into JSON.
void statusBench(benchmark::State& state, Survey survey)
{
    const auto document = parsed(survey);
    for (auto _ : state) {
        const report::SurveyStatus status =
            report::surveyStatus(*document, bundledCatalogue(), survey::kDefaultConformanceTarget);
        const QByteArray json = report::surveyStatusJson(status, bundledCatalogue());
        benchmark::DoNotOptimize(json.constData());
    }
}

/// Every page's answer for every checkpoint: the reading all reports share.
void pageChecksBench(benchmark::State& state, Survey survey)
{
    const auto document = parsed(survey);
    // Gathered before the loop, so that walking the tree to the pages is not timed. The pointers
    // are good only while the document lives.
    std::vector<xml::Node*> pages;
    for (const survey::SiteView& site : survey::SurveyView(*document).sites())
        for (const survey::PageView& page : site.pages())
            pages.push_back(const_cast<xml::Node*>(&page.element()));
    survey::PageChecks checks(bundledCatalogue());
    for (auto _ : state) {
        int answered = 0;
        for (const xml::Node* page : pages) {
            checks.read(*page);
            // Adds 1 for a non-null result; the sum gives the compiler a value it cannot discard.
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
    // The colon makes the whole field name match. From "VmHWM:  1234 kB" the name and colon are
    // cut, the blanks trimmed and the first word taken: 1234 * 1024 = 1263616 bytes.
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

// Its initialiser registers the benchmarks before main runs. Names such as "status/large" are the
// keys by which main looks up the results; a name changed on one side only is printed as "not
// run".
const bool kRegistered = [] {
    for (const SurveyCase& surveyCase : kSurveys) {
        const std::string size = surveyCase.name;
        for (const report::ReportFormat& format : report::reportFormats())
            benchmark::RegisterBenchmark(("report/" + size + "/" + format.word.toString().toStdString()).c_str(),
                                         reportBench, surveyCase.bytes, &format)
                ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("status/" + size).c_str(), statusBench, surveyCase.bytes)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("pagechecks/" + size).c_str(), pageChecksBench, surveyCase.bytes)
            ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

}  // namespace

std::size_t reportFormatCount() { return report::reportFormats().size(); }

// The index must be below reportFormatCount().
ReportHeapUse heapWhileWritingHuge(std::size_t formatIndex)
{
    const report::ReportFormat& format = report::reportFormats()[formatIndex];
    ReportHeapUse use{format.word.toString().toStdString()};
    // The generated bytes stay on the heap from first use, so they must exist before this reading
    // or they would count towards the survey. main has already asked for them by then.
    const std::size_t beforeSurvey = heapBytesInUse();
    const auto document = parsed(hugeSurvey);
    use.survey = heapBytesInUse() - beforeSurvey;
    const report::ReportOptions options = optionsFor(*document, format);
    // The peak is reset after parsing, so that it reflects the report and not the loading before
    // it.
    resetResidentPeak();
    const std::size_t residentBefore = processStatusBytes("VmRSS");
    const std::size_t beforeReport = heapBytesInUse();
    // Written to a file as the program writes it: in pieces, never held whole.
    QTemporaryDir folder;
    report::writeReportFile(format, *document, bundledCatalogue(), options,
                            folder.filePath(QStringLiteral("report")));
    use.report = heapBytesInUse() - beforeReport;
    // Taking the smaller value keeps the unsigned subtraction from wrapping: 300 MB before and a
    // peak of 320 MB give 20 MB, a peak below the start gives 0.
    use.peakResident = processStatusBytes("VmHWM") - std::min(residentBefore, processStatusBytes("VmHWM"));
    return use;
}

}  // namespace quorvel::bench
