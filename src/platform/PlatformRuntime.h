// Starts the platform's per-engine services in the order of the frame: the host answers' delivery
// to the object "GlobalObject", and the services of the other platform folders. The executable
// and the whole-run tests both start a run through here, so they run the same game.
#pragma once

namespace tess {

class Engine;
class GameObject;

void startPlatformServices(Engine& engine);

// The object of that name among the roots of every loaded scene (the kept scene first), else
// anywhere below them; nullptr when there is none.
GameObject* findObjectNamed(const char* name);

}  // namespace tess
