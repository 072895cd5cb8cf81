// The overlay's fonts: "Segoe UI" and "Bahnschrift" do not exist on Linux, so the game carries
// its own fontconfig aliases onto close free faces (a humanist sans and a condensed DIN-like sans).

#include <cstdint>

#include "platform/linux/overlay_internal.h"
#include "text/utf.h"

namespace {

// Noto Sans is Segoe UI's nearest free relative; Roboto Condensed has Bahnschrift's narrow,
// technical digits. DejaVu covers the arrows and box-drawing marks the Noto core set lacks.
constexpr char fontAliases[] = R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig>
  <alias binding="same">
    <family>Segoe UI</family>
    <prefer><family>Noto Sans</family><family>DejaVu Sans</family></prefer>
  </alias>
  <alias binding="same">
    <family>Bahnschrift</family>
    <prefer><family>Roboto Condensed</family><family>DejaVu Sans Condensed</family></prefer>
  </alias>
</fontconfig>
)";

// One text style: the family is the Windows name, which the aliases above lead to an installed
// face.
struct TextStyle {
  const char* family;
  PangoWeight weight;
  double pixels;  // device-independent pixels, one per design unit
};

// The position is the style number that text records and overlayMeasureText use, and createStyles
// stores each description at the same index in the canvas's fonts, so reordering changes which
// font a record gets.
constexpr std::array<TextStyle, 5> textStyles = {{
    {"Segoe UI", PANGO_WEIGHT_BOLD, 30},
    {"Segoe UI", PANGO_WEIGHT_SEMIBOLD, 19},
    {"Segoe UI", PANGO_WEIGHT_MEDIUM, 14},
    {"Bahnschrift", PANGO_WEIGHT_SEMIBOLD, 42},
    {"Bahnschrift", PANGO_WEIGHT_BOLD, 66},
}};

bool createFontMap(OverlayCanvas& canvas, int& failureCode) {
  // Loads the system's configuration and fonts into a separate object, so the aliases added next
  // do not alter the process's current configuration.
  canvas.fontConfig = FcInitLoadConfigAndFonts();
  if (canvas.fontConfig == nullptr) {
    failureCode = -1;
    return false;
  }
  const auto* xml = reinterpret_cast<const FcChar8*>(fontAliases);
  if (!FcConfigParseAndLoadFromMemory(canvas.fontConfig, xml, FcTrue)) {
    failureCode = -2;
    return false;
  }
  // The FreeType kind is needed because only a fontconfig-based map can take the configuration set
  // below.
  canvas.fontMap = pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
  if (canvas.fontMap == nullptr) {
    failureCode = -3;
    return false;
  }
  // Without this Pango would look families up in fontconfig's default configuration, where the
  // game's aliases are absent.
  pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(canvas.fontMap), canvas.fontConfig);
  return true;
}

// Unhinted metrics keep text widths proportional to the design-unit scale.
void createTextContext(OverlayCanvas& canvas) {
  canvas.textContext = pango_font_map_create_context(canvas.fontMap);
  pango_context_set_language(canvas.textContext, pango_language_from_string("es-es"));
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  pango_cairo_context_set_font_options(canvas.textContext, options);
  cairo_font_options_destroy(options);
}

// A style whose family resolves to no face at all would draw nothing: refuse it at start-up.
bool createStyles(OverlayCanvas& canvas, int& failureCode) {
  for (std::size_t i = 0; i < textStyles.size(); ++i) {
    PangoFontDescription* font = pango_font_description_new();
    pango_font_description_set_family(font, textStyles[i].family);
    pango_font_description_set_weight(font, textStyles[i].weight);
    pango_font_description_set_style(font, PANGO_STYLE_NORMAL);
    pango_font_description_set_stretch(font, PANGO_STRETCH_NORMAL);
    // An absolute size is in device units, not points, so no screen resolution enters into it;
    // Pango counts 1024 to the unit, which makes 14 pixels 14336.
    pango_font_description_set_absolute_size(font, textStyles[i].pixels * PANGO_SCALE);
    // Stored before the load is tried, so that destroyOverlayFonts frees it if the load fails.
    canvas.fonts[i] = font;
    PangoFont* loaded = pango_font_map_load_font(canvas.fontMap, canvas.textContext, font);
    if (loaded == nullptr) {
      // Style 3 fails with -13, which keeps these codes apart from createFontMap's -1 to -3.
      failureCode = -10 - static_cast<int>(i);
      return false;
    }
    // The load was only a test; layouts find their font again from the description.
    g_object_unref(loaded);
  }
  return true;
}

}  // namespace

// The order matters: the context is made from the font map, and the styles are tried against both.
// On failure whatever was built stays in the canvas for destroyOverlayFonts.
bool createOverlayFonts(OverlayCanvas& canvas, int& failureCode) {
  if (!createFontMap(canvas, failureCode)) return false;
  createTextContext(canvas);
  return createStyles(canvas, failureCode);
}

// Copes with a canvas whose creation stopped half way, and nulls each pointer so that a second
// call does nothing.
void destroyOverlayFonts(OverlayCanvas& canvas) {
  for (PangoFontDescription*& font : canvas.fonts) {
    if (font != nullptr) pango_font_description_free(font);
    font = nullptr;
  }
  if (canvas.textContext != nullptr) g_object_unref(canvas.textContext);
  if (canvas.fontMap != nullptr) g_object_unref(canvas.fontMap);
  if (canvas.fontConfig != nullptr) FcConfigDestroy(canvas.fontConfig);
  canvas.textContext = nullptr;
  canvas.fontMap = nullptr;
  canvas.fontConfig = nullptr;
}

// Must follow overlayDraw's scaling, whose transform it passes to the layouts made afterwards.
// overlayMeasureText has no Cairo context of its own and uses what was set here last.
void prepareOverlayText(OverlayCanvas& canvas, cairo_t* cr) {
  pango_cairo_update_context(cr, canvas.textContext);
}

namespace {

// Drawing and measuring both build their layout here, so the same text, style and width break into
// the same lines. The caller owns the result and must unref it; style must be a valid index into
// the canvas's fonts.
PangoLayout* newTextLayout(OverlayCanvas& canvas, const std::u16string& text, int style, float boxWidth,
                           OverlayAlign align) {
  const std::string utf8 = utf8FromUtf16(text);
  PangoLayout* layout = pango_layout_new(canvas.textContext);
  pango_layout_set_font_description(layout, canvas.fonts[static_cast<std::size_t>(style)]);
  pango_layout_set_width(layout, static_cast<int>(boxWidth * PANGO_SCALE));
  // Breaks between words, and inside a word only when it does not fit on a line by itself.
  pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
  pango_layout_set_alignment(layout, align == OverlayAlign::centre ? PANGO_ALIGN_CENTER : PANGO_ALIGN_LEFT);
  // Pango wants the length in bytes, not characters, and keeps its own copy, so the local string
  // may go.
  pango_layout_set_text(layout, utf8.data(), static_cast<int>(utf8.size()));
  return layout;
}

float designUnits(int pango) { return static_cast<float>(pango) / PANGO_SCALE; }

}  // namespace

// Box rule: the text wraps at the box width and whatever falls outside the box is cut away.
OverlayRect drawOverlayText(OverlayCanvas& canvas, cairo_t* cr, const OverlayPrimitive& text) {
  const OverlayRect& box = text.rect;
  PangoLayout* layout = newTextLayout(canvas, text.text, text.style, box.right - box.left, text.align);
  cairo_save(cr);
  cairo_rectangle(cr, box.left, box.top, box.right - box.left, box.bottom - box.top);
  cairo_clip(cr);
  cairo_set_source_rgba(cr, text.color.red, text.color.green, text.color.blue, text.color.alpha);
  // Must come after cairo_clip, which uses up the path and with it the current point; the layout's
  // top left corner goes here.
  cairo_move_to(cr, box.left, box.top);
  pango_cairo_show_layout(cr, layout);
  cairo_restore(cr);
  PangoRectangle ink{};
  pango_layout_get_extents(layout, &ink, nullptr);
  g_object_unref(layout);
  // Pango's extents start at the layout's corner, so the box's corner is added: left 100 with
  // ink.x 2048 gives 102. The ink may pass the box's edges here; the coverage cuts it to the box.
  return {box.left + designUnits(ink.x), box.top + designUnits(ink.y), box.left + designUnits(ink.x + ink.width),
          box.top + designUnits(ink.y + ink.height)};
}

OverlayTextSize overlayMeasureText(OverlayCanvas* canvas, const std::u16string& text, int style, float boxWidth) {
  // An empty text or an unknown style measures as zero, without building a layout.
  if (canvas == nullptr || text.empty() || style < 0 || style >= static_cast<int>(canvas->fonts.size())) return {};
  PangoLayout* layout = newTextLayout(*canvas, text, style, boxWidth, OverlayAlign::leading);
  PangoRectangle logical{};
  pango_layout_get_extents(layout, nullptr, &logical);
  const int lines = pango_layout_get_line_count(layout);
  g_object_unref(layout);
  // Uses the logical rectangle, which counts line height and spaces where the ink would cover only
  // the marks; its offset is added, so the size runs from the layout's corner.
  return {designUnits(logical.x + logical.width), designUnits(logical.y + logical.height), lines};
}
