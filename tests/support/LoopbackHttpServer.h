#pragma once

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <atomic>
#include <cstdint>
#include <map>
#include <netinet/in.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace testing_support {

// A socket bound to 127.0.0.1 on a port the system picks (-1 on failure).
inline int bind_loopback(std::uint16_t& port)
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

// A tiny HTTP server on 127.0.0.1 for one test, on a port the system picks.
// GET of a path in `files` answers 200 with its body; the path "/hang"
// accepts and never answers (to test cancelling); anything else is a 404.
// It serves a bounded number of connections and stops when destroyed.
class LoopbackHttpServer {
public:
    explicit LoopbackHttpServer(std::map<std::string, std::string> files, int max_connections = 16)
        : m_files(std::move(files))
        , m_max_connections(max_connections)
    {
        m_listen = bind_loopback(m_port);
        EXPECT_GE(m_listen, 0);
        EXPECT_EQ(::listen(m_listen, 8), 0);
        m_thread = std::thread([this] { serve(); });
    }
    ~LoopbackHttpServer()
    {
        m_stop = true;
        m_thread.join();
        ::close(m_listen);
    }
    LoopbackHttpServer(LoopbackHttpServer const&) = delete;
    LoopbackHttpServer& operator=(LoopbackHttpServer const&) = delete;

    std::string base_url() const { return "http://127.0.0.1:" + std::to_string(m_port); }
    std::string url(std::string const& path) const { return base_url() + path; }
    bool hang_requested() const { return m_hang_requested; }

private:
    // Waits in short slices so a stop is seen promptly.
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
        for (int served = 0; served < m_max_connections && readable(m_listen); ++served) {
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
        if (request.rfind("GET ", 0) != 0)
            return;
        auto path = request.substr(4, request.find(' ', 4) - 4);
        if (path == "/hang") {
            m_hang_requested = true;
            while (readable(client)) {
                if (::recv(client, buffer, sizeof buffer, 0) <= 0)
                    return;
            }
            return;
        }
        std::string reply;
        if (auto it = m_files.find(path); it != m_files.end()) {
            reply = "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(it->second.size())
                + "\r\nConnection: close\r\n\r\n" + it->second;
        } else {
            reply = "HTTP/1.1 404 Not Found\r\nContent-Length: 9\r\nConnection: close\r\n\r\nnot here\n";
        }
        ::send(client, reply.data(), reply.size(), MSG_NOSIGNAL);
    }

    std::map<std::string, std::string> m_files;
    int m_max_connections;
    int m_listen { -1 };
    std::uint16_t m_port { 0 };
    std::atomic<bool> m_stop { false };
    std::atomic<bool> m_hang_requested { false };
    std::thread m_thread;
};

}
