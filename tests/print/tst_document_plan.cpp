// The pages of every worksheet, their order and numbering, and the exam page's counting rules.
#include "print/document_plan.h"
#include "print/exam_rules.h"
#include "print/label_fit.h"

#include <QTest>

using namespace lumivo::print;

namespace {
// A plan written short: one letter per type, then "number/of" (or "-" without a page line),
// and "'" on a second run: "M1/1 R1/1 S1/1".
QString shorthand(const QList<PlannedPage> &pages)
{
    QStringList parts;
    for (const PlannedPage &page : pages) {
        const QString type
            = page.type == PageType::Form ? QStringLiteral("F") : pageTypeName(page.type).left(1);
        parts << type + (page.run ? QStringLiteral("'") : QString())
                     + (page.of ? QStringLiteral("%1/%2").arg(page.number).arg(page.of)
                                : QStringLiteral("-"));
    }
    return parts.join(QLatin1Char(' '));
}
} // namespace

class TestDocumentPlan : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void pagesAndNumbers_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("entries");
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("bothNames");
        QTest::addColumn<QString>("plan");
        QTest::newRow("one page of numbers")
            << "randomNumbers" << 1000 << 0 << false << "M1/1 R1/1 S1/1";
        QTest::newRow("three pages of binary")
            << "binaryNumbers" << 2250 << 0 << false << "M1/3 M2/3 M3/3 R1/3 R2/3 R3/3 S1/3";
        QTest::newRow("words") << "randomWords" << 200 << 0 << false << "M1/2 M2/2 R1/2 R2/2";
        QTest::newRow("five pages of dates")
            << "fictionalDates" << 200 << 0 << false
            << "M1/5 M2/5 M3/5 M4/5 M5/5 R1/5 R2/5 R3/5 R4/5 R5/5 A1/2 A2/2";
        QTest::newRow("images") << "randomImages" << 0 << 20 << false
                                << "M1/2 M2/2 R1/2 R2/2 A1/2 A2/2";
        QTest::newRow("seven pages of abstract images")
            << "abstractImages" << 0 << 70 << false
            << "M1/7 M2/7 M3/7 M4/7 M5/7 M6/7 M7/7 R1/7 R2/7 R3/7 R4/7 R5/7 R6/7 R7/7 A- A-";
        QTest::newRow("faces in Mongolian")
            << "namesAndFaces" << 30 << 0 << false << "M1/2 M2/2 R1/2 R2/2 A1/2 A2/2";
        QTest::newRow("faces in English and Cyrillic")
            << "namesAndFaces" << 30 << 0 << true
            << "M1/2 M2/2 M'1/2 M'2/2 R1/2 R2/2 A1/2 A2/2 A'1/2 A'2/2";
        QTest::newRow("spoken 100") << "spokenNumbers" << 100 << 0 << false << "F-";
        QTest::newRow("spoken 961: two pages rather than none")
            << "spokenNumbers" << 961 << 0 << false << "F- F-";
        QTest::newRow("speed cards") << "speedCards" << 1 << 0 << false << "F-";
        QTest::newRow("random cards") << "randomCards" << 1 << 0 << false << "R1/1";
        QTest::newRow("unknown key: the cards sheet")
            << "memoryPalace" << 5 << 0 << false << "R1/1";
    }
    void pagesAndNumbers()
    {
        QFETCH(QString, key);
        QFETCH(int, entries);
        QFETCH(int, rows);
        QFETCH(bool, bothNames);
        QFETCH(QString, plan);
        const DocumentInput input{key,
                                  entries,
                                  rows,
                                  bothNames ? NameLanguage::EnglishAndCyrillic
                                            : NameLanguage::Mongolian};
        QCOMPARE(shorthand(planDocument(input)), plan);
    }

    // Each page knows which cut of the content it shows: the second abstract answer page
    // summarises the seventh recall page alone.
    void pagesKnowTheirCut()
    {
        const QList<PlannedPage> pages = planDocument({"abstractImages", 0, 70});
        QCOMPARE(pages.last().index, 1);
        QCOMPARE(pages.at(8).index, 1); // the second recall page
    }

    void spokenForms_data()
    {
        QTest::addColumn<int>("digits");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("copies");
        QTest::newRow("30") << 30 << 1 << 5;
        QTest::newRow("100") << 100 << 4 << 3;
        QTest::newRow("500") << 500 << 17 << 1;
        QTest::newRow("960, the most one form holds") << 960 << 32 << 1;
        QTest::newRow("961") << 961 << 33 << 1;
    }
    void spokenForms()
    {
        QFETCH(int, digits);
        QFETCH(int, rows);
        QFETCH(int, copies);
        QCOMPARE(spokenRows(digits), rows);
        QCOMPARE(spokenCopies(rows), copies);
    }

    void amounts_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("pages");
        QTest::addColumn<int>("digits");
        QTest::addColumn<int>("amount");
        QTest::newRow("faces, 2 pages") << "namesAndFaces" << 2 << 0 << 30;
        QTest::newRow("spoken, 45 digits") << "spokenNumbers" << 3 << 45 << 45;
        QTest::newRow("numbers") << "randomNumbers" << 2 << 0 << 2000;
        QTest::newRow("binary") << "binaryNumbers" << 2 << 0 << 1500;
        QTest::newRow("words") << "randomWords" << 3 << 0 << 300;
        QTest::newRow("dates") << "fictionalDates" << 5 << 0 << 200;
        QTest::newRow("images") << "randomImages" << 20 << 0 << 1000;
        QTest::newRow("abstract") << "abstractImages" << 7 << 0 << 350;
        QTest::newRow("speed cards") << "speedCards" << 0 << 0 << 1;
        QTest::newRow("random cards") << "randomCards" << 4 << 0 << 1;
    }
    void amounts()
    {
        QFETCH(QString, key);
        QFETCH(int, pages);
        QFETCH(int, digits);
        QFETCH(int, amount);
        QCOMPARE(requestedAmount(key, pages, digits), amount);
    }

    // What a short answer of the content service still fills: whole pages only.
    void wholePagesOfShortContent_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("entries");
        QTest::addColumn<int>("pages"); // -1: not counted in pages
        QTest::newRow("the word pool") << "randomWords" << 1422 << 14;
        QTest::newRow("the pictures") << "randomImages" << 2000 << 40;
        QTest::newRow("less than a page") << "namesAndFaces" << 14 << 0;
        QTest::newRow("dates, exactly") << "fictionalDates" << 80 << 2;
        QTest::newRow("spoken numbers") << "spokenNumbers" << 45 << -1;
        QTest::newRow("cards") << "speedCards" << 52 << -1;
    }
    void wholePagesOfShortContent()
    {
        QFETCH(QString, key);
        QFETCH(int, entries);
        QTEST(wholePages(key, entries).value_or(-1), "pages");
    }

    void typedCounts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("maxLength");
        QTest::addColumn<int>("taken"); // -1: the field keeps its value
        QTest::newRow("two digits") << "12" << 3 << 12;
        QTest::newRow("three digits on a page field") << "123" << 3 << -1;
        QTest::newRow("three digits on the digit field") << "123" << 4 << 123;
        QTest::newRow("letters only") << "ab" << 3 << 0;
        QTest::newRow("number then letters") << "7x" << 3 << 7;
        QTest::newRow("empty") << "" << 3 << 0;
        QTest::newRow("negative") << "-5" << 3 << -1;
    }
    void typedCounts()
    {
        QFETCH(QString, text);
        QFETCH(int, maxLength);
        QFETCH(int, taken);
        const std::optional<int> count = typedCount(text, maxLength);
        QCOMPARE(count.value_or(-1), taken);
    }

    void examRowsAndRefusals_data()
    {
        // Rows as letters: D digit count, L name language, P page count.
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("pages");
        QTest::addColumn<int>("digits");
        QTest::addColumn<QString>("rows");
        QTest::addColumn<QString>("refusal"); // empty: it prints
        QTest::newRow("words without pages") << "randomWords" << 0 << 5 << "P"
                                             << "print.errorEmptyPage";
        QTest::newRow("words") << "randomWords" << 1 << 0 << "P"
                               << "";
        QTest::newRow("spoken without digits") << "spokenNumbers" << 4 << 0 << "D"
                                               << "print.errorEmptyDigit";
        QTest::newRow("spoken") << "spokenNumbers" << 0 << 45 << "D"
                                << "";
        QTest::newRow("speed cards print at once") << "speedCards" << 0 << 0 << ""
                                                   << "";
        QTest::newRow("random cards still ask for pages") << "randomCards" << 0 << 0 << "P"
                                                          << "print.errorEmptyPage";
        QTest::newRow("faces") << "namesAndFaces" << 2 << 0 << "LP"
                               << "";
        QTest::newRow("negative pages") << "randomNumbers" << -2 << 0 << "P"
                                        << "print.errorEmptyPage";
        QTest::newRow("27 pages of dates") << "fictionalDates" << 27 << 0 << "P"
                                           << "";
        QTest::newRow("28 pages of dates: more events than years")
            << "fictionalDates" << 28 << 0 << "P"
            << "print.errorDatePages";
    }
    void examRowsAndRefusals()
    {
        QFETCH(QString, key);
        QFETCH(int, pages);
        QFETCH(int, digits);
        QFETCH(QString, rows);
        QFETCH(QString, refusal);
        QString letters;
        for (ExamRow row : examRows(key))
            letters += row == ExamRow::DigitCount ? "D" : row == ExamRow::NameLanguage ? "L" : "P";
        QCOMPARE(letters, rows);
        QCOMPARE(examRefusal({key, pages, digits, NameLanguage::Mongolian, {}}).value_or(QString()),
                 refusal);
    }

    void nameLanguages()
    {
        for (NameLanguage names : {NameLanguage::Mongolian, NameLanguage::EnglishAndCyrillic})
            QCOMPARE(nameLanguageFromValue(nameLanguageValue(names)), names);
        QCOMPARE(nameLanguageValue(NameLanguage::EnglishAndCyrillic), QString("enAndCyrillic"));
        QVERIFY(!nameLanguageFromValue("cyrillic"));
    }

    // A row label shows whole in its cell: "Row 2451" is 47 pt wide where 42.5 pt follow the
    // usual indent of a 56.7 pt cell.
    void rowLabelsFit_data()
    {
        QTest::addColumn<qreal>("width");
        QTest::addColumn<qreal>("indent");
        QTest::addColumn<qreal>("points");
        QTest::newRow("fits after the indent") << 30.0 << 14.2 << 10.0;
        QTest::newRow("exactly fills the room") << 42.5 << 14.2 << 10.0;
        QTest::newRow("four digits: less indent") << 47.0 << 9.7 << 10.0;
        QTest::newRow("too wide for any indent: smaller") << 70.0 << 2.8 << 10.0 * 53.9 / 70.0;
    }
    void rowLabelsFit()
    {
        QFETCH(qreal, width);
        const qreal cell = 56.7, usual = 14.2, least = 2.8;
        const LabelFit fit = fitLabel(width, 10, cell, usual, least);
        QTEST(fit.indent, "indent");
        QTEST(fit.points, "points");
        // Whatever the case, the text at its size ends inside the cell.
        QVERIFY(fit.indent + width * fit.points / 10 <= cell + 1e-9);
        QVERIFY(fit.indent >= least);
    }

    void fileName()
    {
        QCOMPARE(documentFileName("randomWords", QDate(2024, 3, 5)),
                 QString("randomWords-2024-03-05.pdf"));
    }
};

QTEST_GUILESS_MAIN(TestDocumentPlan)
#include "tst_document_plan.moc"
