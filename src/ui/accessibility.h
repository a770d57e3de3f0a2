#pragma once

#include <QAccessible>
#include <QString>

class QWidget;

namespace lumivo::ui {

// How the painted controls describe themselves to assistive technology (screen readers over
// AT-SPI on Linux, UI Automation on Windows). One interface serves every painted control: it
// reads the control's own text (a button's or link's label), its role, its current value (a
// select box's option) and its state (disabled, busy, closed) from the widget as it is now,
// so a change of language or value is read out as shown. Names given with
// QWidget::setAccessibleName (an icon button's action, a card's student) come first.

// Registers the interface with Qt's accessibility (once; later calls do nothing).
void installAccessibleControls();

// The role of a painted control defined outside this folder (a card, a row, a rung). The
// controls of this folder have theirs already; any other widget given a role here is
// described by the same interface.
void setAccessibleRole(QWidget *control, QAccessible::Role role);

// A control shown but closed (a locked rung or part): announced as unavailable, with `why`
// ("Closed") as its description. An empty `why` opens it again.
void setAccessibleClosed(QWidget *control, const QString &why);
bool isAccessibleClosed(const QWidget *control);

// A value read with the control's name: a practice bar's "Practised 12 of 30 minutes today",
// a progress bar's share. A progress bar also gives its numbers (`current` of `maximum`).
void setAccessibleValue(QWidget *control, const QString &text);
// Tells a screen reader that the control's value changed (a select box's choice, or the
// option highlighted in its open list), so that it reads the new one.
void announceValue(QWidget *control);
void setAccessibleProgress(QWidget *control, const QString &text, double current, double maximum);

} // namespace lumivo::ui
