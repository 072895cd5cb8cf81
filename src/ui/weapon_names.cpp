// The weapon names the heads-up display shows.

#include "ui/ui_local.h"

std::u16string_view weaponDisplayName(std::int32_t slot) {
  if (slot == 1) return u"Faro C9";
  if (slot == 2) return u"Bruma R3";
  return {};
}
