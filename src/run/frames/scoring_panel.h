#pragma once

#include "run/rules/score_explanation.h"

#include <QList>
#include <QWidget>

namespace lumivo::ui {
class AppDialog;
class PillButton;
class Translator;
} // namespace lumivo::ui

namespace lumivo::run {

// "How this was scored" under a result: a button that opens a dialog with the rule and the
// numbers of this run, one line each, in the interface language. Every result view that can
// explain its score shows this one panel.
class ScoringPanel : public QWidget
{
    Q_OBJECT
public:
    ScoringPanel(const ui::Translator &translator,
                 const QList<rules::ExplanationLine> &lines,
                 QWidget *parent = nullptr);

    ui::PillButton *button() const { return m_button; }
    ui::AppDialog *dialog() const { return m_dialog; }
    // The lines as shown, for tests and the accessible description.
    QStringList shownLines() const { return m_shown; }

private:
    ui::PillButton *m_button;
    ui::AppDialog *m_dialog;
    QStringList m_shown;
};

} // namespace lumivo::run
