#include "FuzzChecks.h"

#include <QDirIterator>
#include <QFile>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

namespace {

/// One input a fuzz target once failed on, kept as tests/fixtures/fuzz/<target>/<name>.
struct Finding {
    std::string target;
    std::string file;
};

void PrintTo(const Finding& finding, std::ostream* out)
{
    *out << finding.target << '/' << finding.file;
}

std::vector<Finding> allFindings()
{
    std::vector<Finding> findings;
    QDirIterator it(QStringLiteral(QUORVEL_FIXTURES_DIR "/fuzz"), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo file(it.next());
        findings.push_back({file.dir().dirName().toStdString(), file.fileName().toStdString()});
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

class FuzzFinding : public ::testing::TestWithParam<Finding> {
protected:
    QByteArray input() const
    {
        QFile file(QStringLiteral(QUORVEL_FIXTURES_DIR "/fuzz/%1/%2")
                       .arg(QString::fromStdString(GetParam().target), QString::fromStdString(GetParam().file)));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
        return file.readAll();
    }
};

// Every kept input goes through all the targets' checks, whichever found it:
// a fix for one must not bring back a fault in another.
TEST_P(FuzzFinding, ReadsWithoutFault)
{
    quorvel::fuzz::readAnyBytes(input());
}

TEST_P(FuzzFinding, ChecksAndWalksAsASurveyWithoutFault)
{
    quorvel::fuzz::checkAsSurvey(input());
}

TEST_P(FuzzFinding, SavesIdempotently)
{
    EXPECT_EQ(quorvel::fuzz::saveIdempotenceFailure(input()).toStdString(), "");
}

INSTANTIATE_TEST_SUITE_P(Kept, FuzzFinding, ::testing::ValuesIn(allFindings()),
                         [](const auto& info) { return testName(info.param); });

}  // namespace
