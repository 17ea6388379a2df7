// The recipes of the placeholder sounds. A few shared gestures (a struck ping, a metal strike, a
// pencil scratch, a tick, rain-like plips, pad chords and a tune) are composed into one short
// function per sound; levels are balanced by the peak each recipe asks of Track::finish.
#include "soundgen/recipes.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace tess::soundgen {
namespace {

// Peaks in dB below full scale: effects are the loudest, beds sit behind them.
constexpr double kEffectPeakDb = -4.0;
constexpr double kMusicPeakDb = -4.5;
constexpr double kAmbiencePeakDb = -8.0;

Envelope envelope(double attack, double decay, double sustain, double release) {
  Envelope env;
  env.attack = attack;
  env.decay = decay;
  env.sustain = sustain;
  env.release = release;
  return env;
}

Tone tone(Wave wave, double start, double hold, double hz, double gain, const Envelope& env) {
  Tone t;
  t.wave = wave;
  t.start = start;
  t.hold = hold;
  t.hz = hz;
  t.gain = gain;
  t.env = env;
  return t;
}

// A struck tone that rings away over about `ring` seconds.
Tone ping(double start, double hz, double gain, double ring, Wave wave = Wave::Sine) {
  return tone(wave, start, 3.0 * ring, hz, gain, envelope(0.003, ring, 0.0, std::min(ring, 0.1)));
}

Hiss hiss(double start, double hold, double gain, double lowHz, double highHz, const Envelope& env,
          std::uint32_t seed) {
  Hiss h;
  h.start = start;
  h.hold = hold;
  h.gain = gain;
  h.lowHz = lowHz;
  h.highHz = highHz;
  h.env = env;
  h.seed = seed;
  return h;
}

// Struck metal or wood: partials at `ratios` of `hz`, the higher ones quieter and shorter.
void strike(Track& track, double start, double hz, double gain, double ring,
            std::initializer_list<double> ratios) {
  double k = 0.0;
  for (double ratio : ratios) {
    track.add(ping(start, hz * ratio, gain / (1.0 + k), ring / (1.0 + 0.6 * k)));
    k += 1.0;
  }
}

// A pencil or marker drawn across paper: bright noise that darkens as the stroke ends.
void scratch(Track& track, double start, double length, double gain, double fromHz, double toHz,
             std::uint32_t seed) {
  Hiss h =
      hiss(start, length * 0.6, gain, fromHz, 900.0, envelope(0.006, 0.0, 1.0, length * 0.4), seed);
  h.endLowHz = toHz;
  h.tremoloHz = 35.0;  // the grain of the paper
  h.tremoloDepth = 0.4;
  track.add(h);
}

// A small mechanical tick: a click of noise over a short high ping.
void tick(Track& track, double start, double hz, double gain, std::uint32_t seed) {
  track.add(hiss(start, 0.003, gain, 6000.0, 1500.0, envelope(0.001, 0.0, 1.0, 0.012), seed));
  track.add(ping(start, hz, gain * 0.5, 0.012, Wave::Triangle));
}

// Drops or bubbles: `count` tiny rising plips at random moments in [from, to).
void plips(Track& track, Rng& rng, int count, double from, double to, double lowHz, double highHz,
           double gain) {
  for (int i = 0; i < count; ++i) {
    Tone t = ping(rng.uniform(from, to), rng.uniform(lowHz, highHz), gain * rng.uniform(0.4, 1.0),
                  0.025);
    t.endHz = t.hz * 1.6;
    t.glide = 0.03;
    track.add(t);
  }
}

// One note of a tune, placed in beats.
struct Note {
  double beat;
  double beats;
  double midi;
};

void melody(Track& track, const Tone& voice, double bpm, std::initializer_list<Note> notes) {
  const double beat = 60.0 / bpm;
  for (const Note& n : notes) {
    Tone t = voice;
    t.start = n.beat * beat;
    t.hold = n.beats * beat;
    t.hz = midiHz(n.midi);
    track.add(t);
  }
}

// One chord of an accompaniment: how long it lasts, its bass root and its pad notes.
struct Chord {
  double beats;
  double root;
  std::vector<double> notes;
};

// Soft pads (each note doubled a few cents apart, so the pair shimmers), a bass on every half of
// a chord and a music-box arpeggio every `sparkleBeats`. Nothing sounds past `end` seconds, so a
// looping track returns to silence exactly where it starts again.
void accompany(Track& track, double bpm, const std::vector<Chord>& chords, double sparkleBeats,
               double end) {
  const double beat = 60.0 / bpm;
  const Envelope padEnv = envelope(0.8, 0.0, 1.0, 1.0);
  const Envelope bassEnv = envelope(0.02, 0.9, 0.3, 0.3);
  double at = 0.0;
  int step = 0;
  for (const Chord& chord : chords) {
    const double length = chord.beats * beat;
    const double padHold = std::min(length, end - at - padEnv.release);
    for (double note : chord.notes) {
      for (double cents : {-4.0, 4.0}) {
        track.add(tone(Wave::Soft, at, padHold, midiHz(note + cents / 100.0), 0.07, padEnv));
      }
    }
    for (double half = 0.0; half < length - 1e-9; half += 2.0 * beat) {
      const double hold = std::min(2.0 * beat - 0.1, end - at - half - bassEnv.release);
      track.add(tone(Wave::Triangle, at + half, hold, midiHz(chord.root), 0.22, bassEnv));
    }
    for (double s = 0.0; s < length - 1e-9; s += sparkleBeats * beat) {
      const Tone p = ping(at + s, midiHz(chord.notes[step % chord.notes.size()] + 12.0), 0.06, 0.3);
      if (p.start + p.length() <= end) track.add(p);
      ++step;
    }
    at += length;
  }
}

// The tune's voice: a triangle with a slight vibrato that settles after each onset.
Tone melodyVoice() {
  Tone voice = tone(Wave::Triangle, 0.0, 0.0, 0.0, 0.3, envelope(0.03, 0.5, 0.45, 0.35));
  voice.vibratoHz = 5.0;
  voice.vibratoDepth = 0.003;
  return voice;
}

// The calm looping theme of the day: eight bars at 80 beats a minute, 24 seconds.
Sound background() {
  constexpr double kBpm = 80.0;
  constexpr double kSeconds = 24.0;
  Track track(kSeconds, true);
  accompany(track, kBpm,
            {{4, 48, {55, 60, 64}},
             {4, 45, {57, 60, 64}},
             {4, 41, {57, 60, 65}},
             {4, 43, {55, 59, 62}},
             {4, 48, {55, 60, 64}},
             {4, 45, {57, 60, 64}},
             {4, 50, {53, 57, 60, 62}},
             {4, 43, {55, 59, 62}}},
            2.0, kSeconds);
  melody(track, melodyVoice(), kBpm,
         {{0, 1.5, 76},    {1.5, 0.5, 74},  {2, 1, 72},   {3, 1, 67},  {4, 1.5, 69}, {5.5, 0.5, 72},
          {6, 2, 76},      {8, 1, 77},      {9, 1, 76},   {10, 1, 72}, {11, 1, 69},  {12, 1.5, 71},
          {13.5, 0.5, 74}, {14, 2, 74},     {16, 1, 76},  {17, 1, 79}, {18, 1, 76},  {19, 1, 72},
          {20, 1.5, 72},   {21.5, 0.5, 71}, {22, 2, 69},  {24, 1, 65}, {25, 1, 69},  {26, 1, 72},
          {27, 1, 74},     {28, 1, 71},     {29, 1.5, 67}});
  return track.finish(kMusicPeakDb);
}

// The hopeful opening theme: a rising tune over four bars that settles on a held chord.
Sound beginning() {
  constexpr double kBpm = 96.0;
  constexpr double kSeconds = 13.8;
  Track track(kSeconds, false);
  accompany(track, kBpm,
            {{4, 41, {57, 60, 65}},
             {4, 43, {55, 59, 62}},
             {4, 45, {57, 60, 64}},
             {2, 41, {57, 60, 65}},
             {2, 43, {55, 59, 62, 65}},
             {6, 48, {55, 60, 64, 67}}},
            0.5, kSeconds - 0.05);
  melody(track, melodyVoice(), kBpm,
         {{0, 1, 69},
          {1, 1, 72},
          {2, 2, 77},
          {4, 1, 67},
          {5, 1, 71},
          {6, 1, 74},
          {7, 1, 79},
          {8, 1.5, 76},
          {9.5, 0.5, 72},
          {10, 2, 81},
          {12, 1, 81},
          {13, 1, 79},
          {14, 1, 77},
          {15, 1, 74},
          {16, 4, 76}});
  return track.finish(kMusicPeakDb);
}

// A heart gained: a quick rising major arpeggio.
Sound addLife() {
  Track track(0.75, false);
  double at = 0.0;
  for (double note : {84.0, 88.0, 91.0, 96.0}) {
    track.add(ping(at, midiHz(note), 0.4, 0.12, Wave::Triangle));
    track.add(ping(at, midiHz(note + 12.0), 0.12, 0.08));
    at += 0.07;
  }
  return track.finish(kEffectPeakDb);
}

// A hidden find: a sparkling pentatonic run over a soft chord.
Sound bonus() {
  Track track(1.1, false);
  double at = 0.0;
  for (double note : {79.0, 81.0, 84.0, 86.0, 88.0, 91.0, 93.0, 96.0}) {
    track.add(ping(at, midiHz(note), 0.25, 0.16));
    at += 0.05;
  }
  for (double note : {72.0, 76.0, 79.0}) {
    track.add(tone(Wave::Soft, 0.0, 0.45, midiHz(note), 0.12, envelope(0.08, 0.0, 1.0, 0.5)));
  }
  return track.finish(kEffectPeakDb);
}

// A coin: two bright notes, the second ringing longer.
Sound coin() {
  Track track(0.62, false);
  track.add(ping(0.0, midiHz(83), 0.35, 0.05, Wave::Triangle));
  track.add(ping(0.07, midiHz(88), 0.35, 0.16, Wave::Triangle));
  track.add(ping(0.07, midiHz(100), 0.08, 0.1));
  return track.finish(kEffectPeakDb);
}

// A bird taking off: fluttering wings and two small chirps.
Sound fly() {
  Track track(0.65, false);
  Hiss wings = hiss(0.0, 0.45, 0.5, 1800.0, 300.0, envelope(0.03, 0.0, 1.0, 0.15), 7);
  wings.tremoloHz = 14.0;
  wings.tremoloDepth = 0.8;
  track.add(wings);
  for (double at : {0.05, 0.22}) {
    Tone chirp = ping(at, 2200.0, 0.12, 0.03);
    chirp.endHz = 3200.0;
    chirp.glide = 0.06;
    track.add(chirp);
  }
  return track.finish(kEffectPeakDb);
}

// A button press: a pencil tapped on paper.
Sound pencil1() {
  Track track(0.16, false);
  scratch(track, 0.0, 0.1, 0.6, 5000.0, 2500.0, 11);
  track.add(ping(0.0, 900.0, 0.2, 0.02, Wave::Triangle));
  return track.finish(kEffectPeakDb);
}

// A menu choice: two quick pencil strokes.
Sound pencil2() {
  Track track(0.32, false);
  scratch(track, 0.0, 0.11, 0.6, 5200.0, 2600.0, 12);
  scratch(track, 0.13, 0.15, 0.5, 4200.0, 1800.0, 13);
  track.add(ping(0.0, 800.0, 0.15, 0.02, Wave::Triangle));
  return track.finish(kEffectPeakDb);
}

// The morning alarm clock: four bright beeps, then a breath, round and round.
Sound alarmRing() {
  Track track(1.6, true);
  for (double at : {0.02, 0.17, 0.32, 0.47}) {
    const Envelope env = envelope(0.006, 0.0, 1.0, 0.03);
    track.add(tone(Wave::Triangle, at, 0.08, midiHz(84), 0.35, env));
    track.add(tone(Wave::Sine, at, 0.08, midiHz(96), 0.1, env));
  }
  return track.finish(kEffectPeakDb);
}

// A clock on the wall: tick, tock.
Sound clockTick() {
  Track track(2.0, true);
  tick(track, 0.01, 2400.0, 0.5, 21);
  tick(track, 1.01, 1800.0, 0.5, 22);
  return track.finish(kAmbiencePeakDb);
}

// Numbers counting on the tally: quick alternating ticks.
Sound scoreTick() {
  Track track(1.0, true);
  for (int i = 0; i < 10; ++i) {
    tick(track, 0.01 + 0.1 * i, i % 2 == 0 ? 1500.0 : 1700.0, 0.4, 30u + static_cast<unsigned>(i));
  }
  return track.finish(kEffectPeakDb);
}

// The kettle on the stove: a breathy whistle that swells twice in each round.
Sound kettleWhistle() {
  Track track(3.0, true);
  for (double at : {0.05, 1.55}) {
    const Envelope env = envelope(0.25, 0.0, 1.0, 0.25);
    Tone whistle = tone(Wave::Sine, at, 1.0, 1760.0, 0.3, env);
    whistle.endHz = 1900.0;
    whistle.glide = 0.4;
    whistle.vibratoHz = 6.0;
    whistle.vibratoDepth = 0.006;
    track.add(whistle);
    track.add(hiss(at, 1.0, 0.08, 4000.0, 1200.0, env, at > 1.0 ? 42 : 41));
  }
  return track.finish(kAmbiencePeakDb);
}

// The subway train: a low rumble with the clack of wheels over rail joints.
Sound train() {
  constexpr double kSeconds = 2.4;
  Track track(kSeconds, true);
  track.add(hiss(0.0, kSeconds, 0.5, 160.0, 0.0, envelope(0.15, 0.0, 1.0, 0.15), 51));
  std::uint32_t seed = 52;
  for (double at : {0.1, 0.25, 1.3, 1.45}) {
    track.add(hiss(at, 0.02, 0.6, 1200.0, 200.0, envelope(0.002, 0.0, 1.0, 0.06), seed++));
    track.add(ping(at, 90.0, 0.3, 0.05));
  }
  return track.finish(kAmbiencePeakDb);
}

// The bicycle bell: ring, ring.
Sound bicycleBell() {
  Track track(1.2, false);
  for (double at : {0.0, 0.28}) strike(track, at, 1900.0, 0.35, 0.25, {1.0, 1.52, 2.95});
  return track.finish(kEffectPeakDb);
}

// A ringing phone: a soft marimba figure played twice, then a pause.
Sound phoneRing() {
  Track track(3.0, true);
  double at = 0.02;
  for (int round = 0; round < 2; ++round) {
    for (int repeat = 0; repeat < 2; ++repeat) {
      for (double note : {76.0, 79.0, 83.0, 79.0}) {
        strike(track, at, midiHz(note), 0.35, 0.08, {1.0, 4.0});
        at += 0.1;
      }
    }
    at += 0.1;
  }
  return track.finish(kEffectPeakDb);
}

// A call ending: two soft falling beeps.
Sound hangUp() {
  Track track(0.45, false);
  const Envelope env = envelope(0.01, 0.0, 1.0, 0.05);
  track.add(tone(Wave::Sine, 0.0, 0.12, midiHz(79), 0.35, env));
  track.add(tone(Wave::Sine, 0.2, 0.12, midiHz(74), 0.35, env));
  return track.finish(kEffectPeakDb);
}

// Steady rain: two soft noise beds and scattered drops.
Sound rain() {
  constexpr double kSeconds = 4.0;
  Track track(kSeconds, true);
  const Envelope bed = envelope(0.2, 0.0, 1.0, 0.2);
  track.add(hiss(0.0, kSeconds, 0.35, 2500.0, 400.0, bed, 61));
  track.add(hiss(0.0, kSeconds, 0.2, 600.0, 0.0, bed, 62));
  Rng rng(63);
  plips(track, rng, 60, 0.0, kSeconds, 2000.0, 4500.0, 0.08);
  return track.finish(kAmbiencePeakDb);
}

// A drink poured: gurgling water and rising bubbles.
Sound waterPour() {
  Track track(1.4, false);
  Hiss water = hiss(0.0, 1.0, 0.5, 900.0, 250.0, envelope(0.12, 0.0, 1.0, 0.3), 71);
  water.endLowHz = 2200.0;
  water.tremoloHz = 7.0;
  water.tremoloDepth = 0.35;
  track.add(water);
  Rng rng(72);
  plips(track, rng, 14, 0.1, 1.1, 500.0, 1100.0, 0.12);
  return track.finish(kEffectPeakDb);
}

// The vending machine's quiet hum. Its frequencies fit whole cycles into the loop, so the
// wrapped fade-out of each tone meets its own fade-in in step.
Sound vendorHum() {
  constexpr double kSeconds = 2.0;
  Track track(kSeconds, true);
  const Envelope bed = envelope(0.2, 0.0, 1.0, 0.2);
  track.add(tone(Wave::Soft, 0.0, kSeconds, 120.0, 0.3, bed));
  track.add(tone(Wave::Sine, 0.0, kSeconds, 120.5, 0.1, bed));
  track.add(tone(Wave::Sine, 0.0, kSeconds, 240.0, 0.08, bed));
  track.add(hiss(0.0, kSeconds, 0.04, 300.0, 0.0, bed, 81));
  return track.finish(kAmbiencePeakDb - 2.0);
}

// The stove switch: a double click and the soft whoomp of the flame.
Sound stoveSwitch() {
  Track track(0.55, false);
  for (double at : {0.0, 0.07}) {
    track.add(hiss(at, 0.008, 0.8, 3500.0, 800.0, envelope(0.001, 0.0, 1.0, 0.02), 91));
  }
  track.add(ping(0.07, 600.0, 0.2, 0.015, Wave::Triangle));
  Hiss flame = hiss(0.1, 0.2, 0.4, 300.0, 0.0, envelope(0.05, 0.0, 1.0, 0.22), 92);
  flame.endLowHz = 900.0;
  track.add(flame);
  return track.finish(kEffectPeakDb);
}

// The curtain drawn: a swoosh of cloth and the rings sliding on the rod.
Sound curtainDrag() {
  Track track(0.8, false);
  Hiss cloth = hiss(0.0, 0.45, 0.5, 500.0, 200.0, envelope(0.25, 0.0, 1.0, 0.3), 101);
  cloth.endLowHz = 3000.0;
  track.add(cloth);
  for (int i = 0; i < 5; ++i) track.add(ping(0.12 + 0.08 * i, 3000.0 + 150.0 * i, 0.05, 0.02));
  return track.finish(kEffectPeakDb);
}

// A paper taken from the picture board: a short flick of paper and a light tick.
Sound paperPick() {
  Track track(0.2, false);
  track.add(hiss(0.0, 0.06, 0.5, 2600.0, 1200.0, envelope(0.004, 0.0, 1.0, 0.07), 121));
  track.add(ping(0.0, 1500.0, 0.12, 0.015, Wave::Triangle));
  return track.finish(kEffectPeakDb);
}

// Two papers changing places on the board: a soft slide of paper over paper.
Sound paperSwap() {
  Track track(0.42, false);
  Hiss slide = hiss(0.0, 0.22, 0.5, 900.0, 400.0, envelope(0.08, 0.0, 1.0, 0.1), 122);
  slide.endLowHz = 3200.0;
  track.add(slide);
  return track.finish(kEffectPeakDb);
}

// A day crossed off the calendar: a marker stroke and a short second stroke.
Sound calendarMark() {
  Track track(0.32, false);
  scratch(track, 0.0, 0.12, 0.6, 3500.0, 1800.0, 111);
  scratch(track, 0.14, 0.16, 0.5, 3000.0, 1500.0, 112);
  return track.finish(kEffectPeakDb);
}

// A juice box squeezed: a rubbery rising squeak and a little squirt.
Sound squeeze() {
  Track track(0.5, false);
  Tone squeak = tone(Wave::Triangle, 0.0, 0.18, 300.0, 0.25, envelope(0.02, 0.0, 1.0, 0.06));
  squeak.endHz = 700.0;
  squeak.vibratoHz = 30.0;
  squeak.vibratoDepth = 0.04;
  track.add(squeak);
  track.add(hiss(0.2, 0.1, 0.3, 2500.0, 600.0, envelope(0.01, 0.0, 1.0, 0.12), 121));
  return track.finish(kEffectPeakDb);
}

// A coin dropped into the vending machine: clinks that bounce closer together, then a thunk.
Sound coinSlot() {
  Track track(0.75, false);
  double gain = 0.35;
  for (double at : {0.0, 0.12, 0.2, 0.26, 0.3}) {
    strike(track, at, 2600.0, gain, 0.06, {1.0, 2.4, 3.9});
    gain *= 0.7;
  }
  track.add(ping(0.38, 180.0, 0.35, 0.05));
  return track.finish(kEffectPeakDb);
}

// A button lit under the finger: a soft rising blip.
Sound buttonHighlight() {
  Track track(0.14, false);
  const Envelope env = envelope(0.005, 0.0, 1.0, 0.06);
  Tone blip = tone(Wave::Sine, 0.0, 0.05, 880.0, 0.3, env);
  blip.endHz = 1320.0;
  blip.glide = 0.03;
  track.add(blip);
  track.add(tone(Wave::Triangle, 0.0, 0.05, 440.0, 0.08, env));
  return track.finish(kEffectPeakDb);
}

// The volume screen's sample: a gentle arpeggio that comes round every two seconds.
Sound volumeSample() {
  Track track(2.0, true);
  double at = 0.0;
  for (double note : {72.0, 76.0, 79.0, 84.0, 79.0, 76.0, 72.0}) {
    track.add(ping(at, midiHz(note), 0.3, 0.12, Wave::Triangle));
    at += 0.25;
  }
  return track.finish(kEffectPeakDb);
}

constexpr std::array kRecipes = {
    Recipe{"background", Kind::Music, background},
    Recipe{"Beginning", Kind::Music, beginning},
    Recipe{"AddLife", Kind::Effect, addLife},
    Recipe{"Bonus", Kind::Effect, bonus},
    Recipe{"Coin", Kind::Effect, coin},
    Recipe{"Fly", Kind::Effect, fly},
    Recipe{"Pencil1", Kind::Effect, pencil1},
    Recipe{"Pencil2", Kind::Effect, pencil2},
    Recipe{"AlarmRing", Kind::Ambience, alarmRing},
    Recipe{"ClockTick", Kind::Ambience, clockTick},
    Recipe{"ScoreTick", Kind::Ambience, scoreTick},
    Recipe{"KettleWhistle", Kind::Ambience, kettleWhistle},
    Recipe{"Train", Kind::Ambience, train},
    Recipe{"BicycleBell", Kind::Effect, bicycleBell},
    Recipe{"PhoneRing", Kind::Ambience, phoneRing},
    Recipe{"HangUp", Kind::Effect, hangUp},
    Recipe{"Rain", Kind::Ambience, rain},
    Recipe{"WaterPour", Kind::Effect, waterPour},
    Recipe{"VendorHum", Kind::Ambience, vendorHum},
    Recipe{"StoveSwitch", Kind::Effect, stoveSwitch},
    Recipe{"CurtainDrag", Kind::Effect, curtainDrag},
    Recipe{"CalendarMark", Kind::Effect, calendarMark},
    Recipe{"Squeeze", Kind::Effect, squeeze},
    Recipe{"CoinSlot", Kind::Effect, coinSlot},
    Recipe{"ButtonHighlight", Kind::Effect, buttonHighlight},
    Recipe{"VolumeSample", Kind::Ambience, volumeSample},
    Recipe{"PaperPick", Kind::Effect, paperPick},
    Recipe{"PaperSwap", Kind::Effect, paperSwap},
};

}  // namespace

std::span<const Recipe> recipes() {
  return kRecipes;
}

const Recipe* findRecipe(std::string_view name) {
  const auto it = std::find_if(kRecipes.begin(), kRecipes.end(),
                               [name](const Recipe& r) { return r.name == name; });
  return it == kRecipes.end() ? nullptr : &*it;
}

}  // namespace tess::soundgen
