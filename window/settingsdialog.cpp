#include "window/settingsdialog.h"

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QStringView>
#include <QVBoxLayout>

namespace {

constexpr QStringView dialogTitle = u"Tùy chọn · Demo";
constexpr QStringView headingText = u"THIẾT LẬP TRÌNH DIỄN";
constexpr QStringView interfaceSoundText = u"Âm thanh giao diện";
constexpr QStringView enterGameAfterUpdateText = u"Tự động vào game sau cập nhật";
constexpr QStringView noteText = u"Các tùy chọn chỉ minh họa, không ghi cấu hình game.";
constexpr QStringView okText = u"Đồng ý";

constexpr char dialogSheet[] = "QDialog{background:#182426;} QLabel,QCheckBox{color:#ecdbb2;padding:8px;} QPushButton{padding:10px;background:#b98c42;color:#181a16;}";

} // namespace

void showDemoSettingsDialog(QWidget *window)
{
    // Everything lives on this stack frame and is destroyed in reverse order when the call
    // returns: each widget leaves its layout and the dialog before the dialog itself goes, so
    // the dialog finds no children left to delete and nothing is destroyed twice.
    QDialog dialog(window, Qt::WindowFlags());
    dialog.setWindowTitle(dialogTitle.toString());
    QVBoxLayout layout(&dialog);

    // Created without a parent; adding each to the layout hands it to the dialog.
    QLabel heading(headingText.toString(), nullptr, Qt::WindowFlags());
    layout.addWidget(&heading, 0, Qt::Alignment());
    QCheckBox interfaceSound(interfaceSoundText.toString(), nullptr);
    interfaceSound.setChecked(true);
    layout.addWidget(&interfaceSound, 0, Qt::Alignment());
    QCheckBox enterGameAfterUpdate(enterGameAfterUpdateText.toString(), nullptr);
    layout.addWidget(&enterGameAfterUpdate, 0, Qt::Alignment());
    QLabel note(noteText.toString(), nullptr, Qt::WindowFlags());
    layout.addWidget(&note, 0, Qt::Alignment());
    QPushButton okButton(okText.toString(), nullptr);
    layout.addWidget(&okButton, 0, Qt::Alignment());

    QObject::connect(&okButton, &QAbstractButton::clicked, &dialog, &QDialog::accept);
    // The children carry no sheets of their own; they take the dialog's by inheritance.
    dialog.setStyleSheet(QString::fromLatin1(dialogSheet));
    // Accepted or rejected makes no difference: the options are an illustration and are never
    // read.
    dialog.exec();
}
