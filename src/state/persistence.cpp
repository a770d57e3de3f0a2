#include "persistence.h"

#include "actions.h"
#include "json_text.h"

#include <QJsonObject>
#include <QPointer>

namespace lumivo::state {

std::optional<AppState> decodeStoredRecord(const QString &text, const AppState &base)
{
    const std::optional<QJsonValue> record = parseJsonText(text);
    if (!record || !record->isObject())
        return std::nullopt;
    AppState state = base;
    const QJsonObject members = record->toObject();
    for (auto it = members.begin(); it != members.end(); ++it) {
        if (!it->isString())
            return std::nullopt;
        const std::optional<QJsonValue> value = parseJsonText(it->toString());
        if (!value)
            return std::nullopt;
        if (const auto id = sliceByName(it.key()))
            state.slice(*id) = makeSlice(*value);
    }
    return state;
}

QString encodeSlice(const QJsonValue &value)
{
    return toJsonText(value);
}

QString composeStoredRecord(const std::array<QString, kSliceCount> &encodedSlices)
{
    static const QString persistMeta = quoteJsonString(
        QStringLiteral("{\"version\":1,\"rehydrated\":true}"));
    QString out;
    qsizetype size = 32;
    for (const QString &s : encodedSlices)
        size += s.size() + s.size() / 8 + 32;
    out.reserve(size);
    out += QLatin1Char('{');
    for (int i = 0; i < kSliceCount; ++i) {
        out += QLatin1Char('"') + sliceName(static_cast<SliceId>(i)) + QStringLiteral("\":");
        out += quoteJsonString(encodedSlices[i]);
        out += QLatin1Char(',');
    }
    out += QStringLiteral("\"_persist\":") + persistMeta + QLatin1Char('}');
    return out;
}

StorePersistor::StorePersistor(Store &store,
                               KeyValueStorage &storage,
                               std::function<QString()> newDeviceId,
                               QObject *parent)
    : QObject(parent)
    , m_store(store)
    , m_storage(storage)
    , m_newDeviceId(std::move(newDeviceId))
{
    m_readTimeout.setSingleShot(true);
    m_readTimeout.setInterval(5000);
    connect(&m_readTimeout, &QTimer::timeout, this, [this] {
        qWarning("Stored state was not read within %d ms; starting with defaults",
                 m_readTimeout.interval());
        finishRestore(std::nullopt);
    });
    m_writeTimer.setInterval(0);
    connect(&m_writeTimer, &QTimer::timeout, this, &StorePersistor::encodeNext);
    connect(&m_store, &Store::changed, this, &StorePersistor::noteChanges);
}

void StorePersistor::restore()
{
    if (m_restoring || m_restored)
        return;
    m_restoring = true;
    m_readTimeout.start();
    QPointer<StorePersistor> self(this);
    m_storage.read(kStoredRecordKey, [self](std::optional<QString> text) {
        // An answer after the time-out (or after this object is gone) is ignored.
        if (self && self->m_restoring)
            self->finishRestore(std::move(text));
    });
}

void StorePersistor::finishRestore(std::optional<QString> text)
{
    m_readTimeout.stop();
    m_restoring = false;
    bool taken = false;
    if (text) {
        std::optional<AppState> decoded;
        if (m_storage.holdsText(kStoredRecordKey))
            decoded = decodeStoredRecord(*text, m_store.state());
        if (decoded) {
            m_store.replaceSlices(*decoded);
            // A message of an earlier run is kept but not shown again without its context.
            m_store.dispatch(actions::hideMessage());
            taken = true;
        } else {
            // Keep the damaged record aside before the first write replaces it.
            const QString aside = m_storage.keepAside(kStoredRecordKey);
            qWarning("Stored state is damaged; starting with defaults (the old record is kept "
                     "aside as \"%s\")",
                     qPrintable(aside));
            tell(QStringLiteral("error.recordDamaged"), aside);
        }
    }
    m_restored = true;
    Q_EMIT restored(taken);

    const QJsonValue id = m_store.read(QStringLiteral("general.id"));
    if (!id.isString() || id.toString().isEmpty()) {
        m_store.dispatch(actions::changeDeviceId(m_newDeviceId()));
    }
    noteChanges();
}

void StorePersistor::noteChanges()
{
    if (!m_restored)
        return; // nothing is written before the stored record has been read
    const AppState &state = m_store.state();
    for (int i = 0; i < kSliceCount; ++i) {
        if (state.slices[i] != m_encodedFrom[i])
            m_pending |= SliceMask(1) << i;
    }
    if (m_pending && !m_writeTimer.isActive())
        m_writeTimer.start();
}

void StorePersistor::encodeNext()
{
    const AppState &state = m_store.state();
    for (int i = 0; i < kSliceCount; ++i) {
        if (!(m_pending & (SliceMask(1) << i)))
            continue;
        m_pending &= ~(SliceMask(1) << i);
        if (state.slices[i] != m_encodedFrom[i] || m_encoded[i].isNull()) {
            m_encoded[i] = encodeSlice(*state.slices[i]);
            m_encodedFrom[i] = state.slices[i];
        }
        return; // one slice per tick
    }
    m_writeTimer.stop();
    m_storage.writeLater(kStoredRecordKey, composeStoredRecord(m_encoded), this, [this](bool ok) {
        if (ok) {
            ++m_writeCount;
            m_writeFailing = false;
        } else {
            qWarning("Could not write the stored state; the next change tries again");
            if (!std::exchange(m_writeFailing, true))
                tell(QStringLiteral("error.recordNotWritable"),
                     m_storage.location(kStoredRecordKey));
        }
        Q_EMIT written();
    });
}

void StorePersistor::tell(const QString &key, const QString &path)
{
    QString text = m_texts ? m_texts(key) : key;
    text.replace(QStringLiteral("{{path}}"), path.isEmpty() ? QStringLiteral("-") : path);
    m_store.dispatch(actions::showMessage(MessageType::Error, text));
}

} // namespace lumivo::state
