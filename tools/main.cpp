#include "Commands.h"
#include "resources/Translations.h"
#include "xml/FileName.h"

#include <QCoreApplication>
#include <QStringList>

int main(int argc, char* argv[])
{
    // The application holds the translator: messages and usage speak the
    // system's language, while JSON, reports and files written stay as they are.
    QCoreApplication application(argc, argv);
    quorvel::installTranslations();
    // Arguments are file names for the most part: decoded so that a name that
    // is not valid UTF-8 still reaches the system as the same bytes.
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(quorvel::xml::fileNameFromBytes(argv[i]));
    return quorvel::tools::runTool(arguments);
}
