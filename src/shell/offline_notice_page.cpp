#include "offline_notice_page.h"

#include "ui/page_frame.h"
#include "ui/page_header.h"
#include "ui/styled_label.h"

namespace lumivo::shell {

OfflineNoticePage::OfflineNoticePage(AppContext &context, QWidget *parent)
    : QWidget(parent)
{
    auto *frame = new ui::PageFrame(this);
    auto *header = new ui::PageHeader;
    Router &router = context.router;
    header->setBackAction([&router] { router.back(); });
    auto *notice = new ui::StyledLabel(ui::TextStyle::Body1,
                                       context.translator.t(QStringLiteral("error.checkInternet")));
    notice->setAlignment(Qt::AlignCenter);
    notice->setObjectName(QStringLiteral("offlineNotice"));
    frame->setHeader(header);
    frame->setContent(notice);
}

} // namespace lumivo::shell
