// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

#include "box_text.h"

#include <cstddef>

namespace madvik {
namespace {

// Windows hands a program at most this many characters of its own path.
constexpr std::size_t kMaxPathCharacters = 255;

bool IsContinuationByte(char byte) {
  return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// Where the character starting at `index` ends; a stray byte counts as one character.
std::size_t CharacterEnd(std::string_view text, std::size_t index) {
  std::size_t end = index + 1;
  while (end < text.size() && IsContinuationByte(text[end])) ++end;
  return end;
}

struct Character {
  char32_t code_point;
  bool well_formed;
};

Character Decode(std::string_view bytes) {
  const auto lead = static_cast<unsigned char>(bytes[0]);
  if (lead < 0x80) return {lead, bytes.size() == 1};
  std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
  if (length != bytes.size()) return {0, false};
  char32_t code_point = lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    code_point = (code_point << 6) | (static_cast<unsigned char>(bytes[i]) & 0x3F);
  }
  return {code_point, true};
}

void AppendUtf8(std::string& out, char32_t code_point) {
  if (code_point < 0x80) {
    out += static_cast<char>(code_point);
  } else if (code_point < 0x800) {
    out += static_cast<char>(0xC0 | (code_point >> 6));
    out += static_cast<char>(0x80 | (code_point & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (code_point >> 12));
    out += static_cast<char>(0x80 | ((code_point >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code_point & 0x3F));
  }
}

bool Between(char32_t c, char32_t first, char32_t last) {
  return c >= first && c <= last;
}

// Blocks in which capital and small letters alternate, the capital on the even code point, and
// the few where it lies on the odd one.
bool CapitalOfAlternatingPair(char32_t c) {
  const bool even = c % 2 == 0;
  return (even && (Between(c, 0x0100, 0x012F) || Between(c, 0x0132, 0x0137) ||
                   Between(c, 0x014A, 0x0177) || Between(c, 0x0460, 0x0481) ||
                   Between(c, 0x048A, 0x04BF) || Between(c, 0x04D0, 0x052F))) ||
         (!even &&
          (Between(c, 0x0139, 0x0148) || Between(c, 0x0179, 0x017E) || Between(c, 0x04C1, 0x04CE)));
}

// The simple lower-case mapping of Unicode for the blocks named in the header.
char32_t ToLower(char32_t c) {
  if (Between(c, U'A', U'Z')) return c + 32;
  if (Between(c, 0x00C0, 0x00DE) && c != 0x00D7) return c + 32;
  if (CapitalOfAlternatingPair(c)) return c + 1;
  switch (c) {
    case 0x0130:
      return U'i';
    case 0x0178:
      return 0x00FF;
    case 0x0386:
      return 0x03AC;
    case 0x038C:
      return 0x03CC;
    case 0x04C0:
      return 0x04CF;
    default:
      break;
  }
  if (Between(c, 0x0388, 0x038A)) return c + 37;
  if (Between(c, 0x038E, 0x038F)) return c + 63;
  if (Between(c, 0x0391, 0x03AB) && c != 0x03A2) return c + 32;
  if (Between(c, 0x0400, 0x040F)) return c + 80;
  if (Between(c, 0x0410, 0x042F)) return c + 32;
  return c;
}

std::string_view FirstCharacters(std::string_view text, std::size_t count) {
  std::size_t end = 0;
  for (std::size_t taken = 0; taken < count && end < text.size(); ++taken) {
    end = CharacterEnd(text, end);
  }
  return text.substr(0, end);
}

std::string_view FileNameOf(std::string_view path, bool backslash_separates) {
  const std::size_t folder_end = path.find_last_of(backslash_separates ? "/\\" : "/");
  return folder_end == std::string_view::npos ? path : path.substr(folder_end + 1);
}

}  // namespace

std::string MessageWithClosingPeriod(std::string_view message) {
  std::string shown(message);
  // Any byte of a character beyond ASCII lies above the period, so the last byte decides.
  if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') shown += '.';
  return shown;
}

std::string ApplicationTitleFromPath(std::string_view path, bool backslash_separates) {
  std::string_view name =
      FileNameOf(FirstCharacters(path, kMaxPathCharacters), backslash_separates);
  name = name.substr(0, name.find('.'));
  if (name.empty()) return {};
  const std::size_t first_end = CharacterEnd(name, 0);
  std::string title(name.substr(0, first_end));
  for (std::size_t index = first_end; index < name.size();) {
    const std::size_t end = CharacterEnd(name, index);
    const std::string_view bytes = name.substr(index, end - index);
    const Character character = Decode(bytes);
    if (character.well_formed && character.code_point < 0x10000) {
      AppendUtf8(title, ToLower(character.code_point));
    } else {
      title += bytes;
    }
    index = end;
  }
  return title;
}

std::string ApplicationTitleFromPath(std::string_view path) {
#ifdef _WIN32
  return ApplicationTitleFromPath(path, true);
#else
  return ApplicationTitleFromPath(path, false);
#endif
}

}  // namespace madvik
