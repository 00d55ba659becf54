#pragma once

#include "survey/Conformance.h"
#include "survey/Verdict.h"

#include <QString>

/// The words the reports give verdicts and conformance in. Reports are the
/// same in every language, so these are not translated.
namespace quorvel::report {

inline constexpr survey::VerdictTable<const char*> kVerdictWords =
    survey::verdictTable<const char*>("passed", "failed", "not applicable", "not checked");

/// "passed", "failed", "not applicable" or "not checked".
inline QString verdictName(survey::Verdict verdict)
{
    return QString::fromLatin1(survey::entryFor(kVerdictWords, verdict));
}

/// "met", "not met" or "not determined".
QString conformanceName(survey::Conformance conformance);

/// The target as the reports name it after "Conformance to": "level AA" for
/// the catalogue's own version, "WCAG 2.1 level AA" for an earlier one,
/// "EN 301 549 (WCAG 2.1 level AA)".
QString targetTitle(const survey::ConformanceTarget& target);
/// targetTitle begun with a capital, as a fact of its own: "Level AA".
QString targetFact(const survey::ConformanceTarget& target);

}  // namespace quorvel::report
