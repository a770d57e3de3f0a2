#include "notice.h"

#include "ui/styled_label.h"

namespace lumivo::shell {

QWidget *makeNotice(const QString &text, const QString &objectName)
{
    auto *notice = new ui::StyledLabel(ui::TextStyle::Body1, text);
    notice->setAlignment(Qt::AlignCenter);
    notice->setObjectName(objectName);
    return notice;
}

} // namespace lumivo::shell
