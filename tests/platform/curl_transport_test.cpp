// curl_transport_test.cpp: the libcurl transport against an HTTP server
// running inside the test on 127.0.0.1: a body, an error status, size limits
// (declared and undeclared lengths), redirects and their limit, addresses
// that are not http, shutdown with a transfer in progress, and the answers
// reaching scene::Web through pump().
#include <arpa/inet.h>
#include <gtest/gtest.h>

#include <atomic>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <future>
#include <map>
#include <mutex>
#include <thread>

#include "platform/common/curl_transport.h"
#include "scene/web.h"

namespace {

constexpr std::size_t kBigBody = 100000;

// A minimal HTTP/1.0-style server: one thread per connection, one request per
// connection, fixed answers by path.
class LoopbackServer {
 public:
  LoopbackServer() {
    listen_fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    int one = 1;
    ::setsockopt(listen_fd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;  // any free port
    if (::bind(listen_fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(listen_fd_, 16) != 0)
      throw std::runtime_error("cannot listen on 127.0.0.1");
    socklen_t len = sizeof addr;
    ::getsockname(listen_fd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    acceptor_ = std::thread([this] { accept_loop(); });
  }
  ~LoopbackServer() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stopping_ = true;
    }
    changed_.notify_all();
    ::shutdown(listen_fd_, SHUT_RDWR);  // wakes accept()
    acceptor_.join();
    for (auto& t : connections_) t.join();
    ::close(listen_fd_);
  }

  std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
  int hits(const std::string& path) {
    std::lock_guard<std::mutex> lock(mutex_);
    return hits_[path];
  }
  // Blocks until `path` has been asked for at least once.
  void wait_for_request(const std::string& path) {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [&] { return hits_[path] > 0; });
  }

 private:
  void accept_loop() {
    for (;;) {
      int c = ::accept4(listen_fd_, nullptr, nullptr, SOCK_CLOEXEC);
      if (c < 0) {
        std::lock_guard<std::mutex> lock(mutex_);
        if (stopping_) return;
        continue;
      }
      connections_.emplace_back([this, c] {
        serve(c);
        ::close(c);
      });
    }
  }

  void serve(int c) {
    std::string request;
    char buf[4096];
    while (request.find("\r\n\r\n") == std::string::npos) {
      ssize_t n = ::recv(c, buf, sizeof buf, 0);
      if (n <= 0) return;
      request.append(buf, static_cast<std::size_t>(n));
    }
    std::size_t sp1 = request.find(' '), sp2 = request.find(' ', sp1 + 1);
    std::string path = request.substr(sp1 + 1, sp2 - sp1 - 1);
    {
      std::lock_guard<std::mutex> lock(mutex_);
      ++hits_[path];
    }
    changed_.notify_all();

    if (path == "/hello") {
      send(c, reply("200 OK", "hello from loopback"));
    } else if (path == "/big") {
      send(c, reply("200 OK", std::string(kBigBody, 'x')));
    } else if (path == "/big-unsized") {
      // No Content-Length: only counting the body as it comes can stop it.
      send(c, "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + std::string(kBigBody, 'y'));
    } else if (path == "/redirect") {
      send(c, "HTTP/1.1 302 Found\r\nLocation: /hello\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    } else if (path == "/loop") {
      send(c, "HTTP/1.1 302 Found\r\nLocation: /loop\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    } else if (path == "/to-file") {
      send(c, "HTTP/1.1 302 Found\r\nLocation: file:///etc/passwd\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    } else if (path == "/hang") {
      std::unique_lock<std::mutex> lock(mutex_);
      changed_.wait(lock, [&] { return stopping_; });  // never answers
    } else {
      send(c, reply("404 Not Found", "no such thing"));
    }
  }

  static std::string reply(const std::string& status, const std::string& body) {
    return "HTTP/1.1 " + status + "\r\nContent-Type: text/plain\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n\r\n" + body;
  }
  static void send(int c, const std::string& bytes) {
    std::size_t at = 0;
    while (at < bytes.size()) {
      ssize_t n = ::send(c, bytes.data() + at, bytes.size() - at, MSG_NOSIGNAL);
      if (n <= 0) return;  // the client gave up (size limit): fine
      at += static_cast<std::size_t>(n);
    }
  }

  int listen_fd_ = -1;
  int port_ = 0;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::map<std::string, int> hits_;
  bool stopping_ = false;
  std::thread acceptor_;
  std::vector<std::thread> connections_;  // touched by the acceptor only, joined after it
};

// One GET, waiting for its callback (the guard only keeps a broken build
// from hanging; nothing here measures speed).
scene::WebResult get(platform::CurlTransport& t, const std::string& url, std::size_t max_bytes = 1 << 20) {
  auto p = std::make_shared<std::promise<scene::WebResult>>();
  auto f = p->get_future();
  t.get(url, max_bytes, [p](scene::WebResult r) { p->set_value(std::move(r)); });
  if (f.wait_for(std::chrono::seconds(120)) != std::future_status::ready) {
    ADD_FAILURE() << url << ": no answer";
    return {};
  }
  return f.get();
}

class CurlTransportTest : public ::testing::Test {
 protected:
  LoopbackServer server;
  platform::CurlTransport transport;
};

TEST_F(CurlTransportTest, FetchesABody) {
  scene::WebResult r = get(transport, server.url("/hello"));
  EXPECT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.status, 200);
  EXPECT_EQ(r.body, "hello from loopback");
  EXPECT_TRUE(r.error.empty());
}

TEST_F(CurlTransportTest, AnErrorStatusIsAFailureThatKeepsTheStatus) {
  scene::WebResult r = get(transport, server.url("/missing"));
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.status, 404);
  EXPECT_EQ(r.error, "HTTP status 404");
  EXPECT_EQ(r.body, "no such thing");
}

TEST_F(CurlTransportTest, BodiesOverTheLimitFailWithOrWithoutADeclaredLength) {
  for (const char* path : {"/big", "/big-unsized"}) {
    scene::WebResult r = get(transport, server.url(path), kBigBody - 1);
    EXPECT_FALSE(r.ok) << path;
    EXPECT_EQ(r.error, "response larger than 99999 bytes") << path;
    EXPECT_TRUE(r.body.empty()) << path;
    scene::WebResult fits = get(transport, server.url(path), kBigBody);
    EXPECT_TRUE(fits.ok) << path << ": " << fits.error;
    EXPECT_EQ(fits.body.size(), kBigBody) << path;
  }
}

TEST_F(CurlTransportTest, FollowsRedirectsUpToFive) {
  scene::WebResult r = get(transport, server.url("/redirect"));
  EXPECT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.body, "hello from loopback");

  scene::WebResult loop = get(transport, server.url("/loop"));
  EXPECT_FALSE(loop.ok);
  EXPECT_FALSE(loop.error.empty());
  EXPECT_EQ(server.hits("/loop"), 1 + platform::CurlTransport::kMaxRedirects);
}

TEST_F(CurlTransportTest, OnlyHttpAddressesAreFetched) {
  for (const std::string& url : {std::string("file:///etc/passwd"), std::string("FILE:///etc/hostname"),
                                 std::string("ftp://127.0.0.1/x"), server.url("/to-file")}) {
    scene::WebResult r = get(transport, url);
    EXPECT_FALSE(r.ok) << url;
    EXPECT_TRUE(r.body.empty()) << url << " read " << r.body.size() << " bytes";
  }
}

TEST_F(CurlTransportTest, UnreachableServersFail) {
  // A port that was just free: nothing listens there.
  int s = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  socklen_t len = sizeof addr;
  ::getsockname(s, reinterpret_cast<sockaddr*>(&addr), &len);
  ::close(s);
  scene::WebResult r = get(transport, "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/x");
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.status, 0);
  EXPECT_FALSE(r.error.empty());
}

TEST(CurlTransport, ShutdownCancelsTheTransferInProgressAndTheQueuedOnes) {
  LoopbackServer server;
  std::vector<scene::WebResult> results;
  std::mutex m;
  auto keep = [&](scene::WebResult r) {
    std::lock_guard<std::mutex> lock(m);
    results.push_back(std::move(r));
  };
  {
    platform::CurlTransport t;
    t.get(server.url("/hang"), 1000, keep);
    t.get(server.url("/hello"), 1000, keep);
    server.wait_for_request("/hang");
  }  // must return although /hang never answers
  ASSERT_EQ(results.size(), 2u);
  for (const auto& r : results) {
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error.rfind("cancelled", 0), 0u) << r.error;
  }
  EXPECT_EQ(server.hits("/hello"), 0);
}

// Two stalled servers do not hold up a request to a third (each host has
// its own worker while there are workers), and the queue is bounded.
TEST(CurlTransport, StalledHostsDelayOnlyTheirOwnRequests) {
  LoopbackServer stalled1, stalled2, good;
  // Before the transport: its end calls back the requests still waiting.
  std::atomic<int> cancelled{0};
  std::vector<scene::WebResult> refused;
  std::mutex m;
  auto count = [&](scene::WebResult r) { cancelled += r.ok ? 0 : 1; };
  platform::CurlTransport t;
  t.get(stalled1.url("/hang"), 1000, count);
  t.get(stalled2.url("/hang"), 1000, count);
  stalled1.wait_for_request("/hang");
  stalled2.wait_for_request("/hang");
  auto p = std::make_shared<std::promise<scene::WebResult>>();
  auto f = p->get_future();
  t.get(good.url("/hello"), 1000, [p](scene::WebResult r) { p->set_value(std::move(r)); });
  // Well before the stalls' 30 s limit (a hang here is the fault).
  ASSERT_EQ(f.wait_for(std::chrono::seconds(platform::CurlTransport::kTotalTimeoutSeconds / 3)), std::future_status::ready);
  EXPECT_EQ(f.get().body, "hello from loopback");

  for (std::size_t i = 0; i < platform::CurlTransport::kMaxQueued + 3; ++i)
    t.get(stalled1.url("/hang"), 1000, [&](scene::WebResult r) {
      std::lock_guard<std::mutex> lock(m);
      if (r.error.rfind("refused", 0) == 0) refused.push_back(std::move(r));
    });
  {
    std::lock_guard<std::mutex> lock(m);
    EXPECT_EQ(refused.size(), 3u) << "beyond the queue's bound, at once";
  }
}

TEST_F(CurlTransportTest, WebHandsTheAnswersOverAtPump) {
  scene::Web web;
  web.set_transport(&transport);
  scene::WebRequest ok = web.get(server.url("/hello"));
  scene::WebRequest missing = web.get(server.url("/missing"));
  // Wait until both answers are in the inbox (the transport works in order),
  // then check that nothing was applied behind the main thread's back.
  get(transport, server.url("/hello"));
  EXPECT_FALSE(ok.done());
  EXPECT_FALSE(missing.done());
  EXPECT_EQ(web.in_flight(), 2u);
  web.pump();
  EXPECT_TRUE(ok.ok());
  EXPECT_EQ(ok.text(), "hello from loopback");
  EXPECT_FALSE(missing.ok());
  EXPECT_EQ(missing.status(), 404);
  EXPECT_EQ(web.in_flight(), 0u);
}

}  // namespace
