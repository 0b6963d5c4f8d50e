/*
 * Reads a piece of music from XML and renders it track by track. The constructor reads the
 * patterns first, because ReadTrack looks them up by name and strings them into a chain, which it
 * repeats until the piece is full. Times stay whole sixteenths until RenderTrack turns them into
 * seconds. Each track gets its own effects and ducking before Render sums them and sets the level.
 */
#include "engine/audio/synth/MusicRecipe.h"

#include <fmt/format.h>

namespace Flint {
namespace {

constexpr int SixteenthsInBeat = 4;
constexpr int SixteenthsInBar = 16;
constexpr float DefaultLevel = -19;
constexpr float GhostNoteGain = 0.45f;

void Duck(Samples& samples, float beat, float depth) {
    constexpr float Dip = 0.02f;
    constexpr float Recovery = 0.65f;
    for (size_t i = 0; i < samples.size(); ++i) {
        // Reckoned in double, since a float would lose the place within the beat late in a long
        // piece.
        const auto along = float(std::fmod(double(i) / SampleRate / beat, 1));
        // The gain falls from 1 to 1 - depth within the first 2% of the beat and is back at 1
        // after 65%. It is 1 at both ends of a beat, so no jump is heard.
        samples[i] *= 1 - depth * std::min(along / Dip, 1 - glm::smoothstep(0.f, Recovery, along));
    }
}

} // namespace

MusicRecipe::MusicRecipe(const XmlElement& element, const Instruments& instruments)
    : mSixteenth(60 / element.Get<float>("bpm") / SixteenthsInBeat),
      mLength(element.Get<int>("bars") * SixteenthsInBar),
      mLevel(element.Get("level", DefaultLevel)),
      mLoops(element.Get("loop", true)) {
    // At 120 beats a minute a sixteenth lasts 0.125 s. Written as a negated range, the test also
    // turns away a tempo of 0, whose sixteenth is infinite.
    if (mLength <= 0 || !(mSixteenth > 0 && mSixteenth < 1)) element.Fail("needs bars and a tempo");

    // "_" is there from the start as a bar of rest.
    std::map<std::string, Pattern, std::less<>> patterns{{"_", {.Length = SixteenthsInBar}}};
    for (const XmlElement& pattern : element.Children("pattern"))
        patterns[pattern.Get("name")] = ReadPattern(pattern);

    float tail = 0;
    for (const XmlElement& child : element.Children("track")) {
        const Track& track = mTracks.emplace_back(ReadTrack(child, instruments, patterns));
        for (const Layer& layer : track.Layers)
            tail = std::max(tail, layer.EndTime() + track.Room.Tail());
    }
    // A loop lasts exactly its bars, as its tails come round to the start; otherwise the longest
    // tail is added.
    mDuration = float(mLength) * mSixteenth + (mLoops ? 0 : tail);
}

MusicRecipe::Pattern MusicRecipe::ReadPattern(const XmlElement& element) {
    element.AllowOnly({"name", "step"});
    const int step = element.Get("step", 1);
    Pattern pattern;
    size_t sounding = 0;
    for (const std::string_view word : Text::Words(element.Body())) {
        if (word == "|") continue;
        if (word == "-") {
            // Lengthens all notes of the last word that was not a "-". With a step of 2, "A4+C5 -
            // . x" gives two notes of length 4 at 0, a rest, and a note at 6. After a rest there
            // is nothing from this index on, so a "-" prolongs the silence.
            for (Note& note : std::span(pattern.Notes).subspan(sounding))
                note.Length += step;
        } else {
            sounding = pattern.Notes.size();
        }
        if (word == "x" || word == "o") {
            // A pitch of 1 leaves the instrument's layers at the pitches they are written with.
            pattern.Notes.push_back({pattern.Length, step, 1, word == "o" ? GhostNoteGain : 1});
        } else if (word != "-" && word != ".") {
            try {
                for (const std::string_view name : Text::Split(word, '+'))
                    pattern.Notes.push_back({pattern.Length, step, Parsed<Hertz>(name).Value});
            } catch (const ParseError&) {
                element.Fail(fmt::format("\"{}\" is no note", word));
            }
        }
        pattern.Length += step;
    }
    if (pattern.Length <= 0 || pattern.Length % SixteenthsInBeat != 0) element.Fail("is not a whole number of beats");
    return pattern;
}

MusicRecipe::Track MusicRecipe::ReadTrack(const XmlElement& element, const Instruments& instruments,
                                          const std::map<std::string, Pattern, std::less<>>& patterns) const {
    element.AllowOnly({"instrument", "gain", "pan", "gate", "duck", "drive", "echo", "reverb"});
    const auto instrument = instruments.find(element.Get("instrument"));
    if (instrument == instruments.end()) element.FailAt("instrument", "is not defined");

    // A word is a pattern's name, then optionally semitones to move it by and a number of times: "bass-4*2".
    Pattern chain;
    for (const std::string_view word : Text::Words(element.Body())) {
        if (word == "|") continue;
        // In "bass-4*2" the star is at 6 and the sign at 4, so the name is "bass", the shift
        // 2^(-4/12), about 0.79, and the count 2. The number reader stops at the star, and without
        // a sign it yields 0, a factor of 1.
        const size_t timesAt = std::min(word.find('*'), word.size());
        const size_t shiftAt = std::min(word.find_first_of("+-"), timesAt);
        const auto pattern = patterns.find(word.substr(0, shiftAt));
        if (pattern == patterns.end()) element.Fail(fmt::format("\"{}\" names no pattern", word));
        const float shift = std::exp2(std::strtof(std::string(word.substr(shiftAt)).c_str(), nullptr) / 12);
        const long times =
            timesAt < word.size() ? std::strtol(std::string(word.substr(timesAt + 1)).c_str(), nullptr, 10) : 1;
        // Stops once the chain is longer than the piece, however large the count; the check below
        // then refuses it.
        for (long i = 0; i < times && chain.Length <= mLength; ++i, chain.Length += pattern->second.Length) {
            for (const Note& note : pattern->second.Notes)
                chain.Notes.push_back({chain.Length + note.Start, note.Length, note.Pitch * shift, note.Gain});
        }
    }
    // The test for 0 has to come first, as the remainder would divide by it.
    if (chain.Length == 0 || mLength % chain.Length != 0) element.Fail("does not go evenly into the piece");

    Track track{instrument->second,
                {},
                PanGains(element.Get("pan", 0.f)) * element.Get("gain", 1.f),
                element.Get("gate", 0.8f),
                element.Get("duck", 0.f),
                Effects(element)};
    for (int start = 0; start < mLength; start += chain.Length) {
        for (const Note& note : chain.Notes)
            track.Notes.emplace_back(note).Start += start;
    }
    return track;
}

Samples MusicRecipe::Render(int /*variation*/) const {
    Samples samples(FramesIn(mDuration));
    for (const Track& track : mTracks)
        MixInto(samples, RenderTrack(track), 0, track.Gain, false);
    Master(samples, mLevel);
    return samples;
}

Samples MusicRecipe::RenderTrack(const Track& track) const {
    Samples samples(FramesIn(mDuration));
    std::map<std::pair<float, int>, Samples> played;
    for (const Note& note : track.Notes) {
        // Notes of the same pitch and length share one rendering. The gain is left out of the key
        // because it is applied only when mixing, so a ghost note reuses the full one.
        Samples& sound = played[{note.Pitch, note.Length}];
        if (sound.empty()) {
            Layer::Touch touch{note.Pitch, float(note.Length) * mSixteenth * track.Gate};
            for (const Layer& layer : track.Layers) {
                // The extra frame keeps a rendered sound from being empty, which would read as not
                // yet rendered.
                sound.resize(std::max(sound.size(), FramesIn(layer.EndTime(touch.Held)) + 1));
                layer.PlayInto(sound, touch, false);
                ++touch.Seed;
            }
        }
        MixInto(samples, sound, FramesIn(float(note.Start) * mSixteenth), Vec2(note.Gain), mLoops);
    }
    track.Room.Apply(samples, mLoops);
    // Ducked after the effects, so that echo and reverb make way too.
    if (track.Duck > 0) Duck(samples, mSixteenth * SixteenthsInBeat, track.Duck);
    return samples;
}

} // namespace Flint
