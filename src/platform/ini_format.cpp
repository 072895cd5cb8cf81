// The INI file format: lines, sections, keys and integer values, as the private-profile
// functions read and write them.

#include <algorithm>
#include <limits>
#include <utility>

#include "platform/ini.h"
#include "text/utf.h"

namespace {

// Reads and edits INI text held as a vector of lines, so lines that an edit doesn't touch keep
// their text, comments and spacing included. iniParse decodes bytes to UTF-16 and cuts them into
// lines, and iniSerialise turns lines back into bytes. Lookups and edits in between find a section
// by its header line and treat everything up to the next header as its body. The editing functions
// take the lines by value and return the changed vector, so no state is shared between calls.
bool isBlank(char16_t unit) { return unit == u' ' || unit == u'\t'; }

std::u16string_view trimmed(std::u16string_view text) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return text;
}

// Only A to Z fold, so "KEY" matches "key" while accented letters must match exactly.
char16_t foldedAscii(char16_t unit) { return unit >= u'A' && unit <= u'Z' ? unit + 0x20 : unit; }

bool sameName(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (foldedAscii(a[i]) != foldedAscii(b[i])) return false;
  return true;
}

// The name of a section header line ("[name]", the name up to the last "]"), or nothing.
std::optional<std::u16string_view> headerName(std::u16string_view line) {
  line = trimmed(line);
  if (line.empty() || line.front() != u'[') return std::nullopt;
  line.remove_prefix(1);
  const std::size_t close = line.rfind(u']');
  // Text after the last "]" is ignored, and a header without one still counts: both "[Video] x"
  // and "[Video" give "Video".
  return trimmed(close == std::u16string_view::npos ? line : line.substr(0, close));
}

std::u16string decodedText(std::string_view bytes) {
  if (bytes.size() >= 2 && bytes[0] == '\xFF' && bytes[1] == '\xFE') {
    std::u16string text;
    // Low byte first, starting past the mark; an odd byte at the end is dropped. The uint8_t casts
    // keep bytes of 0x80 and up from sign-extending into the high half.
    for (std::size_t i = 2; i + 1 < bytes.size(); i += 2)
      text.push_back(char16_t(std::uint8_t(bytes[i]) | std::uint8_t(bytes[i + 1]) << 8));
    return text;
  }
  // A mark left in place would precede the "[" of a header on the first line, and that section
  // would not be found.
  if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
  return utf16FromUtf8OrLatin1(bytes);
}

// Index of the first header line of the section, or the line count.
std::size_t sectionStart(const IniLines& lines, std::u16string_view section) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const auto name = headerName(lines[i]);
    if (name && sameName(*name, section)) return i;
  }
  return lines.size();
}

// Index just past the section's body: the next header line, or the line count.
std::size_t sectionEnd(const IniLines& lines, std::size_t start) {
  // `start` must be the index of a header line, not the line count that sectionStart returns for a
  // missing section.
  std::size_t end = start + 1;
  while (end < lines.size() && !headerName(lines[end])) ++end;
  return end;
}

std::u16string_view unquoted(std::u16string_view value) {
  // The size check keeps a lone quote as it is instead of matching it with itself.
  if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') &&
      value.back() == value.front())
    return value.substr(1, value.size() - 2);
  return value;
}

}  // namespace

IniLines iniParse(std::string_view bytes) {
  const std::u16string text = decodedText(bytes);
  IniLines lines;
  std::size_t begin = 0;
  while (begin < text.size()) {
    std::size_t end = begin;
    while (end < text.size() && text[end] != u'\r' && text[end] != u'\n') ++end;
    lines.push_back(text.substr(begin, end - begin));
    // Steps onto the LF of a CR LF pair so that it doesn't produce an extra empty line.
    if (end + 1 < text.size() && text[end] == u'\r' && text[end + 1] == u'\n') ++end;
    begin = end + 1;
  }
  return lines;
}

std::string iniSerialise(const IniLines& lines) {
  std::string bytes;
  for (const std::u16string& line : lines) bytes += utf8FromUtf16(line) + "\r\n";
  return bytes;
}

std::optional<std::u16string> iniFind(const IniLines& lines, std::u16string_view section,
                                      std::u16string_view key) {
  const std::size_t start = sectionStart(lines, section);
  if (start == lines.size()) return std::nullopt;
  const std::size_t end = sectionEnd(lines, start);
  for (std::size_t i = start + 1; i < end; ++i) {
    const std::u16string_view line = lines[i];
    const std::size_t equals = line.find(u'=');
    if (equals == std::u16string_view::npos || !sameName(trimmed(line.substr(0, equals)), key)) continue;
    // Trimming comes before unquoting, so blanks inside the quotes survive. An empty value is
    // returned as empty text, not as a missing key.
    return std::u16string(unquoted(trimmed(line.substr(equals + 1))));
  }
  return std::nullopt;
}

std::int32_t iniInteger(std::u16string_view value) {
  value = trimmed(value);
  const bool negative = !value.empty() && value.front() == u'-';
  if (!value.empty() && (value.front() == u'-' || value.front() == u'+')) value.remove_prefix(1);
  // One above the int32 maximum, so that -2147483648 stays reachable; the return line cuts a
  // positive 2147483648 to 2147483647.
  constexpr long long limit = 1LL << 31;
  long long magnitude = 0;
  for (const char16_t unit : value) {
    if (unit < u'0' || unit > u'9') break;
    // Clamping at each digit keeps a long run of digits from overflowing the long long.
    magnitude = std::min(limit, magnitude * 10 + (unit - u'0'));
  }
  const long long signedValue = negative ? -magnitude : magnitude;
  return std::int32_t(std::min<long long>(signedValue, std::numeric_limits<std::int32_t>::max()));
}

IniLines iniEntries(std::u16string_view list) {
  IniLines entries;
  while (!list.empty() && list.front() != u'\0') {
    // Without a closing null, find gives npos and the rest of the list becomes the last entry.
    const std::size_t end = std::min(list.find(u'\0'), list.size());
    entries.emplace_back(list.substr(0, end));
    list.remove_prefix(std::min(end + 1, list.size()));
  }
  return entries;
}

IniLines iniReplaceSection(IniLines lines, std::u16string_view section, const IniLines& entries) {
  const std::size_t start = sectionStart(lines, section);
  if (start == lines.size()) {
    if (!lines.empty() && !trimmed(lines.back()).empty()) lines.emplace_back();
    std::u16string header(u"[");
    header.append(section).append(u"]");
    lines.push_back(std::move(header));
    lines.insert(lines.end(), entries.begin(), entries.end());
    return lines;
  }
  std::size_t bodyEnd = sectionEnd(lines, start);
  while (bodyEnd > start + 1 && trimmed(lines[bodyEnd - 1]).empty()) --bodyEnd;
  // For "[A]", "x=1", "", "[B]" the body end moves back from 3 to 2, so only "x=1" is erased and
  // the blank line still separates the sections.
  lines.erase(lines.begin() + std::ptrdiff_t(start + 1), lines.begin() + std::ptrdiff_t(bodyEnd));
  lines.insert(lines.begin() + std::ptrdiff_t(start + 1), entries.begin(), entries.end());
  return lines;
}

IniLines iniSetKey(IniLines lines, std::u16string_view section, std::u16string_view key, std::u16string_view value) {
  std::u16string entry(key);
  entry.append(u"=").append(value);
  const std::size_t start = sectionStart(lines, section);
  if (start == lines.size()) return iniReplaceSection(std::move(lines), section, {entry});
  std::size_t end = sectionEnd(lines, start);
  for (std::size_t i = start + 1; i < end; ++i) {
    const std::size_t equals = lines[i].find(u'=');
    if (equals != std::u16string::npos && sameName(trimmed(std::u16string_view(lines[i]).substr(0, equals)), key)) {
      // The whole line is replaced, so the key takes the caller's spelling and any old spacing or
      // quotes go.
      lines[i] = std::move(entry);
      return lines;
    }
  }
  // A new key goes after the section's last entry, before the blank lines that end it.
  while (end > start + 1 && trimmed(lines[end - 1]).empty()) --end;
  lines.insert(lines.begin() + std::ptrdiff_t(end), std::move(entry));
  return lines;
}
