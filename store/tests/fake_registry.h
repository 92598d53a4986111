/*
 * In-memory IRegistry for the tests. Keys are Key records held in a deque and found by a linear
 * search on hive and exact path. Reads, writes and SubKeyNames all go through CanOpen, so a key
 * that is removed or marked unopenable behaves like a missing one. Writes never add keys, just
 * like the interface; only At adds them, for test setup. UserString and UserDword read the suite's
 * per-user key.
 */
#pragma once
// An in-memory registry for the tests. Keys are kept in the order they were
// added (that is their enumeration order) and compared exactly; a key may be
// marked as one that cannot be opened. The suite's per-user key exists from
// the start, as the installer leaves it.

#include <algorithm>
#include <deque>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "store/registry.h"

class FakeRegistry final : public IRegistry {
 public:
  // Store writes to the per-user key therefore succeed until a test removes the key.
  FakeRegistry() { At(RegistryHive::CurrentUser, KORVEX_REGISTRY_ROOT); }

  using Value = std::variant<std::u16string, uint32_t>;
  struct Key {
    RegistryHive hive;
    std::u16string path;
    std::map<std::u16string, Value> values;
    // When false, CanOpen, the reads, the writes and SubKeyNames all treat the key as missing, but
    // Get still sees its values.
    bool openable = true;
  };

  // The key, added (empty) when it is missing.
  Key& At(RegistryHive hive, std::u16string_view path) {
    // An existing key is returned as it is, with its values and openable flag untouched.
    if (Key* key = Find(hive, path)) return *key;
    keys_.push_back(Key{hive, std::u16string(path), {}, true});
    return keys_.back();
  }
  // Only the exact path is removed. Keys below it stay and can still be opened directly, though
  // the parent can no longer list them.
  void Remove(RegistryHive hive, std::u16string_view path) {
    keys_.erase(std::remove_if(keys_.begin(), keys_.end(),
                               [&](const Key& k) { return k.hive == hive && k.path == path; }),
                keys_.end());
  }
  // Unlike ReadString and ReadDword, Get ignores openable, so a test can inspect the values of a
  // key that cannot be opened.
  const Value* Get(RegistryHive hive, std::u16string_view path, std::u16string_view name) {
    Key* key = Find(hive, path);
    if (!key) return nullptr;
    auto it = key->values.find(std::u16string(name));
    return it == key->values.end() ? nullptr : &it->second;
  }

  std::optional<std::vector<std::u16string>> SubKeyNames(RegistryHive hive, std::u16string_view path) override {
    if (!CanOpen(hive, path)) return std::nullopt;
    std::u16string prefix = std::u16string(path) + u"\\";
    std::vector<std::u16string> names;
    for (const Key& key : keys_) {
      if (key.hive != hive || key.path.compare(0, prefix.size(), prefix) != 0) continue;
      std::u16string rest = key.path.substr(prefix.size());
      // Only direct children are listed: below "A", the key "A\B" gives "B" and "A\B\C" is
      // skipped. The parent must itself exist as a key, and children come in the order they were
      // added.
      if (rest.find(u'\\') == std::u16string::npos) names.push_back(rest);
    }
    return names;
  }
  bool CanOpen(RegistryHive hive, std::u16string_view path) override {
    Key* key = Find(hive, path);
    return key && key->openable;
  }
  std::optional<std::u16string> ReadString(RegistryHive hive, std::u16string_view path,
                                           std::u16string_view name) override {
    const Value* value = Readable(hive, path, name);
    // A number stored under the name reads as nullopt here, and a string reads as nullopt through
    // ReadDword.
    if (!value || !std::holds_alternative<std::u16string>(*value)) return std::nullopt;
    return std::get<std::u16string>(*value);
  }
  std::optional<uint32_t> ReadDword(RegistryHive hive, std::u16string_view path, std::u16string_view name) override {
    const Value* value = Readable(hive, path, name);
    if (!value || !std::holds_alternative<uint32_t>(*value)) return std::nullopt;
    return std::get<uint32_t>(*value);
  }
  bool WriteString(RegistryHive hive, std::u16string_view path, std::u16string_view name,
                   std::u16string_view value) override {
    return Write(hive, path, name, std::u16string(value));
  }
  bool WriteDword(RegistryHive hive, std::u16string_view path, std::u16string_view name, uint32_t value) override {
    return Write(hive, path, name, value);
  }
  // A value of the suite's per-user key.
  std::optional<std::u16string> UserString(std::u16string_view name) {
    return ReadString(RegistryHive::CurrentUser, KORVEX_REGISTRY_ROOT, name);
  }
  std::optional<uint32_t> UserDword(std::u16string_view name) {
    return ReadDword(RegistryHive::CurrentUser, KORVEX_REGISTRY_ROOT, name);
  }

 private:
  Key* Find(RegistryHive hive, std::u16string_view path) {
    for (Key& key : keys_)
      if (key.hive == hive && key.path == path) return &key;
    return nullptr;
  }
  // A write replaces whatever value the name held, of either type.
  bool Write(RegistryHive hive, std::u16string_view path, std::u16string_view name, Value value) {
    if (!CanOpen(hive, path)) return false;
    Find(hive, path)->values[std::u16string(name)] = std::move(value);
    return true;
  }
  const Value* Readable(RegistryHive hive, std::u16string_view path, std::u16string_view name) {
    return CanOpen(hive, path) ? Get(hive, path, name) : nullptr;
  }

  std::deque<Key> keys_;  // references stay valid as keys are added
};
