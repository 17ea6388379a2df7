// The level controllers' types for the scene files: their fields and the methods their
// animations call.
#include "levels/levels_types.h"

#include "levels/BicycleBridge.h"
#include "levels/CalendarCrane.h"
#include "levels/CityStreet.h"
#include "levels/Commute.h"
#include "levels/DragTouch.h"
#include "levels/Drawing.h"
#include "levels/Evening.h"
#include "levels/Flight.h"
#include "levels/Interludes.h"
#include "levels/Keepsake.h"
#include "levels/Morning.h"
#include "levels/Picture.h"
#include "levels/Weather.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/render/ImageEffects.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace tess {

// Gives each level controller, and the helper components beside them, an entry in the shared type
// registry under a text name, so that data can reach C++ members by string. Each entry chains the
// base type, the fields that data may set and the methods that an event may call, and every name
// is paired with a member pointer that the compiler checks. The strings are not checked by the
// compiler: a changed one still builds, but scene files or clips that use the old name no longer
// find it. Bases registered here, Interlude and DrawingLevel, come before the types that name
// them.
void registerLevelTypes() {
  // Held by reference, so each add below changes the one global registry and not a local copy.
  TypeRegistry& r = TypeRegistry::global();

  // The field key "_btnCutain" is spelled like its member. Scene data has to use the same
  // spelling, so renaming the member alone is harmless to data, while renaming the string is not.
  r.add<SceneGetUp1>("SceneGetUp1")
      .base<LevelController>()
      .field("_btnCutain", &SceneGetUp1::_btnCutain)
      .field("_arrowCurtain", &SceneGetUp1::_arrowCurtain)
      .field("_hpBonus", &SceneGetUp1::_hpBonus);

  // The three methods are registered on this type and not on SceneGetUp1, so an animation event
  // named "OnDragCurtain" needs a GetUp2 on the animated object, even though the curtain fields
  // belong to SceneGetUp1.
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

  // Has no base entry, unlike the scenes that list birds below: it is registered as a type of its
  // own with a single field, and nothing of LevelController is reachable through it.
  r.add<Bird>("Bird").field("isTouched", &Bird::isTouched);

  r.add<SceneCity>("SceneCity")
      .base<LevelController>()
      .field("_progress", &SceneCity::_progress)
      .field("_birdNum", &SceneCity::_birdNum)
      .field("_currentBirdNum", &SceneCity::_currentBirdNum)
      .field("_bird", &SceneCity::_bird)
      .field("_birdList", &SceneCity::_birdList);

  // Uses the same five field names as SceneCity and, further down, Pole, but the three are
  // siblings under LevelController. Each entry points at its own class's members, so a field added
  // or renamed in one has to be repeated in the others if they are to stay alike.
  r.add<City2>("City2")
      .base<LevelController>()
      .field("_bird", &City2::_bird)
      .field("_progress", &City2::_progress)
      .field("_birdList", &City2::_birdList)
      .field("_birdNum", &City2::_birdNum)
      .field("_currentBirdNum", &City2::_currentBirdNum);

  r.add<Traffic>("Traffic").field("_car0", &Traffic::_car0).field("_car1", &Traffic::_car1);

  r.add<TrafficUV>("TrafficUV").field("speed", &TrafficUV::speed);

  r.add<Bicycle>("Bicycle")
      .base<LevelController>()
      .field("_bicycle", &Bicycle::_bicycle)
      .field("_treeLeft", &Bicycle::_treeLeft)
      .field("_treeRight", &Bicycle::_treeRight)
      .field("_rotate", &Bicycle::_rotate)
      .field("_tapCount", &Bicycle::_tapCount);
  // OnCollisionEnter is the only member exposed here; the entry gives scene data no field to set.
  r.add<BicycleGirl>("BicycleGirl").method("OnCollisionEnter", &BicycleGirl::OnCollisionEnter);
  // Keys follow the members' mixed styles: "_bicycle" is the object field while "ftsBicycle" and
  // "ss" have no underscore, and "_Car" has a capital. Copy them exactly when writing scene data.
  r.add<Bicycle2>("Bicycle2")
      .base<MemoryPick>()
      .field("_bicycle", &Bicycle2::_bicycle)
      .field("_Car", &Bicycle2::_Car)
      .field("_Car2", &Bicycle2::_Car2)
      .field("ftsBicycle", &Bicycle2::ftsBicycle)
      .field("ftsCar2", &Bicycle2::ftsCar2)
      .field("ftsCar", &Bicycle2::ftsCar)
      .field("ss", &Bicycle2::ss);
  // Based on MemoryPick, so what that base registers need not be repeated here. OnEnterStarsState
  // is listed so that it can be called by name.
  r.add<Bridge>("Bridge")
      .base<MemoryPick>()
      .field("_boy", &Bridge::_boy)
      .field("_light", &Bridge::_light)
      .field("_starList", &Bridge::_starList)
      .field("ss", &Bridge::ss)
      .field("_starShown", &Bridge::_starShown)
      .method("OnEnterStarsState", &Bridge::OnEnterStarsState);

  // Only the three touch targets come from the scene. The drawing slot does not: drawSlot returns
  // the constant DRAWING, which is 1, so changing it means changing the class. OnHangUp must stay
  // public, because this free function takes its address, and must keep its name for the animation
  // event that ends the call.
  r.add<Rain>("Rain")
      .base<MemoryPick>()
      .field("_btnBoy", &Rain::_btnBoy)
      .field("_btnTrunk", &Rain::_btnTrunk)
      .field("_btnPhone", &Rain::_btnPhone)
      .method("OnHangUp", &Rain::OnHangUp);
  // FALL, PUSH and TURN are compile-time constants and so have no entry: scene data picks the snow
  // and the hands but cannot tune the motion. The fall is counted per frame, so at 0.5 units a
  // frame ten frames move the snow 5 units, however long those frames last.
  r.add<RainSnow>("RainSnow")
      .base<LevelController>()
      .field("_snow", &RainSnow::_snow)
      .field("_hands", &RainSnow::_hands);
  // OnUmbrellas is the one entry point for the animation. The routines coUmbrella and
  // coDelayGoToNextLevel are private, so they cannot be registered from here and have to be
  // started from inside the class.
  r.add<RainSnow1>("RainSnow1")
      .base<LevelController>()
      .field("_rainDrop", &RainSnow1::_rainDrop)
      .field("_umbrella", &RainSnow1::_umbrella)
      .field("_boy", &RainSnow1::_boy)
      .field("_unlock", &RainSnow1::_unlock)
      .method("OnUmbrellas", &RainSnow1::OnUmbrellas);

  // Registers the canvas once for the whole family; DrinkBoy and RainSnow2 add no fields and
  // differ in data only by type name.
  r.add<Interlude>("Interlude").field("_canvas", &Interlude::_canvas);
  r.add<DrinkBoy>("DrinkBoy").base<Interlude>();
  // Despite the similar name this is an Interlude, not a LevelController like RainSnow and
  // RainSnow1, so it takes a "_canvas" and none of their fields.
  r.add<RainSnow2>("RainSnow2").base<Interlude>();

  r.add<SceneTube>("SceneTube")
      .base<LevelController>()
      .field("_peopleList", &SceneTube::_peopleList)
      .field("_directionList", &SceneTube::_directionList)
      .field("_head", &SceneTube::_head)
      .field("_carriage", &SceneTube::_carriage)
      .field("_tail", &SceneTube::_tail)
      .field("_gateLeft", &SceneTube::_gateLeft)
      .field("_gateRight", &SceneTube::_gateRight)
      .field("_touchArea", &SceneTube::_touchArea)
      .field("_hpBonus", &SceneTube::_hpBonus)
      .field("speed", &SceneTube::speed)
      .field("_carriageCount", &SceneTube::_carriageCount)
      .field("_carriageList", &SceneTube::_carriageList)
      .field("_canStopTube", &SceneTube::_canStopTube)
      .field("count", &SceneTube::count)
      .field("maxCount", &SceneTube::maxCount);

  r.add<SceneVendor>("SceneVendor")
      .base<LevelController>()
      .field("_btnCoin", &SceneVendor::_btnCoin)
      .field("_btnNum", &SceneVendor::_btnNum)
      .field("_btnWater", &SceneVendor::_btnWater)
      .field("_unlock", &SceneVendor::_unlock);

  r.add<Pole>("Pole")
      .base<LevelController>()
      .field("_bird", &Pole::_bird)
      .field("_progress", &Pole::_progress)
      .field("_birdList", &Pole::_birdList)
      .field("_birdNum", &Pole::_birdNum)
      .field("_currentBirdNum", &Pole::_currentBirdNum);

  // Shares "_peopleList", "_directionList", "count" and "maxCount" with SceneTube by name only.
  // The values are separate, and setting them on one type leaves the other untouched.
  r.add<Passenger>("Passenger")
      .base<LevelController>()
      .field("_passengerList", &Passenger::_passengerList)
      .field("_directionList", &Passenger::_directionList)
      .field("_girl", &Passenger::_girl)
      .field("_peopleList", &Passenger::_peopleList)
      .field("count", &Passenger::count)
      .field("maxCount", &Passenger::maxCount)
      .field("_girlX", &Passenger::_girlX)
      .field("_height", &Passenger::_height)
      .field("_resetGirl", &Passenger::_resetGirl)
      .field("_maxDist", &Passenger::_maxDist)
      .field("_dist", &Passenger::_dist);

  r.add<Balloon>("Balloon")
      .base<LevelController>()
      .field("_balloonList", &Balloon::_balloonList)
      .field("_bollon0", &Balloon::_bollon0)
      .field("_bollon1", &Balloon::_bollon1)
      .field("_flyCount", &Balloon::_flyCount);

  // The "debug" key appears on this type and on MilkScene, LetterScene, Callendar and CraneScene.
  // No common base entry here provides it, so it is set separately for each.
  r.add<FlowerScene>("FlowerScene")
      .base<LevelController>()
      .field("_roseList", &FlowerScene::_roseList)
      .field("_bloomCount", &FlowerScene::_bloomCount)
      .field("debug", &FlowerScene::debug);

  r.add<MilkScene>("MilkScene")
      .base<LevelController>()
      .field("_drink", &MilkScene::_drink)
      .field("_milk", &MilkScene::_milk)
      .field("_posList", &MilkScene::_posList)
      .field("_sunList", &MilkScene::_sunList)
      .field("_drinkID", &MilkScene::_drinkID)
      .field("_milkID", &MilkScene::_milkID)
      .field("_sunID", &MilkScene::_sunID)
      .field("_sun", &MilkScene::_sun)
      .field("_river", &MilkScene::_river)
      .field("debug", &MilkScene::debug);

  // ResetCrane is registered here and again on CraneScene, each bound to its own class's method.
  // An event of that name runs the one belonging to the component that receives it.
  r.add<LetterScene>("LetterScene")
      .base<LevelController>()
      .field("_letterList", &LetterScene::_letterList)
      .field("_target", &LetterScene::_target)
      .field("_hpBonus", &LetterScene::_hpBonus)
      .field("_rankLetterList", &LetterScene::_rankLetterList)
      .field("_cloneRankLetterList", &LetterScene::_cloneRankLetterList)
      .field("_newLayer", &LetterScene::_newLayer)
      .field("_map", &LetterScene::_map)
      .field("_touchID", &LetterScene::_touchID)
      .field("debug", &LetterScene::debug)
      .method("ResetCrane", &LetterScene::ResetCrane);

  r.add<SceneWindow>("SceneWindow")
      .base<LevelController>()
      .field("_boy", &SceneWindow::_boy)
      .field("_girl", &SceneWindow::_girl)
      .field("_hitArea", &SceneWindow::_hitArea)
      .field("_progress", &SceneWindow::_progress)
      .field("_girlColor", &SceneWindow::_girlColor)
      .field("_boyColor", &SceneWindow::_boyColor)
      .field("_deltaAlpha", &SceneWindow::_deltaAlpha)
      .field("rightCount", &SceneWindow::rightCount);

  r.add<ScenePhoneCall>("ScenePhoneCall")
      .base<LevelController>()
      .field("_objList", &ScenePhoneCall::_objList)
      .field("_phoneList", &ScenePhoneCall::_phoneList)
      .field("_ringLeft", &ScenePhoneCall::_ringLeft)
      .field("_ringRight", &ScenePhoneCall::_ringRight)
      .field("_currentId", &ScenePhoneCall::_currentId);

  r.add<SceneSpin>("SceneSpin")
      .base<LevelController>()
      .field("_sun", &SceneSpin::_sun)
      .field("_sky", &SceneSpin::_sky)
      .field("_progress", &SceneSpin::_progress)
      .field("_scoreNum", &SceneSpin::_scoreNum)
      .field("_currentScoreNum", &SceneSpin::_currentScoreNum);

  r.add<SceneSleep>("SceneSleep").base<LevelController>().field("_girl", &SceneSleep::_girl);

  r.add<Run>("Run")
      .base<LevelController>()
      .field("_girl", &Run::_girl)
      .field("_keepTime", &Run::_keepTime);

  // The one entry here whose text name differs from its C++ member: data calls
  // "CoDelayGotoNextScene" and reaches StartDelayGotoNextScene. Keep the string when renaming the
  // member, and do not "correct" it to match, or the calls made by the old name find nothing.
  r.add<Callendar>("Callendar")
      .base<LevelController>()
      .field("_dayList", &Callendar::_dayList)
      .field("_targetDay", &Callendar::_targetDay)
      .field("_unlock", &Callendar::_unlock)
      .field("_dayInUseList", &Callendar::_dayInUseList)
      .field("_targetDayID", &Callendar::_targetDayID)
      .field("_currentDayID", &Callendar::_currentDayID)
      .field("debug", &Callendar::debug)
      .method("CoDelayGotoNextScene", &Callendar::StartDelayGotoNextScene);

  r.add<CraneScene>("CraneScene")
      .base<LevelController>()
      .field("_craneList", &CraneScene::_craneList)
      .field("_rankCraneList", &CraneScene::_rankCraneList)
      .field("_stop0", &CraneScene::_stop0)
      .field("_stop1", &CraneScene::_stop1)
      .field("_stop2", &CraneScene::_stop2)
      .field("_touchID", &CraneScene::_touchID)
      .field("_maxAngle", &CraneScene::_maxAngle)
      .field("_velocity", &CraneScene::_velocity)
      .field("debug", &CraneScene::debug)
      .method("ResetCrane", &CraneScene::ResetCrane);

  // Registered by name alone, with no base, fields or methods, so scene data can name the type but
  // has nothing to set on it through this entry.
  r.add<HintCallendar>("HintCallendar");

  // Repeats eight of CraneScene's fields without deriving from it in the registry. It has
  // "whitescreen" where CraneScene has "debug", and it exposes no ResetCrane, so an event sent to
  // it by that name has no entry here to match.
  r.add<HintCrane>("HintCrane")
      .field("_craneList", &HintCrane::_craneList)
      .field("_rankCraneList", &HintCrane::_rankCraneList)
      .field("_stop0", &HintCrane::_stop0)
      .field("_stop1", &HintCrane::_stop1)
      .field("_stop2", &HintCrane::_stop2)
      .field("_touchID", &HintCrane::_touchID)
      .field("_maxAngle", &HintCrane::_maxAngle)
      .field("_velocity", &HintCrane::_velocity)
      .field("whitescreen", &HintCrane::whitescreen);

  // Root of the drawing levels, without a LevelController base entry. The canvas is registered
  // here once, and of the derived types only DrawDrag adds fields of its own.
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

  r.add<Drag0>("Drag0")
      .base<MemoryPick>()
      .field("_btnBoy", &Drag0::_btnBoy)
      .field("_btnGirl", &Drag0::_btnGirl)
      .field("_arrowGirl", &Drag0::_arrowGirl)
      .field("_arrowBoy", &Drag0::_arrowBoy)
      .field("_tutorialArrow", &Drag0::_tutorialArrow)
      .field("_tutorialText", &Drag0::_tutorialText);

  r.add<Drag1>("Drag1").base<LevelController>().field("_btnDrag", &Drag1::_btnDrag);

  r.add<Snuggle>("Snuggle")
      .base<LevelController>()
      .field("_touchArea", &Snuggle::_touchArea)
      .field("touchPos", &Snuggle::touchPos);

  r.add<Grasp>("Grasp").base<LevelController>().field("_grasp0", &Grasp::_grasp0);

  r.add<Cry>("Cry").base<LevelController>().field("_tearDrop", &Cry::_tearDrop);

  r.add<Cry2>("Cry2")
      .base<LevelController>()
      .field("_cry1", &Cry2::_cry1)
      .field("_speed", &Cry2::_speed)
      .field("count", &Cry2::count);

  r.add<Wash>("Wash").base<MemoryPick>().field("_objList", &Wash::_objList);

  r.add<Clothing>("Clothing").base<MemoryPick>().field("_objList", &Clothing::_objList);

  // OnSpriteChanged exists on this type and on HandsCross as two separate methods. Renaming either
  // one means changing its own string and the events that reach that component, not both entries.
  r.add<Hands>("Hands")
      .base<MemoryPick>()
      .field("_hands", &Hands::_hands)
      .field("_progress", &Hands::_progress)
      .field("_currentSpriteID", &Hands::_currentSpriteID)
      .field("_drawId", &Hands::_drawId)
      .field("_OKCount", &Hands::_OKCount)
      .field("ftsHands0", &Hands::ftsHands0)
      .field("ftsHands1", &Hands::ftsHands1)
      .method("OnSpriteChanged", &Hands::OnSpriteChanged);

  r.add<HandsCross>("HandsCross")
      .field("_delegate", &HandsCross::_delegate)
      .method("OnSpriteChanged", &HandsCross::OnSpriteChanged);

  r.add<Fly>("Fly")
      .base<LevelController>()
      .field("_bird", &Fly::_bird)
      .field("_cloud", &Fly::_cloud)
      .field("_clouds", &Fly::_clouds)
      .field("_sun", &Fly::_sun)
      .field("_spriteBorder", &Fly::_spriteBorder)
      .field("_Flying", &Fly::_Flying)
      .field("_rotDir", &Fly::_rotDir);
  // The only state hook in the list: its base is StateMachineBehaviour, so it belongs to a state
  // of an animator controller and not to an object in the scene. An Animator keeps its hook
  // instances per state, and GetBehaviour finds one by its C++ type.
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

  r.add<Picture>("Picture")
      .base<LevelController>()
      .field("_paperList", &Picture::_paperList)
      .field("_picList", &Picture::_picList)
      .field("_numList", &Picture::_numList)
      .field("_paperID", &Picture::_paperID)
      .field("isMoving", &Picture::isMoving)
      .field("_pickSound", &Picture::_pickSound)
      .field("_swapSound", &Picture::_swapSound);
  // Holds its link to the level in the "_picture" field instead of deriving from Picture, so none
  // of Picture's fields can be set through this entry.
  r.add<PictureGuide>("PictureGuide")
      .field("_picture", &PictureGuide::_picture)
      .field("_selection", &PictureGuide::_selection);
}

}  // namespace tess
