#include "ui/ApplicationTitle.h"
#include "ui/fMain.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    quorvel::ui::setApplicationTitle();
    {
        TQVLMainForm window;  // runs FormCreate, which may ask to quit
        if (window.startupSucceeded()) {
            window.show();
            application.exec();
        }
    }
    return 0;  // in every outcome, failed start-ups included
}
