// The embedded artwork and fonts: every file readable through its ":/" path from the first line
// of main on, byte for byte the file in resources/, and each file what the launcher expects of
// it (image size and format, transparency, font family, style, weight, outlines and letters).
#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QImage>
#include <QRawFont>
#include <QTest>
#include <QtMath>
#include <QtEndian>

#include <map>

namespace {

// Pairs a resource path with the file it must equal. compareWithSource appends sourcePath directly
// to SOURCE_DIR, so each sourcePath starts with a slash.
struct EmbeddedFile {
    const char *resourcePath;
    const char *sourcePath;   // under SOURCE_DIR
};

// Each entry is read once in main and checked in one row of readableBeforeApplication; a file not
// listed here is never compared.
const EmbeddedFile embeddedFiles[] = {
    {":/data/Res/Icon.png", "/resources/data/Res/Icon.png"},
    {":/data/Res/UI_QUENDRAL/TAHOMABD.TTF", "/resources/data/Res/UI_QUENDRAL/TAHOMABD.TTF"},
    {":/data/Res/UI_QUENDRAL/FzTitleGameV2.ttf",
     "/resources/data/Res/UI_QUENDRAL/FzTitleGameV2.ttf"},
    {":/data/Res/UI_QUENDRAL/Philosopher-Bold.otf",
     "/resources/data/Res/UI_QUENDRAL/Philosopher-Bold.otf"},
    {":/velmora/background-v1.png", "/resources/velmora/background-v1.png"},
    {":/theme/icon.png", "/resources/theme/icon.png"},
};

// The same resource paths as in embeddedFiles, spelled again for the data functions. Both places
// must name the same files.
const char tahomaPath[] = ":/data/Res/UI_QUENDRAL/TAHOMABD.TTF";
const char titleGamePath[] = ":/data/Res/UI_QUENDRAL/FzTitleGameV2.ttf";
const char philosopherPath[] = ":/data/Res/UI_QUENDRAL/Philosopher-Bold.otf";
const char iconPath[] = ":/data/Res/Icon.png";
const char backgroundPath[] = ":/velmora/background-v1.png";
const char themeIconPath[] = ":/theme/icon.png";

// What reading each embedded file gave before the QApplication existed: empty when it matched
// its source file, otherwise what went wrong.
std::map<QString, QString> &readsBeforeApplication()
{
    // A function-local static, so the map is built on its first use in main and is already filled
    // when the tests run.
    static std::map<QString, QString> reads;
    return reads;
}

QString compareWithSource(const EmbeddedFile &file)
{
    // The embedded file is opened first, so a missing resource reports its own error even when the
    // source file is absent too.
    QFile embedded(QString::fromLatin1(file.resourcePath));
    if (!embedded.open(QIODevice::ReadOnly))
        return QStringLiteral("cannot open: ") + embedded.errorString();
    QFile source(QStringLiteral(SOURCE_DIR) + QString::fromLatin1(file.sourcePath));
    if (!source.open(QIODevice::ReadOnly))
        return QStringLiteral("cannot open the source file ") + source.fileName();
    const QByteArray embeddedBytes = embedded.readAll();
    const QByteArray sourceBytes = source.readAll();
    // Arrays of equal size can still differ; the message then shows two equal counts.
    if (embeddedBytes != sourceBytes) {
        return QStringLiteral("embedded %1 bytes differ from the source's %2 bytes")
            .arg(embeddedBytes.size())
            .arg(sourceBytes.size());
    }
    // Empty only when both files opened and their bytes are identical.
    return QString();
}

QByteArray resourceBytes(const QString &path)
{
    QFile file(path);
    // An unopenable path yields an empty array: readSfnt then gives version 0 and no tables, and a
    // QRawFont or QImage made from it is invalid.
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

// The tables of an sfnt font file (TrueType or OpenType), by tag. Enough of the format to tell
// outline kinds apart and to read OS/2 and head fields without trusting the font engine.
struct SfntFile {
    quint32 version = 0;
    std::map<QByteArray, QByteArray> tables;
};

// The header holds the version in its first 4 bytes and the table count at byte 4. 16-byte table
// records follow from byte 12: tag, checksum, offset at +8, length at +12.
SfntFile readSfnt(const QByteArray &data)
{
    SfntFile font;
    const auto *bytes = reinterpret_cast<const uchar *>(data.constData());
    // Data shorter than the 12-byte header gives version 0 and no tables.
    if (data.size() < 12)
        return font;
    font.version = qFromBigEndian<quint32>(bytes);
    const int tableCount = qFromBigEndian<quint16>(bytes + 4);
    for (int i = 0; i < tableCount; ++i) {
        // For example, the third record starts at 12 + 16·2 = 44.
        const int record = 12 + 16 * i;
        // A record running past the data ends the loop, since every later record lies further on.
        if (record + 16 > data.size())
            break;
        const quint32 offset = qFromBigEndian<quint32>(bytes + record + 8);
        const quint32 length = qFromBigEndian<quint32>(bytes + record + 12);
        // A table reaching past the data is skipped. The sum is done in 64 bits so that offset
        // plus length cannot wrap around.
        if (quint64(offset) + length > quint64(data.size()))
            continue;
        // The key is the record's 4-byte tag; a repeated tag keeps the last record's table.
        font.tables[data.mid(record, 4)] = data.mid(int(offset), int(length));
    }
    return font;
}

// Reads a big-endian 16-bit field. A missing table, or an offset whose two bytes lie past the
// table's end, gives 0, so a missing OS/2 table reads as weight 0.
quint16 tableUInt16(const SfntFile &font, const QByteArray &tag, int offset)
{
    const auto table = font.tables.find(tag);
    if (table == font.tables.end() || table->second.size() < offset + 2)
        return 0;
    return qFromBigEndian<quint16>(
        reinterpret_cast<const uchar *>(table->second.constData()) + offset);
}

// An sfnt version of 0x00010000 goes with TrueType glyf outlines and "OTTO" with CFF ones. The
// masks are fsSelection bits 0 (italic), 5 (bold) and 6 (regular) of OS/2, and bit 0 (bold) of
// head's macStyle.
constexpr quint32 trueTypeVersion = 0x00010000;
constexpr quint32 cffVersion = 0x4F54544F;   // "OTTO"
constexpr quint16 fsSelectionItalic = 1 << 0;
constexpr quint16 fsSelectionBold = 1 << 5;
constexpr quint16 fsSelectionRegular = 1 << 6;
constexpr quint16 macStyleBold = 1 << 0;

// The precomposed letters Vietnamese is written with.
QString vietnameseLetters()
{
    // The 52 ASCII letters first, as upper and lower case pairs.
    QString letters;
    for (char c = 'A'; c <= 'Z'; ++c) {
        letters += QLatin1Char(c);
        letters += QLatin1Char(char(c - 'A' + 'a'));
    }
    letters += QStringLiteral("ÀÁÂÃÈÉÊÌÍÒÓÔÕÙÚÝàáâãèéêìíòóôõùúýĂăĐđĨĩŨũƠơƯư");
    // Every code point from U+1EA0 to U+1EF9, 90 in all, the Vietnamese letters of Latin Extended
    // Additional; each fits in one QChar.
    for (char32_t c = 0x1EA0; c <= 0x1EF9; ++c)
        letters += QChar(ushort(c));
    return letters;
}

// Texts the launcher draws, letters and blanks only (the ellipsis of the status line is a sign
// "Fz Title Game V2" lacks on purpose).
const char *const launcherTexts[] = {
    "Bắt Đầu",
    "Cấu Hình",
    "Chạy Lại",
    "CỬA SỔ GAME LỚN",
    "CỬA SỔ GAME NHỎ",
    "TIN TỨC",
    "Hiện tại",
    "Toàn bộ",
    "Đang kết nối máy chủ cập nhật",
    "Đang kiểm tra phiên bản client",
    "Nhấn để trải nghiệm mô phỏng giao diện",
};

// An unloadable path gives a null image, whose rect contains no area, so imageAlpha fails on its
// bounds check before any pixel is read.
QImage argbImage(const char *path)
{
    // Straight alpha, so the values read are the file's own, not premultiplied ones.
    return QImage(QString::fromLatin1(path)).convertToFormat(QImage::Format_ARGB32);
}

// Counts the pixels of `area` whose alpha lies in [lowest, highest], both edges included. QRect's
// right() and bottom() are the last column and row, so an 8×8 area counts 64 pixels.
int pixelsWithAlphaIn(const QImage &image, const QRect &area, int lowest, int highest)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        // Scan lines are read as QRgb, which needs a 32-bit ARGB image. No bounds are checked
        // here; the caller ensures `area` lies inside the image.
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = area.left(); x <= area.right(); ++x) {
            const int alpha = qAlpha(line[x]);
            if (alpha >= lowest && alpha <= highest)
                ++count;
        }
    }
    return count;
}

}   // namespace

class TestResources : public QObject {
    Q_OBJECT

private slots:
    void readableBeforeApplication_data();
    void readableBeforeApplication();
    void namedButNotEmbedded_data();
    void namedButNotEmbedded();
    void registeredFontFamily_data();
    void registeredFontFamily();
    void fontFileFormat_data();
    void fontFileFormat();
    void fontDrawsVietnamese_data();
    void fontDrawsVietnamese();
    void fontLacksSign_data();
    void fontLacksSign();
    void pngHeader_data();
    void pngHeader();
    void imageAlpha_data();
    void imageAlpha();
};

void TestResources::readableBeforeApplication_data()
{
    QTest::addColumn<QString>("path");
    // The row name is the resource path itself.
    for (const EmbeddedFile &file : embeddedFiles)
        QTest::newRow(file.resourcePath) << QString::fromLatin1(file.resourcePath);
}

void TestResources::readableBeforeApplication()
{
    QFETCH(QString, path);
    // A path absent from the map was never read by main.
    const auto read = readsBeforeApplication().find(path);
    QVERIFY2(read != readsBeforeApplication().end(), "not read before the application");
    QVERIFY2(read->second.isEmpty(), qPrintable(read->second));
}

void TestResources::namedButNotEmbedded_data()
{
    // The hidden labels' style sheets name these; nothing may ever draw them.
    QTest::addColumn<QString>("path");
    // Each row is a path that must neither exist nor open.
    QTest::newRow("since.png") << QStringLiteral(":/data/Res/UI_QUENDRAL/since.png");
    QTest::newRow("banquyen.png") << QStringLiteral(":/data/Res/UI_QUENDRAL/banquyen.png");
    QTest::newRow("tia1.png") << QStringLiteral(":/data/Res/UI_QUENDRAL/tia1.png");
    QTest::newRow("tia2.png") << QStringLiteral(":/data/Res/UI_QUENDRAL/tia2.png");
}

void TestResources::namedButNotEmbedded()
{
    QFETCH(QString, path);
    QVERIFY(!QFile::exists(path));
    QFile file(path);
    QVERIFY(!file.open(QIODevice::ReadOnly));
}

void TestResources::registeredFontFamily_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("style");
    QTest::addColumn<int>("qtWeight");
    QTest::newRow("TAHOMABD.TTF") << QString::fromLatin1(tahomaPath)
                                  << QStringLiteral("Tahoma") << QStringLiteral("Bold")
                                  << int(QFont::Bold);
    QTest::newRow("FzTitleGameV2.ttf") << QString::fromLatin1(titleGamePath)
                                       << QStringLiteral("Fz Title Game V2")
                                       << QStringLiteral("Regular") << int(QFont::Normal);
}

void TestResources::registeredFontFamily()
{
    QFETCH(QString, path);
    QFETCH(QString, family);
    QFETCH(QString, style);
    QFETCH(int, qtWeight);

    // Registration adds the font to the application's database; -1 means the data was not accepted
    // as a font.
    const int id = QFontDatabase::addApplicationFont(path);
    QVERIFY(id != -1);
    // A second family (a typographic or localised name left from the source font) would show
    // up here next to the intended one.
    QCOMPARE(QFontDatabase::applicationFontFamilies(id), QStringList{family});
    // The styles found are joined into the failure message. The weight is on Qt's scale
    // (QFont::Bold or Normal), not the file's 700 or 400.
    const QFontDatabase database;
    QVERIFY2(database.styles(family).contains(style),
             qPrintable(database.styles(family).join(QLatin1String(", "))));
    QCOMPARE(database.weight(family, style), qtWeight);
    QVERIFY(!database.italic(family, style));
}

void TestResources::fontFileFormat_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<quint32>("sfntVersion");
    QTest::addColumn<QByteArray>("outlineTable");
    QTest::addColumn<QByteArray>("otherOutlineTable");
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("style");
    QTest::addColumn<int>("weightClass");

    // outlineTable must be present and otherOutlineTable absent: glyf without CFF for the TrueType
    // files, and the reverse for the OpenType one.
    QTest::newRow("TAHOMABD.TTF")
        << QString::fromLatin1(tahomaPath) << trueTypeVersion << QByteArray("glyf")
        << QByteArray("CFF ") << QStringLiteral("Tahoma") << QStringLiteral("Bold") << 700;
    QTest::newRow("FzTitleGameV2.ttf")
        << QString::fromLatin1(titleGamePath) << trueTypeVersion << QByteArray("glyf")
        << QByteArray("CFF ") << QStringLiteral("Fz Title Game V2")
        << QStringLiteral("Regular") << 400;
    // Carried only, never registered: its names are read from the file, not from the database.
    QTest::newRow("Philosopher-Bold.otf")
        << QString::fromLatin1(philosopherPath) << cffVersion << QByteArray("CFF ")
        << QByteArray("glyf") << QStringLiteral("Philosopher") << QStringLiteral("Bold") << 700;
}

void TestResources::fontFileFormat()
{
    QFETCH(QString, path);
    QFETCH(quint32, sfntVersion);
    QFETCH(QByteArray, outlineTable);
    QFETCH(QByteArray, otherOutlineTable);
    QFETCH(QString, family);
    QFETCH(QString, style);
    QFETCH(int, weightClass);

    const QByteArray data = resourceBytes(path);
    const SfntFile sfnt = readSfnt(data);
    // Version 0 here means readSfnt got fewer than 12 bytes, as from an unreadable resource.
    QCOMPARE(sfnt.version, sfntVersion);
    QVERIFY(sfnt.tables.count(outlineTable));
    QVERIFY(!sfnt.tables.count(otherOutlineTable));

    // OS/2 byte 4 is usWeightClass: 700 for the bold rows, 400 for the Regular one.
    QCOMPARE(int(tableUInt16(sfnt, "OS/2", 4)), weightClass);
    // A weight of 700 or more counts as bold. fsSelection (OS/2 byte 62) must then have BOLD set
    // and REGULAR clear, and the reverse for 400; ITALIC must be clear for every font.
    const bool bold = weightClass >= 700;
    const quint16 fsSelection = tableUInt16(sfnt, "OS/2", 62);
    QCOMPARE(bool(fsSelection & fsSelectionBold), bold);
    QCOMPARE(bool(fsSelection & fsSelectionRegular), !bold);
    QVERIFY(!(fsSelection & fsSelectionItalic));
    // head's macStyle at byte 44 must agree with the weight on bold.
    QCOMPARE(bool(tableUInt16(sfnt, "head", 44) & macStyleBold), bold);

    // QRawFont takes the names from the data itself, which is how the unregistered Philosopher
    // file is checked as well.
    const QRawFont font(data, 16);
    QVERIFY(font.isValid());
    QCOMPARE(font.familyName(), family);
    QCOMPARE(font.styleName(), style);
}

void TestResources::fontDrawsVietnamese_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("text");
    // Each font gets one row for the whole letter set and one row per launcher text, named by the
    // font and the text.
    const std::pair<const char *, const char *> fonts[] = {
        {"Tahoma", tahomaPath}, {"Fz Title Game V2", titleGamePath}};
    for (const auto &font : fonts) {
        QTest::addRow("%s: all letters", font.first)
            << QString::fromLatin1(font.second) << vietnameseLetters();
        for (const char *text : launcherTexts) {
            QTest::addRow("%s: %s", font.first, text)
                << QString::fromLatin1(font.second) << QString::fromUtf8(text);
        }
    }
}

void TestResources::fontDrawsVietnamese()
{
    QFETCH(QString, path);
    QFETCH(QString, text);
    const QRawFont font(resourceBytes(path), 16);
    QVERIFY(font.isValid());
    QString missing;
    // Iterated by code point, and blanks are skipped. Every unsupported letter is collected, so
    // the failure message lists them all, not only the first.
    for (const uint c : text.toUcs4()) {
        if (c != ' ' && !font.supportsCharacter(c))
            missing += QString::fromUcs4(&c, 1);
    }
    QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("no glyph for ") + missing));
}

void TestResources::fontLacksSign_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<uint>("sign");
    QTest::newRow("Tahoma: U+25C6 ◆") << QString::fromLatin1(tahomaPath) << 0x25C6u;
    // Each sign becomes a row named by its code point in four hex digits, followed by the sign
    // itself in UTF-8.
    const uint titleGameSigns[] = {0x00D7, 0x2212, 0x00B7, 0x2014, 0x2026, 0x25C6};
    for (const uint sign : titleGameSigns) {
        QTest::addRow("Fz Title Game V2: U+%04X %s", sign,
                      QString::fromUcs4(&sign, 1).toUtf8().constData())
            << QString::fromLatin1(titleGamePath) << sign;
    }
}

void TestResources::fontLacksSign()
{
    QFETCH(QString, path);
    QFETCH(uint, sign);
    const QRawFont font(resourceBytes(path), 16);
    QVERIFY(font.isValid());
    // Passes only when the font has no glyph for the sign.
    QVERIFY(!font.supportsCharacter(sign));
}

void TestResources::pngHeader_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("size");
    QTest::newRow("Icon.png") << QString::fromLatin1(iconPath) << QSize(48, 48);
    QTest::newRow("background-v1.png") << QString::fromLatin1(backgroundPath) << QSize(1536, 1024);
    QTest::newRow("theme icon.png") << QString::fromLatin1(themeIconPath) << QSize(1254, 1254);
}

void TestResources::pngHeader()
{
    QFETCH(QString, path);
    QFETCH(QSize, size);

    // Read from the IHDR chunk itself: QImage converts on loading and would hide a palette,
    // a 16-bit or an interlaced file.
    const QByteArray data = resourceBytes(path);
    // 8 signature bytes, then the IHDR chunk: a 4-byte length, a 4-byte type, 13 data bytes and a
    // 4-byte CRC. That makes 33 bytes, so every read below stays inside the data.
    QVERIFY(data.size() >= 33);
    QVERIFY(data.startsWith("\x89PNG\r\n\x1a\n"));
    // Points at the chunk's start: length at 0, type at 4 (file bytes 12 to 15), width at 8,
    // height at 12, bit depth at 16, colour type at 17, interlace method at 20.
    const auto *ihdr = reinterpret_cast<const uchar *>(data.constData()) + 8;
    QCOMPARE(qFromBigEndian<quint32>(ihdr), 13u);
    QCOMPARE(data.mid(12, 4), QByteArray("IHDR"));
    QCOMPARE(qFromBigEndian<quint32>(ihdr + 8), quint32(size.width()));
    QCOMPARE(qFromBigEndian<quint32>(ihdr + 12), quint32(size.height()));
    QCOMPARE(int(ihdr[16]), 8);   // bits per channel
    QCOMPARE(int(ihdr[17]), 6);   // colour type: RGB with alpha
    QCOMPARE(int(ihdr[20]), 0);   // no interlacing

    // Decoded as well, so the header's size must also be the size QImage loads, with an alpha
    // channel.
    const QImage image(path);
    QCOMPARE(image.size(), size);
    QVERIFY(image.hasAlphaChannel());
}

void TestResources::imageAlpha_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QRect>("area");
    QTest::addColumn<int>("lowest");
    QTest::addColumn<int>("highest");
    QTest::addColumn<double>("share");   // of the area's pixels with alpha in [lowest, highest]

    // Adds four rows, one for each 8×8 corner square, each requiring every pixel's alpha to be 0.
    // For the 1536×1024 background, the corners start at 0,0, 1528,0, 0,1016 and 1528,1016.
    const auto addCorners = [](const char *name, const char *path, const QSize &size) {
        const int side = 8;
        const QPoint corners[] = {{0, 0},
                                  {size.width() - side, 0},
                                  {0, size.height() - side},
                                  {size.width() - side, size.height() - side}};
        for (const QPoint &corner : corners) {
            QTest::addRow("%s: corner at %d,%d transparent", name, corner.x(), corner.y())
                << QString::fromLatin1(path) << QRect(corner, QSize(side, side)) << 0 << 0
                << 1.0;
        }
    };

    // Every one of the icon's 48×48 pixels must be fully opaque.
    QTest::newRow("Icon.png: opaque") << QString::fromLatin1(iconPath) << QRect(0, 0, 48, 48)
                                      << 255 << 255 << 1.0;

    const QSize background(1536, 1024);
    addCorners("background", backgroundPath, background);
    // The painted face is a touch translucent everywhere inside its outline; the plates, the
    // news panel and the figure all lie in the middle half.
    QTest::newRow("background: centre almost opaque")
        << QString::fromLatin1(backgroundPath)
        << QRect(QPoint(background.width() / 4, background.height() / 4), background / 2) << 252
        << 253 << 0.9;
    // The same alpha range over the whole image, for at least half of its 1572864 pixels, which is
    // 786432.
    QTest::newRow("background: most of it almost opaque")
        << QString::fromLatin1(backgroundPath) << QRect(QPoint(0, 0), background) << 252 << 253
        << 0.5;

    const QSize themeIcon(1254, 1254);
    addCorners("theme icon", themeIconPath, themeIcon);
    // A 32×32 square around 627,627, the middle of 1254, covering 611 to 642 inclusive on each
    // axis.
    QTest::newRow("theme icon: centre opaque")
        << QString::fromLatin1(themeIconPath) << QRect(627 - 16, 627 - 16, 32, 32) << 255 << 255
        << 1.0;
}

void TestResources::imageAlpha()
{
    QFETCH(QString, path);
    QFETCH(QRect, area);
    QFETCH(int, lowest);
    QFETCH(int, highest);
    QFETCH(double, share);

    // The path goes through qPrintable and back through fromLatin1, which keeps these ASCII paths
    // unchanged.
    const QImage image = argbImage(qPrintable(path));
    // Checked before counting, since pixelsWithAlphaIn reads scan lines without bounds checks.
    QVERIFY(image.rect().contains(area));
    const int matching = pixelsWithAlphaIn(image, area, lowest, highest);
    // Rounded up: a share of 0.9 of 64 pixels needs 58, not 57.6.
    const int needed = qCeil(share * area.width() * area.height());
    QVERIFY2(matching >= needed,
             qPrintable(QStringLiteral("%1 of %2 pixels have alpha in [%3, %4], %5 needed")
                            .arg(matching)
                            .arg(area.width() * area.height())
                            .arg(lowest)
                            .arg(highest)
                            .arg(needed)));
}

int main(int argc, char *argv[])
{
    // The collections are registered by static initialisers, and the launcher reads them from
    // the first line of main on: read every file before any application object exists.
    for (const EmbeddedFile &file : embeddedFiles)
        readsBeforeApplication()[QString::fromLatin1(file.resourcePath)] = compareWithSource(file);

    // Created only after every read is stored, so readableBeforeApplication checks what the
    // resources gave with no application object in existence.
    QApplication app(argc, argv);
    // Declared after `app`, so the test object is destroyed before the application.
    TestResources test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_resources.moc"
