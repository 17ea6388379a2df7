// The pictures of SVG sprites rasterised at the size they are shown, kept by file and pixel width
// until the renderer takes them (it keeps them as textures while the sprite lives), so each file
// is rasterised once per size. A window asks for every sprite a scene loads as soon as it is
// loaded (prefetch), and worker threads rasterise them while the scene starts and the renderer
// opens; the drawing then takes them, waiting only for a picture still being made. Headless runs
// set no prefetch scale and rasterise nothing until a picture of a frame is asked for.
// Where the platform has no threads, everything is rasterised on the thread that takes it.
#pragma once

#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/render/Sprite.h"

namespace tess {

class SpriteRasters {
 public:
  SpriteRasters() = default;
  SpriteRasters(const SpriteRasters&) = delete;
  SpriteRasters& operator=(const SpriteRasters&) = delete;
  ~SpriteRasters();

  // The process's cache, shared by every renderer.
  static SpriteRasters& shared();

  // Output pixels per picture pixel at which every SVG sprite loaded from now on is prefetched;
  // 0 (the default, and headless runs) prefetches nothing.
  void setPrefetchScale(float scale);
  float prefetchScale() const;
  // Starts rasterising the sprite at the prefetch scale (nothing without one).
  void prefetch(const std::shared_ptr<Sprite>& sprite);
  // Starts rasterising the sprite `width` pixels wide in the background, unless that picture is
  // made or on its way. False when nothing is made in the background (no threads, no SVG).
  bool prefetch(const std::shared_ptr<Sprite>& sprite, int width);
  // True when the picture is made (taking it would not wait).
  bool ready(const Sprite& sprite, int width);
  // The picture, handed over: waits for one being made, rasterises it now when nobody asked for
  // it. nullptr (and one log line) when the file cannot be drawn.
  SurfacePtr take(const Sprite& sprite, int width);
  // Drops the pictures of sprites that are gone before anyone took them.
  void sweep();
  // Drops every picture not yet taken (a resized window wants other sizes).
  void discardUntaken();
  // Pictures made or on their way, not yet taken.
  size_t pending();

 private:
  using Key = std::pair<std::string, int>;  // file, pixel width
  enum class State { Queued, Working, Done };
  struct Job {
    std::weak_ptr<const Sprite> sprite;
    State state = State::Queued;
    SurfacePtr picture;
    std::string error;
  };
  void startWorkers();
  void work();
  static Key keyOf(const Sprite& sprite, int width) { return {sprite.file().string(), width}; }

  std::mutex mutex_;
  std::condition_variable wake_;      // a job was queued, or the workers are to stop
  std::condition_variable finished_;  // a job was done
  std::map<Key, Job> jobs_;
  std::deque<Key> queue_;
  std::vector<std::thread> workers_;
  bool stopping_ = false;
  float prefetchScale_ = 0.0f;
};

}  // namespace tess
