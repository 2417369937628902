#pragma once

namespace vnovla::utilities {

// The one-shot desktop commands of the context menu's "その他" submenu and its shutdown item,
// in the menu's order. SystemCommands finds out which of them this desktop can run.
enum class SystemCommand {
    FindFiles,
    DateAndTime,
    EmptyTrash,
    ClearRecentDocuments,
    OpenDocuments,
    OpenDesktop,
    OpenTrash,
    ControlPanel,
    ImeProperties,
    ImeDictionary,
    ImeWordRegistration,
    ShutDown,
};

} // namespace vnovla::utilities
