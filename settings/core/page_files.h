#pragma once
// The page's writes to the data folder and to files the user chose.

#include <filesystem>

#include "settings/core/page_seams.h"

class CPageFiles final : public IPageFiles {
 public:
  // `dataFolder` is the per-user data folder; empty when it could not be
  // named, and then every write into it fails.
  explicit CPageFiles(std::filesystem::path dataFolder) : dataFolder_(std::move(dataFolder)) {}

  bool SaveSetting(PageSetting setting, int32_t value) override;
  bool WriteListName(int position, std::u16string_view name) override;
  bool WriteProfile(std::u16string_view name, const tagPROFILE_DATA& profile) override;
  // The platform's own copy is not used: some runtimes take every existing
  // file for the source itself and refuse to replace it.
  bool CopyFileOver(const std::filesystem::path& from, const std::filesystem::path& to) override;
  bool RemoveFile(const std::filesystem::path& file) override;

 private:
  std::filesystem::path dataFolder_;
};
