#pragma once

#include <QtGlobal>

namespace vaj::platform {

// Turns Nagle's algorithm off (TCP_NODELAY) on every TCP connection of this process to the given
// peer port; returns how many it set. Qt 5's HTTP client neither sets it nor lets its users reach
// its sockets, and it writes a request's head and body apart: on a kept-alive connection the body
// then waits for the server's delayed ACK, 40 ms a request. Another TCP connection to that port
// only loses the wait too.
int setLowDelayOnConnectionsToPort(quint16 port);

} // namespace vaj::platform
