#pragma once

#include "xml/Document.h"
#include "xml/Node.h"

#include <QString>

#include <optional>

namespace quorvel::survey {

/// Checks, in this order, that a loaded document has a root element, that it
/// is named `qvldocument`, that the root holds `sites`, and that the survey
/// was made with \a loadedVersion of the catalogue. A survey without a `wai`
/// attribute counts as made with version 1.0; when that is the loaded version,
/// the attribute is added to the tree (the file only changes on the next save).
/// Returns the message to show when the survey is refused, nothing when it is
/// accepted: a refused survey is an expected outcome, not an error.
std::optional<QString> checkOpenedSurvey(xml::Document& document, const QString& loadedVersion);

/// The first two of those checks (a root element named `qvldocument` that
/// holds `sites`), changing nothing; the message of a refusal, or nothing.
std::optional<QString> checkSurveyStructure(const xml::Document& document);

/// Reads the survey file at \a path into \a document with Open's limits, to
/// be read beside the open survey (merged, compared): only its structure is
/// checked (checkSurveyStructure), so a survey of another catalogue version
/// is read too. A refusal is thrown as an xml::XmlError that names the file,
/// as a failure to read it does.
void loadSurveyToRead(xml::Document& document, const QString& path);

/// The catalogue version \a document counts as made with: its `wai`
/// attribute, or 1.0 without one.
QString surveyVersion(const xml::Document& document);

}  // namespace quorvel::survey
