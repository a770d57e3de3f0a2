#pragma once

#include "app_dialog.h"

namespace lumivo::ui {

class PillButton;
class StyledLabel;
class Translator;

// A question: the title (h3, upper case), the text and two pill buttons, "Yes" (contained)
// and "No" (outlined). The owner closes the dialog in answer to the signals. It opens with
// the focus on "Yes", so Enter (and keypad Enter) answer yes; Escape answers no.
class ConfirmDialog : public AppDialog
{
    Q_OBJECT
public:
    ConfirmDialog(const Translator &translator, QWidget *anchor);

    void setTitle(const QString &title);
    void setText(const QString &text);
    PillButton *yesButton() const { return m_yes; }
    PillButton *noButton() const { return m_no; }

    void escape() override { Q_EMIT cancelled(); }

Q_SIGNALS:
    void confirmed();
    void cancelled();

private:
    void retranslate();

    const Translator &m_translator;
    StyledLabel *m_title;
    StyledLabel *m_text;
    PillButton *m_yes;
    PillButton *m_no;
};

} // namespace lumivo::ui
