#include "app/startup.h"

#include "background/quorinanimatedframe.h"
#include "review/capturemodes.h"
#include "window/controlwiring.h"
#include "window/demowindow.h"
#include "window/updater.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontDatabase>
#include <QIcon>

QStringList embeddedFontPaths()
{
    return {QStringLiteral(":/data/Res/UI_QUENDRAL/TAHOMABD.TTF"),
            QStringLiteral(":/data/Res/UI_QUENDRAL/FzTitleGameV2.ttf")};
}

void registerApplicationFonts(const QStringList &resourcePaths)
{
    for (const QString &path : resourcePaths)
        QFontDatabase::addApplicationFont(path);
}

FormStyleSheets recordFormStyleSheets(QWidget *window)
{
    FormStyleSheets sheets;
    const auto buttons = window->findChildren<QAbstractButton *>(QString(), Qt::FindChildrenRecursively);
    for (QAbstractButton *button : buttons)
        sheets.insert(button, button->styleSheet());
    return sheets;
}

void restoreFormStyleSheets(const FormStyleSheets &formStyleSheets)
{
    for (auto it = formStyleSheets.cbegin(); it != formStyleSheets.cend(); ++it) {
        if (!it.value().isEmpty())
            it.key()->setStyleSheet(it.value());
    }
}

void assembleLauncherWindow(DemoWindow &window, Ui::Updater &form)
{
    form.setupUi(&window);
    // The form makes the window application-modal, and Qt's X11 backend activates the modal
    // window whenever it shows it, the attribute notwithstanding; a window manager, for its
    // part, gives the focus to every new window that does not decline it. A window asked to
    // show without activation gives up the one and declines the other.
    if (window.testAttribute(Qt::WA_ShowWithoutActivating)) {
        window.setWindowModality(Qt::NonModal);
        window.setWindowFlag(Qt::WindowDoesNotAcceptFocus);
    }
    installAnimatedBackground(form.centralWidget);
    // The form's sheets are the designed look; the wiring's own sheets only fill in for a
    // button the form left without one.
    const FormStyleSheets formStyleSheets = recordFormStyleSheets(&window);
    wireDemoControls(&window, &form, accentColor);
    restoreFormStyleSheets(formStyleSheets);
    form.rbtnResolution800->setChecked(true);
    form.ctcNewsHeading->setAlignment(Qt::AlignCenter);
    window.setWindowIcon(QIcon(QStringLiteral(":/theme/icon.png")));
}

int runSelectedMode(QApplication &app, DemoWindow &window)
{
    // Whole, case-sensitive arguments; the animation check wins over the snapshot.
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.contains(QStringLiteral("--animation-check"), Qt::CaseSensitive))
        return runAnimationCheck(app, &window);
    if (!arguments.contains(QStringLiteral("--snapshot"), Qt::CaseSensitive))
        return app.exec();
    return runSnapshot(&window);
}
