/*
 * Tests the help-and-info dialog TForm2 through Qt Test: which tab each showing opens on, that an
 * edit and the dialog itself survive closing, its fixed frame and title, real modality against a
 * parent window, the twelve help lines, and that nothing needs scrolling. Most tests drive the
 * dialog through ScriptedDialogs, whose whileModal callback runs while ShowModal has the form up,
 * so a test acts inside a showing and then lets it end. The helpers in the anonymous namespace
 * read the open tab's caption, click a tab on the tab bar and split the help memo into lines.
 */
#include "platform/ScriptedDialogs.h"
#include "ui/TForm2.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QStringList>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextCursor>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace {

// The caption of the selected tab is how the tests name the page a showing opened on.
QString OpenPage(const TForm2& form)
{
    return form.PageControl1->tabText(form.PageControl1->currentIndex());
}

// Clicks a tab the way a player does, on the bar.
void ClickTab(TForm2& form, int index)
{
    QTabBar* bar = form.PageControl1->tabBar();
    // Clicking the centre of the tab's rectangle lets the tab bar's own mouse handling change the
    // page, rather than setting the index directly.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
}

// QString::split keeps empty parts by default, so a trailing newline in the memo would add an
// empty line and change the count the twelve-line test checks.
QStringList HelpLines(const TForm2& form)
{
    return form.Memo1->toPlainText().split(QLatin1Char('\n'));
}

} // namespace

// Each data-driven slot has a matching _data slot that Qt Test runs first to fill its rows.
class TestForm2 : public QObject {
    Q_OBJECT
private slots:
    void each_showing_opens_on_the_page_left_open_the_first_one_on_help();
    void an_edit_to_the_help_text_stays_after_closing_and_reopening();
    void zavriet_and_the_close_button_both_only_hide_the_dialog_data();
    void zavriet_and_the_close_button_both_only_hide_the_dialog();
    void the_frame_is_fixed_at_300_by_294_with_only_a_close_button();
    void a_real_showing_is_modal_and_keeps_input_from_the_window_behind();
    void the_help_text_is_twelve_lines_telling_the_rules_in_order_data();
    void the_help_text_is_twelve_lines_telling_the_rules_in_order();
    void the_help_text_and_every_info_label_show_whole_without_scrolling();
};

void TestForm2::each_showing_opens_on_the_page_left_open_the_first_one_on_help()
{
    TForm2 form;
    ScriptedDialogs dialogs;
    QStringList opened;
    // leaveOn[i] is the tab clicked during showing i. The expected list only fits if index 0 is
    // the Info tab and index 1 is Nápoveda: showing 0 opens on Nápoveda and leaves Info, showing 1
    // opens on Info and leaves Nápoveda, and showing 2 opens on Nápoveda.
    const QList<int> leaveOn = {0, 1, 1};
    dialogs.whileModal = [&](QDialog&) {
        opened << OpenPage(form);
        // opened already holds this showing's page, so opened.size() - 1 is the zero-based number
        // of this showing and picks its own entry of leaveOn.
        ClickTab(form, leaveOn.at(opened.size() - 1));
    };
    for (int i = 0; i < leaveOn.size(); ++i)
        dialogs.ShowModal(form);
    QCOMPARE(opened, QStringList({"Nápoveda", "Info", "Nápoveda"}));
}

void TestForm2::an_edit_to_the_help_text_stays_after_closing_and_reopening()
{
    TForm2 form;
    // The expected text is taken from a form whose pages are built but not yet shown; if a later
    // showing refilled the memo, the typed words would be lost and the comparison would fail.
    form.BuildPages();
    const QString original = form.Memo1->toPlainText();
    ScriptedDialogs dialogs;
    dialogs.whileModal = [&](QDialog&) {
        form.Memo1->setFocus();
        // Moving to the end makes the typed words an append, so the expected text is the original
        // followed by them.
        form.Memo1->moveCursor(QTextCursor::End);
        QTest::keyClicks(form.Memo1, QStringLiteral(" Ahoj!"));
        // Clicking button1 ends the first showing from inside it, the same way as the Zavrieť row
        // of the close test.
        QTest::mouseClick(form.button1, Qt::LeftButton);
    };
    dialogs.ShowModal(form);

    QString reopened;
    // The second callback only reads, so the text it sees is what survived the first close.
    dialogs.whileModal = [&](QDialog&) { reopened = form.Memo1->toPlainText(); };
    dialogs.ShowModal(form);
    QCOMPARE(reopened, original + QStringLiteral(" Ahoj!"));
}

void TestForm2::zavriet_and_the_close_button_both_only_hide_the_dialog_data()
{
    QTest::addColumn<bool>("byButton");
    QTest::addColumn<int>("result");
    // The two rows differ only in the expected result: button1 finishes with Accepted, the close
    // path with Rejected; both must still leave the object alive.
    QTest::newRow("Zavrieť") << true << int(QDialog::Accepted);
    QTest::newRow("title bar close button") << false << int(QDialog::Rejected);
}

void TestForm2::zavriet_and_the_close_button_both_only_hide_the_dialog()
{
    QFETCH(bool, byButton);
    QFETCH(int, result);
    // Held in a QPointer so that, if either way of closing scheduled the dialog's deletion, the
    // pointer would turn null once deferred deletes run.
    QPointer<TForm2> form = new TForm2;
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form));
    if (byButton)
        QTest::mouseClick(form->button1, Qt::LeftButton);
    else
        form->close();
    QVERIFY(form->isHidden());
    QCOMPARE(form->result(), result);
    // Runs any pending deferred deletions, so a deleteLater from either path would have taken
    // effect before the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY2(form, "the dialog is kept for the next showing");
    // The dialog has no parent, so the test deletes it itself.
    delete form;
}

void TestForm2::the_frame_is_fixed_at_300_by_294_with_only_a_close_button()
{
    TForm2 form;
    QCOMPARE(form.size(), QSize(300, 294));
    QCOMPARE(form.pos(), QPoint(192, 107));
    // Equal minimum and maximum sizes stop resizing on their own, whatever the window manager
    // makes of the fixed-size hint.
    QCOMPARE(form.minimumSize(), form.size());
    QCOMPARE(form.maximumSize(), form.size());
    const Qt::WindowFlags flags = form.windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowTitleHint));
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(flags.testFlag(Qt::MSWindowsFixedSizeDialogHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QCOMPARE(form.windowTitle(), QStringLiteral("Info"));
}

void TestForm2::a_real_showing_is_modal_and_keeps_input_from_the_window_behind()
{
    QWidget window;
    window.resize(200, 100);
    auto* button = new QPushButton(QStringLiteral("Hra"), &window);
    button->setGeometry(10, 10, 80, 30);
    int clicks = 0;
    connect(button, &QPushButton::clicked, &window, [&clicks] { ++clicks; });
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // Clicks go through the window system, as a player's do, so that modality applies.
    const auto clickWindow = [&] { QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, button->geometry().center()); };
    clickWindow();
    QCOMPARE(clicks, 1);

    // Parented to the window, so the modal exec() blocks that window's input.
    TForm2 form(&window);
    QWidget* modal = nullptr;
    // -1 shows that the timer never ran; once it has run, the count must still be 1, the count
    // from the click made before the dialog opened.
    int clicksWhileOpen = -1;
    // exec() never waits here: the timer looks around and closes the dialog at once.
    QTimer::singleShot(0, &form, [&] {
        // Read inside the event loop that exec() started, while the dialog is the active modal
        // widget.
        modal = QApplication::activeModalWidget();
        clickWindow();
        clicksWhileOpen = clicks;
        // Accepting from inside the timer lets exec() return Accepted at once.
        QTest::mouseClick(form.button1, Qt::LeftButton);
    });
    QCOMPARE(form.exec(), int(QDialog::Accepted));
    QCOMPARE(modal, &form);
    QCOMPARE(clicksWhileOpen, 1);
    QVERIFY(form.isHidden());
}

void TestForm2::the_help_text_is_twelve_lines_telling_the_rules_in_order_data()
{
    QTest::addColumn<int>("line");
    QTest::addColumn<QStringList>("words");
    // Each row gives a line index and fragments that line must contain, so a reordered, merged or
    // split sentence fails on its own row.
    QTest::newRow("classic game") << 0 << QStringList{"klasická hra na lode", "Na začiatku"};
    QTest::newRow("each lays out") << 1 << QStringList{"dvoch hráčov", "rozmiestni"};
    QTest::newRow("both directions") << 2 << QStringList{"vodorovne", "zvislo"};
    QTest::newRow("no touching sides") << 3 << QStringList{"nesmú dotýkať", "rohmi áno"};
    QTest::newRow("game begins") << 4 << QStringList{"rozmiestnené", "začína sa hra"};
    QTest::newRow("turns, hit fires again") << 5 << QStringList{"striedajú", "zasiahne", "strieľa"};
    QTest::newRow("after every hit") << 6 << QStringList{"ešte raz", "ďalšom zásahu"};
    QTest::newRow("winner") << 7 << QStringList{"Vyhráva", "zničí všetky lode"};
    QTest::newRow("marking a cell") << 8 << QStringList{"označí políčko", "loď súpera"};
    QTest::newRow("water or fire") << 9 << QStringList{"voda", "minul", "oheň", "zasiahol"};
    QTest::newRow("click the button") << 10 << QStringList{"kliknutí na plochu", "tlačidlo"};
    QTest::newRow("end of turn") << 11 << QStringList{"„Koniec ťahu“", "súpera k počítaču"};
}

void TestForm2::the_help_text_is_twelve_lines_telling_the_rules_in_order()
{
    QFETCH(int, line);
    QFETCH(QStringList, words);
    TForm2 form;
    form.BuildPages();
    const QStringList lines = HelpLines(form);
    // The count is checked in every row, so an added or lost line fails all rows, not only one.
    QCOMPARE(lines.size(), 12);
    for (const QString& word : words)
        QVERIFY2(lines.at(line).contains(word), qPrintable(lines.at(line) + " lacks " + word));
}

void TestForm2::the_help_text_and_every_info_label_show_whole_without_scrolling()
{
    TForm2 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // A vertical scrollbar maximum of 0 means the whole help text fits the memo's viewport once
    // laid out on screen.
    QCOMPARE(form.Memo1->verticalScrollBar()->maximum(), 0);
    QVERIFY2(!form.Image1->pixmap().isNull(), "the emblem travels inside the program");

    form.PageControl1->setCurrentWidget(form.TabSheet1);
    // Processing events lets the newly shown Info page lay out its labels before their sizes are
    // read.
    QCoreApplication::processEvents();
    for (const QLabel* label : {form.Label1, form.Label2, form.Label3, form.Label4, form.Label5, form.Label6, form.Label7}) {
        // expandedTo leaves the size unchanged only if it already reaches the size hint in both
        // width and height, so a label narrower or shorter than its text needs fails with that
        // text as the message.
        QVERIFY2(label->size().expandedTo(label->sizeHint()) == label->size(), qPrintable(label->text()));
        // The label's geometry must also lie inside the page, so no part of it is cut off at the
        // tab sheet's edge.
        QVERIFY2(form.TabSheet1->rect().contains(label->geometry()), qPrintable(label->text()));
    }
}

QTEST_MAIN(TestForm2)
#include "tst_form2.moc"
