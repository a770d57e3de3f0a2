#include "word_card_overlay.h"

#include "peg_card.h"

#include "ui/decoration.h"
#include "ui/focusable.h"
#include "ui/key_hint.h"
#include "ui/parent_cover.h"
#include "ui/round_icon_button.h"
#include "ui/theme.h"
#include "ui/translator.h"
#include "ui/translucent_panel.h"

#include <QApplication>
#include <QGraphicsBlurEffect>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace lumivo::pegs {

namespace {

constexpr int kClose = 46;
constexpr int kCloseInset = 20;
constexpr int kStepButton = 50;
constexpr int kRowGap = 20;
constexpr int kHintsGap = 40;
constexpr int kHintSpacing = 48;
constexpr int kCardRadius = 40;
constexpr int kCardBorder = 8;
constexpr qreal kBlur = 3;
constexpr qreal kTint = 0.9;

// The card's white ground with its thick grey border.
class CardFrame : public QWidget
{
public:
    CardFrame() { setContentsMargins(kCardBorder, kCardBorder, kCardBorder, kCardBorder); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(rect()).adjusted(
            kCardBorder / 2.0, kCardBorder / 2.0, -kCardBorder / 2.0, -kCardBorder / 2.0);
        QPainterPath path;
        path.addRoundedRect(box, kCardRadius, kCardRadius);
        painter.fillPath(path, Qt::white);
        painter.setPen(QPen(ui::Theme::instance().palette.grey300, kCardBorder));
        painter.drawPath(path);
    }
};

QPixmap blurred(const QPixmap &source, qreal radius)
{
    if (source.isNull())
        return source;
    QGraphicsScene scene;
    auto *item = scene.addPixmap(source);
    auto *blur = new QGraphicsBlurEffect;
    blur->setBlurRadius(radius * source.devicePixelRatio());
    item->setGraphicsEffect(blur);
    QPixmap out(source.size());
    out.setDevicePixelRatio(source.devicePixelRatio());
    out.fill(Qt::transparent);
    QPainter painter(&out);
    scene.render(&painter, QRectF(), scene.itemsBoundingRect());
    return out;
}

} // namespace

WordCardOverlay::WordCardOverlay(const QString &tableKey,
                                 const QList<NailWord> &words,
                                 const ui::Translator &translator,
                                 QWidget *page)
    : QWidget(page)
    , m_tableKey(tableKey)
    , m_words(words)
    , m_translator(translator)
    , m_cardHolder(new CardFrame)
    , m_previous(new ui::RoundIconButton(ui::IconKind::ArrowLeft))
    , m_next(new ui::RoundIconButton(ui::IconKind::ArrowRight))
{
    setObjectName(QStringLiteral("wordCardOverlay"));
    // It paints its backdrop over the page: the rings of its controls go on it, not beneath.
    ui::markSurface(this);
    const ui::Palette &palette = ui::Theme::instance().palette;

    auto *close = new ui::RoundIconButton(ui::IconKind::Cross, this);
    close->setObjectName(QStringLiteral("closeOverlay"));
    close->setDiameter(kClose);
    close->setColours(palette.white, palette.black);
    close->setAccessibleName(translator.t(QStringLiteral("close")));
    connect(close, &ui::RoundIconButton::clicked, this, &WordCardOverlay::close);

    m_previous->setObjectName(QStringLiteral("previousWord"));
    m_next->setObjectName(QStringLiteral("nextWord"));
    m_previous->setAccessibleName(translator.t(QStringLiteral("pegSystem.prevWord")));
    m_next->setAccessibleName(translator.t(QStringLiteral("pegSystem.nextWord")));
    for (ui::RoundIconButton *button : {m_previous, m_next})
        button->setDiameter(kStepButton);
    connect(m_previous, &ui::RoundIconButton::clicked, this, [this] { step(-1); });
    connect(m_next, &ui::RoundIconButton::clicked, this, [this] { step(+1); });
    auto *cardColumn = new QVBoxLayout(m_cardHolder);
    cardColumn->setContentsMargins(0, 0, 0, 0);

    auto *hints = new ui::TranslucentPanel;
    auto *hintRow = new QHBoxLayout;
    hintRow->setSpacing(kHintSpacing);
    hintRow->addWidget(new ui::KeyHint(ui::KeyHint::Kind::ArrowLeft,
                                       translator,
                                       translator.t(QStringLiteral("pegSystem.prevWord"))));
    hintRow->addWidget(new ui::KeyHint(ui::KeyHint::Kind::ArrowRight,
                                       translator,
                                       translator.t(QStringLiteral("pegSystem.nextWord"))));
    hints->column()->addLayout(hintRow);

    auto *row = new QHBoxLayout;
    row->setSpacing(kRowGap);
    row->addWidget(m_previous, 0, Qt::AlignVCenter);
    row->addWidget(m_cardHolder, 1);
    row->addWidget(m_next, 0, Qt::AlignVCenter);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(kCloseInset + kClose, kCloseInset, kCloseInset + kClose, 0);
    column->addStretch(1);
    column->addLayout(row);
    column->addSpacing(kHintsGap);
    column->addWidget(hints, 0, Qt::AlignHCenter);
    column->addSpacing(kHintsGap);
    column->addStretch(1);

    m_close = close;
    ui::coverParent(this, true);
    hide();
}

void WordCardOverlay::resizeEvent(QResizeEvent *)
{
    // The close button keeps its corner whatever the size.
    m_close->move(width() - kCloseInset - kClose, kCloseInset);
}

void WordCardOverlay::openAt(int index)
{
    if (m_words.isEmpty())
        return;
    if (!isVisible())
        m_focusBefore = QApplication::focusWidget();
    // The page as it is, blurred, for the backdrop.
    hide();
    m_backdrop = blurred(parentWidget()->grab(), kBlur);
    m_current = std::clamp(index, 0, int(m_words.size()) - 1);
    showCurrent();
    show();
    raise();
    // The safe control first: Enter or Space on it closes the card.
    if (m_close)
        m_close->setFocus(Qt::OtherFocusReason);
    else
        setFocus(Qt::OtherFocusReason);
}

void WordCardOverlay::step(int delta)
{
    const int target = m_current + delta;
    if (!isVisible() || target < 0 || target >= m_words.size())
        return;
    m_current = target;
    showCurrent();
}

bool WordCardOverlay::focusNextPrevChild(bool next)
{
    return ui::cycleFocusWithin(this, next);
}

void WordCardOverlay::close()
{
    hide();
    // Back to the entry the card was opened from.
    if (m_focusBefore && m_focusBefore->isVisible())
        m_focusBefore->setFocus(Qt::OtherFocusReason);
    m_focusBefore = nullptr;
}

void WordCardOverlay::showCurrent()
{
    const ui::Palette &palette = ui::Theme::instance().palette;
    delete m_card;
    m_card = new PegCard(m_tableKey, m_words.at(m_current), m_translator);
    m_cardHolder->layout()->addWidget(m_card);
    const bool first = m_current == 0;
    const bool last = m_current == m_words.size() - 1;
    m_previous->setColours(first ? palette.grey300 : palette.secondaryMain, palette.white);
    m_next->setColours(last ? palette.grey300 : palette.secondaryMain, palette.white);
}

void WordCardOverlay::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawPixmap(rect(), m_backdrop);
    QColor tint = ui::Theme::instance().palette.primaryMain;
    tint.setAlphaF(kTint);
    painter.fillRect(rect(), tint);
}

} // namespace lumivo::pegs
