#pragma once

#include "xml/ByteSink.h"

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <optional>

/// Text going into the HTML report: escaped, counted, linked only when safe.
namespace quorvel::report::html {

/// Appends \a text in UTF-8 with &, <, >, " and ' written as references, so
/// that it is text both between tags and inside a quoted attribute. Control
/// characters HTML does not allow in text, U+FFFE and U+FFFF (which XML
/// does not allow), and halves of surrogate pairs standing alone, become
/// U+FFFD, so that the report stays well-formed.
void appendEscaped(xml::ByteSink& sink, QStringView text);

/// appendEscaped into a byte array of its own, for pieces written many times.
QByteArray escaped(QStringView text);

/// Appends \a number in decimal.
void appendNumber(xml::ByteSink& sink, qint64 number);

/// \a link without the blanks and control characters a browser drops around
/// an address, when it is an http or https address (scheme compared ignoring
/// ASCII case); nothing for every other link, which the report shows as text.
std::optional<QStringView> webLink(QStringView link);

/// The title of a checkpoint from its catalogue text, which is a piece of
/// HTML: the text up to its first line break (a br, p or div tag or a line
/// feed), tags left out, the common character references read, blanks
/// collapsed. The result is plain text, to be escaped like any other.
QString checkpointTitle(QStringView catalogueText);

}  // namespace quorvel::report::html
