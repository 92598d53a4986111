#include "settings/skin_pictures.h"

#include <objbase.h>

#include <thread>

#include "controls/pictures.h"

namespace {

// The picture decoder may create COM objects, so a worker thread joins the
// multithreaded apartment for the time it decodes.
void LoadOnWorker(const SkinPictureRequest& request) {
  const bool com = SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED));
  *request.picture = korvex::LoadSharedPicture(request.path);
  if (com) CoUninitialize();
}

}  // namespace

void LoadSkinPictures(const std::vector<SkinPictureRequest>& requests) {
  std::vector<std::thread> workers;
  for (std::size_t i = 1; i < requests.size(); ++i) {
    try {
      workers.emplace_back(LoadOnWorker, std::cref(requests[i]));
    } catch (const std::system_error&) {
      LoadOnWorker(requests[i]);  // no thread to be had: decode here
    }
  }
  if (!requests.empty()) *requests.front().picture = korvex::LoadSharedPicture(requests.front().path);
  for (std::thread& worker : workers) worker.join();
}
