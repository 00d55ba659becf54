#pragma once

#include "survey/Conformance.h"
#include "xml/Document.h"

/// The conformance target a survey file keeps: the root element's `target`
/// attribute, written only for a target other than the default, so that a
/// survey judged against the default keeps the bytes it always had.
namespace quorvel::survey {

/// The target the root element of \a survey names exactly (a word of
/// conformanceTargetName); the default for a missing attribute, any other
/// value or no root.
ConformanceTarget surveyTarget(const xml::Document& survey);

/// Stores \a target in the root element of \a survey: its word, or no
/// attribute at all for the default (AAA of the catalogue's own version).
/// Does nothing without a root element.
void writeSurveyTarget(xml::Document& survey, ConformanceTarget target);

}  // namespace quorvel::survey
