#pragma once

#include "editing/Conformance.h"
#include "editing/PageProgress.h"
#include "guideline/GuidelineCatalogue.h"
#include "xml/Document.h"

#include <QByteArray>
#include <QString>

#include <vector>

/// Where the evaluation of a whole survey stands against a conformance
/// target, for scripts and overviews.
namespace quorvel::editing {

struct PageStatus {
    QString url;
    PageProgress progress;  ///< complete() is the completion check's answer for the target
};

struct SiteStatus {
    QString name;
    /// As the completion check decides: the site has pages and all are complete.
    bool complete = false;
    Conformance conformance = Conformance::NotDetermined;
    std::vector<PageStatus> pages;  ///< sitePages() order
};

struct SurveyStatus {
    ConformanceTarget target = kDefaultConformanceTarget;
    std::vector<SiteStatus> sites;  ///< the element children of `sites`, in file order
};

/// The status of every site and page of \a survey (a document
/// survey::checkOpenedSurvey accepted) for \a target. Each page is read once.
SurveyStatus surveyStatus(const xml::Document& survey, const guideline::GuidelineCatalogue& catalogue,
                          ConformanceTarget target);

/// \a status as compact JSON: {"target", "sites": [{"name", "complete",
/// "conformance", "pages": [{"url", "complete", "answered", "counted",
/// "screenshot", "missing": [checkpoint ids]}]}]}. The names are those of
/// conformanceTargetName() and conformanceName(); \a catalogue gives the ids.
QByteArray surveyStatusJson(const SurveyStatus& status, const guideline::GuidelineCatalogue& catalogue);

}  // namespace quorvel::editing
