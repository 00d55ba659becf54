#include "fuzz/CatalogueChecks.h"
#include "fuzz/DeepWriterCheck.h"
#include "fuzz/EditingChecks.h"
#include "fuzz/FuzzChecks.h"
#include "fuzz/MergeChecks.h"
#include "fuzz/SessionCheck.h"
#include "fuzz/ToolCommandLineCheck.h"

#include <QDirIterator>
#include <QFile>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <string>
#include <vector>

namespace {

/// One input a fuzz target once failed on, kept as tests/fixtures/fuzz/<target>/<name>.
struct Finding {
    std::string target;
    std::string file;
};

void PrintTo(const Finding& finding, std::ostream* out) { *out << finding.target << '/' << finding.file; }

using Check = QString (*)(const QByteArray&);

/// The targets whose inputs are not documents but scripts of their own
/// shape, each replayed through its target's check only.
const std::map<std::string, Check>& scriptTargets()
{
    static const std::map<std::string, Check> targets{
        {"completion_check", quorvel::fuzz::completionCheckFailure},
        {"row_markup", quorvel::fuzz::rowMarkupFailure},
        {"session", quorvel::fuzz::sessionFailure},
        {"deep_writer", quorvel::fuzz::deepWriterFailure},
        {"tool_command_line", quorvel::fuzz::toolCommandLineFailure},
    };
    return targets;
}

/// The findings of the document targets (reader, survey checks, save
/// idempotency, catalogue), or of the script targets.
std::vector<Finding> allFindings(bool scripts)
{
    std::vector<Finding> findings;
    QDirIterator it(QStringLiteral(QUORVEL_FIXTURES_DIR "/fuzz"), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo file(it.next());
        const std::string target = file.dir().dirName().toStdString();
        if (scriptTargets().count(target) == std::size_t(scripts))
            findings.push_back({target, file.fileName().toStdString()});
    }
    std::sort(findings.begin(), findings.end(),
              [](const Finding& a, const Finding& b) { return a.target + a.file < b.target + b.file; });
    return findings;
}

std::string testName(const Finding& finding)
{
    std::string name = finding.target + "_" + finding.file;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
}

QByteArray findingInput(const Finding& finding)
{
    QFile file(QStringLiteral(QUORVEL_FIXTURES_DIR "/fuzz/%1/%2")
                   .arg(QString::fromStdString(finding.target), QString::fromStdString(finding.file)));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    return file.readAll();
}

class FuzzFinding : public ::testing::TestWithParam<Finding> {
protected:
    QByteArray input() const { return findingInput(GetParam()); }
};

// Every kept document goes through all the document targets' checks, whichever found it:
// a fix for one must not bring back a fault in another.
TEST_P(FuzzFinding, ReadsWithoutFault) { quorvel::fuzz::readAnyBytes(input()); }

TEST_P(FuzzFinding, ChecksAndWalksAsASurveyWithoutFault) { quorvel::fuzz::checkAsSurvey(input()); }

TEST_P(FuzzFinding, SavesIdempotently)
{
    EXPECT_EQ(quorvel::fuzz::saveIdempotenceFailure(input()).toStdString(), "");
}

TEST_P(FuzzFinding, MergesWithItselfIntoItself)
{
    EXPECT_EQ(quorvel::fuzz::mergeFailure(input(), input()).toStdString(), "");
}

TEST_P(FuzzFinding, LoadsAsACatalogueWithoutFault)
{
    EXPECT_EQ(quorvel::fuzz::catalogueFailure(input()).toStdString(), "");
}

INSTANTIATE_TEST_SUITE_P(Kept, FuzzFinding, ::testing::ValuesIn(allFindings(false)),
                         [](const auto& row) { return testName(row.param); });

class ScriptFinding : public ::testing::TestWithParam<Finding> {};

/// Two evaluators' surveys of one site: merged both ways, with and without
/// conflicts, the merge keeps every site, page and answer of each, compared
/// with the merged survey, except the answers that became conflicts.
TEST(MergeCheck, MergedSurveysKeepWhatEachSideHad)
{
    struct Case {
        const char* name;
        const char* ours;  // the pages of site "Shop"
        const char* theirs;
    };
    const Case cases[] = {
        {"answers to different checkpoints", R"(<page url="/a"><check id="1.1.1" comment="">0</check></page>)",
         R"(<page url="/a"><check id="1.2.1" comment="x">1</check></page>)"},
        {"a conflict", R"(<page url="/a"><check id="1.1.1" comment="fine">0</check></page>)",
         R"(<page url="/a"><check id="1.1.1" comment="no alt">1</check></page>)"},
        {"pages only one side has", R"(<page url="/a"/>)",
         R"(<page url="/b"><check id="1.1.1" comment="">2</check></page>)"},
        {"ids in other letter case", R"(<page url="/a"><check id="k" comment="">1</check></page>)",
         R"(<page url="/a"><check id="K" comment="">1</check><check id="k" comment="">0</check></page>)"},
        {"an address twice", R"(<page url="/a"/><page url="/a"><check id="1" comment="">1</check></page>)",
         R"(<page url="/a"><check id="1" comment="">0</check></page>)"},
        {"an answer not in the codec", R"(<page url="/a"><check id="1" comment="">7</check></page>)",
         R"(<page url="/a"><check id="1" comment="">0</check></page>)"},
    };
    const auto survey = [](const char* pages) {
        return QByteArray(R"(<qvldocument wai="2.0"><sites><item name="Shop">)") + pages
               + "</item></sites></qvldocument>";
    };
    for (const Case& row : cases)
        for (const bool swapped : {false, true}) {
            const QByteArray ours = survey(swapped ? row.theirs : row.ours);
            const QByteArray theirs = survey(swapped ? row.ours : row.theirs);
            EXPECT_EQ(quorvel::fuzz::mergeFailure(ours, theirs).toStdString(), "")
                << row.name << (swapped ? ", swapped" : "");
        }
}

TEST_P(ScriptFinding, PassesItsTargetsCheck)
{
    const Check check = scriptTargets().at(GetParam().target);
    EXPECT_EQ(check(findingInput(GetParam())).toStdString(), "");
}

INSTANTIATE_TEST_SUITE_P(Kept, ScriptFinding, ::testing::ValuesIn(allFindings(true)),
                         [](const auto& row) { return testName(row.param); });

}  // namespace
