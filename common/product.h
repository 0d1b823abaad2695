#pragma once

// The product's fixed names shared by the installer and the uninstaller: what it is called, the
// key of its uninstall entry, and its launchers. Shell links become launchers on this platform
// (see platform/system/launcher.h); the link names are kept and only the extension changes.

#include <string>

#include "common/payload.h"
#include "common/product_info.h"

// The product name with its version: the uninstall entry's key and display name, and the name of
// the programs-menu folder.
inline std::string productTitle() {
  return std::string(kProductName) + " " + kProductVersion;
}

inline std::string productUninstallKey() {
  return kUninstallKeyPrefix + productTitle();
}
// The key under which the installer sets aside the uninstall entry of the installation in
// `folder` (resolved, ending in '/') when a new installation elsewhere takes the key above:
// both stay listed, and each uninstaller removes the entry that names its own folder.
inline std::string setAsideUninstallKey(const std::string& folder) {
  return productUninstallKey() + " (" + folder + ")";
}
inline constexpr const char* kDisplayNameValue = "DisplayName";
inline constexpr const char* kUninstallStringValue = "UninstallString";

// The installed programs and files, relative to the program folder.
inline constexpr const char* kEditorFile = kPayload[0].target;
inline constexpr const char* kPlayerTemplateFile = kPayload[1].target;
inline constexpr const char* kHelpFile = kPayload[2].target;
inline constexpr const char* kUninstallerFile = kPayload[3].target;
inline constexpr const char* kCleanerFile = "UnQVX";
inline constexpr const char* kEditorSettingsFile = "NimboSS.ini";
inline constexpr const char* kSkinFolder = "Skin";
inline constexpr const char* kProjectFolder = "Project";
inline constexpr const char* kEditorWorkFolder = "temp";

// Links, as the product names them; launcherPath() gives the files.
inline std::string desktopLinkName() {
  return std::string(kProductName) + ".lnk";
}
inline std::string menuEditorLinkName() {
  return std::string(kProductName) + ".lnk";
}
inline std::string menuUninstallLinkName() {
  return "Uninstall " + std::string(kProductName) + ".lnk";
}
inline constexpr const char* kMenuHelpLinkName = "Help File.lnk";

// Icons of the launchers, from the desktop's standard icon names.
inline constexpr const char* kEditorIcon = "applications-graphics";
inline constexpr const char* kUninstallIcon = "edit-delete";
inline constexpr const char* kHelpIcon = "help-browser";
// Their menu categories.
inline constexpr const char* kEditorCategories = "Graphics;";
inline constexpr const char* kUninstallCategories = "Utility;";
inline constexpr const char* kHelpCategories = "Utility;Documentation;";
