#pragma once

#include <QJsonValue>
#include <QString>

namespace lumivo::state {

// A named change of the store; payloads are plain JSON and are not checked.
struct Action
{
    QString type;
    QJsonValue payload;
};

} // namespace lumivo::state
