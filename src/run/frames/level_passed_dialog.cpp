#include "level_passed_dialog.h"

#include "ui/big_button.h"
#include "ui/picture_view.h"
#include "ui/styled_label.h"
#include "ui/theme.h"

#include <QPainter>
#include <QVBoxLayout>

namespace lumivo::run {

namespace {

constexpr int kPadding = 20;
constexpr int kGap = 12;
constexpr int kLevels = 9;
constexpr QSize kBadgeSize(400, 300);
constexpr int kLevelPictureSide = 70;
constexpr int kLevelPictureTop = 15;
const QString kBadge = QStringLiteral("/images/badge.png");
const QString kHeading = QStringLiteral("БАЯР ХҮРГЭЕ");
const QString kClose = QStringLiteral("Хаах");

// The badge with the level's picture set in it, near its top.
class Badge : public QWidget
{
public:
    explicit Badge(const QString &levelPicture) : m_levelPicture(levelPicture)
    {
        setObjectName(QStringLiteral("badge"));
        setFixedSize(kBadgeSize);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        ui::paintPicture(painter, kBadge, rect());
        const QRectF level((width() - kLevelPictureSide) / 2.0,
                           kLevelPictureTop,
                           kLevelPictureSide,
                           kLevelPictureSide);
        ui::paintPicture(painter, m_levelPicture, level);
    }

private:
    QString m_levelPicture;
};

ui::StyledLabel *primaryLine(ui::TextStyle style, const QString &text, const char *name)
{
    auto *label = new ui::StyledLabel(style, text);
    label->setObjectName(QLatin1String(name));
    label->setColour(ui::Theme::instance().palette.primaryMain);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setWordWrap(true);
    return label;
}

} // namespace

LevelPassedDialog::LevelPassedDialog(const QString &levelName, int levelIndex, QWidget *anchor)
    : AppDialog(anchor)
    , m_levelPicture(QStringLiteral("/images/general/level%1.png")
                         .arg(std::clamp(levelIndex, 0, kLevels - 1) + 1))
    , m_close(new ui::BigButton(kClose))
{
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
    column->setSpacing(kGap);
    column->addWidget(primaryLine(ui::TextStyle::H3, kHeading, "heading"));
    const QString line = QStringLiteral("Та \"") + levelName + QStringLiteral("\"-ийг давлаа");
    column->addWidget(primaryLine(ui::TextStyle::Subtitle1, line, "passedLine"));
    column->addWidget(new Badge(m_levelPicture), 0, Qt::AlignHCenter);
    m_close->setObjectName(QStringLiteral("closeButton"));
    column->addWidget(m_close, 0, Qt::AlignHCenter);
    setContent(content);
    setDialogWidth(kBadgeSize.width() + 2 * kPadding);
    connect(m_close, &ui::BigButton::clicked, this, &AppDialog::close);
}

} // namespace lumivo::run
