#include "ui/big_button.h"
#include "ui/confirm_dialog.h"
#include "ui/contrast.h"
#include "ui/decoration.h"
#include "ui/focus_grid.h"
#include "ui/focusable.h"
#include "ui/key_dispatcher.h"
#include "ui/labeled_input.h"
#include "ui/link_label.h"
#include "ui/pill_button.h"
#include "ui/round_icon_button.h"
#include "ui/select_box.h"
#include "ui/theme.h"
#include "ui/translator.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

using namespace lumivo::ui;

Q_DECLARE_METATYPE(lumivo::ui::GridMove)

namespace {

struct Window
{
    Window()
    {
        widget.resize(800, 500);
        widget.show();
        widget.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&widget));
    }
    QWidget widget;
};

} // namespace

class TestUiKeyboard : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { loadFonts(); }

    // A link in a field's label row ("Forgot password?" over the password) stands before the
    // field in reading order, and so in Tab order.
    void labelRowLinkComesBeforeItsField()
    {
        Translator translator(QStringLiteral("en-us"));
        QWidget form;
        auto *column = new QVBoxLayout(&form);
        auto *email = new LabeledInput(translator, QStringLiteral("E-mail"));
        auto *password = new LabeledInput(translator, QStringLiteral("Password"));
        column->addWidget(email);
        column->addWidget(password);
        auto *link = new LinkLabel(TextStyle::Body2, QStringLiteral("Forgot?"));
        link->setFocusPolicy(Qt::StrongFocus);
        password->setRightElement(link);
        const auto nextTabStop = [](QWidget *from) {
            QWidget *next = from->nextInFocusChain();
            while (next != from && !(next->focusPolicy() & Qt::TabFocus))
                next = next->nextInFocusChain();
            return next;
        };
        QCOMPARE(nextTabStop(email->lineEdit()), link);
        QCOMPARE(nextTabStop(link), password->lineEdit());
    }

    // A centred flow of 3 + 2 cells 100 px wide: row 0 at x 0, 100, 200; row 1 at 50, 150.
    void gridMoves_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<GridMove>("move");
        QTest::addColumn<int>("to");
        QTest::newRow("right") << 0 << GridMove::Right << 1;
        QTest::newRow("right across the row end") << 2 << GridMove::Right << 3;
        QTest::newRow("right at the last") << 4 << GridMove::Right << -1;
        QTest::newRow("left at the first") << 0 << GridMove::Left << -1;
        QTest::newRow("down to the nearest in x") << 2 << GridMove::Down << 4;
        QTest::newRow("down from the first") << 0 << GridMove::Down << 3;
        QTest::newRow("down in the last row") << 3 << GridMove::Down << -1;
        QTest::newRow("up") << 4 << GridMove::Up << 1;
        QTest::newRow("up in the first row") << 1 << GridMove::Up << -1;
        QTest::newRow("home") << 4 << GridMove::First << 0;
        QTest::newRow("end") << 1 << GridMove::Last << 4;
        QTest::newRow("end at the end") << 4 << GridMove::Last << -1;
        QTest::newRow("no focus yet: down starts at the first") << -1 << GridMove::Down << 0;
    }
    void gridMoves()
    {
        QFETCH(int, from);
        QFETCH(GridMove, move);
        QFETCH(int, to);
        const QList<QRect> cells{QRect(0, 0, 90, 90),
                                 QRect(100, 0, 90, 90),
                                 QRect(200, 0, 90, 90),
                                 QRect(40, 100, 90, 90),
                                 QRect(140, 100, 90, 90)};
        QCOMPARE(gridTarget(cells, from, move), to);
        QCOMPARE(gridTarget({}, 0, move), -1);
    }

    // Every text colour on the ground it is drawn on reads at 4.5 : 1.
    void textContrast_data()
    {
        const Palette &p = Theme::instance().palette;
        QTest::addColumn<QColor>("text");
        QTest::addColumn<QColor>("ground");
        QTest::newRow("text on white") << p.text << p.white;
        QTest::newRow("text on the window") << p.text << p.windowBackground;
        QTest::newRow("titles on white") << p.primaryMain << p.white;
        QTest::newRow("error text on white") << p.errorText << p.white;
        QTest::newRow("error text on the window") << p.errorText << p.windowBackground;
        QTest::newRow("links on white") << linkColour() << p.white;
        QTest::newRow("placeholder on white") << p.grey600 << p.white;
        QTest::newRow("disabled count on grey 200") << p.grey700 << p.grey200;
        QTest::newRow("caption grey on white") << p.grey600 << p.white;
        QTest::newRow("button text on primary") << p.white << p.primaryMain;
    }
    void textContrast()
    {
        QFETCH(QColor, text);
        QFETCH(QColor, ground);
        QVERIFY2(contrastRatio(text, ground) >= kReadableContrast,
                 qPrintable(QString::number(contrastRatio(text, ground))));
    }

    void contrastMeasures()
    {
        const Palette &p = Theme::instance().palette;
        QCOMPARE(qRound(contrastRatio(p.black, p.white) * 100), 2100);
        QCOMPARE(contrastRatio(p.white, p.white), 1.0);
        // The colours that were too faint, as measured before.
        QCOMPARE(qRound(contrastRatio(p.errorMain, p.white) * 10), 22);
        QCOMPARE(qRound(contrastRatio(p.disabled, p.grey200) * 10), 18);
        // The ring stands out from the window ground as a control's edge must (3 : 1).
        QVERIFY(contrastRatio(p.focus, p.windowBackground) >= 3.0);
    }

    // The ring shows when focus came by keyboard, never after a click; Enter and Space
    // activate; a busy button ignores both.
    void focusRingAndActivation()
    {
        Window window;
        auto *row = new QHBoxLayout(&window.widget);
        auto *first = new BigButton(QStringLiteral("one"));
        auto *select = new SelectBox;
        select->setOptions({{1, QStringLiteral("a")}, {2, QStringLiteral("b")}});
        auto *link = new LinkLabel(TextStyle::Body1, QStringLiteral("link"));
        row->addWidget(first);
        row->addWidget(select);
        row->addWidget(link);
        window.widget.setTabOrder(first, select);
        window.widget.setTabOrder(select, link);
        QTRY_VERIFY(link->isVisible()); // a layout shows what it takes in later
        QSignalSpy firstClicks(first, &BigButton::clicked);
        QSignalSpy linkClicks(link, &LinkLabel::clicked);

        first->setFocus(Qt::TabFocusReason);
        QVERIFY(showsFocusRing(first));
        QTest::keyClick(first, Qt::Key_Return);
        QTest::keyClick(first, Qt::Key_Enter, Qt::KeypadModifier);
        QTest::keyClick(first, Qt::Key_Space);
        QCOMPARE(firstClicks.count(), 3);
        first->setBusy(true);
        QTest::keyClick(first, Qt::Key_Return);
        QTest::keyClick(first, Qt::Key_Space);
        QCOMPARE(firstClicks.count(), 3);
        first->setBusy(false);

        QTest::keyClick(first, Qt::Key_Tab);
        QVERIFY(select->hasFocus());
        QVERIFY(showsFocusRing(select));
        QVERIFY(!showsFocusRing(first));
        QTest::keyClick(select, Qt::Key_Tab);
        QVERIFY(link->hasFocus());
        QTest::keyClick(link, Qt::Key_Return);
        QTest::keyClick(link, Qt::Key_Space);
        QCOMPARE(linkClicks.count(), 2);

        // A click moves the focus without a ring.
        QTest::mouseClick(select, Qt::LeftButton);
        select->closePopup();
        QVERIFY(!showsFocusRing(select));
        QVERIFY(!showsFocusRing(link));
    }

    // The ring of a control inside a panel that paints its own ground shows on that panel, also
    // where the panel is marked as such after the control was placed in it (a card and its
    // delete icon), and whether the panel is placed before or after.
    void ringShowsOnAPanelThatPaintsItsGround_data()
    {
        QTest::addColumn<bool>("markedFirst");
        QTest::newRow("panel marked before its icon") << true;
        QTest::newRow("panel marked after its icon") << false;
    }
    void ringShowsOnAPanelThatPaintsItsGround()
    {
        QFETCH(bool, markedFirst);
        struct Panel : QWidget
        {
            using QWidget::QWidget;
            void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), Qt::white); }
        };
        Window window;
        auto *panel = new Panel(&window.widget);
        panel->setGeometry(20, 20, 200, 120);
        if (markedFirst)
            markSurface(panel);
        auto *icon = new RoundIconButton(IconKind::Cross, panel);
        icon->move(80, 40);
        if (!markedFirst)
            markSurface(panel);
        panel->show();
        icon->setFocus(Qt::TabFocusReason);
        QVERIFY(showsFocusRing(icon));
        // Just outside the icon, in the ring's band, on the panel.
        const QPoint probe = icon->geometry().topLeft() + QPoint(icon->width() / 2, -3);
        QTRY_COMPARE(panel->grab().toImage().pixelColor(probe).name(),
                     Theme::instance().palette.focus.name());
    }

    // Arrows, Home and End move between the cells of a grid; Tab still leaves it.
    void gridOfButtonsTakesTheArrows()
    {
        Window window;
        auto *grid = new QWidget(&window.widget);
        QList<PillButton *> cells;
        for (int i = 0; i < 4; ++i) {
            auto *cell = new PillButton(QString::number(i), PillButton::Variant::Outlined, grid);
            cell->setGeometry(10 + (i % 2) * 120, 10 + (i / 2) * 60, 100, 40);
            cells.append(cell);
        }
        grid->setGeometry(0, 0, 300, 200);
        grid->show();
        new FocusGrid(grid);
        cells[0]->setFocus(Qt::TabFocusReason);
        QTest::keyClick(cells[0], Qt::Key_Down);
        QVERIFY(cells[2]->hasFocus());
        QVERIFY(showsFocusRing(cells[2]));
        QTest::keyClick(cells[2], Qt::Key_Right);
        QVERIFY(cells[3]->hasFocus());
        QTest::keyClick(cells[3], Qt::Key_Home);
        QVERIFY(cells[0]->hasFocus());
        QTest::keyClick(cells[0], Qt::Key_End);
        QVERIFY(cells[3]->hasFocus());
        QTest::keyClick(cells[3], Qt::Key_Right); // the edge: stays
        QVERIFY(cells[3]->hasFocus());
    }

    // A confirmation opens on "yes", Enter answers yes, Escape no; Tab stays inside; the page
    // never sees a key; the focus goes back where it was.
    void confirmDialogAnswersKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("tabs");
        QTest::addColumn<bool>("confirmed");
        QTest::newRow("enter") << int(Qt::Key_Return) << 0 << 0 << true;
        QTest::newRow("keypad enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << 0 << true;
        QTest::newRow("space") << int(Qt::Key_Space) << 0 << 0 << true;
        QTest::newRow("escape") << int(Qt::Key_Escape) << 0 << 0 << false;
        QTest::newRow("tab to no, enter") << int(Qt::Key_Return) << 0 << 1 << false;
        QTest::newRow("tab round to yes, enter") << int(Qt::Key_Return) << 0 << 2 << true;
    }
    void confirmDialogAnswersKeys()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, tabs);
        QFETCH(bool, confirmed);
        Window window;
        Translator translator(QStringLiteral("en-us"));
        auto *page = new QWidget(&window.widget);
        page->setGeometry(window.widget.rect());
        auto *opener = new BigButton(QStringLiteral("delete"), page);
        page->show();
        int pageKeys = 0;
        KeyDispatcher::instance().add(page, KeyDispatcher::Page, [&](QKeyEvent *) {
            ++pageKeys;
            return true;
        });
        auto *dialog = new ConfirmDialog(translator, page);
        QSignalSpy yes(dialog, &ConfirmDialog::confirmed);
        QSignalSpy no(dialog, &ConfirmDialog::cancelled);
        connect(dialog, &ConfirmDialog::confirmed, dialog, &AppDialog::close);
        connect(dialog, &ConfirmDialog::cancelled, dialog, &AppDialog::close);

        opener->setFocus(Qt::TabFocusReason);
        dialog->open();
        QVERIFY(dialog->yesButton()->hasFocus());
        QVERIFY(dialog->yesButton()->isVisible() && dialog->noButton()->isVisible());
        for (int i = 0; i < tabs; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(dialog->isAncestorOf(QApplication::focusWidget()));
        QTest::keyClick(
            QApplication::focusWidget(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(yes.count(), confirmed ? 1 : 0);
        QCOMPARE(no.count(), confirmed ? 0 : 1);
        QVERIFY(!dialog->isOpen());
        QCOMPARE(pageKeys, 0);
        QVERIFY(opener->hasFocus());
    }
};

QTEST_MAIN(TestUiKeyboard)
#include "tst_ui_keyboard.moc"
