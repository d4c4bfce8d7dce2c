#pragma once

#include <QString>

namespace vaj::network::sync {

// What a failed request's message and code say about the failure. Replies report an HTTP
// failure that came with a JSON body by its status, with the body as the message; any other
// failure by the network layer's error number.
struct RequestFailure
{
    // The server, or the way to it, is out for now: the same request may pass later.
    bool outage = false;
    // The failure for the log: the HTTP status or the network error, then the message.
    QString cause;
};

RequestFailure classifyRequestFailure(const QString& message, int code);

} // namespace vaj::network::sync
