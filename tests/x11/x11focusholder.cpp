// x11-focus-holder TITLE
//
// Shows a small window titled TITLE in the screen's bottom right corner, asks for the keyboard
// focus for it and runs until it is ended: the program a user is typing into while a review
// runs beside it. Exit code 2 on a usage error.
#include <QGuiApplication>
#include <QRasterWindow>

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 2)
        return 2;

    QRasterWindow window;
    window.setTitle(arguments.at(1));
    window.setGeometry(1040, 860, 200, 120);
    window.show();
    // Without a window manager this sets the focus itself; with one it asks the manager.
    window.requestActivate();
    return app.exec();
}
