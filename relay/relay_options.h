// The relay's command line.
#pragma once

#include <optional>
#include <string>

#include "relay/rooms.h"

namespace relay {

struct RelayOptions {
  std::string listen_address = "127.0.0.1";
  unsigned short listen_port = 8000;
  std::string web_folder;  // empty: no static files
  std::string cert_file;   // with key_file: TLS
  std::string key_file;
  int max_rooms_per_address = kDefaultMaxRoomsPerAddress;
  std::string first_code_letters;  // empty: any
  ForwardHold hold;
};

extern const char kRelayUsage[];

// The options in argv; nothing (with the reason in error) when they are wrong.
// help is set for --help.
std::optional<RelayOptions> ParseRelayOptions(int argc, char** argv, bool& help,
                                              std::string& error);

}  // namespace relay
