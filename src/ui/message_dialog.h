#pragma once

#include "app_dialog.h"

#include <functional>

namespace lumivo::ui {

class BigButton;
class StyledLabel;
class Translator;

// The application message: an icon at twice its size (an exclamation mark in a circle for
// an error, a check mark for a success), the title "Failed!" or "Success", the description
// and a "Close" button. Close, and Enter while the dialog is open, run the close handler
// when one is set and always emit closeRequested; whoever owns the open flag closes it.
// Escape closes it too: a keyboard user needs a way out that is not a key of the page.
// Enter is taken before any other key handler of the window and seen by no other.
class MessageDialog : public AppDialog
{
    Q_OBJECT
public:
    enum Type { Error, Success };

    MessageDialog(const Translator &translator, QWidget *anchor);

    void setMessage(Type type, const QString &desc);
    Type type() const { return m_type; }
    QString desc() const { return m_desc; }
    void setCloseHandler(std::function<void()> handler);

    // Runs what Close does (also Escape).
    void requestClose();
    void escape() override { requestClose(); }

Q_SIGNALS:
    void closeRequested();

private:
    void retranslate();

    const Translator &m_translator;
    Type m_type = Error;
    QString m_desc;
    std::function<void()> m_closeHandler;
    QWidget *m_icon;
    StyledLabel *m_title;
    StyledLabel *m_descLabel;
    BigButton *m_close;
};

} // namespace lumivo::ui
