/*
 * Serves file handles, the time of day and heap blocks. A handle is a key into one map of open
 * files, each with its own position: Open adds an entry, Read and Seek move its position, and
 * Close drops it. The heap keeps its count of free bytes in step with the blocks it hands out.
 */
#include "pc/dos.h"

namespace pc {

FileService::OpenFile* FileService::Find(std::uint16_t handle) {
  const auto it = files_.find(handle);
  return it == files_.end() ? nullptr : &it->second;
}

std::uint16_t FileService::Open(std::string_view name, std::uint16_t& handle) {
  if (name.empty()) return dos_error::kFileNotFound;
  if (const std::uint16_t refused = host_->Refusal(name)) return refused;

  // With nothing reserved, handles 5 to 19 can be given, lowest first; reserving 14 leaves only 5.
  std::uint16_t free = kStandardHandles;
  while (free < kFileHandles - reserved_ && files_.count(free)) ++free;
  if (free >= kFileHandles - reserved_) return dos_error::kNoHandle;

  std::unique_ptr<HostFile> file;
  if (const std::uint16_t error = host_->Open(name, file)) return error;
  // Entered only after the host's open succeeded, so a failed one uses up no handle.
  files_[free] = OpenFile{std::move(file), 0};
  handle = free;
  return 0;
}

std::uint16_t FileService::Read(std::uint16_t handle, std::uint8_t* into, std::uint32_t count, std::uint32_t& got) {
  got = 0;
  OpenFile* file = Find(handle);
  if (file == nullptr) return dos_error::kInvalidHandle;
  // The host takes positions of 0 or more only, so a read before the start ends here, as a success
  // with nothing read.
  if (file->position < 0 || count == 0) return 0;
  if (const std::uint16_t error = file->file->Read(file->position, into, count, got)) return error;
  file->position += got;
  return 0;
}

std::uint16_t FileService::Size(std::uint16_t handle, std::uint32_t& size) {
  OpenFile* file = Find(handle);
  if (file == nullptr) return dos_error::kInvalidHandle;
  std::int64_t end = 0;
  if (const std::uint16_t error = file->file->Size(end)) return error;
  if (end < 0 || end > kLargestFile) return dos_error::kSeekError;
  size = static_cast<std::uint32_t>(end);
  return 0;
}

std::uint16_t FileService::Seek(std::uint16_t handle, std::int32_t position) {
  OpenFile* file = Find(handle);
  if (file == nullptr) return dos_error::kInvalidHandle;
  file->position = position;
  return 0;
}

std::uint16_t FileService::Close(std::uint16_t handle) {
  OpenFile* file = Find(handle);
  if (file == nullptr) return dos_error::kInvalidHandle;
  const std::uint16_t error = file->file->Close();
  // The handle is freed even when the host's close reports an error.
  files_.erase(handle);
  return error;
}

Nanoseconds SinceMidnight(const TimeOfDay& t) {
  const std::int64_t hundredths = ((t.hours * 60LL + t.minutes) * 60 + t.seconds) * 100 + t.hundredths;
  return hundredths * 10'000'000;
}

TimeOfDay TimeOfDayAt(Nanoseconds sinceMidnight) {
  // Adding a day before the second remainder brings times before midnight into range: -10,000,000
  // ns gives 23:59:59.99.
  std::int64_t hundredths = (sinceMidnight % kDay + kDay) % kDay / 10'000'000;
  TimeOfDay t;
  t.hundredths = static_cast<std::uint8_t>(hundredths % 100);
  hundredths /= 100;
  t.seconds = static_cast<std::uint8_t>(hundredths % 60);
  hundredths /= 60;
  t.minutes = static_cast<std::uint8_t>(hundredths % 60);
  t.hours = static_cast<std::uint8_t>(hundredths / 60);
  return t;
}

std::uint8_t* Heap::GetMem(std::uint32_t size) {
  if (size > free_) return nullptr;
  auto block = std::make_unique<std::uint8_t[]>(size);  // value-initialised: zeroed
  std::uint8_t* address = block.get();
  blocks_[address] = std::move(block);
  sizes_[address] = size;
  free_ -= size;
  return address;
}

void Heap::FreeMem(std::uint8_t* block) {
  const auto it = sizes_.find(block);
  // Null, unknown and already freed addresses are ignored.
  if (it == sizes_.end()) return;
  // The size is credited before the erase, which destroys the entry `it` refers to.
  free_ += it->second;
  sizes_.erase(it);
  blocks_.erase(block);
}

}  // namespace pc
