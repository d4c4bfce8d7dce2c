#pragma once

class QNetworkAccessManager;

namespace vaj {

// The network access manager of the calling thread, made on its first use there and deleted when
// the thread ends (the main thread's with the application object). Requests from one thread to a
// server share its open connections: a manager per request paid a TCP connect, a TLS handshake
// and a thread start for every request.
QNetworkAccessManager* threadNetworkAccessManager();

} // namespace vaj
