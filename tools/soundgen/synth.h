// The small synthesizer behind the placeholder sounds: oscillators, a smooth envelope, seeded
// noise through one-pole filters, a track that mixes timed events (wrapping round for loops, so
// a loop's end flows into its start), peak normalisation and a 16-bit mono WAV writer.
// Every recipe in recipes.cpp is built from these few pieces.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace tess::soundgen {

// All placeholder sounds share one sample rate.
inline constexpr int kSampleRate = 22050;
// No rendered sound is louder than this, in dB below full scale.
inline constexpr double kPeakLimitDb = -3.0;

// A rendered mono sound: samples in -1..1 at kSampleRate.
struct Sound {
  std::vector<float> samples;
  bool loop = false;  // played looping: its last sample must flow into its first

  double seconds() const { return static_cast<double>(samples.size()) / kSampleRate; }
};

// Deterministic xorshift generator, so every build writes the same files.
class Rng {
 public:
  explicit Rng(std::uint32_t seed) : state_(seed == 0 ? 0x9e3779b9u : seed) {}
  std::uint32_t next();
  double uniform(double low, double high);

 private:
  std::uint32_t state_;
};

// One-pole low-pass filter; the building block of every noise colour.
class OnePole {
 public:
  void setCutoff(double hz);
  float process(float x) { return state_ += coefficient_ * (x - state_); }
  double coefficient() const { return coefficient_; }

 private:
  float coefficient_ = 1.0f;
  float state_ = 0.0f;
};

enum class Wave {
  Sine,
  Triangle,
  Soft,  // sine with a touch of second and third harmonic: a mellow organ-like pad
};

// The value of a wave at a phase given in cycles.
float oscillator(Wave wave, double phase);

// Attack, exponential decay towards a sustain level, and release after the hold time.
// Rise and fall are raised-cosine curves, so an event always starts and ends at silence.
struct Envelope {
  double attack = 0.005;  // seconds to full level
  double decay = 0.0;     // time constant of the fall towards sustain; 0 keeps full level
  double sustain = 1.0;   // level the decay settles at
  double release = 0.05;  // seconds from the end of the hold to silence

  // Gain at time t after the event's start, for an event held for `hold` seconds.
  double level(double t, double hold) const;
};

// What tones and noise bursts have in common: when, how long, how loud and how shaped.
struct Event {
  double start = 0.0;  // seconds from the start of the track
  double hold = 0.1;   // seconds before the release begins
  double gain = 0.5;
  Envelope env;
  double tremoloHz = 0.0;     // amplitude wobble rate
  double tremoloDepth = 0.0;  // 0..1, how far the wobble dips

  double length() const { return hold + env.release; }
  double amplitude(double t) const;
};

// A pitched tone, optionally gliding from `hz` to `endHz` over `glide` seconds.
struct Tone : Event {
  Wave wave = Wave::Sine;
  double hz = 440.0;
  double endHz = 0.0;  // 0: no glide
  double glide = 0.0;  // seconds of the glide; 0: the whole hold
  double vibratoHz = 0.0;
  double vibratoDepth = 0.0;  // fraction of the frequency

  double frequencyAt(double t) const;
};

// Noise coloured by a one-pole low-pass (swept from `lowHz` to `endLowHz`) and an optional
// one-pole high-pass; its loudness stays about the same whatever the cutoffs.
struct Hiss : Event {
  double lowHz = 2000.0;
  double endLowHz = 0.0;  // 0: no sweep
  double highHz = 0.0;    // 0: no high-pass
  std::uint32_t seed = 1;
};

// The frequency of a MIDI note number (69 is A4, 440 Hz).
double midiHz(double note);

// A buffer that events are mixed into. A looping track wraps events that run past its end back
// to its start, so the sound is seamless when played round.
class Track {
 public:
  Track(double seconds, bool loop);

  void add(const Tone& tone);
  void add(const Hiss& hiss);
  double seconds() const { return static_cast<double>(samples_.size()) / kSampleRate; }

  // Scales the mix so its peak is `peakDb` (never above kPeakLimitDb) and, for a one-shot, fades
  // the outermost few milliseconds so neither end can click.
  Sound finish(double peakDb) const;

 private:
  void put(long index, float value);

  std::vector<float> samples_;
  bool loop_;
};

// The bytes of a 16-bit PCM mono WAV file holding `sound`.
std::vector<std::uint8_t> encodeWav(const Sound& sound);
// Writes `sound` as a WAV file; false when the file cannot be written.
bool writeWav(const std::filesystem::path& path, const Sound& sound);

}  // namespace tess::soundgen
