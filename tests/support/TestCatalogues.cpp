/*
 * Gives tests a guideline catalogue from XML text by way of a temporary file, because the
 * catalogue loads by file name. The version-only loader and the one-checkpoint fixtures both build
 * on that one path.
 */
#include "support/TestCatalogues.h"

#include <QFile>
#include <QTemporaryDir>

#include <stdexcept>

namespace quorvel::testing {

void loadCatalogueXml(guideline::GuidelineCatalogue& catalogue, const QByteArray& xml)
{
    const QTemporaryDir folder;
    QFile file(folder.filePath(QStringLiteral("test.dnfg")));
    if (!folder.isValid() || !file.open(QIODevice::WriteOnly) || file.write(xml) != xml.size())
        throw std::runtime_error("the test catalogue could not be written");
    // Closing flushes the buffered bytes, so the loader finds the whole text under the file name.
    file.close();
    catalogue.LoadGuidelineFile(file.fileName());
}

void loadCatalogueOfVersion(guideline::GuidelineCatalogue& catalogue, const QString& version)
{
    loadCatalogueXml(catalogue, "<wai version=\"" + version.toHtmlEscaped().toUtf8() + "\"/>");
}

OneCheckpointSession::OneCheckpointSession()
{
    loadCatalogueXml(catalogue,
                     R"(<wai version="2.0"><cp id="1.1.1" priority="A" name="a.html">One</cp></wai>)");
}

OneCheckpointSurvey::OneCheckpointSurvey() { session.newSurvey(prompts); }

}  // namespace quorvel::testing
