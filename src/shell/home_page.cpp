#include "home_page.h"

#include "language_picker.h"

#include "version.h"

#include "state/views.h"
#include "ui/assets.h"
#include "ui/big_button.h"
#include "ui/focus_grid.h"
#include "ui/metrics.h"
#include "ui/page_frame.h"
#include "ui/picture_view.h"
#include "ui/styled_label.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace lumivo::shell {

namespace {
// Room for the language box's focus ring and 3 px of air between it and the window's edge
// (a 5 px padding let the ring touch the edge).
constexpr int kHeaderPadding = ui::metrics::kKeyboardRingGap + ui::metrics::kKeyboardRingWidth + 3;
constexpr int kLogoHeight = 40;
constexpr int kLogoToMascot = 40;
constexpr int kButtonGap = 12;
constexpr int kMascotMaxHeight = 330;
} // namespace

HomePage::HomePage(app::AppContext &context, QWidget *parent) : app::Page(context, parent)
{

    auto *header = new QWidget;
    auto *headerLayout = new QHBoxLayout(header);
    headerLayout->setContentsMargins(
        kHeaderPadding, kHeaderPadding, kHeaderPadding, kHeaderPadding);
    m_picker = new LanguagePicker(state::GeneralView(context.store.state()).language(), header);
    m_picker->setObjectName(QStringLiteral("languagePicker"));
    m_picker->setAccessibleName(t(QStringLiteral("language")));
    headerLayout->addWidget(m_picker);
    headerLayout->addStretch();
    connect(m_picker, &LanguagePicker::languageChosen, this, [this](const QString &code) {
        m_context.store.dispatch(state::actions::changeLanguage(code));
    });

    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *logo = new ui::PictureView(QStringLiteral("/images/general/logo.png"));
    const QSize logoSize = ui::pictureSize(QStringLiteral("/images/general/logo.png"));
    const int logoWidth
        = logoSize.isEmpty() ? 200 : kLogoHeight * logoSize.width() / logoSize.height();
    logo->setFixedSize(logoWidth, kLogoHeight);
    column->addWidget(logo, 0, Qt::AlignHCenter);
    column->addSpacing(kLogoToMascot);

    auto *mascot = new ui::PictureView(QStringLiteral("/images/splashMonster.png"));
    const QSize mascotSize = ui::pictureSize(QStringLiteral("/images/splashMonster.png"));
    const int mascotHeight = kMascotMaxHeight;
    const int mascotWidth = mascotSize.isEmpty()
                                ? mascotHeight
                                : mascotHeight * mascotSize.width() / mascotSize.height();
    mascot->setFixedSize(mascotWidth, mascotHeight);
    column->addWidget(mascot, 0, Qt::AlignHCenter);

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(kButtonGap);
    buttons->addStretch();
    auto *student = new ui::BigButton(t(QStringLiteral("student")));
    auto *pro = new ui::BigButton(t(QStringLiteral("graduated")));
    student->setObjectName(QStringLiteral("studentButton"));
    pro->setObjectName(QStringLiteral("proButton"));
    buttons->addWidget(student);
    buttons->addWidget(pro);
    buttons->addStretch();
    column->addLayout(buttons);
    new ui::FocusGrid(content);
    connect(student, &ui::BigButton::clicked, this, [this] {
        chooseMode(state::Mode::Student, app::routes::students);
    });
    connect(pro, &ui::BigButton::clicked, this, [this] {
        chooseMode(state::Mode::Graduated, app::routes::proLogin);
    });

    auto *version = new ui::StyledLabel(ui::TextStyle::Caption, QStringLiteral(LUMIVO_VERSION));
    version->setAlignment(Qt::AlignCenter);

    frame()->setHeader(header);
    frame()->setContent(content);
    frame()->setFooter(version);
    // Reading order: the language box at the top left comes before the buttons.
    setTabOrder(m_picker, student);
    setTabOrder(student, pro);
}

void HomePage::chooseMode(state::Mode mode, const app::Route &next)
{
    m_context.store.dispatch(state::actions::changeMode(mode));
    m_context.router.navigate(next);
}

} // namespace lumivo::shell
