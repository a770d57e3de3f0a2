#include "store.h"

#include "reducers.h"

namespace lumivo::state {

Store::Store(QObject *parent)
    : QObject(parent)
    , m_state(initialState())
{
}

void Store::dispatch(const Action &action)
{
    commit(reduce(m_state, action));
    for (const Effect &effect : m_effects)
        effect(action);
}

void Store::replaceSlices(const AppState &state)
{
    commit(state);
}

void Store::commit(AppState next)
{
    SliceMask mask = 0;
    for (int i = 0; i < kSliceCount; ++i) {
        if (next.slices[i] != m_state.slices[i])
            mask |= SliceMask(1) << i;
    }
    if (mask == 0)
        return;
    m_state = std::move(next);
    Q_EMIT changed(mask);
}

} // namespace lumivo::state
