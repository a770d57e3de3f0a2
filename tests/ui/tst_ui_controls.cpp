// Behaviour of the shared controls that pages rely on.
#include "ui/assets.h"
#include "ui/big_button.h"
#include "ui/exercise_tile.h"
#include "ui/fitted_page_frame.h"
#include "ui/hover_grow.h"
#include "ui/key_dispatcher.h"
#include "ui/labeled_input.h"
#include "ui/message_dialog.h"
#include "ui/metrics.h"
#include "ui/painted_grid.h"
#include "ui/picture_view.h"
#include "ui/raised_panel.h"
#include "ui/scroll_area.h"
#include "ui/select_box.h"
#include "ui/select_geometry.h"
#include "ui/select_popup.h"
#include "ui/styled_label.h"
#include "ui/text_painter.h"
#include "ui/theme.h"
#include "ui/tip_bubble.h"
#include "ui/translator.h"

#include <QEnterEvent>
#include <QGraphicsProxyWidget>
#include <QGraphicsView>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>

using namespace lumivo::ui;

namespace {

// A widget of a fixed preferred size.
class Block : public QWidget
{
public:
    explicit Block(QSize size) : m_size(size) {}
    QSize sizeHint() const override { return m_size; }

private:
    QSize m_size;
};

// A top-level window of the product's size, shown.
struct Window
{
    Window()
    {
        widget.resize(Theme::kWindowWidth, Theme::kWindowHeight);
        widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&widget));
    }
    QWidget widget;
};

// 1,000 cells of 20 × 20 px in 40 columns.
class TableSource : public GridSource
{
public:
    QSize gridSize() const override { return {800, 500}; }
    int cellCount() const override { return 1000; }
    QRect cellRect(int index) const override
    {
        return {(index % 40) * 20, (index / 40) * 20, 20, 20};
    }
    QList<int> cellsIn(const QRect &area) const override
    {
        QList<int> cells;
        for (int row = std::max(0, area.top() / 20); row <= std::min(24, area.bottom() / 20);
             ++row) {
            for (int column = std::max(0, area.left() / 20);
                 column <= std::min(39, area.right() / 20);
                 ++column)
                cells.append(row * 40 + column);
        }
        return cells;
    }
    int cellAt(const QPoint &point) const override
    {
        return QRect(QPoint(), gridSize()).contains(point) ? point.y() / 20 * 40 + point.x() / 20
                                                           : -1;
    }
    void paintCell(QPainter &painter, int index, const QRect &rect) const override
    {
        painter.fillRect(rect.adjusted(1, 1, -1, -1), index % 2 ? Qt::gray : Qt::white);
    }
};

} // namespace

class TestUiControls : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { loadFonts(); }

    void fittedFrameNeverEnlarges()
    {
        Window window;
        auto *frame = new FittedPageFrame(&window.widget);
        frame->setGeometry(window.widget.rect());
        frame->setHeader(new Block({1280, 40}));
        frame->setFooter(new Block({1280, 20}));
        frame->show();

        auto *small = new Block({400, 200});
        frame->setContent(small);
        QCOMPARE(frame->contentScale(), 1.0);
        QCOMPARE(small->graphicsProxyWidget()->scale(), 1.0);

        // Free height: 720 - 24 - 40 - 20 - 24 = 612; a 1224 px tall content is halved.
        auto *tall = new Block({600, 1224});
        frame->setContent(tall);
        QCOMPARE(frame->contentScale(), 0.5);
        // The shrunk content stays interactive: a click where a button is shown reaches it.
        auto *button = new BigButton(QStringLiteral("go"), tall);
        button->move(100, 1000);
        button->resize(200, 54);
        button->show();
        QSignalSpy clicked(button, &BigButton::clicked);
        auto *view = frame->findChild<QGraphicsView *>();
        QVERIFY(view);
        const QPointF inScene = tall->graphicsProxyWidget()->mapToScene(QPointF(200, 1027));
        QTest::mouseClick(
            view->viewport(), Qt::LeftButton, Qt::NoModifier, view->mapFromScene(inScene));
        QCOMPARE(clicked.count(), 1);

        // Content as wide as the window keeps the gap at both sides: (1280 - 2 × 24) / 1280.
        auto *wide = new Block({1280, 100});
        frame->setContent(wide);
        QCOMPARE(frame->contentScale(), 1232.0 / 1280.0);

        // A larger window never lifts the scale above 1.
        window.widget.resize(2560, 2000);
        frame->setGeometry(window.widget.rect());
        QCOMPARE(frame->contentScale(), 1.0);
    }

    void shadowIsNotCutByATightContainer()
    {
        // Shadows reach outside a control; a container of exactly the control's size (a
        // plain layout box) must not cut them off.
        Window window;
        window.widget.setAutoFillBackground(true);
        QPalette palette = window.widget.palette();
        palette.setColor(QPalette::Window, Qt::white);
        window.widget.setPalette(palette);
        auto *box = new QWidget(&window.widget);
        auto *row = new QHBoxLayout(box);
        row->setContentsMargins(0, 0, 0, 0);
        auto *button = new BigButton(QStringLiteral("start"));
        row->addWidget(button);
        box->move(100, 100);
        box->adjustSize();
        box->show();
        QCoreApplication::processEvents();

        const QImage image = window.widget.grab().toImage();
        const QRect inWindow(button->mapTo(&window.widget, QPoint(0, 0)), button->size());
        const QColor below = image.pixelColor(inWindow.center().x(), inWindow.bottom() + 2);
        const QColor beside = image.pixelColor(inWindow.right() - 30, inWindow.bottom() + 2);
        QVERIFY2(below.lightness() < 250, "no shadow under the button");
        QVERIFY(beside.lightness() < 250);
        // Far away the window is untouched.
        QCOMPARE(image.pixelColor(inWindow.center().x(), inWindow.bottom() + 40),
                 QColor(Qt::white));
    }

    void missingPictureDrawsNothing()
    {
        QVERIFY(loadPicture(QStringLiteral("/images/no-such-picture.png")).isNull());
        QVERIFY(loadPicture(QString()).isNull());
        QVERIFY(!loadPicture(QStringLiteral("/images/bg.png")).isNull());
        PictureView view(QStringLiteral("/images/no-such-picture.png"));
        view.resize(80, 80);
        QImage image(80, 80, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        view.render(&image, {}, {}, QWidget::DrawChildren);
        QCOMPARE(image.pixelColor(40, 40), QColor(Qt::transparent));
    }

    // A picture is drawn from the smallest variant that is big enough.
    void pictureVariants_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("variant");
        QTest::newRow("window size") << "/images/bg.png" << QSize(1280, 720) << "/images/bg.png";
        QTest::newRow("smaller") << "/images/bg.png" << QSize(640, 360) << "/images/bg.png";
        QTest::newRow("larger window")
            << "/images/bg.png" << QSize(1920, 1080) << "/images/bg@2x.png";
        QTest::newRow("dense screen")
            << "/images/general/logo.png" << QSize(550, 80) << "/images/general/logo@2x.png";
        QTest::newRow("no double variant")
            << "/images/general/level1.png" << QSize(400, 400) << "/images/general/level1.png";
    }
    void pictureVariants()
    {
        QFETCH(QString, path);
        QFETCH(QSize, size);
        QFETCH(QString, variant);
        QCOMPARE(variantFor(path, size), variant);
        QCOMPARE(scaledPicture(path, size).size(), size);
        QCOMPARE(pictureSize("/images/bg.png"), QSize(1280, 720));
        QCOMPARE(doubleSizePath("/images/cards/AS.png"), QString("/images/cards/AS@2x.png"));
    }

    // A palette picture scaled down comes out as the full-colour picture scaled smoothly,
    // not speckled.
    void palettePicturesScaleSmoothly()
    {
        const QString path = QStringLiteral("/images/nailAbstract/nail/51.png");
        QImage source(resourcePath(path));
        QCOMPARE(source.format(), QImage::Format_Indexed8);
        const QSize size(40, 40);
        const QImage expected = source.convertToFormat(QImage::Format_ARGB32_Premultiplied)
                                    .scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        const QImage drawn = scaledPicture(path, size)
                                 .toImage()
                                 .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QCOMPARE(drawn.size(), size);
        int worst = 0;
        for (int y = 0; y < size.height(); ++y) {
            for (int x = 0; x < size.width(); ++x) {
                const QRgb a = drawn.pixel(x, y);
                const QRgb b = expected.pixel(x, y);
                worst = std::max({worst,
                                  std::abs(qRed(a) - qRed(b)),
                                  std::abs(qGreen(a) - qGreen(b)),
                                  std::abs(qBlue(a) - qBlue(b)),
                                  std::abs(qAlpha(a) - qAlpha(b))});
            }
        }
        QVERIFY2(worst <= 2, qPrintable(QStringLiteral("off by %1").arg(worst)));
    }

    // A tip shows beside its control while the pointer rests there, and only then.
    void tipFollowsThePointer()
    {
        Window window;
        auto *target = new QWidget(&window.widget);
        target->setGeometry(100, 100, 80, 80);
        auto *silent = new QWidget(&window.widget);
        target->show();
        attachTip(target, QStringLiteral("Log"), QStringLiteral("A log stands for one."));
        attachTip(silent, QString(), QStringLiteral("no heading, no bubble"));
        QEnterEvent enter(QPointF(10, 10), QPointF(110, 110), QPointF(110, 110));
        QCoreApplication::sendEvent(target, &enter);
        auto *bubble = window.widget.findChild<TipBubble *>();
        QVERIFY(bubble);
        QVERIFY(bubble->isVisible());
        QVERIFY(qAbs(bubble->geometry().center().y() - target->geometry().center().y()) <= 1);
        QVERIFY(bubble->geometry().left() >= target->geometry().right() - 20);
        const QStringList texts = [&] {
            QStringList all;
            for (const QLabel *label : bubble->findChildren<QLabel *>())
                all << label->text();
            return all;
        }();
        QCOMPARE(texts, QStringList({"Log", "A log stands for one."}));
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(target, &leave);
        QVERIFY(!bubble->isVisible());
        QCoreApplication::sendEvent(silent, &enter);
        QCOMPARE(window.widget.findChildren<TipBubble *>().size(), 1);
    }

    void hoverGrowsAndShrinks()
    {
        Window window;
        auto *tile = new ExerciseTile(
            QStringLiteral("/images/missing.png"), QStringLiteral("Tile"), &window.widget);
        tile->move(40, 40);
        tile->show();
        QEnterEvent enter(QPointF(10, 10), QPointF(50, 50), QPointF(50, 50));
        QCoreApplication::sendEvent(tile, &enter);
        QTRY_COMPARE(tile->hoverGrow()->scale(), 1.1);
        // The widget itself keeps its place and size in the layout.
        QCOMPARE(tile->geometry(), QRect(40, 40, 180, 196));
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(tile, &leave);
        QTRY_COMPARE(tile->hoverGrow()->scale(), 1.0);

        // Grown under the pointer, then laid out elsewhere (a page placing its tiles after
        // showing them): it rests, though no Leave came; moved under the pointer, it stays.
        QCursor::setPos(window.widget.mapToGlobal(QPoint(50, 50)));
        QCoreApplication::sendEvent(tile, &enter);
        QTRY_COMPARE(tile->hoverGrow()->scale(), 1.1);
        tile->move(30, 30);
        QCOMPARE(tile->hoverGrow()->scale(), 1.1);
        tile->move(400, 300);
        QCOMPARE(tile->hoverGrow()->scale(), 1.0);

        // An inactive tile neither grows nor clicks.
        tile->setActive(false);
        QSignalSpy clicked(tile, &ExerciseTile::clicked);
        QCoreApplication::sendEvent(tile, &enter);
        QTest::qWait(350);
        QCOMPARE(tile->hoverGrow()->scale(), 1.0);
        QTest::mouseClick(tile, Qt::LeftButton);
        QCOMPARE(clicked.count(), 0);
    }

    // An inactive tile reads as locked, not as the dashed add-something card: no outline in
    // the primary colour, a lock in its corner.
    void inactiveTileIsLocked()
    {
        Window window;
        ExerciseTile tile(
            QStringLiteral("/images/missing.png"), QStringLiteral("Tile"), &window.widget);
        tile.setActive(false);
        const QImage image = tile.grab().toImage();
        const Palette &palette = Theme::instance().palette;
        int primary = 0;
        int lock = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor colour = image.pixelColor(x, y);
                primary += colour.rgb() == palette.primaryMain.rgb();
                lock += x > image.width() - 40 && y < 40 && colour.rgb() == palette.grey600.rgb();
            }
        }
        QCOMPARE(primary, 0);
        QVERIFY(lock > 20);
    }

    void tilePicturesStayLevelWhateverTheNames_data()
    {
        QTest::addColumn<bool>("school");
        QTest::addColumn<bool>("bar");
        QTest::newRow("student with bars") << false << true;
        QTest::newRow("teacher") << false << false;
        QTest::newRow("school student") << true << false;
    }

    void tilePicturesStayLevelWhateverTheNames()
    {
        QFETCH(bool, school);
        QFETCH(bool, bar);
        Window window;
        std::optional<qreal> pictureTop;
        for (const QString name : {"Words",
                                   "Санамсаргүй хөзөр",
                                   "Ойдан шығарылған даталар",
                                   "Адилтгах үгийн систем",
                                   "Есімдер мен бет-бейнелер"}) {
            ExerciseTile tile(QStringLiteral("/images/missing.png"), name, &window.widget);
            tile.setSchool(school);
            tile.setBarRoom(bar);
            if (bar)
                tile.setPracticeMinutes(5);
            const TileGeometry g = tile.contentGeometry();
            if (!pictureTop)
                pictureTop = g.picture.top();
            QCOMPARE(g.picture.top(), *pictureTop);
            // The name stays between the picture and the bar, inside the tile.
            QVERIFY2(g.name.top() >= g.picture.bottom(), qPrintable(name));
            QVERIFY2(g.name.bottom() <= tile.height() - 4, qPrintable(name));
            if (bar)
                QVERIFY2(g.name.bottom() <= g.bar.top(), qPrintable(name));
            // Drawn at the size it was measured at: nothing is cut.
            const qreal needed
                = textSize(TextStyle::Subtitle1, name, g.name.width(), g.nameScale).height();
            QVERIFY2(needed <= g.name.height() + 0.5, qPrintable(name));
        }
    }

    // A name in a tile of 112 × 36 (the text room of a result tile): short names at the
    // style's size, a little longer ones a little smaller, long ones on two lines, all whole.
    void wholeTextInATile_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("wrapped");
        QTest::newRow("short") << "Анна" << false;
        QTest::newRow("a little long") << "Мөнх-Амгалан" << false;
        QTest::newRow("given and family name") << "Мөнх-Амгалан Баасан" << true;
        QTest::newRow("long Latin") << "Anna Maria Smithson" << true;
    }
    void wholeTextInATile()
    {
        QFETCH(QString, text);
        QFETCH(bool, wrapped);
        const QSizeF box(112, 36);
        const TextOptions options = wholeTextOptions(TextStyle::Body2, text, box, 0.7);
        QVERIFY(!options.elide);
        QCOMPARE(options.wrap, wrapped);
        QVERIFY(options.scale >= 0.7 && options.scale <= 1.0);
        const QSizeF needed
            = textSize(TextStyle::Body2, text, options.wrap ? box.width() : -1, options.scale);
        QVERIFY2(needed.width() <= box.width() && needed.height() <= box.height() + 0.5,
                 qPrintable(QString("%1 × %2").arg(needed.width()).arg(needed.height())));
        if (wrapped) // every word whole: two lines, not a word broken
            QCOMPARE(qRound(needed.height() / (lineHeight(TextStyle::Body2) * options.scale)), 2);
    }

    void fieldKeepsItsErrorLineAndHidesTextWithSmallBullets()
    {
        Window window;
        Translator translator(QStringLiteral("en-us"));
        auto *input = new LabeledInput(translator, QStringLiteral("password"), &window.widget);
        input->show();
        const int height = input->sizeHint().height();
        input->setError(QStringLiteral("validation.empty"));
        QCOMPARE(input->sizeHint().height(), height); // nothing around it moves
        input->setError({});
        QCOMPARE(input->sizeHint().height(), height);
        QLineEdit *edit = input->lineEdit();
        QCOMPARE(edit->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, edit),
                 0x2022);
    }

    void busyBigButtonIgnoresClicks()
    {
        Window window;
        auto *button = new BigButton(QStringLiteral("start"), &window.widget);
        button->adjustSize();
        button->show();
        QSignalSpy clicked(button, &BigButton::clicked);

        button->setBusy(true);
        button->setProgress(42);
        QTest::mouseClick(button, Qt::LeftButton);
        QTest::keyClick(button, Qt::Key_Space);
        QCOMPARE(clicked.count(), 0);

        button->setBusy(false);
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(clicked.count(), 1);
    }

    void messageTakesEnterBeforeThePage()
    {
        Window window;
        Translator translator(QStringLiteral("en-us"));
        auto *page = new QWidget(&window.widget);
        page->setGeometry(window.widget.rect());
        page->show();
        int pageEnters = 0;
        int pageOthers = 0;
        KeyDispatcher::instance().add(page, KeyDispatcher::Page, [&](QKeyEvent *event) {
            if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
                ++pageEnters;
            else
                ++pageOthers;
            return true;
        });

        auto *message = new MessageDialog(translator, page);
        message->setMessage(MessageDialog::Success, QStringLiteral("Saved"));
        QSignalSpy closes(message, &MessageDialog::closeRequested);
        int handlerRuns = 0;
        message->setCloseHandler([&] {
            ++handlerRuns;
            message->close();
        });

        // Closed: the page has Enter to itself.
        QTest::keyClick(&window.widget, Qt::Key_Return);
        QCOMPARE(pageEnters, 1);

        message->open();
        QTest::keyClick(&window.widget, Qt::Key_Return);
        QCOMPARE(closes.count(), 1);
        QCOMPARE(handlerRuns, 1);
        QCOMPARE(pageEnters, 1); // the page never saw it
        QVERIFY(!message->isOpen());

        // The keypad Enter is Enter too; other keys stay in the dialog (it is modal), and
        // come back to the page once it is closed.
        message->open();
        QTest::keyClick(&window.widget, Qt::Key_A);
        QCOMPARE(pageOthers, 0);
        QTest::keyClick(&window.widget, Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(closes.count(), 2);
        QCOMPARE(pageEnters, 1);

        // A page handler registered after the dialog still comes second.
        message->open();
        int laterPage = 0;
        KeyDispatcher::instance().add(page, KeyDispatcher::Page, [&](QKeyEvent *) {
            ++laterPage;
            return true;
        });
        QTest::keyClick(&window.widget, Qt::Key_Return);
        QCOMPARE(laterPage, 0);
        QCOMPARE(closes.count(), 3);

        // Handlers go with their owner, and the dialog with the page that made it (the
        // dialog itself lives on the window while open).
        const int before = KeyDispatcher::instance().handlerCount();
        QPointer<MessageDialog> dialog = message;
        delete page;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!dialog);
        // Two of the page, and the message's own two (its Enter and the dialog's keys).
        QCOMPARE(KeyDispatcher::instance().handlerCount(), before - 4);
    }

    void longMessageShowsEveryLine()
    {
        Window window;
        Translator translator(QStringLiteral("en-us"));
        auto *message = new MessageDialog(translator, &window.widget);
        message->open();
        // The text changes while the dialog is open, as when a new message replaces one.
        message->setMessage(MessageDialog::Success, QStringLiteral("Short"));
        message->setMessage(MessageDialog::Success,
                            QStringLiteral("You have successfully registered. Please log in using "
                                           "your username and password! This text needs lines."));
        StyledLabel *label = nullptr;
        for (StyledLabel *candidate : message->findChildren<StyledLabel *>()) {
            if (candidate->text().startsWith(QStringLiteral("You have")))
                label = candidate;
        }
        QVERIFY(label);
        QTRY_VERIFY(label->height() >= label->heightForWidth(label->width()));
        QVERIFY(label->height() > Theme::lineHeightPx(TextStyle::Body1)); // more than one line
    }

    // A narrow panel centred in a wide page still gets the height its wrapped text needs.
    void centredPanelShowsEveryLine()
    {
        ScrollArea area;
        area.resize(1280, 600);
        auto *panel = new RaisedPanel;
        panel->setPanelWidth(400);
        auto *label = new StyledLabel(TextStyle::Body1,
                                      QStringLiteral("This text is far too long for one line of a "
                                                     "panel this narrow, and wraps onto more."));
        label->setWordWrap(true);
        panel->column()->addWidget(label);
        area.setCentredContent(panel);
        area.show();
        QVERIFY(QTest::qWaitForWindowExposed(&area));
        QTRY_VERIFY(label->height() >= label->heightForWidth(label->width()));
        QVERIFY(label->height() > Theme::lineHeightPx(TextStyle::Body1)); // more than one line
    }

    // A change of a few cells repaints those cells only, wherever they stand.
    void paintedGridRepaintsOnlyChangedCells()
    {
        Window window;
        TableSource source;
        auto *grid = new PaintedGrid(&window.widget);
        grid->setSource(&source);
        grid->show();
        QTRY_COMPARE(grid->lastPaintedCells(), 1000);
        grid->cellsChanged({0, 999});
        QTRY_COMPARE(grid->lastPaintedCells(), 2);
        grid->cellsChanged({41, 42, 43, 44});
        QTRY_COMPARE(grid->lastPaintedCells(), 4);
        QSignalSpy clicked(grid, &PaintedGrid::cellClicked);
        QTest::mouseClick(grid, Qt::LeftButton, {}, QPoint(45, 25));
        QCOMPARE(clicked.value(0).value(0).toInt(), 42);
    }

    void selectBoxChoosesByMouseAndKeyboard()
    {
        Window window;
        auto *select = new SelectBox(&window.widget);
        select->move(40, 40);
        select->show();
        select->setOptions({{1, QStringLiteral("One")},
                            {2, QStringLiteral("Two")},
                            {3, QStringLiteral("Three")},
                            {4, QStringLiteral("Four")}});
        select->setCurrentIndex(0);
        QSignalSpy activated(select, &SelectBox::activated);

        // Mouse: open, click the third option.
        QTest::mouseClick(select, Qt::LeftButton);
        QVERIFY(select->isPopupOpen());
        SelectPopup *popup = select->popup();
        QVERIFY(popup->list()->geometry().top() >= select->geometry().bottom());
        QTest::mouseClick(popup->childAt(popup->optionRect(2).center()),
                          Qt::LeftButton,
                          Qt::NoModifier,
                          popup->childAt(popup->optionRect(2).center())
                              ->mapFrom(popup, popup->optionRect(2).center()));
        QVERIFY(!select->isPopupOpen());
        QCOMPARE(select->currentValue(), QVariant(3));
        QCOMPARE(activated.count(), 1);

        // Keyboard: Space opens on the current option, Down twice (clamped), Enter chooses.
        select->setFocus();
        QTest::keyClick(select, Qt::Key_Space);
        QVERIFY(select->isPopupOpen());
        QCOMPARE(popup->highlighted(), 2);
        QTest::keyClick(select, Qt::Key_Down);
        QTest::keyClick(select, Qt::Key_Down);
        QCOMPARE(popup->highlighted(), 3);
        QTest::keyClick(select, Qt::Key_Return);
        QVERIFY(!select->isPopupOpen());
        QCOMPARE(select->currentValue(), QVariant(4));

        // Escape and a click beside the list close it without a change.
        QTest::keyClick(select, Qt::Key_Up);
        QVERIFY(select->isPopupOpen());
        QTest::keyClick(select, Qt::Key_Up);
        QTest::keyClick(select, Qt::Key_Escape);
        QVERIFY(!select->isPopupOpen());
        QTest::mouseClick(select, Qt::LeftButton);
        QTest::mouseClick(popup, Qt::LeftButton, Qt::NoModifier, QPoint(900, 600));
        QVERIFY(!select->isPopupOpen());
        QCOMPARE(select->currentValue(), QVariant(4));
        QCOMPARE(activated.count(), 2);
    }

    // The open list of a box 32 px high at y 300 in a 1280 x 720 window.
    void selectListPlacement_data()
    {
        QTest::addColumn<QRect>("box");
        QTest::addColumn<QSize>("content");
        QTest::addColumn<QRect>("list");
        QTest::addColumn<bool>("scrolls");
        const QRect box(600, 300, 200, 32);
        QTest::newRow("ten options fit below, whole")
            << box << QSize(150, 320) << QRect(600, 336, 200, 320) << false;
        QTest::newRow("no room below: above")
            << QRect(600, 600, 200, 32) << QSize(150, 320) << QRect(600, 276, 200, 320) << false;
        QTest::newRow("room on neither side: the larger, scrolling")
            << box << QSize(150, 700) << QRect(600, 336, 200, 380) << true;
        QTest::newRow("wider than the box, kept inside the window")
            << QRect(1200, 40, 60, 32) << QSize(300, 100) << QRect(980, 76, 300, 100) << false;
    }
    void selectListPlacement()
    {
        QFETCH(QRect, box);
        QFETCH(QSize, content);
        const ListPlacement placed = placeList(box, content, QSize(1280, 720));
        QTEST(placed.rect, "list");
        QTEST(placed.scrolls, "scrolls");
    }

    // A box is as wide as its longest option (the chosen value shows whole), and its open
    // list shows all ten options without scrolling.
    void selectBoxFitsItsOptions()
    {
        Window window;
        auto *select = new SelectBox(&window.widget);
        QList<SelectOption> options;
        for (int i = 0; i < 10; ++i)
            options.append({i, QStringLiteral("Кездейсоқ карталар %1").arg(i)});
        options.append({10, QStringLiteral("Left to right, top to bottom")});
        select->setOptions(options);
        select->resize(select->sizeHint());
        select->move(40, 40);
        select->show();
        const int widest = textSizeHint(TextStyle::Body1, options.last().label).width();
        QVERIFY(select->width() >= widest + 2 * metrics::kSelectPadH);
        QCOMPARE(SelectBox().sizeHint().width(), metrics::kSelectWidth); // no options: 120 px

        select->openPopup();
        SelectPopup *popup = select->popup();
        for (int i = 0; i < options.size(); ++i)
            QVERIFY2(popup->list()->rect().contains(
                         popup->list()->mapFrom(popup, popup->optionRect(i).bottomRight())),
                     qPrintable(QString::number(i)));
        QVERIFY(popup->list()->width() >= select->width());
    }
};

QTEST_MAIN(TestUiControls)
#include "tst_ui_controls.moc"
