// A file held open with no sharing, as a write in progress holds its
// temporary file on Windows (held_file_windows.cpp; Windows builds only).
// Its own file keeps windows.h apart from the kit's header, where LoadImage,
// DrawText and PlaySound would turn into the system's macros.
#pragma once

class HeldFile {
 public:
  explicit HeldFile(const char* path);  // an existing file; Held() tells whether it opened
  ~HeldFile();                          // lets the file go
  HeldFile(const HeldFile&) = delete;
  HeldFile& operator=(const HeldFile&) = delete;

  bool Held() const;

 private:
  void* handle_;  // the system's handle
};
