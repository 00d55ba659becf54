#pragma once

#include "xml/Document.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace quorvel::guideline {
class GuidelineCatalogue;
}

/// Taking a survey made with another version of the catalogue over to the
/// loaded one. The survey keeps everything it holds: answers, comments,
/// screenshot names and page comments stay where they are and are found by
/// checkpoint id as always; checks for ids the catalogue does not have stay
/// untouched in the tree, so that nothing is lost. Only the catalogue version
/// on the root changes, and saving writes every other byte as before.
namespace quorvel::survey {

/// What carrying a survey over found.
struct CarryOverSummary {
    QString fromVersion;     ///< the version the survey was made with (surveyVersion)
    QString toVersion;       ///< the catalogue's version, which the survey now carries
    int checksCarried = 0;   ///< checks whose id the catalogue knows, letter case ignored
    int checksUnknown = 0;   ///< checks kept for ids the catalogue does not know
    QStringList unknownIds;  ///< those ids, each once (letter case ignored), in file order
};

/// The outcome: a refusal message, or what was carried over.
struct CarryOverResult {
    std::optional<QString> refusal;  ///< set when the document is no survey (checkSurveyStructure)
    CarryOverSummary summary;        ///< filled when there is no refusal
};

/// Carries the loaded survey \a document over to \a catalogue: checks its
/// structure as Open does (everything but the version), then sets its
/// catalogue version to the catalogue's. A refused document is left as it was.
/// Every `check` below `sites` counts once; its id is looked up in a hash of
/// the catalogue's ids, so the cost grows with the survey, not with its
/// checks times the catalogue.
CarryOverResult carryOverSurvey(xml::Document& document, const guideline::GuidelineCatalogue& catalogue);

/// \a ids joined for a message, at most \a shown of them followed by
/// "and N more", so that a file with countless unknown ids cannot make a
/// message without end.
QString listedIds(const QStringList& ids, int shown);

}  // namespace quorvel::survey
