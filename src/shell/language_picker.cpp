#include "language_picker.h"

#include "ui/accessibility.h"
#include "ui/assets.h"
#include "ui/focusable.h"
#include "ui/icons.h"
#include "ui/picture_view.h"
#include "ui/theme.h"
#include "ui/translator.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace lumivo::shell {

using ui::Theme;

namespace {

constexpr int kRingRadius = 8;
constexpr int kFlagBorder = 2;
constexpr int kFlagRadius = 6;
constexpr int kChevronSize = 14;
constexpr int kGap = 8;

const ui::LanguageInfo *infoFor(const QString &code)
{
    for (const ui::LanguageInfo &info : ui::languages()) {
        if (info.code == code)
            return &info;
    }
    return nullptr;
}

int flagHeight(const QString &flagAsset)
{
    const QSize flag = ui::pictureSize(flagAsset);
    if (flag.isEmpty())
        return 16;
    return qRound(qreal(LanguagePicker::kFlagWidth) * flag.height() / flag.width());
}

} // namespace

int languagePickerWidth()
{
    // The longest name with its flag, the gaps and the chevron; never narrower than the box.
    const QFontMetrics metrics(Theme::font(ui::TextStyle::Subtitle1));
    int widest = 0;
    for (const ui::LanguageInfo &info : ui::languages())
        widest = std::max(widest, metrics.horizontalAdvance(info.name));
    const int needed = 2 * LanguagePicker::kPadding + LanguagePicker::kFlagWidth + 2 * kFlagBorder
                       + kGap + widest + kGap + kChevronSize;
    return std::max(LanguagePicker::kWidth, needed);
}

int languageRowHeight()
{
    const int text = Theme::lineHeightPx(ui::TextStyle::Subtitle1);
    return qMax(text, 20 + 2 * kFlagBorder) + 2 * LanguagePicker::kPadding;
}

void paintLanguageRow(QPainter &painter, const QRect &row, const QString &code, bool chevron)
{
    const ui::LanguageInfo *info = infoFor(code);
    if (!info)
        return;
    const auto &palette = Theme::instance().palette;
    const QRect inner = row.adjusted(LanguagePicker::kPadding,
                                     LanguagePicker::kPadding,
                                     -LanguagePicker::kPadding,
                                     -LanguagePicker::kPadding);

    // Flag, clipped, in a white 2 px frame with 6 px corners.
    const int flagH = flagHeight(info->flagAsset);
    const QRectF frame(inner.left(),
                       inner.center().y() - (flagH + 2 * kFlagBorder) / 2.0,
                       LanguagePicker::kFlagWidth + 2 * kFlagBorder,
                       flagH + 2 * kFlagBorder);
    QPainterPath framePath;
    framePath.addRoundedRect(frame, kFlagRadius, kFlagRadius);
    painter.fillPath(framePath, palette.white);
    QPainterPath flagPath;
    const QRectF flagBox = frame.adjusted(kFlagBorder, kFlagBorder, -kFlagBorder, -kFlagBorder);
    flagPath.addRoundedRect(flagBox, kFlagRadius - kFlagBorder, kFlagRadius - kFlagBorder);
    painter.save();
    painter.setClipPath(flagPath);
    ui::paintPicture(painter, info->flagAsset, flagBox);
    painter.restore();

    // Name in grey 400, subtitle1.
    QRect textRect(int(frame.right()) + kGap, inner.top(), 0, inner.height());
    textRect.setRight(inner.right() - (chevron ? kChevronSize + kGap / 2 : 0));
    painter.setFont(Theme::font(ui::TextStyle::Subtitle1));
    painter.setPen(palette.grey400);
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter, info->name);

    if (chevron) {
        const QRectF chevronBox(inner.right() - kChevronSize,
                                inner.center().y() - kChevronSize / 2.0,
                                kChevronSize,
                                kChevronSize);
        ui::paintIcon(painter, ui::IconKind::ChevronDown, chevronBox, palette.grey400);
    }
}

// The open list under the box: every language in picker order.
class LanguageList : public QWidget
{
public:
    LanguageList(LanguagePicker *picker, QWidget *parent) : QWidget(parent), m_picker(picker)
    {
        setAttribute(Qt::WA_TranslucentBackground);
        setCursor(Qt::PointingHandCursor);
        setMouseTracking(true);
        setFocusPolicy(Qt::StrongFocus);
        resize(languagePickerWidth(), languageRowHeight() * int(ui::languages().size()));
        ui::setAccessibleRole(this, QAccessible::List);
        setAccessibleName(picker->accessibleName());
        for (int i = 0; i < ui::languages().size(); ++i) {
            if (ui::languages().at(i).code == picker->currentCode())
                m_current = i;
        }
        ui::setAccessibleValue(this, ui::languages().at(m_current).name);
    }

    // Up and Down walk the languages, Enter or Space choose, Escape closes.
    void keyPressEvent(QKeyEvent *event) override
    {
        const int count = int(ui::languages().size());
        switch (event->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
            highlight(std::clamp(m_current + (event->key() == Qt::Key_Up ? -1 : 1), 0, count - 1));
            return;
        case Qt::Key_Home:
        case Qt::Key_End:
            highlight(event->key() == Qt::Key_Home ? 0 : count - 1);
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            m_picker->chooseFromList(ui::languages().at(m_current).code);
            return;
        case Qt::Key_Escape:
            m_picker->closeList();
            return;
        default:
            event->accept();
        }
    }

    // Tab (which no key handler sees) or a click elsewhere takes the focus: the list closes.
    void focusOutEvent(QFocusEvent *event) override
    {
        QWidget::focusOutEvent(event);
        if (event->reason() != Qt::PopupFocusReason)
            m_picker->closeList();
    }

    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // Same colour as the box; square top, round bottom corners.
        QPainterPath shape;
        const QRectF r = rect();
        const qreal radius = qMin<qreal>(LanguagePicker::kRadius, r.height() / 2);
        shape.moveTo(r.topLeft());
        shape.lineTo(r.topRight());
        shape.lineTo(r.right(), r.bottom() - radius);
        shape.arcTo(
            r.right() - 2 * radius, r.bottom() - 2 * radius, 2 * radius, 2 * radius, 0, -90);
        shape.lineTo(r.left() + radius, r.bottom());
        shape.arcTo(r.left(), r.bottom() - 2 * radius, 2 * radius, 2 * radius, 270, -90);
        shape.closeSubpath();
        QColor fill = Theme::instance().palette.white;
        fill.setAlphaF(0.5);
        painter.fillPath(shape, fill);
        int y = 0;
        for (const ui::LanguageInfo &info : ui::languages()) {
            const QRect row(0, y, width(), languageRowHeight());
            if (row.contains(m_hover))
                painter.fillRect(row, Theme::instance().palette.hoverTint);
            paintLanguageRow(painter, row, info.code, false);
            if (hasFocus() && &info == &ui::languages().at(m_current))
                ui::paintFocusRing(painter, QRectF(row).adjusted(5, 5, -5, -5), kRingRadius);
            y += languageRowHeight();
        }
    }

    void mouseMoveEvent(QMouseEvent *event) override
    {
        m_hover = event->position().toPoint();
        update();
    }

    void leaveEvent(QEvent *) override
    {
        m_hover = QPoint(-1, -1);
        update();
    }

    void mousePressEvent(QMouseEvent *event) override
    {
        const int index = int(event->position().y()) / languageRowHeight();
        if (index >= 0 && index < ui::languages().size())
            m_picker->chooseFromList(ui::languages().at(index).code);
    }

private:
    // The language the keys are on, painted and told to a screen reader as the list's value.
    void highlight(int index)
    {
        m_current = index;
        ui::setAccessibleValue(this, ui::languages().at(index).name);
        update();
    }

    LanguagePicker *m_picker;
    QPoint m_hover{-1, -1};
    int m_current = 0;
};

LanguagePicker::LanguagePicker(const QString &currentCode, QWidget *parent)
    : QWidget(parent), m_code(currentCode)
{
    setFixedSize(languagePickerWidth(), languageRowHeight());
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_TranslucentBackground);
    ui::setAccessibleRole(this, QAccessible::ComboBox);
    ui::makeFocusable(this, kRadius, [this] {
        if (m_list)
            closeList();
        else
            openList();
    });
    if (const ui::LanguageInfo *info = infoFor(currentCode))
        ui::setAccessibleValue(this, info->name);
}

LanguagePicker::~LanguagePicker()
{
    delete m_list;
}

QWidget *LanguagePicker::list() const
{
    return m_list;
}

void LanguagePicker::chooseFromList(const QString &code)
{
    closeList();
    Q_EMIT languageChosen(code);
}

void LanguagePicker::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF r = rect();
    const qreal radius = qMin<qreal>(kRadius, r.height() / 2);
    QPainterPath shape;
    if (m_list) {
        // Open: round top corners, square bottom ones, flowing into the list.
        shape.moveTo(r.left(), r.bottom());
        shape.lineTo(r.left(), r.top() + radius);
        shape.arcTo(r.left(), r.top(), 2 * radius, 2 * radius, 180, -90);
        shape.lineTo(r.right() - radius, r.top());
        shape.arcTo(r.right() - 2 * radius, r.top(), 2 * radius, 2 * radius, 90, -90);
        shape.lineTo(r.right(), r.bottom());
        shape.closeSubpath();
    } else {
        shape.addRoundedRect(r, radius, radius);
    }
    QColor fill = Theme::instance().palette.white;
    fill.setAlphaF(0.5);
    painter.fillPath(shape, fill);
    paintLanguageRow(painter, rect(), m_code, true);
}

void LanguagePicker::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    if (m_list)
        closeList();
    else
        openList();
}

void LanguagePicker::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    if (m_list)
        m_list->move(
            m_list->parentWidget()->mapFrom(window(), mapTo(window(), QPoint(0, height()))));
}

void LanguagePicker::openList()
{
    QWidget *host = window();
    m_list = new LanguageList(this, host);
    m_list->move(mapTo(host, QPoint(0, height())));
    m_list->show();
    m_list->raise();
    // Opened by keyboard, the list takes the keys; by a click it follows the pointer.
    if (hasFocus())
        m_list->setFocus(Qt::OtherFocusReason);
    update();
}

void LanguagePicker::closeList()
{
    // Hiding the list moves the focus, and its focus-out closes the list again: let go of it
    // before hiding it.
    if (QWidget *list = m_list.data()) {
        m_list = nullptr;
        const bool hadFocus = list->hasFocus();
        list->hide();
        list->deleteLater();
        if (hadFocus)
            setFocus(Qt::OtherFocusReason);
    }
    update();
}

} // namespace lumivo::shell
