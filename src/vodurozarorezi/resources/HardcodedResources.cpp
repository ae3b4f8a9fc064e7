// The launch captions in the eight languages.
#include "vodurozarorezi/resources/HardcodedResources.h"

#include <array>
#include <cctype>

#include "platform/runtime/Device.h"

namespace vodurozarorezi::resources {
namespace {

// Picks the launch captions by comparing a two-letter code with each row of a fixed table, with
// English as the fallback for everything else.
struct Captions {
  const char* culture;
  const char* connecting;
  const char* loading;
};

constexpr std::array<Captions, 7> TRANSLATED{{
    {"fr", "Connexion...", "Chargement..."},
    {"es", "Conectando...", "Cargando..."},
    {"pt", "Conectando...", "Carregando..."},
    {"ru", "Подключение...", "Загрузка..."},
    {"de", "Anschließen...", "Wird geladen..."},
    {"zh", "连接...", "载入中..."},
    {"it", "Collegamento...", "Caricamento..."},
}};
constexpr Captions ENGLISH{"en", "Connecting...", "Loading..."};

// Only the device language is shortened and lowercased: "FR-ca" from the device finds "fr", while
// a caller's "FR" matches no row and gives English.
const Captions& For(const std::string& culture) {
  std::string code = culture;
  if (code.empty()) {
    code = platform::runtime::Device::Language().substr(0, 2);
    // The cast matters because tolower is undefined for negative char values.
    for (char& c : code) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  for (const Captions& captions : TRANSLATED)
    if (code == captions.culture) return captions;
  return ENGLISH;
}

}  // namespace

std::string HardcodedResources::GetConnectingString(const std::string& culture) { return For(culture).connecting; }

std::string HardcodedResources::GetLoadingString(const std::string& culture) { return For(culture).loading; }

}  // namespace vodurozarorezi::resources
