#pragma once
// Inside the overlay: the design area, shared colours and styles, the drawing primitives (each
// appends one record to the frame) and the screens.

#include <array>
#include <span>
#include <string>

#include "platform/overlay.h"
#include "text/utf.h"
#include "ui/ui.h"

struct CinematicState;
struct Combat;
struct InterfaceState;
struct Player;
struct PlayerCar;
struct Police;
struct Progress;
struct TextPanels;
struct WorldClock;

// The uniform scale s = min(height / 720, width / 1280) and the visible design size W × H.
struct DesignArea {
  float scale = 1, width = 1280, height = 720;
};
DesignArea designArea(int pixelWidth, int pixelHeight);

constexpr OverlayColor rgba(int red, int green, int blue, float alpha) {
  return {red / 255.0f, green / 255.0f, blue / 255.0f, alpha};
}

namespace colors {
constexpr OverlayColor text = rgba(245, 242, 233, 1);
constexpr OverlayColor accent = rgba(152, 223, 210, 1);
constexpr OverlayColor muted = rgba(166, 179, 189, 1);
constexpr OverlayColor panel = rgba(7, 16, 22, 0.90f);
constexpr OverlayColor densePanel = rgba(7, 16, 22, 0.94f);
constexpr OverlayColor panelBorder = rgba(38, 56, 67, 1);
constexpr OverlayColor alert = rgba(255, 184, 124, 1);
constexpr OverlayColor place = rgba(231, 183, 112, 1);
}  // namespace colors

// Indices of the five text styles.
namespace styles {
constexpr int title = 0;        // "Segoe UI" bold 30
constexpr int body = 1;         // "Segoe UI" semi-bold 19
constexpr int small = 2;        // "Segoe UI" medium 14
constexpr int speedDigits = 3;  // "Bahnschrift" semi-bold 42
constexpr int display = 4;      // "Bahnschrift" bold 66
}  // namespace styles

// Primitives, in design units.
void fillRect(OverlayFrame& frame, float x, float y, float w, float h, OverlayColor color);
void drawLine(OverlayFrame& frame, OverlayPoint from, OverlayPoint to, OverlayColor color, float stroke);
// The box from (x, y) to (x + boxWidth, y + 100): wrapped at its width, clipped to it.
void drawText(OverlayFrame& frame, float x, float y, float boxWidth, std::u16string text, int style,
              OverlayColor color, OverlayAlign align = OverlayAlign::leading);
// The same with a box given by its four edges.
void drawTextBox(OverlayFrame& frame, OverlayRect box, std::u16string text, int style, OverlayColor color,
                 OverlayAlign align = OverlayAlign::leading);
// Fills the rounded rectangle, then outlines it with a 1-unit stroke.
void roundedPanel(OverlayFrame& frame, OverlayRect rect, float radius, OverlayColor fill,
                  OverlayColor border);
void fillDisc(OverlayFrame& frame, OverlayPoint centre, float radius, OverlayColor color);
void ring(OverlayFrame& frame, OverlayPoint centre, float radius, OverlayColor color, float stroke);
// One closed figure through the points in order; fewer than three points draw nothing.
void fillPolygon(OverlayFrame& frame, std::span<const OverlayPoint> points, OverlayColor color);
// The room a text takes in a box of that width, wrapped as it is drawn (the game's fonts); all
// zero without them.
OverlayTextSize measureText(const Overlay& overlay, const std::u16string& text, int style, float boxWidth);
// How far below its first line a text reaches: 0 when it fits on one line.
float heightBelowFirstLine(const OverlayTextSize& size);
// Clips everything until the matching popClip to the rectangle.
void pushClip(OverlayFrame& frame, OverlayRect rect);
void popClip(OverlayFrame& frame);

// Layers.
void drawRainStreaks(const WorldClock& clock, const Player& player, OverlayFrame& frame, float W, float H);
void drawHud(const Game& game, OverlayFrame& frame, float W, float H);
void drawRadar(const Game& game, OverlayFrame& frame, float H);
void drawSpeedometer(const PlayerCar& car, const WorldClock& clock, OverlayFrame& frame, float W, float H);
void drawStatus(const Combat& combat, const Police& police, OverlayFrame& frame, float W, float H);
// The letterboxed cinematic; `paused` adds the pause card. Measures its titles with the overlay's fonts.
void drawCinematic(const CinematicState& cinematic, const Overlay& overlay, bool paused, OverlayFrame& frame, float W,
                   float H);
void drawWeaponWheel(const Combat& combat, OverlayFrame& frame, float W, float H);
// The city map with the objective, the officers and the player's point (playerCityPoint).
void drawCityMap(const Progress& progress, const Police& police, Float3 playerPoint, OverlayFrame& frame, float W,
                 float H);
void drawPauseOrInventory(const InterfaceState& ui, const Progress& progress, OverlayFrame& frame, float W, float H);
void drawChatPanel(const TextPanels& panels, OverlayFrame& frame, float W, float H);
void drawAdminPanel(const TextPanels& panels, OverlayFrame& frame, float W, float H);
void drawConsolePanel(const TextPanels& panels, OverlayFrame& frame, float W, float H);
// The small pictogram of a weapon slot (0 hands, 1 pistol, 2 carbine) about a point.
void drawWeaponIcon(OverlayFrame& frame, std::int32_t slot, OverlayPoint at, OverlayColor color);

// The colours the three text panels share.
namespace panelColors {
constexpr OverlayColor panel = rgba(11, 23, 31, 0.97f);
constexpr OverlayColor field = rgba(17, 36, 44, 1);
constexpr OverlayColor edge = rgba(55, 86, 93, 1);
constexpr OverlayColor ink = rgba(240, 240, 233, 1);
constexpr OverlayColor dim = rgba(153, 173, 179, 1);
constexpr OverlayColor mint = rgba(155, 228, 210, 1);
constexpr OverlayColor warning = rgba(245, 193, 131, 1);
constexpr OverlayColor error = rgba(255, 166, 155, 1);
}  // namespace panelColors

// The part of the chat input the field shows, with the caret mark "│" at the caret.
std::u16string chatFieldText(const std::u16string& input, std::size_t caret);

// What the heads-up display derives from the game.
// Where the player is in the city: the car while driving, else the player on foot; indoors, the
// door they came in by. The radar, the map, the prompts and the objective distance centre on it.
Float3 playerCityPoint(const Game& game);
std::u16string objectiveHeader(const Progress& progress);
std::u16string objectiveText(const Progress& progress);
// 1-based leg of the current objective for the "TRAMO" line (1 to 3).
std::int32_t objectiveLeg(const Progress& progress);

// "Faro C9" for slot 1, "Bruma R3" for slot 2, empty for the hands.
std::u16string_view weaponDisplayName(std::int32_t slot);
// "Manos libres", "Pistola" or "Carabina"; empty outside the three slots.
std::u16string_view weaponKindName(std::int32_t slot);

// ASCII formatting (printf style) as UTF-16.
std::u16string formatText(const char* format, int value);
