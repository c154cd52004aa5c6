// What a room knows of a peer sitting in it: where to send messages, and how to refuse it.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace relay {

using Clock = std::chrono::steady_clock;
// One message shared by the queues it waits in, so forwarding copies it once.
using Message = std::shared_ptr<const std::vector<uint8_t>>;

Message MakeMessage(const uint8_t* bytes, size_t size);
Message MakeNotice(uint8_t notice, std::string_view text = {});

class Seat {
 public:
  virtual ~Seat() = default;
  // Sends message once release has passed, after everything queued before it.
  virtual void Deliver(Message message, Clock::time_point release) = 0;
  // Sends a REFUSED notice with the reason and closes the connection after it.
  virtual void Refuse(std::string_view reason) = 0;
};

}  // namespace relay
