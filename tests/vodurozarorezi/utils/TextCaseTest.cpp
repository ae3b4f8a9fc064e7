/*
 * Checks upper-casing of UTF-8 text across Latin, Cyrillic and Chinese samples, including text
 * that is not valid UTF-8.
 */
#include <gtest/gtest.h>

#include "vodurozarorezi/utils/TextCase.h"

namespace vodurozarorezi::utils {
namespace {

TEST(TextCaseTest, UpperCasesTheLettersOfTheGamesLanguages) {
  struct Case {
    const char* text;
    const char* upper;
  };
  // ß and Chinese characters stay as they are, and a stray byte such as 0xFF is copied through
  // while the letters around it still change.
  for (const Case& c : {Case{"Loading...", "LOADING..."}, Case{"Chargement…", "CHARGEMENT…"},
                        Case{"Wird geladen... ß", "WIRD GELADEN... ß"}, Case{"carregando ç ã é", "CARREGANDO Ç Ã É"},
                        Case{"Загрузка...", "ЗАГРУЗКА..."}, Case{"ёж", "ЁЖ"}, Case{"载入中...", "载入中..."},
                        Case{"ÿ ł ž", "Ÿ Ł Ž"}, Case{"", ""}, Case{"a\xC3", "A\xC3"},
                        Case{"\xFF"
                             "b",
                             "\xFF"
                             "B"}})
    EXPECT_EQ(TextCase::ToUpper(c.text), c.upper) << c.text;
}

}  // namespace
}  // namespace vodurozarorezi::utils
