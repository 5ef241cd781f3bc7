/*
 * Renders a PianoRollLayout to SVG or PNG bytes with cairo. CairoCanvas lets PaintPianoRoll fill
 * rectangles and draw text on a cairo context. Paint creates that context on a surface and checks
 * cairo's status before and after painting. PianoRollPicture builds the surface, collects what it
 * writes into a string through AppendBytes, and returns nullopt on a cairo error.
 */
#include "picture/PianoRollPicture.h"

#include <cairo-svg.h>
#include <cairo.h>

#include <memory>

namespace vorivuv {

namespace {

// Draws onto a cairo context, pixel for pixel.
class CairoCanvas final : public RollCanvas {
 public:
  explicit CairoCanvas(cairo_t* cr) : cr_(cr) {
    cairo_select_font_face(cr_, kRollFontFamily, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  }

  void FillRect(const RollRect& box, RollColor color) override {
    SetColor(color);
    cairo_rectangle(cr_, box.x, box.y, box.w, box.h);
    cairo_fill(cr_);
  }

  void Text(int x, int baseline, int size, Align align, std::string_view utf8, RollColor color) override {
    const std::string text(utf8);
    cairo_set_font_size(cr_, size);
    double left = x;
    // For right alignment the text is moved left by its advance width, so that it ends at x.
    if (align == Align::Right) {
      cairo_text_extents_t extents;
      cairo_text_extents(cr_, text.c_str(), &extents);
      left -= extents.x_advance;
    }
    SetColor(color);
    cairo_move_to(cr_, left, baseline);
    cairo_show_text(cr_, text.c_str());
  }

 private:
  // Channels of 0..255 are scaled to cairo's 0..1.
  void SetColor(RollColor c) { cairo_set_source_rgb(cr_, c.r / 255.0, c.g / 255.0, c.b / 255.0); }
  cairo_t* cr_;
};

// `closure` is the std::string being filled; every chunk is appended and success is always
// reported.
cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;
using Context = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;

bool Paint(cairo_surface_t* surface, const PianoRollLayout& layout, const RollHighlight& highlight) {
  const Context cr(cairo_create(surface), &cairo_destroy);
  // cairo_create hands back a context in an error state rather than failing outright, and cairo
  // records drawing errors on the context, hence a check before and after painting.
  if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS) return false;
  CairoCanvas canvas(cr.get());
  PaintPianoRoll(layout, canvas, highlight);
  return cairo_status(cr.get()) == CAIRO_STATUS_SUCCESS;
}

}  // namespace

std::optional<std::string> PianoRollPicture(const PianoRollLayout& layout, PictureFormat format,
                                            const RollHighlight& highlight) {
  std::string bytes;
  if (format == PictureFormat::Svg) {
    // The SVG surface writes as it goes and finishes the file when it is finished.
    const Surface surface(cairo_svg_surface_create_for_stream(&AppendBytes, &bytes, layout.width, layout.height),
                          &cairo_surface_destroy);
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return std::nullopt;
    // Pixel units keep the SVG's size equal to the layout's width and height.
    cairo_svg_surface_set_document_unit(surface.get(), CAIRO_SVG_UNIT_PX);
    if (!Paint(surface.get(), layout, highlight)) return std::nullopt;
    // Finishing flushes the rest of the document into `bytes`; the status is checked again because
    // these last writes can fail.
    cairo_surface_finish(surface.get());
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return std::nullopt;
    return bytes;
  }
  // RGB24 has no alpha, so the PNG is opaque.
  const Surface surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, layout.width, layout.height),
                        &cairo_surface_destroy);
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return std::nullopt;
  if (!Paint(surface.get(), layout, highlight)) return std::nullopt;
  if (cairo_surface_write_to_png_stream(surface.get(), &AppendBytes, &bytes) != CAIRO_STATUS_SUCCESS) {
    return std::nullopt;
  }
  return bytes;
}

}  // namespace vorivuv
