#include "ui/ApplicationTitle.h"
#include "ui/fMain.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    quorvel::ui::setApplicationTitle();
    {
        TQVLMainForm window;
        // A start-up that found no catalogue to use has told the user why.
        if (window.FormCreate() == quorvel::editing::StartupResult::Ready) {
            window.show();
            application.exec();
        }
    }
    return 0;  // in every outcome, failed start-ups included
}
