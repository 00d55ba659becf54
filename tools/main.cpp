#include "Commands.h"
#include "resources/Translations.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>

int main(int argc, char* argv[])
{
    // The application holds the translator: messages and usage speak the
    // system's language, while JSON, reports and files written stay as they are.
    QCoreApplication application(argc, argv);
    quorvel::installTranslations();
    // Arguments are file names for the most part, so they are decoded the way
    // the file system encodes names.
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QFile::decodeName(argv[i]));
    return quorvel::tools::runTool(arguments);
}
