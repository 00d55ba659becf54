#include "Commands.h"

#include <QFile>
#include <QStringList>

int main(int argc, char* argv[])
{
    // Arguments are file names for the most part, so they are decoded the way
    // the file system encodes names.
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QFile::decodeName(argv[i]));
    return quorvel::tools::runTool(arguments);
}
