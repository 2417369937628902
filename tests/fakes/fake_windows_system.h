/*
 * Holds a file tree in one map from full path to entry type, with environment variables, mounts
 * and shortcuts in further maps a test fills directly. add() registers a path and every folder
 * above it, and entry() and list() answer from that map alone, so a folder only exists if it was
 * added. Counters are mutable so the const overrides can still count how often entries and mounts
 * are asked for.
 */
#pragma once

#include "windows_paths/windows_system.h"

#include <map>
#include <string>
#include <vector>

namespace vnovla::test {

// A file tree, an environment and mounts held in memory, counting what is asked of it.
class FakeWindowsSystem : public windows_paths::WindowsSystem
{
public:
    // Adds a file and every folder above it; a path ending in '/' is a folder.
    void add(const std::string& path)
    {
        // Example: "/a/b/c.txt" becomes a File, then the loop adds "/a/b" and "/a" as Folders;
        // "/a/" becomes the Folder "/a" and adds nothing above it.
        std::string folder = path;
        if (!folder.empty() && folder.back() == '/') {
            folder.pop_back();
            entries[folder] = windows_paths::EntryType::Folder;
        } else {
            entries[folder] = windows_paths::EntryType::File;
        }
        // The slash > 0 test stops before a leading slash, so no empty-string root entry is made.
        for (auto slash = folder.rfind('/'); slash != std::string::npos && slash > 0;
             slash = folder.rfind('/', slash - 1))
            entries[folder.substr(0, slash)] = windows_paths::EntryType::Folder;
    }

    windows_paths::EntryType entry(const std::string& path) const override
    {
        ++entryQuestions;
        const auto found = entries.find(path);
        // An unknown path gives None, and is counted like any other question.
        return found == entries.end() ? windows_paths::EntryType::None : found->second;
    }
    std::vector<std::string> list(const std::string& folder) const override
    {
        std::vector<std::string> names;
        // Only direct children are listed: the rest after the prefix must hold no further slash.
        // With "/a/b" and "/a/b/c.txt", list("/a") gives just "b", in the map's sorted order.
        const std::string prefix = folder + '/';
        for (const auto& [path, type] : entries) {
            if (path.compare(0, prefix.size(), prefix) == 0 &&
                path.find('/', prefix.size()) == std::string::npos)
                names.push_back(path.substr(prefix.size()));
        }
        return names;
    }
    std::optional<std::string> variable(std::string_view name) const override
    {
        const auto found = variables.find(std::string(name));
        if (found == variables.end())
            return std::nullopt;
        return found->second;
    }
    std::vector<std::string> windowsMounts() const override
    {
        ++mountQuestions;
        return mounts;
    }
    windows_paths::ShortcutReading readShortcut(const std::string& path) const override
    {
        const auto found = shortcuts.find(path);
        // A shortcut not in the map reads as having no target, with a fixed error text.
        if (found == shortcuts.end())
            return {std::nullopt, "壊れています"};
        return {found->second, {}};
    }
    bool opensNetworkShares() const override { return networkShares; }

    std::map<std::string, windows_paths::EntryType> entries;
    std::map<std::string, std::string> variables;
    std::vector<std::string> mounts;
    std::map<std::string, windows_paths::Shortcut> shortcuts;
    bool networkShares = true;
    // Mutable so the const overrides can count.
    mutable int entryQuestions = 0;
    mutable int mountQuestions = 0;
};

} // namespace vnovla::test
