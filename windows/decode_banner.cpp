// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

// Writes a JPEG's pixels as the Windows Imaging Component decodes them, blue, green and red
// for each, top row first: what windows/prepare_banner.sh runs under Wine for make_banner.py.
//
//   madvik_decode_banner.exe banner.jpg banner.bgr

#include <windows.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

#include "imaging_decode.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: madvik_decode_banner.exe PICTURE.jpg OUTPUT.bgr\n", stderr);
    return 2;
  }
  std::ifstream input(argv[1], std::ios::binary);
  const std::vector<char> chars{std::istreambuf_iterator<char>(input),
                                std::istreambuf_iterator<char>()};
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  const madvik::windows::DecodedPicture picture = madvik::windows::DecodeWithImagingComponent(
      {reinterpret_cast<const std::byte*>(chars.data()), chars.size()});
  CoUninitialize();
  if (picture.bgrx.empty()) {
    std::fprintf(stderr, "%s: the imaging component could not decode it\n", argv[1]);
    return 1;
  }
  std::ofstream output(argv[2], std::ios::binary);
  for (std::size_t at = 0; at < picture.bgrx.size(); at += 4) {
    output.write(reinterpret_cast<const char*>(&picture.bgrx[at]), 3);
  }
  return output ? 0 : 1;
}
