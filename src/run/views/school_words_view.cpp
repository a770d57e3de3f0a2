#include "school_words_view.h"

#include "grid_keys.h"

#include "run/rules/list_moves.h"
#include "ui/scroll_area.h"
#include "ui/text_painter.h"
#include "ui/theme.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QScrollBar>

namespace lumivo::run {

namespace {
constexpr int kNumberWidth = 100;
constexpr int kBoxWidth = 540;
constexpr int kBoxHeight = 110;
constexpr int kBoxGap = 16;
constexpr int kNumberPx = 48; // 3 rem
constexpr int kOverviewWords = 100;
constexpr int kOverviewPerColumn = 10;
constexpr int kOverviewColumn = 160;
constexpr int kOverviewNumber = 26;
constexpr int kOverviewCellWidth = 130;
constexpr int kOverviewCellHeight = 24;
constexpr int kOverviewRow = 30;
constexpr int kOverviewMaxWidth = 720;
// Whole columns only: a column cut at the edge reads as a word cut off.
constexpr int kOverviewShown = kOverviewMaxWidth / kOverviewColumn * kOverviewColumn;
constexpr int kScrollMs = 250;
} // namespace

// The first 100 words in columns of 10, the current group's white on grey.
class WordOverview : public QWidget
{
public:
    explicit WordOverview(const QStringList &words) : m_words(words.mid(0, kOverviewWords))
    {
        setObjectName(QStringLiteral("wordOverview"));
        const int columns
            = std::max<int>(1, (m_words.size() + kOverviewPerColumn - 1) / kOverviewPerColumn);
        setFixedSize(columns * kOverviewColumn, kOverviewPerColumn * kOverviewRow);
    }
    void setGroup(int start, int size)
    {
        m_start = start;
        m_size = size;
        update();
    }
    // The left edge of the column holding a word.
    int columnLeft(int index) const { return (index / kOverviewPerColumn) * kOverviewColumn; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const ui::Palette &palette = ui::Theme::instance().palette;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        ui::TextOptions right;
        right.alignment = Qt::AlignRight | Qt::AlignVCenter;
        ui::TextOptions centred;
        centred.alignment = Qt::AlignCenter;
        centred.elide = true;
        for (int i = 0; i < m_words.size(); ++i) {
            const int x = columnLeft(i);
            const int y = (i % kOverviewPerColumn) * kOverviewRow;
            const bool current = i >= m_start && i < m_start + m_size;
            ui::paintText(painter,
                          QRectF(x, y, kOverviewNumber - 4, kOverviewRow),
                          ui::TextStyle::Caption,
                          QString::number(i + 1) + QLatin1Char('.'),
                          palette.grey700,
                          right);
            const QRectF cell(x + kOverviewNumber,
                              y + (kOverviewRow - kOverviewCellHeight) / 2.0,
                              kOverviewCellWidth,
                              kOverviewCellHeight);
            QPainterPath path;
            path.addRoundedRect(cell, 4, 4);
            painter.fillPath(path, current ? palette.grey600 : palette.white);
            ui::paintText(painter,
                          cell.adjusted(4, 0, -4, 0),
                          current ? ui::TextStyle::Subtitle2 : ui::TextStyle::Caption,
                          m_words.at(i),
                          current ? palette.white : palette.text,
                          centred);
        }
    }

private:
    QStringList m_words;
    int m_start = 0;
    int m_size = 0;
};

namespace {

// The current group: each word's number and the word in a large white box.
class GroupBoxes : public QWidget
{
public:
    GroupBoxes(const SchoolWordsView &view, int groupSize)
        : m_view(view), m_groupSize(std::max(1, groupSize))
    {
        setFixedSize(kNumberWidth + 16 + kBoxWidth,
                     m_groupSize * kBoxHeight + (m_groupSize - 1) * kBoxGap);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const ui::Palette &palette = ui::Theme::instance().palette;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QStringList words = m_view.groupWords();
        QFont number = ui::Theme::font(ui::TextStyle::H1);
        number.setPixelSize(kNumberPx);
        number.setBold(true);
        ui::TextOptions centred;
        centred.alignment = Qt::AlignCenter;
        centred.elide = true;
        for (int i = 0; i < words.size(); ++i) {
            const int y = i * (kBoxHeight + kBoxGap);
            painter.setFont(number);
            painter.setPen(palette.primaryMain);
            painter.drawText(QRect(0, y, kNumberWidth, kBoxHeight),
                             Qt::AlignRight | Qt::AlignVCenter,
                             QString::number(m_view.highlightStart() + i + 1) + QLatin1Char('.'));
            const QRectF box(kNumberWidth + 16, y, kBoxWidth, kBoxHeight);
            QPainterPath path;
            path.addRoundedRect(box, 12, 12);
            painter.fillPath(path, palette.white);
            ui::paintText(painter,
                          box.adjusted(16, 0, -16, 0),
                          ui::TextStyle::H2,
                          words.at(i),
                          palette.text,
                          centred);
        }
    }

private:
    const SchoolWordsView &m_view;
    int m_groupSize;
};

} // namespace

SchoolWordsView::SchoolWordsView(const RunEnv &env,
                                 const QStringList &words,
                                 int groupSize,
                                 double metronomeSeconds,
                                 QWidget *parent)
    : MemoView(env, metronomeSeconds, groupSize > 0, parent)
    , m_words(words)
    , m_groupSize(std::max(1, groupSize))
    , m_group(new GroupBoxes(*this, std::max(1, groupSize)))
    , m_overview(new WordOverview(words))
    , m_overviewArea(new QScrollArea)
{
    setObjectName(QStringLiteral("schoolWords"));
    m_overviewArea->setObjectName(QStringLiteral("overviewArea"));
    m_overviewArea->setWidget(m_overview);
    m_overviewArea->setFrameShape(QFrame::NoFrame);
    m_overviewArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_overviewArea->setMaximumWidth(kOverviewShown);
    m_overviewArea->setFixedHeight(m_overview->height() + 12);
    m_overviewArea->horizontalScrollBar()->setStyleSheet(ui::thinScrollBarStyle(Qt::Horizontal));
    m_overviewArea->setStyleSheet(QStringLiteral(
        "QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(40);
    row->addWidget(m_group, 0, Qt::AlignTop);
    row->addWidget(m_overviewArea, 0, Qt::AlignTop);
    m_overview->setGroup(0, m_groupSize);
}

QStringList SchoolWordsView::groupWords() const
{
    return m_words.mid(m_start, m_groupSize);
}

void SchoolWordsView::moveTo(int start)
{
    if (start == m_start || start < 0 || start >= m_words.size())
        return;
    m_start = start;
    m_group->update();
    m_overview->setGroup(start, m_groupSize);
    highlightMoved(start);
    Q_EMIT framingChanged();
    // The overview's column of the group (of its last word when past the first 100), nearest
    // edge, smoothly.
    const int word
        = std::min<int>(start, std::min<int>(int(m_words.size()) - 1, kOverviewWords - 1));
    const int left = m_overview->columnLeft(word);
    QScrollBar *bar = m_overviewArea->horizontalScrollBar();
    const int viewport = m_overviewArea->viewport()->width();
    int target = bar->value();
    if (left < target)
        target = left;
    else if (left + kOverviewColumn > target + viewport)
        target = left + kOverviewColumn - viewport;
    target = std::clamp(target, bar->minimum(), bar->maximum());
    if (target == bar->value())
        return;
    auto *glide = new QPropertyAnimation(bar, "value", bar);
    glide->setDuration(kScrollMs);
    glide->setEndValue(target);
    glide->start(QAbstractAnimation::DeleteWhenStopped);
}

bool SchoolWordsView::takeKey(QKeyEvent *event)
{
    const std::optional<rules::GridKey> key = gridKeyOf(event);
    if (!key)
        return false;
    switch (*key) {
    case rules::GridKey::Space:
        moveTo(0);
        break;
    case rules::GridKey::Down:
    case rules::GridKey::Right:
        moveTo(rules::listNextGroup(m_groupSize, m_start, int(m_words.size())).start);
        break;
    case rules::GridKey::Up:
    case rules::GridKey::Left:
        moveTo(m_start - m_groupSize);
        break;
    }
    return true;
}

bool SchoolWordsView::nextGroupByBeat()
{
    const rules::GroupMove move = rules::listNextGroup(m_groupSize, m_start, int(m_words.size()));
    moveTo(move.start);
    return move.stopMetronome;
}

std::optional<rules::ArrowButtons> SchoolWordsView::arrows() const
{
    return rules::schoolArrows(m_start, m_groupSize, int(m_words.size()));
}

void SchoolWordsView::arrowClicked(SchoolFrame::Arrow which)
{
    switch (which) {
    case SchoolFrame::Arrow::BackToStart:
        moveTo(0);
        break;
    case SchoolFrame::Arrow::Previous:
        moveTo(m_start - m_groupSize);
        break;
    case SchoolFrame::Arrow::Next:
        if (m_start + m_groupSize < m_words.size())
            moveTo(m_start + m_groupSize);
        break;
    }
}

} // namespace lumivo::run
