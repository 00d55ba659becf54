/*
 * Brings a session to an opened survey through its normal command: load the catalogue, write the
 * survey to a file, queue the path as the prompt's answer, then open. Sites and pages are
 * afterwards selected by name or URL, which is translated into a row of the session's current
 * list.
 */
#include "support/TwoSiteSurvey.h"

#include "support/ExampleSurvey.h"
#include "support/TestCatalogues.h"
#include "survey/TreeOperations.h"

#include <QFile>

#include <stdexcept>

namespace quorvel::testing {

const QByteArray kTwoSiteSurvey = kExampleSurvey;

const QByteArray kTwoSiteCatalogue = R"(<wai version="2.0">
<cp id="1.1.1" priority="A" name="non-text-content.html">Non-text content</cp>
<cp id="1.2.1" priority="A" name="audio-only-and-video-only.html">Audio-only and video-only</cp>
<cp id="1.3.1" priority="A" name="info-and-relationships.html">Info and relationships</cp>
<cp id="1.4.3" priority="AA" name="contrast-minimum.html">Contrast (minimum)</cp>
<cp id="2.4.9" priority="AAA" name="link-purpose-link-only.html">Link purpose (link only)</cp>
</wai>)";

namespace {

// The first match wins. A value that is not found throws instead of giving a row such as -1, so a
// misspelt name ends the test at once.
int rowOf(const editing::EntryList& list, QStringView attribute, const QString& value)
{
    for (int row = 0; row < list.Count(); ++row)
        if (survey::readAttribute(*list.Element(row), attribute) == value)
            return row;
    throw std::logic_error("no entry for " + value.toStdString());
}

}  // namespace

TwoSiteSession::TwoSiteSession(const QByteArray& survey)
{
    loadCatalogueXml(catalogue, kTwoSiteCatalogue);
    const QString path = folder.filePath(QStringLiteral("survey.xml"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(survey) != survey.size())
        throw std::runtime_error("the test survey could not be written");
    file.close();
    // The answer has to be queued before openSurvey runs, since that call gets its file through
    // the prompts.
    prompts.answerChoice(path);
    session.openSurvey(prompts);
    // Stops here if no survey is open, before a later selection fails for a less obvious reason.
    if (!session.surveyOpen())
        throw std::runtime_error("the test survey was refused");
}

void TwoSiteSession::selectSite(const QString& name)
{
    session.selectSite(rowOf(session.lSites(), u"name", name));
}

void TwoSiteSession::selectPage(const QString& url)
{
    session.selectPage(rowOf(session.lPages(), u"url", url));
}

}  // namespace quorvel::testing
