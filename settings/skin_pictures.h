#pragma once
// Skin pictures decoded on a thread of their own while the caller goes on.
//
// Decoding is most of the cost of building a skinned window: the settings
// page has five state pictures of its full size, some 25 ms each. The page
// starts decoding them, creates its windows meanwhile (which only the
// calling thread can do) and waits for the pictures when it gives its
// buttons their looks.
//
// One thread decodes them all, one after the other, and the calling thread
// decodes none: every thread that decodes keeps a pool of the decoder's
// working memory afterwards (several megabytes each under Wine), so more
// decoding threads would cost more memory than the little time they save
// on two cores.

#include <string>
#include <thread>
#include <vector>

#include "framework/picture_cut.h"

struct SkinPictureRequest {
  std::wstring path;
  korvex::SharedPicture* picture;  // receives the picture (LoadSharedPicture); null when the file cannot be read
};

class CSkinPictureLoader {
 public:
  // Starts decoding; the places the requests name must stay until Wait.
  explicit CSkinPictureLoader(std::vector<SkinPictureRequest> requests);
  // Waits for the decoding.
  ~CSkinPictureLoader();
  CSkinPictureLoader(const CSkinPictureLoader&) = delete;
  CSkinPictureLoader& operator=(const CSkinPictureLoader&) = delete;

  // Returns once every picture is in its place.
  void Wait();

 private:
  void LoadAll();

  std::vector<SkinPictureRequest> requests_;
  std::thread worker_;
};
