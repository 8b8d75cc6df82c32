#pragma once

class QWidget;

// Opens the imitated settings dialog over the main window and returns once it is closed, by
// any means. Nothing the user ticks is read or kept: every opening starts from the same state.
void showDemoSettingsDialog(QWidget *window);
