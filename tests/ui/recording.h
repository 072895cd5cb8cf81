#pragma once
// Lays the overlay out for a window size and finds the recorded primitives again.

#include <string>
#include <vector>

#include "shell/game.h"
#include "ui/ui_local.h"

// The game's fonts, as the overlay measures its texts with them (never null: the tests need them).
OverlayCanvas* fonts();
// The records of one overlay frame for a window of width × height pixels, laid out with the fonts.
OverlayFrame recordOverlay(Game& game, int width = 1280, int height = 720);

// The text drawn with its box's top-left corner at (x, y), or null.
const OverlayPrimitive* textAt(const OverlayFrame& frame, float x, float y);
// The first text record with exactly this content, or null.
const OverlayPrimitive* findText(const OverlayFrame& frame, const std::u16string& text);
// Every record of one kind, in drawing order.
std::vector<const OverlayPrimitive*> primitivesOf(const OverlayFrame& frame, OverlayKind kind);
// Point i of a record.
OverlayPoint pointOf(const OverlayFrame& frame, const OverlayPrimitive& primitive, std::uint32_t i);
// Readable UTF-8 for failure messages.
std::string show(const std::u16string& text);
