#pragma once

#include <QByteArray>
#include <QString>

/// The merge of surveys under any bytes: two surveys are cut from one input.
namespace quorvel::fuzz {

/// Cuts \a input in two at the place its first byte names (as a share of the
/// rest) and checks, for every half that loads as a survey, that merging it
/// with itself (two-way and three-way) leaves it byte for byte; for two
/// halves of one catalogue version, that their merge loads back as a survey,
/// and that after a merge without conflicts, merging the second half in
/// again takes nothing and changes nothing. Returns what failed, or a null string.
QString mergeFailure(const QByteArray& input);

/// The same checks for two given surveys.
QString mergeFailure(const QByteArray& ours, const QByteArray& theirs);

}  // namespace quorvel::fuzz
