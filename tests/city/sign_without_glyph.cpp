// Must not compile: a sign whose text holds a letter the glyph table lacks (the lower-case v).
#include "city/city.h"

constexpr SignText kMisspeltSign = "DUv IZEZUZE";
