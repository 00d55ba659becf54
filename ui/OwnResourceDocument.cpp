#include "OwnResourceDocument.h"

#include <QFile>
#include <QImage>
#include <QUrl>

namespace quorvel::ui {

namespace {

/// The resource path (":/...") that \a name stands for; empty when it is not
/// one of the program's own.
QString resourcePath(const QUrl& name)
{
    if (name.scheme().compare(u"qrc", Qt::CaseInsensitive) == 0)
        return u':' + name.path();
    const QString written = name.toString();
    return written.startsWith(u":/") ? written : QString();
}

}  // namespace

OwnResourceDocument::OwnResourceDocument(QObject* parent) : QTextDocument(parent)
{
    // A provider of its own also keeps any application-wide default provider out.
    setResourceProvider([](const QUrl&) { return QVariant(); });
}

bool OwnResourceDocument::isOwnResource(const QUrl& name) { return !resourcePath(name).isEmpty(); }

QVariant OwnResourceDocument::ownResource(int type, const QUrl& name)
{
    const QString path = resourcePath(name);
    if (path.isEmpty())
        return {};
    // A path starting with ":" is only ever looked up among the compiled-in
    // resources, never on disk.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray data = file.readAll();
    if (type == QTextDocument::ImageResource)
        return data;
    return QString::fromUtf8(data);
}

QVariant OwnResourceDocument::loadResource(int type, const QUrl& name)
{
    const QVariant own = ownResource(type, name);
    if (own.isNull() && type == QTextDocument::ImageResource) {
        // Qt's image handler loads an image's name from disk itself when the
        // document gives it nothing: an outside image is a blank one instead.
        QImage blank(1, 1, QImage::Format_ARGB32_Premultiplied);
        blank.fill(Qt::transparent);
        return blank;
    }
    return own;
}

}  // namespace quorvel::ui
