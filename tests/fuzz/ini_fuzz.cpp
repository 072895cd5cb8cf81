// The INI format of the save file and the launcher's settings: reading any bytes, looking up the
// keys the game reads, and replacing the save's section as a save does.

#include "fuzz.h"
#include "platform/ini.h"

namespace {

bool isSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDFFF; }

// Lines that UTF-8 can carry unchanged: no surrogates (a lone one becomes U+FFFD), and no
// byte-order mark at the very start (a reader drops it).
bool survivesUtf8(const IniLines& lines) {
  if (!lines.empty() && !lines.front().empty() && lines.front().front() == 0xFEFF) return false;
  for (const std::u16string& line : lines)
    for (const char16_t unit : line)
      if (isSurrogate(unit)) return false;
  return true;
}

using namespace std::string_view_literals;
constexpr std::u16string_view saveEntries = u"Cartera=12\0Apertura=1\0Prologo=3\0Final=0\0Historia06=4\0\0"sv;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const IniLines lines = iniParse({reinterpret_cast<const char*>(data), size});
  for (const std::u16string& line : lines)
    require(line.find_first_of(u"\r\n") == std::u16string::npos, "lines hold no line ends");
  for (const std::u16string_view key : {u"Cartera", u"Apertura", u"Prologo", u"Final", u"Historia06"})
    if (const auto value = iniFind(lines, u"Partida", key)) iniInteger(*value);
  const std::optional<std::u16string> quality = iniFind(lines, u"Video", u"Quality");
  if (const auto fullscreen = iniFind(lines, u"Video", u"Fullscreen")) iniInteger(*fullscreen);

  const IniLines saved = iniReplaceSection(lines, u"Partida", iniEntries(saveEntries));
  require(iniFind(saved, u"Partida", u"Cartera") == u"12" && iniFind(saved, u"partida", u"historia06") == u"4",
          "a replaced section reads back its entries");
  require(iniFind(saved, u"Video", u"Quality") == quality, "replacing one section keeps the others");
  if (survivesUtf8(saved)) require(iniParse(iniSerialise(saved)) == saved, "written lines read back the same");
  return 0;
}
