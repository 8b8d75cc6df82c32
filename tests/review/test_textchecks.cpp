/*
 * Tests the text checks the review relies on. looksLikeMojibake is run against hand-picked units
 * at each edge of the shapes it knows. It is also run against every program text, both as written
 * and after its UTF-8 bytes are read back as Latin-1 or Windows-1252. checkVisibleTexts is tested
 * for the issue lines and font families it reports. The glyph rows need the title font that
 * initTestCase registers from the resources before any row runs.
 */
#include "review/textchecks.h"

#include <QFont>
#include <QFontDatabase>
#include <QJsonArray>
#include <QRawFont>
#include <QTextCodec>
#include <QtTest>

namespace {

QString text16(const char16_t *text)
{
    return QString::fromUtf16(text);
}

// Every text the launcher shows or can show: captions, headings, tooltips, status lines of the
// scripted update, demonstration messages, news entries and the settings dialog.
// `signOnly` marks the texts made of one sign with no Vietnamese letter beside it.
struct ProgramText
{
    const char16_t *text;
    bool signOnly;
};

// Each entry feeds two data sets: as written it must pass, and misread it must be caught unless it
// is pure ASCII; the news page markup is included whole, style sheet and tags with it.
const ProgramText programTexts[] = {
    {u"RoriDerida - Interactive Design Demo", false},
    {u"Velmora", false},
    {u"...", false},
    {u"Bắt Đầu", false},
    {u"Chạy Lại", false},
    {u"×", true},
    {u"−", true},
    {u"Auto Train", false},
    {u"%p%", false},
    {u"CỬA SỔ GAME LỚN", false},
    {u"CỬA SỔ GAME NHỎ", false},
    {u"Cấu Hình", false},
    {u"Hiện tại", false},
    {u"Toàn bộ", false},
    {u"Auto PK", false},
    {u"ORSENDE", false},
    {u"VARELIN", false},
    {u"TIN TỨC", false},
    {u"Nhấn để trải nghiệm mô phỏng giao diện", false},
    {u"DEMO · Auto luyện công đã sẵn sàng", false},
    {u"DEMO · Auto PK đã sẵn sàng", false},
    {u"Tin tức minh họa — không mở trình duyệt bên ngoài", false},
    {u"Đang kết nối máy chủ cập nhật…", false},
    {u"Đang kiểm tra phiên bản client", false},
    {u"Đang tải: data/world.pak", false},
    {u"Đang tải: data/skills.pak", false},
    {u"Đang tải: ui/interface.pak", false},
    {u"Đang tải: sound/battle.pak", false},
    {u"0%  ·  8.4 MB/s  ·  DEMO", false},
    {u"99%  ·  9.1 MB/s  ·  DEMO", false},
    {u"Đang kiểm tra dữ liệu…", false},
    {u"Xác minh tập tin hoàn tất", false},
    {u"Cập nhật hoàn tất · Sẵn sàng vào game", false},
    {u"Bản trình diễn · Kéo nền để di chuyển", false},
    {u"Chào mừng anh hùng bước vào giang hồ!", false},
    {u"DEMO · Không khởi chạy game thật", false},
    {u"Trình diễn vào game — nhấn CẬP NHẬT để chạy lại", false},
    {u"08/11", false},
    {u"◆", true},
    {u"Khai mở tính năng Liên Đấu", false},
    {u"Lịch Công Thành Chiến tuần này", false},
    {u"Quà tặng tân thủ · Giftcode", false},
    {u"Hướng dẫn tải và cài đặt", false},
    {u"DEMO GIAO DIỆN · Không kết nối máy chủ", false},
    {u"<html><head><meta charset='utf-8'><style>body{margin:0;background:#101a1b;color:#ead9b8;"
     u"font:12px Tahoma;}a{display:block;padding:9px 8px;color:#e4d5b5;text-decoration:none;"
     u"border-bottom:1px solid #38433c;}a:hover{background:#36483e;color:#fff0c0;}small{float:"
     u"right;color:#9ca99d;font-size:10px;}b{color:#d5b879;margin-right:6px;}p{margin:7px 8px;"
     u"color:#8c9c91;font-size:10px;}</style></head><body><a href='demo:news1'><small>08/11"
     u"</small><b>◆</b>Khai mở tính năng Liên Đấu</a><a href='demo:news2'><small>08/11</small>"
     u"<b>◆</b>Lịch Công Thành Chiến tuần này</a><a href='demo:news3'><small>07/11</small><b>◆"
     u"</b>Quà tặng tân thủ · Giftcode</a><a href='demo:news4'><small>06/11</small><b>◆</b>"
     u"Hướng dẫn tải và cài đặt</a><p>DEMO GIAO DIỆN · Không kết nối máy chủ</p></body></html>",
     false},
    {u"Tùy chọn · Demo", false},
    {u"THIẾT LẬP TRÌNH DIỄN", false},
    {u"Âm thanh giao diện", false},
    {u"Tự động vào game sau cập nhật", false},
    {u"Các tùy chọn chỉ minh họa, không ghi cấu hình game.", false},
    {u"Đồng ý", false},
};

// Buffers whose units past the string's end would complete a mis-decoding shape; a check that
// reads beyond the end sees it.
const char16_t cutBeforeContinuation[] = {u'a', 0x00C3, 0x00A9};
const char16_t cutBeforeToneMark[] = {0x00E1, 0x00BA};
const char16_t cutBeforeEuroSign[] = {0x00E2, 0x20AC};
const char16_t cutBeforeNoBreakSpace[] = {0x00C2, 0x00A0};
const char16_t cutInsideByteOrderMark[] = {0x00EF, 0x00BB, 0x00BF};

// fromRawData wraps buffer without copying, so the units after the first size still sit right
// behind the string's end; the static arrays outlive every string made this way.
QString rawPrefix(const char16_t *buffer, int size)
{
    return QString::fromRawData(reinterpret_cast<const QChar *>(buffer), size);
}

} // namespace

class TestTextChecks : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void mojibakeShapes_data();
    void mojibakeShapes();
    void correctProgramTextsPass_data();
    void correctProgramTextsPass();
    void misdecodedProgramTextsCaught_data();
    void misdecodedProgramTextsCaught();
    void visibleTextIssues_data();
    void visibleTextIssues();
    void missingGlyphPerRun_data();
    void missingGlyphPerRun();
};

void TestTextChecks::initTestCase()
{
    // The font the launcher carries, so that the glyph checks need nothing from the system.
    QVERIFY(QFontDatabase::addApplicationFont(QStringLiteral(":/data/Res/UI_QUENDRAL/FzTitleGameV2.ttf"))
            != -1);
}

void TestTextChecks::mojibakeShapes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("mojibake");

    // Empty and plain ASCII texts never match.
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("plain ASCII") << QStringLiteral("Auto Train") << false;

    // The replacement character is caught alone, with no neighbour.
    QTest::newRow("replacement character") << text16(u"\uFFFD") << true;
    // Every unit from U+0080 to U+009F is caught on its own; the units just outside, U+007F and
    // U+00A0, are not.
    QTest::newRow("C1 first") << text16(u"\u0080") << true;
    QTest::newRow("C1 last") << text16(u"\u009F") << true;
    QTest::newRow("below C1") << text16(u"\u007F") << false;
    QTest::newRow("above C1") << text16(u"\u00A0") << false;

    // Among these lone letters only U+00C4 and U+00C6 are caught alone; U+00C5 between them
    // passes.
    QTest::newRow("lone C4") << text16(u"\u00C4") << true;
    QTest::newRow("lone C5") << text16(u"\u00C5") << false;
    QTest::newRow("lone C6") << text16(u"\u00C6") << true;

    // U+00E1 is caught only with a follower: the rows accept U+00BA and U+00BB and reject U+00B9
    // and U+00BC on either side.
    QTest::newRow("lone E1") << text16(u"\u00E1") << false;
    QTest::newRow("E1 BA") << text16(u"\u00E1\u00BA") << true;
    QTest::newRow("E1 BB") << text16(u"\u00E1\u00BB") << true;
    QTest::newRow("E1 B9") << text16(u"\u00E1\u00B9") << false;
    QTest::newRow("E1 BC") << text16(u"\u00E1\u00BC") << false;

    // U+00C2 needs a follower: U+00A0 and U+00BF are caught and U+00C0 is not, while a C1 follower
    // is caught anyway, since C1 units match on their own.
    QTest::newRow("lone C2") << text16(u"\u00C2") << false;
    QTest::newRow("C2 A0") << text16(u"\u00C2\u00A0") << true;
    QTest::newRow("C2 BF") << text16(u"\u00C2\u00BF") << true;
    QTest::newRow("C2 C0") << text16(u"\u00C2\u00C0") << false;
    QTest::newRow("C2 9F, through the C1 range") << text16(u"\u00C2\u009F") << true;

    // U+00E2 is caught here only before U+20AC; U+2019 as a follower passes.
    QTest::newRow("lone E2") << text16(u"\u00E2") << false;
    QTest::newRow("E2 20AC") << text16(u"\u00E2\u20AC") << true;
    QTest::newRow("E2 2019") << text16(u"\u00E2\u2019") << false;

    // The rows probe each boundary after U+00C3: U+00A9 and U+00BF are caught, U+00C0 and U+00DF
    // pass, U+00E0 and U+00FF are caught; U+0152 and U+0192 are caught with U+0151 and U+0193
    // passing; U+2018 and U+203A are caught with U+2017 and U+203B passing; U+20AC passes.
    QTest::newRow("lone C3") << text16(u"\u00C3") << false;
    QTest::newRow("C3 A9") << text16(u"\u00C3\u00A9") << true;
    QTest::newRow("C3 BF") << text16(u"\u00C3\u00BF") << true;
    QTest::newRow("C3 C0") << text16(u"\u00C3\u00C0") << false;
    QTest::newRow("C3 DF") << text16(u"\u00C3\u00DF") << false;
    QTest::newRow("C3 E0") << text16(u"\u00C3\u00E0") << true;
    QTest::newRow("C3 FF") << text16(u"\u00C3\u00FF") << true;
    QTest::newRow("C3 0151") << text16(u"\u00C3\u0151") << false;
    QTest::newRow("C3 0152") << text16(u"\u00C3\u0152") << true;
    QTest::newRow("C3 0192") << text16(u"\u00C3\u0192") << true;
    QTest::newRow("C3 0193") << text16(u"\u00C3\u0193") << false;
    QTest::newRow("C3 2017") << text16(u"\u00C3\u2017") << false;
    QTest::newRow("C3 2018") << text16(u"\u00C3\u2018") << true;
    QTest::newRow("C3 203A") << text16(u"\u00C3\u203A") << true;
    QTest::newRow("C3 203B") << text16(u"\u00C3\u203B") << false;
    QTest::newRow("C3 20AC") << text16(u"\u00C3\u20AC") << false;

    // Two units of the three are not enough, and the third must be U+00BF, not U+00BE.
    QTest::newRow("EF BB") << text16(u"\u00EF\u00BB") << false;
    QTest::newRow("EF BB BF") << text16(u"\u00EF\u00BB\u00BF") << true;
    QTest::newRow("EF BB BE") << text16(u"\u00EF\u00BB\u00BE") << false;

    // A shape anywhere counts, here after correct Vietnamese text.
    QTest::newRow("shape after correct text") << text16(u"Cấu Hình C\u00C3\u00A1") << true;

    // Each string stops one unit before the unit that would complete a shape; a false result shows
    // the check reads no further than size(), not on to the buffer's end.
    QTest::newRow("nothing read past the end: C3") << rawPrefix(cutBeforeContinuation, 2) << false;
    QTest::newRow("nothing read past the end: E1") << rawPrefix(cutBeforeToneMark, 1) << false;
    QTest::newRow("nothing read past the end: E2") << rawPrefix(cutBeforeEuroSign, 1) << false;
    QTest::newRow("nothing read past the end: C2") << rawPrefix(cutBeforeNoBreakSpace, 1) << false;
    QTest::newRow("nothing read past the end: EF BB") << rawPrefix(cutInsideByteOrderMark, 2)
                                                      << false;
}

void TestTextChecks::mojibakeShapes()
{
    QFETCH(QString, text);
    QFETCH(bool, mojibake);
    QCOMPARE(looksLikeMojibake(text), mojibake);
}

void TestTextChecks::correctProgramTextsPass_data()
{
    QTest::addColumn<QString>("text");
    // Row names are the first 40 units, so the long markup entry gets a short name.
    for (const ProgramText &entry : programTexts)
        QTest::newRow(qPrintable(text16(entry.text).left(40))) << text16(entry.text);
}

void TestTextChecks::correctProgramTextsPass()
{
    QFETCH(QString, text);
    QVERIFY(!looksLikeMojibake(text));
}

void TestTextChecks::misdecodedProgramTextsCaught_data()
{
    QTest::addColumn<QString>("misdecoded");

    // codecForName returns null when the codec is not available; failing here stops the run
    // instead of silently producing no Windows-1252 rows.
    QTextCodec *windows1252 = QTextCodec::codecForName("windows-1252");
    QVERIFY(windows1252);
    for (const ProgramText &entry : programTexts) {
        const QString text = text16(entry.text);
        const QByteArray utf8 = text.toUtf8();
        if (utf8.size() == text.size())
            continue; // pure ASCII reads the same in every one of these encodings
        const QString name = text.left(30);
        // fromLatin1 maps each UTF-8 byte to one unit, so every non-ASCII character turns into two
        // or more units.
        QTest::newRow(qPrintable(QStringLiteral("Latin-1: ") + name)) << QString::fromLatin1(utf8);
        // The Windows-1252 readings of the lone signs (Ã—, âˆ’, â—†) are shapes the check does not
        // know; beside Vietnamese letters those letters give the text away.
        if (!entry.signOnly)
            QTest::newRow(qPrintable(QStringLiteral("Windows-1252: ") + name))
                << windows1252->toUnicode(utf8);
    }
}

void TestTextChecks::misdecodedProgramTextsCaught()
{
    QFETCH(QString, misdecoded);
    // On failure, the message prints the misread text itself.
    QVERIFY2(looksLikeMojibake(misdecoded), qPrintable(misdecoded));
}

void TestTextChecks::visibleTextIssues_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("issues");
    QTest::addColumn<QStringList>("families");

    // The expected family lists assume this family draws every character of the rows that list it.
    const QString dejaVu = QStringLiteral("DejaVu Sans");

    QTest::newRow("correct Vietnamese")
        << text16(u"Cập nhật hoàn tất · Sẵn sàng vào game") << QStringLiteral("lblUpdateMsg1")
        << QStringList() << QStringList{dejaVu};

    // Two replacement characters yield a single replacement entry, then the mojibake entry quoting
    // the whole text, in that order.
    QTest::newRow("replacement character, then mis-decoding")
        << text16(u"Cấu H\uFFFDnh \uFFFD") << QStringLiteral("btnOpenConfigDlg")
        << QStringList{QStringLiteral("btnOpenConfigDlg: replacement character"),
                       text16(u"btnOpenConfigDlg: mojibake encoding (Cấu H\uFFFDnh \uFFFD)")}
        << QStringList{dejaVu};

    // Three blanks, a mis-decoded word and 50 x's exceed 60 units, so the quoted excerpt is the
    // first 60 units as held, leading blanks included.
    const QString longMisdecoded = text16(u"   Cáº¥u HÃ¬nh")
                                   + QString(50, QLatin1Char('x'));
    QTest::newRow("excerpt of 60 units, leading blanks kept")
        << longMisdecoded << QStringLiteral("lblUpdateMsg2")
        << QStringList{QStringLiteral("lblUpdateMsg2: mojibake encoding (") + longMisdecoded.left(60)
                       + QLatin1Char(')')}
        << QStringList{dejaVu};

    // With no object name, the line starts directly with the colon.
    QTest::newRow("unnamed widget") << text16(u"Ch\u00C3\u00A0o") << QString()
                                    << QStringList{text16(u": mojibake encoding (Ch\u00C3\u00A0o)")}
                                    << QStringList{dejaVu};

    // Trimmed, the text would end in a lone U+00C2 and pass; it is judged as the widget holds it.
    QTest::newRow("judged untrimmed") << text16(u"Tin tức \u00C2\u00A0") << QStringLiteral("webView")
                                      << QStringList{text16(u"webView: mojibake encoding (Tin tức \u00C2\u00A0)")}
                                      << QStringList{dejaVu};

    // Blanks only, a tab included, give neither an issue nor a font family.
    QTest::newRow("blanks only") << QStringLiteral(" \t ") << QStringLiteral("label")
                                 << QStringList() << QStringList();
}

void TestTextChecks::visibleTextIssues()
{
    QFETCH(QString, text);
    QFETCH(QString, name);
    QFETCH(QStringList, issues);
    QFETCH(QStringList, families);

    QJsonArray foundIssues;
    QSet<QString> foundFamilies;
    checkVisibleTexts(text, QFont(QStringLiteral("DejaVu Sans"), 12), name, &foundIssues,
                      &foundFamilies);

    // Issues compare in order, as strings; families compare as sets, since a QSet keeps no order.
    QCOMPARE(QVariant(foundIssues.toVariantList()).toStringList(), issues);
    QCOMPARE(foundFamilies, QSet<QString>(families.begin(), families.end()));
}

void TestTextChecks::missingGlyphPerRun_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("fallback");
    QTest::addColumn<int>("missingGlyphEntries");
    QTest::addColumn<QString>("fallbackDraws"); // the character another family draws, if any

    // The project's own title font lacks the middle dot, the diamond and every Hebrew letter.
    QTest::newRow("one run holding glyph 0") << text16(u"Liên · Đấu") << false << 1 << QString();
    // Left-to-right and right-to-left text come in separate runs, each with its own glyph 0.
    QTest::newRow("two runs holding glyph 0") << text16(u"Liên ◆ אב") << false << 2 << QString();
    // Without NoFontMerging, Qt may draw the diamond from another family, so no glyph 0 is left,
    // no issue arises and that family joins the list.
    QTest::newRow("fallback draws the character") << text16(u"Liên ◆") << true << 0
                                                  << text16(u"◆");
}

void TestTextChecks::missingGlyphPerRun()
{
    QFETCH(QString, text);
    QFETCH(bool, fallback);
    QFETCH(int, missingGlyphEntries);
    QFETCH(QString, fallbackDraws);

    const QString titleFont = QStringLiteral("Fz Title Game V2");
    QFont font(titleFont, 14);
    // NoFontMerging stops Qt from substituting another family, so unsupported characters remain
    // glyph 0 inside the title font's runs.
    if (!fallback)
        font.setStyleStrategy(QFont::NoFontMerging);
    // Guards the premise: if the resolved font were not the title font, or drew any of these four
    // characters, the rows would fail here rather than in the issue comparison.
    const QRawFont raw = QRawFont::fromFont(font);
    QCOMPARE(raw.familyName(), titleFont);
    for (const char32_t lacking : {U'\u00B7', U'\u25C6', U'\u05D0', U'\u05D1'})
        QVERIFY(!raw.supportsCharacter(uint(lacking)));

    QJsonArray issues;
    QSet<QString> foundFamilies;
    checkVisibleTexts(text, font, QStringLiteral("ctcTitle"), &issues, &foundFamilies);

    QJsonArray expected;
    // One entry per run that holds glyph 0, not per character: the Hebrew row lacks three
    // characters spread over two runs and expects two entries.
    for (int i = 0; i < missingGlyphEntries; ++i)
        expected.append(QStringLiteral("ctcTitle: missing glyph"));
    QCOMPARE(issues, expected);
    QVERIFY(foundFamilies.contains(titleFont));
    if (fallbackDraws.isEmpty()) {
        // With merging off, only the title font is reported.
        QCOMPARE(foundFamilies.size(), 1);
    } else {
        // Whichever family the system falls back on is the one reported beside the title font.
        QCOMPARE(foundFamilies.size(), 2);
        foundFamilies.remove(titleFont);
        // After the removal, the set holds only the fallback family.
        const QString other = *foundFamilies.cbegin();
        // Confirms that the reported fallback really supports the character, so its place in the
        // list came from drawing it.
        QVERIFY2(QRawFont::fromFont(QFont(other, 14)).supportsCharacter(fallbackDraws.at(0)),
                 qPrintable(other));
    }
}

QTEST_MAIN(TestTextChecks)
#include "test_textchecks.moc"
