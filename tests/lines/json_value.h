// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

#pragma once

// Just enough JSON for the shared tables of cases (tests/cases/*.json), in standard C++ so that
// every build reads them, the Windows one under Wine among them: objects, arrays, strings with
// their escapes (\uXXXX pairs too, turned into UTF-8), numbers, true, false and null. A table
// that is no such JSON stops the test with the place where reading failed.
//
//   const JsonValue table = ReadJsonFile("tests/cases/everyday.json");
//   table["rows"][0]["wrist"].Text()   -> "17"

#include <cstdio>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace madvik::test_support {

// Parses JSON text into a tree of values and gives checked access to it. Parse drives a Reader,
// whose offset only moves forward and whose Value calls itself for nested items and members. The
// kind says which storage field counts, while the others keep their defaults. Typed accessors pass
// through Expect, so asking for the wrong kind throws instead of returning a default. They hand
// out references into the tree, which must outlive them.
class JsonValue {
 public:
  enum class Kind { kNull, kBool, kNumber, kText, kArray, kObject };

  Kind kind() const { return kind_; }
  bool IsNull() const { return kind_ == Kind::kNull; }
  const std::string& Text() const { return Expect(Kind::kText).text_; }
  bool Bool() const { return Expect(Kind::kBool).truth_; }
  double Number() const { return Expect(Kind::kNumber).number_; }
  const std::vector<JsonValue>& Items() const { return Expect(Kind::kArray).items_; }
  std::size_t size() const { return Items().size(); }
  // A literal 0 picks this overload, since an integer conversion ranks above the one to
  // string_view. An index past the end throws std::out_of_range.
  const JsonValue& operator[](std::size_t index) const { return Items().at(index); }

  bool Has(std::string_view key) const {
    // Unlike operator[], a value that is no object gives false here instead of throwing.
    if (kind_ != Kind::kObject) return false;
    for (const auto& member : members_) {
      if (member.first == key) return true;
    }
    return false;
  }

  const JsonValue& operator[](std::string_view key) const {
    // Searches in file order, so the first of two equal keys wins.
    for (const auto& member : Expect(Kind::kObject).members_) {
      if (member.first == key) return member.second;
    }
    throw std::runtime_error("no member \"" + std::string(key) + "\"");
  }

  const std::vector<std::pair<std::string, JsonValue>>& Members() const {
    return Expect(Kind::kObject).members_;
  }

  static JsonValue Parse(std::string_view text) {
    Reader reader{text, 0};
    JsonValue value = reader.Value();
    reader.Space();
    // Value stops right after one complete value, so "[1] 2" is caught only here.
    if (reader.at != text.size()) reader.Fail("text after the value");
    return value;
  }

 private:
  const JsonValue& Expect(Kind kind) const {
    if (kind_ != kind) throw std::runtime_error("a JSON value of another kind");
    return *this;
  }

  struct Reader {
    // A view, not a copy: the text must stay alive while the Reader works. Finished values hold
    // their own strings.
    std::string_view text;
    std::size_t at;

    [[noreturn]] void Fail(const char* what) const {
      // The offset is where reading stands, which can be just past the culprit: for "\q" with its
      // quotes, it is 3, although the q is at 2.
      throw std::runtime_error(std::string("JSON: ") + what + " at offset " + std::to_string(at));
    }
    void Space() {
      while (at < text.size() &&
             (text[at] == ' ' || text[at] == '\n' || text[at] == '\r' || text[at] == '\t')) {
        ++at;
      }
    }
    bool Take(char expected) {
      // Spaces stay skipped even when the character does not match, so callers can try another one
      // straight away.
      Space();
      if (at < text.size() && text[at] == expected) {
        ++at;
        return true;
      }
      return false;
    }
    bool TakeWord(std::string_view word) {
      // substr shortens itself at the end of the text, so a cut-off word compares unequal and the
      // offset stays put.
      if (text.substr(at, word.size()) != word) return false;
      at += word.size();
      return true;
    }
    unsigned Hex4() {
      // Checked once for all four digits, so the loop can index freely.
      if (at + 4 > text.size()) Fail("a short \\u escape");
      unsigned value = 0;
      for (int i = 0; i < 4; ++i) {
        const char c = text[at++];
        value <<= 4;
        if (c >= '0' && c <= '9') {
          value |= static_cast<unsigned>(c - '0');
        } else if (c >= 'a' && c <= 'f') {
          value |= static_cast<unsigned>(c - 'a' + 10);
        } else if (c >= 'A' && c <= 'F') {
          value |= static_cast<unsigned>(c - 'A' + 10);
        } else {
          Fail("a bad \\u escape");
        }
      }
      return value;
    }
    static void AppendUtf8(std::string& out, unsigned code) {
      // The lead byte tells the length and each further byte carries six bits: 0xE9 becomes C3 A9,
      // and 0x20AC becomes E2 82 AC.
      if (code < 0x80) {
        out += static_cast<char>(code);
      } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
      } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
      } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
      }
    }
    std::string String() {
      if (!Take('"')) Fail("no string");
      std::string out;
      while (true) {
        if (at >= text.size()) Fail("an unfinished string");
        const char c = text[at++];
        if (c == '"') return out;
        if (c != '\\') {
          // Bytes are copied as they come, so UTF-8 in the file passes through unchanged.
          out += c;
          continue;
        }
        if (at >= text.size()) Fail("an unfinished escape");
        const char escape = text[at++];
        switch (escape) {
          case '"':
            out += '"';
            break;
          case '\\':
            out += '\\';
            break;
          case '/':
            out += '/';
            break;
          case 'b':
            out += '\b';
            break;
          case 'f':
            out += '\f';
            break;
          case 'n':
            out += '\n';
            break;
          case 'r':
            out += '\r';
            break;
          case 't':
            out += '\t';
            break;
          case 'u': {
            unsigned code = Hex4();
            if (code >= 0xD800 && code <= 0xDBFF && TakeWord("\\u")) {
              const unsigned low = Hex4();
              code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
            }
            AppendUtf8(out, code);
            break;
          }
          default:
            Fail("an unknown escape");
        }
      }
    }
    JsonValue Value() {
      Space();
      if (at >= text.size()) Fail("no value");
      JsonValue value;
      const char c = text[at];
      if (c == '{') {
        ++at;
        value.kind_ = Kind::kObject;
        // The empty object must leave here, because the loop below demands a key first. For the
        // same reason a comma before the closing brace fails with "no string".
        if (Take('}')) return value;
        do {
          std::string key = String();
          if (!Take(':')) Fail("no colon");
          value.members_.emplace_back(std::move(key), Value());
        } while (Take(','));
        if (!Take('}')) Fail("an unfinished object");
      } else if (c == '[') {
        ++at;
        value.kind_ = Kind::kArray;
        if (Take(']')) return value;
        do {
          // After a comma a value must follow: "[1,]" reaches the number branch below with nothing
          // to take and fails with "no value".
          value.items_.push_back(Value());
        } while (Take(','));
        if (!Take(']')) Fail("an unfinished array");
      } else if (c == '"') {
        value.kind_ = Kind::kText;
        value.text_ = String();
      } else if (TakeWord("true") || TakeWord("false")) {
        value.kind_ = Kind::kBool;
        // The offset is already past the word, so this looks back at its last two letters: "ue"
        // for true, "se" for false.
        value.truth_ = text[at - 1] == 'e' && text[at - 2] == 'u';
      } else if (TakeWord("null")) {
        value.kind_ = Kind::kNull;
      } else {
        // Whatever matched nothing above lands here. A stray character leaves the run empty and is
        // reported as "no value".
        const std::size_t start = at;
        while (at < text.size() &&
               std::string_view("+-0123456789.eE").find(text[at]) != std::string_view::npos) {
          ++at;
        }
        if (at == start) Fail("no value");
        value.kind_ = Kind::kNumber;
        // stod throws by itself when the run is no number, such as "+", or is beyond a double,
        // such as 1E999.
        value.number_ = std::stod(std::string(text.substr(start, at - start)));
      }
      return value;
    }
  };

  Kind kind_ = Kind::kNull;
  bool truth_ = false;
  double number_ = 0;
  std::string text_;
  // Since C++17 a vector may be declared with its still incomplete element type, which lets the
  // class hold its own kind without pointers.
  std::vector<JsonValue> items_;
  // A vector of pairs rather than a map, so Members() gives file order and keeps repeated keys.
  std::vector<std::pair<std::string, JsonValue>> members_;
};

// The table in the file, read as bytes (a Windows build must not turn line ends around).
inline JsonValue ReadJsonFile(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) throw std::runtime_error("cannot open " + path);
  std::string text;
  char buffer[4096];
  for (std::size_t read; (read = std::fread(buffer, 1, sizeof(buffer), file)) > 0;) {
    // Only the bytes just read are added, since the last block is usually shorter than the buffer.
    text.append(buffer, read);
  }
  // Closed before parsing, so a Parse that throws leaves no open file behind.
  std::fclose(file);
  return JsonValue::Parse(text);
}

}  // namespace madvik::test_support
