// A fresh emulated PC and a fresh show on it for each test, with its port trace recorded.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "program/show.h"
#include "host/disk_files.h"
#include "pc/machine.h"

namespace testing_support {

class MachineTest : public ::testing::Test {
 protected:
  void SetUp() override { Rebind(); }

  // The show goes before its machine, so no state ever refers to a machine that is gone. A
  // test's machine opens the host's files (the tests name them by full path) unless the test
  // gives it others.
  void Rebind(const pc::MachineConfig& config = {},
              std::shared_ptr<const pc::HostFiles> files = std::make_shared<host::DiskFiles>()) {
    show_.reset();
    machine_ = std::make_unique<pc::Machine>(std::move(files), config);
    trace_.clear();
    machine_->SetTrace([this](const pc::TraceEvent& e) { trace_.push_back(pc::FormatTraceLine(e)); });
    show_ = std::make_unique<intro::Show>(*machine_);
  }
  void TearDown() override { show_.reset(); }

  pc::Machine& machine() { return *machine_; }
  std::uint8_t Pixel(int x, int y) const { return machine_->vga().Window()[y * 320 + x]; }
  void SetPixel(int x, int y, std::uint8_t v) { machine_->vga().Write(static_cast<std::uint16_t>(y * 320 + x), v); }
  const std::vector<std::string>& trace() const { return trace_; }
  void ClearTrace() { trace_.clear(); }
  // The ordinary reads and writes of a test's own set-up are not part of the trace it checks.

 private:
  std::unique_ptr<pc::Machine> machine_;
  std::unique_ptr<intro::Show> show_;
  std::vector<std::string> trace_;
};

}  // namespace testing_support
