#pragma once

#include "SurveyGenerator.h"

#include <QByteArray>

namespace quorvel::bench {

/// The generated surveys, made once on first use and shared by every benchmark.
const QByteArray& largeSurvey();
const QByteArray& hugeSurvey();

}  // namespace quorvel::bench
