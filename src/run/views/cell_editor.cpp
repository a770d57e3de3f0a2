#include "cell_editor.h"

#include "cell_colours.h"

#include "run/rules/text_answers.h"
#include "ui/fitted_page_frame.h"
#include "ui/theme.h"

namespace lumivo::run {

CellEditor::CellEditor(QWidget *host, Accept accept) : QLineEdit(host), m_accept(std::move(accept))
{
    setObjectName(QStringLiteral("cellEditor"));
    setMaxLength(rules::kMaxAnswerLength);
    setFont(ui::Theme::font(ui::TextStyle::Body1));
    setFrame(false);
    setAlignment(Qt::AlignCenter);
    const CellColours selected = selectedCellColours();
    setColours(selected.fill, selected.border, selected.ink);
    connect(this, &QLineEdit::textEdited, this, &CellEditor::changed);
    hide();
}

void CellEditor::setColours(const QColor &ground, const QColor &border, const QColor &ink)
{
    setStyleSheet(QStringLiteral("QLineEdit { background: %1; border: 1px solid %2; "
                                 "border-radius: 4px; color: %3; padding: 0 2px; }")
                      .arg(ground.name(), border.name(), ink.name()));
}

void CellEditor::place(const QRect &cell, const QString &text)
{
    setGeometry(cell);
    m_taken = text.left(rules::kMaxAnswerLength);
    setText(m_taken);
    show();
    raise();
    ui::takeFocus(this);
}

void CellEditor::changed(const QString &text)
{
    if (m_accept && !m_accept(text)) {
        const int cursor = std::max(0, cursorPosition() - int(text.size() - m_taken.size()));
        setText(m_taken);
        setCursorPosition(std::min(cursor, int(m_taken.size())));
        return;
    }
    m_taken = text;
    Q_EMIT edited(text);
}

} // namespace lumivo::run
