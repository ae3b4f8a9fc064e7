// The global bundle's art as the shop panels use it.
#include "vodurozarorezi/hedgewick/interfaces/panels/ShopArt.h"

#include "platform/core/Trace.h"
#include "platform/tween/Juggler.h"
#include "vodurozarorezi/armature/AnimationClock.h"
#include "vodurozarorezi/armature/ArmaturePooler.h"
#include "vodurozarorezi/armature/ArmatureUtils.h"
#include "vodurozarorezi/events/GenericEvent.h"
#include "vodurozarorezi/hedgewick/assets/GlobalAsset.h"
#include "vodurozarorezi/hedgewick/info/AssetTypeList.h"
#include "vodurozarorezi/hedgewick/interfaces/buttons/ArmatureBones.h"
#include "vodurozarorezi/resources/Resources.h"

namespace vodurozarorezi::hedgewick::interfaces::panels {

// Turns names from the global bundle into armatures, pictures and texts for the shop panels, and
// puts them on named bones. A missing factory, armature, region or title bone is traced and gives
// null, so callers check the result before using it. Build makes a fresh armature, while Pooled
// borrows one that GiveBack later returns. A wired tile button turns its own tap into an event
// sent by the tile, which carries what the tile sells.
std::shared_ptr<platform::skeleton::Armature> ShopArt::Build(const std::string& name) {
  const auto& factory = assets::GlobalAsset::GlobalFactory;
  auto built = factory ? factory->BuildLightArmature(name) : nullptr;
  if (!built) {
    platform::core::Trace("panels: no armature " + name);
    return nullptr;
  }
  built->UpdatePose();
  return built;
}

std::shared_ptr<platform::skeleton::Armature> ShopArt::Pooled(const std::string& name) {
  const auto& factory = assets::GlobalAsset::GlobalFactory;
  auto pooled = factory ? armature::ArmaturePooler::getInstance()->GetLightArmature(factory, name) : nullptr;
  if (!pooled) {
    platform::core::Trace("panels: no armature " + name);
    return nullptr;
  }
  // A reused tile comes back as its last user left it: every bone shows again, as built.
  for (const auto& bone : pooled->Bones()) {
    if (bone->visible) continue;
    bone->visible = true;
    // The invalidation has to come before UpdatePose below, so that the pose takes in the bones
    // just shown.
    bone->InvalidUpdate();
  }
  pooled->UpdatePose();
  return pooled;
}

// Clears the caller's pointer as well, so a second call with the same variable does nothing.
void ShopArt::GiveBack(std::shared_ptr<platform::skeleton::Armature>& pooled) {
  if (!pooled) return;
  // Once in the pool the armature can be handed to another user, so it must leave the clock and
  // its old parent first.
  armature::AnimationClock::Current().Remove(pooled.get());
  if (auto* parent = pooled->Display()->Parent()) parent->RemoveChild(pooled->Display().get());
  armature::ArmaturePooler::getInstance()->SetLightArmature(pooled);
  pooled.reset();
}

void ShopArt::KeepUntilNextFrame(std::shared_ptr<const void> held) {
  if (!held) return;
  // The callback does nothing; its capture is what holds the reference until the juggler has run
  // and dropped it. Without a juggler the reference ends when this method returns.
  if (auto* juggler = platform::tween::Juggler::getInstance()) juggler->DelayCall([held = std::move(held)] {}, 0);
}

std::shared_ptr<platform::display::Image> ShopArt::Picture(const std::string& region) {
  const auto& factory = assets::GlobalAsset::GlobalFactory;
  auto atlas = factory ? factory->GetTextureAtlas("texture") : nullptr;
  auto texture = atlas ? atlas->GetTexture(region) : nullptr;
  if (!texture) {
    platform::core::Trace("panels: no picture " + region);
    return nullptr;
  }
  auto image = std::make_shared<platform::display::Image>(texture);
  image->smoothing = platform::display::TextureSmoothing::Trilinear;
  return image;
}

std::string ShopArt::AssetName(std::int32_t typeId) {
  // A negative id must stop here, since the cast below would turn -1 into 4294967295.
  if (typeId < 0) return {};
  return info::AssetTypeList::GetAssetByName(static_cast<std::uint32_t>(typeId)).value_or("");
}

std::string ShopArt::Text(const std::string& key, const std::string& arg0, const std::string& arg1) {
  std::string text = resources::Resources::GetValue(key).value_or("");
  const std::string* args[] = {&arg0, &arg1};
  for (int i = 0; i < 2; ++i) {
    const std::string mark = "{" + std::to_string(i) + "}";
    // The search resumes after the inserted text, so an argument that contains its own mark cannot
    // loop forever. With "{0}/{1}" and the arguments "3" and "10", the first pass gives "3/{1}"
    // and the second "3/10". An argument left out is empty and simply removes its mark.
    for (auto at = text.find(mark); at != std::string::npos; at = text.find(mark, at + args[i]->size()))
      text.replace(at, mark.size(), *args[i]);
  }
  return text;
}

std::unique_ptr<utils::BoneTitle> ShopArt::Title(platform::skeleton::Armature& owner, const std::string& bone,
                                                 const std::string& text, const utils::TextFormat& format) {
  auto found = owner.GetBone(bone);
  if (!found) {
    platform::core::Trace("panels: no bone " + bone);
    return nullptr;
  }
  return std::make_unique<utils::BoneTitle>(found, text, format);
}

bool ShopArt::Place(const std::shared_ptr<platform::display::DisplayObject>& object,
                    platform::skeleton::Armature& owner, const std::string& bone, const std::string& fit) {
  auto found = owner.GetBone(bone);
  if (!found || !object) return false;
  // The pose is brought up to date first, because both ways of fitting read where the bone stands
  // now.
  owner.UpdatePose();
  if (fit == armature::ArmatureUtils::FIT_CENTER)
    buttons::ArmatureBones::PlaceCentered(object, *found, true);
  else
    armature::ArmatureUtils::AddObjectAtPlaceHolder(object, *found, fit);
  return true;
}

std::shared_ptr<platform::skeleton::Armature> ShopArt::Child(platform::skeleton::Armature& owner,
                                                             const std::string& bone) {
  auto found = owner.GetBone(bone);
  auto* child = found ? found->ChildArmature() : nullptr;
  // The bone gives a bare pointer; shared_from_this makes the caller a co-owner of the child.
  return child ? child->shared_from_this() : nullptr;
}

platform::display::Rectangle ShopArt::BackBox(platform::skeleton::Armature& owner) {
  owner.UpdatePose();
  if (auto back = owner.GetBone("Back")) return utils::BoneTitle::BoxOfBone(*back);
  return owner.Display()->GetBounds(owner.Display().get());
}

void ShopArt::WireTileButton(platform::skeleton::Armature& tile,
                             const std::shared_ptr<armature::ArmatureButton>& button,
                             platform::display::DisplayObject& owner, std::any sold) {
  if (!button) return;
  if (auto bone = tile.GetBone("Button")) buttons::ArmatureBones::PlaceCentered(button, *bone, true);
  // The listener is registered under the owner's address, which is how ReleaseTileButton finds it
  // again. It also holds the owner by reference, so the button must be released before the owner
  // is destroyed.
  button->AddEventListener(
      events::GenericEvent::OBJECT_TAPPED,
      [&owner, sold = std::move(sold)](platform::core::Event& e) {
        e.StopPropagation();
        if (owner.IsDisposed()) return;
        // A handler of the event may drop the last other reference to the tile, so this one keeps
        // it alive until the dispatch returns.
        auto keep = owner.shared_from_this();
        events::GenericEvent tapped(events::GenericEvent::OBJECT_TAPPED, sold);
        owner.DispatchEvent(tapped);
      },
      0, &owner);
}

}  // namespace vodurozarorezi::hedgewick::interfaces::panels
