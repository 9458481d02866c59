// SPDX-License-Identifier: MIT
#include "bus_probe.h"
#include "store_test_util.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

// A listening socket; `answer` is what each connection gets once it has
// sent something, nothing at all when empty.
class FakeBus {
public:
    // The socket is bound and listening before the constructor returns, so a probe started right
    // after it can connect at once, while accept runs later on the thread.
    FakeBus(const std::string& name, bool abstract, std::string answer)
        : m_fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0))
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // sun_path is zeroed by the value-initialisation above, so an abstract name gets its
        // leading zero byte for free and is copied after it, while a path name starts at offset 0.
        std::memcpy(address.sun_path + (abstract ? 1 : 0), name.data(), name.size());
        // The length counts no terminating zero: a name of n bytes gives offset + n, one more for
        // the abstract leading zero, because an abstract name is matched by its exact length.
        const auto length = socklen_t(offsetof(sockaddr_un, sun_path) + name.size()
                                      + (abstract ? 1 : 0));
        EXPECT_EQ(::bind(m_fd, reinterpret_cast<sockaddr*>(&address), length), 0);
        EXPECT_EQ(::listen(m_fd, 4), 0);
        // answer is captured by copy, since the constructor's parameter is gone once the thread
        // runs.
        m_thread = std::thread([this, answer] {
            const int client = ::accept(m_fd, nullptr, nullptr);
            if (client < 0)
                return;
            char buffer[256];
            // With an empty answer nothing is read here, so the connection goes straight to being
            // held open in silence.
            if (!answer.empty() && ::read(client, buffer, sizeof buffer) > 0)
                ::send(client, answer.data(), answer.size(), MSG_NOSIGNAL);
            // Held open, unanswered or answered, until the bus goes away.
            while (::read(client, buffer, sizeof buffer) > 0) {}
            ::close(client);
        });
    }
    // Shutting the listening socket down before closing it is there so that an accept still
    // blocked on it returns and the join can finish.
    ~FakeBus()
    {
        ::shutdown(m_fd, SHUT_RDWR);
        ::close(m_fd);
        m_thread.join();
    }

private:
    int m_fd;
    std::thread m_thread;
};

TEST(BusProbe, ASilentBusIsToldApartWithinTheDeadline)
{
    const std::filesystem::path dir = quorvel::testing::makeTempFolder("bus");
    const std::string socketPath = (dir / "bus").string();
    const std::string abstractName = "quorvel-bus-probe-" + std::to_string(::getpid());
    // answers is the result busAnswers must give; listening says whether a FakeBus exists for the
    // row, abstract which kind of name it binds.
    const struct {
        const char* name;
        std::string address;
        bool listening;
        bool abstract;
        std::string answer;
        bool answers;
    } rows[] = {
        {"silent", "unix:path=" + socketPath + ",guid=0123", true, false, "", false},
        {"silent, abstract", "unix:abstract=" + abstractName, true, true, "", false},
        {"answers OK", "unix:path=" + socketPath, true, false, "OK 0123\r\n", true},
        {"answers REJECTED", "unix:path=" + socketPath, true, false, "REJECTED EXTERNAL\r\n", true},
        {"second entry not judged", "tcp:host=localhost,port=1;unix:path=" + socketPath, true, false, "",
         true},
        {"nobody listening", "unix:path=" + socketPath, false, false, "", true},
        {"no address", "", false, false, "", true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // A bound path stays on disk after its socket closes, and a second bind onto it would
        // fail.
        std::filesystem::remove(socketPath);
        // The optional destroys the bus, and so joins its thread, at the end of each row before
        // the next one binds.
        std::optional<FakeBus> bus;
        if (row.listening)
            bus.emplace(row.abstract ? abstractName : socketPath, row.abstract, row.answer);
        // Only a listener that accepts and then stays silent expects false; a REJECTED reply, a
        // refused connection, an empty address and an address whose first entry is not a unix
        // socket all expect true.
        EXPECT_EQ(quorvel::busAnswers(row.address, Clock::now() + std::chrono::milliseconds(300)),
                  row.answers);
    }
    std::filesystem::remove_all(dir);
}

} // namespace
