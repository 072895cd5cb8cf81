// The interior places and weapon names the heads-up display shows.

#include "ui/ui_local.h"

const std::array<InteriorPlaces, 3> interiorPlaces = {{
    {u"Café Miramar", {-8.6f, 0.162f, 20}, {320, 0, 7.2f}, {318.8f, 0, -3.15f}},
    {u"Taller Sur", {217.6f, 0.185f, -100.65f}, {375, 0, 8.55f}, {375, 0, -5.9f}},
    {u"Oficina de la Dársena", {203.05f, 0.185f, -64.5f}, {430, 0, 6.6f}, {428.4f, 0, -2.64f}},
}};

std::u16string_view weaponDisplayName(std::int32_t slot) {
  if (slot == 1) return u"Faro C9";
  if (slot == 2) return u"Bruma R3";
  return {};
}
