#include "pro_parts.h"

#include "pro_logic.h"

#include "ui/assets.h"
#include "ui/link_label.h"
#include "ui/picture_view.h"
#include "ui/styled_label.h"
#include "ui/theme.h"
#include "ui/translator.h"

#include <QHBoxLayout>
#include <QLabel>

namespace lumivo::accounts {

namespace {
constexpr int kLogoHeight = 28;
constexpr int kFooterGap = 4;
} // namespace

QWidget *makeLogo()
{
    const QString path = QStringLiteral("/images/general/logo.png");
    auto *logo = new ui::PictureView(path);
    const QSize size = ui::pictureSize(path);
    logo->setFixedSize(
        size.isEmpty() ? kLogoHeight * 5 : kLogoHeight * size.width() / size.height(), kLogoHeight);
    return logo;
}

QWidget *makeFooterLine(const QString &text, QWidget *link)
{
    auto *line = new QWidget;
    auto *row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(kFooterGap);
    row->addStretch();
    row->addWidget(new ui::StyledLabel(ui::TextStyle::Body1, text));
    row->addWidget(link);
    row->addStretch();
    return line;
}

QLabel *makeRichLine(const QString &richText)
{
    auto *label = new QLabel(richText);
    label->setTextFormat(Qt::RichText);
    label->setFont(ui::Theme::font(ui::TextStyle::Body1));
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, ui::Theme::instance().palette.text);
    label->setPalette(palette);
    return label;
}

void fitRichLine(QLabel *label, int width)
{
    label->setFixedWidth(width);
    label->setFixedHeight(label->heightForWidth(width));
}

QString sentCodeText(const ui::Translator &translator, const QString &email)
{
    const QString wrapper = QStringLiteral("<span style=\"color:%1\">%2</span>")
                                .arg(ui::linkColour().name(), QStringLiteral("%1"));
    return markupToRichText(
        translator.t(QStringLiteral("forgotConfirm.text"), {{QStringLiteral("email"), email}}),
        {{QStringLiteral("email"), wrapper}});
}

} // namespace lumivo::accounts
