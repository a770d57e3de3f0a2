#include "help_contact_pages.h"

#include "contact_settings.h"

#include "ui/accessibility.h"
#include "ui/focusable.h"
#include "ui/icons.h"
#include "ui/page_frame.h"
#include "ui/raised_panel.h"
#include "ui/styled_label.h"
#include "ui/theme.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <functional>

namespace lumivo::accounts {

namespace {
constexpr int kColumnWidth = 400;
constexpr int kRowPadV = 12;
constexpr int kChevronSize = 16;
constexpr int kIconColumn = 25;
constexpr int kContactIcon = 21; // the large icon size, a third above the normal 16 px
constexpr int kEntryGap = 20;

// The help entries: question and answer keys.
const QList<QPair<QString, QString>> &helpEntries()
{
    static const QList<QPair<QString, QString>> entries{
        {QStringLiteral("help.help2"), QStringLiteral("help.help2Answer")},
    };
    return entries;
}

// Runs an action on a click anywhere in the widget.
class Clickable final : public QWidget
{
public:
    explicit Clickable(std::function<void()> action) : m_action(std::move(action))
    {
        setCursor(Qt::PointingHandCursor);
        ui::setAccessibleRole(this, QAccessible::Button);
        ui::makeFocusable(this, kRingRadius, [this] { m_action(); });
    }
    static constexpr int kRingRadius = 8;

protected:
    void mousePressEvent(QMouseEvent *event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            m_action();
    }

private:
    std::function<void()> m_action;
};

// A contact icon, grey, in its 25 px column.
class ContactIcon final : public QWidget
{
public:
    explicit ContactIcon(ui::IconKind icon) : m_icon(icon)
    {
        setFixedSize(kIconColumn, kIconColumn);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        ui::paintIcon(painter,
                     m_icon,
                     QRectF(0, (height() - kContactIcon) / 2.0, kContactIcon, kContactIcon),
                     ui::Theme::instance().palette.grey600);
    }

private:
    ui::IconKind m_icon;
};

} // namespace

class Chevron final : public QWidget
{
public:
    Chevron()
    {
        setFixedSize(kChevronSize, kChevronSize);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    void setUp(bool up)
    {
        if (up != m_up) {
            m_up = up;
            update();
        }
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        ui::paintIcon(painter,
                      m_up ? ui::IconKind::ChevronUp : ui::IconKind::ChevronDown,
                      rect(),
                      ui::Theme::instance().palette.grey700);
    }

private:
    bool m_up = false;
};

HelpEntry::HelpEntry(const QString &question, const QString &answer, QWidget *parent)
    : QWidget(parent)
    , m_answer(new ui::StyledLabel(ui::TextStyle::Body1, answer))
    , m_chevron(new Chevron)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_questionRow = new Clickable([this] { Q_EMIT clicked(); });
    m_questionRow->setObjectName(QStringLiteral("question"));
    auto *row = new QHBoxLayout(m_questionRow);
    row->setContentsMargins(0, kRowPadV, 0, kRowPadV);
    auto *questionLabel = new ui::StyledLabel(ui::TextStyle::Subtitle1, question);
    questionLabel->setWordWrap(true);
    questionLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(questionLabel, 1);
    row->addWidget(m_chevron, 0, Qt::AlignVCenter);
    column->addWidget(m_questionRow);
    m_answer->setWordWrap(true);
    m_answer->setObjectName(QStringLiteral("answer"));
    m_answer->setContentsMargins(0, 0, 0, kRowPadV);
    m_answer->hide();
    // Wrapped at the column's width, with all its lines (the layouts above it do not ask
    // a wrapped text for its height at a width).
    m_answer->setFixedHeight(m_answer->heightForWidth(kColumnWidth));
    column->addWidget(m_answer);
}

int HelpEntry::answerHeight() const
{
    return m_answer->minimumHeight();
}

void HelpEntry::setOpen(bool open)
{
    m_open = open;
    m_answer->setVisible(open);
    m_chevron->setUp(open);
}

HelpPage::HelpPage(app::AppContext &context, QWidget *parent) : app::Page(context, parent)
{
    makeHeader(QStringLiteral("help.help"), app::routes::profile);
    ui::RaisedPanel *panel = makePanel();
    QVBoxLayout *panelColumn = panel->column();
    auto *list = new QWidget;
    list->setFixedWidth(kColumnWidth);
    auto *column = new QVBoxLayout(list);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    for (const auto &[questionKey, answerKey] : helpEntries()) {
        auto *entry = new HelpEntry(t(questionKey), t(answerKey));
        entry->setObjectName(questionKey);
        connect(entry, &HelpEntry::clicked, this, [this, entry] {
            // Opening one closes the other; a click on the open one closes it.
            const bool open = !entry->isOpen();
            for (HelpEntry *other : std::as_const(m_entries))
                other->setOpen(false);
            entry->setOpen(open);
        });
        column->addWidget(entry);
        m_entries.append(entry);
    }
    panelColumn->addWidget(list);
    // Centred with room below for the longest answer: an opened entry grows the card
    // downwards, and its top stays where it was instead of jumping by half an answer.
    int longestAnswer = 0;
    for (const HelpEntry *entry : std::as_const(m_entries))
        longestAnswer = std::max(longestAnswer, entry->answerHeight());
    auto *room = new QWidget;
    auto *roomColumn = new QVBoxLayout(room);
    roomColumn->setContentsMargins(0, 0, 0, 0);
    roomColumn->addWidget(panel, 0, Qt::AlignTop | Qt::AlignHCenter);
    roomColumn->addStretch(1);
    room->setFixedHeight(panel->sizeHint().height() + longestAnswer);
    setCentredContent(room);
}

ContactPage::ContactPage(app::AppContext &context, QWidget *parent) : app::Page(context, parent)
{
    makeHeader(QStringLiteral("contact.contact"), app::routes::profile);
    const ContactSettings &settings = contactSettings();
    ui::RaisedPanel *panel = makePanel();
    QVBoxLayout *panelColumn = panel->column();
    auto *list = new QWidget;
    list->setFixedWidth(kColumnWidth);
    auto *column = new QVBoxLayout(list);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(kEntryGap);

    struct Entry
    {
        ui::IconKind icon;
        QString titleKey;
        QString text;
        QString name;
        std::function<void()> action;
    };
    app::HostServices &host = context.host;
    const QString socialPage = settings.socialPage;
    const QList<Entry> entries{
        {ui::IconKind::Facebook,
         QStringLiteral("contact.facebook"),
         QStringLiteral("Facebook хуудас"),
         QStringLiteral("facebook"),
         [&host, socialPage] {
             host.openExternalLink(socialPage);
         }},
        {ui::IconKind::Envelope,
         QStringLiteral("contact.email"),
         settings.supportEmail,
         QStringLiteral("email"),
         {}},
        {ui::IconKind::Phone,
         QStringLiteral("contact.phoneNumber"),
         settings.supportPhone,
         QStringLiteral("phone"),
         {}},
    };
    for (const Entry &entry : entries) {
        QWidget *box = entry.action ? new Clickable(entry.action) : new QWidget;
        box->setObjectName(entry.name);
        auto *grid = new QGridLayout(box);
        grid->setContentsMargins(0, 0, 0, 0);
        grid->setHorizontalSpacing(0);
        grid->setVerticalSpacing(0);
        grid->setColumnMinimumWidth(0, kIconColumn);
        grid->addWidget(new ContactIcon(entry.icon), 0, 0, Qt::AlignLeft | Qt::AlignVCenter);
        auto *title = new ui::StyledLabel(ui::TextStyle::Subtitle1, t(entry.titleKey));
        auto *text = new ui::StyledLabel(ui::TextStyle::Body1, entry.text);
        text->setObjectName(entry.name + QStringLiteral("Text"));
        for (ui::StyledLabel *label : {title, text})
            label->setAttribute(Qt::WA_TransparentForMouseEvents);
        grid->addWidget(title, 0, 1);
        grid->addWidget(text, 1, 1);
        grid->setColumnStretch(1, 1);
        column->addWidget(box);
    }
    panelColumn->addWidget(list);
    setCentredContent(panel);
}

} // namespace lumivo::accounts
