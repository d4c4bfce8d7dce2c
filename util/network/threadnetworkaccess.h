#pragma once

#include "util/network/network_export.h"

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

// Turns Nagle's algorithm off on the reply's connection once it is up: on a kept-open connection
// a request's body would otherwise wait for the server's delayed ACK (see platform/lowdelay).
VAJ_NETWORK_EXPORT void setLowDelayWhenEncrypted(QNetworkReply* reply);

} // namespace vaj
