#pragma once

#include <QString>

namespace quorvel::editing {

/// Whether \a text is safe to hand to the desktop's default handler. The
/// handler would launch whatever the text names, programs included, so only
/// texts that open something to read are let through:
/// - http and https URLs with a host;
/// - mailto addresses, with no header fields beyond to, cc, bcc, subject and
///   body (an "attach" field would let a mail program send out local files);
/// - existing local documents, given as an absolute path or a file URL without a
///   host: regular files (a symbolic link is judged by itself and by its
///   target) without any execute permission bit and without a suffix of a
///   launcher, script or program (.desktop, .sh, .exe, .bat, .cmd, .com,
///   .jar, .appimage, .run, .bin, .py, .pl; letter case ignored).
/// Everything else is refused: other schemes, relative paths, folders,
/// missing files, the empty text. URLs are read in strict mode, so the caller
/// should open QUrl(text, QUrl::StrictMode) for a URL and
/// QUrl::fromLocalFile(text) for a path.
bool mayOpenLink(const QString& text);

}  // namespace quorvel::editing
