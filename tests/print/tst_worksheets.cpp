// Worksheets as PDF files: their pages, texts and fonts as a PDF reader sees them.
#include "print/card_sheets.h"
#include "print/digit_sheets.h"
#include "print/form_sheets.h"
#include "print/pdf_canvas.h"
#include "print/picture_sheets.h"
#include "print/text_sheets.h"
#include "ui/theme.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

using namespace lumivo;

namespace {
// Runs a PDF tool; empty when the tool is missing or fails.
QString tool(const QString &name, const QStringList &arguments)
{
    const QString program = QStandardPaths::findExecutable(name);
    if (program.isEmpty())
        return {};
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return QStringLiteral("failed: ") + QString::fromUtf8(process.readAllStandardError());
    return QString::fromUtf8(process.readAllStandardOutput());
}

struct Written
{
    int pages = 0;
    QString text;
    QString boxes; // every word with its box in points, as `pdftotext -bbox` gives them
};

// The first place, from `after` points on, where `words` follow each other on a line: from
// the left of the first to the right of the last, in points; {0, -1} when they are not there.
std::pair<qreal, qreal> spanOf(const QString &boxes, const QStringList &words, qreal after = 0)
{
    static const QRegularExpression word(
        "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\"[^>]*>([^<]*)</word>");
    QList<QRegularExpressionMatch> all;
    for (auto it = word.globalMatch(boxes); it.hasNext();)
        all.append(it.next());
    for (qsizetype i = 0; i + words.size() <= all.size(); ++i) {
        bool found = all.at(i).captured(1).toDouble() >= after;
        for (qsizetype k = 0; k < words.size() && found; ++k)
            found = all.at(i + k).captured(4) == words.at(k)
                    && all.at(i + k).captured(2) == all.at(i).captured(2);
        if (found)
            return {all.at(i).captured(1).toDouble(),
                    all.at(i + words.size() - 1).captured(3).toDouble()};
    }
    return {0, -1};
}

// Writes a document with `render` into a temporary file and reads it back as a reader would.
Written writeAndRead(const std::function<QString(QIODevice *)> &render)
{
    QTemporaryDir dir;
    dir.setAutoRemove(qEnvironmentVariableIsEmpty("LUMIVO_KEEP_PDF"));
    const QString path = dir.filePath("sheet.pdf");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !render(&file).isEmpty())
        return {};
    file.close();
    const QRegularExpressionMatch pages
        = QRegularExpression("Pages:\\s+(\\d+)").match(tool("pdfinfo", {path}));
    return {pages.captured(1).toInt(),
            tool("pdftotext", {"-layout", path, "-"}),
            tool("pdftotext", {"-bbox", path, "-"})};
}

// `count` plain pictures of distinct colours.
print::PictureList plainPictures(int count, QSize size)
{
    QList<QImage> images;
    for (int i = 0; i < count; ++i) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(QColor::fromHsv((i * 37) % 360, 200, 220));
        images.append(image);
    }
    return print::PictureList(images);
}

// Rows of five pictures drawn from `distinct` pictures; the answer rows reversed.
std::pair<print::PictureRows, print::PictureRows> pictureRows(int rows, int distinct)
{
    print::PictureRows problem, answer;
    for (int r = 0; r < rows; ++r) {
        QList<print::PictureEntry> row;
        for (int c = 0; c < 5; ++c)
            row.append({(r * 5 + c) % distinct, c + 1});
        problem.append(row);
        answer.append(QList<print::PictureEntry>(row.crbegin(), row.crend()));
    }
    return {problem, answer};
}

QList<int> digits(int count, int base)
{
    QRandomGenerator random(7);
    QList<int> all;
    for (int i = 0; i < count; ++i)
        all.append(random.bounded(base));
    return all;
}
} // namespace

class TestWorksheets : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(ui::loadFonts());
        if (QStandardPaths::findExecutable("pdftotext").isEmpty())
            QSKIP("the PDF tools (poppler-utils) are not installed");
    }

    void documents_data()
    {
        QTest::addColumn<bool>("binary");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("pages");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("one page of numbers") << false << 1000 << 3
                                             << QStringList{"Norvale Memory Sports Council",
                                                            "Random Numbers - Memorization",
                                                            "Random Numbers - Recall",
                                                            "Random Numbers - Sample",
                                                            "Row 25",
                                                            "Page 1 of 1",
                                                            "Name:",
                                                            "ID:",
                                                            "A1",
                                                            "A2",
                                                            "score"};
        QTest::newRow("three pages of binary") << true << 2250 << 7
                                               << QStringList{"Binary Numbers - Memorization",
                                                              "Row 75",
                                                              "Page 3 of 3",
                                                              "Binary Numbers - Sample"};
    }
    void documents()
    {
        QFETCH(bool, binary);
        QFETCH(int, count);
        QFETCH(int, pages);
        QFETCH(QStringList, texts);
        QTemporaryDir dir;
        dir.setAutoRemove(qEnvironmentVariableIsEmpty("LUMIVO_KEEP_PDF"));
        const QString path = dir.filePath("sheet.pdf");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        const QList<int> shown = digits(count, binary ? 2 : 10);
        QCOMPARE(print::renderDigitDocument(&file, binary, shown), QString());
        file.close();

        const QString info = tool("pdfinfo", {path});
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(pages))),
                 qPrintable(info));
        QVERIFY2(info.contains("pts (A4)"), qPrintable(info));
        const QString text = tool("pdftotext", {"-layout", path, "-"});
        for (const QString &expected : texts)
            QVERIFY2(text.contains(expected), qPrintable(expected));
        // The first row of digits reads as printed, as real text.
        QString firstRow;
        for (int i = 0; i < (binary ? 30 : 40); ++i)
            firstRow += QString::number(shown.at(i)) + " ";
        QVERIFY2(text.simplified().contains(firstRow.trimmed() + " Row 1"), qPrintable(firstRow));
        const QString fonts = tool("pdffonts", {path});
        // Embedded (as subsets, which this writer does not mark in the font's name).
        for (const QString face : {"Regular", "Bold"})
            QVERIFY2(
                fonts.contains(QRegularExpression("Nunito-" + face + "\\s.*Identity-H\\s+yes")),
                qPrintable(fonts));
        if (!QStandardPaths::findExecutable("qpdf").isEmpty())
            QVERIFY2(!tool("qpdf", {"--check", path}).startsWith("failed"), "qpdf --check");
    }

    // Landscape columns of 20 numbered words; the recall pages keep only the numbers.
    void words()
    {
        QStringList words;
        for (int i = 1; i <= 200; ++i)
            words << QStringLiteral("word%1").arg(i);
        const Written written = writeAndRead(
            [&](QIODevice *device) { return print::renderWordDocument(device, words); });
        QCOMPARE(written.pages, 4);
        const QStringList pages = written.text.split('\f');
        QVERIFY(pages.at(0).contains("Random Words - Memorization"));
        QVERIFY(pages.at(0).contains(QRegularExpression("\\b1\\s+word1\\s+21\\s+word21\\b")));
        QVERIFY(pages.at(1).contains(QRegularExpression("\\b200\\s+word200\\b")));
        QVERIFY(pages.at(3).contains("Random Words - Recall"));
        QVERIFY(pages.at(3).contains("200"));
        QVERIFY(!pages.at(3).contains("word"));
    }

    // Five pages of dates: the answer pages number 1 to 160, then one column of 161 to 200.
    void dates()
    {
        QList<print::DatedEvent> problem;
        for (int i = 0; i < 200; ++i)
            problem.append({QString::number(1100 + i), QStringLiteral("  Event %1  ").arg(i)});
        QList<print::DatedEvent> answer(problem.crbegin(), problem.crend());
        const Written written = writeAndRead(
            [&](QIODevice *device) { return print::renderDateDocument(device, problem, answer); });
        QCOMPARE(written.pages, 12);
        const QStringList pages = written.text.split('\f');
        QVERIFY(pages.at(0).contains(QRegularExpression("Number\\s+Date\\s+Event")));
        QVERIFY(pages.at(0).contains(QRegularExpression("\\b1\\s+1100\\s+Event 0\\b")));
        QVERIFY(pages.at(5).contains(QRegularExpression("\\b1\\s+Event 199\\b"))); // recall
        QVERIFY(!pages.at(5).contains("1299"));
        QVERIFY(pages.at(10).contains(QRegularExpression("\\b160\\s+1140\\b")));
        QVERIFY(pages.at(11).contains(QRegularExpression("\\b161\\s+1139\\b")));
        QVERIFY(pages.at(11).contains(QRegularExpression("\\b200\\s+1100\\b")));
        QVERIFY(pages.at(11).contains("Page 2 of 2"));
    }

    // Spoken numbers: copies of the form share a page; rows hold 30 boxes, the last the rest.
    void spokenForms_data()
    {
        QTest::addColumn<int>("digits");
        QTest::addColumn<int>("pages");
        QTest::addColumn<int>("forms");
        QTest::addColumn<QString>("lastRow");
        QTest::newRow("100 digits") << 100 << 1 << 3 << "Row 4";
        QTest::newRow("30 digits") << 30 << 1 << 5 << "Row 1";
        QTest::newRow("500 digits") << 500 << 1 << 1 << "Row 17";
        QTest::newRow("1000 digits: on two pages") << 1000 << 2 << 2 << "Row 34";
    }
    void spokenForms()
    {
        QFETCH(int, digits);
        QFETCH(int, pages);
        QFETCH(int, forms);
        QFETCH(QString, lastRow);
        const Written written = writeAndRead(
            [&](QIODevice *device) { return print::renderSpokenForm(device, digits); });
        QCOMPARE(written.pages, pages);
        QCOMPARE(int(written.text.count("Spoken Numbers - Recall")), forms);
        QVERIFY(written.text.contains(QRegularExpression("\\b" + lastRow + "\\b")));
        QVERIFY(!written.text.contains(
            QRegularExpression("\\bRow " + QString::number(lastRow.mid(4).toInt() + 1) + "\\b")));
        QVERIFY(!written.text.contains("Page 1"));
    }

    // The random-cards sheet: one recall page, two columns of the 52 cards.
    void randomCards()
    {
        const Written written
            = writeAndRead([](QIODevice *device) { return print::renderRandomCardsSheet(device); });
        QCOMPARE(written.pages, 1);
        QVERIFY(written.text.contains("Random Cards - Recall"));
        QVERIFY(written.text.contains("Page 1 of 1"));
        QVERIFY(QString(written.text)
                    .remove(QRegularExpression("\\s"))
                    .contains("WritethenumberorletterA(ce),J(ack),K(ing)"));
        // Each letter joins its ending, and one blank follows each comma.
        QVERIFY(written.text.contains("letter A(ce), J(ack), K(ing)"));
        QCOMPARE(int(written.text.count(QRegularExpression("\\bK\\s+52\\b"))), 2);
        QCOMPARE(int(written.text.count(QRegularExpression("\\bA\\s+1\\b"))), 2);
    }

    // The speed-cards timing form: four attempts on one page, without a frame.
    void speedCards()
    {
        const Written written
            = writeAndRead([](QIODevice *device) { return print::renderSpeedCardsForm(device); });
        QCOMPARE(written.pages, 1);
        QCOMPARE(int(written.text.count("ATTEMPT 1")), 2);
        QCOMPARE(int(written.text.count("ATTEMPT 2")), 2);
        for (const char *text : {"NAME OF COMPETITOR:",
                                 "TIMER READING:",
                                 "MINUTES",
                                 "SECONDS",
                                 "MILLISECONDS",
                                 "ARBITER:",
                                 "NUMBER OF CARDS CORRECTLY RECALLED:",
                                 "COMPETITOR:"})
            QCOMPARE(int(written.text.count(text)) >= 4, true);
        QVERIFY(!written.text.contains("Page"));

        // The boxes stand 0.25 cm after their label: the two minute boxes (0.75 cm each)
        // are centred over "MINUTES"; "COMPETITOR:" comes 2 cm of box and 1 cm after that.
        // A label measured wider than drawn pushes both away.
        const qreal timer = spanOf(written.boxes, {"TIMER", "READING:"}).second;
        const auto [minutesLeft, minutesRight] = spanOf(written.boxes, {"MINUTES"});
        QVERIFY(timer > 0 && minutesRight > minutesLeft);
        QCOMPARE_LT(qAbs((minutesLeft + minutesRight) / 2 - timer - print::cm(0.25 + 0.75)), 1.5);
        const qreal recalled = spanOf(written.boxes, {"CORRECTLY", "RECALLED:"}).second;
        const auto [competitor, end] = spanOf(written.boxes, {"COMPETITOR:"}, recalled);
        QVERIFY(recalled > 0 && end > competitor);
        QCOMPARE_LT(qAbs(competitor - recalled - print::cm(0.25 + 2 + 1)), 1.5);
    }

    // Seven pages of abstract images: two answer pages without page lines, the second holding
    // the block of page 7 alone; every picture is embedded once.
    void abstractImages()
    {
        const auto [problem, answer] = pictureRows(70, 12);
        print::PictureList pictures = plainPictures(12, {120, 90});
        QTemporaryDir dir;
        dir.setAutoRemove(qEnvironmentVariableIsEmpty("LUMIVO_KEEP_PDF"));
        const QString path = dir.filePath("sheet.pdf");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(print::renderAbstractImagesDocument(&file, problem, answer, pictures), QString());
        file.close();
        const QStringList pages = tool("pdftotext", {"-layout", path, "-"}).split('\f');
        QCOMPARE(int(pages.size()) - 1, 16); // the text ends with a page break
        QVERIFY(pages.at(7).contains("Abstract Images - Recall"));
        QVERIFY(pages.at(7).contains("Seq:"));
        QVERIFY(pages.at(14).contains("Abstract Images - Answer"));
        for (int k = 1; k <= 6; ++k)
            QVERIFY(pages.at(14).contains(QStringLiteral("page %1").arg(k)));
        QVERIFY(!pages.at(14).contains("Page 1 of"));
        QVERIFY(pages.at(15).contains("page 7"));
        QVERIFY(!pages.at(15).contains("page 6"));
        QVERIFY(pages.at(15).contains(QRegularExpression("5\\s+4\\s+3\\s+2\\s+1\\s+Row 10")));
        const QString images = tool("pdfimages", {"-list", path});
        const int logo = 1;
        QCOMPARE(int(images.count(QRegularExpression("\\n\\s+\\d+\\s+\\d+\\s+image"))) - 16 * logo,
                 14 * 50); // every drawing is listed; below, the objects behind them
        QSet<QString> objects;
        for (const QString &line : images.split('\n').mid(2)) {
            const QStringList fields = line.simplified().split(' ');
            if (fields.size() > 11)
                objects.insert(fields.at(10));
        }
        QCOMPARE(int(objects.size()), 12 + logo);
    }

    // Random images: labelled rows, "Seq:" strips on recall pages, positions on answer pages.
    void randomImages()
    {
        const auto [problem, answer] = pictureRows(20, 30);
        print::PictureList pictures = plainPictures(30, {120, 90});
        const Written written = writeAndRead([&](QIODevice *device) {
            return print::renderRandomImagesDocument(device, problem, answer, pictures);
        });
        QCOMPARE(written.pages, 6);
        const QStringList pages = written.text.split('\f');
        QVERIFY(pages.at(1).contains("Row 20"));
        QVERIFY(pages.at(2).contains("Seq:"));
        QVERIFY(pages.at(5).contains("Random Images - Answer"));
        QVERIFY(pages.at(5).contains(QRegularExpression("5\\s+4\\s+3\\s+2\\s+1\\s+Row 20")));
    }

    // Names and faces, two pages: the runs and captions of each name language.
    void namesAndFaces_data()
    {
        QTest::addColumn<bool>("both");
        QTest::addColumn<int>("pages");
        QTest::addColumn<QStringList>("captions");
        QTest::newRow("mn") << false << 6 << QStringList{"Saraa0"};
        QTest::newRow("enAndCyrillic") << true << 10 << QStringList{"Sara0 Bat0", "Сара0 Бат0"};
    }
    void namesAndFaces()
    {
        QFETCH(bool, both);
        QFETCH(int, pages);
        QFETCH(QStringList, captions);
        QList<print::FaceEntry> faces;
        print::PictureList pictures = plainPictures(30, {90, 120});
        for (int i = 0; i < 30; ++i) {
            faces.append({i,
                          QStringLiteral("Sara%1").arg(i),
                          QStringLiteral("Bat%1").arg(i),
                          QStringLiteral("Сара%1").arg(i),
                          QStringLiteral("Бат%1").arg(i),
                          QStringLiteral("Saraa%1").arg(i)});
        }
        const QList<print::FaceEntry> answer(faces.crbegin(), faces.crend());
        const auto names
            = both ? print::NameLanguage::EnglishAndCyrillic : print::NameLanguage::Mongolian;
        const Written written = writeAndRead([&](QIODevice *device) {
            return print::renderNamesAndFacesDocument(device, faces, answer, names, pictures);
        });
        QCOMPARE(written.pages, pages);
        const QStringList sheets = written.text.split('\f');
        QVERIFY(sheets.at(0).contains("Names And Faces - Memorization"));
        // Each run: its captions, on pages numbered out of the two memorisation pages.
        for (int run = 0; run < captions.size(); ++run) {
            QVERIFY2(sheets.at(run * 2).contains(captions.at(run)), qPrintable(captions.at(run)));
            QVERIFY(sheets.at(run * 2 + 1).contains("Page 2 of 2"));
        }
        const int recall = 2 * int(captions.size());
        QVERIFY(sheets.at(recall).contains("Names And Faces - Recall"));
        QVERIFY(!sheets.at(recall).contains("Sara"));
        QVERIFY(sheets.at(recall + 2).contains("Names And Faces - Answer"));
        QVERIFY(sheets.at(recall + 2).contains(both ? "Sara29 Bat29" : "Saraa29"));
    }

    // A device that cannot be written is reported.
    void unwritableDevice()
    {
        QFile closed(QDir::temp().filePath("never-opened.pdf"));
        QVERIFY(!print::renderDigitDocument(&closed, false, digits(1000, 10)).isEmpty());
    }
};

QTEST_MAIN(TestWorksheets)
#include "tst_worksheets.moc"
