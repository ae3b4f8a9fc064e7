// Step tokens to notes.
#include "tools/assetc/SoundPatterns.h"

#include <cmath>
#include <sstream>

#include "tools/assetc/Files.h"

namespace tools::assetc {
namespace {

// Expands the step patterns of a recipe into plain note objects, which Synthesize mixes like
// hand-written ones. ExpandPatterns settles step, start, repeat and voices for each pattern and
// splits its steps into tokens once; AddNotes then appends to one shared array, with
// PitchFrequency turning pitches into hertz. The table is indexed by letter minus 'A', so it
// begins at A although octaves count from C.
constexpr int SEMITONES[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C

std::vector<std::string> Tokens(const nlohmann::json& steps) {
  std::string text;
  if (steps.is_array()) {
    for (const auto& bar : steps) text += bar.get<std::string>() + " ";
  } else {
    text = steps.get<std::string>();
  }
  std::vector<std::string> tokens;
  std::istringstream in(text);
  for (std::string t; in >> t;) tokens.push_back(t);
  return tokens;
}

void AddNotes(const nlohmann::json& voice, const std::vector<std::string>& tokens, double start, double step,
              nlohmann::json& notes) {
  // An index, not a pointer, because push_back may move the notes. It starts at 0 on each call, so
  // a "-" that opens a repeat extends nothing.
  std::size_t held = 0;  // 1 + the index of the note a "-" holds, or 0
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    const std::string& t = tokens[i];
    if (t == ".") {
      held = 0;
    } else if (t == "-") {
      if (held != 0 && !voice.contains("length"))
        notes[held - 1]["length"] = notes[held - 1]["length"].get<double>() + step;
    } else {
      nlohmann::json note = voice;
      note["start"] = start + static_cast<double>(i) * step;
      if (!voice.contains("length")) note["length"] = step;
      if (t != "x") {
        note["freq"] = PitchFrequency(t);
        // A slide target kept from the voice would bend every pitch towards the same frequency.
        note.erase("freqEnd");
      }
      notes.push_back(std::move(note));
      held = notes.size();
    }
  }
}

}  // namespace

double PitchFrequency(const std::string& token) {
  if (token.size() < 2 || token[0] < 'A' || token[0] > 'G') throw AssetError("sound: bad pitch '" + token + "'");
  int semitone = SEMITONES[token[0] - 'A'];
  std::size_t at = 1;
  if (token[at] == '#' || token[at] == 'b') semitone += token[at++] == '#' ? 1 : -1;
  // The length test comes first, so "F#" is refused before a digit is looked for.
  if (at + 1 != token.size() || token[at] < '0' || token[at] > '8') {
    throw AssetError("sound: bad pitch '" + token + "'");
  }
  // A4 gives 12 * 5 + 9 = 69, hence 440 Hz; Bb2 gives 36 + 11 - 1 = 46.
  const int midi = 12 * (token[at] - '0' + 1) + semitone;
  return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

nlohmann::json ExpandPatterns(const nlohmann::json& recipe) {
  auto notes = nlohmann::json::array();
  for (const auto& pattern : recipe.value("patterns", nlohmann::json::array())) {
    const double step = pattern.value("step", recipe.value("step", 0.0));
    if (step <= 0) throw AssetError("sound: a pattern needs a step");
    const auto tokens = Tokens(pattern.at("steps"));
    const double start = pattern.value("start", 0.0);
    const int repeat = std::max(1, pattern.value("repeat", 1));
    nlohmann::json voices = pattern.value("voice", nlohmann::json::object());
    if (!voices.is_array()) voices = nlohmann::json::array({voices});
    for (const auto& voice : voices) {
      for (int r = 0; r < repeat; ++r) {
        AddNotes(voice, tokens, start + static_cast<double>(r * tokens.size()) * step, step, notes);
      }
    }
  }
  return notes;
}

}  // namespace tools::assetc
