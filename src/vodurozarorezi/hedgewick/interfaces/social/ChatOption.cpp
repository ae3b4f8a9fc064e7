/*
 * Resolves a phrase id to its text once, at construction, so an object keeps that text if the
 * language changes later.
 */
#include "vodurozarorezi/hedgewick/interfaces/social/ChatOption.h"

#include "vodurozarorezi/resources/Resources.h"

namespace vodurozarorezi::hedgewick::interfaces::social {

ChatOption::ChatOption(std::int32_t id) : Id(id) {
  const std::string key = KeyOf(id);
  auto text = resources::Resources::GetValue(key);
  Text = text && !text->empty() ? *text : key;
}

}  // namespace vodurozarorezi::hedgewick::interfaces::social
