#pragma once

#include "util/network/network_export.h"

#include <QByteArray>

class QNetworkAccessManager;
class QNetworkReply;
class QNetworkRequest;

namespace vaj {

// The network access manager of the calling thread, made on its first use there and deleted when
// the thread ends (the main thread's with the application object). One per thread in the whole
// process: this library is shared, so the account and sync plug-ins, which sign and send on the
// same threads, share its connections and cookies. Requests from one thread to a
// server share its open connections: a manager per request paid a TCP connect, a TLS handshake
// and a thread start for every request.
VAJ_NETWORK_EXPORT QNetworkAccessManager* threadNetworkAccessManager();

// Keeps the request out of the shared manager's cookie jar both ways, as a manager per request
// never carried cookies from one request to the next.
VAJ_NETWORK_EXPORT void setNoCookies(QNetworkRequest& request);

// Sends the request ("GET", "PUT" or "POST") on the thread's manager so that it goes out once at
// most. Qt sends a request again, on a new connection and byte for byte, when its connection
// closed before any answer came: a signed request would repeat its one-time nonce, and a command
// that the server had applied before it cut the connection would come twice. The body goes in a
// device that cannot be rewound, so such a reply fails with QNetworkReply::ContentReSendError
// instead; a GET carries an empty one ("Content-Length: 0") for the same reason. Null for another
// method.
VAJ_NETWORK_EXPORT QNetworkReply* sendOnce(
    const QNetworkRequest& request, const QByteArray& method, const QByteArray& body);

// Turns Nagle's algorithm off on the reply's connection once it is up: on a kept-open connection
// a request's body would otherwise wait for the server's delayed ACK (see platform/lowdelay).
VAJ_NETWORK_EXPORT void setLowDelayWhenEncrypted(QNetworkReply* reply);

} // namespace vaj
