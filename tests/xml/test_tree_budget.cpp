// What reading a file may cost: files whose tree outgrows the budget for
// what has been read are refused early, with the figures, whatever encoding
// they are read in, and leave nothing behind; ordinary files of the same
// size load; the amounts counted are what the heap really gives.

#include "resources/Strings.h"
#include "support/HeapInUse.h"
#include "support/PrintQString.h"
#include "xml/Document.h"
#include "xml/TreeBudget.h"
#include "xml/TreeWalk.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>

#include <limits>
#include <vector>

using quorvel::Str;
using quorvel::text;
using namespace quorvel::xml;

namespace {

using quorvel::testing::heapInUse;

/// The ways the reader reads a file: UTF-8 in place, UTF-16 decoded first,
/// a single-byte code page decoded first, and the latter switched to UTF-8
/// by its declaration.
enum class Encoding { Utf8, Utf16LE, Utf16BE, EightBit, DeclaredUtf8 };

const char* nameOf(Encoding encoding)
{
    switch (encoding) {
    case Encoding::Utf8:
        return "Utf8";
    case Encoding::Utf16LE:
        return "Utf16LE";
    case Encoding::Utf16BE:
        return "Utf16BE";
    case Encoding::EightBit:
        return "EightBit";
    case Encoding::DeclaredUtf8:
        break;
    }
    return "DeclaredUtf8";
}

QByteArray utf16(const QString& text, bool bigEndian)
{
    QByteArray out(bigEndian ? "\xFE\xFF" : "\xFF\xFE");
    for (QChar c : text) {
        const char high = char(c.unicode() >> 8), low = char(c.unicode() & 0xFF);
        out.append(bigEndian ? high : low);
        out.append(bigEndian ? low : high);
    }
    return out;
}

/// \a text, which holds Latin-1 characters only, as a file in \a encoding.
QByteArray encoded(const QString& text, Encoding encoding)
{
    switch (encoding) {
    case Encoding::Utf8:
        return "\xEF\xBB\xBF" + text.toUtf8();
    case Encoding::Utf16LE:
        return utf16(text, false);
    case Encoding::Utf16BE:
        return utf16(text, true);
    case Encoding::EightBit:
        return text.toLatin1();
    case Encoding::DeclaredUtf8:
        break;
    }
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + text.toUtf8();
}

/// About 300,000 characters: past the point where every hostile shape below
/// has outgrown the budget, in every encoding it is listed for.
constexpr int kHostileCharacters = 300000;

QString repeatedWithin(const QString& open, const QString& unit, const QString& close)
{
    return open + unit.repeated(kHostileCharacters / int(unit.size())) + close;
}

QString emptyElements() { return repeatedWithin("<r>", "<a/>", "</r>"); }
QString valuelessAttributes() { return repeatedWithin("<r>", "<a b c d e f g h i j k/>", "</r>"); }
QString tinyTextNodes() { return repeatedWithin("<r>", "<a/>x", "</r>"); }
QString instructions() { return repeatedWithin("<r>", "<?a?>", "</r>"); }
struct HostileShape {
    const char* name;
    QString (*text)();
    std::vector<Encoding> encodings;  // those in which the shape outgrows the budget
};

const Encoding kAll[] = {Encoding::Utf8, Encoding::Utf16LE, Encoding::Utf16BE, Encoding::EightBit,
                         Encoding::DeclaredUtf8};
const std::vector<Encoding> kEveryEncoding(std::begin(kAll), std::end(kAll));
/// UTF-16 doubles the bytes of a file: shapes of a node in four or five
/// characters then stay within the budget, as do empty comments and chains of
/// empty elements (seven characters a node) in any encoding: a node takes
/// 64 bytes, its place in its parent's list 8 to 16.
const std::vector<Encoding> kSingleByteEncodings{Encoding::Utf8, Encoding::EightBit, Encoding::DeclaredUtf8};

const HostileShape kHostileShapes[] = {
    {"EmptyElements", emptyElements, kSingleByteEncodings},
    {"ValuelessAttributes", valuelessAttributes, kSingleByteEncodings},
    {"TinyTextNodes", tinyTextNodes, kEveryEncoding},
    {"ProcessingInstructions", instructions, kSingleByteEncodings},
};

struct HostileFile {
    std::string name;
    QString (*text)();
    Encoding encoding;
};

void PrintTo(const HostileFile& file, std::ostream* out) { *out << file.name; }

std::vector<HostileFile> hostileFiles()
{
    std::vector<HostileFile> files;
    for (const HostileShape& shape : kHostileShapes)
        for (Encoding encoding : shape.encodings)
            files.push_back({std::string(shape.name) + "In" + nameOf(encoding), shape.text, encoding});
    return files;
}

QString dataSize(qint64 bytes) { return QLocale().formattedDataSize(bytes, 1); }

/// The four figures of a refusal: the bytes read, what they may take, what
/// the whole file may take and its size; none when \a message is no refusal.
QStringList refusalFigures(const QString& message)
{
    QString pattern = QRegularExpression::escape(text(Str::TreeOverBudget));
    for (const char* placeholder : {"%1", "%2", "%3", "%4"})
        pattern.replace(QRegularExpression::escape(placeholder), "(.+)");
    const QRegularExpressionMatch match = QRegularExpression('^' + pattern + '$').match(message);
    return match.hasMatch() ? match.capturedTexts().mid(1) : QStringList();
}

class HostileFiles : public testing::TestWithParam<HostileFile> {};

TEST_P(HostileFiles, AreRefusedEarlyWithTheFiguresAndLeaveNothing)
{
    const QString content = GetParam().text();
    const QByteArray bytes = encoded(content, GetParam().encoding);
    Document document;
    try {
        document.parse(bytes);
        FAIL() << "read without failure";
    } catch (const XmlError& error) {
        const QStringList figures = refusalFigures(error.message());
        ASSERT_EQ(figures.size(), 4) << error.message().toStdString();
        EXPECT_EQ(figures[2], dataSize(qint64(treeMemoryLimit(bytes.size(), physicalMemoryBytes()))));
        EXPECT_EQ(figures[3], dataSize(bytes.size()));
        // Refused long before the end: the tree never grew near what the whole file may take.
        EXPECT_EQ(error.line(), 1);
        EXPECT_LT(error.column(), content.size() / 2);
    }
    EXPECT_EQ(document.rootElement(), nullptr);
    EXPECT_EQ(document.top().childCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(TreeBudget, HostileFiles, testing::ValuesIn(hostileFiles()),
                         [](const testing::TestParamInfo<HostileFile>& row) { return row.param.name; });

TEST(TreeBudget, ARefusedFileNamesItsPathAndPlaceLikeOtherReadingFailures)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath("dense.xml");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(encoded(emptyElements(), Encoding::Utf8));
    file.close();

    Document document;
    try {
        document.load(path);
        FAIL() << "loaded without failure";
    } catch (const XmlError& error) {
        EXPECT_EQ(refusalFigures(error.message()).size(), 4);
        EXPECT_TRUE(error.hasPosition());
        EXPECT_EQ(error.path(), path);
    }
    EXPECT_EQ(document.rootElement(), nullptr);
}

/// Comments as evaluators write them, in Latin-1 so that every encoding
/// holds them, one with the characters the layout escapes.
const QString kComments[] = {
    "Alt text present and meaningful.",
    "Kontrast der Schaltfläche zu gering: Grün auf Weiß, 2.9:1 gemessen.",
    "Le libellé du champ « adresse » n'est pas associé; voir élément #12.",
    "Focus order jumps from header to footer &amp; back &lt;nav&gt; &quot;skip&quot; link missing.",
    "",
    "",
    "",
};

/// Twice the characters of the hostile files: at least as large as any of them.
constexpr int kOrdinaryCharacters = 2 * kHostileCharacters;

enum class Layout { Indented, Compact, WithoutComments };

/// A survey of about kOrdinaryCharacters characters: a site of pages, each
/// with an address, a screenshot, a comment and fifty checks. Compact leaves
/// out line breaks and indentation; WithoutComments also every check's
/// comment attribute: the densest surveys there are.
QString survey(Layout layout)
{
    const QString indent = layout == Layout::Indented ? "\r\n        " : "";
    QString text = "<qvldocument wai=\"2.2\"><sites><item name=\"Städtische Dienste\">";
    for (int page = 0; text.size() < kOrdinaryCharacters; ++page) {
        text += QString("<page url=\"https://www.example.org/section/page-%1.html\">").arg(page);
        text += indent + QString("<screenshot>page-%1.png</screenshot>").arg(page);
        text += indent + "<comment>" + kComments[page % 4] + "</comment>";
        for (int check = 0; check < 50; ++check) {
            const QString comment = layout == Layout::WithoutComments
                                        ? QString()
                                        : QString(" comment=\"%1\"").arg(kComments[(page + check) % 7]);
            text += indent
                    + QString("<check id=\"%1.%2.%3\"%4>%5</check>")
                          .arg(check / 25 + 1)
                          .arg(check / 5 % 5 + 1)
                          .arg(check % 5 + 1)
                          .arg(comment)
                          .arg(check % 3);
        }
        text += "</page>";
    }
    return text + "</item></sites></qvldocument>";
}

QString indentedSurvey() { return survey(Layout::Indented); }
QString compactSurvey() { return survey(Layout::Compact); }
QString surveyWithoutComments() { return survey(Layout::WithoutComments); }

/// A survey whose first page holds a comment of kOrdinaryCharacters
/// characters: a large text early in the file, which the budget for what
/// has been read must allow for once it has been read.
QString longCommentFirst()
{
    return "<qvldocument><sites><item name=\"x\"><page url=\"/\"><comment>"
           + QString(kOrdinaryCharacters, u'ü') + "</comment></page></item></sites></qvldocument>";
}

int countOf(const Document& document, QStringView name)
{
    int count = 0;
    walkTree(document.top(), [&](const Node& node, int) { count += node.name() == name ? 1 : 0; });
    return count;
}

/// Files are made by the test that reads them, not for every test the binary runs.
struct OrdinaryFile {
    const char* name;
    QString (*content)();
    Encoding encoding;
    const char* counted;  // the element counted
};

void PrintTo(const OrdinaryFile& file, std::ostream* out) { *out << file.name; }

class OrdinaryFiles : public testing::TestWithParam<OrdinaryFile> {};

TEST_P(OrdinaryFiles, LoadWhole)
{
    const OrdinaryFile& row = GetParam();
    const QString content = row.content();
    Document document;
    ASSERT_NO_THROW(document.parse(encoded(content, row.encoding)));
    EXPECT_EQ(countOf(document, QString::fromLatin1(row.counted)),
              content.count(u'<' + QString(row.counted)));
}

INSTANTIATE_TEST_SUITE_P(
    TreeBudget, OrdinaryFiles,
    testing::Values(
        OrdinaryFile{"IndentedUtf8", indentedSurvey, Encoding::Utf8, "check"},
        OrdinaryFile{"CompactUtf8", compactSurvey, Encoding::Utf8, "check"},
        OrdinaryFile{"WithoutCommentsUtf8", surveyWithoutComments, Encoding::Utf8, "check"},
        OrdinaryFile{"CompactEightBit", compactSurvey, Encoding::EightBit, "check"},
        OrdinaryFile{"WithoutCommentsEightBit", surveyWithoutComments, Encoding::EightBit, "check"},
        OrdinaryFile{"CompactUtf16", compactSurvey, Encoding::Utf16LE, "check"},
        OrdinaryFile{"LongCommentFirstUtf16", longCommentFirst, Encoding::Utf16BE, "comment"},
        OrdinaryFile{"LongCommentFirstEightBit", longCommentFirst, Encoding::EightBit, "comment"}),
    [](const testing::TestParamInfo<OrdinaryFile>& row) { return std::string(row.param.name); });

/// Whether the heap counts what it has handed out: AddressSanitizer's does not.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kHeapCounts = false;
#else
constexpr bool kHeapCounts = true;
#endif

struct CountedFile {
    const char* name;
    QString (*content)();
    Encoding encoding;
};

void PrintTo(const CountedFile& file, std::ostream* out) { *out << file.name; }

class CountedMemory : public testing::TestWithParam<CountedFile> {};

/// What the budget counts is what the tree takes from the heap: a tree is
/// refused when allowed a tenth less, and read when allowed a tenth more.
/// Each file holds mostly one kind of memory: the arena's nodes, strings of
/// their own, attribute lists.
TEST_P(CountedMemory, IsWhatTheHeapGives)
{
    if (!kHeapCounts)
        GTEST_SKIP() << "AddressSanitizer's heap keeps no count of what it has handed out";
    const QByteArray bytes = encoded(GetParam().content(), GetParam().encoding);
    Document document;
    document.parse(bytes, std::numeric_limits<std::size_t>::max());  // the pool takes the short texts
    document = Document();
    const std::size_t before = heapInUse();
    document.parse(bytes, std::numeric_limits<std::size_t>::max());
    const std::size_t taken = heapInUse() - before;
    document = Document();

    EXPECT_THROW(document.parse(bytes, taken / 10 * 9), XmlError);
    EXPECT_NO_THROW(document.parse(bytes, taken / 10 * 11));
}

QString manyOf(const QString& unit, int count) { return "<r>" + unit.repeated(count) + "</r>"; }
QString manyEmptyElements() { return manyOf("<a/>", 20000); }
QString manyLongComments() { return manyOf("<!--" + QString(100, u'c') + "-->", 5000); }
QString manyLongTexts() { return manyOf("<a>" + QString(100, u't') + "</a>", 5000); }
QString manyLongValues()
{
    return manyOf("<a x=\"" + QString(40, u'x') + "\" y=\"" + QString(40, u'y') + "\"/>", 5000);
}

INSTANTIATE_TEST_SUITE_P(
    TreeBudget, CountedMemory,
    testing::Values(CountedFile{"EmptyElements", manyEmptyElements, Encoding::Utf8},
                    CountedFile{"LongComments", manyLongComments, Encoding::Utf8},
                    CountedFile{"DecodedTexts", manyLongTexts, Encoding::Utf16LE},
                    CountedFile{"DecodedAttributes", manyLongValues, Encoding::EightBit}),
    [](const testing::TestParamInfo<CountedFile>& row) { return std::string(row.param.name); });

struct LimitCase {
    qint64 fileSize;
    std::size_t physicalMemory;
    std::size_t limit;
};

TEST(TreeBudget, TheWholeFileMayTakeTwelveBytesPerByteAndHalfThePhysicalMemory)
{
    constexpr std::size_t kMiB = std::size_t(1) << 20;
    constexpr std::size_t kGiB = std::size_t(1) << 30;
    const LimitCase cases[] = {
        {0, 0, kMiB},
        {100, 16 * kGiB, kMiB + 1200},
        {qint64(kGiB), 0, 12 * kGiB + kMiB},  // the system does not say
        {qint64(kGiB), 24 * kGiB, 12 * kGiB},
        {qint64(kGiB), 8 * kGiB, 4 * kGiB},
        {qint64(100 * kMiB), 8 * kGiB, 1201 * kMiB},
    };
    for (const LimitCase& row : cases)
        EXPECT_EQ(treeMemoryLimit(row.fileSize, row.physicalMemory), row.limit)
            << row.fileSize << " bytes, " << row.physicalMemory << " of memory";
}

}  // namespace
