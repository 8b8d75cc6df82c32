#ifndef TEXTCHECKS_H
#define TEXTCHECKS_H

#include <QJsonArray>
#include <QSet>
#include <QString>

class QFont;

// Judges one text that the window shows: a replacement character, UTF-8 read as Latin-1 or
// Windows-1252, and glyphs that the font drawing it lacks each append an entry to `issues`
// (the object name followed by the kind). The families of the fonts that really draw the text,
// after fallback, go into `families`. A text of white space alone is not judged.
void checkVisibleTexts(const QString &text, const QFont &font, const QString &name,
                       QJsonArray *issues, QSet<QString> *families);

// True when the text holds a shape that UTF-8 bytes take when read as Latin-1 or
// Windows-1252 (or a replacement character).
bool looksLikeMojibake(const QString &text);

#endif
