#include "editing/Startup.h"
#include "resources/Translations.h"
#include "ui/ApplicationIcon.h"
#include "ui/ApplicationTitle.h"
#include "ui/fMain.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    // The system's language (LANG, LC_ALL, LC_MESSAGES) chooses; English needs no translator.
    quorvel::installTranslations();
    // Names the settings where the window's place is kept between runs.
    QCoreApplication::setOrganizationName(QStringLiteral("Quorvel"));
    quorvel::ui::setApplicationTitle();
    quorvel::ui::setApplicationIcon();
    {
        TQVLMainForm window;
        // A start-up that found no catalogue to use has told the user why.
        if (window.FormCreate() == quorvel::editing::StartupResult::Ready) {
            window.show();
            // A survey given to the program (by the desktop, for instance)
            // opens once the window is up, as if chosen with Open. The
            // application has taken its own options out of argv by now.
            const QStringList arguments = quorvel::editing::programArguments(argc, argv);
            if (const std::optional<QString> survey =
                    quorvel::editing::surveyArgument(arguments, quorvel::editing::workingFolder()))
                QTimer::singleShot(0, &window, [&window, path = *survey] { window.openSurveyFile(path); });
            application.exec();
        }
    }
    return 0;  // in every outcome, failed start-ups included
}
