/*
 * Reads and writes the survey's conformance target so that the default and a missing attribute
 * mean the same.
 */
#include "survey/SurveyTarget.h"

#include "survey/SurveyLayout.h"
#include "survey/TreeOperations.h"

namespace quorvel::survey {

ConformanceTarget surveyTarget(const xml::Document& survey)
{
    const xml::Node* root = survey.rootElement();
    if (!root)
        return kDefaultConformanceTarget;
    return parseConformanceTarget(readAttribute(*root, layout::kTarget)).value_or(kDefaultConformanceTarget);
}

void writeSurveyTarget(xml::Document& survey, ConformanceTarget target)
{
    xml::Node* root = survey.rootElement();
    if (!root)
        return;
    // Removal matters when a survey returns to the default: the earlier word would otherwise stay
    // and be read back.
    if (target == kDefaultConformanceTarget)
        removeAttribute(*root, layout::kTarget);
    else
        writeAttribute(*root, layout::kTarget, conformanceTargetName(target));
}

}  // namespace quorvel::survey
