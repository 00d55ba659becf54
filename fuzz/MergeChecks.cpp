#include "MergeChecks.h"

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
