#pragma once

#include "guideline/GuidelineCatalogue.h"
#include "support/PrintQString.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <memory>
#include <ostream>

namespace quorvel::guideline::testing {

/// \a text as UTF-16 with its byte-order mark.
QByteArray utf16WithBom(const QString& text, bool bigEndian);

/// A catalogue file written from bytes into a folder of its own, and loaded.
class CatalogueFile {
public:
    explicit CatalogueFile(const QByteArray& bytes);

    const QString& path() const { return m_path; }

    /// Loads the file into catalogue(); the failure's message, or a null text on success.
    QString load();
    const GuidelineCatalogue& catalogue() const { return m_catalogue; }

private:
    QTemporaryDir m_folder;
    QString m_path;
    GuidelineCatalogue m_catalogue;
};

/// Loads the file at \a path into \a catalogue; the failure's message, or a null text.
QString loadFailure(GuidelineCatalogue& catalogue, const QString& path);

}  // namespace quorvel::guideline::testing
