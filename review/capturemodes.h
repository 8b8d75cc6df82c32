#ifndef CAPTUREMODES_H
#define CAPTUREMODES_H

class QApplication;
class QWidget;

// "--animation-check": captures the animated background twice, 1200 ms apart, inside the event
// loop, saves both as animation_0.png and animation_1.png in the current folder and returns the
// loop's code: 0 when the captures differ, 3 when they are equal; 2 at once, without an event
// loop, when the window has no background widget.
int runAnimationCheck(QApplication &app, QWidget *window);

// "--snapshot": saves one capture of the whole window as VELMORA_demo_ver_<n>.png in the current
// folder, n being the lowest number whose file does not exist yet. 0 when saved, 1 when not.
int runSnapshot(QWidget *window);

#endif
