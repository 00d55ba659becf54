#include "Commands.h"
#include "OutputFile.h"
#include "resources/Translations.h"
#include "xml/FileName.h"

#include <QCoreApplication>
#include <QStringList>

#include <csignal>

int main(int argc, char* argv[])
{
    quorvel::tools::reserveStandardDescriptors();
    // A reader that goes away makes a write fail with EPIPE, which is said
    // like any other failure to write, instead of ending the tool silently.
    std::signal(SIGPIPE, SIG_IGN);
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
