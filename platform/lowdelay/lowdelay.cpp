/*
 * Walks the descriptors under /proc/self/fd, keeps TCP sockets connected to the given peer port,
 * and sets TCP_NODELAY on each, counting only the calls that succeed.
 */
#include "platform/lowdelay/lowdelay.h"

#include <cstdlib>
#include <dirent.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

namespace vaj::platform {

namespace {

bool isTcpSocket(int fd)
{
    int protocol = 0;
    socklen_t length = sizeof(protocol);
    // getsockopt fails on a descriptor that is not a socket, so pipes and files are rejected here.
    return getsockopt(fd, SOL_SOCKET, SO_PROTOCOL, &protocol, &length) == 0 && protocol == IPPROTO_TCP;
}

int peerPort(int fd)
{
    sockaddr_storage peer {};
    socklen_t length = sizeof(peer);
    // Unconnected or listening sockets fail here; -1 never equals a quint16 port.
    if (getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &length) != 0)
        return -1;
    if (peer.ss_family == AF_INET)
        return ntohs(reinterpret_cast<const sockaddr_in*>(&peer)->sin_port);
    if (peer.ss_family == AF_INET6)
        return ntohs(reinterpret_cast<const sockaddr_in6*>(&peer)->sin6_port);
    return -1;
}

} // namespace

int setLowDelayOnConnectionsToPort(quint16 port)
{
    DIR* dir = opendir("/proc/self/fd");
    if (!dir)
        return 0;
    const int own = dirfd(dir);
    int set = 0;
    while (const dirent* entry = readdir(dir)) {
        char* end = nullptr;
        const long fd = std::strtol(entry->d_name, &end, 10);
        // Skips names strtol cannot read whole, such as "." and "..", and the directory's own
        // descriptor.
        if (end == entry->d_name || *end != '\0' || fd == own)
            continue;
        if (!isTcpSocket(int(fd)) || peerPort(int(fd)) != port)
            continue;
        const int on = 1;
        if (setsockopt(int(fd), IPPROTO_TCP, TCP_NODELAY, &on, sizeof(on)) == 0)
            ++set;
    }
    closedir(dir);
    return set;
}

} // namespace vaj::platform
