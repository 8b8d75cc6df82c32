#pragma once

class QString;
class QWidget;

// The launcher's answer to an action it only imitates: a tooltip just above the middle of the
// widget that was used, owned by the main window and gone after 2.5 seconds (or sooner, when
// the pointer leaves the window or a newer message takes its place).
void showDemoMessage(QWidget *window, QWidget *anchor, const QString &text);
