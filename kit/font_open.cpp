// Opening a font face by its UTF-8 path.
#include "kit/font_open.h"

#include <cstdio>

#include "kit/os/file.h"

namespace kit {
namespace {

// A read of zero bytes is a seek, answered with 0 on success.
unsigned long ReadStream(FT_Stream stream, unsigned long offset, unsigned char* buffer,
                         unsigned long count) {
  auto* file = static_cast<std::FILE*>(stream->descriptor.pointer);
  if (std::fseek(file, long(offset), SEEK_SET) != 0) return count == 0 ? 1 : 0;
  return count == 0 ? 0 : std::fread(buffer, 1, count, file);
}

// FreeType closes the stream with the face, or at once when opening fails.
void CloseStream(FT_Stream stream) {
  std::fclose(static_cast<std::FILE*>(stream->descriptor.pointer));
  delete stream;
}

}  // namespace

bool OpenFontFace(FT_Library library, const FontFile& file, FT_Face* face) {
  std::FILE* opened = os::OpenFile(file.path, "rb");
  if (opened == nullptr) return false;
  long size = std::fseek(opened, 0, SEEK_END) == 0 ? std::ftell(opened) : -1;
  if (size <= 0) {
    std::fclose(opened);
    return false;
  }
  auto* stream = new FT_StreamRec{};
  stream->size = static_cast<unsigned long>(size);
  stream->descriptor.pointer = opened;
  stream->read = ReadStream;
  stream->close = CloseStream;
  FT_Open_Args args{};
  args.flags = FT_OPEN_STREAM;
  args.stream = stream;
  return FT_Open_Face(library, &args, file.index, face) == 0;
}

}  // namespace kit
