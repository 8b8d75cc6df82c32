/*
 * Exercises MorvikPreviewReview on a bare 400 by 300 top-level widget instead of a real launcher
 * window. Each test builds labels, buttons, progress bars, panels or web views under it and calls
 * the review's steps directly. It then compares the JSON report, the text-bearing region, the
 * review's timers or its output folder. ReviewedWindow makes the review only on the first review()
 * call, so the widgets, timers and environment a test sets up beforehand are already in place when
 * the review is constructed.
 */
#include "pendingsingleshots.h"
#include "review/morvikpreviewreview.h"

#include <QJsonArray>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QWebFrame>
#include <QWebView>
#include <QtTest>

namespace {

// Builds the QString straight from UTF-16 units, so the escaped code points in the literals reach
// the widgets unchanged, with no narrow-string decoding in between.
QString text16(const char16_t *text)
{
    return QString::fromUtf16(text);
}

// A widget's rectangle in window coordinates, grown by the review's margin of 8 pixels.
QRect grownRect(int x, int y, int width, int height)
{
    // For example, a label at (10, 10) sized 100 by 20 gives QRect(2, 2, 116, 36): each side moves
    // out by the margin, so width and height each grow by twice it.
    return QRect(x - 8, y - 8, width + 16, height + 16);
}

// QJsonValue::toArray gives an empty array for anything that is not an array, so a missing report
// member reads as an empty list rather than failing.
QStringList stringsOf(const QJsonValue &array)
{
    QStringList strings;
    for (const QJsonValue &value : array.toArray())
        strings.append(value.toString());
    return strings;
}

// The label is owned by parent and placed in parent's coordinates; its object name is what the
// report's issue lines start with.
QLabel *addLabel(QWidget *parent, const QString &name, const QString &text, const QRect &geometry)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(geometry);
    return label;
}

// A top-level widget standing in for the launcher window; the review is made on it the way the
// launcher makes it, but its steps are called directly.
struct ReviewedWindow
{
    ReviewedWindow() { window.resize(400, 300); }

    // Made on first use as a child of window, which owns and deletes it.
    MorvikPreviewReview *review()
    {
        if (!reviewObject)
            reviewObject = new MorvikPreviewReview(&window);
        return reviewObject;
    }

    // Runs the check step at once instead of waiting for the review's own single shot, then reads
    // the report as it stands.
    QJsonObject check()
    {
        review()->checkFontsAndNews();
        return review()->reportSoFar();
    }

    // Owns the review and every widget or timer a test parents to it, so they all go when the
    // fixture leaves scope.
    QWidget window;
    MorvikPreviewReview *reviewObject = nullptr;
};

} // namespace

class TestReviewChecks : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void outputFolder_data();
    void outputFolder();
    void freezeStopsOnlyTheScriptedUpdate();
    void timersAsArmed();

    void hiddenWidgetsAddNothing();
    void textlessWidgetsAddOnlyTheirRectangle();
    void blankLabelListedWithoutIssue();
    void issuesInWalkOrder();
    void regionInWindowCoordinates();
    void news_data();
    void news();
    void newsJudgedTrimmedTextJudgedWhole();

private:
    QTemporaryDir scratch;
    QString originalFolder = QDir::currentPath();
};

void TestReviewChecks::initTestCase()
{
    QVERIFY(scratch.isValid());
}

void TestReviewChecks::init()
{
    // Every review made here creates its output folder; keep them in the scratch folder.
    qputenv("MORVIK_REVIEW_OUTPUT", QFile::encodeName(scratch.filePath(QStringLiteral("out"))));
}

void TestReviewChecks::cleanup()
{
    // outputFolder makes a temporary folder current, and that folder is deleted when the row ends;
    // returning to the original folder keeps later tests out of a removed folder.
    QDir::setCurrent(originalFolder);
}

void TestReviewChecks::outputFolder_data()
{
    QTest::addColumn<bool>("set");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("expectedFolder"); // relative to the current folder when relative

    QTest::newRow("unset") << false << QString() << QStringLiteral("morvik-review");
    QTest::newRow("empty counts as unset") << true << QString() << QStringLiteral("morvik-review");
    QTest::newRow("relative, several levels") << true << QStringLiteral("a/b/c")
                                              << QStringLiteral("a/b/c");
    QTest::newRow("trailing separator kept") << true << QStringLiteral("d/e/")
                                             << QStringLiteral("d/e/");
}

void TestReviewChecks::outputFolder()
{
    QFETCH(bool, set);
    QFETCH(QString, value);
    QFETCH(QString, expectedFolder);

    QTemporaryDir current;
    // A fresh current folder per row, so a relative value resolves inside it and no folder left by
    // an earlier row can satisfy the checks below.
    QVERIFY(QDir::setCurrent(current.path()));
    if (set)
        qputenv("MORVIK_REVIEW_OUTPUT", QFile::encodeName(value));
    else
        qunsetenv("MORVIK_REVIEW_OUTPUT");

    // Constructing the review is all it takes to create the folder.
    ReviewedWindow fixture;
    const QString folder = fixture.review()->outputFolder();

    // The fallback comes back as an absolute path under the current folder, while a set value
    // comes back verbatim, relative and with its trailing separator.
    if (!set || value.isEmpty())
        QCOMPARE(folder, QDir::currentPath() + QStringLiteral("/morvik-review"));
    else
        QCOMPARE(folder, value);
    // Resolved against the temporary folder, which is also the current one, so this shows a
    // relative value was created where the process runs, several levels deep if needed.
    QVERIFY(QFileInfo(current.filePath(expectedFolder)).isDir());
    // Made at construction, filled only later.
    QVERIFY(QDir(current.filePath(expectedFolder)).isEmpty());
}

void TestReviewChecks::freezeStopsOnlyTheScriptedUpdate()
{
    ReviewedWindow fixture;
    auto *nested = new QWidget(&fixture.window);
    auto *inner = new QWidget(nested);

    // The property marks the scripted update; deepScriptedUpdate, two widgets below the window,
    // shows that the freeze searches all descendants and not only direct children.
    auto *scriptedUpdate = new QTimer(&fixture.window);
    scriptedUpdate->setProperty("morvikDemoProgress", true);
    auto *deepScriptedUpdate = new QTimer(inner);
    deepScriptedUpdate->setProperty("morvikDemoProgress", true);
    // A property set to false must count the same as none at all, as on backgroundRepaint.
    auto *explicitlyNot = new QTimer(&fixture.window);
    explicitlyNot->setProperty("morvikDemoProgress", false);
    auto *backgroundRepaint = new QTimer(nested);
    // All four run before the freeze, so any stopped timer can only have been stopped by it.
    for (QTimer *timer : {scriptedUpdate, deepScriptedUpdate, explicitlyNot, backgroundRepaint})
        timer->start(40);

    fixture.review()->freezeDemoAndCheck();

    // QJsonObject::keys returns its keys sorted, so the list below is alphabetical whatever order
    // the checks wrote them in.
    QVERIFY(!scriptedUpdate->isActive());
    QVERIFY(!deepScriptedUpdate->isActive());
    QVERIFY(explicitlyNot->isActive());
    QVERIFY(backgroundRepaint->isActive());
    // The checks ran: all six of their report members are there.
    QCOMPARE(fixture.review()->reportSoFar().keys(),
             (QStringList{"font_families", "font_missing", "font_ok", "news_ok", "news_snippet",
                          "visible_texts"}));
}

// The review's pace, read from its timers rather than from a stopwatch, which would measure the
// machine as well: the checks 900 ms after the review is made, then a frame every 120 ms.
void TestReviewChecks::timersAsArmed()
{
    // Snapshot taken before the review exists, so the comparison afterwards counts only the single
    // shots its construction armed.
    const QObjectList before = dispatcherObjects();
    ReviewedWindow fixture;
    MorvikPreviewReview *review = fixture.review();

    const QList<QAbstractEventDispatcher::TimerInfo> armed = singleShotsArmedSince(before);
    // Construction arms exactly one single shot, the 900 ms check, as a precise timer so that its
    // delay is kept to the millisecond.
    QCOMPARE(armed.size(), 1);
    QCOMPARE(armed.first().interval, 900);
    QCOMPARE(armed.first().timerType, Qt::PreciseTimer);

    const QTimer &capture = review->frameCaptureTimer();
    QVERIFY(!capture.isActive());
    review->freezeDemoAndCheck();
    QVERIFY(capture.isActive());
    QCOMPARE(capture.interval(), 120);
    // It repeats until stopped; as a coarse timer, Qt may shift each shot by up to 5% of 120 ms,
    // that is 6 ms.
    QVERIFY(!capture.isSingleShot());
    QCOMPARE(capture.timerType(), Qt::CoarseTimer);
}

void TestReviewChecks::hiddenWidgetsAddNothing()
{
    ReviewedWindow fixture;
    // The only visible text; news_ok still stays false below, because no visible web view exists.
    addLabel(&fixture.window, "ctcNewsHeading", text16(u"TIN TỨC"), QRect(10, 10, 100, 20));
    // Hidden itself, and carrying a mis-decoding shape that would otherwise put an entry in
    // font_missing.
    addLabel(&fixture.window, "hiddenLabel", text16(u"Ch\u00C3\u00A0o"), QRect(10, 40, 100, 20))->hide();
    auto *hiddenPanel = new QWidget(&fixture.window);
    hiddenPanel->setGeometry(0, 100, 300, 150);
    // Never hidden itself, but its panel is hidden below, so the walk must judge visibility
    // through ancestors; its replacement character must add no issue.
    addLabel(hiddenPanel, "underHidden", text16(u"\uFFFD"), QRect(5, 5, 100, 20));
    (new QPushButton(QStringLiteral("Auto PK"), hiddenPanel))->setGeometry(5, 30, 80, 20);
    (new QProgressBar(hiddenPanel))->setGeometry(5, 60, 80, 20);
    (new QWebView(hiddenPanel))->setGeometry(100, 5, 150, 100);
    // Hiding the filled panel hides every descendant at once, web view included, so none adds
    // text, region, issue or news.
    hiddenPanel->hide();

    const QJsonObject report = fixture.check();

    QCOMPARE(stringsOf(report["visible_texts"]), QStringList{text16(u"TIN TỨC")});
    QCOMPARE(report["font_missing"].toArray(), QJsonArray());
    QCOMPARE(report["font_ok"].toBool(), true);
    QCOMPARE(report["news_ok"].toBool(), false);
    QCOMPARE(report["news_snippet"].toString(), QString());
    QCOMPARE(report["font_families"].toArray().size(), 1);
    // Only the heading's grown rectangle, (2, 2, 116, 36), is text-bearing.
    QCOMPARE(fixture.review()->textBearingRegion(), QRegion(grownRect(10, 10, 100, 20)));
}

void TestReviewChecks::textlessWidgetsAddOnlyTheirRectangle()
{
    ReviewedWindow fixture;
    // An icon with no caption: the button shows no text, yet its rectangle still counts as
    // text-bearing.
    auto *iconButton = new QPushButton(&fixture.window);
    iconButton->setIcon(QIcon(QPixmap(16, 16)));
    iconButton->setGeometry(10, 10, 30, 30);
    auto *progress = new QProgressBar(&fixture.window);
    // The format would display 40%, but visible_texts stays empty below, so the bar's displayed
    // text is not read; only its rectangle is added.
    progress->setValue(40);
    progress->setFormat(QStringLiteral("%p%"));
    progress->setGeometry(100, 10, 150, 12);
    // An empty label adds neither text nor rectangle, unlike the captionless button and the bar;
    // the plain widget adds nothing either.
    addLabel(&fixture.window, "emptyLabel", QString(), QRect(10, 100, 100, 20));
    (new QWidget(&fixture.window))->setGeometry(200, 200, 50, 50);

    const QJsonObject report = fixture.check();

    QCOMPARE(report["visible_texts"].toArray(), QJsonArray());
    QCOMPARE(report["font_families"].toArray(), QJsonArray());
    QCOMPARE(report["font_ok"].toBool(), true);
    QRegion expected;
    expected += grownRect(10, 10, 30, 30);
    expected += grownRect(100, 10, 150, 12);
    QCOMPARE(fixture.review()->textBearingRegion(), expected);
}

void TestReviewChecks::blankLabelListedWithoutIssue()
{
    ReviewedWindow fixture;
    // Three spaces: listed exactly as held, yet they give no issue and no font family, while the
    // label's rectangle is still added.
    addLabel(&fixture.window, "lblUpdateMsg1", QStringLiteral("   "), QRect(20, 30, 200, 16));

    const QJsonObject report = fixture.check();

    QCOMPARE(stringsOf(report["visible_texts"]), QStringList{QStringLiteral("   ")});
    QCOMPARE(report["font_missing"].toArray(), QJsonArray());
    QCOMPARE(report["font_families"].toArray(), QJsonArray());
    QCOMPARE(fixture.review()->textBearingRegion(), QRegion(grownRect(20, 30, 200, 16)));
}

void TestReviewChecks::issuesInWalkOrder()
{
    ReviewedWindow fixture;
    auto *panel = new QWidget(&fixture.window);
    panel->setGeometry(0, 0, 400, 300);
    // first is made before third, inside panel, which precedes third among the window's children.
    addLabel(panel, "first", text16(u"Ch\u00C3\u00A0o"), QRect(0, 0, 100, 20));
    addLabel(&fixture.window, "third", text16(u"ok \uFFFD"), QRect(0, 40, 100, 20));
    // Created after "third" but a descendant of an earlier sibling: the walk meets it second.
    auto *second = new QPushButton(text16(u"Bắt Đầu"), panel);
    second->setGeometry(0, 20, 100, 20);

    const QJsonObject report = fixture.check();

    QCOMPARE(stringsOf(report["visible_texts"]),
             (QStringList{text16(u"Ch\u00C3\u00A0o"), text16(u"Bắt Đầu"), text16(u"ok \uFFFD")}));
    // Issues follow the same walk order, and one widget's issues stay together: for third, the
    // replacement-character entry comes before the mis-decoding entry, and the caption met between
    // them adds none.
    QCOMPARE(stringsOf(report["font_missing"]),
             (QStringList{text16(u"first: mojibake encoding (Ch\u00C3\u00A0o)"),
                          QStringLiteral("third: replacement character"),
                          text16(u"third: mojibake encoding (ok \uFFFD)")}));
    QCOMPARE(report["font_ok"].toBool(), false);
}

void TestReviewChecks::regionInWindowCoordinates()
{
    ReviewedWindow fixture;
    auto *panel = new QWidget(&fixture.window);
    // Its child button at (10, 10) sits at (110, 60) in window coordinates, hence the grown
    // rectangle (102, 52, 76, 36) below.
    panel->setGeometry(100, 50, 200, 200);
    (new QPushButton(QStringLiteral("Auto Train"), panel))->setGeometry(10, 10, 60, 20);
    // A text-bearing widget of no size at the window's corner.
    addLabel(&fixture.window, "corner", QStringLiteral("VARELIN"), QRect(0, 0, 0, 0));

    fixture.check();

    QRegion expected;
    expected += grownRect(110, 60, 60, 20);
    // The zero-size label at the corner still adds its margin, reaching 8 pixels outside the
    // window on the top and the left.
    expected += QRect(-8, -8, 16, 16);
    QCOMPARE(fixture.review()->textBearingRegion(), expected);
}

void TestReviewChecks::news_data()
{
    QTest::addColumn<QStringList>("pages"); // one visible web view each, in walk order
    QTest::addColumn<bool>("newsOk");
    QTest::addColumn<QString>("snippet");

    // The pair straddles the news length of 15 UTF-16 units: 14 fails and 15 passes; the size
    // checks keep the literals to those lengths.
    const QString fourteen = QStringLiteral("Tin tức mới 14");
    const QString fifteen = QStringLiteral("Tin tức mới 15!");
    QCOMPARE(fourteen.size(), 14);
    QCOMPARE(fifteen.size(), 15);
    // The same 15 units, but holding a mis-decoding shape, so length alone does not let it pass.
    const QString misdecoded = text16(u"Tin t\u00C3\u00A9c mới 15");
    QCOMPARE(misdecoded.size(), 15);

    QTest::newRow("no web view") << QStringList() << false << QString();
    QTest::newRow("14 units") << QStringList{fourteen} << false << fourteen;
    QTest::newRow("15 units") << QStringList{fifteen} << true << fifteen;
    QTest::newRow("15 units, mis-decoded") << QStringList{misdecoded} << false << misdecoded;
    QTest::newRow("blank page") << QStringList{QString()} << false << QString();
    // With two pages, news_ok is true if either passes, while the snippet comes from the later
    // page, passing or not.
    QTest::newRow("first passes, snippet from the later")
        << QStringList{fifteen, fourteen} << true << fourteen;
    QTest::newRow("later passes") << QStringList{fourteen, fifteen} << true << fifteen;

    // Repeated six times, the text is well over 120 units, so the snippet is the trimmed text's
    // first 120.
    const QString longNews = text16(u"Khai mở tính năng Liên Đấu. ").repeated(6);
    QTest::newRow("snippet cut to 120 units")
        << QStringList{longNews} << true << longNews.trimmed().left(120);
}

void TestReviewChecks::news()
{
    QFETCH(QStringList, pages);
    QFETCH(bool, newsOk);
    QFETCH(QString, snippet);

    ReviewedWindow fixture;
    QStringList plainTexts;
    // Views sit 150 pixels apart and are 140 wide, so their rectangles never overlap and the
    // expected region is a plain union.
    for (int i = 0; i < pages.size(); ++i) {
        auto *view = new QWebView(&fixture.window);
        view->setObjectName(QStringLiteral("webView%1").arg(i));
        view->setGeometry(10 + 150 * i, 10, 140, 200);
        view->setHtml(QStringLiteral("<html><body><p>%1</p></body></html>").arg(pages.at(i)));
        // Expected texts are read back from each frame, so the comparison does not depend on how
        // the engine turns the paragraph into plain text.
        plainTexts.append(view->page()->mainFrame()->toPlainText());
    }

    const QJsonObject report = fixture.check();

    QCOMPARE(report["news_ok"].toBool(), newsOk);
    QCOMPARE(report["news_snippet"].toString(), snippet);
    // The page text is listed as taken, untrimmed; a blank page adds nothing.
    plainTexts.removeAll(QString());
    QCOMPARE(stringsOf(report["visible_texts"]), plainTexts);
    QRegion expected;
    // Every view adds its rectangle, a blank one too: unlike an empty label, a web view counts as
    // text-bearing whatever it holds.
    for (int i = 0; i < pages.size(); ++i)
        expected += grownRect(10 + 150 * i, 10, 140, 200);
    QCOMPARE(fixture.review()->textBearingRegion(), expected);
}

void TestReviewChecks::newsJudgedTrimmedTextJudgedWhole()
{
    ReviewedWindow fixture;
    auto *view = new QWebView(&fixture.window);
    view->setObjectName(QStringLiteral("webView"));
    view->setGeometry(10, 10, 300, 200);
    // Ends in U+00C2 and a no-break space: a mis-decoding shape only until the space is trimmed.
    view->setHtml(text16(u"<html><body><p>Khai mở tính năng Liên Đấu \u00C2&nbsp;</p></body></html>"));
    const QString plain = view->page()->mainFrame()->toPlainText();
    QVERIFY(plain.endsWith(text16(u"\u00C2\u00A0")));

    const QJsonObject report = fixture.check();

    // Trimmed, the news ends in a lone U+00C2, which forms no shape, so news_ok holds.
    QCOMPARE(report["news_ok"].toBool(), true);
    QCOMPARE(stringsOf(report["visible_texts"]), QStringList{plain});
    // Judged whole, as the widget holds it, the same text does form a shape; the entry quotes the
    // first 60 units of the untrimmed text.
    QCOMPARE(stringsOf(report["font_missing"]),
             QStringList{QStringLiteral("webView: mojibake encoding (") + plain.left(60) + ")"});
}

QTEST_MAIN(TestReviewChecks)
#include "test_reviewchecks.moc"
