// Renders the shared controls on 1280 x 720 sheets, for checking them against their
// measurements:
//   QT_QPA_PLATFORM=offscreen ui_gallery out.png
// writes out.png (every control) and, beside it, out-popups.png, out-message.png,
// out-confirm.png and out-fitted.png.
#include "ui/big_button.h"
#include "ui/confirm_dialog.h"
#include "ui/empty_state.h"
#include "ui/exercise_tile.h"
#include "ui/fitted_page_frame.h"
#include "ui/hover_grow.h"
#include "ui/key_hint.h"
#include "ui/labeled_input.h"
#include "ui/loading_overlay.h"
#include "ui/message_dialog.h"
#include "ui/page_frame.h"
#include "ui/page_header.h"
#include "ui/pill_button.h"
#include "ui/raised_panel.h"
#include "ui/round_icon_button.h"
#include "ui/scroll_area.h"
#include "ui/select_box.h"
#include "ui/select_popup.h"
#include "ui/settings_panel.h"
#include "ui/styled_label.h"
#include "ui/teeth_strip.h"
#include "ui/theme.h"
#include "ui/translator.h"
#include "ui/translucent_panel.h"
#include "ui/unit_input.h"

#include <QApplication>
#include <QFileInfo>
#include <QGridLayout>

#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>
#include <functional>

using namespace lumivo::ui;

namespace {

template<typename T>
T *place(QWidget *parent, T *widget, int x, int y, QSize size = {})
{
    widget->setParent(parent);
    if (size.isValid())
        widget->resize(size);
    else
        widget->adjustSize();
    widget->move(x, y);
    widget->show();
    return widget;
}

ExerciseTile *tile(QWidget *sheet, const QString &key, const QString &name, int x, int y)
{
    return place(
        sheet,
        new ExerciseTile(QStringLiteral("/images/general/exercises/%1.png").arg(key), name),
        x,
        y);
}

QList<SelectOption> timeOptions()
{
    QList<SelectOption> options;
    for (int minutes : {1, 2, 5, 10, 15, 30, 60})
        options.append({minutes, QStringLiteral("%1 minutes").arg(minutes)});
    return options;
}

// The main sheet: every control at rest (one tile hovered, one field focused).
void buildControls(PageFrame &sheet, const Translator &tr)
{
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
    place(s, new BigButton(QStringLiteral("student")), 20, 100);
    auto *progress = place(s, new BigButton(QStringLiteral("pro")), 186, 100);
    progress->setBusy(true);
    progress->setProgress(42);
    place(s, new BigButton(QStringLiteral("start")), 340, 100)->setBusy(true);
    place(s, new PillButton(QStringLiteral("yes")), 20, 172);
    place(s, new PillButton(QStringLiteral("no"), PillButton::Variant::Outlined), 100, 172);
    place(s, new PillButton(QStringLiteral("save")), 180, 172)->setBusy(true);
    place(s, new RoundIconButton(IconKind::ChevronLeft), 290, 168)->setShadow(true);
    auto *plain = place(s, new RoundIconButton(IconKind::Cross), 350, 168);
    plain->setBorderColour(Theme::instance().palette.grey200);

    tile(s, QStringLiteral("randomWords"), QStringLiteral("Random words"), 20, 240)
        ->setPracticeMinutes(31);
    auto *hovered
        = tile(s, QStringLiteral("randomNumbers"), QStringLiteral("Random numbers"), 220, 240);
    hovered->setPracticeMinutes(20);
    tile(s, QStringLiteral("speedCards"), QStringLiteral("Speed cards"), 420, 240)
        ->setPracticeMinutes(3);
    tile(s, QStringLiteral("schoolRandomWords"), QStringLiteral("Random words"), 620, 240)
        ->setSchool(true);
    tile(s, QStringLiteral("spokenNumbers"), QStringLiteral("Spoken numbers"), 820, 240)
        ->setActive(false);
    hovered->hoverGrow()->setHovered(true, false);

    place(s, new KeyHint(KeyHint::Kind::ArrowLeft, tr), 20, 470);
    place(s, new KeyHint(KeyHint::Kind::ArrowRight, tr), 104, 470);
    place(s, new KeyHint(KeyHint::Kind::Arrow, tr), 190, 470);
    place(s, new KeyHint(KeyHint::Kind::Space, tr), 410, 470);

    auto *email = place(s, new LabeledInput(tr, QStringLiteral("email")), 20, 570, QSize(280, 100));
    email->setText(QStringLiteral("someone@example"));
    email->setError(QStringLiteral("validation.email"));
    auto *password
        = place(s, new LabeledInput(tr, QStringLiteral("password")), 320, 570, QSize(280, 80));
    password->setRightElement(new StyledLabel(TextStyle::Caption, QStringLiteral("Forgot?")));
    password->lineEdit()->setEchoMode(QLineEdit::Password);
    password->setText(QStringLiteral("secret"));
    password->lineEdit()->setFocus();

    auto *settings = place(s, new SettingsPanel(tr), 620, 450, QSize(360, 210));
    auto *time = new UnitInput(QStringLiteral("sec"));
    time->setText(QStringLiteral("300"));
    settings->addRow(QStringLiteral("Memorisation time"), time);
    auto *select = new SelectBox;
    select->setOptions(timeOptions());
    select->setCurrentIndex(3);
    settings->addRow(QStringLiteral("Recall time"), select);
    auto *disabled = new UnitInput(QStringLiteral("digits"));
    disabled->setText(QStringLiteral("a very long number of digits"));
    disabled->setEnabled(false);
    settings->addRow(QStringLiteral("Digits"), disabled);
    settings->resize(settings->sizeHint().expandedTo(QSize(360, 0)));

    auto *panel = place(s, new RaisedPanel, 1030, 100, QSize(230, 90));
    panel->column()->addWidget(
        new StyledLabel(TextStyle::Subtitle1, QStringLiteral("Raised panel")));
    auto *glass = place(s, new TranslucentPanel, 1030, 210, QSize(230, 80));
    glass->column()->addWidget(
        new StyledLabel(TextStyle::Body1, QStringLiteral("Translucent panel")));
    auto *teeth = place(s, new TeethStrip, 1030, 310, QSize(230, 70));
    teeth->column()->addWidget(new StyledLabel(TextStyle::Body1, QStringLiteral("  Teeth strip")));

    auto *loading = place(s, new RaisedPanel, 1030, 420, QSize(230, 120));
    loading->column()->addWidget(new StyledLabel(TextStyle::Body1, QStringLiteral("Loading…")));
    (new LoadingOverlay(loading))->show();
}

// Popups and scrolling: an open select list and a scroll area with its thin bar.
void buildPopups(PageFrame &sheet, const Translator &)
{
    sheet.setHeader(new PageHeader(QStringLiteral("Popups")));
    auto *panel = place(&sheet, new RaisedPanel, 400, 120, QSize(360, 300));
    auto *scroll = new ScrollArea;
    auto *list = new QWidget;
    auto *rows = new QVBoxLayout(list);
    rows->setContentsMargins(0, 0, 8, 0);
    for (int i = 1; i <= 30; ++i)
        rows->addWidget(new StyledLabel(TextStyle::Body1, QStringLiteral("Row %1").arg(i)));
    scroll->setContent(list);
    panel->column()->addWidget(scroll);

    place(&sheet,
          new EmptyState(IconKind::Inbox, QStringLiteral("No notifications yet")),
          820,
          200,
          QSize(400, 100));

    auto *select = place(&sheet, new SelectBox, 40, 120);
    select->setOptions(timeOptions());
    select->setCurrentIndex(2);
    select->openPopup();
    select->popup()->setHighlighted(4);
}

void buildMessage(PageFrame &sheet, const Translator &tr)
{
    sheet.setHeader(new PageHeader(QStringLiteral("Message")));
    auto *message = new MessageDialog(tr, &sheet);
    message->setMessage(MessageDialog::Error,
                        QStringLiteral("Please check your internet connection."));
    message->open();
}

void buildConfirm(PageFrame &sheet, const Translator &tr)
{
    sheet.setHeader(new PageHeader(QStringLiteral("Confirm")));
    auto *confirm = new ConfirmDialog(tr, &sheet);
    confirm->setTitle(QStringLiteral("Delete student"));
    confirm->setText(QStringLiteral("Do you really want to delete this student?"));
    confirm->open();
}

// A fitted page whose content is taller than the window: shown shrunk about its centre.
void buildFitted(FittedPageFrame &frame, const Translator &)
{
    frame.setHeader(new PageHeader(QStringLiteral("Fitted page")));
    auto *content = new QWidget;
    auto *grid = new QGridLayout(content);
    grid->setSpacing(24);
    for (int i = 0; i < 12; ++i) {
        auto *t = new ExerciseTile(QStringLiteral("/images/general/exercises/randomWords.png"),
                                   QStringLiteral("Tile %1").arg(i + 1));
        t->setPracticeMinutes(i * 3);
        grid->addWidget(t, i / 4, i % 4);
    }
    frame.setContent(content);
    auto *footer = new StyledLabel(TextStyle::Caption, QStringLiteral("scaled to fit"));
    footer->setAlignment(Qt::AlignCenter);
    frame.setFooter(footer);
}

bool render(QWidget &sheet, const QString &path)
{
    sheet.show();
    QApplication::processEvents();
    return sheet.grab().toImage().save(path);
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
    const QString out = QString::fromLocal8Bit(argv[1]);
    const QFileInfo info(out);
    const QString dialogsOut
        = info.path() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral("-dialogs.png");

    const auto sibling = [&](const char *suffix) -> QString {
        return info.path() + QLatin1Char('/') + info.completeBaseName() + QLatin1Char('-')
               + QLatin1String(suffix) + QStringLiteral(".png");
    };
    const QList<std::pair<QString, std::function<void(PageFrame &, const Translator &)>>> sheets{
        {out, buildControls},
        {sibling("popups"), buildPopups},
        {sibling("message"), buildMessage},
        {sibling("confirm"), buildConfirm},
    };
    for (const auto &[path, build] : sheets) {
        PageFrame sheet;
        sheet.resize(Theme::kWindowWidth, Theme::kWindowHeight);
        build(sheet, tr);
        if (!render(sheet, path))
            return 1;
    }
    FittedPageFrame fitted;
    fitted.resize(Theme::kWindowWidth, Theme::kWindowHeight);
    buildFitted(fitted, tr);
    if (!render(fitted, sibling("fitted")))
        return 1;
    return 0;
}
