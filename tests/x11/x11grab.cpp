// x11-grab WINDOW X Y WIDTH HEIGHT [--settled]
//
// Writes, as PNG on standard output, what the X screen shows of the rectangle (X, Y, WIDTH,
// HEIGHT) of window WINDOW (a decimal X window id), read back from the server like any
// screenshot tool would. With --settled it first waits, for up to ten seconds, until the
// rectangle holds more than one colour and two reads 20 ms apart agree: a window that is mapped
// but not yet painted shows the black root beneath it, and a flush caught half-way would not
// match the next read. Exit code 0 on success, 1 when the grab failed or never settled, 2 on a
// usage error.
#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QThread>

namespace {

constexpr int settleLimitMs = 10000;
constexpr int settlePauseMs = 20;

bool holdsSeveralColours(const QImage &image)
{
    const QRgb first = image.pixel(0, 0);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != first)
                return true;
        }
    }
    return false;
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 6 && arguments.size() != 7)
        return 2;
    bool ok = true;
    const WId window = arguments.at(1).toULongLong(&ok);
    const int x = arguments.at(2).toInt(&ok);
    const int y = arguments.at(3).toInt(&ok);
    const int width = arguments.at(4).toInt(&ok);
    const int height = arguments.at(5).toInt(&ok);
    const bool settled = arguments.size() == 7 && arguments.at(6) == QLatin1String("--settled");
    if (!ok || width <= 0 || height <= 0 || (arguments.size() == 7 && !settled))
        return 2;

    QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return 1;
    auto grab = [&] {
        return screen->grabWindow(window, x, y, width, height).toImage().convertToFormat(
            QImage::Format_RGB32);
    };

    QImage image = grab();
    if (settled) {
        QElapsedTimer clock;
        clock.start();
        for (;;) {
            QThread::msleep(settlePauseMs);
            const QImage next = grab();
            if (!next.isNull() && next == image && holdsSeveralColours(next))
                break;
            if (clock.elapsed() > settleLimitMs)
                return 1;
            image = next;
        }
    }
    if (image.isNull() || image.size() != QSize(width, height))
        return 1;

    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        return 1;
    QFile out;
    if (!out.open(stdout, QIODevice::WriteOnly) || out.write(png) != png.size())
        return 1;
    out.flush();
    return 0;
}
