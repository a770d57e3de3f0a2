// Renders the shared controls on 1280 x 720 sheets, for checking them against their
// measurements:
//   QT_QPA_PLATFORM=offscreen ui_gallery out.png
// writes out.png (every control) and out-dialogs.png (dialogs and popups opened).
#include "ui/big_button.h"
#include "ui/confirm_dialog.h"
#include "ui/empty_state.h"
#include "ui/exercise_tile.h"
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
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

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
    place(s,
          new EmptyState(IconKind::Inbox, QStringLiteral("No notifications yet")),
          1030,
          400,
          QSize(230, 90));
    auto *loading = place(s, new RaisedPanel, 1030, 510, QSize(230, 120));
    loading->column()->addWidget(new StyledLabel(TextStyle::Body1, QStringLiteral("Loading…")));
    (new LoadingOverlay(loading))->show();
}

// The second sheet: a message over the page, a confirmation and an open select list.
void buildDialogs(PageFrame &sheet, const Translator &tr)
{
    sheet.setHeader(new PageHeader(QStringLiteral("Dialogs")));
    auto *select = place(&sheet, new SelectBox, 40, 120);
    select->setOptions(timeOptions());
    select->setCurrentIndex(2);
    select->openPopup();
    select->popup()->setHighlighted(4);

    auto *message = new MessageDialog(tr, &sheet);
    message->setMessage(MessageDialog::Error,
                        QStringLiteral("Please check your internet connection."));
    message->open();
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

    PageFrame controls;
    controls.resize(Theme::kWindowWidth, Theme::kWindowHeight);
    buildControls(controls, tr);
    if (!render(controls, out))
        return 1;
    controls.hide();

    PageFrame dialogs;
    dialogs.resize(Theme::kWindowWidth, Theme::kWindowHeight);
    buildDialogs(dialogs, tr);
    auto *confirm = new ConfirmDialog(tr, &dialogs);
    confirm->setTitle(QStringLiteral("Delete student"));
    confirm->setText(QStringLiteral("Do you really want to delete this student?"));
    if (!render(dialogs, dialogsOut))
        return 1;
    return 0;
}
