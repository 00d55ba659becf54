#pragma once

#include <QByteArray>
#include <QString>

/// The CSV rules every table written for spreadsheets follows (see CsvReport.h).
namespace quorvel::report::csv {

/// Written first, so that spreadsheets take the file for UTF-8.
inline constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";
/// Ends every record.
inline constexpr char kRecordEnd[] = "\r\n";

/// \a field as it stands in a record: UTF-8, an apostrophe before a text a
/// spreadsheet would evaluate (so it shows as the text it is), quoted only
/// when it holds a comma, a double quote, CR or LF.
QByteArray fieldBytes(const QString& field);

}  // namespace quorvel::report::csv
