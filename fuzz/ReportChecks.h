#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringView>

namespace quorvel::report {
struct ReportFormat;
}

namespace quorvel::xml {
class Document;
}

/// What every report promises whatever the survey holds, checked on the bytes
/// written, for the targets that make reports. Each returns what is wrong, or
/// a null string.
namespace quorvel::fuzz {

/// \a bytes, a complete report of \a survey in \a format: valid UTF-8, and
/// - html: no U+FFFE, U+FFFF or control character but tab, LF and CR; every
///   "<" opens a tag or a comment, tags nest, "&" always opens a reference,
///   and no text of the survey holding "<" stands in it as it is;
/// - csv: the byte order mark and a header, then records of exactly as many
///   fields as the header names (eight, or nine with the EN 301 549 clause)
///   as RFC 4180 reads them, no field starting like a formula unless
///   an apostrophe comes first;
/// - earl: JSON that QJsonDocument reads without error.
QString reportFailure(const report::ReportFormat& format, const QByteArray& bytes,
                      const xml::Document& survey);

/// \a bytes as JSON: valid UTF-8 that QJsonDocument reads without error.
QString jsonFailure(const QByteArray& bytes);

/// \a bytes, a complete comparison in the format named \a format: JSON as
/// jsonFailure reads it, or CSV and HTML beginning as their formats do.
QString comparisonFailure(QStringView format, const QByteArray& bytes);

/// The fields of \a csv's records as RFC 4180 reads them (CRLF between
/// records, a field quoted as a whole with "" for a quote); what is wrong with
/// the text, or a null string.
QString parseCsv(const QByteArray& csv, QList<QList<QByteArray>>& records);

}  // namespace quorvel::fuzz
