#pragma once

#include "survey/Conformance.h"
#include "xml/Document.h"

/// The conformance target a survey file keeps: the root element's `target`
/// attribute, written only for a target other than the default, so that a
/// survey judged against AAA keeps the bytes it always had.
namespace quorvel::survey {

/// The target the root element of \a survey names exactly ("A", "AA" or
/// "AAA"); the default for a missing attribute, any other value or no root.
ConformanceTarget surveyTarget(const xml::Document& survey);

/// Stores \a target in the root element of \a survey: the attribute for A and
/// AA, none at all for AAA. Does nothing without a root element.
void writeSurveyTarget(xml::Document& survey, ConformanceTarget target);

}  // namespace quorvel::survey
