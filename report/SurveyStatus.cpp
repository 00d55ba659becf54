/*
 * Evaluates a survey against a conformance target and turns the outcome into JSON, in two separate
 * steps. surveyStatus works out the counted checkpoints once, then passes them with a single
 * PageChecks to siteStatus for one site after another; that shared object is refilled for each
 * page, so pages cannot be handled in parallel with it. surveyStatusJson walks the finished
 * structure without needing the survey, but it must get the catalogue the status was made with,
 * because missing checkpoints are stored as catalogue indices.
 */
#include "report/SurveyStatus.h"

#include "report/JsonWriter.h"
#include "report/ReportWords.h"
#include "survey/PageChecks.h"
#include "survey/SurveyModel.h"

namespace quorvel::report {

namespace {

SiteStatus siteStatus(const survey::SiteView& site, survey::PageChecks& checks, const std::vector<int>& counted)
{
    SiteStatus status;
    status.name = site.name();
    std::vector<survey::SiteResultTally> tallies(counted.size());
    const std::vector<survey::PageView> pages = site.pages();
    status.pages.reserve(pages.size());
    // A site without pages starts as false and stays so, since the loop only ands further answers
    // in. Two pages answering true and false give true, then false.
    status.complete = !pages.empty();
    for (const survey::PageView& page : pages) {
        // Has to come before pageProgress and verdict: both take the page's answers from checks,
        // which would otherwise still hold those of the page before.
        checks.read(page.element());
        PageStatus& pageStatus = status.pages.emplace_back();
        pageStatus.url = page.address();
        pageStatus.progress = survey::pageProgress(page.element(), checks, counted);
        status.complete = status.complete && pageStatus.progress.complete();
        // Slot index stands for checkpoint counted[index] on every page, so each tally gathers one
        // checkpoint across the site: with counted {4, 7}, slot 1 takes the verdicts of 7.
        for (std::size_t index = 0; index < counted.size(); ++index)
            tallies[index].add(checks.verdict(counted[index]));
    }
    std::vector<survey::Verdict> results;
    results.reserve(tallies.size());
    for (const survey::SiteResultTally& tally : tallies)
        results.push_back(tally.result());
    status.conformance = survey::conformanceOf(results);
    return status;
}

void writePage(JsonWriter& json, const PageStatus& page, const guideline::GuidelineCatalogue& catalogue)
{
    json.beginObject();
    json.field(u"url", page.url);
    json.booleanField(u"complete", page.progress.complete());
    json.numberField(u"answered", page.progress.answered);
    json.numberField(u"counted", page.progress.counted);
    json.booleanField(u"screenshot", page.progress.screenshot);
    json.key(u"missing");
    json.beginArray();
    for (int checkpoint : page.progress.missing)
        json.value(catalogue.CheckpointId(checkpoint));
    json.endArray();
    json.endObject();
}

void writeSite(JsonWriter& json, const SiteStatus& site, const guideline::GuidelineCatalogue& catalogue)
{
    json.beginObject();
    json.field(u"name", site.name);
    json.booleanField(u"complete", site.complete);
    json.field(u"conformance", conformanceName(site.conformance));
    json.key(u"pages");
    json.beginArray();
    for (const PageStatus& page : site.pages)
        writePage(json, page, catalogue);
    json.endArray();
    json.endObject();
}

}  // namespace

SurveyStatus surveyStatus(const xml::Document& survey, const guideline::GuidelineCatalogue& catalogue,
                          survey::ConformanceTarget target)
{
    SurveyStatus status;
    status.target = target;
    const std::vector<int> counted = survey::countedCheckpoints(catalogue, target);
    survey::PageChecks checks(catalogue);
    for (const survey::SiteView& site : survey::SurveyView(survey).sites())
        status.sites.push_back(siteStatus(site, checks, counted));
    return status;
}

QByteArray surveyStatusJson(const SurveyStatus& status, const guideline::GuidelineCatalogue& catalogue)
{
    JsonWriter json;
    json.beginObject();
    json.field(u"target", survey::conformanceTargetName(status.target));
    json.key(u"sites");
    json.beginArray();
    for (const SiteStatus& site : status.sites)
        writeSite(json, site, catalogue);
    json.endArray();
    json.endObject();
    return json.bytes();
}

}  // namespace quorvel::report
