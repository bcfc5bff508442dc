// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

#include "imaging_decode.h"

// windows.h first: the imaging header builds on it.
// clang-format off
#include <windows.h>
#include <wincodec.h>
// clang-format on

#include <initializer_list>

namespace madvik::windows {

// Decodes the first frame of an in-memory picture through a chain of COM objects, each step built
// on the one before, ending in a converter that yields four bytes a pixel. The first step that
// fails ends the chain, and the caller then gets the default picture with no pixels.
DecodedPicture DecodeWithImagingComponent(std::span<const std::byte> encoded) {
  DecodedPicture picture;
  IWICImagingFactory* factory = nullptr;
  if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                              IID_IWICImagingFactory, reinterpret_cast<void**>(&factory)))) {
    return picture;
  }
  IWICStream* stream = nullptr;
  IWICBitmapDecoder* decoder = nullptr;
  IWICBitmapFrameDecode* frame = nullptr;
  IWICFormatConverter* converter = nullptr;
  UINT width = 0;
  UINT height = 0;
  // The stream reads the caller's bytes in place rather than a copy; the cast drops const only
  // because the call takes a plain BYTE pointer.
  if (SUCCEEDED(factory->CreateStream(&stream)) &&
      SUCCEEDED(stream->InitializeFromMemory(
          reinterpret_cast<BYTE*>(const_cast<std::byte*>(encoded.data())),
          static_cast<DWORD>(encoded.size()))) &&
      SUCCEEDED(factory->CreateDecoderFromStream(stream, nullptr, WICDecodeMetadataCacheOnDemand,
                                                 &decoder)) &&
      SUCCEEDED(decoder->GetFrame(0, &frame)) &&
      SUCCEEDED(factory->CreateFormatConverter(&converter)) &&
      SUCCEEDED(converter->Initialize(frame, GUID_WICPixelFormat32bppBGR, WICBitmapDitherTypeNone,
                                      nullptr, 0.0, WICBitmapPaletteTypeCustom)) &&
      SUCCEEDED(converter->GetSize(&width, &height))) {
    // Rows are packed without padding: a picture 3 wide and 2 high has a stride of 12 and takes 24
    // bytes.
    std::vector<std::uint8_t> bgrx(static_cast<std::size_t>(width) * height * 4);
    if (SUCCEEDED(converter->CopyPixels(nullptr, width * 4, static_cast<UINT>(bgrx.size()),
                                        bgrx.data()))) {
      // Filled only after the copy succeeded, so a size is never returned without its pixels.
      picture = {static_cast<int>(width), static_cast<int>(height), std::move(bgrx)};
    }
  }
  // Released in the reverse order of creation; a pointer is still null where the chain stopped
  // before it.
  for (IUnknown* used :
       std::initializer_list<IUnknown*>{converter, frame, decoder, stream, factory}) {
    if (used != nullptr) used->Release();
  }
  return picture;
}

}  // namespace madvik::windows
