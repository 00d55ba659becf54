/*
 * Changes the session's target; an open survey also has it written into its document and is
 * checked again.
 */
#include "editing/Session.h"

#include "survey/SurveyTarget.h"

namespace quorvel::editing {

void Session::setConformanceTarget(survey::ConformanceTarget target)
{
    m_target = target;
    if (!surveyOpen())
        return;
    survey::writeSurveyTarget(m_doc->document(), target);
    runAutoCheck();
}

}  // namespace quorvel::editing
