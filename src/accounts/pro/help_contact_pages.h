#pragma once

#include "app/page.h"

#include <QList>

namespace lumivo::ui {
class StyledLabel;
}

namespace lumivo::accounts {

// A question that opens to show its answer.
class HelpEntry : public QWidget
{
    Q_OBJECT
public:
    HelpEntry(const QString &question, const QString &answer, QWidget *parent = nullptr);

    bool isOpen() const { return m_open; }
    void setOpen(bool open);
    QWidget *questionRow() const { return m_questionRow; }
    int answerHeight() const; // with every line, whether open or not

Q_SIGNALS:
    void clicked();

private:
    QWidget *m_questionRow;
    ui::StyledLabel *m_answer;
    class Chevron *m_chevron;
    bool m_open = false;
};

// /graduated/help: questions and answers, at most one open.
class HelpPage : public app::Page
{
    Q_OBJECT
public:
    HelpPage(app::AppContext &context, QWidget *parent);
    QList<HelpEntry *> entries() const { return m_entries; }

private:
    QList<HelpEntry *> m_entries;
};

// /contact: the social page (a link), the support e-mail address and phone number.
class ContactPage : public app::Page
{
    Q_OBJECT
public:
    ContactPage(app::AppContext &context, QWidget *parent);
};

} // namespace lumivo::accounts
