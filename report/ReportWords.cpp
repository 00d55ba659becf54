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

}  // namespace quorvel::report
