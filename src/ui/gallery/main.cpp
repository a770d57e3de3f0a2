// Renders the shared controls on a 1280 x 720 sheet:
//   QT_QPA_PLATFORM=offscreen ui_gallery out.png
#include "ui/big_button.h"
#include "ui/empty_state.h"
#include "ui/exercise_tile.h"
#include "ui/hover_grow.h"
#include "ui/key_hint.h"
#include "ui/page_frame.h"
#include "ui/page_header.h"
#include "ui/pill_button.h"
#include "ui/raised_panel.h"
#include "ui/round_icon_button.h"
#include "ui/styled_label.h"
#include "ui/teeth_strip.h"
#include "ui/theme.h"
#include "ui/translator.h"
#include "ui/translucent_panel.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

using namespace lumivo::ui;

namespace {

template<typename T>
T *place(QWidget *parent, T *widget, int x, int y)
{
    widget->setParent(parent);
    widget->adjustSize();
    widget->move(x, y);
    return widget;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc < 2) {
        qWarning("usage: ui_gallery OUT.png");
        return 2;
    }
    loadFonts();
    Translator tr(QStringLiteral("en-us"));

    PageFrame sheet;
    sheet.resize(Theme::kWindowWidth, Theme::kWindowHeight);
    auto *header = new PageHeader(QStringLiteral("Exercise settings"));
    header->setBackToPrevious(true);
    auto *bell = new RoundIconButton(IconKind::Bell);
    bell->setBorderColour(Theme::instance().palette.grey200);
    header->setRight(bell);
    sheet.setHeader(header);
    auto *footer = new StyledLabel(TextStyle::Caption, QStringLiteral("1.0.12"));
    footer->setAlignment(Qt::AlignCenter);
    sheet.setFooter(footer);

    QWidget *s = &sheet;
    const int top = 100;
    place(s, new BigButton(QStringLiteral("student")), 20, top);
    auto *busy = place(s, new BigButton(QStringLiteral("pro")), 190, top);
    busy->setBusy(true);
    busy->setProgress(42);
    auto *busy2 = place(s, new BigButton(QStringLiteral("start")), 350, top);
    busy2->setBusy(true);
    place(s, new PillButton(QStringLiteral("yes")), 20, top + 70);
    place(s, new PillButton(QStringLiteral("no"), PillButton::Variant::Outlined), 100, top + 70);
    place(s, new PillButton(QStringLiteral("save")), 180, top + 70)->setBusy(true);
    place(s, new RoundIconButton(IconKind::ChevronLeft), 280, top + 66)->setShadow(true);

    // A button in a container of its own size: its shadow must still show.
    auto *tight = new QWidget;
    auto *tightRow = new QHBoxLayout(tight);
    tightRow->setContentsMargins(0, 0, 0, 0);
    tightRow->addWidget(new BigButton(QStringLiteral("tight")));
    place(s, tight, 350, top + 66);

    const int tiles = top + 130;
    auto *t1 = place(s,
                     new ExerciseTile(QStringLiteral("/images/general/exercises/randomWords.png"),
                                      QStringLiteral("Random words")),
                     20,
                     tiles);
    t1->setPracticeMinutes(31);
    auto *t2 = place(s,
                     new ExerciseTile(QStringLiteral("/images/general/exercises/randomNumbers.png"),
                                      QStringLiteral("Random numbers")),
                     220,
                     tiles);
    t2->setPracticeMinutes(20);
    t2->hoverGrow()->setHovered(true, false);
    auto *t3 = place(s,
                     new ExerciseTile(QStringLiteral("/images/general/exercises/speedCards.png"),
                                      QStringLiteral("Speed cards")),
                     420,
                     tiles);
    t3->setPracticeMinutes(3);
    auto *t4
        = place(s,
                new ExerciseTile(QStringLiteral("/images/general/exercises/schoolRandomWords.png"),
                                 QStringLiteral("Random words")),
                620,
                tiles);
    t4->setSchool(true);
    auto *t5 = place(s,
                     new ExerciseTile(QStringLiteral("/images/general/exercises/spokenNumbers.png"),
                                      QStringLiteral("Spoken numbers")),
                     820,
                     tiles);
    t5->setActive(false);

    const int keys = tiles + 220;
    place(s, new KeyHint(KeyHint::Kind::ArrowLeft, tr), 20, keys);
    place(s, new KeyHint(KeyHint::Kind::ArrowRight, tr), 110, keys);
    place(s, new KeyHint(KeyHint::Kind::Arrow, tr), 200, keys);
    place(s, new KeyHint(KeyHint::Kind::Space, tr), 430, keys);

    auto *panel = place(s, new RaisedPanel, 620, 100);
    panel->column(8)->addWidget(
        new StyledLabel(TextStyle::Subtitle1, QStringLiteral("Raised panel")));
    panel->resize(200, 100);
    auto *glass = place(s, new TranslucentPanel, 840, 100);
    glass->column()->addWidget(new StyledLabel(TextStyle::Body1, QStringLiteral("Translucent")));
    glass->resize(200, 100);
    auto *teeth = place(s, new TeethStrip, 1060, 100);
    teeth->column()->addWidget(new StyledLabel(TextStyle::Body1, QStringLiteral("Teeth strip")));
    teeth->resize(200, 100);
    place(s, new EmptyState(IconKind::Inbox, QStringLiteral("Nothing here yet")), 1000, 240)
        ->resize(260, 90);

    sheet.show();
    app.processEvents();
    const QImage image = sheet.grab().toImage();
    return image.save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
