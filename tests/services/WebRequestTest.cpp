#include "TempDir.h"

#include "services/Files.h"
#include "services/WebRequest.h"
#include "support/LoopbackHttpServer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

using services::WebRequest;
using services_test::TempDir;

namespace {

// The server's one file.
constexpr char const* quiz_body = "{\"questions\": [1, 2, 3]}";

struct LoopbackServer : testing_support::LoopbackHttpServer {
    LoopbackServer() : LoopbackHttpServer(std::map<std::string, std::string> { { "/quiz.json", quiz_body } }) { }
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
    EXPECT_EQ(request->bytes(), quiz_body);
}

TEST(WebRequest, FailuresCarryAnErrorTextAndNoBytes)
{
    LoopbackServer server;
    std::uint16_t closed_port = 0;
    // Bound but not listening: nothing else can take the port, and a
    // connection to it is refused.
    int reserved = testing_support::bind_loopback(closed_port);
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
