#pragma once

#include "survey/Conformance.h"
#include "survey/PageProgress.h"
#include "guideline/GuidelineCatalogue.h"
#include "xml/Document.h"

#include <QByteArray>
#include <QString>

#include <vector>

/// Where the evaluation of a whole survey stands against a conformance
/// target, for scripts and overviews.
namespace quorvel::report {

struct PageStatus {
    QString url;
    survey::PageProgress progress;  ///< complete() is the completion check's answer for the target
};

struct SiteStatus {
    QString name;
    /// As the completion check decides: the site has pages and all are complete.
    bool complete = false;
    survey::Conformance conformance = survey::Conformance::NotDetermined;
    std::vector<PageStatus> pages;  ///< SiteView::pages() order
};

struct SurveyStatus {
    survey::ConformanceTarget target = survey::kDefaultConformanceTarget;
    std::vector<SiteStatus> sites;  ///< SurveyView::sites(), in file order
};

/// The status of every site and page of \a survey (a document
/// survey::checkOpenedSurvey accepted) for \a target. Each page is read once.
SurveyStatus surveyStatus(const xml::Document& survey, const guideline::GuidelineCatalogue& catalogue,
                          survey::ConformanceTarget target);

/// \a status as compact JSON: {"target", "sites": [{"name", "complete",
/// "conformance", "pages": [{"url", "complete", "answered", "counted",
/// "screenshot", "missing": [checkpoint ids]}]}]}. The names are those of
/// survey::conformanceTargetName() and conformanceName(); \a catalogue gives the ids.
QByteArray surveyStatusJson(const SurveyStatus& status, const guideline::GuidelineCatalogue& catalogue);

}  // namespace quorvel::report
