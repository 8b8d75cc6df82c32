#include "launcherface.h"

#include "ornament.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QRadialGradient>

#include <cmath>

namespace artwork {

namespace {

// Window-space regions that the widgets of the form occupy or that the overlay animates.
const QRectF sceneRect(14, 14, 932, 418);         // above the control deck rail
constexpr qreal railTop = 428;
constexpr qreal railBottom = 437;
const QRectF newsPanelRect(88, 140, 349, 283);     // frames the news view (100, 200, 325, 213)
const QRectF newsHeadingPlaque(188, 146, 194, 31); // behind the heading (205, 150, 160, 23)
const QRectF statusWell(154, 440, 452, 66);        // status lines at y 445 and 474, tracks at 465, 493
const QRectF radioWell(634, 443, 232, 64);         // radio buttons (646, 450) and (646, 477), 205 x 24
const QRectF startPlate(369, 519, 227, 72);        // the start button (385, 525, 195, 60)
const QRectF actionPlates[] = {{85, 533, 125, 45}, {235, 533, 115, 45},
                               {610, 533, 115, 45}, {750, 533, 115, 45}};
const QRectF windowButtonTab(848, 10, 86, 52);     // buttons (860, 22) and (894, 22), 28 x 28
const QRectF figurePlacement(618, 72, 360, 360);   // 400 x 400 portrait at 0.9, cut edge on the rail
const QPointF censerSmokeOrigin(611, 157);         // the overlay's steam rises from here

// Landscape source window (in the SVG's 1000 x 700 units) and its scale into the scene.
constexpr qreal landscapeScale = 1.25;
const QPointF landscapeOrigin(24, 100);

QPainterPath rectPath(const QRectF &r)
{
    QPainterPath path;
    path.addRect(r);
    return path;
}

void paintScene(QPainter &p, const FaceSources &src)
{
    p.save();
    p.setClipRect(sceneRect);
    const qreal rasterScale = src.landscape.width() / 1000.0;
    const QRectF sourceRect(landscapeOrigin.x() * rasterScale, landscapeOrigin.y() * rasterScale,
                            sceneRect.width() / landscapeScale * rasterScale,
                            sceneRect.height() / landscapeScale * rasterScale);
    p.drawImage(sceneRect, src.landscape, sourceRect);

    // Night sky: the upper scene sinks into deep teal so the gilt logo and the window buttons
    // stand out and the rising embers glow.
    QLinearGradient dusk(0, sceneRect.top(), 0, sceneRect.bottom());
    dusk.setColorAt(0.0, QColor(2, 12, 12, 225));
    dusk.setColorAt(0.28, QColor(4, 20, 18, 120));
    dusk.setColorAt(0.55, QColor(4, 20, 18, 20));
    dusk.setColorAt(1.0, QColor(2, 10, 8, 110));
    p.fillRect(sceneRect, dusk);

    // The moon behind the figure's hood, so the dark silhouette reads against it.
    const QPointF moon(772, 146);
    QRadialGradient halo(moon, 190);
    halo.setColorAt(0.0, QColor(255, 236, 180, 150));
    halo.setColorAt(0.35, QColor(220, 200, 140, 60));
    halo.setColorAt(1.0, QColor(200, 190, 140, 0));
    p.setCompositionMode(QPainter::CompositionMode_Screen);
    p.fillRect(sceneRect, halo);
    QRadialGradient disc(moon + QPointF(-14, -12), 80);
    disc.setColorAt(0.0, QColor(255, 250, 226));
    disc.setColorAt(0.7, QColor(240, 226, 180));
    disc.setColorAt(1.0, QColor(214, 196, 146));
    p.setPen(Qt::NoPen);
    p.setBrush(disc);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    p.setOpacity(0.95);
    p.drawEllipse(moon, 70, 70);
    p.setOpacity(1.0);
    // Thin clouds drifting across the moon: long soft smudges of the sky's own colour.
    SeededRandom random(7);
    for (int i = 0; i < 7; ++i) {
        const QPointF at(moon.x() + random.between(-70, 60), moon.y() + random.between(-55, 60));
        const qreal reach = random.between(40, 75);
        p.save();
        p.translate(at);
        p.scale(3.2, 0.45);
        QRadialGradient smudge(QPointF(0, 0), reach);
        smudge.setColorAt(0.0, QColor(14, 40, 36, int(random.between(60, 110))));
        smudge.setColorAt(1.0, QColor(14, 40, 36, 0));
        p.setBrush(smudge);
        p.drawEllipse(QPointF(0, 0), reach, reach);
        p.restore();
    }

    // The left side darkens to ink for the logo and the news panel.
    QLinearGradient ink(sceneRect.left(), 0, 520, 0);
    ink.setColorAt(0.0, QColor(3, 13, 11, 215));
    ink.setColorAt(0.62, QColor(3, 13, 11, 175));
    ink.setColorAt(1.0, QColor(3, 13, 11, 0));
    p.fillRect(sceneRect, ink);

    // Low mist along the foot of the scene, in front of the hills and behind the figure.
    QLinearGradient mist(0, 330, 0, railTop);
    mist.setColorAt(0.0, QColor(150, 170, 140, 0));
    mist.setColorAt(0.7, QColor(120, 150, 126, 60));
    mist.setColorAt(1.0, QColor(30, 60, 50, 160));
    p.fillRect(QRectF(430, 330, 520, railTop - 330), mist);
    p.restore();
}

// A pine bough in ink reaching in from the right edge across the moon: a twisting limb
// with fans of needles along it.
void paintPineBough(QPainter &p)
{
    p.save();
    p.setClipRect(sceneRect);
    const QColor ink(0x04, 0x0c, 0x0a);
    // The limb thins towards its tip.
    QPainterPath trunkEnd;
    trunkEnd.moveTo(950, 104);
    trunkEnd.cubicTo(900, 96, 860, 118, 820, 104);
    QPainterPath limbTip;
    limbTip.moveTo(820, 104);
    limbTip.cubicTo(790, 94, 760, 100, 716, 84);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(ink, 8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(trunkEnd);
    p.setPen(QPen(ink, 4.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(limbTip);
    QPainterPath twig;
    twig.moveTo(872, 104);
    twig.cubicTo(856, 84, 840, 76, 812, 68);
    twig.moveTo(790, 98);
    twig.cubicTo(780, 116, 770, 124, 748, 128);
    p.setPen(QPen(ink, 3.2, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(twig);

    SeededRandom random(31);
    const QPointF clusters[] = {{716, 84}, {740, 80}, {748, 128}, {770, 94}, {812, 68},
                                {834, 74}, {852, 108}, {900, 92}, {930, 104}, {790, 98}};
    for (const QPointF &at : clusters) {
        // Each cluster is two fans of needles, up-and-out and down-and-out.
        for (const qreal spread : {-1.0, 1.0}) {
            const qreal base = random.between(-0.4, 0.4) + (spread > 0 ? 0.5 : -2.6);
            for (int n = 0; n < 26; ++n) {
                const qreal a = base + spread * 1.6 * n / 26.0 + random.between(-0.05, 0.05);
                const qreal len = random.between(12, 20);
                const QPointF tip = at + QPointF(std::cos(a) * len, std::sin(a) * len * 0.8);
                p.setPen(QPen(QColor(4, 14, 12, int(random.between(170, 235))),
                              random.between(0.7, 1.2), Qt::SolidLine, Qt::RoundCap));
                p.drawLine(at, tip);
            }
        }
    }
    p.restore();
}

void paintCenser(QPainter &p)
{
    p.save();
    const qreal cx = censerSmokeOrigin.x();
    const qreal top = censerSmokeOrigin.y();

    // Stone pedestal rising from the rail: a tapered shaft with a capital and a footing.
    // Lit from the moon on the right, from the incense above.
    QLinearGradient stone(cx - 20, 0, cx + 20, 0);
    stone.setColorAt(0.0, QColor(0x07, 0x0e, 0x0c));
    stone.setColorAt(0.45, QColor(0x1c, 0x2c, 0x27));
    stone.setColorAt(0.8, QColor(0x4c, 0x62, 0x58));
    stone.setColorAt(0.92, QColor(0x7c, 0x90, 0x80));
    stone.setColorAt(1.0, QColor(0x10, 0x1a, 0x16));
    QPainterPath shaft;
    shaft.moveTo(cx - 16, top + 62);
    shaft.lineTo(cx + 16, top + 62);
    shaft.lineTo(cx + 20, railTop - 18);
    shaft.lineTo(cx - 20, railTop - 18);
    shaft.closeSubpath();
    p.setPen(QPen(QColor(0x05, 0x0a, 0x08), 0.8));
    p.setBrush(stone);
    p.drawPath(shaft);
    // Incense light falling down the shaft.
    QLinearGradient warm(0, top + 62, 0, top + 150);
    warm.setColorAt(0.0, QColor(255, 170, 80, 70));
    warm.setColorAt(1.0, QColor(255, 170, 80, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(warm);
    p.drawPath(shaft);
    // Gilt-inlaid panels with a cloud scroll cut into each.
    for (qreal y = top + 90; y < railTop - 60; y += 70) {
        const QRectF panel(cx - 9, y, 18, 46);
        p.setPen(QPen(QColor(0, 0, 0, 150), 1.4));
        p.setBrush(QColor(0, 0, 0, 60));
        p.drawRoundedRect(panel, 3, 3);
        p.setPen(QPen(QColor(0xd6, 0xac, 0x58, 150), 0.7));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(panel.adjusted(1.6, 1.6, -1.6, -1.6), 2, 2);
        p.drawArc(QRectF(cx - 5, y + 10, 10, 10), 0, 300 * 16);
        p.drawArc(QRectF(cx - 2.5, y + 12.5, 5, 5), 90 * 16, 270 * 16);
        p.drawArc(QRectF(cx - 5, y + 26, 10, 10), 180 * 16, 300 * 16);
        p.drawLine(QPointF(cx, y + 20), QPointF(cx, y + 26));
    }
    // Gilt collars and the footing.
    paintGilded(p, chamferedRect(QRectF(cx - 26, railTop - 20, 52, 12), 3), 0.6);
    paintGilded(p, chamferedRect(QRectF(cx - 30, railTop - 10, 60, 10), 2), 0.6);
    paintGilded(p, rectPath(QRectF(cx - 18, top + 66, 36, 4)), 0.5);
    paintGilded(p, chamferedRect(QRectF(cx - 30, top + 54, 60, 9), 3), 0.6);

    // Warm light from the burning incense, spilling on the capital and the lid.
    QRadialGradient glow(QPointF(cx, top + 18), 80);
    glow.setColorAt(0.0, QColor(255, 196, 100, 130));
    glow.setColorAt(0.4, QColor(255, 160, 70, 45));
    glow.setColorAt(1.0, QColor(255, 150, 60, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(QPointF(cx, top + 18), 80, 80);

    // Tripod legs.
    QLinearGradient bronze(cx - 26, 0, cx + 26, 0);
    bronze.setColorAt(0.0, QColor(0x2a, 0x1c, 0x0c));
    bronze.setColorAt(0.3, QColor(0xc8, 0x92, 0x44));
    bronze.setColorAt(0.45, QColor(0xff, 0xe0, 0x9a));
    bronze.setColorAt(0.6, QColor(0xa8, 0x72, 0x30));
    bronze.setColorAt(1.0, QColor(0x2a, 0x1a, 0x0a));
    p.setPen(QPen(QColor(0x24, 0x14, 0x04), 0.7));
    p.setBrush(bronze);
    for (const qreal dx : {-17.0, 0.0, 17.0}) {
        QPainterPath leg;
        leg.moveTo(cx + dx - 3.2, top + 40);
        leg.lineTo(cx + dx + 3.2, top + 40);
        leg.quadTo(cx + dx * 1.15 + 2.4, top + 48, cx + dx * 1.2 + 3.4, top + 54);
        leg.lineTo(cx + dx * 1.2 - 3.4, top + 54);
        leg.quadTo(cx + dx * 1.15 - 2.4, top + 48, cx + dx - 3.2, top + 40);
        p.drawPath(leg);
    }

    // The bowl: a squat round belly with a rim, in bronze with a green patina.
    QPainterPath bowl;
    bowl.moveTo(cx - 24, top + 18);
    bowl.lineTo(cx + 24, top + 18);
    bowl.cubicTo(cx + 30, top + 26, cx + 26, top + 42, cx + 12, top + 45);
    bowl.lineTo(cx - 12, top + 45);
    bowl.cubicTo(cx - 26, top + 42, cx - 30, top + 26, cx - 24, top + 18);
    bowl.closeSubpath();
    p.setBrush(bronze);
    p.drawPath(bowl);
    p.save();
    p.setClipPath(bowl);
    QLinearGradient patina(0, top + 18, 0, top + 46);
    patina.setColorAt(0.0, QColor(40, 110, 90, 0));
    patina.setColorAt(1.0, QColor(40, 110, 90, 120));
    p.fillRect(QRectF(cx - 30, top + 18, 60, 28), patina);
    // A band of square-key cast decoration round the belly.
    p.setPen(QPen(QColor(0x3a, 0x24, 0x08, 200), 0.9));
    p.setBrush(Qt::NoBrush);
    p.drawPath(fretBand(QRectF(cx - 26, top + 25, 52, 8), 1.6));
    p.restore();
    // Rim and the two upright ear handles.
    paintGilded(p, chamferedRect(QRectF(cx - 27, top + 14, 54, 5), 1.5), 0.6);
    for (const qreal side : {-1.0, 1.0}) {
        QPainterPath ear;
        const qreal x = cx + side * 21;
        ear.addRoundedRect(QRectF(x - 4, top + 4, 8, 11), 2.5, 2.5);
        ear.addRoundedRect(QRectF(x - 1.8, top + 6.5, 3.6, 6), 1.2, 1.2);
        ear.setFillRule(Qt::OddEvenFill);
        paintGilded(p, ear, 0.5);
    }
    // Domed, pierced lid with the finial from which the smoke escapes.
    QPainterPath lid;
    lid.moveTo(cx - 19, top + 14.5);
    lid.cubicTo(cx - 17, top + 7, cx - 8, top + 5, cx - 3, top + 4.5);
    lid.lineTo(cx + 3, top + 4.5);
    lid.cubicTo(cx + 8, top + 5, cx + 17, top + 7, cx + 19, top + 14.5);
    lid.closeSubpath();
    p.setPen(QPen(QColor(0x24, 0x14, 0x04), 0.6));
    p.setBrush(bronze);
    p.drawPath(lid);
    p.setPen(Qt::NoPen);
    for (int i = -3; i <= 3; ++i) {
        // Openings glowing from the embers inside.
        p.setBrush(QColor(255, 170, 70, 200 - std::abs(i) * 30));
        p.drawEllipse(QPointF(cx + i * 4.6, top + 10.5 - (3 - std::abs(i)) * 0.6), 1.1, 1.1);
    }
    QPainterPath finial;
    finial.addEllipse(QPointF(cx, top + 1.8), 2.6, 2.6);
    finial.addRect(QRectF(cx - 1.2, top + 3, 2.4, 2.5));
    paintGilded(p, finial.simplified(), 0.5);
    p.restore();
}

void paintFigure(QPainter &p, const QImage &figure)
{
    p.save();
    p.setClipRect(QRectF(sceneRect.left(), sceneRect.top(), sceneRect.width(),
                         railTop - sceneRect.top() + 1));
    // A soft shadow to the left lifts the dark figure off the hills.
    QImage shade = figure;
    {
        QPainter sp(&shade);
        sp.setCompositionMode(QPainter::CompositionMode_SourceIn);
        sp.fillRect(shade.rect(), QColor(0, 0, 0, 120));
    }
    p.drawImage(figurePlacement.translated(-7, 4), shade);
    p.drawImage(figurePlacement, figure);
    // Moonlight grazing the figure from behind: a faint warm rim on its upper half.
    QImage rim = figure;
    {
        QPainter rp(&rim);
        rp.setCompositionMode(QPainter::CompositionMode_SourceIn);
        QRadialGradient light(QPointF(300, 80), 260);
        light.setColorAt(0.0, QColor(255, 230, 170, 70));
        light.setColorAt(1.0, QColor(255, 230, 170, 0));
        rp.fillRect(rim.rect(), light);
    }
    p.setCompositionMode(QPainter::CompositionMode_Screen);
    p.drawImage(figurePlacement, rim);
    p.restore();
}

void paintRail(QPainter &p)
{
    const QRectF rail(sceneRect.left(), railTop, sceneRect.width(), railBottom - railTop);
    paintGilded(p, rectPath(rail), 0.7);
    p.save();
    p.setPen(QPen(QColor(0x4a, 0x2c, 0x08, 160), 0.7));
    p.drawLine(QPointF(rail.left(), rail.center().y()), QPointF(rail.right(), rail.center().y()));
    // A jade cabochon set into the rail's middle.
    const QPointF gem(480, rail.center().y());
    paintGilded(p, chamferedRect(QRectF(gem.x() - 16, rail.top() - 4, 32, rail.height() + 8), 6), 0.7);
    QRadialGradient jade(gem + QPointF(-2, -2), 9);
    jade.setColorAt(0.0, QColor(0xb8, 0xf0, 0xc8));
    jade.setColorAt(0.5, QColor(0x2f, 0x9a, 0x6c));
    jade.setColorAt(1.0, QColor(0x0c, 0x3c, 0x28));
    p.setBrush(jade);
    p.setPen(QPen(QColor(0x2a, 0x18, 0x04), 0.6));
    p.drawEllipse(gem, 9, 5.5);
    p.restore();
}

void paintDeck(QPainter &p)
{
    const QRectF deck(14, railBottom, 932, 620 - railBottom);
    QLinearGradient lacquer(0, deck.top(), 0, deck.bottom());
    lacquer.setColorAt(0.0, QColor(0x0a, 0x1d, 0x19));
    lacquer.setColorAt(0.5, QColor(0x10, 0x2a, 0x24));
    lacquer.setColorAt(1.0, QColor(0x08, 0x17, 0x14));
    p.fillRect(deck, lacquer);
    // Faint cloud-scroll relief across the lacquer.
    p.save();
    p.setClipRect(deck);
    p.setPen(QPen(QColor(0x5c, 0x8a, 0x70, 26), 1.6));
    p.setBrush(Qt::NoBrush);
    for (qreal y = deck.top() + 16; y < deck.bottom(); y += 34) {
        const qreal shift = std::fmod((y - deck.top()) * 0.9, 68);
        for (qreal x = deck.left() - 68 + shift; x < deck.right(); x += 68) {
            p.drawArc(QRectF(x, y, 24, 24), 0, 270 * 16);
            p.drawArc(QRectF(x + 6, y + 6, 12, 12), 90 * 16, 270 * 16);
            p.drawArc(QRectF(x + 24, y + 4, 40, 20), 180 * 16, 180 * 16);
        }
    }
    p.restore();
    // Gilt key-fret border along the foot of the deck.
    const QRectF fretStrip(30, 598, 900, 14);
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 90));
    p.drawRect(fretStrip.adjusted(0, -3, 0, 3));
    p.restore();
    paintGilded(p, strokedOutline(fretBand(fretStrip, 2.4), 1.2), 0.4);
    paintGilded(p, rectPath(QRectF(30, 593.5, 900, 1.4)), 0.3);
    paintGilded(p, rectPath(QRectF(30, 615, 900, 1.4)), 0.3);
}

void paintDeckScrolls(QPainter &p)
{
    // Gilt clouds filling the deck's free ends beside the wells.
    const QPainterPath left = strokedOutline(cloudScroll(QPointF(122, 480), 14, false), 2.6);
    const QPainterPath right = strokedOutline(cloudScroll(QPointF(884, 480), 14, true), 2.6);
    paintGilded(p, left, 0.45);
    paintGilded(p, right, 0.45);
}

void paintStatusAndRadioWells(QPainter &p)
{
    for (const QRectF &well : {statusWell, radioWell}) {
        p.save();
        const QPainterPath outer = chamferedRect(well, 6);
        paintGilded(p, outer, 0.6);
        p.setPen(Qt::NoPen);
        QLinearGradient dark(0, well.top(), 0, well.bottom());
        dark.setColorAt(0.0, QColor(0x03, 0x0b, 0x09));
        dark.setColorAt(1.0, QColor(0x0a, 0x19, 0x15));
        p.setBrush(dark);
        p.drawPath(chamferedRect(well.adjusted(2.2, 2.2, -2.2, -2.2), 4.6));
        p.restore();
    }
    // The two progress tracks: recessed grooves a little wider than the bars' 7 pixels.
    for (const qreal y : {465.0, 493.0})
        paintRecess(p, QRectF(166, y - 1.5, 434, 10), 4.5);
    // Fine gilt studs at the grooves' ends.
    for (const qreal y : {468.5, 496.5}) {
        for (const qreal x : {161.0, 605.0}) {
            QPainterPath stud;
            stud.addEllipse(QPointF(x, y), 2.2, 2.2);
            paintGilded(p, stud, 0.4);
        }
    }
}

void paintButtonPlates(QPainter &p)
{
    for (const QRectF &r : actionPlates)
        paintDarkPlate(p, r.adjusted(-2, -1, 2, 1));

    // The start plate: a pale gilt tablet in a dark jade cartouche with cloud-scroll ends.
    p.save();
    const QPainterPath cartouche = pointedTablet(startPlate.adjusted(-14, -5, 14, 5), 34);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 140));
    p.drawPath(cartouche.translated(1.5, 2.5));
    paintGilded(p, cartouche, 0.8);
    QLinearGradient jade(0, startPlate.top(), 0, startPlate.bottom());
    jade.setColorAt(0.0, QColor(0x25, 0x5a, 0x49));
    jade.setColorAt(1.0, QColor(0x0b, 0x26, 0x1f));
    p.setBrush(jade);
    p.setPen(QPen(QColor(0x22, 0x12, 0x02), 0.6));
    p.drawPath(pointedTablet(startPlate.adjusted(-11, -2.5, 11, 2.5), 31));

    const QPainterPath tablet = pointedTablet(startPlate, 26);
    p.setBrush(QColor(0, 0, 0, 120));
    p.setPen(Qt::NoPen);
    p.drawPath(tablet.translated(0.8, 1.6));
    p.setBrush(paleGoldGradient(startPlate.top(), startPlate.bottom()));
    p.setPen(QPen(QColor(0x5a, 0x34, 0x08), 1.0));
    p.drawPath(tablet);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0x9a, 0x62, 0x1c, 200), 0.8));
    p.drawPath(pointedTablet(startPlate.adjusted(6, 5, -6, -5), 21));
    // Glossy upper half.
    QLinearGradient gloss(0, startPlate.top(), 0, startPlate.center().y());
    gloss.setColorAt(0.0, QColor(255, 255, 245, 120));
    gloss.setColorAt(1.0, QColor(255, 255, 245, 0));
    p.setBrush(gloss);
    p.setPen(Qt::NoPen);
    p.drawPath(pointedTablet(startPlate.adjusted(8, 3, -8, -startPlate.height() / 2 + 2), 18));
    // Small ruyi-head scrolls beside the caption.
    p.setPen(QPen(QColor(0xa8, 0x6c, 0x22, 190), 1.3));
    p.setBrush(Qt::NoBrush);
    for (const qreal side : {-1.0, 1.0}) {
        const QPointF c(startPlate.center().x() + side * 88, startPlate.center().y());
        p.drawArc(QRectF(c.x() - 5, c.y() - 5, 10, 10), side > 0 ? 90 * 16 : 270 * 16, 270 * 16);
        p.drawLine(c + QPointF(-side * 5, 0), c + QPointF(-side * 11, 0));
    }
    p.restore();
}

void paintNewsPanel(QPainter &p)
{
    p.save();
    const QPainterPath outer = chamferedRect(newsPanelRect, 10);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 130));
    p.drawPath(outer.translated(2, 3));
    paintGilded(p, outer, 0.7);
    QLinearGradient body(0, newsPanelRect.top(), 0, newsPanelRect.bottom());
    body.setColorAt(0.0, QColor(0x0c, 0x1f, 0x1a));
    body.setColorAt(1.0, QColor(0x06, 0x11, 0x0e));
    p.setBrush(body);
    p.setPen(QPen(QColor(0x1c, 0x10, 0x02), 0.6));
    p.drawPath(chamferedRect(newsPanelRect.adjusted(3, 3, -3, -3), 8));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0xd4, 0xae, 0x5c, 120), 0.7));
    p.drawPath(chamferedRect(newsPanelRect.adjusted(6, 6, -6, -6), 6));
    p.restore();

    // Corner frets inside the panel border.
    const QRectF in = newsPanelRect.adjusted(8, 8, -8, -8);
    const std::pair<QPointF, Qt::Corner> corners[] = {
        {in.topLeft(), Qt::TopLeftCorner}, {in.topRight(), Qt::TopRightCorner},
        {in.bottomLeft(), Qt::BottomLeftCorner}, {in.bottomRight(), Qt::BottomRightCorner}};
    for (const auto &[at, which] : corners)
        paintGilded(p, strokedOutline(fretCorner(at, 14, which), 1.1), 0.3);

    // A gilt divider under the heading, on which the news view sits.
    for (const qreal side : {-1.0, 1.0}) {
        QLinearGradient fade(newsHeadingPlaque.center().x(), 0,
                             newsHeadingPlaque.center().x() + side * 150, 0);
        fade.setColorAt(0.0, QColor(0xe8, 0xc2, 0x6a, 230));
        fade.setColorAt(1.0, QColor(0xe8, 0xc2, 0x6a, 0));
        p.fillRect(QRectF(side > 0 ? newsHeadingPlaque.center().x()
                                   : newsHeadingPlaque.center().x() - 150,
                          189, 150, 1.2),
                   fade);
    }

    // The heading plaque: red lacquer with gilt edge and pointed ends.
    p.save();
    const QPainterPath plaque = pointedTablet(newsHeadingPlaque, 14);
    paintGilded(p, plaque, 0.6);
    QLinearGradient red(0, newsHeadingPlaque.top(), 0, newsHeadingPlaque.bottom());
    red.setColorAt(0.0, QColor(0x8a, 0x24, 0x18));
    red.setColorAt(0.5, QColor(0x5e, 0x12, 0x0c));
    red.setColorAt(1.0, QColor(0x3a, 0x08, 0x06));
    p.setBrush(red);
    p.setPen(QPen(QColor(0x22, 0x08, 0x02), 0.5));
    p.drawPath(pointedTablet(newsHeadingPlaque.adjusted(2.4, 2.4, -2.4, -2.4), 12));
    p.restore();
    // Gilt diamonds and lines running out from the plaque's points.
    for (const qreal side : {-1.0, 1.0}) {
        const qreal x0 = side > 0 ? newsHeadingPlaque.right() : newsHeadingPlaque.left();
        const qreal y = newsHeadingPlaque.center().y();
        QPainterPath line;
        line.addRect(QRectF(side > 0 ? x0 + 4 : x0 - 66, y - 0.6, 62, 1.2));
        paintGilded(p, line, 0.2);
        QPainterPath diamond;
        const QPointF d(x0 + side * 72, y);
        diamond.moveTo(d + QPointF(0, -4.5));
        diamond.lineTo(d + QPointF(4.5, 0));
        diamond.lineTo(d + QPointF(0, 4.5));
        diamond.lineTo(d + QPointF(-4.5, 0));
        diamond.closeSubpath();
        paintGilded(p, diamond, 0.4);
    }
}

void paintSword(QPainter &p, const QPointF &hiltEnd, qreal length)
{
    // A straight jian lying behind the logo, pommel at the right, point to the left; drawn
    // along +x and turned into place.
    p.save();
    p.translate(hiltEnd);
    p.rotate(180 + 3);
    const qreal grip = 46;
    const qreal bladeStart = grip + 8;
    QPainterPath blade;
    blade.moveTo(bladeStart, -4);
    blade.lineTo(length - 22, -3.2);
    blade.lineTo(length, 0);
    blade.lineTo(length - 22, 3.2);
    blade.lineTo(bladeStart, 4);
    blade.closeSubpath();
    QLinearGradient steel(0, 4, 0, -4); // turned over, so the lit edge ends up on top
    steel.setColorAt(0.0, QColor(0xf4, 0xf6, 0xf0));
    steel.setColorAt(0.45, QColor(0x9c, 0xa8, 0xa6));
    steel.setColorAt(0.55, QColor(0x4e, 0x5c, 0x5c));
    steel.setColorAt(1.0, QColor(0x8e, 0x9a, 0x98));
    p.setPen(QPen(QColor(0x10, 0x18, 0x18), 0.6));
    p.setBrush(steel);
    p.drawPath(blade);
    p.setPen(QPen(QColor(255, 255, 255, 140), 0.5));
    p.drawLine(QPointF(bladeStart + 4, 0), QPointF(length - 18, 0));
    // Grip bound in dark silk, gilt pommel and guard, red tassel.
    QLinearGradient silk(0, -3, 0, 3);
    silk.setColorAt(0.0, QColor(0x3c, 0x22, 0x1a));
    silk.setColorAt(1.0, QColor(0x10, 0x06, 0x04));
    p.setPen(Qt::NoPen);
    p.setBrush(silk);
    p.drawRoundedRect(QRectF(6, -3, grip - 4, 6), 2, 2);
    p.setPen(QPen(QColor(0xb0, 0x80, 0x38, 150), 0.5));
    for (qreal x = 9; x < grip; x += 3.2)
        p.drawLine(QPointF(x, -3), QPointF(x + 2, 3));
    QPainterPath guard;
    guard.moveTo(grip, -9);
    guard.quadTo(grip + 6, -4, grip + 9, -3);
    guard.lineTo(grip + 9, 3);
    guard.quadTo(grip + 6, 4, grip, 9);
    guard.quadTo(grip + 3, 0, grip, -9);
    paintGilded(p, guard, 0.5);
    QPainterPath pommel;
    pommel.addEllipse(QPointF(4, 0), 5, 4.4);
    paintGilded(p, pommel, 0.5);
    QPainterPath tassel;
    // Turned with the sword, so it hangs towards -y.
    tassel.moveTo(0, -1);
    tassel.cubicTo(-6, -10, -4, -20, -12, -30);
    tassel.lineTo(-6, -31);
    tassel.cubicTo(0, -22, 2, -10, 2, -2);
    tassel.closeSubpath();
    p.setBrush(QColor(0x9c, 0x18, 0x12));
    p.setPen(QPen(QColor(0x40, 0x04, 0x02), 0.5));
    p.drawPath(tassel);
    p.restore();
}

void paintLogo(QPainter &p, const QString &family)
{
    // Ink haze behind the title so it reads over any hill.
    QRadialGradient haze(QPointF(220, 80), 240);
    haze.setColorAt(0.0, QColor(0, 6, 5, 150));
    haze.setColorAt(1.0, QColor(0, 6, 5, 0));
    p.fillRect(QRectF(14, 14, 470, 140), haze);

    paintSword(p, QPointF(468, 84), 450);

    QFont title(family);
    title.setPixelSize(72);
    title.setWeight(QFont::Black);
    title.setLetterSpacing(QFont::AbsoluteSpacing, 2);
    QPainterPath letters;
    const QString name = QStringLiteral("VELMORA");
    const qreal width = QFontMetricsF(title).horizontalAdvance(name);
    const qreal left = 232 - width / 2;
    letters.addText(QPointF(left, 100), title, name);
    // Carved gilt: a dark bed, an offset shadow, the gold face and a lit top edge.
    p.save();
    p.setPen(QPen(QColor(0x10, 0x08, 0x02, 230), 6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(letters.translated(1.5, 2.5));
    p.setPen(QPen(QColor(0x6a, 0x42, 0x10), 3.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(letters);
    const QRectF box = letters.boundingRect();
    QLinearGradient face(0, box.top(), 0, box.bottom());
    face.setColorAt(0.0, QColor(0xff, 0xfa, 0xdc));
    face.setColorAt(0.3, QColor(0xf6, 0xd8, 0x86));
    face.setColorAt(0.52, QColor(0xc8, 0x8c, 0x30));
    face.setColorAt(0.56, QColor(0xf0, 0xc8, 0x6a));
    face.setColorAt(1.0, QColor(0x9a, 0x5c, 0x18));
    p.setPen(Qt::NoPen);
    p.setBrush(face);
    p.drawPath(letters);
    p.setClipPath(letters);
    p.setPen(QPen(QColor(0x5a, 0x30, 0x06, 170), 1.6));
    p.setBrush(Qt::NoBrush);
    p.drawPath(letters.translated(-0.8, -1.6));
    p.setPen(QPen(QColor(255, 255, 240, 170), 1.2));
    p.drawPath(letters.translated(0, 1.4));
    p.restore();

    // Subtitle on a slim band between two gilt rules.
    QFont sub(family);
    sub.setPixelSize(15);
    sub.setWeight(QFont::Bold);
    sub.setLetterSpacing(QFont::AbsoluteSpacing, 2.4);
    const QString subtitle = QString::fromUtf16(u"HUYỀN THOẠI KIẾM HIỆP");
    const qreal subWidth = QFontMetricsF(sub).horizontalAdvance(subtitle);
    QPainterPath subText;
    subText.addText(QPointF(232 - subWidth / 2, 127), sub, subtitle);
    for (const qreal side : {-1.0, 1.0}) {
        const qreal inner = 232 + side * (subWidth / 2 + 10);
        QPainterPath rule;
        rule.addRect(QRectF(side > 0 ? inner : inner - 54, 121, 54, 1.3));
        paintGilded(p, rule, 0.2);
        QPainterPath dot;
        dot.addEllipse(QPointF(inner + side * 60, 121.6), 2.2, 2.2);
        paintGilded(p, dot, 0.3);
    }
    p.save();
    p.setPen(QPen(QColor(0x12, 0x08, 0x02, 220), 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(subText.translated(0.6, 1));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xf1, 0xd2, 0x8a));
    p.drawPath(subText);
    p.restore();
}

void paintWindowButtonTab(QPainter &p)
{
    QPainterPath tab;
    const QRectF r = windowButtonTab;
    tab.moveTo(r.left(), r.top());
    tab.lineTo(r.right(), r.top());
    tab.lineTo(r.right(), r.bottom() - 10);
    tab.lineTo(r.right() - 10, r.bottom());
    tab.lineTo(r.left() + 10, r.bottom());
    tab.lineTo(r.left(), r.bottom() - 10);
    tab.closeSubpath();
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 120));
    p.drawPath(tab.translated(1.5, 2.5));
    paintGilded(p, tab, 0.6);
    QLinearGradient dark(0, r.top(), 0, r.bottom());
    dark.setColorAt(0.0, QColor(0x0a, 0x22, 0x1e));
    dark.setColorAt(1.0, QColor(0x12, 0x33, 0x2c));
    p.setBrush(dark);
    p.setPen(QPen(QColor(0x1c, 0x10, 0x02), 0.5));
    QPainterPath inner;
    const QRectF i = r.adjusted(2.4, 0, -2.4, -2.4);
    inner.moveTo(i.left(), i.top());
    inner.lineTo(i.right(), i.top());
    inner.lineTo(i.right(), i.bottom() - 9);
    inner.lineTo(i.right() - 9, i.bottom());
    inner.lineTo(i.left() + 9, i.bottom());
    inner.lineTo(i.left(), i.bottom() - 9);
    inner.closeSubpath();
    p.drawPath(inner);
    p.restore();
}

void paintFrame(QPainter &p)
{
    const QPainterPath outline = faceOutline();
    QPainterPath inner;
    inner.addRect(QRectF(16, 16, 928, 608));
    const QPainterPath band = outline.subtracted(inner);

    p.save();
    QLinearGradient jade(0, 0, 0, 640);
    jade.setColorAt(0.0, QColor(0x2c, 0x6e, 0x58));
    jade.setColorAt(0.5, QColor(0x1a, 0x4a, 0x3c));
    jade.setColorAt(1.0, QColor(0x12, 0x36, 0x2c));
    p.setPen(Qt::NoPen);
    p.setBrush(jade);
    p.drawPath(band);
    // Shadow that the frame casts onto the picture inside it.
    for (int i = 0; i < 5; ++i) {
        p.setPen(QPen(QColor(0, 0, 0, 50 - i * 9), 1.0));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(16.5 + i, 16.5 + i, 927 - 2 * i, 607 - 2 * i));
    }
    p.restore();

    // Gilt fret running along the jade band on all four sides.
    QPainterPath frets;
    frets.addPath(fretBand(QRectF(40, 8.6, 880, 6), 1.5));
    frets.addPath(fretBand(QRectF(40, 625.4, 880, 6), 1.5));
    QTransform toLeft;
    toLeft.translate(11.4, 320).rotate(90).translate(-300, 0);
    frets.addPath(toLeft.map(fretBand(QRectF(0, -3, 600 - 36, 6), 1.5)));
    QTransform toRight;
    toRight.translate(948.6, 320).rotate(90).translate(-300, 0);
    frets.addPath(toRight.map(fretBand(QRectF(0, -3, 600 - 36, 6), 1.5)));
    p.save();
    p.setClipPath(band);
    p.setPen(QPen(QColor(0xd8, 0xb0, 0x58, 210), 0.7));
    p.setBrush(Qt::NoBrush);
    p.drawPath(frets);
    p.restore();

    // Gilt edges on both sides of the band.
    paintGilded(p, strokedOutline(outline, 2.0), 0.35);
    QPainterPath innerEdge;
    innerEdge.addRect(QRectF(16, 16, 928, 608));
    paintGilded(p, strokedOutline(innerEdge, 2.2), 0.35);

    // Large fret corners over the band.
    const std::pair<QPointF, Qt::Corner> corners[] = {
        {{8, 8}, Qt::TopLeftCorner}, {{952, 8}, Qt::TopRightCorner},
        {{8, 632}, Qt::BottomLeftCorner}, {{952, 632}, Qt::BottomRightCorner}};
    for (const auto &[at, which] : corners) {
        const qreal sx = (which == Qt::TopRightCorner || which == Qt::BottomRightCorner) ? -1 : 1;
        const qreal sy = (which == Qt::BottomLeftCorner || which == Qt::BottomRightCorner) ? -1 : 1;
        QPainterPath plate;
        plate.addRect(QRectF(at, at + QPointF(sx * 34, sy * 34)).normalized());
        p.save();
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x0e, 0x2c, 0x24));
        p.drawPath(plate);
        p.restore();
        paintGilded(p, strokedOutline(fretCorner(at + QPointF(sx * 2, sy * 2), 30, which), 2.6),
                    0.4);
    }

    // A crest at the top centre: a ruyi cloud head in gilt with a jade stone.
    QPainterPath crest;
    const QPointF c(480, 10);
    crest.moveTo(c + QPointF(-60, 6));
    crest.cubicTo(c + QPointF(-40, 6), c + QPointF(-34, -4), c + QPointF(-20, -4));
    crest.cubicTo(c + QPointF(-12, -4), c + QPointF(-8, -8), c + QPointF(0, -8));
    crest.cubicTo(c + QPointF(8, -8), c + QPointF(12, -4), c + QPointF(20, -4));
    crest.cubicTo(c + QPointF(34, -4), c + QPointF(40, 6), c + QPointF(60, 6));
    crest.cubicTo(c + QPointF(40, 8), c + QPointF(28, 14), c + QPointF(0, 16));
    crest.cubicTo(c + QPointF(-28, 14), c + QPointF(-40, 8), c + QPointF(-60, 6));
    crest.closeSubpath();
    paintGilded(p, crest, 0.6);
    QRadialGradient stone(c + QPointF(-1.5, 2), 6);
    stone.setColorAt(0.0, QColor(0xb8, 0xf0, 0xc8));
    stone.setColorAt(0.5, QColor(0x2f, 0x9a, 0x6c));
    stone.setColorAt(1.0, QColor(0x0c, 0x3c, 0x28));
    p.save();
    p.setBrush(stone);
    p.setPen(QPen(QColor(0x2a, 0x18, 0x04), 0.5));
    p.drawEllipse(c + QPointF(0, 4), 6.5, 5.5);
    p.restore();
}

QImage applyOutlineAlpha(const QImage &opaque)
{
    QImage mask(opaque.size(), QImage::Format_ARGB32_Premultiplied);
    mask.fill(Qt::transparent);
    {
        QPainter m(&mask);
        m.setRenderHint(QPainter::Antialiasing);
        m.setTransform(windowToFace());
        m.setPen(Qt::NoPen);
        m.setBrush(Qt::white);
        m.drawPath(faceOutline());
    }
    QImage out(opaque.size(), QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        const auto *src = reinterpret_cast<const QRgb *>(opaque.constScanLine(y));
        const auto *cover = reinterpret_cast<const QRgb *>(mask.constScanLine(y));
        auto *dst = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            // Alternate 252 and 253 like a checkerboard: the window's smooth scaling averages
            // them, and neither ever reaches full opacity.
            const int inside = 252 + ((x ^ y) & 1);
            const int alpha = (qAlpha(cover[x]) * inside + 127) / 255;
            dst[x] = alpha == 0 ? 0u : qRgba(qRed(src[x]), qGreen(src[x]), qBlue(src[x]), alpha);
        }
    }
    return out;
}

} // namespace

QSize landscapeRasterSize()
{
    // Rendered at the scale it is shown (1.25 window pixels per SVG unit, 1.6 picture pixels
    // per window pixel), so nothing is resampled twice.
    return QSize(2000, 1400);
}

QTransform windowToFace()
{
    QTransform t;
    t.scale(faceWidth / 956.0, faceHeight / 636.0);
    t.translate(-2, -2);
    return t;
}

QPainterPath faceOutline()
{
    // A rectangle whose corners step inwards twice, like a carved lattice frame.
    const QRectF r(6, 6, 948, 628);
    constexpr qreal step = 7;
    QPainterPath path;
    path.moveTo(r.left() + 2 * step, r.top());
    path.lineTo(r.right() - 2 * step, r.top());
    path.lineTo(r.right() - 2 * step, r.top() + step);
    path.lineTo(r.right() - step, r.top() + step);
    path.lineTo(r.right() - step, r.top() + 2 * step);
    path.lineTo(r.right(), r.top() + 2 * step);
    path.lineTo(r.right(), r.bottom() - 2 * step);
    path.lineTo(r.right() - step, r.bottom() - 2 * step);
    path.lineTo(r.right() - step, r.bottom() - step);
    path.lineTo(r.right() - 2 * step, r.bottom() - step);
    path.lineTo(r.right() - 2 * step, r.bottom());
    path.lineTo(r.left() + 2 * step, r.bottom());
    path.lineTo(r.left() + 2 * step, r.bottom() - step);
    path.lineTo(r.left() + step, r.bottom() - step);
    path.lineTo(r.left() + step, r.bottom() - 2 * step);
    path.lineTo(r.left(), r.bottom() - 2 * step);
    path.lineTo(r.left(), r.top() + 2 * step);
    path.lineTo(r.left() + step, r.top() + 2 * step);
    path.lineTo(r.left() + step, r.top() + step);
    path.lineTo(r.left() + 2 * step, r.top() + step);
    path.closeSubpath();
    // The crest at the top centre rises above the outline.
    QPainterPath crest;
    crest.addEllipse(QRectF(420, 1.5, 120, 20));
    return path.united(crest);
}

QImage paintLauncherFace(const FaceSources &sources)
{
    QImage canvas(faceWidth, faceHeight, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(QColor(0x0c, 0x21, 0x1c));
    {
        QPainter p(&canvas);
        p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform
                         | QPainter::TextAntialiasing);
        p.setTransform(windowToFace());
        paintScene(p, sources);
        paintPineBough(p);
        paintCenser(p);
        paintFigure(p, sources.figure);
        paintRail(p);
        paintDeck(p);
        paintDeckScrolls(p);
        paintStatusAndRadioWells(p);
        paintButtonPlates(p);
        paintNewsPanel(p);
        paintLogo(p, sources.logoFamily);
        paintWindowButtonTab(p);
        paintFrame(p);
    }
    addGrain(canvas, 0x5eed, 2);
    return applyOutlineAlpha(canvas);
}

} // namespace artwork
