/*
 * Finds and prepares the source pictures and font for the artwork. Sources are read from fixed
 * install paths. The landscape is rasterised by running rsvg-convert into a scratch folder, the
 * logo font files are registered with Qt, and toJadeInk recolours an image through a 256-entry
 * luminance lookup. Loaders return a null image or an empty string on failure.
 */
#include "artsources.h"

#include "ornament.h"

#include <QFile>
#include <QFontDatabase>
#include <QProcess>
#include <QTemporaryDir>

#include <array>

namespace artwork {

QString landscapeSourcePath()
{
    return QStringLiteral("/usr/share/kmahjongglib/backgrounds/chinese_landscape.svgz");
}

QString figureSourcePath()
{
    return QStringLiteral(
        "/usr/share/games/wesnoth/1.16/data/core/images/portraits/humans/assassin.png");
}

QImage renderLandscape(const QSize &size)
{
    // Checking first means a missing source gives a null image without starting a process.
    if (!QFile::exists(landscapeSourcePath()))
        return {};
    // The PNG is written into this temporary folder. The return expression reads it back before
    // `scratch` is destroyed and deletes the folder.
    QTemporaryDir scratch;
    if (!scratch.isValid())
        return {};
    const QString out = scratch.filePath(QStringLiteral("landscape.png"));
    QProcess rsvg;
    rsvg.start(QStringLiteral("rsvg-convert"),
               {QStringLiteral("-w"), QString::number(size.width()), QStringLiteral("-h"),
                QString::number(size.height()), QStringLiteral("-o"), out,
                landscapeSourcePath()});
    // A 60-second timeout, a crash or a non-zero exit all give a null image.
    if (!rsvg.waitForFinished(60000) || rsvg.exitStatus() != QProcess::NormalExit
        || rsvg.exitCode() != 0)
        return {};
    return QImage(out).convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QImage loadFigure()
{
    return QImage(figureSourcePath()).convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QString registerLogoFont()
{
    QString family;
    // A file that fails to register yields no families and leaves `family` unchanged. The result
    // is the family of the last file that loaded, or empty when none did.
    for (const char *file : {"Vollkorn-Black.ttf", "Vollkorn-Bold.ttf", "Vollkorn-SemiBold.ttf"}) {
        const int id = QFontDatabase::addApplicationFont(
            QStringLiteral("/usr/share/fonts/truetype/vollkorn/") + QLatin1String(file));
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        if (!families.isEmpty())
            family = families.first();
    }
    return family;
}

QImage toJadeInk(const QImage &sepia)
{
    // Luminance breakpoints of the source (its sky sits near 0.77, tree ink near 0.2).
    struct Stop { double at; QColor colour; };
    const std::array<Stop, 6> ramp{{{0.00, QColor(0x03, 0x0b, 0x09)},
                                    {0.30, QColor(0x0d, 0x26, 0x20)},
                                    {0.55, QColor(0x28, 0x4f, 0x43)},
                                    {0.70, QColor(0x4f, 0x78, 0x66)},
                                    {0.80, QColor(0x86, 0x9c, 0x7f)},
                                    {0.92, QColor(0xe6, 0xdc, 0xb0)}}};
    std::array<QRgb, 256> lookup{};
    // Each level is placed between the two stops around it. For example, level 140 gives l ≈
    // 0.549, so i = 2 and t = (0.549 − 0.30) / 0.25 ≈ 0.996, almost the 0.55 colour. Levels above
    // 0.92 (235 and up) keep the last colour.
    for (int level = 0; level < 256; ++level) {
        const double l = level / 255.0;
        QColor c = ramp.back().colour;
        for (size_t i = 1; i < ramp.size(); ++i) {
            if (l <= ramp[i].at) {
                const double t = (l - ramp[i - 1].at) / (ramp[i].at - ramp[i - 1].at);
                c = mix(ramp[i - 1].colour, ramp[i].colour, std::max(0.0, t));
                break;
            }
        }
        lookup[size_t(level)] = c.rgb();
    }

    // Non-premultiplied pixels keep the channels as true colour, so the mix ignores alpha.
    QImage out = sepia.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            const QRgb p = line[x];
            // The weights sum to 1000, so l stays within 0..255 and is always a valid lookup
            // index.
            const int l = (qRed(p) * 299 + qGreen(p) * 587 + qBlue(p) * 114) / 1000;
            const QRgb jade = lookup[size_t(l)];
            // Keep 12% of the source colour: the waterfall's blue and the warm washes survive.
            const auto keep = [](int j, int s) { return (j * 88 + s * 12) / 100; };
            line[x] = qRgba(keep(qRed(jade), qRed(p)), keep(qGreen(jade), qGreen(p)),
                            keep(qBlue(jade), qBlue(p)), qAlpha(p));
        }
    }
    return out.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace artwork
