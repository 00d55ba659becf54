#pragma once

#include "xml/ByteSink.h"

#include <QByteArray>
#include <QStringView>

#include <optional>
#include <vector>

namespace quorvel::report {

/// Builds compact UTF-8 JSON in the order the calls come, so that keys stand
/// in the order the caller chose. Nesting is tracked on a heap stack, so any
/// depth is fine. The caller is trusted to balance begin and end calls and to
/// give a key before every value inside an object.
class JsonWriter {
public:
    /// Writes into a byte array of its own; see bytes().
    JsonWriter();
    /// Writes into \a sink, which must outlive the writer.
    explicit JsonWriter(xml::ByteSink& sink);
    JsonWriter(const JsonWriter&) = delete;
    JsonWriter& operator=(const JsonWriter&) = delete;

    void beginObject();
    void endObject();
    void beginArray();
    void endArray();
    void key(QStringView name);
    void value(QStringView text);
    /// Named apart from value(): a string literal would convert to bool
    /// before it converted to QStringView.
    void boolean(bool truth);
    void number(qint64 integer);
    /// A key with its value, the commonest pair.
    void field(QStringView name, QStringView text)
    {
        key(name);
        value(text);
    }
    void booleanField(QStringView name, bool truth)
    {
        key(name);
        boolean(truth);
    }
    void numberField(QStringView name, qint64 integer)
    {
        key(name);
        number(integer);
    }

    /// Everything written, for a writer with a byte array of its own; once.
    QByteArray bytes();

private:
    void beforeItem();
    /// Appends \a text as a JSON string literal. Control characters and
    /// unpaired surrogates are written as \uXXXX escapes, since they have no
    /// UTF-8 form of their own; everything else is written as UTF-8.
    void appendString(QStringView text);

    std::optional<xml::ByteSink> m_ownSink;
    xml::ByteSink& m_out;
    std::vector<bool> m_containerIsEmpty;
    bool m_afterKey = false;
};

}  // namespace quorvel::report
