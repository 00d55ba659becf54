#pragma once

#include <QString>
#include <QUrl>

#include <optional>

namespace quorvel::editing {

/// The exact address to hand to the desktop's default handler for \a text,
/// or nothing when \a text must not be opened. The handler would launch
/// whatever the text names, programs included, so only texts that open
/// something to read give an address:
/// - http and https URLs with a host;
/// - mailto addresses, with no header fields beyond to, cc, bcc, subject and
///   body (an "attach" field would let a mail program send out local files);
/// - existing local documents, given as an absolute path or a file URL without a
///   host: regular files (a symbolic link is judged by itself and by its
///   target) without any execute permission bit and without a suffix of a
///   launcher, script or program (.desktop, .sh, .exe, .bat, .cmd, .com,
///   .jar, .appimage, .run, .bin, .py, .pl; letter case ignored).
/// Everything else is refused: other schemes, relative paths, folders,
/// missing files, the empty text. A URL is read in strict mode, so spaces,
/// control characters and other text a tolerant reader would guess at are
/// refused rather than repaired; the address given is the URL as read. An
/// absolute path gives the file URL of that path.
std::optional<QUrl> addressToOpen(const QString& text);

/// Whether addressToOpen() gives an address for \a text.
bool mayOpenLink(const QString& text);

}  // namespace quorvel::editing
