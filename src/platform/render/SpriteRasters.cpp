#include "platform/render/SpriteRasters.h"

#include <algorithm>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sched.h>
#endif

#include "platform/engine/Log.h"
#include "platform/engine/Threads.h"

namespace tess {
namespace {

// The cores this process may run on (a phone's, or those it is pinned to), not the machine's.
unsigned usableCores() {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0)
    return static_cast<unsigned>(CPU_COUNT(&set));
#endif
  return std::max(1u, std::thread::hardware_concurrency());
}

// A few workers, one core left to the main thread: rasterising is the start-up's longest task,
// but the main thread loads the scene and opens the renderer meanwhile, and a worker more than
// the cores only takes time from it (and keeps a malloc arena of its own).
unsigned workerCount() {
  const unsigned cores = usableCores();
  return std::clamp(cores > 1 ? cores - 1 : 1u, 1u, 4u);
}

}  // namespace

SpriteRasters& SpriteRasters::shared() {
  static SpriteRasters rasters;
  return rasters;
}

SpriteRasters::~SpriteRasters() {
  {
    // Set under the lock so that a worker can't test the flag, miss the change and then sleep
    // through the notification. Workers finish the picture in hand and leave the rest of the
    // queue.
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  for (std::thread& t : workers_) t.join();
}

void SpriteRasters::setPrefetchScale(float scale) {
  std::lock_guard<std::mutex> lock(mutex_);
  prefetchScale_ = std::max(scale, 0.0f);
}

float SpriteRasters::prefetchScale() const {
  return prefetchScale_;
}

void SpriteRasters::prefetch(const std::shared_ptr<Sprite>& sprite) {
  if (!sprite || !sprite->scalable() || prefetchScale_ <= 0.0f) return;
  prefetch(sprite, sprite->rasterWidth(prefetchScale_));
}

bool SpriteRasters::prefetch(const std::shared_ptr<Sprite>& sprite, int width) {
  if (!kHasThreads || !sprite || !sprite->scalable()) return false;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    const Key key = keyOf(*sprite, width);
    if (jobs_.count(key) != 0) return true;
    jobs_[key].sprite = sprite;
    queue_.push_back(key);
    if (workers_.empty()) startWorkers();
  }
  wake_.notify_one();
  return true;
}

void SpriteRasters::startWorkers() {
  for (unsigned i = 0; i < workerCount(); ++i) workers_.emplace_back([this] { work(); });
}

void SpriteRasters::work() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
    if (stopping_) return;
    const Key key = queue_.front();
    queue_.pop_front();
    auto it = jobs_.find(key);
    // The job was taken or dropped, or the same key was queued twice and another entry has already
    // served it.
    if (it == jobs_.end() || it->second.state != State::Queued) continue;
    std::shared_ptr<const Sprite> sprite = it->second.sprite.lock();
    if (!sprite) {
      jobs_.erase(it);
      continue;
    }
    it->second.state = State::Working;
    lock.unlock();
    std::string error;
    SurfacePtr picture = sprite->rasterise(key.second, &error);
    // Let go before locking again: if this was the last reference, the sprite is destroyed here,
    // without holding up the other threads.
    sprite.reset();
    lock.lock();
    // The job stays where it is: only its taker or a sweep removes it, and neither removes a
    // job being worked on.
    Job& job = jobs_[key];
    job.picture = std::move(picture);
    job.error = std::move(error);
    job.state = State::Done;
    // Takers of different pictures share this condition, so all are woken and each checks its own
    // key.
    finished_.notify_all();
  }
}

bool SpriteRasters::ready(const Sprite& sprite, int width) {
  if (!sprite.scalable()) return true;
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = jobs_.find(keyOf(sprite, width));
  return it != jobs_.end() && it->second.state == State::Done;
}

SurfacePtr SpriteRasters::take(const Sprite& sprite, int width) {
  if (!sprite.scalable()) return sprite.rasterise(width);
  const Key key = keyOf(sprite, width);
  std::string error;
  SurfacePtr picture;
  {
    std::unique_lock<std::mutex> lock(mutex_);
    auto it = jobs_.find(key);
    if (it != jobs_.end() && it->second.state == State::Working) {
      // Ends as well when the job is gone, because another taker of the same picture may have got
      // it first; this one then draws its own below.
      finished_.wait(lock, [&] {
        auto found = jobs_.find(key);
        return found == jobs_.end() || found->second.state == State::Done;
      });
      it = jobs_.find(key);
    }
    if (it != jobs_.end() && it->second.state == State::Done) {
      picture = std::move(it->second.picture);
      error = std::move(it->second.error);
      jobs_.erase(it);
    } else if (it != jobs_.end()) {
      // Still queued: made here rather than waited for (its queue entry is skipped later).
      jobs_.erase(it);
    }
  }
  // A worker's error is reported without a second attempt at the file.
  if (!picture && error.empty()) picture = sprite.rasterise(width, &error);
  if (!picture) log(error);
  return picture;
}

void SpriteRasters::sweep() {
  std::lock_guard<std::mutex> lock(mutex_);
  std::erase_if(jobs_, [](const auto& entry) {
    return entry.second.state != State::Working && entry.second.sprite.expired();
  });
}

void SpriteRasters::discardUntaken() {
  std::lock_guard<std::mutex> lock(mutex_);
  // Queued jobs go too; their keys stay in the queue and work() passes over them.
  std::erase_if(jobs_, [](const auto& entry) { return entry.second.state != State::Working; });
}

size_t SpriteRasters::pending() {
  std::lock_guard<std::mutex> lock(mutex_);
  return jobs_.size();
}

}  // namespace tess
