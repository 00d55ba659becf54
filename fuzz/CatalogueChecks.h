#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

namespace quorvel::guideline {
class GuidelineCatalogue;
}

namespace quorvel::fuzz {

/// Loads the bytes as a catalogue file and reads everything the program
/// reads of one: the version, the link prefix, every accessor of every
/// checkpoint (and of indices outside the range), the description shown for
/// each, the link it opens, and a verdict recorded and shown again. Returns
/// what went wrong, or a null string.
QString catalogueFailure(const QByteArray& bytes);

struct GeneratedCheckpoint {
    QString id;
    QString priority;
    QString description;
};

/// A catalogue file of \a version with \a checkpoints, in that order.
QByteArray generatedCatalogueFile(const std::vector<GeneratedCheckpoint>& checkpoints,
                                  const QString& version);

/// Writes a catalogue with one element checkpoint per id (in that order) and
/// the given version, and loads it into \a catalogue. The checkpoints take
/// \a priorities in turn; without any, the priority "1", which counts for
/// every target.
void loadGeneratedCatalogue(guideline::GuidelineCatalogue& catalogue, const QStringList& ids,
                            const QString& version, const QStringList& priorities = {});

}  // namespace quorvel::fuzz
