#include "TempDir.h"

#include "services/Files.h"
#include "services/WebRequest.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <cstring>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

using services::WebRequest;
using services_test::TempDir;

namespace {

// A socket bound to 127.0.0.1 on a port the system picks.
int bind_loopback(std::uint16_t& port)
{
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr {};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0)
        return -1;
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    port = ntohs(addr.sin_port);
    return fd;
}

// A tiny HTTP server on 127.0.0.1 for one test: "/quiz.json" answers 200
// with a body, "/hang" never answers, anything else is a 404. It serves a
// bounded number of connections and stops when destroyed.
class LoopbackServer {
public:
    static constexpr char const* body = "{\"questions\": [1, 2, 3]}";

    LoopbackServer()
    {
        m_listen = bind_loopback(m_port);
        EXPECT_GE(m_listen, 0);
        EXPECT_EQ(::listen(m_listen, 8), 0);
        m_thread = std::thread([this] { serve(); });
    }
    ~LoopbackServer()
    {
        m_stop = true;
        m_thread.join();
        ::close(m_listen);
    }

    std::string url(std::string const& path) const
    {
        return "http://127.0.0.1:" + std::to_string(m_port) + path;
    }
    bool hang_requested() const { return m_hang_requested; }

private:
    // Waits for the socket in short slices so a stop is seen promptly.
    bool readable(int fd)
    {
        pollfd p { fd, POLLIN, 0 };
        while (!m_stop) {
            if (::poll(&p, 1, 50) > 0)
                return true;
        }
        return false;
    }

    void serve()
    {
        for (int served = 0; served < 16 && readable(m_listen); ++served) {
            int client = ::accept4(m_listen, nullptr, nullptr, SOCK_CLOEXEC);
            if (client < 0)
                continue;
            answer(client);
            ::close(client);
        }
    }

    void answer(int client)
    {
        std::string request;
        char buffer[1024];
        while (request.find("\r\n\r\n") == std::string::npos && request.size() < 16384 && readable(client)) {
            auto n = ::recv(client, buffer, sizeof buffer, 0);
            if (n <= 0)
                return;
            request.append(buffer, static_cast<std::size_t>(n));
        }
        auto path = request.substr(4, request.find(' ', 4) - 4);
        std::string reply;
        if (path == "/quiz.json") {
            reply = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: "
                + std::to_string(std::strlen(body)) + "\r\nConnection: close\r\n\r\n" + body;
        } else if (path == "/hang") {
            m_hang_requested = true;
            while (readable(client)) {
                if (::recv(client, buffer, sizeof buffer, 0) <= 0)
                    return;
            }
            return;
        } else {
            reply = "HTTP/1.1 404 Not Found\r\nContent-Length: 9\r\nConnection: close\r\n\r\nnot here\n";
        }
        ::send(client, reply.data(), reply.size(), MSG_NOSIGNAL);
    }

    int m_listen { -1 };
    std::uint16_t m_port { 0 };
    std::atomic<bool> m_stop { false };
    std::atomic<bool> m_hang_requested { false };
    std::thread m_thread;
};

std::unique_ptr<WebRequest> finished(std::string url)
{
    auto request = WebRequest::get(std::move(url));
    request->wait();
    EXPECT_TRUE(request->done());
    return request;
}

}

TEST(WebRequest, ReadsALocalFile)
{
    TempDir dir;
    std::string bytes("line one\n\0binary\xff", 17);
    ASSERT_TRUE(services::write_file(dir / "questions.json", bytes));
    auto request = finished("file://" + (dir / "questions.json").string());
    EXPECT_TRUE(request->succeeded()) << request->error();
    EXPECT_EQ(request->bytes(), bytes);
    EXPECT_EQ(request->error(), "");
}

TEST(WebRequest, FetchesFromAnHttpServer)
{
    LoopbackServer server;
    auto request = finished(server.url("/quiz.json"));
    EXPECT_TRUE(request->succeeded()) << request->error();
    EXPECT_EQ(request->bytes(), LoopbackServer::body);
}

TEST(WebRequest, FailuresCarryAnErrorTextAndNoBytes)
{
    LoopbackServer server;
    std::uint16_t closed_port = 0;
    // Bound but not listening: nothing else can take the port, and a
    // connection to it is refused.
    int reserved = bind_loopback(closed_port);
    ASSERT_GE(reserved, 0);

    struct Case {
        std::string url;
        std::string error;
    };
    Case const cases[] = {
        { server.url("/missing.json"), "HTTP 404" },
        { "file:///nonexistent/footquiz/questions.json", "/nonexistent/footquiz/questions.json" },
        { "http://127.0.0.1:" + std::to_string(closed_port) + "/", "connect" },
        { "ftp://127.0.0.1:" + std::to_string(closed_port) + "/", "ftp" },
        { "not a url at all", "" },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.url);
        auto request = finished(c.url);
        EXPECT_FALSE(request->succeeded());
        EXPECT_FALSE(request->error().empty());
        EXPECT_NE(request->error().find(c.error), std::string::npos) << request->error();
        EXPECT_EQ(request->bytes(), "");
    }
    ::close(reserved);
}

TEST(WebRequest, DestroyingARunningRequestCancelsIt)
{
    LoopbackServer server;
    auto request = WebRequest::get(server.url("/hang"));
    // Bounded wait for the server to see the request, without asserting
    // on how long anything takes.
    for (int i = 0; i < 500 && !server.hang_requested(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(server.hang_requested());
    EXPECT_FALSE(request->done());
    EXPECT_EQ(request->bytes(), "");
    request.reset();
}
