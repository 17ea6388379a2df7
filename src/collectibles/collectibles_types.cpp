// The component types of the collectibles, their scene fields and the methods data may call.
#include "collectibles/collectibles_types.h"

#include "collectibles/BonusSpot.h"
#include "collectibles/FlashLight.h"
#include "collectibles/GameDataSO.h"
#include "collectibles/HPBonus.h"
#include "collectibles/HPIcon.h"
#include "collectibles/Monolog.h"
#include "collectibles/MonologIcon.h"
#include "collectibles/Secret.h"
#include "collectibles/SecretItem.h"
#include "collectibles/Unlock.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace tess {

// Each add() names a type for data, and the field() and method() calls chained to it name what
// data may set or call. The strings are separate from the C++ names: renaming a member leaves its
// string as it was, while changing a string cuts off data that still uses the old one.
void registerCollectiblesTypes() {
  auto& r = TypeRegistry::global();
  // The names are case-sensitive text: "Id" has a capital while "type" does not. The flag here is
  // "randomUnselect", whereas BonusSpot spells its own "randomUnselected", so entries cannot be
  // copied between the two types unchanged.
  r.add<SecretItem>("SecretItem")
      .field("type", &SecretItem::type)
      .field("Id", &SecretItem::Id)
      .field("spriteList", &SecretItem::spriteList)
      .field("unselectedId", &SecretItem::unselectedId)
      .field("randomUnselect", &SecretItem::randomUnselect)
      .field("selectOnAwake", &SecretItem::selectOnAwake)
      .field("sprite", &SecretItem::sprite)
      .field("volume", &SecretItem::volume)
      .method("SetSprite", &SecretItem::SetSprite)
      .method("OnSelected", &SecretItem::OnSelected)
      .method("SetDisplaySprite", &SecretItem::SetDisplaySprite);
  // Registers two fields and no method, so data can fill in a Secret but calls nothing on it by
  // name.
  r.add<Secret>("Secret")
      .field("prefabSecretList", &Secret::prefabSecretList)
      .field("currentSecretId", &Secret::currentSecretId);
  // HPBonus and Monolog name this type as their base below, so a change to these entries concerns
  // them too.
  r.add<BonusSpot>("BonusSpot")
      .field("bg", &BonusSpot::bg)
      .field("icon", &BonusSpot::icon)
      .field("spriteList", &BonusSpot::spriteList)
      .field("girl", &BonusSpot::girl)
      .field("fadebg", &BonusSpot::fadebg)
      .field("Id", &BonusSpot::Id)
      .field("unselectedId", &BonusSpot::unselectedId)
      .field("randomUnselected", &BonusSpot::randomUnselected)
      .field("animated", &BonusSpot::animated)
      .method("SetSprite", &BonusSpot::SetSprite)
      .method("OnSelected", &BonusSpot::OnSelected);
  // Only doBonus is added here; the fields and the methods SetSprite and OnSelected are listed
  // once, under BonusSpot.
  r.add<HPBonus>("HPBonus").base<BonusSpot>().method("doBonus", &HPBonus::doBonus);
  // Adds nothing of its own to the BonusSpot entries, yet needs its own name so that data can ask
  // for a Monolog.
  r.add<Monolog>("Monolog").base<BonusSpot>();
  // The leading underscores belong to the registered names, so data must write "_text" and
  // "_image".
  r.add<HPIcon>("HPIcon")
      .field("_text", &HPIcon::_text)
      .field("_image", &HPIcon::_image)
      .method("FadeOut", &HPIcon::FadeOut);
  // Relies on the HPIcon entries for its text, its image and FadeOut.
  r.add<MonologIcon>("MonologIcon").base<HPIcon>();
  // Every list named ...State has an Initialize method registered below, so a new one needs both
  // entries. The spelling "ballon" is used in the field and in the method alike. "_currentLevelID"
  // keeps its underscore while "previousLevelID" has none. Album::recordSave reads lists of the
  // same names from GlobalObject, not from this type.
  r.add<GameDataSO>("GameDataSO")
      .field("drawState", &GameDataSO::drawState)
      .field("hpBonusState", &GameDataSO::hpBonusState)
      .field("coinState", &GameDataSO::coinState)
      .field("monologState", &GameDataSO::monologState)
      .field("umbrellaState", &GameDataSO::umbrellaState)
      .field("markerState", &GameDataSO::markerState)
      .field("watchState", &GameDataSO::watchState)
      .field("ballonState", &GameDataSO::ballonState)
      .field("flowerState", &GameDataSO::flowerState)
      .field("milkState", &GameDataSO::milkState)
      .field("craneState", &GameDataSO::craneState)
      .field("letterState", &GameDataSO::letterState)
      .field("pictureState", &GameDataSO::pictureState)
      .field("secretIdList", &GameDataSO::secretIdList)
      .field("levelCompletion", &GameDataSO::levelCompletion)
      .field("tutorialOn", &GameDataSO::tutorialOn)
      .field("musicOn", &GameDataSO::musicOn)
      .field("rewardCount", &GameDataSO::rewardCount)
      .field("hintCount", &GameDataSO::hintCount)
      .field("_currentLevelID", &GameDataSO::_currentLevelID)
      .field("previousLevelID", &GameDataSO::previousLevelID)
      .field("levelCount", &GameDataSO::levelCount)
      .field("tap", &GameDataSO::tap)
      .field("hp", &GameDataSO::hp)
      .field("deadCount", &GameDataSO::deadCount)
      .field("score", &GameDataSO::score)
      .field("gameDuration", &GameDataSO::gameDuration)
      .method("ResetData", &GameDataSO::ResetData)
      .method("GenerateGameData", &GameDataSO::GenerateGameData)
      .method("InitializeSecret", &GameDataSO::InitializeSecret)
      .method("InitializeHPBonus", &GameDataSO::InitializeHPBonus)
      .method("InitializeMonolog", &GameDataSO::InitializeMonolog)
      .method("InitializeCoin", &GameDataSO::InitializeCoin)
      .method("InitializeWatch", &GameDataSO::InitializeWatch)
      .method("InitializeUmbrella", &GameDataSO::InitializeUmbrella)
      .method("InitializeMarker", &GameDataSO::InitializeMarker)
      .method("InitializeMilk", &GameDataSO::InitializeMilk)
      .method("InitializeCrane", &GameDataSO::InitializeCrane)
      .method("InitializeLetter", &GameDataSO::InitializeLetter)
      .method("InitializeFlower", &GameDataSO::InitializeFlower)
      .method("InitializePicture", &GameDataSO::InitializePicture)
      .method("InitializeBallon", &GameDataSO::InitializeBallon)
      .method("InitializeDrawState", &GameDataSO::InitializeDrawState)
      .method("InitializeLevelCompletion", &GameDataSO::InitializeLevelCompletion);
  // The flag "_showOnce" and the method "showOnce" differ only by the underscore. Data that sets
  // the flag to true keeps the picture from ever showing, because showOnce() then returns at once.
  // A duration of 2 gives a fade in of 1 second and a fade out of 3.
  r.add<Unlock>("Unlock")
      .field("_showOnce", &Unlock::_showOnce)
      .field("delayTime", &Unlock::delayTime)
      .field("duration", &Unlock::duration)
      .field("startOnAwake", &Unlock::startOnAwake)
      .method("showOnce", &Unlock::showOnce);
  // Eight fields and no method: data tunes a FlashLight through its values alone.
  r.add<FlashLight>("FlashLight")
      .field("fadeInDuration", &FlashLight::fadeInDuration)
      .field("fadeOutDuration", &FlashLight::fadeOutDuration)
      .field("loopCount", &FlashLight::loopCount)
      .field("delayDuration", &FlashLight::delayDuration)
      .field("keepDuration", &FlashLight::keepDuration)
      .field("sleepDuration", &FlashLight::sleepDuration)
      .field("maxColor", &FlashLight::maxColor)
      .field("minColor", &FlashLight::minColor);
}

}  // namespace tess
