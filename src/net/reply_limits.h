#pragma once

#include <QtGlobal>

class QNetworkReply;

namespace lumivo::net {

// What one answer may cost: a server can send any number of bytes, or one byte a second
// for ever, and the transfer time-out (an idle time) never fires for the latter.
struct ReplyLimits
{
    qint64 maxBytes = 16 * 1024 * 1024;
    int deadlineMs = 60000; // from the start of the request to its last byte
};

enum class LimitHit { None, TooLarge, Deadline };

// Aborts the reply once its body is declared or grows larger than limits.maxBytes, or when
// the deadline passes; limitHit() then says which. Call right after the request is made.
void watchReply(QNetworkReply *reply, const ReplyLimits &limits);
LimitHit limitHit(const QNetworkReply &reply);

} // namespace lumivo::net
