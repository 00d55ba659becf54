// File names as the system gives them: bytes, kept exactly through the text
// the program holds them in, whether or not they are valid UTF-8.

#include "xml/Document.h"
#include "xml/FileName.h"

#include <QScopeGuard>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <ostream>
#include <string>
#include <unistd.h>

using quorvel::xml::fileNameBytes;
using quorvel::xml::fileNameFromBytes;

namespace {

QString units(std::initializer_list<char16_t> codes)
{
    QString text;
    for (const char16_t code : codes)
        text += QChar(code);
    return text;
}

struct NameRow {
    const char* rowName;
    QByteArray bytes;
    QString text;  // what the bytes decode to
};

void PrintTo(const NameRow& row, std::ostream* os) { *os << row.rowName; }

class FileNameCodec : public ::testing::TestWithParam<NameRow> {};

TEST_P(FileNameCodec, DecodesToTheTextAndEncodesBackToTheSameBytes)
{
    EXPECT_EQ(fileNameFromBytes(GetParam().bytes), GetParam().text);
    EXPECT_EQ(fileNameBytes(GetParam().text), GetParam().bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Names, FileNameCodec,
    ::testing::Values(
        NameRow{"Ascii", "survey.xml", QStringLiteral("survey.xml")},
        NameRow{"Utf8", "caf\xC3\xA9 \xF0\x9F\x98\x80.xml",
                QStringLiteral("caf\u00e9 ") + units({0xD83D, 0xDE00}) + ".xml"},
        NameRow{"Latin1Byte", "caf\xE9.xml", QStringLiteral("caf") + units({0xDCE9}) + ".xml"},
        NameRow{"StrayContinuationByte",
                "a\x80"
                "b",
                QStringLiteral("a") + units({0xDC80}) + "b"},
        NameRow{"SequenceCutShort", "a\xE2\x82", QStringLiteral("a") + units({0xDCE2, 0xDC82})},
        NameRow{"OverlongSlash", "\xC0\xAF", units({0xDCC0, 0xDCAF})},
        NameRow{"EncodedSurrogate", "\xED\xA0\x80", units({0xDCED, 0xDCA0, 0xDC80})},
        NameRow{"PastTheLastCodePoint", "\xF4\x90\x80\x80", units({0xDCF4, 0xDC90, 0xDC80, 0xDC80})},
        NameRow{"ByteAfterAFourByteCharacter", "\xF0\x9F\x98\x80\xFF", units({0xD83D, 0xDE00, 0xDCFF})}),
    [](const auto& row) { return std::string(row.param.rowName); });

TEST(FileNameCodec, LoneSurrogatesNoNameHoldsBecomeTheReplacementCharacter)
{
    EXPECT_EQ(fileNameBytes(units({u'a', 0xD800, u'b', 0xDC41})), "a\xEF\xBF\xBD"
                                                                  "b\xEF\xBF\xBD");
}

/// A file whose name is not valid UTF-8 is read and replaced under that very
/// name, not under the one Qt's decoding would make of it.
TEST(NonUtf8FileName, IsLoadedAndSavedUnderItsBytes)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QByteArray name = QFile::encodeName(folder.path()) + "/caf\xE9.xml";
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, "<a>1</a>", 8), 8);
    ::close(fd);
    // Qt cannot remove this name with the folder: it goes here.
    const auto removeName = qScopeGuard([&name] { ::unlink(name.constData()); });
    const QString path = fileNameFromBytes(name);

    quorvel::xml::Document document;
    document.load(path);
    document.rootElement()->setText(QStringLiteral("2"));
    document.save(path);
    quorvel::xml::Document again;
    again.load(path);
    EXPECT_EQ(again.rootElement()->text(), QStringLiteral("2"));
    EXPECT_FALSE(QFile::exists(QFile::decodeName(name))) << "no file under the name made valid";
}

}  // namespace
