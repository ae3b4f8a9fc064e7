/*
 * Compares the two upload times first and looks into the saves only when the cloud record is
 * newer. Neither record is changed; the caller acts on the decision.
 */
#include "vodurozarorezi/hedgewick/app/SaveMerge.h"

#include "vodurozarorezi/hedgewick/save/HedgewickSave.h"

namespace vodurozarorezi::hedgewick::app {

namespace {
std::shared_ptr<save::HedgewickSave> SaveOf(const userprofile::UserProfileData& record) {
  return std::dynamic_pointer_cast<save::HedgewickSave>(record.GameData);
}

double ExperienceOf(const save::HedgewickSave& s) { return s.PlayerUpgrade ? s.PlayerUpgrade->Experience : 0; }
}  // namespace

SaveMerge::Decision SaveMerge::Decide(const userprofile::UserProfileData& local,
                                      const userprofile::UserProfileData& cloud) {
  double c = cloud.LastOnlineSaveDate;
  double l = local.LastOnlineSaveDate;
  if (c < l) return Decision::UploadLocal;
  // The negated test also catches NaN, which compares false both ways, just as equal times do.
  if (!(c > l)) return Decision::Nothing;
  auto localSave = SaveOf(local);
  if (!localSave) return Decision::AdoptCloud;
  auto cloudSave = SaveOf(cloud);
  // A newer cloud record without a save never replaces a local save.
  if (!cloudSave) return Decision::UploadLocal;
  // Cloud 100 against local 100 adopts the cloud; cloud 99 uploads the local save despite its
  // older time.
  return ExperienceOf(*cloudSave) >= ExperienceOf(*localSave) ? Decision::AdoptCloud : Decision::UploadLocal;
}

}  // namespace vodurozarorezi::hedgewick::app
