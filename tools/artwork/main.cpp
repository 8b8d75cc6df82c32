// paint-artwork: paints the launcher's face and icons from code and freely licensed Debian
// sources, and writes them where the resource collections expect them.
//
//   paint-artwork <resources-folder>             writes the three PNGs
//   paint-artwork --preview <out.png> [seconds]  writes a 960 x 640 look at the window
//
// Output is byte-identical from run to run: fixed seeds, no clock.

#include "artsources.h"
#include "icons.h"
#include "launcherface.h"
#include "preview.h"

#include <QDir>
#include <QGuiApplication>
#include <QImageWriter>
#include <QTextStream>

namespace {

bool writePng(const QImage &image, const QString &path, QTextStream &err)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImageWriter writer(path, "png");
    if (!writer.write(image)) {
        err << "cannot write " << path << ": " << writer.errorString() << '\n';
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    // A tool for build machines: no display is needed for painting.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTextStream err(stderr);

    const QStringList args = app.arguments().mid(1);
    const bool preview = !args.isEmpty() && args.first() == QLatin1String("--preview");
    if (args.isEmpty() || (preview && args.size() < 2)) {
        err << "usage: paint-artwork <resources-folder>\n"
               "       paint-artwork --preview <out.png> [seconds]\n";
        return 2;
    }

    artwork::FaceSources sources;
    sources.landscape = artwork::renderLandscape(artwork::landscapeRasterSize());
    if (sources.landscape.isNull()) {
        err << "cannot rasterise " << artwork::landscapeSourcePath()
            << " (needs kdegames-mahjongg-data-kf5 and librsvg2-bin's rsvg-convert)\n";
        return 1;
    }
    sources.landscape = artwork::toJadeInk(sources.landscape);
    sources.figure = artwork::loadFigure();
    if (sources.figure.isNull()) {
        err << "cannot read " << artwork::figureSourcePath() << " (needs wesnoth-1.16-data)\n";
        return 1;
    }
    sources.logoFamily = artwork::registerLogoFont();
    if (sources.logoFamily.isEmpty()) {
        err << "cannot load Vollkorn from /usr/share/fonts/truetype/vollkorn (needs fonts-vollkorn)\n";
        return 1;
    }

    const QImage face = artwork::paintLauncherFace(sources);
    if (preview) {
        const double seconds = args.size() > 2 ? args.at(2).toDouble() : 3.0;
        return writePng(artwork::paintPreview(face, seconds), args.at(1), err) ? 0 : 1;
    }

    const QDir out(args.first());
    const bool ok = writePng(face, out.filePath(QStringLiteral("velmora/background-v1.png")), err)
        && writePng(artwork::paintPortraitIcon(sources.figure),
                    out.filePath(QStringLiteral("data/Res/Icon.png")), err)
        && writePng(artwork::paintMedallion(), out.filePath(QStringLiteral("theme/icon.png")), err);
    return ok ? 0 : 1;
}
