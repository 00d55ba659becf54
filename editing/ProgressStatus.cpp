#include "editing/ProgressStatus.h"

#include "survey/PageChecks.h"
#include "survey/PageProgress.h"
#include "resources/Strings.h"
#include "survey/SurveyModel.h"

#include <QLocale>

// Counts are shown to people, so they are written the way the user's locale
// writes numbers (surveys and reports written to files never use this).
namespace quorvel::editing {

PageHeading pageHeading(const xml::Node& site, const xml::Node& page)
{
    const QString name = survey::SiteView(site).name();
    const QString address = survey::PageView(page).address();
    // One arg() for both, so that a "%1" inside a name is kept as it stands.
    return {text(Str::DetailHeading).arg(name, address), text(Str::DetailHeadingName).arg(name, address)};
}

namespace {

QString pagePart(const survey::PageProgress& progress)
{
    const Str wording = progress.screenshot ? Str::StatusPageProgress : Str::StatusPageProgressNoScreen;
    return text(wording).arg(QLocale().toString(progress.answered), QLocale().toString(progress.counted));
}

}  // namespace

QString progressStatus(const xml::Node* site, const xml::Node* page,
                       const guideline::GuidelineCatalogue& catalogue, survey::ConformanceTarget target)
{
    if (!site)
        return {};
    // Runs on every render: the catalogue's ids and the counted checkpoints
    // are taken once for all the site's pages.
    survey::PageChecks checks(catalogue);
    const std::vector<int> counted = survey::countedCheckpoints(catalogue, target);
    const auto progressOf = [&](const xml::Node& shown) {
        checks.read(shown);
        return survey::pageProgress(shown, checks, counted);
    };
    const std::vector<xml::Node*> pages = survey::pageElements(*site);
    qsizetype complete = 0;
    for (const xml::Node* each : pages)
        complete += progressOf(*each).complete() ? 1 : 0;
    const QString siteText =
        text(Str::StatusSiteProgress)
            .arg(QLocale().toString(complete), QLocale().toString(qsizetype(pages.size())));
    if (!page)
        return text(Str::StatusSiteOnly).arg(siteText);
    return text(Str::StatusParts).arg(pagePart(progressOf(*page)), siteText);
}

}  // namespace quorvel::editing
