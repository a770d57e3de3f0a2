#include "scoring_panel.h"

#include "ui/app_dialog.h"
#include "ui/pill_button.h"
#include "ui/scroll_area.h"
#include "ui/styled_label.h"
#include "ui/translator.h"

#include <QHBoxLayout>

#include <QVBoxLayout>
#include <algorithm>

namespace lumivo::run {

namespace {
constexpr int kDialogWidth = 560;
constexpr int kLinesHeight = 360;
constexpr int kGap = 12;
constexpr int kDialogPadding = 64; // the surface's sides and the scroll bar
} // namespace

ScoringPanel::ScoringPanel(const ui::Translator &translator,
                           const QList<rules::ExplanationLine> &lines,
                           QWidget *parent)
    : QWidget(parent)
    , m_button(new ui::PillButton(translator.t(QStringLiteral("result.howScored")),
                                  ui::PillButton::Variant::Outlined))
    , m_dialog(new ui::AppDialog(this))
{
    setObjectName(QStringLiteral("scoringPanel"));
    m_button->setObjectName(QStringLiteral("howScored"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_button);

    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setSpacing(kGap);
    column->addWidget(
        new ui::StyledLabel(ui::TextStyle::H4, translator.t(QStringLiteral("result.howScored"))));
    auto *list = new QWidget;
    auto *listColumn = new QVBoxLayout(list);
    listColumn->setContentsMargins(0, 0, 0, 0);
    for (const rules::ExplanationLine &line : lines) {
        const QString text = translator.t(line.key, line.args);
        m_shown.append(text);
        auto *label = new ui::StyledLabel(ui::TextStyle::Body2, text);
        label->setWordWrap(true);
        listColumn->addWidget(label);
    }
    listColumn->addStretch();
    auto *scroll = new ui::ScrollArea;
    scroll->setContent(list);
    // Wrapped lines at the dialog's width; a long run's rows scroll.
    const int wrapped = listColumn->hasHeightForWidth()
                            ? listColumn->heightForWidth(kDialogWidth - kDialogPadding)
                            : list->sizeHint().height();
    scroll->setFixedHeight(std::min(kLinesHeight, wrapped + kGap));
    column->addWidget(scroll);
    auto *close = new ui::PillButton(translator.t(QStringLiteral("close")));
    close->setObjectName(QStringLiteral("closeScoring"));
    column->addWidget(close, 0, Qt::AlignHCenter);
    m_dialog->setDialogWidth(kDialogWidth);
    m_dialog->setContent(content);
    setAccessibleDescription(m_shown.join(QLatin1Char('\n')));

    connect(m_button, &ui::PillButton::clicked, m_dialog, &ui::AppDialog::open);
    connect(close, &ui::PillButton::clicked, m_dialog, &ui::AppDialog::close);
}

} // namespace lumivo::run
