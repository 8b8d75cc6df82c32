#include "review/capturemodes.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QString>
#include <QTimer>
#include <QWidget>

namespace {

constexpr int animationCheckDelayMs = 1200;

constexpr int backgroundMoved = 0;
constexpr int noBackground = 2;
constexpr int backgroundStill = 3;

constexpr int snapshotSaved = 0;
constexpr int snapshotNotSaved = 1;

} // namespace

int runAnimationCheck(QApplication &app, QWidget *window)
{
    QWidget *background = window->findChild<QWidget *>(QStringLiteral("quorinAnimatedFrame"),
                                                       Qt::FindChildrenRecursively);
    if (!background)
        return noBackground;

    // The background's overlay moves with elapsed time and repaints every 40 ms, so two
    // captures 1200 ms apart differ unless it is not animating.
    const QImage first = background->grab().toImage();
    QTimer::singleShot(animationCheckDelayMs, Qt::PreciseTimer, &app, [background, first] {
        const QImage second = background->grab().toImage();
        first.save(QStringLiteral("animation_0.png"));
        second.save(QStringLiteral("animation_1.png"));
        QCoreApplication::exit(first == second ? backgroundStill : backgroundMoved);
    });
    return app.exec();
}

int runSnapshot(QWidget *window)
{
    // The lowest free number, so a gap left by a deleted file is filled before the end.
    QString name;
    for (int n = 1;; ++n) {
        name = QStringLiteral("VELMORA_demo_ver_%1.png").arg(n);
        if (!QFile::exists(name))
            break;
    }
    return window->grab().save(name) ? snapshotSaved : snapshotNotSaved;
}
