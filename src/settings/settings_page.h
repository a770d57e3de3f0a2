#pragma once

#include "settings_context.h"
#include "settings_form.h"

#include "app/page.h"

#include <QList>

#include <functional>

namespace lumivo::generation {
class ProblemGenerator;
struct GenerationOutcome;
} // namespace lumivo::generation

namespace lumivo::ui {
class BigButton;
class KeyHelpOverlay;
class SettingsPanel;
} // namespace lumivo::ui

namespace lumivo::settings {

// /exercises/main/<key>/settings: the settings of the run about to start, in the form of
// the exercise and the context the page was opened in; every change goes to the store at
// once. "Start" generates the problem and opens the run with it.
class SettingsPage : public app::Page
{
    Q_OBJECT
public:
    SettingsPage(app::AppContext &context,
                 const QString &exerciseKey,
                 const QJsonObject &routeState,
                 QWidget *parent = nullptr);

    void pageShown() override;

    const PageRequest &request() const { return m_request; }
    QString title() const;
    ui::BigButton *startButton() const { return m_start; }
    ui::KeyHelpOverlay *keyHelp() const { return m_keyHelp; }
    generation::ProblemGenerator *generator() const { return m_generator; }

    // Starts the run: does nothing while a problem is being generated.
    void start();

private:
    // The header's right side: the key help, with a way to the exercise's formats when it
    // has no ladder to reach them by.
    QWidget *withFormatsButton(QWidget *keys);

    struct BoundRow
    {
        FormRow row;
        QWidget *control = nullptr;
        // Shows the record's value (a field being edited keeps its own text).
        std::function<void(const FormRow &, const QJsonObject &)> show;
    };

    QJsonObject storedRecord() const;
    void buildForm();
    QWidget *makeMenu(const FormRow &row, BoundRow &bound);
    QWidget *makeDecimalField(const FormRow &row, BoundRow &bound);
    QWidget *makeCountField(const FormRow &row, BoundRow &bound);
    void refresh();
    void change(const QString &field, const QJsonValue &value);
    void correctForSchool(bool opening);
    void finishGeneration(const generation::GenerationOutcome &outcome);

    PageRequest m_request;
    ui::SettingsPanel *m_panel = nullptr;
    ui::BigButton *m_start = nullptr;
    ui::KeyHelpOverlay *m_keyHelp = nullptr;
    generation::ProblemGenerator *m_generator = nullptr;
    QList<BoundRow> m_rows;
    bool m_correcting = false;
};

} // namespace lumivo::settings
