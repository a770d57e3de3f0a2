// Worksheets leaving the program: a generated problem made into its document, the file
// written safely, printing from the command line, and the exam page, against the real local
// service.
#include "support/local_service.h"
#include "support/test_app.h"
#include "support/test_student.h"

#include "generation/problem.h"
#include "ui/big_button.h"
#include "ui/confirm_dialog.h"
#include "ui/pill_button.h"
#include "ui/select_box.h"
#include "ui/setting_row.h"
#include "ui/styled_label.h"
#include "ui/unit_input.h"
#include "worksheets/exam_page.h"
#include "worksheets/picture_stream.h"
#include "worksheets/print_command.h"
#include "worksheets/worksheet_document.h"
#include "worksheets/worksheet_file.h"
#include "worksheets/worksheet_maker.h"

#include <QBuffer>
#include <QImage>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QtConcurrent/QtConcurrentRun>

using namespace lumivo;

namespace {

QString dataAddress(const QColor &colour)
{
    QImage image(40, 40, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return QStringLiteral("data:image;base64,") + QString::fromLatin1(bytes.toBase64());
}

// One row of five pictures, two of them distinct, recalled in reverse.
generation::Problem pictureProblem(const QString &secondPicture)
{
    generation::Problem problem;
    problem.kind = generation::ExerciseKind::RandomImages;
    generation::TwoSided<generation::ImageCell> row;
    for (int i = 0; i < 5; ++i)
        row.showOnProblem.append({i % 2 ? secondPicture : dataAddress(Qt::red), i + 1});
    row.answerOrder = {4, 3, 2, 1, 0};
    problem.imageRows = {row};
    return problem;
}

QString pdfText(const QString &path)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-layout"), path, QStringLiteral("-")});
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// M of the "Page N of M" lines, which all agree; 0 when there are none or they disagree.
int pageLines(const QString &text)
{
    static const QRegularExpression line("Page \\d+ of (\\d+)");
    QSet<int> counts;
    for (auto it = line.globalMatch(text); it.hasNext();)
        counts.insert(it.next().captured(1).toInt());
    return counts.size() == 1 ? *counts.begin() : 0;
}

QJsonObject signedInRecord()
{
    const QJsonObject student = testStudent();
    return {{"general", QJsonObject{{"language", "en-us"}, {"mode", "student"}}},
            {"students", QJsonArray{student}},
            {"user", student}};
}

} // namespace

class TestWorksheetsOut : public QObject
{
    Q_OBJECT

    LocalService m_service;
    QString m_serviceWhy;

    std::unique_ptr<TestApp> examPage(const QString &path = "/exercises/exam")
    {
        const bool signedIn = path.startsWith("/exercises");
        auto app = std::make_unique<TestApp>(
            TestAppOptions{.server = m_service.baseUrl(),
                           .language = "en-us",
                           .record = signedIn ? signedInRecord() : QJsonObject{}});
        app->open(path);
        return app;
    }

    static worksheets::ExamPage *page(TestApp &app) { return app.pageAs<worksheets::ExamPage>(); }

    static void choose(TestApp &app, const QString &key)
    {
        auto *type = app.child<ui::SelectBox>("exerciseType");
        type->setCurrentValue(key);
        Q_EMIT type->activated(key);
    }

    static void typeInto(TestApp &app, const QString &field, const QString &text)
    {
        QLineEdit *edit = app.child<ui::UnitInput>(field)->lineEdit();
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }

    static bool downloadEnds(TestApp &app)
    {
        return QTest::qWaitFor([&] { return !page(app)->downloadButton()->isBusy(); }, 60000);
    }

private Q_SLOTS:
    void initTestCase()
    {
        ui::loadFonts();
        QStandardPaths::setTestModeEnabled(true); // no settings file of the machine
        m_serviceWhy = m_service.start();
    }

    void problemBecomesDocument()
    {
        const worksheets::RenderedWorksheet made = worksheets::renderWorksheet(
            "randomImages", pictureProblem(dataAddress(Qt::blue)), print::NameLanguage::Mongolian);
        QVERIFY2(made.ok(), qPrintable(made.error));
        QVERIFY(made.pdf.startsWith("%PDF-"));

        // A key without a document of its own gets the cards sheet; a picture that is not one
        // stops the document.
        QVERIFY(worksheets::renderWorksheet("juggling", {}, print::NameLanguage::Mongolian).ok());
        const worksheets::RenderedWorksheet broken = worksheets::renderWorksheet(
            "randomImages", pictureProblem("data:image;base64,bm90IGEgcGljdHVyZQ=="), {});
        QVERIFY(!broken.ok());
        QVERIFY(broken.pdf.isEmpty());
    }

    // The drawing thread waits for each picture until it is put, or until the stream fails;
    // grey pictures are held at one byte a pixel.
    void streamedPicturesWaitForTheirTurn()
    {
        auto pictures = std::make_shared<worksheets::StreamedPictures>(2);
        QImage grey(30, 20, QImage::Format_RGB32);
        grey.fill(QColor(90, 90, 90));
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        grey.save(&buffer, "PNG");
        const QImage held = worksheets::decodeSheetPicture(bytes);
        QCOMPARE(held.format(), QImage::Format_Grayscale8);
        QCOMPARE(held.pixelColor(3, 3), QColor(90, 90, 90));
        QVERIFY(worksheets::decodeSheetPicture("not a picture").isNull());

        QFuture<QList<QSize>> drawing = QtConcurrent::run([pictures] {
            return QList<QSize>{pictures->picture(0).size(), pictures->picture(1).size()};
        });
        QTest::qWait(50);
        QVERIFY(!drawing.isFinished()); // waiting for the first picture
        pictures->put(0, held);
        QTest::qWait(50);
        QVERIFY(!drawing.isFinished()); // and then for the second
        pictures->fail("canceled");
        QCOMPARE(drawing.result(), (QList<QSize>{QSize(30, 20), QSize(0, 0)})); // none: null
        QCOMPARE(pictures->failure(), QString("canceled"));
    }

    void savingReplacesOrFailsCleanly()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("sheet.pdf");
        QVERIFY(!worksheets::saveWorksheet(path, "%PDF-old"));
        QVERIFY(!worksheets::saveWorksheet(path, "%PDF-new"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("%PDF-new"));

        using Kind = worksheets::SaveFailure::Kind;
        const auto kindOf = [](const QString &target) {
            const auto failed = worksheets::saveWorksheet(target, "%PDF-");
            return failed ? failed->kind : Kind::Failed;
        };
        QCOMPARE(kindOf(dir.filePath("missing/sheet.pdf")), Kind::NoFolder);
        QCOMPARE(kindOf(dir.path()), Kind::IsFolder);
        QCOMPARE(kindOf(QString()), Kind::NoName);
        QVERIFY(worksheets::saveWorksheet(dir.path(), "%PDF-")->detail.contains("is a folder"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"sheet.pdf"}); // no leftovers

        // The save dialog opens in the first folder that is there.
        QCOMPARE(worksheets::existingFolder({dir.filePath("Downloads"), dir.path(), "/"}),
                 dir.path());
        QCOMPARE(worksheets::existingFolder({dir.filePath("a"), dir.filePath("b")}),
                 dir.filePath("b"));
    }

    void commandLineArguments_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("error"); // a piece of the reason; empty: accepted
        QTest::newRow("not printing") << QStringList{"--snapshot", "/x"} << "";
        QTest::newRow("words")
            << QStringList{"--print", "randomWords", "--pages", "2", "--out", "a.pdf"} << "";
        QTest::newRow("unknown key")
            << QStringList{"--print", "juggling", "--pages", "2", "--out", "a.pdf"}
            << "Unknown exercise";
        QTest::newRow("missing pages")
            << QStringList{"--print", "randomWords", "--out", "a.pdf"} << "needs --pages";
        QTest::newRow("missing digits")
            << QStringList{"--print", "spokenNumbers", "--out", "a.pdf"} << "needs --digits";
        QTest::newRow("negative")
            << QStringList{"--print", "randomWords", "--pages", "-1", "--out", "a.pdf"}
            << "from 1 to 99";
        QTest::newRow("too many digits")
            << QStringList{"--print", "spokenNumbers", "--digits", "1000", "--out", "a.pdf"}
            << "from 1 to 999";
        QTest::newRow("dates beyond the years")
            << QStringList{"--print", "fictionalDates", "--pages", "28", "--out", "a.pdf"}
            << "at most 27";
        QTest::newRow("odd language") << QStringList{"--print",
                                                     "namesAndFaces",
                                                     "--pages",
                                                     "1",
                                                     "--names",
                                                     "fr",
                                                     "--out",
                                                     "a.pdf"}
                                      << "--names takes";
        QTest::newRow("no target") << QStringList{"--print", "speedCards"} << "--out";
        QTest::newRow("value missing")
            << QStringList{"--print", "speedCards", "--out"} << "needs a value";
        QTest::newRow("unknown option")
            << QStringList{"--print", "speedCards", "--copies", "3"} << "Unknown option";
        QTest::newRow("a format")
            << QStringList{"--format", "spokenNumbers-world", "--out", "a.pdf"} << "";
        QTest::newRow("unknown format")
            << QStringList{"--format", "poems-national", "--out", "a.pdf"} << "Unknown format";
    }
    void commandLineArguments()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, error);
        arguments.prepend("LumivoMemory");
        QString why;
        const auto command = worksheets::parsePrintArguments(arguments, &why);
        if (error.isEmpty()) {
            QVERIFY2(why.isEmpty(), qPrintable(why));
        } else {
            QVERIFY(!command);
            QVERIFY2(why.contains(error), qPrintable(why));
        }
    }

    // A format's sheets: its exercise, the pages its amount fills, its times on every page.
    void formatSheetsCarryTheirTimes()
    {
        QTemporaryDir dir;
        QString why;
        const auto command = worksheets::parsePrintArguments({"LumivoMemory",
                                                              "--format",
                                                              "randomNumbers-15min-national",
                                                              "--out",
                                                              dir.filePath("f.pdf")},
                                                             &why);
        QVERIFY2(command, qPrintable(why));
        QCOMPARE(command->choice.key, QString("randomNumbers"));
        QCOMPARE(command->choice.pages, 2); // 1680 digits at 1000 a page
        QCOMPARE(worksheets::runPrintCommand(*command), int(worksheets::kPrintDone));
        const QString text = pdfText(command->out);
        // Every page, the recall page with its score boxes too.
        const QString line = "Random Numbers - Recall | National: 15 min, recall 30 min";
        QVERIFY2(text.count("| National: 15 min, recall 30 min") >= 3, qPrintable(text.left(400)));
        QVERIFY(text.contains(line));

        const auto spoken = worksheets::parsePrintArguments(
            {"LumivoMemory", "--format", "spokenNumbers-world", "--out", "s.pdf"}, &why);
        QVERIFY(spoken);
        QCOMPARE(spoken->choice.digits, 547);
        QCOMPARE(spoken->choice.titleNote,
                 QString("World: 200/300/547 digits, recall 10/15/25 min"));
    }

    void commandLinePrintsFromTheService()
    {
        if (!m_serviceWhy.isEmpty())
            QSKIP(qPrintable(m_serviceWhy));
        const QByteArray base = m_service.baseUrl().toUtf8();
        qputenv("LUMIVO_CONTENT_ENDPOINT", base + "/content");
        qputenv("LUMIVO_RESOURCE_SERVER", base);
        QTemporaryDir dir;
        worksheets::PrintCommand command{{"fictionalDates", 2, 0, print::NameLanguage::Mongolian, {}},
                                         dir.filePath("dates.pdf")};
        QCOMPARE(worksheets::runPrintCommand(command), int(worksheets::kPrintDone));
        const QString text = pdfText(command.out);
        QVERIFY(text.contains("Fictional Dates - Memorization"));
        QVERIFY(text.contains("Page 2 of 2"));

        command.out = dir.filePath("missing/dates.pdf");
        QCOMPARE(worksheets::runPrintCommand(command), int(worksheets::kPrintWriteFailed));

        // More pages of words than the pool holds: the whole pages it fills, and an outcome
        // of its own.
        command = {{"randomWords", 20, 0, print::NameLanguage::Mongolian, {}}, dir.filePath("w.pdf")};
        QCOMPARE(worksheets::runPrintCommand(command), int(worksheets::kPrintFewerPages));
        const int made = pageLines(pdfText(command.out));
        QVERIFY2(made > 0 && made < 20, qPrintable(QString::number(made)));

        // A service that is not there: a failure, and no file.
        qputenv("LUMIVO_CONTENT_ENDPOINT", "http://127.0.0.1:9/content");
        command.out = dir.filePath("nothing.pdf");
        QCOMPARE(worksheets::runPrintCommand(command), int(worksheets::kPrintContentFailed));
        QVERIFY(!QFile::exists(command.out));
    }

    void countFieldsFollowTheirRules()
    {
        auto app = examPage();
        QVERIFY(page(*app));
        QCOMPARE(page(*app)->choice().key, QString("randomWords"));
        typeInto(*app, "pageCount", "123");
        QCOMPARE(page(*app)->choice().pages, 12);
        typeInto(*app, "pageCount", "ab");
        QCOMPARE(page(*app)->choice().pages, 0);
        typeInto(*app, "pageCount", "7");
        typeInto(*app, "pageCount", "-");
        QCOMPARE(page(*app)->choice().pages, 7);
        QCOMPARE(app->child<ui::UnitInput>("pageCount")->lineEdit()->text(), QString("7"));

        // Each discipline shows its rows; both counts stay through the changes.
        auto shown = [&](const QString &name) {
            return app->child<ui::UnitInput>(name)
                       ? app->child<ui::UnitInput>(name)->isVisibleTo(page(*app))
                       : app->child<ui::SelectBox>(name)->isVisibleTo(page(*app));
        };
        choose(*app, "spokenNumbers");
        QVERIFY(shown("digitCount") && !shown("pageCount") && !shown("nameLanguage"));
        typeInto(*app, "digitCount", "1234");
        typeInto(*app, "digitCount", "450");
        QCOMPARE(page(*app)->choice().digits, 450);
        choose(*app, "namesAndFaces");
        QVERIFY(!shown("digitCount") && shown("pageCount") && shown("nameLanguage"));
        choose(*app, "speedCards");
        QVERIFY(!shown("digitCount") && !shown("pageCount") && !shown("nameLanguage"));
        QCOMPARE(page(*app)->choice().pages, 7);
        QCOMPARE(page(*app)->choice().digits, 450);
    }

    // A format sets the counts and the title line; another discipline drops it.
    void formatChoiceSetsTheWorksheet()
    {
        auto app = examPage();
        choose(*app, "binaryNumbers");
        auto *format = app->child<ui::SelectBox>("format");
        format->setCurrentValue("binaryNumbers-30min-world");
        Q_EMIT format->activated(QString("binaryNumbers-30min-world"));
        QCOMPARE(page(*app)->choice().pages, 10); // 7200 digits at 750 a page
        QCOMPARE(app->child<ui::UnitInput>("pageCount")->lineEdit()->text(), QString("10"));
        QCOMPARE(page(*app)->choice().titleNote, QString("World: 30 min, recall 60 min"));
        Q_EMIT format->activated(QString());
        QVERIFY(page(*app)->choice().titleNote.isEmpty());
        QCOMPARE(page(*app)->choice().pages, 10);
        Q_EMIT format->activated(QString("binaryNumbers-5min-national"));
        choose(*app, "randomWords");
        QVERIFY(page(*app)->choice().titleNote.isEmpty());
        QCOMPARE(format->currentValue().toString(), QString());
    }

    void downloadRefusesMissingCounts()
    {
        auto app = examPage();
        page(*app)->download();
        QVERIFY(app->messageOpen());
        QCOMPARE(app->messageText(), app->t("print.errorEmptyPage"));
        QVERIFY(!page(*app)->downloadButton()->isBusy());

        auto again = examPage();
        choose(*again, "spokenNumbers");
        page(*again)->download();
        QCOMPARE(again->messageText(), again->t("print.errorEmptyDigit"));
        QVERIFY(again->host().proposedSaves.isEmpty());
    }

    void downloadSavesWhereTheUserSays()
    {
        if (!m_serviceWhy.isEmpty())
            QSKIP(qPrintable(m_serviceWhy));
        QTemporaryDir dir;
        auto app = examPage("/teacher/exam");
        QVERIFY2(page(*app), "the exam page opens signed out");

        // The dialog proposes "<key>-<today>.pdf" in the download folder; cancelled: no file.
        choose(*app, "speedCards");
        page(*app)->download();
        QVERIFY(downloadEnds(*app));
        QCOMPARE(app->host().proposedSaves.size(), 1);
        QVERIFY2(app->host().proposedSaves.first().endsWith("/speedCards-2026-12-15.pdf|exam|pdf"),
                 qPrintable(app->host().proposedSaves.first()));
        QVERIFY(QDir(dir.path()).isEmpty());

        // Random words from the service, saved where chosen.
        choose(*app, "randomWords");
        typeInto(*app, "pageCount", "1");
        app->host().savePath = dir.filePath("words.pdf");
        page(*app)->download();
        QVERIFY(page(*app)->downloadButton()->isBusy());
        QVERIFY(downloadEnds(*app));
        QCOMPARE(app->messageType(), QString("success"));
        QCOMPARE(app->messageText(), QString("Saved as words.pdf."));
        QVERIFY(pdfText(app->host().savePath).contains("Random Words - Recall"));
        app->pressEnter(); // closes the message

        // A write that fails says why, in the interface language alone.
        app->host().savePath = dir.filePath("missing/words.pdf");
        page(*app)->download();
        QVERIFY(downloadEnds(*app));
        QCOMPARE(app->messageType(), QString("error"));
        QCOMPARE(app->messageText(),
                 app->t("print.errorSave") + "\n" + app->t("print.saveNoFolder"));
    }

    // Asking for more pages than the content service holds: the page says how many it can
    // make, asks before saving them, and keeps saying so for that discipline.
    void fewerPagesAreToldBeforeSaving()
    {
        if (!m_serviceWhy.isEmpty())
            QSKIP(qPrintable(m_serviceWhy));
        QTemporaryDir dir;
        auto app = examPage("/teacher/exam");
        choose(*app, "randomWords");
        typeInto(*app, "pageCount", "20");
        app->host().savePath = dir.filePath("words.pdf");
        page(*app)->download();
        QVERIFY(downloadEnds(*app));
        ui::ConfirmDialog *dialog = page(*app)->fewerPagesDialog();
        QVERIFY(dialog->isOpen());
        QVERIFY(app->host().proposedSaves.isEmpty()); // nothing saved yet
        const ui::StyledLabel *note = page(*app)->mostPagesNote();
        QVERIFY(note->isVisibleTo(page(*app)));
        const int most = QRegularExpression("(\\d+)").match(note->text()).captured(1).toInt();
        QVERIFY(most > 0 && most < 20);
        bool said = false;
        for (const ui::StyledLabel *label : dialog->findChildren<ui::StyledLabel *>())
            said = said
                   || label->text()
                          == app->t("print.fewerPages")
                                 .replace("{{pages}}", QString::number(most))
                                 .replace("{{asked}}", "20");
        QVERIFY(said);

        // Yes saves those pages, numbered as what they are.
        QTest::mouseClick(dialog->yesButton(), Qt::LeftButton);
        QVERIFY(!dialog->isOpen());
        QCOMPARE(app->host().proposedSaves.size(), 1);
        QCOMPARE(pageLines(pdfText(app->host().savePath)), most);

        // The note belongs to the discipline it was learnt for.
        choose(*app, "fictionalDates");
        QVERIFY(!note->isVisibleTo(page(*app)));
        choose(*app, "randomWords");
        QVERIFY(note->isVisibleTo(page(*app)));
    }

    void leavingWhilePicturesLoadShowsNothing()
    {
        if (!m_serviceWhy.isEmpty())
            QSKIP(qPrintable(m_serviceWhy));
        QTemporaryDir dir;
        auto app = examPage("/teacher/exam");
        choose(*app, "randomImages");
        typeInto(*app, "pageCount", "20");
        app->host().savePath = dir.filePath("images.pdf");
        QSignalSpy loading(page(*app)->maker(), &worksheets::WorksheetMaker::loadingPercentChanged);
        page(*app)->download();
        QVERIFY(page(*app)->downloadButton()->isBusy());
        QVERIFY(loading.wait(30000)); // the content is in, pictures are loading
        app->open("/contact");
        QTest::qWait(500);
        QVERIFY2(!app->messageOpen(), qPrintable(app->messageText()));
        QVERIFY(app->host().proposedSaves.isEmpty());
        QVERIFY(!QFile::exists(app->host().savePath));
    }
};

QTEST_MAIN(TestWorksheetsOut)
#include "tst_worksheets_out.moc"
