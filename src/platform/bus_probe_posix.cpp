// SPDX-License-Identifier: MIT
#include "bus_probe.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string_view>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace quorvel {
namespace {

using Clock = std::chrono::steady_clock;

// The socket of the first unix entry of the address; nothing for others.
std::optional<sockaddr_un> unixSocket(std::string_view address, socklen_t& length)
{
    // Only the first address entry is judged: "unix:path=/run/bus;tcp:host=x" becomes
    // "unix:path=/run/bus". Later entries count as not answering for certain.
    std::string_view entry = address.substr(0, address.find(';'));
    if (entry.substr(0, 5) != "unix:")
        return std::nullopt;
    entry.remove_prefix(5);
    while (!entry.empty()) {
        const std::string_view pair = entry.substr(0, entry.find(','));
        // Drops the pair and its comma; the min covers the last pair, which has no comma after it.
        entry.remove_prefix(std::min(entry.size(), pair.size() + 1));
        const bool path = pair.substr(0, 5) == "path=";
        const bool abstract = pair.substr(0, 9) == "abstract=";
        // Keys such as guid= say nothing about where the socket is, so the scan moves on to the
        // next pair.
        if (!path && !abstract)
            continue;
        const std::string_view name = pair.substr(path ? 5 : 9);
        sockaddr_un socket{};
        socket.sun_family = AF_UNIX;
        // An abstract name is written after a leading NUL byte in sun_path. The check then keeps
        // room for that byte, or for a path's terminating NUL.
        const std::size_t offset = abstract ? 1 : 0;
        if (name.size() + offset >= sizeof socket.sun_path)
            return std::nullopt;
        // Escapes (%xx) are rare in bus addresses and not decoded here.
        std::memcpy(socket.sun_path + offset, name.data(), name.size());
        // A path length counts its terminating NUL, and an abstract name counts its leading NUL
        // instead. For example, path=/a gives offsetof plus 3.
        length = socklen_t(offsetof(sockaddr_un, sun_path) + offset + name.size() + (path ? 1 : 0));
        return socket;
    }
    return std::nullopt;
}

int remainingMs(Clock::time_point deadline)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    // A deadline already past gives 0, so poll returns at once instead of taking a negative
    // time-out and waiting without end.
    return left.count() > 0 ? int(left.count()) : 0;
}

bool waitFor(int fd, short events, Clock::time_point deadline)
{
    while (true) {
        pollfd p{fd, events, 0};
        // The wait is measured again after each EINTR, so retries never run past the deadline.
        const int n = ::poll(&p, 1, remainingMs(deadline));
        if (n > 0)
            return true;
        // A time-out or any other poll error is a silent bus.
        if (n == 0 || errno != EINTR)
            return false;
    }
}

class Socket {
public:
    Socket()
        : fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0))
    {
    }
    ~Socket()
    {
        if (fd >= 0)
            ::close(fd);
    }
    // This is -1 when socket() failed; busAnswers checks for that before use.
    const int fd;
};

} // namespace

bool busAnswers(const std::string& address, Clock::time_point deadline)
{
    socklen_t length = 0;
    const auto target = unixSocket(address, length);
    if (!target)
        return true;
    Socket socket;
    if (socket.fd < 0)
        return true;
    // A non-blocking connect reports EINPROGRESS, or EAGAIN when the listener's backlog is full.
    // Either case waits for writability.
    if (::connect(socket.fd, reinterpret_cast<const sockaddr*>(&*target), length) != 0) {
        if (errno != EINPROGRESS && errno != EAGAIN)
            return true; // nobody listening: the library fails at once too
        if (!waitFor(socket.fd, POLLOUT, deadline))
            return false;
    }
    // The credentials byte, then the first authentication step of any client.
    char uid[16];
    // The uid is sent as the hex of its decimal digits, so uid 1000 becomes "31303030".
    std::snprintf(uid, sizeof uid, "%u", unsigned(::getuid()));
    // The leading NUL byte is the credentials byte.
    std::string hello(1, '\0');
    hello += "AUTH EXTERNAL ";
    for (const char* c = uid; *c != '\0'; ++c) {
        char hex[3];
        std::snprintf(hex, sizeof hex, "%02x", unsigned(static_cast<unsigned char>(*c)));
        hello += hex;
    }
    hello += "\r\n";
    // A failed or short send leaves the bus unjudged, so it counts as answering.
    if (::send(socket.fd, hello.data(), hello.size(), MSG_NOSIGNAL) != ssize_t(hello.size()))
        return true;
    // Any answer (OK, REJECTED, or the connection closed) means the server is there.
    if (!waitFor(socket.fd, POLLIN, deadline))
        return false;
    return true;
}

} // namespace quorvel
