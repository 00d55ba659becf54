#include "fMain.h"

#include "Strings.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(quorvel::text(quorvel::Str::AppTitle));
    QApplication::setApplicationDisplayName(quorvel::text(quorvel::Str::AppTitle));
    {
        TQVLMainForm window;  // runs FormCreate, which may ask to quit
        if (window.startupSucceeded()) {
            window.show();
            application.exec();
        }
    }
    return 0;  // in every outcome, failed start-ups included
}
