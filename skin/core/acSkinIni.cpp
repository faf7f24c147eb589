#include "skin/core/acSkinIni.h"

#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstring>

namespace skin {
namespace {

bool IsBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

const std::string* TacIniSection::Find(std::string_view key) const {
  if ((NameBits & NameBit(key)) == 0) return nullptr;
  for (const TacIniKey& k : Keys)
    if (SameName(k.Name, key)) return &k.Value;
  return nullptr;
}

void TacSkinIni::Clear() {
  sections_.clear();
  index_.clear();
}

void TacSkinIni::SetText(std::string_view text) {
  Clear();
  if (text.size() >= 3 && text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  TacIniSection* current = nullptr;
  // The keys of the current section wait as views of the text until the section ends, and are
  // then stored at once into room made for them all.
  std::vector<std::pair<std::string_view, std::string_view>> waiting;
  const auto store = [&] {
    if (!current) return;
    current->Keys.reserve(current->Keys.size() + waiting.size());
    for (const auto& [key, value] : waiting) current->Keys.push_back({std::string(key), std::string(value)});
    waiting.clear();
  };
  const auto known = [&](std::string_view key) {
    if ((current->NameBits & TacIniSection::NameBit(key)) == 0) return false;
    if (current->Find(key)) return true;
    for (const auto& w : waiting)
      if (SameName(w.first, key)) return true;
    return false;
  };
  std::size_t pos = 0;
  while (pos < text.size()) {
    // The line ends at the first CR or LF, each looked for at library speed.
    const std::string_view rest = text.substr(pos);
    const void* lf = std::memchr(rest.data(), '\n', rest.size());
    const std::size_t toLf = lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - rest.data()) : rest.size();
    const void* cr = std::memchr(rest.data(), '\r', toLf);
    const std::size_t end = pos + (cr ? static_cast<std::size_t>(static_cast<const char*>(cr) - rest.data()) : toLf);
    const std::string_view line = Trim(text.substr(pos, end - pos));
    pos = end;
    if (pos < text.size() && text[pos] == '\r') ++pos;
    if (pos < text.size() && text[pos] == '\n') ++pos;

    if (line.empty() || line.front() == ';') continue;
    if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
      store();
      std::string name(Trim(line.substr(1, line.size() - 2)));
      auto [it, added] = index_.try_emplace(name, sections_.size());
      if (added) sections_.push_back({std::move(name), {}, 0});
      current = &sections_[it->second];
      continue;
    }
    if (!current) continue;
    const std::size_t eq = line.find('=');
    if (eq == std::string_view::npos) continue;
    const std::string_view key = Trim(line.substr(0, eq));
    if (key.empty() || known(key)) continue;
    waiting.emplace_back(key, Trim(line.substr(eq + 1)));
    current->NameBits |= TacIniSection::NameBit(key);
  }
  store();
}

const TacIniSection* TacSkinIni::Section(std::string_view name) const {
  const auto it = index_.find(name);
  return it == index_.end() ? nullptr : &sections_[it->second];
}

const std::string* TacSkinIni::Find(std::string_view section, std::string_view key) const {
  const TacIniSection* s = Section(section);
  return s ? s->Find(key) : nullptr;
}

std::string TacSkinIni::ReadString(std::string_view section, std::string_view key, std::string_view def) const {
  const std::string* v = Find(section, key);
  return v ? *v : std::string(def);
}

int TacSkinIni::ReadInteger(std::string_view section, std::string_view key, int def) const {
  int value = def;
  const std::string* v = Find(section, key);
  if (!v || !ParseSkinInteger(*v, value)) return def;
  return value;
}

bool TacSkinIni::ReadBool(std::string_view section, std::string_view key, bool def) const {
  const std::string* v = Find(section, key);
  return v ? IsTrueText(*v) : def;
}

double TacSkinIni::ReadFloat(std::string_view section, std::string_view key, double def) const {
  double value = def;
  const std::string* v = Find(section, key);
  if (!v || !ParseSkinFloat(*v, value)) return def;
  return value;
}

bool ParseSkinInteger(std::string_view text, int& value) {
  text = Trim(text);
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  bool hex = false;
  if (!text.empty() && text.front() == '$') {
    hex = true;
    text.remove_prefix(1);
  } else if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    hex = true;
    text.remove_prefix(2);
  }
  if (text.empty()) return false;
  std::uint64_t magnitude = 0;
  if (hex) {
    for (char c : text) {
      const int digit = HexDigit(c);
      if (digit < 0) return false;
      magnitude = magnitude * 16 + static_cast<unsigned>(digit);
      if (magnitude > 0xFFFFFFFFull) return false;
    }
  } else {
    for (char c : text) {
      const unsigned digit = static_cast<unsigned>(static_cast<unsigned char>(c)) - '0';
      if (digit > 9) return false;
      magnitude = magnitude * 10 + digit;
      if (magnitude > 0xFFFFFFFFull) return false;
    }
  }
  if (hex) {
    const auto bits = static_cast<std::uint32_t>(negative ? 0 - magnitude : magnitude);
    value = static_cast<std::int32_t>(bits);
    return true;
  }
  if (magnitude > (negative ? 0x80000000ull : 0x7FFFFFFFull)) return false;
  value = static_cast<int>(negative ? -static_cast<std::int64_t>(magnitude) : static_cast<std::int64_t>(magnitude));
  return true;
}

bool ParseSkinFloat(std::string_view text, double& value) {
  text = Trim(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return false;
  // Only plain decimal notation: no "inf", "nan" or hexadecimal forms.
  for (char c : text)
    if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == 'e' || c == 'E')) return false;
  double parsed = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), parsed, std::chars_format::general);
  if (ec != std::errc() || end != text.data() + text.size()) return false;
  value = parsed;
  return true;
}

bool IsTrueText(std::string_view text) {
  return text == "1" || (text.size() == 4 && UpperCasedContains(text, "TRUE"));
}

bool UpperCasedContains(std::string_view text, std::string_view part) {
  if (part.empty()) return true;
  const auto same = [](char c, char upper) {
    return c == upper || (upper >= 'A' && upper <= 'Z' && c == static_cast<char>(upper + ('a' - 'A')));
  };
  // A part that starts with a sign (".BMP") is looked for where that sign is, at library speed.
  const bool letterFirst = part.front() >= 'A' && part.front() <= 'Z';
  for (std::size_t at = 0; at + part.size() <= text.size(); ++at) {
    if (!letterFirst) {
      at = text.find(part.front(), at);
      if (at == std::string_view::npos || at + part.size() > text.size()) return false;
    }
    std::size_t k = 0;
    while (k < part.size() && same(text[at + k], part[k])) ++k;
    if (k == part.size()) return true;
  }
  return false;
}

std::string SkinUpperCase(std::string_view text) {
  std::string out(text);
  for (char& ch : out) {
    const auto c = static_cast<unsigned char>(ch);
    if (c >= 'a' && c <= 'z') {
      ch = static_cast<char>(c - 32);
    } else if (c >= 0xE0) {  // а..я
      ch = static_cast<char>(c - 32);
    } else if (c == 0xB8) {  // ё
      ch = static_cast<char>(0xA8);
    } else if (c == 0xA2 || c == 0xBC || c == 0xBE || c == 0xB3 || c == 0xB4 || c == 0xBA || c == 0xBF || c == 0x9A ||
               c == 0x9C || c == 0x9D || c == 0x9E || c == 0x9F || c == 0x83) {
      // ў ј ѕ і ґ є ї љ њ ќ ћ џ ѓ
      static constexpr unsigned char kPairs[][2] = {
          {0xA2, 0xA1}, {0xBC, 0xA3}, {0xBE, 0xBD}, {0xB3, 0xB2}, {0xB4, 0xA5}, {0xBA, 0xAA}, {0xBF, 0xAF},
          {0x9A, 0x8A}, {0x9C, 0x8C}, {0x9D, 0x8D}, {0x9E, 0x8E}, {0x9F, 0x8F}, {0x83, 0x81}};
      for (const auto& p : kPairs)
        if (p[0] == c) ch = static_cast<char>(p[1]);
    }
  }
  return out;
}

}  // namespace skin
