// The synthesizer primitives declared in synth.h.
#include "soundgen/synth.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <numbers>

namespace tess::soundgen {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kTwoPi = 2.0 * std::numbers::pi;
// Length of the safety fade at the ends of a one-shot.
constexpr double kEdgeFadeSeconds = 0.003;

// Clamping x makes inputs beyond 0..1 hold at 0 or 1. The curve is flat at both ends, so fades
// join without a corner.
double raisedCosine(double x) {
  return 0.5 - 0.5 * std::cos(kPi * std::clamp(x, 0.0, 1.0));
}

long samplesFor(double seconds) {
  return std::lround(seconds * kSampleRate);
}

void putU16(std::vector<std::uint8_t>& out, std::uint16_t v) {
  out.push_back(static_cast<std::uint8_t>(v & 0xff));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void putU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  putU16(out, static_cast<std::uint16_t>(v & 0xffff));
  putU16(out, static_cast<std::uint16_t>(v >> 16));
}

// The array type admits only four-letter literals; their terminating zero is not written.
void putTag(std::vector<std::uint8_t>& out, const char (&tag)[5]) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}

}  // namespace

// A zero state would stay zero for good, so the constructor swaps a zero seed for a constant.
std::uint32_t Rng::next() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return state_;
}

double Rng::uniform(double low, double high) {
  return low + (high - low) * (static_cast<double>(next()) / 4294967295.0);
}

// The 1 Hz floor keeps the coefficient above zero, which the noise loop needs because it divides
// by it.
void OnePole::setCutoff(double hz) {
  const double clamped = std::clamp(hz, 1.0, 0.45 * kSampleRate);
  coefficient_ = static_cast<float>(1.0 - std::exp(-kTwoPi * clamped / kSampleRate));
}

float oscillator(Wave wave, double phase) {
  const double p = phase - std::floor(phase);
  switch (wave) {
    case Wave::Sine:
      return static_cast<float>(std::sin(kTwoPi * p));
    case Wave::Triangle:
      return static_cast<float>(p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p);
    case Wave::Soft:
      return static_cast<float>((std::sin(kTwoPi * p) + 0.25 * std::sin(2.0 * kTwoPi * p) +
                                 0.1 * std::sin(3.0 * kTwoPi * p)) /
                                1.25);
  }
  return 0.0f;
}

// The release scales the level reached at the hold's end, so an event let go mid-attack does not
// jump. With attack 0.1 and hold 0.05, it falls from 0.5, not from 1.
double Envelope::level(double t, double hold) const {
  if (t <= 0.0) return 0.0;
  const auto held = [this](double u) {
    const double rise = u < attack ? raisedCosine(u / attack) : 1.0;
    const double fall = (decay > 0.0 && u > attack)
                            ? sustain + (1.0 - sustain) * std::exp(-(u - attack) / decay)
                            : 1.0;
    return rise * fall;
  };
  if (t < hold) return held(t);
  if (release <= 0.0 || t >= hold + release) return 0.0;
  return held(hold) * (1.0 - raisedCosine((t - hold) / release));
}

double Event::amplitude(double t) const {
  double a = gain * env.level(t, hold);
  // The wobble only lowers the gain: it starts at full level, and a depth of 0.4 swings it between
  // 1 and 0.6.
  if (tremoloDepth > 0.0) a *= 1.0 - tremoloDepth * (0.5 - 0.5 * std::cos(kTwoPi * tremoloHz * t));
  return a;
}

double Tone::frequencyAt(double t) const {
  double f = hz;
  if (endHz > 0.0) {
    const double span = glide > 0.0 ? glide : hold;
    // Interpolating by ratio makes the pitch move evenly to the ear: 220 to 880 Hz passes 440
    // halfway. The clamp holds the end pitch once the glide is over, release included.
    f = hz * std::pow(endHz / hz, std::clamp(t / span, 0.0, 1.0));
  }
  if (vibratoDepth > 0.0) f *= 1.0 + vibratoDepth * std::sin(kTwoPi * vibratoHz * t);
  return f;
}

double midiHz(double note) {
  return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

// At least one sample is kept, so the modulo in put() and the last index in finish() stay valid.
Track::Track(double seconds, bool loop)
    : samples_(static_cast<std::size_t>(std::max(samplesFor(seconds), 1L)), 0.0f), loop_(loop) {}

void Track::put(long index, float value) {
  const long size = static_cast<long>(samples_.size());
  if (loop_) {
    index %= size;
    // The remainder keeps the sign of a negative index: with size 100, -30 becomes 70.
    if (index < 0) index += size;
  } else if (index < 0 || index >= size) {
    return;
  }
  samples_[static_cast<std::size_t>(index)] += value;
}

void Track::add(const Tone& tone) {
  const long first = samplesFor(tone.start);
  const long count = samplesFor(tone.length());
  double phase = 0.0;
  for (long n = 0; n < count; ++n) {
    const double t = static_cast<double>(n) / kSampleRate;
    put(first + n, static_cast<float>(tone.amplitude(t) * oscillator(tone.wave, phase)));
    // Phase is summed step by step, in cycles, because the frequency may change at each sample;
    // computing it from t times the current frequency would make glides and vibrato jump.
    phase += tone.frequencyAt(t) / kSampleRate;
  }
}

void Track::add(const Hiss& hiss) {
  const long first = samplesFor(hiss.start);
  const long count = samplesFor(hiss.length());
  Rng rng(hiss.seed);
  OnePole low;
  OnePole high;
  if (hiss.highHz > 0.0) high.setCutoff(hiss.highHz);
  const double endLow = hiss.endLowHz > 0.0 ? hiss.endLowHz : hiss.lowHz;
  for (long n = 0; n < count; ++n) {
    const double t = static_cast<double>(n) / kSampleRate;
    // The sweep spans the whole event, release included. A single sample would otherwise divide by
    // zero.
    const double x = count > 1 ? static_cast<double>(n) / static_cast<double>(count - 1) : 0.0;
    low.setCutoff(hiss.lowHz * std::pow(endLow / hiss.lowHz, x));
    // A one-pole low-pass leaves white noise with a/(2-a) of its power; undo that.
    const double a = low.coefficient();
    const float white = static_cast<float>(rng.uniform(-1.0, 1.0));
    // The gain follows the swept cutoff sample by sample; at a = 0.5 a third of the power is left,
    // so it is about 1.73.
    float v = low.process(white) * static_cast<float>(std::sqrt((2.0 - a) / a));
    // Subtracting the low-passed part leaves the highs.
    if (hiss.highHz > 0.0) v -= high.process(v);
    put(first + n, static_cast<float>(hiss.amplitude(t)) * v);
  }
}

// Works on a copy, so the track can take more events and be finished again. The fade comes before
// the peak search, so the scale fits what remains. Loops skip it, since it would leave a dip at
// the seam.
Sound Track::finish(double peakDb) const {
  Sound sound{samples_, loop_};
  if (!loop_) {
    const long fade =
        std::min(samplesFor(kEdgeFadeSeconds), static_cast<long>(samples_.size()) / 2);
    const std::size_t last = sound.samples.size() - 1;
    for (long i = 0; i < fade; ++i) {
      const float g = static_cast<float>(raisedCosine(static_cast<double>(i) / fade));
      sound.samples[static_cast<std::size_t>(i)] *= g;
      sound.samples[last - static_cast<std::size_t>(i)] *= g;
    }
  }
  float peak = 0.0f;
  for (float s : sound.samples) peak = std::max(peak, std::fabs(s));
  // Silence has no peak to divide by and stays as it is.
  if (peak > 0.0f) {
    // Requests above -3.5 dB are lowered to it; -6 dB gives a peak of about 0.5.
    const double target = std::pow(10.0, std::min(peakDb, kPeakLimitDb - 0.5) / 20.0);
    const float scale = static_cast<float>(target / peak);
    for (float& s : sound.samples) s *= scale;
  }
  return sound;
}

std::vector<std::uint8_t> encodeWav(const Sound& sound) {
  const auto dataBytes = static_cast<std::uint32_t>(sound.samples.size() * 2);
  std::vector<std::uint8_t> out;
  out.reserve(44 + dataBytes);
  putTag(out, "RIFF");
  // The size counts what follows this field: the 44-byte header less 8, plus the data. One second
  // gives 36 + 44100 = 44136.
  putU32(out, 36 + dataBytes);
  putTag(out, "WAVE");
  putTag(out, "fmt ");
  putU32(out, 16);  // size of the format block
  putU16(out, 1);   // PCM
  putU16(out, 1);   // mono
  putU32(out, kSampleRate);
  putU32(out, kSampleRate * 2);  // bytes per second
  putU16(out, 2);                // bytes per sample frame
  putU16(out, 16);               // bits per sample
  putTag(out, "data");
  putU32(out, dataBytes);
  for (float s : sound.samples) {
    // Clamping first keeps the value within 16 bits. For -0.5 it is -16384, stored as the bytes 00
    // C0.
    const long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
    putU16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(v)));
  }
  return out;
}

// Replaces an existing file but creates no missing folders; a failed open makes the write a no-op
// and the result false.
bool writeWav(const std::filesystem::path& path, const Sound& sound) {
  const std::vector<std::uint8_t> bytes = encodeWav(sound);
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(file);
}

}  // namespace tess::soundgen
