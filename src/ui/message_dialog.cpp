#include "message_dialog.h"

#include "big_button.h"
#include "icons.h"
#include "key_dispatcher.h"
#include "metrics.h"
#include "raised_panel.h"
#include "styled_label.h"
#include "theme.h"
#include "translator.h"

#include <QKeyEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace lumivo::ui {

using namespace metrics;

namespace {

class MessageIcon : public QWidget
{
public:
    explicit MessageIcon(const MessageDialog *dialog) : m_dialog(dialog)
    {
        const int side = kIconSize * kMessageIconScale;
        setFixedSize(side, side);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const Palette &palette = Theme::instance().palette;
        QPainter painter(this);
        const bool success = m_dialog->type() == MessageDialog::Success;
        paintIcon(painter,
                  success ? IconKind::CircleCheck : IconKind::CircleExclamation,
                  rect(),
                  success ? palette.successMain : palette.errorMain);
    }

private:
    const MessageDialog *m_dialog;
};

} // namespace

MessageDialog::MessageDialog(const Translator &translator, QWidget *anchor)
    : AppDialog(anchor)
    , m_translator(translator)
    , m_icon(new MessageIcon(this))
    , m_title(new StyledLabel(TextStyle::H3))
    , m_descLabel(new StyledLabel(TextStyle::Body1))
    , m_close(new BigButton)
{
    auto *panel = new RaisedPanel;
    panel->setRadius(kDialogRadius);
    auto *column = panel->column();
    column->addWidget(m_icon, 0, Qt::AlignHCenter);
    column->addSpacing(kMessageTitleGap);
    m_title->setAlignment(Qt::AlignCenter);
    column->addWidget(m_title);
    column->addSpacing(kMessageDescGap);
    m_descLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_descLabel->setWordWrap(true);
    column->addWidget(m_descLabel);
    column->addSpacing(kMessageButtonGap);
    column->addWidget(m_close, 0, Qt::AlignHCenter);
    setContent(panel);

    connect(m_close, &BigButton::clicked, this, &MessageDialog::requestClose);
    connect(&translator, &Translator::languageChanged, this, &MessageDialog::retranslate);
    KeyDispatcher::instance().add(this, KeyDispatcher::Message, [this](QKeyEvent *event) {
        if (!isOpen() || (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter))
            return false;
        if (!event->isAutoRepeat())
            requestClose();
        return true;
    });
    retranslate();
}

void MessageDialog::setMessage(Type type, const QString &desc)
{
    const bool typeChanged = m_type != type;
    m_type = type;
    m_desc = desc;
    m_descLabel->setText(desc);
    setAccessibleDescription(desc);
    if (typeChanged) {
        m_icon->update();
        retranslate();
    }
}

void MessageDialog::setCloseHandler(std::function<void()> handler)
{
    m_closeHandler = std::move(handler);
}

void MessageDialog::requestClose()
{
    if (m_closeHandler)
        m_closeHandler();
    Q_EMIT closeRequested();
}

void MessageDialog::retranslate()
{
    m_title->setText(
        m_translator.t(m_type == Success ? QStringLiteral("success") : QStringLiteral("failed")));
    m_close->setText(m_translator.t(QStringLiteral("close")));
    setAccessibleName(m_title->text());
}

} // namespace lumivo::ui
