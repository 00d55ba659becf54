/*
 * Sends a text down one of two routes: an absolute path is tested as a document on disk and
 * becomes a file URL, while other text is parsed as a URL and has to pass the web, mail or local
 * file test. Both routes end in the same document test, so a path and its file URL are judged
 * alike. The file system is read afresh on each call, so the answer for one text can change
 * between calls.
 */
#include "editing/LinkSafety.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <QUrl>
#include <QUrlQuery>

namespace quorvel::editing {

namespace {

bool hasLauncherSuffix(const QString& fileName)
{
    // Each suffix keeps its dot and is compared with the end of the name: "setup.SH" matches,
    // "setup.sh.txt" and "bash" do not.
    static const QStringList kLauncherSuffixes{
        QStringLiteral(".desktop"), QStringLiteral(".sh"),       QStringLiteral(".exe"),
        QStringLiteral(".bat"),     QStringLiteral(".cmd"),      QStringLiteral(".com"),
        QStringLiteral(".jar"),     QStringLiteral(".appimage"), QStringLiteral(".run"),
        QStringLiteral(".bin"),     QStringLiteral(".py"),       QStringLiteral(".pl"),
    };
    for (const QString& suffix : kLauncherSuffixes)
        if (fileName.endsWith(suffix, Qt::CaseInsensitive))
            return true;
    return false;
}

bool isLocalAbsolutePath(const QString& path)
{
    // A leading ":" names a Qt resource, which no desktop handler can open.
    return !path.startsWith(u':') && QDir::isAbsolutePath(path);
}

bool isOpenableDocument(const QString& path)
{
    if (!isLocalAbsolutePath(path))
        return false;
    const QFileInfo info(path);
    if (!info.isFile())  // follows links: a link to a folder is refused here
        return false;
    constexpr QFileDevice::Permissions kAnyExecute =
        QFileDevice::ExeOwner | QFileDevice::ExeUser | QFileDevice::ExeGroup | QFileDevice::ExeOther;
    // One execute bit of any class is enough to refuse: mode 0644 passes, 0744 does not.
    if (info.permissions() & kAnyExecute)
        return false;
    // The handler may choose by either name of a link, so both must pass.
    const QFileInfo target(info.canonicalFilePath());
    return !hasLauncherSuffix(info.fileName()) && !hasLauncherSuffix(target.fileName());
}

bool isWebAddress(const QUrl& url)
{
    // QUrl keeps the scheme in lower case, so "HTTPS" matches here too.
    return (url.scheme() == u"http" || url.scheme() == u"https") && !url.host().isEmpty();
}

bool isMailAddress(const QUrl& url)
{
    if (url.scheme() != u"mailto" || url.path().isEmpty())
        return false;
    static const QStringList kHarmlessFields{QStringLiteral("to"), QStringLiteral("cc"),
                                             QStringLiteral("bcc"), QStringLiteral("subject"),
                                             QStringLiteral("body")};
    // With no query the list is empty and the address passes. For "?subject=a&attach=b" the first
    // field passes and the second refuses the whole address.
    const auto fields = QUrlQuery(url).queryItems();
    for (const auto& [field, value] : fields) {
        Q_UNUSED(value);
        if (!kHarmlessFields.contains(field, Qt::CaseInsensitive))
            return false;
    }
    return true;
}

bool isLocalFileUrl(const QUrl& url)
{
    // A host would turn the URL into a network share path.
    return url.scheme() == u"file" && url.host().isEmpty() && isOpenableDocument(url.toLocalFile());
}

}  // namespace

std::optional<QUrl> addressToOpen(const QString& text)
{
    if (text.isEmpty())
        return std::nullopt;
    // Paths come before URL parsing, because a drive path such as "C:/a.pdf" would otherwise read
    // as a URL with the scheme "c".
    if (isLocalAbsolutePath(text)) {
        if (!isOpenableDocument(text))
            return std::nullopt;
        return QUrl::fromLocalFile(text);
    }
    const QUrl url(text, QUrl::StrictMode);
    // A text without a scheme, such as "index.html", counts as relative and ends here.
    if (!url.isValid() || url.isRelative())
        return std::nullopt;
    if (!isWebAddress(url) && !isMailAddress(url) && !isLocalFileUrl(url))
        return std::nullopt;
    return url;
}

bool mayOpenLink(const QString& text) { return addressToOpen(text).has_value(); }

}  // namespace quorvel::editing
