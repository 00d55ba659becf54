#include "Session.h"

#include "Strings.h"

namespace quorvel::editing {

CommandConditions Session::conditions(bool siteSelected, bool pageSelected, int checkpointCount) const
{
    return {surveyOpen(), siteSelected, pageSelected, fCurrentDetail, checkpointCount};
}

bool Session::FormCloseMayClose(Prompts& prompts) const
{
    if (!surveyOpen())
        return true;
    return prompts.askYesNo(text(Str::CloseProgramTitle), text(Str::CloseProgramText), text(Str::ButtonYes),
                            text(Str::ButtonNo));
}

}  // namespace quorvel::editing
