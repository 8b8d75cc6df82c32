// Start-up as main() runs it: the state the window is in when it is first shown, the record
// and restore of the buttons' form sheets, and the normal run's exit code.
#include "app/startup.h"
#include "window/demowindow.h"
#include "window/updater.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryFile>
#include <QTest>
#include <QTimer>
#include <QWindow>

namespace {

// Renders the icon at 64 x 64 and converts it to ARGB32, so that two icons can be compared pixel
// by pixel whatever image format each pixmap happens to come in.
QImage iconImage(const QIcon &icon)
{
    return icon.pixmap(64, 64).toImage().convertToFormat(QImage::Format_ARGB32);
}

} // namespace

// Most slots build a fresh DemoWindow and Updater and pass them to assembleLauncherWindow, so
// those cases share no window state.
class StartupTest : public QObject
{
    Q_OBJECT

private slots:
    // Compares each button of the assembled window with its namesake in a window that only had
    // setupUi, so the assembly may touch button sheets along the way but must leave each one
    // exactly as the form set it.
    void everyButtonEndsWithItsFormSheet()
    {
        // This window gets setupUi alone and supplies the form's own sheets to compare against.
        DemoWindow pristine;
        Updater pristineForm;
        pristineForm.setupUi(&pristine);

        DemoWindow window;
        Updater form;
        assembleLauncherWindow(window, form);
        const auto buttons = window.findChildren<QAbstractButton *>();
        // Eleven buttons are expected, so a button added to or removed from the form changes this
        // count.
        QCOMPARE(buttons.size(), 11);
        for (QAbstractButton *button : buttons) {
            auto *formButton = pristine.findChild<QAbstractButton *>(button->objectName());
            QVERIFY(formButton);
            // Stops a vacuous pass: each button must have a sheet in the form, since two empty
            // sheets would compare equal.
            QVERIFY(!formButton->styleSheet().isEmpty());
            QCOMPARE(button->styleSheet(), formButton->styleSheet());
        }
    }

    void windowStateBeforeTheFirstShow()
    {
        DemoWindow window;
        Updater form;
        assembleLauncherWindow(window, form);
        QCOMPARE(window.objectName(), QStringLiteral("Updater"));
        QVERIFY(form.rbtnResolution800->isChecked());
        QVERIFY(!form.rbtnResolution1024->isChecked());
        QCOMPARE(form.ctcNewsHeading->alignment(), Qt::AlignCenter);
        QCOMPARE(window.windowTitle(), QStringLiteral("RoriDerida - Interactive Design Demo"));
        // The form's 48-pixel portrait gave way to the medallion.
        QCOMPARE(iconImage(window.windowIcon()), iconImage(QIcon(QStringLiteral(":/theme/icon.png"))));
        // Shows the icon was really replaced, not merely that the medallion and the form's picture
        // look alike.
        QVERIFY(iconImage(window.windowIcon()) != iconImage(QIcon(QStringLiteral(":/data/Res/Icon.png"))));
        // The background lies beneath the form's widgets, which keep their raise order.
        const QObjectList children = form.centralWidget->children();
        // Children are listed bottom to top. The animated frame comes first, so it is painted
        // under everything, then the banner; label_2 stays last.
        QCOMPARE(children.size(), 33);
        QCOMPARE(children.first()->objectName(), QStringLiteral("quorinAnimatedFrame"));
        QCOMPARE(children.at(1), form.ctcBanner);
        QCOMPARE(children.last(), form.label_2);
        // Assembly leaves showing the window to its caller.
        QVERIFY(!window.isVisible());
    }

    // Each row gives the attribute set before assembly and the modality the assembly must then
    // choose.
    void windowModality_data()
    {
        QTest::addColumn<bool>("withoutActivation");
        QTest::addColumn<Qt::WindowModality>("modality");

        QTest::newRow("normal run") << false << Qt::ApplicationModal;
        // What the window's constructor does when a review is asked for.
        QTest::newRow("shown without activation") << true << Qt::NonModal;
    }

    void windowModality()
    {
        QFETCH(bool, withoutActivation);
        QFETCH(Qt::WindowModality, modality);

        DemoWindow window;
        // Set before assembly, because the modality and the focus flag checked below depend on it.
        window.setAttribute(Qt::WA_ShowWithoutActivating, withoutActivation);
        Updater form;
        assembleLauncherWindow(window, form);
        QCOMPARE(window.windowModality(), modality);
        QCOMPARE(window.windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus), withoutActivation);
        QVERIFY(window.windowFlags().testFlag(Qt::FramelessWindowHint));
        QCOMPARE(window.windowType(), Qt::Window);

        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // After a real show, the window becomes the application's modal window only in the
        // activating run.
        QCOMPARE(QGuiApplication::modalWindow() == window.windowHandle(), !withoutActivation);
    }

    void windowIconKeepsTheReviewsPicture()
    {
        DemoWindow window;
        Updater form;
        assembleLauncherWindow(window, form);
        const QIcon icon = window.windowIcon();
        // The picture the review saves as window-icon.png, taken the way it takes it.
        const QImage saved = icon.pixmap(QSize(64, 64), QIcon::Normal, QIcon::Off).toImage();
        const QImage medallion = QIcon(QStringLiteral(":/theme/icon.png")).pixmap(QSize(64, 64)).toImage();
        QCOMPARE(saved.size(), QSize(64, 64));
        QCOMPARE(saved.convertToFormat(QImage::Format_ARGB32), medallion.convertToFormat(QImage::Format_ARGB32));
        // An X window manager receives every size the icon lists, each at its full size.
        const QList<QSize> sizes = icon.availableSizes();
        QVERIFY(!sizes.isEmpty());
        // A size over 256 in either dimension fails, and the message names that size.
        for (const QSize &size : sizes)
            QVERIFY2(size.width() <= 256 && size.height() <= 256,
                     qPrintable(QStringLiteral("%1 x %2").arg(size.width()).arg(size.height())));
    }

    // Covers a button without a sheet, a hidden button, one nested under an inner widget and a
    // label, so the test shows which of these are recorded and which are restored.
    void restorePutsBackOnlyNonEmptySheets()
    {
        QWidget window;
        auto *styled = new QPushButton("styled", &window);
        styled->setStyleSheet("QPushButton{color:red;}");
        auto *plain = new QPushButton("plain", &window);
        auto *radio = new QRadioButton("radio", &window);
        radio->setStyleSheet("QRadioButton{color:blue;}");
        auto *hidden = new QPushButton("hidden", &window);
        hidden->setStyleSheet("QPushButton{color:green;}");
        hidden->hide();
        auto *nested = new QPushButton("nested", new QWidget(&window));
        nested->setStyleSheet("QPushButton{color:black;}");
        auto *label = new QLabel("label", &window);
        label->setStyleSheet("QLabel{color:gray;}");

        const FormStyleSheets recorded = recordFormStyleSheets(&window);
        // Five entries: every button under the window, hidden, nested and sheetless ones included,
        // while the label is left out.
        QCOMPARE(recorded.size(), 5);
        // The plain button is recorded, but with an empty sheet.
        QCOMPARE(recorded.value(plain), QString());

        const QString wired = QStringLiteral("QAbstractButton{color:white;}");
        for (QAbstractButton *button : {static_cast<QAbstractButton *>(styled), static_cast<QAbstractButton *>(plain),
                                        static_cast<QAbstractButton *>(radio), static_cast<QAbstractButton *>(hidden),
                                        static_cast<QAbstractButton *>(nested)})
            button->setStyleSheet(wired);
        restoreFormStyleSheets(recorded);

        QCOMPARE(styled->styleSheet(), QStringLiteral("QPushButton{color:red;}"));
        // An empty recorded sheet is skipped on restore, so the plain button keeps the wired sheet
        // instead of being cleared.
        QCOMPARE(plain->styleSheet(), wired);
        QCOMPARE(radio->styleSheet(), QStringLiteral("QRadioButton{color:blue;}"));
        QCOMPARE(hidden->styleSheet(), QStringLiteral("QPushButton{color:green;}"));
        QCOMPARE(nested->styleSheet(), QStringLiteral("QPushButton{color:black;}"));
    }

    void unreadableFontsLeaveTheWindowWorking()
    {
        // Neither font of the collection is registered in this process; a missing resource and
        // a file that is no font are ignored.
        QTemporaryFile junk;
        QVERIFY(junk.open());
        junk.write("not a font at all");
        junk.close();
        // Both paths must fail quietly; assembly then goes ahead with only the fonts the system
        // already has.
        registerApplicationFonts({QStringLiteral(":/data/Res/UI_QUENDRAL/missing.ttf"), junk.fileName()});

        DemoWindow window;
        Updater form;
        assembleLauncherWindow(window, form);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        for (QAbstractButton *button : {static_cast<QAbstractButton *>(form.btnStartGame),
                                        static_cast<QAbstractButton *>(form.rbtnResolution800)}) {
            QVERIFY(button->isVisible());
            // A positive advance shows that each button still lays out its text with a fallback
            // font.
            QVERIFY(button->fontMetrics().horizontalAdvance(button->text()) > 0);
        }
    }

    void normalRunEndsWithZeroOnceTheWindowCloses()
    {
        // This test runs without any switch, so the mode is the event loop.
        DemoWindow window;
        Updater form;
        assembleLauncherWindow(window, form);
        window.show();
        // Delivers the pending show events before the close is scheduled.
        QCoreApplication::processEvents();
        // This close 300 ms later is what lets runSelectedMode return; the test then expects it to
        // return 0 and the window to be hidden.
        QTimer::singleShot(300, &window, &QWidget::close);
        QCOMPARE(runSelectedMode(*qApp, window), 0);
        QVERIFY(!window.isVisible());
    }
};

// Creates the application object that the widgets and the qApp passed to runSelectedMode need.
QTEST_MAIN(StartupTest)
#include "test_startup.moc"
