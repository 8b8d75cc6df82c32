// The window icon of the real launcher as an X window manager receives it: the _NET_WM_ICON
// property of the window, read back from the server.
#include "eventually.h"
#include "xsession.h"

#include <QIcon>
#include <QtTest>

namespace {

struct IconEntry
{
    QSize size;
    QVector<quint32> argb; // rows from the top, one 0xAARRGGBB value a pixel
};

// The whole property: xprop reads only the first part of a long one unless told otherwise.
QList<IconEntry> netWmIcon(const XServer &x, qulonglong window)
{
    const QByteArray printed = x.run(QStringLiteral("xprop"),
                                     {"-id", QString::number(window), "-len", "100000000", "-notype",
                                      "-f", "_NET_WM_ICON", "32c", "_NET_WM_ICON"});
    const int equals = printed.indexOf('=');
    if (equals < 0)
        return {};
    QVector<quint32> values;
    for (const QByteArray &item : printed.mid(equals + 1).split(',')) {
        bool ok = false;
        const quint32 value = item.trimmed().toUInt(&ok);
        if (!ok)
            return {};
        values.append(value);
    }
    QList<IconEntry> entries;
    for (int at = 0; at + 2 <= values.size();) {
        const int width = int(values.at(at));
        const int height = int(values.at(at + 1));
        at += 2;
        if (width <= 0 || height <= 0 || at + width * height > values.size())
            return {};
        entries.append({QSize(width, height), values.mid(at, width * height)});
        at += width * height;
    }
    return entries;
}

QVector<quint32> argbOf(const QImage &image)
{
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    QVector<quint32> pixels;
    for (int y = 0; y < argb.height(); ++y) {
        const auto *line = reinterpret_cast<const quint32 *>(argb.constScanLine(y));
        pixels.append(QVector<quint32>(line, line + argb.width()));
    }
    return pixels;
}

} // namespace

class TestX11WindowIcon : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void windowManagerReceivesTheMedallion();

private:
    XServer x;
};

void TestX11WindowIcon::initTestCase()
{
    QString error;
    QVERIFY2(x.start(&error), qPrintable(error));
}

void TestX11WindowIcon::windowManagerReceivesTheMedallion()
{
    LauncherOnX launcher(x);
    QVERIFY(launcher.start({}));
    const qulonglong window = launcher.waitForMainWindow();
    QVERIFY2(window, "the launcher's window never appeared");

    QList<IconEntry> entries;
    QTRY_VERIFY_WITH_TIMEOUT(!(entries = netWmIcon(x, window)).isEmpty(), eventually);
    QStringList sizes;
    for (const IconEntry &entry : entries)
        sizes.append(QStringLiteral("%1x%2").arg(entry.size.width()).arg(entry.size.height()));
    qInfo("_NET_WM_ICON holds %s", qPrintable(sizes.join(QStringLiteral(", "))));

    // Window managers draw icons from 16 to some 256 pixels and pick the nearest entry; one
    // entry far larger than that is megabytes that every reader must fetch and scale down.
    for (const int side : {16, 32, 48, 64}) {
        QVERIFY2(sizes.contains(QStringLiteral("%1x%1").arg(side)),
                 qPrintable(QStringLiteral("no %1-pixel icon").arg(side)));
    }
    const QIcon medallion(QStringLiteral(":/theme/icon.png"));
    for (const IconEntry &entry : entries) {
        QVERIFY2(entry.size.width() <= 256 && entry.size.height() <= 256,
                 qPrintable(QStringLiteral("an icon of %1 by %2 pixels")
                                .arg(entry.size.width()).arg(entry.size.height())));
        // The medallion, not the form's portrait: as Qt draws the medallion at that size.
        QVERIFY2(entry.argb == argbOf(medallion.pixmap(entry.size).toImage()),
                 qPrintable(QStringLiteral("the %1-pixel icon is not the medallion").arg(entry.size.width())));
    }
    QVERIFY(launcher.isRunning());
}

QTEST_MAIN(TestX11WindowIcon)
#include "test_x11_windowicon.moc"
