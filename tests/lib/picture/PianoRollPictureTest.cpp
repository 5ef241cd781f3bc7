#include "picture/PianoRollPicture.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "melody/FileIO.h"
#include "support/TestUtil.h"

namespace vorivuv {
namespace {

using test::Melody;

// A decoded picture: 0xRRGGBB per pixel, row by row.
struct Pixels {
  int width = 0, height = 0;
  std::vector<uint32_t> rgb;
};

struct PngReader {
  const std::string& bytes;
  size_t pos = 0;
};

cairo_status_t ReadPng(void* closure, unsigned char* data, unsigned int length) {
  auto* in = static_cast<PngReader*>(closure);
  if (in->bytes.size() - in->pos < length) return CAIRO_STATUS_READ_ERROR;
  std::memcpy(data, in->bytes.data() + in->pos, length);
  in->pos += length;
  return CAIRO_STATUS_SUCCESS;
}

Pixels DecodePng(const std::string& bytes) {
  PngReader reader{bytes};
  const std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> s(
      cairo_image_surface_create_from_png_stream(&ReadPng, &reader), &cairo_surface_destroy);
  Pixels p;
  if (cairo_surface_status(s.get()) != CAIRO_STATUS_SUCCESS) return p;
  cairo_surface_flush(s.get());
  p.width = cairo_image_surface_get_width(s.get());
  p.height = cairo_image_surface_get_height(s.get());
  const int stride = cairo_image_surface_get_stride(s.get());
  const unsigned char* data = cairo_image_surface_get_data(s.get());
  for (int y = 0; y < p.height; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(data + y * stride);
    for (int x = 0; x < p.width; ++x) p.rgb.push_back(row[x] & 0xFFFFFF);
  }
  return p;
}

uint32_t At(const Pixels& p, int x, int y) { return p.rgb[static_cast<size_t>(y * p.width + x)]; }

// Pixels inside (or outside) `area` whose colour differs by more than `channelTolerance`
// in any channel.
int DifferingPixels(const Pixels& a, const Pixels& b, const RollRect& area, bool inside, int channelTolerance) {
  int count = 0;
  for (int y = 0; y < a.height; ++y) {
    for (int x = 0; x < a.width; ++x) {
      if (area.Contains(x, y) != inside) continue;
      for (const int shift : {0, 8, 16}) {
        const int d = static_cast<int>((At(a, x, y) >> shift) & 0xFF) - static_cast<int>((At(b, x, y) >> shift) & 0xFF);
        if (d > channelTolerance || d < -channelTolerance) {
          ++count;
          break;
        }
      }
    }
  }
  return count;
}

uint32_t Rgb(RollColor c) { return (uint32_t{c.r} << 16) | (uint32_t{c.g} << 8) | c.b; }

MelodyRecord Melody128() {
  MelodyRecord r = Melody(144, {});
  for (int i = 0; i < kMaxNotes; ++i) {
    r.Pitch[i] = i % 7 == 6 ? kRest : 16 + (i * 5) % 36;
    r.Length[i] = 36 << (2 + i % 3);  // quarters, eighths and sixteenths
  }
  r.NoteCount = kMaxNotes;
  return r;
}

MelodyRecord AllPitches() {
  MelodyRecord r = Melody(120, {});
  for (int p = kLowestPitch; p <= kHighestPitch; ++p) r.Pitch[r.NoteCount] = p, r.Length[r.NoteCount++] = kEighth;
  return r;
}

struct GoldenCase {
  const char* name;  // golden/NAME.png
  MelodyRecord record;
  const char* title;  // UTF-8
};

std::vector<GoldenCase> GoldenCases() {
  return {
      {"empty", Melody(120, {}), ""},
      {"one-note", Melody(120, {{28, kQuarter}}), "ソング"},
      {"rests-only", Melody(144, {{-1, 144}, {-1, 36}}), "休符だけ"},
      {"all-pitches", AllPitches(), "ド▼からシ▲まで"},
      {"notes-128", Melody128(), "128音"},
      {"out-of-range", Melody(120, {{52, kQuarter}, {28, kQuarter}, {15, kHalf}, {30, 100}, {-9, kEighth}}), "範囲外"},
  };
}

std::string GoldenPath(const char* name) {
  return std::string(VORIVUV_SOURCE_DIR) + "/tests/lib/picture/golden/" + name + ".png";
}

// Compares each picture with its stored PNG: the same size, the grid (lanes, lines and
// notes, where no text is drawn) the same to the pixel, and the labels around it alike but
// for the edges of the glyphs, where font rasterisers differ. With
// VORIVUV_UPDATE_GOLDEN=1 the stored pictures are written afresh instead.
TEST(PianoRollPicture, PngMatchesTheStoredPicture) {
  const bool update = std::getenv("VORIVUV_UPDATE_GOLDEN") != nullptr;
  for (const GoldenCase& c : GoldenCases()) {
    const PianoRollLayout layout = LayOutPianoRoll(c.record, c.title);
    const auto png = PianoRollPicture(layout, PictureFormat::Png);
    ASSERT_TRUE(png) << c.name;
    if (update) {
      ASSERT_EQ(WriteFileReplacing(GoldenPath(c.name), *png), 0) << c.name;
      continue;
    }
    std::string stored;
    ASSERT_EQ(ReadFileBytes(GoldenPath(c.name), stored), 0) << c.name;
    const Pixels got = DecodePng(*png), want = DecodePng(stored);
    ASSERT_EQ(got.width, layout.width) << c.name;
    ASSERT_EQ(got.height, layout.height) << c.name;
    ASSERT_EQ(got.width, want.width) << c.name;
    ASSERT_EQ(got.height, want.height) << c.name;
    EXPECT_EQ(DifferingPixels(got, want, layout.grid, true, 8), 0) << c.name;
    const int outside = got.width * got.height - layout.grid.w * layout.grid.h;
    EXPECT_LE(DifferingPixels(got, want, layout.grid, false, 64), outside / 50) << c.name;
  }
}

// The colours stand where the layout puts them, whatever the stored pictures say.
TEST(PianoRollPicture, DrawsNotesHighlightsAndMarksInTheirColours) {
  const MelodyRecord r = Melody(120, {{28, kQuarter}, {-1, kQuarter}, {30, kQuarter}, {60, kQuarter}, {32, 7}});
  const PianoRollLayout layout = LayOutPianoRoll(r, "");
  const auto png = PianoRollPicture(layout, PictureFormat::Png, {2, 0});
  ASSERT_TRUE(png);
  const Pixels p = DecodePng(*png);
  auto centre = [&](int slot) {
    const RollRect b = RollNoteBox(layout, slot);
    return At(p, b.x + b.w / 2, b.y + b.h / 2);
  };
  EXPECT_EQ(centre(0), Rgb(NoteColor(NoteMark::None)));
  EXPECT_EQ(centre(2), Rgb(kRollPlayingColor));
  EXPECT_EQ(centre(3), Rgb(NoteColor(NoteMark::OutOfRange)));
  EXPECT_EQ(centre(4), Rgb(NoteColor(NoteMark::OddLength)));
  const RollRect first = RollNoteBox(layout, 0);
  EXPECT_EQ(At(p, first.x - 1, first.y + 2), Rgb(kRollSelectedFrame));   // the selection's frame
  EXPECT_EQ(At(p, first.x + 30, first.y + 2), Rgb(LaneColor(LaneKind::WhiteKey)));  // the rest: a gap
  EXPECT_EQ(At(p, 200, 336), Rgb(LineColor(LineKind::Octave)));  // below ド
}

TEST(PianoRollPicture, SvgHasThePictureSizeAndEveryNote) {
  const MelodyRecord r = Melody(120, {{28, kQuarter}, {52, kEighth}});
  const PianoRollLayout layout = LayOutPianoRoll(r, "ソング");
  const auto svg = PianoRollPicture(layout, PictureFormat::Svg);
  ASSERT_TRUE(svg);
  EXPECT_TRUE(svg->starts_with("<?xml")) << svg->substr(0, 40);
  EXPECT_NE(svg->find(R"(width="356px" height="500px")"), std::string::npos);
  EXPECT_TRUE(svg->ends_with("</svg>\n"));
  // Each note is a filled rectangle at its place.
  for (const RollNote& n : layout.notes) {
    const std::string path = "M " + std::to_string(n.box.x) + " " + std::to_string(n.box.y) + " L " +
                             std::to_string(n.box.x + n.box.w) + " " + std::to_string(n.box.y);
    EXPECT_NE(svg->find(path), std::string::npos) << path;
  }
  // The labels are drawn as glyphs (the file needs no font): one use per character.
  int uses = 0;
  for (size_t at = svg->find("<use xlink:href=\"#glyph"); at != std::string::npos; at = svg->find("<use", at + 1)) ++uses;
  EXPECT_GE(uses, 3 + 36 * 2);
}

}  // namespace
}  // namespace vorivuv
