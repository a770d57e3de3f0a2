// The result boards of the run and school frames, and the dialog of a passed level.

#include "run/frames/level_passed_dialog.h"
#include "run/frames/result_board.h"

#include "ui/big_button.h"
#include "ui/styled_label.h"
#include "ui/theme.h"
#include "ui/translator.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>

#include <climits>

using namespace lumivo;
using namespace lumivo::run;

Q_DECLARE_METATYPE(lumivo::run::BoardFigures)

namespace {

constexpr qint64 kMinute = 60 * 1000;

BoardFigures figures(qint64 memoUsed,
                     qint64 memoLimit,
                     qint64 recallUsed,
                     qint64 recallLimit,
                     int correct,
                     int answered,
                     int total,
                     double point)
{
    return {memoUsed, memoLimit, recallUsed, recallLimit, correct, answered, total, point};
}

} // namespace

class TestRunResultBoard : public QObject
{
    Q_OBJECT

    ui::Translator m_translator{QStringLiteral("en-us")};

private Q_SLOTS:
    void initTestCase() { ui::loadFonts(); }
    void init() { m_translator.setLanguage(QStringLiteral("en-us")); }

    void boardColumns_data()
    {
        QTest::addColumn<BoardFigures>("figures");
        QTest::addColumn<QStringList>("columns");
        QTest::newRow("no limits shown")
            << figures(90500, 0, 45000, 0, 7, 9, 10, 20)
            << QStringList{"01:30.500 / -", "00:45.000 / -", "7 / 9 / 10", "20"};
        QTest::newRow("within the limits")
            << figures(5 * kMinute - 50, 5 * kMinute, 61000, 2 * kMinute, 0, 0, 40, 0)
            << QStringList{"04:59.950 / 05:00.000", "01:01.000 / 02:00.000", "0 / 0 / 40", "0"};
        QTest::newRow("beyond the limits, capped")
            << figures(5 * kMinute + 120, 5 * kMinute, 2 * kMinute + 1, 2 * kMinute, 3, 4, 5, 2.5)
            << QStringList{"05:00.000 / 05:00.000", "02:00.000 / 02:00.000", "3 / 4 / 5", "2.5"};
        QTest::newRow("beyond no limit, not capped")
            << figures(61 * kMinute, 0, 0, 0, 1, 2, 3, -1.5)
            << QStringList{"01:01:00.000 / -", "- / -", "1 / 2 / 3", "-1.5"};
        QTest::newRow("hours") << figures(
            60 * kMinute, 60 * kMinute, 90 * kMinute, 60 * kMinute, 100, 100, 100, 100)
                               << QStringList{"01:00:00.000 / 01:00:00.000",
                                              "01:00:00.000 / 01:00:00.000",
                                              "100 / 100 / 100",
                                              "100"};
    }
    void boardColumns()
    {
        QFETCH(BoardFigures, figures);
        QFETCH(QStringList, columns);
        ResultBoard board(m_translator);
        board.setFigures(figures);
        QCOMPARE(board.columnTexts(), columns);
        // Painted at its narrowest.
        board.resize(board.minimumSizeHint());
        QVERIFY(!board.grab().isNull());
    }

    // A new board shows nothing done yet.
    void boardBeforeFigures()
    {
        ResultBoard board(m_translator);
        QCOMPARE(board.columnTexts(), (QStringList{"- / -", "- / -", "0 / 0 / 0", "0"}));
        SchoolResultBoard school(m_translator);
        QCOMPARE(school.text(),
                 QString("Time used for memorization: - Time used for recall: - Point: 0"));
    }

    void boardHeadings_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("headings");
        QTest::newRow("en-us") << "en-us"
                               << QStringList{"Time used for memorization / Time limit",
                                              "Time used for recall / Time limit",
                                              "Correct / Answered / Total",
                                              "Point"};
        QTest::newRow("mn-mn") << "mn-mn"
                               << QStringList{"Цээжлэхэд зарцуулсан хугацаа / Хугацааны хязгаар",
                                              "Сэргээн санахад зарцуулсан хугацаа / Хугацааны "
                                              "хязгаар",
                                              "Зөв / Хариулсан / Нийт",
                                              "Оноо"};
    }
    void boardHeadings()
    {
        QFETCH(QString, language);
        QFETCH(QStringList, headings);
        m_translator.setLanguage(language);
        ResultBoard board(m_translator);
        QCOMPARE(board.headings(), headings);
        // Narrowed, the long headings take more lines and the board grows to hold them.
        const int wide = board.sizeHint().width();
        QVERIFY(board.heightForWidth(wide / 2) > board.heightForWidth(wide));
        QCOMPARE(board.sizeHint().height(), board.heightForWidth(wide));
    }

    void schoolBoard_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<BoardFigures>("figures");
        QTest::addColumn<QString>("text");
        QTest::newRow("en-us")
            << "en-us" << figures(90500, 0, 45000, 0, 7, 9, 10, 20)
            << "Time used for memorization: 01:30.500 Time used for recall: 00:45.000 Point: 20";
        QTest::newRow("capped, half a point")
            << "en-us"
            << figures(5 * kMinute + 80, 5 * kMinute, 3 * kMinute, 2 * kMinute, 0, 0, 0, 2.5)
            << "Time used for memorization: 05:00.000 Time used for recall: 02:00.000 Point: 2.5";
        QTest::newRow("mn-mn")
            << "mn-mn" << figures(61 * kMinute, 0, 0, 0, 1, 1, 1, -1.5)
            << "Цээжлэхэд зарцуулсан хугацаа: 01:01:00.000 Сэргээн санахад зарцуулсан хугацаа: - "
               "Оноо: -1.5";
    }
    void schoolBoard()
    {
        QFETCH(QString, language);
        QFETCH(BoardFigures, figures);
        QFETCH(QString, text);
        m_translator.setLanguage(language);
        SchoolResultBoard board(m_translator);
        board.setFigures(figures);
        QCOMPARE(board.text(), text);
    }

    void levelPassedTexts_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("picture");
        QTest::newRow("level 4") << "Level 4" << 3 << "Та \"Level 4\"-ийг давлаа"
                                 << "/images/general/level4.png";
        QTest::newRow("first") << "Эхлэл" << 0 << "Та \"Эхлэл\"-ийг давлаа"
                               << "/images/general/level1.png";
        QTest::newRow("last") << "Level 9" << 8 << "Та \"Level 9\"-ийг давлаа"
                              << "/images/general/level9.png";
        QTest::newRow("below the first") << "x" << -5 << "Та \"x\"-ийг давлаа"
                                         << "/images/general/level1.png";
        QTest::newRow("beyond the last") << "y" << 9 << "Та \"y\"-ийг давлаа"
                                         << "/images/general/level9.png";
        QTest::newRow("far beyond") << "" << INT_MAX << "Та \"\"-ийг давлаа"
                                    << "/images/general/level9.png";
    }
    void levelPassedTexts()
    {
        QFETCH(QString, name);
        QFETCH(int, index);
        QFETCH(QString, line);
        QFETCH(QString, picture);
        QWidget window;
        window.resize(ui::Theme::kWindowWidth, ui::Theme::kWindowHeight);
        LevelPassedDialog dialog(name, index, &window);
        QCOMPARE(dialog.findChild<ui::StyledLabel *>("heading")->text(), QString("БАЯР ХҮРГЭЕ"));
        QCOMPARE(dialog.findChild<ui::StyledLabel *>("passedLine")->text(), line);
        QCOMPARE(dialog.levelPicture(), picture);
        QCOMPARE(dialog.closeButton()->text(), QString("Хаах"));
        window.show();
        dialog.open();
        QVERIFY(!dialog.grab().isNull());
    }

    // The whole badge and the button stand inside the dialog, and "Хаах" closes it.
    void levelPassedFitsAndCloses()
    {
        QWidget window;
        window.resize(ui::Theme::kWindowWidth, ui::Theme::kWindowHeight);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        LevelPassedDialog dialog("Level 4", 3, &window);
        dialog.open();
        QVERIFY(dialog.isVisible());
        const QRect surface = dialog.surface()->rect();
        const auto *badge = dialog.findChild<QWidget *>("badge");
        QVERIFY(badge);
        QCOMPARE(badge->size(), QSize(400, 300));
        for (const QWidget *part : {badge, static_cast<const QWidget *>(dialog.closeButton())}) {
            const QRect placed(part->mapTo(dialog.surface(), QPoint(0, 0)), part->size());
            QVERIFY2(surface.contains(placed), qPrintable(part->objectName()));
        }
        QSignalSpy changed(&dialog, &ui::AppDialog::openChanged);
        QTest::mouseClick(dialog.closeButton(), Qt::LeftButton);
        QVERIFY(!dialog.isOpen());
        QVERIFY(!dialog.isVisible());
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed.at(0).at(0).toBool(), false);

        // By keyboard: it opens with the focus on "Хаах"; Enter, keypad Enter and Escape close.
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        for (const auto &[key, modifiers] : {std::pair{Qt::Key_Return, Qt::NoModifier},
                                             std::pair{Qt::Key_Enter, Qt::KeypadModifier},
                                             std::pair{Qt::Key_Escape, Qt::NoModifier}}) {
            dialog.open();
            QVERIFY(dialog.closeButton()->hasFocus());
            QTest::keyClick(QApplication::focusWidget(), key, modifiers);
            QVERIFY(!dialog.isOpen());
        }
    }
};

QTEST_MAIN(TestRunResultBoard)
#include "tst_run_result_board.moc"
