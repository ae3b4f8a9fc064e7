// Step patterns of a sound recipe, for music: a voice (the fields of a note) played on a grid
// of steps, so a track is a few lines of pitches instead of thousands of notes.
//   {"step":0.125, "patterns":[{"voice":{"wave":"square","decay":0.2,"volume":0.3},
//     "start":0, "repeat":2, "steps":["C5 . E5 . G5 - - .", "x . . ."]}]}
// A token is a pitch ("C5", "F#3", "Bb2"; A4 is 440 Hz) that starts a note at that pitch, "x"
// that plays the voice at its own frequency and slide, "-" that holds the note before for one
// step more, or "." a rest. A note lasts its steps unless the voice gives its own "length".
// The steps (one string, or a list of strings such as one a bar) play `repeat` times back to
// back from `start` seconds; the pattern's "step" overrides the recipe's. A list of voices
// plays every token on each of them (a lead doubled an octave down, a snare's rattle and body).
#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace tools::assetc {

// The frequency of a pitch token; throws AssetError for anything else.
double PitchFrequency(const std::string& token);
// The recipe's patterns as plain notes (an empty array when it has none); throws AssetError
// for a bad token or a pattern without a step.
nlohmann::json ExpandPatterns(const nlohmann::json& recipe);

}  // namespace tools::assetc
