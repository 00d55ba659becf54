/*
 * Keeps each generated survey in a function-local static, so the first caller pays for making it
 * and later callers get a reference to the same bytes. The other evaluator's survey is derived
 * from the huge one and makes that too if needed.
 */
#include "Surveys.h"

#include "survey/SurveyEdits.h"
#include "survey/SurveyModel.h"
#include "xml/Document.h"

namespace quorvel::bench {

const QByteArray& largeSurvey()
{
    static const QByteArray bytes = generateSurvey(bundledCatalogue(), kLargeSurvey);
    return bytes;
}

const QByteArray& hugeSurvey()
{
    static const QByteArray bytes = generateSurvey(bundledCatalogue(), kHugeSurvey);
    return bytes;
}

const QByteArray& otherEvaluatorsSurvey()
{
    static const QByteArray bytes = [] {
        xml::Document document;
        document.parse(hugeSurvey());
        // Counts checks across all pages and sites without restarting. Every third one changes:
        // "0" becomes "1", any other answer "0".
        int answer = 0;
        for (const survey::SiteView& site : survey::SurveyView(document).sites()) {
            for (const survey::PageView& page : site.pages())
                for (xml::Node* check : page.element().children())
                    if (check->isElement() && check->name() == QStringLiteral("check") && ++answer % 3 == 0)
                        check->setText(check->text() == QStringLiteral("0") ? QStringLiteral("1")
                                                                            : QStringLiteral("0"));
            // Added after the site's pages were walked, so the new page takes no part in the
            // count.
            survey::appendPage(const_cast<xml::Node&>(site.element()), QStringLiteral("/added-by-the-other"));
        }
        return document.serialize();
    }();
    return bytes;
}

}  // namespace quorvel::bench
