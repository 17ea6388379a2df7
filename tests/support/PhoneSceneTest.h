// A fresh game on a phone, ready to load the shipped scenes: the platform's services, a recording
// host, a fixed seed, English and the game state; afterwards the screen, its safe area and the
// platform are the desktop's 1080x1920 again, so the next test starts as every other does.
#pragma once

#include <memory>

#include "core/GlobalObject.h"
#include "platform/PlatformRuntime.h"
#include "platform/engine/Random.h"
#include "platform/engine/Screen.h"
#include "platform/host/NativeHost.h"
#include "platform/host/RecordingHost.h"
#include "platform/i18n/LocalisationService.h"
#include "platform/input/Input.h"
#include "support/PlayTestSupport.h"

namespace tess::test {

class PhoneSceneTest : public FreshGameTest {
 protected:
  void SetUp() override {
    FreshGameTest::SetUp();
    startPlatformServices(engine());
    NativeHost::setCurrent(std::make_unique<RecordingHost>());
    Random::InitState(20270104);
    Input::setPlatform(RuntimePlatform::Android);
    LocalisationService::instance().ChangeLanguage("en");
    GlobalObject::Instance();
  }
  void TearDown() override {
    NativeHost::setCurrent(nullptr);
    FreshGameTest::TearDown();
    Screen::setSize(1080, 1920);
    Screen::setSafeAreaInsets({});
    Input::setPlatform(RuntimePlatform::Desktop);
  }
};

}  // namespace tess::test
