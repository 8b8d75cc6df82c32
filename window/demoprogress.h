#pragma once

class QTimer;
class QWidget;
namespace Ui { class Updater; }
using Updater = Ui::Updater;

// What every part of the scripted update shares. The timer belongs to the main window; the
// counter lives exactly as long as the timer, which frees it while being destroyed.
struct DemoProgressState
{
    QTimer *progressTimer;
    int *stepCounter;
};

// Creates the shared state on the window, starts the 90 ms step timer and plays the first step
// at once, so that the form's placeholder status texts are never seen.
DemoProgressState startDemoProgress(QWidget *window, Updater *form);

// Plays the step the counter points at (its value modulo the 330 steps of one pass) on the two
// status lines and the two bars, then moves the counter on.
void advanceDemoProgress(Updater *form, int *stepCounter);

// Starts the script over: the first step at once, the next one a full interval later.
void restartDemoProgress(Updater *form, const DemoProgressState &state);

// Freezes the script where it stands and shows the imitated entry into the game.
void playEnterGameDemo(QWidget *window, Updater *form, const DemoProgressState &state);
