#include "drill_views.h"

#include "ui/accessibility.h"
#include "ui/assets.h"
#include "ui/link_label.h"
#include "ui/metrics.h"
#include "ui/picture_view.h"
#include "ui/styled_label.h"
#include "ui/text_painter.h"
#include "ui/theme.h"
#include "ui/translator.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace lumivo::pegs {

namespace {

constexpr int kBarHeight = 10;
constexpr int kBarRadius = 5;
constexpr int kBarMs = 300;
constexpr int kShownArea = 150;
constexpr int kOptionsTop = 40;
constexpr int kOptionsSide = 60;
constexpr int kBoxRadius = 16;
constexpr int kCellPadV = 16;
constexpr int kCellPadH = 20;
constexpr int kCircle = 25;
constexpr int kOptionPicture = 75;
constexpr qreal kMarkOpacity = 0.3;
constexpr int kFieldHeight = 64;
constexpr int kTile = 45;
constexpr int kTileMargin = 4;
constexpr int kCardBox = 200;

QFont pixelFont(int px, int weight)
{
    QFont font = ui::Theme::font(ui::TextStyle::Body1);
    font.setPixelSize(px);
    font.setWeight(QFont::Weight(weight));
    return font;
}

// The shown field of a question: a picture 150 px high, or the text large.
QWidget *shownField(const NailQuestion &question, int textPx)
{
    if (showsPicture(question.kind)) {
        auto *picture = new ui::PictureView(question.question);
        const QSize natural = ui::pictureSize(question.question);
        const int width = natural.isEmpty()
                              ? kShownArea
                              : qRound(natural.width() * qreal(kShownArea) / natural.height());
        picture->setFixedSize(width, kShownArea);
        picture->setBoxSize(QSize(width, kShownArea));
        return picture;
    }
    auto *label = new QLabel(question.question);
    label->setObjectName(QStringLiteral("shownText"));
    label->setFont(pixelFont(textPx, 800));
    label->setAlignment(Qt::AlignCenter);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, ui::Theme::instance().palette.primaryDark);
    label->setPalette(palette);
    label->setMinimumHeight(kShownArea);
    return label;
}

// The answer field's look: its border and ground change once it is answered.
QString fieldStyle(const QColor &border, const QColor &ground)
{
    return QStringLiteral("QLineEdit { border: 2px solid %1; border-radius: 12px; background: %2; "
                          "padding: 0 20px; color: %3; }")
        .arg(border.name(), ground.name(), ui::Theme::instance().palette.primaryDark.name());
}

} // namespace

DrillProgressBar::DrillProgressBar(QWidget *parent)
    : QWidget(parent), m_move(new QVariantAnimation(this))
{
    setObjectName(QStringLiteral("drillProgress"));
    setFixedHeight(kBarHeight);
    describeProgress();
    m_move->setDuration(kBarMs);
    connect(m_move, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_shown = value.toReal();
        update();
    });
}

void DrillProgressBar::describeProgress()
{
    const int percent = qRound(m_target * 100);
    ui::setAccessibleProgress(this, QStringLiteral("%1%").arg(percent), percent, 100);
}

void DrillProgressBar::setFraction(qreal fraction)
{
    fraction = std::clamp(fraction, 0.0, 1.0);
    if (qFuzzyCompare(fraction + 1, m_target + 1))
        return;
    m_target = fraction;
    describeProgress();
    m_move->stop();
    m_move->setStartValue(m_shown);
    m_move->setEndValue(fraction);
    m_move->start();
}

void DrillProgressBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath track;
    track.addRoundedRect(QRectF(rect()), kBarRadius, kBarRadius);
    painter.fillPath(track, Qt::white);
    painter.setClipPath(track);
    painter.fillRect(QRectF(0, 0, width() * m_shown, height()),
                     ui::Theme::instance().palette.secondaryMain);
}

// One option of a multiple-choice question.
class OptionCell : public QWidget
{
public:
    enum class Mark { None, Right, Wrong };

    OptionCell(int index, const QString &value, bool picture)
        : m_index(index), m_value(value), m_picture(picture)
    {
        setObjectName(QStringLiteral("option%1").arg(index + 1));
        setCursor(Qt::PointingHandCursor);
        setMinimumHeight(2 * kCellPadV + (picture ? kOptionPicture : kCircle));
    }
    void setMark(Mark mark)
    {
        m_mark = mark;
        update();
    }
    std::function<void(int)> onClick;

protected:
    void paintEvent(QPaintEvent *) override
    {
        const ui::Palette &palette = ui::Theme::instance().palette;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QColor textColour = palette.primaryDark;
        QColor circle = palette.blue50;
        if (m_mark != Mark::None) {
            const bool right = m_mark == Mark::Right;
            painter.fillRect(rect(),
                             ui::metrics::withAlpha(
                                 right ? palette.successLight : palette.errorLight, kMarkOpacity));
            textColour = right ? palette.successDark : palette.errorDark;
            circle = right ? palette.successMain : palette.errorMain;
        }
        const QRectF circleBox(kCellPadH, (height() - kCircle) / 2.0, kCircle, kCircle);
        painter.setPen(Qt::NoPen);
        painter.setBrush(circle);
        painter.drawEllipse(circleBox);
        painter.setFont(pixelFont(13, 700));
        painter.setPen(m_picture && m_mark == Mark::None ? palette.blue200 : textColour);
        painter.drawText(circleBox, Qt::AlignCenter, optionLabel(m_index, m_picture));
        const QRectF content(circleBox.right() + 12,
                             kCellPadV,
                             width() - circleBox.right() - 12 - kCellPadH,
                             height() - 2 * kCellPadV);
        if (m_picture) {
            ui::paintPicture(painter,
                             m_value,
                             QRectF(content.left(),
                                    (height() - kOptionPicture) / 2.0,
                                    content.width(),
                                    kOptionPicture));
        } else {
            painter.setFont(pixelFont(15, 700));
            painter.setPen(textColour);
            painter.drawText(content, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, m_value);
        }
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())
            && onClick)
            onClick(m_index);
    }

private:
    int m_index;
    QString m_value;
    bool m_picture;
    Mark m_mark = Mark::None;
};

namespace {

// The 2 × 2 box of options: grey lines between and around, outer corners rounded.
class OptionBox : public QWidget
{
protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QColor line = ui::Theme::instance().palette.grey200;
        painter.setPen(QPen(line, 1));
        painter.drawRoundedRect(
            QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kBoxRadius, kBoxRadius);
        painter.drawLine(QPointF(width() / 2.0, 0), QPointF(width() / 2.0, height()));
        painter.drawLine(QPointF(0, height() / 2.0), QPointF(width(), height() / 2.0));
    }
};

} // namespace

ChoiceQuestionView::ChoiceQuestionView(const NailQuestion &question, QWidget *parent)
    : QWidget(parent), m_question(question)
{
    setObjectName(QStringLiteral("choiceQuestion"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(kOptionsTop);
    column->addWidget(shownField(question, 60), 0, Qt::AlignHCenter);
    auto *box = new OptionBox;
    auto *grid = new QGridLayout(box);
    grid->setContentsMargins(1, 1, 1, 1);
    grid->setSpacing(1);
    const bool pictures = answersArePictures(question.kind);
    for (int i = 0; i < question.answers.size(); ++i) {
        auto *cell = new OptionCell(i, question.answers.at(i), pictures);
        cell->onClick = [this](int option) {
            Q_EMIT chosen(option);
        };
        grid->addWidget(cell, i / 2, i % 2);
        m_cells.append(cell);
    }
    auto *row = new QHBoxLayout;
    row->setContentsMargins(kOptionsSide, 0, kOptionsSide, 0);
    row->addWidget(box);
    column->addLayout(row);
    column->addStretch(1);
}

void ChoiceQuestionView::showAnswer(std::optional<int> chosen)
{
    for (int i = 0; i < m_cells.size(); ++i) {
        if (m_question.answers.at(i) == m_question.correctAnswer)
            m_cells.at(i)->setMark(OptionCell::Mark::Right);
        else if (chosen == i)
            m_cells.at(i)->setMark(OptionCell::Mark::Wrong);
    }
}

WriteQuestionView::WriteQuestionView(const NailQuestion &question,
                                     const ui::Translator &translator,
                                     QWidget *parent)
    : QWidget(parent), m_field(new QLineEdit)
{
    setObjectName(QStringLiteral("writeQuestion"));
    const ui::Palette &palette = ui::Theme::instance().palette;
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(kOptionsSide, 0, kOptionsSide, 0);
    column->setSpacing(20);
    if (question.question.startsWith(QLatin1Char('/'))) { // the card
        auto *card = new ui::PictureView(question.question);
        card->setFixedSize(kCardBox, kCardBox);
        card->setBoxSize(QSize(kCardBox, kCardBox));
        column->addWidget(card, 0, Qt::AlignHCenter);
    } else {
        column->addWidget(shownField(question, 100), 0, Qt::AlignHCenter);
    }
    column->addSpacing(kOptionsTop - 20);

    m_field->setObjectName(QStringLiteral("writeField"));
    m_field->setFixedHeight(kFieldHeight);
    m_field->setFont(pixelFont(25, 600));
    m_field->setInputMethodHints(Qt::ImhNoAutoUppercase | Qt::ImhNoPredictiveText
                                 | Qt::ImhSensitiveData);
    m_field->setStyleSheet(fieldStyle(palette.blue100, palette.blue50));
    m_field->installEventFilter(this);
    connect(m_field, &QLineEdit::textEdited, this, &WriteQuestionView::typed);
    connect(m_field, &QLineEdit::returnPressed, this, &WriteQuestionView::submitted);
    column->addWidget(m_field);

    auto *tiles = new QWidget;
    auto *flow = new QHBoxLayout(tiles);
    flow->setContentsMargins(0, 0, 0, 0);
    flow->setSpacing(2 * kTileMargin);
    flow->addStretch(1);
    for (const QString &letter : question.answers) {
        auto *tile = new QLabel(letter.toLower());
        tile->setObjectName(QStringLiteral("letterTile"));
        tile->setFixedSize(kTile, kTile);
        tile->setAlignment(Qt::AlignCenter);
        tile->setFont(pixelFont(20, 700));
        tile->setCursor(Qt::PointingHandCursor);
        tile->setStyleSheet(QStringLiteral("QLabel { border: 2px solid %1; border-radius: 8px; "
                                           "background: white; color: %2; }")
                                .arg(palette.grey200.name(), palette.primaryDark.name()));
        tile->installEventFilter(this);
        flow->addWidget(tile);
    }
    flow->addStretch(1);
    column->addWidget(tiles);

    auto *skip
        = new ui::LinkLabel(ui::TextStyle::Body1, translator.t(QStringLiteral("pegSystem.skip")));
    skip->setObjectName(QStringLiteral("skipLink"));
    skip->setColour(palette.blue100);
    connect(skip, &ui::LinkLabel::clicked, this, &WriteQuestionView::submitted);
    column->addWidget(skip, 0, Qt::AlignHCenter);
    column->addStretch(1);
}

bool WriteQuestionView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_field && event->type() == QEvent::FocusOut && !m_answered) {
        // The field takes the focus back whenever it loses it.
        QMetaObject::invokeMethod(m_field, qOverload<>(&QWidget::setFocus), Qt::QueuedConnection);
    }
    if (event->type() == QEvent::MouseButtonRelease && !m_answered) {
        if (auto *tile = qobject_cast<QLabel *>(watched)) {
            m_field->setText(m_field->text() + tile->text());
            Q_EMIT typed(m_field->text());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void WriteQuestionView::showAnswer(bool right)
{
    m_answered = true;
    const ui::Palette &palette = ui::Theme::instance().palette;
    m_field->setReadOnly(true);
    m_field->setStyleSheet(right ? fieldStyle(palette.successMain, palette.successLight)
                                 : fieldStyle(palette.errorMain, palette.errorLight));
}

} // namespace lumivo::pegs
