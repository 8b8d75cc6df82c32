// The review run as the window's constructor arms it when "--morvik-review" is on the command
// line: the window goes on screen fully transparent and without taking the focus, and the review
// object is made once events flow, not before.
#include "review/morvikpreviewreview.h"
#include "window/demowindow.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QtTest>

#include <vector>

namespace {

// The review declares no meta-object of its own, so Qt's searches by type cannot tell it from
// any other object.
int reviewsOn(const QWidget &window)
{
    int count = 0;
    for (QObject *child : window.children())
        count += dynamic_cast<MorvikPreviewReview *>(child) != nullptr;
    return count;
}

} // namespace

class TestReviewArming : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void armedByTheSwitch();

private:
    QTemporaryDir scratch;
};

void TestReviewArming::initTestCase()
{
    QVERIFY(QCoreApplication::arguments().contains(QStringLiteral("--morvik-review")));
    QVERIFY(scratch.isValid());
    qputenv("MORVIK_REVIEW_OUTPUT", QFile::encodeName(scratch.filePath(QStringLiteral("out"))));
}

void TestReviewArming::armedByTheSwitch()
{
    DemoWindow window;

    QVERIFY(window.testAttribute(Qt::WA_ShowWithoutActivating));
    QCOMPARE(window.windowOpacity(), 0.0);
    // Made by the first pass of the event loop, on the window.
    QCOMPARE(reviewsOn(window), 0);
    QCoreApplication::processEvents();
    QCOMPARE(reviewsOn(window), 1);
}

// The switch must reach the application's own arguments, where the window looks for it, while
// Qt Test sees only its own options.
int main(int argc, char *argv[])
{
    std::vector<char *> arguments(argv, argv + argc);
    char reviewSwitch[] = "--morvik-review";
    arguments.push_back(reviewSwitch);
    int applicationArgc = int(arguments.size());
    QApplication app(applicationArgc, arguments.data());
    TestReviewArming test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_reviewarming.moc"
