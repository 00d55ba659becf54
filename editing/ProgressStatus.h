#pragma once

#include "survey/Conformance.h"
#include "guideline/GuidelineCatalogue.h"
#include "xml/Node.h"

#include <QString>

/// The texts that tell where the evaluation stands: which page the detail
/// panel shows, and how far the selected page and site have come.
namespace quorvel::editing {

/// Names the page the detail panel shows; both read the same to a sighted
/// user and to a screen reader, the name as a sentence.
struct PageHeading {
    QString text;
    QString accessibleName;
};

/// The heading for \a page (a `page` element) of \a site (a site `item`):
/// the site's name and the page's address as they stand in the survey.
PageHeading pageHeading(const xml::Node& site, const xml::Node& page);

/// The status bar's progress text. For \a page, when not null: how many
/// counted checkpoints are answered of how many, and whether its screenshot
/// is missing. For \a site: how many of its pages are complete, as the
/// completion check decides it for \a target. Empty while \a site is null.
QString progressStatus(const xml::Node* site, const xml::Node* page,
                       const guideline::GuidelineCatalogue& catalogue, survey::ConformanceTarget target);

}  // namespace quorvel::editing
