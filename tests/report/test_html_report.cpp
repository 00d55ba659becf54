/*
 * Renders small surveys against a catalogue defined here, then checks the resulting HTML by
 * parsing it back as a tree and asking about elements, tables and fact lists instead of comparing
 * whole files. The free helpers turn that tree into plain strings and vectors, so that a failed
 * expectation prints readable text. The fixture owns the catalogue, the raw bytes, the parsed tree
 * and the recorded progress calls; report() has to run before a test looks at the latter three.
 * Parameterised suites cover conformance targets, catalogue titles and link prefixes, and the last
 * tests check the colour table against the contrast limit and the written style sheet.
 */
#include "report/HtmlReport.h"

#include "report/Contrast.h"
#include "report/Report.h"
#include "guideline/GuidelineCatalogue.h"
#include "support/ExampleSurvey.h"
#include "support/TestCatalogues.h"
#include "xml/ByteSink.h"
#include "xml/Document.h"
#include "xml/TreeWalk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

using quorvel::survey::ConformanceTarget;
using quorvel::report::contrastRatio;
using quorvel::report::HtmlColourPair;
using quorvel::report::HtmlColourScheme;
using quorvel::report::htmlReport;
using quorvel::report::htmlReportColours;
using quorvel::report::ReportOptions;
using quorvel::report::Rgb;
using quorvel::guideline::GuidelineCatalogue;
using quorvel::xml::Document;
using quorvel::xml::Node;
using quorvel::xml::NodeKind;

namespace {

// Names a parameterised case after its row instead of its index. GoogleTest accepts only letters,
// digits and underscores in such names and wants them unique within one instantiation, which
// limits what a rowName may hold.
const auto kRowName = [](const auto& row) { return std::string(row.param.rowName); };

using Texts = std::vector<std::string>;

// ---------------------------------------------------------------------------
// Reading the report back: its markup is well-formed XML, so the program's
// own reader takes it apart, and what it finds is what a browser finds.
// ---------------------------------------------------------------------------

/// Character data as it stood in the file (a run after a child element is
/// kept raw by the reader): the references the report writes, read.
std::string decoded(const QString& raw)
{
    // Works on a copy, replacing one reference after the other over the whole string.
    QString text = raw;
    // The ampersand has to come last. Raw "&amp;lt;" stands for the text "&lt;": with this order
    // the first four passes find nothing and the last gives "&lt;", whereas replacing "&amp;"
    // first would create a new "&lt;" that the next pass turned into "<".
    for (const auto& [reference, character] :
         {std::pair{"&lt;", "<"}, std::pair{"&gt;", ">"}, std::pair{"&quot;", "\""}, std::pair{"&#39;", "'"},
          std::pair{"&amp;", "&"}})
        text.replace(QLatin1StringView(reference), QLatin1StringView(character));
    return text.toStdString();
}

/// All the text inside \a element, as a reader hears it.
std::string textOf(const Node& element)
{
    // An element's own text() is taken as already decoded, while separate text nodes still hold
    // raw references and go through decoded(). Mixing the two up would either leave references
    // standing or decode the same text twice.
    std::string text;
    quorvel::xml::walkTree(element, [&](const Node& node, int) {
        if (node.isElement())
            text += node.text().toStdString();
        else if (node.kind() == NodeKind::Text)
            text += decoded(node.text());
    });
    return text;
}

// Searches the whole subtree, however deep, and keeps the order in which the walk meets the
// elements; several tests rely on that being the order in the file. The name is compared with
// regard to case. The pointers lead into the parsed document, so they are good only as long as it
// exists and is not parsed anew.
std::vector<const Node*> elementsNamed(const Node& root, const QString& name)
{
    std::vector<const Node*> found;
    quorvel::xml::walkTree(root, [&](const Node& node, int) {
        if (node.isElement() && node.name() == name)
            found.push_back(&node);
    });
    return found;
}

// Keeps order and duplicates, so comparing the result with a list also checks how many elements
// there are.
Texts textsOf(const std::vector<const Node*>& elements)
{
    Texts texts;
    for (const Node* element : elements)
        texts.push_back(textOf(*element));
    return texts;
}

// A missing attribute gives "(none)" and an empty one gives "". Comparing with the expected value
// then fails with a readable message instead of dereferencing a null pointer.
std::string attributeOf(const Node& element, const char* name)
{
    const quorvel::xml::Attribute* attribute = element.findAttribute(QString::fromLatin1(name));
    return attribute ? attribute->value.toString().toStdString() : std::string("(none)");
}

/// The report as a tree. Without a declaration the reader would not take
/// the bytes for UTF-8, which an HTML file declares in its meta element instead.
Document readBack(const QByteArray& html)
{
    // The declaration goes in front of the bytes, ahead of the doctype, because XML allows it only
    // at the very start.
    Document document;
    document.parse(R"(<?xml version="1.0" encoding="UTF-8"?>)" + html);
    return document;
}

// Looks at direct children only, unlike elementsNamed(), and gives the first match or null. Most
// callers dereference the result at once, so they may ask only for children that the report is
// bound to have.
const Node* childNamed(const Node& element, const char* name)
{
    for (const Node* child : element.children())
        if (child->isElement() && child->name() == QLatin1StringView(name))
            return child;
    return nullptr;
}

/// The section of the site named \a name.
const Node* siteSection(const Node& root, const std::string& name)
{
    // Pages are sections too, nested in those of the sites. The class is therefore tested first:
    // the short circuit keeps the h2 lookup away from page sections, whose heading is an h3 and
    // for which childNamed() would give null. With two sites of the same name the first one is
    // returned.
    for (const Node* section : elementsNamed(root, "section"))
        if (attributeOf(*section, "class") == "site" && textOf(*childNamed(*section, "h2")) == name)
            return section;
    return nullptr;
}

// Expects the section of one site; the class test picks the pages out of whatever sections the
// search meets.
std::vector<const Node*> pageSections(const Node& site)
{
    std::vector<const Node*> pages;
    for (const Node* section : elementsNamed(site, "section"))
        if (attributeOf(*section, "class") == "page")
            pages.push_back(section);
    return pages;
}

/// The table of \a section whose caption starts with \a caption, as rows of cell texts.
std::vector<Texts> tableRows(const Node& section, const std::string& caption)
{
    // The caption is matched as a prefix, so "Criteria" finds "Criteria for Town library". The
    // search also reaches tables in nested sections, and the first match wins; a caption start
    // shared by several tables needs a narrower section.
    for (const Node* table : elementsNamed(section, "table")) {
        if (textOf(*childNamed(*table, "caption")).rfind(caption, 0) != 0)
            continue;
        std::vector<Texts> rows;
        // Rows of thead and tbody land in one list, so the column headers are the first entry and
        // a table with one data row has size 2.
        for (const Node* row : elementsNamed(*table, "tr")) {
            Texts cells;
            for (const Node* cell : row->children())
                cells.push_back(textOf(*cell));
            rows.push_back(cells);
        }
        return rows;
    }
    // No such table gives no rows at all, which differs from a table with only a header row (size
    // 1).
    return {};
}

/// The row of \a rows whose first cell is \a header.
Texts rowOf(const std::vector<Texts>& rows, const std::string& header)
{
    // Compares the whole first cell, not a prefix. A missing row gives an empty list, so a caller
    // must check for that before using back(), or use at(), which throws.
    for (const Texts& row : rows)
        if (!row.empty() && row.front() == header)
            return row;
    return {};
}

/// Pairs of terms and descriptions of the first `dl` in \a element.
std::vector<std::pair<std::string, std::string>> facts(const Node& element)
{
    std::vector<std::pair<std::string, std::string>> pairs;
    // Takes the first list in the subtree: for the body that is the report's own facts, for a site
    // its own and not those of its pages. The element must contain a dl, since front() of an empty
    // vector is undefined.
    const Node* list = elementsNamed(element, "dl").front();
    for (const Node* child : list->children()) {
        // A dt opens a pair with an empty description and any other child fills in the latest
        // pair, so the list has to begin with a dt. Given dt "Sites" and dd "2" the result is
        // {"Sites", "2"}.
        if (child->name() == u"dt")
            pairs.emplace_back(textOf(*child), "");
        else
            pairs.back().second = textOf(*child);
    }
    return pairs;
}

// A catalogue with one checkpoint per level, one of no known level (it counts
// for every target) and titles written as the bundled catalogue writes them.
constexpr char kCatalogue[] =
    R"(<wai version="2.2" linkprefix="https://example.org/understanding/">)"
    R"(<checkpoint id="1.1.1" priority="A" name="non-text.html">&lt;b&gt;Non-text Content&lt;/b&gt;&lt;br&gt;Give images a text.</checkpoint>)"
    R"(<checkpoint id="1.2.1" priority="A" name="media.html">&lt;b&gt;Audio and Video&lt;/b&gt;&lt;br&gt;Transcripts.</checkpoint>)"
    R"(<checkpoint id="1.3.1" priority="A" name="info.html">Info and Relationships</checkpoint>)"
    R"(<checkpoint id="1.4.3" priority="AA" name="contrast.html">Contrast (Minimum)</checkpoint>)"
    R"(<checkpoint id="2.4.9" priority="AAA" name="purpose.html">Link Purpose</checkpoint>)"
    R"(<checkpoint id="9.9" priority="house rule" name="house.html">House Rule</checkpoint>)"
    R"(</wai>)";

using quorvel::testing::kExampleSurvey;

// GoogleTest builds a new fixture for each test, so the catalogue is loaded afresh and the
// recorded progress starts empty.
class HtmlReportTest : public ::testing::Test {
protected:
    HtmlReportTest() { quorvel::testing::loadCatalogueXml(m_catalogue, kCatalogue); }

    /// The report of \a survey (a whole survey file), kept as bytes and read back as a tree.
    const Node& report(const QByteArray& survey, ConformanceTarget target = ConformanceTarget::AAA)
    {
        // The survey's tree lives only during this call; what outlasts it are the bytes and the
        // tree read back from them.
        Document document;
        document.parse(survey);
        ReportOptions options;
        options.target = target;
        // A fixed date keeps the title and the facts the same on whichever day the tests run.
        options.date = QDate(2026, 12, 16);
        // The calls are appended, and nothing clears the list. A test that checks m_progress
        // should therefore render only once.
        options.progress = [this](qsizetype done, qsizetype total) { m_progress.emplace_back(done, total); };
        m_bytes = htmlReport(document, m_catalogue, options);
        m_report = readBack(m_bytes);
        // The reference points into m_report, which the next call of report() replaces. Nodes from
        // an earlier report must not be used after that.
        return *m_report.rootElement();
    }

    /// The report of a survey whose `sites` element holds \a sites.
    const Node& reportOfSites(const std::string& sites, ConformanceTarget target = ConformanceTarget::AAA)
    {
        // The text goes into the file unchanged, so it must be well-formed XML with its special
        // characters already written as references.
        return report(QByteArray::fromStdString(
                          R"(<?xml version="1.0" encoding="UTF-8"?><qvldocument wai="2.2"><sites>)" + sites
                          + "</sites></qvldocument>"),
                      target);
    }

    // The file as written, for checks that the tree cannot answer: the doctype, the form of an
    // escape, the style sheet.
    std::string bytes() const { return m_bytes.toStdString(); }

    GuidelineCatalogue m_catalogue;
    QByteArray m_bytes;
    // Owner of the nodes that report() and the search helpers point to.
    Document m_report;
    // The (done, total) pairs in the order they were reported.
    std::vector<std::pair<qsizetype, qsizetype>> m_progress;
};

// ---------------------------------------------------------------------------
// The example survey
// ---------------------------------------------------------------------------

TEST_F(HtmlReportTest, ExampleIsAWholeDocumentWithOneOutline)
{
    const Node& html = report(kExampleSurvey);
    // rfind() with position 0 can match at the very start only, so this is a "starts with" test.
    // It works on the bytes because the order of doctype, html, head and meta charset is the point
    // here.
    EXPECT_EQ(bytes().rfind("<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\"/>", 0), 0u);
    EXPECT_EQ(attributeOf(html, "lang"), "en");
    EXPECT_EQ(textsOf(elementsNamed(html, "title")), Texts{"Accessibility evaluation report, 2026-12-16"});
    EXPECT_EQ(textsOf(elementsNamed(html, "h1")), Texts{"Accessibility evaluation report"});
    EXPECT_EQ(textsOf(elementsNamed(html, "h2")), (Texts{"Town library", "Shop & Service"}));
    EXPECT_EQ(textsOf(elementsNamed(html, "h3")), (Texts{"/index.html", "/contact.html"}));
    // Every page heading stands in the section of its site.
    EXPECT_EQ(elementsNamed(*siteSection(html, "Town library"), "h3").size(), 2u);
    EXPECT_EQ(facts(*childNamed(html, "body")),
              (std::vector<std::pair<std::string, std::string>>{{"Catalogue version", "2.2"},
                                                                {"Conformance target", "Level AAA"},
                                                                {"Date", "2026-12-16"},
                                                                {"Sites", "2"},
                                                                {"Pages", "2"}}));
    EXPECT_EQ(attributeOf(*elementsNamed(html, "time").front(), "datetime"), "2026-12-16");
    // One call comes before the first page and one after each page, so two pages give three calls.
    // The site without pages adds none.
    EXPECT_EQ(m_progress, (std::vector<std::pair<qsizetype, qsizetype>>{{0, 2}, {1, 2}, {2, 2}}));
}

TEST_F(HtmlReportTest, ExampleTablesHaveCaptionsAndScopedHeaders)
{
    const Node& html = report(kExampleSurvey);
    const std::vector<const Node*> tables = elementsNamed(html, "table");
    // Per site its counts and its criteria; the first page's failures and its other comments.
    ASSERT_EQ(tables.size(), 6u);
    for (const Node* table : tables) {
        // Stops the test before front() is called on an empty list.
        ASSERT_FALSE(table->children().empty());
        EXPECT_EQ(table->children().front()->name(), u"caption");
        // Header and body rows are checked apart because the scope differs: "col" for the cells of
        // the thead, "row" for the first cell of a body row.
        for (const Node* header : elementsNamed(*childNamed(*table, "thead"), "th"))
            EXPECT_EQ(attributeOf(*header, "scope"), "col");
        for (const Node* row : elementsNamed(*childNamed(*table, "tbody"), "tr")) {
            EXPECT_EQ(row->children().front()->name(), u"th");
            EXPECT_EQ(attributeOf(*row->children().front(), "scope"), "row");
        }
    }
    EXPECT_EQ(
        textsOf(elementsNamed(html, "caption")),
        (Texts{"Results per level for Town library", "Criteria for Town library", "Failures on /index.html",
               "Other comments on /index.html", "Results per level for Shop & Service",
               "Criteria for Shop & Service"}));
}

TEST_F(HtmlReportTest, ExampleSaysEverySiteResultInWords)
{
    const Node& html = report(kExampleSurvey);
    const Node& library = *siteSection(html, "Town library");
    // One failed criterion, 1.2.1, is enough for "not met", even though others are still
    // unchecked.
    EXPECT_EQ(facts(library), (std::vector<std::pair<std::string, std::string>>{
                                  {"Conformance to level AAA", "not met"}, {"Pages", "2"}}));
    EXPECT_EQ(attributeOf(*elementsNamed(library, "strong").front(), "class"), "not-met");
    // Each row adds up to the number of checkpoints the catalogue has on that level. Level A has
    // three: 1.2.1 failed, while 1.1.1 and 1.3.1 count as not checked, which gives 0, 1, 0, 2.
    // Checkpoint 9.9 is counted under "Other".
    EXPECT_EQ(tableRows(library, "Results per level"),
              (std::vector<Texts>{{"Level", "Passed", "Failed", "Not applicable", "Not checked"},
                                  {"A", "0", "1", "0", "2"},
                                  {"AA", "0", "0", "0", "1"},
                                  {"AAA", "0", "0", "0", "1"},
                                  {"Other", "0", "0", "0", "1"}}));
    const std::vector<Texts> criteria = tableRows(library, "Criteria");
    EXPECT_EQ(criteria.front(), (Texts{"Criterion", "Title", "Level", "Result", "Failed on pages"}));
    // 1.1.1 passed on the first page only: the second leaves the site unchecked.
    EXPECT_EQ(rowOf(criteria, "1.1.1"), (Texts{"1.1.1", "Non-text Content", "A", "not checked", "none"}));
    // The last cell joins the page address and the comment with an em dash, written here as its
    // three UTF-8 bytes.
    EXPECT_EQ(rowOf(criteria, "1.2.1"), (Texts{"1.2.1", "Audio and Video", "A", "failed",
                                               "/index.html \xE2\x80\x94 Video without captions"}));
    EXPECT_EQ(rowOf(criteria, "9.9"), (Texts{"9.9", "House Rule", "house rule", "not checked", "none"}));
    // The header row plus the six checkpoints of the catalogue.
    EXPECT_EQ(criteria.size(), 7u);

    const Node& service = *siteSection(html, "Shop & Service");
    // With no pages nothing has failed, but nothing has passed either, so the verdict is "not
    // determined" and the three checkpoints of level A are counted as not checked.
    EXPECT_EQ(facts(service), (std::vector<std::pair<std::string, std::string>>{
                                  {"Conformance to level AAA", "not determined"}, {"Pages", "0"}}));
    EXPECT_EQ(rowOf(tableRows(service, "Results per level"), "A"), (Texts{"A", "0", "0", "0", "3"}));
    EXPECT_TRUE(elementsNamed(service, "h3").empty());
}

TEST_F(HtmlReportTest, ExamplePagesShowTheirFieldsAndFailures)
{
    const Node& html = report(kExampleSurvey);
    const std::vector<const Node*> pages = pageSections(*siteSection(html, "Town library"));
    ASSERT_EQ(pages.size(), 2u);
    // The id is built from the positions of the site and the page, both counted from 1, so it does
    // not depend on names or addresses.
    EXPECT_EQ(attributeOf(*pages[0], "id"), "site-1-page-1");
    EXPECT_EQ(facts(*pages[0]), (std::vector<std::pair<std::string, std::string>>{
                                    {"Screenshot", "index.png"},
                                    {"Comment", "Start page; the logo's text alternative is fine"}}));
    EXPECT_EQ(tableRows(*pages[0], "Failures on"),
              (std::vector<Texts>{{"Criterion", "Title", "Level", "Comment"},
                                  {"1.2.1", "Audio and Video", "A", "Video without captions"}}));
    // A comment on a checkpoint that did not fail reaches the site owner too, after the failures.
    EXPECT_EQ(tableRows(*pages[0], "Other comments on"),
              (std::vector<Texts>{{"Criterion", "Title", "Level", "Result", "Comment"},
                                  {"1.3.1", "Info and Relationships", "A", "not checked", "ask the editors"}}));
    // Absent fields are said in words instead of being left out, so the list keeps its two entries
    // on an empty page.
    EXPECT_EQ(facts(*pages[1]), (std::vector<std::pair<std::string, std::string>>{
                                    {"Screenshot", "no screenshot"}, {"Comment", "no comment"}}));
    // Without failures or comments a page has no table at all; a sentence takes the place of the
    // failures.
    EXPECT_TRUE(elementsNamed(*pages[1], "table").empty());
    EXPECT_EQ(textsOf(elementsNamed(*pages[1], "p")), Texts{"No failures on this page."});
}

TEST_F(HtmlReportTest, NeedsNothingOutsideTheFileButTheExplanations)
{
    const Node& html = report(kExampleSurvey);
    std::set<std::string> names;
    // One walk does two jobs: it collects the element names for the comparison below and checks
    // each node for attributes that would load something, style it inline or run a script.
    quorvel::xml::walkTree(html, [&](const Node& node, int) {
        if (node.isElement())
            names.insert(node.name().toStdString());
        for (const char* forbidden : {"src", "style", "onclick", "onload"})
            EXPECT_EQ(node.findAttribute(QString::fromLatin1(forbidden)), nullptr) << forbidden;
    });
    const std::set<std::string> allowed{"html", "head", "meta",    "title", "style",   "body",  "main",  "h1",
                                        "h2",   "h3",   "dl",      "dt",    "dd",      "time",  "nav",   "ul",
                                        "li",   "a",    "section", "table", "caption", "thead", "tbody", "tr",
                                        "th",   "td",   "strong",  "span",  "p"};
    // std::includes needs both ranges sorted, which iterating a std::set guarantees. It asks
    // whether every name found is allowed; an allowed name that does not occur is no failure. A
    // new element in the report has to be added to this list.
    EXPECT_TRUE(std::includes(allowed.begin(), allowed.end(), names.begin(), names.end()));
    // A set, because the same explanation can be linked from more than one table. Links starting
    // with '#' stay within the file and are left out.
    std::set<std::string> outside;
    for (const Node* link : elementsNamed(html, "a")) {
        const std::string href = attributeOf(*link, "href");
        if (href.rfind('#', 0) != 0)
            outside.insert(href);
    }
    // Each address is the catalogue's linkprefix followed by the checkpoint's name, as in
    // ".../understanding/" + "media.html".
    EXPECT_EQ(outside, (std::set<std::string>{"https://example.org/understanding/non-text.html",
                                              "https://example.org/understanding/media.html",
                                              "https://example.org/understanding/info.html",
                                              "https://example.org/understanding/contrast.html",
                                              "https://example.org/understanding/purpose.html",
                                              "https://example.org/understanding/house.html"}));
    // Links within the file lead to the sections of the sites.
    const Node& contents = *elementsNamed(html, "nav").front();
    EXPECT_EQ(attributeOf(contents, "aria-label"), "Sites");
    EXPECT_EQ(textsOf(elementsNamed(contents, "a")), (Texts{"Town library", "Shop & Service"}));
    // The target of the last link and the id of the second site must agree, or the table of
    // contents leads nowhere.
    EXPECT_EQ(attributeOf(*elementsNamed(contents, "a").back(), "href"), "#site-2");
    EXPECT_EQ(attributeOf(*siteSection(html, "Shop & Service"), "id"), "site-2");
}

TEST_F(HtmlReportTest, WriteReportAndASmallSinkWriteTheSame)
{
    // Called for its side effect: it leaves the bytes of htmlReport() in m_bytes for the
    // comparison at the end.
    report(kExampleSurvey, ConformanceTarget::AA);
    Document survey;
    survey.parse(kExampleSurvey);
    // Target and date repeat what report() used, since both appear in the output. The progress
    // function is left out, and the bytes must be the same without it.
    ReportOptions options;
    options.target = ConformanceTarget::AA;
    options.date = QDate(2026, 12, 16);
    quorvel::xml::ByteSink sink(1);
    quorvel::report::writeReport(*quorvel::report::reportFormatNamed(u"html"), survey, m_catalogue, options, sink);
    EXPECT_EQ(sink.finish(), m_bytes);
}

// ---------------------------------------------------------------------------
// The conformance target decides what counts
// ---------------------------------------------------------------------------

struct TargetRow {
    // Serves twice: as the name of the case and, after "Level ", as the target text expected among
    // the report's facts. Renaming a row therefore breaks the last check of the test.
    const char* rowName;
    ConformanceTarget target;
    // First cells of the criteria table, column header included.
    Texts criteria;
    // First cells of the table of results per level, column header included.
    Texts levels;
    std::string conformance;
    std::string contrastFailedOn;  // the last cell of the contrast row, a failure without a comment
};

// GoogleTest finds this overload by argument type and prints the row's name in messages; without
// it the struct would be shown as raw bytes.
void PrintTo(const TargetRow& row, std::ostream* os) { *os << row.rowName; }

// Joins the fixture with the parameter interface, so the tests can use both reportOfSites() and
// GetParam().
class HtmlReportTarget : public HtmlReportTest, public ::testing::WithParamInterface<TargetRow> {};

// The survey is the same for each row and only the target changes, so any difference in the tables
// or the verdict comes from the target.
TEST_P(HtmlReportTarget, CountsOnlyCheckpointsWithinTheTarget)
{
    // Everything passes but contrast (AA); link purpose (AAA) is not applicable.
    const Node& html = reportOfSites(R"(<item name="s"><page url="p">)"
                                     R"(<check id="1.1.1">0</check><check id="1.2.1">0</check>)"
                                     R"(<check id="1.3.1">2</check><check id="1.4.3">1</check>)"
                                     R"(<check id="2.4.9">2</check><check id="9.9">0</check>)"
                                     R"(</page></item>)",
                                     GetParam().target);
    const Node& site = *siteSection(html, "s");
    Texts criteria;
    for (const Texts& row : tableRows(site, "Criteria"))
        criteria.push_back(row.front());
    EXPECT_EQ(criteria, GetParam().criteria);
    const Texts contrast = rowOf(tableRows(site, "Criteria"), "1.4.3");
    // Under target A the row for 1.4.3 is missing, rowOf() gives an empty list and the text "(not
    // counted)" stands in for it. The empty test has to come first, since back() needs an element.
    EXPECT_EQ(contrast.empty() ? "(not counted)" : contrast.back(), GetParam().contrastFailedOn);
    Texts levels;
    for (const Texts& row : tableRows(site, "Results per level"))
        levels.push_back(row.front());
    EXPECT_EQ(levels, GetParam().levels);
    // The first fact of a site is its conformance.
    EXPECT_EQ(facts(site).front().second, GetParam().conformance);
    EXPECT_EQ(facts(*childNamed(html, "body"))[1].second, "Level " + std::string(GetParam().rowName));
}

// Contrast fails in the survey in each case. With target A it lies outside the target and the site
// is "met"; from AA on it counts and the verdict turns to "not met". In the AAA row link purpose
// is listed as well, but being not applicable it changes nothing.
INSTANTIATE_TEST_SUITE_P(Targets, HtmlReportTarget,
                         ::testing::Values(TargetRow{"A",
                                                     ConformanceTarget::A,
                                                     {"Criterion", "1.1.1", "1.2.1", "1.3.1", "9.9"},
                                                     {"Level", "A", "Other"},
                                                     "met",
                                                     "(not counted)"},
                                           TargetRow{"AA",
                                                     ConformanceTarget::AA,
                                                     {"Criterion", "1.1.1", "1.2.1", "1.3.1", "1.4.3", "9.9"},
                                                     {"Level", "A", "AA", "Other"},
                                                     "not met",
                                                     "p"},
                                           TargetRow{"AAA",
                                                     ConformanceTarget::AAA,
                                                     {"Criterion", "1.1.1", "1.2.1", "1.3.1", "1.4.3",
                                                      "2.4.9", "9.9"},
                                                     {"Level", "A", "AA", "AAA", "Other"},
                                                     "not met",
                                                     "p"}),
                         kRowName);

struct TargetTitleRow {
    const char* rowName;
    // Handed to parseConformanceTarget() as it stands. The result is dereferenced without a check,
    // so a row may hold only text which that function accepts.
    const char16_t* target;
    // Description of the second fact of the whole report.
    std::string reportFact;
    // Term, not description, of the first fact of the site.
    std::string siteFact;
};

void PrintTo(const TargetTitleRow& row, std::ostream* os) { *os << row.rowName; }

class HtmlReportTargetTitle : public HtmlReportTest, public ::testing::WithParamInterface<TargetTitleRow> {};

TEST_P(HtmlReportTargetTitle, NamesTheVersion)
{
    // A page without any checks is enough, because only the wording of the target matters here and
    // not the results.
    const Node& html =
        reportOfSites(R"(<item name="s"><page url="p"/></item>)",
                      *quorvel::survey::parseConformanceTarget(QStringView(GetParam().target)));
    EXPECT_EQ(facts(*childNamed(html, "body"))[1].second, GetParam().reportFact);
    EXPECT_EQ(facts(*siteSection(html, "s")).front().first, GetParam().siteFact);
}

// A bare level such as "AA" names no WCAG version, while "2.1/AA" brings the version into both
// texts. "Level" has a capital only where it begins the text.
INSTANTIATE_TEST_SUITE_P(
    Targets, HtmlReportTargetTitle,
    ::testing::Values(
        TargetTitleRow{"CataloguesOwn", u"AA", "Level AA", "Conformance to level AA"},
        TargetTitleRow{"Wcag21", u"2.1/AA", "WCAG 2.1 level AA", "Conformance to WCAG 2.1 level AA"},
        TargetTitleRow{"Wcag20", u"2.0/AAA", "WCAG 2.0 level AAA", "Conformance to WCAG 2.0 level AAA"},
        TargetTitleRow{"En301549", u"EN 301 549", "EN 301 549 (WCAG 2.1 level AA)",
                       "Conformance to EN 301 549 (WCAG 2.1 level AA)"}),
    kRowName);

TEST_F(HtmlReportTest, UnderEn301549EachCriterionHasItsClauseBesideItsId)
{
    // The checks are out of order and 1.2.1 has none, yet the table lists the criteria in
    // catalogue order with 1.2.1 among them.
    const Node& html = reportOfSites(R"(<item name="s"><page url="p">)"
                                     R"(<check id="1.1.1">0</check><check id="1.4.3">1</check>)"
                                     R"(<check id="1.3.1">0</check>)"
                                     R"(</page></item>)",
                                     quorvel::survey::kEn301549Target);
    const Node& site = *siteSection(html, "s");
    Texts criteria;
    for (const Texts& row : tableRows(site, "Criteria"))
        criteria.push_back(row.front());
    EXPECT_EQ(criteria, (Texts{"Criterion (EN 301 549 clause)", "1.1.1 (9.1.1.1)", "1.2.1 (9.1.2.1)",
                               "1.3.1 (9.1.3.1)", "1.4.3 (9.1.4.3)", "9.9 (9.9.9)"}));
    const std::vector<const Node*> pages = pageSections(site);
    ASSERT_EQ(pages.size(), 1u);
    // The header changes in the page's table too. The failure has no comment, so its cell is empty
    // but still there.
    EXPECT_EQ(tableRows(*pages[0], "Failures on"),
              (std::vector<Texts>{{"Criterion (EN 301 549 clause)", "Title", "Level", "Comment"},
                                  {"1.4.3 (9.1.4.3)", "Contrast (Minimum)", "AA", ""}}));
}

// ---------------------------------------------------------------------------
// Odd content: everything is text, nothing becomes markup
// ---------------------------------------------------------------------------

TEST_F(HtmlReportTest, OddContentIsEscapedEverywhere)
{
    // Markup characters, quotes, line breaks and characters beyond ASCII go into each kind of
    // field: site name, address, screenshot and comments. The second piece uses the delimiter x
    // because its text contains )" after the alert call, which would end a plain raw string early.
    // The second site covers an empty name and a missing address.
    const Node& html = reportOfSites(
        R"(<item name="&lt;b&gt;&amp;&quot;&apos; Bücherei – café ✓, &quot;x&quot;">)"
        R"x(<page url="javascript:alert(&apos;x&apos;)"><screenshot>&lt;img src=x&gt;.png</screenshot>)x"
        R"(<comment>line one&#10;&lt;script&gt;alert(1)&lt;/script&gt;, ✓ 😀</comment>)"
        R"(<check id="1.1.1" comment="&lt;/td&gt;&lt;b&gt;bold&lt;/b&gt; &amp;amp; &quot;q&quot;&#13;&#10;next">1</check>)"
        R"(</page></item><item name=""><page/></item>)");
    // The literal is split after \xBC because a hex escape takes in as many hex digits as follow,
    // and the "c" and "e" of "cherei" are such digits.
    const std::string name = "<b>&\"' B\xC3\xBC"
                             "cherei \xE2\x80\x93 caf\xC3\xA9 \xE2\x9C\x93, \"x\"";
    EXPECT_EQ(textsOf(elementsNamed(html, "h2")), (Texts{name, "Site without name"}));
    // Checked on the bytes: once parsed, an escaped and an unescaped quote look the same. The
    // quotes are expected as references in text too, not just in attributes.
    EXPECT_NE(bytes().find("<h2>&lt;b&gt;&amp;&quot;&#39; B\xC3\xBC"
                           "cherei"),
              std::string::npos);
    EXPECT_EQ(textsOf(elementsNamed(html, "h3")), (Texts{"javascript:alert('x')", "Page without address"}));
    const Node& page = *pageSections(*siteSection(html, name)).front();
    EXPECT_EQ(facts(page),
              (std::vector<std::pair<std::string, std::string>>{
                  {"Screenshot", "<img src=x>.png"},
                  {"Comment", "line one\n<script>alert(1)</script>, \xE2\x9C\x93 \xF0\x9F\x98\x80"}}));
    // What the survey writes as &amp;amp; is the text "&amp;", and that text has to come back
    // unchanged, neither shortened to "&" nor escaped twice. The carriage return must survive
    // along with the line feed.
    const std::string comment = "</td><b>bold</b> &amp; \"q\"\r\nnext";
    EXPECT_EQ(rowOf(tableRows(page, "Failures on"), "1.1.1").back(), comment);
    // The same comment appears a second time in the site's table, after the address and the dash,
    // so the escaping is checked there as well.
    EXPECT_EQ(rowOf(tableRows(*siteSection(html, name), "Criteria"), "1.1.1").back(),
              "javascript:alert('x') \xE2\x80\x94 " + comment);
    // The only elements are the report's own: no b, img or script came in.
    for (const char* foreign : {"b", "img", "script"})
        EXPECT_TRUE(elementsNamed(html, foreign).empty()) << foreign;
    // The address of the page may be shown as text in a heading, but it must not become the target
    // of a link.
    for (const Node* link : elementsNamed(html, "a"))
        EXPECT_NE(attributeOf(*link, "href").rfind("javascript", 0), 0u);
}

struct TitleRow {
    const char* rowName;
    // Passes through two readings: the XML reader first, then the report's own reading of tags and
    // references. "&amp;lt;" here is "&lt;" in the catalogue and "<" in the title.
    std::string catalogueText;  // as written in the catalogue file
    std::string title;
};

void PrintTo(const TitleRow& row, std::ostream* os) { *os << row.rowName; }

// Does without the shared fixture, because each row needs a catalogue of its own.
class HtmlReportTitle : public ::testing::TestWithParam<TitleRow> {};

TEST_P(HtmlReportTitle, ComesFromTheFirstLineOfTheCatalogueText)
{
    GuidelineCatalogue catalogue;
    quorvel::testing::loadCatalogueXml(
        catalogue, QByteArray::fromStdString(R"(<wai version="2.2"><checkpoint id="1" priority="A" )"
                                             R"(name="one.html">)"
                                             + GetParam().catalogueText + "</checkpoint></wai>"));
    Document survey;
    // A site without pages still gets its criteria table, and that is where the title is read
    // from.
    survey.parse(R"(<qvldocument><sites><item name="s"/></sites></qvldocument>)");
    // The tree is kept in a named variable because the nodes used below belong to it.
    const Document html = readBack(htmlReport(survey, catalogue, ReportOptions{}));
    // Column 1 is the title. at() throws if the row is missing, so the test fails instead of
    // reading past the end.
    EXPECT_EQ(rowOf(tableRows(*html.rootElement(), "Criteria"), "1").at(1), GetParam().title);
}

// The first line that holds text wins: in BreakFirst the leading break leaves an empty line, which
// is passed over, then the p tags go and the blanks are trimmed. Tags are recognised before
// references are read, so "&lt;i&gt;" gives a visible "<i>". A "<" before a letter opens a tag
// even when no ">" follows ("Name <b" becomes "Name"), but before a blank it is text. The no-break
// space in References is not trimmed as a blank.
INSTANTIATE_TEST_SUITE_P(
    Texts, HtmlReportTitle,
    ::testing::Values(TitleRow{"BoldThenBreak", "&lt;b&gt;Non-text Content&lt;/b&gt;&lt;br&gt;Give a text.",
                               "Non-text Content"},
                      TitleRow{"Plain", "Contrast (Minimum)", "Contrast (Minimum)"},
                      TitleRow{"LineFeed", "First line&#10;second line", "First line"},
                      TitleRow{"BreakFirst", "&lt;BR/&gt;&lt;p&gt;  Title  &lt;/p&gt;rest", "Title"},
                      TitleRow{"BlanksCollapsed", "a \t  b&#10;", "a b"},
                      TitleRow{"References", "A &amp;amp; B &amp;lt;i&amp;gt; &amp;#x2713; &amp;nbsp;",
                               "A & B <i> \xE2\x9C\x93 \xC2\xA0"},
                      TitleRow{"UnknownReferenceStays", "a &amp;bogus; b", "a &bogus; b"},
                      TitleRow{"ScriptIsText", "&lt;script&gt;alert(1)&lt;/script&gt;", "alert(1)"},
                      TitleRow{"UnclosedTagEnds", "Name &lt;b", "Name"},
                      TitleRow{"LessThanAlone", "1 &lt; 2", "1 < 2"},
                      TitleRow{"EmptyGivesTheName", "", "one.html"}),
    kRowName);

struct LinkRow {
    const char* rowName;
    std::string prefix;  // as written in the catalogue file
    std::string href;    // "(none)" when the title is no link
};

void PrintTo(const LinkRow& row, std::ostream* os) { *os << row.rowName; }

class HtmlReportLink : public ::testing::TestWithParam<LinkRow> {};

// Each row puts its prefix in front of the same name, "one.html", so the expected address shows
// what was kept of the prefix and whether a link was written.
TEST_P(HtmlReportLink, OnlyWebAddressesBecomeLinks)
{
    GuidelineCatalogue catalogue;
    quorvel::testing::loadCatalogueXml(
        catalogue, QByteArray::fromStdString(R"(<wai version="2.2" linkprefix=")" + GetParam().prefix
                                             + R"("><checkpoint id="1" priority="A" name="one.html">)"
                                               R"(One</checkpoint></wai>)"));
    Document survey;
    survey.parse(R"(<qvldocument><sites><item name="s"/></sites></qvldocument>)");
    const Document html = readBack(htmlReport(survey, catalogue, ReportOptions{}));
    // Stays "(none)" unless some link leaves the file; the links of the table of contents start
    // with '#' and are skipped.
    std::string href = "(none)";
    for (const Node* link : elementsNamed(*html.rootElement(), "a"))
        if (attributeOf(*link, "href").rfind('#', 0) != 0)
            href = attributeOf(*link, "href");
    EXPECT_EQ(href, GetParam().href);
    // The title must be readable in either case; without a usable address it is plain text.
    EXPECT_EQ(rowOf(tableRows(*html.rootElement(), "Criteria"), "1").at(1), "One");
}

// The scheme is compared without regard to case but written as it was given, and blanks around the
// prefix are dropped first. Dropping them must not help another scheme, hence the leading blank in
// JavaScriptInCapitals. A tab inside the scheme is not repaired although browsers ignore it in
// addresses, and "httpx" shows that the scheme has to match in full. An address without a scheme
// gives no link either.
INSTANTIATE_TEST_SUITE_P(
    Prefixes, HtmlReportLink,
    ::testing::Values(LinkRow{"Https", "https://w.example/u/", "https://w.example/u/one.html"},
                      LinkRow{"HttpInCapitals", "HTTP://w.example/", "HTTP://w.example/one.html"},
                      LinkRow{"BlanksAroundDropped", "&#10; https://w.example/",
                              "https://w.example/one.html"},
                      LinkRow{"QuoteInAddressEscaped", "https://w.example/&quot;x&apos;/",
                              "https://w.example/\"x'/one.html"},
                      LinkRow{"JavaScript", "javascript:alert(1)//", "(none)"},
                      LinkRow{"JavaScriptInCapitals", " JavaScript:x/", "(none)"},
                      LinkRow{"TabInsideScheme", "ht&#9;tps://w.example/", "(none)"},
                      LinkRow{"Data", "data:text/html,", "(none)"}, LinkRow{"File", "file:///tmp/", "(none)"},
                      LinkRow{"Relative", "docs/", "(none)"}, LinkRow{"NoPrefix", "", "(none)"},
                      LinkRow{"SchemeAlmostHttp", "httpx://w.example/", "(none)"}),
    kRowName);

// ---------------------------------------------------------------------------
// Edges
// ---------------------------------------------------------------------------

TEST_F(HtmlReportTest, SurveyWithoutSitesElement)
{
    // With no sites element there are no headings, no table of contents and one sentence instead,
    // but the facts at the top are still complete.
    const Node& html = report(R"(<qvldocument wai="2.2"><other/></qvldocument>)");
    EXPECT_EQ(textsOf(elementsNamed(html, "h1")).size(), 1u);
    EXPECT_TRUE(elementsNamed(html, "h2").empty());
    EXPECT_TRUE(elementsNamed(html, "nav").empty());
    EXPECT_EQ(textsOf(elementsNamed(html, "p")), Texts{"The survey has no sites."});
    EXPECT_EQ(facts(*childNamed(html, "body"))[3], (std::pair<std::string, std::string>{"Sites", "0"}));
    // Progress is reported once even with nothing to do, so a caller has to cope with a total of
    // 0.
    EXPECT_EQ(m_progress, (std::vector<std::pair<qsizetype, qsizetype>>{{0, 0}}));
}

TEST_F(HtmlReportTest, SitesInFileOrderWithNestedPages)
{
    // "Zoo" before "Alpha" shows that sites are not sorted. PAGE counts as a page despite its
    // capitals, a page inside a group or inside another page counts on its own, and the comment
    // between the items is not taken for a site. That makes three pages in one flat sequence: a,
    // b, c.
    const Node& html = reportOfSites(R"(<item name="Zoo"><group><PAGE url="a"><check id="1.1.1">0</check>)"
                                     R"(<page url="b"/></PAGE></group></item><!-- no site -->)"
                                     R"(<item name="Alpha"><page url="c"/></item>)");
    EXPECT_EQ(textsOf(elementsNamed(html, "h2")), (Texts{"Zoo", "Alpha"}));
    EXPECT_EQ(textsOf(elementsNamed(html, "h3")), (Texts{"a", "b", "c"}));
    EXPECT_EQ(m_progress, (std::vector<std::pair<qsizetype, qsizetype>>{{0, 3}, {1, 3}, {2, 3}, {3, 3}}));
}

TEST_F(HtmlReportTest, CommentsOnEveryVerdictAreShownOnlyOnce)
{
    // The checks hold 0 for passed, 1 for failed and 2 for not applicable, each with a comment,
    // then an empty comment on 1.4.3 and a value that is no verdict on 2.4.9.
    const Node& html = reportOfSites(
        R"(<item name="s"><page url="p"><check id="1.1.1" comment="alt text fine">0</check>)"
        R"(<check id="1.2.1" comment="no video">2</check><check id="1.3.1" comment="broken">1</check>)"
        R"(<check id="1.4.3" comment="">0</check><check id="2.4.9" comment="not trusted">abc</check>)"
        R"(</page></item>)");
    const Node& page = *pageSections(*siteSection(html, "s")).front();
    // The header plus 1.3.1, whose comment is shown here and so does not turn up among the other
    // comments.
    EXPECT_EQ(tableRows(page, "Failures on").size(), 2u);
    // 1.4.3 has no row because its comment is empty, and 2.4.9 has none because the comment on an
    // unreadable value is left out with it.
    EXPECT_EQ(tableRows(page, "Other comments on"),
              (std::vector<Texts>{{"Criterion", "Title", "Level", "Result", "Comment"},
                                  {"1.1.1", "Non-text Content", "A", "passed", "alt text fine"},
                                  {"1.2.1", "Audio and Video", "A", "not applicable", "no video"}}));
}

TEST_F(HtmlReportTest, BlankNamesAndAddressesAreSaidInWords)
{
    // Blanks alone count as no name. The tab is written as a reference because the XML standard
    // has a literal tab in an attribute turned into a space.
    const Node& html = reportOfSites(R"(<item name="  "><page url=" &#9;"/></item>)");
    EXPECT_EQ(textsOf(elementsNamed(html, "h2")), (Texts{"Site without name"}));
    EXPECT_EQ(textsOf(elementsNamed(html, "h3")), (Texts{"Page without address"}));
    EXPECT_EQ(textsOf(elementsNamed(*elementsNamed(html, "nav").front(), "a")), (Texts{"Site without name"}));
}

TEST_F(HtmlReportTest, PrintedHeadingsAndCaptionsStayWithWhatFollows)
{
    reportOfSites(R"(<item name="s"><page url="p"/></item>)");
    // If there is no print block, find() gives npos and substr() throws, which fails the test.
    // Starting at the block keeps an equal rule further up from satisfying the check.
    const std::string print = bytes().substr(bytes().find("@media print{"));
    EXPECT_NE(print.find("h2,h3,caption,dl.facts{break-after:avoid}"), std::string::npos) << print;
}

TEST_F(HtmlReportTest, WithoutDateSaysSo)
{
    Document survey;
    survey.parse(kExampleSurvey);
    const Document html = readBack(htmlReport(survey, m_catalogue, ReportOptions{}));
    // The title ends without the comma and date that a dated report has, while the facts keep
    // their Date entry and say that it is missing.
    EXPECT_EQ(textsOf(elementsNamed(*html.rootElement(), "title")), Texts{"Accessibility evaluation report"});
    EXPECT_EQ(facts(*childNamed(*html.rootElement(), "body"))[2],
              (std::pair<std::string, std::string>{"Date", "not given"}));
}

// ---------------------------------------------------------------------------
// Colours
// ---------------------------------------------------------------------------

std::string hex(Rgb colour)
{
    // Two digits per channel, lower case and padded with zeros, as the style sheet writes them: a
    // channel of 10 gives "0a", not "a". The text must match byte for byte, since it is searched
    // for in the file.
    return QStringLiteral("#%1%2%3")
        .arg(colour.red, 2, 16, QChar(u'0'))
        .arg(colour.green, 2, 16, QChar(u'0'))
        .arg(colour.blue, 2, 16, QChar(u'0'))
        .toStdString();
}

/// The body's pair of \a scheme: the page's own text and background.
const HtmlColourPair& pageColours(HtmlColourScheme scheme)
{
    // The body's rule is recognised by the start of its selector, so other selectors may follow it
    // in the same group. The reference returned points into the table from htmlReportColours(),
    // which must outlive this call.
    for (const HtmlColourPair& pair : htmlReportColours())
        if (pair.scheme == scheme && std::string(pair.selector).rfind("body", 0) == 0)
            return pair;
    // A scheme without a body rule fails the calling test by exception, as there is no pair to
    // return.
    throw std::logic_error("no body colours");
}

// 4.5 to 1 is the minimum WCAG sets for normal text on level AA. The loop takes in each scheme,
// print included.
TEST(HtmlReportColours, EveryTextReachesFourAndAHalfToOne)
{
    for (const HtmlColourPair& pair : htmlReportColours())
        EXPECT_GE(contrastRatio(pair.text, pair.background), 4.5)
            << pair.selector << " in scheme " << int(pair.scheme);
}

TEST(HtmlReportColours, EverySchemeColoursTheSameSelectorsAndLinksStandOnThePage)
{
    // Gathers the selectors of the two screen schemes so that they can be compared as sets; the
    // order in the table does not matter.
    std::set<std::string> light;
    std::set<std::string> dark;
    for (const HtmlColourPair& pair : htmlReportColours()) {
        if (pair.scheme == HtmlColourScheme::Light)
            light.insert(pair.selector);
        if (pair.scheme == HtmlColourScheme::Dark)
            dark.insert(pair.selector);
        // A pair that sets no background is drawn on that of the page. The background it records
        // must be the page's, or the contrast test above would measure against a colour the reader
        // does not see.
        if (!pair.setsBackground) {
            EXPECT_EQ(pair.background, pageColours(pair.scheme).background) << pair.selector;
        }
    }
    EXPECT_EQ(light, dark);
    // Ensures that the equality above is not met by two empty sets, and that the verdict "failed"
    // has colours of its own.
    EXPECT_TRUE(light.contains(".failed,.not-met"));
    EXPECT_NE(pageColours(HtmlColourScheme::Light).background,
              pageColours(HtmlColourScheme::Dark).background);
}

TEST_F(HtmlReportTest, StyleSheetWritesEveryPairInItsScheme)
{
    report(kExampleSurvey);
    const std::string html = bytes();
    // These three positions divide the style sheet: light rules lie before the dark block, dark
    // rules between it and the print block, print rules from there to the end of the style
    // element.
    const std::size_t dark = html.find("@media (prefers-color-scheme:dark){");
    const std::size_t print = html.find("@media print{");
    const std::size_t end = html.find("</style>");
    // A block that is missing gives npos, the largest value, so these checks catch its absence as
    // well as a wrong order.
    ASSERT_LT(dark, print);
    ASSERT_LT(print, end);
    for (const HtmlColourPair& pair : htmlReportColours()) {
        // Builds the rule exactly as it must stand in the file, without blanks. The background
        // part is left out for a pair that does not set one.
        std::string rule = std::string(pair.selector) + "{color:" + hex(pair.text);
        if (pair.setsBackground)
            rule += ";background-color:" + hex(pair.background);
        rule += "}";
        // The search starts where the pair's scheme begins, because the same rule may also occur
        // in an earlier block.
        const std::size_t at = html.find(rule, pair.scheme == HtmlColourScheme::Light  ? 0
                                               : pair.scheme == HtmlColourScheme::Dark ? dark
                                                                                       : print);
        const std::size_t before = pair.scheme == HtmlColourScheme::Light  ? dark
                                   : pair.scheme == HtmlColourScheme::Dark ? print
                                                                           : end;
        // One comparison covers two failures: a rule found too late lies in another scheme's
        // block, and a rule not found gives npos, which is below no limit.
        EXPECT_LT(at, before) << rule;
    }
}

}  // namespace
