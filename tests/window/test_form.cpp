// The launcher form as built by setupUi: which widgets exist, where, how they look, and the
// order in which every walk over the window meets them.
#include "window/demowindow.h"
#include "window/updater.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextBrowser>
#include <QWebView>

namespace {

// Records how setupUi left a widget's visibility. Explicitly means a show call left it not hidden,
// Hidden means a hide call. NoCall means neither was made. widgetTable tells them apart through
// WA_WState_ExplicitShowHide, which either call sets.
enum class Shown { Explicitly, Hidden, NoCall };

// One expected widget. The type column is compared with the exact class that metaObject reports,
// so it decides the class even where the name suggests another: lblCurrentProcess and
// lblTotalProcess are expected to be QPushButton.
struct FormRow {
    const char *name;
    const char *type;
    QRect geometry;   // null for the central widget, which the main window places
    // Checked against the widget after setupUi returns; a later show or hide in a test would not
    // affect this table.
    Shown shown;
};

// Row i is matched by position with formMembers(form).value(i). Both lists hold the same 33 names
// in the same order, so inserting or moving a row in one list without the other compares the wrong
// widgets. Row 0 must stay the central widget, which widgetTable handles separately.
const FormRow formRows[] = {
    {"centralWidget", "QWidget", QRect(), Shown::NoCall},
    {"lblUpdateMsg2", "QLabel", QRect(164, 474, 430, 17), Shown::Explicitly},
    {"releaseNotes", "QTextBrowser", QRect(0, 0, 1, 1), Shown::Hidden},
    {"streamedMessages", "QTextBrowser", QRect(0, 0, 1, 1), Shown::Hidden},
    {"btnStartGame", "QPushButton", QRect(385, 525, 195, 60), Shown::Explicitly},
    {"lblUpdateMsg1", "QLabel", QRect(164, 445, 430, 17), Shown::Explicitly},
    {"btnStartStop", "QPushButton", QRect(750, 533, 115, 45), Shown::Explicitly},
    {"btnExit", "QPushButton", QRect(894, 22, 28, 28), Shown::Explicitly},
    {"webView", "QWebView", QRect(100, 200, 325, 213), Shown::Explicitly},
    {"btnHide", "QPushButton", QRect(860, 22, 28, 28), Shown::Explicitly},
    {"btnBatAuto", "QPushButton", QRect(235, 533, 115, 45), Shown::Explicitly},
    {"downloadProgress_Total", "QProgressBar", QRect(168, 493, 430, 7), Shown::Explicitly},
    {"downloadProgress_Current", "QProgressBar", QRect(168, 465, 430, 7), Shown::Explicitly},
    {"rbtnResolution1024", "QRadioButton", QRect(646, 450, 205, 24), Shown::Explicitly},
    {"rbtnResolution800", "QRadioButton", QRect(646, 477, 205, 24), Shown::Explicitly},
    {"btnOpenConfigDlg", "QPushButton", QRect(610, 533, 115, 45), Shown::Explicitly},
    {"toolButton_fan_1", "QLabel", QRect(0, 0, 1, 1), Shown::Hidden},
    {"lblCurrentProcess", "QPushButton", QRect(72, 514, 62, 16), Shown::Hidden},
    {"lblTotalProcess", "QPushButton", QRect(190, 490, 52, 12), Shown::Hidden},
    {"label", "QLabel", QRect(0, 0, 1, 1), Shown::Hidden},
    {"btnOpenAutoPK", "QPushButton", QRect(85, 533, 125, 45), Shown::Explicitly},
    {"tia2", "QLabel", QRect(0, 0, 1, 1), Shown::Hidden},
    {"since", "QLabel", QRect(0, 0, 1, 1), Shown::Hidden},
    {"tia1", "QLabel", QRect(0, 0, 1, 1), Shown::Hidden},
    {"since_2", "QLabel", QRect(0, 0, 1, 1), Shown::Hidden},
    {"label_2", "QLabel", QRect(70, 603, 310, 16), Shown::Hidden},
    {"ctcBanner", "QLabel", QRect(0, 0, 1, 1), Shown::NoCall},
    {"ctcSeal", "QLabel", QRect(510, 130, 325, 18), Shown::Hidden},
    {"ctcTitle", "QLabel", QRect(510, 150, 325, 36), Shown::Hidden},
    {"ctcSubtitle", "QLabel", QRect(0, 0, 1, 1), Shown::NoCall},
    {"ctcTagline", "QLabel", QRect(0, 0, 1, 1), Shown::NoCall},
    {"ctcNewsHeading", "QLabel", QRect(205, 150, 160, 23), Shown::Explicitly},
    {"ctcUpdateHeading", "QLabel", QRect(0, 0, 1, 1), Shown::NoCall},
};

// The expected children() order of the central widget: 32 names, with the central widget itself
// absent. In QWidget, raise() and lower() reorder the parent's children list. Later names are
// therefore painted above earlier ones and found first by childAt at a shared point. The ctc
// labels lead here although they are created last.
const QStringList raiseOrder = {
    "ctcBanner", "ctcSeal", "ctcTitle", "ctcSubtitle", "ctcTagline", "ctcNewsHeading",
    "ctcUpdateHeading", "lblUpdateMsg2", "releaseNotes", "streamedMessages", "btnStartGame",
    "lblUpdateMsg1", "btnStartStop", "btnExit", "webView", "btnHide", "btnBatAuto",
    "downloadProgress_Total", "downloadProgress_Current", "rbtnResolution1024",
    "rbtnResolution800", "btnOpenConfigDlg", "toolButton_fan_1", "lblCurrentProcess",
    "lblTotalProcess", "label", "btnOpenAutoPK", "tia2", "since", "tia1", "since_2", "label_2"};

// Returns objectName for every direct QObject child, in children() order. A non-widget child or an
// unnamed one would also appear, possibly as an empty string, and make the comparison with
// raiseOrder fail.
QStringList childNames(const QObject *parent)
{
    QStringList names;
    // Only direct children are listed; objects nested inside a child, such as those in the web
    // view, are not.
    for (const QObject *child : parent->children())
        names << child->objectName();
    return names;
}

// The form's members in declaration order, which is also the order of creation.
QList<QWidget *> formMembers(const Updater &f)
{
    // A member that setupUi left null still takes its slot here and fails QVERIFY(widget) in
    // widgetTable. A row index past the end gets null from value() rather than undefined
    // behaviour.
    return {f.centralWidget, f.lblUpdateMsg2, f.releaseNotes, f.streamedMessages, f.btnStartGame,
            f.lblUpdateMsg1, f.btnStartStop, f.btnExit, f.webView, f.btnHide, f.btnBatAuto,
            f.downloadProgress_Total, f.downloadProgress_Current, f.rbtnResolution1024,
            f.rbtnResolution800, f.btnOpenConfigDlg, f.toolButton_fan_1, f.lblCurrentProcess,
            f.lblTotalProcess, f.label, f.btnOpenAutoPK, f.tia2, f.since, f.tia1, f.since_2,
            f.label_2, f.ctcBanner, f.ctcSeal, f.ctcTitle, f.ctcSubtitle, f.ctcTagline,
            f.ctcNewsHeading, f.ctcUpdateHeading};
}

// The form's sheets set fonts and colours of their own, which hide what setupUi gave the
// widgets. setFont and setPalette send their change events at once, so the events show the
// form's own settings: a widget's first palette change is its setPalette (no earlier one is
// sent), and its last font change before it is first polished with a style is its setFont
// (the visibility call, which polishes it, is each widget's last setting).
class FormSettingsRecorder : public QObject
{
public:
    // For each widget, the font at its most recent FontChange before its first StyleChange; insert
    // replaces earlier entries. Example: setFont(A), setFont(B), polish, setFont(C) leaves B.
    QHash<QObject *, QFont> fonts;
    // Only the first PaletteChange per widget is kept; later palette changes are ignored by the
    // contains check.
    QHash<QObject *, QPalette> palettes;
    // Widgets that have had at least one StyleChange; once a widget is in this set, no more font
    // changes are recorded for it.
    QSet<QObject *> styled;

    // Installed on the application only while setupUi runs. It sees every object's events before
    // their targets do.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Qt also sends events about objects still under construction; only the three change
        // events below are about finished widgets.
        const QEvent::Type type = event->type();
        if (type != QEvent::StyleChange && type != QEvent::FontChange && type != QEvent::PaletteChange)
            return false;
        // The isWidgetType check is what makes the static_cast to QWidget below valid.
        if (!watched->isWidgetType())
            return false;
        auto *widget = static_cast<QWidget *>(watched);
        // StyleChange is tested first, so a font change delivered after polishing never reaches
        // the fonts branch.
        if (event->type() == QEvent::StyleChange)
            styled.insert(watched);
        else if (event->type() == QEvent::FontChange && !styled.contains(watched))
            fonts.insert(watched, widget->font());
        else if (event->type() == QEvent::PaletteChange && !palettes.contains(watched))
            palettes.insert(watched, widget->palette());
        // Returning false lets every event reach its widget unchanged, so recording does not alter
        // what setupUi produces.
        return false;
    }
};

} // namespace

// Each test function, and each data row of a data-driven one, gets a fresh DemoWindow and Updater
// from init. Settings are recorded only during setupUi. cleanup deletes the window and empties the
// recorder, so no state carries from one run to the next.
class FormTest : public QObject
{
    Q_OBJECT

    DemoWindow *window = nullptr;
    // Reset to a default Updater in init. Its pointers lead into the window's widget tree, so
    // tests use them only between init and cleanup.
    Updater form;
    // Reused for every run and emptied in cleanup.
    FormSettingsRecorder recorder;

private slots:
    // The filter is installed just before setupUi and removed right after it, so only events sent
    // while the form is built are recorded. init does not show the window.
    void init()
    {
        window = new DemoWindow;
        form = Updater();
        qApp->installEventFilter(&recorder);
        form.setupUi(window);
        qApp->removeEventFilter(&recorder);
    }
    // Deleting the window destroys all form widgets. The hashes are keyed by their addresses, and
    // a widget created in the next run may reuse one of them, so the entries must be cleared.
    void cleanup()
    {
        delete window;
        recorder.fonts.clear();
        recorder.palettes.clear();
        recorder.styled.clear();
    }

    // One row per table entry, named after the widget; it carries only the index into formRows.
    void widgetTable_data()
    {
        QTest::addColumn<int>("row");
        for (int i = 0; i < int(std::size(formRows)); ++i)
            QTest::newRow(formRows[i].name) << i;
    }
    void widgetTable()
    {
        QFETCH(int, row);
        const FormRow &expected = formRows[row];
        QWidget *widget = formMembers(form).value(row);
        QVERIFY(widget);
        QCOMPARE(widget->objectName(), QString::fromLatin1(expected.name));
        // QCOMPARE on two C strings compares their text, not their addresses. The most derived
        // class must therefore match exactly, and a subclass would fail.
        QCOMPARE(widget->metaObject()->className(), expected.type);
        // The main window positions the central widget, so its geometry is not checked (the table
        // holds a null QRect). Its parent, its role as central widget and its fixed size policy
        // are checked instead.
        if (row == 0) {
            QCOMPARE(widget->parent(), window);
            QCOMPARE(window->centralWidget(), widget);
            QCOMPARE(widget->sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
            QCOMPARE(widget->sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
        } else {
            QCOMPARE(widget->parent(), form.centralWidget);
            // Geometry is relative to the central widget, the parent of every other row.
            QCOMPARE(widget->geometry(), expected.geometry);
        }
        const bool explicitCall = widget->testAttribute(Qt::WA_WState_ExplicitShowHide);
        switch (expected.shown) {
        case Shown::Explicitly: QVERIFY(explicitCall && !widget->isHidden()); break;
        case Shown::Hidden: QVERIFY(explicitCall && widget->isHidden()); break;
        case Shown::NoCall: QVERIFY(!explicitCall); break;
        }
        // No widget in the table carries a tooltip.
        QVERIFY(widget->toolTip().isEmpty());
    }

    // These are the properties setupUi gives the window itself. Its own sheet is empty, while the
    // central widget's sheet is 78 characters long.
    void windowProperties()
    {
        QCOMPARE(window->objectName(), QStringLiteral("Updater"));
        QCOMPARE(window->windowModality(), Qt::ApplicationModal);
        QCOMPARE(window->size(), QSize(960, 640));
        // Mouse tracking makes the window receive moves even while no button is held.
        QVERIFY(window->hasMouseTracking());
        QCOMPARE(window->contextMenuPolicy(), Qt::NoContextMenu);
        QVERIFY(window->styleSheet().isEmpty());
        QVERIFY(window->isAnimated());
        QCOMPARE(window->windowTitle(), QStringLiteral("Velmora"));
        QVERIFY(!window->windowIcon().isNull());
        // The first entry of availableSizes must be 48 by 48.
        QCOMPARE(window->windowIcon().availableSizes().value(0), QSize(48, 48));
    }

    // setupUi keeps a name the window already has; the unnamed window in init ends up named
    // "Updater".
    void aNamedWindowKeepsItsName()
    {
        DemoWindow named;
        named.setObjectName("launcher");
        Updater other;
        other.setupUi(&named);
        QCOMPARE(named.objectName(), QStringLiteral("launcher"));
    }

    // findChildren walks the tree depth-first in children() order. The push buttons, including the
    // two whose class is QPushButton despite their names, therefore appear in the same relative
    // order as in raiseOrder: 9 entries.
    void raiseOrderIsChildOrder()
    {
        QCOMPARE(childNames(form.centralWidget), raiseOrder);
        QStringList pushButtons;
        for (QPushButton *button : window->findChildren<QPushButton *>())
            pushButtons << button->objectName();
        QCOMPARE(pushButtons, (QStringList{"btnStartGame", "btnStartStop", "btnExit", "btnHide", "btnBatAuto",
                                           "btnOpenConfigDlg", "lblCurrentProcess", "lblTotalProcess", "btnOpenAutoPK"}));
    }

    // Fonts come from the recorder, not from font(), because the sheets later override what
    // setupUi set. A widget with no recorded font yields a default QFont from value().
    void fonts()
    {
        const auto font = [this](QWidget *w) { return recorder.fonts.value(w); };
        // Widgets without a font of their own inherit point size 6 from the window, as the checks
        // below show.
        QCOMPARE(font(window).pointSize(), 6);
        for (QWidget *w : {static_cast<QWidget *>(form.lblUpdateMsg1), static_cast<QWidget *>(form.lblUpdateMsg2)}) {
            QCOMPARE(font(w).pointSize(), 8);
            // 75 and 50 are Bold and Normal on Qt 5's weight scale of 0 to 99.
            QCOMPARE(font(w).weight(), 75);
        }
        for (QWidget *w : {form.releaseNotes, form.streamedMessages})
            QCOMPARE(font(w).pointSize(), 10);
        // btnStartGame sets its own size, 12, along with bold.
        QCOMPARE(font(form.btnStartGame).pointSize(), 12);
        QCOMPARE(font(form.btnStartGame).weight(), 75);
        // Font E sets only the weight: the size is the window's.
        for (QWidget *w : {form.btnStartStop, form.btnExit, form.btnHide}) {
            QCOMPARE(font(w).weight(), 75);
            QCOMPARE(font(w).pointSize(), 6);
        }
        // Font F: "bold false" first gives the normal weight 50, the explicit 9 replaces it.
        // No sheet covers it, so it is also the bar's font in effect.
        for (const QFont &f : {font(form.downloadProgress_Current), form.downloadProgress_Current->font()}) {
            QCOMPARE(f.family(), QStringLiteral("MS Shell Dlg 2"));
            QCOMPARE(f.pointSize(), 8);
            QCOMPARE(f.weight(), 9);
            QVERIFY(!f.italic());
        }
        for (QWidget *w : {form.btnOpenConfigDlg, form.btnOpenAutoPK}) {
            QCOMPARE(font(w).weight(), 50);
            QCOMPARE(font(w).pointSize(), 6);
        }
        // The only visible push button without a font of its own has the window's.
        QCOMPARE(font(form.btnBatAuto).pointSize(), 6);
        QCOMPARE(font(form.btnBatAuto).weight(), 50);
    }

    void palettes()
    {
        // The same colour as the tia sheets' "#f4cf8f": 0xf4 is 244, 0xcf is 207 and 0x8f is 143.
        const QColor status(244, 207, 143);
        for (QLabel *label : {form.lblUpdateMsg1, form.lblUpdateMsg2}) {
            for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
                for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
                    // The first palette the label received, which is the one its setPalette gave.
                    const QPalette palette = recorder.palettes.value(label);
                    QCOMPARE(palette.brush(group, role).color(), status);
                    QCOMPARE(palette.brush(group, role).style(), Qt::SolidPattern);
                }
            }
        }
        struct Entry { QPalette::ColorGroup group; QPalette::ColorRole role; int grey; };
        // Twelve entries, four roles in each of three groups. Disabled lowers the grey to 120,
        // except BrightText, which stays at 202. ButtonText is 200 while active or inactive.
        const Entry browser[] = {
            {QPalette::Active, QPalette::WindowText, 202}, {QPalette::Active, QPalette::Text, 202},
            {QPalette::Active, QPalette::BrightText, 202}, {QPalette::Active, QPalette::ButtonText, 200},
            {QPalette::Inactive, QPalette::WindowText, 202}, {QPalette::Inactive, QPalette::Text, 202},
            {QPalette::Inactive, QPalette::BrightText, 202}, {QPalette::Inactive, QPalette::ButtonText, 200},
            {QPalette::Disabled, QPalette::WindowText, 120}, {QPalette::Disabled, QPalette::Text, 120},
            {QPalette::Disabled, QPalette::BrightText, 202}, {QPalette::Disabled, QPalette::ButtonText, 120}};
        // The browsers' sheets are empty (length 0 in styleSheets_data), so palette() still equals
        // what setupUi set and needs no recorder.
        for (QTextBrowser *view : {form.releaseNotes, form.streamedMessages}) {
            for (const Entry &e : browser)
                QCOMPARE(view->palette().brush(e.group, e.role).color(), QColor(e.grey, e.grey, e.grey));
            for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
                // A NoBrush style means the browser's base is not filled, whatever the colour.
                QCOMPARE(view->palette().brush(group, QPalette::Base).style(), Qt::NoBrush);
                QCOMPARE(view->palette().brush(group, QPalette::Base).color(), QColor(0, 0, 0));
            }
            QCOMPARE(view->frameShape(), QFrame::NoFrame);
            QCOMPARE(view->lineWidth(), 0);
            QCOMPARE(view->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
            QCOMPARE(view->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        }
        // QPalette equality covers every group and role, so the two browsers match beyond the
        // roles listed above.
        QCOMPARE(form.releaseNotes->palette(), form.streamedMessages->palette());
    }

    void otherProperties()
    {
        for (QWidget *w : {static_cast<QWidget *>(form.btnStartGame), static_cast<QWidget *>(form.btnStartStop),
                           static_cast<QWidget *>(form.btnExit), static_cast<QWidget *>(form.btnHide),
                           static_cast<QWidget *>(form.btnBatAuto), static_cast<QWidget *>(form.btnOpenConfigDlg),
                           static_cast<QWidget *>(form.btnOpenAutoPK)}) {
            // WA_SetCursor is set only by an explicit setCursor. QVERIFY2 names the button that
            // lacks it.
            QVERIFY2(w->testAttribute(Qt::WA_SetCursor), qPrintable(w->objectName()));
            QCOMPARE(w->cursor().shape(), Qt::PointingHandCursor);
        }
        // This QPushButton gets no cursor of its own.
        QVERIFY(!form.lblCurrentProcess->testAttribute(Qt::WA_SetCursor));
        QCOMPARE(form.webView->url(), QUrl("about:blank"));
        QCOMPARE(form.downloadProgress_Total->alignment(), Qt::AlignLeft | Qt::AlignTop);
        QCOMPARE(form.downloadProgress_Total->textDirection(), QProgressBar::TopToBottom);
        QCOMPARE(form.downloadProgress_Current->alignment(), Qt::AlignLeft | Qt::AlignVCenter);
        // WA_SetLayoutDirection marks an explicit setLayoutDirection. Only the current bar has
        // one.
        QVERIFY(form.downloadProgress_Current->testAttribute(Qt::WA_SetLayoutDirection));
        QVERIFY(!form.downloadProgress_Total->testAttribute(Qt::WA_SetLayoutDirection));
        for (QProgressBar *bar : {form.downloadProgress_Total, form.downloadProgress_Current}) {
            QCOMPARE(bar->value(), 0);
            QCOMPARE(bar->focusPolicy(), Qt::NoFocus);
            // "%p%" shows the value as a percentage.
            QCOMPARE(bar->format(), QStringLiteral("%p%"));
            QVERIFY(bar->isTextVisible());
        }
        QVERIFY(form.rbtnResolution1024->isChecked());
        QVERIFY(!form.rbtnResolution800->isChecked());
        // Radio buttons with autoExclusive in the same parent exclude each other, so checking
        // rbtnResolution800 would uncheck rbtnResolution1024.
        QVERIFY(form.rbtnResolution1024->autoExclusive());
        QCOMPARE(form.ctcNewsHeading->alignment(), Qt::AlignCenter);
        QVERIFY(form.label_2->hasScaledContents());
    }

    // Lengths count UTF-16 units, as QString::size does; 0 means no sheet. Example: label's sheet
    // has 55 units, traced across its lines as 7 + 2 + 11 + 12 + 22 + 1 with newlines and tabs
    // included. tia1, tia2, since and since_2 are checked by full text in styleSheetTexts instead.
    void styleSheets_data()
    {
        QTest::addColumn<QString>("widget");
        QTest::addColumn<int>("length");
        const QList<QPair<const char *, int>> rows = {
            {"centralWidget", 78}, {"lblUpdateMsg2", 54}, {"lblUpdateMsg1", 54}, {"btnStartGame", 213},
            {"btnStartStop", 213}, {"btnBatAuto", 213}, {"btnOpenConfigDlg", 213}, {"btnOpenAutoPK", 213},
            {"btnExit", 210}, {"btnHide", 210}, {"webView", 54}, {"downloadProgress_Total", 123},
            {"downloadProgress_Current", 123}, {"rbtnResolution1024", 249}, {"rbtnResolution800", 249},
            {"lblCurrentProcess", 92}, {"lblTotalProcess", 92}, {"label_2", 62}, {"ctcBanner", 32},
            {"ctcSeal", 59}, {"ctcTitle", 70}, {"ctcSubtitle", 70}, {"ctcTagline", 54},
            {"ctcNewsHeading", 70}, {"ctcUpdateHeading", 78}, {"label", 55},
            {"releaseNotes", 0}, {"streamedMessages", 0}, {"toolButton_fan_1", 0}};
        // The row name also serves as the widget's objectName.
        for (const auto &row : rows)
            QTest::newRow(row.first) << QString::fromLatin1(row.first) << row.second;
    }
    void styleSheets()
    {
        QFETCH(QString, widget);
        QFETCH(int, length);
        // findChild searches recursively and returns the first object with that name.
        auto *w = window->findChild<QWidget *>(widget);
        QVERIFY(w);
        QCOMPARE(w->styleSheet().size(), length);
        // The sheets are plain ASCII; only the separators below are not printable.
        for (QChar c : w->styleSheet())
            QVERIFY(c.unicode() < 0x7f && (c.unicode() >= 0x20 || c == '\n' || c == '\t'));
    }

    // Some sheets are derived from others by equal-length replacements. btnStartStop is
    // btnStartGame with its colour and pixel size swapped, which is why both are 213 long in
    // styleSheets_data.
    void styleSheetTexts()
    {
        // The mix of tabs and a leading space must match exactly; any whitespace change fails this
        // check and the length check.
        QCOMPARE(form.label->styleSheet(), QStringLiteral("QLabel\n{\n\tmargin:0;\n\tborder :0;\n border-radius: 10px;\n}"));
        QCOMPARE(form.tia2->styleSheet(), QStringLiteral("QLabel { \nbackground: url(:/data/Res/UI_QUENDRAL/tia2.png);\n"
                                                         "background-repeat: no-repeat;\ncolor: #f4cf8f;\n }"));
        QCOMPARE(form.tia1->styleSheet(), QString(form.tia2->styleSheet()).replace("tia2.png", "tia1.png"));
        QCOMPARE(form.since->styleSheet(), QStringLiteral("image:url(:/data/Res/UI_QUENDRAL/banquyen.png)"));
        QCOMPARE(form.since_2->styleSheet(), QStringLiteral("image:url(:/data/Res/UI_QUENDRAL/since.png)"));
        QCOMPARE(form.btnStartGame->styleSheet(),
                 QStringLiteral("QPushButton{background:transparent;border:0;color:#623607;font:bold 26px \"Times New Roman\";} "
                                "QPushButton:hover{color:white;background:rgba(255,226,130,35);border-radius:12px;} "
                                "QPushButton:pressed{padding-top:3px;}"));
        QCOMPARE(form.btnStartStop->styleSheet(), QString(form.btnStartGame->styleSheet())
                                                      .replace("#623607", "#fff1c0").replace("26px", "17px"));
        QCOMPARE(form.rbtnResolution800->styleSheet(),
                 QStringLiteral("QRadioButton{background:transparent;color:#fff1bd;font:bold 11px Tahoma;spacing:8px;} "
                                "QRadioButton::indicator{width:14px;height:14px;border:2px solid #dabd70;border-radius:8px;"
                                "background:#143b2d;} QRadioButton::indicator:checked{background:#9dea58;}"));
        QCOMPARE(form.ctcNewsHeading->styleSheet(),
                 QStringLiteral("color:#ffe8ac;background:transparent;font:bold 17px \"Times New Roman\";"));
    }

    void texts_data()
    {
        QTest::addColumn<QString>("widget");
        QTest::addColumn<QString>("text");
        // Non-ASCII texts are built from UTF-16 escapes, so the expected values do not depend on
        // how the source file is encoded. An empty QString stands for a widget without text.
        const QList<QPair<const char *, QString>> rows = {
            {"lblUpdateMsg2", QStringLiteral("...")},
            {"lblUpdateMsg1", QString()},
            {"btnStartGame", QString::fromUtf16(u"B\u1eaft \u0110\u1ea7u")},
            {"btnStartStop", QString::fromUtf16(u"Ch\u1ea1y L\u1ea1i")},
            {"btnExit", QString(QChar(0x00d7))},
            {"btnHide", QString(QChar(0x2212))},
            {"btnBatAuto", QStringLiteral("Auto Train")},
            {"rbtnResolution1024", QString::fromUtf16(u"C\u1eecA S\u1ed4 GAME L\u1edaN")},
            {"rbtnResolution800", QString::fromUtf16(u"C\u1eecA S\u1ed4 GAME NH\u1ece")},
            {"btnOpenConfigDlg", QString::fromUtf16(u"C\u1ea5u H\u00ecnh")},
            {"lblCurrentProcess", QString::fromUtf16(u"Hi\u1ec7n t\u1ea1i")},
            {"lblTotalProcess", QString::fromUtf16(u"To\u00e0n b\u1ed9")},
            {"btnOpenAutoPK", QStringLiteral("Auto PK")},
            {"ctcSeal", QStringLiteral("ORSENDE")},
            {"ctcTitle", QStringLiteral("VARELIN")},
            {"ctcNewsHeading", QString::fromUtf16(u"TIN T\u1ee8C")},
            {"toolButton_fan_1", QString()}, {"label", QString()}, {"tia1", QString()}, {"tia2", QString()},
            {"since", QString()}, {"since_2", QString()}, {"label_2", QString()}, {"ctcBanner", QString()},
            {"ctcSubtitle", QString()}, {"ctcTagline", QString()}, {"ctcUpdateHeading", QString()}};
        for (const auto &row : rows)
            QTest::newRow(row.first) << QString::fromLatin1(row.first) << row.second;
    }
    // qobject_cast picks QLabel or QAbstractButton, and the second covers push and radio buttons.
    // Any other class leaves actual empty.
    void texts()
    {
        QFETCH(QString, widget);
        QFETCH(QString, text);
        QObject *w = window->findChild<QObject *>(widget);
        QVERIFY(w);
        QString actual;
        if (auto *label = qobject_cast<QLabel *>(w))
            actual = label->text();
        else if (auto *button = qobject_cast<QAbstractButton *>(w))
            actual = button->text();
        QCOMPARE(actual, text);
        // The text must already be in composed NFC form; a letter stored with a separate combining
        // mark would fail here.
        QCOMPARE(actual, actual.normalized(QString::NormalizationForm_C));
        // In button and label text, '&' marks a mnemonic, so none of these texts defines one.
        QVERIFY(!actual.contains('&'));
    }
};

// QTEST_MAIN creates the application object that the widgets need and then runs FormTest.
QTEST_MAIN(FormTest)
#include "test_form.moc"
