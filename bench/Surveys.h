#pragma once

#include "SurveyGenerator.h"

#include <QByteArray>

namespace quorvel::bench {

/// The generated surveys, made once on first use and shared by every benchmark.
const QByteArray& largeSurvey();
const QByteArray& hugeSurvey();
/// The huge survey as another evaluator (or a later audit) left it: every
/// third answer turned round, and a page more in every site.
const QByteArray& otherEvaluatorsSurvey();

}  // namespace quorvel::bench
