#pragma once

#include <QString>
#include <QStringView>

#include <array>
#include <vector>

namespace quorvel::xml {

/// Hands out one string for every repeat of a short text: a document repeats
/// its element and attribute names, ids and verdicts on every line. The
/// characters of a pooled text are kept for the life of the process and the
/// strings handed out refer to them without owning them, as string literals
/// do, so that copying or destroying one costs neither an allocation nor a
/// reference count. Longer texts are copied as usual: they seldom repeat.
///
/// Each thread has a pool of its own. It stops taking new texts once its table
/// is full, which bounds what a thread keeps to a couple of megabytes however
/// many distinct texts it reads. The table's hash is seeded at random per
/// process and a lookup compares a bounded number of entries, so texts made
/// to collide cost little more than any others.
class StringPool {
public:
    /// The pool of the calling thread.
    static StringPool& local();

    /// A pool whose hash uses \a seed: for checks that need texts known to
    /// collide. The program's pools use local().
    explicit StringPool(quint64 seed);

    /// The hash by which a pool with \a seed places \a text in its table
    /// (the place is its lowest bits).
    static std::size_t hash(QStringView text, quint64 seed);

    /// A string equal to \a text (empty and non-null when \a text is empty
    /// but not null, as QStringView::toString gives it).
    QString intern(QStringView text);

    /// The pool's string equal to \a text, which stays where it is for the
    /// life of the process, so that one pointer stands for the text; nullptr
    /// when the pool does not take \a text (empty, long, or the table full).
    const QString* lasting(QStringView text);

private:
    StringPool();
    void grow();
    /// A lasting copy of \a text.
    const QChar* keep(QStringView text);

    /// A lasting string holding a lasting copy of \a text.
    const QString* keepString(QStringView text);

    const QString* lastingInTable(QStringView text);

    /// A place of the table: the string to compare with, inline so that a
    /// lookup reads no further, and the lasting string handed out for it.
    struct Entry {
        QString text;
        const QString* lasting = nullptr;
    };

    /// Single ASCII characters, the most common values of all (verdicts, flags):
    /// found without hashing once seen.
    std::array<const QString*, 128> m_singles{};
    std::vector<Entry> m_table;  // a power of two in size, at most half full
    std::size_t m_used = 0;
    quint64 m_seed;
    char16_t* m_room = nullptr;  // the unused end of the newest block of kept characters
    std::size_t m_roomLeft = 0;
    QString* m_strings = nullptr;  // the unused end of the newest block of lasting strings
    std::size_t m_stringsLeft = 0;
};

}  // namespace quorvel::xml
