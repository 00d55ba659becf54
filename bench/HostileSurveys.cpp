/*
 * Builds XML texts in memory that strain a reader through colliding attribute values, sheer
 * numbers of siblings or deep nesting, and reads them with no practical limit on the tree. The
 * crafted values come from numbering candidates, spelling each as letters and keeping those the
 * pool's unseeded hash puts close together. Nothing random goes in, so the same arguments give the
 * same bytes.
 */
#include "HostileSurveys.h"

#include "guideline/GuidelineCatalogue.h"
#include "xml/Document.h"
#include "xml/StringPool.h"

#include <QStringView>

#include <array>
#include <limits>

namespace quorvel::bench {

namespace {

/// The eight letters that stand for \a number.
std::array<char16_t, 8> lettersOf(quint64 number)
{
    // Base 26 with the lowest digit first, padded with 'a': 7919 leaves 15, then 18, then 11,
    // which gives "pslaaaaa".
    std::array<char16_t, 8> letters{};
    for (char16_t& letter : letters) {
        letter = char16_t(u'a' + number % 26);
        number /= 26;
    }
    return letters;
}

/// Whether the unseeded hash puts \a letters into the 1,024 places from
/// the place of "aaaaaaaa" on, in a table of 65,536: they then form one run
/// that every later lookup there has to pass.
bool collides(const std::array<char16_t, 8>& letters)
{
    constexpr std::size_t kPlaces = 0xFFFF;
    static const std::size_t first = xml::StringPool::hash(u"aaaaaaaa", 0) & kPlaces;
    const QStringView text(letters.data(), qsizetype(letters.size()));
    // Masking the difference lets the run wrap past the table's end: from a first place of 65,000,
    // place 100 is 636 further on and counts.
    return ((xml::StringPool::hash(text, 0) - first) & kPlaces) < 1024;
}

}  // namespace

void readWhole(xml::Document& document, const QByteArray& bytes)
{
    document.parse(bytes, std::numeric_limits<std::size_t>::max());
}

QByteArray attributeValuesFile(int count, bool crafted)
{
    QByteArray out = "<r>\r\n";
    out.reserve(20 * qsizetype(count));
    quint64 number = 0;
    for (int made = 0; made < count; ++number) {
        // 7919 shares no factor with 26, so the first 26^8 candidates all differ. A rejected one
        // advances number but not made.
        const std::array<char16_t, 8> letters = lettersOf(number * 7919);
        if (crafted && !collides(letters))
            continue;
        out += "  <v a=\"";
        for (char16_t letter : letters)
            out += char(letter);
        out += "\"/>\r\n";
        ++made;
    }
    return out + "</r>\r\n";
}

QByteArray siblingElementsFile(int megabytes)
{
    const QByteArray line = "  <a/>\r\n";
    // The cast comes first so that the product is not worked out in int; one megabyte gives
    // 131,072 lines.
    const qsizetype lines = qsizetype(megabytes) * 1024 * 1024 / line.size();
    return "<r>\r\n" + line.repeated(lines) + "</r>\r\n";
}

QByteArray nestedChainsFile(int chains, int depth)
{
    const QByteArray chain = QByteArray("<a>").repeated(depth) + "x" + QByteArray("</a>").repeated(depth);
    return "<r>" + chain.repeated(chains) + "</r>";
}

QByteArray nestedPagesSurvey(const guideline::GuidelineCatalogue& catalogue, int chains, int depth)
{
    QByteArray checks;
    for (int index = 0; index < catalogue.CheckpointCount(); ++index)
        checks += "<check id=\"" + catalogue.CheckpointId(index).toUtf8() + "\" comment=\"\">1</check>";
    const QByteArray chain = QByteArray("<page url=\"p\"><screenshot>p.png</screenshot>").repeated(depth)
                             + checks + QByteArray("</page>").repeated(depth);
    return "<qvldocument wai=\"" + catalogue.version().toUtf8() + "\"><sites><item name=\"deep\">"
           + chain.repeated(chains) + "</item></sites></qvldocument>";
}

}  // namespace quorvel::bench
