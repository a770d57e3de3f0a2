#pragma once

#include "action.h"
#include "app_state.h"

#include <QObject>

#include <functional>
#include <vector>

namespace lumivo::state {

// Bit i set = slice i changed.
using SliceMask = quint32;
constexpr SliceMask sliceBit(SliceId id)
{
    return SliceMask(1) << static_cast<int>(id);
}

// The one state tree. dispatch() reduces at once; pages read and subscribe.
class Store : public QObject
{
    Q_OBJECT
public:
    explicit Store(QObject *parent = nullptr);

    const AppState &state() const { return m_state; }
    const QJsonValue &value(SliceId id) const { return m_state.value(id); }
    QJsonValue read(const QString &path) const { return m_state.read(path); }

    void dispatch(const Action &action);
    void dispatch(const QString &type, const QJsonValue &payload = {})
    {
        dispatch(Action{type, payload});
    }

    // Replaces whole slices (the restore); emits changed for those that differ.
    void replaceSlices(const AppState &state);

    // Effects outside the tree that certain actions have (storage writes).
    // They run after the reducer, in registration order.
    using Effect = std::function<void(const Action &)>;
    void addEffect(Effect effect) { m_effects.push_back(std::move(effect)); }

Q_SIGNALS:
    void changed(lumivo::state::SliceMask slices);

private:
    void commit(AppState next);

    AppState m_state;
    std::vector<Effect> m_effects;
};

} // namespace lumivo::state
