// libFuzzer target for the sign-in link reader: any bytes, as the program gets them from a
// second start, must give a bounded record and never crash or hang. Build and run with
// tools/fuzz/run.sh.
#include "host/scheme_link.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QtGlobal>

#include <cstdint>
#include <cstdlib>

namespace {
void quiet(QtMsgType, const QMessageLogContext &, const QString &) {}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static const bool silenced = (qInstallMessageHandler(quiet), true);
    Q_UNUSED(silenced);
    const QString payload
        = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    for (const QString &input : {payload, QStringLiteral("com.lumivo.memory://") + payload}) {
        const QJsonObject fields = lumivo::host::linkFields(input);
        if (fields.size() > lumivo::host::kMaxLinkPairs + 1)
            std::abort();
        const QString logged = lumivo::host::loggableLink(input);
        if (logged.size() > lumivo::host::kMaxLoggedLink + 3)
            std::abort();
    }
    return 0;
}
