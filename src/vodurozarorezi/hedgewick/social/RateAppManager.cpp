/*
 * Passes rating calls on to the platform's prompt and keeps the store id and texts it was prepared
 * with. Each forwarding call fetches the prompt through one helper, which gives null when the
 * prompt is not installed or not supported, so the call then does nothing. Init has to come after
 * SetExtension and before ShowRateApp, because the texts shown are those Init stored.
 */
#include "vodurozarorezi/hedgewick/social/RateAppManager.h"

namespace vodurozarorezi::hedgewick::social {

namespace {

struct State {
  std::shared_ptr<platform::services::IRatePrompt> extension;
  std::string appStoreId;
  platform::services::RatePromptTexts texts;
};

State& S() {
  static State state;
  return state;
}

// The pointer is borrowed from the state, which owns the prompt. It is fetched anew for each call
// and must not be kept across SetExtension or Reset.
platform::services::IRatePrompt* Prompt() {
  auto* prompt = S().extension.get();
  return prompt != nullptr && prompt->IsSupported() ? prompt : nullptr;
}

}  // namespace

void RateAppManager::Init(const std::string& appStoreId, const std::string& title, const std::string& message,
                          const std::string& rateNowLabel, const std::string& declineLabel,
                          const std::string& neverAgainLabel) {
  auto* prompt = Prompt();
  if (!prompt) return;
  // Stored only once a prompt is found, so AppStoreId stays empty after an Init without one.
  S().appStoreId = appStoreId;
  S().texts = {title, message, rateNowLabel, declineLabel, neverAgainLabel};
  prompt->Create(appStoreId, S().texts, RULES);
}

void RateAppManager::SetAutoPrompt(bool value) {
  if (auto* prompt = Prompt()) prompt->SetAutoPrompt(value);
}

void RateAppManager::IncrementEventCount() {
  if (auto* prompt = Prompt()) prompt->IncrementEventCount();
}

void RateAppManager::ShowRateApp() {
  auto* prompt = Prompt();
  // Both conditions must hold: the prompt's rules are met and the current version is not yet
  // rated. GoToRate skips both.
  if (prompt && prompt->ConditionsMet() && !prompt->CurrentVersionRated()) prompt->Show(S().texts);
}

void RateAppManager::OnLaunch() {
  if (auto* prompt = Prompt()) prompt->OnLaunch();
}

void RateAppManager::GoToRate() {
  if (auto* prompt = Prompt()) prompt->GoToRatePage();
}

// The reference points into the shared state, so a later Init or Reset changes the text behind it;
// copy it to keep it.
const std::string& RateAppManager::AppStoreId() { return S().appStoreId; }

void RateAppManager::SetExtension(std::shared_ptr<platform::services::IRatePrompt> extension) {
  S().extension = std::move(extension);
}

void RateAppManager::Reset() {
  S() = State{};
  removeAllEventListeners();
}

}  // namespace vodurozarorezi::hedgewick::social
