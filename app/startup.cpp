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
#include <QPixmap>

namespace {

// The sizes window managers, task bars and switchers draw a window icon at.
constexpr int windowIconSides[] = {16, 24, 32, 48, 64, 128, 256};

// The medallion is a single 1254-pixel picture. Qt's X11 backend hands the window manager every
// size an icon lists, so as it is the medallion arrives as one 6 MB _NET_WM_ICON entry that
// every reader must fetch whole and scale down, and that tools reading a bounded part of the
// property (xprop by default) do not see at all. Each size is scaled from the picture the way
// Qt's icon engine scales on request, so a pixmap of one of these sizes, the review's
// 64-pixel one among them, is the same picture as before.
QIcon medallionIcon()
{
    const QPixmap medallion(QStringLiteral(":/theme/icon.png"));
    QIcon icon;
    for (const int side : windowIconSides)
        icon.addPixmap(medallion.scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    return icon;
}

} // namespace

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
    window.setWindowIcon(medallionIcon());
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
