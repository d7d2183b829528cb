#pragma once

#include <QtGlobal>

class QNetworkReply;

// Overall time limits of the program's web requests. A reply's transfer
// time-out only notices a connection that stops: a service that trickles a
// byte a second would keep a request, and whatever waits for it, alive for
// ever. Every request gets a deadline too:
//
//   QNetworkReply *reply = manager->post(request, body);
//   QUIBApi::limitCallTime(reply);            // an API call: a fixed time
//   QUIBApi::limitTransferTime(reply);        // a download or upload: time by size
//   ... on finished: QUIBApi::replyTimedOut(reply) tells a deadline from other errors
//
// A reply past its deadline is aborted, so it finishes with
// OperationCanceledError as any other failed request.
namespace QUIBApi {

struct Deadlines
{
    // A signed API call or an analytics post, from sending to the last byte.
    int callMs = 15000;
    // A download or an upload may take this long before its size counts...
    int transferBaseMs = 15000;
    // ...and after that it must keep up this average rate: by base + n / rate,
    // n bytes must have moved, either way. A 16 MiB key map may take 20
    // minutes at the slowest, a 100 MB package about 2 hours, an 8 MiB crash
    // dump 9 minutes; a trickle ends within seconds.
    qint64 transferMinBytesPerSecond = 16 * 1024;
};

Deadlines deadlines();
// For tests, which shorten them; GUI thread only.
void setDeadlines(const Deadlines &deadlines);

// Aborts the reply unless it has finished within deadlines().callMs.
void limitCallTime(QNetworkReply *reply);
// Aborts the reply once the bytes it sent and received fall behind
// deadlines()' transfer rate.
void limitTransferTime(QNetworkReply *reply);
// True when the reply was aborted for passing its deadline.
bool replyTimedOut(const QNetworkReply *reply);

} // namespace QUIBApi
