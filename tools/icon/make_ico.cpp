// fuzepop-ico: bundles PNG pictures into a Windows icon file.
//
//   fuzepop-ico OUT.ico IN.png...
//
// An icon file may hold PNG pictures as they are, so each one is copied whole
// after the directory that lists them; Windows picks the size it needs.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

void PutLittle(std::vector<uint8_t>& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

uint32_t BigAt(const std::vector<uint8_t>& bytes, size_t at) {
  return uint32_t(bytes[at]) << 24 | uint32_t(bytes[at + 1]) << 16 | uint32_t(bytes[at + 2]) << 8 |
         bytes[at + 3];
}

bool IsPng(const std::vector<uint8_t>& bytes) {
  static const uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (bytes.size() < 24) return false;
  for (size_t i = 0; i < sizeof kSignature; ++i) {
    if (bytes[i] != kSignature[i]) return false;
  }
  return bytes[12] == 'I' && bytes[13] == 'H' && bytes[14] == 'D' && bytes[15] == 'R';
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: fuzepop-ico OUT.ico IN.png...\n");
    return 2;
  }
  std::vector<std::vector<uint8_t>> pictures;
  for (int i = 2; i < argc; ++i) {
    std::ifstream in(argv[i], std::ios::binary);
    pictures.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    const uint32_t width = IsPng(pictures.back()) ? BigAt(pictures.back(), 16) : 0;
    if (width == 0 || width > 256 || BigAt(pictures.back(), 20) != width) {
      std::fprintf(stderr, "fuzepop-ico: %s is not a square PNG of at most 256 pixels\n", argv[i]);
      return 1;
    }
  }
  std::vector<uint8_t> out;
  PutLittle(out, 0, 2);  // reserved
  PutLittle(out, 1, 2);  // an icon, not a cursor
  PutLittle(out, uint32_t(pictures.size()), 2);
  uint32_t offset = uint32_t(6 + 16 * pictures.size());
  for (const std::vector<uint8_t>& png : pictures) {
    const uint32_t size = BigAt(png, 16);
    PutLittle(out, size % 256, 1);  // 0 stands for 256
    PutLittle(out, size % 256, 1);
    PutLittle(out, 0, 1);   // no palette
    PutLittle(out, 0, 1);   // reserved
    PutLittle(out, 1, 2);   // colour planes
    PutLittle(out, 32, 2);  // bits per pixel
    PutLittle(out, uint32_t(png.size()), 4);
    PutLittle(out, offset, 4);
    offset += uint32_t(png.size());
  }
  for (const std::vector<uint8_t>& png : pictures) out.insert(out.end(), png.begin(), png.end());
  std::ofstream file(argv[1], std::ios::binary);
  file.write(reinterpret_cast<const char*>(out.data()), std::streamsize(out.size()));
  return file.good() ? 0 : 1;
}
