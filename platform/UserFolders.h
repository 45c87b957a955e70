// The folders of the user's own that the program saves videos and pictures
// into, and the making of folders.
#pragma once

#include <sys/types.h>

#include <string>

namespace ruvo {

// "Ruvo Zarurovev" in the user's videos folder: the one the desktop names
// in $XDG_CONFIG_HOME/user-dirs.dirs (XDG_VIDEOS_DIR), otherwise ~/Videos.
// The same whatever folder the program runs from; it may not exist yet.
std::string UserVideoFolder();

// "Ruvo Zarurovev" in the user's pictures folder (XDG_PICTURES_DIR,
// otherwise ~/Pictures), in the same way.
std::string UserPictureFolder();

// Makes folder and every missing folder above it, each with mode less the
// umask. True when folder is a folder then; false, with errno telling why
// (ENOTDIR when something that is no folder stands on the way), otherwise.
bool MakeFolders(const std::string& folder, mode_t mode);

}  // namespace ruvo
