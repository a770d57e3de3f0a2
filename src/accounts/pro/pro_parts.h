#pragma once

#include <QString>

class QLabel;
class QWidget;

namespace lumivo::ui {
class Translator;
}

namespace lumivo::accounts {

// The logo of the sign-in and registration panels, 28 px high.
QWidget *makeLogo();
// "Not registered?" followed by its link, centred.
QWidget *makeFooterLine(const QString &text, QWidget *link);

// A rich-text line of the account pages (body1, wrapped, not selectable); its links are
// reported by linkActivated.
QLabel *makeRichLine(const QString &richText);
// Gives a rich-text line a fixed width and the height its wrapped text needs at that width
// (a wrapped label in a fixed-width panel is otherwise cut to its one-line height).
void fitRichLine(QLabel *label, int width);
// forgotConfirm.text with the address in the link colour.
QString sentCodeText(const ui::Translator &translator, const QString &email);

} // namespace lumivo::accounts
