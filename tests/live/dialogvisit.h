#pragma once

#include "eventually.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

#include <functional>

// What became of one opening of a dialog over `window`.
struct DialogVisit
{
    bool appeared = false;     // a dialog of the window was seen while `open` was running
    bool modal = false;        // it was application-modal, the modal widget on top
    bool closedByAction = false;
    bool openReturned = false; // `open` came back, with the dialog closed
};

// The visible dialog whose parent is `window`, if any.
inline QDialog *visibleDialogOf(QWidget *window)
{
    for (QDialog *dialog : window->findChildren<QDialog *>()) {
        if (dialog->isVisible())
            return dialog;
    }
    return nullptr;
}

// Calls `open`, which is meant to show a dialog over `window` and to return only once it is
// closed, and runs `act` on the dialog from inside that call as soon as the dialog is visible.
// The dialog is looked for as a child of the window, not as the modal widget, so that a dialog
// that lost its modality is still found and closed: the test then fails at once and says why
// instead of waiting forever. A dialog the action leaves open is rejected straight away.
inline DialogVisit visitDialog(QWidget *window, const std::function<void()> &open,
                               const std::function<void(QDialog *)> &act)
{
    DialogVisit visit;
    QTimer poll;
    poll.setInterval(5);
    QElapsedTimer waited;
    waited.start();
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QDialog *dialog = visibleDialogOf(window);
        if (!dialog) {
            // Nothing will ever show: end the wait rather than the test run.
            if (waited.elapsed() > eventually)
                poll.stop();
            return;
        }
        poll.stop();
        visit.appeared = true;
        visit.modal = dialog->windowModality() == Qt::ApplicationModal
            && QApplication::activeModalWidget() == dialog;
        act(dialog);
        if (dialog->isVisible())
            dialog->reject();
        else
            visit.closedByAction = true;
    });
    poll.start();
    open();
    visit.openReturned = visibleDialogOf(window) == nullptr;
    poll.stop();
    // A dialog shown without a loop of its own outlives the call: close it for the next case.
    if (QDialog *left = visibleDialogOf(window)) {
        left->reject();
        visit.openReturned = false;
    }
    return visit;
}

// Why a visit of the settings dialog went wrong, or null when it went as it must: the dialog
// appeared, was application-modal, was closed by the action, and the call returned with it.
inline const char *settingsDialogProblem(const DialogVisit &visit)
{
    if (!visit.appeared)
        return "no dialog appeared while the settings dialog was being shown";
    if (!visit.modal)
        return "the settings dialog was not application-modal";
    if (!visit.closedByAction)
        return "the dialog stayed open after the test's action";
    if (!visit.openReturned)
        return "the call returned while its dialog was still open";
    return nullptr;
}
