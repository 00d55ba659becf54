#include "ui/CheckpointAnnouncement.h"

#include "resources/Strings.h"

#include <QStringList>

namespace quorvel::ui {

QString checkpointAnnouncement(const QString& caption, const QString& plainText)
{
    // A rendered line break may come out as a line or a paragraph separator.
    QString text = plainText;
    text.replace(QChar::LineSeparator, u'\n').replace(QChar::ParagraphSeparator, u'\n');
    QStringList heading;
    for (const QString& line : text.split(u'\n', Qt::SkipEmptyParts)) {
        if (!line.trimmed().isEmpty())
            heading << line.trimmed();
        if (heading.size() == 2)
            break;
    }
    if (heading.isEmpty())
        return caption.trimmed();
    return quorvel::text(Str::CheckpointAnnouncement).arg(caption.trimmed(), heading.join(u' '));
}

}  // namespace quorvel::ui
