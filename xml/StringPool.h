#pragma once

#include <QString>
#include <QStringView>

#include <vector>

namespace quorvel::xml {

/// Hands out one shared QString for every repeat of a short text. A document
/// repeats its element and attribute names, ids and verdicts on every line;
/// sharing them through QString's implicit sharing saves an allocation per
/// use while reading and the memory of each copy afterwards. Longer texts are
/// copied as usual: they seldom repeat and would only fill the table.
class StringPool {
public:
    StringPool();

    /// A string equal to \a text (empty and non-null when \a text is empty
    /// but not null, as QStringView::toString gives it).
    QString intern(QStringView text);

private:
    void grow();

    std::vector<QString> m_table;  // a power of two in size, at most half full
    std::size_t m_used = 0;
};

}  // namespace quorvel::xml
