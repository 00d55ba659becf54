#include "resources/Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace quorvel {

namespace {

/// Loads \a name for \a locale from \a folder into a translator the
/// application owns, and installs it; nothing is installed when the folder
/// has no file for any of the locale's languages.
bool installTranslator(const QLocale& locale, const QString& name, const QString& folder)
{
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(locale, name, QStringLiteral("_"), folder)
        && QCoreApplication::installTranslator(translator))
        return true;
    delete translator;
    return false;
}

}  // namespace

bool installTranslations(const QLocale& locale)
{
    const bool installed =
        installTranslator(locale, QStringLiteral("quorvel"), QString::fromLatin1(kTranslationsFolder));
    // Qt's file dialogs and standard buttons speak the same language as the
    // program; only when the program has that language, so a window never
    // mixes two languages other than English.
    if (installed)
        installTranslator(locale, QStringLiteral("qtbase"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    return installed;
}

}  // namespace quorvel
