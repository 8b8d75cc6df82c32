/*
 * Checks, in a data-driven Qt test, what emberAt and wispAt return for a shape index at a given
 * number of elapsed seconds. quantitiesOf turns either result into a map from names to values, so
 * each row of shapeAtTime_data lists only the quantities it checks. shapeAtTime looks up each
 * listed name in that map and compares the two values, exactly or within a tolerance. Which
 * comparison it uses depends on the type of the expected value. On a mismatch, shown prints both
 * values in the failure message.
 */
#include "background/overlayshapes.h"

#include <QtTest>

#include <cmath>

// Every quantity of one shape, by name, so that a table row can state just the facts it is about.
static QVariantMap quantitiesOf(const QString &shape, int index, double seconds)
{
    // Any shape name other than "ember" falls through to the wisp branch, so a misspelt name is
    // read as a wisp.
    if (shape == QLatin1String("ember")) {
        const EmberShape ember = emberAt(index, seconds);
        return {{"x", ember.centre.x()},           {"y", ember.centre.y()},
                {"radius", ember.radius},          {"strength", ember.strength},
                {"coreAlpha", ember.coreAlpha},    {"midAlpha", ember.midAlpha}};
    }
    const WispShape wisp = wispAt(index, seconds);
    return {{"start", wisp.start}, {"control1", wisp.control1}, {"control2", wisp.control2},
            {"end", wisp.end},     {"alpha", wisp.alpha}};
}

static QString shown(const QVariant &value)
{
    QString text;
    // QDebug writes the variant along with its type, so a failure shows whether an int or a double
    // was compared.
    QDebug(&text).nospace() << value;
    return text;
}

class OverlayShapesTest : public QObject
{
    Q_OBJECT

private slots:
    void shapeAtTime_data();
    void shapeAtTime();
};

void OverlayShapesTest::shapeAtTime_data()
{
    QTest::addColumn<QString>("shape");
    QTest::addColumn<int>("index");
    QTest::addColumn<double>("seconds");
    // Doubles and points compare within 0.001; alphas exactly, since they are truncated.
    QTest::addColumn<QVariantMap>("expected");

    // Rows below add or subtract this to put t + index where a sine peaks, e.g. halfPi - 1 for
    // wisp 1 gives sin(pi/2) = 1.
    const double halfPi = M_PI / 2;

    QTest::newRow("t=0: ember 0 starts at the bottom, fully transparent")
        << "ember" << 0 << 0.0
        << QVariantMap{{"x", 475.0}, {"y", 427.0}, {"radius", 5.6}, {"strength", 0.0},
                       {"coreAlpha", 0}, {"midAlpha", 0}};
    // x, radius and both alphas come from index 1 alone at t = 0, with no time term yet.
    QTest::newRow("t=0: ember 1 is 0.618 of a climb ahead, 73 px right")
        << "ember" << 1 << 0.0
        << QVariantMap{{"x", 555.5732}, {"y", 201.43}, {"radius", 7.8},
                       {"coreAlpha", 91}, {"midAlpha", 56}};
    // Radii cycle every three indices, so index 3 repeats index 0's 5.6.
    QTest::newRow("ember 2 has the largest radius") << "ember" << 2 << 0.0
        << QVariantMap{{"radius", 10.0}};
    QTest::newRow("ember 3 starts the radii over") << "ember" << 3 << 0.0
        << QVariantMap{{"radius", 5.6}};
    QTest::newRow("t=10: ember 7 in mid-climb, its x step wrapped at 435")
        << "ember" << 7 << 10.0
        << QVariantMap{{"x", 550.4031}, {"y", 213.11}, {"radius", 7.8},
                       {"coreAlpha", 94}, {"midAlpha", 58}};
    // Ember 0 climbs once in 1/0.09 s: just before and just after the restart it is invisible.
    QTest::newRow("ember near the top of its climb fades to nothing")
        << "ember" << 0 << 11.11
        << QVariantMap{{"y", 62.0365}, {"strength", 0.0001}, {"coreAlpha", 0}, {"midAlpha", 0}};
    QTest::newRow("ember just restarted at the bottom is invisible too")
        << "ember" << 0 << 11.112
        << QVariantMap{{"y", 426.9708}, {"strength", 0.0001}, {"coreAlpha", 0}, {"midAlpha", 0}};

    // Points must be QPointF to take the per-axis branch in shapeAtTime.
    QTest::newRow("t=0: wisp 0") << "wisp" << 0 << 0.0
        << QVariantMap{{"start", QPointF(608, 157)}, {"control1", QPointF(587, 137)},
                       {"control2", QPointF(628, 118)}, {"end", QPointF(607, 96)},
                       {"alpha", 38}};
    QTest::newRow("t=0: wisp 1") << "wisp" << 1 << 0.0 << QVariantMap{{"alpha", 49}};
    QTest::newRow("t=0: wisp 2") << "wisp" << 2 << 0.0 << QVariantMap{{"alpha", 50}};
    QTest::newRow("t=1.2: wisp 0") << "wisp" << 0 << 1.2 << QVariantMap{{"alpha", 51}};
    QTest::newRow("t=1.2: wisp 1") << "wisp" << 1 << 1.2 << QVariantMap{{"alpha", 49}};
    QTest::newRow("t=1.2: wisp 2, its second bend on the slower sine")
        << "wisp" << 2 << 1.2
        << QVariantMap{{"start", QPointF(614, 157)}, {"control1", QPointF(586.5330, 137)},
                       {"control2", QPointF(630.6734, 118)}, {"end", QPointF(615, 96)},
                       {"alpha", 37}};
    QTest::newRow("wisp at its faintest where sin(t + j) = -1")
        << "wisp" << 2 << 3 * halfPi - 2 << QVariantMap{{"alpha", 24}};
    QTest::newRow("wisp at its strongest where sin(t + j) = 1")
        << "wisp" << 1 << halfPi - 1 << QVariantMap{{"alpha", 52}};
}

void OverlayShapesTest::shapeAtTime()
{
    QFETCH(QString, shape);
    QFETCH(int, index);
    QFETCH(double, seconds);
    QFETCH(QVariantMap, expected);

    const QVariantMap actual = quantitiesOf(shape, index, seconds);
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        // A key absent from actual gives an invalid QVariant, so a misspelt table key fails
        // instead of passing unchecked.
        const QVariant value = actual.value(it.key());
        QVERIFY2(value.isValid(), qPrintable("no quantity " + it.key()));
        const QString what = QStringLiteral("%1: expected %2, got %3")
                                 .arg(it.key(), shown(it.value()), shown(value));
        // The expected value's type picks the comparison, so 475.0 is compared within 0.001 while
        // 475 would be compared as ints after toInt.
        switch (int(it.value().type())) {
        case QVariant::Int:
            QVERIFY2(value.toInt() == it.value().toInt(), qPrintable(what));
            break;
        // Each axis is checked on its own, so a point passes only if both x and y are within
        // 0.001.
        case QVariant::PointF: {
            const QPointF offset = value.toPointF() - it.value().toPointF();
            QVERIFY2(std::abs(offset.x()) < 0.001 && std::abs(offset.y()) < 0.001,
                     qPrintable(what));
            break;
        }
        default:
            QVERIFY2(std::abs(value.toDouble() - it.value().toDouble()) < 0.001,
                     qPrintable(what));
        }
    }
}

// No application object is created, since the test only calls the shape functions and never makes
// widgets.
QTEST_APPLESS_MAIN(OverlayShapesTest)
#include "tst_overlayshapes.moc"
