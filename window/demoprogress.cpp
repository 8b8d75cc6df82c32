#include "window/demoprogress.h"

#include "window/demomessage.h"
#include "window/updater.h"

#include <QStringView>
#include <QTimer>
#include <QVariant>

#include <iterator>

namespace {

constexpr int stepsPerPass = 330;
constexpr int stepInterval = 90;

// Phase bounds, as steps within one pass.
constexpr int downloadingFrom = 20;
constexpr int verifyingFrom = 200;
constexpr int completeFrom = 225;

// Each file is shown for 45 steps; the list wraps around once the last one is done.
constexpr int stepsPerFile = 45;
constexpr QStringView demoFiles[] = {
    u"data/world.pak",
    u"data/skills.pak",
    u"ui/interface.pak",
    u"sound/battle.pak",
};

constexpr QStringView connectingLine1 = u"Đang kết nối máy chủ cập nhật…";
constexpr QStringView connectingLine2 = u"Đang kiểm tra phiên bản client";
constexpr QStringView downloadingLine1 = u"Đang tải: %1";
constexpr QStringView downloadingLine2 = u"%1%  ·  %2 MB/s  ·  DEMO";
constexpr QStringView verifyingLine1 = u"Đang kiểm tra dữ liệu…";
constexpr QStringView verifyingLine2 = u"Xác minh tập tin hoàn tất";
constexpr QStringView completeLine1 = u"Cập nhật hoàn tất · Sẵn sàng vào game";
constexpr QStringView completeLine2 = u"Bản trình diễn · Kéo nền để di chuyển";

constexpr QStringView enterGameLine1 = u"Chào mừng anh hùng bước vào giang hồ!";
constexpr QStringView enterGameLine2 = u"DEMO · Không khởi chạy game thật";
constexpr QStringView enterGameMessage = u"Trình diễn vào game — nhấn CẬP NHẬT để chạy lại";

} // namespace

DemoProgressState startDemoProgress(QWidget *window, Updater *form)
{
    auto *progressTimer = new QTimer(window);
    // The review run finds this timer by the property alone, to freeze the script.
    progressTimer->setProperty("morvikDemoProgress", true);
    int *stepCounter = new int(0);
    // The timer is the context of both connections, so neither can outlive it; the counter goes
    // with the timer, which the window destroys with its other children.
    QObject::connect(progressTimer, &QObject::destroyed, progressTimer,
                     [stepCounter] { delete stepCounter; }, Qt::DirectConnection);
    QObject::connect(progressTimer, &QTimer::timeout, progressTimer,
                     [form, stepCounter] { advanceDemoProgress(form, stepCounter); },
                     Qt::DirectConnection);
    progressTimer->start(stepInterval);
    advanceDemoProgress(form, stepCounter);
    return {progressTimer, stepCounter};
}

void advanceDemoProgress(Updater *form, int *stepCounter)
{
    const int step = *stepCounter % stepsPerPass;
    const int total = qMin(step / 2, 100);
    form->downloadProgress_Total->setValue(total);
    form->downloadProgress_Current->setValue(total == 100 ? 100 : (7 * step) % 101);
    form->btnStartGame->setEnabled(true);

    if (step < downloadingFrom) {
        form->lblUpdateMsg1->setText(connectingLine1.toString());
        form->lblUpdateMsg2->setText(connectingLine2.toString());
    } else if (step < verifyingFrom) {
        const QStringView file = demoFiles[(step / stepsPerFile) % int(std::size(demoFiles))];
        const double speed = (step % 32) / 10.0 + 8.4;
        form->lblUpdateMsg1->setText(downloadingLine1.toString().arg(file));
        // QString::arg never applies the locale: ASCII digits and a full stop, whatever the
        // system's settings, and a whole-number speed keeps its ".0".
        form->lblUpdateMsg2->setText(
            downloadingLine2.toString().arg(total).arg(speed, 0, 'f', 1));
    } else if (step < completeFrom) {
        form->lblUpdateMsg1->setText(verifyingLine1.toString());
        form->lblUpdateMsg2->setText(verifyingLine2.toString());
    } else {
        form->lblUpdateMsg1->setText(completeLine1.toString());
        form->lblUpdateMsg2->setText(completeLine2.toString());
    }

    // Stored as the position of the next step within the pass rather than a running count, so
    // a launcher left open for years never overflows it; the script is the same either way.
    *stepCounter = step + 1;
}

void restartDemoProgress(Updater *form, const DemoProgressState &state)
{
    *state.stepCounter = 0;
    // start() on a running timer restarts its interval: the next step comes a full interval
    // after this one, not at the old timer's next tick.
    state.progressTimer->start(stepInterval);
    advanceDemoProgress(form, state.stepCounter);
}

void playEnterGameDemo(QWidget *window, Updater *form, const DemoProgressState &state)
{
    // The bars and the counter keep the values of the last step played.
    state.progressTimer->stop();
    form->lblUpdateMsg1->setText(enterGameLine1.toString());
    form->lblUpdateMsg2->setText(enterGameLine2.toString());
    showDemoMessage(window, form->btnStartGame, enterGameMessage.toString());
}
