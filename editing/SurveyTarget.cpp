/*
 * Keeps the conformance target as an attribute of the survey's root element. The default is stored
 * by removing the attribute, and a value that does not parse reads as the default, as does a
 * document without a root.
 */
#include "editing/SurveyTarget.h"

#include "survey/TreeOperations.h"

namespace quorvel::editing {

namespace {

const QString kTarget = QStringLiteral("target");

}  // namespace

ConformanceTarget surveyTarget(const xml::Document& survey)
{
    const xml::Node* root = survey.rootElement();
    if (!root)
        return kDefaultConformanceTarget;
    return parseConformanceTarget(survey::readAttribute(*root, kTarget)).value_or(kDefaultConformanceTarget);
}

void writeSurveyTarget(xml::Document& survey, ConformanceTarget target)
{
    xml::Node* root = survey.rootElement();
    if (!root)
        return;
    if (target == kDefaultConformanceTarget)
        survey::removeAttribute(*root, kTarget);
    else
        survey::writeAttribute(*root, kTarget, conformanceTargetName(target));
}

}  // namespace quorvel::editing
