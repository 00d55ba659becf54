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

QLocale messagesLocale()
{
    QString messages;
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (messages = qEnvironmentVariable(variable); !messages.isEmpty())
            break;
    // "C.UTF-8" and "POSIX@modifier" are the C locale too.
    const QString name = messages.section(u'.', 0, 0).section(u'@', 0, 0);
    if (name.isEmpty() || name == u"C" || name == u"POSIX")
        return QLocale::c();
    return QLocale::system();
}

bool installTranslations(const QLocale& locale)
{
    // The locale's languages in the user's order of preference; English, the
    // texts' own, ends the search, so that "en:de" stays English.
    for (const QString& language : locale.uiLanguages()) {
        const QLocale preferred(language);
        if (preferred.language() == QLocale::English || preferred.language() == QLocale::C)
            return false;
        if (installTranslator(preferred, QStringLiteral("quorvel"),
                              QString::fromLatin1(kTranslationsFolder))) {
            // Qt's file dialogs and standard buttons speak the same language as
            // the program; only when the program has that language, so a window
            // never mixes two languages other than English.
            installTranslator(preferred, QStringLiteral("qtbase"),
                              QLibraryInfo::path(QLibraryInfo::TranslationsPath));
            return true;
        }
    }
    return false;
}

}  // namespace quorvel
