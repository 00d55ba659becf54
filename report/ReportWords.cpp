/*
 * Puts conformance results and targets into fixed English phrases, building a target's title from
 * the inside out: the level, then the WCAG version before it, then the standard's name around
 * both.
 */
#include "report/ReportWords.h"

namespace quorvel::report {

QString conformanceName(survey::Conformance conformance)
{
    switch (conformance) {
    case survey::Conformance::Met:
        return QStringLiteral("met");
    case survey::Conformance::NotMet:
        return QStringLiteral("not met");
    case survey::Conformance::NotDetermined:
        break;
    }
    return QStringLiteral("not determined");
}

QString targetTitle(const survey::ConformanceTarget& target)
{
    QString title = QStringLiteral("level ") + survey::conformanceLevelName(target.level);
    if (target.version)
        title = QStringLiteral("WCAG ") + survey::wcagVersionName(*target.version) + u' ' + title;
    if (target.en301549)
        title = survey::conformanceTargetName(target) + QStringLiteral(" (") + title + u')';
    return title;
}

QString targetFact(const survey::ConformanceTarget& target)
{
    QString fact = targetTitle(target);
    // The title holds at least "level ", so there is a first character to change; one that is
    // already a capital stays.
    fact[0] = fact[0].toUpper();
    return fact;
}

}  // namespace quorvel::report
