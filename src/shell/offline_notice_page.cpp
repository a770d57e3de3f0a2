#include "offline_notice_page.h"

#include "notice.h"

namespace lumivo::shell {

OfflineNoticePage::OfflineNoticePage(app::AppContext &context, QWidget *parent)
    : app::Page(context, parent)
{
    makeHeader({}, [&router = context.router] { router.back(); });
    setContent(makeNotice(t(QStringLiteral("error.checkInternet")), QStringLiteral("offlineNotice")));
}

} // namespace lumivo::shell
