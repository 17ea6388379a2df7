// The level controllers' types for the scene files: their fields and the methods their
// animations call.
#include "levels/levels_types.h"

#include "levels/Drawing.h"
#include "levels/Flight.h"
#include "levels/Morning.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Text.h"

namespace tess {

void registerLevelTypes() {
  TypeRegistry& r = TypeRegistry::global();

  r.add<SceneGetUp1>("SceneGetUp1")
      .base<LevelController>()
      .field("_btnCutain", &SceneGetUp1::_btnCutain)
      .field("_arrowCurtain", &SceneGetUp1::_arrowCurtain)
      .field("_hpBonus", &SceneGetUp1::_hpBonus);

  r.add<GetUp2>("GetUp2")
      .base<LevelController>()
      .field("_hpText", &GetUp2::_hpText)
      .field("_hpTutorialText", &GetUp2::_hpTutorialText)
      .field("_tutorialHPBonus", &GetUp2::_tutorialHPBonus)
      .field("_hpBonus", &GetUp2::_hpBonus)
      .field("_hpTutorial", &GetUp2::_hpTutorial)
      .field("_shadow", &GetUp2::_shadow)
      .method("OnDragCurtain", &GetUp2::OnDragCurtain)
      .method("OnShowTutorial", &GetUp2::OnShowTutorial)
      .method("ShowChange", &GetUp2::ShowChange);

  r.add<Kitchen>("Kitchen")
      .base<LevelController>()
      .field("_btnSwitch", &Kitchen::_btnSwitch)
      .field("_btnTeapot", &Kitchen::_btnTeapot);

  r.add<SceneDrink>("SceneDrink")
      .base<LevelController>()
      .field("_btnGlass", &SceneDrink::_btnGlass)
      .field("_velocity", &SceneDrink::_velocity);

  r.add<Work0>("Work0").base<LevelController>().field("_collider", &Work0::_collider);

  r.add<DrawingLevel>("DrawingLevel").field("_canvas", &DrawingLevel::_canvas);
  r.add<DrawDrag>("DrawDrag")
      .base<DrawingLevel>()
      .field("_tutorialText", &DrawDrag::_tutorialText)
      .field("_tutorialOff", &DrawDrag::_tutorialOff)
      .field("_maker", &DrawDrag::_maker);
  r.add<DrawRain>("DrawRain").base<DrawingLevel>();
  r.add<DrawTunnel>("DrawTunnel").base<DrawingLevel>();
  r.add<DrawStars>("DrawStars").base<DrawingLevel>();
  r.add<DrawWash>("DrawWash").base<DrawingLevel>();
  r.add<DrawClothing>("DrawClothing").base<DrawingLevel>();
  r.add<DrawHands>("DrawHands").base<DrawingLevel>();

  r.add<Fly>("Fly")
      .base<LevelController>()
      .field("_bird", &Fly::_bird)
      .field("_cloud", &Fly::_cloud)
      .field("_clouds", &Fly::_clouds)
      .field("_sun", &Fly::_sun)
      .field("_spriteBorder", &Fly::_spriteBorder)
      .field("_Flying", &Fly::_Flying)
      .field("_rotDir", &Fly::_rotDir);
  r.add<FlyState>("FlyState").base<StateMachineBehaviour>();
  r.add<FlyGuide>("FlyGuide")
      .field("_fly", &FlyGuide::_fly)
      .field("_heading", &FlyGuide::_heading)
      .field("_aim", &FlyGuide::_aim)
      .field("_sunPointer", &FlyGuide::_sunPointer)
      .field("_caption", &FlyGuide::_caption)
      .field("aimAngle", &FlyGuide::aimAngle)
      .field("edgeMargin", &FlyGuide::edgeMargin)
      .field("topMargin", &FlyGuide::topMargin)
      .field("bottomMargin", &FlyGuide::bottomMargin);
}

}  // namespace tess
