#include "settings/skin_pictures.h"

#include <objbase.h>

#include <system_error>
#include <utility>

#include "controls/pictures.h"

CSkinPictureLoader::CSkinPictureLoader(std::vector<SkinPictureRequest> requests)
    : requests_(std::move(requests)) {
  try {
    worker_ = std::thread([this] {
      // The picture decoder may create COM objects, so the worker joins the
      // multithreaded apartment for the time it decodes.
      const bool com = SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED));
      LoadAll();
      if (com) CoUninitialize();
    });
  } catch (const std::system_error&) {
    LoadAll();  // no thread to be had: decode here
  }
}

CSkinPictureLoader::~CSkinPictureLoader() { Wait(); }

void CSkinPictureLoader::Wait() {
  if (worker_.joinable()) worker_.join();
}

void CSkinPictureLoader::LoadAll() {
  for (const SkinPictureRequest& request : requests_) *request.picture = korvex::LoadSharedPicture(request.path);
}
