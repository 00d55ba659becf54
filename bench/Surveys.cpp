#include "Surveys.h"

namespace quorvel::bench {

const QByteArray& largeSurvey()
{
    static const QByteArray bytes = generateSurvey(bundledCatalogue(), kLargeSurvey);
    return bytes;
}

const QByteArray& hugeSurvey()
{
    static const QByteArray bytes = generateSurvey(bundledCatalogue(), kHugeSurvey);
    return bytes;
}

}  // namespace quorvel::bench
