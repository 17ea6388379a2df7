// Timed routines: synchronous start, every kind of wait, time scale 0, stopping by handle, by
// deactivation and by destruction, and disabling that does not stop them.
#include "EngineTestSupport.h"
#include "platform/engine/Time.h"

namespace tess::test {
namespace {

using ::testing::ElementsAre;

// A Runner owns the routines and logs each step they reach with its frame number, so a test can
// check both order and timing. Routines get the Runner as a parameter, run up to their first wait
// inside StartCoroutine, and move on as the engine is stepped by hand. The returned handle tells
// whether a routine still runs, and the engine's live count shows whether ended routines were
// released.
class Runner : public Behaviour {
 public:
  std::vector<std::string> steps;
  // Gives the frame of the first mark with this name, even if the step was marked again later, or
  // -1 if it was never reached.
  long frameOf(const std::string& step) const {
    for (auto& s : marks) {
      if (s.first == step) return s.second;
    }
    return -1;
  }
  // Both lists grow together here, but a test that clears steps leaves marks alone, so frameOf
  // still sees the older entries.
  void mark(const std::string& step) {
    steps.push_back(step);
    marks.emplace_back(step, Time::frameCount());
  }
  std::vector<std::pair<std::string, long>> marks;
};

class RoutineTest : public EngineTest {
 protected:
  // The first call loads the empty scene and creates the object; later calls return the same
  // pointer. Each test has a new fixture, so nothing carries over between tests.
  Runner* runner() {
    if (!runner_) {
      loadEmpty();
      runner_ = GameObject::Create("runner")->AddComponent<Runner>();
    }
    return runner_;
  }
  Runner* runner_ = nullptr;
};

TEST_F(RoutineTest, StartingRunsAtOnceUpToTheFirstWait) {
  Runner* r = runner();
  // The Runner is passed in rather than captured: parameters are copied into the coroutine's own
  // frame, while captures stay in the lambda object, which may be gone when the routine resumes.
  auto routine = [](Runner* self) -> Routine {
    self->mark("before");
    co_await WaitForNextFrame();
    self->mark("after");
  };
  r->StartCoroutine(routine(r));
  EXPECT_THAT(r->steps, ElementsAre("before"));
  engine().step();
  EXPECT_THAT(r->steps, ElementsAre("before", "after"));
}

TEST_F(RoutineTest, EachKindOfWaitResumesAtItsMoment) {
  Runner* r = runner();
  auto routine = [](Runner* self) -> Routine {
    co_await WaitForNextFrame();
    self->mark("frame");
    co_await WaitForSeconds(0.5f);
    self->mark("game");
    co_await WaitForRealSeconds(0.25f);
    self->mark("real");
    co_await WaitForEndOfFrame();
    self->mark("end");
  };
  r->StartCoroutine(routine(r));
  // One second of frames, comfortably past the last expected mark at frame 46.
  engine().runFrames(60);
  EXPECT_THAT(r->steps, ElementsAre("frame", "game", "real", "end"));
  EXPECT_EQ(r->frameOf("frame"), 1);
  EXPECT_EQ(r->frameOf("game"), 1 + 30);   // 0.5 s at 1/60 s a frame
  EXPECT_EQ(r->frameOf("real"), 31 + 15);  // then 0.25 s
  EXPECT_EQ(r->frameOf("end"), 46);        // the same frame, after drawing
}

TEST_F(RoutineTest, TimeScaleZeroFreezesGameWaitsButNotRealWaits) {
  Runner* r = runner();
  auto gameWait = [](Runner* self) -> Routine {
    co_await WaitForSeconds(0.1f);
    self->mark("game");
  };
  auto realWait = [](Runner* self) -> Routine {
    co_await WaitForRealSeconds(0.1f);
    self->mark("real");
  };
  // Set before the routines start, so the game wait makes no progress at all during the next 30
  // frames, while half a second of real time passes.
  Time::setTimeScale(0.0f);
  r->StartCoroutine(gameWait(r));
  r->StartCoroutine(realWait(r));
  engine().runFrames(30);
  EXPECT_THAT(r->steps, ElementsAre("real"));
  EXPECT_FLOAT_EQ(Time::deltaTime(), 0.0f);
  EXPECT_GT(Time::unscaledDeltaTime(), 0.0f);
  Time::setTimeScale(1.0f);
  // 0.1 s is 6 frames at 1/60 s; the seventh gives room for rounding in the summed frame times.
  engine().runFrames(7);
  EXPECT_THAT(r->steps, ElementsAre("real", "game"));
}

TEST_F(RoutineTest, WaitingForAnotherRoutineResumesWhenItEnds) {
  Runner* r = runner();
  struct Chain {
    static Routine inner(Runner* self) {
      self->mark("inner start");
      co_await WaitForSeconds(0.1f);
      self->mark("inner end");
    }
    static Routine outer(Runner* self) {
      self->mark("outer start");
      // Awaiting a routine directly also starts it: "inner start" is logged before the outer
      // StartCoroutine returns.
      co_await inner(self);
      self->mark("outer end");
    }
    static Routine byHandle(Runner* self, RoutineHandle other) {
      // Awaiting a handle doesn't start anything; it waits for a routine that is already running.
      co_await other;
      self->mark("handle waiter");
    }
  };
  RoutineHandle outer = r->StartCoroutine(Chain::outer(r));
  r->StartCoroutine(Chain::byHandle(r, outer));
  EXPECT_THAT(r->steps, ElementsAre("outer start", "inner start"));
  engine().runFrames(10);
  EXPECT_THAT(r->steps,
              ElementsAre("outer start", "inner start", "inner end", "outer end", "handle waiter"));
  // The outer routine goes on in the very frame the inner one ends, so nesting costs no extra
  // frame.
  EXPECT_EQ(r->frameOf("outer end"), r->frameOf("inner end"));
  EXPECT_FALSE(outer.isRunning());
}

TEST_F(RoutineTest, StopByHandleFromOutsideAndFromInside) {
  Runner* r = runner();
  auto loop = [](Runner* self) -> Routine {
    while (true) {
      self->mark("tick");
      co_await WaitForNextFrame();
    }
  };
  RoutineHandle h = r->StartCoroutine(loop(r));
  engine().runFrames(2);
  r->StopCoroutine(h);
  EXPECT_FALSE(h.isRunning());
  engine().runFrames(3);
  // One tick at the start and one for each of the two frames; the three frames after the stop add
  // none.
  EXPECT_EQ(r->steps.size(), 3u);

  struct Self {
    // Takes a pointer because the handle is assigned after StartCoroutine returns, when the part
    // before the first wait has already run. The handle may therefore be read only after that
    // wait.
    static Routine stopsItself(Runner* self, RoutineHandle* mine) {
      self->mark("first");
      co_await WaitForNextFrame();
      // Stopping the running routine doesn't cut it off in the middle: it goes on to its next
      // co_await and isn't resumed from there.
      self->StopCoroutine(*mine);
      self->mark("still runs to its next wait");
      co_await WaitForNextFrame();
      self->mark("never");
    }
  };
  r->steps.clear();
  RoutineHandle mine;
  mine = r->StartCoroutine(Self::stopsItself(r, &mine));
  engine().runFrames(3);
  EXPECT_THAT(r->steps, ElementsAre("first", "still runs to its next wait"));
  EXPECT_EQ(engine().routines().liveCount(), 0u);
}

TEST_F(RoutineTest, DeactivatingTheObjectStopsRoutinesButDisablingTheComponentDoesNot) {
  Runner* r = runner();
  auto loop = [](Runner* self) -> Routine {
    while (true) {
      co_await WaitForNextFrame();
      self->mark("tick");
    }
  };
  RoutineHandle h = r->StartCoroutine(loop(r));
  r->setEnabled(false);
  engine().runFrames(2);
  // The loop waits before it marks, so starting adds nothing and the two frames give two ticks
  // although the component is disabled.
  EXPECT_EQ(r->steps.size(), 2u);
  EXPECT_TRUE(h.isRunning());
  r->gameObject().SetActive(false);
  EXPECT_FALSE(h.isRunning());
  r->gameObject().SetActive(true);
  engine().runFrames(2);
  // Activating the object again doesn't revive the stopped routine, so the count stays at 2.
  EXPECT_EQ(r->steps.size(), 2u);
  // An inactive object cannot start a routine.
  r->gameObject().SetActive(false);
  EXPECT_FALSE(r->StartCoroutine(loop(r)).isRunning());
}

TEST_F(RoutineTest, DestroyingTheOwnerStopsItsRoutines) {
  Runner* r = runner();
  auto loop = [](Runner* self) -> Routine {
    while (true) co_await WaitForNextFrame();
  };
  RoutineHandle a = r->StartCoroutine(loop(r));
  RoutineHandle b = r->StartCoroutine(loop(r));
  Destroy(&r->gameObject());
  EXPECT_TRUE(a.isRunning());  // until the end of the frame
  // The step carries out the pending destruction, so r must not be used after it.
  engine().step();
  EXPECT_FALSE(a.isRunning());
  EXPECT_FALSE(b.isRunning());
  EXPECT_EQ(engine().routines().liveCount(), 0u);
}

TEST_F(RoutineTest, StopAllStopsOnlyThatComponentsRoutines) {
  Runner* r = runner();
  // Both Runners sit on the same object, which shows that the stop works by component and not by
  // object.
  Runner* other = r->gameObject().AddComponent<Runner>();
  auto loop = [](Runner* self) -> Routine {
    while (true) co_await WaitForNextFrame();
  };
  RoutineHandle mine = r->StartCoroutine(loop(r));
  RoutineHandle theirs = other->StartCoroutine(loop(other));
  r->StopAllCoroutines();
  EXPECT_FALSE(mine.isRunning());
  EXPECT_TRUE(theirs.isRunning());
}

}  // namespace
}  // namespace tess::test
