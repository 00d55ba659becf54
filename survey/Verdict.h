#pragma once

#include <QString>
#include <QStringView>

#include <array>
#include <cstddef>
#include <optional>
#include <utility>

/// A page's answer for one checkpoint, and the one codec between it and the
/// text a `check` element stores.
namespace quorvel::survey {

/// The stored answers stand first, in the order of their numbers (0, 1, 2),
/// which are also the positions of the answers in the detail panel.
/// NotChecked stays last: the number of verdicts is counted from it.
enum class Verdict { Passed, Failed, NotApplicable, NotChecked };

inline constexpr std::size_t kVerdictCount = static_cast<std::size_t>(Verdict::NotChecked) + 1;

/// The verdict a `check` element's text stands for: the text read as a whole
/// number (readWholeNumber: leading blanks, a sign, decimal or "$"/"x"/"0x"
/// hexadecimal digits) gives Passed for 0, Failed for 1, NotApplicable for 2.
/// "-1", any other number and any other text are NotChecked.
Verdict verdictFromText(QStringView stored);

/// The text stored for \a verdict: "0", "1", "2", and "-1" for NotChecked.
QString verdictText(Verdict verdict);

/// The detail panel's answer position for \a verdict: 0..2, or -1 for none.
int answerOf(Verdict verdict);
/// The verdict of answer position \a answer; NotChecked for any position but 0..2.
Verdict verdictOfAnswer(int answer);

/// What the detail panel shows for a stored text: nothing when the text is no
/// whole number (and then no comment either, since the stored pair is not
/// trustworthy until the user answers again); otherwise the answer position,
/// clamped: a number above 2 shows the last answer, one below 0 none (-1).
std::optional<int> shownAnswer(QStringView stored);

/// A table with one entry per verdict, in the order of the enum.
template <typename T>
using VerdictTable = std::array<T, kVerdictCount>;

/// Makes a VerdictTable from exactly one value per verdict: a table that
/// misses a verdict fails to compile here, instead of reading past its end.
template <typename T, typename... Values>
constexpr VerdictTable<T> verdictTable(Values&&... values)
{
    static_assert(sizeof...(Values) == kVerdictCount, "a table by verdict needs one entry for every verdict");
    return VerdictTable<T>{T(std::forward<Values>(values))...};
}

inline constexpr VerdictTable<Verdict> kAllVerdicts =
    verdictTable<Verdict>(Verdict::Passed, Verdict::Failed, Verdict::NotApplicable, Verdict::NotChecked);

template <typename T>
constexpr const T& entryFor(const VerdictTable<T>& table, Verdict verdict)
{
    return table[static_cast<std::size_t>(verdict)];
}

}  // namespace quorvel::survey
