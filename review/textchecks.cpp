#include "review/textchecks.h"

#include <QFont>
#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>

namespace {

bool inRange(char16_t c, char16_t first, char16_t last)
{
    return c >= first && c <= last;
}

} // namespace

bool looksLikeMojibake(const QString &text)
{
    const int n = text.size();
    for (int i = 0; i < n; ++i) {
        const char16_t c = text.at(i).unicode();
        // Lone units: a replacement character, continuation bytes read as Latin-1 (C1 controls),
        // and the lead bytes of U+0100..U+013F and U+0180..U+01BF, where đ, ĩ, ơ and ư lie.
        if (c == 0xFFFD || inRange(c, 0x80, 0x9F) || c == 0xC4 || c == 0xC6)
            return true;
        if (i + 1 < n) {
            const char16_t next = text.at(i + 1).unicode();
            // E1 BA / E1 BB: the letters with tone marks, U+1E80..U+1EFF.
            if (c == 0xE1 && (next == 0xBA || next == 0xBB))
                return true;
            // C2 before a continuation byte: U+0080..U+00BF.
            if (c == 0xC2 && inRange(next, 0xA0, 0xBF))
                return true;
            // E2 80 read as Windows-1252: general punctuation, U+2000..U+203F.
            if (c == 0xE2 && next == 0x20AC)
                return true;
            // C3 before a continuation byte: U+00C0..U+00FF, the continuation byte read as
            // Latin-1 or as what Windows-1252 makes of 0x80..0x9F.
            if (c == 0xC3
                && (inRange(next, 0x80, 0xBF) || inRange(next, 0xE0, 0xFF)
                    || inRange(next, 0x152, 0x192) || inRange(next, 0x2018, 0x203A)))
                return true;
        }
        // EF BB BF: a byte-order mark.
        if (i + 2 < n && c == 0xEF && text.at(i + 1).unicode() == 0xBB
            && text.at(i + 2).unicode() == 0xBF)
            return true;
    }
    return false;
}

void checkVisibleTexts(const QString &text, const QFont &font, const QString &name,
                       QJsonArray *issues, QSet<QString> *families)
{
    if (text.trimmed().isEmpty())
        return;
    if (text.indexOf(QChar(0xFFFD)) != -1)
        issues->append(name + QStringLiteral(": replacement character"));
    if (looksLikeMojibake(text))
        issues->append(name + QStringLiteral(": mojibake encoding (") + text.left(60)
                       + QLatin1Char(')'));

    // A layout without a paint device shapes with the font's own metrics; the wide line keeps
    // the whole text on one line so that wrapping never splits a run.
    QTextLayout layout(text, font);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine())
        line.setLineWidth(10000.0);
    layout.endLayout();

    // Each run carries the font that really draws it after fallback; glyph 0 is that font's
    // .notdef, drawn where no font had the character.
    const QList<QGlyphRun> runs = layout.glyphRuns();
    for (const QGlyphRun &run : runs) {
        families->insert(run.rawFont().familyName());
        if (run.glyphIndexes().contains(0))
            issues->append(name + QStringLiteral(": missing glyph"));
    }
}
