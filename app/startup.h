#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

class QAbstractButton;
class QApplication;
class QWidget;
class DemoWindow;
namespace Ui { class Updater; }

// The hover border of the wiring's generic button sheet and the fill of its checked radio
// indicator.
inline const QString accentColor = QStringLiteral("#e6bd68");

// The fonts that start-up registers, in order; the third font of the collection is carried
// but never registered.
QStringList embeddedFontPaths();

// Registers each font with the application's font database. A font that cannot be read is
// skipped without a word: Qt's font matching then serves the families the sheets name.
void registerApplicationFonts(const QStringList &resourcePaths);

// The style sheet each button carries from the form, keyed by the button's identity.
using FormStyleSheets = QMap<QAbstractButton *, QString>;

FormStyleSheets recordFormStyleSheets(QWidget *window);

// Puts back every recorded sheet that is not empty; a button whose form sheet was empty keeps
// whatever sheet it was given in between.
void restoreFormStyleSheets(const FormStyleSheets &formStyleSheets);

// Builds the whole launcher on a freshly constructed window, up to but not including the
// first show.
void assembleLauncherWindow(DemoWindow &window, Ui::Updater &form);

// After the first show: the animation check, the event loop or the snapshot, by switch.
int runSelectedMode(QApplication &app, DemoWindow &window);
