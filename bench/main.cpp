// Runs every benchmark in one process, then prints each measure of the
// program beside the same work done by the pugixml reference, with the goal
// it has to meet.

#include "HeapInUse.h"
#include "HostileSurveys.h"
#include "LoadFootprint.h"
#include "PugiReference.h"
#include "ReportBench.h"
#include "Surveys.h"
#include "xml/Document.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace quorvel::bench;

/// Prints as the console reporter does and keeps the mean processor time of
/// each benchmark, in milliseconds, by name. Processor time rather than wall
/// time, because the machine may be busy with other work while we measure:
/// every measured piece of work runs on one thread.
class CollectingReporter : public benchmark::ConsoleReporter {
public:
    CollectingReporter() : ConsoleReporter(OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && !run.error_occurred && run.iterations > 0) {
                milliseconds[run.benchmark_name()] = 1e3 * run.cpu_accumulated_time / double(run.iterations);
                for (const auto& [name, counter] : run.counters)
                    counters[run.benchmark_name() + '/' + name] = counter.value;
            }
    }

    std::map<std::string, double> milliseconds;
    /// Each counter a benchmark set, by its name and the counter's.
    std::map<std::string, double> counters;
};

struct HeapUse {
    std::size_t quorvel = 0;
    std::size_t pugixml = 0;
};

/// What a loaded huge survey holds on the heap. The bytes read count where a
/// document keeps them: pugixml copies them into a buffer of its own, and
/// the program's document keeps the file it read, whose texts it refers to.
HeapUse heapAfterLoadingHuge()
{
    const QByteArray& bytes = hugeSurvey();
    HeapUse use;
    {
        const std::size_t before = heapBytesInUse();
        auto document = std::make_unique<quorvel::xml::Document>();
        document->parse(QByteArray(bytes.constData(), bytes.size()));  // a file's bytes, read afresh
        use.quorvel = heapBytesInUse() - before;
    }
    {
        const std::size_t before = heapBytesInUse();
        auto document = std::make_unique<pugi::xml_document>();
        pugi_reference::load(*document, bytes.constData(), std::size_t(bytes.size()));
        use.pugixml = heapBytesInUse() - before;
    }
    return use;
}

double megabytes(std::size_t bytes) { return double(bytes) / (1024.0 * 1024.0); }

void printComparison(const std::map<std::string, double>& ms, const char* measure, double goalRatio,
                     const char* goal, double frameLimit = 0)
{
    const std::string name(measure);
    const auto quorvel = ms.find(name + "/quorvel");
    const auto pugixml = ms.find(name + "/pugixml");
    if (quorvel == ms.end() || pugixml == ms.end()) {
        std::printf("%-20s %12s\n", measure, "not run");
        return;
    }
    const double ratio = quorvel->second / pugixml->second;
    const bool met = ratio <= goalRatio && (frameLimit == 0 || quorvel->second < frameLimit);
    std::printf("%-20s %9.2f ms %9.2f ms %8.2fx   %-22s %s\n", measure, quorvel->second, pugixml->second,
                ratio, goal, met ? "met" : "MISSED");
}

void printAbsolute(const std::map<std::string, double>& ms, const char* measure, double limit)
{
    const auto found = ms.find(measure);
    if (found == ms.end()) {
        std::printf("%-20s %12s\n", measure, "not run");
        return;
    }
    std::printf("%-20s %9.3f ms %12s %9s   %-22s %s\n", measure, found->second, "-", "-", "< 16 ms",
                found->second < limit ? "met" : "MISSED");
}

/// A measure against its baseline: the same size of ordinary file, or the
/// same file at a tenth of the size. A baseline that did \a baselineRuns
/// times the work counts for one.
void printRatio(const std::map<std::string, double>& ms, const char* measure, const char* baseline,
                double goalRatio, const char* goal, double baselineRuns = 1)
{
    const auto found = ms.find(measure);
    const auto base = ms.find(baseline);
    if (found == ms.end() || base == ms.end()) {
        std::printf("%-30s %12s\n", measure, "not run");
        return;
    }
    const double ratio = found->second / (base->second / baselineRuns);
    std::printf("%-30s %9.2f ms %9.2f ms %8.2fx   %-22s %s\n", measure, found->second, base->second, ratio,
                goal, ratio <= goalRatio ? "met" : "MISSED");
}

void printLimit(const std::map<std::string, double>& ms, const std::string& measure, double limit,
                const char* goal)
{
    const auto found = ms.find(measure);
    if (found == ms.end()) {
        std::printf("%-20s %12s\n", measure.c_str(), "not run");
        return;
    }
    std::printf("%-20s %9.2f ms %12s %9s   %-22s %s\n", measure.c_str(), found->second, "-", "-", goal,
                found->second < limit ? "met" : "MISSED");
}

/// Reports and the status of the generated surveys, each against its time
/// limit, and what writing a report of the huge survey holds on the heap.
void printReportTable(const std::map<std::string, double>& ms, const std::vector<ReportHeapUse>& heap)
{
    std::printf("\nReports and status\n");
    std::printf("%-20s %12s %12s %9s   %-22s %s\n", "measure", "quorvel", "", "", "goal", "");
    printLimit(ms, "status/large", 200.0, "< 200 ms");
    printLimit(ms, "status/huge", 2000.0, "< 2 s");
    for (const ReportHeapUse& use : heap) {
        printLimit(ms, std::string("report/large/") + use.format, 200.0, "< 200 ms");
        printLimit(ms, std::string("report/huge/") + use.format, 2000.0, "< 2 s");
    }
    printLimit(ms, "pagechecks/large", 200.0, "< 200 ms");
    printLimit(ms, "pagechecks/huge", 2000.0, "< 2 s");
    for (const ReportHeapUse& use : heap) {
        const std::string format(use.format);
        std::printf("%-20s %9.1f MB %9.1f MB %8.2fx   %-22s %s\n", ("heap/report/" + format).c_str(),
                    megabytes(use.report), megabytes(use.survey), double(use.report) / double(use.survey),
                    "(reserved, for reference)", "");
        const double ratio = double(use.peakResident) / double(use.survey);
        std::printf("%-20s %9.1f MB %9.1f MB %8.2fx   %-22s %s\n", ("memory/report/" + format).c_str(),
                    megabytes(use.peakResident), megabytes(use.survey), ratio, "<= 10% of the survey's",
                    ratio <= 0.1 ? "met" : "MISSED");
    }
}

/// Merging and comparing two huge surveys, each against its time limit, and
/// the heap each holds against the two surveys' own.
void printMergeCompareTable(const std::map<std::string, double>& ms,
                            const std::map<std::string, double>& counters)
{
    std::printf("\nMerging and comparing two huge surveys (from their bytes to the result)\n");
    std::printf("%-20s %12s %12s %9s   %-22s %s\n", "measure", "quorvel", "", "", "goal", "");
    for (const char* measure : {"merge/huge/two-way", "merge/huge/three-way", "compare/huge/html",
                                "compare/huge/csv", "compare/huge/json"})
        printLimit(ms, measure, 2000.0, "< 2 s");
    for (const char* measure : {"merge/huge/two-way/merge-only", "compare/huge/html/compare-only"})
        printLimit(ms, measure, 2000.0, "(surveys read first)");
    for (const char* measure : {"merge/huge/memory", "compare/huge/memory"}) {
        // A benchmark run a set number of times carries it in its name.
        const auto found = counters.find(std::string(measure) + "/iterations:1/memory_ratio");
        if (found == counters.end()) {
            std::printf("%-20s %12s\n", measure, "not run");
            continue;
        }
        std::printf("%-20s %12s %12s %8.2fx   %-22s %s\n", measure, "-", "-", found->second,
                    "<= 3x the two surveys'", found->second <= 3.0 ? "met" : "MISSED");
    }
}

void printHostileTable(const std::map<std::string, double>& ms)
{
    const NestedSaveSizes sizes = nestedSaveSizes();
    std::printf(
        "\nFiles made to be costly (nested saves: %.2f MB read, %.1f MB saved; 10x: %.2f MB read, %.1f MB "
        "saved, %.2fx)\n",
        megabytes(std::size_t(sizes.smallInput)), megabytes(std::size_t(sizes.smallOutput)),
        megabytes(std::size_t(sizes.largeInput)), megabytes(std::size_t(sizes.largeOutput)),
        double(sizes.largeOutput) / double(sizes.smallOutput));
    std::printf("%-30s %12s %12s %9s   %-22s %s\n", "measure", "quorvel", "baseline", "ratio", "goal", "");
    printRatio(ms, "hostile/values/crafted/process_time", "hostile/values/plain/process_time", 3.0,
               "<= 3x plain values");
    // The baselines do their work ten times over, so that they touch as much
    // fresh memory as the measure; a tenth of them is the baseline.
    printRatio(ms, "hostile/siblings/100MB", "hostile/siblings/10x10MB", 12.0, "<= 12x one 10 MB", 10);
    printRatio(ms, "hostile/nested-save/10x", "hostile/nested-save/10x1x", 12.0, "<= 12x a tenth", 10);
    printRatio(ms, "hostile/nested-pages/deep", "hostile/nested-pages/shallow", 2.0, "<= 2x shallow");
}

void printTable(const std::map<std::string, double>& ms, const HeapUse& heap)
{
    constexpr double kFrameMs = 16.0;
    std::printf("\nSurveys: large %.1f MB, huge %.1f MB (readable layout, UTF-8)\n",
                megabytes(std::size_t(largeSurvey().size())), megabytes(std::size_t(hugeSurvey().size())));
    std::printf("%-20s %12s %12s %9s   %-22s %s\n", "measure", "quorvel", "pugixml", "ratio", "goal", "");
    printComparison(ms, "load/large", 1.5, "<= 1.5x pugixml");
    printComparison(ms, "load/huge", 1.5, "<= 1.5x pugixml");
    printComparison(ms, "save/large", 2.0, "<= 2x pugixml");
    printComparison(ms, "save/huge", 2.0, "<= 2x pugixml");
    printComparison(ms, "completion/large", 1.0, "<= pugixml, < 16 ms", kFrameMs);
    const double memoryRatio = double(heap.quorvel) / double(heap.pugixml);
    std::printf("%-20s %9.1f MB %9.1f MB %8.2fx   %-22s %s\n", "memory/huge", megabytes(heap.quorvel),
                megabytes(heap.pugixml), memoryRatio, "<= 1.2x pugixml",
                memoryRatio <= 1.2 ? "met" : "MISSED");
    printAbsolute(ms, "keystroke/large/session", kFrameMs);
    printAbsolute(ms, "keystroke/large/window", kFrameMs);
}

/// What loading takes when a file is dense in nodes, and loading as a whole process.
struct NodeFigures {
    LoadFootprints dense;
    LoadFootprints huge;
    ProcessLoads largeProcess;
    ProcessLoads hugeProcess;
};

NodeFigures measureNodeFigures()
{
    constexpr int kProcessRuns = 7;
    NodeFigures figures;
    figures.dense = loadFootprints(denseFile());
    figures.huge = loadFootprints(hugeSurvey());
    figures.largeProcess = processLoads(largeSurvey(), kProcessRuns);
    figures.hugeProcess = processLoads(hugeSurvey(), kProcessRuns);
    return figures;
}

void printFootprintLine(const char* measure, std::size_t quorvel, std::size_t pugixml, double goalRatio,
                        const char* goal)
{
    const double ratio = double(quorvel) / double(pugixml);
    std::printf("%-20s %9.1f MB %9.1f MB %8.2fx   %-22s %s\n", measure, megabytes(quorvel),
                megabytes(pugixml), ratio, goal,
                goalRatio == 0       ? ""
                : ratio <= goalRatio ? "met"
                                     : "MISSED");
}

void printProcessLine(const char* measure, const ProcessLoads& loads, double goalRatio, const char* goal)
{
    if (!loads.succeeded) {
        std::printf("%-20s %12s\n", measure, "failed");
        return;
    }
    const double ratio = loads.quorvelMs / loads.pugixmlMs;
    std::printf("%-20s %9.2f ms %9.2f ms %8.2fx   %-22s %s\n", measure, loads.quorvelMs, loads.pugixmlMs,
                ratio, goal, ratio <= goalRatio ? "met" : "MISSED");
}

void printNodeTable(const NodeFigures& figures)
{
    const LoadFootprints& dense = figures.dense;
    std::printf("\nNodes: a dense file (%.1f MB of <a/>, %zu nodes) and the huge survey, each loaded in a "
                "process of its own; whole processes: median processor time of 7 runs each, in turns\n",
                megabytes(std::size_t(denseFile().size())), denseFileNodes());
    std::printf("%-20s %12s %12s %9s   %-22s %s\n", "measure", "quorvel", "pugixml", "ratio", "goal", "");
    if (!dense.quorvel.succeeded || !dense.pugixml.succeeded) {
        std::printf("%-20s %12s\n", "memory/dense", "failed");
    } else {
        // The file's own bytes, which each keeps, aside: what a node costs, its place in its parent's list included.
        const std::size_t fileBytes = std::size_t(denseFile().size());
        const double quorvelPerNode = double(dense.quorvel.heapBytes - fileBytes) / double(denseFileNodes());
        const double pugixmlPerNode = double(dense.pugixml.heapBytes - fileBytes) / double(denseFileNodes());
        std::printf("%-20s %10.1f B %10.1f B %8.2fx   sizeof(Node) %-3zu<= 64 %s\n", "node/bytes",
                    quorvelPerNode, pugixmlPerNode, quorvelPerNode / pugixmlPerNode,
                    sizeof(quorvel::xml::Node), sizeof(quorvel::xml::Node) <= 64 ? "met" : "MISSED");
        printFootprintLine("memory/dense/peak", dense.quorvel.peakBytes, dense.pugixml.peakBytes, 1.5,
                           "<= 1.5x pugixml");
        printFootprintLine("memory/dense/heap", dense.quorvel.heapBytes, dense.pugixml.heapBytes, 0,
                           "(for reference)");
        std::printf("%-20s %9.0f ms %9.0f ms %8.2fx   %-22s\n", "load/dense", dense.quorvel.processorMs,
                    dense.pugixml.processorMs, dense.quorvel.processorMs / dense.pugixml.processorMs,
                    "(for reference)");
    }
    printFootprintLine("memory/huge/peak", figures.huge.quorvel.peakBytes, figures.huge.pugixml.peakBytes, 0,
                       "(for reference)");
    printProcessLine("process/load/large", figures.largeProcess, 1.3, "<= 1.3x pugixml");
    printProcessLine("process/load/huge", figures.hugeProcess, 1.3, "<= 1.3x pugixml");
}

}  // namespace

int main(int argc, char** argv)
{
    // The window variant of the keystroke needs widgets; without a display
    // the offscreen platform serves.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    const NodeFigures nodeFigures = measureNodeFigures();
    const HeapUse heap = heapAfterLoadingHuge();
    std::vector<ReportHeapUse> reportHeap;
    for (std::size_t format = 0; format < reportFormatCount(); ++format)
        reportHeap.push_back(heapWhileWritingHuge(format));
    CollectingReporter reporter;  // plain text: the table goes to logs and pipes too
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printTable(reporter.milliseconds, heap);
    printNodeTable(nodeFigures);
    printReportTable(reporter.milliseconds, reportHeap);
    printMergeCompareTable(reporter.milliseconds, reporter.counters);
    printHostileTable(reporter.milliseconds);
    benchmark::Shutdown();
    return 0;
}
