// Code page 437 texts: the program's strings are CP437 bytes; sources keep UTF-8 literals.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace cp437_detail {

// The characters above 127 that the program uses, with their Unicode code points.
struct Mapping {
  std::uint8_t code;
  char32_t unicode;
};
inline constexpr Mapping HighCharacters[] = {
    {129, U'ü'}, {132, U'ä'}, {142, U'Ä'}, {148, U'ö'}, {153, U'Ö'},
    {154, U'Ü'}, {225, U'ß'}, {196, U'─'}, {24, U'↑'},  {25, U'↓'},
};

constexpr int CodeForUnicode(char32_t u) {
  if (u < 128 && u != 24 && u != 25) return static_cast<int>(u);
  for (const auto& m : HighCharacters)
    if (m.unicode == u) return m.code;
  return -1;
}

// Decodes one UTF-8 sequence at s[i]; advances i. Returns 0xFFFFFFFF on malformed input.
constexpr char32_t DecodeUtf8(const char* s, std::size_t n, std::size_t& i) {
  auto b = static_cast<unsigned char>(s[i]);
  int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
  if (extra < 0 || i + static_cast<std::size_t>(extra) >= n) {
    ++i;
    return 0xFFFFFFFF;
  }
  char32_t u = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
  ++i;
  for (int k = 0; k < extra; ++k, ++i) {
    auto c = static_cast<unsigned char>(s[i]);
    if ((c >> 6) != 2) return 0xFFFFFFFF;
    u = (u << 6) | (c & 0x3F);
  }
  return u;
}

template <std::size_t N>
struct Utf8Literal {
  char bytes[N]{};
  constexpr Utf8Literal(const char (&s)[N]) {
    for (std::size_t i = 0; i < N; ++i) bytes[i] = s[i];
  }
};

template <std::size_t N>
struct Cp437Buffer {
  char bytes[N]{};
  std::size_t length = 0;
};

template <std::size_t N>
consteval Cp437Buffer<N> Convert(const Utf8Literal<N>& in) {
  Cp437Buffer<N> out{};
  std::size_t i = 0;
  while (i + 1 < N) {  // N includes the terminating zero
    char32_t u = DecodeUtf8(in.bytes, N - 1, i);
    int code = CodeForUnicode(u);
    if (code < 0) throw "character has no code page 437 form used by this program";
    out.bytes[out.length++] = static_cast<char>(code);
  }
  return out;
}

template <Utf8Literal S>
struct Holder {
  static constexpr auto value = Convert(S);
};

}  // namespace cp437_detail

// "Spielstärke"_cp is the CP437 form of the UTF-8 literal, converted at compile time.
template <cp437_detail::Utf8Literal S>
constexpr std::string_view operator""_cp() {
  const auto& v = cp437_detail::Holder<S>::value;
  return std::string_view(v.bytes, v.length);
}

// Run-time conversions for the console, the keyboard and the robot's scripts.
// Characters without a CP437 form used by the program become '?'.
std::string Cp437FromUtf8(std::string_view utf8);
std::string Utf8FromCp437(std::string_view cp437);
// The Unicode code point shown for a CP437 byte (the full code page, for the console).
char32_t UnicodeForCp437(std::uint8_t code);
