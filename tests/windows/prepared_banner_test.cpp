// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

// The banner's prepared pixels (resources/banner.pixels) must be the JPEG's pixels as the
// Windows Imaging Component decodes them, every one, and damaged bytes must give no picture
// rather than a wrong one. Where the JPEG changed, windows/prepare_banner.sh prepares them again.

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "banner.h"
#include "imaging_decode.h"
#include "madvik_form.h"

namespace {

namespace form = madvik::windows::form;
using Bytes = std::vector<std::byte>;

// Copies the resource out of the running test program itself, so the picture has to be linked into
// this executable. A missing resource gives an empty vector, which the size assertion in the
// damage test catches.
Bytes PreparedResource() {
  HMODULE self = GetModuleHandleW(nullptr);
  HRSRC found = FindResourceW(self, MAKEINTRESOURCEW(form::kBannerResource), MAKEINTRESOURCEW(10));
  if (found == nullptr) return {};
  const auto* data = static_cast<const std::byte*>(LockResource(LoadResource(self, found)));
  return Bytes(data, data + SizeofResource(self, found));
}

using madvik::windows::DecodedPicture;

// The bitmap must be a 32-bit DIB section: GetObjectW fills bmBits only for those, and the copy
// reads through it.
DecodedPicture PixelsOf(HBITMAP bitmap) {
  DecodedPicture pixels;
  BITMAP info{};
  if (bitmap == nullptr || GetObjectW(bitmap, sizeof(info), &info) == 0) return pixels;
  pixels.width = info.bmWidth;
  pixels.height = info.bmHeight;
  // At four bytes a pixel a row needs no padding, so one block copy takes the whole picture. The
  // cast comes first so that the product is worked out in size_t.
  pixels.bgrx.assign(static_cast<std::size_t>(info.bmWidth) * info.bmHeight * 4, 0);
  std::memcpy(pixels.bgrx.data(), info.bmBits, pixels.bgrx.size());
  return pixels;
}

Bytes FileBytes(const char* path) {
  std::ifstream file(path, std::ios::binary);
  const std::vector<char> chars{std::istreambuf_iterator<char>(file),
                                std::istreambuf_iterator<char>()};
  Bytes bytes(chars.size());
  std::memcpy(bytes.data(), chars.data(), chars.size());
  return bytes;
}

// Pixels whose blue, green or red differ; the fourth byte, which no drawing reads, apart.
int DifferingPixels(const DecodedPicture& a, const DecodedPicture& b) {
  int differing = 0;
  // Stops at the end of the shorter picture, so a difference in size goes uncounted here and
  // callers must compare the sizes first.
  for (std::size_t i = 0; i + 3 < a.bgrx.size() && i + 3 < b.bgrx.size(); i += 4) {
    if (std::memcmp(&a.bgrx[i], &b.bgrx[i], 3) != 0) ++differing;
  }
  return differing;
}

struct DamageRow {
  const char* tag;
  std::function<void(Bytes&)> damage;
};

// The rows rely on an eight-byte header: byte 3 tells the form, bytes 4 and 5 hold the width, 6
// and 7 the height, and the picture's data starts at 8.
const DamageRow kDamage[] = {
    {"cut_to_half", [](Bytes& bytes) { bytes.resize(bytes.size() / 2); }},
    {"cut_before_the_last_pixel", [](Bytes& bytes) { bytes.resize(bytes.size() - 4); }},
    {"header_alone", [](Bytes& bytes) { bytes.resize(8); }},
    {"shorter_than_a_header", [](Bytes& bytes) { bytes.resize(5); }},
    {"another_form", [](Bytes& bytes) { bytes[3] = std::byte{'2'}; }},
    {"no_width", [](Bytes& bytes) { bytes[4] = bytes[5] = std::byte{0}; }},
    {"no_height", [](Bytes& bytes) { bytes[6] = bytes[7] = std::byte{0}; }},
    {"a_run_of_ones",
     [](Bytes& bytes) { std::fill(bytes.begin() + 8, bytes.begin() + 48, std::byte{0xFF}); }},
};

TEST(PreparedBanner, IsTheJpegAsTheImagingComponentDecodesIt) {
  // The JPEG as the window decoded it before its pixels were prepared.
  const DecodedPicture expected =
      madvik::windows::DecodeWithImagingComponent(FileBytes(MADVIK_BANNER_JPEG));
  ASSERT_GT(expected.width, 0) << "the imaging component could not decode " MADVIK_BANNER_JPEG;
  const Bytes prepared = PreparedResource();
  HBITMAP bitmap = madvik::windows::DecodePreparedBanner(prepared);
  ASSERT_NE(bitmap, nullptr);
  const DecodedPicture unpacked = PixelsOf(bitmap);
  // The pixels are already copied, and freeing the bitmap here keeps a failing assertion below
  // from leaking it.
  DeleteObject(bitmap);
  EXPECT_EQ(unpacked.width, expected.width);
  EXPECT_EQ(unpacked.height, expected.height);
  // Fatal on a mismatch, because DifferingPixels would pass over the surplus pixels and could
  // still return 0.
  ASSERT_EQ(unpacked.bgrx.size(), expected.bgrx.size());
  EXPECT_EQ(DifferingPixels(unpacked, expected), 0);
}

class DamagedBanner : public testing::TestWithParam<DamageRow> {};

TEST_P(DamagedBanner, GivesNoPicture) {
  Bytes prepared = PreparedResource();
  // The furthest fixed position a row writes is byte 47, so more than 48 bytes keeps every write
  // and the cut of four bytes within range.
  ASSERT_GT(prepared.size(), 48u);
  GetParam().damage(prepared);
  HBITMAP bitmap = madvik::windows::DecodePreparedBanner(prepared);
  EXPECT_EQ(bitmap, nullptr);
  // Reached even after the expectation fails, so an unwanted picture is still freed.
  if (bitmap != nullptr) DeleteObject(bitmap);
}

INSTANTIATE_TEST_SUITE_P(Bytes, DamagedBanner, testing::ValuesIn(kDamage),
                         [](const testing::TestParamInfo<DamageRow>& row) {
                           // The tag becomes part of the test's name, so it must be unique and
                           // hold only letters, digits and underscores.
                           return std::string(row.param.tag);
                         });

}  // namespace
