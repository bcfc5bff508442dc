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

// How much of a long quoted text the box keeps at each end, and how far a cut may move to keep a
// letter with its marks.
constexpr std::size_t kKeptAtEachEnd = 80;
constexpr std::size_t kLongestCluster = 16;

constexpr std::string_view kIsolateStart = "\xE2\x81\xA8";
constexpr std::string_view kIsolateEnd = "\xE2\x81\xA9";
constexpr std::string_view kEllipsis = "\xE2\x80\xA6";
constexpr char32_t kZeroWidthJoiner = 0x200D;

std::size_t SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

// Where the code point starting at `index` ends: a well-formed sequence, else the byte alone.
std::size_t NextBoundary(std::string_view text, std::size_t index) {
  const std::size_t length = SequenceLength(static_cast<unsigned char>(text[index]));
  if (length == 0 || index + length > text.size()) return index + 1;
  for (std::size_t i = index + 1; i < index + length; ++i) {
    if (!IsContinuationByte(text[i])) return index + 1;
  }
  return index + length;
}

// Where the code point ending at `end` starts, by the same reading as NextBoundary.
std::size_t PreviousBoundary(std::string_view text, std::size_t end) {
  for (std::size_t back = 1; back <= 4 && back <= end; ++back) {
    const std::size_t start = end - back;
    if (IsContinuationByte(text[start])) continue;
    if (NextBoundary(text, start) == end) return start;
    break;
  }
  return end - 1;
}

char32_t CodePointAt(std::string_view text, std::size_t index) {
  const std::size_t end = NextBoundary(text, index);
  const Character character = Decode(text.substr(index, end - index));
  return character.well_formed ? character.code_point : 0xFFFD;
}

// Code points drawn onto the character before them rather than beside it.
bool JoinsThePrevious(char32_t c) {
  return Between(c, 0x0300, 0x036F) || Between(c, 0x0483, 0x0489) || Between(c, 0x0591, 0x05BD) ||
         Between(c, 0x064B, 0x065F) || c == 0x0670 || Between(c, 0x1AB0, 0x1AFF) ||
         Between(c, 0x1DC0, 0x1DFF) || c == kZeroWidthJoiner || Between(c, 0x20D0, 0x20FF) ||
         Between(c, 0xFE00, 0xFE0F) || Between(c, 0xFE20, 0xFE2F) || Between(c, 0x1F3FB, 0x1F3FF) ||
         Between(c, 0xE0020, 0xE007F) || Between(c, 0xE0100, 0xE01EF);
}

// Whether a cut at `index`, a code point boundary, leaves every character whole on screen.
bool IsClusterBoundary(std::string_view text, std::size_t index) {
  if (index == 0 || index >= text.size()) return true;
  if (JoinsThePrevious(CodePointAt(text, index))) return false;
  return CodePointAt(text, PreviousBoundary(text, index)) != kZeroWidthJoiner;
}

// The end of the first `count` characters, moved back to the start of a cluster it would split.
std::size_t HeadEnd(std::string_view text, std::size_t count) {
  std::size_t end = 0;
  for (std::size_t taken = 0; taken < count && end < text.size(); ++taken) {
    end = NextBoundary(text, end);
  }
  std::size_t whole = end;
  for (std::size_t moved = 0; moved < kLongestCluster && !IsClusterBoundary(text, whole); ++moved) {
    whole = PreviousBoundary(text, whole);
  }
  return IsClusterBoundary(text, whole) ? whole : end;
}

// The start of the last `count` characters, moved on past the marks of a cluster it would split.
std::size_t TailStart(std::string_view text, std::size_t count) {
  std::size_t start = text.size();
  for (std::size_t taken = 0; taken < count && start > 0; ++taken) {
    start = PreviousBoundary(text, start);
  }
  std::size_t whole = start;
  for (std::size_t moved = 0; moved < kLongestCluster && !IsClusterBoundary(text, whole); ++moved) {
    whole = NextBoundary(text, whole);
  }
  return IsClusterBoundary(text, whole) ? whole : start;
}

bool HasMoreCharactersThan(std::string_view text, std::size_t count) {
  std::size_t end = 0;
  for (std::size_t taken = 0; taken <= count; ++taken) {
    if (end >= text.size()) return false;
    end = NextBoundary(text, end);
  }
  return true;
}

std::string ShortenedInTheMiddle(std::string_view text) {
  if (!HasMoreCharactersThan(text, 2 * kKeptAtEachEnd + 1)) return std::string(text);
  std::string shortened(text.substr(0, HeadEnd(text, kKeptAtEachEnd)));
  shortened += kEllipsis;
  shortened += text.substr(TailStart(text, kKeptAtEachEnd));
  return shortened;
}

}  // namespace

std::string ShortenedBoxText(std::string_view box_text) {
  const std::size_t open = box_text.find(kIsolateStart);
  const std::size_t close = box_text.rfind(kIsolateEnd);
  if (open == std::string_view::npos || close == std::string_view::npos ||
      close < open + kIsolateStart.size()) {
    return ShortenedInTheMiddle(box_text);
  }
  const std::size_t quoted = open + kIsolateStart.size();
  std::string shortened(box_text.substr(0, quoted));
  shortened += ShortenedInTheMiddle(box_text.substr(quoted, close - quoted));
  shortened += box_text.substr(close);
  return shortened;
}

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

}  // namespace madvik
