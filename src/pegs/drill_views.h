#pragma once

#include "drill_rules.h"

#include <QWidget>

#include <optional>

class QLineEdit;
class QVariantAnimation;

namespace lumivo::ui {
class Translator;
}

namespace lumivo::pegs {

// The drill's progress: an orange fill over a white track, moving over 0.3 s.
class DrillProgressBar : public QWidget
{
    Q_OBJECT
public:
    explicit DrillProgressBar(QWidget *parent = nullptr);
    void setFraction(qreal fraction);
    qreal fraction() const { return m_target; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void describeProgress();

    qreal m_target = 0;
    qreal m_shown = 0;
    QVariantAnimation *m_move;
};

// A multiple-choice question: what it shows on top, the four options in a 2 × 2 box under
// it; once answered, the right option (and a chosen wrong one) marked.
class ChoiceQuestionView : public QWidget
{
    Q_OBJECT
public:
    explicit ChoiceQuestionView(const NailQuestion &question, QWidget *parent = nullptr);
    // Marks the answer: the option chosen (none when given up).
    void showAnswer(std::optional<int> chosen);

Q_SIGNALS:
    void chosen(int option);

private:
    QList<class OptionCell *> m_cells;
    NailQuestion m_question;
};

// A "write" question: the number (or the card) on top, the answer field, the letter tiles
// and "Skip".
class WriteQuestionView : public QWidget
{
    Q_OBJECT
public:
    WriteQuestionView(const NailQuestion &question,
                      const ui::Translator &translator,
                      QWidget *parent = nullptr);
    QLineEdit *field() const { return m_field; }
    void showAnswer(bool right);

Q_SIGNALS:
    void typed(const QString &text);
    void submitted();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLineEdit *m_field;
    bool m_answered = false;
};

} // namespace lumivo::pegs
