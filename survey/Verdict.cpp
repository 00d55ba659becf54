/*
 * Converts between verdicts, answer positions and stored text. Both text readers rely on
 * readWholeNumber, so they agree on what is a number and differ only outside 0..2.
 */
#include "survey/Verdict.h"

#include "survey/TreeOperations.h"

#include <algorithm>

namespace quorvel::survey {

namespace {

constexpr int kLastAnswer = 2;

}  // namespace

Verdict verdictFromText(QStringView stored)
{
    return verdictOfAnswer(readWholeNumber(stored).value_or(-1));
}

QString verdictText(Verdict verdict) { return QString::number(answerOf(verdict)); }

int answerOf(Verdict verdict) { return verdict == Verdict::NotChecked ? -1 : static_cast<int>(verdict); }

Verdict verdictOfAnswer(int answer)
{
    return answer >= 0 && answer <= kLastAnswer ? static_cast<Verdict>(answer) : Verdict::NotChecked;
}

std::optional<int> shownAnswer(QStringView stored)
{
    const std::optional<int> number = readWholeNumber(stored);
    if (!number)
        return std::nullopt;
    // A stored "7" gives 2 here but NotChecked in verdictFromText; "-3" gives -1.
    return *number < 0 ? -1 : std::min(*number, kLastAnswer);
}

}  // namespace quorvel::survey
