#pragma once

#include <QTextDocument>

namespace quorvel::ui {

/// A text document whose images, style sheets and other resources come only
/// from the program's own compiled-in resources (":/..." or "qrc:/...").
/// Every other name (a path, "file:", "data:", a web address, a device such
/// as /dev/zero) gives an empty value, and an image of such a name a blank
/// one: neither the document nor Qt's image handler ever falls back to
/// reading the name from disk.
class OwnResourceDocument : public QTextDocument {
    Q_OBJECT

public:
    explicit OwnResourceDocument(QObject* parent = nullptr);

    /// Whether \a name is one of the program's own resources.
    static bool isOwnResource(const QUrl& name);
    /// The resource \a name of the kind \a type when it is one of the
    /// program's own; an empty value otherwise.
    static QVariant ownResource(int type, const QUrl& name);

protected:
    QVariant loadResource(int type, const QUrl& name) override;
};

}  // namespace quorvel::ui
