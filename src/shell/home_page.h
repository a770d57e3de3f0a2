#pragma once

#include "app_context.h"

#include <QWidget>

namespace lumivo::shell {

class LanguagePicker;

// "/": the language picker, the logo, the mascot, "student" and "pro", the version.
class HomePage : public QWidget
{
    Q_OBJECT
public:
    HomePage(AppContext &context, QWidget *parent = nullptr);

    LanguagePicker *languagePicker() const { return m_picker; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void chooseMode(const QString &mode, const QString &path);

    AppContext &m_context;
    QWidget *m_frame = nullptr;
    LanguagePicker *m_picker = nullptr;
};

} // namespace lumivo::shell
