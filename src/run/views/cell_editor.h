#pragma once

#include <QLineEdit>

#include <functional>

namespace lumivo::run {

// The one editor of a recall view's text cells. The view paints every cell itself and lays
// this editor over the selected one, so a page of a hundred cells has one editor, and what
// is typed (input methods, dead keys, paste) shows at once. The keys that move the selection
// reach the view before the editor (the run page sees keys first); the rest edit here.
class CellEditor : public QLineEdit
{
    Q_OBJECT
public:
    // `accept` decides whether a change is taken (a date cell takes digits only); a refused
    // change leaves the cell as it was.
    using Accept = std::function<bool(const QString &)>;

    explicit CellEditor(QWidget *host, Accept accept = {});

    // Moves over `cell` (in the host's coordinates) showing `text`, and takes the focus.
    void place(const QRect &cell, const QString &text);
    // The look of the cell it stands on: its ground and, for a focused cell, its border.
    void setColours(const QColor &ground, const QColor &border, const QColor &ink);

Q_SIGNALS:
    // The cell's text after a change the user made and the cell took.
    void edited(const QString &text);

private:
    void changed(const QString &text);

    Accept m_accept;
    QString m_taken;
};

} // namespace lumivo::run
