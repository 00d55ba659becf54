#pragma once

#include <QString>

#include <vector>

namespace quorvel::guideline {

/// One checkpoint as the catalogue's accessors give it out.
struct Checkpoint {
    QString id;
    QString priority;
    QString name;  ///< the link target
    QString text;  ///< the description, decoded
    QString version;  ///< the WCAG version that introduced it, as written; empty when the file names none
};

/// Everything a catalogue file provides once read and checked, whatever its
/// format: a reader fills it, GuidelineCatalogue answers from it.
struct CatalogueContents {
    QString version = QStringLiteral("1.0");  ///< "1.0" when the file names none
    QString linkPrefix;
    std::vector<Checkpoint> checkpoints;
};

}  // namespace quorvel::guideline
