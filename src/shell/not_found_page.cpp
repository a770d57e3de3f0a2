#include "not_found_page.h"

#include "notice.h"

namespace lumivo::shell {

NotFoundPage::NotFoundPage(app::AppContext &context, QWidget *parent)
    : app::Page(context, parent)
{
    makeHeader({}, [&router = context.router] {
        if (router.canGoBack())
            router.back();
        else
            router.navigate(app::routes::home);
    });
    setContent(makeNotice(t(QStringLiteral("error.pageNotFound")), QStringLiteral("notFoundNotice")));
}

} // namespace lumivo::shell
