/*
 * Turns a language code into the interface language. The --lang value is used when one was given,
 * and otherwise the stored "Window"/"Lang" setting.
 */
#include "settings/interface_language.h"

#include "profile/profile_store.h"

#include <cctype>

namespace vnovla::settings {

namespace {

char lower(char c)
{
    // The cast to unsigned char matters because std::tolower is undefined for negative char
    // values, such as the bytes above 127 in UTF-8 text.
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

} // namespace

InterfaceLanguage parseInterfaceLanguage(std::string_view value)
{
    if (value.size() < 2 || lower(value[0]) != 'e' || lower(value[1]) != 'n')
        return InterfaceLanguage::Japanese;
    // It is English only when "en" ends the value or is followed by a separator, so "en_GB" and
    // "en.UTF-8" are English while "eng" falls to Japanese.
    if (value.size() == 2 || value[2] == '_' || value[2] == '-' || value[2] == '.')
        return InterfaceLanguage::English;
    return InterfaceLanguage::Japanese;
}

InterfaceLanguage chooseInterfaceLanguage(const std::optional<std::string>& commandLine,
                                          std::string_view stored)
{
    return parseInterfaceLanguage(commandLine ? std::string_view(*commandLine) : stored);
}

InterfaceLanguage chooseInterfaceLanguage(const std::optional<std::string>& commandLine,
                                          profile::ProfileStore& store)
{
    // A --lang that is present but empty still overrides the file, and it gives Japanese.
    if (commandLine)
        return parseInterfaceLanguage(*commandLine);
    return parseInterfaceLanguage(store.ReadSetting(kLanguageSection, kLanguageKey));
}

} // namespace vnovla::settings
