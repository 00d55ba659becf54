#pragma once

#include <QString>
#include <QStringView>

#include <span>
#include <utility>

namespace quorvel::report {

/// The file and format of an output named \a path with \a chosen chosen among
/// \a formats (rows with a `suffix`): a suffix that names one of them (letter
/// case ignored) chooses that one, so that "changes.csv" is a CSV whatever was
/// chosen; a name without such a suffix gets \a chosen's.
template <typename Format>
std::pair<QString, const Format*> fileWithFormat(const QString& path, std::span<const Format> formats,
                                                 const Format& chosen)
{
    const qsizetype dot = path.lastIndexOf(u'.');
    const qsizetype slash = path.lastIndexOf(u'/');
    if (dot > slash) {
        const QStringView suffix = QStringView(path).sliced(dot + 1);
        for (const Format& format : formats)
            if (suffix.compare(format.suffix, Qt::CaseInsensitive) == 0)
                return {path, &format};
    }
    const QString stem = path.endsWith(u'.') ? path.chopped(1) : path;
    return {stem + u'.' + chosen.suffix.toString(), &chosen};
}

}  // namespace quorvel::report
