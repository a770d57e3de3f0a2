// Every word of every peg table page, in every language and for school students, stands whole
// in its column at the table's own type size: a child learns the words here.
#include "pegs/peg_pages_model.h"
#include "pegs/peg_table_view.h"

#include "ui/theme.h"

#include <QTest>
#include <QTextLayout>

using namespace lumivo;
using namespace lumivo::pegs;

class TestPegColumns : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(ui::loadFonts()); }

    void everyWordStandsWhole_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("part");
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("school");
        const QList<QPair<QString, QString>> pages{{kNailNumbers, {}},
                                                   {kNailNumbersName, {}},
                                                   {kNailNumbersVerb, {}},
                                                   {kNailBinaryNumbersName, {}},
                                                   {kNailBinaryNumbersNoun, {}},
                                                   {kNailBinaryNumbersVerb, {}},
                                                   {kNailCards, {}},
                                                   {kNailAbstractImages, {}},
                                                   {kNailNumbers, "1"},
                                                   {kNailNumbers, "2"},
                                                   {kNailNumbers, "3"},
                                                   {kNailNumbers, "4"},
                                                   {kNailNumbers, "5"}};
        for (const QString language : {"mn-mn", "en-us", "kk-mn"}) {
            for (const bool school : {false, true}) {
                for (const auto &[key, part] : pages) {
                    QTest::addRow("%s %s%s%s",
                                  qPrintable(language),
                                  qPrintable(key),
                                  part.isEmpty() ? "" : qPrintable(" part " + part),
                                  school ? " school" : "")
                        << key << part << language << school;
                }
            }
        }
    }
    void everyWordStandsWhole()
    {
        QFETCH(QString, key);
        QFETCH(QString, part);
        QFETCH(QString, language);
        QFETCH(bool, school);
        const PegViewer viewer{language, state::Mode::Student, school, {}, "s1"};
        const std::optional<TableLayout> layout = tableLayout(key, part, viewer);
        QVERIFY(layout);
        PegTableView view(*layout, {});
        QVERIFY(view.columnWidth() >= layout->columnWidth);
        QCOMPARE(view.entryCount(), int(layout->table.words.size()));
        for (int index = 0; index < view.entryCount(); ++index) {
            const QString word = layout->table.words.at(index).word;
            const QRectF room = view.wordRect(index);
            QTextLayout text(word);
            for (const QTextLine &line : pegWordLines(text, room.width())) {
                const int end = line.textStart() + line.textLength();
                const bool between
                    = end >= word.size() || word.at(end - 1).isSpace() || word.at(end).isSpace();
                QVERIFY2(between && line.naturalTextWidth() <= room.width(),
                         qPrintable(QStringLiteral("%1 (%2) breaks in %3 px")
                                        .arg(word, layout->table.tableKey)
                                        .arg(room.width())));
            }
        }
    }
};

QTEST_MAIN(TestPegColumns)
#include "tst_peg_columns.moc"
