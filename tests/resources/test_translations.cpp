/*
 * Checks the German translation from two sides. The per-text tests turn each Str value below
 * Count_ into a test and look it up in a QTranslator loaded from the embedded file, without
 * installing it. The locale tests create a QCoreApplication, call installTranslations() and then
 * read texts the way a running program does, both the program's own and Qt's.
 */
#include "resources/Strings.h"
#include "resources/Translations.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QRegularExpression>
#include <QSet>
#include <QTranslator>

#include <gtest/gtest.h>

using quorvel::Str;

namespace {

// Count_ has to stay the last enumerator and the values have to run from 0 without gaps, since the
// tests cast each number below it to a Str.
constexpr int kTextCount = static_cast<int>(Str::Count_);

/// Texts that read the same in German: the name, the version suffix, the
/// ribbon's tab, a placeholder and texts made of placeholders and punctuation.
const QSet<Str> kSameInGerman{Str::AppTitle,
                              Str::RibbonCaption,
                              Str::RibbonVersionSuffix,
                              Str::TabStart,
                              Str::OptionalPlaceholder,
                              Str::FailureReason,
                              Str::CheckpointAnnouncement,
                              Str::DetailHeading,
                              Str::StatusParts,
                              Str::StatusSiteOnly};

// Asks the translator itself: a missing entry gives an empty string here, where
// QCoreApplication::translate() would fall back to the source text and hide the gap.
QString germanOf(const QTranslator& german, Str id)
{
    return german.translate(quorvel::translationContext(id), quorvel::sourceText(id).toUtf8().constData());
}

/// The placeholders %1 ... %99 in \a text, each once.
QSet<QString> placeholders(const QString& text)
{
    static const QRegularExpression placeholder(QStringLiteral("%[1-9][0-9]?"));
    QSet<QString> found;
    for (const QRegularExpressionMatch& match : placeholder.globalMatch(text))
        found.insert(match.captured());
    return found;
}

/// How many keyboard mnemonics \a text marks: a single "&" before a letter
/// ("&&" is a shown ampersand, and "&nbsp;" or "&amp;" in markup is none).
int mnemonics(const QString& text)
{
    // "&Open" counts 1 and "Save && close" counts 0: the first & is followed by another, the
    // second is preceded by one.
    static const QRegularExpression mark(QStringLiteral("(?<!&)&(?![&#]|[a-z]+;)\\w"));
    int count = 0;
    for (QRegularExpressionMatchIterator match = mark.globalMatch(text); match.hasNext(); match.next())
        ++count;
    return count;
}

/// The embedded German translation, read without installing it.
const QTranslator& germanTranslation()
{
    // Loaded on the first call and kept until the process ends, so fixtures can hold references to
    // it. A failed load is recorded as a non-fatal failure in the test running at that moment, and
    // lookups then come back empty.
    static QTranslator* const german = [] {
        auto* translator = new QTranslator;
        if (!translator->load(QStringLiteral("quorvel_de"),
                              QString::fromLatin1(quorvel::kTranslationsFolder)))
            ADD_FAILURE() << "no German translation embedded";
        return translator;
    }();
    return *german;
}

class GermanText : public ::testing::TestWithParam<int> {
protected:
    Str id() const { return static_cast<Str>(GetParam()); }
    const QTranslator& m_german = germanTranslation();
};

TEST_P(GermanText, IsTranslated)
{
    const QString german = germanOf(m_german, id());
    // Has to be fatal: an empty result differs from the English text and would pass the EXPECT_NE
    // below.
    ASSERT_FALSE(german.isEmpty()) << quorvel::sourceText(id()).toStdString();
    // Works both ways: a listed text that gets a German wording of its own fails until it is taken
    // out of the set.
    if (kSameInGerman.contains(id()))
        EXPECT_EQ(german, quorvel::sourceText(id()));
    else
        EXPECT_NE(german, quorvel::sourceText(id()));
}

TEST_P(GermanText, KeepsEveryPlaceholder)
{
    // Sets are compared, so German may reorder or repeat placeholders but not drop or add one.
    EXPECT_EQ(placeholders(germanOf(m_german, id())), placeholders(quorvel::sourceText(id())))
        << germanOf(m_german, id()).toStdString();
}

TEST_P(GermanText, MarksAMnemonicWhereEnglishDoes)
{
    EXPECT_EQ(mnemonics(germanOf(m_german, id())), mnemonics(quorvel::sourceText(id())))
        << germanOf(m_german, id()).toStdString();
}

/// Test names from the enum's position and the English text's first words.
std::string textName(const ::testing::TestParamInfo<int>& info)
{
    QString words = quorvel::sourceText(static_cast<Str>(info.param)).left(32);
    words.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("_"));
    // The zero-padded position keeps names unique when texts begin alike: position 7 with "&Open"
    // gives 007__Open.
    return QStringLiteral("%1_%2").arg(info.param, 3, 10, QLatin1Char('0')).arg(words).toStdString();
}

INSTANTIATE_TEST_SUITE_P(EveryText, GermanText, ::testing::Range(0, kTextCount), textName);

struct LocaleCase {
    const char* name;
    QLocale locale;
    bool translated;
};

void PrintTo(const LocaleCase& locale, std::ostream* out) { *out << locale.name; }

std::string localeName(const ::testing::TestParamInfo<LocaleCase>& info) { return info.param.name; }

class SystemLanguage : public ::testing::TestWithParam<LocaleCase> {};

// The application's language follows the locale's; English is the texts' own.
TEST_P(SystemLanguage, ChoosesTheTranslation)
{
    int argc = 1;
    char name[] = "test_translations";
    char* argv[] = {name, nullptr};
    // A new application for each case starts without installed translators, so no locale inherits
    // those of the one before. It refers to argc and argv, which therefore have to live as long as
    // it does.
    QCoreApplication application(argc, argv);

    EXPECT_EQ(quorvel::installTranslations(GetParam().locale), GetParam().translated);
    EXPECT_EQ(quorvel::text(Str::CmdOpen),
              GetParam().translated ? QStringLiteral("\u00d6ffnen") : QStringLiteral("Open"));
    EXPECT_EQ(quorvel::sourceText(Str::CmdOpen), QStringLiteral("Open"));
}

// Qt's own texts (standard buttons, file dialogs) follow the program's language.
TEST_P(SystemLanguage, BringsQtsOwnTexts)
{
    int argc = 1;
    char name[] = "test_translations";
    char* argv[] = {name, nullptr};
    QCoreApplication application(argc, argv);
    const bool qtGermanPresent = QFileInfo::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath)
                                                   + QStringLiteral("/qtbase_de.qm"));
    // Only the German rows need Qt's file; the others expect the source text, which translate()
    // returns when it finds no entry.
    if (GetParam().translated && !qtGermanPresent)
        GTEST_SKIP() << "qtbase_de.qm is missing: install the package qt6-translations-l10n";

    quorvel::installTranslations(GetParam().locale);
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"),
              GetParam().translated ? QStringLiteral("Abbrechen") : QStringLiteral("Cancel"));
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"),
              GetParam().translated ? QStringLiteral("Suchen in:") : QStringLiteral("Look in:"));
}

// The Swiss row requires that the language decides and not the country; for French,
// installTranslations() has to return false and leave the texts English.
INSTANTIATE_TEST_SUITE_P(
    Locales, SystemLanguage,
    ::testing::Values(LocaleCase{"C", QLocale::c(), false},
                      LocaleCase{"EnglishUS", QLocale(QLocale::English, QLocale::UnitedStates), false},
                      LocaleCase{"EnglishUK", QLocale(QLocale::English, QLocale::UnitedKingdom), false},
                      LocaleCase{"German", QLocale(QLocale::German, QLocale::Germany), true},
                      LocaleCase{"GermanSwiss", QLocale(QLocale::German, QLocale::Switzerland), true},
                      LocaleCase{"FrenchStaysEnglish", QLocale(QLocale::French, QLocale::France), false}),
    localeName);

}  // namespace
