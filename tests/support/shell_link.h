#pragma once

#include "profile/encoding.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace vnovla::test {

// The fields of a Windows shortcut a test writes; texts in UTF-8.
struct ShellLinkFields
{
    std::string target; // stored as the local base path, in code page 932
    std::string workingFolder;
    std::string arguments;
    std::string iconLocation;
    std::int32_t iconIndex = 0;
};

// The bytes of a .lnk file as Windows writes one (the Shell Link Binary File Format): the
// header, a LinkInfo with a volume and the local base path, and Unicode string data for the
// working folder, the arguments and the icon location.
inline std::string shellLinkBytes(const ShellLinkFields& fields)
{
    std::string bytes;
    const auto u16 = [&bytes](std::uint16_t value) {
        bytes += static_cast<char>(value & 0xFF);
        bytes += static_cast<char>(value >> 8);
    };
    const auto u32 = [&u16](std::uint32_t value) {
        u16(static_cast<std::uint16_t>(value & 0xFFFF));
        u16(static_cast<std::uint16_t>(value >> 16));
    };
    const auto counted = [&bytes, &u16](std::string_view utf8) {
        const std::string utf16 = profile::utf8ToUtf16(utf8, profile::TextEncoding::Utf16Le);
        u16(static_cast<std::uint16_t>(utf16.size() / 2));
        bytes += utf16;
    };
    constexpr std::uint32_t kHasLinkInfo = 0x02, kHasWorkingDir = 0x10, kHasArguments = 0x20,
                            kHasIconLocation = 0x40, kIsUnicode = 0x80;
    std::uint32_t flags = kHasLinkInfo | kIsUnicode;
    if (!fields.workingFolder.empty())
        flags |= kHasWorkingDir;
    if (!fields.arguments.empty())
        flags |= kHasArguments;
    if (!fields.iconLocation.empty())
        flags |= kHasIconLocation;

    u32(0x4C); // header size
    bytes += std::string("\x01\x14\x02\x00\x00\x00\x00\x00\xC0\x00\x00\x00\x00\x00\x00\x46", 16);
    u32(flags);
    u32(0x20);                      // an archive file
    bytes += std::string(24, '\0'); // creation, access and write times
    u32(0);                         // file size
    u32(static_cast<std::uint32_t>(fields.iconIndex));
    u32(1);                         // show normally
    u16(0);                         // no hot key
    bytes += std::string(10, '\0'); // reserved

    const std::string localPath = profile::utf8ToCp932(fields.target).value_or(fields.target);
    constexpr std::uint32_t kInfoHeader = 0x1C, kVolumeSize = 0x11;
    const auto basePath = kInfoHeader + kVolumeSize;
    const auto suffix = basePath + static_cast<std::uint32_t>(localPath.size()) + 1;
    u32(suffix + 1); // LinkInfo size
    u32(kInfoHeader);
    u32(1); // a volume and a local base path
    u32(kInfoHeader);
    u32(basePath);
    u32(0); // no network location
    u32(suffix);
    u32(kVolumeSize);
    u32(3); // a fixed drive
    u32(0x1234ABCD);
    u32(0x10); // label offset: the empty label
    bytes += '\0';
    bytes += localPath;
    bytes += '\0';
    bytes += '\0'; // empty common path suffix

    if (!fields.workingFolder.empty())
        counted(fields.workingFolder);
    if (!fields.arguments.empty())
        counted(fields.arguments);
    if (!fields.iconLocation.empty())
        counted(fields.iconLocation);
    u32(0); // terminal block
    return bytes;
}

} // namespace vnovla::test
