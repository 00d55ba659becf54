#include "MergeChecks.h"

#include "CatalogueChecks.h"
#include "guideline/GuidelineCatalogue.h"
#include "report/SurveyComparison.h"
#include "survey/OpenChecks.h"
#include "survey/SurveyMerge.h"
#include "xml/Document.h"

#include <exception>
#include <memory>

namespace quorvel::fuzz {

namespace {

/// The survey \a bytes hold, or nothing for bytes that do not load as one.
std::unique_ptr<xml::Document> surveyOf(const QByteArray& bytes)
{
    auto document = std::make_unique<xml::Document>();
    try {
        document->parse(bytes);
    } catch (const std::exception&) {
        return nullptr;
    }
    return survey::checkSurveyStructure(*document) ? nullptr : std::move(document);
}

QString selfMergeFailure(const QByteArray& bytes)
{
    for (const bool threeWay : {false, true}) {
        const std::unique_ptr<xml::Document> ours = surveyOf(bytes);
        const std::unique_ptr<xml::Document> same = surveyOf(bytes);
        if (!ours)
            return {};
        const QByteArray before = ours->serialize();
        survey::mergeSurveys(*ours, threeWay ? same.get() : nullptr, *same);
        if (ours->serialize() != before)
            return threeWay ? QStringLiteral("a three-way merge with itself changed the survey")
                            : QStringLiteral("a two-way merge with itself changed the survey");
    }
    return {};
}

/// Catalogues of at most this many checkpoints are made from a survey's ids.
constexpr qsizetype kMostComparedIds = 64;

/// The comparison of \a earlier with \a later on every checkpoint id either
/// answers (the first kMostComparedIds of them, sorted).
report::SurveyComparison compareOnTheirIds(const xml::Document& earlier, const xml::Document& later)
{
    guideline::GuidelineCatalogue none;
    loadGeneratedCatalogue(none, {}, QStringLiteral("1.0"));
    const report::SurveyComparison unknown =
        report::compareSurveys(earlier, later, none, survey::kDefaultConformanceTarget);
    QStringList ids = unknown.earlierIdsNotInCatalogue + unknown.laterIdsNotInCatalogue;
    ids.removeDuplicates();
    guideline::GuidelineCatalogue catalogue;
    loadGeneratedCatalogue(catalogue, ids.mid(0, kMostComparedIds), QStringLiteral("1.0"));
    return report::compareSurveys(earlier, later, catalogue, survey::kDefaultConformanceTarget);
}

/// A two-way merge keeps whatever \a side had: compared with the merged
/// survey, no site or page of it is gone, and no answer of it changed or went
/// away, except an answer that became a conflict.
QString lostInMergeFailure(const xml::Document& side, const xml::Document& merged, const QString& sideName)
{
    using report::Change;
    const report::SurveyComparison comparison = compareOnTheirIds(side, merged);
    for (const report::SiteComparison& site : comparison.sites) {
        if (site.presence == report::Presence::Removed)
            return QStringLiteral("the merge lost a site of %1").arg(sideName);
        for (const report::PageComparison& page : site.pages) {
            if (page.presence == report::Presence::Removed)
                return QStringLiteral("the merge lost a page of %1").arg(sideName);
            for (const report::CriterionChange& criterion : page.criteria) {
                const bool conflict = criterion.change == Change::NoLongerAnswered
                                      && survey::isConflictComment(criterion.laterComment());
                if (!conflict
                    && (criterion.change == Change::Fixed || criterion.change == Change::Regressed
                        || criterion.change == Change::NoLongerAnswered))
                    return QStringLiteral("the merge changed an answer of %1 outside a conflict: %2")
                        .arg(sideName, report::changeName(criterion.change));
            }
        }
    }
    return {};
}

}  // namespace

QString mergeFailure(const QByteArray& ours, const QByteArray& theirs)
{
    for (const QByteArray* half : {&ours, &theirs})
        if (QString failure = selfMergeFailure(*half); !failure.isNull())
            return failure;
    const std::unique_ptr<xml::Document> merged = surveyOf(ours);
    const std::unique_ptr<xml::Document> other = surveyOf(theirs);
    if (!merged || !other || survey::refuseDifferentVersions(*merged, *other))
        return {};
    const survey::MergeSummary summary = survey::mergeSurveys(*merged, nullptr, *other);
    const QByteArray bytes = merged->serialize();
    if (!surveyOf(bytes))
        return QStringLiteral("the merged survey does not load as a survey");
    // Read again: the merge may have taken pages out of the other survey.
    for (const auto& [side, name] :
         {std::pair{&ours, QStringLiteral("ours")}, std::pair{&theirs, QStringLiteral("theirs")}})
        if (QString failure = lostInMergeFailure(*surveyOf(*side), *merged, name); !failure.isNull())
            return failure;
    if (summary.conflicts > 0)
        return {};
    const survey::MergeSummary again = survey::mergeSurveys(*merged, nullptr, *other);
    if (again.sitesTaken + again.pagesTaken + again.answersTaken + again.conflicts > 0
        || merged->serialize() != bytes)
        return QStringLiteral("merging the same survey in again changed the merged survey");
    return {};
}

QString mergeFailure(const QByteArray& input)
{
    if (input.isEmpty())
        return {};
    const qsizetype rest = input.size() - 1;
    const qsizetype cut = 1 + rest * static_cast<unsigned char>(input.front()) / 256;
    return mergeFailure(input.mid(1, cut - 1), input.mid(cut));
}

}  // namespace quorvel::fuzz
