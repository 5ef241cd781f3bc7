/*
 * Checks MldToMusicXml by parsing its output with libxml2 and walking the tree. Each note is
 * flattened to a short string of measure, pitch, duration, type and ties, and score-level elements
 * are read one by one. A fixture test writes scores to files and runs xmllint on them.
 */
#include "formats/MusicXmlWriter.h"

#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "melody/FileIO.h"
#include "support/TempDir.h"
#include "support/TestUtil.h"

namespace vorivuv {
namespace {

using test::Melody;

constexpr int32_t R = kRest;

using Doc = std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)>;

// XML_PARSE_NONET keeps the parser off the network. A failed parse gives an empty Doc, which the
// tests assert against before reading, and Doc frees the tree with xmlFreeDoc.
Doc Parse(const std::string& xml) {
  return Doc(xmlReadMemory(xml.data(), static_cast<int>(xml.size()), "score.musicxml", nullptr, XML_PARSE_NONET),
             xmlFreeDoc);
}

std::string Name(xmlNodePtr n) { return reinterpret_cast<const char*>(n->name); }

// Returns element children with the given name, in document order. A null parent yields none, so
// First can be chained through elements that may be absent.
std::vector<xmlNodePtr> Children(xmlNodePtr parent, const std::string& name) {
  std::vector<xmlNodePtr> out;
  for (xmlNodePtr c = parent ? parent->children : nullptr; c; c = c->next) {
    if (c->type == XML_ELEMENT_NODE && Name(c) == name) out.push_back(c);
  }
  return out;
}

xmlNodePtr First(xmlNodePtr parent, const std::string& name) {
  const auto all = Children(parent, name);
  return all.empty() ? nullptr : all.front();
}

// An absent node reads as "-", so expected strings can show a missing element; the string libxml
// allocates is freed here.
std::string Text(xmlNodePtr n) {
  if (!n) return "-";
  xmlChar* t = xmlNodeGetContent(n);
  std::string s(reinterpret_cast<const char*>(t));
  xmlFree(t);
  return s;
}

// Also "-" when the node or the attribute is absent.
std::string Attr(xmlNodePtr n, const char* name) {
  xmlChar* v = n ? xmlGetProp(n, reinterpret_cast<const xmlChar*>(name)) : nullptr;
  std::string s = v ? reinterpret_cast<const char*>(v) : "-";
  xmlFree(v);
  return s;
}

// One <note> as "measure: pitch duration type ties", pitch as "C#5" or "rest".
std::vector<std::string> NotesOf(const Doc& doc) {
  std::vector<std::string> out;
  xmlNodePtr part = First(xmlDocGetRootElement(doc.get()), "part");
  for (xmlNodePtr measure : Children(part, "measure")) {
    for (xmlNodePtr note : Children(measure, "note")) {
      std::string pitch = "rest";
      if (xmlNodePtr p = First(note, "pitch")) {
        // "#" is added whenever an alter element is present, whatever its value.
        pitch = Text(First(p, "step")) + (First(p, "alter") ? "#" : "") + Text(First(p, "octave"));
      }
      std::string ties;
      for (xmlNodePtr tie : Children(note, "tie")) ties += " " + Attr(tie, "type");
      out.push_back(Attr(measure, "number") + ": " + pitch + " " + Text(First(note, "duration")) + " " +
                    Text(First(note, "type")) + ties);
    }
  }
  return out;
}

TEST(MldToMusicXml, NotesMeasuresAndTiesAcrossBarLines) {
  // At tempo 144 there are 4 divisions a quarter. The whole C5 (16) starts after a quarter, so 12
  // divisions fit in measure 1 as half plus quarter, and 4 spill tied into measure 2. Measure 2
  // fills 4 + 2 + 1 + 8 = 15, leaving 1 for the last quarter, whose other 3 go to measure 3 as an
  // eighth and a 16th.
  const MelodyRecord m = Melody(144, {{29, 144}, {28, 36}, {R, 288}, {51, 576}, {16, 72}, {28, 144}}, 41);
  const Doc doc = Parse(MldToMusicXml(m, ""));
  ASSERT_TRUE(doc);
  EXPECT_EQ(NotesOf(doc), (std::vector<std::string>{
                              "1: C#5 4 quarter",
                              "1: C5 8 half start",
                              "1: C5 4 quarter stop start",
                              "2: C5 4 quarter stop",
                              "2: rest 2 eighth",
                              "2: B6 1 16th",
                              "2: C4 8 half",
                              "2: C5 1 16th start",
                              "3: C5 2 eighth stop start",
                              "3: C5 1 16th stop",
                          }));
  xmlNodePtr root = xmlDocGetRootElement(doc.get());
  EXPECT_EQ(Name(root), "score-partwise");
  EXPECT_EQ(Attr(root, "version"), "4.0");
  EXPECT_EQ(First(root, "work"), nullptr);
  xmlNodePtr scorePart = First(First(root, "part-list"), "score-part");
  EXPECT_EQ(Text(First(scorePart, "part-name")), "Violin");
  EXPECT_EQ(Text(First(First(scorePart, "midi-instrument"), "midi-program")), "41");
  EXPECT_EQ(Children(root, "part").size(), 1u);
  xmlNodePtr measure1 = First(First(root, "part"), "measure");
  EXPECT_EQ(Text(First(First(measure1, "attributes"), "divisions")), "4");
  EXPECT_EQ(Attr(First(First(measure1, "direction"), "sound"), "tempo"), "144");
}

TEST(MldToMusicXml, EmptyMelodyAndTitle) {
  const Doc doc = Parse(MldToMusicXml(Melody(120, {}), test::Sj("さくら")));
  ASSERT_TRUE(doc);
  // An empty melody still gives one measure holding a 16-division rest with no type element, and
  // the Shift-JIS title comes back as UTF-8 text.
  EXPECT_EQ(NotesOf(doc), (std::vector<std::string>{"1: rest 16 -"}));
  xmlNodePtr root = xmlDocGetRootElement(doc.get());
  EXPECT_EQ(Text(First(First(root, "work"), "work-title")), "さくら");
  EXPECT_EQ(Text(First(First(First(root, "part-list"), "score-part"), "part-name")), "Acoustic Grand Piano");
}

class MusicXmlFile : public test::TempDir {};

// The score is well-formed XML to xmllint, for an empty, a short and a full melody.
TEST_F(MusicXmlFile, PassesXmllint) {
  // Every ninth slot is a rest, pitches cycle through 36 values from kLowestPitch, and lengths
  // cycle through five values from kWhole, filling all kMaxNotes slots.
  MelodyRecord full = Melody(120, {}, 128);
  for (int i = 0; i < kMaxNotes; ++i) {
    full.Pitch[i] = i % 9 == 0 ? R : kLowestPitch + i % 36;
    full.Length[i] = kWhole << (i % 5);
  }
  full.NoteCount = kMaxNotes;
  const std::vector<MelodyRecord> melodies = {Melody(120, {}), Melody(144, {{29, 144}, {28, 36}}, 41), full};
  for (size_t k = 0; k < melodies.size(); ++k) {
    const std::string path = Path("score" + std::to_string(k) + ".musicxml");
    // The title carries & and <, so the file is well-formed only if the writer escapes them.
    ASSERT_EQ(WriteFileReplacing(path, MldToMusicXml(melodies[k], test::Sj("題名 & <x>"))), 0);
    // std::system gives 0 only when xmllint ran and found no error, so xmllint must be on the
    // path.
    EXPECT_EQ(std::system(("xmllint --noout --nonet '" + path + "'").c_str()), 0) << path;
  }
}

}  // namespace
}  // namespace vorivuv
