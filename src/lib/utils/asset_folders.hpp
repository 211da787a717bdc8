#pragma once

#include <string>

/// The folders of the resource names. Join a file name directly; `engine::Folders::resource` finds the file.
namespace quillo::assets {

inline const std::string imgDir = "assets/images/";
inline const std::string imageDir = imgDir;
inline const std::string soundDir = "assets/sounds/";
inline const std::string videoDir = "assets/videos/";
inline const std::string spinesDir = "assets/spines/";
inline const std::string htmlDir = "assets/html/";
inline const std::string languageDir = "assets/lang/";
inline const std::string splitsDir = "assets/splits/";
inline const std::string particleFXDir = "assets/particleFX/";

} // namespace quillo::assets
