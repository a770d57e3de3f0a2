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

private:
    void chooseMode(const QString &mode, const QString &path);

    AppContext &m_context;
    LanguagePicker *m_picker = nullptr;
};

} // namespace lumivo::shell
