#include "peg_card.h"

#include "ui/assets.h"
#include "ui/picture_view.h"
#include "ui/styled_label.h"
#include "ui/theme.h"
#include "ui/tip_bubble.h"
#include "ui/translator.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace lumivo::pegs {

namespace {

constexpr int kMinWidth = 600;
constexpr int kMinHeight = 300;
constexpr int kPadV = 40;
constexpr int kPadH = 20;
constexpr int kGap = 20;
constexpr int kPicture = 150;
constexpr int kLargePicture = 250;
constexpr int kSmallShape = 75;
constexpr int kShapeGap = 16;
constexpr int kAbstractMinWidth = 439;
constexpr int kAbstractMinHeight = 250;

ui::PictureView *picture(const QString &path, int height, QSize box = {})
{
    const QSize natural = ui::pictureSize(path);
    if (box.isEmpty()) {
        const int width = natural.isEmpty()
                              ? height
                              : qRound(natural.width() * qreal(height) / natural.height());
        box = QSize(width, height);
    }
    auto *view = new ui::PictureView(path);
    view->setBoxSize(box);
    view->setFixedSize(box);
    return view;
}

ui::StyledLabel *text(const QString &value, ui::TextStyle style, bool wrap = false)
{
    auto *label = new ui::StyledLabel(style, value);
    label->setColour(ui::Theme::instance().palette.primaryDark);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(wrap);
    return label;
}

bool isNumberTable(const QString &key)
{
    return key == kNailNumbers || key == kNailNumbersEn || key == kNailNumbersSchool
           || key == kNailNumbersName || key == kNailNumbersVerb;
}

// A half: its title, then its content centred under it.
QWidget *half(const QString &title, const QList<QWidget *> &content)
{
    auto *side = new QWidget;
    auto *column = new QVBoxLayout(side);
    column->setContentsMargins(kPadH, kPadV, kPadH, kPadV);
    column->setSpacing(kGap);
    column->addWidget(text(title, ui::TextStyle::H4), 0, Qt::AlignHCenter);
    column->addStretch(1);
    for (QWidget *widget : content)
        column->addWidget(widget, 0, Qt::AlignHCenter);
    column->addStretch(1);
    return side;
}

} // namespace

QString numberShown(const QString &number)
{
    bool ok = false;
    const int value = number.toInt(&ok);
    return ok ? QString::number(value) : number;
}

PegCard::PegCard(const QString &tableKey,
                 const NailWord &word,
                 const ui::Translator &translator,
                 QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("pegCard"));
    setMinimumSize(kMinWidth, kMinHeight);
    const bool english = translator.language() == QLatin1String("en-us");
    QWidget *left = nullptr;
    QWidget *right = nullptr;
    if (isNumberTable(tableKey)) {
        auto *number = text(numberShown(word.number), ui::TextStyle::H1);
        const bool tall = tableKey == kNailNumbersName || tableKey == kNailNumbersVerb;
        QList<QWidget *> shown{picture(word.nailImage, tall ? kLargePicture : kPicture)};
        if (!english)
            shown.append(text(word.word, ui::TextStyle::H2, true));
        // The word and why it fits, while the pointer rests on the picture or the word.
        for (QWidget *widget : shown)
            ui::attachTip(widget, word.word, word.explanation);
        left = half(translator.t(QStringLiteral("pegSystem.number")), {number});
        right = half(translator.t(QStringLiteral("pegSystem.word")), shown);
    } else if (tableKey == kNailCards) {
        left = half(QStringLiteral("Хөзөр"), {picture(word.image, kPicture)});
        right = half(QStringLiteral("Үг"),
                     {picture(word.nailImage, kPicture), text(word.word, ui::TextStyle::H2, true)});
    } else if (tableKey == kNailBinaryNumbersNoun) {
        left = half(QStringLiteral("Тоо"), {text(word.number, ui::TextStyle::H2)});
        right = half(QStringLiteral("Үг"),
                     {picture(word.nailImage, kPicture), text(word.word, ui::TextStyle::H2, true)});
    } else if (tableKey == kNailAbstractImages) {
        QList<QWidget *> shapes;
        if (!word.images.isEmpty())
            shapes.append(picture(word.images.first(), kPicture, QSize(kPicture, kPicture)));
        if (word.images.size() > 1) {
            auto *row = new QWidget;
            auto *line = new QHBoxLayout(row);
            line->setContentsMargins(0, 0, 0, 0);
            line->setSpacing(kShapeGap);
            for (const QString &shape : word.images.mid(1))
                line->addWidget(picture(shape, kSmallShape, QSize(kSmallShape, kSmallShape)));
            shapes.append(row);
        }
        left = half(QStringLiteral("Зураг"), shapes);
        left->setMinimumSize(kAbstractMinWidth, kAbstractMinHeight);
        right = half(QStringLiteral("Дүрс"),
                     {picture(word.nailImage, kPicture), text(word.word, ui::TextStyle::H2, true)});
        right->setMinimumWidth(kAbstractMinWidth);
    } else { // the binary names and verbs
        left = half(QStringLiteral("Тоо"), {text(word.number, ui::TextStyle::H2)});
        right = half(QStringLiteral("Үг"), {text(word.word, ui::TextStyle::H2, true)});
    }
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(1); // the dividing line is painted in this gap
    row->addWidget(left, 1);
    row->addWidget(right, 1);
}

void PegCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const int middle = width() / 2;
    painter.fillRect(QRect(middle, 0, 1, height()), ui::Theme::instance().palette.grey200);
}

} // namespace lumivo::pegs
