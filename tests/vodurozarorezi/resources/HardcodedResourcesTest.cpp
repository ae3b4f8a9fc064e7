// The launch captions by culture, exact codes only, and the device language for an empty one.
#include <gtest/gtest.h>

#include "platform/runtime/Device.h"
#include "vodurozarorezi/resources/HardcodedResources.h"

namespace vodurozarorezi::resources {
namespace {

class HardcodedResourcesTest : public ::testing::Test {
 protected:
  // The device language is static state shared by the whole process, so a language set by one test
  // would otherwise leak into the tests that run after it.
  void TearDown() override { platform::runtime::Device::ResetToDefaults(); }
};

TEST_F(HardcodedResourcesTest, CaptionsByCulture) {
  struct Case {
    std::string culture, connecting, loading;
  };
  // A culture without its own captions gets the English ones, as "ja" does. Spanish and Portuguese
  // share "Conectando...", so it is the loading caption that tells those two rows apart.
  const std::vector<Case> cases = {
      {"en", "Connecting...", "Loading..."},    {"fr", "Connexion...", "Chargement..."},
      {"es", "Conectando...", "Cargando..."},   {"pt", "Conectando...", "Carregando..."},
      {"ru", "Подключение...", "Загрузка..."},  {"de", "Anschließen...", "Wird geladen..."},
      {"zh", "连接...", "载入中..."},           {"it", "Collegamento...", "Caricamento..."},
      {"ja", "Connecting...", "Loading..."},    {"FR", "Connecting...", "Loading..."},  // the comparison is exact
      {"pt-BR", "Connecting...", "Loading..."},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HardcodedResources::GetConnectingString(c.culture), c.connecting) << c.culture;
    EXPECT_EQ(HardcodedResources::GetLoadingString(c.culture), c.loading) << c.culture;
  }
}

TEST_F(HardcodedResourcesTest, EmptyCultureMeansTheDeviceLanguage) {
  // Unlike a culture passed in, the device language matches whatever its case and region: "FR-ca"
  // gives the French caption, and "pt-BR" the Portuguese one, though the same text passed as a
  // culture falls back to English.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"fr", "Connexion..."}, {"FR-ca", "Connexion..."}, {"pt-BR", "Conectando..."}, {"ja", "Connecting..."}};
  for (const auto& [device, caption] : cases) {
    platform::runtime::Device::SetLanguage(device);
    EXPECT_EQ(HardcodedResources::GetConnectingString(), caption) << device;
  }
}

}  // namespace
}  // namespace vodurozarorezi::resources
