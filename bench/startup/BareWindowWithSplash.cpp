// The floor of the start-up measure for a program that, like this one, must
// show a splash screen before its main window: a small splash window of the
// program's splash size is shown first, then a Qt main window of the size the
// program's window has on its first run, and nothing else. Every program that
// starts this way pays for a second window, its mapping and its painting.

#include <QApplication>
#include <QMainWindow>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QWidget splash(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    splash.setFixedSize(250, 160);
    splash.show();
    QMainWindow window;
    window.resize(1008, 682);
    window.show();
    return application.exec();
}
