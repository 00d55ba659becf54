/*
 * Builds survey files of a chosen size by driving the survey layer's own editing functions and
 * serializing the resulting tree. One page number runs on through all sites, and verdicts and
 * comments are computed from it and the checkpoint index by plain arithmetic, without randomness,
 * so equal input gives equal surveys. The catalogue decides how many checks a page gets and in
 * which order; one shared instance is loaded on first use.
 */
#include "SurveyGenerator.h"

#include "guideline/GuidelineCatalogue.h"
#include "survey/SurveyDocument.h"
#include "survey/SurveyEdits.h"
#include "survey/SurveyLayout.h"
#include "survey/SurveyModel.h"
#include "survey/TreeOperations.h"

#include <QString>

#include <array>

namespace quorvel::bench {

namespace {

// Realistic comments: most are short ASCII notes, some carry the letters of
// other languages, and one needs every escape of the readable layout.
const std::array<QString, 8> kComments{
    QStringLiteral("Alt text present and meaningful."),
    QStringLiteral("Kontrast der Schaltfläche zu gering: Grün auf Weiß, 2.9:1 gemessen."),
    QStringLiteral("Le libellé du champ « adresse » n'est pas associé; voir élément #12."),
    QStringLiteral("フォームのラベルがありません。スクリーンリーダーで確認済み。"),
    QStringLiteral("Focus order jumps from header to footer & back <nav> \"skip\" link missing."),
    QString(),
    QStringLiteral("Captions missing on the promotional video (00:42)."),
    QStringLiteral("Überschriften-Hierarchie übersprungen: h2 → h4; 标题层级错误."),
};

/// Most pages answer every checkpoint; about one page in twenty-three leaves
/// one checkpoint open.
int verdictFor(int pageNumber, int checkpoint, int checkpointCount)
{
    // Page 30 qualifies, as 30 % 23 is 7; with 50 checkpoints it leaves number 30 open, and page
    // 53 leaves number 3.
    if (pageNumber % 23 == 7 && checkpoint == pageNumber % checkpointCount)
        return -1;
    // The checkpoint term is a multiple of 3 and drops out, so a page has one verdict throughout:
    // page 4 gives 1 for each checkpoint.
    return (pageNumber * 7 + checkpoint * 3) % 3;
}

QString commentFor(int pageNumber, int checkpoint)
{
    // The pick lies between 0 and 60, and only 0 to 7 select an entry, one of which is empty; the
    // rest leave the check without a comment. Page 10, checkpoint 1 gives 61 % 61 = 0, the first
    // entry; page 1, checkpoint 2 gives 27, none.
    const int pick = (pageNumber * 5 + checkpoint * 11) % 61;
    return pick < int(kComments.size()) ? kComments[std::size_t(pick)] : QString();
}

// The page index restarts in each site and forms the address and screenshot name; the page number
// does not, and varies the content.
void addPage(xml::Node& site, const guideline::GuidelineCatalogue& catalogue, int siteIndex, int pageIndex,
             int pageNumber)
{
    xml::Node& page = survey::appendPage(
        site, QStringLiteral("https://www.site%1.example/section/page-%2.html").arg(siteIndex).arg(pageIndex));
    survey::setScreenshot(page, QStringLiteral("site%1-page%2.png").arg(siteIndex).arg(pageIndex));
    survey::setPageComment(page, kComments[std::size_t(pageNumber) % kComments.size()]);
    const int count = catalogue.CheckpointCount();
    for (int checkpoint = 0; checkpoint < count; ++checkpoint) {
        // Appended directly: survey::writeCheck would look for each id among
        // the checks already there, which a generator knows it need not do.
        xml::Node* check = survey::addChild(page, survey::layout::kCheck);
        survey::writeAttribute(*check, survey::layout::kCheckId, catalogue.CheckpointId(checkpoint));
        survey::setIntegerText(*check, verdictFor(pageNumber, checkpoint, count));
        survey::writeAttribute(*check, survey::layout::kCheckComment, commentFor(pageNumber, checkpoint));
    }
}

}  // namespace

QByteArray generateSurvey(const guideline::GuidelineCatalogue& catalogue, SurveySize size)
{
    const auto document = survey::SurveyDocument::createForCatalogue(catalogue.version());
    xml::Node* sites = survey::sitesElement(document->document());
    int pageNumber = 0;
    for (int siteIndex = 0; siteIndex < size.sites; ++siteIndex) {
        xml::Node& site =
            survey::appendSite(*sites, QStringLiteral("Website %1 – Städtische Dienste").arg(siteIndex));
        for (int pageIndex = 0; pageIndex < size.pages; ++pageIndex)
            addPage(site, catalogue, siteIndex, pageIndex, pageNumber++);
    }
    return document->document().serialize();
}

const guideline::GuidelineCatalogue& bundledCatalogue()
{
    static guideline::GuidelineCatalogue catalogue;
    // The static's initialiser loads the file once, after the catalogue is constructed; the comma
    // expression only supplies a value to store.
    static const bool loaded = (catalogue.LoadGuidelineFile(QStringLiteral(QUORVEL_BUNDLED_CATALOGUE)), true);
    (void)loaded;
    return catalogue;
}

}  // namespace quorvel::bench
