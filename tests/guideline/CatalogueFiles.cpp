/*
 * Helpers that write a catalogue's bytes to a temporary file and turn a failed load into its
 * message, so that tests compare texts instead of catching exceptions.
 */
#include "CatalogueFiles.h"

#include <QFile>

#include <stdexcept>

namespace quorvel::guideline::testing {

QByteArray utf16WithBom(const QString& text, bool bigEndian)
{
    // For "A", U+0041, big-endian output is FE FF 00 41 and little-endian output is FF FE 41 00.
    QByteArray out = bigEndian ? QByteArray("\xFE\xFF") : QByteArray("\xFF\xFE");
    for (QChar c : text) {
        const char high = static_cast<char>(c.unicode() >> 8);
        const char low = static_cast<char>(c.unicode() & 0xFF);
        out.append(bigEndian ? high : low);
        out.append(bigEndian ? low : high);
    }
    return out;
}

CatalogueFile::CatalogueFile(const QByteArray& bytes)
    : m_path(m_folder.filePath(QStringLiteral("catalogue.dnfg")))
{
    QFile file(m_path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write the test catalogue");
}

QString CatalogueFile::load() { return loadFailure(m_catalogue, m_path); }

QString loadFailure(GuidelineCatalogue& catalogue, const QString& path)
{
    try {
        catalogue.LoadGuidelineFile(path);
    } catch (const xml::XmlError& error) {
        return error.message();
    }
    return {};
}

}  // namespace quorvel::guideline::testing
