#include "editing/Session.h"

#include "editing/SurveyTarget.h"

namespace quorvel::editing {

void Session::setConformanceTarget(ConformanceTarget target)
{
    m_target = target;
    if (!surveyOpen())
        return;
    writeSurveyTarget(m_doc->document(), target);
    runAutoCheck();
}

}  // namespace quorvel::editing
