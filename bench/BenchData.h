// Generated .OMD song lines, the same for every run: 70% convertible songs (some in lower
// case), the rest marked by one of the two song tests (no tempo, a refused character, a
// lower-case tempo) or with an empty note text. CP932 bytes, without line breaks.
#pragma once

#include <random>
#include <string>
#include <vector>

namespace bench {

inline std::string Notes(std::mt19937& rng, bool lower) {
  static const char* names[] = {"C", "C+", "D", "D+", "E", "F", "F+", "G", "G+", "A", "A+", "B"};
  static const char* lengths[] = {"1", "2", "4", "8", "16"};
  std::string s;
  const int count = std::uniform_int_distribution<int>(8, 128)(rng);
  for (int i = 0; i < count; ++i) {
    const int pick = std::uniform_int_distribution<int>(0, 13)(rng);
    if (pick == 13) {
      s += "R";
    } else {
      s += "O";
      s += static_cast<char>('3' + std::uniform_int_distribution<int>(0, 2)(rng));
      s += names[pick % 12];
    }
    s += lengths[std::uniform_int_distribution<int>(0, 4)(rng)];
  }
  if (lower) {
    for (char& c : s) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
  }
  return s;
}

// Whole .OMD lines: "AFMML1.00,81,genre,artist,title,T120notes", in CP932.
inline std::vector<std::string> OmdSongLines(size_t count) {
  std::mt19937 rng(7);
  const std::vector<std::string> genres = {"\x83\x7C\x83\x62\x83\x76\x83\x58",  // ポップス
                                           "\x83\x4E\x83\x89\x83\x56\x83\x62\x83\x4E",  // クラシック
                                           "\x83\x57\x83\x83\x83\x59", "\x89\x89\x89\xCC"};  // ジャズ, 演歌
  const std::vector<std::string> bad = {".", "7", "9", "0", "L", "<", ">", "#", "-", " ", "\x83\x68"};  // ド
  std::vector<std::string> lines;
  lines.reserve(count);
  for (size_t i = 0; i < count; ++i) {
    const int kind = std::uniform_int_distribution<int>(0, 99)(rng);
    const std::string tempo = (i % 3 == 0) ? "T144" : "T120";
    std::string notes;
    if (kind < 70) {
      notes = tempo + Notes(rng, kind < 7);  // convertible; some in lower case
    } else if (kind < 80) {
      notes = Notes(rng, false);  // no tempo: test 1 marks it
    } else if (kind < 95) {
      notes = tempo + Notes(rng, false);  // one character test 2 refuses
      const size_t at = 4 + std::uniform_int_distribution<size_t>(0, notes.size() - 4)(rng);
      notes.insert(at, bad[std::uniform_int_distribution<size_t>(0, bad.size() - 1)(rng)]);
    } else if (kind < 98) {
      notes = "t144" + Notes(rng, true);  // lower-case tempo: test 1 marks it
    }  // else: an empty note text
    lines.push_back("AFMML1.00,81," + genres[i % genres.size()] + ",artist " + std::to_string(i % 97) +
                    ",\x8B\xC8 " + std::to_string(i) + "," + notes);  // 曲 n
  }
  return lines;
}

}  // namespace bench
