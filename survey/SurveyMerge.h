#pragma once

#include "xml/Document.h"

#include <QString>
#include <QStringView>

#include <optional>

/// Joining two evaluators' work on one survey. Sites are matched by name,
/// pages by address within their site, answers by checkpoint id (letter case
/// ignored, as the program reads them); a page's screenshot name and comment
/// are merged like answers. Where a name or address stands more than once,
/// the first on one side pairs with the first on the other, the second with
/// the second, and so on.
///
/// With a common ancestor (three-way): what only one side changed is taken;
/// what one side deleted and the other left as it was is deleted; what one
/// side deleted and the other changed is kept. Without one (two-way):
/// whatever only one side has is taken. What both sides changed differently
/// (two-way: both have, differently) is a conflict that loses nothing:
/// - an answer: the merged check has no verdict, so the page counts as
///   incomplete, and its comment holds both sides in conflictComment's form;
/// - a page comment: the comment holds both sides in the same form;
/// - a screenshot name: the name is emptied, so the page counts as
///   incomplete, and the page comment gains both names in that form.
namespace quorvel::survey {

/// What a merge did, for the message that reports it.
struct MergeSummary {
    int sitesTaken = 0;     ///< sites that came in from theirs
    int pagesTaken = 0;     ///< pages that came in from theirs, with their sites' pages
    int answersTaken = 0;   ///< answers, screenshot names and page comments taken from theirs
    int sitesRemoved = 0;   ///< sites theirs deleted (three-way only)
    int pagesRemoved = 0;   ///< pages theirs deleted (three-way only)
    int conflicts = 0;
};

/// Merges \a theirs into \a ours, which becomes the result; \a base, when
/// given, is the surveys' common ancestor. The three are surveys that
/// checkOpenedSurvey accepted for one catalogue version (see
/// refuseDifferentVersions). Merging a survey with itself changes nothing.
MergeSummary mergeSurveys(xml::Document& ours, const xml::Document* base, const xml::Document& theirs);

/// The message refusing surveys made with different catalogue versions, or
/// nothing when \a second was made with \a first's version.
std::optional<QString> refuseDifferentVersions(const xml::Document& first, const xml::Document& second);

/// One side of a conflicting answer: its stored verdict text and comment,
/// or nothing when that side has no answer.
struct ConflictSide {
    std::optional<QString> verdictText;
    QString comment;
};

/// The comment a conflicting answer carries, in one fixed form that does not
/// depend on the language of the program:
/// `[merge conflict] ours: failed, comment "A"; theirs: passed, comment "B"`.
/// The verdict words are "passed", "failed", "not applicable" and
/// "no answer"; a comment is quoted as it stands.
QString conflictComment(const ConflictSide& ours, const ConflictSide& theirs);
/// Appends conflictComment's text to \a comment.
void appendConflictComment(QString& comment, const ConflictSide& ours, const ConflictSide& theirs);

/// Whether \a comment begins as conflictComment's and conflictText's do.
bool isConflictComment(QStringView comment);

/// The same form for a page's texts: `[merge conflict] WHAT ours: "A"; theirs: "B"`.
QString conflictText(const QString& what, const QString& ours, const QString& theirs);

}  // namespace quorvel::survey
