/*
 * Checks how the interface language is read and chosen. parseInterfaceLanguage maps a stored text
 * to English or Japanese. chooseInterfaceLanguage takes a command-line value first, then the Lang
 * key of [Window] in the profile, then Japanese, and reads the profile without rewriting it.
 */
#include "settings/interface_language.h"

#include "profile/profile_store.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace vnovla::settings {
namespace {

using Lang = InterfaceLanguage;

TEST(InterfaceLanguageTest, ParsesStoredValues)
{
    // The rows pin the rule: "en" in any case, alone or followed by _, - or ., means English; a
    // lone "e", a longer word, a leading space, an empty value or any other code falls back to
    // Japanese.
    const struct
    {
        const char* value;
        Lang expected;
    } cases[] = {
        {"en", Lang::English},       {"EN", Lang::English},       {"en_GB", Lang::English},
        {"en-US", Lang::English},    {"en.UTF-8", Lang::English}, {"", Lang::Japanese},
        {"ja", Lang::Japanese},      {"e", Lang::Japanese},       {"eng", Lang::Japanese},
        {"english", Lang::Japanese}, {" en", Lang::Japanese},     {"fr", Lang::Japanese},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parseInterfaceLanguage(c.value), c.expected) << '"' << c.value << '"';
}

TEST(InterfaceLanguageTest, CommandLineOverridesTheStoredChoiceWithoutWritingIt)
{
    test::TempDir dir;
    test::writeBytes(dir.path() / "Vnovla.ini", "[Window]\r\nLang=en\r\n");
    profile::ProfileStore store(dir.path());
    const struct
    {
        std::optional<std::string> commandLine;
        Lang expected;
    } cases[] = {
        {std::nullopt, Lang::English},
        {"ja", Lang::Japanese},
        {"EN", Lang::English},
    };
    for (const auto& c : cases)
        EXPECT_EQ(chooseInterfaceLanguage(c.commandLine, store), c.expected);
    EXPECT_EQ(test::readBytes(dir.path() / "Vnovla.ini"), "[Window]\r\nLang=en\r\n");
}

TEST(InterfaceLanguageTest, JapaneseWithoutTheKey)
{
    test::TempDir dir;
    profile::ProfileStore store(dir.path());
    EXPECT_EQ(chooseInterfaceLanguage(std::nullopt, store), Lang::Japanese);
}

} // namespace
} // namespace vnovla::settings
