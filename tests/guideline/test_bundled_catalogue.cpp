/*
 * Loads the catalogue supplied with the program and checks its content through the public
 * accessors. The fixture loads it afresh for each test, and the tests then walk the checkpoints by
 * index, from 0 to one below the count.
 */
#include "CatalogueFiles.h"

#include <gtest/gtest.h>

#include <QMap>
#include <QSet>
#include <QStringList>

using namespace quorvel::guideline;
using namespace quorvel::guideline::testing;

namespace {

class BundledCatalogue : public ::testing::Test {
protected:
    void SetUp() override
    {
        // On success the message is a null text. A fatal failure in SetUp keeps the test body from
        // running, so no test works on an empty catalogue.
        ASSERT_EQ(loadFailure(catalogue, QStringLiteral(QUORVEL_BUNDLED_CATALOGUE)), QString());
    }

    GuidelineCatalogue catalogue;
};

TEST_F(BundledCatalogue, HoldsTheWcag22CriteriaWithoutTheObsoleteOne)
{
    EXPECT_EQ(catalogue.version(), QStringLiteral("2.2"));
    EXPECT_EQ(catalogue.linkPrefix(), QStringLiteral("https://www.w3.org/WAI/WCAG22/Understanding/"));
    ASSERT_EQ(catalogue.CheckpointCount(), 86);
    EXPECT_EQ(catalogue.CheckpointId(0), QStringLiteral("1.1.1"));
    EXPECT_EQ(catalogue.CheckpointId(85), QStringLiteral("4.1.3"));

    // A set drops duplicates, so its size equals the count only if no identifier repeats.
    QSet<QString> ids;
    for (int i = 0; i < catalogue.CheckpointCount(); ++i)
        ids.insert(catalogue.CheckpointId(i));
    EXPECT_EQ(ids.size(), 86) << "identifiers repeat";
    EXPECT_FALSE(ids.contains(QStringLiteral("4.1.1")));
}

TEST_F(BundledCatalogue, EveryCheckpointHasLevelLinkAndBoldTitle)
{
    const QSet<QString> levels{QStringLiteral("A"), QStringLiteral("AA"), QStringLiteral("AAA")};
    for (int i = 0; i < catalogue.CheckpointCount(); ++i) {
        // Adds the identifier to any failure in this round, since the checks alone would not tell
        // which checkpoint was wrong.
        SCOPED_TRACE(catalogue.CheckpointId(i).toStdString());
        EXPECT_TRUE(levels.contains(catalogue.CheckpointPriority(i)));
        EXPECT_TRUE(catalogue.CheckpointName(i).endsWith(u".html"));
        EXPECT_TRUE(catalogue.CheckpointText(i).startsWith(u"<b>"));
        EXPECT_TRUE(catalogue.CheckpointText(i).contains(u"</b><br>"));
    }
}

TEST_F(BundledCatalogue, NamesTheVersionThatIntroducedEachCriterion)
{
    QMap<QString, QStringList> idsByVersion;
    for (int i = 0; i < catalogue.CheckpointCount(); ++i)
        idsByVersion[catalogue.CheckpointVersion(i)].append(catalogue.CheckpointId(i));
    // QMap returns its keys sorted, so the order is fixed. The groups add up to the full count: 60
    // + 17 + 9 = 86.
    EXPECT_EQ(idsByVersion.keys(), (QStringList{"2.0", "2.1", "2.2"}));
    EXPECT_EQ(idsByVersion.value("2.0").size(), 60);
    EXPECT_EQ(idsByVersion.value("2.1").size(), 17);
    EXPECT_EQ(idsByVersion.value("2.2").join(u' '),
              u"2.4.11 2.4.12 2.4.13 2.5.7 2.5.8 3.2.6 3.3.7 3.3.8 3.3.9");
}

TEST_F(BundledCatalogue, FirstCheckpointReadsAsWritten)
{
    EXPECT_EQ(catalogue.CheckpointPriority(0), QStringLiteral("A"));
    EXPECT_EQ(catalogue.CheckpointName(0), QStringLiteral("non-text-content.html"));
    EXPECT_TRUE(catalogue.CheckpointText(0).startsWith(u"<b>Non-text Content</b><br>Give every image"));
}

}  // namespace
