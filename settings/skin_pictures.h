#pragma once
// Several skin pictures loaded side by side.
//
// Decoding is most of the cost of building a skinned window (the settings
// page has five state pictures of its full size), so each picture is decoded
// on a thread of its own while the calling thread decodes the first. The
// windows stay on the calling thread; only the bitmaps are made elsewhere,
// and they are all ready when the call returns.

#include <string>
#include <vector>

#include "framework/picture_cut.h"

struct SkinPictureRequest {
  std::wstring path;
  korvex::SharedPicture* picture;  // receives the picture (LoadSharedPicture); null when the file cannot be read
};

void LoadSkinPictures(const std::vector<SkinPictureRequest>& requests);
