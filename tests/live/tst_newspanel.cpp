// The news panel and the demonstration messages: the built-in page, what a click on one of its
// links does in the assembled launcher, and where a message appears and for how long.
#include "eventually.h"
#include "live/tooltips.h"
#include "app/startup.h"
#include "window/demomessage.h"
#include "window/demowindow.h"
#include "window/newspanel.h"
#include "window/updater.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>
#include <QWebElement>
#include <QWebFrame>
#include <QWebPage>
#include <QWebView>
#include <QWindow>

#include <iterator>
#include <memory>

namespace {

const QStringList newsTitles = {
    QStringLiteral("Khai mở tính năng Liên Đấu"),
    QStringLiteral("Lịch Công Thành Chiến tuần này"),
    QStringLiteral("Quà tặng tân thủ · Giftcode"),
    QStringLiteral("Hướng dẫn tải và cài đặt"),
};
const QString closingLine = QStringLiteral("DEMO GIAO DIỆN · Không kết nối máy chủ");
const QString newsLinkMessage = QStringLiteral("Tin tức minh họa — không mở trình duyệt bên ngoài");


// The launcher as start-up builds it, shown at the screen's corner, and its news page as loaded,
// to tell afterwards whether anything changed it.
struct ShownLauncher
{
    ShownLauncher()
    {
        assembleLauncherWindow(window, form);
        window.move(0, 0);
        window.show();
        frame = form.webView->page()->mainFrame();
        urlAtStart = frame->url();
        textAtStart = frame->toPlainText();
    }

    bool pageUnchanged() const
    {
        return frame->url() == urlAtStart && frame->toPlainText() == textAtStart;
    }

    DemoWindow window;
    Updater form;
    QWebFrame *frame = nullptr;
    QUrl urlAtStart;
    QString textAtStart;
};

struct BareForm
{
    BareForm() { form.setupUi(&window); }
    QMainWindow window;
    Updater form;
};

// Drags `url` onto the point `at` of `window` and lets it go, the way a drag from another program
// arrives: Qt hands the window the enter event, finds the widget there that takes drops and
// passes the drag on to it; the source drops only onto a target that accepted the drag, and
// otherwise leaves. Tells whether a target accepted it.
bool dropUrl(QWidget *window, QPoint at, const QUrl &url)
{
    QMimeData mime;
    mime.setUrls({url});
    const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;
    QDragEnterEvent enter(at, actions, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window->windowHandle(), &enter);
    if (!enter.isAccepted()) {
        QDragLeaveEvent leave;
        QCoreApplication::sendEvent(window->windowHandle(), &leave);
        return false;
    }
    QDragMoveEvent move(at, actions, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window->windowHandle(), &move);
    QDropEvent drop(at, actions, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window->windowHandle(), &drop);
    return true;
}

} // namespace

class NewsPanelTest : public QObject
{
    Q_OBJECT

private slots:
    void pageText();
    void loadedPage();
    void neverScrolls();
    void linkClickShowsMessageOnly_data();
    void linkClickShowsMessageOnly();
    void droppedUrlLoadsNothing_data();
    void droppedUrlLoadsNothing();
    void messageAboveAnchor();
    void newerMessageReplacesOlder();
};

void NewsPanelTest::pageText()
{
    const QString html = QStringView(newsHtml).toString();
    QCOMPARE(html.size(), 776);
    QVERIFY(!html.contains(QLatin1Char('\n')));
    QCOMPARE(html.normalized(QString::NormalizationForm_C), html);
    QCOMPARE(html.count(QChar(0x25C6)), 4);   // the entries' marker
    QCOMPARE(html.count(QChar(0x00B7)), 2);   // the middle dots of entry 3 and the closing line
    // "Liên Đấu": precomposed D with stroke and a with circumflex and acute.
    QCOMPARE(html.at(470), QChar(0x0110));
    QCOMPARE(html.at(471), QChar(0x1EA5));
    QVERIFY(html.startsWith(QLatin1String("<html><head><meta charset='utf-8'><style>")));
    QVERIFY(html.endsWith(QLatin1String("</p></body></html>")));
    QVERIFY(!html.contains(QLatin1String("<script")));
    QVERIFY(!html.contains(QLatin1String("http")));
}

void NewsPanelTest::loadedPage()
{
    BareForm bare;
    loadNewsPage(&bare.form);
    QWebPage *page = bare.form.webView->page();
    QWebFrame *frame = page->mainFrame();

    QCOMPARE(page->linkDelegationPolicy(), QWebPage::DelegateAllLinks);
    const QString text = frame->toPlainText();
    int from = 0;
    for (const QString &title : newsTitles) {
        const int at = text.indexOf(title, from);
        QVERIFY2(at >= 0, qPrintable(title));
        from = at + title.size();
    }
    QVERIFY(text.indexOf(closingLine, from) >= 0);

    const QWebElementCollection links = frame->findAllElements(QStringLiteral("a"));
    QCOMPARE(links.count(), 4);
    for (int i = 0; i < links.count(); ++i)
        QCOMPARE(links.at(i).attribute(QStringLiteral("href")), QStringLiteral("demo:news%1").arg(i + 1));
}

void NewsPanelTest::neverScrolls()
{
    BareForm bare;
    loadNewsPage(&bare.form);
    QWebView *view = bare.form.webView;
    QWebFrame *frame = view->page()->mainFrame();
    QCOMPARE(frame->scrollBarPolicy(Qt::Vertical), Qt::ScrollBarAlwaysOff);
    QCOMPARE(frame->scrollBarPolicy(Qt::Horizontal), Qt::ScrollBarAlwaysOff);

    // Squeezed until the page overflows both ways: a view that allowed scrolling would now
    // show both bars.
    view->setParent(nullptr);
    view->resize(40, 60);
    view->show();
    QVERIFY(QTest::qWaitForWindowExposed(view));
    QVERIFY(frame->contentsSize().height() > 60);
    QVERIFY(frame->contentsSize().width() > 40);
    QVERIFY(frame->scrollBarGeometry(Qt::Vertical).isEmpty());
    QVERIFY(frame->scrollBarGeometry(Qt::Horizontal).isEmpty());
    view->setParent(bare.form.centralWidget);
}

void NewsPanelTest::linkClickShowsMessageOnly_data()
{
    QTest::addColumn<int>("link");
    for (int link = 0; link < 4; ++link)
        QTest::addRow("news%d", link + 1) << link;
}

void NewsPanelTest::linkClickShowsMessageOnly()
{
    QFETCH(int, link);
    ShownLauncher launcher;
    QVERIFY(QTest::qWaitForWindowExposed(&launcher.window));

    QWebView *view = launcher.form.webView;
    QSignalSpy clicked(view, &QWebView::linkClicked);
    QSignalSpy loadStarted(view, &QWebView::loadStarted);

    const QWebElement anchor = launcher.frame->findAllElements(QStringLiteral("a")).at(link);
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, anchor.geometry().center());

    QCOMPARE(clicked.count(), 1);
    QCOMPARE(clicked.at(0).at(0).toUrl(), QUrl(QStringLiteral("demo:news%1").arg(link + 1)));
    QVERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), newsLinkMessage);
    QLabel *tip = visibleTip();
    QVERIFY(tip);
    QCOMPARE(tipRequestedAt(tip), view->mapToGlobal(QPoint(162, -12)));
    // Give a navigation the chance to begin: nothing may have been loaded or changed.
    QTest::qWait(50);
    QCOMPARE(loadStarted.count(), 0);
    QVERIFY(launcher.pageUnchanged());
}

void NewsPanelTest::droppedUrlLoadsNothing_data()
{
    QTest::addColumn<QUrl>("url");
    // A web address on this machine, and a page carried in the URL itself, which a view that
    // loaded it would show at once.
    QTest::newRow("http") << QUrl(QStringLiteral("http://127.0.0.1:9/news"));
    QTest::newRow("data") << QUrl(QStringLiteral("data:text/html,<p>dropped</p>"));
}

void NewsPanelTest::droppedUrlLoadsNothing()
{
    QFETCH(QUrl, url);

    // What the drop does to a web view as Qt makes it: the load begins inside the drop.
    {
        QWidget window;
        window.resize(400, 300);
        QWebView view(&window);
        view.setGeometry(50, 40, 325, 213);
        view.setHtml(QStringView(newsHtml).toString(), QUrl());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QSignalSpy loadStarted(&view, &QWebView::loadStarted);
        QVERIFY(dropUrl(&window, view.geometry().center(), url));
        QCOMPARE(loadStarted.count(), 1);
    }

    ShownLauncher launcher;
    QVERIFY(QTest::qWaitForWindowExposed(&launcher.window));
    QWebView *view = launcher.form.webView;
    QSignalSpy loadStarted(view, &QWebView::loadStarted);

    const QPoint panelCentre = view->mapTo(&launcher.window, view->rect().center());
    QCOMPARE(launcher.window.childAt(panelCentre), view);
    QVERIFY2(!dropUrl(&launcher.window, panelCentre, url), "something in the launcher took the drag");

    QCOMPARE(loadStarted.count(), 0);
    QVERIFY(launcher.pageUnchanged());
}

void NewsPanelTest::messageAboveAnchor()
{
    QWidget window;
    window.resize(600, 300);
    window.move(40, 30);
    QWidget anchor(&window);
    anchor.setGeometry(100, 150, 195, 60);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    showDemoMessage(&window, &anchor, QStringLiteral("first"));

    QVERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), QStringLiteral("first"));
    QLabel *tip = visibleTip();
    QVERIFY(tip);
    // Half of 195, rounded down.
    QCOMPARE(tipRequestedAt(tip), anchor.mapToGlobal(QPoint(97, -12)));
    // Up for 2.5 seconds, well short of the 10 seconds Qt gives a tip without a time of its own;
    // read from the tip's own timer, since a stopwatch would measure the machine as well.
    QCOMPARE(tipTimerIntervals(tip), QList<int>{2500});
    QTRY_VERIFY_WITH_TIMEOUT(!QToolTip::isVisible(), eventually);
}

void NewsPanelTest::newerMessageReplacesOlder()
{
    QWidget window;
    window.resize(600, 300);
    QWidget first(&window);
    first.setGeometry(20, 100, 115, 45);
    QWidget second(&window);
    second.setGeometry(300, 100, 125, 45);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    showDemoMessage(&window, &first, QStringLiteral("first"));
    showDemoMessage(&window, &second, QStringLiteral("second"));

    QCOMPARE(QToolTip::text(), QStringLiteral("second"));
    int visibleTips = 0;
    for (QWidget *widget : QApplication::allWidgets())
        visibleTips += widget->inherits("QTipLabel") && widget->isVisible();
    QCOMPARE(visibleTips, 1);
    QCOMPARE(tipRequestedAt(visibleTip()), second.mapToGlobal(QPoint(62, -12)));
}

QTEST_MAIN(NewsPanelTest)
#include "tst_newspanel.moc"
