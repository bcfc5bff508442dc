// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

#include "banner.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

namespace madvik::windows {
namespace {

// Rebuilds a picture from a losslessly packed form: an eight-byte header, then one variable-length
// bit code for each colour sample. DecodePreparedBanner checks the header, Unpack adds each
// decoded difference to a prediction made from pixels already rebuilt, and BitmapOf copies the
// result into a bitmap. Prediction and code length both depend on earlier samples, so they must
// follow the packer's rules step for step, or everything after the first mismatch comes out wrong.
constexpr char kMagic[4] = {'M', 'V', 'B', '1'};
constexpr std::size_t kHeaderSize = 8;

// Reads the Rice code's bits, most significant first; past the end it reads nothing.
class BitReader {
 public:
  explicit BitReader(std::span<const std::byte> bytes) : bytes_(bytes) {}

  std::optional<unsigned> Bit() {
    if (at_ >= bytes_.size() * 8) return std::nullopt;
    const auto byte = std::to_integer<unsigned>(bytes_[at_ / 8]);
    const unsigned bit = (byte >> (7 - at_ % 8)) & 1U;
    ++at_;
    return bit;
  }

  // One zigzagged difference: the quotient in ones ended by a zero, then k low bits.
  std::optional<unsigned> Value(unsigned k) {
    unsigned quotient = 0;
    for (;;) {
      const std::optional<unsigned> bit = Bit();
      if (!bit) return std::nullopt;
      if (*bit == 0) break;
      if (++quotient > 255) return std::nullopt;  // no difference is that large
    }
    unsigned low = 0;
    for (unsigned i = 0; i < k; ++i) {
      const std::optional<unsigned> bit = Bit();
      if (!bit) return std::nullopt;
      low = (low << 1) | *bit;
    }
    // With k = 2 the bits 1 1 0 0 1 give the quotient 2 and the low bits 01, so (2 << 2) | 1 = 9.
    return (quotient << k) | low;
  }

 private:
  std::span<const std::byte> bytes_;
  std::size_t at_ = 0;
};

// The median edge detector of lossless JPEG.
int Predicted(int left, int above, int above_left) {
  // The result stays between left and above. With left 100 and above 120, an above_left of 130
  // gives 100, one of 90 gives 120 and one of 110 gives 110.
  if (above_left >= std::max(left, above)) return std::min(left, above);
  if (above_left <= std::min(left, above)) return std::max(left, above);
  return left + above - above_left;
}

unsigned Number16(std::span<const std::byte> bytes, std::size_t at) {
  return std::to_integer<unsigned>(bytes[at]) | (std::to_integer<unsigned>(bytes[at + 1]) << 8);
}

// Blue, green, red and a fourth byte of 255 for each pixel, top row first, as the imaging
// component's 32-bit BGR gives them; nullopt where the bits run out.
std::optional<std::vector<std::uint8_t>> Unpack(BitReader& bits, int width, int height) {
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4, 255);
  const auto at = [&](int x, int y, int channel) -> std::uint8_t& {
    return pixels[(static_cast<std::size_t>(y) * width + x) * 4 + channel];
  };
  unsigned total = 4;
  unsigned count = 1;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      for (int channel = 0; channel < 3; ++channel) {
        // The first pixel is predicted as 0, the rest of the top row from its left neighbour, and
        // the left column from the pixel above.
        const int left = x > 0 ? at(x - 1, y, channel) : (y > 0 ? at(x, y - 1, channel) : 0);
        const int above = y > 0 ? at(x, y - 1, channel) : left;
        const int above_left = x > 0 && y > 0 ? at(x - 1, y - 1, channel) : above;
        // The smallest k for which count << k reaches total, so codes lengthen as recent values
        // grow. At the start 4 over 1 gives k = 2; after a value of 9, 13 over 2 gives k = 3.
        unsigned k = 0;
        while ((count << k) < total) ++k;
        const std::optional<unsigned> value = bits.Value(k);
        if (!value || *value > 255) return std::nullopt;
        // Even values are zero or positive, odd ones negative: 8 is 4, 9 is -5 and 255 is -128.
        const int difference =
            (*value % 2 == 0) ? static_cast<int>(*value / 2) : -static_cast<int>((*value + 1) / 2);
        // The sum wraps at 256: a prediction of 250 plus 10 is stored as 4.
        at(x, y, channel) =
            static_cast<std::uint8_t>((Predicted(left, above, above_left) + difference) & 0xFF);
        total += *value;
        // Halving both keeps their ratio while older samples fade. The count drops to 16, never to
        // 0, so the search for k ends.
        if (++count >= 32) {
          total /= 2;
          count /= 2;
        }
      }
    }
  }
  return pixels;
}

HBITMAP BitmapOf(const std::vector<std::uint8_t>& pixels, int width, int height) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top-down
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  // Rows of 32-bit pixels need no padding, so one copy fills the bitmap.
  if (bitmap != nullptr) std::memcpy(bits, pixels.data(), pixels.size());
  return bitmap;
}

}  // namespace

HBITMAP DecodePreparedBanner(std::span<const std::byte> prepared) {
  if (prepared.size() < kHeaderSize || std::memcmp(prepared.data(), kMagic, sizeof(kMagic)) != 0) {
    return nullptr;
  }
  const auto width = static_cast<int>(Number16(prepared, 4));
  const auto height = static_cast<int>(Number16(prepared, 6));
  if (width == 0 || height == 0) return nullptr;
  BitReader bits(prepared.subspan(kHeaderSize));
  const std::optional<std::vector<std::uint8_t>> pixels = Unpack(bits, width, height);
  return pixels ? BitmapOf(*pixels, width, height) : nullptr;
}

HBITMAP DecodeBannerResource(HINSTANCE instance, int resource_id) {
  HRSRC found = FindResourceW(instance, MAKEINTRESOURCEW(resource_id), MAKEINTRESOURCEW(10));
  if (found == nullptr) return nullptr;
  HGLOBAL loaded = LoadResource(instance, found);
  if (loaded == nullptr) return nullptr;
  // The resource's memory belongs to the loaded module: it is read in place and not freed here.
  return DecodePreparedBanner(
      {static_cast<const std::byte*>(LockResource(loaded)), SizeofResource(instance, found)});
}

}  // namespace madvik::windows
