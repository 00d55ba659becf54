/*
 * Works out how far a survey's evaluation has come and writes the answer as JSON. The calculation
 * goes from the survey to its sites to their pages, reading each page into one shared PageChecks
 * object from which both the page's progress and its verdicts are taken. Per site, one tally for
 * each counted checkpoint combines the page verdicts, and the combined results decide the
 * conformance. The JSON functions then walk the finished status in the same nesting and need the
 * catalogue only to turn checkpoint indices into ids.
 */
#include "editing/SurveyStatus.h"

#include "editing/JsonWriter.h"
#include "editing/PageChecks.h"
#include "survey/OpenChecks.h"
#include "survey/TreeOperations.h"

namespace quorvel::editing {

namespace {

/// A site's result for one checkpoint, gathered page by page: siteResult()
/// without keeping every page's verdict.
class ResultTally {
public:
    void add(Verdict verdict)
    {
        m_any = true;
        m_failed = m_failed || verdict == Verdict::Failed;
        m_notChecked = m_notChecked || verdict == Verdict::NotChecked;
        m_allNotApplicable = m_allNotApplicable && verdict == Verdict::NotApplicable;
    }

    // The order of the tests is the precedence: one failure outweighs everything, then one
    // unchecked page leaves the result open. Failed with NotChecked gives Failed, Passed with
    // NotChecked gives NotChecked, and Passed with NotApplicable gives Passed. Without any page
    // the result is NotChecked.
    Verdict result() const
    {
        if (m_failed)
            return Verdict::Failed;
        if (!m_any || m_notChecked)
            return Verdict::NotChecked;
        return m_allNotApplicable ? Verdict::NotApplicable : Verdict::Passed;
    }

private:
    bool m_any = false;
    bool m_failed = false;
    bool m_notChecked = false;
    // Starts true so that add() can narrow it down; m_any keeps this start value from showing as
    // NotApplicable when nothing was added.
    bool m_allNotApplicable = true;
};

SiteStatus siteStatus(const xml::Node& site, PageChecks& checks, const std::vector<int>& counted)
{
    SiteStatus status;
    status.name = survey::readAttribute(site, u"name");
    std::vector<ResultTally> tallies(counted.size());
    const std::vector<const xml::Node*> pages = sitePages(site);
    status.pages.reserve(pages.size());
    // A site without pages is not complete, and the loop can only turn the value from true to
    // false.
    status.complete = !pages.empty();
    for (const xml::Node* page : pages) {
        // Has to come first for each page: verdict() takes no page and answers for the one read
        // last.
        checks.read(*page);
        PageStatus& pageStatus = status.pages.emplace_back();
        pageStatus.url = survey::readAttribute(*page, u"url");
        pageStatus.progress = pageProgress(*page, checks, counted);
        status.complete = status.complete && pageStatus.progress.complete();
        // tallies runs parallel to counted, so the same index means the same checkpoint in both.
        for (std::size_t index = 0; index < counted.size(); ++index)
            tallies[index].add(checks.verdict(counted[index]));
    }
    std::vector<Verdict> results;
    results.reserve(tallies.size());
    for (const ResultTally& tally : tallies)
        results.push_back(tally.result());
    status.conformance = conformanceOf(results);
    return status;
}

void writePage(JsonWriter& json, const PageStatus& page, const guideline::GuidelineCatalogue& catalogue)
{
    json.beginObject();
    json.key(u"url");
    json.value(page.url);
    json.key(u"complete");
    json.boolean(page.progress.complete());
    json.key(u"answered");
    json.number(page.progress.answered);
    json.key(u"counted");
    json.number(page.progress.counted);
    json.key(u"screenshot");
    json.boolean(page.progress.screenshot);
    json.key(u"missing");
    json.beginArray();
    // These are indices into the catalogue, so it must be the one the status was calculated with.
    for (int checkpoint : page.progress.missing)
        json.value(catalogue.CheckpointId(checkpoint));
    json.endArray();
    json.endObject();
}

void writeSite(JsonWriter& json, const SiteStatus& site, const guideline::GuidelineCatalogue& catalogue)
{
    json.beginObject();
    json.key(u"name");
    json.value(site.name);
    json.key(u"complete");
    json.boolean(site.complete);
    json.key(u"conformance");
    json.value(conformanceName(site.conformance));
    json.key(u"pages");
    json.beginArray();
    for (const PageStatus& page : site.pages)
        writePage(json, page, catalogue);
    json.endArray();
    json.endObject();
}

}  // namespace

SurveyStatus surveyStatus(const xml::Document& survey, const guideline::GuidelineCatalogue& catalogue,
                          ConformanceTarget target)
{
    SurveyStatus status;
    status.target = target;
    const xml::Node* sites = survey::surveySites(survey);
    // Without a sites element the status still carries the target, with an empty list of sites.
    if (!sites)
        return status;
    const std::vector<int> counted = countedCheckpoints(catalogue, target);
    PageChecks checks(catalogue);
    for (const xml::Node* site : sites->children())
        if (site->isElement())
            status.sites.push_back(siteStatus(*site, checks, counted));
    return status;
}

QByteArray surveyStatusJson(const SurveyStatus& status, const guideline::GuidelineCatalogue& catalogue)
{
    JsonWriter json;
    json.beginObject();
    json.key(u"target");
    json.value(conformanceTargetName(status.target));
    json.key(u"sites");
    json.beginArray();
    for (const SiteStatus& site : status.sites)
        writeSite(json, site, catalogue);
    json.endArray();
    json.endObject();
    return json.bytes();
}

}  // namespace quorvel::editing
