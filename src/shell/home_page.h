#pragma once

#include "app/page.h"

#include "state/actions.h"

namespace lumivo::shell {

class LanguagePicker;

// "/": the language picker, the logo, the mascot, "student" and "pro", the version.
class HomePage : public app::Page
{
    Q_OBJECT
public:
    HomePage(app::AppContext &context, QWidget *parent = nullptr);

    LanguagePicker *languagePicker() const { return m_picker; }

private:
    void chooseMode(state::Mode mode, const app::Route &next);

    LanguagePicker *m_picker = nullptr;
};

} // namespace lumivo::shell
