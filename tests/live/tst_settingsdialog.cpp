// The imitated settings dialog: what it shows, that nothing the user ticks survives the
// dialog, that every way of closing it ends the call alike, and that it leaves nothing behind.
#include "live/dialogvisit.h"
#include "window/settingsdialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QVBoxLayout>

#include <functional>
#include <vector>

namespace {

// The dialog's whole style sheet; contents compares its length, 133, before comparing its text.
const QString dialogSheet = QStringLiteral(
    "QDialog{background:#182426;} QLabel,QCheckBox{color:#ecdbb2;padding:8px;} "
    "QPushButton{padding:10px;background:#b98c42;color:#181a16;}");

// The dialog's widgets, by their place in its layout.
struct DialogParts
{
    // qobject_cast gives null when the dialog has no layout or its layout is not a vertical box,
    // and every widget pointer then stays null.
    explicit DialogParts(QDialog *dialog)
        : layout(qobject_cast<QVBoxLayout *>(dialog->layout()))
    {
        // The layout is read only when it holds exactly five items. With any other count, every
        // widget stays null and complete() is false.
        if (layout && layout->count() == 5) {
            // Items are read by index, so their order (heading, two check boxes, note, button) is
            // part of what the tests check. An item that is a spacer, or a widget of another
            // class, yields null through widget() and qobject_cast.
            heading = qobject_cast<QLabel *>(layout->itemAt(0)->widget());
            interfaceSound = qobject_cast<QCheckBox *>(layout->itemAt(1)->widget());
            enterGameAfterUpdate = qobject_cast<QCheckBox *>(layout->itemAt(2)->widget());
            note = qobject_cast<QLabel *>(layout->itemAt(3)->widget());
            okButton = qobject_cast<QPushButton *>(layout->itemAt(4)->widget());
        }
    }
    // True only when all five widgets were found at their places and of their classes. The layout
    // is not tested here, but it is non-null whenever any widget is found.
    bool complete() const
    {
        return heading && interfaceSound && enterGameAfterUpdate && note && okButton;
    }

    // Null when the dialog's layout is missing or not a QVBoxLayout.
    // destroyedInReverseOrderOfCreation connects to it only after complete() holds.
    QVBoxLayout *layout;
    QLabel *heading = nullptr;
    QCheckBox *interfaceSound = nullptr;
    QCheckBox *enterGameAfterUpdate = nullptr;
    QLabel *note = nullptr;
    QPushButton *okButton = nullptr;
};

// A check box stretched across the dialog answers a click only on its box and its text, not
// on the empty rest of its width.
void clickCheckBox(QCheckBox *checkBox)
{
    // The option is filled with the box's text and check state, as the box has them, so the style
    // computes the rectangle of the box and its text.
    QStyleOptionButton option;
    option.initFrom(checkBox);
    option.text = checkBox->text();
    option.state |= checkBox->isChecked() ? QStyle::State_On : QStyle::State_Off;
    const QRect clickable = checkBox->style()->subElementRect(QStyle::SE_CheckBoxClickRect, &option, checkBox);
    // The centre of that rectangle lies on the box or its text whatever the widget's width; the
    // widget's own centre could fall in the empty part.
    QTest::mouseClick(checkBox, Qt::LeftButton, Qt::NoModifier, clickable.center());
}

// Opens the settings dialog over `window`, runs `act` on it from inside the call, and tells
// what went wrong, if anything.
const char *openDialogAndRun(QWidget *window, const std::function<void(QDialog *)> &act)
{
    // A null result means nothing went wrong. Each test passes it to QVERIFY2 as both the
    // condition and the message.
    return settingsDialogProblem(
        visitDialog(window, [window] { showDemoSettingsDialog(window); }, act));
}

} // namespace

class SettingsDialogTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void contents();
    void optionsAreNotKept();
    void everyWayOfClosing_data();
    void everyWayOfClosing();
    void destroyedInReverseOrderOfCreation();

private:
    // Created afresh by init before each test function and deleted by cleanup after it, so
    // children left by one test cannot reach the next.
    QWidget *window = nullptr;
};

void SettingsDialogTest::init()
{
    // The window is shown and exposed before any dialog opens over it, and the dialog's parent is
    // compared with it in contents.
    window = new QWidget;
    window->resize(960, 640);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
}

void SettingsDialogTest::cleanup()
{
    // Deleting the window also deletes any child a dialog left under it.
    delete window;
    window = nullptr;
}

void SettingsDialogTest::contents()
{
    // Results are copied into locals because the widgets are gone once the call returns.
    // firstChecked starts false and secondChecked true, the opposite of the expected values, so an
    // act that never ran cannot pass.
    QString title;
    QWidget *parent = nullptr;
    Qt::WindowModality modality = Qt::NonModal;
    QString sheet;
    QStringList texts;
    QStringList childSheets;
    bool firstChecked = false;
    bool secondChecked = true;
    bool complete = false;

    const char *problem = openDialogAndRun(window, [&](QDialog *dialog) {
        title = dialog->windowTitle();
        parent = dialog->parentWidget();
        modality = dialog->windowModality();
        sheet = dialog->styleSheet();
        const DialogParts parts(dialog);
        complete = parts.complete();
        if (complete) {
            texts << parts.heading->text() << parts.interfaceSound->text()
                  << parts.enterGameAfterUpdate->text() << parts.note->text()
                  << parts.okButton->text();
            firstChecked = parts.interfaceSound->isChecked();
            secondChecked = parts.enterGameAfterUpdate->isChecked();
            for (QWidget *child : dialog->findChildren<QWidget *>())
                childSheets << child->styleSheet();
        }
        // accept() closes the dialog so the call can return.
        dialog->accept();
    });
    QVERIFY2(!problem, problem);

    QCOMPARE(title, QStringLiteral("Tùy chọn · Demo"));
    QCOMPARE(parent, window);
    QCOMPARE(modality, Qt::ApplicationModal);
    QCOMPARE(sheet.size(), 133);
    QCOMPARE(sheet, dialogSheet);
    QVERIFY(complete);
    QCOMPARE(texts, QStringList({QStringLiteral("THIẾT LẬP TRÌNH DIỄN"),
                                 QStringLiteral("Âm thanh giao diện"),
                                 QStringLiteral("Tự động vào game sau cập nhật"),
                                 QStringLiteral("Các tùy chọn chỉ minh họa, không ghi cấu hình game."),
                                 QStringLiteral("Đồng ý")}));
    // The defaults: the first box (interface sound) is on and the second (enter the game after
    // update) is off.
    QVERIFY(firstChecked);
    QVERIFY(!secondChecked);
    // The children are styled through the dialog's sheet only.
    QCOMPARE(childSheets.size(), 5);
    QVERIFY(childSheets.join(QString()).isEmpty());
}

void SettingsDialogTest::optionsAreNotKept()
{
    bool changedWhileOpen = false;
    const char *problem = openDialogAndRun(window, [&](QDialog *dialog) {
        const DialogParts parts(dialog);
        if (!parts.complete())
            return;
        // Each click flips one box, so after both, the defaults are inverted. changedWhileOpen
        // proves the clicks took effect, which gives the second visit's unchanged defaults their
        // meaning.
        clickCheckBox(parts.interfaceSound);
        clickCheckBox(parts.enterGameAfterUpdate);
        changedWhileOpen = !parts.interfaceSound->isChecked() && parts.enterGameAfterUpdate->isChecked();
        QTest::mouseClick(parts.okButton, Qt::LeftButton);
    });
    QVERIFY2(!problem, problem);
    QVERIFY(changedWhileOpen);

    bool firstChecked = false;
    bool secondChecked = true;
    // A new dialog must show the defaults again, not the values flipped in the first one.
    problem = openDialogAndRun(window, [&](QDialog *dialog) {
        const DialogParts parts(dialog);
        if (!parts.complete())
            return;
        firstChecked = parts.interfaceSound->isChecked();
        secondChecked = parts.enterGameAfterUpdate->isChecked();
        dialog->accept();
    });
    QVERIFY2(!problem, problem);
    QVERIFY(firstChecked);
    QVERIFY(!secondChecked);
}

void SettingsDialogTest::everyWayOfClosing_data()
{
    QTest::addColumn<int>("way");
    QTest::newRow("ok button") << 0;
    QTest::newRow("escape") << 1;
    QTest::newRow("window frame") << 2;
}

void SettingsDialogTest::everyWayOfClosing()
{
    QFETCH(int, way);
    // The dialog's parent is this window, so any dialog or object left behind by the call would
    // show up as an extra child in the comparison below.
    const QObjectList childrenBefore = window->children();

    const char *problem = openDialogAndRun(window, [way](QDialog *dialog) {
        const DialogParts parts(dialog);
        // Way 0 clicks OK only if the button was found; way 2 calls close(), the path a close from
        // the window frame takes.
        if (way == 0 && parts.okButton)
            QTest::mouseClick(parts.okButton, Qt::LeftButton);
        else if (way == 1)
            QTest::keyClick(dialog, Qt::Key_Escape);
        else if (way == 2)
            dialog->close();
    });
    QVERIFY2(!problem, problem);

    // The call has returned, and the dialog with everything in it is gone.
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(window->children(), childrenBefore);
}

void SettingsDialogTest::destroyedInReverseOrderOfCreation()
{
    std::vector<int> destroyed;
    const char *problem = openDialogAndRun(window, [&destroyed](QDialog *dialog) {
        const DialogParts parts(dialog);
        if (!parts.complete())
            return;
        // Indices follow this array: 0 is the dialog, 1 is the layout, and 2 to 6 are the widgets
        // in layout order.
        const QObject *created[] = {dialog, parts.layout, parts.heading, parts.interfaceSound,
                                    parts.enterGameAfterUpdate, parts.note, parts.okButton};
        // Each index is captured by value, so each object's destroyed signal records its own
        // place. `destroyed` is captured by reference and outlives the dialog.
        for (int i = 0; i < 7; ++i)
            QObject::connect(created[i], &QObject::destroyed, [&destroyed, i] { destroyed.push_back(i); });
        dialog->accept();
    });
    QVERIFY2(!problem, problem);
    // Expected: 6 (the button) down to 0 (the dialog), the exact reverse of the array's order.
    QCOMPARE(destroyed, std::vector<int>({6, 5, 4, 3, 2, 1, 0}));
}

QTEST_MAIN(SettingsDialogTest)
#include "tst_settingsdialog.moc"
