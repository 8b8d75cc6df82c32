/*
 * Sets up the application and its fonts, assembles and shows the launcher, then hands control to
 * the mode that the command line selects.
 */
#include "app/startup.h"
#include "window/demowindow.h"
#include "window/updater.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    registerApplicationFonts(embeddedFontPaths());
    DemoWindow window;
    Updater form;
    assembleLauncherWindow(window, form);
    window.show();
    // Pending events from the first show are handled before the selected mode starts.
    QCoreApplication::processEvents();
    const int result = runSelectedMode(app, window);
    return result;
}
