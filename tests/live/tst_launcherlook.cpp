// What the launcher shows, judged from grabs of the window: the colours of the controls'
// faces, borders, texts and indicators, against the artwork that shows through where a
// control is see-through. The artwork is grabbed a moment after the window, so it is only
// compared where the embers and wisps never reach; every control looked at lies there.
#include "app/startup.h"
#include "background/quorinanimatedframe.h"
#include "window/controlwiring.h"
#include "window/demowindow.h"
#include "window/updater.h"

#include <QAbstractButton>
#include <QProgressBar>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QTimer>
#include <QVariant>

#include <memory>

namespace {

// Which style sheets a launcher is built with.
enum class Sheets {
    Form,       // as start-up leaves it: every button shows the sheet the form gave it
    WiringOnly, // every button's form sheet emptied first, so the wiring's own sheets show
};

// A launcher shown offscreen with the scripted update frozen halfway, grabbed once with its
// controls and once as the bare background beneath them.
struct LauncherLook
{
    explicit LauncherLook(Sheets sheets)
    {
        if (sheets == Sheets::Form) {
            assembleLauncherWindow(window, form);
        } else {
            // Start-up's own stages, with the form's button sheets taken away before the
            // record, so that the restore puts none back.
            form.setupUi(&window);
            installAnimatedBackground(form.centralWidget);
            const auto buttons = window.findChildren<QAbstractButton *>();
            for (QAbstractButton *button : buttons)
                button->setStyleSheet(QString());
            const FormStyleSheets recorded = recordFormStyleSheets(&window);
            wireDemoControls(&window, &form, accentColor);
            restoreFormStyleSheets(recorded);
            form.rbtnResolution800->setChecked(true);
            form.ctcNewsHeading->setAlignment(Qt::AlignCenter);
        }
        const auto timers = window.findChildren<QTimer *>();
        for (QTimer *timer : timers) {
            if (timer->property("morvikDemoProgress").toBool())
                timer->stop();
        }
        // Half full: each bar shows both its chunk and its trough.
        form.downloadProgress_Total->setValue(50);
        form.downloadProgress_Current->setValue(50);
        // Clear of the pointer, so that no control shows its hover look.
        window.move(QCursor::pos() + QPoint(1, 1));
    }

    // Grabs both pictures; false when the window never came up.
    bool showAndGrab()
    {
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            return false;
        QWidget *background = window.findChild<QWidget *>(QStringLiteral("quorinAnimatedFrame"));
        if (!background || background->mapTo(&window, QPoint()) != QPoint())
            return false;
        look = window.grab().toImage().convertToFormat(QImage::Format_ARGB32);
        artwork = background->grab().toImage().convertToFormat(QImage::Format_ARGB32);
        return look.size() == artwork.size();
    }

    DemoWindow window;
    Updater form;
    QImage look;
    QImage artwork;
};

// Where embers and wisps can differ between two moments, in window pixels: embers sway around
// x 475 to 846 and climb from y 427 to 62 with radii up to 10, the wisps rise inside that.
const QRect overlayReach(455, 51, 412, 387);

// What a probe looks at in a widget.
enum class Part {
    Pixel,         // one pixel, at a point in the widget
    SeeThrough,    // one pixel that must be the artwork's, at a point in the widget
    Text,          // the solid cores of the glyphs, anywhere in the widget
    ThinText,      // glyphs so thin that at best a pixel or two shows the colour itself
    IndicatorFill, // the centre of a radio button's indicator
    IndicatorRim,  // the middles of the four sides of a radio button's indicator
};

QString colourName(QRgb rgb)
{
    return QColor(rgb).name();
}

// The largest difference of one colour channel; alpha is left out, the grab's alpha only says
// how opaque the artwork beneath is.
int colourDistance(QRgb shown, const QColor &expected)
{
    return qMax(qAbs(qRed(shown) - expected.red()),
                qMax(qAbs(qGreen(shown) - expected.green()), qAbs(qBlue(shown) - expected.blue())));
}

QRect indicatorRect(QRadioButton *button)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.state |= button->isChecked() ? QStyle::State_On : QStyle::State_Off;
    return button->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, button);
}

// Where in the window a probe looks; empty when the part makes no sense for the widget.
QVector<QPoint> probePoints(QWidget *widget, Part part, const QPoint &at)
{
    QVector<QPoint> points;
    const QPoint origin = widget->mapTo(widget->window(), QPoint());
    auto *radio = qobject_cast<QRadioButton *>(widget);
    switch (part) {
    case Part::Pixel:
    case Part::SeeThrough:
        points << origin + at;
        break;
    case Part::Text:
    case Part::ThinText:
        for (int y = 0; y < widget->height(); ++y)
            for (int x = 0; x < widget->width(); ++x)
                points << origin + QPoint(x, y);
        break;
    case Part::IndicatorFill:
        if (radio)
            points << origin + indicatorRect(radio).center();
        break;
    case Part::IndicatorRim:
        if (radio) {
            const QRect r = indicatorRect(radio);
            points << origin + QPoint(r.center().x(), r.top())
                   << origin + QPoint(r.right(), r.center().y())
                   << origin + QPoint(r.center().x(), r.bottom())
                   << origin + QPoint(r.left(), r.center().y());
        }
        break;
    }
    return points;
}

} // namespace

Q_DECLARE_METATYPE(Part)

class LauncherLookTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void formSheetsShow_data();
    void formSheetsShow();
    void barsShowChunkOverSeeThroughTrough_data();
    void barsShowChunkOverSeeThroughTrough();
    void wiringSheetsShowWhereFormHasNone_data();
    void wiringSheetsShowWhereFormHasNone();

private:
    static void addProbeColumns();
    static void checkProbe(const LauncherLook &launcher);

    std::unique_ptr<LauncherLook> formLook;
    std::unique_ptr<LauncherLook> wiringLook;
};

void LauncherLookTest::initTestCase()
{
    registerApplicationFonts(embeddedFontPaths());
    formLook = std::make_unique<LauncherLook>(Sheets::Form);
    QVERIFY(formLook->showAndGrab());
    wiringLook = std::make_unique<LauncherLook>(Sheets::WiringOnly);
    QVERIFY(wiringLook->showAndGrab());
}

void LauncherLookTest::addProbeColumns()
{
    QTest::addColumn<QString>("widget");
    QTest::addColumn<Part>("part");
    QTest::addColumn<QPoint>("at");       // in the widget; Pixel and SeeThrough only
    QTest::addColumn<QColor>("expected"); // not for SeeThrough
    QTest::addColumn<int>("tolerance");   // per channel
}

void LauncherLookTest::checkProbe(const LauncherLook &launcher)
{
    QFETCH(QString, widget);
    QFETCH(Part, part);
    QFETCH(QPoint, at);
    QFETCH(QColor, expected);
    QFETCH(int, tolerance);

    auto *shownWidget = launcher.window.findChild<QWidget *>(widget);
    QVERIFY2(shownWidget && shownWidget->isVisible(), qPrintable(widget + QStringLiteral(" is not shown")));
    const QRect area(shownWidget->mapTo(shownWidget->window(), QPoint()), shownWidget->size());
    QVERIFY2(!area.intersects(overlayReach),
             qPrintable(widget + QStringLiteral(" lies where the embers drift: its artwork changes")));
    const QVector<QPoint> points = probePoints(shownWidget, part, at);
    QVERIFY2(!points.isEmpty(), qPrintable(widget + QStringLiteral(" has no such part")));
    const QString what = QString::fromLatin1(QTest::currentDataTag());

    if (part == Part::Text || part == Part::ThinText) {
        int drawn = 0;
        int matching = 0;
        int nearest = 256;
        QRgb nearestColour = 0;
        for (const QPoint &p : points) {
            const QRgb shown = launcher.look.pixel(p);
            if (shown == launcher.artwork.pixel(p))
                continue;
            ++drawn;
            const int distance = colourDistance(shown, expected);
            if (distance <= tolerance)
                ++matching;
            if (distance < nearest) {
                nearest = distance;
                nearestColour = shown;
            }
        }
        QVERIFY2(drawn > 0,
                 qPrintable(QStringLiteral("%1: nothing drawn over the artwork, expected text in %2")
                                .arg(what, expected.name())));
        // Antialiased text blends with what lies beneath, so a pixel or two of a wrong colour
        // can come near the expected one by chance; whole glyph cores cannot.
        const int cores = part == Part::Text ? 10 : 1;
        QVERIFY2(matching >= cores,
                 qPrintable(QStringLiteral("%1: expected %2 on at least %3 pixels (tolerance %4), found %5; "
                                           "the nearest of its %6 drawn pixels is %7")
                                .arg(what, expected.name()).arg(cores).arg(tolerance).arg(matching)
                                .arg(drawn).arg(colourName(nearestColour))));
        return;
    }

    for (const QPoint &p : points) {
        const QRgb shown = launcher.look.pixel(p);
        const QPoint inWidget = shownWidget->mapFrom(shownWidget->window(), p);
        if (part == Part::SeeThrough) {
            const QRgb beneath = launcher.artwork.pixel(p);
            QVERIFY2(shown == beneath,
                     qPrintable(QStringLiteral("%1 at (%2, %3): shows %4 where the artwork beneath is %5")
                                    .arg(what).arg(inWidget.x()).arg(inWidget.y())
                                    .arg(colourName(shown), colourName(beneath))));
            continue;
        }
        QVERIFY2(colourDistance(shown, expected) <= tolerance,
                 qPrintable(QStringLiteral("%1 at (%2, %3): shows %4, expected %5 (tolerance %6)")
                                .arg(what).arg(inWidget.x()).arg(inWidget.y())
                                .arg(colourName(shown), expected.name()).arg(tolerance)));
    }
}

void LauncherLookTest::formSheetsShow_data()
{
    addProbeColumns();
    const QPoint none;

    for (const char *name : {"btnExit", "btnHide"}) {
        const QString widget = QString::fromLatin1(name);
        QTest::addRow("%s face", name) << widget << Part::Pixel << QPoint(4, 4) << QColor("#19383f") << 0;
        QTest::addRow("%s border", name) << widget << Part::Pixel << QPoint(0, 14) << QColor("#8f7950") << 0;
    }
    QTest::newRow("btnExit text") << "btnExit" << Part::ThinText << none << QColor("#eed5a2") << 0;
    // The minus sign is a single row of pixels, none of them wholly covered: they hold a little
    // of the face.
    QTest::newRow("btnHide text") << "btnHide" << Part::ThinText << none << QColor("#eed5a2") << 10;
    const QString start = QStringLiteral("btnStartGame");
    QTest::newRow("btnStartGame face") << start << Part::SeeThrough << QPoint(6, 6) << QColor() << 0;
    QTest::newRow("btnStartGame text") << start << Part::Text << none << QColor("#623607") << 0;
    for (const char *name : {"btnStartStop", "btnBatAuto", "btnOpenConfigDlg", "btnOpenAutoPK"}) {
        const QString widget = QString::fromLatin1(name);
        QTest::addRow("%s face", name) << widget << Part::SeeThrough << QPoint(6, 6) << QColor() << 0;
        QTest::addRow("%s text", name) << widget << Part::Text << none << QColor("#fff1c0") << 0;
    }
    for (const char *name : {"lblUpdateMsg1", "lblUpdateMsg2"}) {
        const QString widget = QString::fromLatin1(name);
        // Far right, clear of the text.
        QTest::addRow("%s background", name) << widget << Part::SeeThrough << QPoint(425, 8) << QColor() << 0;
        QTest::addRow("%s text", name) << widget << Part::Text << none << QColor("#fff1ce") << 0;
    }
    QTest::newRow("rbtnResolution1024 indicator, unchecked")
        << "rbtnResolution1024" << Part::IndicatorFill << none << QColor("#143b2d") << 0;
    QTest::newRow("rbtnResolution800 indicator, checked")
        << "rbtnResolution800" << Part::IndicatorFill << none << QColor("#9dea58") << 0;
    for (const char *name : {"rbtnResolution1024", "rbtnResolution800"}) {
        const QString widget = QString::fromLatin1(name);
        QTest::addRow("%s indicator rim", name)
            << widget << Part::IndicatorRim << none << QColor("#dabd70") << 0;
        QTest::addRow("%s text", name) << widget << Part::Text << none << QColor("#fff1bd") << 0;
    }
    QTest::newRow("ctcNewsHeading text") << "ctcNewsHeading" << Part::Text << none << QColor("#ffe8ac") << 0;
}

// Every visible control with the sheet the form gave it.
void LauncherLookTest::formSheetsShow()
{
    checkProbe(*formLook);
}

void LauncherLookTest::barsShowChunkOverSeeThroughTrough_data()
{
    QTest::addColumn<QString>("bar");
    QTest::newRow("downloadProgress_Current") << QStringLiteral("downloadProgress_Current");
    QTest::newRow("downloadProgress_Total") << QStringLiteral("downloadProgress_Total");
}

// Half full, the left half of a bar is its chunk and the right half the artwork; the "%p%"
// text, drawn at the left, must not show on either. The few columns around each end of the
// chunk are left out: its rounded corners blend into the artwork there.
void LauncherLookTest::barsShowChunkOverSeeThroughTrough()
{
    QFETCH(QString, bar);
    const QColor chunk("#a6ed4e");
    constexpr int corner = 4;

    auto *progress = formLook->window.findChild<QProgressBar *>(bar);
    QVERIFY(progress && progress->isVisible());
    QCOMPARE(progress->value(), 50);
    const QPoint origin = progress->mapTo(&formLook->window, QPoint());
    QVERIFY(!QRect(origin, progress->size()).intersects(overlayReach));
    const int half = progress->width() / 2;
    for (int y = 0; y < progress->height(); ++y) {
        for (int x = 0; x < progress->width(); ++x) {
            const QRgb shown = formLook->look.pixel(origin + QPoint(x, y));
            if (x >= corner && x < half - corner) {
                QVERIFY2(colourDistance(shown, chunk) == 0,
                         qPrintable(QStringLiteral("%1 chunk at (%2, %3): shows %4, expected %5")
                                        .arg(bar).arg(x).arg(y).arg(colourName(shown), chunk.name())));
            } else if (x >= half + corner) {
                const QRgb beneath = formLook->artwork.pixel(origin + QPoint(x, y));
                QVERIFY2(shown == beneath,
                         qPrintable(QStringLiteral("%1 trough at (%2, %3): shows %4 where the artwork "
                                                   "beneath is %5")
                                        .arg(bar).arg(x).arg(y).arg(colourName(shown), colourName(beneath))));
            }
        }
    }
}

void LauncherLookTest::wiringSheetsShowWhereFormHasNone_data()
{
    addProbeColumns();
    const QPoint none;

    // A vertical gradient over the face inside the 1 px border, 58 rows: the rows next to the
    // border lie a row's step (up to 3 per channel) from the outer stops.
    const QString gold = QStringLiteral("btnStartGame");
    QTest::newRow("btnStartGame face, top") << gold << Part::Pixel << QPoint(6, 1) << QColor("#f5d88e") << 3;
    QTest::newRow("btnStartGame face, middle")
        << gold << Part::Pixel << QPoint(6, 28) << QColor("#d7a74f") << 1;
    QTest::newRow("btnStartGame face, bottom")
        << gold << Part::Pixel << QPoint(6, 58) << QColor("#9e6c25") << 3;
    QTest::newRow("btnStartGame border") << gold << Part::Pixel << QPoint(0, 30) << QColor("#f1d393") << 0;
    QTest::newRow("btnStartGame text") << gold << Part::Text << none << QColor("#24180d") << 0;
    for (const char *name : {"btnStartStop", "btnExit"}) {
        const QString widget = QString::fromLatin1(name);
        QTest::addRow("%s face", name) << widget << Part::Pixel << QPoint(4, 4) << QColor("#182323") << 0;
        QTest::addRow("%s border", name) << widget << Part::Pixel << QPoint(0, 14) << QColor("#9e8252") << 0;
    }
    QTest::newRow("btnStartStop text") << "btnStartStop" << Part::Text << none << QColor("#f4dfb3") << 0;
    // The thin strokes of the 11 px cross cover no pixel wholly.
    QTest::newRow("btnExit text") << "btnExit" << Part::ThinText << none << QColor("#f4dfb3") << 2;
    QTest::newRow("rbtnResolution1024 indicator, unchecked")
        << "rbtnResolution1024" << Part::IndicatorFill << none << QColor("#142020") << 0;
    // The accent colour that start-up hands to the wiring.
    QTest::newRow("rbtnResolution800 indicator, checked")
        << "rbtnResolution800" << Part::IndicatorFill << none << QColor("#e6bd68") << 0;
    for (const char *name : {"rbtnResolution1024", "rbtnResolution800"}) {
        const QString widget = QString::fromLatin1(name);
        QTest::addRow("%s indicator rim", name)
            << widget << Part::IndicatorRim << none << QColor("#a88b52") << 0;
        QTest::addRow("%s text", name) << widget << Part::Text << none << QColor("#e0d4b8") << 0;
    }
}

// The wiring's own sheets, on a form that left every button without one.
void LauncherLookTest::wiringSheetsShowWhereFormHasNone()
{
    checkProbe(*wiringLook);
}

QTEST_MAIN(LauncherLookTest)
#include "tst_launcherlook.moc"
