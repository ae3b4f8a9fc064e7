// Small shared services: asset paths, lifting a display object above everything and putting it
// back, random texts and numbers, rounding, nine-slice images, scales between display objects,
// a call that waits for a steady frame rate, deep copies of records, XML-schema date-times,
// colour and geometry helpers and the standard class aliases.
//
// Sections: paths | display helpers | random | numbers and texts | records | dates
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/codec/AmfValue.h"
#include "platform/codec/ByteArray.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Image.h"
#include "platform/display/NineSliceImage.h"
#include "platform/display/Point.h"
#include "platform/display/Shape.h"

namespace vodurozarorezi::utils {

class Utils {
 public:
  static inline const std::string DEFAULT_ALPHABET = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  static inline const std::string DEFAULT_DIGITS = "0123456789";

  // --- paths
  // The path unchanged; "" for a path that is not a packaged one (IsPackagedPath), and with
  // checkIfExist also when the packaged files hold no file there.
  static std::string GetFilePath(const std::string& path, bool checkIfExist = false);
  // Whether a path may be opened among the packaged files: not empty, relative, no "..", no
  // back slash, drive colon or NUL byte. Paths made from outside input are checked here.
  static bool IsPackagedPath(const std::string& path);
  // The folder that holds the packaged files ("" is the working directory).
  static void SetPackagedRoot(const std::string& root);
  static std::string GetObbPath(const std::string&) { return ""; }
  // The device's Android SDK level; 0 off Android.
  static std::int32_t AndroidSdkVersion();

  // --- display helpers
  // Moves the object on top of the container's children (the display stage when null),
  // keeping its place and size on the screen, and remembers where it came from.
  static void SetObjectOnStage(const std::shared_ptr<platform::display::DisplayObject>& object,
                               platform::display::DisplayObjectContainer* container = nullptr);
  // Puts back an object lifted by SetObjectOnStage (its oldest record); others stay.
  static void SetObjectOnStageBack(const std::shared_ptr<platform::display::DisplayObject>& object);
  // The object's effective scale in compareObject's space (the screen when null). An axis on
  // which the object has no size keeps the object's own scale.
  static platform::display::Point GetScaleFromObjectToObject(
      const platform::display::DisplayObject& object, const platform::display::DisplayObject* compareObject = nullptr);
  // The object's size carried from its parent's space into compareObject's (the screen when null).
  static platform::display::Point GetSizeFromObjectToObject(
      const platform::display::DisplayObject& object, const platform::display::DisplayObject* compareObject = nullptr);
  // A nine-slice image over the image's texture with borders of size / scale9BorderScale.
  static std::shared_ptr<platform::display::NineSliceImage> Scale9FromImage(
      const std::shared_ptr<platform::display::Image>& image, double scale9BorderScale, double textureScale = 1,
      bool disposeImage = false);
  // Shakes the object: repeatCount moves of 0.1 s to a random offset of up to 1 + shakeAmount
  // (each from the start place), from 0.1 s on, then 0.1 s back. On the frame loop's juggler.
  static void ShakeTween(const std::shared_ptr<platform::display::DisplayObject>& item, std::int32_t repeatCount,
                         double shakeAmount = 5);
  // A pie slice from startDeg to endDeg (an end of 0 counts as 1), its points at twice the radius.
  static void DrawPieChart(platform::display::Shape& shape, double radius, double startDeg, double endDeg,
                           std::uint32_t color, double alpha = 1);
  // Calls `call` once, at the end of the first 60-frame window above 30 frames a second, or of
  // the first window above 20 after one that was too, and at the latest after maxTime seconds.
  // Frames come from the running application.
  static void CallFunctionWhenFPSNotLocked(std::function<void()> call, double maxTime = 5);

  // --- random
  static std::string GenerateRandomString(std::int32_t newLength = 1, const std::string& alphabet = DEFAULT_ALPHABET);
  // As GenerateRandomString, but the first character is never the alphabet's leading "0".
  static std::string GenerateRandomNumberString(std::int32_t newLength = 1,
                                                const std::string& alphabet = DEFAULT_DIGITS);
  // floor(u x (1 + high - low)) + low: for whole bounds, a whole number from low to high.
  static double RandomNumber(double low = 0, double high = 1);

  // --- numbers and texts
  // num rounded to `decimals` places, halves upward.
  static double roundWithDecimals(double num, std::int32_t decimals);
  static std::uint32_t InterpolateColorsCompact(std::uint32_t a, std::uint32_t b, double lerp);
  // Note the order of the arguments.
  static double DistanceTwoPoints(double x1, double x2, double y1, double y2);
  static double GetPercentWithinRange(double bottomRange, double topRange, double valueInRange);
  // The number's text led by "0" up to numOfZero characters.
  static std::string GetNumberWithNumOfZero(double number, std::int32_t numOfZero);
  template <class T>
  static std::vector<T> InsertInVector(std::size_t index, const std::vector<T>& vector, const T& value) {
    std::vector<T> out(vector.begin(), vector.begin() + std::min(index, vector.size()));
    out.push_back(value);
    out.insert(out.end(), vector.begin() + std::min(index, vector.size()), vector.end());
    return out;
  }
  static platform::codec::ByteArray GetByteArrayFromString(const std::string& text);
  static std::string GetStringFromByteArray(const platform::codec::ByteArray& bytes);

  // --- records
  // A deep copy through AMF 3; the alias table keeps the types. Null when it cannot be copied.
  static platform::codec::AmfValue CloneInfo(const platform::codec::AmfValue& info);
  template <class T>
  static std::shared_ptr<T> CloneInfo(const std::shared_ptr<T>& info) {
    return CloneInfo(platform::codec::AmfValue(info)).template As<T>();
  }
  // Registers the standard aliases "aa" to "gg".
  static void RegisterStandardClass();

  // --- dates
  // An XML-schema date-time as ms since the epoch; null for a text too short for what it reads.
  static std::optional<double> xsdDateTimeToDate(const std::string& text);
};

}  // namespace vodurozarorezi::utils
