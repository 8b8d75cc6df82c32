#include "window/controlwiring.h"

#include "window/demomessage.h"
#include "window/demoprogress.h"
#include "window/newspanel.h"
#include "window/settingsdialog.h"
#include "window/updater.h"

#include <QCursor>
#include <QPushButton>
#include <QRadioButton>
#include <QStringView>
#include <QWebView>

namespace {

constexpr QStringView windowTitle = u"RoriDerida - Interactive Design Demo";
constexpr QStringView buttonToolTip = u"Nhấn để trải nghiệm mô phỏng giao diện";
constexpr QStringView autoTrainMessage = u"DEMO · Auto luyện công đã sẵn sàng";
constexpr QStringView autoPkMessage = u"DEMO · Auto PK đã sẵn sàng";
constexpr QStringView newsLinkMessage = u"Tin tức minh họa — không mở trình duyệt bên ngoài";

} // namespace

void wireDemoControls(QWidget *window, Updater *form, const QString &accentColor)
{
    window->setWindowTitle(windowTitle.toString());

    const QString genericSheet = QString::fromLatin1(genericButtonSheet)
                                     .arg(QString::fromLatin1(buttonTextColor), accentColor);
    const auto pushButtons = window->findChildren<QPushButton *>(QString(), Qt::FindChildrenRecursively);
    for (QPushButton *button : pushButtons) {
        // These two are push buttons only in type: the form uses them as captions.
        if (button == form->lblCurrentProcess || button == form->lblTotalProcess)
            continue;
        button->setCursor(QCursor(Qt::PointingHandCursor));
        button->setStyleSheet(button == form->btnStartGame ? QString::fromLatin1(goldButtonSheet)
                                                           : genericSheet);
        button->setToolTip(buttonToolTip.toString());
    }

    const QString radioSheet = QString::fromLatin1(genericRadioSheet).arg(accentColor);
    const auto radioButtons = window->findChildren<QRadioButton *>(QString(), Qt::FindChildrenRecursively);
    for (QRadioButton *button : radioButtons) {
        button->setCursor(QCursor(Qt::PointingHandCursor));
        button->setStyleSheet(radioSheet);
    }

    loadNewsPage(form);
    // The first step is on screen before any button can restart or stop the script.
    const DemoProgressState progress = startDemoProgress(window, form);

    QObject::connect(form->btnExit, &QAbstractButton::clicked, window, &QWidget::close);
    QObject::connect(form->btnHide, &QAbstractButton::clicked, window, &QWidget::showMinimized);
    // Without a context object each action lives as long as its sender and runs inside the
    // click. The closures hold plain pointers: the window and the form outlive every button.
    QObject::connect(form->btnStartStop, &QAbstractButton::clicked,
                     [form, progress] { restartDemoProgress(form, progress); });
    QObject::connect(form->btnStartGame, &QAbstractButton::clicked,
                     [window, form, progress] { playEnterGameDemo(window, form, progress); });
    QObject::connect(form->btnBatAuto, &QAbstractButton::clicked, [window, form] {
        showDemoMessage(window, form->btnBatAuto, autoTrainMessage.toString());
    });
    QObject::connect(form->btnOpenAutoPK, &QAbstractButton::clicked, [window, form] {
        showDemoMessage(window, form->btnOpenAutoPK, autoPkMessage.toString());
    });
    QObject::connect(form->btnOpenConfigDlg, &QAbstractButton::clicked,
                     [window] { showDemoSettingsDialog(window); });
    // Every link gets the same answer, whatever its target; nothing is opened.
    QObject::connect(form->webView, &QWebView::linkClicked, [window, form] {
        showDemoMessage(window, form->webView, newsLinkMessage.toString());
    });
}
