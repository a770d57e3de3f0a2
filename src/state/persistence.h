#pragma once

#include "app_state.h"
#include "key_value_storage.h"
#include "store.h"

#include <QObject>
#include <QTimer>

#include <array>
#include <functional>

namespace lumivo::state {

inline const QString kStoredRecordKey = QStringLiteral("persist:lumivo-memory");
inline const QString kLanguageKey = QStringLiteral("language");

// Decodes a stored record: each member is the JSON text of one slice. Members that
// name no slice are dropped; `_persist` is not compared with anything. nullopt when
// the record or any member is not valid JSON.
std::optional<AppState> decodeStoredRecord(const QString &text, const AppState &base);

// Encodes one slice for the stored record, and the whole record from encoded slices.
QString encodeSlice(const QJsonValue &value);
QString composeStoredRecord(const std::array<QString, kSliceCount> &encodedSlices);

// Restores the store from storage once, then writes the record after every burst
// of changes: one slice encoded per zero-delay tick, one write when none is left.
class StorePersistor : public QObject
{
    Q_OBJECT
public:
    // `newDeviceId` names this device on its first start (a version-4 UUID).
    StorePersistor(Store &store,
                   KeyValueStorage &storage,
                   std::function<QString()> newDeviceId,
                   QObject *parent = nullptr);

    void setReadTimeoutMs(int ms) { m_readTimeout.setInterval(ms); }
    // The texts of the two messages the user is shown: a damaged record set aside at start
    // ("error.recordDamaged") and a record that cannot be written ("error.recordNotWritable"), each
    // with {{path}}. Without texts the keys are shown.
    void setTexts(std::function<QString(const QString &key)> texts) { m_texts = std::move(texts); }
    void restore();
    bool isRestored() const { return m_restored; }
    int writeCount() const { return m_writeCount; }

Q_SIGNALS:
    // restoredRecord: a stored record was read and taken over.
    void restored(bool restoredRecord);
    void written();

private:
    void finishRestore(std::optional<QString> text);
    void noteChanges();
    void encodeNext();
    void tell(const QString &key, const QString &path);

    Store &m_store;
    KeyValueStorage &m_storage;
    std::function<QString()> m_newDeviceId;
    QTimer m_readTimeout;
    QTimer m_writeTimer;
    bool m_restoring = false;
    bool m_restored = false;
    int m_writeCount = 0;
    std::array<Slice, kSliceCount> m_encodedFrom;
    std::array<QString, kSliceCount> m_encoded;
    SliceMask m_pending = 0;
    std::function<QString(const QString &key)> m_texts;
    // Told once until a write succeeds again: every change would fail alike.
    bool m_writeFailing = false;
};

} // namespace lumivo::state
