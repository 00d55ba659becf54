#include "editing/ProgressStatus.h"

#include "editing/PageProgress.h"
#include "resources/Strings.h"
#include "survey/TreeOperations.h"

#include <QLocale>

// Counts are shown to people, so they are written the way the user's locale
// writes numbers (surveys and reports written to files never use this).
namespace quorvel::editing {

PageHeading pageHeading(const xml::Node& site, const xml::Node& page)
{
    const QString name = survey::readAttribute(site, u"name");
    const QString address = survey::readAttribute(page, u"url");
    // One arg() for both, so that a "%1" inside a name is kept as it stands.
    return {text(Str::DetailHeading).arg(name, address), text(Str::DetailHeadingName).arg(name, address)};
}

namespace {

QString pagePart(const PageProgress& progress)
{
    const Str wording = progress.screenshot ? Str::StatusPageProgress : Str::StatusPageProgressNoScreen;
    return text(wording).arg(QLocale().toString(progress.answered), QLocale().toString(progress.counted));
}

QString sitePart(const xml::Node& site, const guideline::GuidelineCatalogue& catalogue,
                 ConformanceTarget target)
{
    const std::vector<const xml::Node*> pages = sitePages(site);
    qsizetype complete = 0;
    for (const xml::Node* page : pages)
        complete += pageProgress(*page, catalogue, target).complete() ? 1 : 0;
    return text(Str::StatusSiteProgress)
        .arg(QLocale().toString(complete), QLocale().toString(qsizetype(pages.size())));
}

}  // namespace

QString progressStatus(const xml::Node* site, const xml::Node* page,
                       const guideline::GuidelineCatalogue& catalogue, ConformanceTarget target)
{
    if (!site)
        return {};
    const QString siteText = sitePart(*site, catalogue, target);
    if (!page)
        return text(Str::StatusSiteOnly).arg(siteText);
    return text(Str::StatusParts).arg(pagePart(pageProgress(*page, catalogue, target)), siteText);
}

}  // namespace quorvel::editing
