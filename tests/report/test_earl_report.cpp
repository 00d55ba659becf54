/*
 * Checks the JSON-LD evaluation report of one site by reading it back the way its consumer does.
 * earlOf() finds the site by name in a parsed survey and writes the report; Evaluation parses the
 * bytes and expands terms through the file's own context, so the tests compare full IRIs and not
 * the spelling used in the file. On this rest the tests of the required keys, the results per page
 * and for the whole sample, odd text, page titles, and the criteria and WCAG version that follow
 * from target and catalogue.
 */
#include "report/EarlReport.h"

#include "report/Report.h"
#include "guideline/GuidelineCatalogue.h"
#include "resources/Strings.h"
#include "support/ExampleSurvey.h"
#include "support/PrintQString.h"
#include "support/TestCatalogues.h"
#include "survey/OpenChecks.h"
#include "survey/SurveyModel.h"
#include "survey/TreeOperations.h"
#include "xml/ByteSink.h"
#include "xml/Document.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QStringList>

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

using quorvel::Str;
using quorvel::survey::ConformanceTarget;
using quorvel::report::earlReport;
using quorvel::report::ReportOptions;
using quorvel::guideline::GuidelineCatalogue;
using quorvel::xml::Document;

namespace {

// Works on the common rowName member, so the many row types below need no naming function of their
// own.
const auto kRowName = [](const auto& row) { return std::string(row.param.rowName); };

// The namespaces end in their separator, so a local name is simply appended: kEarl + "passed" is
// the full IRI of that outcome. They are spelt out here and not taken from the report's code, so
// that a wrong prefix there shows up as a failure.
const QString kEm = QStringLiteral("http://www.w3.org/TR/WCAG-EM/#");
const QString kEarl = QStringLiteral("http://www.w3.org/ns/earl#");
const QString kDct = QStringLiteral("http://purl.org/dc/terms/");
// Base of the criteria's IRIs, completed by a slug such as non-text-content and not by the number
// 1.1.1.
const QString kCriterion = QStringLiteral("http://www.w3.org/TR/WCAG/#");

using quorvel::testing::kExampleSurvey;

/// One checkpoint per level and one the tool does not know, among them 2.5.5
/// with its WCAG 2.2 name.
const QByteArray kCatalogue =
    R"(<wai version="2.2">)"
    R"(<cp id="1.1.1" priority="A" name="non-text-content.html">A</cp>)"
    R"(<cp id="1.2.1" priority="A" name="audio-only-and-video-only-prerecorded.html">B</cp>)"
    R"(<cp id="9.9.9" priority="A" name="house-rules.html">Not WCAG</cp>)"
    R"(<cp id="1.3.1" priority="A" name="info-and-relationships.html">C</cp>)"
    R"(<cp id="1.4.3" priority="AA" name="contrast-minimum.html">D</cp>)"
    R"(<cp id="2.5.5" priority="AAA" name="target-size-enhanced.html">E</cp>)"
    R"(</wai>)";

Document parsed(const QByteArray& xml)
{
    Document survey;
    survey.parse(xml);
    return survey;
}

// Uses EXPECT because ASSERT can only stand in functions that return nothing. After bad JSON the
// test is marked as failed and goes on with an empty object, which the later checks then find
// incomplete.
QJsonObject parsedJson(const QByteArray& bytes)
{
    QJsonParseError error;
    const QJsonDocument json = QJsonDocument::fromJson(bytes, &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    EXPECT_TRUE(json.isObject());
    return json.object();
}

/// Report options with the site named as a person names it; resolved() finds it.
struct SiteOptions : ReportOptions {
    // Read by resolved() alone; the report itself gets the site that was found and never sees this
    // name.
    QString siteName;
};

// The default target is the widest one, so tests that do not care about levels see all the
// criteria the catalogue offers.
SiteOptions optionsFor(const QString& site, ConformanceTarget target = ConformanceTarget::AAA)
{
    SiteOptions options;
    options.siteName = site;
    options.target = target;
    // A fixed date keeps the output the same on whatever day the tests run.
    options.date = QDate(2026, 12, 16);
    return options;
}

/// \a named with its site found in \a survey as quorvel-tool's --site finds it.
ReportOptions resolved(const Document& survey, const SiteOptions& named)
{
    // Copies only the ReportOptions part and leaves the name behind; the site found by that name
    // takes its place in the next line.
    ReportOptions options = named;
    options.site = quorvel::survey::SurveyView(survey).findSite(named.siteName).site;
    return options;
}

QByteArray earlOf(const Document& survey, const GuidelineCatalogue& catalogue, const SiteOptions& named)
{
    // The site is looked up in the same survey that is then written, so a test has to give nothing
    // but its name.
    return earlReport(survey, catalogue, resolved(survey, named));
}

/// A JSON-LD term or compact IRI as the file's own context expands it: a term
/// to what it stands for, then a prefix defined there to its IRI.
QString expanded(const QJsonObject& context, const QString& term)
{
    const QJsonValue entry = context.value(term);
    // An entry can be an object, which names its meaning under @id, or a plain string. A term
    // missing from the context is neither, and toString then returns the given default, the term
    // itself. That also lets compact IRIs used as values, such as an outcome, pass on to the
    // prefix step.
    QString meaning = entry.isObject() ? entry.toObject().value("@id").toString() : entry.toString(term);
    const qsizetype colon = meaning.indexOf(u':');
    // indexOf gives -1 without a colon, so keywords such as @id leave here unchanged.
    if (colon > 0) {
        // A full IRI has a colon too, but unless the context defines its scheme as a prefix, the
        // lookup finds no string and the IRI stays whole. The prefix is replaced once, so its own
        // entry has to be a full IRI.
        const QJsonValue prefix = context.value(meaning.left(colon));
        if (prefix.isString())
            meaning = prefix.toString() + meaning.mid(colon + 1);
    }
    return meaning;
}

/// An assertion as the tool reads it, its IRIs expanded.
struct Assertion {
    QString test;
    QString subject;
    QString outcome;
    // Empty when the result has no description key at all, which the comparison keeps apart from a
    // description that is an empty string.
    std::optional<QString> description;

    // Lets whole vectors of assertions be compared in one check; description takes part like the
    // other fields.
    bool operator==(const Assertion&) const = default;
};

void PrintTo(const Assertion& a, std::ostream* os)
{
    *os << a.test.toStdString() << " on " << a.subject.toStdString() << ": " << a.outcome.toStdString();
    if (a.description)
        *os << " (" << a.description->toStdString() << ")";
}

/// The file, parsed, with the accessors the checks need.
struct Evaluation {
    explicit Evaluation(const QByteArray& bytes)
        : root(parsedJson(bytes)), context(root["@context"].toObject())
    {
    }

    // This is the step that defines the scope; the website stands one level further down, under a
    // key that is also called scope. The accessors are const, so operator[] only reads. On an
    // object that is not const it would insert a missing key, and a later contains() would find
    // it.
    QJsonObject scope() const { return root["defineScope"].toObject(); }
    // A missing step gives an empty array and not an error, so a test has to check the number of
    // pages or assertions as well as loop over them.
    QJsonArray pages() const { return root["selectSample"].toObject()["structuredSample"].toArray(); }
    QString websiteId() const { return scope()["scope"].toObject()["id"].toString(); }

    // Gives one string per page in sample order. A page without the key gives an empty string, so
    // the positions always match the pages.
    QStringList pageField(const char* key) const
    {
        QStringList values;
        for (const QJsonValue& page : pages())
            values.append(page.toObject()[key].toString());
        return values;
    }

    /// The subject shown as the page's title, or "website".
    QString subjectName(const QString& id) const
    {
        // The website is compared first because it is not among the pages; its id stands in the
        // scope.
        if (id == websiteId())
            return QStringLiteral("website");
        for (const QJsonValue& page : pages())
            if (page.toObject()["id"].toString() == id)
                return page.toObject()["title"].toString();
        // An id that belongs to nothing in the file turns into a text that the comparisons and the
        // title test can recognise, and the failure message then shows the id.
        return QStringLiteral("unknown subject ") + id;
    }

    // Keeps the order of the file, which several tests rely on when they pick an assertion by its
    // index. A file without results gives an empty vector.
    std::vector<Assertion> assertions() const
    {
        std::vector<Assertion> read;
        for (const QJsonValue& value : root["auditSample"].toArray()) {
            const QJsonObject assertion = value.toObject();
            const QJsonObject result = assertion["result"].toObject();
            // Test and outcome become full IRIs, while the subject becomes the page's title or
            // "website", so expectations need not know the ids the report makes up.
            Assertion a{expanded(context, assertion["test"].toString()),
                        subjectName(assertion["subject"].toString()),
                        expanded(context, result["outcome"].toString()),
                        {}};
            if (result.contains("description"))
                a.description = result["description"].toString();
            read.push_back(a);
        }
        return read;
    }

    /// The whole-sample assertions' criteria, in file order.
    QStringList wholeSampleTests() const
    {
        // A criterion gets one assertion about the website besides those about pages, so this list
        // tells which criteria were written, in what order and whether one came twice.
        QStringList tests;
        for (const Assertion& a : assertions())
            if (a.subject == u"website")
                tests.append(a.test);
        return tests;
    }

    // Has to stay declared before context, because the constructor fills context from it and
    // members are initialised in the order of their declarations.
    QJsonObject root;
    QJsonObject context;
};

class EarlReportTest : public ::testing::Test {
protected:
    EarlReportTest() { quorvel::testing::loadCatalogueXml(m_catalogue, kCatalogue); }

    // The parsed survey is a temporary that lives until the report is written; the Evaluation
    // holds only the parsed JSON and does not need it afterwards.
    Evaluation evaluation(const QByteArray& xml, const SiteOptions& options) const
    {
        return Evaluation(earlOf(parsed(xml), m_catalogue, options));
    }

    // Writes and parses the report anew on each call, so tests that need several parts keep the
    // result in a variable.
    Evaluation townLibrary(ConformanceTarget target = ConformanceTarget::AAA) const
    {
        return evaluation(kExampleSurvey, optionsFor("Town library", target));
    }

    GuidelineCatalogue m_catalogue;
};

// ---------------------------------------------------------------------------
// What the tool needs to open the file, through the file's own context
// ---------------------------------------------------------------------------

struct TermRow {
    const char* rowName;
    const char* term;
    QString iri;
};

void PrintTo(const TermRow& row, std::ostream* os) { *os << row.rowName; }

// As with the other parameterised fixtures built on EarlReportTest, only the parameter interface
// is added, since the base already is a Test.
class EarlContextTerm : public EarlReportTest, public ::testing::WithParamInterface<TermRow> {};

// The terms are looked up in the context that the file itself carries, as its reader does. A term
// may therefore be defined in full or by a prefix as long as the same IRI comes out.
TEST_P(EarlContextTerm, ExpandsToTheIriTheToolReads)
{
    EXPECT_EQ(expanded(townLibrary().context, GetParam().term), GetParam().iri);
}

// id and type stand for JSON-LD keywords and so expand to names with an at sign; the other terms
// have to reach an IRI in a vocabulary.
INSTANTIATE_TEST_SUITE_P(
    Terms, EarlContextTerm,
    ::testing::Values(
        TermRow{"Id", "id", "@id"}, TermRow{"Type", "type", "@type"},
        TermRow{"Evaluation", "Evaluation", kEm + "procedure"},
        TermRow{"DefineScope", "defineScope", kEm + "step1"}, TermRow{"Scope", "scope", kEm + "step1a"},
        TermRow{"Website", "Website", kEm + "website"}, TermRow{"Title", "title", kDct + "title"},
        TermRow{"Description", "description", kDct + "description"},
        TermRow{"WcagVersion", "wcagVersion", "http://www.w3.org/WAI/standards-guidelines/wcag/#versions"},
        TermRow{"ConformanceTarget", "conformanceTarget", kEm + "step1b"},
        TermRow{"SelectSample", "selectSample", kEm + "step3"},
        TermRow{"StructuredSample", "structuredSample", kEm + "step3a"},
        TermRow{"Webpage", "Webpage", kEm + "webpage"}, TermRow{"AuditSample", "auditSample", kEm + "step4"},
        TermRow{"Assertion", "Assertion", kEarl + "Assertion"},
        TermRow{"Subject", "subject", kEarl + "subject"}, TermRow{"Test", "test", kEarl + "test"},
        TermRow{"Result", "result", kEarl + "result"}, TermRow{"Outcome", "outcome", kEarl + "outcome"},
        TermRow{"ReportFindings", "reportFindings", kEm + "step5"}, TermRow{"Date", "date", kDct + "date"}),
    kRowName);

TEST_F(EarlReportTest, RequiredKeysArePresent)
{
    const Evaluation file = townLibrary();
    // The one evaluation node, its scope a website with a title and a description.
    EXPECT_EQ(expanded(file.context, file.root["type"].toString()), kEm + "procedure");
    // The same key names the step and the website inside it, so this goes one level below
    // file.scope().
    const QJsonObject scope = file.scope()["scope"].toObject();
    EXPECT_EQ(expanded(file.context, scope["type"].toString()), kEm + "website");
    EXPECT_EQ(scope["title"].toString(), "Town library");
    EXPECT_EQ(scope["description"].toString(), "Town library");
    // In JSON-LD the prefix "_:" marks a blank node, an id that has a meaning only within this
    // file. The results about the whole sample point to it as their subject.
    EXPECT_TRUE(scope["id"].toString().startsWith("_:"));
    // Every string would become an object with a default language.
    EXPECT_FALSE(file.context.contains("@language"));
}

// With @type set to @id, JSON-LD reads a term's string as a reference to a node. Without it
// subject, test and outcome would be mere text, and the results would be linked to nothing. The
// second group must be plain strings for the opposite reason: their values are text and have to
// stay so.
TEST_F(EarlReportTest, ReferencesAndOutcomesAreIris)
{
    const QJsonObject context = townLibrary().context;
    for (const char* term : {"subject", "test", "outcome"})
        EXPECT_EQ(context[term].toObject()["@type"].toString(), "@id") << term;
    for (const char* term : {"title", "description", "wcagVersion", "conformanceTarget"})
        EXPECT_TRUE(context[term].isString()) << term;
}

/// Every key in the file is a keyword or a term of its context that expands
/// to an absolute IRI or a keyword: nothing is dropped when the tool expands it.
TEST_F(EarlReportTest, EveryKeyUsedIsDefined)
{
    const Evaluation file = townLibrary();
    // Walks the whole file with a stack of its own. The order of the visit does not matter because
    // the keys end up in a set.
    std::vector<QJsonValue> pending{file.root};
    QSet<QString> keys;
    while (!pending.empty()) {
        const QJsonValue value = pending.back();
        pending.pop_back();
        if (value.isArray()) {
            for (const QJsonValue& item : value.toArray())
                pending.push_back(item);
        } else if (value.isObject()) {
            const QJsonObject object = value.toObject();
            for (auto it = object.begin(); it != object.end(); ++it) {
                // The context holds definitions and not data, so its keys are not terms to be
                // expanded and its content is not walked.
                if (it.key() == u"@context")
                    continue;
                keys.insert(it.key());
                pending.push_back(it.value());
            }
        }
    }
    // Keeps the loop below from passing on an empty or badly cut file, where it would have little
    // or nothing to check.
    EXPECT_GE(keys.size(), 15);
    for (const QString& key : keys) {
        // A key the context does not define comes back unchanged from expanded(), matches none of
        // the accepted forms and fails with its name in the message.
        const QString iri = expanded(file.context, key);
        EXPECT_TRUE(iri.startsWith("http://") || iri == u"@id" || iri == u"@type" || iri == u"@value")
            << key.toStdString() << " -> " << iri.toStdString();
    }
}

// ---------------------------------------------------------------------------
// The example survey's "Town library"
// ---------------------------------------------------------------------------

TEST_F(EarlReportTest, TownLibraryScopeSampleAndFindings)
{
    // AA instead of the default, so that the target written into the scope is seen to come from
    // the options.
    const Evaluation file = townLibrary(ConformanceTarget::AA);
    EXPECT_EQ(file.scope()["wcagVersion"].toString(), "2.2");
    EXPECT_EQ(file.scope()["conformanceTarget"].toString(), "AA");
    // Title and description agree here because the two addresses are neither empty nor repeated
    // and differ from the site's name; the title test further down shows where they part.
    EXPECT_EQ(file.pageField("title"), QStringList({"/index.html", "/contact.html"}));
    EXPECT_EQ(file.pageField("description"), QStringList({"/index.html", "/contact.html"}));
    for (const QJsonValue& page : file.pages())
        EXPECT_EQ(expanded(file.context, page.toObject()["type"].toString()), kEm + "webpage");
    const QJsonObject findings = file.root["reportFindings"].toObject();
    EXPECT_EQ(findings["title"].toString(), "Accessibility evaluation of Town library");
    // The date is a typed value and not a bare string. The object is compared as a whole, so a
    // further key would fail as well.
    EXPECT_EQ(findings["date"].toObject(),
              QJsonObject({{"@value", "2026-12-16"}, {"@type", "http://www.w3.org/TR/NOTE-datetime"}}));
}

// Each criterion has an assertion per page in sample order, followed by one about the website:
// five criteria on two pages make 5 * 3 = 15. The failure of audio-only-and-video-only-prerecorded
// on one page decides the whole sample, although the other page is untested.
TEST_F(EarlReportTest, TownLibraryResults)
{
    const QString passed = kEarl + "passed", failed = kEarl + "failed", untested = kEarl + "untested";
    // Puts the criterion's base in front of the slug; without a fourth argument the assertion is
    // expected to have no description key.
    const auto a = [](const char* slug, const char* subject, const QString& outcome,
                      std::optional<QString> description = {}) {
        return Assertion{kCriterion + slug, subject, outcome, std::move(description)};
    };
    // 1.1.1 passed on the start page, but the contact page has no checks at
    // all: the whole sample is untested. The unknown 9.9.9 is left out.
    const std::vector<Assertion> expected{
        a("non-text-content", "/index.html", passed),
        a("non-text-content", "/contact.html", untested),
        a("non-text-content", "website", untested),
        a("audio-only-and-video-only-prerecorded", "/index.html", failed, "Video without captions"),
        a("audio-only-and-video-only-prerecorded", "/contact.html", untested),
        a("audio-only-and-video-only-prerecorded", "website", failed, "Fails on /index.html"),
        a("info-and-relationships", "/index.html", untested, "ask the editors"),
        a("info-and-relationships", "/contact.html", untested),
        a("info-and-relationships", "website", untested),
        a("contrast-minimum", "/index.html", untested),
        a("contrast-minimum", "/contact.html", untested),
        a("contrast-minimum", "website", untested),
        a("target-size", "/index.html", untested),
        a("target-size", "/contact.html", untested),
        a("target-size", "website", untested),
    };
    // Compares order and number as well, so an extra or moved assertion fails, and leaving 9.9.9
    // out is checked along with the rest.
    EXPECT_EQ(townLibrary().assertions(), expected);
    // toArray() hands out an array of its own, which the loop keeps alive after the Evaluation it
    // was read from has gone.
    for (const QJsonValue& assertion : townLibrary().root["auditSample"].toArray())
        EXPECT_EQ(expanded(townLibrary().context, assertion.toObject()["type"].toString()),
                  kEarl + "Assertion");
}

// The title comes out as the survey spells it and not as it was typed, and both pages show that
// the right site was found.
TEST_F(EarlReportTest, SiteNameMatchesIgnoringCase)
{
    const Evaluation file = evaluation(kExampleSurvey, optionsFor("TOWN LIBRARY"));
    EXPECT_EQ(file.scope()["scope"].toObject()["title"].toString(), "Town library");
    EXPECT_EQ(file.pages().size(), 2);
}

// Goes through the lookup of the format by its name and the general writer, which have to end in
// the same bytes as the direct call.
TEST_F(EarlReportTest, ReportDispatchWritesTheSame)
{
    const Document survey = parsed(kExampleSurvey);
    quorvel::xml::ByteSink sink(1);
    quorvel::report::writeReport(*quorvel::report::reportFormatNamed(u"earl"), survey, m_catalogue,
                                 resolved(survey, optionsFor("Town library")), sink);
    const QByteArray bytes = sink.finish();
    EXPECT_EQ(bytes, earlOf(survey, m_catalogue, optionsFor("Town library")));
    // The file ends with a line break after the closing brace.
    EXPECT_TRUE(bytes.endsWith("}\n"));
}

// A default QDate is invalid. The key is then left out instead of being written empty, and the
// title of the findings does not depend on it.
TEST_F(EarlReportTest, NoDateWithoutAValidDate)
{
    SiteOptions options = optionsFor("Town library");
    options.date = QDate();
    const QJsonObject findings = evaluation(kExampleSurvey, options).root["reportFindings"].toObject();
    EXPECT_FALSE(findings.contains("date"));
    EXPECT_EQ(findings["title"].toString(), "Accessibility evaluation of Town library");
}

// The first call comes after the first page, so two pages make two calls, while the CSV report
// also starts with one for 0. The second site has no pages and still gives one call, 0 of 0.
TEST_F(EarlReportTest, ProgressOncePerPage)
{
    std::vector<std::pair<qsizetype, qsizetype>> calls;
    SiteOptions options = optionsFor("Town library");
    options.progress = [&](qsizetype done, qsizetype total) { calls.emplace_back(done, total); };
    earlOf(parsed(kExampleSurvey), m_catalogue, options);
    EXPECT_EQ(calls, (std::vector<std::pair<qsizetype, qsizetype>>{{1, 2}, {2, 2}}));

    // The callback holds a reference to this vector, so the entries of the first run have to be
    // removed before the second.
    calls.clear();
    options.siteName = QStringLiteral("Shop & Service");
    earlOf(parsed(kExampleSurvey), m_catalogue, options);
    EXPECT_EQ(calls, (std::vector<std::pair<qsizetype, qsizetype>>{{0, 0}}));
}

// ---------------------------------------------------------------------------
// The whole-sample result from the pages' verdicts
// ---------------------------------------------------------------------------

struct WholeSampleRow {
    // Used as the test's suffix; the verdicts below stand in the order of the pages.
    const char* rowName;
    std::vector<const char*> verdicts;  // 1.1.1 on pages /a, /b, /c...; nullptr: no check
    const char* outcome;
    std::optional<QString> description;
};

void PrintTo(const WholeSampleRow& row, std::ostream* os) { *os << row.rowName; }

class EarlWholeSample : public EarlReportTest, public ::testing::WithParamInterface<WholeSampleRow> {};

// Builds a site with one page per verdict and looks only at what becomes of criterion 1.1.1 for
// the whole sample.
TEST_P(EarlWholeSample, CombinesThePages)
{
    QByteArray pages;
    for (std::size_t i = 0; i < GetParam().verdicts.size(); ++i) {
        const char* verdict = GetParam().verdicts[i];
        // The addresses are /a, /b, /c by position, which the expected descriptions refer to; the
        // scheme lasts for 26 pages.
        pages += "<page url=\"/" + QByteArray(1, char('a' + i)) + "\">";
        // nullptr leaves the page without any check, which is not the same input as a check
        // holding -1 but has to give the same result.
        if (verdict)
            pages += QByteArray("<check id=\"1.1.1\">") + verdict + "</check>";
        pages += "</page>";
    }
    const Evaluation file = evaluation(R"(<qvldocument wai="2.2"><sites><item name="s">)" + pages
                                           + "</item></sites></qvldocument>",
                                       optionsFor("s", ConformanceTarget::A));
    const std::vector<Assertion> assertions = file.assertions();
    // Target A counts three known criteria of the catalogue, as 9.9.9 is left out. Each has one
    // assertion per page and one for the website, so two pages give 3 * (2 + 1) = 9.
    ASSERT_EQ(assertions.size(), 3 * (GetParam().verdicts.size() + 1));
    // 1.1.1 is first in the catalogue and its page assertions take the first places. With two
    // pages these are 0 and 1, and its result for the whole sample is at 2.
    const Assertion& whole = assertions[GetParam().verdicts.size()];
    EXPECT_EQ(whole.subject, "website");
    EXPECT_EQ(whole.outcome, kEarl + GetParam().outcome);
    EXPECT_EQ(whole.description, GetParam().description);
}

// A failure outranks everything, then a page not checked, then a pass; only a sample where all
// pages are not applicable is inapplicable itself. -1, a missing check and a text that is no
// integer all count as not checked. The description names the failing pages in sample order: 1, 0,
// 1 gives "Fails on /a, /c".
INSTANTIATE_TEST_SUITE_P(
    Verdicts, EarlWholeSample,
    ::testing::Values(WholeSampleRow{"AllPassed", {"0", "0"}, "passed", {}},
                      WholeSampleRow{"PassedAndNotApplicable", {"2", "0"}, "passed", {}},
                      WholeSampleRow{"AllNotApplicable", {"2", "2"}, "inapplicable", {}},
                      WholeSampleRow{"OneNotAnswered", {"0", "-1"}, "untested", {}},
                      WholeSampleRow{"OneWithoutCheck", {"0", nullptr}, "untested", {}},
                      WholeSampleRow{"NoIntegerIsNotChecked", {"0", "yes"}, "untested", {}},
                      WholeSampleRow{"FailedBeforeNotChecked", {"-1", "1"}, "failed", "Fails on /b"},
                      WholeSampleRow{"EveryFailingPageNamed", {"1", "0", "1"}, "failed", "Fails on /a, /c"}),
    kRowName);

// ---------------------------------------------------------------------------
// Odd content goes through as it is
// ---------------------------------------------------------------------------

struct OddTextRow {
    const char* rowName;
    QString text;
};

void PrintTo(const OddTextRow& row, std::ostream* os) { *os << row.rowName; }

class EarlOddText : public EarlReportTest, public ::testing::WithParamInterface<OddTextRow> {};

/// The site name, the page's address and the check's comment are all set to
/// the row's text in the tree, so that characters no XML file can hold are tried too.
TEST_P(EarlOddText, RoundTripsExactly)
{
    using namespace quorvel::survey;
    const QString odd = GetParam().text;
    Document survey =
        parsed(R"(<qvldocument wai="2.2"><sites><item name="x"><page url="p">)"
               R"(<check id="1.1.1" comment="c">1</check></page></item></sites></qvldocument>)");
    // The survey parsed just above holds exactly one item, page and check, so these lookups have
    // something to find; changing that literal means changing them too.
    quorvel::xml::Node* site = findChild(*sitesElement(survey), u"item");
    quorvel::xml::Node* page = findChild(*site, u"page");
    // Site and page get the same text on purpose, which makes the page's title clash with the
    // site's name and brings out the suffix expected below.
    writeAttribute(*site, "name", odd);
    writeAttribute(*page, "url", odd);
    writeAttribute(*findChild(*page, u"check"), "comment", odd);

    // The site is found by the odd text as well, so the lookup by name has to cope with it before
    // the report is written.
    const Evaluation file(earlOf(survey, m_catalogue, optionsFor(odd, ConformanceTarget::A)));
    const QJsonObject scope = file.scope()["scope"].toObject();
    EXPECT_EQ(scope["title"].toString(), odd);
    EXPECT_EQ(scope["description"].toString(), odd);
    // The description carries the address untouched, while the title may be changed to keep it
    // distinct.
    EXPECT_EQ(file.pageField("description"), QStringList{odd});
    // The page's title may not equal the site's.
    EXPECT_EQ(file.pageField("title"), QStringList{odd + " (2)"});
    const std::vector<Assertion> assertions = file.assertions();
    // Three criteria of level A, each on one page and on the website, make six. The assertion at 0
    // is 1.1.1 on the page and that at 1 is 1.1.1 on the website.
    ASSERT_EQ(assertions.size(), 6u);
    EXPECT_EQ(assertions[0].description, odd);
    // Failing pages are named by their titles and not their addresses, hence the suffix in this
    // text.
    EXPECT_EQ(assertions[1].description, "Fails on " + odd + " (2)");
    EXPECT_EQ(file.root["reportFindings"].toObject()["title"].toString(),
              "Accessibility evaluation of " + odd);
}

// The backslash row holds a literal backslash followed by u0041, which must not come back as the
// letter A. The control characters include 0, which would cut a text short if it were handled as a
// C string. The emoji lie outside the basic plane and need both halves of their surrogate pairs,
// and the last row looks like a JSON-LD keyword, prefix and node id but has to remain text.
INSTANTIATE_TEST_SUITE_P(
    Texts, EarlOddText,
    ::testing::Values(
        OddTextRow{"Quotes", QStringLiteral("say \"hi\" & 'bye'")},
        OddTextRow{"Backslashes", QStringLiteral("C:\\path\\ \\u0041 \\\"")},
        OddTextRow{"LineBreaks", QStringLiteral("one\ntwo\r\nthree\rfour\tfive")},
        OddTextRow{"ControlCharacters", QStringLiteral("a") + QChar(0) + QChar(1) + QChar(0x1F) + QChar(0x7F)
                                            + QChar(0x08) + QChar(0x0C) + "b"},
        OddTextRow{"Markup", QStringLiteral("<b>&amp;</b> </script> ]]>")},
        OddTextRow{"NonAscii",
                   QStringLiteral("Caf\u00e9 \u2013 \u65e5\u672c \u0645\u0631\u062d\u0628\u0627")},
        OddTextRow{"Emoji", QString::fromUtf8("\xF0\x9F\x98\x80 \xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD")},
        OddTextRow{"JsonLdKeywordAndPrefix", QStringLiteral("@id sc:keyboard _:website")}),
    kRowName);

// ---------------------------------------------------------------------------
// Page titles the tool can tell apart
// ---------------------------------------------------------------------------

TEST_F(EarlReportTest, PageTitlesAreNonEmptyUniqueAndNotTheSiteName)
{
    // The raw string with the page "/a (2)" needs the delimiter x, because a closing parenthesis
    // followed by a quotation mark would end a plain one.
    const Evaluation file =
        evaluation(R"(<qvldocument wai="2.2"><sites><item name="Site">)"
                   R"x(<page url="/a"/><page url="/a"/><page url=""/><page url="/a (2)"/>)x"
                   R"(<page url="Site"/><page url="Page 3"/><page/><page url="/a"/>)"
                   R"(<page url="  "/></item></sites></qvldocument>)",
                   optionsFor("Site"));
    // Titles are given in page order, and a taken one gets the next free number. The second /a
    // becomes "/a (2)", so the fourth page, whose address is just that, becomes "/a (2) (2)", and
    // the eighth gets "/a (3)". An address that is empty, missing or blank is replaced by the
    // page's position counted from 1, as in "Page 3", which the sixth page then finds taken. The
    // site's name counts as taken from the start.
    EXPECT_EQ(file.pageField("title"), QStringList({"/a", "/a (2)", "Page 3", "/a (2) (2)", "Site (2)",
                                                    "Page 3 (2)", "Page 7", "/a (3)", "Page 9"}));
    // The address stays as it is written.
    EXPECT_EQ(file.pageField("description"),
              QStringList({"/a", "/a", "", "/a (2)", "Site", "Page 3", "", "/a", "  "}));
    // Nine pages must leave nine ids after duplicates are removed, even though three pages share
    // an address and two have none to show.
    QStringList ids = file.pageField("id");
    ids.removeDuplicates();
    EXPECT_EQ(ids.size(), 9);
    // Every result is linked to a page of the sample or to the website.
    for (const Assertion& a : file.assertions())
        EXPECT_FALSE(a.subject.startsWith("unknown subject")) << a.subject.toStdString();
}

// ---------------------------------------------------------------------------
// Which criteria are written
// ---------------------------------------------------------------------------

struct TargetRow {
    const char* rowName;
    ConformanceTarget target;
    // What the scope is expected to name as the target, written out so that the test does not
    // depend on a conversion in the program.
    const char* targetName;
    // Slugs only, in catalogue order; the test puts the base IRI in front.
    QStringList criteria;
};

void PrintTo(const TargetRow& row, std::ostream* os) { *os << row.rowName; }

class EarlTarget : public EarlReportTest, public ::testing::WithParamInterface<TargetRow> {};

// Checks the criteria through the results for the whole sample, then uses the total to make sure
// that the pages have theirs too.
TEST_P(EarlTarget, WritesTheCountedCriteriaTheToolKnows)
{
    const Evaluation file = townLibrary(GetParam().target);
    EXPECT_EQ(file.scope()["conformanceTarget"].toString(), GetParam().targetName);
    QStringList expected;
    for (const QString& slug : GetParam().criteria)
        expected.append(kCriterion + slug);
    EXPECT_EQ(file.wholeSampleTests(), expected);
    // Two pages and the website make three assertions for each criterion.
    EXPECT_EQ(file.assertions().size(), std::size_t(3 * expected.size()));
}

// The checkpoint 9.9.9 is of level A too but missing here, since its name is none the tool knows.
// The rows for AA and AAA extend this list, as a higher target includes the lower levels.
const QStringList kLevelA{"non-text-content", "audio-only-and-video-only-prerecorded",
                          "info-and-relationships"};

INSTANTIATE_TEST_SUITE_P(
    Targets, EarlTarget,
    ::testing::Values(TargetRow{"A", ConformanceTarget::A, "A", kLevelA},
                      TargetRow{"AA", ConformanceTarget::AA, "AA", kLevelA + QStringList{"contrast-minimum"}},
                      TargetRow{"AAA", ConformanceTarget::AAA, "AAA",
                                kLevelA + QStringList{"contrast-minimum", "target-size"}}),
    kRowName);

struct SlugRow {
    const char* rowName;
    // This name, not the id, decides what is written: the test gives each row the same id 1.1.1.
    const char* name;       // the checkpoint's name in the catalogue
    const char* criterion;  // the criterion written, nullptr when the checkpoint is left out
};

void PrintTo(const SlugRow& row, std::ostream* os) { *os << row.rowName; }

class EarlSlug : public ::testing::TestWithParam<SlugRow> {};

// The checkpoint has no priority and is still written under the AAA target that optionsFor() sets.
// A name left out shows as an empty list of criteria, not as an error.
TEST_P(EarlSlug, MapsTheNameToTheToolsId)
{
    GuidelineCatalogue catalogue;
    quorvel::testing::loadCatalogueXml(catalogue, QByteArray(R"(<wai version="2.2"><cp id="1.1.1" name=")")
                                                      + GetParam().name + R"(">x</cp></wai>)");
    const Evaluation file(earlOf(parsed(kExampleSurvey), catalogue, optionsFor("Town library")));
    const QStringList expected =
        GetParam().criterion ? QStringList{kCriterion + GetParam().criterion} : QStringList{};
    EXPECT_EQ(file.wholeSampleTests(), expected);
}

// The ending .html is optional and the rest has to match a known slug exactly, including its case.
// Another ending or a full address is not cut down to fit. The one renaming is
// target-size-enhanced, the WCAG 2.2 name, which comes out as target-size just as the 2.1 name
// does.
INSTANTIATE_TEST_SUITE_P(
    Names, EarlSlug,
    ::testing::Values(SlugRow{"UnderstandingPage", "non-text-content.html", "non-text-content"},
                      SlugRow{"TargetSizeOf22", "target-size-enhanced.html", "target-size"},
                      SlugRow{"TargetSizeOf21", "target-size.html", "target-size"},
                      SlugRow{"ParsingOfOlderVersions", "parsing.html", "parsing"},
                      SlugRow{"WithoutExtension", "keyboard", "keyboard"},
                      SlugRow{"UnknownLeftOut", "house-rules.html", nullptr},
                      SlugRow{"OtherCaseLeftOut", "Non-Text-Content.html", nullptr},
                      SlugRow{"OtherExtensionLeftOut", "non-text-content.htm", nullptr},
                      SlugRow{"FullAddressLeftOut",
                              "https://www.w3.org/WAI/WCAG22/Understanding/non-text-content.html", nullptr},
                      SlugRow{"EmptyLeftOut", "", nullptr}),
    kRowName);

TEST(EarlReportCatalogue, ACriterionListedTwiceIsWrittenOnce)
{
    GuidelineCatalogue catalogue;
    quorvel::testing::loadCatalogueXml(catalogue, R"(<wai version="2.2">)"
                                                  R"(<cp id="1.1.1" name="non-text-content.html">x</cp>)"
                                                  R"(<cp id="1.1.1b" name="non-text-content.html">y</cp>)"
                                                  R"(</wai>)");
    const Evaluation file(earlOf(parsed(kExampleSurvey), catalogue, optionsFor("Town library")));
    // Comparing the whole list is what catches a second entry; a mere search for the slug would
    // not.
    EXPECT_EQ(file.wholeSampleTests(), QStringList{kCriterion + "non-text-content"});
    // The first checkpoint's verdict (passed on the start page), not the second's.
    EXPECT_EQ(file.assertions().front().outcome, kEarl + "passed");
}

struct CountRow {
    const char* rowName;
    const char* pages;  // inside the site
    QByteArray checkpoints;
    // Counts pages and website together, after the rule about lone results has been applied.
    std::size_t assertions;
};

void PrintTo(const CountRow& row, std::ostream* os) { *os << row.rowName; }

class EarlAssertionCount : public ::testing::TestWithParam<CountRow> {};

const QByteArray kOneKnown = R"(<cp id="1.1.1" name="non-text-content.html">x</cp>)";
// Built from kOneKnown, so it has to be defined after it.
const QByteArray kTwoKnown = kOneKnown + R"(<cp id="2.1.1" name="keyboard.html">y</cp>)";

/// The tool drops a lone result; with fewer than two none is written.
TEST_P(EarlAssertionCount, NeverExactlyOne)
{
    // Each row brings its own checkpoints, so the catalogue is built here and not in a fixture.
    GuidelineCatalogue catalogue;
    quorvel::testing::loadCatalogueXml(catalogue,
                                       R"(<wai version="2.2">)" + GetParam().checkpoints + "</wai>");
    const Evaluation file(earlOf(parsed(QByteArray(R"(<qvldocument wai="2.2"><sites><item name="s">)")
                                            + GetParam().pages + "</item></sites></qvldocument>"),
                                     catalogue, optionsFor("s")));
    EXPECT_EQ(file.assertions().size(), GetParam().assertions);
    // Without results the key itself is missing, not present with an empty array.
    EXPECT_EQ(file.root.contains("auditSample"), GetParam().assertions > 0);
}

// The number would be the known criteria times the pages plus one. One criterion without pages
// comes to 1 * (0 + 1) = 1, the lone result that is left out, so 0 is expected. Two criteria
// without pages, or one criterion on one page, make 2 and are written.
INSTANTIATE_TEST_SUITE_P(Sites, EarlAssertionCount,
                         ::testing::Values(CountRow{"NoPagesOneCriterionLeftOut", "", kOneKnown, 0},
                                           CountRow{"NoPagesTwoCriteria", "", kTwoKnown, 2},
                                           CountRow{"OnePageOneCriterion", R"(<page url="p"/>)", kOneKnown,
                                                    2},
                                           CountRow{"NoKnownCriterion", R"(<page url="p"/>)",
                                                    R"(<cp id="9" name="x.html">x</cp>)", 0},
                                           CountRow{"NoCheckpoints", R"(<page url="p"/>)", "", 0}),
                         kRowName);

// ---------------------------------------------------------------------------
// WCAG version
// ---------------------------------------------------------------------------

struct VersionRow {
    const char* rowName;
    const char* catalogueVersion;  // nullptr: no version attribute
    const char* written;           // nullptr: left out
};

void PrintTo(const VersionRow& row, std::ostream* os) { *os << row.rowName; }

class EarlVersion : public ::testing::TestWithParam<VersionRow> {};

// Varies only the version attribute on the catalogue's root; the target carries no version of its
// own here, so the one written has to come from the catalogue.
TEST_P(EarlVersion, OnlyVersionsTheToolAccepts)
{
    // A null pointer leaves the attribute out altogether instead of writing it empty.
    const QByteArray version =
        GetParam().catalogueVersion ? QByteArray(" version=\"") + GetParam().catalogueVersion + "\"" : "";
    GuidelineCatalogue catalogue;
    quorvel::testing::loadCatalogueXml(catalogue, "<wai" + version + ">" + kOneKnown + "</wai>");
    const Evaluation file(earlOf(parsed(kExampleSurvey), catalogue, optionsFor("Town library")));
    if (GetParam().written) {
        // The comparison is between JSON values, so the version has to be written as a string; the
        // number 2.2 would not be equal.
        EXPECT_EQ(file.scope()["wcagVersion"], QJsonValue(GetParam().written));
    } else {
        EXPECT_FALSE(file.scope().contains("wcagVersion"));
    }
    // The rest does not depend on the version.
    EXPECT_EQ(file.assertions().size(), 3u);
    EXPECT_EQ(file.scope()["conformanceTarget"].toString(), "AAA");
}

// Only the first two numbers count: 2.2.1 gives 2.2, and a blank before or words after them are
// passed over. They are read as whole numbers, so 2.10 has the minor version 10 and is not taken
// for 2.1. Anything other than 2.0, 2.1 and 2.2 leaves the key out.
INSTANTIATE_TEST_SUITE_P(
    Versions, EarlVersion,
    ::testing::Values(VersionRow{"Two0", "2.0", "2.0"}, VersionRow{"Two1", "2.1", "2.1"},
                      VersionRow{"Two2", "2.2", "2.2"}, VersionRow{"Two2WithPatch", "2.2.1", "2.2"},
                      VersionRow{"Two1WithWords", " 2.1 draft", "2.1"}, VersionRow{"Three0", "3.0", nullptr},
                      VersionRow{"Two10IsNotTwo1", "2.10", nullptr}, VersionRow{"Two3", "2.3", nullptr},
                      VersionRow{"MissingReadsAsOne0", nullptr, nullptr}),
    kRowName);

// ---------------------------------------------------------------------------
// The target's WCAG version
// ---------------------------------------------------------------------------

/// Criteria of each WCAG 2 version, each with the version that introduced it.
const QByteArray kVersionedCatalogue =
    R"(<wai version="2.2">)"
    R"(<cp id="1.1.1" priority="A" version="2.0" name="non-text-content.html">A</cp>)"
    R"(<cp id="1.4.3" priority="AA" version="2.0" name="contrast-minimum.html">B</cp>)"
    R"(<cp id="1.3.4" priority="AA" version="2.1" name="orientation.html">C</cp>)"
    R"(<cp id="2.5.8" priority="AA" version="2.2" name="target-size-minimum.html">D</cp>)"
    R"(<cp id="2.5.5" priority="AAA" version="2.1" name="target-size-enhanced.html">E</cp>)"
    R"(</wai>)";

struct TargetVersionRow {
    const char* rowName;
    // char16_t lets QStringView wrap the literal directly, without a conversion.
    const char16_t* target;
    const char* wcagVersion;
    const char* level;
    // The criteria that pass both filters, level and version, in catalogue order.
    QStringList criteria;
};

void PrintTo(const TargetVersionRow& row, std::ostream* os) { *os << row.rowName; }

class EarlTargetVersion : public ::testing::TestWithParam<TargetVersionRow> {};

// Starts from the target's written form, so the parsing of the target is tested along with what
// the report makes of it.
TEST_P(EarlTargetVersion, NamesTheVersionAndWritesItsCriteria)
{
    const std::optional<ConformanceTarget> target =
        quorvel::survey::parseConformanceTarget(QStringView(GetParam().target));
    // Has to stop the test here, because reading an empty optional further down would be
    // undefined.
    ASSERT_TRUE(target);
    GuidelineCatalogue catalogue;
    quorvel::testing::loadCatalogueXml(catalogue, kVersionedCatalogue);
    const Evaluation file(earlOf(parsed(kExampleSurvey), catalogue, optionsFor("Town library", *target)));
    // A version in the target replaces the 2.2 of the catalogue; only the plain AA row expects the
    // catalogue's own.
    EXPECT_EQ(file.scope()["wcagVersion"], QJsonValue(GetParam().wcagVersion));
    EXPECT_EQ(file.scope()["conformanceTarget"], QJsonValue(GetParam().level));
    QStringList expected;
    for (const QString& slug : GetParam().criteria)
        expected.append(kCriterion + slug);
    EXPECT_EQ(file.wholeSampleTests(), expected);
}

// A target with a version keeps the criteria introduced up to that version. 2.1/AA therefore loses
// target-size-minimum, which is marked 2.2, and 2.0/AAA loses target-size although its level would
// count, because it is marked 2.1. EN 301 549 has to give the same as 2.1/AA.
INSTANTIATE_TEST_SUITE_P(
    Targets, EarlTargetVersion,
    ::testing::Values(
        TargetVersionRow{"CataloguesOwnAA",
                         u"AA",
                         "2.2",
                         "AA",
                         {"non-text-content", "contrast-minimum", "orientation", "target-size-minimum"}},
        TargetVersionRow{
            "Wcag21AA", u"2.1/AA", "2.1", "AA", {"non-text-content", "contrast-minimum", "orientation"}},
        TargetVersionRow{"Wcag21AAA",
                         u"2.1/AAA",
                         "2.1",
                         "AAA",
                         {"non-text-content", "contrast-minimum", "orientation", "target-size"}},
        TargetVersionRow{"Wcag20AAA", u"2.0/AAA", "2.0", "AAA", {"non-text-content", "contrast-minimum"}},
        TargetVersionRow{"Wcag20A", u"2.0/A", "2.0", "A", {"non-text-content"}},
        TargetVersionRow{"En301549IsWcag21AA",
                         u"EN 301 549",
                         "2.1",
                         "AA",
                         {"non-text-content", "contrast-minimum", "orientation"}}),
    kRowName);

// A catalogue without a version would by itself leave the key out, as the table above shows, so
// the 2.0 found here can only come from the target.
TEST(EarlTargetVersionOfACatalogue, AnEarlierTargetNamesItsVersionWhateverTheCatalogueSays)
{
    GuidelineCatalogue catalogue;
    quorvel::testing::loadCatalogueXml(catalogue, "<wai>" + kTwoKnown + "</wai>");
    const ConformanceTarget wcag20{quorvel::survey::ConformanceLevel::A, quorvel::survey::WcagVersion{2, 0}};
    const Evaluation file(earlOf(parsed(kExampleSurvey), catalogue, optionsFor("Town library", wcag20)));
    EXPECT_EQ(file.scope()["wcagVersion"], QJsonValue("2.0"));
}

// ---------------------------------------------------------------------------
// No such site
// ---------------------------------------------------------------------------

TEST_F(EarlReportTest, RefusesOptionsWithoutASite)
{
    // Caught by hand and not with EXPECT_THROW, because the message is compared as well. An
    // exception of another type passes this handler and is reported by GoogleTest as a failure.
    try {
        // Default options hold no site, and this call skips resolved(), which would otherwise fill
        // one in.
        earlReport(parsed(kExampleSurvey), m_catalogue, ReportOptions{});
        FAIL() << "no failure";
    } catch (const std::runtime_error& error) {
        // The expected text is looked up by its identifier, so rewording the message does not
        // break the test.
        EXPECT_EQ(QString::fromUtf8(error.what()), quorvel::text(Str::ExportNeedsSiteText));
    }
}

}  // namespace
