/*
 * Turns a melody record into MusicXML 4.0 text through a libxml2 tree: a score header, one part
 * naming the record's instrument, then measures built by ScoreBuilder. Each note or rest is fed in
 * order, cut at 4/4 bar lines and into note values, with pieces of one note joined by ties. Only
 * after every note is placed does PutHead push the key, time, clef and tempo in front of the first
 * measure's notes, since that measure exists only once the builder has opened it. The tree is then
 * serialised as indented UTF-8.
 */
#include "formats/MusicXmlWriter.h"

#include <libxml/tree.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "Version.h"
#include "melody/GmInstruments.h"
#include "melody/Sjis.h"
#include "melody/TimedNotes.h"

namespace vorivuv {

namespace {

// Also the duration of a full measure, because divisions is 4 and so one duration unit is one
// sixteenth.
constexpr int kMeasure = 16;  // sixteenths in a 4/4 measure

// MusicXML's name of a note value.
const char* TypeName(const NoteValue& value) {
  // Any other count, including a single sixteenth, is named "16th".
  switch (value.sixteenths) {
    case 16: return "whole";
    case 8: return "half";
    case 4: return "quarter";
    case 2: return "eighth";
    default: return "16th";
  }
}

// Steps and alterations of the twelve semitones above C, sharps only as the melody names them.
constexpr const char* kSteps[12] = {"C", "C", "D", "D", "E", "F", "F", "G", "G", "A", "A", "B"};
// Indexed by key % 12; a true entry pairs with the same step in kSteps, so semitone 1 is C with
// alter 1.
constexpr bool kSharp[12] = {false, true, false, true, false, false, true, false, true, false, true, false};

const xmlChar* X(const char* s) { return reinterpret_cast<const xmlChar*>(s); }

// An empty `text` creates an empty element, as used for "rest" and the containers.
xmlNodePtr Child(xmlNodePtr parent, const char* name, const std::string& text = {}) {
  return xmlNewTextChild(parent, nullptr, X(name), text.empty() ? nullptr : X(text.c_str()));
}

class ScoreBuilder {
 public:
  explicit ScoreBuilder(xmlNodePtr part) : part_(part) {}

  // One note or rest of `sixteenths`, split at bar lines and into note values.
  void add(bool rest, int32_t pitch, int sixteenths) {
    // Each loop pass writes one piece. Say a note of 6 sixteenths starts at position 12 and
    // LargestNoteValue(4) gives a quarter: 4 are written, tiedOn is set, 2 remain, and the next
    // pass opens measure 2 for them.
    bool tiedFromBefore = false;
    while (sixteenths > 0) {
      if (!measure_ || position_ == kMeasure) newMeasure();
      const int room = kMeasure - position_;
      const NoteValue& value = LargestNoteValue(std::min(sixteenths, room));
      const int piece = static_cast<int>(value.sixteenths);
      sixteenths -= piece;
      // Rests are split but never tied.
      const bool tiedOn = !rest && sixteenths > 0;
      note(rest, pitch, piece, TypeName(value), tiedFromBefore, tiedOn);
      tiedFromBefore = tiedOn;
      position_ += piece;
    }
  }

  // A measure of rest when there are no notes.
  void finish() {
    // When any note was added, the measures already exist and nothing is written.
    if (measure_) return;
    newMeasure();
    xmlNodePtr n = Child(measure_, "note");
    xmlNewProp(Child(n, "rest"), X("measure"), X("yes"));
    Child(n, "duration", std::to_string(kMeasure));
    Child(n, "voice", "1");
  }

  xmlNodePtr firstMeasure() const { return first_; }

 private:
  void newMeasure() {
    measure_ = Child(part_, "measure");
    // Measures are numbered from 1 in the order they are opened.
    xmlNewProp(measure_, X("number"), X(std::to_string(++number_).c_str()));
    if (!first_) first_ = measure_;
    position_ = 0;
  }

  void note(bool rest, int32_t pitch, int sixteenths, const char* type, bool tieStop, bool tieStart) {
    xmlNodePtr n = Child(measure_, "note");
    int semitone = 0;
    if (rest) {
      Child(n, "rest");
    } else {
      // The same pitch + 44 mapping as the MIDI key, taken after FoldPitch. Key 72 gives semitone
      // 0, C, and octave 72/12 - 1 = 5, so key 60 is C4.
      const int key = FoldPitch(pitch) + 44;
      semitone = key % 12;
      xmlNodePtr p = Child(n, "pitch");
      Child(p, "step", kSteps[semitone]);
      if (kSharp[semitone]) Child(p, "alter", "1");
      Child(p, "octave", std::to_string(key / 12 - 1));
    }
    // Counted in sixteenths because divisions is 4.
    Child(n, "duration", std::to_string(sixteenths));
    // Children go in the order MusicXML's note content requires: pitch or rest, duration, tie,
    // voice, type, accidental, notations.
    if (tieStop) xmlNewProp(Child(n, "tie"), X("type"), X("stop"));
    if (tieStart) xmlNewProp(Child(n, "tie"), X("type"), X("start"));
    Child(n, "voice", "1");
    Child(n, "type", type);
    // The sharp is shown only on the first piece of a tied note, not repeated on its
    // continuations.
    if (!rest && kSharp[semitone] && !tieStop) Child(n, "accidental", "sharp");
    // "tie" marks the sound and "tied" draws the arc, so both are written.
    if (tieStop || tieStart) {
      xmlNodePtr notations = Child(n, "notations");
      if (tieStop) xmlNewProp(Child(notations, "tied"), X("type"), X("stop"));
      if (tieStart) xmlNewProp(Child(notations, "tied"), X("type"), X("start"));
    }
  }

  xmlNodePtr part_;
  xmlNodePtr measure_ = nullptr, first_ = nullptr;
  int number_ = 0, position_ = 0;
};

// Shift-JIS text as UTF-8 without the control characters XML cannot hold.
std::string XmlText(std::string_view sjis) {
  std::string text;
  for (const char c : Cp932ToUtf8(sjis)) {
    // Bytes of multibyte UTF-8 are all 0x80 or above and pass through; only C0 controls and DEL
    // are dropped.
    if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) text += c;
  }
  return text;
}

// Attributes and tempo at the head of the first measure.
void PutHead(xmlNodePtr measure, int tempo) {
  xmlNodePtr attributes = xmlNewNode(nullptr, X("attributes"));
  Child(attributes, "divisions", "4");
  Child(Child(attributes, "key"), "fifths", "0");
  xmlNodePtr time = Child(attributes, "time");
  Child(time, "beats", "4");
  Child(time, "beat-type", "4");
  xmlNodePtr clef = Child(attributes, "clef");
  Child(clef, "sign", "G");
  Child(clef, "line", "2");
  xmlNodePtr direction = xmlNewNode(nullptr, X("direction"));
  xmlNewProp(direction, X("placement"), X("above"));
  xmlNodePtr metronome = Child(Child(direction, "direction-type"), "metronome");
  Child(metronome, "beat-unit", "quarter");
  Child(metronome, "per-minute", std::to_string(tempo));
  xmlNewProp(Child(direction, "sound"), X("tempo"), X(std::to_string(tempo).c_str()));
  // finish() leaves every first measure holding at least one note, so the else branch covers a
  // measure with no children only.
  xmlNodePtr first = measure->children;
  if (first) {
    xmlAddPrevSibling(first, attributes);
    xmlAddPrevSibling(first, direction);
  } else {
    xmlAddChild(measure, attributes);
    xmlAddChild(measure, direction);
  }
}

}  // namespace

std::string MldToMusicXml(const MelodyRecord& r, std::string_view title) {
  // The document owns every node added below, so freeing it on return releases the whole tree.
  const std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)> doc(xmlNewDoc(X("1.0")), xmlFreeDoc);
  xmlCreateIntSubset(doc.get(), X("score-partwise"), X("-//Recordare//DTD MusicXML 4.0 Partwise//EN"),
                     X("http://www.musicxml.org/dtds/partwise.dtd"));
  xmlNodePtr score = xmlNewNode(nullptr, X("score-partwise"));
  xmlDocSetRootElement(doc.get(), score);
  xmlNewProp(score, X("version"), X("4.0"));
  if (const std::string text = XmlText(title); !text.empty()) Child(Child(score, "work"), "work-title", text);
  Child(Child(Child(score, "identification"), "encoding"), "software", std::string("vorivuv ") + kVersion);

  const int tempo = PlayedTempo(r);
  // An instrument outside 1..128 is written as program 1.
  const int instrument = r.Instrument >= 1 && r.Instrument <= 128 ? r.Instrument : 1;
  const std::string name(GmInstrumentName(instrument, GmLanguage::English));
  xmlNodePtr scorePart = Child(Child(score, "part-list"), "score-part");
  xmlNewProp(scorePart, X("id"), X("P1"));
  Child(scorePart, "part-name", name);
  xmlNodePtr scoreInstrument = Child(scorePart, "score-instrument");
  xmlNewProp(scoreInstrument, X("id"), X("P1-I1"));
  Child(scoreInstrument, "instrument-name", name);
  xmlNodePtr midi = Child(scorePart, "midi-instrument");
  xmlNewProp(midi, X("id"), X("P1-I1"));
  Child(midi, "midi-channel", "1");
  Child(midi, "midi-program", std::to_string(instrument));

  xmlNodePtr part = Child(score, "part");
  xmlNewProp(part, X("id"), X("P1"));
  ScoreBuilder builder(part);
  // Rests go in with their pitch untouched; only the rest flag decides how they are written.
  for (int i = 0; i < NotesInUse(r); ++i) builder.add(r.Pitch[i] == kRest, r.Pitch[i], SixteenthsOf(r, r.Length[i]));
  builder.finish();
  // Must run after finish(), which guarantees that a first measure exists.
  PutHead(builder.firstMeasure(), tempo);

  xmlChar* text = nullptr;
  int size = 0;
  xmlDocDumpFormatMemoryEnc(doc.get(), &text, &size, "UTF-8", 1);
  std::string out(reinterpret_cast<const char*>(text), static_cast<size_t>(size));
  // The dump buffer is allocated by libxml2 and must be released with xmlFree once it has been
  // copied.
  xmlFree(text);
  return out;
}

}  // namespace vorivuv
