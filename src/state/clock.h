#pragma once

#include <QDateTime>
#include <QString>

namespace lumivo::state {

// The wall clock, injected so that tests can fix "today".
class Clock
{
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
    // The local calendar date, "YYYY-MM-DD".
    QString today() const;
};

class SystemClock final : public Clock
{
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};

// Always the same moment (tests, headless rendering of a chosen day).
class FixedClock final : public Clock
{
public:
    explicit FixedClock(QDateTime moment) : m_moment(std::move(moment)) {}
    QDateTime now() const override { return m_moment; }
    void set(QDateTime moment) { m_moment = std::move(moment); }

private:
    QDateTime m_moment;
};

} // namespace lumivo::state
