// Small helpers the home-screen widgets share: the display of a bone (or a stand-in), the bones
// of a bone's child armature, the language texts with their "{0}" filled, and the offline message.
#pragma once

#include <memory>
#include <string>

#include "platform/skeleton/Armature.h"
#include "platform/skeleton/Bone.h"

namespace vodurozarorezi::hedgewick::interfaces::homescreen::parts {

std::shared_ptr<platform::display::DisplayObject> DisplayOf(const std::shared_ptr<platform::skeleton::Bone>& bone);
std::shared_ptr<platform::skeleton::Armature> ChildOf(const std::shared_ptr<platform::skeleton::Bone>& bone);
std::shared_ptr<platform::skeleton::Bone> ChildBone(const std::shared_ptr<platform::skeleton::Bone>& bone,
                                                    const std::string& name);
std::string Text(const std::string& key);
// The text of the key with "{0}" replaced by value.
std::string Format(const std::string& key, const std::string& value);
// The back office became ready without a registration (the app's offline mode).
bool Offline();
// Shows the offline message (the internet icon) when offline; returns whether it did.
bool ShowOfflineMessageWhenOffline();

}  // namespace vodurozarorezi::hedgewick::interfaces::homescreen::parts
