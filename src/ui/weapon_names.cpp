// The weapon names the heads-up display and the wheel show, from the weapon table.

#include "sim/sim.h"
#include "ui/ui_local.h"

std::u16string_view weaponDisplayName(std::int32_t slot) {
  if (slot < 1 || slot > 2) return {};
  return weaponTable[static_cast<std::size_t>(slot)].modelName;
}

std::u16string_view weaponKindName(std::int32_t slot) {
  if (slot < 0 || slot > 2) return {};
  return weaponTable[static_cast<std::size_t>(slot)].typeName;
}
