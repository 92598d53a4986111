#include "framework/picture_loader.h"

#include <ocidl.h>
#include <olectl.h>

#include "framework/com_ref.h"
#include "framework/file_bytes.h"
#include "framework/memory_stream.h"

namespace korvex {
namespace {

// Decodes the bytes and hands the decoded bitmap to `take` while the
// picture object, which owns and frees it, is still alive. Returns what
// `take` returns, or an empty result when the bytes are no picture of a
// bitmap kind.
template <typename Result, typename Take>
Result WithDecodedBitmap(const void* data, std::size_t size, Take take) {
  if (!data || size == 0 || size > LONG_MAX) return {};
  CComRef<IStream> stream = CreateMemoryStream(data, size);
  if (!stream) return {};
  CComRef<IPicture> picture;
  if (FAILED(OleLoadPicture(stream.Get(), static_cast<LONG>(size), FALSE, IID_IPicture,
                            reinterpret_cast<void**>(picture.Out()))))
    return {};
  SHORT type = PICTYPE_NONE;
  OLE_HANDLE handle = 0;
  if (FAILED(picture->get_Type(&type)) || type != PICTYPE_BITMAP ||
      FAILED(picture->get_Handle(&handle)) || !handle)
    return {};
  return take(reinterpret_cast<HBITMAP>(static_cast<UINT_PTR>(handle)));
}

}  // namespace

CBitmap LoadPictureFromMemory(const void* data, std::size_t size) {
  return WithDecodedBitmap<CBitmap>(data, size, [](HBITMAP decoded) {
    return CBitmap(static_cast<HBITMAP>(CopyImage(decoded, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
  });
}

CBitmap LoadPictureFromFile(const wchar_t* path) {
  auto bytes = ReadWholeFile(path);
  if (!bytes) return {};
  return LoadPictureFromMemory(bytes->data(), bytes->size());
}

SIZE LoadPictureFile(const wchar_t* path, CBitmap& bitmap) {
  CBitmap loaded = LoadPictureFromFile(path);
  if (!loaded) return {0, 0};
  bitmap = std::move(loaded);
  return BitmapSize(bitmap);
}

CDibSection LoadPicturePixels(const wchar_t* path) {
  auto bytes = ReadWholeFile(path);
  if (!bytes) return {};
  return WithDecodedBitmap<CDibSection>(bytes->data(), bytes->size(),
                                        [](HBITMAP decoded) { return CDibSection::CopyOf(decoded); });
}

}  // namespace korvex
