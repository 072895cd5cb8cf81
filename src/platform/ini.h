#pragma once
// INI files with the semantics of the system's private-profile functions: sections "[name]",
// lines "key=value", names compared without regard to ASCII case, the first match wins.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The integer of a key in a section of a file, or `fallback` when the file, the section or the
// key is missing or the value is empty. A value that is not a number reads as 0.
std::int32_t iniReadInt(const std::filesystem::path& file, std::u16string_view section,
                        std::u16string_view key, std::int32_t fallback);

// The text of a key in a section of a file, or `fallback` when the file, the section or the key
// is missing.
std::u16string iniReadText(const std::filesystem::path& file, std::u16string_view section,
                           std::u16string_view key, std::u16string_view fallback);

// Replaces the whole section with the entries of a double-null-terminated list
// ("a=1\0b=2\0\0"), keeping the rest of the file; creates the file when missing. Never leaves a
// half-written file: on failure the old file stays as it was and the result is false.
bool iniWriteSection(const std::filesystem::path& file, std::u16string_view section,
                     std::u16string_view entries);

// Sets one key of a section to the text, keeping every other key and section; creates the key,
// the section or the file when missing. Never leaves a half-written file.
bool iniWriteText(const std::filesystem::path& file, std::u16string_view section, std::u16string_view key,
                  std::u16string_view value);

// --- The file format behind the Linux implementation (plain code, tested on its own) ---------

// A file as its lines of text, in file order, without line ends.
using IniLines = std::vector<std::u16string>;

// The lines of a file's bytes: UTF-16LE after its byte-order mark, else UTF-8 (a byte-order mark
// dropped) read as Latin-1 when the bytes are not UTF-8. CR LF, LF and CR each end a line.
IniLines iniParse(std::string_view bytes);
// The bytes of the lines: UTF-8, each line ended by CR LF.
std::string iniSerialise(const IniLines& lines);
// The value of the key in the first section of that name, blanks trimmed and one pair of
// enclosing quotes removed; nothing when the section or the key is missing.
std::optional<std::u16string> iniFind(const IniLines& lines, std::u16string_view section,
                                      std::u16string_view key);
// Blanks, an optional sign, then decimal digits up to the first other character; 0 without
// digits; values beyond the int32 range are held at its ends.
std::int32_t iniInteger(std::u16string_view value);
// The entries of a double-null-terminated list, up to its empty entry.
IniLines iniEntries(std::u16string_view list);
// The lines with the body of the first section of that name replaced by the entries (blank lines
// before the next section are kept), or with the section appended when the file has none.
IniLines iniReplaceSection(IniLines lines, std::u16string_view section, const IniLines& entries);
// The lines with the first line of the key in the first section of that name replaced, or the
// key added at the end of that section, or the section appended with the key.
IniLines iniSetKey(IniLines lines, std::u16string_view section, std::u16string_view key, std::u16string_view value);
