/*
 * Feeds small XML strings to the survey views and to writeCheck, then compares the answers with
 * literal values. Markup becomes a Document through parsed(), with survey() adding the usual root
 * and sites element around it, and a view is laid over the document or one of its nodes. The two
 * edit tests change the tree through writeCheck and read it back through a new PageView or the
 * serialized text, so reading, writing and file layout are held to the same rules.
 */
#include "survey/SurveyEdits.h"
#include "survey/SurveyModel.h"

#include "support/PrintQString.h"
#include "xml/Document.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

using quorvel::survey::CheckView;
using quorvel::survey::PageView;
using quorvel::survey::SiteView;
using quorvel::survey::SurveyView;
using quorvel::survey::Verdict;
using quorvel::xml::Document;
using quorvel::xml::Node;

namespace {

// Supplies the part of a test's name that stands for its row. GoogleTest accepts only letters,
// digits and underscores there, and no name twice in one suite.
const auto kRowName = [](const auto& row) { return std::string(row.param.rowName); };

Document parsed(const std::string& xml)
{
    Document document;
    document.parse(QByteArray::fromStdString(xml));
    return document;
}

Document survey(const std::string& sitesContent)
{
    // The content is pasted in unescaped, so callers pass well-formed markup, and a reference such
    // as &#233; is left for the parser to resolve.
    return parsed(R"(<qvldocument wai="2.2"><sites>)" + sitesContent + "</sites></qvldocument>");
}

std::vector<std::string> siteNames(const Document& document)
{
    std::vector<std::string> names;
    for (const SiteView& site : SurveyView(document).sites())
        names.push_back(site.name().toStdString());
    return names;
}

std::vector<std::string> addresses(const SiteView& site)
{
    std::vector<std::string> result;
    for (const PageView& page : site.pages())
        result.push_back(page.address().toStdString());
    return result;
}

TEST(SurveyModel, SitesAreTheElementChildrenOfSitesInFileOrder)
{
    const Document document = survey(R"(<item name="b"/><!--note--><item name="a"/>text<?pi x?>)"
                                     R"(<group><item name="nested"/></group>)");
    // The third name is empty because the group element counts as a site although it has no name
    // attribute. The item inside it is not listed, and the comment, the text and the processing
    // instruction are skipped.
    EXPECT_EQ(siteNames(document), (std::vector<std::string>{"b", "a", ""}));
    EXPECT_TRUE(SurveyView(parsed("<qvldocument/>")).sites().empty());
    EXPECT_TRUE(SurveyView(Document()).sites().empty());
}

TEST(SurveyModel, PagesAreEveryPageBelowTheSiteInDocumentOrder)
{
    const Document document = survey(R"(<item name="s"><page url="/1"><page url="/1/a"/></page>)"
                                     R"(<group><PAGE url="/2"/></group><page url="/3"/></item>)");
    // A page comes before the pages inside it, so /1/a follows /1. The page in the group shows
    // that depth and the case of the tag name make no difference.
    EXPECT_EQ(addresses(SurveyView(document).sites().front()),
              (std::vector<std::string>{"/1", "/1/a", "/2", "/3"}));
}

TEST(SurveyModel, PageTextsAndTheFirstCheckOfAnId)
{
    const Document document = parsed(R"(<page url="/p"><comment>first</comment><comment>second</comment>)"
                                     R"(<group><check id="A1" comment="deep">1</check></group>)"
                                     R"(<check id="a1" comment="top">0</check><screenshot>s.png</screenshot></page>)");
    const PageView page(*document.rootElement());
    EXPECT_EQ(page.address(), u"/p");
    EXPECT_EQ(page.comment(), u"first");
    EXPECT_EQ(page.screenshot(), u"s.png");
    // Both checks match a1, since ids are compared without regard to case. The one in the group
    // stands first in the document and wins although it is nested deeper: its 1 reads as Failed
    // and its comment is "deep".
    const CheckView check = page.check(u"a1");
    EXPECT_EQ(check.verdict(), Verdict::Failed);
    EXPECT_EQ(check.comment(), u"deep");
    // An id without a check still gives a view that can be asked: it does not exist, counts as
    // NotChecked and has no answer to show.
    EXPECT_FALSE(page.check(u"b2").exists());
    EXPECT_EQ(page.check(u"b2").verdict(), Verdict::NotChecked);
    EXPECT_EQ(page.check(u"b2").shownAnswer(), std::nullopt);
}

TEST(SurveyModel, ACommentCountsOnlyBesideANumber)
{
    const Document document = parsed(R"(<page><check id="x" comment="kept">-1</check>)"
                                     R"(<check id="y" comment="hidden">abc</check></page>)");
    const PageView page(*document.rootElement());
    // -1 is a number, so the comment beside it counts even though nothing has been decided. With
    // abc, comment() is empty while storedComment() still gives the attribute's text.
    EXPECT_EQ(page.check(u"x").comment(), u"kept");
    EXPECT_EQ(page.check(u"y").comment(), u"");
    EXPECT_EQ(page.check(u"y").storedComment(), u"hidden");
}

struct LookupRow {
    const char* rowName;
    std::string sites;
    QString name;
    const char* found;  // the name of the site found; nullptr for none
    // Tells two reasons for a null site apart: several sites matched, or none did.
    bool ambiguous;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in place of the
// struct's bytes.
void PrintTo(const LookupRow& row, std::ostream* out) { *out << row.rowName; }

class SiteLookup : public ::testing::TestWithParam<LookupRow> {};

TEST_P(SiteLookup, PrefersAnExactNameAndRefusesAnAmbiguousOne)
{
    const Document document = survey(GetParam().sites);
    // The qualified name is needed: inside this namespace, plain SiteLookup is the fixture class.
    const quorvel::survey::SiteLookup lookup = SurveyView(document).findSite(GetParam().name);
    EXPECT_EQ(lookup.ambiguous, GetParam().ambiguous);
    if (GetParam().found) {
        // Ends the test here on a null site, before the next line dereferences it.
        ASSERT_NE(lookup.site, nullptr);
        EXPECT_EQ(SiteView(*lookup.site).name(), QString::fromUtf8(GetParam().found));
    } else {
        EXPECT_EQ(lookup.site, nullptr);
    }
}

// An exact match beats one in another case: "shop" picks the second of Shop and shop. Without an
// exact match, Shop and SHOP tie and neither is given; two exact matches tie as well. Names must
// match whole, and nested items are not searched. The last row needs case folding beyond ASCII,
// and its expected name is spelled as UTF-8 bytes.
INSTANTIATE_TEST_SUITE_P(
    Names, SiteLookup,
    ::testing::Values(
        LookupRow{"Exact", R"(<item name="Shop"/><item name="Town"/>)", "Town", "Town", false},
        LookupRow{"OtherCaseOnly", R"(<item name="Shop"/>)", "SHOP", "Shop", false},
        LookupRow{"ExactBeforeOtherCase", R"(<item name="Shop"/><item name="shop"/>)", "shop", "shop", false},
        LookupRow{"TwoInOtherCase", R"(<item name="Shop"/><item name="SHOP"/>)", "shop", nullptr, true},
        LookupRow{"TwoExact", R"(<item name="Shop"/><item name="Shop"/>)", "Shop", nullptr, true},
        LookupRow{"OtherName", R"(<item name="Town library"/>)", "Town", nullptr, false},
        LookupRow{"OnlyNested", R"(<group><item name="Deep"/></group>)", "Deep", nullptr, false},
        LookupRow{"NonAscii", R"(<item name="Caf&#233;"/>)", QStringLiteral("CAF\u00c9"), "Caf\xc3\xa9",
                  false}),
    kRowName);

TEST(SurveyEdits, AVerdictGoesIntoTheCheckThatIsRead)
{
    Document document = parsed(R"(<page><group><check id="x" comment="old">0</check></group></page>)");
    Node& page = *document.rootElement();
    quorvel::survey::writeCheck(page, QStringLiteral("X"), Verdict::Failed, QStringLiteral("new"));
    EXPECT_EQ(PageView(page).check(u"x").verdict(), Verdict::Failed);
    EXPECT_EQ(PageView(page).check(u"x").comment(), u"new");
    // The id was written as X and stored as x, one level down. A single check in the output shows
    // that the existing one was changed and no second one added beside it.
    EXPECT_EQ(document.serialize().count("<check"), 1);
}

TEST(SurveyEdits, ANewCheckIsTheLastChildWithItsIdFirst)
{
    Document document = parsed(R"(<page url="/"><screenshot>s.png</screenshot></page>)");
    quorvel::survey::writeCheck(*document.rootElement(), QStringLiteral("1.1.1"), Verdict::NotChecked,
                                QStringLiteral("ask"));
    // The input has no line breaks, so the CR LF and the two-space indent come from serialize().
    // NotChecked is written as -1, and its comment is stored with it.
    EXPECT_TRUE(document.serialize().contains(
        "<screenshot>s.png</screenshot>\r\n  <check id=\"1.1.1\" comment=\"ask\">-1</check>\r\n</page>"))
        << document.serialize().toStdString();
}

}  // namespace
