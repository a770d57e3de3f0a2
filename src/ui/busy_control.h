#pragma once

namespace lumivo::ui {

// A control that shows a running action itself (a spinner in place of its label) and
// ignores activation meanwhile. Whatever runs an action shows it on one of these, never by
// hiding the control.
class BusyControl
{
public:
    virtual ~BusyControl() = default;
    virtual bool isBusy() const = 0;
    virtual void setBusy(bool busy) = 0;
};

} // namespace lumivo::ui
