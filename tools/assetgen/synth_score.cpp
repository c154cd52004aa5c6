// Songs from note data rendered into seamless loops.
#include "tools/assetgen/synth_score.h"

#include <cstdint>
#include <iterator>

namespace {

// Chooses how a channel's cells are read: as single pitches, as a chord root with an arpeggio, or
// as drum letters.
enum class ChannelKind { kNotes, kChords, kDrums };

// Member pointers tie a channel to its Line in every Pattern and to its Instrument in the Song, so
// one loop can lay out and render all channels.
struct Channel {
  const char* name;
  Line Pattern::*line;
  ChannelKind kind;
  const Instrument Song::*instrument;  // null for the drums
};

// Channels are laid out and rendered in this order, and the first malformed one ends RenderSong;
// the name appears in error messages.
constexpr Channel kChannels[] = {
    {"lead", &Pattern::lead, ChannelKind::kNotes, &Song::lead},
    {"harmony", &Pattern::harmony, ChannelKind::kNotes, &Song::harmony},
    {"chords", &Pattern::chords, ChannelKind::kChords, &Song::chords},
    {"bass", &Pattern::bass, ChannelKind::kNotes, &Song::bass},
    {"drums", &Pattern::drums, ChannelKind::kDrums, nullptr},
};

struct ChordQuality {
  const char* suffix;
  std::vector<int> tones;
};

// Tones are semitones above the root. The suffix must equal everything after the pitch class, so
// the empty suffix makes a bare letter a major triad, and "Cmaj" matches nothing.
const ChordQuality kChordQualities[] = {
    {"", {0, 4, 7}},         {"m", {0, 3, 7}},    {"7", {0, 4, 7, 10}},    {"m7", {0, 3, 7, 10}},
    {"maj7", {0, 4, 7, 11}}, {"6", {0, 4, 7, 9}}, {"sus4", {0, 5, 7}},     {"sus2", {0, 2, 7}},
    {"dim", {0, 3, 6}},      {"aug", {0, 4, 8}},  {"add9", {0, 4, 7, 14}},
};

struct DrumSound {
  char cell;
  std::vector<Tone> tones;
};

// Each letter may layer several tones, all started together by PlayDrum. The search there does not
// stop at a match, so if letters repeated, the last entry would win.
const DrumSound kDrums[] = {
    {'K',
     {{.wave = Wave::kSine,
       .hz = 150,
       .endHz = 45,
       .gate = 0.08f,
       .envelope = {0.001f, 0.14f, 0.0f, 0.04f},
       .gain = 0.7f},
      {.wave = Wave::kNoise,
       .hz = 20000,
       .gate = 0.01f,
       .envelope = {0.0005f, 0.012f, 0.0f, 0.005f},
       .gain = 0.25f,
       .lowpassHz = 3000,
       .seed = 31}}},
    {'S',
     {{.wave = Wave::kNoise,
       .hz = 11000,
       .gate = 0.06f,
       .envelope = {0.001f, 0.13f, 0.0f, 0.06f},
       .gain = 0.5f,
       .lowpassHz = 7500,
       .seed = 37},
      {.wave = Wave::kTriangle,
       .hz = 200,
       .endHz = 150,
       .gate = 0.04f,
       .envelope = {0.001f, 0.06f, 0.0f, 0.02f},
       .gain = 0.45f}}},
    {'H',
     {{.wave = Wave::kNoise,
       .hz = 44100,
       .gate = 0.01f,
       .envelope = {0.0005f, 0.03f, 0.0f, 0.015f},
       .gain = 0.16f,
       .pan = 0.25f,
       .seed = 41}}},
    {'O',
     {{.wave = Wave::kNoise,
       .hz = 44100,
       .gate = 0.08f,
       .envelope = {0.001f, 0.18f, 0.1f, 0.08f},
       .gain = 0.13f,
       .pan = 0.25f,
       .seed = 43}}},
    {'C',
     {{.wave = Wave::kNoise,
       .hz = 30000,
       .gate = 0.3f,
       .envelope = {0.001f, 0.9f, 0.0f, 0.4f},
       .gain = 0.22f,
       .pan = -0.2f,
       .lowpassHz = 9000,
       .lowpassEndHz = 3000,
       .seed = 47}}},
    {'T',
     {{.wave = Wave::kTriangle,
       .hz = 240,
       .endHz = 120,
       .gate = 0.1f,
       .envelope = {0.001f, 0.16f, 0.0f, 0.05f},
       .gain = 0.6f,
       .pan = -0.25f}}},
    {'L',
     {{.wave = Wave::kTriangle,
       .hz = 150,
       .endHz = 75,
       .gate = 0.12f,
       .envelope = {0.001f, 0.2f, 0.0f, 0.06f},
       .gain = 0.65f,
       .pan = 0.25f}}},
};

// One cell placed on the song's row grid.
struct Cell {
  // Absolute row in the whole song, counted from the first pattern in the order.
  int row;
  // Name of the pattern the cell came from, kept for error messages.
  char pattern;
  // Views into the Pattern's line string or a literal, so the Song must outlive the laid-out
  // cells.
  std::string_view text;
};

// Splits on single spaces; runs of spaces give empty pieces, which are dropped along with "|" bar
// marks. For example "C4  . | -" gives {"C4", ".", "-"}, and empty text gives no cells.
std::vector<std::string_view> SplitCells(std::string_view text) {
  std::vector<std::string_view> cells;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find(' ', at);
    if (end == std::string_view::npos) end = text.size();
    std::string_view cell = text.substr(at, end - at);
    if (!cell.empty() && cell != "|") cells.push_back(cell);
    at = end + 1;
  }
  return cells;
}

// Linear search in which the first pattern with the name wins; null when none matches.
const Pattern* FindPattern(const Song& song, char name) {
  for (const Pattern& p : song.patterns) {
    if (p.name == name) return &p;
  }
  return nullptr;
}

std::string Where(char pattern, const Channel& channel) {
  return std::string("pattern '") + pattern + "', " + channel.name + ": ";
}

// Lays one channel's cells over the whole song in play order. An empty line
// becomes a stop, so nothing held from the pattern before rings on through it.
bool LayOutChannel(const Song& song, const Channel& channel, std::vector<Cell>& cells,
                   int& totalRows, std::string& error) {
  totalRows = 0;
  for (char name : std::string_view(song.order)) {
    if (name == ' ') continue;
    const Pattern* pattern = FindPattern(song, name);
    if (pattern == nullptr) {
      error = std::string("the order names a missing pattern '") + name + "'";
      return false;
    }
    const Line& line = pattern->*channel.line;
    std::vector<std::string_view> parts = SplitCells(line.cells);
    if (parts.empty()) {
      // An empty line puts a single stop at the pattern's first row; EndRow ends any earlier held
      // note there.
      cells.push_back({totalRows, name, "-"});
    } else {
      // The product is taken in long. The step check comes first, so a non-zero span reaches the
      // modulo. Example: 16 rows, step 2, 4 cells gives span 8; 16 % 8 is 0, so cells land on rows
      // 0, 2, …, 14 as parts 0,1,2,3,0,1,2,3. Three cells give span 6 and 16 % 6 = 4, which is an
      // error.
      long span = static_cast<long>(parts.size()) * line.step;
      if (line.step <= 0 || pattern->rows <= 0 || span > pattern->rows ||
          pattern->rows % span != 0) {
        error = Where(name, channel) + std::to_string(parts.size()) + " cells of " +
                std::to_string(line.step) + " rows do not fill " + std::to_string(pattern->rows) +
                " rows";
        return false;
      }
      for (int r = 0; r < pattern->rows; r += line.step) {
        cells.push_back({totalRows + r, name, parts[(r / line.step) % parts.size()]});
      }
    }
    // Every channel walks the same order, so each call gives the same total; RenderSong keeps the
    // last one.
    totalRows += pattern->rows;
  }
  if (totalRows == 0) {
    error = "the song has no rows to play";
    return false;
  }
  return true;
}

class SongRenderer {
 public:
  // Seconds per row: 120 bpm at 4 rows per beat gives 60 / 480 = 0.125 s.
  SongRenderer(const Song& song, int totalRows, Mix& mix)
      : song_(song),
        totalRows_(totalRows),
        mix_(mix),
        rowSeconds_(60.0 / (song.bpm * song.rowsPerBeat)) {}

  // Holds and stops make no sound; a stop only marks where the previous note ends. A bad cell
  // returns false at once, leaving earlier tones already written into the mix.
  bool Render(const Channel& channel, const std::vector<Cell>& cells, std::string& error) {
    for (size_t i = 0; i < cells.size(); ++i) {
      const Cell& cell = cells[i];
      if (cell.text == "." || cell.text == "-") continue;
      if (channel.kind == ChannelKind::kDrums) {
        if (!PlayDrum(cell)) return Fail(cell, channel, error);
        continue;
      }
      // A copy of the instrument's tone; only the pitch, the arpeggio and later the gate come from
      // the score.
      Tone tone = (song_.*channel.instrument).tone;
      if (channel.kind == ChannelKind::kNotes) {
        std::optional<int> note = ParseNote(cell.text);
        if (!note) return Fail(cell, channel, error);
        tone.hz = NoteHz(*note);
      } else {
        std::optional<Chord> chord = ParseChord(cell.text);
        if (!chord) return Fail(cell, channel, error);
        tone.hz = NoteHz(chord->root);
        tone.arpeggio = chord->tones;
      }
      PlayNote(song_.*channel.instrument, tone, cell.row, EndRow(cells, i));
    }
    return true;
  }

 private:
  // A note lasts until the next cell that is not a hold.
  int EndRow(const std::vector<Cell>& cells, size_t i) const {
    for (size_t j = i + 1; j < cells.size(); ++j) {
      if (cells[j].text != ".") return cells[j].row;
    }
    return totalRows_;
  }

  double RowTime(int row) const {
    // Only the row halfway through each beat is pushed late. At 4 rows per beat that is rows 2, 6,
    // 10…; swing 0.67 at row 2 gives (2.67) × 0.125 = 0.33375 s.
    double swing = (row % song_.rowsPerBeat == song_.rowsPerBeat / 2) ? song_.swing : 0.0;
    return (row + swing) * rowSeconds_;
  }

  void PlayNote(const Instrument& instrument, Tone tone, int startRow, int endRow) {
    double at = RowTime(startRow);
    // The gate is the written length, swing included at either end, scaled by articulation: a 1.0
    // s note at 0.9 is held 0.9 s and then released.
    tone.gate = static_cast<float>((RowTime(endRow) - at) * instrument.articulation);
    AddTone(mix_, at, tone);
    if (instrument.echoRows > 0) {
      tone.gain *= instrument.echoGain;
      tone.pan = -tone.pan;
      // The echo offset is whole rows without swing, at scaled gain and mirrored pan.
      AddTone(mix_, at + instrument.echoRows * rowSeconds_, tone);
    }
  }

  // Every letter of the cell is a drum; an unknown one spoils the whole cell.
  bool PlayDrum(const Cell& cell) {
    std::vector<const DrumSound*> struck;
    for (char letter : cell.text) {
      const DrumSound* found = nullptr;
      for (const DrumSound& drum : kDrums) {
        if (drum.cell == letter) found = &drum;
      }
      if (found == nullptr) return false;
      struck.push_back(found);
    }
    for (const DrumSound* drum : struck) {
      for (Tone tone : drum->tones) {
        tone.gain *= song_.drumGain;
        AddTone(mix_, RowTime(cell.row), tone);
      }
    }
    return true;
  }

  bool Fail(const Cell& cell, const Channel& channel, std::string& error) const {
    error = Where(cell.pattern, channel) + "bad cell '" + std::string(cell.text) + "'";
    return false;
  }

  const Song& song_;
  int totalRows_;
  Mix& mix_;
  // Built only after RenderSong has checked that bpm and rowsPerBeat are positive, so this
  // division is by a positive value.
  double rowSeconds_;
};

// Semitones above C of a note letter with its optional sharp or flat; the
// rest of the cell is left in `rest`.
std::optional<int> ParsePitchClass(std::string_view cell, std::string_view& rest) {
  // Indexed by the letter minus 'A'. For "Bb2": B is 11, the flat makes 10, and "2" is left in
  // rest. "Cb" gives -1.
  static constexpr int kLetterSemitones[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (cell.empty() || cell[0] < 'A' || cell[0] > 'G') return std::nullopt;
  int semitones = kLetterSemitones[cell[0] - 'A'];
  rest = cell.substr(1);
  if (!rest.empty() && (rest[0] == '#' || rest[0] == 'b')) {
    semitones += rest[0] == '#' ? 1 : -1;
    rest = rest.substr(1);
  }
  return semitones;
}

}  // namespace

std::optional<int> ParseNote(std::string_view cell) {
  std::string_view rest;
  std::optional<int> semitones = ParsePitchClass(cell, rest);
  // Exactly one octave digit, 0 to 8, must follow.
  if (!semitones || rest.size() != 1 || rest[0] < '0' || rest[0] > '8') return std::nullopt;
  // "C4" gives 12 × 5 + 0 = 60 and "Bb2" gives 36 + 10 = 46; the lowest, "Cb0", gives 11.
  return 12 * (rest[0] - '0' + 1) + *semitones;
}

std::optional<Chord> ParseChord(std::string_view cell) {
  std::string_view rest;
  std::optional<int> semitones = ParsePitchClass(cell, rest);
  if (!semitones) return std::nullopt;
  for (const ChordQuality& quality : kChordQualities) {
    // The root is fixed to octave 4: "Am" gives 60 + 9 = 69 with tones {0, 3, 7}.
    if (rest == quality.suffix) return Chord{60 + *semitones, quality.tones};
  }
  return std::nullopt;
}

double SongSeconds(const Song& song) {
  int rows = 0;
  for (char name : std::string_view(song.order)) {
    // Names that match no pattern, spaces among them, add nothing. When every name exists, this
    // equals the row total that LayOutChannel finds.
    if (const Pattern* pattern = FindPattern(song, name)) rows += pattern->rows;
  }
  return rows * 60.0 / (song.bpm * song.rowsPerBeat);
}

bool RenderSong(const Song& song, Mix& out, std::string& error) {
  // Reset first, so every failure below leaves out as an empty mix.
  out = MakeMix(2, 0.0, true);
  if (song.bpm <= 0 || song.rowsPerBeat <= 0) {
    error = "the song needs a positive tempo";
    return false;
  }
  std::vector<std::vector<Cell>> laidOut(std::size(kChannels));
  int totalRows = 0;
  // All channels are laid out before any is rendered, so a layout error in any channel fails
  // before any synthesis.
  for (size_t c = 0; c < std::size(kChannels); ++c) {
    if (!LayOutChannel(song, kChannels[c], laidOut[c], totalRows, error)) return false;
  }
  // Exactly one pass long; tones that run past the end wrap to the start because the mix loops.
  Mix mix = MakeMix(2, SongSeconds(song), true);
  SongRenderer renderer(song, totalRows, mix);
  for (size_t c = 0; c < std::size(kChannels); ++c) {
    if (!renderer.Render(kChannels[c], laidOut[c], error)) return false;
  }
  // Out receives the mix only after every channel has rendered.
  out = std::move(mix);
  return true;
}
