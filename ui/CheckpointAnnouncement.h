#pragma once

#include <QString>

namespace quorvel::ui {

/// What a screen reader says when the detail panel shows another checkpoint:
/// the group \a caption without its padding blanks, then the first two lines
/// of the checkpoint label's \a plainText, which hold the identifier with the
/// priority and the criterion's title (" CheckPoint 2/65 " and
/// "1.2.1 (priority A):\nAudio-only\n..." give
/// "CheckPoint 2/65, 1.2.1 (priority A): Audio-only").
QString checkpointAnnouncement(const QString& caption, const QString& plainText);

}  // namespace quorvel::ui
