// The baseline of the start-up measure: a Qt main window of the size the
// program's window has on its first run, shown, and nothing else.

#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QMainWindow window;
    window.resize(1008, 682);
    window.show();
    return application.exec();
}
