/*
 * Lists the seasons of map 1 by class name and builds the one asked for. The base class turns a
 * season index into a name from allStageMap, and BuildStageMap turns that name into an object, so
 * a name must stand in both lists to be usable.
 */
#include "vodurozarorezi/hedgewick/stages/stagemap/map1/Map1Info.h"

#include <functional>
#include <map>

#include "vodurozarorezi/hedgewick/stages/stagemap/map1/Map1Fall.h"
#include "vodurozarorezi/hedgewick/stages/stagemap/map1/Map1Spring.h"
#include "vodurozarorezi/hedgewick/stages/stagemap/map1/Map1Summer.h"
#include "vodurozarorezi/hedgewick/stages/stagemap/map1/Map1Winter.h"

namespace vodurozarorezi::hedgewick::stages::stagemap::map1 {
namespace {

const std::string PACKAGE = "vodurozarorezi.hedgewick.stages.stagemap.map1.";

// Gives every season class a builder of the same signature, so that they fit in one map.
template <class Season>
std::shared_ptr<StageMapBase> Make(std::int32_t year) {
  return std::make_shared<Season>(year);
}

}  // namespace

Map1Info::Map1Info() {
  Id = 1;
  allStageMap = {PACKAGE + "Map1Spring", PACKAGE + "Map1Summer", PACKAGE + "Map1Fall", PACKAGE + "Map1Winter"};
  // Rows are in the order of allStageMap and columns are years 1 to 5; winter has 11 waves in each
  // year, the others 9.
  AllWaveNum = {{9, 9, 9, 9, 9}, {9, 9, 9, 9, 9}, {9, 9, 9, 9, 9}, {11, 11, 11, 11, 11}};
}

std::shared_ptr<StageMapBase> Map1Info::BuildStageMap(const std::string& className, std::int32_t year) const {
  static const std::map<std::string, std::function<std::shared_ptr<StageMapBase>(std::int32_t)>> classes = {
      {PACKAGE + "Map1Spring", Make<Map1Spring>},
      {PACKAGE + "Map1Summer", Make<Map1Summer>},
      {PACKAGE + "Map1Fall", Make<Map1Fall>},
      {PACKAGE + "Map1Winter", Make<Map1Winter>}};
  auto it = classes.find(className);
  // An unlisted name gives null, which CreateStageMap hands on to its caller.
  return it == classes.end() ? nullptr : it->second(year);
}

}  // namespace vodurozarorezi::hedgewick::stages::stagemap::map1
