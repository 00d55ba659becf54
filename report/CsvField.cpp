#include "CsvField.h"

#include <algorithm>

namespace quorvel::report::csv {

namespace {

bool needsQuotes(QStringView field)
{
    return std::any_of(field.begin(), field.end(),
                       [](QChar c) { return c == u',' || c == u'"' || c == u'\r' || c == u'\n'; });
}

/// Spreadsheets take a cell beginning with one of these for a formula, and a
/// formula from someone else's survey may fetch or run what it names. Some
/// drop leading blanks on import first, so " =1+1" counts too.
bool startsLikeAFormula(QStringView field)
{
    if (!field.isEmpty() && QStringView(u"\t\r").contains(field.front()))
        return true;
    const auto first = std::find_if(field.begin(), field.end(), [](QChar c) { return !c.isSpace(); });
    return first != field.end() && QStringView(u"=+-@").contains(*first);
}

}  // namespace

QByteArray fieldBytes(const QString& field)
{
    const QByteArray utf8 = startsLikeAFormula(field) ? '\'' + field.toUtf8() : field.toUtf8();
    if (!needsQuotes(field))
        return utf8;
    QByteArray quoted;
    quoted.reserve(utf8.size() + 2);
    quoted.append('"');
    for (char c : utf8) {
        if (c == '"')
            quoted.append('"');
        quoted.append(c);
    }
    quoted.append('"');
    return quoted;
}

}  // namespace quorvel::report::csv
