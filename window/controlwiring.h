#pragma once

class QString;
class QWidget;
namespace Ui { class Updater; }
using Updater = Ui::Updater;

// The wiring's own button sheets. They show only on a button whose form left it without a
// sheet: start-up puts every non-empty form sheet back after the wiring.
// The start button's gold face; it takes neither colour.
inline constexpr char goldButtonSheet[] = "QPushButton{background:qlineargradient(x1:0,y1:0,x2:0,y2:1,stop:0 #f5d88e,stop:.48 #d7a74f,stop:1 #9e6c25);color:#24180d;border:1px solid #f1d393;font:bold 16px Tahoma;padding:2px;} QPushButton:hover{background:#ffe6a3;border:2px solid #fff0c0;} QPushButton:pressed{background:#aa7432;padding-top:5px;} QPushButton:disabled{background:#635641;color:#a69a80;}";
// %1 is the text colour, %2 the hover border colour.
inline constexpr char genericButtonSheet[] = "QPushButton{background:#182323;color:%1;border:1px solid #9e8252;font:bold 11px Tahoma;} QPushButton:hover{background:#465044;border:1px solid %2;color:white;} QPushButton:pressed{background:#0b1417;padding-top:3px;}";
// %1 fills the checked indicator.
inline constexpr char genericRadioSheet[] = "QRadioButton{color:#e0d4b8;background:transparent;font:10px Tahoma;spacing:5px;} QRadioButton::indicator{width:11px;height:11px;border:1px solid #a88b52;border-radius:6px;background:#142020;} QRadioButton::indicator:checked{background:%1;} QRadioButton:hover{color:white;}";
// The text colour of every generic button.
inline constexpr char buttonTextColor[] = "#f4dfb3";

// Turns the freshly built form into the interactive demonstration: the window title, the
// buttons' cursors, sheets and tooltips, the news page, the scripted update, and every signal
// connection of the form's widgets. Called once, before the window is first shown.
void wireDemoControls(QWidget *window, Updater *form, const QString &accentColor);
