/*
 * Measures loading in two ways, giving this program's reader and pugixml the same bytes. One
 * parses in forked children and reports heap and peak memory; the other writes the bytes to a
 * temporary file and runs two executables on it, comparing median processor times. Those
 * executables must stand beside the running one, whose folder is asked of QCoreApplication.
 */
#include "LoadFootprint.h"

#include "PugiReference.h"
#include "xml/Document.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <limits>
#include <memory>
#include <vector>

namespace quorvel::bench {

namespace {

constexpr std::size_t kDenseElements = 25'000'000;

}  // namespace

const QByteArray& denseFile()
{
    static const QByteArray bytes = [] {
        QByteArray file;
        // Enough for 100,000,000 bytes of elements and 7 of root tags, so the array does not grow
        // while it is filled.
        file.reserve(qsizetype(4 * kDenseElements + 16));
        file += "<r>";
        for (std::size_t i = 0; i < kDenseElements; ++i)
            file += "<a/>";
        file += "</r>";
        return file;
    }();
    return bytes;
}

std::size_t denseFileNodes() { return kDenseElements + 1; }

LoadFootprints loadFootprints(const QByteArray& bytes)
{
    LoadFootprints footprints;
    footprints.quorvel = footprintInChild([&bytes] {
        // The bytes as a file's, read afresh; the document keeps them, as pugixml keeps its copy.
        auto* document =
            new xml::Document();  // left for the process's end, so the heap holds it when measured
        document->parse(QByteArray(bytes.constData(), bytes.size()), std::numeric_limits<std::size_t>::max());
    });
    // A second child forked from the same parent, so neither tree adds to the other's figures.
    footprints.pugixml = footprintInChild([&bytes] {
        auto* document = new pugi::xml_document();
        pugi_reference::load(*document, bytes.constData(), std::size_t(bytes.size()));
    });
    return footprints;
}

ProcessLoads processLoads(const QByteArray& survey, int runs)
{
    ProcessLoads loads;
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("survey.xml"));
    QFile file(path);
    if (!folder.isValid() || !file.open(QIODevice::WriteOnly) || file.write(survey) != survey.size())
        return loads;
    // Closing flushes the buffered bytes, which the child processes need to find in the file.
    file.close();
    const QString binaries = QCoreApplication::applicationDirPath();
    const QString tool = binaries + QStringLiteral("/quorvel-tool");
    const QString reference = binaries + QStringLiteral("/quorvel_pugi_load");
    std::vector<double> quorvel;
    std::vector<double> pugixml;
    loads.succeeded = true;
    for (int run = 0; run < runs; ++run) {
        // The catalogue the survey was made for, or the tool refuses it before counting its pages.
        const ProcessCost ours =
            runProcess(tool, {QStringLiteral("check-survey"), QStringLiteral("--catalogue"),
                              QStringLiteral(QUORVEL_BUNDLED_CATALOGUE), path});
        const ProcessCost theirs = runProcess(reference, {path});
        // One failed run marks the whole result as failed, though later runs still go ahead and
        // the medians are still taken.
        loads.succeeded = loads.succeeded && ours.succeeded && theirs.succeeded;
        quorvel.push_back(ours.processorMs);
        pugixml.push_back(theirs.processorMs);
    }
    loads.quorvelMs = median(quorvel);
    loads.pugixmlMs = median(pugixml);
    return loads;
}

}  // namespace quorvel::bench
