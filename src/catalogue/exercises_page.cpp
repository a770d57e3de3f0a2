#include "exercises_page.h"

#include "centred_flow_layout.h"
#include "round_avatar.h"

#include "state/views.h"
#include "ui/exercise_tile.h"
#include "ui/page_frame.h"
#include "ui/page_header.h"
#include "ui/scroll_area.h"
#include "ui/styled_label.h"
#include "ui/theme.h"

#include <QDate>
#include <QHBoxLayout>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QVBoxLayout>

namespace lumivo::catalogue {

namespace {
constexpr int kAvatarSize = 70;
constexpr int kTileGap = 24;
} // namespace

QString localDateToday()
{
    return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
}

ExercisesPage::ExercisesPage(shell::AppContext &context, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
{
    state::Store &store = context.store;
    const QString mode = state::GeneralView(store.state()).mode();
    const state::UserView user(store.state());

    // The chosen student's latest record (avatar, names, peg progress) becomes the principal.
    if (mode == QLatin1String("student")) {
        for (const QJsonObject &student : state::studentList(store.state())) {
            if (state::UserView(student).id() == user.id() && student != user.record()) {
                store.dispatch(QStringLiteral("change/user"), student);
                break;
            }
        }
    }
    if (state::UserView(store.state()).loggedIn() && context.checkAccessToken)
        context.checkAccessToken();

    const ui::Translator &tr = context.translator;
    m_model = buildExercisesPage(store.state(), localDateToday(),
                                 [&tr](const QString &key) { return tr.t(key); });

    auto *frame = new ui::PageFrame(this);
    auto *header = new ui::PageHeader;
    if (m_model.showBackButton) {
        header->setBackAction([this] {
            m_context.store.dispatch(QStringLiteral("user/logout"));
            m_context.router.navigate(QStringLiteral("/students"));
        });
    }
    header->setMiddle(buildHeaderMiddle());

    auto *grid = new QWidget;
    auto *flow = new CentredFlowLayout(grid, kTileGap, kTileGap);
    for (const ExerciseTileModel &tileModel : m_model.tiles) {
        auto *tile = new ui::ExerciseTile(tileModel.picture, tileModel.name);
        tile->setObjectName(tileModel.id);
        tile->setSchool(m_model.schoolPrincipal);
        tile->setPracticeMinutes(tileModel.minutesToday);
        connect(tile, &ui::ExerciseTile::clicked, this, [this, tileModel] { openTile(tileModel); });
        flow->addWidget(tile);
    }
    auto *scroll = new ui::ScrollArea;
    scroll->setContent(grid);

    frame->setHeader(header);
    frame->setContent(scroll);
}

QWidget *ExercisesPage::buildHeaderMiddle()
{
    const auto &palette = ui::Theme::instance().palette;
    auto *middle = new QWidget;
    auto *column = new QVBoxLayout(middle);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);

    auto *avatar = new RoundAvatar(m_model.avatar, kAvatarSize);
    avatar->setObjectName(QStringLiteral("avatar"));
    connect(avatar, &RoundAvatar::clicked, this, [this] {
        m_context.router.navigate(QStringLiteral("/profile"));
    });
    if (m_model.avatar.kind == AvatarModel::Address) {
        // The account's own picture comes from its address; the initial shows until then.
        auto *network = new QNetworkAccessManager(this);
        QNetworkReply *reply = network->get(QNetworkRequest(QUrl(m_model.avatar.picture)));
        connect(reply, &QNetworkReply::finished, avatar, [reply, avatar] {
            QPixmap picture;
            if (reply->error() == QNetworkReply::NoError)
                picture.loadFromData(reply->readAll());
            avatar->setRemotePicture(picture);
            reply->deleteLater();
        });
    }
    column->addWidget(avatar, 0, Qt::AlignHCenter);

    auto *greeting = new QWidget;
    auto *row = new QHBoxLayout(greeting);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    auto *welcome = new ui::StyledLabel(ui::TextStyle::Subtitle1,
                                        m_context.translator.t(QStringLiteral("exercise.welcome")));
    auto *name = new ui::StyledLabel(ui::TextStyle::Subtitle1, m_model.fullName);
    name->setColour(palette.secondaryMain);
    name->setObjectName(QStringLiteral("fullName"));
    row->addWidget(welcome);
    row->addWidget(name);
    column->addWidget(greeting, 0, Qt::AlignHCenter);
    return middle;
}

void ExercisesPage::openTile(const ExerciseTileModel &tile)
{
    // Targets are relative to /exercises, where this page lives.
    m_context.router.navigate(QStringLiteral("/exercises/") + tile.target, tile.routeState);
}

} // namespace lumivo::catalogue
