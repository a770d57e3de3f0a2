#include "card_views.h"

#include "grid_keys.h"

#include "run/rules/card_slot_geometry.h"
#include "ui/assets.h"
#include "ui/pill_button.h"
#include "ui/round_icon_button.h"
#include "ui/text_painter.h"
#include "ui/theme.h"
#include "ui/translator.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace lumivo::run {

namespace {

constexpr int kRowCard = 120;
constexpr int kLargeCard = 270;
constexpr int kLift = 40;
constexpr int kLiftMs = 100;
constexpr int kFooterButton = 40;
constexpr qreal kCardRadius = 6;

QString cardPicture(const QString &key)
{
    return QStringLiteral("/images/cards/") + key + QStringLiteral(".png");
}

// A card as it is drawn: its picture on a white rounded ground inside a thin grey border,
// composed once at the size it is drawn at so that painting it is a single copy.
QPixmap composeCard(const QString &key, const QSize &logical, qreal ratio)
{
    QPixmap card((QSizeF(logical) * ratio).toSize());
    card.setDevicePixelRatio(ratio);
    card.fill(Qt::transparent);
    QPainter painter(&card);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box(QPointF(0, 0), QSizeF(logical));
    QPainterPath path;
    path.addRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), kCardRadius, kCardRadius);
    painter.fillPath(path, Qt::white);
    // The card pictures carry their own rounded corners: drawn as they are, without a clip.
    QPixmap picture = ui::scaledPicture(cardPicture(key), card.size());
    if (!picture.isNull()) {
        picture.setDevicePixelRatio(ratio);
        painter.drawPixmap(QPointF(0, 0), picture);
    }
    painter.setPen(QPen(ui::Theme::instance().palette.grey300, 1));
    painter.drawPath(path);
    return card;
}

// The cards a widget draws, composed once at the size it draws them at and kept while the
// widget lives: the shared picture cache is too small to hold a pile and its slots. Cards
// still to come can be composed ahead, one at a time while the event loop is idle, so that
// their first appearance costs no decoding.
class CardPictures
{
public:
    CardPictures()
    {
        m_ahead.setInterval(0);
        QObject::connect(&m_ahead, &QTimer::timeout, [this] { composeNextAhead(); });
    }

    const QPixmap &at(const QString &key, const QSize &logical, qreal ratio)
    {
        if (logical != m_size || ratio != m_ratio) {
            m_size = logical;
            m_ratio = ratio;
            m_cards.clear();
        }
        auto it = m_cards.find(key);
        if (it == m_cards.end())
            it = m_cards.insert(key, composeCard(key, logical, ratio));
        return *it;
    }

    void composeAhead(const QStringList &keys, const QSize &logical, qreal ratio)
    {
        m_pending = keys;
        m_pendingSize = logical;
        m_pendingRatio = ratio;
        m_ahead.start();
    }

private:
    void composeNextAhead()
    {
        if (m_pending.isEmpty()) {
            m_ahead.stop();
            return;
        }
        at(m_pending.takeFirst(), m_pendingSize, m_pendingRatio);
    }

    QSize m_size;
    qreal m_ratio = 1;
    QHash<QString, QPixmap> m_cards;
    QTimer m_ahead;
    QStringList m_pending;
    QSize m_pendingSize;
    qreal m_pendingRatio = 1;
};

void paintCard(QPainter &painter, CardPictures &pictures, const QRectF &box, const QString &key)
{
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    // Placed on whole pixels: a plain copy, no resampling.
    painter.drawPixmap(box.topLeft().toPoint(), pictures.at(key, box.size().toSize(), ratio));
}

} // namespace

// Cards in one overlapping row: each card covers the right part of the card to its left, so
// the left strip of every card stays visible. Cards may be lifted, hidden, and picked.
class CardRow : public QWidget
{
    Q_OBJECT
public:
    CardRow(int cardHeight, bool liftRoom, QWidget *parent = nullptr)
        : QWidget(parent), m_height(cardHeight), m_liftRoom(liftRoom)
    {
        setMouseTracking(true);
        m_lift.setDuration(kLiftMs);
        m_lift.setStartValue(0.0);
        m_lift.setEndValue(1.0);
        connect(&m_lift, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
    }

    void setCards(const QStringList &keys, bool rightToLeft)
    {
        m_keys = keys;
        m_rightToLeft = rightToLeft;
        setFixedSize(rowWidth(), m_height + (m_liftRoom ? kLift : 0));
        update();
    }
    // The group rises (and the last one sinks) over a tenth of a second.
    void setLifted(int from, int count)
    {
        if (from == m_liftFrom && count == m_liftCount)
            return;
        m_wasFrom = m_liftFrom;
        m_wasCount = m_liftCount;
        m_liftFrom = from;
        m_liftCount = count;
        m_lift.stop();
        m_lift.start();
        update();
    }
    // Only the cards that appear or vanish are repainted.
    void setHidden(const QSet<QString> &hidden)
    {
        for (int v = 0; v < m_keys.size(); ++v) {
            const QString &key = m_keys.at(indexAt(v));
            if (hidden.contains(key) != m_hidden.contains(key))
                update(cardRect(v).toAlignedRect());
        }
        m_hidden = hidden;
    }
    void setPickable(bool pickable) { m_pickable = pickable; }
    const QStringList &keys() const { return m_keys; }

Q_SIGNALS:
    void picked(const QString &key);

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QPainter painter(this);
        for (int v = 0; v < m_keys.size(); ++v) {
            const int index = indexAt(v);
            if (m_hidden.contains(m_keys.at(index)) || !cardRect(v).intersects(event->rect()))
                continue;
            paintCard(painter, m_pictures, cardRect(v), m_keys.at(index));
        }
    }
    void mouseMoveEvent(QMouseEvent *event) override
    {
        if (!m_pickable)
            return;
        const int v = visualAt(event->position().toPoint());
        if (v != m_hover) {
            m_hover = v;
            update();
        }
    }
    void leaveEvent(QEvent *) override
    {
        m_hover = -1;
        update();
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (!m_pickable || event->button() != Qt::LeftButton)
            return;
        const int v = visualAt(event->position().toPoint());
        if (v >= 0)
            Q_EMIT picked(m_keys.at(indexAt(v)));
    }

private:
    qreal cardWidth() const { return m_height * 209.0 / 320.0; }
    qreal pitch() const { return cardWidth() - (m_height / 2.0 - 2); }
    int rowWidth() const
    {
        return m_keys.isEmpty() ? 0 : qCeil(pitch() * (m_keys.size() - 1) + cardWidth());
    }
    int indexAt(int visual) const
    {
        return m_rightToLeft ? int(m_keys.size()) - 1 - visual : visual;
    }
    // How far up a card stands, from 0 (down) to 1 (lifted), along the lift's transition.
    qreal liftOf(int visual) const
    {
        if (m_pickable && visual == m_hover)
            return 1;
        const int index = indexAt(visual);
        const bool now = index >= m_liftFrom && index < m_liftFrom + m_liftCount;
        const bool before = index >= m_wasFrom && index < m_wasFrom + m_wasCount;
        const qreal progress
            = m_lift.state() == QAbstractAnimation::Running ? m_lift.currentValue().toReal() : 1.0;
        if (now == before)
            return now ? 1 : 0;
        return now ? progress : 1 - progress;
    }
    QRectF cardRect(int visual) const
    {
        const qreal top = m_liftRoom ? kLift * (1 - liftOf(visual)) : 0;
        return QRectF(visual * pitch(), top, cardWidth(), m_height);
    }
    // The card under the point. The card under the pointer keeps the place it rose from as
    // well: pointing low on a card lifts it without handing the pointer to its neighbour.
    int visualAt(QPoint point) const
    {
        for (int v = int(m_keys.size()) - 1; v >= 0; --v) {
            if (m_hidden.contains(m_keys.at(indexAt(v))))
                continue;
            QRectF area = cardRect(v);
            if (v == m_hover && m_liftRoom)
                area = area.united(area.translated(0, kLift));
            if (area.contains(point))
                return v;
        }
        return -1;
    }

    int m_height;
    bool m_liftRoom;
    QStringList m_keys;
    bool m_rightToLeft = false;
    int m_liftFrom = 0;
    int m_liftCount = 0;
    int m_wasFrom = 0;
    int m_wasCount = 0;
    QVariantAnimation m_lift;
    QSet<QString> m_hidden;
    bool m_pickable = false;
    int m_hover = -1;
    mutable CardPictures m_pictures;
};

// A deck's answer slots in two rows of 26, each its number over a box or the card in it.
class CardSlots : public QWidget
{
    Q_OBJECT
public:
    enum class Mark { None, Right, Wrong };

    explicit CardSlots(bool rightToLeft, QWidget *parent = nullptr)
        : QWidget(parent), m_rightToLeft(rightToLeft)
    {
        setFixedSize(geometry().extent());
    }
    // The keys shown, one a slot (empty: an empty box), their numbers from `firstNumber`.
    void
    setSlots(const QStringList &keys, int firstNumber, int selected, const QList<Mark> &marks = {})
    {
        // The same deck: only the slots that changed are repainted.
        if (firstNumber == m_first && keys.size() == m_keys.size()) {
            for (int slot = 0; slot < keys.size(); ++slot) {
                if (keys.at(slot) != m_keys.at(slot) || marks.value(slot) != m_marks.value(slot)
                    || (slot == selected) != (slot == m_selected))
                    update(geometry().slotArea(slot));
            }
        } else {
            update();
        }
        m_keys = keys;
        m_first = firstNumber;
        m_selected = selected;
        m_marks = marks;
    }
    void setAlternative(const QStringList &keys) { m_alternative = keys; }

Q_SIGNALS:
    void clicked(int slot);

protected:
    void paintEvent(QPaintEvent *event) override
    {
        const ui::Palette &palette = ui::Theme::instance().palette;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QStringList &shown = m_hover && !m_alternative.isEmpty() ? m_alternative : m_keys;
        ui::TextOptions centred;
        centred.alignment = Qt::AlignCenter;
        const rules::CardSlotGeometry slots = geometry();
        for (const int slot : slots.paintOrder()) {
            if (!slots.slotArea(slot).intersects(event->rect()))
                continue;
            const QRectF box = slots.boxRect(slot);
            ui::paintText(painter,
                          slots.numberRect(slot),
                          ui::TextStyle::Caption,
                          QString::number(m_first + slot),
                          palette.grey600,
                          centred);
            const QString key = shown.value(slot);
            if (!key.isEmpty()) {
                paintCard(painter, m_pictures, box, key);
            } else {
                QPainterPath path;
                path.addRoundedRect(box, kCardRadius, kCardRadius);
                painter.fillPath(path, slot == m_selected ? palette.blue50 : palette.grey100);
                painter.save();
                painter.setPen(QPen(slot == m_selected ? palette.primaryMain : palette.grey300, 1));
                painter.drawPath(path);
                painter.restore();
            }
            const Mark mark = m_marks.value(slot, Mark::None);
            if (mark != Mark::None || (slot == m_selected && !key.isEmpty())) {
                QPainterPath path;
                path.addRoundedRect(box.adjusted(1, 1, -1, -1), kCardRadius, kCardRadius);
                painter.save();
                painter.setPen(QPen(mark == Mark::Right   ? palette.successDark
                                    : mark == Mark::Wrong ? palette.errorDark
                                                          : palette.primaryMain,
                                    3));
                painter.drawPath(path);
                painter.restore();
            }
        }
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() != Qt::LeftButton)
            return;
        const int slot = geometry().slotAt(event->position().toPoint());
        if (slot >= 0)
            Q_EMIT clicked(slot);
    }
    // Any card of the pile may come next: all are composed ahead while the player looks.
    void showEvent(QShowEvent *) override
    {
        m_pictures.composeAhead(
            rules::pickPileKeys(), geometry().boxRect(0).size(), devicePixelRatioF());
    }
    void enterEvent(QEnterEvent *) override
    {
        m_hover = true;
        update();
    }
    void leaveEvent(QEvent *) override
    {
        m_hover = false;
        update();
    }

private:
    rules::CardSlotGeometry geometry() const
    {
        return rules::CardSlotGeometry(int(m_keys.size()), m_rightToLeft);
    }

    bool m_rightToLeft;
    QStringList m_keys;
    QStringList m_alternative;
    QList<Mark> m_marks;
    int m_first = 1;
    int m_selected = -1;
    bool m_hover = false;
    CardPictures m_pictures;
};

// Memorisation

CardMemoView::CardMemoView(const RunEnv &env,
                           const QList<generation::PlayingCard> &cards,
                           const rules::HighlightCount &highlight,
                           bool rightToLeft,
                           double metronomeSeconds,
                           QWidget *parent)
    : MemoView(env, metronomeSeconds, highlight.isOn(), parent)
    , m_cards(cards)
    , m_highlight(highlight)
    , m_rightToLeft(rightToLeft)
    , m_large(new CardRow(kLargeCard, false))
    , m_row(new CardRow(kRowCard, true))
{
    setObjectName(QStringLiteral("cardMemorisation"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(48);
    column->addWidget(m_large, 0, Qt::AlignHCenter);
    column->addWidget(m_row, 0, Qt::AlignHCenter);
    moveTo(0);
    choosePage(0);
}

int CardMemoView::groupSizeAt(int start) const
{
    return std::min(rules::cardGroupSize(m_highlight, start), int(m_cards.size()) - start);
}

QStringList CardMemoView::groupKeys() const
{
    QStringList keys;
    for (int i = m_start; i < m_start + groupSizeAt(m_start); ++i)
        keys.append(m_cards.at(i).key);
    return keys;
}

int CardMemoView::pageCount() const
{
    return std::max<int>(1, (int(m_cards.size()) + rules::kDeck - 1) / rules::kDeck);
}

int CardMemoView::currentPage() const
{
    return m_start / rules::kDeck;
}

void CardMemoView::choosePage(int page)
{
    page = std::clamp(page, 0, pageCount() - 1);
    if (page != currentPage())
        moveTo(page * rules::kDeck);
    QStringList keys;
    for (int i = page * rules::kDeck;
         i < std::min<int>(int(m_cards.size()), (page + 1) * rules::kDeck);
         ++i)
        keys.append(m_cards.at(i).key);
    m_row->setCards(keys, m_rightToLeft);
    m_row->setLifted(m_start - page * rules::kDeck, groupSizeAt(m_start));
}

void CardMemoView::moveTo(int start)
{
    start = std::clamp(start, 0, std::max(0, int(m_cards.size()) - 1));
    const int deckBefore = currentPage();
    const bool moved = start != m_start;
    m_start = start;
    m_large->setCards(groupKeys(), false);
    if (currentPage() != deckBefore || m_row->keys().isEmpty())
        choosePage(currentPage());
    m_row->setLifted(m_start - currentPage() * rules::kDeck, groupSizeAt(m_start));
    if (moved) {
        highlightMoved(m_start);
        Q_EMIT framingChanged();
    }
}

void CardMemoView::move(Move move)
{
    const int amount = int(m_cards.size());
    const bool forward = (move == Move::VisuallyRight) != m_rightToLeft;
    switch (move) {
    case Move::VisuallyLeft:
    case Move::VisuallyRight:
        moveTo(forward ? rules::cardNextGroup(m_highlight, m_start, amount).start
                       : rules::cardPreviousGroup(m_highlight, m_start));
        break;
    case Move::PreviousDeck:
        if (currentPage() > 0)
            moveTo((currentPage() - 1) * rules::kDeck);
        break;
    case Move::NextDeck:
        if (currentPage() + 1 < pageCount())
            moveTo((currentPage() + 1) * rules::kDeck);
        break;
    }
}

bool CardMemoView::takeKey(QKeyEvent *event)
{
    const std::optional<rules::GridKey> key = gridKeyOf(event);
    if (!key)
        return false;
    const int deckStart = currentPage() * rules::kDeck;
    const int lastGroup = rules::cardDeckLastGroup(m_highlight, currentPage(), int(m_cards.size()));
    switch (*key) {
    case rules::GridKey::Space:
        moveTo(0);
        break;
    case rules::GridKey::Right:
        move(Move::VisuallyRight);
        break;
    case rules::GridKey::Left:
        move(Move::VisuallyLeft);
        break;
    case rules::GridKey::Down: // the deck's right end
        moveTo(m_rightToLeft ? deckStart : lastGroup);
        break;
    case rules::GridKey::Up: // its left end
        moveTo(m_rightToLeft ? lastGroup : deckStart);
        break;
    }
    return true;
}

bool CardMemoView::nextGroupByBeat()
{
    const rules::GroupMove next = rules::cardNextGroup(m_highlight, m_start, int(m_cards.size()));
    moveTo(next.start);
    return next.stopMetronome;
}

QWidget *CardMemoView::makeFooter(const ui::Translator &translator)
{
    const ui::Palette &palette = ui::Theme::instance().palette;
    auto *footer = new QWidget;
    auto *row = new QHBoxLayout(footer);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    const auto button = [&](ui::IconKind icon, const char *name, const char *key, Move which) {
        auto *b = new ui::RoundIconButton(icon);
        b->setObjectName(QLatin1String(name));
        b->setAccessibleName(translator.t(QStringLiteral("settings.") + QLatin1String(key)));
        b->setDiameter(kFooterButton);
        b->setColours(Qt::transparent, palette.grey400);
        b->setBorderColour(palette.grey300);
        connect(b, &ui::RoundIconButton::clicked, this, [this, which] { move(which); });
        row->addWidget(b);
    };
    const bool decks = pageCount() > 1;
    if (decks)
        button(ui::IconKind::ChevronDoubleLeft, "previousDeck", "previousDeck", Move::PreviousDeck);
    button(ui::IconKind::ChevronLeft, "visuallyLeft", "previous", Move::VisuallyLeft);
    auto *finish = new ui::PillButton(translator.t(QStringLiteral("finish")));
    finish->setObjectName(QStringLiteral("finishButton"));
    finish->setColours(palette.blue400, palette.white);
    finish->setShape(32, 40);
    connect(finish, &ui::PillButton::clicked, this, &PhaseView::finishRequested);
    row->addWidget(finish);
    button(ui::IconKind::ChevronRight, "visuallyRight", "next", Move::VisuallyRight);
    if (decks)
        button(ui::IconKind::ChevronDoubleRight, "nextDeck", "nextDeck", Move::NextDeck);
    return footer;
}

// Recall

CardRecallView::CardRecallView(int amount,
                               bool rightToLeft,
                               rules::FillOrder order,
                               QWidget *parent)
    : PhaseView(parent)
    , m_answers(QStringList(std::max(0, amount)))
    , m_order(order)
    , m_slots(new CardSlots(rightToLeft))
    , m_pile(new CardRow(kRowCard, true))
{
    setObjectName(QStringLiteral("cardRecall"));
    m_pile->setObjectName(QStringLiteral("cardPile"));
    m_pile->setCards(rules::pickPileKeys(), false);
    m_pile->setPickable(true);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(40);
    column->addWidget(m_slots, 0, Qt::AlignHCenter);
    column->addWidget(m_pile, 0, Qt::AlignHCenter);
    connect(m_slots, &CardSlots::clicked, this, &CardRecallView::clickSlot);
    connect(m_pile, &CardRow::picked, this, &CardRecallView::pickCard);
    refresh();
}

int CardRecallView::deckSize() const
{
    return std::clamp(int(m_answers.size()) - deckFirst(), 0, rules::kDeck);
}

int CardRecallView::pageCount() const
{
    return std::max<int>(1, (int(m_answers.size()) + rules::kDeck - 1) / rules::kDeck);
}

int CardRecallView::currentPage() const
{
    return m_deck;
}

void CardRecallView::choosePage(int page)
{
    page = std::clamp(page, 0, pageCount() - 1);
    if (page == m_deck)
        return;
    m_deck = page;
    m_selected = -1;
    refresh();
    Q_EMIT framingChanged();
}

void CardRecallView::refresh()
{
    const QStringList deck = m_answers.mid(deckFirst(), deckSize());
    m_slots->setSlots(deck, 1, m_selected < 0 ? -1 : m_selected - deckFirst());
    QSet<QString> placed;
    for (const QString &key : deck) {
        if (!key.isEmpty())
            placed.insert(key);
    }
    m_pile->setHidden(placed);
}

void CardRecallView::clickSlot(int slotInDeck)
{
    const int slot = deckFirst() + slotInDeck;
    if (slotInDeck < 0 || slotInDeck >= deckSize())
        return;
    if (m_selected < 0) {
        m_selected = slot;
    } else if (slot != m_selected) {
        m_answers.swapItemsAt(slot, m_selected);
        m_selected = -1;
    } else {
        m_answers[slot].clear(); // its card goes back to the pile
        m_selected = -1;
    }
    refresh();
}

void CardRecallView::pickCard(const QString &key)
{
    const QStringList deck = m_answers.mid(deckFirst(), deckSize());
    if (deck.contains(key))
        return; // placed already: not in the pile
    QList<bool> filled;
    for (const QString &slot : deck)
        filled.append(!slot.isEmpty());
    if (!filled.contains(false) && m_selected < 0)
        return;
    int target = m_selected;
    if (target < 0) {
        const std::optional<int> next = rules::nextSlot(filled, m_order);
        if (!next)
            return;
        target = deckFirst() + *next;
    }
    m_answers[target] = key; // a card it held goes back to the pile
    m_selected = -1;
    refresh();
}

// Result

CardResultView::CardResultView(const QStringList &answers,
                               const QStringList &keys,
                               bool rightToLeft,
                               QWidget *parent)
    : PhaseView(parent), m_answers(answers), m_keys(keys), m_slots(new CardSlots(rightToLeft))
{
    setObjectName(QStringLiteral("cardResult"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_slots, 0, Qt::AlignHCenter);
    refresh();
}

int CardResultView::pageCount() const
{
    return std::max<int>(1, (int(m_keys.size()) + rules::kDeck - 1) / rules::kDeck);
}

int CardResultView::currentPage() const
{
    return m_deck;
}

void CardResultView::choosePage(int page)
{
    page = std::clamp(page, 0, pageCount() - 1);
    if (page == m_deck)
        return;
    m_deck = page;
    refresh();
    Q_EMIT framingChanged();
}

void CardResultView::refresh()
{
    const int first = m_deck * rules::kDeck;
    const int size = std::clamp(int(m_keys.size()) - first, 0, rules::kDeck);
    QList<CardSlots::Mark> marks;
    QStringList shown;
    for (int i = first; i < first + size; ++i) {
        const QString answer = m_answers.value(i);
        shown.append(answer);
        marks.append(answer.isEmpty()         ? CardSlots::Mark::None
                     : answer == m_keys.at(i) ? CardSlots::Mark::Right
                                              : CardSlots::Mark::Wrong);
    }
    m_slots->setAlternative(m_keys.mid(first, size));
    m_slots->setSlots(shown, 1, -1, marks);
}

} // namespace lumivo::run

#include "card_views.moc"
