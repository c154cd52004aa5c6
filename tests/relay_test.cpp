// The relay and the kit's relay link together: rooms, forwarding, refusals, limits, timeouts,
// files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "kit/match/relay_link.h"
#include "kit/match/relay_protocol.h"
#include "kit/match/relay_url.h"
#include "tests/relay_fixture.h"

namespace {

using namespace relay_test;

// The kit's relay link is reached through free functions that take no handle. Closing it after
// every test keeps one test's link from carrying into the next.
class RelayTest : public ::testing::Test {
 protected:
  void TearDown() override { kit::CloseRelayLink(); }

  // Opens a room with the kit's link as its host; the room's code.
  std::string HostWithLink(const RelayProcess& relay) {
    // Asking for a new room makes the relay answer with a ROOM notice: the byte kRelayRoom
    // followed by the room's code. An empty string is returned after the recorded failure, so
    // later steps fail rather than hang.
    EXPECT_TRUE(kit::OpenRelayLink(relay.Url(std::string(kit::kRelayNewRoomPath))));
    std::optional<Bytes> room = TakeLinkMessage();
    if (!room || room->empty() || room->front() != kit::kRelayRoom) {
      ADD_FAILURE() << "no ROOM notice; link error: " << kit::RelayLinkError();
      return "";
    }
    // The notice byte is dropped, and the rest of the message is the code.
    return std::string(room->begin() + 1, room->end());
  }

  // A guest joined at code (written in lower case, as a player may type it).
  void JoinAsGuest(RawPeer& guest, const RelayProcess& relay, std::string code) {
    // The guest lower-cases the code before joining, so the join only succeeds if the relay
    // matches room codes without regard to case.
    for (char& c : code) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    ASSERT_TRUE(guest.Open(relay.port(), std::string(kit::kRelayRoomPathPrefix) + code));
    // Once the guest is in, both sides get a PartnerHere notice: the guest over its socket and the
    // host through the link.
    EXPECT_EQ(guest.Receive(), Notice(kit::kRelayPartnerHere));
    EXPECT_EQ(TakeLinkMessage(), Notice(kit::kRelayPartnerHere));
  }
};

TEST_F(RelayTest, HostAndGuestMeetAndTheirMessagesPassUnchangedInOrder) {
  RelayProcess relay;
  std::string code = HostWithLink(relay);
  ASSERT_EQ(code.size(), kit::kRoomCodeLength);
  EXPECT_EQ(code.find_first_not_of(kit::kRoomCodeLetters), std::string::npos) << code;
  RawPeer guest;
  JoinAsGuest(guest, relay, code);

  // Sizes up to the limit, and the highest first byte a peer may use.
  std::vector<Bytes> messages;
  // The first byte is set to size modulo kFirstRelayNoticeByte so that it always stays below the
  // range the relay keeps for its own notices. The other bytes vary with both the index and the
  // size, so a truncated or shuffled message would not compare equal.
  for (size_t size : {1, 2, 100, 4095, 4096}) {
    Bytes message(size);
    for (size_t i = 0; i < size; ++i) message[i] = static_cast<uint8_t>((i * 7 + size) % 256);
    message[0] = static_cast<uint8_t>(size % kit::kFirstRelayNoticeByte);
    messages.push_back(message);
  }
  // The highest allowed first byte is followed by bytes from the notice range. This shows that
  // only the first byte is checked.
  messages.push_back({kit::kFirstRelayNoticeByte - 1, 0xFF, 0xF1});
  // Every message is sent both ways before any is read. Both directions are in flight together,
  // and the read loop then checks order in each direction separately.
  for (const Bytes& message : messages) {
    kit::SendRelayMessage(message.data(), message.size());
    ASSERT_TRUE(guest.Send(message));
  }
  for (const Bytes& message : messages) {
    EXPECT_EQ(guest.Receive(), message);
    EXPECT_EQ(TakeLinkMessage(), message);
  }

  // A ping comes back whole to its sender only.
  Bytes ping = {kit::kRelayPong, 1, 2, 3, 4};
  // A message starting with kRelayPong is echoed back to whoever sent it.
  ASSERT_TRUE(guest.Send(ping));
  EXPECT_EQ(guest.Receive(), ping);
  Bytes host_ping = {kit::kRelayPong, 9, 9};
  kit::SendRelayMessage(host_ping.data(), host_ping.size());
  EXPECT_EQ(TakeLinkMessage(), host_ping);
  // If the relay had also forwarded the guest's ping, the host's next message would be that ping
  // instead of 42.
  Bytes after = {42};
  ASSERT_TRUE(guest.Send(after));
  EXPECT_EQ(TakeLinkMessage(), after) << "the guest's ping went on to the host";

  // A third peer finds the room full, even after the guest has gone.
  RawPeer third;
  // A room holds two peers. The refusal text must match exactly, and the room still refuses
  // newcomers after the guest leaves, while the host's link stays open.
  ASSERT_TRUE(third.Open(relay.port(), std::string(kit::kRelayRoomPathPrefix) + code));
  EXPECT_EQ(third.Receive(), Notice(kit::kRelayRefused, "that room is full"));
  guest.Close();
  EXPECT_EQ(TakeLinkMessage(), Notice(kit::kRelayPartnerGone));
  RawPeer late;
  ASSERT_TRUE(late.Open(relay.port(), std::string(kit::kRelayRoomPathPrefix) + code));
  EXPECT_EQ(late.Receive(), Notice(kit::kRelayRefused, "that room is full"));
  EXPECT_EQ(kit::GetRelayLinkState(), kit::RelayLinkState::kOpen);
}

TEST_F(RelayTest, RefusesWithAReasonAndClosesTheConnection) {
  RelayProcess relay;
  struct Case {
    const char* what;
    std::string path;
    std::optional<Bytes> message;  // sent once the room is open
    bool text;
    std::string reason;
  };
  std::string new_room(kit::kRelayNewRoomPath);
  // Each case must end with a refusal notice carrying the exact reason, followed by the relay
  // closing the socket. The message cases are sent only after the room is open.
  const Case cases[] = {
      {"unknown room", std::string(kit::kRelayRoomPathPrefix) + "AAAAA", std::nullopt, false,
       "no room with that code"},
      {"text frame", new_room, Bytes{'h', 'i'}, true, "text messages are not accepted"},
      {"oversized", new_room, Bytes(kit::kRelayMaxMessageBytes + 1, 1), false, "message too large"},
      {"much too large", new_room, Bytes(1 << 20, 1), false, "message too large"},
      {"forged notice", new_room, Notice(kit::kRelayPartnerGone), false,
       "only the relay sends messages starting with bytes F0 to FF"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RawPeer peer;
    ASSERT_TRUE(peer.Open(relay.port(), c.path));
    if (c.message) {
      // For new-room cases the test waits for the ROOM notice first, so the offending message
      // arrives in an open room rather than during setup. value_or keeps a missing reply from
      // throwing before at() checks its byte.
      ASSERT_EQ(peer.Receive().value_or(Bytes()).at(0), kit::kRelayRoom);
      peer.Send(*c.message, c.text);
    }
    EXPECT_EQ(peer.Receive(), Notice(kit::kRelayRefused, c.reason));
    // After the refusal, a second read must get nothing. The error must be a clean WebSocket
    // close, not a timeout.
    EXPECT_FALSE(peer.Receive());
    EXPECT_EQ(peer.error(), websocket::error::closed);
  }

  // The link hands the refusal on as the reason it closed.
  ASSERT_TRUE(kit::OpenRelayLink(relay.Url(std::string(kit::kRelayRoomPathPrefix) + "AAAAA")));
  EXPECT_TRUE(WaitUntil([] { return kit::GetRelayLinkState() == kit::RelayLinkState::kClosed; }));
  EXPECT_EQ(kit::RelayLinkError(), "no room with that code");
}

TEST_F(RelayTest, PartnerLeavingIsToldAtOnceAndTheRoomGoesOn) {
  RelayProcess relay;
  std::string code = HostWithLink(relay);
  {
    // The guest lives only in this block. Its destructor drops the TCP connection without a close
    // frame, and the host must still learn at once that the partner is gone.
    RawPeer guest;
    JoinAsGuest(guest, relay, code);
    // Gone without a closing handshake, as when its program is killed.
  }
  EXPECT_EQ(TakeLinkMessage(), Notice(kit::kRelayPartnerGone));
  Bytes message = {1, 2, 3};
  kit::SendRelayMessage(message.data(), message.size());  // dropped: nobody is there
  EXPECT_EQ(kit::GetRelayLinkState(), kit::RelayLinkState::kOpen);

  // The host leaving is told to the guest the same way.
  std::string second = HostWithLink(relay);
  RawPeer guest;
  JoinAsGuest(guest, relay, second);
  kit::CloseRelayLink();
  EXPECT_EQ(guest.Receive(), Notice(kit::kRelayPartnerGone));
}

TEST_F(RelayTest, HostileSocketsAreDroppedWhileOthersAreServed) {
  RelayProcess relay;
  std::string code = HostWithLink(relay);
  RawPeer guest;
  JoinAsGuest(guest, relay, code);

  // Three misbehaving sockets are opened at once. One never speaks, one sends a request with no
  // ending blank line, and one sends binary junk. Only the junk one is expected to be cut off
  // right away.
  RawSocket silent(relay.port());  // never starts a handshake
  RawSocket half(relay.port());    // starts one and stops
  half.Write("GET /rooms/new HTTP/1.1\r\nHost: 127.0.0.1\r\n");
  RawSocket garbage(relay.port());
  garbage.Write(std::string("\x16\x03\x01\xff\xff garbage\r\n\r\n\0\x80", 20));
  EXPECT_TRUE(garbage.EndedWithin(kReplyLimit));

  // Meanwhile the room keeps working.
  auto started = std::chrono::steady_clock::now();
  // While those sockets hang, the real room must still pass messages in both directions without
  // waiting for them.
  for (uint8_t i = 0; i < 5; ++i) {
    Bytes message = {i};
    ASSERT_TRUE(guest.Send(message));
    EXPECT_EQ(TakeLinkMessage(), message);
  }
  constexpr auto kHandshakeLimit = std::chrono::seconds(kit::kRelayHandshakeSeconds);
  // The silent socket is allowed the handshake limit plus a margin. The elapsed-time check shows
  // that it was closed by the handshake timeout and not earlier.
  EXPECT_TRUE(silent.EndedWithin(kHandshakeLimit + kReplyLimit));
  // The half-open socket connected at about the same moment, so its limit has run out by now as
  // well.
  EXPECT_TRUE(half.EndedWithin(kReplyLimit));
  EXPECT_GE(std::chrono::steady_clock::now() - started, kHandshakeLimit - 1s);
  Bytes message = {9};
  kit::SendRelayMessage(message.data(), message.size());
  EXPECT_EQ(guest.Receive(), message);
}

TEST_F(RelayTest, LimitsTheRoomsOfOneAddress) {
  // This relay allows each address two rooms, and every peer here comes from 127.0.0.1.
  RelayProcess relay({"--max-rooms-per-address", "2"});
  std::string new_room(kit::kRelayNewRoomPath);
  RawPeer first, second, third, after;
  for (RawPeer* host : {&first, &second}) {
    ASSERT_TRUE(host->Open(relay.port(), new_room));
    EXPECT_EQ(host->Receive().value_or(Bytes()).at(0), kit::kRelayRoom);
  }
  ASSERT_TRUE(third.Open(relay.port(), new_room));
  EXPECT_EQ(third.Receive(), Notice(kit::kRelayRefused, "too many rooms from your address"));
  // A room that ends gives its place back.
  first.Close();
  // The relay may need a moment to free the place after the first host closes, so a fresh host is
  // tried repeatedly. value_or lets a missing reply be indexed without throwing.
  bool opened = WaitUntil([&] {
    RawPeer host;
    return host.Open(relay.port(), new_room) &&
           host.Receive().value_or(Bytes{0})[0] == kit::kRelayRoom;
  });
  EXPECT_TRUE(opened);
}

TEST_F(RelayTest, RelaysSideBySideMakeCodesFromTheirOwnLetters) {
  // With --first-letters, each code must begin with one of the given characters, upper-cased, so
  // that 'c' shows up as 'C'.
  RelayProcess relay({"--first-letters", "c4"});
  for (int i = 0; i < 6; ++i) {
    RawPeer host;
    ASSERT_TRUE(host.Open(relay.port(), std::string(kit::kRelayNewRoomPath)));
    Bytes room = host.Receive().value_or(Bytes{0, 0});
    ASSERT_EQ(room.size(), 1 + kit::kRoomCodeLength);
    EXPECT_TRUE(room[1] == 'C' || room[1] == '4') << room[1];
  }
}

TEST_F(RelayTest, TestHoldDelaysForwardedMessagesKeepingTheirOrder) {
  constexpr auto kDelay = 150ms;
  // With a 150 ms delay and 100 ms jitter, the twenty messages must still arrive in the order
  // sent. None may arrive sooner than the fixed delay after sending began.
  RelayProcess relay({"--test-delay", "150", "--test-jitter", "100"});
  std::string code = HostWithLink(relay);
  RawPeer guest;
  JoinAsGuest(guest, relay, code);
  auto sent = std::chrono::steady_clock::now();
  for (uint8_t i = 0; i < 20; ++i) {
    Bytes message = {i};
    kit::SendRelayMessage(message.data(), message.size());
  }
  for (uint8_t i = 0; i < 20; ++i) {
    EXPECT_EQ(guest.Receive(), Bytes{i});
    EXPECT_GE(std::chrono::steady_clock::now() - sent, kDelay);
  }
}

TEST_F(RelayTest, ServesTheWebFolderAndNothingOutsideIt) {
  namespace fs = std::filesystem;
  // The process id in the folder name keeps test runs in parallel processes from sharing a folder.
  fs::path base = fs::temp_directory_path() / ("fuzepop-relay-web-" + std::to_string(getpid()));
  fs::remove_all(base);
  fs::create_directories(base / "web" / "fonts");
  fs::create_directories(base / "outside");
  auto write = [](const fs::path& path, const std::string& text) { std::ofstream(path) << text; };
  write(base / "outside" / "secret.txt", "secret");
  for (const char* name : {"index.html", "fuzepop-1280.js", "fuzepop-1280.wasm", "CG.DXA",
                           "manifest.webmanifest", "icon.png", "fonts/gothic.ttf", "list.json"}) {
    write(base / "web" / name, name);
  }
  // The symlink inside the web folder points outside it. The /link.txt case expects 404, so a link
  // must not carry the server out of the folder.
  fs::create_symlink(base / "outside" / "secret.txt", base / "web" / "link.txt");
  RelayProcess relay({"--web", (base / "web").string()});

  struct Case {
    std::string target;
    std::string body;  // "" for 404
    std::string type;
    bool no_cache;
  };
  // Query strings and fragments are ignored. Dot-dot paths are refused whether written plainly or
  // percent-encoded, and so are directories, NUL bytes and the room path. Pages, scripts and JSON
  // must be sent with no-cache; binaries, images and fonts must not.
  const Case cases[] = {
      {"/", "index.html", "text/html; charset=utf-8", true},
      {"/index.html?x=1#join=ABCDE", "index.html", "text/html; charset=utf-8", true},
      {"/fuzepop-1280.js", "fuzepop-1280.js", "text/javascript; charset=utf-8", true},
      {"/fuzepop-1280.wasm", "fuzepop-1280.wasm", "application/wasm", false},
      {"/CG.DXA", "CG.DXA", "application/octet-stream", false},
      {"/manifest.webmanifest", "manifest.webmanifest", "application/manifest+json", true},
      {"/list.json", "list.json", "application/json", true},
      {"/icon.png", "icon.png", "image/png", false},
      {"/fonts/gothic.ttf", "fonts/gothic.ttf", "font/ttf", false},
      {"/fonts/../icon.png", "", "", false},
      {"/../outside/secret.txt", "", "", false},
      {"/%2e%2e/outside/secret.txt", "", "", false},
      {"/fonts/..%2f..%2foutside/secret.txt", "", "", false},
      {"/link.txt", "", "", false},
      {"/fonts", "", "", false},
      {"/missing.html", "", "", false},
      {"/rooms/new", "", "", false},
      {"/index.html%00.png", "", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    auto response = HttpRequest(relay.port(), c.target);
    if (c.body.empty()) {
      EXPECT_EQ(response.result(), http::status::not_found);
      // Even a 404 body must never contain the outside file's text.
      EXPECT_EQ(response.body().find("secret"), std::string::npos);
      continue;
    }
    EXPECT_EQ(response.result(), http::status::ok);
    EXPECT_EQ(response.body(), c.body);
    EXPECT_EQ(response[http::field::content_type], c.type);
    EXPECT_EQ(response[http::field::cache_control] == "no-cache", c.no_cache);
  }
  EXPECT_EQ(HttpRequest(relay.port(), "/", http::verb::post).result(),
            http::status::method_not_allowed);
  // The parser skips the body of a HEAD reply. The content length must still match the GET body,
  // which is "CG.DXA", 6 bytes.
  auto head = HttpRequest(relay.port(), "/CG.DXA", http::verb::head);
  EXPECT_EQ(head.result(), http::status::ok);
  EXPECT_EQ(head[http::field::content_length], "6");
  fs::remove_all(base);
}

TEST_F(RelayTest, ServesWssWithItsCertificate) {
  namespace fs = std::filesystem;
  fs::path base = fs::temp_directory_path() / ("fuzepop-relay-tls-" + std::to_string(getpid()));
  fs::create_directories(base);
  std::string cert = (base / "cert.pem").string(), key = (base / "key.pem").string();
  std::string make_cert =
      "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1"
      " -addext subjectAltName=IP:127.0.0.1 -keyout " +
      key + " -out " + cert + " >/dev/null 2>&1";
  ASSERT_EQ(std::system(make_cert.c_str()), 0);
  RelayProcess relay({"--cert", cert, "--key", key});
  std::string url = "wss://127.0.0.1:" + std::to_string(relay.port()) + "/rooms/new";

  // A certificate no authority vouches for is not trusted.
  ASSERT_TRUE(kit::OpenRelayLink(url));
  EXPECT_TRUE(WaitUntil([] { return kit::GetRelayLinkState() == kit::RelayLinkState::kClosed; }));
  EXPECT_NE(kit::RelayLinkError().find("TLS handshake"), std::string::npos)
      << kit::RelayLinkError();

  // SSL_CERT_FILE makes OpenSSL's default verification trust this one certificate. It is unset
  // once the ROOM notice has arrived, after the handshake is over.
  setenv("SSL_CERT_FILE", cert.c_str(), 1);
  ASSERT_TRUE(kit::OpenRelayLink(url));
  std::optional<Bytes> room = TakeLinkMessage();
  unsetenv("SSL_CERT_FILE");
  ASSERT_TRUE(room) << kit::RelayLinkError();
  EXPECT_EQ(room->at(0), kit::kRelayRoom);
  // A ping echoed back over TLS shows that messages flow both ways through the secure link.
  Bytes ping = {kit::kRelayPong, 7};
  kit::SendRelayMessage(ping.data(), ping.size());
  EXPECT_EQ(TakeLinkMessage(), ping);
  fs::remove_all(base);
}

TEST(RelayLink, TakesWsAndWssUrlsOnly) {
  struct Case {
    const char* url;
    bool good;
    // What a good URL reads as.
    bool secure = false;
    const char* host = "";
    const char* port = "";
    const char* path = "";
  };
  // The good cases show the defaults: port 443 for wss and 80 for ws, and a path of "/" when none
  // is given. They also show that brackets around an IPv6 host are removed and a query stays in
  // the path. The bad cases are a wrong scheme, an empty host, a port above 65535, an empty port,
  // a bracket that is never closed, text after a bracket, and an empty string.
  const Case cases[] = {
      {"ws://127.0.0.1:8000/rooms/new", true, false, "127.0.0.1", "8000", "/rooms/new"},
      {"wss://relay.example/rooms/ABCDE?x=1", true, true, "relay.example", "443",
       "/rooms/ABCDE?x=1"},
      {"ws://[::1]:9000", true, false, "::1", "9000", "/"},
      {"ws://host", true, false, "host", "80", "/"},
      {"http://127.0.0.1:8000/", false},
      {"ws://:8000/", false},
      {"ws://host:99999/", false},
      {"ws://host:/", false},
      {"ws://[::1/", false},
      {"ws://[::1]x/", false},
      {"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    std::string error;
    std::optional<kit::RelayUrl> url = kit::ParseRelayUrl(c.url, error);
    ASSERT_EQ(url.has_value(), c.good) << error;
    if (!url) {
      EXPECT_FALSE(error.empty());
      // A URL the parser rejects makes OpenRelayLink fail at once, and the link reports the
      // parser's own error text.
      EXPECT_FALSE(kit::OpenRelayLink(c.url));
      EXPECT_EQ(kit::RelayLinkError(), error);
      continue;
    }
    EXPECT_EQ(url->secure, c.secure);
    EXPECT_EQ(url->host, c.host);
    EXPECT_EQ(url->port, c.port);
    EXPECT_EQ(url->path, c.path);
  }
}

TEST(RelayLink, SaysWhyWhenNoRelayAnswers) {
  int port = 0;
  {
    // The relay exits with this block. Its port was free when the system chose it and is free
    // again afterwards, so nothing answers there.
    RelayProcess relay;  // a port that was just free, and is again
    port = relay.port();
  }
  ASSERT_TRUE(kit::OpenRelayLink("ws://127.0.0.1:" + std::to_string(port) + "/rooms/new"));
  // The wait allows the full handshake limit plus a margin, because the failure may only surface
  // when the link gives up.
  EXPECT_TRUE(WaitUntil([] { return kit::GetRelayLinkState() == kit::RelayLinkState::kClosed; },
                        std::chrono::seconds(kit::kRelayHandshakeSeconds) + kReplyLimit));
  EXPECT_NE(kit::RelayLinkError().find("could not reach the relay"), std::string::npos)
      << kit::RelayLinkError();
  kit::CloseRelayLink();
}

// The program may end from anywhere (Xlib exits when its server goes) while
// a link is open: it must end with its own code, not crash on the way out.
TEST(RelayLink, AProgramExitingWithTheLinkOpenEndsWithItsOwnCode) {
  RelayProcess relay;
  const std::string url = "ws://127.0.0.1:" + std::to_string(relay.port()) + "/rooms/new";
  // EXPECT_EXIT runs the block in a child process. Only exit code 3 passes, which requires the
  // link to have reached open and the exit to go through cleanly. Exit code 4 or a crash signal
  // fails the test.
  EXPECT_EXIT(
      {
        kit::OpenRelayLink(url);
        WaitUntil([] { return kit::GetRelayLinkState() == kit::RelayLinkState::kOpen; });
        std::exit(kit::GetRelayLinkState() == kit::RelayLinkState::kOpen ? 3 : 4);
      },
      testing::ExitedWithCode(3), "");
}

}  // namespace
