// White-box test: the reader's fast paths against the general paths they
// stand in for. TagReading.h and CharScan.h are private to xml/; this test
// target alone sees that folder, so they are included by their bare names.
#include "CharScan.h"
#include "TagReading.h"
#include "support/PrintQString.h"
#include "xml/Document.h"
#include "xml/TextCodec.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

using namespace quorvel::xml;

namespace {

// ---------------------------------------------------------------------------
// Start tags: the fast reader (scanSimpleTag) against the general one
// ---------------------------------------------------------------------------

struct TagCase {
    const char* name;
    QString tag;  // from "<" to the end of the file
};

void PrintTo(const TagCase& row, std::ostream* os) { *os << row.name; }

std::string tagCaseName(const ::testing::TestParamInfo<TagCase>& info) { return info.param.name; }

/// \a text with quotes, backslashes and control characters escaped, so that
/// no two different trees describe alike.
std::string quoted(const QString& text)
{
    std::string out = "\"";
    for (const QChar c : text) {
        if (c == u'"' || c == u'\\')
            out += '\\';
        if (c.unicode() < 0x20)
            out += "\\x" + std::to_string(c.unicode()) + ";";
        else
            out += QString(c).toStdString();
    }
    return out + "\"";
}

/// Every node below \a top in document order with its depth, kind, name,
/// text and attributes in stored order.
std::string describe(const Node& top)
{
    std::string out;
    std::vector<std::pair<const Node*, int>> pending;
    for (auto it = top.children().rbegin(); it != top.children().rend(); ++it)
        pending.emplace_back(*it, 0);
    while (!pending.empty()) {
        const auto [node, depth] = pending.back();
        pending.pop_back();
        out += std::string(std::size_t(depth) * 2, ' ') + std::to_string(int(node->kind())) + " "
               + quoted(node->name()) + " " + quoted(node->text());
        for (const Attribute& attribute : node->attributes())
            out += " " + quoted(attribute.name) + "=" + quoted(attribute.value);
        out += "\n";
        for (auto it = node->children().rbegin(); it != node->children().rend(); ++it)
            pending.emplace_back(*it, depth + 1);
    }
    return out;
}

/// The tree read from \a text, or the reader's message.
std::string readTree(const QString& text)
{
    Document document;
    try {
        document.parse("\xEF\xBB\xBF" + text.toUtf8());  // a byte-order mark: read as UTF-8
    } catch (const XmlError& error) {
        return "error: " + error.message().toStdString();
    }
    return describe(document.top());
}

/// What the fast reader makes of the text after the "<" of \a tag.
struct FastReading {
    bool accepted = false;
    SimpleTag tag{};
};

FastReading readFast(const QString& tag)
{
    TreeBudget unlimited;
    TextStore store(unlimited);
    FastReading reading;
    reading.accepted = scanSimpleTag(QStringView(tag).mid(1), store, reading.tag);
    return reading;
}

/// \a tag as a child of a root element, followed by text "z" and, unless it
/// closes itself, its end tag. With \a nameless set, a quoted string without
/// a name follows the element name: the general reader passes over it as
/// carrying nothing, the fast reader declines it, so the same tag then takes
/// the general reading.
QString inDocument(const QString& tag, const SimpleTag& parts, bool nameless)
{
    const qsizetype nameEnd = 1 + parts.nameEnd;
    const QString name = tag.mid(1, parts.nameEnd);
    QString text = tag.left(nameEnd);
    if (nameless)
        text += QStringLiteral(" \"\"");
    text += tag.mid(nameEnd);
    if (!parts.selfClosing)
        text += QStringLiteral("z</") + name + u'>';
    return text;
}

QString wrapped(const QString& children)
{
    return QStringLiteral("<root>") + children + QStringLiteral("</root>");
}

class CommonShapeTags : public ::testing::TestWithParam<TagCase> {};

TEST_P(CommonShapeTags, FastReaderTakesTheWholeTag)
{
    const TagCase& row = GetParam();
    const FastReading fast = readFast(row.tag);
    ASSERT_TRUE(fast.accepted);
    // The tag's last character is the ">" that closes it.
    EXPECT_EQ(1 + fast.tag.gt, row.tag.size() - 1);
    EXPECT_EQ(fast.tag.selfClosing, row.tag.endsWith(u"/>"));
    EXPECT_GT(fast.tag.nameEnd, 0);
}

TEST_P(CommonShapeTags, FastReadingEqualsGeneralReading)
{
    const TagCase& row = GetParam();
    const FastReading fast = readFast(row.tag);
    ASSERT_TRUE(fast.accepted);
    const QString general = inDocument(row.tag, fast.tag, true);
    ASSERT_FALSE(readFast(general).accepted) << "the general reading must be the one compared";
    const std::string generalTree = readTree(wrapped(general));
    ASSERT_EQ(generalTree.rfind("error", 0), std::string::npos) << generalTree;
    EXPECT_EQ(readTree(wrapped(inDocument(row.tag, fast.tag, false))), generalTree);
}

class OtherShapeTags : public ::testing::TestWithParam<TagCase> {};

// Whatever the general reader makes of these, the fast reader must not
// guess: it hands them on.
TEST_P(OtherShapeTags, FastReaderHandsThemOn) { EXPECT_FALSE(readFast(GetParam().tag).accepted); }

QString repeated(const QString& unit, int count)
{
    QString out;
    for (int i = 0; i < count; ++i)
        out += unit;
    return out;
}

QString manyAttributes()
{
    QString tag = QStringLiteral("<a");
    for (int i = 1; i <= 12; ++i)
        tag += QStringLiteral(" n%1=\"v%1\"").arg(i);
    return tag + u'>';
}

/// A name, then name="value" pairs in either quotes, then ">" or "/>".
const TagCase kCommonShapeTags[] = {
    {"Plain", QStringLiteral("<a>")},
    {"PlainSelfClosing", QStringLiteral("<a/>")},
    {"SpaceBeforeSlash", QStringLiteral("<a />")},
    {"BlanksBeforeGreaterThan", QStringLiteral("<a   >")},
    {"NewlineBeforeGreaterThan", QStringLiteral("<a\n>")},
    {"DoubleQuoted", QStringLiteral("<a x=\"1\">")},
    {"SingleQuoted", QStringLiteral("<a x='1'>")},
    {"BothQuoteKinds", QStringLiteral("<a x=\"1\" y='2'/>")},
    {"OtherQuoteInsideValue", QStringLiteral("<a x=\"it's\" y='say \"hi\"'>")},
    {"EmptyValues", QStringLiteral("<a x=\"\" y=''>")},
    {"NamedEntities", QStringLiteral("<a x=\"&lt;&gt;&amp;&quot;&apos;\">")},
    {"CharacterReferences", QStringLiteral("<a x=\"&#65;&#x42;&#X43;&#233;\">")},
    {"ReferenceOnlyInLaterValues", QStringLiteral("<a x=\"plain\" y=\"a&amp;b\" z='tail &#33;'>")},
    {"UnknownEntityKeptAsWritten", QStringLiteral("<a x=\"&nbsp; &bogus;\">")},
    {"AmpersandWithoutSemicolon", QStringLiteral("<a x=\"AT&T\">")},
    {"GreaterThanInValues", QStringLiteral("<a x=\"1>2\" y='3>4'>")},
    {"LessThanInValue", QStringLiteral("<a x=\"<b>\">")},
    {"SlashInValue", QStringLiteral("<a x=\"/\"/>")},
    {"SlashEndingValue", QStringLiteral("<a x='1/'>")},
    {"BlanksAroundEquals", QStringLiteral("<a x = \"1\"  y\t=\t'2' >")},
    {"TabsAndLineEnds", QStringLiteral("<a\tx=\"1\"\ny=\"2\"\r\nz=\"3\"\t/>")},
    {"LineEndsAroundEquals", QStringLiteral("<a x\r\n=\n\"1\">")},
    {"LineEndsInsideValue", QStringLiteral("<a x=\"one\ntwo\r\n\tthree\">")},
    {"NoBlankBetweenAttributes", QStringLiteral("<a x=\"1\"y='2'z=\"3\">")},
    {"ManyAttributes", manyAttributes()},
    {"LongValueWithLateReference",
     QStringLiteral("<a x=\"") + repeated(QStringLiteral("abcdefg"), 5) + QStringLiteral("&amp;end\">")},
    {"LongValueWithEarlyReference",
     QStringLiteral("<a x=\"&lt;") + repeated(QStringLiteral("abcdefg"), 5) + QStringLiteral("\">")},
    {"NonAsciiNames", QStringLiteral("<\u00E4rger gr\u00F6\u00DFe=\"wei\u00DF\" \u00F1='\u00FC'>")},
    {"IdeographicNames", QStringLiteral("<\u540D\u524D \u5C5E\u6027=\"\u5024\"/>")},
    {"NamesOutsideTheBasicPlane", QStringLiteral("<\U0001D49C \U0001D4B3=\"\U0001D4B4\">")},
    {"PrefixedAndDashedNames", QStringLiteral("<ns:a xml:lang=\"en\" data-x='1'>")},
    {"DuplicateAttributes", QStringLiteral("<a x=\"1\" x=\"2\" x='3'>")},
    {"DuplicatesDifferingInCase", QStringLiteral("<a X=\"1\" x=\"2\">")},
    {"FormFeedBelongsToName", QStringLiteral("<a x=\"1\"\fy=\"2\">")},
    {"NoBreakSpaceBelongsToName", QStringLiteral("<a x=\"1\"\u00A0y=\"2\">")},
    {"VerticalTabBelongsToElementName", QStringLiteral("<a\v>")},
    {"LessThanStartsAttributeName", QStringLiteral("<a x=\"1\"<b=\"2\">")},
};

const TagCase kOtherShapeTags[] = {
    {"EndsAfterName", QStringLiteral("<a")},
    {"EndsAfterBlank", QStringLiteral("<a ")},
    {"EndsAfterValue", QStringLiteral("<a x=\"1\"")},
    {"EndsAfterSlash", QStringLiteral("<a x=\"1\"/")},
    {"EndsAfterEquals", QStringLiteral("<a x=")},
    {"MissingClosingDoubleQuote", QStringLiteral("<a x=\"1>")},
    {"MissingClosingSingleQuote", QStringLiteral("<a x='1/>")},
    {"MissingOpeningQuote", QStringLiteral("<a x=1\">")},
    {"UnquotedValue", QStringLiteral("<a x=1>")},
    {"UnquotedSecondValue", QStringLiteral("<a x=\"1\" y=2>")},
    {"UnquotedValuesEndingAlike", QStringLiteral("<a x=1 y=1>")},
    {"MissingEquals", QStringLiteral("<a x \"1\">")},
    {"AttributeWithoutValue", QStringLiteral("<a x>")},
    {"AttributeWithoutValueSelfClosing", QStringLiteral("<a checked/>")},
    {"EqualsWithoutValue", QStringLiteral("<a x=>")},
    {"EqualsWithoutName", QStringLiteral("<a =\"1\">")},
    {"EqualsRightAfterElementName", QStringLiteral("<a=\"1\">")},
    {"QuotedStringWithoutName", QStringLiteral("<a \"1\">")},
    {"QuoteRightAfterElementName", QStringLiteral("<a\"x\">")},
    {"QuoteRightAfterValue", QStringLiteral("<a x=\"1\"'2'>")},
    {"StraySlash", QStringLiteral("<a / x=\"1\">")},
    {"BlankBetweenSlashAndGreaterThan", QStringLiteral("<a/ >")},
    {"SlashInElementName", QStringLiteral("<a/b>")},
    {"BlankBeforeName", QStringLiteral("< a>")},
    {"NoName", QStringLiteral("<>")},
    {"QuoteInsteadOfName", QStringLiteral("<\"x\">")},
    {"RunsIntoNextTag", QStringLiteral("<a x=\"1\" <b>")},
};

INSTANTIATE_TEST_SUITE_P(TagReading, CommonShapeTags, ::testing::ValuesIn(kCommonShapeTags), tagCaseName);
INSTANTIATE_TEST_SUITE_P(TagReading, OtherShapeTags, ::testing::ValuesIn(kOtherShapeTags), tagCaseName);

/// The tree lines of what \a children read to below the root element.
std::string childLines(const QString& children)
{
    const std::string tree = readTree(wrapped(children));
    return tree.rfind("error", 0) == 0 ? tree : tree.substr(tree.find('\n') + 1);
}

/// All tags of the common shape in one document, each read by the path
/// \a fastFor picks: the reader shares the names the tag before used.
std::string readInSequence(const std::function<bool(std::size_t)>& fastFor)
{
    QString children;
    std::size_t index = 0;
    for (const TagCase& row : kCommonShapeTags)
        children += inDocument(row.tag, readFast(row.tag).tag, !fastFor(index++));
    return childLines(children);
}

TEST(StartTagSequence, EitherPathReadsEachTagAsItReadsOnItsOwn)
{
    std::string alone;
    for (const TagCase& row : kCommonShapeTags)
        alone += childLines(inDocument(row.tag, readFast(row.tag).tag, true));
    EXPECT_EQ(readInSequence([](std::size_t) { return false; }), alone);
    EXPECT_EQ(readInSequence([](std::size_t) { return true; }), alone);
    EXPECT_EQ(readInSequence([](std::size_t i) { return i % 2 == 0; }), alone);
    EXPECT_EQ(readInSequence([](std::size_t i) { return i % 2 == 1; }), alone);
}

// ---------------------------------------------------------------------------
// Character scans: eight units at a time against one at a time
// ---------------------------------------------------------------------------

constexpr qsizetype kLongest = 17;  // two full vectors and one unit more
constexpr qsizetype kVector = 8;    // code units in one 16-byte vector
/// A buffer aligned to 16 bytes; the scanned text starts at an offset of
/// 0 to 7 units in it, so that every alignment of the text is met, and it
/// runs on for a vector past the longest text. Around the text stand the
/// units the scan stops at, except right after its end: a scan that reads
/// past the end then reports a position past it, not the end by chance.
struct ScanBuffer {
    alignas(16) std::array<char16_t, kVector + kLongest + kVector> units;
};

/// The first disagreement among the probes of one scan, kept for the one
/// failure message the test gives.
struct Mismatches {
    int count = 0;
    std::string first;

    /// \a where names the probe; it is asked only on a disagreement.
    template <typename Where>
    void check(qsizetype vector, qsizetype scalar, qsizetype expected, Where where)
    {
        if (vector == expected && scalar == expected)
            return;
        if (count++ == 0)
            first = where() + ": vector " + std::to_string(vector) + ", scalar " + std::to_string(scalar)
                    + ", expected " + std::to_string(expected);
    }
};

std::string probeName(qsizetype offset, qsizetype length, qsizetype from, const std::vector<qsizetype>& at)
{
    std::string out = "offset " + std::to_string(offset) + " length " + std::to_string(length) + " from "
                      + std::to_string(from) + " marks at";
    for (const qsizetype position : at)
        out += " " + std::to_string(position);
    return out;
}

/// Where the marks stand in one probe: none, one at each position, or two at
/// each pair of positions.
std::vector<std::vector<qsizetype>> markPlacements(qsizetype length)
{
    std::vector<std::vector<qsizetype>> placements{{}};
    for (qsizetype p = 0; p < length; ++p) {
        placements.push_back({p});
        for (qsizetype q = p + 1; q < length; ++q)
            placements.push_back({p, q});
    }
    return placements;
}

/// The first mark at or after \a from, or \a length.
qsizetype firstMark(const std::vector<qsizetype>& at, qsizetype from, qsizetype length)
{
    for (const qsizetype position : at)
        if (position >= from)
            return position;
    return length;
}

/// Runs \a probe on every text of 0 to kLongest units at every alignment and
/// start, with the marks at every position and pair of positions; \a fill
/// writes the text (and what follows it) for one placement.
template <typename Fill, typename Probe>
void forEveryText(Fill fill, Probe probe)
{
    for (qsizetype offset = 0; offset < kVector; ++offset)
        for (qsizetype length = 0; length <= kLongest; ++length)
            for (const std::vector<qsizetype>& at : markPlacements(length)) {
                ScanBuffer buffer;
                char16_t* text = buffer.units.data() + offset;
                fill(buffer, text, length, at);
                for (qsizetype from = 0; from <= length; ++from)
                    probe(text, length, from, at, [&] { return probeName(offset, length, from, at); });
            }
}

struct NeedleCase {
    const char* name;
    char16_t a, b, c;
};

void PrintTo(const NeedleCase& row, std::ostream* os) { *os << row.name; }

std::string needleCaseName(const ::testing::TestParamInfo<NeedleCase>& info) { return info.param.name; }

bool isNeedle(const NeedleCase& row, char16_t unit)
{
    return unit == row.a || unit == row.b || unit == row.c;
}

/// Units that differ from a needle in one bit of either byte, so that a scan
/// comparing bytes instead of code units, or a wrong lane, shows.
std::vector<char16_t> nearMisses(const NeedleCase& row)
{
    std::vector<char16_t> out;
    for (const char16_t needle : {row.a, row.b, row.c})
        for (const char16_t flip : {0x0001, 0x0100, 0x8000})
            if (const char16_t unit = char16_t(needle ^ flip); !isNeedle(row, unit))
                out.push_back(unit);
    return out;
}

class FindFirstOf : public ::testing::TestWithParam<NeedleCase> {};

TEST_P(FindFirstOf, VectorScanAgreesWithScalarScanForEveryNeedle)
{
    const NeedleCase& row = GetParam();
    const std::vector<char16_t> filler = nearMisses(row);
    ASSERT_FALSE(filler.empty());
    for (const char16_t needle : {row.a, row.b, row.c}) {
        Mismatches mismatches;
        auto fill = [&](ScanBuffer& buffer, char16_t* text, qsizetype length,
                        const std::vector<qsizetype>& at) {
            buffer.units.fill(needle);
            for (qsizetype i = 0; i <= length; ++i)
                text[i] = filler[std::size_t(i) % filler.size()];
            // The second mark is another needle of the three, where they differ.
            for (std::size_t k = 0; k < at.size(); ++k)
                text[at[k]] = k == 0 ? needle : (needle == row.a ? row.b : row.a);
        };
        auto probe = [&](const char16_t* text, qsizetype length, qsizetype from,
                         const std::vector<qsizetype>& at, auto where) {
            mismatches.check(findFirstOf(text, from, length, row.a, row.b, row.c),
                             findFirstOfScalar(text, from, length, row.a, row.b, row.c),
                             firstMark(at, from, length), where);
        };
        forEveryText(fill, probe);
        EXPECT_EQ(mismatches.count, 0)
            << "needle U+" << std::hex << int(needle) << ", first at " << mismatches.first;
    }
}

INSTANTIATE_TEST_SUITE_P(CharScan, FindFirstOf,
                         ::testing::Values(NeedleCase{"TagEndOrQuote", u'>', u'"', u'\''},
                                           NeedleCase{"QuoteOrReference", u'"', u'&', u'"'},
                                           NeedleCase{"OneCharacter", u'<', u'<', u'<'},
                                           NeedleCase{"HighAndZeroUnits", u'\uFFFF', u'\u8000', u'\0'},
                                           NeedleCase{"NonAsciiLetters", u'\u00E9', u'\u20AC', u'\u0436'}),
                         needleCaseName);

struct StopperCase {
    const char* name;
    char16_t stopper;  // not XML white space: where the skipping stops
};

void PrintTo(const StopperCase& row, std::ostream* os) { *os << row.name; }

std::string stopperCaseName(const ::testing::TestParamInfo<StopperCase>& info) { return info.param.name; }

constexpr std::array<char16_t, 4> kXmlSpaces{u' ', u'\t', u'\n', u'\r'};

class SkipXmlSpace : public ::testing::TestWithParam<StopperCase> {};

TEST_P(SkipXmlSpace, VectorScanAgreesWithScalarScanForEveryBlank)
{
    const char16_t stopper = GetParam().stopper;
    ASSERT_FALSE(isXmlSpace(stopper));
    // Each of the four blanks at each position: the blanks cycle, from each phase.
    for (std::size_t phase = 0; phase < kXmlSpaces.size(); ++phase) {
        Mismatches mismatches;
        auto fill = [&](ScanBuffer& buffer, char16_t* text, qsizetype length,
                        const std::vector<qsizetype>& at) {
            buffer.units.fill(stopper);
            for (qsizetype i = 0; i <= length; ++i)
                text[i] = kXmlSpaces[(std::size_t(i) + phase) % kXmlSpaces.size()];
            for (const qsizetype position : at)
                text[position] = stopper;
        };
        auto probe = [&](const char16_t* text, qsizetype length, qsizetype from,
                         const std::vector<qsizetype>& at, auto where) {
            mismatches.check(skipXmlSpace(text, from, length), skipXmlSpaceScalar(text, from, length),
                             firstMark(at, from, length), where);
        };
        forEveryText(fill, probe);
        EXPECT_EQ(mismatches.count, 0) << "blanks from phase " << phase << ", first at " << mismatches.first;
    }
}

INSTANTIATE_TEST_SUITE_P(CharScan, SkipXmlSpace,
                         ::testing::Values(StopperCase{"Letter", u'a'}, StopperCase{"VerticalTab", u'\v'},
                                           StopperCase{"FormFeed", u'\f'}, StopperCase{"Zero", u'\0'},
                                           StopperCase{"NoBreakSpace", u'\u00A0'},
                                           StopperCase{"HighByteOfSpace", u'\u2000'},
                                           StopperCase{"LowByteOfSpace", u'\u0120'},
                                           StopperCase{"LowByteOfTab", u'\uFF09'},
                                           StopperCase{"HighestUnit", u'\uFFFF'}),
                         stopperCaseName);

// ---------------------------------------------------------------------------
// UTF-8 reading: sixteen ASCII bytes at a time against the byte-wise code page
// ---------------------------------------------------------------------------

struct HighByteCase {
    const char* name;
    unsigned char first;
    unsigned char second;  // where two stand in the text
};

void PrintTo(const HighByteCase& row, std::ostream* os) { *os << row.name; }

std::string highByteCaseName(const ::testing::TestParamInfo<HighByteCase>& info) { return info.param.name; }

class AsciiRuns : public ::testing::TestWithParam<HighByteCase> {};

// Bytes that start no valid sequence before ASCII decode, one by one, as
// their Windows-1252 character: on such text the UTF-8 reader, which widens
// ASCII runs sixteen bytes at a time, must agree with the byte-wise code page.
TEST_P(AsciiRuns, WideningAgreesWithByteWiseDecoding)
{
    constexpr qsizetype kLongestBytes = 33;  // two full vectors and one byte more
    constexpr qsizetype kBytesPerVector = 16;
    const HighByteCase& row = GetParam();
    int mismatches = 0;
    std::string first;
    for (qsizetype offset = 0; offset < kBytesPerVector; ++offset)
        for (qsizetype length = 0; length <= kLongestBytes; ++length)
            for (const std::vector<qsizetype>& at : markPlacements(length)) {
                alignas(16) std::array<char, kBytesPerVector + kLongestBytes + kBytesPerVector> buffer;
                // ASCII past the end: widening that reads on would take it in.
                buffer.fill('Z');
                char* text = buffer.data() + offset;
                for (qsizetype i = 0; i < length; ++i)
                    text[i] = char('a' + i % 26);
                for (std::size_t k = 0; k < at.size(); ++k)
                    text[at[k]] = char(k == 0 ? row.first : row.second);
                const QString decoded = decodeUtf8Lenient(text, length);
                if (decoded != decodeWindows1252(text, length) && mismatches++ == 0)
                    first = probeName(offset, length, 0, at);
            }
    EXPECT_EQ(mismatches, 0) << "first at " << first;
}

INSTANTIATE_TEST_SUITE_P(TextCodec, AsciiRuns,
                         ::testing::Values(HighByteCase{"ContinuationByte", 0x80, 0xBF},
                                           HighByteCase{"NeverValidByte", 0xFF, 0xC0},
                                           HighByteCase{"LeadWithoutContinuation", 0xE9, 0xF5},
                                           HighByteCase{"LeadThenStrayContinuation", 0xE9, 0x80}),
                         highByteCaseName);

}  // namespace
